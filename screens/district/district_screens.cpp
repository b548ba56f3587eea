#include "screens/district/district_screens.h"

#include "screens/district/att_sd_screen.h"

namespace corvanta::screens {

void registerDistrictScreens() { registerAttSdScreen(); }

}  // namespace corvanta::screens
