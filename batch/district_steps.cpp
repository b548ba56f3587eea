// The district sequence: every open district of the county (a county-office logon) or the logon
// district, each through the revenue-limit, penalty, adjustment, ROC/P and summary steps. The
// order is a dependency order: a step reads what the steps before it stored.
#include "batch/sequences.h"

namespace corvanta::batch {

namespace {

// The district filter every step query appends.
#define DF " school_district_id = {D} and   COUNTY_ID={C} and fiscal_year = {Y} and period_id = {P}"
// Only the queries that name this macro follow a change to it. The necessary-small-school queries
// (BrlSdNshs, BrlSdNschs) spell the same order out in their own text, and the two basic aid
// calculations sort by county and district of residence instead. Macros ignore the namespace
// around them and hold to the end of the source file; batch/county_steps.cpp defines the same name
// with the same text.
#define SCHOOL_ORDER "  order by school_district_id,school_id "

}  // namespace

// Some steps are entered more than once because later steps change what they work from. RevCalc
// stands first, again after the adjustment report RevLtAdj, and a third time after the four class
// size steps. DistRevLt stands before BasicAidSupplementFunding and BAidGAdj and again after them.
// Moving or merging one of these entries changes which results the steps below it read. Position
// in the list is what sets the order: the number after the AbortTest is no key, since DistRevLt
// and BasicAidSupplementFunding both have 7500.
const Sequence& districtSequence() {
    // The first LEA query takes every open district of the county, the second adds {LD} for a
    // single one. Both take the year from {LY}, while the step queries use {Y}. The two BrlSdNshs
    // entries share a name and a step number and are told apart by their table and by the closing
    // 1 or 2. They write their filter out because they need {SP} where DF has {P}. GKClsPenaltyO31
    // and GKPenalty carry the same query, so both test for the same grade 'K' rows. Steps 7 and
    // 318 are the numbers here that runSeed in batch/seeds.cpp has a case for.
    static const Sequence s{
        "DistrictProcess",
        "District Revenue Limits - Batch Process.. Date & Time:  ",
        "Select school_district_id, school_district_name from qel_leas where  LEA_TYPE= 3 and stat_type='OPEN' "
        " and COUNTY_ID={C} and fiscal_year = {LY}  order by school_district_name ",
        "Select school_district_id, school_district_name from qel_leas where  LEA_TYPE= 3 and stat_type='OPEN' "
        " and COUNTY_ID={C} and school_district_id = {LD} and fiscal_year = {LY}   order by school_district_name ",
        "school_district_id",
        "",
        "school_district_name",
        {
            {"School District Revenue Limit Calculation", "RevCalc", 123, Runs::Always, "", AbortTest::Before, 200, "1 %"},
            {"Handicapped ROCP Process", "HandicappedRocpProcess", 20, Runs::WhenRows,
             "Select * from SE_SDCOE_ROCPH where " DF SCHOOL_ORDER, AbortTest::After, 300, "3 %"},
            {"School District Meals for Needy Pupil", "DistMeals", 67, Runs::Always, "", AbortTest::Before, 500, "4 %"},
            {"School District Necessary Small High School Allowance", "BrlSdNshs", 66, Runs::PerRow,
             "Select school_district_id,school_id from brl_sd_nshs_ada where fundingmodel =0 and  school_district_id = {D}"
             " and   COUNTY_ID={C} and fiscal_year = {Y} and period_id = {SP} order by school_district_id,school_id ",
             AbortTest::Loop, 600, "7 %", ArgSource::SchoolRow, 1},
            {"School District Necessary Small Elementary School Allowance", "BrlSdNshs", 66, Runs::PerRow,
             "Select school_district_id,school_id from brl_sd_nses_ada where fundingmodel =0 and  school_district_id = {D}"
             " and   COUNTY_ID={C} and fiscal_year = {Y} and period_id = {SP} order by school_district_id,school_id ",
             AbortTest::Loop, 700, "14 %", ArgSource::SchoolRow, 2},
            {"New Necessary Small Continuation High School Revenue", "BrlSdNschs", 64, Runs::PerRow,
             "Select school_district_id,school_id,daterapproved from brl_sd_nschs_ada where " DF
             " order by school_district_id,school_id ",
             AbortTest::Loop, 800, "20 %", ArgSource::SchoolRowDate},
            {"School District Revenue Limit ADA", "BrlSdRlada", 62, Runs::Always, "", AbortTest::After, 900, "25 %"},
            {"School District Local Revenue", "DistLoRev", 122, Runs::Always, "", AbortTest::After, 1000, "30 %",
             ArgSource::LogonGroup},
            {"School District PERS and PERS Safety Personnel", "PersSfty", 68, Runs::Always, "", AbortTest::After, 1200, "40 %"},
            {"School District Beginning Teachers Salary", "DistBTS", 76, Runs::Always, "", AbortTest::After, 1300, "45 %"},
            {"School District Supplemental Instruction", "SuppIns", 63, Runs::Always, "", AbortTest::After, 1400, "50 %"},
            {"High Risk Youth Education and Public Safety Program", "HighRiskYouthBP", 213, Runs::WhenRows,
             "Select * from HighRiskYouth where " DF SCHOOL_ORDER, AbortTest::After, 1500, "55 %"},
            {"GATE Calculation", "GateProcess", 56, Runs::WhenRows, "Select * from Gate where " DF SCHOOL_ORDER,
             AbortTest::After, 2000, "60 %"},
            {"Basic Aid Choice / Court-Ordered Voluntary Pupil Transfer Calculation", "BasicAidChoiceCalculation", 7,
             Runs::WhenRows, "Select * from att_sd_bs where " DF "  order by res_county_id,res_school_district_id asc",
             AbortTest::After, 2500, "63 %"},
            {"Basic Aid Supplemental Charter School Calculation", "BasicAidSupplementCalculation", 318,
             Runs::DeniedCharter,
             "Select * from ADACsBa where " DF "  order by res_county_id,res_school_district_id asc",
             AbortTest::After, 2500, "62 %"},
            {"School District Adult Education", "AeSd", 35, Runs::Always, "", AbortTest::After, 3000, "65 %"},
            {"Apprenticeship Funding Report", "ApprenticePgm", 57, Runs::Always, "", AbortTest::After, 3500, "68 %"},
            {"School District Revenue Limit Adjustment Report", "RevLtAdj", 121, Runs::Always, "", AbortTest::After, 4000, "70 %"},
            {"School District Revenue Limit Calculation", "RevCalc", 123, Runs::Always, "", AbortTest::Before, 4500, "73 %"},
            {"Grades four through eight Class Size Penalties", "G48ClsPenalty", 38, Runs::WhenRows,
             "Select * from brl_sd_csp_new where grade = 'F' and " DF, AbortTest::After, 5000, "75 %"},
            {"Kindergarten Class Size Average", "GKClsPenaltyO31", 39, Runs::WhenRows,
             "Select * from brl_sd_csp_new where grade = 'K' and " DF, AbortTest::After, 5500, "78 %"},
            {"Kindergarten Class Size Penalty", "GKPenalty", 42, Runs::WhenRows,
             "Select * from brl_sd_csp_new where grade = 'K' and " DF, AbortTest::After, 6000, "80 %"},
            {"Grades one through three Class Size Penalty", "G13Penalty", 43, Runs::WhenRows,
             "Select * from brl_sd_csp_new where grade = 'O' and " DF, AbortTest::After, 6500, "83 %"},
            {"School District Revenue Limit Calculation", "RevCalc", 123, Runs::Always, "", AbortTest::Before, 6500, "83 %"},
            {"Charter School Revenue Limit Adjustment Report", "CharterRevenueAdj", 5, Runs::WhenRows,
             "Select * from ADARlNR where  " DF, AbortTest::After, 6501, "84 %"},
            {"School District Community Day School Funding", "CdsSd", 73, Runs::Always, "", AbortTest::After, 6800, "85 %"},
            {"County Office Funds Transfer", "FundsTr", 70, Runs::Always, "", AbortTest::After, 7000, "86 %"},
            {"School District Revenue Limit", "DistRevLt", 61, Runs::Always, "", AbortTest::After, 7500, "86 %"},
            {"Basic Aid Supplemental Funding", "BasicAidSupplementFunding", 319, Runs::WhenRows,
             "Select distinct school_district_id from ADACsBa where " DF, AbortTest::After, 7500, "86 %",
             ArgSource::None, 0, true},
            {"School District Basic Aid Guarantee Adjustment", "BAidGAdj", 82, Runs::Always, "", AbortTest::After, 7775, "87 %"},
            {"School District Revenue Limit", "DistRevLt", 61, Runs::Always, "", AbortTest::After, 8000, "89 %"},
            {"Small School Service Allocation", "RocpAllSmallSchl", 36, Runs::PerRow,
             "Select * from RocpSchoolRevLocal where " DF SCHOOL_ORDER, AbortTest::Loop, 8500, "89 %",
             ArgSource::RocpSchoolRow},
            {"Regional Occupational Classes/Programs (ROC/P)", "RocpAll", 32, Runs::PerRow,
             "Select distinct ROP,school_district_id,ropname,county_id from Rocplocal where " DF, AbortTest::Loop, 8660,
             "90 %", ArgSource::RocpRow},
            {"Small Regional Occupational Centers and Programs (ROC/P)", "RocpAllSmall", 33, Runs::PerRow,
             "Select distinct ROP,school_district_id,ropname,county_id from RocpSchoolRevLocal where " DF,
             AbortTest::Loop, 8600, "93 %", ArgSource::RocpRow},
            {"School Districts Participating in a JPA or Single School District ROC/P Funding", "SchA", 31,
             Runs::Participation, "", AbortTest::Loop, 8660, "95 %", ArgSource::RocpDistrictRow},
            {"Principal Apportionment Summary", "AppSummary", 37, Runs::Always, "", AbortTest::After, 8700, "98 %"},
        },
    };
    // Callers share this one object, built on the first call and constant from then on; C++ guards
    // that first construction against concurrent calls. The list of steps is the last value given.
    // The five values that countySequence adds after its own list are left out here and take their
    // defaults, so a new member of Sequence or a changed default has to be checked against both
    // functions.
    return s;
}

}  // namespace corvanta::batch
