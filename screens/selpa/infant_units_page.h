#pragma once
// ctlSeInfantFunding_1: a SELPA's infant service units as a grid of twelve boxes: special day
// classes with one aide (SDC1) and two aides (SDC2) allocated, operated, severe and non severe;
// resource specialist programs (RSP) and DIS allocated and operated. No window places the page;
// it is registered by its class name so that a host can make it (page_registry.h). The allocated
// and the two special day class operated boxes are shown only; an elementary district closes all
// twelve (the framework's district-type rule), and nothing ever opens a closed box again.
#include "screens/framework/field_table.h"

namespace corvanta::screens {

inline constexpr const char* kInfantUnitsPage = "ctlSeInfantFunding_1";

PageSpec infantUnitsPageSpec();
// Registers the page under kInfantUnitsPage.
void registerInfantUnitsPage();

}  // namespace corvanta::screens
