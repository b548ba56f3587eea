#include "screens/district/district_screens.h"

#include "screens/district/att_sd_screen.h"
#include "screens/district/small_school_screen.h"
#include "screens/district/residence_forms.h"
#include "screens/district/class_size_window.h"

namespace corvanta::screens {

void registerDistrictScreens() {
    registerAttSdScreen();
    registerSmallSchoolScreens();
    registerResidenceScreens();
    registerClassSizePenaltyScreen();
}

}  // namespace corvanta::screens
