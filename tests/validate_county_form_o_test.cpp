// County revenue limit form O rule, through the loaded validation engine: the October prior-year
// community school enrollment covers the community school ADA of the county office and of its
// county-program charter schools.
#include <gtest/gtest.h>

#include "engines/interface/convert.h"
#include "support/validate_fixture.h"

namespace validate_county_form_o_test {

namespace {

using corvanta::testing::briefs;
using corvanta::testing::readErrorRows;
using corvanta::testing::ValidateFixture;

// Checks one rule of the loaded validation engine from SQL text to error rows. The helpers write
// SQL for the two attendance tables and the form O row, a ValidateFixture is built from that SQL,
// and validateTable hands the form's rows to the engine. The answers are compared as short texts
// through briefs or field by field through readErrorRows. The shared figures put the limit at
// exactly 32, so a term lost from the sum lets 31.99 pass and an extra one makes 32 fail.
constexpr const char* kEnrollment =
    "A-2 E ORBENCOE: Line A-2 must be greater than or equal to the sum of ADA reported on lines A-4, A-5 and A-6 of "
    "Attendance COE and A-7, A-9 and A-11 of Attendance COE Charter School - Revenue Limit";

// Both attendance tables get the same columns, so the rule can add the same six figures from
// either. A test that leaves out one call has no such table at all, which the trap test relies on.
std::string pupilsTable(const char* table) {
    return std::string("CREATE TABLE ") + table +
           " (FISCAL_YEAR INTEGER, PERIOD_ID INTEGER, COUNTY_ID INTEGER, SCHOOL_DISTRICT_ID INTEGER, SCHOOL_ID INTEGER,"
           " CommunitySchoolsPupilsElementary1 DOUBLE, CommunitySchoolsPupilsHigh1 DOUBLE,"
           " CommunitySchoolsPupilsElementary2 DOUBLE, CommunitySchoolsPupilsHigh2 DOUBLE,"
           " CommunitySchoolsPupilsElementary3 DOUBLE, CommunitySchoolsPupilsHigh3 DOUBLE);";
}

// The county office's community school ADA: 20 on its own form; 7 and 5 on two charter schools.
const std::string kPupils = pupilsTable("AttCoe") + pupilsTable("SCICS") +
                            "INSERT INTO AttCoe VALUES (2003, 2, 1, 10017, 0, 5, 5, 2, 3, 1, 4);"
                            "INSERT INTO SCICS VALUES (2003, 2, 1, 10017, 501, 1, 1, 1, 1, 1, 2),"
                            " (2003, 2, 1, 10017, 502, 1, 1, 1, 1, 1, 0), (2003, 1, 1, 10017, 501, 9, 9, 9, 9, 9, 9);";

// The enrollment is pasted in as SQL text rather than bound as a number, so a case can pass NULL
// as easily as 31.99.
std::string formO(const char* enrollment) {
    return std::string("INSERT INTO CountyRevenueLimitFormO (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID,"
                       " SCHOOL_ID, ORBENCOE) VALUES (2003, 2, 1, 10017, 0, ") + enrollment + ");";
}

// The limit is 5 + 5 + 2 + 3 + 1 + 4 = 20 from AttCoe plus 7 and 5 from the period 2 charter rows.
// The period 1 charter row must stay out: its six nines would add 54 and make 32 fail.
TEST(ValidateCountyFormO, EnrollmentCoversTheCommunitySchoolAda) {
    struct Case {
        const char* what;
        std::string sql;
        bool fails;
    };
    // A Null in one column removes its whole row from the sum, not just that figure. With the 3 in
    // AttCoe set to Null the limit is 0 + 12 = 12, not 29; with school 501 broken it is 20 + 5 =
    // 25, not 30.
    const Case cases[] = {
        {"equal to 32", kPupils + formO("32"), false},
        {"smaller by 0.01", kPupils + formO("31.99"), true},
        {"a Null enrollment passes", kPupils + formO("NULL"), false},
        {"no attendance rows: only a negative enrollment fails", pupilsTable("AttCoe") + pupilsTable("SCICS") +
                                                                     formO("0"), false},
        {"no attendance rows, negative", pupilsTable("AttCoe") + pupilsTable("SCICS") + formO("-1"), true},
        {"a Null county office sum counts 0, the charters' 12 remain",
         kPupils + "UPDATE AttCoe SET CommunitySchoolsPupilsHigh2 = NULL;" + formO("12"), false},
        {"a Null county office sum, 11.5 enrolled",
         kPupils + "UPDATE AttCoe SET CommunitySchoolsPupilsHigh2 = NULL;" + formO("11.5"), true},
        {"a charter row with a Null adds nothing",
         kPupils + "UPDATE SCICS SET CommunitySchoolsPupilsHigh3 = NULL WHERE SCHOOL_ID = 501;" + formO("25"), false},
    };
    for (const auto& c : cases) {
        ValidateFixture fx(c.sql);
        auto errors = fx.validateTable("CountyRevenueLimitFormO");
        EXPECT_EQ(briefs(*errors), c.fails ? std::vector<std::string>{kEnrollment} : std::vector<std::string>{})
            << c.what;
    }
}

TEST(ValidateCountyFormO, OnlyTheFirstRowCountsAndItsKeysAreCarried) {
    // The second row enrolls 1 against the limit of 32 and would fail if it were examined. The
    // sort order decides which row is first: ascending puts school 0 with 40 in front, descending
    // puts school 9.
    ValidateFixture fx(kPupils + formO("40") +
                       "INSERT INTO CountyRevenueLimitFormO (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID,"
                       " SCHOOL_ID, ORBENCOE) VALUES (2003, 2, 1, 10017, 9, 1);");
    EXPECT_EQ(fx.validateTable("CountyRevenueLimitFormO", "ORDER BY SCHOOL_ID")->recordCount(), 0);
    auto found = readErrorRows(*fx.validateTable("CountyRevenueLimitFormO", "ORDER BY SCHOOL_ID DESC"));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].keys(), "2003/2/1/10017/9");
    EXPECT_EQ(found[0].caption, "ORBEN COE Community School Enrollment, October Prior Year");
    EXPECT_EQ(textOf(found[0].formNo), "58");
}

TEST(ValidateCountyFormO, ItsTrapRowStandsOnLineC6) {
    ValidateFixture fx(pupilsTable("AttCoe") + formO("10"));  // no charter attendance table
    auto found = readErrorRows(*fx.validateTable("CountyRevenueLimitFormO"));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].brief(), "C-6 E COUNTYREVENUELIMITFORMO: Unexpected Error generated in Rule Validation Engine");
    EXPECT_EQ(found[0].lineName2, "C-006");
    EXPECT_EQ(found[0].keys(), "-/-/-/-/-");
    // Without form rows the rule answers before it needs the attendance tables, so their absence
    // gives no trap row here.
    ValidateFixture empty;
    EXPECT_EQ(empty.validateTable("CountyRevenueLimitFormO")->recordCount(), 0);
}

}  // namespace

}  // namespace validate_county_form_o_test
