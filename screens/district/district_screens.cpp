#include "screens/district/district_screens.h"

#include "screens/district/att_sd_screen.h"
#include "screens/district/small_school_screen.h"
#include "screens/district/residence_forms.h"
#include "screens/district/class_size_window.h"
#include "screens/district/rocp_district_screen.h"
#include "screens/district/rocp_school_screen.h"

namespace corvanta::screens {

void registerDistrictScreens() {
    registerAttSdScreen();
    registerSmallSchoolScreens();
    registerResidenceScreens();
    registerClassSizePenaltyScreen();
    registerRocpSchoolScreen();
    registerRocpDistrictScreen();
}

}  // namespace corvanta::screens
