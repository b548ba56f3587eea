#pragma once
// The rows of the GATE participation form (table Gate) behind its certificate number and record
// count, one definition for the form's save and for the certified import: a county office's own
// row with every charter row of its county (the county office answers for them), or for anyone
// else every row carrying the LEA's district id.
#include <cstdint>

#include "engines/interface/database.h"

namespace corvanta {

// " where ..." over the table Gate, its values bound.
BoundSql gateFormCondition(int32_t county, int32_t district, int32_t year, int32_t period, bool countyOffice);

}  // namespace corvanta
