// The charter calculations by track: days-of-operation factors, the ADA adjustment worksheet by
// track and the general-purpose and categorical block grants by track, through the loaded engine
// on SQLite files of the program's schema. Figures worked out by hand.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engines/interface/convert.h"
#include "support/calc_fixture.h"
#include "support/sql_fixture.h"
#include "support/temp_dir.h"

namespace calc_charter_track_test {

using namespace corvanta;
using corvanta::testing::Cells;
using corvanta::testing::insertRow;

namespace {

constexpr int32_t kCharter = 730040;

using corvanta::testing::calcText;

using corvanta::testing::with;

// Tests seed the form rows first and then call run, which adds the result row and calculates it.
// Several tests call SetUp again in their body to go on with empty tables, so whatever SetUp seeds
// must be complete in itself.
class CharterTracks : public corvanta::testing::CharterCalcTest {
protected:
    CharterTracks() : CharterCalcTest(kCharter) {}
    void SetUp() override {
        // Holds the attendance forms and, for each kind of charter, the factor, worksheet and
        // grant tables, because one calculation often reads what another one stores.
        openSchemaDatabase("state", {"010_qel_leas.sql", "030_param.sql", "040_preload.sql", "310_att_cs_rl.sql",
                                     "320_att_cs_bg_u.sql", "325_attcsbgcoe.sql", "510_inlieuproptax.sql",
                                     "522_catblkfundehstrack.sql", "523_catblkfundbgcoetrack.sql",
                                     "524_adapenaltyfactorehs.sql", "525_adapenaltyfactorbgcoe.sql",
                                     "526_adapenaltyfactorbgu.sql", "527_catblkfundbgutrack.sql",
                                     "528_blockgrantbgcoetrack.sql", "529_blockgrantehstrack.sql",
                                     "701_adapenaltyfactorrl.sql", "702_adatrackehs.sql", "703_adatrackbgu.sql",
                                     "704_adatrackrl.sql", "705_adatrackbgcoe.sql", "706_blockgrantbgutrack.sql",
                                     "707_blockgrantrltrack.sql", "708_catblkfundrltrack.sql"});
    }
    // The seeded result row of the charter (Null result columns), opened by `source`.
    int16_t run(const std::string& code, const std::string& table, const Cells& seed = {},
                const std::string& source = "") {
        // nullopt leaves the columns not named in the seed Null, so tests can see which columns a
        // failed call had already written.
        charterRow(table, seed, std::nullopt);
        // The text of the query matters, not only its rows: the engine picks the variant by the
        // table name it finds there, letter case included. Tests pass their own source to control
        // that name.
        return source.empty() ? calculateTable(code, table) : calculate(code, db->query(source));
    }
};

// ---------------------------------------------------------------------------------------------
// Days-of-operation factors

TEST_F(CharterTracks, DaysOfOperationFactorPerCalendar) {
    // The expected figures follow from a 175-day year: missing = 175 - actual and factor = missing
    // / 175 to six decimals, so 170 days give 5 / 175 = 0.028571. At 175 days or more the actual
    // days are stored as 0, which shows 175 missing but a factor of 0. A factor arises only for
    // actual days above 0, so -10 gives 185 missing and still 0.
    struct Case {
        std::optional<double> days;
        const char *actual, *missing, *factor;
    };
    const std::vector<Case> cases = {
        {170.0, "170", "5", "0.028571"},   {174.0, "174", "1", "0.005714"}, {150.0, "150", "25", "0.142857"},
        {100.0, "100", "75", "0.428571"},  {1.0, "1", "174", "0.994286"},   {175.0, "0", "175", "0"},
        {180.0, "0", "175", "0"},          {0.0, "0", "175", "0"},          {std::nullopt, "0", "175", "0"},
        {-10.0, "-10", "185", "0"},
    };
    for (const Case& c : cases) {
        // Each case needs a fresh database, or the form and result rows of the earlier cases would
        // remain beside the new ones.
        SetUp();
        const Value days = c.days ? Value(*c.days) : Value::null();
        // The single track and the multitrack calendars are kept in differently named columns, ST
        // and MT. The same days go into one of each, so that both are held to the same rule.
        charterRow("ATT_CS_RL", {{"NumberOfSchDayST", days}, {"CNumberOfSchDayMT", days}});
        ASSERT_EQ(run("ADAPenaltyFactorRL", "ADAPenaltyFactorRL"), -1);
        for (const char* p : {"Single", "C"}) {
            const std::string cal = p;
            EXPECT_EQ(at(cal + "Normal"), "175");
            EXPECT_EQ(at(cal + "Actual"), c.actual) << cal << " " << calcText(days);
            EXPECT_EQ(at(cal + "DiffOp"), c.missing) << cal << " " << calcText(days);
            EXPECT_EQ(at(cal + "Penalty"), c.factor) << cal << " " << calcText(days);
        }
        EXPECT_EQ(at("APenalty"), "0") << "a track without days has no factor";
    }
}

TEST_F(CharterTracks, DaysOfOperationFactorReadsTheFormOfTheVariantItsRowsName) {
    // Track A at 160 days, single track 0, on the unified layout's row of hours and days only.
    charterRow("ATT_CS_BG_U", {{"TYPE", 2}, {"FORM_NO", 45}, {"ANumberOfSchDayMT", 160}, {"NumberOfSchDayST", 0}});
    // Two decoys differ from the wanted row in one key column each, FORM_NO here and TYPE in the
    // next row. Taking them would give 75 or 155 missing days instead of 15.
    charterRow("ATT_CS_BG_U", {{"TYPE", 2}, {"FORM_NO", 43}, {"ANumberOfSchDayMT", 100}});
    charterRow("ATT_CS_BG_U", {{"TYPE", 1}, {"FORM_NO", 45}, {"ANumberOfSchDayMT", 20}});
    // The code names the elementary/high-school table; the rows are the unified ones.
    ASSERT_EQ(run("ADAPENALTYFACTOREHS", "ADAPenaltyFactorBGU"), -1);
    EXPECT_EQ(at("AActual"), "160");
    EXPECT_EQ(at("ADiffOp"), "15");
    EXPECT_EQ(at("APenalty"), "0.085714");
    EXPECT_EQ(at("SinglePenalty"), "0");
    EXPECT_EQ(at("School_Name"), "Null") << "nothing but the result columns is written";

    SetUp();
    // For the elementary/high-school rows the days are found on form 43, where the unified rows
    // above used form 45. 172 days leave 3 missing, and 3 / 175 = 0.017143.
    charterRow("ATT_CS_BG_U", {{"TYPE", 2}, {"FORM_NO", 43}, {"BNumberOfSchDayMT", 172}});
    ASSERT_EQ(run("ADAPenaltyFactorEHS", "ADAPenaltyFactorEHS"), -1);
    EXPECT_EQ(at("BPenalty"), "0.017143");
}

TEST_F(CharterTracks, CountyOfficeVariantsReadTheCountyOfficeFormsTrackColumns) {
    // The county office's charter form: single track 178 days (no shortfall), track A 160 days with
    // kindergarten 40 ADA of which 30 classroom-based, approved at 70 percent.
    approvedAt(70.0);
    // One form row feeds both calculations below, which read different columns of it: the days for
    // the factor table and the track ADA for the worksheet.
    charterRow("ATTCSBGCOE", {{"NumberOfSchDayST", 178}, {"ANumberOfSchDayMT", 160}, {"AKADA", 40.0}, {"AKClassADA", 30.0}});
    ASSERT_EQ(run("ADAPenaltyFactorBGCOE", "ADAPenaltyFactorBGCOE"), -1);
    EXPECT_EQ(at("AActual"), "160");
    EXPECT_EQ(at("ADiffOp"), "15");
    EXPECT_EQ(at("APenalty"), "0.085714");
    EXPECT_EQ(at("SinglePenalty"), "0");

    // Runs on the same database without a new SetUp, since it needs the approval and the form row
    // seeded above. The share 30 / 40 = 0.75 is below 0.8, so the approved 0.7 applies: 10 × 0.7 =
    // 7 and 30 + 7 = 37.
    ASSERT_EQ(run("ADATrackBGCOE", "ADATrackBGCOE"), -1);
    EXPECT_EQ(at("AKinderADA"), "40");
    EXPECT_EQ(at("CKinderADA"), "10");
    EXPECT_EQ(at("EKinderADA"), "0.7");
    EXPECT_EQ(at("FKinderADA"), "7");
    EXPECT_EQ(at("GKinderADA"), "37");
}

TEST_F(CharterTracks, DaysOfOperationFactorFailures) {
    // No form row: the normal and actual days stay written, nothing after them.
    ASSERT_EQ(run("ADAPenaltyFactorRL", "ADAPenaltyFactorRL"), 0);
    EXPECT_EQ(at("SingleNormal"), "175");
    EXPECT_EQ(at("EActual"), "0");
    EXPECT_EQ(at("SingleDiffOp"), "Null");

    // A table named in other letter case is no variant: nothing written.
    SetUp();
    // A valid form row is present, so the 0 below can only come from the table name.
    charterRow("ATT_CS_RL", {{"NumberOfSchDayST", 170}});
    // SQLite ignores letter case in table names and returns the row, while the engine compares the
    // name exactly and finds no variant. It stops before writing even the normal days.
    ASSERT_EQ(run("ADAPENALTYFACTORRL", "ADAPenaltyFactorRL", {}, "SELECT * FROM adapenaltyfactorrl"), 0);
    EXPECT_EQ(at("SingleNormal"), "Null");

    // A Null key: the form cannot be selected.
    SetUp();
    // A view is used because it can offer a Null period beside otherwise complete keys, without
    // going through the result table.
    db->execute("CREATE TEMP VIEW Keyless AS SELECT 2003 AS Fiscal_Year, NULL AS Period_ID, 7 AS County_ID,"
                " 10001 AS School_District_ID, 730040 AS School_ID, NULL AS SingleNormal");
    // The SQL comment puts the table name into the query text, so the variant is recognised and
    // the call gets as far as the Null key. Without it, the call would already fail for want of a
    // variant.
    rows = db->query("SELECT * FROM Keyless -- ADAPenaltyFactorRL");
    std::string code = "ADAPENALTYFACTORRL";
    EXPECT_EQ(engine->Calculate(code, *rows, nullptr), 0);

    // No rows at all.
    SetUp();
    rows = corvanta::testing::openTable(*db, "ADAPenaltyFactorRL");
    // Having nothing to calculate counts as done, so the answer is -1 although there is no form
    // row either.
    EXPECT_EQ(engine->Calculate(code, *rows, nullptr), -1);
}

TEST_F(CharterTracks, EveryRowTakesTheFormRowOfTheFirstRowsKey) {
    // The two periods differ in both days and ADA. If a result row read the form of its own
    // period, the second would show 170 days or 9 ADA instead of the 100 and 4 of the first.
    charterRow("ATT_CS_RL", {{"PERIOD_ID", 1}, {"ANumberOfSchDayMT", 100}, {"AKADA", 4.0}, {"AKClassADA", 4.0}});
    charterRow("ATT_CS_RL", {{"PERIOD_ID", 2}, {"ANumberOfSchDayMT", 170}, {"AKADA", 9.0}, {"AKClassADA", 9.0}});
    for (const char* table : {"ADAPenaltyFactorRL", "ADATrackRL"}) {
        charterRow(table, {{"PERIOD_ID", 1}}, std::nullopt);
        charterRow(table, {{"PERIOD_ID", 2}}, std::nullopt);
        rows = corvanta::testing::openTable(*db, table);
        std::string code = table;
        ASSERT_EQ(engine->Calculate(code, *rows, nullptr), -1) << table;
        // The loop visits both result rows and expects the same figure in each. For the worksheet
        // the share is 4 / 4, so the factor is 1 and line G equals the 4 ADA reported.
        for (rows->moveFirst(); !rows->eof(); rows->moveNext())
            EXPECT_EQ(at(std::string(table) == "ADATrackRL" ? "GKinderADA" : "AActual"),
                      std::string(table) == "ADATrackRL" ? "4" : "100")
                << table << " period " << at("PERIOD_ID");
    }
}

// ---------------------------------------------------------------------------------------------
// ADA adjustment worksheet by track

TEST_F(CharterTracks, TrackWorksheetLinesAToGOfEveryTrack) {
    approvedAt(70.0);
    // Track A kindergarten 40 (30 classroom-based), track E grades 9-12 60 (20 classroom-based):
    // share 50 / 100, approved at 70 percent, unrounded.
    charterRow("ATT_CS_BG_U",
               {{"TYPE", 2}, {"FORM_NO", 45}, {"AKADA", 40.0}, {"AKClassADA", 30.0}, {"EG9to12ADA", 60.0},
                {"EG9to12ClassADA", 20.0}});
    ASSERT_EQ(run("ADATrackBGU", "ADATrackBGU"), -1);
    // Track A's columns have no number, and tracks B to E carry the suffixes 1 to 4. Track E's
    // figures are therefore found in the columns ending in 4 below.
    EXPECT_EQ(at("AKinderADA"), "40");
    EXPECT_EQ(at("BKinderADA"), "30");
    EXPECT_EQ(at("CKinderADA"), "10");
    EXPECT_EQ(at("DKinderADA"), "0.75");
    EXPECT_EQ(at("EKinderADA"), "0.7");
    EXPECT_EQ(at("FKinderADA"), "7");
    EXPECT_EQ(at("GKinderADA"), "37");
    EXPECT_EQ(at("AG9to12ADA4"), "60");
    EXPECT_EQ(at("CG9to12ADA4"), "40");
    EXPECT_EQ(at("FG9to12ADA4"), "28");
    // Track E: 60 - 20 = 40 outside the classroom, 40 × 0.7 = 28, and 20 + 28 = 48. Its own share
    // is only a third, but the factor was settled by the whole row's 50 / 100.
    EXPECT_EQ(at("GG9to12ADA4"), "48");
    EXPECT_EQ(at("DG4to6ADA2"), "0") << "no ADA: Integer 0";
    EXPECT_EQ(at("EG4to6ADA2"), "0.7") << "one factor on every track and span";
    EXPECT_EQ(at("GG4to6ADA2"), "0");
}

TEST_F(CharterTracks, TrackWorksheetFactorOfTheWholeRow) {
    struct Case {
        const char* what;
        double ada, classroom;
        int period;
        std::optional<double> approvedPercent;  // none: not approved
        const char* factor;
    };
    // A share of exactly 0.8 already counts in full. Below it an approval decides, and its
    // percentage is kept unrounded, 62.5 giving 0.625. Without approval the factor is 1 at P-1 and
    // 0 in the later periods. With nothing reported the factor is 0, even at P-1 and approved at
    // 90 percent.
    const std::vector<Case> cases = {
        {"share 0.8", 100, 80, 2, std::nullopt, "1"},
        {"share just under 0.8", 100, 79.99, 2, std::nullopt, "0"},
        {"share just over 0.8", 100, 80.01, 2, std::nullopt, "1"},
        {"approved, unrounded", 100, 79, 2, 62.5, "0.625"},
        {"approved without a factor", 100, 79, 2, std::nullopt, "0"},
        {"P-1 without approval", 100, 79, 1, std::nullopt, "1"},
        {"Annual without approval", 100, 79, 3, std::nullopt, "0"},
        {"nothing reported", 0, 0, 1, 90.0, "0"},
    };
    for (const Case& c : cases) {
        SetUp();
        // An approval without a percentage differs from no approval at all, but both leave
        // approvedPercent empty. The case's text tells them apart, so renaming that case would
        // change what is seeded.
        if (c.approvedPercent || std::string(c.what) == "approved without a factor") approvedAt(c.approvedPercent);
        // The ADA is put on track B, grades 1-3, and the factor is also checked on track A's
        // kindergarten, which has none. This shows that the factor belongs to the row as a whole.
        charterRow("ATT_CS_RL", {{"PERIOD_ID", c.period}, {"BG1to3ADA", c.ada}, {"BG1to3ClassADA", c.classroom}});
        ASSERT_EQ(run("ADATRACKRL", "ADATrackRL", {{"PERIOD_ID", c.period}}), -1) << c.what;
        EXPECT_EQ(at("EG1to3ADA1"), c.factor) << c.what;
        EXPECT_EQ(at("EKinderADA"), c.factor) << c.what;
        // The expected line F is built from the stored factor, which was checked just above. With
        // 79 of 100 in the classroom and 0.625, 21 × 0.625 = 13.125 is rounded half up to 13.13,
        // and line G is 79 + 13.13 = 92.13.
        const Value f = RoundHalfUp(Value(c.ada - c.classroom) * rows->value("EG1to3ADA1"), 2);
        EXPECT_EQ(at("FG1to3ADA1"), calcText(f)) << c.what;
        EXPECT_EQ(at("GG1to3ADA1"), calcText(Value(c.classroom) + f)) << c.what;
    }
}

TEST_F(CharterTracks, TrackWorksheetVariantNullsAndMissingForm) {
    // The source names both tables: the elementary/high-school layout is searched first.
    charterRow("ATT_CS_BG_U", {{"TYPE", 2}, {"FORM_NO", 43}, {"AKADA", Value::null()}, {"AG1to3ADA", 12.345},
                               {"AG1to3ClassADA", 0.0}, {"AG4to6ADA", 5.0}, {"AG4to6ClassADA", Value::null()}});
    // The trailing SQL comment adds a second table name to the text. Only a row of the unified
    // form table is seeded, so the call can find figures only if the elementary/high-school name
    // wins over the RL one.
    ASSERT_EQ(run("ADATRACKRL", "ADATrackRL", {}, "SELECT * FROM ADATrackRL -- ADATrackEHS"), -1);
    EXPECT_EQ(at("CKinderADA"), "Null");
    // The two Null cases differ: a Null line A gives a share of 0, whereas a reported line A with
    // a Null classroom part gives a Null share. Line G is Null in both.
    EXPECT_EQ(at("DKinderADA"), "0");
    EXPECT_EQ(at("GKinderADA"), "Null");
    EXPECT_EQ(at("DG4to6ADA"), "Null");
    EXPECT_EQ(at("GG4to6ADA"), "Null");
    // A Null line A makes the row's total Null: factor 0.
    EXPECT_EQ(at("EG1to3ADA"), "0");
    // 12.345 ADA are reported, none in the classroom, so with the factor at 0 nothing of them is
    // funded.
    EXPECT_EQ(at("GG1to3ADA"), "0");

    // No form row: line G only, Integer 0; the other lines keep what they held.
    SetUp();
    // The 9 is seeded to show that line A is left alone. A missing form row still answers -1 here,
    // while the days-of-operation factor answers 0 in the same situation.
    ASSERT_EQ(run("ADATrackBGCOE", "ADATrackBGCOE", {{"AKinderADA", 9.0}}), -1);
    EXPECT_EQ(at("AKinderADA"), "9");
    EXPECT_EQ(at("GKinderADA"), "0");
    EXPECT_EQ(at("GG9to12ADA4"), "0");
    EXPECT_EQ(at("EKinderADA"), "Null");

    // A table named in other letter case is no variant.
    SetUp();
    ASSERT_EQ(run("ADATRACKBGU", "ADATrackBGU", {}, "SELECT * FROM adatrackbgu"), 0);
    EXPECT_EQ(at("GKinderADA"), "Null");
}

// ---------------------------------------------------------------------------------------------
// Block grant by track

class CharterTrackGrants : public CharterTracks {
protected:
    // The base SetUp must come first, since it creates the Param table. The BGPADA rates serve the
    // general-purpose grant and the GPADA rates the categorical one. A SetUp call inside a test of
    // this class brings these rates back as well.
    void SetUp() override {
        CharterTracks::SetUp();
        insertRow(*db, "Param", {{"BGPADAKto3", 4100.0}, {"BGPADAG4to6", 4200.0}, {"BGPADA7to8", 4300.0},
                                 {"BGPADA9to12", 4400.0}, {"GPADAKto3", 0.25}, {"GPADAG4to6", 1.0},
                                 {"GPADA7to8", 12.345}, {"GPADA9to12", 100.0}});
    }
    // Takes a Value instead of a number so that a test can store a Null tax, which the grant
    // treats differently from a missing Preload row.
    void districtTax(int32_t district, const Value& tax) {
        insertRow(*db, "Preload", {{"SCHOOL_DISTRICT_ID", district}, {"LEA_TYPE", 3}, {"ROP", 0}, {"TaxPerADA", tax}},
                  std::nullopt);
    }
    // An empty cell list still adds a row for the charter. That is enough for the grant to find
    // its factors, whereas having no row at all makes the call fail.
    void penalties(const std::string& table, const Cells& cells) { charterRow(table, cells); }
};

TEST_F(CharterTrackGrants, UnifiedTrackGrantFromRatesTaxAndPenalty) {
    districtTax(10001, 1500.0);
    penalties("ADAPenaltyFactorBGU", {{"APenalty", 0.085714}, {"CPenalty", 0.2}});
    // The ADA of all five tracks is spelled out because a column left out of the seed is Null, not
    // 0.
    ASSERT_EQ(run("BlockGrantBGUTrack", "BlockGrantBGUTrack",
                  {{"GKto3", 20.0}, {"G4to6ADA", 10.0}, {"G7to8", 0.0}, {"G9to12", 0.0}, {"GKto32", 1.0},
                   {"G4to6ADA2", 0.0}, {"G7to82", 0.0}, {"G9to122", 0.0}, {"GKto31", 0.0}, {"G4to6ADA1", 0.0},
                   {"G7to81", 0.0}, {"G9to121", 0.0}, {"GKto33", 0.0}, {"G4to6ADA3", 0.0}, {"G7to83", 0.0},
                   {"G9to123", 0.0}, {"GKto34", 0.0}, {"G4to6ADA4", 0.0}, {"G7to84", 0.0}, {"G9to124", 0.0}}),
              -1);
    for (const char* rate : {"BGPADAKto3", "BGPADAKto31", "BGPADAKto34"}) EXPECT_EQ(at(rate), "4100") << rate;
    EXPECT_EQ(at("BGPADA9to123"), "4400");
    EXPECT_EQ(at("TotGKto3Fund"), "82000");
    // Track A: 20 × 4100 = 82000 and 10 × 4200 = 42000 make 124000. In-lieu tax is 30 ADA × 1500 =
    // 45000, which leaves 79000 of state aid.
    EXPECT_EQ(at("TotCatADAFund"), "124000");
    EXPECT_EQ(at("taxperada"), "1500");
    EXPECT_EQ(at("TrackACharterADA"), "30");
    EXPECT_EQ(at("ActinLieuPropTax"), "45000");
    EXPECT_EQ(at("TotStAidBG"), "79000");
    EXPECT_EQ(at("TrackA175Adj"), "0.085714");
    // The factor is applied to state aid and tax separately, and each result is rounded to
    // dollars: 79000 × 0.085714 = 6771.4 and 45000 × 0.085714 = 3857.1.
    EXPECT_EQ(at("TrackA175AdjBG"), "6771");
    EXPECT_EQ(at("TrackATax"), "3857");
    // Track C: 1 K-3 ADA, funding 4100, in-lieu 1500, state aid 2600, factor 0.2.
    EXPECT_EQ(at("ActinLieuPropTax2"), "1500");
    EXPECT_EQ(at("TrackC175AdjBG"), "520");
    EXPECT_EQ(at("TrackCTax"), "300");
    // The grand totals add the tracks' adjustments and not their grants: 6771 + 520 = 7291, and
    // 3857 + 300 = 4157.
    EXPECT_EQ(at("GrandTotStAidBG"), "7291");
    EXPECT_EQ(at("GrandTrackTax"), "4157");
    // Track B, no ADA: everything 0.
    for (const char* f : {"TotCatADAFund1", "ActinLieuPropTax1", "TotStAidBG1", "TrackB175AdjBG"}) EXPECT_EQ(at(f), "0");
}

TEST_F(CharterTrackGrants, TaxPerAdaOfThePairedDistrict) {
    struct Case {
        int32_t charterDistrict, taxDistrict;
    };
    // Four charter districts take the tax per ADA of another district. The last pair, 10001 with
    // itself, stands for the ordinary case in which the charter's own district is used.
    for (const Case& c : std::vector<Case>{{75622, 61259}, {75630, 73742}, {75671, 64634}, {75648, 68478}, {10001, 10001}}) {
        SetUp();
        districtTax(c.taxDistrict, 321.0);
        // The charter's own district gets a different tax of 999, so reading it instead of the
        // paired district would show.
        if (c.taxDistrict != c.charterDistrict) districtTax(c.charterDistrict, 999.0);
        // The factor row must carry the same district as the result row. With the default district
        // the grant would not find it and would answer 0.
        penalties("ADAPenaltyFactorEHS", {{"SCHOOL_DISTRICT_ID", c.charterDistrict}});
        ASSERT_EQ(run("BLOCKGRANTEHSTRACK", "BlockGrantEHSTrack", {{"SCHOOL_DISTRICT_ID", c.charterDistrict}}), -1);
        EXPECT_EQ(at("taxperada"), "321") << c.charterDistrict;
    }
    // No Preload row: 0; a Null tax per ADA stays Null and the in-lieu tax takes the grant.
    SetUp();
    penalties("ADAPenaltyFactorEHS", {});
    ASSERT_EQ(run("BLOCKGRANTEHSTRACK", "BlockGrantEHSTrack", {{"GKto3", 1.0}, {"G4to6ADA", 0.0}, {"G7to8", 0.0},
                                                               {"G9to12", 0.0}}),
              -1);
    EXPECT_EQ(at("taxperada"), "0");
    // With a tax of 0 there is nothing in lieu, so the full grant of 1 × 4100 is state aid.
    EXPECT_EQ(at("ActinLieuPropTax"), "0");
    EXPECT_EQ(at("TotStAidBG"), "4100");
    SetUp();
    // The Preload row exists but its tax is Null. The result is the reverse of the missing row:
    // the in-lieu tax takes all 4100 and leaves no state aid.
    districtTax(10001, Value::null());
    penalties("ADAPenaltyFactorEHS", {});
    ASSERT_EQ(run("BLOCKGRANTEHSTRACK", "BlockGrantEHSTrack", {{"GKto3", 1.0}, {"G4to6ADA", 0.0}, {"G7to8", 0.0},
                                                               {"G9to12", 0.0}}),
              -1);
    EXPECT_EQ(at("taxperada"), "Null");
    EXPECT_EQ(at("ActinLieuPropTax"), "4100");
    EXPECT_EQ(at("TotStAidBG"), "0");
}

TEST_F(CharterTrackGrants, CountyOfficeTrackGrantTakesTheInLieuSumUnchanged) {
    // The in-lieu tax is not worked out from a rate here but summed over the charter's
    // InLieuPropTax rows, one per residence: 3000.25 + 1999.75 = 5000.
    for (const auto& [residence, amount] : std::vector<std::pair<int32_t, double>>{{61001, 3000.25}, {61002, 1999.75}})
        charterRow("InLieuPropTax", {{"RES_SCHOOL_DISTRICT_ID", residence}, {"DistTotal", amount}});
    // A district tax is seeded although this variant must not use it. taxperada is expected to be
    // 0 in spite of this row.
    districtTax(10001, 1.0);
    penalties("ADAPenaltyFactorBGCOE", {{"APenalty", 0.1}});
    // Only tracks A and B get ADA. Tracks C to E stay Null in the seed, and the call must still
    // answer -1.
    ASSERT_EQ(run("BlockGrantBGCOETrack", "BlockGrantBGCOETrack",
                  with({{"GKto3", 4.878}, {"G4to6ADA", 0.0}, {"G7to8", 0.0}, {"G9to12", 0.0}},
                       {{"GKto31", 0.0}, {"G4to6ADA1", 0.0}, {"G7to81", 0.0}, {"G9to121", 0.0}})),
              -1);
    EXPECT_EQ(at("TotCatADAFund"), "19999.8");
    EXPECT_EQ(at("taxperada"), "0");
    EXPECT_EQ(at("TrackACharterADA"), "0");
    EXPECT_EQ(at("ActinLieuPropTax"), "5000");
    EXPECT_EQ(at("ActinLieuPropTax1"), "0") << "limited to the track's funding of 0";
    // The funding keeps its cents, 4.878 × 4100 = 19999.8, while the state aid is rounded to
    // dollars: 19999.8 - 5000 = 14999.8 becomes 15000.
    EXPECT_EQ(at("TotStAidBG"), "15000");
    EXPECT_EQ(at("TrackA175AdjBG"), "1500");
    EXPECT_EQ(at("TrackATax"), "500");
}

TEST_F(CharterTrackGrants, TrackGrantFailures) {
    // No penalty row: the funding of the first row stays written.
    ASSERT_EQ(run("BLOCKGRANTBGUTRACK", "BlockGrantBGUTrack", {{"GKto3", 1.0}}), 0);
    EXPECT_EQ(at("TotGKto3Fund"), "4100");
    EXPECT_EQ(at("TrackA175Adj"), "Null");
    // The variant follows the rows: a penalty row of the unified table only, code of another kind.
    penalties("ADAPenaltyFactorEHS", {});
    rows = corvanta::testing::openTable(*db, "BlockGrantBGUTrack");
    std::string code = "BLOCKGRANTEHSTRACK";
    // The code and the factor row both point to the elementary/high-school kind, but the rows come
    // from BlockGrantBGUTrack. The call therefore looks in ADAPenaltyFactorBGU, which is empty,
    // and answers 0.
    EXPECT_EQ(engine->Calculate(code, *rows, nullptr), 0);
    // Other letter case: nothing written.
    SetUp();
    penalties("ADAPenaltyFactorBGU", {});
    ASSERT_EQ(run("BLOCKGRANTBGUTRACK", "BlockGrantBGUTrack", {{"GKto3", 1.0}}, "SELECT * FROM blockgrantbgutrack"), 0);
    EXPECT_EQ(at("BGPADAKto3"), "Null");
    // No Param row: nothing written.
    SetUp();
    // SetUp always adds the rates, so the row has to be removed to reach this case. The factor row
    // is still seeded, which leaves the missing rates as the only cause of the 0.
    db->execute("DELETE FROM Param");
    penalties("ADAPenaltyFactorBGU", {});
    ASSERT_EQ(run("BLOCKGRANTBGUTRACK", "BlockGrantBGUTrack", {{"GKto3", 1.0}}), 0);
    EXPECT_EQ(at("BGPADAKto3"), "Null");
}

TEST_F(CharterTrackGrants, TrackGrantKeepsThePositionOfTheCall) {
    for (int period : {1, 2, 3}) penalties("ADAPenaltyFactorRL", {{"PERIOD_ID", period}});
    // These rows hold 2 ADA for the first and third period. run then adds the second period's row
    // with 1 ADA, which is expected to stand between them.
    for (int period : {1, 3}) charterRow("BlockGrantRLTrack", {{"PERIOD_ID", period}, {"GKto3", 2.0}});
    ASSERT_EQ(run("BLOCKGRANTRLTRACK", "BlockGrantRLTrack", {{"GKto3", 1.0}}), -1);
    // The call is made with the second row current. Positions count from 1, so the unchanged
    // position is 2. That row shows 1 × 4100, while the first one shows 2 × 4100 = 8200, so the
    // engine walks through all rows and then returns to where it was.
    rows->moveFirst();
    rows->moveNext();
    std::string code = "BLOCKGRANTRLTRACK";
    ASSERT_EQ(engine->Calculate(code, *rows, nullptr), -1);
    EXPECT_EQ(rows->absolutePosition(), 2);
    EXPECT_EQ(at("TotGKto3Fund"), "4100");
    rows->moveFirst();
    EXPECT_EQ(at("TotGKto3Fund"), "8200") << "every row with the factors of the row current at the call";
}

// ---------------------------------------------------------------------------------------------
// Categorical block grant by track

TEST_F(CharterTrackGrants, CategoricalTrackGrantRoundsK3ToCentsAndTheRestToDollars) {
    penalties("ADAPenaltyFactorEHS", {{"APenalty", 0.028571}, {"BPenalty", 0.0}});
    // The source spells the table with Ehs, the only spelling of this table the engine recognises,
    // as the next test shows. SQLite opens the table under either spelling.
    ASSERT_EQ(run("CATBLKFUNDEHSTRACK", "CatBlkFundEHSTrack",
                  {{"GKto3", 0.5}, {"G4to6ADA", 2.5}, {"G7to8", 10.5}, {"G9to12", 987.3995}, {"GKto31", 10.5},
                   {"G4to6ADA1", 0.0}, {"G7to81", Value::null()}, {"G9to121", 0.0}},
                  "SELECT * FROM CatBlkFundEhsTrack"),
              -1);
    EXPECT_EQ(at("GPADAKto31"), "0.25");
    // Only K-3 keeps its cents: 0.5 × 0.25 = 0.125 is rounded to 0.13. The other spans go to whole
    // dollars, 2.5 to 3, 129.62 to 130 and 98739.95 to 98740, so the total is 98873.13.
    EXPECT_EQ(at("TotGKto3Fund"), "0.13");
    EXPECT_EQ(at("TotG4to6"), "3");
    EXPECT_EQ(at("TotG7to8"), "130");
    EXPECT_EQ(at("TotG9to12"), "98740");
    EXPECT_EQ(at("TotCatADAFund"), "98873.13");
    EXPECT_EQ(at("TrackA175Adj"), "0.028571");
    // The adjustment is taken from the unrounded total and then rounded to dollars: 98873.13 ×
    // 0.028571 = 2824.9, hence 2825.
    EXPECT_EQ(at("TrackA175AdjBG"), "2825");
    EXPECT_EQ(at("TotGKto3Fund1"), "2.63");
    EXPECT_EQ(at("TotG7to81"), "Null");
    EXPECT_EQ(at("TotCatADAFund1"), "Null");
    // Track B's one Null span makes its total Null, and that carries through to its adjustment and
    // the grand total, even though track B's factor is 0 and track A has a valid figure.
    EXPECT_EQ(at("TrackB175AdjBG"), "Null");
    EXPECT_EQ(at("StTotCatBlkFund"), "Null");
}

TEST_F(CharterTrackGrants, CategoricalTrackGrantVariantsAndFailures) {
    struct Case {
        const char* source;
        const char* penaltyTable;
        int16_t answer;
    };
    // The code stays the same in every case, so only the source's table name can select the
    // variant. The two failures have different causes: a spelling that is not recognised, and a
    // known variant whose own factor table has no row.
    const std::vector<Case> cases = {
        {"SELECT * FROM CatBlkFundEhsTrack", "ADAPenaltyFactorEHS", -1},
        {"SELECT * FROM CatBlkFundEHSTrack", "ADAPenaltyFactorEHS", 0},
        {"SELECT * FROM CatBlkFundBGUTrack", "ADAPenaltyFactorBGU", -1},
        {"SELECT * FROM CatBlkFundBGCOETrack", "ADAPenaltyFactorBGCOE", -1},
        {"SELECT * FROM CatBlkFundRLTrack", "ADAPenaltyFactorRL", -1},
        {"SELECT * FROM CatBlkFundRLTrack", "ADAPenaltyFactorBGU", 0},
    };
    for (const Case& c : cases) {
        SetUp();
        penalties(c.penaltyTable, {{"APenalty", 0.028571}});
        // Drops the 14 characters of "SELECT * FROM " and leaves the table name, so a source in
        // this list must begin with exactly that text.
        const std::string table = std::string(c.source).substr(14);
        // 100000 / 0.25 gives 400000 ADA, so the funding comes out at an even 100000 and the
        // adjustment at 100000 × 0.028571 = 2857.1, stored as 2857.
        ASSERT_EQ(run("CATBLKFUNDEHSTRACK", table,
                      {{"GKto3", 100000.0 / 0.25}, {"G4to6ADA", 0.0}, {"G7to8", 0.0}, {"G9to12", 0.0}}, c.source),
                  c.answer)
            << c.source;
        // The two failures stop at different points. An unknown spelling ends the call before the
        // rates are written, while a missing factor row ends it after the funding has been stored.
        if (c.answer == -1) {
            EXPECT_EQ(at("TrackA175AdjBG"), "2857") << c.source;
        } else if (std::string(c.penaltyTable) == "ADAPenaltyFactorEHS") {
            EXPECT_EQ(at("GPADAKto3"), "Null") << "no variant: nothing written";
        } else {
            EXPECT_EQ(at("TotCatADAFund"), "100000") << "no factor row: the funding stays";
            EXPECT_EQ(at("TrackA175Adj"), "Null");
        }
    }
}

}  // namespace

}  // namespace calc_charter_track_test
