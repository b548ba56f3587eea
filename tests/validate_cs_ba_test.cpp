// Charter basic aid supplement rules, through the loaded validation engine: classroom-based ADA
// within its total on every residence row, and the column sums within the charter's block grant
// attendance of the record type the district type chooses.
#include <gtest/gtest.h>

#include <map>

#include "engines/interface/convert.h"
#include "support/validate_fixture.h"

namespace validate_cs_ba_test {

namespace {

using corvanta::Params;
using corvanta::Value;
using corvanta::testing::briefs;
using corvanta::testing::readErrorRows;
using corvanta::testing::ValidateFixture;

// Runs the charter basic aid rules over small databases built from SQL text and compares the error
// rows they give. blockGrant() and supplement() are tuned to each other so that all six column
// sums are exactly equal, and the cases upset that balance with changed figures, extra SQL
// statements or another district type. The parameters from params() decide whether the checks run
// and which block grant record type is summed. Failures of single residence rows come before those
// of the sums, so the expected texts are listed in that order.
const char* const kOutputs[] = {"Kinder", "ClassKinder", "G1to3", "ClassG1to3", "G4to6",
                                "ClassG4to6", "G7to8", "ClassG7to8", "G9to12", "ClassG9to12"};
// Like the regular outputs, these alternate between a total and its classroom-based part, but they
// carry no block number and occur once per record.
const char* const kSpecialEducation[] = {
    "RES_ELEM_SP_ED_KINDER", "ClassB2Elem", "RES_ELEM_SP_ED_56836_1TO3", "ClassB4Elem", "RES_ELEM_SP_ED_56836_4TO6",
    "ClassB6Elem", "RES_ELEM_SP_ED_56836_7TO8", "ClassB8Elem", "RES_HIGH_SP_ED_56836_9TO12", "ClassB10High"};

// The block number is appended directly to the output name, so G1to3 becomes G1to31 in block 1 and
// G1to32 in block 2. Four blocks of ten and the ten special education columns make 50. Block 1
// feeds the regular sums, blocks 2 to 4 the extended year sums.
std::vector<std::string> blockGrantColumns() {
    std::vector<std::string> columns;
    for (int block = 1; block <= 4; ++block)
        for (const char* c : kOutputs) columns.push_back(c + std::to_string(block));
    for (const char* c : kSpecialEducation) columns.push_back(c);
    return columns;
}

std::string blockGrantTable() {
    std::string sql =
        "CREATE TABLE ATT_CS_BG_U (FISCAL_YEAR INTEGER NOT NULL, PERIOD_ID INTEGER NOT NULL, COUNTY_ID INTEGER NOT NULL,"
        " SCHOOL_DISTRICT_ID INTEGER NOT NULL, SCHOOL_ID INTEGER NOT NULL, RES_COUNTY_ID INTEGER NOT NULL,"
        " RES_SCHOOL_DISTRICT_ID INTEGER NOT NULL, TYPE INTEGER NOT NULL, FORM_NO INTEGER NOT NULL";
    // The default of 0 keeps a figure that an INSERT does not name from being Null. This matters
    // because a single Null changes the outcome of a sum, as the Null cases below show.
    for (const auto& c : blockGrantColumns()) sql += ", " + c + " DOUBLE DEFAULT 0";
    return sql + ");";
}

// One block grant row of the charter (school 100 of district 61119); unnamed figures are 0.
std::string blockGrantRow(int type, int residence, const std::map<std::string, std::string>& figures) {
    std::string names = "FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, RES_COUNTY_ID,"
                        " RES_SCHOOL_DISTRICT_ID, TYPE, FORM_NO";
    std::string values = "2003, 2, 1, 61119, 100, 1, " + std::to_string(residence) + ", " + std::to_string(type) + ", 45";
    // Names and values grow in the same pass, so each value stays under its own column whatever
    // order the map yields. The values are SQL text and go in unquoted.
    for (const auto& [column, value] : figures) {
        names += ", " + column;
        values += ", " + value;
    }
    return "INSERT INTO ATT_CS_BG_U (" + names + ") VALUES (" + values + ");";
}

// Resident block grant over two rows: regular 15 (classroom 13), special education 1.5 (1),
// extended year 3 (2). Non-resident rows far smaller.
std::string blockGrant() {
    // Regular ADA is 2 + 4 + 4 + 2 + 2 = 14 on the first row plus 1 on the second. Special
    // education is 0.5 + 0.5 and another 0.5. Extended year takes Kinder2, G1to32 and Kinder3, 1
    // each. The type 11 row holds a single 1, so a rule that reads the wrong record type fails all
    // six sums at once.
    return blockGrantTable() +
           blockGrantRow(1, 61119, {{"Kinder1", "2"}, {"G1to31", "4"}, {"G4to61", "4"}, {"G7to81", "2"},
                                    {"G9to121", "2"}, {"ClassKinder1", "3"}, {"ClassG1to31", "4"},
                                    {"ClassG4to61", "3"}, {"ClassG7to81", "2"}, {"ClassG9to121", "1"},
                                    {"RES_ELEM_SP_ED_KINDER", "0.5"}, {"RES_ELEM_SP_ED_56836_1TO3", "0.5"},
                                    {"ClassB2Elem", "1"}, {"Kinder2", "1"}, {"ClassKinder2", "1"}}) +
           blockGrantRow(1, 61120, {{"Kinder1", "1"}, {"RES_ELEM_SP_ED_56836_4TO6", "0.5"}, {"G1to32", "1"},
                                    {"Kinder3", "1"}, {"ClassKinder3", "1"}}) +
           blockGrantRow(11, 61120, {{"Kinder1", "1"}});
}

// Two residence rows of the supplement: regular 10 + 5 (classroom 8 + 5), special education
// 1 + 0.5 (1 + 0), extended year 2 + 1 (1 + 1).
std::string supplement(const char* ada2 = "5", const char* class2 = "5") {
    // The arguments set only the regular total and classroom figure of the second row, residence
    // district 61120. The defaults meet the block grant exactly: 10 + 5 = 15 and 8 + 5 = 13, so an
    // increase of 0.01 is enough to break a sum.
    return std::string("INSERT INTO CS_BA (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID,"
                       " RES_COUNTY_ID, RES_SCHOOL_DISTRICT_ID, ADA_TOT, ClassADA, SpEdRegADA, ClassADASpEd, ExtyrADA,"
                       " ClassADAExtYr) VALUES (2003, 2, 1, 61119, 100, 1, 61119, 10, 8, 1, 1, 2, 1),"
                       " (2003, 2, 1, 61119, 100, 1, 61120, ") +
           ada2 + ", " + class2 + ", 0.5, 0, 1, 1);";
}

// The rule set needs both parameters; leaving out either one sends it into its trap. The default
// logon district is one whose checks do run.
Params params(const char* districtType, int logonDistrict = 61119) {
    Params p;
    p.Add("DistrictType", Value(districtType));
    p.Add("LogonDistrictID", Value(logonDistrict));
    return p;
}

const std::string kRegular = "A-1 E ADA_TOT: Sum of Regular ADA totals must be less than or equal to Charter School "
                             "Block Grant ADA totals (A-1 + A-3 + A-5 + A-7 + A-9)";
const std::string kClassroom = "A-2 E ClassADA: Sum of Classroom ADA totals must be less than or equal to Charter "
                               "School Block Grant Classroom-based ADA totals (A-2 + A-4 + A-6 + A-8 + A-10)";
const std::string kSpecial = "A-3 E SpEdRegADA: Sum of Special Ed ADA totals must be less than or equal to Charter "
                             "School Block Grant ADA totals (B-1 + B-3 + B-5 + B-7 + B-9)";
const std::string kSpecialClassroom =
    "A-4 E ClassADASpEd: Sum of Classroom ADA totals must be less than or equal to Charter School Block Grant "
    "Classroom-based ADA totals (B-2 + B-4 + B-6 + B-8 + B-10)";
const std::string kExtended =
    "A-5 E ExtyrADA: Sum of Extended year ADA totals must be less than or equal to Charter School Block Grant ADA "
    "totals (A-11 + A-13 + A-15 + A-17 + A-19 + A-21 + A-23 + A-25 + A-27 + A-29 + A-31 + A-33 + A-35 + A-37 + A-39)";
const std::string kExtendedClassroom =
    "A-6 E ClassADAExtYr: Sum of Classroom ADA totals must be less than or equal to Charter School Block Grant "
    "Classroom-based ADA totals (A-12 + A-14 + A-16 + A-18 + A-20 + A-22 + A-24 + A-26 + A-28 + A-30 + A-32 + A-34 + "
    "A-36 + A-38 + A-40)";
const std::string kPair = "A-1 E ClassADA: Line A-2 must be less than or equal to line A-1";
const std::string kNotPresent =
    "A-1 E ADA_TOT: Attendance Charter School Block Grant Data not present for this Year/Period/School";
// Ends the message of a sum and tells which records were compared: type 1 for residents, type 11
// for non-residents. The pair and not-present messages take no such ending.
const std::string kResident = " for Resident";
const std::string kNonResident = " for Non Resident";

// Among the district types used here only Unified compares the type 11 rows; the others compare
// type 1. The classroom case breaks two rules with one figure: 5.5 exceeds its own row's 5, and 8
// + 5.5 = 13.5 exceeds the block grant's 13.
TEST(ValidateCsBa, RowsAndSumsAgainstTheBlockGrant) {
    struct Case {
        const char* what;
        std::string sql;
        const char* districtType;
        std::vector<std::string> expected;
    };
    // Where a Null stands decides the result. In the first output, Kinder1, it fails the regular
    // sum even though the data were equal before. In G9to121 it passes the sum, although 10 + 50 =
    // 60 is far above 15. On the supplement's side it passes both the row and the sum. The UPDATE
    // in the last case replaces the 99, leaving classroom ADA at 8 + 5 = 13, so that only the Null
    // is tested.
    const Case cases[] = {
        {"sums equal to the block grant", blockGrant() + supplement(), "Elementary", {}},
        {"regular ADA over by 0.01", blockGrant() + supplement("5.01"), "ELEMENTARY", {kRegular + kResident}},
        {"classroom over its total on a row", blockGrant() + supplement("5", "5.5"), "",
         {kPair, kClassroom + kResident}},
        {"unified districts compare the non-resident rows", blockGrant() + supplement(), "Unified",
         {kRegular + kNonResident, kClassroom + kNonResident, kSpecial + kNonResident,
          kSpecialClassroom + kNonResident, kExtended + kNonResident, kExtendedClassroom + kNonResident}},
        {"no block grant rows of the type: pair rows, then not present",
         blockGrant() + supplement("5", "5.5") + "DELETE FROM ATT_CS_BG_U WHERE TYPE = 1;", "Elementary",
         {kPair, kNotPresent}},
        {"a Null first output fails whatever the data",
         blockGrant() + supplement() + "UPDATE ATT_CS_BG_U SET Kinder1 = NULL;", "Elementary",
         {kRegular + kResident}},
        {"a Null among the other outputs passes",
         blockGrant() + supplement("50") + "UPDATE ATT_CS_BG_U SET G9to121 = NULL;", "Elementary", {}},
        {"the block grant of another period, empty and summed first, is not this period's",
         blockGrant() + supplement() +
             "INSERT INTO ATT_CS_BG_U (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, RES_COUNTY_ID,"
             " RES_SCHOOL_DISTRICT_ID, TYPE, FORM_NO) VALUES (2003, 1, 1, 61119, 100, 1, 61119, 1, 45);",
         "Elementary", {}},
        {"a Null data figure passes its row and its sum",
         blockGrant() + supplement("NULL", "99") + "UPDATE CS_BA SET ClassADA = 5 WHERE ADA_TOT IS NULL;",
         "Elementary", {}},
    };
    for (const auto& c : cases) {
        ValidateFixture fx(c.sql);
        fx.neighbourKeys = ValidateFixture::kRuleNeighbours;
        auto p = params(c.districtType);
        // Ordering by residence district puts 61119 before 61120, which fixes the first row and
        // the sequence of the pair rows.
        auto errors = fx.validateTable("CS_BA", "ORDER BY RES_SCHOOL_DISTRICT_ID", &p);
        EXPECT_EQ(briefs(*errors), c.expected) << c.what;
    }
}

// A pair failure belongs to one residence row and names it, here 61120, the row with 5.5 over 5. A
// sum failure belongs to the whole charter, so its residence fields are Null. Both carry the same
// five keys and form number.
TEST(ValidateCsBa, PairRowsCarryTheirResidenceAndBlockGrantRowsTheFirstRowsKeys) {
    ValidateFixture fx(blockGrant() + supplement("5", "5.5"));
    fx.neighbourKeys = ValidateFixture::kRuleNeighbours;
    auto p = params("Elementary");
    auto found = readErrorRows(*fx.validateTable("CS_BA", "ORDER BY RES_SCHOOL_DISTRICT_ID", &p));
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].caption, "Classroom-based ADA included in line A-1");
    EXPECT_EQ(textOf(found[0].resCounty), "1");
    EXPECT_EQ(textOf(found[0].resDistrict), "61120");
    EXPECT_EQ(found[1].caption, "Classroom-based ADA reported in line A-1");
    EXPECT_TRUE(found[1].resCounty.isNull());
    EXPECT_TRUE(found[1].resDistrict.isNull());
    for (const auto& row : found) {
        EXPECT_EQ(row.keys(), "2003/2/1/61119/100");
        EXPECT_EQ(textOf(row.formNo), "50");
    }
}

