#pragma once
// The field tables of the district attendance screen's pages.
#include <cstdint>
#include <vector>

#include "screens/framework/field_table.h"

namespace corvanta::screens {

// The district ROC/P types under which a district reports no ROC/P ADA of its own: they close
// line B-1 and the CalWORKs ADA included in it (D-2).
inline const std::vector<int32_t> kRocpTypesWithoutDistrictRocp = {1, 5};

// Page 1, "Regular Elementary and High School ADA": lines, elementary and high school.
PageSpec attSdRegularAdaPage();
// Page 2, "ROC/P and Adult ADA": lines B-1 to B-6.
PageSpec attSdRocpAdultPage();
// Page 3, "Supplemental Instruction": the hours of lines C-1 to C-8.
PageSpec attSdSupplementalPage();
// Page 4, "Other": lines D-1 to D-11.
PageSpec attSdOtherPage();

}  // namespace corvanta::screens
