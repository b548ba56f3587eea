// Charter block grant attendance rules of the charter's form and the county office's form, through
// the loaded validation engine: the frame (periods, ceased operation, single or multi track, record
// labels, keys, trap), the days of operation, the tracks against the second period, section A and
// B, the cumulative enrollment and the county office's allocation to districts of residence.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>

#include "engines/interface/convert.h"
#include "support/validate_att_fixture.h"

namespace validate_att_cs_bg_test {

namespace {

using corvanta::Params;
using corvanta::Recordset;
using corvanta::Value;
using corvanta::testing::AttendanceFixture;
using corvanta::testing::Cells;
using corvanta::testing::described;
using corvanta::testing::kUnexpected;
using corvanta::testing::n;
using corvanta::testing::readErrorRows;

using Rows = std::vector<std::string>;

// Reads one schema script whole from the source tree. Nothing is checked here: a path that does
// not open yields only the newline, and the test would fail later, once a statement needs the
// table. The newline also keeps the script's last line apart from whatever is appended to it.
std::string schemaFile(const char* name) {
    std::ifstream in(std::string(CORVANTA_SOURCE_DIR) + "/db/schema/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str() + "\n";
}

// Builds one SQL text from the three table scripts, with the form numbers after them. The tests
// depend on these numbers: 45 and 49 are expected back as formNo in the error rows, and 43 is the
// other FORM_NO that the label test stores.
std::string blockGrantTables() {
    return schemaFile("320_att_cs_bg_u.sql") + schemaFile("325_attcsbgcoe.sql") + schemaFile("326_attcsbgcoeada.sql") +
           "INSERT INTO KVR_TOLV_FORMS VALUES (45, 'ATT_CS_BG_U'), (43, 'ATT_CS_BG_EHS'), (49, 'AttCsBgCoe');";
}

class BlockGrantFixture : public AttendanceFixture {
public:
    // The extra SQL runs after the block grant tables are created, so it can alter them. The trap
    // test uses this to drop a column before any record is stored.
    explicit BlockGrantFixture(const std::string& sql = "") : AttendanceFixture(blockGrantTables() + sql) {}

    // A record of the charter's form in `period` (TYPE 1, FORM_NO 45 unless the cells say otherwise).
    void record(int period, Cells cells) {
        // `cells` is a copy, so the caller's list stays as it was and a table of cases can be
        // reused. Key cells the test does not name come from the base fixture's add; the error
        // rows show them as year 2003, county 7, district 10001 and school 0.
        cells.insert(cells.begin(), {"PERIOD_ID", Value(int32_t(period))});
        add("ATT_CS_BG_U", cells);
    }
    void daysRecord(int period, Cells cells) {
        // TYPE 2 is what makes a record the days-of-operation record; the other types used in
        // these tests are 1, 7 and 11.
        cells.insert(cells.begin(), {"TYPE", Value(int32_t{2})});
        record(period, std::move(cells));
    }
    // The charter's records of `period` in key order, as its screen hands them over.
    std::unique_ptr<Recordset> checkCharter(int period) {
        // The sort order fixes the order of the expected error rows: with equal residence, a TYPE
        // 1 record comes before the TYPE 2 one, so its section A rows precede the track rows.
        // `this->` is needed because the local `rows` hides the member function of the same name
        // within its own initializer.
        auto rows = this->rows("SELECT * FROM ATT_CS_BG_U WHERE PERIOD_ID = " + std::to_string(period) +
                               " ORDER BY RES_COUNTY_ID, RES_SCHOOL_DISTRICT_ID, TYPE, FORM_NO");
        return validate("ATT_CS_BG_U", *rows);
    }

    // Stores the county office's own record for the period, the one whose figures the allocation
    // rows have to add up to.
    void county(int period, Cells cells) {
        cells.insert(cells.begin(), {"PERIOD_ID", Value(int32_t(period))});
        add("ATTCSBGCOE", cells);
    }
    // Stores one allocation row, the share of a single district of residence. A test that adds
    // several for a period gives each its own district, which keeps their keys distinct.
    void allocation(int period, int district, Cells cells) {
        cells.insert(cells.begin(), {"RES_SCHOOL_DISTRICT_ID", Value(int32_t(district))});
        cells.insert(cells.begin(), {"PERIOD_ID", Value(int32_t(period))});
        add("ATTCSBGCOEADA", cells);
    }
    // Unlike the charter's form, which tells single track from its stored days, the county form
    // takes the mode from the SingleTrack parameter. Passing std::nullopt leaves the parameter
    // out, while the default runs the form as multi-track.
    std::unique_ptr<Recordset> checkCounty(int period, std::optional<Value> singleTrack = Value(false)) {
        Params params;
        if (singleTrack) params.Add("SingleTrack", *singleTrack);
        auto rows = this->rows("SELECT * FROM ATTCSBGCOE WHERE PERIOD_ID = " + std::to_string(period));
        return validate("AttCsBgCoe", *rows, &params);
    }
};

Value whole(int v) { return Value(int32_t(v)); }

// The label (whereClause) of rows raised on the days-of-operation record. The row for missing
// Annual track data carries the shorter "Days of Operation" instead.
constexpr const char* kDaysLabel = "Supplemental Hours and Days of Operation";
// Ends after the colon because this row has an empty message; its text is in the caption, which
// the worked test checks separately.
constexpr const char* kAnnualTrackData = "D-1 A E NumberOfSchDayST: ";
constexpr const char* kSingleTrackDays =
    "D-1 A E NumberOfSchDayST: Number of school days cannot equal zero nor exceed the number of days in a year";
// The short wording is expected once operation has ceased, at Annual as well; the long one below
// belongs to an Annual report of a charter still operating.
constexpr const char* kTrackDaysShort =
    "D-2 A E NumberOfSchDayMT: Number of school days cannot equal zero nor exceed the number of days in a year";
constexpr const char* kTrackDaysLong =
    "D-2 A E NumberOfSchDayMT: Number of school days cannot equal zero nor exceed the number of days in a year (For "
    "each individual Track if any ADA Reported at P-2 > 0), Can be Zero if no P-2 ADA Reported";
// The two spaces before the E are intended: this row names no column, so the place where the
// others show A or B is empty.
constexpr const char* kPresence =
    "D-1  E Days of Operation: Days of Operation data must be entered when P-2 data is present";
// Added to the track sum messages at Annual only. When a ceased charter is checked at P-2 itself,
// the same messages come without it.
constexpr const char* kSuffix = " reported for the second period";

// The worked case: Annual, one days-of-operation record without days, track B's classroom-based
// kindergarten above its total, the tracks' kindergarten equal to the second period's.
TEST(ValidateAttCsBgU, WorkedAnnualDaysOfOperation) {
    BlockGrantFixture fx;
    // Track B breaks two rules at once: 12 classroom-based is above its total of 10, and it has
    // ADA but no school days. With every day count left at zero, the Annual track data row comes
    // first.
    fx.daysRecord(3, {{"OptionDay", whole(0)}, {"BKADA", n(10)}, {"BKClassADA", n(12)}});
    // Equal to the track figures, 10 and 12, so no sum row appears. Its own 12 above 10 would
    // break line A-2, but only the records of the checked period are validated, so that goes
    // unreported.
    fx.record(2, {{"Kinder1", n(10)}, {"ClassKinder1", n(12)}});
    auto errors = fx.checkCharter(3);
    EXPECT_EQ(described(*errors),
              (Rows{kAnnualTrackData, "D-4 A E BKClassADA: Line D-4 must be less than or equal to line D-3 (Track B)",
                    kTrackDaysLong}));
    const auto rows = readErrorRows(*errors);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].caption, "Track data must be reported in Annual");
    EXPECT_TRUE(rows[0].message.empty());
    EXPECT_EQ(rows[0].whereClause, "Days of Operation");
    EXPECT_EQ(rows[1].caption, "Classroom-based ADA included in line D-3");
    EXPECT_EQ(rows[1].lineName2, "D-004");
    EXPECT_EQ(rows[2].caption, "Number of school days from July 1 through June 30");
    for (const auto& row : rows) {
        // The first row is told apart by its address, since it alone has the other label, already
        // checked above.
        if (&row != &rows[0]) EXPECT_EQ(row.whereClause, kDaysLabel);
        // The key text is year, period, county, district and school, in the same order as the
        // whereDescription below.
        EXPECT_EQ(row.keys(), "2003/3/7/10001/0");
        EXPECT_EQ(row.tableName, "ATT_CS_BG_U");
        EXPECT_EQ(corvanta::CLng(row.formNo), 45);
        EXPECT_EQ(row.whereDescription,
                  "Fiscal_Year = 2003 AND Period_ID = 3 AND County_ID = 7 AND School_District_ID = 10001 AND School_ID = 0");
        EXPECT_TRUE(row.resCounty.isNull());
    }
}

// Which groups run by period, ceased operation and single or multi track.
TEST(ValidateAttCsBgU, GroupsByPeriodCeasedOperationAndTrackMode) {
    // A non-zero singleTrackDays puts the form in single-track mode, where the track lines and
    // sums are skipped; zero means multi-track. An optionDay of 1 stands for ceased operation,
    // which brings the days-of-operation checks into P-1 and P-2 too.
    struct Case {
        const char* what;
        int period;
        int optionDay;
        double singleTrackDays;
        Rows expected;
    };
    // A fault of the resident record outside the lines the second period's sums read.
    const std::string sectionA =
        "A-43 B E RES_HIGH_GRADE1TO12_ENROLL: High cumulative enrollment on line A-43 must be greater than or equal to "
        "line A-9";
    const std::string trackA = "D-4 A E AKClassADA: Line D-4 must be less than or equal to line D-3 (Track A)";
    // Track B's 10 is set against a second period whose kindergarten lines are all 0, so this sum
    // fails wherever sums run. The classroom-based sum below fails in the same way, with track A's
    // 1 against 0.
    const std::string kinderSum =
        "D-3 A E Kinder1: The sum of ADA reported on line D-3 for all Tracks must equal the ADA on lines A-1 + A-11 + "
        "A-21 + A-31";
    const std::string classSum =
        "D-4 A E AdaResClassEK(1): The sum of ADA reported on line D-4 for all Tracks must equal the ADA on lines A-2 "
        "+ A-12 + A-22 + A-32";
    const Case cases[] = {
        {"P-1, operating", 1, 0, 0, {sectionA}},
        {"P-2, operating", 2, 0, 0, {sectionA}},
        {"P-2, ceased, single track of 180 days", 2, 1, 180, {sectionA}},
        {"P-2, ceased, multi: the sums against the stored second period", 2, 1, 0,
         {sectionA, kinderSum, classSum, trackA, kTrackDaysShort}},
        {"P-1, ceased, multi: no sums", 1, 1, 0, {sectionA, trackA, kTrackDaysShort}},
        {"Annual, single track of 366 days", 3, 0, 366, {sectionA, kSingleTrackDays}},
        {"Annual, multi", 3, 0, 0,
         {sectionA, kAnnualTrackData, kinderSum + kSuffix, classSum + kSuffix, trackA, kTrackDaysLong}},
        {"Annual, ceased, multi", 3, 1, 0,
         {sectionA, kAnnualTrackData, kinderSum + kSuffix, classSum + kSuffix, trackA, kTrackDaysShort}},
    };
    for (const auto& c : cases) {
        // A new database for each case, so that records of one case can neither clash with nor
        // count in the next.
        BlockGrantFixture fx;
        // Track B in use without school days, track A's classroom-based kindergarten above its total.
        fx.daysRecord(c.period, {{"OptionDay", whole(c.optionDay)}, {"NumberOfSchDayST", n(c.singleTrackDays)},
                                 {"BKADA", n(10)}, {"AKClassADA", n(1)}});
        fx.record(c.period, {{"RES_HIGH_GRADE1TO12_ENROLL", whole(-1)}});
        // At P-2 the resident record just stored already is the second period, and another would
        // repeat its key. For the other periods an empty one is added, because without any
        // second-period record the sums would not run.
        if (c.period != 2) fx.record(2, {});
        EXPECT_EQ(described(*fx.checkCharter(c.period)), c.expected) << c.what;
    }
}

// Checks both ends of the allowed range, 1 and 365, and the first value past it. Track C's
// classroom-based 9 above its total of 4 would be an error in multi-track mode; that it stays
// silent shows the track lines are skipped.
TEST(ValidateAttCsBgU, SingleTrackSchoolDays) {
    struct Case {
        Value days;
        bool fails;
    };
    // The table keeps whole days.
    const Case cases[] = {{whole(1), false}, {whole(365), false}, {whole(366), true}};
    for (const auto& c : cases) {
        BlockGrantFixture fx;
        fx.daysRecord(3, {{"NumberOfSchDayST", c.days}, {"CKADA", n(4)}, {"CKClassADA", n(9)}});
        EXPECT_EQ(described(*fx.checkCharter(3)), c.fails ? Rows{kSingleTrackDays} : Rows{}) << textOf(c.days);
    }
}

// Annual without a days-of-operation record: the presence rule first when the second period has a
// resident record, the end rule last.
TEST(ValidateAttCsBgU, AnnualWithoutDaysOfOperation) {
    const std::string nonResident = "A-2 A E ClassKinder1: Line A-2 must be less than or equal to line A-1";
    // storedType is the TYPE of the second period's only record, or nothing for no such record.
    // Only TYPE 1 calls for the presence row; TYPE 11 and no record at all give the same result.
    struct Case {
        const char* what;
        std::optional<int> storedType;
        Rows expected;
    };
    const Case cases[] = {
        {"resident second period", 1, {kPresence, nonResident, kAnnualTrackData}},
        {"only a non-resident second period", 11, {nonResident, kAnnualTrackData}},
        {"no second period", std::nullopt, {nonResident, kAnnualTrackData}},
    };
    for (const auto& c : cases) {
        BlockGrantFixture fx;
        // The one Annual record is a non-resident one with a fault of its own, 1 above 0 on line
        // A-2. Its row marks the middle of the list, so the test can tell what is reported before
        // the records and what after.
        fx.record(3, {{"TYPE", whole(11)}, {"ClassKinder1", n(1)}});
        if (c.storedType) fx.record(2, {{"TYPE", whole(*c.storedType)}});
        auto errors = fx.checkCharter(3);
        EXPECT_EQ(described(*errors), c.expected) << c.what;
        const auto rows = readErrorRows(*errors);
        if (c.storedType == 1) {
            EXPECT_EQ(rows.front().whereClause, kDaysLabel);
            EXPECT_EQ(rows.front().caption, "Days of Operation");
            EXPECT_EQ(rows.front().keys(), "2003/3/7/10001/0");
        }
        EXPECT_EQ(rows.back().whereClause, "Days of Operation");
        EXPECT_EQ(rows.back().keys(), "2003/3/7/10001/0");
    }
    // A Null among the six days keeps the Annual days rule silent.
    BlockGrantFixture fx;
    // The other day counts are zero, which would otherwise raise the track data row. Track B has
    // no ADA, so its Null days break no track rule either.
    fx.daysRecord(3, {{"BNumberOfSchDayMT", Value::null()}});
    EXPECT_EQ(described(*fx.checkCharter(3)), Rows{});
}

// The track days rule looks only at tracks with ADA, and then rejects zero and anything above 365.
// However many tracks fail, one row is written: in the last case track A has no days and track E
// has 366. No second period is stored, so no sum rows mix in.
TEST(ValidateAttCsBgU, TrackSchoolDays) {
    struct Case {
        const char* what;
        Cells cells;
        Rows expected;
    };
    const Case cases[] = {
        {"10.5 ADA, no days", {{"BKADA", n(10.5)}}, {kTrackDaysLong}},
        {"negative days pass", {{"BKADA", n(10.5)}, {"BNumberOfSchDayMT", n(-3)}}, {}},
        {"400 days without ADA pass", {{"CNumberOfSchDayMT", n(400)}}, {}},
        {"two tracks, one row", {{"AG4to6ADA", n(1)}, {"EG9to12ADA", n(2)}, {"ENumberOfSchDayMT", n(366)}},
         {kTrackDaysLong}},
    };
    for (const auto& c : cases) {
        BlockGrantFixture fx;
        Cells cells = c.cells;
        cells.push_back({"NumberOfSchDayST", Value::null()});  // not single track; the Annual days rule silent
        fx.daysRecord(3, cells);
        EXPECT_EQ(described(*fx.checkCharter(3)), c.expected) << c.what;
    }
}

// The tracks added against every record of the second period, four groups each, exactly.
TEST(ValidateAttCsBgU, TrackSumsAgainstTheSecondPeriod) {
    // Each entry of secondPeriod becomes one stored record. A track line is compared with the
    // total over all these records and over the four numbered columns of the line, such as G1to31
    // to G1to34 for A-3, A-13, A-23 and A-33.
    struct Case {
        const char* what;
        Cells annual;
        std::vector<Cells> secondPeriod;
        Rows expected;
    };
    // Valid days for tracks A and B, the only ones given ADA here. They keep both the track data
    // row and the track days row away, so that only the sums can fail.
    const Cells days = {{"ANumberOfSchDayMT", n(180)}, {"BNumberOfSchDayMT", n(180)}};
    auto tracks = [&](const Cells& cells) { return corvanta::testing::with(cells, days); };
    const std::string g1to3 =
        "D-5 A E G1to31: The sum of ADA reported on line D-5 for all Tracks must equal the ADA on lines A-3 + A-13 + "
        "A-23 + A-33" + std::string(kSuffix);
    // In the first case the tracks give 10.1 + 20.2 = 30.3, and the records give 10 + 0.1 + 20.2,
    // also 30.3. In the third, one Null drops the record's 7 as well, leaving 5 against 5. A Null
    // on the track side differs: it switches the whole line off, though 5 against 1 would fail.
    const Case cases[] = {
        {"resident, non-resident and days records all count, in tenths",
         tracks({{"AG1to3ADA", n(10.1)}, {"BG1to3ADA", n(20.2)}}),
         {{{"G1to31", n(10)}, {"G1to34", n(0.1)}},
          {{"TYPE", whole(11)}, {"RES_SCHOOL_DISTRICT_ID", whole(10002)}, {"G1to32", n(20.2)}},
          {{"TYPE", whole(2)}}},
         {}},
        {"0.01 short", tracks({{"AG1to3ADA", n(30.31)}}), {{{"G1to31", n(30.3)}}}, {g1to3}},
        {"a row with a Null among its four adds nothing to the line",
         tracks({{"AG1to3ADA", n(5)}}),
         {{{"G1to31", n(5)}}, {{"TYPE", whole(11)}, {"G1to31", n(7)}, {"G1to33", Value::null()}}}, {}},
        {"a Null track column silences its line", tracks({{"AG1to3ADA", n(5)}, {"CG1to3ADA", Value::null()}}),
         {{{"G1to31", n(1)}}}, {}},
        {"no second period: no sums", tracks({{"AG1to3ADA", n(5)}}), {}, {}},
        {"the last line in column B",
         tracks({{"AG9to12ClassADA", n(1)}, {"AG9to12ADA", n(1)}}), {{{"G9to121", n(1)}}},
         {"D-12 B E AdaResClassH9to12(1): The sum of ADA reported on line D-12 for all Tracks must equal the ADA on "
          "lines A-10 + A-20 + A-30 + A-40" + std::string(kSuffix)}},
    };
    for (const auto& c : cases) {
        BlockGrantFixture fx;
        fx.daysRecord(3, c.annual);
        // Despite its name the counter fills RES_COUNTY_ID, giving each stored record a key of its
        // own even when the case sets no residence.
        int district = 20000;
        for (const Cells& stored : c.secondPeriod) {
            Cells cells = stored;
            cells.push_back({"RES_COUNTY_ID", whole(district++)});
            fx.record(2, cells);
        }
        // Another year's second period is not this one's.
        fx.record(2, {{"FISCAL_YEAR", whole(2002)}, {"G1to31", n(100)}, {"G9to121", n(100)}});
        EXPECT_EQ(described(*fx.checkCharter(3)), c.expected) << c.what;
    }
    // The total line for grades 9 to 12 on its own: 2 on track A against 1 in the second period.
    BlockGrantFixture fx;
    fx.daysRecord(3, tracks({{"AG9to12ADA", n(2)}}));
    fx.record(2, {{"G9to121", n(1)}});
    EXPECT_EQ(described(*fx.checkCharter(3)),
              Rows{"D-11 A E G9to121: The sum of ADA reported on line D-11 for all Tracks must equal the ADA on line "
                   "lines A-9 + A-19 + A-29 + A-39" + std::string(kSuffix)});
}

// The records other than the days of operation, one broken line at a time.
TEST(ValidateAttCsBgU, SectionsAAndBAndTheEnrollment) {
    // A case has no name of its own; a failure is labelled with its first expected row.
    struct Case {
        Cells cells;
        Rows expected;
    };
    // Line B-2 has two limits, B-1 and A-2, and each gives its own row. Equal figures pass, and a
    // Null on either side of a comparison keeps that comparison silent. For enrollment, 40 + 50 +
    // 30 = 120 fits an enrollment of 120, while 30.5 makes 120.5 and fails; kindergarten, even at
    // 999, is not part of that sum.
    const Case cases[] = {
        {{{"ClassG9to124", n(0.01)}}, {"A-40 B E ClassG9to124: Line A-40 must be less than or equal to line A-39"}},
        {{{"ClassKinder1", n(1)}, {"Kinder1", n(1)}}, {}},
        {{{"ClassKinder3", n(1)}, {"Kinder3", Value::null()}}, {}},
        {{{"RES_ELEM_SP_ED_KINDER", n(1)}, {"ClassB2Elem", n(1.01)}, {"Kinder1", n(5)}, {"ClassKinder1", n(5)}},
         {"B-2 A E ClassB2Elem: Line B-2 must be less than or equal to line B-1"}},
        {{{"ClassB2Elem", n(1)}, {"RES_ELEM_SP_ED_KINDER", n(2)}, {"Kinder1", n(2)}},
         {"B-2 A E ClassB2Elem: Line B-2 must be less than or equal to line A-2"}},
        {{{"ClassB2Elem", n(1)}},
         {"B-2 A E ClassB2Elem: Line B-2 must be less than or equal to line B-1",
          "B-2 A E ClassB2Elem: Line B-2 must be less than or equal to line A-2"}},
        {{{"ClassB2Elem", n(1)}, {"RES_ELEM_SP_ED_KINDER", Value::null()}, {"ClassKinder1", n(1)}, {"Kinder1", n(1)}},
         {}},
        {{{"RES_HIGH_SP_ED_56836_9TO12", n(2)}, {"G9to121", n(1)}, {"RES_HIGH_GRADE1TO12_ENROLL", whole(1)}},
         {"B-9 B E RES_HIGH_SP_ED_56836_9TO12: Line B-9 must be less than or equal to line A-9"}},
        {{{"G1to31", n(40)}, {"G4to61", n(50)}, {"G7to81", n(30)}, {"RES_ELEM_GRADE1TO12_ENROLL", whole(120)}}, {}},
        {{{"G1to31", n(40)}, {"G4to61", n(50)}, {"G7to81", n(30.5)}, {"RES_ELEM_GRADE1TO12_ENROLL", whole(120)},
          {"Kinder1", n(999)}},
         {"A-43 A E RES_ELEM_GRADE1TO12_ENROLL: Elementary cumulative enrollment on line A-43 must be greater than or "
          "equal to the sum of the Elementary ADA on lines A-3 + A-5 + A-7."}},
        {{{"G1to31", Value::null()}, {"G4to61", n(50)}}, {}},
        {{{"G9to121", n(0.25)}},
         {"A-43 B E RES_HIGH_GRADE1TO12_ENROLL: High cumulative enrollment on line A-43 must be greater than or equal "
          "to line A-9"}},
        // Order on one record: section A, section B, enrollment, section B within A.
        {{{"ClassG4to62", n(1)}, {"ClassB10High", n(1)}, {"G9to121", n(0.5)}, {"ClassG9to121", n(0.5)}},
         {"A-16 A E ClassG4to62: Line A-16 must be less than or equal to line A-15",
          "B-10 B E ClassB10High: Line B-10 must be less than or equal to line B-9",
          "A-43 B E RES_HIGH_GRADE1TO12_ENROLL: High cumulative enrollment on line A-43 must be greater than or equal "
          "to line A-9",
          "B-10 B E ClassB10High: Line B-10 must be less than or equal to line A-10"}},
    };
    for (const auto& c : cases) {
        BlockGrantFixture fx;
        // At P-1 with operation not ceased, neither the days-of-operation rules nor the sums run,
        // so each row seen comes from the record itself.
        fx.record(1, c.cells);
        EXPECT_EQ(described(*fx.checkCharter(1)), c.expected) << (c.expected.empty() ? "" : c.expected.front());
    }
}

// The label depends on TYPE and FORM_NO together: TYPE 1 is called Resident under form 45 but not
// under 43, while TYPE 11 is Non Resident under both. An unknown TYPE, here 7, falls back to the
// text of the record's keys.
TEST(ValidateAttCsBgU, RecordLabelsAndOrderOfRecords) {
    BlockGrantFixture fx;
    // One classroom-based ADA against a total of 0 breaks line A-12, so every record that is
    // checked as a resident or non-resident one yields exactly one row.
    const Cells broken = {{"ClassKinder2", n(1)}};
    auto with = [&](Cells cells) {
        cells.insert(cells.end(), broken.begin(), broken.end());
        return cells;
    };
    fx.record(1, with({{"RES_SCHOOL_DISTRICT_ID", whole(1)}, {"FORM_NO", whole(43)}}));
    fx.record(1, with({{"RES_SCHOOL_DISTRICT_ID", whole(2)}}));
    fx.record(1, with({{"RES_SCHOOL_DISTRICT_ID", whole(3)}, {"TYPE", whole(11)}}));
    fx.record(1, with({{"RES_SCHOOL_DISTRICT_ID", whole(4)}, {"TYPE", whole(11)}, {"FORM_NO", whole(43)}}));
    fx.record(1, with({{"RES_SCHOOL_DISTRICT_ID", whole(5)}, {"TYPE", whole(7)}}));
    // The same fault on a days-of-operation record gives no row, since section A is not checked
    // there: six records, five labels.
    fx.daysRecord(1, with({{"RES_SCHOOL_DISTRICT_ID", whole(6)}}));
    auto rows = fx.rows("SELECT * FROM ATT_CS_BG_U ORDER BY RES_SCHOOL_DISTRICT_ID");
    // The cursor is left on the third record on purpose. The check walks and filters the caller's
    // recordset, and the last two expectations require it to give back both the position, counted
    // from 1, and an empty filter.
    rows->moveFirst();
    rows->move(2);
    auto errors = fx.validate("ATT_CS_BG_U", *rows);
    Rows labels;
    for (const auto& row : readErrorRows(*errors)) {
        EXPECT_EQ(row.lineName, "A-12");
        // The residence stays Null in these rows although every record has one; the label alone
        // tells the records apart.
        EXPECT_TRUE(row.resDistrict.isNull());
        labels.push_back(row.whereClause);
    }
    EXPECT_EQ(labels, (Rows{"Elementary and High School and NPS/LCI", "Elementary and High School and NPS/LCI - Resident",
                            "Elementary and High School and NPS/LCI - Non Resident",
                            "Elementary and High School and NPS/LCI - Non Resident",
                            "Fiscal_Year = 2003 AND Period_ID = 1 AND County_ID = 7 AND School_District_ID = 10001 "
                            "AND School_ID = 0"}));
    EXPECT_EQ(rows->absolutePosition(), 3);
    EXPECT_EQ(rows->filter(), "");
}

TEST(ValidateAttCsBgU, EmptyFormAndTrap) {
    BlockGrantFixture fx;
    // With no records at all the result is an empty recordset, not a null pointer, and even the
    // Annual rules that ask for days of operation stay silent.
    auto none = fx.checkCharter(3);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->recordCount(), 0);

