// High-risk youth and ROC/P handicapped persons rules, through the loaded validation engine: every
// row of the form, the instructional days of a section in use, and at Annual the ADA and the
// expenditures of each line together.
#include <gtest/gtest.h>

#include <map>

#include "engines/interface/convert.h"
#include "support/validate_att_fixture.h"

namespace validate_youth_rocp_handicapped_test {

namespace {

using corvanta::Value;
using corvanta::testing::AttendanceFixture;
using corvanta::testing::Cells;
using corvanta::testing::described;
using corvanta::testing::readErrorRows;

using Rows = std::vector<std::string>;

using corvanta::testing::kUnexpected;

using corvanta::testing::n;

// ------------------------------------------------------------------ high-risk youth

constexpr const char* kSectionA =
    "A-1 A E NumberOfSchDaysFT: Maximum number of instructional days/year on line A-1 must be greater than 0 and less "
    "than or equal to 365";
// Line B-1 has its own text because the tests compare whole messages. Only the line, the column
// name and the line in the sentence differ from kSectionA.
constexpr const char* kSectionB =
    "B-1 A E NumberOfSchDaysTY: Maximum number of instructional days/year on line B-1 must be greater than 0 and less "
    "than or equal to 365";

// A section counts as in use once one of its figures is neither 0 nor Null, and only then are its
// days judged. Columns ending in FT lead to line A-1, those ending in TY to line B-1.
TEST(ValidateHighRiskYouth, DaysOfASectionInUse) {
    struct Case {
        const char* what;
        Cells cells;
        Rows expected;
    };
    const Value null = Value::null();
    // Null days are not 0 days: with 5 days of enrollment beside them, Null expects no message,
    // while 0 days in a used section is an error. Both 0.5 and 365.5 are expected to fail, so a
    // fraction inside or just past the range does not pass.
    const Case cases[] = {
        {"both sections unused", {}, {}},
        {"hours without days", {{"SuppAcademicHoursFT", n(12)}}, {kSectionA}},
        {"1 day", {{"NumberOfSchDaysFT", n(1)}}, {}},
        {"365 days", {{"NumberOfSchDaysFT", n(365)}}, {}},
        {"366 days", {{"NumberOfSchDaysFT", n(366)}}, {kSectionA}},
        {"-3 days put the section in use", {{"NumberOfSchDaysFT", n(-3)}}, {kSectionA}},
        {"half a day", {{"NumberOfSchDaysFT", n(0.5)}}, {kSectionA}},
        {"365 and a half days", {{"NumberOfSchDaysFT", n(365.5)}}, {kSectionA}},
        {"zeros and Nulls: not in use", {{"NumberOfSchDaysFT", null}, {"DaysOfEnrollmentFT", null}}, {}},
        {"in use with Nulls beside", {{"NumberOfSchDaysFT", n(0)}, {"NonAcademicHoursInsDaysFT", null},
                                      {"NonAcademicHoursNonInsDaysFT", n(2)}}, {kSectionA}},
        {"Null days in a section in use", {{"NumberOfSchDaysFT", null}, {"DaysOfEnrollmentFT", n(5)}}, {}},
        {"section B after section A",
         {{"DaysOfEnrollmentTY", n(40)}, {"NumberOfSchDaysTY", n(0)}, {"NonAcademicHoursNonInsDaysFT", n(1)}},
         {kSectionA, kSectionB}},
    };
    for (const auto& c : cases) {
        // A new fixture for each case keeps one case's row out of the next, since the check walks
        // the whole table.
        AttendanceFixture fx;
        fx.add("HighRiskYouth", c.cells);
        auto errors = fx.check("HighRiskYouth", "HighRiskYouth");
        // The whole list is compared, so an extra message, a missing one or section B reported
        // before section A fails the case.
        EXPECT_EQ(described(*errors), c.expected) << c.what;
        // The loop body runs only for cases that report something; for a case without messages the
        // comparison above is the whole check.
        for (const auto& row : readErrorRows(*errors)) {
            EXPECT_EQ(row.caption, "Maximum number of Instructional days/year");
            EXPECT_EQ(row.tableName, "HighRiskYouth");
            EXPECT_EQ(textOf(row.formNo), "212");
        }
    }
}

// The middle district has 180 days and passes, so exactly the first and third rows are reported,
// in row order.
TEST(ValidateHighRiskYouth, EveryRowOfTheFormAndTheTrap) {
    AttendanceFixture fx;
    fx.add("HighRiskYouth", {{"SCHOOL_DISTRICT_ID", Value(int32_t{10001})}, {"DaysOfEnrollmentTY", n(1)}});
    fx.add("HighRiskYouth", {{"SCHOOL_DISTRICT_ID", Value(int32_t{10002})}, {"NumberOfSchDaysFT", n(180)}});
    fx.add("HighRiskYouth", {{"SCHOOL_DISTRICT_ID", Value(int32_t{10003})}, {"DaysOfEnrollmentFT", n(1)}});
    auto rows = corvanta::testing::openTable(fx.db(), "HighRiskYouth");
    // The cursor starts on the last row, so a validator that began at the current row would miss
    // district 10001.
    rows->moveLast();
    // The form name is given in capitals although the table was created in mixed case, so the
    // lookup must ignore case.
    auto found = readErrorRows(*fx.validate("HIGHRISKYOUTH", *rows));
    // Walking the rows must leave the caller's cursor where it was, here on row 3 of 3.
    EXPECT_EQ(rows->absolutePosition(), 3);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(described(found[0]), kSectionB);
    EXPECT_EQ(found[0].keys(), "2003/2/7/10001/0");
    EXPECT_EQ(described(found[1]), kSectionA);
    EXPECT_EQ(found[1].keys(), "2003/2/7/10003/0");

    // With the column gone, reading section B fails. The message already found for section A must
    // survive, followed by a single message for the failure itself.
    AttendanceFixture missing("ALTER TABLE HighRiskYouth DROP COLUMN DaysOfEnrollmentTY;");
    missing.add("HighRiskYouth", {{"SuppAcademicHoursFT", n(1)}});
    EXPECT_EQ(described(*missing.check("HighRiskYouth", "HighRiskYouth")),
              (Rows{kSectionA, std::string("A-1 A E HighRiskYouth: ") + kUnexpected}));
}

// ------------------------------------------------------------------ ROC/P handicapped persons

TEST(ValidateSeSdCoeRocpH, AtAnnualAdaAndExpendituresGoTogether) {
    // The period stands apart from the cells because the loop appends it to them as PERIOD_ID.
    struct Case {
        const char* what;
        int period;
        Cells cells;
        Rows expected;
    };
    // A figure counts as present when it is not 0: expenditures of -10 without ADA give the A-2
    // column A warning, and an ADA of -1 without expenditures gives the A-3 column B one. The
    // space that ends each message is part of the expected text.
    const Case cases[] = {
        {"expenditures without ADA at P-2", 2, {{"EXP_HADICAPPED_PERSONS", n(5000)}}, {}},
        {"expenditures without ADA at Annual", 3, {{"EXP_HADICAPPED_PERSONS", n(5000)}},
         {"A-1 A W ADA_HADICAPPED_PERSONS: Line A-1 ADA should be greater than 0 if line A-1 Expenditures are greater "
          "than 0 "}},
        {"ADA without expenditures", 3, {{"ADA_ORTHO_HANDICAP", n(2.5)}},
         {"A-3 B W ADA_ORTHO_HANDICAP: Line A-3 Expenditures should be greater than 0 if line A-3 ADA is greater than 0 "}},
        {"the column A rules before the column B rules", 3,
         {{"ADA_HADICAPPED_PERSONS", n(1)}, {"EXP_DEAF_PERSONS", n(-10)}, {"ADA_ORTHO_HANDICAP", n(-1)}},
         {"A-2 A W ADA_DEAF_PERSONS: Line A-2 ADA should be greater than 0 if line A-2 Expenditures are greater than 0 ",
          "A-1 B W ADA_HADICAPPED_PERSONS: Line A-1 Expenditures should be greater than 0 if line A-1 ADA is greater "
          "than 0 ",
          "A-3 B W ADA_ORTHO_HANDICAP: Line A-3 Expenditures should be greater than 0 if line A-3 ADA is greater than 0 "}},
        {"both 0 or both positive; the totals are not looked at", 3,
         {{"ADA_DEAF_PERSONS", n(1)}, {"EXP_DEAF_PERSONS", n(900)}, {"ADA_Tot", n(5)}}, {}},
        {"a Null figure", 3, {{"ADA_DEAF_PERSONS", Value::null()}, {"EXP_DEAF_PERSONS", n(900)}}, {}},
    };
    for (const auto& c : cases) {
        AttendanceFixture fx;
        // The case is const, so its cells are copied before PERIOD_ID is added.
        Cells cells = c.cells;
        cells.push_back({"PERIOD_ID", Value(int32_t(c.period))});
        fx.add("SE_SDCOE_ROCPH", cells);
        auto errors = fx.check("SE_SDCOE_ROCPH", "SE_SDCOE_ROCPH");
        EXPECT_EQ(described(*errors), c.expected) << c.what;
        for (const auto& row : readErrorRows(*errors)) {
            const std::map<std::string, std::string> captions = {{"A-1", "Visually Handicapped Persons"},
                                                                 {"A-2", "Deaf Persons"},
                                                                 {"A-3", "Orthopedically Handicapped Persons"}};
            // An unexpected line name makes at() throw, which fails the test instead of comparing
            // with an empty caption.
            EXPECT_EQ(row.caption, captions.at(row.lineName));
            // The second line name pads the number to three digits: "A-2" gives "2" from
            // substr(2), hence "A-002".
            EXPECT_EQ(row.lineName2, "A-00" + row.lineName.substr(2));
            EXPECT_EQ(textOf(row.formNo), "27");
        }
    }
}

// Both rows break the same rule and differ only in the district, so the keys are what proves that
// each row was visited.
TEST(ValidateSeSdCoeRocpH, EveryAnnualRowAndTheTrap) {
    AttendanceFixture fx;
    fx.add("SE_SDCOE_ROCPH", {{"PERIOD_ID", Value(int32_t{3})}, {"SCHOOL_DISTRICT_ID", Value(int32_t{10001})},
                              {"EXP_DEAF_PERSONS", n(1)}});
    fx.add("SE_SDCOE_ROCPH", {{"PERIOD_ID", Value(int32_t{3})}, {"SCHOOL_DISTRICT_ID", Value(int32_t{10002})},
                              {"EXP_DEAF_PERSONS", n(1)}});
    auto found = readErrorRows(*fx.check("SE_SDCOE_ROCPH", "SE_SDCOE_ROCPH"));
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].keys(), "2003/3/7/10001/0");
    EXPECT_EQ(found[1].keys(), "2003/3/7/10002/0");

    // Column A of line A-1 is judged before the missing A-3 expenditures are read, so its warning
    // comes first and is kept.
    AttendanceFixture missing("ALTER TABLE SE_SDCOE_ROCPH DROP COLUMN EXP_ORTHO_HANDICAP;");
    missing.add("SE_SDCOE_ROCPH", {{"PERIOD_ID", Value(int32_t{3})}, {"EXP_HADICAPPED_PERSONS", n(1)}});
    // The P-2 row adds nothing to the expected list, which holds one failure message and not one
    // per row.
    missing.add("SE_SDCOE_ROCPH", {{"PERIOD_ID", Value(int32_t{2})}, {"SCHOOL_DISTRICT_ID", Value(int32_t{10000})}});
    EXPECT_EQ(described(*missing.check("SE_SDCOE_ROCPH", "SE_SDCOE_ROCPH")),
              (Rows{"A-1 A W ADA_HADICAPPED_PERSONS: Line A-1 ADA should be greater than 0 if line A-1 Expenditures are "
                    "greater than 0 ",
                    std::string("A-1 A E SeSdCoeRocpH: ") + kUnexpected}));
}

}  // namespace

}  // namespace validate_youth_rocp_handicapped_test
