#pragma once
// The residence forms of a school district as residence screens: the basic aid choice and transfer
// attendance (form 22) and the district attendance supplement (form 25).
#include "screens/district/residence_screen.h"

namespace corvanta::screens {

ResidenceScreenSpec attSdBsSpec();
ResidenceScreenSpec attSdSuppSpec();

// Registers the screens under their form names "ATT_SD_BS" and "ATT_SD_SUPP".
void registerResidenceScreens();

}  // namespace corvanta::screens