    // The second period cannot be read: the trap row alone, the filter clear afterwards.
    fx.record(3, {{"ClassKinder1", n(1)}});
    // The records must be fetched before the table is dropped; the engine then fails on its own
    // reading of the second period. This comes ahead of the line rules, so the A-2 fault of the
    // record is not reported.
    auto rows = fx.rows("SELECT * FROM ATT_CS_BG_U");
    fx.db().execute("DROP TABLE ATT_CS_BG_U");
    auto errors = fx.validate("ATT_CS_BG_U", *rows);
    const auto found = readErrorRows(*errors);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(described(found[0]), std::string("A-1 A E ATT_CS_BG_U: ") + kUnexpected);
    // The trap row belongs to no record, so all five keys are empty.
    EXPECT_EQ(found[0].keys(), "-/-/-/-/-");
    // The label's wording is left open here; the test only asks that there is one and that it has
    // at most 50 characters.
    EXPECT_FALSE(found[0].whereClause.empty());
    EXPECT_LE(found[0].whereClause.size(), 50u);
    EXPECT_EQ(rows->filter(), "");

    // A missing column after some rows: they stay, the trap row follows.
    BlockGrantFixture missing("ALTER TABLE ATT_CS_BG_U DROP COLUMN RES_ELEM_GRADE1TO12_ENROLL;");
    missing.record(1, {{"ClassKinder1", n(1)}});
    EXPECT_EQ(described(*missing.checkCharter(1)),
              (Rows{"A-2 A E ClassKinder1: Line A-2 must be less than or equal to line A-1",
                    std::string("A-1 A E ATT_CS_BG_U: ") + kUnexpected}));
}

