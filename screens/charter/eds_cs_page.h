#pragma once
// The page of the disadvantaged pupil form of a charter: its two pupil counts.
#include "screens/framework/field_table.h"

namespace corvanta::screens {

PageSpec edsCsPage();

}  // namespace corvanta::screens
