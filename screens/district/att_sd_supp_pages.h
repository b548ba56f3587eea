#pragma once
// The field tables of the district attendance supplement screen (form 25).
#include "screens/framework/field_table.h"

namespace corvanta::screens {

// Page 1, "Regular ADA": lines, elementary and high school, under the residence header.
PageSpec attSdSuppRegularAdaPage();
// Page 2, "ROC/P, Adult and Other ADA": lines B-1 to B-7.
PageSpec attSdSuppRocpAdultPage();

}  // namespace corvanta::screens
