#pragma once
// The one page of the ADA allocation screen (ctlAttCoeBgADA_1): the ADA of a county-office
// block-grant charter allocated to one county and district of residence, lines A-1 to A-10 (each
// grade span's total followed by its classroom-based part), below the residence header.
#include "screens/district/residence_screen.h"
#include "screens/framework/field_table.h"

namespace corvanta::screens {

PageSpec attCoeBgAdaPage();
// Where the page's residence header stands (names from open school-district rows only; showing a
// residence leaves the residence worked on alone).
ResidenceHeader attCoeBgAdaHeader();

}  // namespace corvanta::screens