TEST(ValidateCsBa, TheLogonDistrictWithoutChecksAndMissingParameters) {
    ValidateFixture fx(blockGrant() + supplement("5", "5.5"));
    fx.neighbourKeys = ValidateFixture::kRuleNeighbours;
    // The data break two rules for district 61119, as the test above shows, so an empty answer
    // here can come only from the logon district.
    auto exempt = params("Elementary", 67041);
    EXPECT_EQ(fx.validateTable("CS_BA", "", &exempt)->recordCount(), 0);

    const std::vector<std::string> trapOnly = {"A-1 E CS_BA: Unexpected Error generated in Rule Validation Engine"};
    // Each parameter set lacks something the rules read. The trap row stands alone although the
    // second residence row breaks the pair rule, so the failure comes before any pair row is
    // written.
    Params noLogon;
    noLogon.Add("DistrictType", Value("Unified"));
    Params noType;
    noType.Add("LogonDistrictID", Value(61119));
    // The cast gives all three list elements the type Params*; a bare nullptr would keep the
    // list's element type from being deduced.
    for (Params* p : {static_cast<Params*>(nullptr), &noLogon, &noType})
        EXPECT_EQ(briefs(*fx.validateTable("CS_BA", "", p)), trapOnly);
    // No parameters are passed, yet no trap row appears: an empty recordset is answered before the
    // parameters are needed.
    EXPECT_EQ(fx.validateTable("CS_BA", "WHERE SCHOOL_ID = 5")->recordCount(), 0);
}

}  // namespace

}  // namespace validate_cs_ba_test
