// The county-office sequence: the open county office of the logon county through its revenue
// limit, ROC/P and summary steps, in the order in which the calculations read each other's results.
#include "batch/sequences.h"

namespace corvanta::batch {

namespace {
// Adjacent string literals join at compile time, so the macro must follow a literal that ends in
// "where " or "and ". "Select * from Gate where " CF SCHOOL_ORDER becomes one statement text. The
// markers in braces are not SQL and must be replaced before the text is executed. All four terms
// are joined with "and", so an unbracketed "or" put in front would let in rows of other LEAs,
// years or periods.
#define CF " school_district_id = {D} and   COUNTY_ID={C} and fiscal_year = {Y} and period_id = {P}"
// CF already fixes the district, so in effect this sorts by school. The two "distinct ROP" queries
// go without it, and SQL promises no order for their rows.
#define SCHOOL_ORDER "  order by school_district_id,school_id "
}  // namespace

// CtyLocRev and CtyRevLmt each stand in the list twice, in turn (3000, 5500, 6000, 6500), so that
// each is calculated again after the other has run. The second entries are not duplicates to be
// merged, and a new step that reads either result belongs after the last of them.
const Sequence& countySequence() {
    // Values are matched to members by position. Both LEA queries have the same text, while in
    // districtSequence the second is narrowed to one district. Runs::Always and
    // Runs::Participation entries carry an empty query. Runs::PerRow entries carry a query,
    // AbortTest::Loop and an ArgSource. RocpAllSmallSchl and RocpAllSmall read the same table
    // differently: two schools' rows under one ROP and ropname give two rows to the first and,
    // through "distinct", one to the second.
    static const Sequence s{
        "CountyProcess",
        "County Revenue Limits - Batch Process.. Date & Time:  ",
        "Select school_district_id, school_district_name from qel_leas where  LEA_TYPE= 2 and stat_type='OPEN' "
        " and COUNTY_ID={C}  and fiscal_year = {LY}  order by school_district_name ",
        "Select school_district_id, school_district_name from qel_leas where  LEA_TYPE= 2 and stat_type='OPEN' "
        " and COUNTY_ID={C}  and fiscal_year = {LY}  order by school_district_name ",
        "school_district_id",
        "",
        "school_district_name",
        {
            {"Handicapped ROCP Process", "HandicappedRocpProcess", 20, Runs::WhenRows,
             "Select * from SE_SDCOE_ROCPH where " CF SCHOOL_ORDER, AbortTest::After, 300, "2 %"},
            {"County Office Begining Teachers Salary", "CtyBTS", 16, Runs::Always, "", AbortTest::After, 1000, "12 %"},
            {"County Community Day School Funding", "CtyCDS", 15, Runs::Always, "", AbortTest::Before, 1500, "15 %"},
            {"County Supplemental Instructional Hours", "CtySuppIns", 17, Runs::Always, "", AbortTest::After, 2000, "25 %"},
            {"County PERS", "CtyPersSfty", 13, Runs::Always, "", AbortTest::After, 2500, "35 %"},
            {"County Office Local Revenue", "CtyLocRev", 14, Runs::Always, "", AbortTest::After, 3000, "45 %"},
            {"High Risk Youth Education and Public Safety Program", "HighRiskYouthBP", 213, Runs::WhenRows,
             "Select * from HighRiskYouth where " CF SCHOOL_ORDER, AbortTest::After, 4000, "65 %"},
            {"GATE Calculation", "GateProcess", 56, Runs::WhenRows, "Select * from Gate where " CF SCHOOL_ORDER,
             AbortTest::After, 4500, "75 %"},
            {"County Adult Education Funding", "CountyAdultEd", 316, Runs::Always, "", AbortTest::Before, 4750, "76 %"},
            {"County Special Schools and Classes Report", "CtySpClass", 9, Runs::Always, "", AbortTest::Before, 5000, "79 %"},
            {"County Office Revenue", "CtyRevLmt", 19, Runs::Always, "", AbortTest::After, 5500, "83 %"},
            {"County Office Local Revenue", "CtyLocRev", 14, Runs::Always, "", AbortTest::After, 6000, "83 %"},
            {"County Office Revenue", "CtyRevLmt", 19, Runs::Always, "", AbortTest::After, 6500, "83 %"},
            {"Apprenticeship Funding Report", "ApprenticePgm", 57, Runs::Always, "", AbortTest::After, 7000, "85%"},
            {"Small School Service Allocation", "RocpAllSmallSchl", 36, Runs::PerRow,
             "Select * from RocpSchoolRevLocal where " CF SCHOOL_ORDER, AbortTest::Loop, 7550, "88 %",
             ArgSource::RocpSchoolRow},
            {"Regional Occupational Classes/Programs (ROC/P)", "RocpAll", 32, Runs::PerRow,
             "Select distinct ROP,school_district_id,ropname,county_id from Rocplocal where " CF, AbortTest::Loop, 8000,
             "93 %", ArgSource::RocpRow},
            {"Small Regional Occupational Centers and Programs (ROC/P)", "RocpAllSmall", 33, Runs::PerRow,
             "Select distinct ROP,school_district_id,ropname,county_id from RocpSchoolRevLocal where " CF,
             AbortTest::Loop, 8500, "94 %", ArgSource::RocpRow},
            {"School Districts Participating in a JPA or Single School District ROC/P Funding", "SchA", 31,
             Runs::Participation, "", AbortTest::Loop, 8550, "95 %", ArgSource::RocpDistrictRow},
            {"Principal Apportionment Summary", "AppSummary", 37, Runs::Always, "", AbortTest::After, 8660, "96 %"},
        },
        false,
        8700,
        true,
        8670,
        "99 %",
    };
    // The list is built on the first call and lives until the program ends, so callers may keep
    // the reference.
    return s;
}

}  // namespace corvanta::batch