// --- the county office's form ---

constexpr const char* kCoeTrack = "C-2 A E NumberOfSchDayMT: Number of school days cannot equal zero nor exceed the "
                                  "number of days in a year (For each individual Track if any ADA Reported at P-2 > "
                                  "0), Can be Zero if no P-2 ADA Reported";

// The form's grades 4 to 6 give 40 + 10 = 50 over its boxes, the two allocation rows 30 + 20.5 =
// 50.5, so the line fails. The row concerns the form as a whole: it has no residence, and its
// label is simply the key text.
TEST(ValidateAttCsBgCoe, WorkedAllocationSum) {
    BlockGrantFixture fx;
    fx.county(1, {{"Grades4to6Elementary", n(40)}, {"G4to62", n(10)}});
    fx.allocation(1, 10002, {{"Grades4to6Elementary", n(30)}});
    fx.allocation(1, 10003, {{"Grades4to6Elementary", n(20.5)}});
    auto errors = fx.checkCounty(1);
    EXPECT_EQ(described(*errors),
              Rows{"A-5 A E Grades4to6Elementary(3): The sum of ADA allocated on line A-5 must equal the ADA on lines "
                   "A-5 + A-15 + A-25 + A35"});
    const auto row = readErrorRows(*errors).at(0);
    EXPECT_EQ(row.caption, "Total Grades 4 - 6");
    EXPECT_EQ(row.tableName, "AttCsBgCoe");
    EXPECT_EQ(corvanta::CLng(row.formNo), 49);
    EXPECT_EQ(row.whereClause, row.whereDescription);
    EXPECT_EQ(row.keys(), "2003/1/7/10001/0");
    EXPECT_TRUE(row.resCounty.isNull());
}

