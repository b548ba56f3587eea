#include "screens/district/district_screens.h"

#include "screens/district/att_sd_screen.h"
#include "screens/district/class_size_window.h"

namespace corvanta::screens {

void registerDistrictScreens() {
    registerAttSdScreen();
    registerClassSizePenaltyScreen();
}

}  // namespace corvanta::screens
