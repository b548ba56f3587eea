// Charter revenue-limit attendance rules, through the loaded validation engine: the days of
// operation and track sums of section C (by period, ceased operation and single or multi track,
// against the second period's report) and the classroom-based and enrollment lines of section A.
#include <gtest/gtest.h>

#include <optional>

#include "engines/interface/convert.h"
#include "support/validate_att_fixture.h"

namespace validate_att_cs_rl_test {

namespace {

using corvanta::Params;
using corvanta::Recordset;
using corvanta::Value;
using corvanta::testing::AttendanceFixture;
using corvanta::testing::Cells;
using corvanta::testing::described;
using corvanta::testing::readErrorRows;

using Rows = std::vector<std::string>;

using corvanta::testing::kUnexpected;
// The expected strings hold the whole text that described() builds for an error row and are
// compared by equality. Spelling and letter case count: the message says NumberOfSchDaySt, while
// the cell set in the tests is NumberOfSchDayST.
constexpr const char* kSingleTrackDays =
    "C-1 A E NumberOfSchDaySt: Number of school days cannot equal zero nor exceed the number of days in a year";
// Expected for a charter with OptionDay 1, at P-1, P-2 and Annual alike. An operating charter at
// Annual gets the longer kTrackDays instead, so the two texts tell which branch the engine took.
constexpr const char* kTrackDaysCeased =
    "C-2 A E NumberOfSchDayMt: Number of school days cannot equal zero nor exceed the number of days in a year";
constexpr const char* kTrackDays =
    "C-2 A E NumberOfSchDayMt: Number of school days cannot equal zero nor exceed the number of days in a year (For "
    "each individual Track if any ADA Reported at P-2 > 0), Can be Zero if no P-2 ADA Reported";
// Shared stem of the C-3 sum message. When the second period itself is checked the text ends here;
// at Annual the tests append kSecondPeriod, because the sections compared then come from two
// different rows.
constexpr const char* kKinderSum =
    "C-3 A E AKADA(1): The sum of ADA reported on line C-3 for all Tracks must equal the ADA on lines A-1 + A-26";
// The leading space matters, since the suffix is glued straight onto a sum message.
constexpr const char* kSecondPeriod = " reported for the second period";

using corvanta::testing::n;

// The check of the charter's row of `period` as its screen asks for it.
std::unique_ptr<Recordset> check(AttendanceFixture& fx, int period, std::optional<Value> singleTrack = Value(false)) {
    // A fresh parameter set for each call, so no mode carries over from one check to the next.
    Params params;
    // An empty optional leaves SingleTrack out altogether, which the engine treats differently
    // from false: without the parameter it returns no recordset at all.
    if (singleTrack) params.Add("SingleTrack", *singleTrack);
    // The filter is the period alone, so every charter and year stored for that period is
    // validated together. Tests that need one charter out of many run their own query by
    // SCHOOL_ID. A period without rows gives an empty recordset, not a failure.
    auto rows = fx.rows("SELECT * FROM ATT_CS_RL WHERE PERIOD_ID = " + std::to_string(period));
    return fx.validate("ATT_CS_RL", *rows, &params);
}

// The cells come in by value, so adding the period changes a copy, and shared constants such as
// kFaultyTracks can be passed again and again.
Cells at(int period, Cells cells) {
    cells.insert(cells.begin(), {"PERIOD_ID", Value(int32_t(period))});
    return cells;
}

// Section C as the rules would find fault with it: no single-track days, track B in use without
// school days, track A's classroom-based kindergarten above its total.
const Cells kFaultyTracks = {{"NumberOfSchDayST", n(0)}, {"BKADA", n(10)}, {"AKClassADA", n(1)}};
// AKClassADA is 1 in kFaultyTracks while AKADA is not given and counts as zero, so 1 against 0
// breaks the rule for track A.
constexpr const char* kTrackAClassroom =
    "C-4 A E AKClassADA: Line C-4 must be less than or equal to line C-3 (Track A)";

// Runs the same faulty tracks through combinations of period, OptionDay and mode, so that a
// difference in the rows can come only from these three. An operating charter gets no section C
// rows at P-1 or P-2; a ceased one gets them in every period, but at P-1 without the sums.
TEST(ValidateAttCsRl, SectionCByPeriodCeasedOperationAndTrackMode) {
    struct Case {
        const char* what;
        int period;
        int optionDay;
        bool singleTrack;
        Rows expected;
    };
    // At P-2 the row is compared with its own section A, so the message has no suffix; the Annual
    // cases below add kSecondPeriod to this string.
    const std::string sumAtP2 = std::string(kKinderSum);
    const Case cases[] = {
        {"P-1, operating, single", 1, 0, true, {}},
        {"P-1, operating, multi", 1, 0, false, {}},
        {"P-2, operating, multi", 2, 0, false, {}},
        {"P-1, ceased, single: C-1 alone", 1, 1, true, {kSingleTrackDays}},
        {"P-1, ceased, multi: no second-period sums", 1, 1, false, {kTrackAClassroom, kTrackDaysCeased}},
        {"P-2, ceased, single", 2, 1, true, {kSingleTrackDays}},
        {"P-2, ceased, multi: sums against the row itself", 2, 1, false, {sumAtP2, kTrackAClassroom, kTrackDaysCeased}},
        {"Annual, single", 3, 0, true, {kSingleTrackDays}},
        {"Annual, multi", 3, 0, false, {sumAtP2 + kSecondPeriod, kTrackAClassroom, kTrackDays}},
        {"Annual, ceased, multi", 3, 1, false, {sumAtP2 + kSecondPeriod, kTrackAClassroom, kTrackDaysCeased}},
    };
    // The second period matches the tracks but for kindergarten, which no track reports.
    const Cells secondPeriod = {{"ELEM_REGSCHL_KINDER", n(1)}, {"AdaClassEK", n(1)}};
    // In the cases with sums, C-3 adds up to 10 (BKADA) against ELEM_REGSCHL_KINDER 1 and is
    // reported, while C-4 adds up to 1 (AKClassADA) against AdaClassEK 1 and stays silent.
    // AdaClassEK 1 does not exceed kindergarten 1 either, so section A adds no row of its own.
    for (const auto& c : cases) {
        AttendanceFixture fx;
        // A copy for each case, because OptionDay and perhaps the second-period cells are appended
        // to it.
        Cells faulty = kFaultyTracks;
        faulty.push_back({"OptionDay", Value(int32_t(c.optionDay))});
        // When P-2 is the period under check, its section A cells must sit in the faulty row
        // itself; a separate row would give the charter two second periods. For P-1 and Annual
        // they go into a row of their own. It is there at P-1 too, which shows that the missing
        // sums are a rule and not a lack of data.
        if (c.period == 2) faulty.insert(faulty.end(), secondPeriod.begin(), secondPeriod.end());
        else fx.add("ATT_CS_RL", at(2, secondPeriod));
        fx.add("ATT_CS_RL", at(c.period, faulty));
        auto errors = check(fx, c.period, Value(c.singleTrack));
        // Stops the test before the null pointer would be dereferenced on the next line.
        ASSERT_NE(errors, nullptr) << c.what;
        EXPECT_EQ(described(*errors), c.expected) << c.what;
    }
}

// The accepted range is 1 to 365 with both ends included. 0.5 fails although it is neither zero
// nor above 365, and a negative count fails as well, unlike the count of a track. Null is let
// through.
TEST(ValidateAttCsRl, SingleTrackSchoolDays) {
    struct Case {
        Value days;
        bool fails;
    };
    const Case cases[] = {{n(0), true}, {n(1), false}, {n(365), false}, {n(366), true}, {n(-5), true},
                          {n(0.5), true}, {Value::null(), false}};
    for (const auto& c : cases) {
        AttendanceFixture fx;
        // The tracks are not looked at in single-track mode.
        fx.add("ATT_CS_RL", at(3, {{"NumberOfSchDayST", c.days}, {"CKADA", n(4)}, {"CKClassADA", n(9)}}));
        // In multi-track mode the CKClassADA of 9 over a CKADA of 4 would give a C-4 row, so an
        // exact match on the C-1 row alone proves that the tracks were skipped.
        auto errors = check(fx, 3, Value(true));
        EXPECT_EQ(described(*errors), c.fails ? Rows{kSingleTrackDays} : Rows{}) << textOf(c.days);
        // lineName2 is the line number padded to three digits, "C-001", where the described text
        // has "C-1". Both forms are checked, since they are separate fields of the row.
        if (c.fails) {
            const auto row = readErrorRows(*errors).at(0);
            EXPECT_EQ(row.caption, "Number of school days from July 1 through June 30");
            EXPECT_EQ(row.lineName2, "C-001");
        }
    }
}

// A track reports ADA in a grade span and has no school days, or more than 365: one C-2 row after
// all tracks, however many tracks are at fault. A negative count passes here.
TEST(ValidateAttCsRl, TrackSchoolDays) {
    // Cells not named in a case count as zero. A track given ADA but no day count therefore has
    // zero school days and is at fault.
    struct Case {
        const char* what;
        Cells cells;
        Rows expected;
    };
    // Whether a track is in use depends on its total ADA being above zero. BKClassADA 5 alone
    // breaks C-4 but brings no C-2 row, and CKADA -2 leaves track C out of use despite its zero
    // days; there -3 is not above -2, so C-4 is quiet too.
    const Case cases[] = {
        {"track B in use without days", {{"BKADA", n(10)}, {"BNumberOfSchDayMT", n(0)}}, {kTrackDays}},
        {"366 days", {{"BG4to6ADA", n(10)}, {"BNumberOfSchDayMT", n(366)}}, {kTrackDays}},
        {"365 days", {{"BG4to6ADA", n(10)}, {"BNumberOfSchDayMT", n(365)}}, {}},
        {"a negative count", {{"BG9to12ADA", n(10)}, {"BNumberOfSchDayMT", n(-1)}}, {}},
        {"a Null count", {{"EG7to8ADA", n(10)}, {"ENumberOfSchDayMT", Value::null()}}, {}},
        {"two tracks at fault, one row",
         {{"AKADA", n(1)}, {"DG1to3ADA", n(2)}, {"ANumberOfSchDayMT", n(0)}, {"DNumberOfSchDayMT", n(400)}},
         {kTrackDays}},
        {"only classroom-based ADA: not in use, but above its total",
         {{"BKClassADA", n(5)}},
         {"C-4 A E BKClassADA: Line C-4 must be less than or equal to line C-3 (Track B)"}},
        {"negative ADA does not put a track in use", {{"CKADA", n(-2)}, {"CKClassADA", n(-3)}}, {}},
    };
    for (const auto& c : cases) {
        // No second-period row is stored, so the sums of the tracks cannot add rows to the
        // expected ones.
        AttendanceFixture fx;
        fx.add("ATT_CS_RL", at(3, c.cells));
        EXPECT_EQ(described(*check(fx, 3)), c.expected) << c.what;
    }
    // The same track B fault at P-1 with OptionDay 1: the rule now runs outside Annual and answers
    // with the shorter text.
    AttendanceFixture ceased;
    ceased.add("ATT_CS_RL", at(1, {{"OptionDay", Value(int32_t{1})}, {"BKADA", n(10)}}));
    EXPECT_EQ(described(*check(ceased, 1)), Rows{kTrackDaysCeased});
}

// The five tracks of a line added up against the resident and non-resident lines of section A of
// the second period, exactly.
TEST(ValidateAttCsRl, TrackSumsAgainstTheSecondPeriod) {
    // An empty secondPeriod means that the charter has no P-2 row, which is not the same as a P-2
    // row full of zeros: the first drops the sums, the second is compared.
    struct Case {
        const char* what;
        Cells annual;
        std::optional<Cells> secondPeriod;
        Rows expected;
    };
    // Tracks A and B get valid day counts so that their ADA does not raise a C-2 row next to the
    // sum under test.
    const Cells days = {{"ANumberOfSchDayMT", n(180)}, {"BNumberOfSchDayMT", n(180)}};
    // The helper has to be called by its qualified name, because inside the lambda the plain name
    // "with" would mean the lambda itself.
    auto with = [&](const Cells& cells) { return corvanta::testing::with(cells, days); };
    const std::string kinder = std::string(kKinderSum) + kSecondPeriod;
    // 60 + 40 equals 70 + 30, but 100 against 100.01 is reported, so there is no tolerance of a
    // hundredth. 10.1 + 20.2 and 15.15 + 15.15 are both 30.3 in decimal; binary doubles cannot
    // hold these values exactly and could make the sums differ. A Null on either side drops the
    // comparison: 60 plus Null against 1 gives no row.
    const Case cases[] = {
        {"60 + 40 against 70 + 30", with({{"AKADA", n(60)}, {"BKADA", n(40)}}),
         Cells{{"ELEM_REGSCHL_KINDER", n(70)}, {"NRES_ELEM_KINDER", n(30)}}, {}},
        {"60 + 40 against 70 + 30.01", with({{"AKADA", n(60)}, {"BKADA", n(40)}}),
         Cells{{"ELEM_REGSCHL_KINDER", n(70)}, {"NRES_ELEM_KINDER", n(30.01)}}, {kinder}},
        {"hundredths add up exactly", with({{"AKADA", n(10.1)}, {"BKADA", n(20.2)}}),
         Cells{{"ELEM_REGSCHL_KINDER", n(15.15)}, {"NRES_ELEM_KINDER", n(15.15)}}, {}},
        {"no second-period row: no sums", with({{"AKADA", n(60)}}), std::nullopt, {}},
        {"a Null track column", with({{"AKADA", n(60)}, {"CKADA", Value::null()}}),
         Cells{{"ELEM_REGSCHL_KINDER", n(1)}}, {}},
        {"a Null second-period column", with({{"AKADA", n(60)}}), Cells{{"NRES_ELEM_KINDER", Value::null()}}, {}},
    };
    for (const auto& c : cases) {
        AttendanceFixture fx;
        fx.add("ATT_CS_RL", at(3, c.annual));
        // Added only where the case has one. check() selects period 3, so the P-2 rows are never
        // validated themselves and serve just as the other side of the comparison.
        if (c.secondPeriod) fx.add("ATT_CS_RL", at(2, *c.secondPeriod));
        // Another charter's and another year's second period are not this charter's.
        fx.add("ATT_CS_RL", at(2, {{"SCHOOL_ID", Value(int32_t{9})}, {"ELEM_REGSCHL_KINDER", n(100)}}));
        // The case without a P-2 row depends on these two strangers: if the lookup ignored the
        // charter or the year, 60 would be compared with 100 and a C-3 row would appear.
        fx.add("ATT_CS_RL", at(2, {{"FISCAL_YEAR", Value(int32_t{2002})}, {"ELEM_REGSCHL_KINDER", n(100)}}));
        EXPECT_EQ(described(*check(fx, 3)), c.expected) << c.what;
    }
}

// Puts 0.5 into one section A cell of the second period at a time and leaves every track at zero,
// so exactly one sum differs. The cases switch between resident and non-resident cells, which
// shows that both are part of the totals.
TEST(ValidateAttCsRl, EveryTrackSumLine) {
    struct Case {
        const char* resident;  // one ADA of the second period that no track reports
        const char* caption;
        const char* row;
    };
    // The columns differ by line: C-12 is reported in column B, and so are the high school lines
    // of section A, while C-11 is reported in column A.
    const Case cases[] = {
        {"ELEM_REGSCHL_KINDER", "Kindergarten", kKinderSum},
        {"AdaNonResClassEK", "Classroom-based",
         "C-4 A E AdaClassEK(1): The sum of ADA reported on line C-4 for all Tracks must equal the ADA on lines A-2 + A-27"},
        {"ELEM_REGSCHL_GRADE1TO3", "Grades 1 - 3",
         "C-5 A E AG1to3ADA(1): The sum of ADA reported on line C-5 for all Tracks must equal the ADA on lines A-3 + A-28"},
        {"AdaClassE1to3", "Classroom-based",
         "C-6 A E AG1to3ClassADA(1): The sum of ADA reported on line C-6 for all Tracks must equal the ADA on lines A-4 "
         "+ A-29"},
        {"NRES_ELEM_GRADE4TO6", "Grades 4 - 6",
         "C-7 A E AG4to6ADA(1): The sum of ADA reported on line C-7 for all Tracks must equal the ADA on lines A-5 + A-30"},
        {"AdaNonResClassE4to6", "Classroom-based",
         "C-8 A E AG4to6ClassADA(1): The sum of ADA reported on line C-8 for all Tracks must equal the ADA on lines A-6 "
         "+ A-31"},
        {"ELEM_REGSCHL_GRADE7TO8", "Grades 7-8",
         "C-9 A E AG7to8ADA(1): The sum of ADA reported on line C-9 for all Tracks must equal the ADA on lines A-7 + A-32"},
        {"AdaClassE7to8", "Classroom-based",
         "C-10 A E AG7to8ClassADA(1): The sum of ADA reported on line C-10 for all Tracks must equal the ADA on lines "
         "A-8 + A-33"},
        {"NRES_HIGH_GRADE9TO12", "Grades 9 - 12",
         "C-11 A E AG9to12ADA(1): The sum of ADA reported on line C-11 for all Tracks must equal the ADA on lines A-9 + "
         "A-34"},
        {"AdaClassH9to12", "Classroom-based",
         "C-12 B E AG9to12ClassADA(1): The sum of ADA reported on line C-12 for all Tracks must equal the ADA on lines "
         "A-10 + A-35"},
    };
    for (const auto& c : cases) {
        AttendanceFixture fx;
        // A classroom-based cell of 0.5 over an empty total would break a section A rule in this
        // P-2 row. It adds nothing here, because only the Annual row is checked.
        fx.add("ATT_CS_RL", at(2, {{c.resident, n(0.5)}}));
        // An Annual row with nothing but its period: the zeros of its tracks are what the 0.5 is
        // compared with.
        fx.add("ATT_CS_RL", at(3, {}));
        auto found = readErrorRows(*check(fx, 3));
        // Guards the access to found[0] and also proves that the one cell touches no other line.
        ASSERT_EQ(found.size(), 1u) << c.resident;
        EXPECT_EQ(described(found[0]), c.row + std::string(kSecondPeriod));
        EXPECT_EQ(found[0].caption, c.caption) << c.resident;
    }
}

// Each classroom-based line is compared with the line above it within the same track. Equal values
// pass and an excess of 0.01 is enough to fail.
TEST(ValidateAttCsRl, ClassroomBasedAdaOfEachTrack) {
    struct Case {
        Cells cells;
        Rows expected;
    };
    // Track C has 180 days because its CKADA of 5 puts it in use. The later cases need no days,
    // since classroom-based ADA alone does not. In the third case track E is silent because its
    // total is Null, while A, B and D are compared with zero and reported in track order.
    const Case cases[] = {
        {{{"CKADA", n(5)}, {"CKClassADA", n(5)}, {"CNumberOfSchDayMT", n(180)}}, {}},
        {{{"CKADA", n(5)}, {"CKClassADA", n(6)}, {"CNumberOfSchDayMT", n(180)}},
         {"C-4 A E CKClassADA: Line C-4 must be less than or equal to line C-3 (Track C)"}},
        {{{"AG1to3ClassADA", n(1)}, {"BG4to6ClassADA", n(1)}, {"DG7to8ClassADA", n(1)}, {"EG9to12ClassADA", n(1)},
          {"EG9to12ADA", Value::null()}},
         {"C-6 A E AG1to3ClassADA: Line C-6 must be less than or equal to line C-5 (Track A)",
          "C-8 A E BG4to6ClassADA: Line C-8 must be less than or equal to line C-7 (Track B)",
          "C-10 A E DG7to8ClassADA: Line C-10 must be less than or equal to line C-9 (Track D)"}},
        {{{"EG9to12ClassADA", n(0.01)}},
         {"C-12 B E EG9to12ClassADA: Line C-12 must be less than or equal to line C-11 (Track E)"}},
    };
    for (const auto& c : cases) {
        AttendanceFixture fx;
        fx.add("ATT_CS_RL", at(3, c.cells));
        auto errors = check(fx, 3);
        EXPECT_EQ(described(*errors), c.expected);
        // The caption names the including line, one below the reported number: "C-4" loses its
        // first two characters, 4 - 1 is 3, and the caption must end in "C-3". The same step takes
        // "C-12" to "C-11".
        for (const auto& row : readErrorRows(*errors))
            EXPECT_EQ(row.caption, "Classroom-based ADA included in line C-" + std::to_string(std::stoi(row.lineName.substr(2)) - 1));
    }
}

// Sums, then each track's lines, then the school days, then section A.
TEST(ValidateAttCsRl, RowsComeInTheOrderOfTheForm) {
    // One row breaks rules of every group. Among the sums, C-3 is 1 against 0 (DKADA), C-4 is 1
    // against 0 (BKClassADA), C-6 is 0 against 1 (the P-2 cell) and C-12 is 1 against 0
    // (AG9to12ClassADA).
    AttendanceFixture fx;
    fx.add("ATT_CS_RL", at(2, {{"AdaClassE1to3", n(1)}}));
    fx.add("ATT_CS_RL", at(3, {{"BKClassADA", n(1)}, {"AG9to12ClassADA", n(1)}, {"DKADA", n(1)},
                               {"AdaClassEK", n(2)}, {"HIGH_REGSCHL_GRADE9TO12", n(3)}}));
    // Tracks come before lines in the order: C-12 of track A stands ahead of C-4 of track B. Track
    // D then has ADA without days, AdaClassEK 2 exceeds an empty A-1, and the enrollment of zero
    // is below the 3 of line A-9.
    EXPECT_EQ(described(*check(fx, 3)),
              (Rows{std::string(kKinderSum) + kSecondPeriod,
                    "C-4 A E AdaClassEK(1): The sum of ADA reported on line C-4 for all Tracks must equal the ADA on "
                    "lines A-2 + A-27" + std::string(kSecondPeriod),
                    "C-6 A E AG1to3ClassADA(1): The sum of ADA reported on line C-6 for all Tracks must equal the ADA on "
                    "lines A-4 + A-29" + std::string(kSecondPeriod),
                    "C-12 B E AG9to12ClassADA(1): The sum of ADA reported on line C-12 for all Tracks must equal the ADA "
                    "on lines A-10 + A-35" + std::string(kSecondPeriod),
                    "C-12 B E AG9to12ClassADA: Line C-12 must be less than or equal to line C-11 (Track A)",
                    "C-4 A E BKClassADA: Line C-4 must be less than or equal to line C-3 (Track B)", kTrackDays,
                    "A-2 A E AdaClassEK(2): Line A-2 must be less than or equal to line A-1",
                    "A-25 B E HIGH_GRADE1TO12_CUM_ENROLL: High cumulative enrollment on line A-25 must be greater than "
                    "or equal to line A-9"}));
}

// Only true chooses the single track; the number 1 does not.
TEST(ValidateAttCsRl, OnlyTrueChoosesTheSingleTrack) {
    // The parameter is tried as boolean, number and text, since a Value can hold each of them.
    // Whatever is not the boolean true ends in multi-track mode and is no error.
    struct Case {
        Value singleTrack;
        Rows expected;
    };
    const Case cases[] = {{Value(true), {kSingleTrackDays}},
                          {Value(false), {kTrackDays}},
                          {Value(int32_t{1}), {kTrackDays}},
                          {Value("Yes"), {kTrackDays}}};
    for (const auto& c : cases) {
        AttendanceFixture fx;
        // Both modes have a fault waiting, C-1 through the zero single-track count and C-2 through
        // track B. The one row that comes back therefore names the mode that was chosen.
        fx.add("ATT_CS_RL", at(3, {{"NumberOfSchDayST", n(0)}, {"BKADA", n(10)}}));
        EXPECT_EQ(described(*check(fx, 3, c.singleTrack)), c.expected) << textOf(c.singleTrack);
    }
}

// Checks every pair of a classroom-based line and the line that includes it, for residents and
// non-residents, in all three periods. Unlike section C, these rules also apply to an operating
// charter at P-1 and P-2.
TEST(ValidateAttCsRl, ClassroomBasedLinesOfSectionA) {
    struct Case {
        const char* classroom;
        const char* including;
        const char* row;
    };
    const Case cases[] = {
        {"AdaClassEK", "ELEM_REGSCHL_KINDER", "A-2 A E AdaClassEK(2): Line A-2 must be less than or equal to line A-1"},
        {"AdaClassE1to3", "ELEM_REGSCHL_GRADE1TO3",
         "A-4 A E AdaClassE1to3(2): Line A-4 must be less than or equal to line A-3"},
        {"AdaClassE4to6", "ELEM_REGSCHL_GRADE4TO6",
         "A-6 A E AdaClassE4to6(2): Line A-6 must be less than or equal to line A-5"},
        {"AdaClassE7to8", "ELEM_REGSCHL_GRADE7TO8",
         "A-8 A E AdaClassE7to8(2): Line A-8 must be less than or equal to line A-7"},
        {"AdaClassH9to12", "HIGH_REGSCHL_GRADE9TO12",
         "A-10 B E AdaClassH9to12(2): Line A-10 must be less than or equal to line A-9"},
        {"AdaSpEdDayClassE", "ELEM_SP_ED_SP_DAY_CLASS",
         "A-12 A E AdaSpEdDayClassE: Line A-12 must be less than or equal to line A-11"},
        {"AdaSpEdDayClassH", "HIGH_SP_ED_SP_DAY_CLASS",
         "A-12 B E AdaSpEdDayClassH: Line A-12 must be less than or equal to line A-11"},
        {"AdaSpEdNps56366E", "ELEM_SP_ED_NONPUB_56366",
         "A-14 A E AdaSpEdNps56366E: Line A-14 must be less than or equal to line A-13"},
        {"AdaSpEdNps56366H", "HIGH_SP_ED_NONPUB_56366",
         "A-14 B E AdaSpEdNps56366H: Line A-14 must be less than or equal to line A-13"},
        {"AdaSpEdNps56836E", "ELEM_SP_ED_NONPUB_56836",
         "A-16 A E AdaSpEdNps56836E: Line A-16 must be less than or equal to line A-15"},
        {"AdaSpEdNps56836H", "HIGH_SP_ED_NONPUB_56836",
         "A-16 B E AdaSpEdNps56836H: Line A-16 must be less than or equal to line A-15"},
        {"ClassSpDayElem", "SpDayElem", "A-18 A E ClassSpDayElem: Line A-18 must be less than or equal to line A-17"},
        {"ClassSpDayHigh", "SpDayHigh", "A-18 B E ClassSpDayHigh: Line A-18 must be less than or equal to line A-17"},
        {"ClassExtYrNpNSElem", "ExtYrNpNSElem",
         "A-20 A E ClassExtYrNpNSElem: Line A-20 must be less than or equal to line A-19"},
        {"ClassExtYrNpNSHigh", "ExtYrNpNSHigh",
         "A-20 B E ClassExtYrNpNSHigh: Line A-20 must be less than or equal to line A-19"},
        {"ClassExtYrNpNS1Elem", "ExtYrNpNS1Elem",
         "A-22 A E ClassExtYrNpNS1Elem: Line A-22 must be less than or equal to line A-21"},
        {"ClassExtYrNpNS1High", "ExtYrNpNS1High",
         "A-22 B E ClassExtYrNpNS1High: Line A-22 must be less than or equal to line A-21"},
        {"AdaNonResClassEK", "NRES_ELEM_KINDER",
         "A-27 A E AdaNonResClassEK: Line A-27 must be less than or equal to line A-26"},
        {"AdaNonResClassE1to3", "NRES_ELEM_GRADE1TO3",
         "A-29 A E AdaNonResClassE1to3: Line A-29 must be less than or equal to line A-28"},
        {"AdaNonResClassE4to6", "NRES_ELEM_GRADE4TO6",
         "A-31 A E AdaNonResClassE4to6: Line A-31 must be less than or equal to line A-30"},
        {"AdaNonResClassE7to8", "NRES_ELEM_GRADE7TO8",
         "A-33 A E AdaNonResClassE7to8: Line A-33 must be less than or equal to line A-32"},
        {"AdaNonResClassH9to12", "NRES_HIGH_GRADE9TO12",
         "A-35 B E AdaNonResClassH9to12: Line A-35 must be less than or equal to line A-34"},
        {"ClassTotSpEdSDCElem", "TotSpEdSDCElem",
         "A-37 A E ClassTotSpEdSDCElem: Line A-37 must be less than or equal to line A-36"},
        {"ClassTotSpEdSDCHigh", "TotSpEdSDCHigh",
         "A-37 B E ClassTotSpEdSDCHigh: Line A-37 must be less than or equal to line A-36"},
        {"ClassTotSpEdNPNS56366Elem", "TotSpEdNPNS56366Elem",
         "A-39 A E ClassTotSpEdNPNS56366Elem: Line A-39 must be less than or equal to line A-38"},
        {"ClassTotSpEdNPNS56366High", "TotSpEdNPNS56366High",
         "A-39 B E ClassTotSpEdNPNS56366High: Line A-39 must be less than or equal to line A-38"},
        {"ClassTotSpEdNPNS56836Elem", "TotSpEdNPNS56836Elem",
         "A-41 A E ClassTotSpEdNPNS56836Elem: Line A-41 must be less than or equal to line A-40"},
        {"ClassTotSpEdNPNS56836High", "TotSpEdNPNS56836High",
         "A-41 B E ClassTotSpEdNPNS56836High: Line A-41 must be less than or equal to line A-40"},
        {"ClassSpDayNRElem", "SpDayNRElem", "A-43 A E ClassSpDayNRElem: Line A-43 must be less than or equal to line A-42"},
        {"ClassSpDayNRHigh", "SpDayNRHigh", "A-43 B E ClassSpDayNRHigh: Line A-43 must be less than or equal to line A-42"},
        {"ClassExtYrNpNSNRElem", "ExtYrNpNSNRElem",
         "A-45 A E ClassExtYrNpNSNRElem: Line A-45 must be less than or equal to line A-44"},
        {"ClassExtYrNpNSNRHigh", "ExtYrNpNSNRHigh",
         "A-45 B E ClassExtYrNpNSNRHigh: Line A-45 must be less than or equal to line A-44"},
        {"ClassExtYrNpNS1NRElem", "ExtYrNpNS1NRElem",
         "A-47 A E ClassExtYrNpNS1NRElem: Line A-47 must be less than or equal to line A-46"},
        {"ClassExtYrNpNS1NRHigh", "ExtYrNpNS1NRHigh",
         "A-47 B E ClassExtYrNpNS1NRHigh: Line A-47 must be less than or equal to line A-46"},
    };
    // Enrollments that cover any grade line.
    const Cells enrolled = {{"ELEM_GRADE1TO12_CUM_ENROLL", Value(int32_t{1000})},
                            {"HIGH_GRADE1TO12_CUM_ENROLL", Value(int32_t{1000})},
                            {"NRES_ELEM_GRADE1TO12_ENROLL", Value(int32_t{1000})},
                            {"NRES_HIGH_GRADE1TO12_ENROLL", Value(int32_t{1000})}};
    // The enrollments are appended to every charter's cells, so each case needs to name just the
    // two cells it compares.
    auto row = [&](int period, Cells cells) {
        cells.insert(cells.end(), enrolled.begin(), enrolled.end());
        return at(period, cells);
    };
    // check() would validate all charters of the period at once. Selecting by SCHOOL_ID keeps the
    // rows of each charter apart, so a row can be tied to its case.
    auto checkSchool = [](AttendanceFixture& fx, int school) {
        auto rows = fx.rows("SELECT * FROM ATT_CS_RL WHERE SCHOOL_ID = " + std::to_string(school));
        Params params;
        params.Add("SingleTrack", Value(false));
        return readErrorRows(*fx.validate("ATT_CS_RL", *rows, &params));
    };
    // The fixture is created anew for each period, so a charter has a row in one period only. If
    // P-2 rows were still stored at Annual, their lines of 10 would be compared with empty tracks
    // and bring sum rows.
    for (int period : {1, 2, 3}) {
        // Three charters per line: 10.01 against 10 breaks the rule; 10 against 10, or against a
        // Null line, does not.
        AttendanceFixture fx;
        // Charters are numbered in the order they are added: the case at index 0 gets 0, 1 and 2,
        // the next 3, 4 and 5. The reading loop relies on this same order.
        int school = 0;
        for (const auto& c : cases) {
            fx.add("ATT_CS_RL", row(period, {{"SCHOOL_ID", Value(int32_t(school++))}, {c.including, n(10)},
                                             {c.classroom, n(10.01)}}));
            fx.add("ATT_CS_RL", row(period, {{"SCHOOL_ID", Value(int32_t(school++))}, {c.including, n(10)},
                                             {c.classroom, n(10)}}));
            // Null is set explicitly, because a cell left out counts as zero and 1 against 0 would
            // be reported.
            fx.add("ATT_CS_RL", row(period, {{"SCHOOL_ID", Value(int32_t(school++))}, {c.including, Value::null()},
                                             {c.classroom, n(1)}}));
        }
        // Starts the numbering over, so that the three increments per case below meet the
        // breaking, the equal and the Null charter in the order they were stored.
        school = 0;
        for (const auto& c : cases) {
            const auto found = checkSchool(fx, school++);
            ASSERT_EQ(found.size(), 1u) << c.classroom << " at period " << period;
            EXPECT_EQ(described(found[0]), c.row);
            // The same derivation as for the tracks: "A-14" gives 14, and the caption must name
            // line A-13.
            const int line = std::stoi(found[0].lineName.substr(2));
            EXPECT_EQ(found[0].caption, "Classroom-based ADA included in line A-" + std::to_string(line - 1));
            EXPECT_TRUE(checkSchool(fx, school++).empty()) << c.classroom << " equal";
            EXPECT_TRUE(checkSchool(fx, school++).empty()) << c.classroom << " against Null";
        }
    }
    // The high-school cells of the elementary grade lines, and the other way round, are not checked.
    AttendanceFixture fx;
    // Each of these cells is 5 over an empty total and would bring a row if it had a rule.
    // Kindergarten to grade 8 is compared in the elementary column and grades 9 to 12 in the high
    // school column.
    fx.add("ATT_CS_RL", at(2, {{"AdaClassHK", n(5)}, {"AdaClassH1to3", n(5)}, {"AdaClassE9to12", n(5)},
                               {"AdaNonResClassH7to8", n(5)}, {"AdaNonResClassE9to12", n(5)}}));
    EXPECT_EQ(check(fx, 2)->recordCount(), 0);
}

// Enrollment must cover the summed ADA of its own column, and equality is enough. Lines A-25 and
// A-50 hold the resident and the non-resident enrollment, each with column A for elementary and
// column B for high school.
TEST(ValidateAttCsRl, CumulativeEnrollmentLines) {
    struct Case {
        const char* what;
        Cells cells;
        Rows expected;
    };
    const char* resElem =
        "A-25 A E ELEM_GRADE1TO12_CUM_ENROLL: Elementary cumulative enrollment on line A-25 must be greater than or "
        "equal to the sum of the Elementary ADA on lines A-3 + A-5 + A-7";
    const char* nonResElem =
        "A-50 A E NRES_ELEM_GRADE1TO12_ENROLL: Elementary cumulative enrollment on line A-50 must be greater than or "
        "equal to the sum of the Elementary ADA on lines A-28 + A-30 + A-32";
    const char* nonResHigh =
        "A-50 B E NRES_HIGH_GRADE1TO12_ENROLL: High cumulative enrollment on line A-50 must be greater than or equal to "
        "line A-34";
    // 4 + 4 + 3 is 11, so an enrollment of 11 passes and 10 fails; the kindergarten of 90 is not
    // part of the sum. One Null grade drops the whole comparison, although grades 4 to 6 alone, at
    // 4, exceed the enrollment of zero. In the last case the elementary 9 to 12 cell of 5 counts
    // in neither column.
    const Case cases[] = {
        {"equal to grades 1 to 8, a large kindergarten aside",
         {{"ELEM_REGSCHL_KINDER", n(90)}, {"ELEM_REGSCHL_GRADE1TO3", n(4)}, {"ELEM_REGSCHL_GRADE4TO6", n(4)},
          {"ELEM_REGSCHL_GRADE7TO8", n(3)}, {"ELEM_GRADE1TO12_CUM_ENROLL", Value(int32_t{11})}},
         {}},
        {"one below",
         {{"ELEM_REGSCHL_GRADE1TO3", n(4)}, {"ELEM_REGSCHL_GRADE4TO6", n(4)}, {"ELEM_REGSCHL_GRADE7TO8", n(3)},
          {"ELEM_GRADE1TO12_CUM_ENROLL", Value(int32_t{10})}},
         {resElem}},
        {"a Null grade",
         {{"ELEM_REGSCHL_GRADE1TO3", Value::null()}, {"ELEM_REGSCHL_GRADE4TO6", n(4)}}, {}},
        {"non-resident, both columns, column A first",
         {{"NRES_ELEM_GRADE4TO6", n(2)}, {"NRES_HIGH_GRADE9TO12", n(1)}, {"NRES_HIGH_GRADE1TO12_ENROLL", Value(int32_t{0})}},
         {nonResElem, nonResHigh}},
        {"high school compares with grades 9-12 of its own column only",
         {{"HIGH_REGSCHL_GRADE9TO12", n(2)}, {"ELEM_REGSCHL_GRADE9TO12", n(5)}, {"HIGH_GRADE1TO12_CUM_ENROLL", Value(int32_t{2})}},
         {}},
    };
    for (const auto& c : cases) {
        AttendanceFixture fx;
        // P-1 with an operating charter keeps section C silent, so only section A can answer.
        fx.add("ATT_CS_RL", at(1, c.cells));
        auto errors = check(fx, 1);
        EXPECT_EQ(described(*errors), c.expected) << c.what;
        // The caption depends on the line alone and not on the column, so both A-50 rows must
        // carry the non-resident text.
        for (const auto& row : readErrorRows(*errors))
            EXPECT_EQ(row.caption, row.lineName == "A-25"
                                       ? "Grade 1-12 Cumulative Enrollment Related to the ADA Reported in section A"
                                       : "Grade 1-12 Cumulative Enrollment Related to the ADA Reported in section A "
                                         "(Non-Resident)");
    }
}

TEST(ValidateAttCsRl, WithoutTheSingleTrackParameterThereIsNoAnswer) {
    AttendanceFixture fx;
    // This row breaks A-2, so a null result below cannot be mistaken for a row without faults.
    fx.add("ATT_CS_RL", at(2, {{"AdaClassEK", n(1)}}));
    auto rows = fx.rows("SELECT * FROM ATT_CS_RL");
    EXPECT_EQ(fx.validate("ATT_CS_RL", *rows, nullptr), nullptr);
    Params other;
    // A parameter set that lacks SingleTrack is treated like no parameter set at all; other names
    // in it do not help.
    other.Add("UserGroup", Value("County"));
    EXPECT_EQ(fx.validate("ATT_CS_RL", *rows, &other), nullptr);
    // No rows to validate changes nothing: the missing parameter still gives null, not an empty
    // recordset.
    auto none = fx.rows("SELECT * FROM ATT_CS_RL WHERE PERIOD_ID = 9");
    EXPECT_EQ(fx.validate("ATT_CS_RL", *none, nullptr), nullptr);

    // The counterpart: with the parameter present and no rows, the answer is a recordset that
    // exists and is empty. Callers can tell "not checked" from "nothing found".
    auto empty = check(fx, 9);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->recordCount(), 0);
}

// Breaks the table by dropping a column and follows what is left of the result. Rows found before
// the failure are kept, the trap row comes last, and the rules after the failure do not run.
TEST(ValidateAttCsRl, FailuresEndInTheTrapRow) {
    const std::string trap = std::string("A-1 A E ATT_CS_RL: ") + kUnexpected;
    struct Case {
        const char* what;
        const char* sql;
        int period;
        Rows expected;
    };
    // In the first case A-43 of the elementary column is still reported, the trap replaces its
    // high school half, and A-45 is never reached. In the second, track B would earn a C-2 row,
    // but the missing EKADA ends the run before the school days. A missing OptionDay is no
    // failure: all three section A rows come and no trap.
    const Case cases[] = {
        {"a missing section A column: the rules before it stay", "ALTER TABLE ATT_CS_RL DROP COLUMN ClassSpDayNRHigh;", 1,
         {"A-2 A E AdaClassEK(2): Line A-2 must be less than or equal to line A-1",
          "A-43 A E ClassSpDayNRElem: Line A-43 must be less than or equal to line A-42", trap}},
        {"a missing track column: no section A rule runs", "ALTER TABLE ATT_CS_RL DROP COLUMN EKADA;", 3, {trap}},
        {"no OptionDay column: the charter operates", "ALTER TABLE ATT_CS_RL DROP COLUMN OptionDay;", 2,
         {"A-2 A E AdaClassEK(2): Line A-2 must be less than or equal to line A-1",
          "A-43 A E ClassSpDayNRElem: Line A-43 must be less than or equal to line A-42",
          "A-45 A E ClassExtYrNpNSNRElem: Line A-45 must be less than or equal to line A-44"}},
    };
    for (const auto& c : cases) {
        AttendanceFixture fx(c.sql);
        // BKADA 10 without days tells how the charter is treated: at P-2 it would bring section C
        // rows if the missing OptionDay were read as ceased.
        Cells cells = {{"AdaClassEK", n(1)}, {"ClassSpDayNRElem", n(1)}, {"ClassExtYrNpNSNRElem", n(1)},
                       {"BKADA", n(10)}};
        fx.add("ATT_CS_RL", at(c.period, cells));
        auto found = readErrorRows(*check(fx, c.period));
        Rows got;
        for (const auto& row : found) got.push_back(described(row));
        EXPECT_EQ(got, c.expected) << c.what;
        // The trap row belongs to no record, so each of its keys is shown as "-". Its whereClause
        // must stay within 50 characters. The case without OptionDay ends in an ordinary row and
        // skips these checks.
        if (got.back() == trap) {
            EXPECT_EQ(found.back().keys(), "-/-/-/-/-");
            EXPECT_LE(found.back().whereClause.size(), 50u);
        }
    }
}

TEST(ValidateAttCsRl, RowsCarryTheFormAndTheCharter) {
    AttendanceFixture fx;
    // BKADA 1 without school days is the simplest way to get exactly one row, C-2, whose fields
    // can then be looked at one by one.
    fx.add("ATT_CS_RL", at(3, {{"SCHOOL_ID", Value(int32_t{123})}, {"BKADA", n(1)}}));
    auto found = readErrorRows(*check(fx, 3));
    ASSERT_EQ(found.size(), 1u);
    // The keys are taken from the validated record: fiscal year 2003 first, then period 3, and the
    // charter's SCHOOL_ID of 123 at the end.
    EXPECT_EQ(found[0].keys(), "2003/3/7/10001/123");
    EXPECT_EQ(textOf(found[0].formNo), "41");
    EXPECT_EQ(found[0].lineName2, "C-002");
    // The same caption as for line C-1; lineName2 is what tells the two school-day rows apart.
    EXPECT_EQ(found[0].caption, "Number of school days from July 1 through June 30");
    EXPECT_TRUE(found[0].resCounty.isNull());
}

}  // namespace

}  // namespace validate_att_cs_rl_test
