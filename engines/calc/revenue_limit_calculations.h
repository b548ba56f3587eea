#pragma once
// The district revenue-limit calculations that the dispatch reaches by table code: the base
// revenue limit, the revenue-limit ADA, the necessary small school allowances, the necessary small
// continuation high school revenue and the supplemental instruction funding. Each answers -1
// (done, also for no rows) or 0 (failed in its trap).
#include <cstdint>

#include "engines/interface/params.h"
#include "engines/interface/recordset.h"

namespace corvanta::calc {

int16_t CalcDistrictBaseRevenueLimit(Recordset& rows, Params* params);
int16_t CalcNecessarySmallSchoolAllowance(Recordset& rows, Params* params);
int16_t CalcNecessarySmallContinuationHighSchool(Recordset& rows, Params* params);
int16_t CalcDistrictRevenueLimitAda(Recordset& rows, Params* params);
int16_t CalcSupplementalInstruction(Recordset& rows, Params* params);

}  // namespace corvanta::calc
