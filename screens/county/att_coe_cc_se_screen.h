#pragma once
// The county-office community school and special-education ADA screen (form 88, table
// ATTCOECCSE): one row per county and district of residence of the office's pupils, lines A-1 to
// A-7 elementary and high school and their totals A-8, which the calculation writes.
#include "screens/county/coe_residence_screen.h"

namespace corvanta::screens {

inline const DisplayFormat kCoeAdaFormat{"#,##0.00; (#,##0.00)", 2};

PageSpec attCoeCcSePage();
ResidenceScreenSpec attCoeCcSeSpec();

}  // namespace corvanta::screens
