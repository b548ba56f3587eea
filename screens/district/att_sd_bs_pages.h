#pragma once
// The field tables of the basic aid choice and transfer attendance screen (form 22).
#include "screens/framework/field_table.h"

namespace corvanta::screens {

// Page 1, "Regular ADA": lines, elementary and high school, under the residence header.
PageSpec attSdBsRegularAdaPage();
// Page 2, "ROC/P, Adult and Other ADA": lines B-1 to B-7.
PageSpec attSdBsRocpAdultPage();

}  // namespace corvanta::screens
