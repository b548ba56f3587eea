// The demo state's track charters run through the loaded engine in the order of the charter
// batch: each step's rows seeded as the batch seeds them, calculated and stored before the next
// step reads them. Figures worked out by hand from the demo's forms, Param and Preload rows.
#include <gtest/gtest.h>

#include <string>

#include "engines/interface/convert.h"
#include "support/calc_fixture.h"
#include "support/demo_db.h"
#include "support/sql_fixture.h"
#include "support/temp_dir.h"

namespace calc_demo_tracks_test {

using namespace corvanta;

namespace {

constexpr const char* kFourSeasons = "2003, 2, 7, 61004, 730040";  // Dunmere Four Seasons Charter, P-2

class DemoCharterTracks : public corvanta::testing::CalcEngineTest {
protected:
    void SetUp() override { openDemoDatabase(); }
    // Seeds, calculates and stores the rows of one step.
    void step(const std::string& table, const std::string& seed, const std::string& where = "SCHOOL_ID = 730040") {
        db->execute(seed);
        rows = db->query("SELECT * FROM " + table + " WHERE " + where);
        std::string code = table;
        ASSERT_EQ(engine->Calculate(code, *rows, nullptr), -1) << table;
        rows->submit(*db);
        rows->moveFirst();
    }
    void seedKeys(const std::string& table, const std::string& keys = kFourSeasons) {
        step(table, "INSERT INTO " + table + " (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID) VALUES (" +
                        keys + ")",
             "SCHOOL_ID = " + keys.substr(keys.rfind(' ') + 1));
    }
};

TEST_F(DemoCharterTracks, UnifiedMultiTrackCharterFromFactorsToItsBlockGrant) {
    // Track B operated 163 of 175 days.
    seedKeys("ADAPenaltyFactorBGU");
    EXPECT_EQ(at("BActual"), "163");
    EXPECT_EQ(at("BPenalty"), "0.068571");
    EXPECT_EQ(at("APenalty"), "0");
    EXPECT_EQ(at("SinglePenalty"), "0");

    // 157 of 160 ADA classroom-based over the three tracks: funded in full.
    seedKeys("ADATrackBGU");
    EXPECT_EQ(at("CG1to3ADA1"), "4");
    EXPECT_EQ(at("EG1to3ADA1"), "1");
    EXPECT_EQ(at("GG1to3ADA1"), "20");
    EXPECT_EQ(at("GG7to8ADA1"), "9");

    // Track B: 30 K-3, 15 grades 4-6 and 9 grades 7-8 ADA at the year's rates; Dunmere's tax per
    // ADA 1893.32.
    std::string seed = "INSERT INTO BlockGrantBGUTrack (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID";
    std::string select = " SELECT FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID";
    for (const char* t : {"", "1", "2", "3", "4"}) {
        const std::string s = t;
        seed += ", GKto3" + s + ", G4to6ADA" + s + ", G7to8" + s + ", G9to12" + s;
        select += ", GKinderADA" + s + " + GG1to3ADA" + s + ", GG4to6ADA" + s + ", GG7to8ADA" + s + ", GG9to12ADA" + s;
    }
    step("BlockGrantBGUTrack", seed + ")" + select + " FROM ADATrackBGU WHERE SCHOOL_ID = 730040");
    EXPECT_EQ(at("TotCatADAFund1"), "246843");
    EXPECT_EQ(at("TrackBCharterADA"), "54");
    EXPECT_EQ(at("ActinLieuPropTax1"), "102239");
    EXPECT_EQ(at("TotStAidBG1"), "144604");
    EXPECT_EQ(at("TrackB175AdjBG"), "9916");
    EXPECT_EQ(at("TrackBTax"), "7011");
    EXPECT_EQ(at("GrandTotStAidBG"), "9916");
    EXPECT_EQ(at("GrandTrackTax"), "7011");

    // Resident 160 ADA (148 classroom-based) and 15 from Ashgrove (11): share 157 / 175.
    seedKeys("ADABguR");
    EXPECT_EQ(at("EKinderADA"), "1");
    EXPECT_EQ(at("GG1to3ADA"), "60");
    step("ADABguNR",
         "INSERT INTO ADABguNR (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, RES_COUNTY_ID,"
         " RES_SCHOOL_DISTRICT_ID) VALUES (2003, 2, 7, 61004, 730040, 7, 61001)");
    EXPECT_EQ(at("GG1to3ADA"), "10");

    // The unified block grant takes the track reductions: the charter has no single-track factor.
    step("WsCsBg",
         "INSERT INTO WsCsBg (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, GKto3R, G4to6R, G7to8R,"
         " G9to12R, GKto3NR, G4to6NR, G7to8NR, G9to12NR) SELECT r.FISCAL_YEAR, r.PERIOD_ID, r.COUNTY_ID,"
         " r.SCHOOL_DISTRICT_ID, r.SCHOOL_ID, r.GKinderADA + r.GG1to3ADA, r.GG4to6ADA, r.GG7to8ADA, r.GG9to12ADA,"
         " n.GKinderADA + n.GG1to3ADA, n.GG4to6ADA, n.GG7to8ADA, n.GG9to12ADA FROM ADABguR r JOIN ADABguNR n"
         " ON n.SCHOOL_ID = r.SCHOOL_ID AND n.PERIOD_ID = r.PERIOD_ID WHERE r.SCHOOL_ID = 730040");
    const std::vector<std::pair<const char*, const char*>> expected = {
        {"TotBGR", "731095"},         {"TotBGNR", "67800"},       {"TotBG", "798895"},
        {"TaxPerADA", "1893.32"},     {"TotalCharterADA", "175"}, {"TotTax", "331331"},
        {"TotStAid", "467564"},       {"TrackBlockGrant", "9916"}, {"TrackInLieu", "7011"},
        {"AdjustedInlieu", "324320"}, {"SinglePenaltyFactor", "0"}, {"STTotStAid", "457648"},
    };
    for (const auto& [column, value] : expected) EXPECT_EQ(at(column), value) << column;
}

TEST_F(DemoCharterTracks, ElementaryTrackCharterAndCountyOfficeCharter) {
    // Ashgrove Orchard Track: a single track of 170 days; approved at 85 with 140 of 180 ADA
    // classroom-based.
    seedKeys("ADAPenaltyFactorEHS", "2003, 2, 7, 61001, 730041");
    EXPECT_EQ(at("SinglePenalty"), "0.028571");
    seedKeys("ADAEhs", "2003, 2, 7, 61001, 730041");
    EXPECT_EQ(at("EG4to6ADA"), "0.85");
    EXPECT_EQ(at("FG1to3ADA"), "8.5");
    EXPECT_EQ(at("GG1to3ADA"), "78.5");
    EXPECT_EQ(at("GG4to6ADA"), "55.5");

    // The Brannoch state board charter: 123.5 of 186.75 ADA classroom-based, approved at 85.
    seedKeys("ADACoe", "2003, 2, 7, 10074, 730010");
    EXPECT_EQ(at("AKinderADA"), "20.5");
    EXPECT_EQ(at("EKinderADA"), "0.85");
    EXPECT_EQ(at("FKinderADA"), "4.68");
    EXPECT_EQ(at("GKinderADA"), "19.68");
}

}  // namespace

}  // namespace calc_demo_tracks_test
