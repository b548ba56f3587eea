#pragma once
// The calculation procedures that the dispatch reaches by table code. Each takes the caller's
// rows and parameters and answers -1 (done, also for no rows) or 0 (failed in its trap).
#include <cstdint>

#include "engines/interface/params.h"
#include "engines/interface/recordset.h"

namespace corvanta::calc {

// Charter ADA adjustment worksheets
int16_t CalcCharterAdaRevenueLimitResident(Recordset& rows, Params* params);
int16_t CalcCharterAdaRevenueLimitNonResident(Recordset& rows, Params* params);
int16_t CalcCharterAdaBlockGrantUnifiedNonResident(Recordset& rows, Params* params);
int16_t CalcCharterAdaBlockGrantCoeAllocation(Recordset& rows, Params* params);

// In-lieu tax, charter basic aid and charter block grants
int16_t CalcInLieuPropertyTax(Recordset& rows, Params* params);
int16_t CalcCharterAdaCountyOperated(Recordset& rows, Params* params);
int16_t CalcCharterAdaBasicAidSupplement(Recordset& rows, Params* params);
int16_t CalcCharterCategoricalBlockGrantEhs(Recordset& rows, Params* params);
int16_t CalcCharterCategoricalBlockGrantCoe(Recordset& rows, Params* params);

// Charter block grants, ROC/P and program funding
int16_t CalcCharterCategoricalBlockGrantUnified(Recordset& rows, Params* params);
int16_t CalcCharterBlockGrantCoe(Recordset& rows, Params* params);
int16_t CalcCharterBlockGrantEhs(Recordset& rows, Params* params);
int16_t CalcCharterRevenueLimitAdjustment(Recordset& rows, Params* params);
int16_t CalcRocpRevenueLimit(Recordset& rows, Params* params);
int16_t CalcRocpParticipatingDistricts(Recordset& rows, Params* params);
int16_t CalcRocpSmallSchoolAllocation(Recordset& rows, Params* params);
int16_t CalcSmallRocpRevenueLimit(Recordset& rows, Params* params);
int16_t CalcDistrictAdultEducation(Recordset& rows, Params* params);
int16_t CalcGateFunding(Recordset& rows, Params* params);
int16_t CalcBasicAidSupplementFunding(Recordset& rows, Params* params);

// Special education
int16_t CalcSpecialEdAB602(Recordset& rows, Params* params);

// District transfers and class-size penalties
int16_t CalcCountyOfficeFundsTransfer(Recordset& rows, Params* params);
int16_t CalcDistrictCommunityDaySchool(Recordset& rows, Params* params);
int16_t CalcKindergartenClassSizePenalty(Recordset& rows, Params* params);
int16_t CalcKindergartenClassSizeAverage(Recordset& rows, Params* params);
int16_t CalcGrades1to3ClassSizePenalty(Recordset& rows, Params* params);
int16_t CalcGrades4to8ClassSizePenalty(Recordset& rows, Params* params);

// County office revenue limit and its worksheets, basic-aid transfers, handicapped ROC/P, infant
// funding and the apportionment summary
int16_t CalcBasicAidChoiceTransfer(Recordset& rows, Params* params);
int16_t CalcBasicAidSupplementCharter(Recordset& rows, Params* params);
int16_t CalcHandicappedRocpFunding(Recordset& rows, Params* params);
int16_t TotalInfantFunding(Recordset& rows, Params* params);
int16_t CalcSelpaInfantFunding(Recordset& rows, Params* params);  // the current row only
int16_t CalcCountyLocalRevenue(Recordset& rows, Params* params);
int16_t CalcCountyPersAdjustment(Recordset& rows, Params* params);
int16_t CalcCountyBeginningTeacherSalary(Recordset& rows, Params* params);
int16_t CalcCountyRevenueLimit(Recordset& rows, Params* params);
int16_t CalcCountyCommunityDaySchool(Recordset& rows, Params* params);
int16_t CalcCountySupplementalInstruction(Recordset& rows, Params* params);
int16_t CalcApportionmentSummary(Recordset& rows, Params* params);
int16_t CalcCountySpecialSchoolsAndClasses(Recordset& rows, Params* params);

}  // namespace corvanta::calc
