#pragma once
// The field tables of the high-risk youth screen's two pages: the same five lines once for
// first-time offenders (A-1 to A-5, columns ending in FT) and once for transitioning youth (B-1 to
// B-5, columns ending in TY), whole numbers shown as "#,##0".
#include "screens/framework/field_table.h"

namespace corvanta::screens {

// Page 1, "First Time Offenders [E.C. 47760]".
PageSpec highRiskFirstTimeOffendersPage();
// Page 2, "Transitioning Youth [E.C. 47765]".
PageSpec highRiskTransitioningYouthPage();

}  // namespace corvanta::screens
