// County-program charter rules, through the loaded validation engine: sections A and B of the form
// row, then section D from the charter's track rows.
#include <gtest/gtest.h>

#include <map>

#include "engines/interface/convert.h"
#include "support/validate_att_fixture.h"

namespace validate_scics_test {

namespace {

using corvanta::Recordset;
using corvanta::Value;
using corvanta::testing::AttendanceFixture;
using corvanta::testing::Cells;
using corvanta::testing::described;
using corvanta::testing::readErrorRows;

using Rows = std::vector<std::string>;

using corvanta::testing::kUnexpected;
// Shared tail of the D-1 and D-2 messages: D-1 uses it as it stands, while trackDays appends the
// track letter for D-2.
constexpr const char* kDays = "Number of school days cannot equal zero nor exceed the number of days in a year";

using corvanta::testing::n;

// The where text is spliced in between the table name and ORDER BY, so it must be a complete WHERE
// clause or empty; when empty, the forms of the whole table are validated in one call. Sorting by
// SCHOOL_ID keeps the order of the error rows independent of insertion order. The form rows are
// released on return, so callers work on the error recordset alone.
std::unique_ptr<Recordset> check(AttendanceFixture& fx, const std::string& where = "") {
    auto rows = fx.rows("SELECT * FROM SCICS " + where + " ORDER BY SCHOOL_ID");
    return fx.validate("SciCs", *rows);
}

// ------------------------------------------------------------------ sections A and B

TEST(ValidateSciCs, ClassroomBasedLinesOfSectionsAAndB) {
    struct Case {
        // The even-numbered line, the part that may not exceed the line before it.
        const char* classroom;
        // The odd-numbered line just before it, which includes the classroom-based part.
        const char* including;
        // The expected error in the layout of described(): line, column letter (A for elementary,
        // B for high), severity, field and message.
        const char* row;
    };
    // A case's position fixes its SCHOOL_IDs: case i owns 3i, 3i+1 and 3i+2, so a new entry can go
    // anywhere as long as both loops below walk the same array. Lines such as A-16, A-18 and B-4
    // appear with their high column only; their elementary cells carry no rule, which
    // HourLinesAndCalWorksLines checks.
    const Case cases[] = {
        {"ClassCountySchoolTuitionFundElementary", "CountySchoolTuitionFundElementary",
         "A-2 A E ClassCountySchoolTuitionFundElementary: Line A-2 must be less than or equal to line A-1"},
        {"ClassCountySchoolTuitionFundHigh", "CountySchoolTuitionFundHigh",
         "A-2 B E ClassCountySchoolTuitionFundHigh: Line A-2 must be less than or equal to line A-1"},
        {"ClassJuvenileHallsHomesCampsElementary", "JuvenileHallsHomesCampsElementary",
         "A-4 A E ClassJuvenileHallsHomesCampsElementary: Line A-4 must be less than or equal to line A-3"},
        {"ClassJuvenileHallsHomesCampsHigh", "JuvenileHallsHomesCampsHigh",
         "A-4 B E ClassJuvenileHallsHomesCampsHigh: Line A-4 must be less than or equal to line A-3"},
        {"ClassCountyGroupHomeInstitutionPupilsElementary", "CountyGroupHomeInstitutionPupilsElementary",
         "A-6 A E ClassCountyGroupHomeInstitutionPupilsElementary: Line A-6 must be less than or equal to line A-5"},
        {"ClassCountyGroupHomeInstitutionPupilsHigh", "CountyGroupHomeInstitutionPupilsHigh",
         "A-6 B E ClassCountyGroupHomeInstitutionPupilsHigh: Line A-6 must be less than or equal to line A-5"},
        {"ClassCommunitySchoolsPupilsElementary1", "CommunitySchoolsPupilsElementary1",
         "A-8 A E ClassCommunitySchoolsPupilsElementary1: Line A-8 must be less than or equal to line A-7"},
        {"ClassCommunitySchoolsPupilsHigh1", "CommunitySchoolsPupilsHigh1",
         "A-8 B E ClassCommunitySchoolsPupilsHigh1: Line A-8 must be less than or equal to line A-7"},
        {"ClassCommunitySchoolsPupilsElementary2", "CommunitySchoolsPupilsElementary2",
         "A-10 A E ClassCommunitySchoolsPupilsElementary2: Line A-10 must be less than or equal to line A-9"},
        {"ClassCommunitySchoolsPupilsHigh2", "CommunitySchoolsPupilsHigh2",
         "A-10 B E ClassCommunitySchoolsPupilsHigh2: Line A-10 must be less than or equal to line A-9"},
        {"ClassCommunitySchoolsPupilsElementary3", "CommunitySchoolsPupilsElementary3",
         "A-12 A E ClassCommunitySchoolsPupilsElementary3: Line A-12 must be less than or equal to line A-11"},
        {"ClassCommunitySchoolsPupilsHigh3", "CommunitySchoolsPupilsHigh3",
         "A-12 B E ClassCommunitySchoolsPupilsHigh3: Line A-12 must be less than or equal to line A-11"},
        {"ClassOpportunitySchoolsElementary", "OpportunitySchoolsElementary",
         "A-14 A E ClassOpportunitySchoolsElementary: Line A-14 must be less than or equal to line A-13"},
        {"ClassOpportunitySchoolsHigh", "OpportunitySchoolsHigh",
         "A-14 B E ClassOpportunitySchoolsHigh: Line A-14 must be less than or equal to line A-13"},
        {"ClassSpecializedSchoolsHigh", "SpecializedSchoolsHigh",
         "A-16 B E ClassSpecializedSchoolsHigh: Line A-16 must be less than or equal to line A-15"},
        {"ClassTechAGNationalResourceHigh", "TechAGNationalResourceHigh",
         "A-18 B E ClassTechAGNationalResourceHigh: Line A-18 must be less than or equal to line A-17"},
        {"ClassADAStudentsCalSafeElementary", "ADAStudentsCalSafeElementary",
         "A-20 A E ClassADAStudentsCalSafeElementary: Line A-20 must be less than or equal to line A-19"},
        {"ClassADAStudentsCalSafeHigh", "ADAStudentsCalSafeHigh",
         "A-20 B E ClassADAStudentsCalSafeHigh: Line A-20 must be less than or equal to line A-19"},
        {"ClassMandatoryExpelledPupilsElementary", "MandatoryExpelledPupilsElementary",
         "A-22 A E ClassMandatoryExpelledPupilsElementary: Line A-22 must be less than or equal to line A-21"},
        {"ClassMandatoryExpelledPupilsHigh", "MandatoryExpelledPupilsHigh",
         "A-22 B E ClassMandatoryExpelledPupilsHigh: Line A-22 must be less than or equal to line A-21"},
        {"ClassAllOtherPupilsElementary", "AllOtherPupilsElementary",
         "A-24 A E ClassAllOtherPupilsElementary: Line A-24 must be less than or equal to line A-23"},
        {"ClassAllOtherPupilsHigh", "AllOtherPupilsHigh",
         "A-24 B E ClassAllOtherPupilsHigh: Line A-24 must be less than or equal to line A-23"},
        {"ClassTh5hourADAElementary1", "Th5hourADAElementary1",
         "A-26 A E ClassTh5hourADAElementary1: Line A-26 must be less than or equal to line A-25"},
        {"ClassTh5hourADAHigh1", "Th5hourADAHigh1",
         "A-26 B E ClassTh5hourADAHigh1: Line A-26 must be less than or equal to line A-25"},
        {"ClassTh6hourADAElementary1", "Th6hourADAElementary1",
         "A-28 A E ClassTh6hourADAElementary1: Line A-28 must be less than or equal to line A-27"},
        {"ClassTh6hourADAHigh1", "Th6hourADAHigh1",
         "A-28 B E ClassTh6hourADAHigh1: Line A-28 must be less than or equal to line A-27"},
        {"ClassTh5hourADAElementary2", "Th5hourADAElementary2",
         "A-30 A E ClassTh5hourADAElementary2: Line A-30 must be less than or equal to line A-29"},
        {"ClassTh5hourADAHigh2", "Th5hourADAHigh2",
         "A-30 B E ClassTh5hourADAHigh2: Line A-30 must be less than or equal to line A-29"},
        {"ClassTh6hourADAElementary2", "Th6hourADAElementary2",
         "A-32 A E ClassTh6hourADAElementary2: Line A-32 must be less than or equal to line A-31"},
        {"ClassTh6hourADAHigh2", "Th6hourADAHigh2",
         "A-32 B E ClassTh6hourADAHigh2: Line A-32 must be less than or equal to line A-31"},
        {"ClassROCPElementary", "ROCPElementary", "B-2 A E ClassROCPElementary: Line B-2 must be less than or equal to line B-1"},
        {"ClassROCPHigh", "ROCPHigh", "B-2 B E ClassROCPHigh: Line B-2 must be less than or equal to line B-1"},
        {"ClassAdultsCorrectionalFacilitiesHigh", "AdultsCorrectionalFacilitiesHigh",
         "B-4 B E ClassAdultsCorrectionalFacilitiesHigh: Line B-4 must be less than or equal to line B-3"},
        {"ClassHandicappedAdultsHigh", "HandicappedAdultsHigh",
         "B-6 B E ClassHandicappedAdultsHigh: Line B-6 must be less than or equal to line B-5"},
        {"ClassAdultsHigh", "AdultsHigh", "B-8 B E ClassAdultsHigh: Line B-8 must be less than or equal to line B-7"},
        {"ClassADAIncludedROCPHigh", "ADAIncludedROCPHigh",
         "B-10 B E ClassADAIncludedROCPHigh: Line B-10 must be less than or equal to line B-9"},
        {"ClassADAIncludedAdultsHigh", "ADAIncludedAdultsHigh",
         "B-12 B E ClassADAIncludedAdultsHigh: Line B-12 must be less than or equal to line B-11"},
    };
    // Three charters per line: a hundredth above breaks the rule; equal, or against a Null line,
    // does not. The higher lines these depend on are high enough to stay quiet.
    const Cells quiet = {{"MandatoryExpelledPupilsElementary", n(100)}, {"MandatoryExpelledPupilsHigh", n(100)},
                         {"AllOtherPupilsElementary", n(100)}, {"AllOtherPupilsHigh", n(100)},
                         {"Th5hourADAElementary1", n(10)}, {"Th5hourADAHigh1", n(10)},
                         {"Th5hourADAElementary2", n(10)}, {"Th5hourADAHigh2", n(10)},
                         {"ROCPHigh", n(100)}, {"AdultsHigh", n(100)}, {"ADAIncludedROCPHigh", n(10)},
                         {"ADAIncludedAdultsHigh", n(10)}};
    // One fixture holds the charters of the whole table, so the checks below have to pick out a
    // single SCHOOL_ID at a time.
    AttendanceFixture fx;
    int school = 0;
    for (const auto& c : cases) {
        // The order of these pairs is a contract with the reading loop: first the breaking pair
        // (10.01 against 10), then the equal one, then the Null one. Swapping them would make the
        // reading loop expect an error from the wrong charter.
        for (const auto& [including, classroom] : {std::pair{n(10), n(10.01)}, std::pair{n(10), n(10)},
                                                    std::pair{Value::null(), n(1)}}) {
            // The cells pushed below may repeat a column that quiet has already filled, and the
            // later one has to win. For line B-2 the list holds ROCPHigh 100 and then ROCPHigh 10;
            // if the 100 stood, 10.01 would be within the limit and the case would report nothing.
            Cells cells = quiet;
            cells.push_back({"SCHOOL_ID", Value(int32_t(school++))});
            cells.push_back({c.including, including});
            cells.push_back({c.classroom, classroom});
            fx.add("SCICS", cells);
        }
    }
    // The count restarts so that the reading loop meets the same ids in the same order as the
    // inserting loop: 0, 1 and 2 belong to the first case, 3, 4 and 5 to the second.
    school = 0;
    for (const auto& c : cases) {
        auto found = readErrorRows(*check(fx, "WHERE SCHOOL_ID = " + std::to_string(school++)));
        // This must be an ASSERT, because found[0] is read right after it and would not exist if
        // the rule had stayed silent. It also shows that the breaking value sets off no second
        // rule.
        ASSERT_EQ(found.size(), 1u) << c.classroom;
        EXPECT_EQ(described(found[0]), c.row);
        const std::string line = found[0].lineName;
        // The caption names the including line, which is one less than the reported line. The
        // number is parsed rather than cut by character so that two digits work: "A-10" splits
        // into "A-" and 10 and gives "A-9".
        EXPECT_EQ(found[0].caption, "Classroom-based ADA included in line " + line.substr(0, 2) +
                                        std::to_string(std::stoi(line.substr(2)) - 1));
        // Second charter of the case: 10 against 10, so equality is allowed.
        EXPECT_EQ(check(fx, "WHERE SCHOOL_ID = " + std::to_string(school++))->recordCount(), 0) << c.classroom;
        // Third charter: a classroom-based figure of 1 against a Null line. Null is not read as
        // zero here, or 1 would exceed it and be reported.
        EXPECT_EQ(check(fx, "WHERE SCHOOL_ID = " + std::to_string(school++))->recordCount(), 0) << c.classroom;
    }
}

TEST(ValidateSciCs, HourLinesAndCalWorksLines) {
    // Cells left out of a case behave as zero, whereas a cell given as Null switches its rule off.
    // That difference is why a 6th hour figure of 1 with no 5th hour cell is an error (1 is above
    // 0), but a 7th hour figure beside a Null 6th hour line is not.
    struct Case {
        const char* what;
        Cells cells;
        // Rows in the order the engine writes them; the comparison is of the whole list, so the
        // order counts as much as the content.
        Rows expected;
    };
    // Lines B-9 and B-11 follow the same three rules against B-1 and B-7: an error when the
    // included figure has no base figure, an error when it is above the base, and a warning (W)
    // when the base is reported without it. The field parts differ in spelling and suffix from
    // rule to rule and are compared literally.
    const char* rocpMissing =
        "B-9 B E ADAIncludedRocpHigh: You must have ROC/P ADA on Line B-1 to enter ADA - included in Line B-1 (ROC/P)";
    const char* rocpAbove = "B-9 B E ADA included in Line B-9 (ROC/P)(3): Line B-9 must be less than or equal to line B-1";
    const char* rocpWarning =
        "B-9 B W ADAIncludedROCPHigh(2): If you have ADA included in Line B-1 (ROC/P) to report, do so on Line B-9";
    const char* adultsMissing =
        "B-11 B E ADAIncludedAdultsHigh: You must have Adults ADA on Line B-7 to enter ADA - included in Line B-7 "
        "(Adults)";
    const char* adultsAbove =
        "B-11 B E ADA - included in Line B-7 (Adults)(3): Line B-11 must be less than or equal to line B-7";
    const char* adultsWarning =
        "B-11 B W ADAIncludedAdultsHigh(2): If you have ADA - included in Line B-7 (Adults) to report, do so on Line B-11";
    // Several cases pin the sequence of the rules as well as their results. The A-27 and A-31
    // checks come after section B, so the B-2 row stands before them. For B-9 and B-11 both "must
    // have" errors precede both "less than or equal" errors. A figure of 2 on B-9 with nothing on
    // B-1 breaks two rules at once: the base is missing, and 2 is above 0.
    const Case cases[] = {
        {"5th hour above its pupils' ADA",
         {{"MandatoryExpelledPupilsElementary", n(2)}, {"Th5hourADAElementary1", n(2.01)},
          {"AllOtherPupilsHigh", n(1)}, {"Th5hourADAHigh2", n(1.5)}, {"Th6hourADAElementary1", n(0.5)},
          {"Th6hourADAHigh2", n(0.5)}},
         {"A-25 A E Th5hourADAElementary1: Line A-25 must be less than or equal to line A-21",
          "A-29 B E Th5hourADAHigh2: Line A-29 must be less than or equal to line A-23"}},
        {"5th hour equal to its pupils' ADA; A-29 is held against A-23, not A-21",
         {{"MandatoryExpelledPupilsHigh", n(2)}, {"Th5hourADAHigh1", n(2)}, {"AllOtherPupilsElementary", n(3)},
          {"Th5hourADAElementary2", n(3)}, {"Th6hourADAElementary2", n(1)}, {"Th6hourADAHigh1", n(1)}},
         {}},
        {"6th hour without 5th hour: after all of section B",
         {{"Th6hourADAElementary1", n(1)}, {"Th6hourADAHigh2", n(1)}, {"ClassROCPHigh", n(1)}},
         {"B-2 B E ClassROCPHigh: Line B-2 must be less than or equal to line B-1",
          "A-27 A E Th6hourADAElementary1: Line A-27 must be less than or equal to line A-25",
          "A-31 B E Th6hourADAHigh2: Line A-31 must be less than or equal to line A-29"}},
        {"7th hour without 6th hour ADA", {{"Th7hourADAElementary", Value(int32_t{5})}},
         {"A-33 A E Th7hourADAElementary(2): 6th Hour Elementary ADA must be reported on line A-27 or A-31 to report "
          "7th Hour Pupil Hours on line A-33"}},
        {"7th hour with a Null 6th hour line", {{"Th7hourADAHigh", Value(int32_t{5})}, {"Th6hourADAHigh2", Value::null()}},
         {}},
        {"8th hour without 7th hour: two rows on A-34 per column, then the two asking for 7th hours",
         {{"Th8hourADAElementary", Value(int32_t{4})}, {"Th8hourADAHigh", Value(int32_t{4})}},
         {"A-34 A E Th8hourADAElementary(1): Line A-34 must be less than or equal to line A-33",
          "A-34 B E Th8hourADAHigh(1): Line A-34 must be less than or equal to line A-33",
          "A-34 A E Th8hourADAElementary: Elementary 7th Hour Pupil Hours must be reported on line A-33 to report 8th "
          "Hour Pupil Hours on line A-34",
          "A-34 B E Th8hourADAHigh: High 7th Hour Pupil Hours must be reported on line A-33 to report 8th Hour Pupil "
          "Hours on line A-34"}},
        {"CalWorks without ROC/P or adults ADA", {{"ADAIncludedROCPHigh", n(2)}, {"ADAIncludedAdultsHigh", n(3)}},
         {rocpMissing, adultsMissing, rocpAbove, adultsAbove}},
        {"ROC/P and adults ADA without CalWorks", {{"ROCPHigh", n(2)}, {"AdultsHigh", n(3)}},
         {rocpWarning, adultsWarning}},
        {"ROC/P ADA and a Null CalWorks line", {{"ROCPHigh", n(2)}, {"ADAIncludedROCPHigh", Value::null()}}, {}},
        {"elementary cells without rules",
         {{"ClassSpecializedSchoolsElementary", n(5)}, {"ClassTechAGNationalResourceElementary", n(5)},
          {"ClassAdultsCorrectionalFacilitiesElementary", n(5)}, {"ClassHandicappedAdultsElementary", n(5)},
          {"ClassAdultsElementary", n(5)}, {"ADAIncludedROCPElementary", n(5)}, {"ClassADAIncludedAdultsElementary", n(5)}},
         {}},
    };
    for (const auto& c : cases) {
        // A fresh fixture per case leaves one form in the table, which is why check can be called
        // here without a WHERE clause.
        AttendanceFixture fx;
        fx.add("SCICS", c.cells);
        auto errors = check(fx);
        // Comparing the full list catches extra rows too, so an empty expectation means that no
        // rule at all may fire.
        EXPECT_EQ(described(*errors), c.expected) << c.what;
        for (const auto& row : readErrorRows(*errors)) {
            // Captions depend on the line alone, not on which rule of the line fired, so the B-9
            // errors and the B-9 warning share one entry. It is static so that the map is built
            // once for the loops around it.
            static const std::map<std::string, std::string> captions = {
                {"A-25", "5th hour ADA"}, {"A-29", "5th hour ADA"}, {"A-27", "6th hour ADA"}, {"A-31", "6th hour ADA"},
                {"A-33", "Pupil Hours for 7th Hour"}, {"A-34", "Pupil Hours for 8th Hour"},
                {"B-9", "ADA included in line B-1 (ROC/P)"}, {"B-11", "ADA - included in Line B-7 (Adults)"},
                {"B-2", "Classroom-based ADA included in line B-1"}};
            // The lookup uses at(), which throws for a line that is not in the map. A case that
            // brings in a new line therefore needs a caption entry as well.
            EXPECT_EQ(row.caption, captions.at(row.lineName)) << c.what;
        }
    }
}

// ------------------------------------------------------------------ section D

Cells track(int number, Cells cells) {
    // The parameter is a copy, so the caller's cells stay as they were. The number goes in front,
    // which leaves the caller's own cells in the later position. It is stored as a 16-bit value.
    cells.insert(cells.begin(), {"TrackNumber", Value(int16_t(number))});
    return cells;
}

// Takes the letter the engine is expected to print, not the track number, so the mapping from
// number to letter stays visible in the cases.
std::string trackDays(char letter) { return std::string("D-2 A E NumberOfSchDaymT: ") + kDays + " Track - " + letter; }

TEST(ValidateSciCs, DaysOfOperation) {
    // Track number 0 marks a single-track charter, whose days are in NumberOfSchDayST and reported
    // on D-1. Other numbers use NumberOfSchDayMT and line D-2.
    struct Case {
        const char* what;
        // The tracks belonging to the one form of the case, in insertion order; may be empty.
        std::vector<Cells> tracks;
        Rows expected;
    };
    // The D-1 message carries no track letter, unlike the D-2 one.
    const std::string single = std::string("D-1 A E NumberOfSchDayST: ") + kDays;
    // The limits are tested on both sides: 1 and 365 pass, while 0, 0.5, -3 and 366 fail, and a
    // Null is not judged. Numbers 1 to 4 print as A to D; -1, 5 and 6 print as E. Track -1 is used
    // because a row has to sort below 0 to be read before the single-track row. In the case where
    // that row comes first, 9 against 5 and the later track with 0 days would both be errors if
    // they were read.
    const Case cases[] = {
        {"no track rows", {}, {}},
        {"single track, 0 days", {track(0, {{"NumberOfSchDayST", n(0)}})}, {single}},
        {"single track, 1 day", {track(0, {{"NumberOfSchDayST", n(1)}})}, {}},
        {"single track, 365 days", {track(0, {{"NumberOfSchDayST", n(365)}})}, {}},
        {"single track, 366 days", {track(0, {{"NumberOfSchDayST", n(366)}})}, {single}},
        {"single track, half a day", {track(0, {{"NumberOfSchDayST", n(0.5)}})}, {single}},
        {"single track, -3 days", {track(0, {{"NumberOfSchDayST", n(-3)}})}, {single}},
        {"single track, Null days", {track(0, {{"NumberOfSchDayST", Value::null()}})}, {}},
        {"the single-track row ends the check: its programs and later tracks are not read",
         {track(0, {{"NumberOfSchDayST", n(180)}, {"CtySchlTutFund", n(5)}, {"ClassCtySchlTutFund", n(9)}}),
          track(1, {{"NumberOfSchDayMT", n(0)}})},
         {}},
        {"a track row before the single-track row is tested in full",
         {track(-1, {{"NumberOfSchDayMT", n(0)}}), track(0, {{"NumberOfSchDayST", n(0)}})},
         {trackDays('E'), single}},
        {"track B without days", {track(2, {{"NumberOfSchDayMT", n(0)}})}, {trackDays('B')}},
        {"track B, 365 days", {track(2, {{"NumberOfSchDayMT", n(365)}})}, {}},
        {"tracks A and D, 366 days", {track(1, {{"NumberOfSchDayMT", n(366)}}), track(4, {{"NumberOfSchDayMT", n(366)}})},
         {trackDays('A'), trackDays('D')}},
        {"tracks 5 and 6 are both E",
         {track(5, {{"NumberOfSchDayMT", n(0)}}), track(6, {{"NumberOfSchDayMT", n(0)}})},
         {trackDays('E'), trackDays('E')}},
    };
    for (const auto& c : cases) {
        AttendanceFixture fx;
        // The form row is made of the fixture's default values. The track rows below name no keys
        // either, and that is what ties them to this form.
        fx.add("SCICS", {});
        for (const auto& t : c.tracks) fx.add("SCICSTRACK", t);
        auto errors = check(fx);
        EXPECT_EQ(described(*errors), c.expected) << c.what;
        for (const auto& row : readErrorRows(*errors)) {
            EXPECT_EQ(row.caption, "Number of school days from July 1 through June 30");
            // The default keys, the same for D-1 and D-2 rows: a track row is reported under its
            // form, with nothing in the keys to tell the track. Only the letter in the message
            // does that.
            EXPECT_EQ(row.keys(), "2003/2/7/10001/0");
            EXPECT_EQ(row.tableName, "SciCs");
        }
    }
}

TEST(ValidateSciCs, EachProgramOfEachTrack) {
    struct Program {
        // The odd line of the program; its classroom-based part is on the next line, so 3 stands
        // for the pair D-3 and D-4.
        int line;
        // Column of the program. The classroom-based column has the same name with "Class" in
        // front, and the loop below relies on this for both.
        const char* column;
        const char* caption;
    };
    // Must stay in the engine's order of checking, because the results are compared with this
    // table by index.
    const Program programs[] = {
        {3, "CtySchlTutFund", "County School Tuition Fund"},
        {5, "JuvHallsHomes", "Juvenile halls, Homes and Camps"},
        {7, "CtyGrpHome", "County Group Home and Institution Pupils"},
        {9, "CommSchlProbation",
         "Community Schools Pupils - Probation referred or on probation or parole [E.C. 1981(c)(1) and (2) and E.C. "
         "1982]"},
        {11, "CommSchlPup", "Community Schools Pupils - Pupils expelled under E.C. 48915(c), E.C. 1981(c)(3), and 1982.5"},
        {13, "CommSchlPupHomeless", "Community Schools Pupils - Homeless [E.C. 1981(d)]"},
        {15, "Opportunity", "Opportunity Schools and Full-day Opportunity Classes"},
        {17, "SpecializedSchool", "Specialized Schools"},
        {19, "Technical", "Technical, Agricultural and Natural Resource COnservation Schools"},
        {21, "CalSafe", "Cal-SAFE"},
        {23, "CDSMandExp", "Community Day School - Mandatory Expelled"},
        {25, "CDSAllOtherPupil", "Community Day School - All other pupils"},
        {27, "CDSMandExp5thHr", "Community Day School - Mandatory expelled - 5th hour ADA"},
        {29, "CDSMandExp6thHr", "Community Day School - Mandatory expelled - 6th hour ADA"},
        {31, "CDSAllOtherPupil5thHr", "Community Day School - all other - 5th hour ADA"},
        {33, "CDSAllOtherPupil6thHr", "Community Day School - all other - 6th hour ADA"},
        {35, "ROCP", "Regional Occupational Centers/Programs[E.C. 52314.5]"},
        {37, "AdultsCorr", "Adults in Correctional Facilities [E.C. 1909]"},
        {39, "HandicappedAdults", "Handicapped Adults [E.C. 52616.21]"},
        {41, "Adults", "Adults [E.C. 52616.21]"},
        {43, "CalWorksROCP", "CalWORKS ROC/P ADA"},
        {45, "CalWorksAdults", "CalWORKS Adult ADA"},
    };
    // Track C breaks every program by a hundredth; track E holds them equal; track A has Nulls.
    AttendanceFixture fx;
    // The form itself has no figures, so sections A and B add no rows to the count below.
    fx.add("SCICS", {});
    // The 180 days on each of the three tracks satisfy the days rule, which leaves the program
    // rules as the only possible source of errors.
    Cells broken = {{"TrackNumber", Value(int16_t{3})}, {"NumberOfSchDayMT", n(180)}};
    Cells equal = {{"TrackNumber", Value(int16_t{5})}, {"NumberOfSchDayMT", n(180)}};
    Cells nulls = {{"TrackNumber", Value(int16_t{1})}, {"NumberOfSchDayMT", n(180)}};
    // Decides which side of the pair is Null on track A and flips after each program. The first
    // program has Null against a classroom figure of 1, the second has 1 against a Null classroom
    // figure, and so on, so both positions of a Null are covered in one track.
    bool nullProgram = true;
    for (const auto& p : programs) {
        broken.push_back({p.column, n(12.5)});
        // One hundredth above the program's 12.5, the smallest step used in these figures; the
        // equal track has 12.5 on both sides.
        broken.push_back({std::string("Class") + p.column, n(12.51)});
        equal.push_back({p.column, n(12.5)});
        equal.push_back({std::string("Class") + p.column, n(12.5)});
        nulls.push_back({nullProgram ? std::string(p.column) : std::string("Class") + p.column, Value::null()});
        nulls.push_back({nullProgram ? std::string("Class") + p.column : std::string(p.column), n(1)});
        nullProgram = !nullProgram;
    }
    fx.add("SCICSTRACK", broken);
    fx.add("SCICSTRACK", equal);
    // This track sorts first by its number although it is added last, so a wrong error from its
    // Nulls would show up at the head of the results.
    fx.add("SCICSTRACK", nulls);
    auto found = readErrorRows(*check(fx));
    // One error per program, which means that tracks A and E contributed none. The loop below
    // indexes programs by the position in found, so the sizes have to match before it starts.
    ASSERT_EQ(found.size(), std::size(programs));
    for (size_t i = 0; i < found.size(); ++i) {
        const auto& p = programs[i];
        EXPECT_EQ(described(found[i]), "D-" + std::to_string(p.line) + " A E " + p.column + ": Line D-" +
                                           std::to_string(p.line + 1) + " must be less than or equal to line D-" +
                                           std::to_string(p.line) + " Track - C");
        EXPECT_EQ(found[i].caption, p.caption);
    }
    // The second form of the line name pads the number to three digits, so D-3 becomes D-003.
    EXPECT_EQ(found[0].lineName2, "D-003");
}

TEST(ValidateSciCs, TracksComeInTheirOrderAndOnlyOfTheFormsYear) {
    AttendanceFixture fx;
    fx.add("SCICS", {});
    // The second form differs from the first in its year only, so nothing but the year can
    // separate their tracks.
    fx.add("SCICS", {{"FISCAL_YEAR", Value(int32_t{2002})}});
    // Track 4 is added before track 2, yet B is expected before D below. The rows must therefore
    // come sorted by track number and not in the order of insertion.
    for (int number : {4, 2})
        fx.add("SCICSTRACK", track(number, {{"NumberOfSchDayMT", n(200)}, {"CtySchlTutFund", n(1)},
                                            {"ClassCtySchlTutFund", n(2)}}));
    // Last year's tracks of the charter are last year's concern.
    fx.add("SCICSTRACK", track(1, {{"FISCAL_YEAR", Value(int32_t{2002})}, {"NumberOfSchDayMT", n(0)}}));
    // The trailing space joins directly to the "Track - " part added below.
    const std::string message = "Line D-4 must be less than or equal to line D-3 ";
    // The two forms are validated in separate calls, so that an error can be put down to one of
    // them. Track A is absent here although its 0 days would be an error.
    EXPECT_EQ(described(*check(fx, "WHERE FISCAL_YEAR = 2003")),
              (Rows{"D-3 A E CtySchlTutFund: " + message + "Track - B", "D-3 A E CtySchlTutFund: " + message + "Track - D"}));
    // The same charter's earlier form sees its own track only: one error for A, and neither B nor
    // D.
    EXPECT_EQ(described(*check(fx, "WHERE FISCAL_YEAR = 2002")), Rows{trackDays('A')});
}

TEST(ValidateSciCs, SectionsAAndBComeFirstThenTheTracks) {
    AttendanceFixture fx;
    // Period 3 is set on purpose to differ from the fixture's default of 2. ClassROCPHigh at 1
    // with ROCPHigh left at zero gives the one error in section B.
    fx.add("SCICS", {{"PERIOD_ID", Value(int32_t{3})}, {"ClassROCPHigh", n(1)}});
    fx.add("SCICSTRACK", track(0, {{"PERIOD_ID", Value(int32_t{3})}, {"NumberOfSchDayST", n(0)}}));
    // The track rows of another period are not this form's.
    fx.add("SCICSTRACK", track(0, {{"NumberOfSchDayST", n(0)}}));
    auto found = readErrorRows(*check(fx));
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(described(found[0]), "B-2 B E ClassROCPHigh: Line B-2 must be less than or equal to line B-1");
    EXPECT_EQ(described(found[1]), std::string("D-1 A E NumberOfSchDayST: ") + kDays);
    // The period in the keys is the form's 3, so the D-1 error is reported for this form and not
    // under the default period.
    EXPECT_EQ(found[1].keys(), "2003/3/7/10001/0");
    EXPECT_EQ(textOf(found[1].formNo), "55");
}

TEST(ValidateSciCs, FailuresEndInTheTrapRow) {
    // A failure inside the validation does not reach the caller as an exception. It is turned into
    // one more error row with this fixed line and field, after the rows already written.
    const std::string trap = std::string("A-1 A E Sci_Cs: ") + kUnexpected;
    // The B-2 error that each case sets up. Whether it appears shows how far the checks got before
    // the failure.
    const std::string section = "B-2 B E ClassROCPHigh: Line B-2 must be less than or equal to line B-1";
    struct Case {
        const char* what;
        const char* sql;
        Rows expected;
    };
    // Without the track table, sections A and B are finished before the query fails, so the B-2
    // row survives. ClassCalWorksAdults belongs to the last program, so the days error and the D-3
    // error of track A are written before its absence is met. ClassAllOtherPupilsHigh is needed
    // for A-24, which comes before B-2, so there the trap row stands alone.
    const Case cases[] = {
        {"no track table", "DROP TABLE SCICSTRACK;", {section, trap}},
        {"a track column missing: the rows of that track before it stay",
         "ALTER TABLE SCICSTRACK DROP COLUMN ClassCalWorksAdults;",
         {section, trackDays('A'), "D-3 A E CtySchlTutFund: Line D-4 must be less than or equal to line D-3 Track - A",
          trap}},
        {"a section A column missing", "ALTER TABLE SCICS DROP COLUMN ClassAllOtherPupilsHigh;", {trap}},
    };
    for (const auto& c : cases) {
        // The statement goes to the constructor so that the schema is already changed when the
        // rows are added.
        AttendanceFixture fx(c.sql);
        fx.add("SCICS", {{"ClassROCPHigh", n(1)}});
        // With the table dropped there is nothing to insert into, and the test would fail in its
        // own setup. The track has two faults, 0 days and 1 against 0 on D-3, to leave two rows
        // ahead of the trap.
        if (std::string(c.sql).find("DROP TABLE") == std::string::npos)
            fx.add("SCICSTRACK", track(1, {{"NumberOfSchDayMT", n(0)}, {"ClassCtySchlTutFund", n(1)}}));
        auto found = readErrorRows(*check(fx));
        Rows got;
        for (const auto& row : found) got.push_back(described(row));
        EXPECT_EQ(got, c.expected) << c.what;
        // The trap row carries no form keys; dashes stand in the five places, whichever check
        // failed.
        EXPECT_EQ(found.back().keys(), "-/-/-/-/-");
        EXPECT_LE(found.back().whereClause.size(), 50u);
    }
    // No row: no query, so no failure either.
    AttendanceFixture empty("DROP TABLE SCICSTRACK;");
    // The track table is gone here too, but with no form row the engine has no reason to query it,
    // so not even the trap row is expected. The result is still a recordset, an empty one rather
    // than null.
    auto errors = check(empty);
    ASSERT_NE(errors, nullptr);
    EXPECT_EQ(errors->recordCount(), 0);
}

}  // namespace

}  // namespace validate_scics_test
