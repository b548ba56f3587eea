// Extraordinary cost pool rules, through the loaded validation engine: total costs entered and
// placement dates from 1 July 1998, both warnings, per student row.
#include <gtest/gtest.h>

#include "engines/interface/convert.h"
#include "support/validate_fixture.h"

namespace validate_cost_pool_test {

namespace {

using corvanta::testing::briefs;
using corvanta::testing::readErrorRows;
using corvanta::testing::ValidateFixture;

// Costs of 0 raise this; 0.01 and NULL do not, so a missing figure is not taken as 0.
constexpr const char* kCosts = "A-10 W TotalNonPubSinglePlace: Must be greater than Zero";
// The first eligible day is 1 July 1998: a placement on 1998-06-30 raises this, one on 1998-07-01
// does not.
constexpr const char* kDate = "A-8 W StudentPlacementDate: Student placement date ineligible for Extraordinary Cost Pool";
constexpr const char* kTrap = "A-1 E SeCostPool: Unexpected Error generated in Rule Validation Engine";

// costs and placed go into the SQL as they are, so a caller passes NULL bare and a date with its
// own quotes; license is quoted here. The closing semicolon lets several calls be joined into one
// script.
std::string student(const std::string& license, const std::string& costs, const std::string& placed) {
    return "INSERT INTO SeCostPool (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, SelpaLocation,"
           " LicenseNumber, Name, StudentBirthDate, StudentPlacementDate, TotalNonPubSinglePlace) VALUES"
           " (2003, 2, 1, 61119, 0, 1, '" + license + "', 'Oak School', '1991-03-04', " + placed + ", " + costs + ");";
}

TEST(ValidateCostPool, EachStudentRowGetsItsWarnings) {
    struct Case {
        const char* costs;
        const char* placed;
        std::vector<std::string> expected;
    };
    // The last case breaks both rules and fixes their order: costs before date, although A-10 has
    // the higher line number.
    const Case cases[] = {
        {"0", "'2002-09-01'", {kCosts}},
        {"0.01", "'2002-09-01'", {}},
        {"NULL", "'2002-09-01'", {}},
        {"2500", "'1998-06-30'", {kDate}},
        {"2500", "'1998-07-01'", {}},
        {"0", "'1998-06-30'", {kCosts, kDate}},
    };
    for (const auto& c : cases) {
        ValidateFixture fx(student("1234", c.costs, c.placed));
        auto errors = fx.validateTable("SeCostPool");
        EXPECT_EQ(briefs(*errors), c.expected) << c.costs << " " << c.placed;
    }
}

TEST(ValidateCostPool, RowsNameTheSchoolAndCarryTheirStudentsKeys) {
    // Student 2345 breaks no rule with costs of 10 and a 2003 placement, so both rows found belong
    // to student 1234.
    ValidateFixture fx(student("1234", "0", "'1998-06-30'") + student("2345", "10", "'2003-01-15'") +
                       "UPDATE SeCostPool SET SCHOOL_ID = 0, SelpaLocation = 7 WHERE LicenseNumber = '2345';");
    auto found = readErrorRows(*fx.validateTable("SeCostPool", "ORDER BY LicenseNumber"));
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].whereClause, "1234  Oak School");
    EXPECT_EQ(found[0].lineName2, "A-010");
    EXPECT_EQ(found[0].caption, "Total Nonpublic School Costs for this Student");
    EXPECT_EQ(found[1].lineName2, "A-008");
    EXPECT_EQ(found[1].caption, "Student Placement Date");
    for (const auto& row : found) {
        EXPECT_EQ(row.columnNo, "A");
        EXPECT_EQ(row.keys(), "2003/2/1/61119/0");
        EXPECT_EQ(row.whereDescription,
                  "Fiscal_Year = 2003 AND Period_ID = 2 AND County_ID = 1 AND School_District_ID = 61119 AND School_ID = 0");
    }

    // A missing license number leaves the two blanks before the name.
    auto rows = fx.rows("SELECT FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, NULL AS LicenseNumber,"
                        " Name, StudentPlacementDate, TotalNonPubSinglePlace FROM SeCostPool WHERE LicenseNumber = '1234'");
    EXPECT_EQ(readErrorRows(*fx.validate("SeCostPool", *rows)).at(0).whereClause, "  Oak School");
}

TEST(ValidateCostPool, APlacementDateThatIsNoDateEndsTheCheckInTheTrap) {
    // Student 1 raises the costs warning; student 2 has acceptable costs but a NULL date and sets
    // off the trap. Student 3 has costs of 0 as well, yet no second costs warning appears, because
    // the check has ended.
    ValidateFixture fx(student("1", "0", "'2002-09-01'") + student("2", "100", "NULL") + student("3", "0", "'2002-09-01'"));
    auto errors = fx.validateTable("SeCostPool", "ORDER BY LicenseNumber");
    EXPECT_EQ(briefs(*errors), (std::vector<std::string>{kCosts, kTrap}));
}

TEST(ValidateCostPool, NoRowsNoWarnings) {
    ValidateFixture fx;
    // The result is dereferenced directly, so an empty table must still give a result set rather
    // than a null one.
    EXPECT_EQ(fx.validateTable("SeCostPool")->recordCount(), 0);
}

}  // namespace

}  // namespace validate_cost_pool_test
