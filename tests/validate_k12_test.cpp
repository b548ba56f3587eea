// K-12 revenue-limit rules, through the loaded validation engine: a charter's non-resident
// classroom-based ADA within its total; a district's school list against its small school forms.
#include <gtest/gtest.h>

#include "support/validate_fixture.h"

namespace validate_k12_test {

namespace {

using corvanta::testing::briefs;
using corvanta::testing::readErrorRows;
using corvanta::testing::ValidateFixture;

constexpr const char* kClassroom = "A-2 E NonResidentClassrommBasedADA: Line A-2 must be less than or equal to line A-1";
constexpr const char* kNotListed = "A-1 E NonResidentClassrommBasedADA: School list should not be different";
constexpr const char* kCount = "A-1 E Type: Same number of schools should be added again";

// The values after the five keys begin with line A-1 and then line A-2. 10.5 against 10 fails,
// equal figures pass, and a Null on either side passes. In the last case the second school has 9
// against 1, which would fail if it were looked at, but school 100 comes first and passes.
TEST(ValidateCharterRevenueLimitK12, OnlyTheFirstRowIsCompared) {
    struct Case {
        const char* rows;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"(2003, 2, 1, 61119, 100, 10, 10.5, NULL)", {kClassroom}},
        {"(2003, 2, 1, 61119, 100, 10, 10, NULL)", {}},
        {"(2003, 2, 1, 61119, 100, NULL, 10, NULL)", {}},
        {"(2003, 2, 1, 61119, 100, 10, NULL, NULL)", {}},
        {"(2003, 2, 1, 61119, 100, 10, 9, NULL), (2003, 2, 1, 61119, 101, 1, 9, NULL)", {}},
    };
    for (const auto& c : cases) {
        // The INSERT names no columns, so the values depend on the table's column order, and a
        // change to that table means changing each case.
        ValidateFixture fx(std::string("INSERT INTO CharterRevenueLimitK12 VALUES ") + c.rows + ";");
        // The order decides which school is the first row, and so which one is compared.
        auto errors = fx.validateTable("CharterRevenueLimitK12", "ORDER BY SCHOOL_ID");
        const auto found = readErrorRows(*errors);
        EXPECT_EQ(briefs(*errors), c.expected) << c.rows;
        // The expectation above does not stop the test on a mismatch, so this check guards the
        // index. It also skips the cases that rightly give no row.
        if (!found.empty()) {
            EXPECT_EQ(found[0].caption, "Non-Resident classroom based ADA");
            EXPECT_EQ(found[0].keys(), "2003/2/1/61119/100");
        }
    }
    ValidateFixture empty;
    EXPECT_EQ(empty.validateTable("CharterRevenueLimitK12")->recordCount(), 0);
}

// Writes one row per school with only the key columns filled, which is enough because the list
// rules compare schools and counts. An empty list gives an empty string. The period can be changed
// to place a form outside the period being checked.
std::string rows(const std::string& table, const std::vector<int>& schools, int period = 2) {
    std::string sql;
    for (int s : schools)
        sql += "INSERT INTO " + table + " (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID) VALUES (2003, " +
               std::to_string(period) + ", 1, 61119, " + std::to_string(s) + ");";
    return sql;
}

// Two separate rules are covered: the first listed school must be on one of the three forms, and
// the number of listed schools must equal the forms' row counts added together. Either can fail
// without the other.
TEST(ValidateDistSchlLimitK12, TheListAgreesWithTheSmallSchoolForms) {
    // Three elementary and two high schools on the small school forms.
    const std::string forms = rows("BRL_SD_NSES_ADA", {1, 2, 3}) + rows("BRL_SD_NSHS_ADA", {4, 5});
    struct Case {
        const char* what;
        std::string sql;
        std::vector<std::string> expected;
    };
    // Listing {0, 2} fails both rules, since 0 is on no form and 2 schools stand against 3 + 2 =
    // 5. Listing {1, 7, 8, 9, 10} passes, because 1 is on a form, the count is 5 and later schools
    // are not looked up. With {1, 2} on one form and {2} on another, the count is 2 + 1 = 3
    // against 2 listed, so it fails although the schools are the same.
    const Case cases[] = {
        {"counts 3, 2, 0 with 5 listed", forms + rows("DistSchlLimitK12", {1, 2, 3, 4, 5}), {}},
        {"4 listed", forms + rows("DistSchlLimitK12", {1, 2, 3, 4}), {kCount}},
        {"6 listed", forms + rows("DistSchlLimitK12", {1, 2, 3, 4, 5, 9}), {kCount}},
        {"first school on no form, count right", forms + rows("DistSchlLimitK12", {0, 2, 3, 4, 5}), {kNotListed}},
        {"first school on no form, count wrong", forms + rows("DistSchlLimitK12", {0, 2}), {kNotListed, kCount}},
        {"only later schools unlisted", forms + rows("DistSchlLimitK12", {1, 7, 8, 9, 10}), {}},
        {"first school only on the continuation form",
         rows("BRL_SD_NSCHS_ADA", {0}) + rows("BRL_SD_NSES_ADA", {1}) + rows("DistSchlLimitK12", {0, 1}), {}},
        {"a school on two forms counts twice",
         rows("BRL_SD_NSES_ADA", {1, 2}) + rows("BRL_SD_NSHS_ADA", {2}) + rows("DistSchlLimitK12", {1, 2}), {kCount}},
        {"counts 2, 2, 0 with 4 listed",
         rows("BRL_SD_NSES_ADA", {1, 2}) + rows("BRL_SD_NSHS_ADA", {3, 4}) + rows("DistSchlLimitK12", {1, 2, 3, 4}), {}},
        {"other periods' schools do not count",
         forms + rows("BRL_SD_NSCHS_ADA", {6}, 1) + rows("DistSchlLimitK12", {1, 2, 3, 4, 5}), {}},
    };
    for (const auto& c : cases) {
        ValidateFixture fx(c.sql);
        fx.neighbourKeys = ValidateFixture::kRuleNeighbours;
        // The first-school rule depends on this order, which makes the lowest school number the
        // first row.
        auto errors = fx.validateTable("DistSchlLimitK12", "ORDER BY SCHOOL_ID");
        const auto found = readErrorRows(*errors);
        EXPECT_EQ(briefs(*errors), c.expected) << c.what;
        // Both rules put "Type" in the caption, even though their rows name different columns.
        for (const auto& row : found) EXPECT_EQ(row.caption, "Type");
    }
}

// School 5 is on no form, and 2 listed schools stand against 1 on the forms, so both rules fail.
// The count row concerns the whole list but still carries the keys of school 5, the first in
// order.
TEST(ValidateDistSchlLimitK12, RowsCarryTheFirstRowsKeys) {
    ValidateFixture fx(rows("BRL_SD_NSES_ADA", {1}) + rows("DistSchlLimitK12", {5, 6}));
    fx.neighbourKeys = ValidateFixture::kRuleNeighbours;
    auto found = readErrorRows(*fx.validateTable("DistSchlLimitK12", "ORDER BY SCHOOL_ID"));
    ASSERT_EQ(found.size(), 2u);
    for (const auto& row : found) EXPECT_EQ(row.keys(), "2003/2/1/61119/5");

    // An empty list gives no rows, not even from the count rule.
    ValidateFixture empty;
    EXPECT_EQ(empty.validateTable("DistSchlLimitK12")->recordCount(), 0);
}

}  // namespace

}  // namespace validate_k12_test
