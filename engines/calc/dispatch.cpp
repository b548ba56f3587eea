#include "engines/calc/dispatch.h"

#include <string_view>
#include <vector>

#include "engines/calc/calculations.h"
#include "engines/calc/charter_track_calculations.h"
#include "engines/calc/form_totals.h"
#include "engines/calc/revenue_limit_calculations.h"
#include "engines/interface/engine_interface.h"

namespace corvanta::calc {

namespace {

using CalcProcedure = int16_t (*)(Recordset& currentValues, Params* params);

struct Calculation {
    std::string_view code;  // upper case
    CalcProcedure procedure;
};

// The calculations of the other calculation subsystems, by code; each calculation brings its own
// lines. A procedure reached by several codes tells its variant from the recordset's Source, never
// from the code. The in-form totals are the table of form_totals.cpp. No two codes are equal, so
// the order of the lines decides nothing.
const std::vector<Calculation> kCalculations = {
    // Charter days-of-operation factors and track worksheets, block grants by track, the unified
    // charter block grant and the worksheets by funding type
    {"ADAPENALTYFACTORBGU", CalcCharterDaysOfOperationFactor},
    {"ADAPENALTYFACTORBGCOE", CalcCharterDaysOfOperationFactor},
    {"ADAPENALTYFACTOREHS", CalcCharterDaysOfOperationFactor},
    {"ADAPENALTYFACTORRL", CalcCharterDaysOfOperationFactor},
    {"ADATRACKEHS", CalcCharterTrackAda},
    {"ADATRACKBGU", CalcCharterTrackAda},
    {"ADATRACKRL", CalcCharterTrackAda},
    {"ADATRACKBGCOE", CalcCharterTrackAda},
    {"BLOCKGRANTEHSTRACK", CalcCharterBlockGrantByTrack},
    {"BLOCKGRANTBGCOETRACK", CalcCharterBlockGrantByTrack},
    {"BLOCKGRANTBGUTRACK", CalcCharterBlockGrantByTrack},
    {"BLOCKGRANTRLTRACK", CalcCharterBlockGrantByTrack},
    {"CATBLKFUNDEHSTRACK", CalcCharterCategoricalBlockGrantByTrack},
    {"CATBLKFUNDBGUTRACK", CalcCharterCategoricalBlockGrantByTrack},
    {"CATBLKFUNDRLTRACK", CalcCharterCategoricalBlockGrantByTrack},
    {"CATBLKFUNDBGCOETRACK", CalcCharterCategoricalBlockGrantByTrack},
    {"ADACOE", CalcCharterAdaBlockGrantCoe},
    {"ADAEHS", CalcCharterAdaBlockGrantEhs},
    {"ADABGUR", CalcCharterAdaBlockGrantUnifiedResident},
    {"ADASCICS", CalcCharterAdaCoeRevenueLimit},
    {"WSCSBG", CalcCharterBlockGrantUnified},
    // Charter ADA adjustment worksheets
    {"ADARLR", CalcCharterAdaRevenueLimitResident},
    {"ADARLNR", CalcCharterAdaRevenueLimitNonResident},
    {"ADABGUNR", CalcCharterAdaBlockGrantUnifiedNonResident},
    {"ADABGCOEALLOCATION", CalcCharterAdaBlockGrantCoeAllocation},
    // In-lieu tax, charter basic aid and charter block grants
    {"INLIEUPROPTAX", CalcInLieuPropertyTax},
    {"ADAATTCOECHCSSE", CalcCharterAdaCountyOperated},
    {"ADACSBA", CalcCharterAdaBasicAidSupplement},
    {"CATBLKFUNDEHS", CalcCharterCategoricalBlockGrantEhs},
    {"CATBLKFUNDCOE", CalcCharterCategoricalBlockGrantCoe},
    // Charter block grants, ROC/P and program funding
    {"CATBLKFUND", CalcCharterCategoricalBlockGrantUnified},
    {"BLKFUND", CalcCharterBlockGrantCoe},
    {"BLKFUNDEHS", CalcCharterBlockGrantEhs},
    {"CHARTERREVENUEADJ", CalcCharterRevenueLimitAdjustment},
    {"ROCPALL", CalcRocpRevenueLimit},
    {"SCHA", CalcRocpParticipatingDistricts},
    {"ROCPALLSMALLSCHL", CalcRocpSmallSchoolAllocation},
    {"ROCPALLSMALL", CalcSmallRocpRevenueLimit},
    {"AESD", CalcDistrictAdultEducation},
    {"GATEPROCESS", CalcGateFunding},
    {"BASICAIDSUPPLEMENTFUNDING", CalcBasicAidSupplementFunding},
    // Special education; no window or batch step passes this code
    {"AB602", CalcSpecialEdAB602},
    // District transfers and class-size penalties
    {"FUNDSTR", CalcCountyOfficeFundsTransfer},
    {"CDSSD", CalcDistrictCommunityDaySchool},
    {"GKPENALTY", CalcKindergartenClassSizePenalty},
    {"GKCLSPENALTYO31", CalcKindergartenClassSizeAverage},
    {"G13PENALTY", CalcGrades1to3ClassSizePenalty},
    {"G48CLSPENALTY", CalcGrades4to8ClassSizePenalty},
    // County office revenue limit and worksheets, basic-aid transfers, handicapped ROC/P, infant
    // funding and the apportionment summary
    {"BASICAIDCHOICECALCULATION", CalcBasicAidChoiceTransfer},
    {"BASICAIDSUPPLEMENTCALCULATION", CalcBasicAidSupplementCharter},
    {"HANDICAPPEDROCPPROCESS", CalcHandicappedRocpFunding},
    {"INFANTFUNDING", TotalInfantFunding},
    {"INFANTFUNDINGBP", CalcSelpaInfantFunding},
    {"CTYPERSSFTY", CalcCountyPersAdjustment},
    {"CTYLOCREV", CalcCountyLocalRevenue},
    {"CTYBTS", CalcCountyBeginningTeacherSalary},
    {"CTYREVLMT", CalcCountyRevenueLimit},
    {"CTYCDS", CalcCountyCommunityDaySchool},
    {"CTYSUPPINS", CalcCountySupplementalInstruction},
    {"CTYSPCLASS", CalcCountySpecialSchoolsAndClasses},
    {"APPSUMMARY", CalcApportionmentSummary},
    // District revenue limit: base, ADA, necessary small schools; supplemental instruction
    {"REVCALC", CalcDistrictBaseRevenueLimit},
    {"BRLSDNSHS", CalcNecessarySmallSchoolAllowance},
    {"BRLSDNSCHS", CalcNecessarySmallContinuationHighSchool},
    {"BRLSDRLADA", CalcDistrictRevenueLimitAda},
    {"SUPPINS", CalcSupplementalInstruction},
    // District revenue-limit add-ons and adjustments, the district revenue limit and three program
    // fundings
    {"DISTMEALS", CalcMealsForNeedyPupils},
    {"PERSSFTY", CalcDistrictPersAdjustment},
    {"REVLTADJ", CalcRevenueLimitAdjustment},
    {"DISTBTS", CalcDistrictBeginningTeacherSalary},
    {"DISTLOREV", CalcDistrictLocalRevenue},
    {"DISTREVLT", CalcDistrictRevenueLimit},
    {"BAIDGADJ", CalcBasicAidGuaranteeAdjustment},
    {"HIGHRISKYOUTHBP", CalcHighRiskYouthFunding},
    {"APPRENTICEPGM", CalcApprenticeshipFunding},
    {"COUNTYADULTED", CalcCountyAdultEducation},
};

// The old UCase on the codes, which are plain ASCII; independent of the program's locale.
std::string upperCased(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

}  // namespace

int16_t DispatchCalculation(std::string& tableName, Recordset& currentValues, Params* params) {
    const std::string code = upperCased(tableName);
    if (const auto* totals = FormTotalsOf(code)) return RunFormTotals(currentValues, *totals);
    for (const Calculation& c : kCalculations)
        if (c.code == code) return c.procedure(currentValues, params);
    return kCalculateDone;
}

}  // namespace corvanta::calc
