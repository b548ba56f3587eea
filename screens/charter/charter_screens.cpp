#include "screens/charter/charter_screens.h"

#include "screens/charter/att_cs_bg_coe_screen.h"
#include "screens/charter/att_cs_bg_u_screen.h"
#include "screens/charter/att_cs_rl_screen.h"

namespace corvanta::screens {

void registerCharterScreens() {
    registerAttCsBgCoeScreen();
    registerAttCsBgUScreen();
    registerAttCsRlScreen();
}

}  // namespace corvanta::screens