TEST(ValidateAttCsBgCoe, AllocationRowsAndSums) {
    // `form` holds the county record's figures and `allocations` one entry for each district row.
    // Within an allocation row, classroom-based ADA may not exceed its total; across the rows,
    // each line must add up to the form's four boxes.
    struct Case {
        const char* what;
        Cells form;
        std::vector<Cells> allocations;
        Rows expected;
    };
    const std::string a1 =
        "A-1 A E KindergartenElementary(3): The sum of ADA allocated on line A-1 must equal the ADA on lines A-1 + "
        "A-11 + A-21 + A31";
    const std::string a6row = "A-6 A E G4to6ClassRoomADAElem: Line A-6 must be less than or equal to line A-5";
    // With no allocation rows the allocated sum counts as 0, so 12.5 on the form fails. On A-3 and
    // A-9 the two sides use differently named columns, and the 99 in the other column shows that
    // it is not read. In the last case A-6 allocates 1 + 2 + 1 = 4 against 3, while A-5 agrees at
    // 0 + 2 + 1 = 3.
    const Case cases[] = {
        {"no allocation, no ADA", {}, {}, {}},
        {"no allocation, 12.5 on Kinder3", {{"Kinder3", n(12.5)}}, {}, {a1}},
        {"50.05 twice against 100.10", {{"KindergartenElementary", n(100.10)}},
         {{{"KindergartenElementary", n(50.05)}}, {{"KindergartenElementary", n(50.05)}}}, {}},
        {"50.05 twice against 100.11", {{"KindergartenElementary", n(100.11)}},
         {{{"KindergartenElementary", n(50.05)}}, {{"KindergartenElementary", n(50.05)}}}, {a1}},
        {"A-3 sums Grades1to3Elementary against Grades1to3High",
         {{"Grades1to3High", n(7)}, {"Grades1to3Elementary", n(99)}}, {{{"Grades1to3Elementary", n(7)}}}, {}},
        {"A-9 sums Grades9to12High against Grades9to12Elementary",
         {{"Grades9to12Elementary", n(7)}, {"Grades9to12High", n(99)}}, {{{"Grades9to12High", n(7)}}}, {}},
        {"classroom-based above the total in each row",
         {{"G4to6ClassRoomADAElem", n(3)}, {"Grades4to6Elementary", n(3)}},
         {{{"G4to6ClassRoomADAElem", n(1)}}, {{"G4to6ClassRoomADAElem", n(2)}, {"Grades4to6Elementary", n(2)}},
          {{"G4to6ClassRoomADAElem", n(1)}, {"Grades4to6Elementary", n(1)}}},
         {a6row,
          "A-6 A E G4to6ClassRoomADAElem(3): The sum of ADA allocated on line A-6 must equal the ADA on lines A-6 + A-16 "
          "+ A-26 + A36"}},
    };
    for (const auto& c : cases) {
        BlockGrantFixture fx;
        fx.county(1, c.form);
        int district = 20001;
        // Numbering the districts upwards keeps the rows of one case from sharing a key.
        for (const Cells& a : c.allocations) fx.allocation(1, district++, a);
        // Another year's allocation is not read.
        fx.add("ATTCSBGCOEADA", {{"PERIOD_ID", whole(1)}, {"FISCAL_YEAR", whole(2002)}, {"KindergartenElementary", n(5)}});
        EXPECT_EQ(described(*fx.checkCounty(1)), c.expected) << c.what;
    }
    // Each row-rule row carries its allocation row's residence.
    BlockGrantFixture fx;
    fx.county(1, {});
    // The first row breaks A-10 with 1 above 0. The second has -1, which is below 0 and passes,
    // and also brings the allocated total back to 0, so the sum rule adds no row of its own.
    fx.allocation(1, 20001, {{"G9to12ClassRoomADAHigh", n(1)}, {"Grades9to12High", n(0)}});
    fx.allocation(1, 20002, {{"G9to12ClassRoomADAHigh", n(-1)}, {"Grades9to12High", n(0)}});
    const auto rows = readErrorRows(*fx.checkCounty(1));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(described(rows[0]), "A-10 A E G9to12ClassRoomADAHigh: Line A-10 must be less than or equal to line A-9");
    EXPECT_EQ(textOf(rows[0].resCounty) + "/" + textOf(rows[0].resDistrict), "7/20001");
    // lineName2 pads the line number to three digits: A-10 becomes A-010, as D-4 became D-004 on
    // the charter's form.
    EXPECT_EQ(rows[0].lineName2, "A-010");
}

