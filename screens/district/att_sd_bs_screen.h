#pragma once
// The basic aid choice and transfer attendance screen (form 22) as a residence screen.
#include "screens/district/residence_screen.h"

namespace corvanta::screens {

ResidenceScreenSpec attSdBsSpec();

// Registers the screen under its form name "ATT_SD_BS".
void registerAttSdBsScreen();

}  // namespace corvanta::screens
