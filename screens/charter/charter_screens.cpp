/*
 * Gathers the start-up of the charter screens in one call: each step registers an entry screen by
 * its own function, as registerCsBaScreen files a factory under "CS_BA", and the last installs the
 * ADA allocation window.
 */
#include "screens/charter/charter_screens.h"

#include "screens/charter/att_coe_bg_ada_screen.h"
#include "screens/charter/att_cs_bg_coe_screen.h"
#include "screens/charter/att_cs_bg_u_screen.h"
#include "screens/charter/att_cs_rl_screen.h"
#include "screens/charter/att_coe_ch_cc_se_screen.h"
#include "screens/charter/cs_ba_screen.h"
#include "screens/charter/eds_cs_screen.h"

namespace corvanta::screens {

void registerCharterScreens() {
    registerAttCsBgCoeScreen();
    registerAttCsBgUScreen();
    registerAttCsRlScreen();
    registerAttCoeChCcSeScreen();
    registerCsBaScreen();
    registerEdsCsScreen();
    installAdaAllocationWindow();
}

}  // namespace corvanta::screens