// A Null figure cannot be added up: the rows before stay, the trap row ends the check.
TEST(ValidateAttCsBgCoe, NullAllocationEndsInTheTrap) {
    BlockGrantFixture fx;
    fx.county(1, {});
    // The first figure breaks the row rule and its row is kept. The Null then stops the adding up,
    // so the A-2 sum, 1 against 0, is never reported. On the charter's form a Null merely silences
    // its line.
    fx.allocation(1, 20001, {{"KClassRoomADAElem", n(1)}, {"Grades7to8Elementary", Value::null()}});
    EXPECT_EQ(described(*fx.checkCounty(1)),
              (Rows{"A-2 A E KClassRoomADAElem: Line A-2 must be less than or equal to line A-1",
                    std::string("A-1 A E ATT_CS_BG_COE: ") + kUnexpected}));
}

// The checks run at Annual, or earlier when operation has ceased, and the sums need P-2 or Annual.
// Multi-track rows come in a fixed order: sums, then classroom-based against total, then school
// days.
TEST(ValidateAttCsBgCoe, DaysOfOperation) {
    struct Case {
        const char* what;
        int period;
        int optionDay;
        bool singleTrack;
        Cells cells;
        Rows expected;
    };
    // Track A reports 3 against the second period's 2 in Grades1to3High. Had the elementary box
    // with its 3 been read instead, the line would agree and no row would appear.
    const std::string g1to3 =
        "C-5 A E AG1to3ADA(1): The sum of ADA reported on line C-5 for all Tracks must equal the ADA on lines A-3 + "
        "A-13 + A-23 + A33";
    const std::string trackA12 = "C-12 B E AG9to12ClassADA: Line C-12 must be less than or equal to line C-11 (Track A)";
    const Case cases[] = {
        {"single track, no days", 3, 0, true, {{"NumberOfSchDayST", n(0)}},
         {"C-1 A E NumberOfSchDayST: Number of school days cannot equal zero nor exceed the number of days in a year"}},
        {"P-1, operating: nothing", 1, 0, true, {{"NumberOfSchDayST", n(0)}}, {}},
        {"multi at Annual", 3, 0, false, {{"AG1to3ADA", n(3)}, {"AG9to12ClassADA", n(0.01)}},
         {g1to3 + kSuffix,
          "C-12 B E AG9to12ClassADA(1): The sum of ADA reported on line C-12 for all Tracks must equal the ADA on lines "
          "A-10 + A-20 + A-30 + A40" + std::string(kSuffix),
          trackA12, kCoeTrack}},
        {"multi at P-2, ceased: the long message still", 2, 1, false, {{"AG1to3ADA", n(3)}},
         {g1to3, kCoeTrack}},
        {"multi at P-1, ceased: no sums", 1, 1, false, {{"AG1to3ADA", n(3)}}, {kCoeTrack}},
    };
    for (const auto& c : cases) {
        BlockGrantFixture fx;
        Cells cells = c.cells;
        cells.push_back({"OptionDay", whole(c.optionDay)});
        fx.county(c.period, cells);
        // The second period's grades 1 to 3 in the high-school box of A-3; the elementary box is not read.
        if (c.period != 2) fx.county(2, {{"Grades1to3High", n(2)}, {"Grades1to3Elementary", n(3)}});
        else fx.db().execute("UPDATE ATTCSBGCOE SET Grades1to3High = 2, Grades1to3Elementary = 3");
        // Allocates the same 2 that line A-3 of the form now holds, so that the allocation sum
        // agrees and leaves only the days-of-operation rows.
        if (c.period == 2) fx.allocation(2, 20001, {{"Grades1to3Elementary", n(2)}});
        EXPECT_EQ(described(*fx.checkCounty(c.period, Value(c.singleTrack))), c.expected) << c.what;
    }
}

