// County-office attendance and adult-education allocation rules, and the charter community school
// and special education rules, through the loaded validation engine. None of the three traps its
// failures: they reach the caller.
#include <gtest/gtest.h>

#include <map>

#include "engines/interface/convert.h"
#include "engines/interface/vb_error.h"
#include "support/validate_att_fixture.h"

namespace validate_att_coe_test {

namespace {

using corvanta::Recordset;
using corvanta::Value;
using corvanta::testing::AttendanceFixture;
using corvanta::testing::Cells;
using corvanta::testing::described;
using corvanta::testing::readErrorRows;

using Rows = std::vector<std::string>;

using corvanta::testing::n;

// The ADA comes as a Value so that a row can hold Null. Period 2 is the period of the forms under
// test; another period makes a row that their sums must leave out.
Cells allocation(int residence, const Value& ada, int period = 2) {
    return {{"PERIOD_ID", Value(int32_t(period))}, {"RES_SCHOOL_DISTRICT_ID", Value(int32_t(residence))}, {"ADA", ada}};
}

// ------------------------------------------------------------------ county-office attendance

constexpr const char* kAllocations = "B-4 B E ADA: The sum of Adult Education allocations must equal line B-4";

TEST(ValidateAttCoe, LineB4AgainstTheAllocations) {
    // The adults figure of the attendance row is held against the sum of the allocation rows;
    // fails tells whether the one message about line B-4 is expected.
    struct Case {
        const char* what;
        Value adults;
        std::vector<Value> allocations;
        bool fails;
    };
    // 10.1 + 20.2 added as doubles falls just short of 30.3, yet the row must count as equal,
    // while 10.1 + 20.1 is a real difference. Null allocations add nothing, so a lone Null agrees
    // with 0 adults and differs from 1. Null adults are not compared at all, even beside an
    // allocation of 4.
    const Case cases[] = {
        {"no adults, no allocations", n(0), {}, false},
        {"adults without allocations", n(12.5), {}, true},
        {"adults equal to the allocations, in hundredths", n(30.3), {n(10.1), n(20.2)}, false},
        {"adults differ from the allocations", n(30.3), {n(10.1), n(20.1)}, true},
        {"a Null allocation is left out of the sum", n(30.3), {n(10.1), Value::null(), n(20.2)}, false},
        {"only Null allocations: nothing to add", n(0), {Value::null()}, false},
        {"only Null allocations against adults", n(1), {Value::null()}, true},
        {"Null adults", Value::null(), {n(4)}, false},
        {"no adults but allocations", n(0), {n(4)}, true},
    };
    for (const auto& c : cases) {
        AttendanceFixture fx;
        // The included figure gets the same value as the adults, which keeps the rules for B-6
        // quiet: with adults of 12.5 and nothing included, a warning on B-6 would join the
        // expected row.
        fx.add("AttCoe", {{"AdultsHigh", c.adults}, {"ADAIncludedAdultsHigh", c.adults}});
        int residence = 10001;
        // Each allocation gets its own residence district, 10001, 10002 and so on, so that the
        // rows differ in their keys.
        for (const auto& ada : c.allocations) fx.add("AeCoe", allocation(residence++, ada));
        // Another period's allocations are not this form's.
        fx.add("AeCoe", allocation(10001, n(99), 1));
        auto errors = fx.check("ATTCOE", "AttCoe");
        // Each row is described as line, column, E for an error or W for a warning, field and
        // message. Comparing the whole list also catches rows that should not be there.
        EXPECT_EQ(described(*errors), c.fails ? Rows{kAllocations} : Rows{}) << c.what;
        for (const auto& row : readErrorRows(*errors)) EXPECT_EQ(row.caption, "Adults [E.C. 52616.21]");
    }
}

TEST(ValidateAttCoe, EachLineAgainstTheLinesItDependsOn) {
    // A case names just the cells that matter to it, and the others stay at 0. The expected rows
    // are compared in order, so the order in which the rules report is tested too.
    struct Case {
        const char* what;
        Cells cells;
        Rows expected;
    };
    const char* elemIndependent =
        "C-6 A E ADAStudentsonFulltimeIndependentStudyElementary: Line C-6 Elementary Independent Study ADA cannot "
        "exceed the sum of ADA reported on lines A-1 to A-10";
    const char* highIndependent =
        "C-6 B E ADAStudentsonFulltimeIndependentStudyHigh: Line C-6 High School Independent Study ADA cannot exceed "
        "the sum of ADA reported on lines A-1 to A-10";
    // Each of the ten section A programs once, 0.1 each.
    Cells sectionA;
    // The # marks where the column's name goes when a number follows it:
    // "CommunitySchoolsPupils#1" gives CommunitySchoolsPupilsElementary1 and
    // CommunitySchoolsPupilsHigh1. Names without it take the column's name at the end, as in
    // OpportunitySchoolsHigh. Ten programs at 0.1 make 1 per column, though ten doubles of 0.1 add
    // up to slightly less, so the limit of 1 also tests the rounding.
    for (const char* program : {"CountySchoolTuitionFund", "JuvenileHallsHomesCamps", "CountyGroupHomeInstitutionPupils",
                                "CommunitySchoolsPupils#1", "CommunitySchoolsPupils#2", "CommunitySchoolsPupils#3",
                                "OpportunitySchools", "SpecializedSchools", "TechAGNationalResource",
                                "ADAStudentsCalSafe"}) {
        std::string p = program;
        // Where no # is found, find returns npos, and the name is used whole.
        const auto hash = p.find('#');
        for (const char* span : {"Elementary", "High"})
            sectionA.push_back({hash == std::string::npos ? p + span : p.substr(0, hash) + span + p.substr(hash + 1),
                                n(0.1)});
    }
    // The section A cells go in front and the case's own cells after them. The case with a Null
    // program relies on this: its Null for CommunitySchoolsPupilsHigh2 comes after the 0.1 for the
    // same cell and must win.
    auto with = [&](Cells cells) {
        cells.insert(cells.begin(), sectionA.begin(), sectionA.end());
        return cells;
    };
    // Equality passes and a hundredth more fails: 1.01 against 1 on A-13, 1.01 against ten times
    // 0.1 on C-6. One wrong figure can break two rules: 40 hours on A-18 with none on A-17 exceed
    // that line and also lack the hours they depend on. The 7th hour needs ADA on A-14 or A-16,
    // and a Null in one of them silences the rule. Elementary rows come before high school rows,
    // and within a column A-18 can come before A-17, as the case with both columns shows.
    const Case cases[] = {
        {"every figure 0", {}, {}},
        {"5th hour ADA above the pupils' ADA",
         {{"MandatoryExpelledPupilsElementary", n(1)}, {"Th5hourADAElementary1", n(1.01)},
          {"MandatoryExpelledPupilsHigh", n(1)}, {"Th5hourADAHigh1", n(2)}, {"AllOtherPupilsElementary", n(1)},
          {"Th5hourADAElementary2", n(2)}, {"AllOtherPupilsHigh", n(1)}, {"Th5hourADAHigh2", n(2)}},
         {"A-13 A E Th5hourADAElementary1: Line A-13 must be less than or equal to line A-11",
          "A-13 B E Th5hourADAHigh1: Line A-13 must be less than or equal to line A-11",
          "A-15 A E Th5hourADAElementary2: Line A-15 must be less than or equal to line A-12",
          "A-15 B E Th5hourADAHigh2: Line A-15 must be less than or equal to line A-12"}},
        {"6th hour ADA above 5th hour",
         {{"Th6hourADAElementary1", n(1)}, {"Th6hourADAHigh1", n(1)}, {"Th6hourADAElementary2", n(1)},
          {"Th6hourADAHigh2", n(1)}},
         {"A-14 A E Th6hourADAElementary1: Line A-14 must be less than or equal to line A-13",
          "A-14 B E Th6hourADAHigh1: Line A-14 must be less than or equal to line A-13",
          "A-16 A E Th6hourADAElementary2: Line A-16 must be less than or equal to line A-15",
          "A-16 B E Th6hourADAHigh2: Line A-16 must be less than or equal to line A-15"}},
        {"8th hour without 7th hour: two rows on A-18",
         {{"Th8hourADAElementary", Value(int32_t{40})}},
         {"A-18 A E Th8hourADAElementary(1): Line A-18 must be less than or equal to line A-17",
          "A-18 A E Th8hourADAElementary: Elementary 7th Hour Pupil Hours must be reported on line A-17 to report 8th "
          "Hour Pupil Hours on line A-18"}},
        {"7th hour without 6th hour, both columns",
         {{"Th7hourADAElementary", Value(int32_t{3})}, {"Th7hourADAHigh", Value(int32_t{3})},
          {"Th8hourADAHigh", Value(int32_t{4})}},
         {"A-17 A E Th7hourADAElementary(2): 6th Hour Elementary ADA must be reported on line A-14 or A-16 to report "
          "7th Hour Pupil Hours on line A-17",
          "A-18 B E Th8hourADAHigh(1): Line A-18 must be less than or equal to line A-17",
          "A-17 B E Th7hourADAHigh(2): 6th Hour High ADA must be reported on line A-14 or A-16 to report 7th Hour "
          "Pupil Hours on line A-17"}},
        {"7th hour beside a Null 6th hour line",
         {{"Th7hourADAElementary", Value(int32_t{3})}, {"Th6hourADAElementary2", Value::null()}}, {}},
        {"ROC/P included without ROC/P ADA",
         {{"ADAIncludedROCPHigh", n(5)}},
         {"B-1 B E ROCPHigh: You must have ROC/P ADA on line B-1 to enter ROC/P ADA on line B-5",
          "B-5 B E ADAIncludedROCPHigh(1): Line B-5 must be less than or equal to line B-1"}},
        {"ROC/P ADA without included ADA",
         {{"ROCPHigh", n(5)}},
         {"B-5 B W ADAIncludedROCPHigh(2): If you have ROC/P ADA included in line B-1 to report, do so on line B-5"}},
        {"adults included without adults ADA",
         {{"ADAIncludedAdultsHigh", n(3)}},
         {"B-4 B E AdultsHigh: You must have ADA reported on line B-4 to enter ADA on line B-6.  Use the Adult Ed. "
          "Allocation button to enter Adult Education ADA into line B-4",
          "B-6 B E ADAIncludedAdultsHigh(1): Line B-6 must be less than or equal to line B-4"}},
        {"independent study a hundredth above section A",
         with({{"ADAStudentsonFulltimeIndependentStudyElementary", n(1.01)},
               {"ADAStudentsonFulltimeIndependentStudyHigh", n(1.01)}}),
         {elemIndependent, highIndependent}},
        {"every limit reached exactly",
         with({{"ADAStudentsonFulltimeIndependentStudyElementary", n(1)},
               {"ADAStudentsonFulltimeIndependentStudyHigh", n(1)}, {"MandatoryExpelledPupilsElementary", n(2)},
               {"Th5hourADAElementary1", n(2)}, {"Th6hourADAElementary1", n(2)}, {"Th7hourADAElementary", Value(int32_t{5})},
               {"Th8hourADAElementary", Value(int32_t{5})}, {"ROCPHigh", n(3)}, {"ADAIncludedROCPHigh", n(3)}}),
         {}},
        {"a Null program keeps its column's C-6 quiet",
         with({{"CommunitySchoolsPupilsHigh2", Value::null()}, {"ADAStudentsonFulltimeIndependentStudyHigh", n(9)}}), {}},
    };
    for (const auto& c : cases) {
        AttendanceFixture fx;
        fx.add("AttCoe", c.cells);
        // The form is named "AttCoe" here and "ATTCOE" in other tests; both spellings must lead to
        // the same rules.
        auto errors = fx.check("AttCoe", "AttCoe");
        EXPECT_EQ(described(*errors), c.expected) << c.what;
        // Captions depend on the line alone, so both columns of a line share one. The at() below
        // throws for a line missing from this map, and an unexpected line then fails the test.
        static const std::map<std::string, std::string> captions = {
            {"A-13", "5th hour ADA"}, {"A-15", "5th hour ADA"}, {"A-14", "6th hour ADA"}, {"A-16", "6th hour ADA"},
            {"A-17", "Pupil Hours for 7th hour"}, {"A-18", "Pupil Hours for 8th hour"},
            {"B-1", "Regional Occupational Centers/Programs (Use divisors 85/135/175)"},
            {"B-4", "Adults [E.C. 52616.21]"}, {"B-5", "ROC/P ADA included in line B-1"},
            {"B-6", "Adults ADA included in line B-4"},
            {"C-6", "ADA for Students on Full-Time Independent Study included in section A"}};
        for (const auto& row : readErrorRows(*errors)) {
            EXPECT_EQ(row.caption, captions.at(row.lineName)) << c.what;
            EXPECT_EQ(textOf(row.formNo), "26");
            // The keys are those of the attendance row that was checked; the second part is the
            // period, 2.
            EXPECT_EQ(row.keys(), "2003/2/7/10001/0");
        }
    }
    // Adults ADA without included ADA warns, beside the allocations that make it up.
    AttendanceFixture fx;
    fx.add("AttCoe", {{"AdultsHigh", n(4)}});
    // These 4 equal the adults figure. Without them the sum would be 0 and the error on B-4 would
    // stand beside the warning on B-6.
    fx.add("AeCoe", allocation(10001, n(4)));
    EXPECT_EQ(described(*fx.check("ATTCOE", "AttCoe")),
              Rows{"B-6 B W ADAIncludedAdultsHigh(2): If you have Adults ADA included in line B-4 to report, do so on "
                   "line B-6"});
}

// ------------------------------------------------------------------ adult-education allocations

TEST(ValidateAeCoe, TheAllocationsMakeLineB4OfTheSavedForm) {
    // The same equality is tested from the other side: the allocations are validated and the saved
    // attendance row is merely read. A case expects at most one message, however many allocations
    // there are.
    struct Case {
        const char* what;
        std::optional<Value> adults;  // no attendance row when empty
        std::vector<Value> allocations;
        std::string message;
    };
    // Null works differently here than in the attendance rules, where it is left out of the sum.
    // Here 1 + Null is Null, and comparing that with 30.3 reports nothing. A missing attendance
    // row is still reported beside a Null allocation. 10.1 + 20.21 is 30.31, a hundredth too much,
    // and fails.
    const Case cases[] = {
        {"no attendance row", std::nullopt, {n(4)}, "Attendance COE must be saved prior to validating Adult Education COE"},
        {"Null adults", Value::null(), {n(4)}, "There must be valid adult attendance in Attendance COE line B-4"},
        {"hundredths that add up", n(30.3), {n(10.1), n(20.2)}, ""},
        {"a sum that differs", n(30.3), {n(10.1), n(20.21)},
         "The sum of Adult Education Allocations must equal Attendance COE line B-4"},
        {"a Null allocation makes the sum Null, which differs from nothing", n(30.3), {n(1), Value::null()}, ""},
        {"a Null allocation and no attendance row", std::nullopt, {Value::null()},
         "Attendance COE must be saved prior to validating Adult Education COE"},
    };
    for (const auto& c : cases) {
        AttendanceFixture fx;
        // An empty optional adds no attendance row, while an optional holding Null adds a row
        // whose figure is Null. The two lead to different messages.
        if (c.adults) fx.add("AttCoe", {{"AdultsHigh", *c.adults}});
        int residence = 10001;
        for (const auto& ada : c.allocations) fx.add("AeCoe", allocation(residence++, ada));
        // The test opens the rows itself, so that it can see where the validation leaves them.
        auto rows = corvanta::testing::openTable(fx.db(), "AeCoe");
        // Each case has at least one allocation, so there is a last row to stand on.
        rows->moveLast();
        auto found = readErrorRows(*fx.validate("AeCoe", *rows));
        // Summing has to visit the rows, but the caller's current row must be the same afterwards.
        // With two allocations the position is 2 before and after.
        EXPECT_EQ(rows->absolutePosition(), static_cast<int>(c.allocations.size())) << c.what;
        if (c.message.empty()) {
            EXPECT_TRUE(found.empty()) << c.what;
            continue;
        }
        // The test stops here on a wrong count, because the lines below read the first element.
        ASSERT_EQ(found.size(), 1u) << c.what;
        // The message is placed on line A-1 of this form, though its text speaks of line B-4 of
        // the other one.
        EXPECT_EQ(described(found[0]), "A-1 A E ADA: " + c.message);
        EXPECT_EQ(found[0].caption, "Adult Education ADA");
        EXPECT_EQ(found[0].keys(), "2003/2/7/10001/0");
    }
    // With no allocations there is nothing to validate, so even the missing attendance row goes
    // unreported.
    AttendanceFixture empty;
    EXPECT_EQ(empty.check("AECOE", "AeCoe")->recordCount(), 0);
}

TEST(ValidateAttCoe, FailuresReachTheCaller) {
    // The fixture runs the given SQL on its database, which leaves a column or table that the
    // rules read absent.
    AttendanceFixture missing("ALTER TABLE AttCoe DROP COLUMN ADAIncludedAdultsHigh;");
    // A row with no cells of its own is enough, but it has to exist: without rows the rules read
    // nothing and no error would arise.
    missing.add("AttCoe", {});
    EXPECT_THROW(missing.check("ATTCOE", "AttCoe"), corvanta::VbError);
    // The attendance rules need the allocations for line B-4, so a missing AeCoe table fails them
    // as well.
    AttendanceFixture noAllocations("DROP TABLE AeCoe;");
    noAllocations.add("AttCoe", {});
    EXPECT_THROW(noAllocations.check("ATTCOE", "AttCoe"), corvanta::VbError);
    // The dependence also runs the other way: the allocation rules look up the attendance row.
    AttendanceFixture noAttendance("DROP TABLE AttCoe;");
    noAttendance.add("AeCoe", allocation(10001, n(1)));
    EXPECT_THROW(noAttendance.check("AECOE", "AeCoe"), corvanta::VbError);
    // Without rows nothing is read.
    AttendanceFixture empty("DROP TABLE AeCoe;");
    EXPECT_EQ(empty.check("ATTCOE", "AttCoe")->recordCount(), 0);
}

// ------------------------------------------------------------------ charter community school and special education

TEST(ValidateAttCoeChCcSe, ClassroomBasedLinesOnEveryResidenceRow) {
    // The classroom-based figure is a part of the including figure and may not exceed it; row is
    // the error expected when it does.
    struct Pair {
        const char* including;
        const char* classroom;
        const char* row;
    };
    // Seven lines in two columns make 14 pairs, listed in the order in which the errors are
    // expected. Both field names are written out because one does not follow from the other: the
    // extended-year pair on A-14 goes with ClassNPSLCIElementaryExtended. The spellings,
    // "Elemantary" among them, are the column names in use and must stay as they are.
    const Pair pairs[] = {
        {"CountyCommunitySchoolsElemantary", "ClassCountyCommunitySchoolsElemantary",
         "A-2 A E ClassCountyCommunitySchoolsElemantary: Line A-2 must be less than or equal to line A-1"},
        {"CountyCommunitySchoolsHigh", "ClassCountyCommunitySchoolsHigh",
         "A-2 B E ClassCountyCommunitySchoolsHigh: Line A-2 must be less than or equal to line A-1"},
        {"SpecialDayClassElementary", "ClassSpecialDayClassElementary",
         "A-4 A E ClassSpecialDayClassElementary: Line A-4 must be less than or equal to line A-3"},
        {"SpecialDayClassHigh", "ClassSpecialDayClassHigh",
         "A-4 B E ClassSpecialDayClassHigh: Line A-4 must be less than or equal to line A-3"},
        {"SpecialDayClassExtendedYearElementary", "ClassSpecialDayClassExtendedYearElementary",
         "A-6 A E ClassSpecialDayClassExtendedYearElementary: Line A-6 must be less than or equal to line A-5"},
        {"SpecialDayClassExtendedYearHigh", "ClassSpecialDayClassExtendedYearHigh",
         "A-6 B E ClassSpecialDayClassExtendedYearHigh: Line A-6 must be less than or equal to line A-5"},
        {"SpEdNpNs56366Elem", "ClassSpEdNpNs56366Elem",
         "A-8 A E ClassSpEdNpNs56366Elem: Line A-8 must be less than or equal to line A-7"},
        {"SpEdNpNs56366High", "ClassSpEdNpNs56366High",
         "A-8 B E ClassSpEdNpNs56366High: Line A-8 must be less than or equal to line A-7"},
        {"SpEdExtYr56366Elem", "ClassSpEdExtYr56366Elem",
         "A-10 A E ClassSpEdExtYr56366Elem: Line A-10 must be less than or equal to line A-9"},
        {"SpEdExtYr56366High", "ClassSpEdExtYr56366High",
         "A-10 B E ClassSpEdExtYr56366High: Line A-10 must be less than or equal to line A-9"},
        {"NonPublicSchoolsLicensedChildrenInstitutionElementary",
         "ClassNonPublicSchoolsLicensedChildrenInstitutionElementary",
         "A-12 A E ClassNonPublicSchoolsLicensedChildrenInstitutionElementary: Line A-12 must be less than or equal to "
         "line A-11"},
        {"NonPublicSchoolsLicensedChildrenInstitutionHigh", "ClassNonPublicSchoolsLicensedChildrenInstitutionHigh",
         "A-12 B E ClassNonPublicSchoolsLicensedChildrenInstitutionHigh: Line A-12 must be less than or equal to line "
         "A-11"},
        {"NonPublicSchoolsLicensedChildrenInstitutionElementaryExtended", "ClassNPSLCIElementaryExtended",
         "A-14 A E ClassNPSLCIElementaryExtended: Line A-14 must be less than or equal to line A-13"},
        {"NonPublicSchoolsLicensedChildrenInstitutionHighExtended", "ClassNPSLCIHighExtended",
         "A-14 B E ClassNPSLCIHighExtended: Line A-14 must be less than or equal to line A-13"},
    };
    // Per pair four residence rows: above by a hundredth, equal, 0 and 0, Null against 5.
    AttendanceFixture fx;
    // The district number runs on across all pairs. Each pair takes four, so pair i has its
    // failing row in district 20000 + 4 * i: the first pair in 20000, the fourth in 20012.
    int residence = 20000;
    for (const auto& p : pairs) {
        // Of the four rows only the first breaks the rule, 3.01 against 3. A Null including figure
        // reports nothing, even against 5.
        for (const auto& [including, classroom] : {std::pair{n(3), n(3.01)}, std::pair{n(3), n(3)},
                                                    std::pair{n(0), n(0)}, std::pair{Value::null(), n(5)}})
            fx.add("ATTCOECHCCSE", {{"RES_SCHOOL_DISTRICT_ID", Value(int32_t(residence++))}, {p.including, including},
                                    {p.classroom, classroom}});
    }
    auto found = readErrorRows(*fx.check("AttCoeCHCcSe", "ATTCOECHCCSE"));
    // 56 rows must give exactly 14 errors. The test stops on any other count, since the loop uses
    // the same index for the errors and the pairs.
    ASSERT_EQ(found.size(), std::size(pairs));
    for (size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(described(found[i]), pairs[i].row);
        EXPECT_EQ(textOf(found[i].resDistrict), std::to_string(20000 + 4 * i));
        EXPECT_EQ(textOf(found[i].resCounty), "7");
        // The error carries the form's name in this spelling, although the rows come from the
        // table opened as ATTCOECHCCSE.
        EXPECT_EQ(found[i].tableName, "AttCoeCHCcSe");
        EXPECT_EQ(textOf(found[i].formNo), "47");
        // The number after "A-" is the classroom line, and the caption names the line before it:
        // "A-12" gives 12, and the caption speaks of line A-11.
        const int line = std::stoi(found[i].lineName.substr(2));
        EXPECT_EQ(found[i].caption, "Classroom-based ADA included in line A-" + std::to_string(line - 1));
    }
}

TEST(ValidateAttCoeChCcSe, RowsFollowTheResidenceRowsAndTheCallersRowStays) {
    AttendanceFixture fx;
    fx.add("ATTCOECHCCSE", {{"RES_SCHOOL_DISTRICT_ID", Value(int32_t{10001})}, {"ClassSpecialDayClassHigh", n(1)}});
    // The middle row breaks no rule. It is the one the caller stands on, so a validation that
    // looked at the current row alone would find nothing.
    fx.add("ATTCOECHCCSE", {{"RES_SCHOOL_DISTRICT_ID", Value(int32_t{10002})}});
    fx.add("ATTCOECHCCSE", {{"RES_SCHOOL_DISTRICT_ID", Value(int32_t{10003})}, {"ClassSpecialDayClassHigh", n(1)},
                            {"ClassSpecialDayClassElementary", n(2)}});
    // Two steps bring the caller to the second of the three rows.
    auto rows = corvanta::testing::openTable(fx.db(), "ATTCOECHCCSE");
    rows->moveFirst();
    rows->moveNext();
    auto found = readErrorRows(*fx.validate("ATTCOECHCCSE", *rows));
    // Positions count from 1, so the caller is still on the second row after all three were read.
    EXPECT_EQ(rows->absolutePosition(), 2);
    Rows got;
    // Line, column and district are joined into one text, such as "A-4B 10001", which makes the
    // order of the rows easy to compare.
    for (const auto& row : found) got.push_back(row.lineName + row.columnNo + " " + textOf(row.resDistrict));
    // Errors follow the rows first and the columns within a row second. In district 10003 column A
    // comes before column B, although its cell was given last.
    EXPECT_EQ(got, (Rows{"A-4B 10001", "A-4A 10003", "A-4B 10003"}));

    // The dropped column is the last one in the table of pairs above; its absence must reach the
    // caller as an error and not be passed over.
    AttendanceFixture missing("ALTER TABLE ATTCOECHCCSE DROP COLUMN ClassNPSLCIHighExtended;");
    missing.add("ATTCOECHCCSE", {});
    EXPECT_THROW(missing.check("ATTCOECHCCSE", "ATTCOECHCCSE"), corvanta::VbError);
    // A form without rows gives an empty set of errors and not a failure.
    AttendanceFixture empty;
    EXPECT_EQ(empty.check("ATTCOECHCCSE", "ATTCOECHCCSE")->recordCount(), 0);
}

}  // namespace

}  // namespace validate_att_coe_test
