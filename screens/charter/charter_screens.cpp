#include "screens/charter/charter_screens.h"

#include "screens/charter/att_cs_bg_u_screen.h"

namespace corvanta::screens {

void registerCharterScreens() { registerAttCsBgUScreen(); }

}  // namespace corvanta::screens
