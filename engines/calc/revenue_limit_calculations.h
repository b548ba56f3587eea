#pragma once
// The district revenue-limit calculations that the dispatch reaches by table code: the base
// revenue limit, the revenue-limit ADA, the necessary small school allowances, the necessary small
// continuation high school revenue and the supplemental instruction funding; the add-ons and
// adjustments, the district revenue limit with its state portion and the basic aid guarantee
// adjustment; three program fundings of districts and county offices. Each answers -1 (done, also
// for no rows) or 0 (failed in its trap).
#include <cstdint>

#include "engines/interface/params.h"
#include "engines/interface/recordset.h"

namespace corvanta::calc {

int16_t CalcDistrictBaseRevenueLimit(Recordset& rows, Params* params);
int16_t CalcNecessarySmallSchoolAllowance(Recordset& rows, Params* params);
int16_t CalcNecessarySmallContinuationHighSchool(Recordset& rows, Params* params);
int16_t CalcDistrictRevenueLimitAda(Recordset& rows, Params* params);
int16_t CalcSupplementalInstruction(Recordset& rows, Params* params);

// Add-ons and adjustments, gathered by the district revenue limit
int16_t CalcMealsForNeedyPupils(Recordset& rows, Params* params);
int16_t CalcDistrictPersAdjustment(Recordset& rows, Params* params);
int16_t CalcRevenueLimitAdjustment(Recordset& rows, Params* params);
int16_t CalcDistrictBeginningTeacherSalary(Recordset& rows, Params* params);
// Reads "LocalPropertyTax" before its trap: a missing item or collection is thrown to the caller.
int16_t CalcDistrictLocalRevenue(Recordset& rows, Params* params);
// Works from the keys of the row current on entry.
int16_t CalcDistrictRevenueLimit(Recordset& rows, Params* params);
int16_t CalcBasicAidGuaranteeAdjustment(Recordset& rows, Params* params);

// Program fundings of districts and county offices
int16_t CalcHighRiskYouthFunding(Recordset& rows, Params* params);  // "UserGroup" tells the LEA kind
int16_t CalcApprenticeshipFunding(Recordset& rows, Params* params);
int16_t CalcCountyAdultEducation(Recordset& rows, Params* params);

}  // namespace corvanta::calc
