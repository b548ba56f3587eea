// District attendance rules and the twin rules of the basic aid choice and supplement forms,
// through the loaded validation engine on rows of the program's own form tables.
#include <gtest/gtest.h>

#include <map>

#include "engines/interface/convert.h"
#include "support/validate_att_fixture.h"

namespace validate_att_sd_test {

namespace {

using corvanta::Value;
using corvanta::testing::AttendanceFixture;
using corvanta::testing::Cells;
using corvanta::testing::described;
using corvanta::testing::kLabel;
using corvanta::testing::readErrorRows;

using corvanta::testing::kUnexpected;

// ------------------------------------------------------------------ district attendance

// The caption of every line a rule of the form stands on.
const std::map<std::string, std::string> kDistrictCaptions = {
    {"A-5", "Grades 9 - 12"},
    {"A-6", "Continuation Education"},
    {"A-13", "Community Day School (Divisor 70/135/180)"},
    {"B-1", "Regional Occupational Centers/Progs ADA (Divisor 85/135/175)"},
    {"D-1", "ADA For Students on Full-time Independent Study Included in section A"},
    {"D-2", "ADA for Students Participating in the CALWORKS Program Pursuant to E.C. 33117.5 Included in B-1"},
    {"D-3", "ADA for Students Participating in the CALWORKS Program Pursuant to E.C. 33117.5 Included in B-3 and B-4"},
    {"D-5", "Grades 1-12 Cumulative Enrollment Related to the ADA Reported in section A"},
    {"D-6", "5th Hour ADA"},
    {"D-7", "6th Hour ADA"},
    {"D-9", "6th Hour ADA"},
    {"D-10", "Pupil Hours for 7th Hour"},
    {"D-11", "Pupil Hours for 8th Hour"},
};

// Each expected text joins the line, the column (A elementary, B high school), E or W, the field
// and the message, and is compared whole. This rule needs A-6 at exactly 0: 10 on A-5 raises it
// with 0 on A-6, but not with 2 or -1.
constexpr const char* kGrades9to12 =
    "A-5 B W HIGH_REGSCHL_GRADE9TO12: If you have Continuation Education ADA to report, do so on line A-6";
constexpr const char* kContinuation =
    "A-6 B W HIGH_REGSCHL_CONT: If you have Grades 9-12 ADA to report, do so on line A-5";
// 5 pupil hours on D-10 with 0 on A-13 raise this, and the same figures raise the D-10 rule later.
// A Null on D-11 silences this rule but not D-10's, since D-11 plays no part in that one.
constexpr const char* kElemCommunityDay =
    "A-13 A E ELEM_COMM_DAYSCHL: Elementary Community Day School ADA must be reported on line A-13 to report any ADA "
    "and Hours for additional funding on lines D-6 to D-11";
// 1 on D-6 with 0 on A-13 raises this and the 5th hour limit as well, because 1 is above 0. The
// cases for D-7, D-9 and D-11 therefore put ADA on A-13 to keep this row out of their results.
constexpr const char* kHighCommunityDay =
    "A-13 B E HIGH_COMM_DAYSCHL: High School Community Day School ADA must be reported on line A-13 to report any ADA "
    "and Hours for additional funding on lines D-6 to D-11";
// The row stands on B-1, the empty line, while the figure that triggers it is on D-2: 2 there with
// B-1 at 0 raises this and then the D-2 limit.
constexpr const char* kRocp = "B-1 B E HIGH_REG_OCCU_ADA: You must have ROC/P ADA on line B-1 to enter CalWorks ADA on line D-2";
// The limit is inclusive: 10.1 + 20.2 allows 30.3 and refuses 30.31. The extended-year special day
// class is outside the sum, so 5 there does not cover 5 on D-1, while 5 on A-13 does.
constexpr const char* kElemIndependent =
    "D-1 A E ELEM_ADA_IND_STUDY: Line D-1 Elementary Independent Study ADA cannot exceed the sum of ADA reported on "
    "lines A-1 to A-4, A-7, A-9 and A-13";
// 1 + 3 + 2 + 0.5 + 0.5 gives 7, so 7.01 on D-1 is refused; 8 + 1 + 4 gives 13, which D-1 may
// reach.
constexpr const char* kHighIndependent =
    "D-1 B E HIGH_ADA_IND_STUDY: Line D-1 High School Independent Study ADA cannot exceed the sum of ADA reported on "
    "lines A-5 to A-7, A-9 and A-13";
// HIGH_ADA_CALWORK1 has an error and a warning, told apart by letter and text: 2 against 0 on B-1
// gives this error, 0 against 2 gives the warning, and 2 against 2 gives neither.
constexpr const char* kCalWorksRocp = "D-2 B E HIGH_ADA_CALWORK1: Line D-2 must be less than or equal to line B-1.";
constexpr const char* kCalWorksRocpMissing = "D-2 B W HIGH_ADA_CALWORK1: If you have CalWORKS ADA to report, do so on line D-2";
// 3 on B-3 and 1 on B-4 allow 4 on D-3; 5 is refused.
constexpr const char* kCalWorksAdults =
    "D-3 B E HIGH_ADA_CALWORK2: CalWORKS ADA reported on line D-3 cannot exceed the sum of ADA reported on lines B-3 "
    "plus B-4";
// B-3 alone calls for this warning. 2 there with D-3 at 0 raises it, but 2 on B-4 does not,
// although B-4 counts towards the limit above.
constexpr const char* kCalWorksAdultsMissing =
    "D-3 B W HIGH_ADA_CALWORK2: If you have CalWORKS ADA to report, do so on line D-3";
// 4 + 4 + 3 is 11: an enrollment of 10 raises this, 11 does not, and 50 on kindergarten changes
// nothing. A case that fills A-2 to A-4 for another rule must also fill D-5 high enough, or this
// row joins its result.
constexpr const char* kElemEnrollment =
    "D-5 A E ELEM_CUM_ADA_TOT: Elementary cumulative enrollment on line D-5 must be greater than or equal to the sum "
    "of the Elementary ADA on lines A-2 + A-3 + A-4";
// Only A-5 is weighed: 9 against 10 raises this, while 10 against 10 passes even with 2 on A-6.
constexpr const char* kHighEnrollment =
    "D-5 B E HIGH_CUM_ADA_TOT: High School cumulative enrollment on line D-5 must be greater than or equal to the High "
    "School ADA on line A-5";
// Both 5th hour lines are added before the comparison: 1 + 1.01 is 2.01, above the 2 on A-13,
// though neither line exceeds it alone.
constexpr const char* kElem5th =
    "D-6 A E ELEM_COMM_MAND_5TH_HR_ADA: Elementary 5th hour ADA (D-6 + D-8) cannot exceed ADA on line A-13";
constexpr const char* kHigh5th =
    "D-6 B E HIGH_COMM_MAND_5TH_HR_ADA: High School 5th hour ADA (D-6 + D-8) cannot exceed ADA on line A-13";
// 2 on D-7 against 1 on D-6 raises this even though D-8 holds another 1, so the two kinds of 5th
// hour are not pooled here.
constexpr const char* kElemMand6th = "D-7 A E ELEM_COMM_MAND_6TH_HR_ADA: Line D-7 must be less than or equal to line D-6";
constexpr const char* kHighMand6th = "D-7 B E HIGH_COMM_MAND_6TH_HR_ADA: Line D-7 must be less than or equal to line D-6";
// 1.5 against 1 raises this. The elementary text says D-8 where the high school one says line D-8,
// and the comparison is exact, so both wordings must match what the engine gives.
constexpr const char* kElemOther6th = "D-9 A E ELEM_COMM_ALL_OTHR_6TH_HR_ADA: Line D-9 must be less than or equal to D-8";
constexpr const char* kHighOther6th =
    "D-9 B E HIGH_COMM_ALL_OTHR_6TH_HR_ADA: Line D-9 must be less than or equal to line D-8";
// Needs D-7 + D-9 above 0. With both at 0, 5 pupil hours on D-10 raise it.
constexpr const char* kElem7th =
    "D-10 A E ELEM_COMM_AFTER_7TH_HR: 6th hour Elementary ADA must be reported on line D-7 or D-9 to report 7th hour "
    "pupil hours on line D-10";
constexpr const char* kHigh7th =
    "D-10 B E HIGH_COMM_AFTER_7TH_HR: 6th hour High School ADA must be reported on line D-7 or D-9 to report 7th hour "
    "pupil hours on line D-10";
// D-11 can raise two rows per column. With 5 on D-11 and 0 on D-10 both this rule and the limit
// below fail, because 5 is also above 0.
constexpr const char* kElem8thWithout7th =
    "D-11 A E ELEM_COMM_AFTER_8TH_HR: Elementary 7th hour pupil hours must be reported on line D-10 to report 8th hour "
    "pupil hours on line D-11.";
constexpr const char* kHigh8thWithout7th =
    "D-11 B E HIGH_COMM_AFTER_8TH_HR: High School 7th hour pupil hours must be reported on line D-10 to report 8th "
    "hour pupil hours on line D-11.";
constexpr const char* kElem8th = "D-11 A E ELEM_COMM_AFTER_8TH_HR: Line D-11 must be less than or equal to line D-10";
constexpr const char* kHigh8th = "D-11 B E HIGH_COMM_AFTER_8TH_HR: Line D-11 must be less than or equal to line D-10";

using corvanta::testing::n;

TEST(ValidateAttSd, EachLineAgainstTheLinesItDependsOn) {
    struct Case {
        const char* what;
        // A case names just the columns it needs; the first names none and stands for a row of
        // zeros.
        Cells cells;
        // Rows in the order the rules raise them, which is part of the check: in the D-11 case the
        // missing 7th hour comes for both columns before the limit for both columns.
        std::vector<std::string> expected;
    };
    const Value null = Value::null();
    // Several cases hold a figure only to keep another rule quiet. With 10.1 and 20.2 on A-1 and
    // A-2, D-5 is set to 21 because it must cover the 20.2; the sum of 987654.33 needs 987655 for
    // the same reason. The Null case leaves 5 on D-1 unreported, since no comparison with a Null
    // sum holds.
    const Case cases[] = {
        {"every figure 0", {}, {}},
        {"grades 9-12 without continuation (enrollment covering them)",
         {{"HIGH_REGSCHL_GRADE9TO12", n(10)}, {"HIGH_CUM_ADA_TOT", n(10)}}, {kGrades9to12}},
        {"grades 9-12 and continuation",
         {{"HIGH_REGSCHL_GRADE9TO12", n(10)}, {"HIGH_REGSCHL_CONT", n(2)}, {"HIGH_CUM_ADA_TOT", n(10)}}, {}},
        {"continuation alone", {{"HIGH_REGSCHL_CONT", n(3)}}, {kContinuation}},
        {"a negative continuation is neither 0 nor above it",
         {{"HIGH_REGSCHL_GRADE9TO12", n(10)}, {"HIGH_REGSCHL_CONT", n(-1)}, {"HIGH_CUM_ADA_TOT", n(10)}}, {}},
        {"7th hour without community day school ADA: A-13 then D-10; 0 + 0 is not above 0",
         {{"ELEM_COMM_AFTER_7TH_HR", n(5)}}, {kElemCommunityDay, kElem7th}},
        {"a Null D line keeps A-13 quiet, not D-10",
         {{"ELEM_COMM_AFTER_7TH_HR", n(5)}, {"ELEM_COMM_AFTER_8TH_HR", null}}, {kElem7th}},
        {"high 5th hour without community day school ADA", {{"HIGH_COMM_MAND_5TH_HR_ADA", n(1)}},
         {kHighCommunityDay, kHigh5th}},
        {"CalWorks without ROC/P ADA", {{"HIGH_ADA_CALWORK1", n(2)}}, {kRocp, kCalWorksRocp}},
        {"ROC/P ADA without CalWorks", {{"HIGH_REG_OCCU_ADA", n(2)}}, {kCalWorksRocpMissing}},
        {"CalWorks equal to ROC/P", {{"HIGH_REG_OCCU_ADA", n(2)}, {"HIGH_ADA_CALWORK1", n(2)}}, {}},
        {"independent study equal to the sum, in hundredths",
         {{"ELEM_ADA_IND_STUDY", n(30.3)}, {"ELEM_REGSCHL_KINDER", n(10.1)}, {"ELEM_REGSCHL_GRADE1TO3", n(20.2)},
          {"ELEM_CUM_ADA_TOT", Value(int32_t{21})}},
         {}},
        {"independent study a hundredth above the sum",
         {{"ELEM_ADA_IND_STUDY", n(30.31)}, {"ELEM_REGSCHL_KINDER", n(10.1)}, {"ELEM_REGSCHL_GRADE1TO3", n(20.2)},
          {"ELEM_CUM_ADA_TOT", Value(int32_t{21})}},
         {kElemIndependent}},
        {"extended-year special day class does not count towards D-1",
         {{"ELEM_ADA_IND_STUDY", n(5)}, {"ELEM_EXT_YEAR_SP_EDU_DAY_CLASS", n(5)}}, {kElemIndependent}},
        {"community day school ADA counts towards D-1", {{"ELEM_ADA_IND_STUDY", n(5)}, {"ELEM_COMM_DAYSCHL", n(5)}}, {}},
        {"high independent study against A-5 to A-7, A-9 and A-13",
         {{"HIGH_ADA_IND_STUDY", n(7.01)}, {"HIGH_REGSCHL_GRADE9TO12", n(1)}, {"HIGH_CUM_ADA_TOT", n(1)},
          {"HIGH_REGSCHL_CONT", n(3)}, {"HIGH_REGSCHL_OPP", n(2)}, {"HIGH_SP_EDU_SP_DAY_CLASS", n(0.5)},
          {"HIGH_COMM_DAYSCHL", n(0.5)}},
         {kHighIndependent}},
        {"adults CalWorks above B-3 + B-4",
         {{"HIGH_ADA_CALWORK2", n(5)}, {"HIGH_ADULT_EDU_NOT_CONCURR", n(3)}, {"HIGH_ADULT_STU_18TH_FULL_STUDY", n(1)}},
         {kCalWorksAdults}},
        {"adults CalWorks equal to B-3 + B-4",
         {{"HIGH_ADA_CALWORK2", n(4)}, {"HIGH_ADULT_EDU_NOT_CONCURR", n(3)}, {"HIGH_ADULT_STU_18TH_FULL_STUDY", n(1)}},
         {}},
        {"adults without CalWorks", {{"HIGH_ADULT_EDU_NOT_CONCURR", n(2)}}, {kCalWorksAdultsMissing}},
        {"line B-4 alone asks for no CalWorks", {{"HIGH_ADULT_STU_18TH_FULL_STUDY", n(2)}}, {}},
        {"cumulative enrollment below grades 1-8",
         {{"ELEM_CUM_ADA_TOT", Value(int32_t{10})}, {"ELEM_REGSCHL_GRADE1TO3", n(4)}, {"ELEM_REGSCHL_GRADE4TO6", n(4)},
          {"ELEM_REGSCHL_GRADE7TO8", n(3)}},
         {kElemEnrollment}},
        {"kindergarten does not count towards the enrollment",
         {{"ELEM_CUM_ADA_TOT", Value(int32_t{11})}, {"ELEM_REGSCHL_KINDER", n(50)}, {"ELEM_REGSCHL_GRADE1TO3", n(4)},
          {"ELEM_REGSCHL_GRADE4TO6", n(4)}, {"ELEM_REGSCHL_GRADE7TO8", n(3)}},
         {}},
        {"high cumulative enrollment below grades 9-12",
         {{"HIGH_REGSCHL_GRADE9TO12", n(10)}, {"HIGH_REGSCHL_CONT", n(1)}, {"HIGH_CUM_ADA_TOT", Value(int32_t{9})}},
         {kHighEnrollment}},
        {"6th hour above 5th hour, both groups and columns",
         {{"ELEM_COMM_DAYSCHL", n(5)}, {"HIGH_COMM_DAYSCHL", n(5)}, {"ELEM_COMM_MAND_5TH_HR_ADA", n(1)},
          {"ELEM_COMM_MAND_6TH_HR_ADA", n(2)}, {"HIGH_COMM_MAND_5TH_HR_ADA", n(1)}, {"HIGH_COMM_MAND_6TH_HR_ADA", n(2)},
          {"ELEM_COMM_ALL_OTHR_5TH_HR_ADA", n(1)}, {"ELEM_COMM_ALL_OTHR_6TH_HR_ADA", n(1.5)},
          {"HIGH_COMM_ALL_OTHR_5TH_HR_ADA", n(1)}, {"HIGH_COMM_ALL_OTHR_6TH_HR_ADA", n(1.5)}},
         {kElemMand6th, kHighMand6th, kElemOther6th, kHighOther6th}},
        {"5th hour ADA above A-13",
         {{"ELEM_COMM_DAYSCHL", n(2)}, {"ELEM_COMM_MAND_5TH_HR_ADA", n(1)}, {"ELEM_COMM_ALL_OTHR_5TH_HR_ADA", n(1.01)}},
         {kElem5th}},
        {"7th hour without 6th hour ADA (high)",
         {{"HIGH_COMM_DAYSCHL", n(1)}, {"HIGH_COMM_AFTER_7TH_HR", Value(int32_t{4})}}, {kHigh7th}},
        {"8th hour without 7th hour: D-11 twice per column, the missing 7th hour first",
         {{"ELEM_COMM_DAYSCHL", n(1)}, {"HIGH_COMM_DAYSCHL", n(1)}, {"ELEM_COMM_AFTER_8TH_HR", Value(int32_t{5})},
          {"HIGH_COMM_AFTER_8TH_HR", Value(int32_t{5})}},
         {kElem8thWithout7th, kHigh8thWithout7th, kElem8th, kHigh8th}},
        {"every limit reached exactly",
         {{"ELEM_COMM_DAYSCHL", n(4)}, {"HIGH_COMM_DAYSCHL", n(4)}, {"ELEM_COMM_MAND_5TH_HR_ADA", n(2)},
          {"ELEM_COMM_ALL_OTHR_5TH_HR_ADA", n(2)}, {"ELEM_COMM_MAND_6TH_HR_ADA", n(2)},
          {"ELEM_COMM_ALL_OTHR_6TH_HR_ADA", n(2)}, {"HIGH_COMM_MAND_5TH_HR_ADA", n(2)},
          {"HIGH_COMM_ALL_OTHR_5TH_HR_ADA", n(2)}, {"HIGH_COMM_MAND_6TH_HR_ADA", n(2)},
          {"HIGH_COMM_ALL_OTHR_6TH_HR_ADA", n(2)}, {"ELEM_COMM_AFTER_7TH_HR", Value(int32_t{3})},
          {"ELEM_COMM_AFTER_8TH_HR", Value(int32_t{3})}, {"HIGH_COMM_AFTER_7TH_HR", Value(int32_t{3})},
          {"HIGH_COMM_AFTER_8TH_HR", Value(int32_t{3})}, {"ELEM_REGSCHL_GRADE1TO3", n(6)},
          {"ELEM_CUM_ADA_TOT", Value(int32_t{6})}, {"ELEM_ADA_IND_STUDY", n(10)}, {"HIGH_REGSCHL_GRADE9TO12", n(8)},
          {"HIGH_REGSCHL_CONT", n(1)}, {"HIGH_CUM_ADA_TOT", Value(int32_t{8})}, {"HIGH_ADA_IND_STUDY", n(13)},
          {"HIGH_REG_OCCU_ADA", n(2)}, {"HIGH_ADA_CALWORK1", n(2)}, {"HIGH_ADULT_EDU_NOT_CONCURR", n(1)},
          {"HIGH_ADULT_STU_18TH_FULL_STUDY", n(1)}, {"HIGH_ADA_CALWORK2", n(2)}},
         {}},
        // A line against the sum of other lines compares as typed, in base ten, however far apart
        // the figures are: 0.1 + 0.7 is 0.8 and 0.1 + 0.2 + 5.7 is 6 (their doubles are not), a
        // cent apart is apart at any size, and a figure of more places or a Null line takes the
        // general comparison.
        {"0.1 + 0.7 is 0.8", {{"ELEM_REGSCHL_GRADE1TO3", n(0.1)}, {"ELEM_REGSCHL_GRADE4TO6", n(0.7)},
                              {"ELEM_ADA_IND_STUDY", n(0.8)}, {"ELEM_CUM_ADA_TOT", Value(int32_t{1})}}, {}},
        {"0.1 + 0.2 + 5.7 is 6", {{"ELEM_REGSCHL_GRADE1TO3", n(0.1)}, {"ELEM_REGSCHL_GRADE4TO6", n(0.2)},
                                  {"ELEM_REGSCHL_GRADE7TO8", n(5.7)}, {"ELEM_CUM_ADA_TOT", Value(int32_t{6})}}, {}},
        {"a whole number one below 0.1 + 0.2 + 5.7", {{"ELEM_REGSCHL_GRADE1TO3", n(0.1)}, {"ELEM_REGSCHL_GRADE4TO6", n(0.2)},
                                                       {"ELEM_REGSCHL_GRADE7TO8", n(5.7)}, {"ELEM_CUM_ADA_TOT", Value(int32_t{5})}},
         {kElemEnrollment}},
        {"a cent above a large sum", {{"ELEM_REGSCHL_GRADE1TO3", n(987654.32)}, {"ELEM_REGSCHL_GRADE4TO6", n(0.01)},
                                      {"ELEM_ADA_IND_STUDY", n(987654.34)}, {"ELEM_CUM_ADA_TOT", Value(int32_t{987655})}},
         {kElemIndependent}},
        {"a large sum matched to the cent", {{"ELEM_REGSCHL_GRADE1TO3", n(987654.32)}, {"ELEM_REGSCHL_GRADE4TO6", n(0.01)},
                                             {"ELEM_ADA_IND_STUDY", n(987654.33)}, {"ELEM_CUM_ADA_TOT", Value(int32_t{987655})}},
         {}},
        {"seven places, equal", {{"ELEM_REGSCHL_GRADE1TO3", n(0.1234567)}, {"ELEM_REGSCHL_GRADE4TO6", n(0.0000001)},
                                 {"ELEM_ADA_IND_STUDY", n(0.1234568)}, {"ELEM_CUM_ADA_TOT", Value(int32_t{1})}},
         {}},
        {"seven places, one above", {{"ELEM_REGSCHL_GRADE1TO3", n(0.1234567)}, {"ELEM_REGSCHL_GRADE4TO6", n(0.0000001)},
                                     {"ELEM_ADA_IND_STUDY", n(0.1234569)}, {"ELEM_CUM_ADA_TOT", Value(int32_t{1})}},
         {kElemIndependent}},
        {"a Null line leaves the sum Null", {{"ELEM_REGSCHL_GRADE1TO3", n(2)}, {"ELEM_REGSCHL_GRADE4TO6", Value::null()},
                                             {"ELEM_ADA_IND_STUDY", n(5)}, {"ELEM_CUM_ADA_TOT", Value(int32_t{1})}},
         {}},
    };
    for (const auto& c : cases) {
        // A new fixture per case keeps the tables apart: only the first row of the form is
        // checked, so a second row in the same table would never be seen.
        AttendanceFixture fx;
        fx.add("ATT_SD", c.cells);
        auto errors = fx.check("ATT_SD", "ATT_SD");
        ASSERT_NE(errors, nullptr) << c.what;
        EXPECT_EQ(described(*errors), c.expected) << c.what;
        // at throws for a line without an entry, so a rule on a new line needs its caption in the
        // map as well. The key is the short form D-5, not the padded D-005.
        for (const auto& row : readErrorRows(*errors)) EXPECT_EQ(row.caption, kDistrictCaptions.at(row.lineName)) << c.what;
    }
}

TEST(ValidateAttSd, ErrorRowsCarryTheRowsKeysAndTheCallersTableName) {
    AttendanceFixture fx;
    // An enrollment of 1 against 2 on A-2 breaks one rule only, which gives a single row to
    // inspect.
    fx.add("ATT_SD", {{"ELEM_CUM_ADA_TOT", Value(int32_t{1})}, {"ELEM_REGSCHL_GRADE1TO3", n(2)}});
    auto rows = fx.rows("SELECT * FROM ATT_SD");
    // The name is passed in lower case although the table is ATT_SD: the rules are still found,
    // and the row must repeat the caller's spelling.
    auto found = readErrorRows(*fx.validate("att_sd", *rows));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(corvanta::testing::placed(found[0]),
              "D-005 A | Grades 1-12 Cumulative Enrollment Related to the ADA Reported in section A | -");
    // Year, period, county, district and school, joined by slashes; they come from the checked
    // row.
    EXPECT_EQ(found[0].keys(), "2003/2/7/10001/0");
    EXPECT_EQ(found[0].tableName, "att_sd");
    EXPECT_EQ(textOf(found[0].formNo), "21");
    // The label stands here in an ordinary row; the trap row tested further down has it in
    // whereDescription instead.
    EXPECT_EQ(found[0].whereClause, kLabel);
    EXPECT_EQ(found[0].errorCheck, ".");
}

// The rules read a row by its columns' places in each shape of row: the same figures in the
// columns' reverse order, checked after and before the usual order, give the same rows.
TEST(ValidateAttSd, AnotherOrderOfTheColumnsGivesTheSameRows) {
    AttendanceFixture fx;
    // Breaks six rules at once: 10 on A-5 with no continuation, 9 enrolled against 10, 5 pupil
    // hours with neither A-13 nor 6th hour ADA (two rows), 0.9 on D-1 against 0.1 + 0.7, and no
    // elementary enrollment against that 0.8. With this many rules at work, a column read from the
    // wrong place is likely to disturb the list.
    fx.add("ATT_SD", {{"HIGH_REGSCHL_GRADE9TO12", n(10)}, {"HIGH_CUM_ADA_TOT", n(9)}, {"ELEM_COMM_AFTER_7TH_HR", n(5)},
                      {"ELEM_REGSCHL_GRADE1TO3", n(0.1)}, {"ELEM_REGSCHL_GRADE4TO6", n(0.7)}, {"ELEM_ADA_IND_STUDY", n(0.9)}});
    // cid is the column's position in the table, so descending order yields the names back to
    // front.
    auto columns = fx.rows("SELECT name FROM pragma_table_info('ATT_SD') ORDER BY cid DESC");
    std::string reversed;
    for (columns->moveFirst(); !columns->eof(); columns->moveNext())
        reversed += (reversed.empty() ? "" : ", ") + textOf(columns->value(0));
    const std::vector<std::string> expected = {kGrades9to12,    kElemCommunityDay, kElemIndependent,
                                               kElemEnrollment, kHighEnrollment,   kElem7th};
    // The middle entry is a marker that is swapped for the reversed query below. All three passes
    // use one fixture, so places wrongly kept from the previous shape of row would show up as
    // wrong results.
    for (const char* sql : {"SELECT * FROM ATT_SD", "reversed", "SELECT * FROM ATT_SD"}) {
        // The std::string makes this a comparison of text; two const char pointers would compare
        // addresses.
        auto rows = fx.rows(std::string(sql) == "reversed" ? "SELECT " + reversed + " FROM ATT_SD" : sql);
        auto found = readErrorRows(*fx.validate("ATT_SD", *rows));
        std::vector<std::string> got;
        for (const auto& row : found) got.push_back(described(row));
        EXPECT_EQ(got, expected) << sql;
        for (const auto& row : found) EXPECT_EQ(row.keys(), "2003/2/7/10001/0") << sql;
    }
}

// Only the first row counts: a district's second row (another district, say) is never read.
TEST(ValidateAttSd, OnlyTheFirstRowIsChecked) {
    AttendanceFixture fx;
    fx.add("ATT_SD", {});
    fx.add("ATT_SD", {{"SCHOOL_DISTRICT_ID", Value(int32_t{10002})}, {"HIGH_REGSCHL_CONT", n(3)}});
    EXPECT_EQ(fx.check("ATT_SD", "ATT_SD")->recordCount(), 0);
    // Descending order puts district 10002 first, so now its 3 on A-6 is reported and the quiet
    // row is the one left out.
    auto rows = fx.rows("SELECT * FROM ATT_SD ORDER BY SCHOOL_DISTRICT_ID DESC");
    auto found = readErrorRows(*fx.validate("ATT_SD", *rows));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(described(found[0]), kContinuation);
    EXPECT_EQ(found[0].keys(), "2003/2/7/10002/0");

    // An empty table still gives a result set with its 20 fields, just without rows.
    AttendanceFixture empty;
    auto none = empty.check("ATT_SD", "ATT_SD");
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->recordCount(), 0);
    EXPECT_EQ(none->fieldCount(), 20);
}

// A column the form lacks ends the rules where it is first read: the rows raised before it stay
// and the trap row follows, without keys, its record label replaced by the error's description.
TEST(ValidateAttSd, AMissingColumnEndsTheCheckWithTheTrapRow) {
    struct Case {
        const char* dropped;
        std::vector<std::string> expected;
    };
    // The trap row stands on A-1, column A, with the form's code where a field name would be.
    const std::string trap = std::string("A-1 A E ATT_SD: ") + kUnexpected;
    // A-6 is read by the first rule, so nothing comes before the trap. HIGH_COMM_AFTER_8TH_HR is
    // first needed by the high school A-13 rule: the two rows raised before it stay, and the D-10
    // error that 5 pupil hours would raise is never reached.
    const Case cases[] = {
        {"HIGH_REGSCHL_CONT", {trap}},
        {"HIGH_COMM_AFTER_8TH_HR", {kGrades9to12, kElemCommunityDay, trap}},
    };
    for (const auto& c : cases) {
        AttendanceFixture fx(std::string("ALTER TABLE ATT_SD DROP COLUMN ") + c.dropped + ";");
        fx.add("ATT_SD", {{"HIGH_REGSCHL_GRADE9TO12", n(10)}, {"HIGH_CUM_ADA_TOT", n(10)},
                          {"ELEM_COMM_AFTER_7TH_HR", n(5)}});
        auto found = readErrorRows(*fx.check("ATT_SD", "ATT_SD"));
        std::vector<std::string> got;
        for (const auto& row : found) got.push_back(described(row));
        EXPECT_EQ(got, c.expected) << c.dropped;
        ASSERT_FALSE(found.empty());
        const auto& last = found.back();
        EXPECT_EQ(last.keys(), "-/-/-/-/-");
        EXPECT_EQ(last.caption, "");
        // The text of the error is left open: it only has to fit in 50 characters and differ from
        // the label.
        EXPECT_LE(last.whereClause.size(), 50u);
        EXPECT_NE(last.whereClause, kLabel);
        EXPECT_EQ(last.whereDescription, kLabel);
    }
}

// ------------------------------------------------------------------ basic aid choice and supplement

struct Twin {
    // Names both the rule set and the table the rows are added to.
    const char* code;
    const char* highMessage;
};

// The messages differ only in the closing full stop, which the exact comparison makes significant.
const Twin kTwins[] = {
    {"ATT_SD_BS", "High cumulative enrollment on line B-7 must be greater than or equal to line A-5."},
    {"ATT_SD_SUPP", "High cumulative enrollment on line B-7 must be greater than or equal to line A-5"},
};

constexpr const char* kResidenceElem =
    "B-7 A E ELEM_GRADE1TO12_CUM_ADA: Elementary cumulative enrollment on line B-7 must be greater than or equal to "
    "the sum of the Elementary ADA on lines A-2 + A-3 + A-4";

// cells is a copy, so the caller's list is untouched. Only the residence district is set here; the
// row's own district stays at 10001.
Cells residenceRow(int district, Cells cells) {
    cells.insert(cells.begin(), {"RES_SCHOOL_DISTRICT_ID", Value(int32_t(district))});
    return cells;
}

TEST(ValidateResidenceAttendance, EnrollmentOnEveryResidenceRow) {
    struct Case {
        const char* what;
        std::vector<Cells> rows;
        std::vector<std::string> expected;  // "<line> <col> <residence>", the message by column
    };
    // Rows after the first count here, unlike on the district form: 10 against 4 + 4 + 3 is found
    // in the second of three. Read as 0, the Null grade would put the enrollment of -1 below the
    // sum; instead column A stays quiet, and the next row still raises 0 against 1 in column B.
    const Case cases[] = {
        {"the second of three rows short in the elementary column",
         {residenceRow(10001, {}),
          residenceRow(10002, {{"ELEM_GRADE1TO12_CUM_ADA", n(10)}, {"ELEM_REGSCHL_GRADE1TO3", n(4)},
                               {"ELEM_REGSCHL_GRADE4TO6", n(4)}, {"ELEM_REGSCHL_GRADE7TO8", n(3)}}),
          residenceRow(10003, {})},
         {"B-007 A 7/10002"}},
        {"both columns short: column A first",
         {residenceRow(10004, {{"ELEM_REGSCHL_GRADE4TO6", n(1)}, {"HIGH_REGSCHL_GRADE9TO12", n(2.5)},
                               {"HIGH_GRADE1TO12_CUM_ADA", n(2)}})},
         {"B-007 A 7/10004", "B-007 B 7/10004"}},
        {"equal enrollments; kindergarten does not count",
         {residenceRow(10001, {{"ELEM_REGSCHL_KINDER", n(9)}, {"ELEM_REGSCHL_GRADE1TO3", n(1.5)},
                               {"ELEM_GRADE1TO12_CUM_ADA", n(1.5)}, {"HIGH_REGSCHL_GRADE9TO12", n(3)},
                               {"HIGH_GRADE1TO12_CUM_ADA", n(3)}})},
         {}},
        {"a Null grade keeps its row's rule quiet",
         {residenceRow(10001, {{"ELEM_REGSCHL_GRADE1TO3", Value::null()}, {"ELEM_GRADE1TO12_CUM_ADA", n(-1)}}),
          residenceRow(10002, {{"HIGH_REGSCHL_GRADE9TO12", n(1)}})},
         {"B-007 B 7/10002"}},
    };
    for (const Twin& twin : kTwins) {
        for (const auto& c : cases) {
            AttendanceFixture fx;
            for (const auto& row : c.rows) fx.add(twin.code, row);
            auto found = readErrorRows(*fx.check(twin.code, twin.code));
            std::vector<std::string> got;
            for (const auto& row : found) {
                got.push_back(row.lineName2 + " " + row.columnNo + " " + textOf(row.resCounty) + "/" +
                              textOf(row.resDistrict));
                EXPECT_EQ(row.caption, "Grades 1 - 12 Cumulative Enrollment Related to the ADA Reported in section A");
                EXPECT_EQ(described(row), row.columnNo == "A" ? std::string(kResidenceElem)
                                                              : std::string("B-7 B E HIGH_GRADE1TO12_CUM_ADA: ") +
                                                                    twin.highMessage);
                // The keys hold the row's own district, 10001 throughout, whatever residence
                // district it reports.
                EXPECT_EQ(row.keys(), "2003/2/7/10001/0");
                EXPECT_EQ(row.tableName, twin.code);
            }
            EXPECT_EQ(got, c.expected) << twin.code << ": " << c.what;
        }
    }
}

TEST(ValidateResidenceAttendance, TheCallersRowStaysCurrent) {
    for (const Twin& twin : kTwins) {
        AttendanceFixture fx;
        // 0 enrolled against 1 on each row gives three errors.
        for (int d : {10001, 10002, 10003}) fx.add(twin.code, residenceRow(d, {{"HIGH_REGSCHL_GRADE9TO12", n(1)}}));
        auto rows = corvanta::testing::openTable(fx.db(), twin.code);
        // The caller stands on the third row beforehand. Finding all three errors shows that the
        // check does not start from there, and the position must still be 3 afterwards.
        rows->moveLast();
        auto errors = fx.validate(twin.code, *rows);
        EXPECT_EQ(errors->recordCount(), 3) << twin.code;
        EXPECT_EQ(rows->absolutePosition(), 3) << twin.code;
    }
}

// The rule set takes hold of its columns before the first row: one missing column gives the trap
// row alone, even where a rule of the first row would have been raised.
TEST(ValidateResidenceAttendance, AMissingColumnGivesTheTrapRowAlone) {
    for (const Twin& twin : kTwins) {
        AttendanceFixture fx(std::string("ALTER TABLE ") + twin.code + " DROP COLUMN HIGH_GRADE1TO12_CUM_ADA;");
        // 0 enrolled against 1 would raise the column A rule, which does not use the dropped
        // column, so its absence shows that the columns are looked up first.
        fx.add(twin.code, residenceRow(10001, {{"ELEM_REGSCHL_GRADE1TO3", n(1)}}));
        auto found = readErrorRows(*fx.check(twin.code, twin.code));
        ASSERT_EQ(found.size(), 1u) << twin.code;
        EXPECT_EQ(described(found[0]), std::string("A-1 A E ") + twin.code + ": " + kUnexpected);
        EXPECT_TRUE(found[0].resCounty.isNull());
        EXPECT_EQ(found[0].keys(), "-/-/-/-/-");
    }
}

}  // namespace

}  // namespace validate_att_sd_test
