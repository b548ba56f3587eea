// Necessary small school rules, through the loaded validation engine: the small schools' ADA,
// summed in decimal, within the district's regular ADA of the matching attendance lines.
#include <gtest/gtest.h>

#include "engines/interface/convert.h"
#include "support/validate_fixture.h"

namespace validate_small_school_test {

namespace {

using corvanta::testing::briefs;
using corvanta::testing::readErrorRows;
using corvanta::testing::ValidateFixture;

// The elementary and high school limits are warnings (W); the continuation limit further down is
// an error (E).
constexpr const char* kElementary =
    "A-2 W ELEM_ADA_GRADEK8: Elementary ADA should be less than or equal to the sum of lines A-1 + A-2 + A-3 + A-4 + "
    "A-7 + A-8 + A-9 + A-13 in the Elementary Column of the School District Attendance Entry Screen";
constexpr const char* kHigh =
    "A-2 W HIGH_ADA_GRADE9TO12: High School ADA should be less than or equal to the sum of lines A-5 + A-7 + A-8 + "
    "A-9 + A-13 in the High Column of the School District Attendance entry screen";
constexpr const char* kHighWith7to8 =
    "A-2 W HIGH_ADA_GRADE9TO12: High School ADA should be less than or equal to the sum of lines A-4 of Elementary "
    "Column + A-5 + A-7 + A-8 + A-9 + A-13 in the High Column of the School District Attendance entry screen "
    "(applicable when 7th and/or 8th Grade ADA is included)";
constexpr const char* kContinuation =
    "A-3 E HIGH_ADA: Continuation High School ADA must be less than or equal to the line A6 in the High Column of the "
    "School District Attendance entry screen";

// The district's attendance row: elementary lines adding up to 40 (community day school 100 is
// not counted); high lines adding up to 60, with 3 ADA in grades 7-8 and 12 in continuation.
constexpr const char* kDistrict =
    "CREATE TABLE ATT_SD (FISCAL_YEAR INTEGER, PERIOD_ID INTEGER, COUNTY_ID INTEGER, SCHOOL_DISTRICT_ID INTEGER,"
    " SCHOOL_ID INTEGER, ELEM_REGSCHL_KINDER DOUBLE, ELEM_REGSCHL_GRADE1TO3 DOUBLE, ELEM_REGSCHL_GRADE4TO6 DOUBLE,"
    " ELEM_REGSCHL_GRADE7TO8 DOUBLE, HIGH_REGSCHL_GRADE9TO12 DOUBLE, HIGH_REGSCHL_CONT DOUBLE, ELEM_REGSCHL_OPP DOUBLE,"
    " HIGH_REGSCHL_OPP DOUBLE, ELEM_REGSCHL_HOME DOUBLE, HIGH_REGSCHL_HOME DOUBLE, ELEM_SP_EDU_SP_DAY_CLASS DOUBLE,"
    " HIGH_SP_EDU_SP_DAY_CLASS DOUBLE, ELEM_COMM_DAYSCHL DOUBLE, HIGH_COMM_DAYSCHL DOUBLE,"
    " ELEM_EXT_YEAR_SP_EDU_DAY_CLASS DOUBLE, HIGH_EXT_YEAR_SP_EDU_DAY_CLASS DOUBLE,"
    " PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID));"
    "INSERT INTO ATT_SD VALUES (2003, 2, 1, 61119, 0, 10, 20, 5, 3, 50, 12, 1, 4, 0.5, 3, 0.25, 2, 100, 100, 0.25, 1);"
    "CREATE TABLE QEL_LEAS (FISCAL_YEAR INTEGER, COUNTY_ID INTEGER, SCHOOL_DISTRICT_ID INTEGER, SCHOOL_ID INTEGER,"
    " LEA_TYPE INTEGER, STAT_TYPE TEXT(10) COLLATE NOCASE, LOWEST_GRADE SMALLINT, HIGHEST_GRADE SMALLINT);";

// The three small school tables share their key columns, so one builder serves them with the table
// and ADA column passed in. Schools are numbered from 6001 in list order, which decides whose keys
// an error row carries. The ADA is an SQL literal, so "NULL" is a valid entry.
std::string schools(const std::string& table, const std::string& column, const std::vector<const char*>& ada) {
    std::string sql;
    int school = 6001;
    for (const char* a : ada)
        sql += "INSERT INTO " + table + " (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, " + column +
               ") VALUES (2003, 2, 1, 61119, " + std::to_string(school++) + ", " + a + ");";
    return sql;
}

// Adds the open district row from which the high school rule takes its grade span. The grades are
// text so that a bound can be NULL.
std::string district(const char* lowest, const char* highest) {
    return std::string("INSERT INTO QEL_LEAS VALUES (2003, 1, 61119, 0, 3, 'OPEN', ") + lowest + ", " + highest + ");";
}

struct Case {
    const char* what;
    // The complete setup of the case. The script of tables must come before any UPDATE or DELETE
    // on them.
    std::string sql;
    std::vector<std::string> expected;
};

// Gives each case its own database, since the cases change or delete the one attendance row.
// Schools are passed in SCHOOL_ID order, and the full list of briefs is compared, so an unexpected
// extra row fails the case.
void run(const char* table, const std::vector<Case>& cases) {
    for (const auto& c : cases) {
        ValidateFixture fx(c.sql);
        fx.neighbourKeys = ValidateFixture::kRuleNeighbours;
        auto errors = fx.validateTable(table, "ORDER BY SCHOOL_ID");
        EXPECT_EQ(briefs(*errors), c.expected) << table << ": " << c.what;
    }
}

TEST(ValidateSmallSchools, ElementarySchoolsWithinTheElementaryLines) {
    const std::string t = "BRL_SD_NSES_ADA", col = "ELEM_ADA_GRADEK8";
    // The limit is 10 + 20 + 5 + 3 + 1 + 0.5 + 0.25 + 0.25 = 40, so 25 + 15 passes and 25 + 15.01
    // warns. A Null on either side turns the rule off: 25, NULL and 99 pass although the known
    // figures are far above 40. A missing attendance row is different and counts as a limit of 0,
    // so 0.5 warns while 0 + 0 does not. Attendance of another period is the same as none.
    run("BRL_SD_NSES_ADA", {
        {"sum equal to the limit", std::string(kDistrict) + schools(t, col, {"25", "15"}), {}},
        {"larger by the smallest step", std::string(kDistrict) + schools(t, col, {"25", "15.01"}), {kElementary}},
        {"exact in decimal", std::string(kDistrict) + schools(t, col, {"13.3", "13.3", "13.4"}), {}},
        {"a Null school figure", std::string(kDistrict) + schools(t, col, {"25", "NULL", "99"}), {}},
        {"a Null attendance line", std::string(kDistrict) + "UPDATE ATT_SD SET ELEM_REGSCHL_HOME = NULL;" +
                                       schools(t, col, {"99"}), {}},
        {"no attendance row: the limit is 0", schools(t, col, {"0.5"}) + kDistrict + "DELETE FROM ATT_SD;",
         {kElementary}},
        {"no attendance row, nothing reported", schools(t, col, {"0", "0"}) + kDistrict + "DELETE FROM ATT_SD;", {}},
        {"another period's attendance", std::string(kDistrict) + "UPDATE ATT_SD SET PERIOD_ID = 1;" +
                                            schools(t, col, {"1"}), {kElementary}},
    });
}

TEST(ValidateSmallSchools, HighSchoolsWithinTheHighLinesAndGrades7to8WhereTheDistrictHasThem) {
    const std::string t = "BRL_SD_NSHS_ADA", col = "HIGH_ADA_GRADE9TO12";
    const std::string base = std::string(kDistrict);
    // Grades 9 to 12 allow 50 + 4 + 3 + 2 + 1 = 60. A district that starts at grade 7 or 8 also
    // gets the 3 of elementary line A-4, which makes 63 and selects the longer message; starting
    // at 8 adds the whole line, not a part. With a Null upper grade the limit stays at 60. When no
    // open district row is found, the trap row replaces the comparison: 61 gives no warning, and a
    // harmless 1 still ends in the trap.
    run("BRL_SD_NSHS_ADA", {
        {"9-12 district within 60", base + district("9", "12") + schools(t, col, {"40", "20"}), {}},
        {"9-12 district over 60", base + district("9", "12") + schools(t, col, {"40", "21"}), {kHigh}},
        {"7-12 district: 63 allowed", base + district("7", "12") + schools(t, col, {"40", "23"}), {}},
        {"7-12 district over 63", base + district("7", "12") + schools(t, col, {"40", "23.5"}), {kHighWith7to8}},
        {"8-12 district over 63", base + district("8", "12") + schools(t, col, {"64"}), {kHighWith7to8}},
        {"7 to Null is no 7-8 district", base + district("7", "NULL") + schools(t, col, {"61"}), {kHigh}},
        {"no open district row: the trap alone", base + schools(t, col, {"61"}),
         {"A-1 E BRL_SD_NSHS: Unexpected Error generated in Rule Validation Engine"}},
        {"closed district row", base + district("9", "12") + "UPDATE QEL_LEAS SET STAT_TYPE = 'CLOSED';" +
                                    schools(t, col, {"1"}),
         {"A-1 E BRL_SD_NSHS: Unexpected Error generated in Rule Validation Engine"}},
    });
}

TEST(ValidateSmallSchools, ContinuationSchoolsWithinLineA6AsAnError) {
    const std::string t = "BRL_SD_NSCHS_ADA", col = "HIGH_ADA";
    // The limit is the single continuation line of 12, so 7 + 5.5 = 12.5 is over. No district row
    // is added, because this rule does not depend on the grade span.
    run("BRL_SD_NSCHS_ADA", {
        {"within 12", std::string(kDistrict) + schools(t, col, {"7", "5"}), {}},
        {"over 12", std::string(kDistrict) + schools(t, col, {"7", "5.5"}), {kContinuation}},
    });
}

TEST(ValidateSmallSchools, TheRowCarriesTheFirstSchoolsKeys) {
    // The total of 21 is over 12, and it is the second school that takes it there, yet the keys
    // below are those of school 6001. The error concerns the sum, and the first row read stands
    // for the form.
    ValidateFixture fx(std::string(kDistrict) + schools("BRL_SD_NSCHS_ADA", "HIGH_ADA", {"1", "20"}));
    fx.neighbourKeys = ValidateFixture::kRuleNeighbours;
    auto found = readErrorRows(*fx.validateTable("BRL_SD_NSCHS_ADA", "ORDER BY SCHOOL_ID"));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].keys(), "2003/2/1/61119/6001");
    EXPECT_EQ(found[0].caption, "High School Continuation Education ADA");
    // The number is padded to three digits in this form of the line name, so A-3 is written A-003.
    EXPECT_EQ(found[0].lineName2, "A-003");
    EXPECT_EQ(textOf(found[0].formNo), "110");
    for (const char* table : {"BRL_SD_NSES_ADA", "BRL_SD_NSHS_ADA", "BRL_SD_NSCHS_ADA"}) {
        ValidateFixture empty;  // no attendance table at all: an empty form opens no query
        // For the high school table this also means that the missing district row does not lead to
        // the trap when there are no schools to judge.
        EXPECT_EQ(empty.validateTable(table)->recordCount(), 0) << table;
    }
}

}  // namespace

}  // namespace validate_small_school_test
