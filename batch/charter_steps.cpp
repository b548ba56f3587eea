// The charter sequence: every open charter school in scope (the county's, the logon district's or
// the logon charter itself) through its days-of-operation factors, ADA by track, block grants by
// track, in-lieu taxes, ADA worksheets, block grants, supplemental instruction and summary. Each
// charter's steps seed their rows from the charter's forms or from the worksheets an earlier step
// stored, so a step that does not fit the charter's kind finds no row and makes no calculation.
#include "batch/sequences.h"

namespace corvanta::batch {

namespace {

// The filter is a macro of string literals, so the compiler joins it to the literal that follows
// it in each query; a constant of type std::string would not join that way. It names neither
// county nor year, so each query adds those terms itself, starting with a space and "and". The
// columns selected here have to include those named by idColumn, schoolColumn, nameColumn and
// fundingTypeColumn below. The query for a single school, leaQuerySchool, spells out the same
// conditions instead of using the macro, so a change to the filter has to be made in both places.
#define CHARTER_LIST                                                                                         \
    "Select school_district_id,school_id, school_name,charterFundingType from qel_leas where "               \
    " LEA_TYPE= 4 and stat_type='OPEN' and charter_id = 'Y'  "

// A step of every charter, with the abort test before it.
StepRow always(const char* title, const char* table, int16_t number, float bar, const char* percent) {
    // The row is filled by position, so these values have to keep the order of StepRow's members.
    // The members after ArgSource::LeaSchool are left at their defaults. For example, the call
    // with "ADATrackRL", 306, 500 and "6 %" gives a step that needs no query (the empty string),
    // tests for an abort first, sets the bar to 500 and shows "6 %". A step that differs in its
    // run condition, abort test or trailing flags can't use this helper and is written out in full
    // in the list.
    return {title, table, number, Runs::Always, "", AbortTest::Before, bar, percent, ArgSource::LeaSchool};
}

}  // namespace

// This function only describes the run and executes nothing. The three LEA queries narrow the
// scope in turn: the county's charters, those of one school district, and one school. The names in
// braces are plain text here and have to be replaced by values before a query reaches the
// database. The steps stand in the order of their dependencies, with the factors before the track
// worksheets and the summary last, because later steps read what earlier ones stored. The form
// numbers don't give that order: 305 stands before 304, and 309 before 308.
const Sequence& charterSequence() {
    // The object is built on the first call and shared by all later ones. The designated
    // initializers have to follow the order in which Sequence declares its members, or the code
    // doesn't compile. Within a step, the bar width and the percentage text are two separate
    // hand-written values, neither computed from the other, so a step that is added or moved needs
    // both set. The bar gets its final width from endBar, 7750, which lies just beyond the 7600 of
    // the last step.
    static const Sequence s{
        .procedure = "CharterProcess",
        .header = "Charter Revenue Limits - Batch Process.. Date & Time:  ",
        .leaQueryCounty = CHARTER_LIST " and COUNTY_ID={C}  and fiscal_year = {LY}  order by school_name asc",
        .leaQueryOther = CHARTER_LIST " and COUNTY_ID={C} and school_district_id = {LD} and fiscal_year = {LY}   "
                                      "order by school_name asc",
        .idColumn = "school_district_id",
        .schoolColumn = "school_id",
        .nameColumn = "school_name",
        .steps =
            {
                always("Charter School DAYS OF OPERATION ADJUSTMENT Factor - Block Grant Unified", "ADAPenaltyFactorBGU",
                       300, 50, "0 %"),
                always("Charter School DAYS OF OPERATION ADJUSTMENT Factor - Block Grant EHS", "ADAPenaltyFactorEHS", 301,
                       51, "1 %"),
                always("Charter School DAYS OF OPERATION ADJUSTMENT Factor - Block Grant Revenue Limit",
                       "ADAPenaltyFactorRL", 302, 100, "2 %"),
                always("Charter School DAYS OF OPERATION ADJUSTMENT Factor - Block Grant COE", "ADAPenaltyFactorBGCOE",
                       303, 200, "3 %"),
                always("ADA Adjustment Worksheet - Track - Block Grant Unifed", "ADATrackBGU", 305, 300, "4 %"),
                always("ADA Adjustment Worksheet - Track - Block Grant Unifed - EHS", "ADATrackEHS", 304, 400, "5 %"),
                always("ADA Adjustment Worksheet - Track - Revenue Limit", "ADATrackRL", 306, 500, "6 %"),
                always("ADA Adjustment Worksheet - Track - Block Grant COE", "ADATrackBGCOE", 307, 700, "7 %"),
                always("Charter School Block Grant Funding - Unified - Track", "BlockGrantBGUTrack", 309, 1000, "8 %"),
                always("Charter School Block Grant Funding - EHS - Track", "BlockGrantEHSTrack", 308, 1200, "9 %"),
                always("Charter School Categorical Block Grant Funding - Unified - Track", "CatBlkFundBGUTrack", 313,
                       1800, "10 %"),
                always("Charter School Categorical Block Grant Funding - EHS - Track", "CatBlkFundEhsTrack", 312, 2000,
                       "11 %"),
                always("Local Revenue Detail by District of Residence", "InLieuPropTax", 75, 2500, "12 %"),
                always("Charter School Block Grant Funding - COE - Track", "BlockGrantBGCOETrack", 310, 1600, "13 %"),
                always("Charter School Categorical Block Grant Funding - COE - Track", "CatBlkFundBGCOETrack", 315, 2220,
                       "14 %"),
                always("ADA Adjustment Worksheet - Block Grant COE", "ADACoe", 53, 2700, "17 %"),
                {"ADA Adjustment Worksheet -  COE Revenue Limit", "ADAScics", 52, Runs::CountyCharter, "",
                 AbortTest::Before, 3100, "18 %", ArgSource::LeaSchool},
                always("ADA Adjustment Worksheet - Block Grant COE - Allocation", "ADABGCoeAllocation", 71, 3200, "19 %"),
                always("ADA Adjustment Worksheet - County Operated Charter Schools Program", "ADAAttCoeCHCsSe", 74, 3500,
                       "20 %"),
                always("ADA Adjustment Worksheet - Block Grant Elementary/High School", "ADAEhs", 54, 3700, "21 %"),
                always("ADA Adjustment Worksheet - Block Grant Unifed - Resident", "ADABguR", 60, 4000, "22 %"),
                always("ADA Adjustment Worksheet - Block Grant Unifed - Non-Resident", "ADABguNR", 69, 4200, "30 %"),
                always("ADA Adjustment Worksheet - Revenue Limit - Resident", "ADARlR", 11, 4700, "40 %"),
                always("ADA Adjustment Worksheet - Revenue Limit - Non-Resident", "ADARlNR", 12, 5250, "50 %"),
                // Only for a charter whose district is a school district (no county, no year term).
                {"ADA Adjustment Worksheet - Basic Aid Supplement", "AdaCsBa", 317, Runs::WhenRows,
                 "select * from qel_leas where (ucase(district_type) = 'UNIFIED' or ucase(district_type) = 'ELEMENTARY' "
                 "or ucase(district_type) = 'HIGH') and  school_district_id = {D} and lea_type = 4 and charter_id = 'Y' "
                 "and stat_type = 'OPEN' ",
                 AbortTest::Before, 2500, "55 %", ArgSource::LeaSchool, 0, false, true},
                always("Charter School Block Grant Funding EHS ", "BlkFundEHS", 18, 5500, "60 %"),
                always("Charter School Block Grant Funding  Unified ", "WsCsBg", 51, 5700, "70 %"),
                always("Charter School Block Grant Categorical Funding EHS ", "CatBlkFundEhs", 3, 6000, "75 %"),
                always("Charter School Block Grant Categorical Funding Unified ", "CatBlkFund", 34, 7000, "80 %"),
                always("Charter School Block Grant Categorical Funding COE", "CatBlkFundCoe", 8, 7200, "81 %"),
                always("Charter School Block Grant Funding COE", "BlkFund", 4, 7300, "82 %"),
                {"(Direct-Funded) Charter School Supplemental Instruction", "SuppIns", 63, Runs::DirectFunded, "",
                 AbortTest::After, 7500, "85 %", ArgSource::LeaSchool},
                {"Principal Apportionment Summary", "AppSummary", 37, Runs::Always, "", AbortTest::After, 7600, "90 %",
                 ArgSource::LeaSchool, 0, false, false, false},
            },
        .logEachLea = true,
        .endBar = 7750,
        .available = true,
        .preEndBar = 0,
        .preEndPercent = "",
        .leaQuerySchool = "Select school_district_id, school_id, school_name,charterFundingType from qel_leas where "
                          " LEA_TYPE= 4 and stat_type='OPEN' and charter_id = 'Y'  "
                          " and COUNTY_ID={C} and school_district_id = {LD} and school_id = {LS} and fiscal_year = {LY}"
                          "   order by school_name asc",
        .fundingTypeColumn = "charterFundingType",
        .emptyLog = "No Charter listed",
        .eventsAtEnd = false,
    };
    // The reference stays valid after the call because the object is static, so a caller may keep
    // it for a whole run without copying the list of steps. It is const, so no run can alter the
    // sequence for the next one.
    return s;
}

}  // namespace corvanta::batch
