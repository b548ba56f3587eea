#include "screens/district/district_screens.h"

#include "screens/district/att_sd_bs_screen.h"
#include "screens/district/att_sd_screen.h"

namespace corvanta::screens {

void registerDistrictScreens() {
    registerAttSdScreen();
    registerAttSdBsScreen();
}

}  // namespace corvanta::screens