TEST(ValidateAttCsBgCoe, SectionAClassroomBasedLines) {
    struct Case {
        Cells cells;
        Rows expected;
    };
    const Case cases[] = {
        {{{"G1to3ClassRoomADAElem", n(1)}, {"Grades1to3High", n(0.5)}, {"Grades1to3Elementary", n(9)}},
         {"A-4 A E G1to3ClassRoomADAElem(2): Line A-4 must be less than or equal to line A-3"}},
        {{{"G9to12ClassRoomADAHigh", n(1)}, {"Grades9to12Elementary", n(1)}, {"Grades9to12High", n(0)}}, {}},
        {{{"ClassG9to123", n(1)}}, {"A-30 B E ClassG9to123(2): Line A-30 must be less than or equal to line A-29"}},
    };
    for (const auto& c : cases) {
        BlockGrantFixture fx;
        fx.county(1, c.cells);
        // The allocation sums of the same lines are not looked at here.
        auto found = described(*fx.checkCounty(1));
        // No allocation rows are stored, so the same figures also fail the allocation sums. Those
        // rows carry "(3)" after the field name and the section A rows "(2)"; matching the
        // brackets as well keeps a name that ends in 3, such as ClassG9to123, from being dropped.
        Rows sectionA;
        for (const auto& r : found)
            if (r.find("(3)") == std::string::npos) sectionA.push_back(r);
        EXPECT_EQ(sectionA, c.expected);
    }
}

// Tells two kinds of nothing apart: without a SingleTrack parameter the check gives no recordset
// at all, whether the parameters are absent or merely lack that name, while a period with no form
// gives an empty one.
TEST(ValidateAttCsBgCoe, ParametersAndEmptyForm) {
    BlockGrantFixture fx;
    fx.county(1, {});
    auto rows = fx.rows("SELECT * FROM ATTCSBGCOE");
    EXPECT_EQ(fx.validate("AttCsBgCoe", *rows, nullptr), nullptr);
    Params other;
    other.Add("UserGroup", Value("County"));
    EXPECT_EQ(fx.validate("AttCsBgCoe", *rows, &other), nullptr);
    auto empty = fx.checkCounty(9);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->recordCount(), 0);
}

}  // namespace

}  // namespace validate_att_cs_bg_test
