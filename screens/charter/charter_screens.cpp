#include "screens/charter/charter_screens.h"

#include "screens/charter/att_cs_bg_u_screen.h"
#include "screens/charter/att_cs_rl_screen.h"

namespace corvanta::screens {

void registerCharterScreens() {
    registerAttCsBgUScreen();
    registerAttCsRlScreen();
}

}  // namespace corvanta::screens
