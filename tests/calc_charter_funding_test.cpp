// The charter ADA adjustment worksheets by funding type (county-office, elementary/high-school and
// unified block-grant charters, county-program lines) and the unified charter block grant,
// through the loaded engine on SQLite files of the program's schema. Figures worked out by hand.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engines/interface/convert.h"
#include "support/calc_fixture.h"
#include "support/sql_fixture.h"
#include "support/temp_dir.h"

namespace calc_charter_funding_test {

using namespace corvanta;
using corvanta::testing::Cells;
using corvanta::testing::insertRow;

namespace {

constexpr int32_t kCharter = 730041;

using corvanta::testing::calcText;

using corvanta::testing::with;

class CharterFundingWorksheets : public corvanta::testing::CharterCalcTest {
protected:
    CharterFundingWorksheets() : CharterCalcTest(kCharter) {}
    void SetUp() override {
        openSchemaDatabase("state", {"010_qel_leas.sql", "030_param.sql", "040_preload.sql", "320_att_cs_bg_u.sql",
                                     "325_attcsbgcoe.sql", "335_attcoechccse.sql", "350_scics.sql", "504_adaehs.sql",
                                     "505_adabgur.sql", "526_adapenaltyfactorbgu.sql", "700_wscsbg.sql",
                                     "706_blockgrantbgutrack.sql", "709_adacoe.sql", "710_adascics.sql"});
    }
    int16_t run(const std::string& code, const std::string& table, int period, const Cells& seed = {}) {
        charterRow(table, with({{"PERIOD_ID", period}}, seed), std::nullopt);
        return calculateTable(code, table);
    }
};

// ---------------------------------------------------------------------------------------------
// Elementary/high-school block-grant charter

TEST_F(CharterFundingWorksheets, ElementaryHighWorksheetAtP2) {
    approvedAt(85.0);
    charterRow("ATT_CS_BG_U", {{"FORM_NO", 43}, {"Kinder1", 50.0}, {"ClassKinder1", 20.0}});
    charterRow("ATT_CS_BG_U", {{"FORM_NO", 45}, {"Kinder1", 999.0}});  // the unified layout is not read
    ASSERT_EQ(run("ADAEHS", "ADAEhs", 2), -1);
    EXPECT_EQ(at("AKinderADA"), "50");
    EXPECT_EQ(at("BKinderADA"), "20");
    EXPECT_EQ(at("CKinderADA"), "30");
    EXPECT_EQ(at("DKinderADA"), "0.4");
    EXPECT_EQ(at("EKinderADA"), "0.85");
    EXPECT_EQ(at("EG9to12ADA"), "0.85");
    EXPECT_EQ(at("FKinderADA"), "25.5");
    EXPECT_EQ(at("GKinderADA"), "45.5");
    EXPECT_EQ(at("DG1to3ADA"), "0");
}

TEST_F(CharterFundingWorksheets, ElementaryHighFactorByShareApprovalAndPeriod) {
    struct Case {
        const char* what;
        double ada, classroom;
        int period;
        bool approved;
        std::optional<double> percent;
        const char* factor;
    };
    const std::vector<Case> cases = {
        {"share exactly 0.8", 10, 8, 2, false, std::nullopt, "1"},
        {"share just under 0.8", 10, 7.99, 2, false, std::nullopt, "0"},
        {"share just over 0.8", 10, 8.01, 2, false, std::nullopt, "1"},
        {"approved, half rounds up", 10, 5, 2, true, 72.5, "0.73"},
        {"approved without a factor", 10, 5, 2, true, std::nullopt, "0"},
        {"P-1 without approval", 10, 5, 1, false, std::nullopt, "1"},
        {"P-2 without approval", 10, 5, 2, false, std::nullopt, "0"},
        {"nothing reported", 0, 0, 1, true, 90.0, "0"},
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.approved) approvedAt(c.percent);
        charterRow("ATT_CS_BG_U", {{"PERIOD_ID", c.period}, {"FORM_NO", 43}, {"G4to62", c.ada}, {"ClassG4to62", c.classroom}});
        ASSERT_EQ(run("ADAEhs", "ADAEhs", c.period), -1) << c.what;
        EXPECT_EQ(at("EG1to3ADA"), c.factor) << c.what;
        const Value f = RoundHalfUp(Value(c.ada - c.classroom) * rows->value("EG4to6ADA"), 2);
        EXPECT_EQ(at("FG4to6ADA"), calcText(f)) << c.what;
        EXPECT_EQ(at("GG4to6ADA"), calcText(Value(c.classroom) + f)) << c.what;
    }
}

TEST_F(CharterFundingWorksheets, AnnualTakesRegularAdaFromTheP2Row) {
    for (bool withP2 : {true, false}) {
        SetUp();
        if (withP2) charterRow("ATT_CS_BG_U", {{"FORM_NO", 43}, {"Kinder1", 100.25}, {"ClassKinder1", 100.0}});
        charterRow("ATT_CS_BG_U", {{"PERIOD_ID", 3}, {"FORM_NO", 43}, {"Kinder1", 98.0}, {"Kinder2", 1.5},
                                   {"Kinder4", 0.25}, {"ClassKinder1", 98.0}, {"ClassKinder2", 1.5}});
        ASSERT_EQ(run("ADAEHS", "ADAEhs", 3), -1);
        EXPECT_EQ(at("AKinderADA"), withP2 ? "102" : "1.75");
        EXPECT_EQ(at("BKinderADA"), withP2 ? "101.5" : "1.5");
    }
}

TEST_F(CharterFundingWorksheets, WorksheetWithoutFormRowWritesOnlyLineG) {
    for (const char* table : {"ADAEhs", "ADACoe", "ADABguR"}) {
        SetUp();
        charterRow("ATT_CS_BG_U", {{"FORM_NO", 45}, {"TYPE", 11}, {"Kinder1", 5.0}});
        ASSERT_EQ(run(table, table, 2, {{"AKinderADA", 7.0}}), -1) << table;
        EXPECT_EQ(at("AKinderADA"), "7") << table;
        EXPECT_EQ(at("EKinderADA"), "Null") << table;
        for (const char* g : {"GKinderADA", "GG1to3ADA", "GG4to6ADA", "GG7to8ADA", "GG9to12ADA"})
            EXPECT_EQ(at(g), "0") << table << " " << g;
        EXPECT_EQ(rows->value("GKinderADA").type(), VType::Double) << "stored in its Double column";
    }
}

TEST_F(CharterFundingWorksheets, WorksheetFailuresAndEmptyRows) {
    // No rows: done, nothing opened.
    rows = corvanta::testing::openTable(*db, "ADAEhs");
    std::string code = "ADAEHS";
    EXPECT_EQ(engine->Calculate(code, *rows, nullptr), -1);
    // A Null key: the worksheet cannot select its form, the answer is 0.
    db->execute("CREATE TEMP VIEW Keyless AS SELECT 2003 AS Fiscal_Year, 2 AS Period_ID, 7 AS County_ID,"
                " 10001 AS School_District_ID, NULL AS School_ID, NULL AS GKinderADA");
    rows = db->query("SELECT * FROM Keyless");
    EXPECT_EQ(engine->Calculate(code, *rows, nullptr), 0);
    EXPECT_TRUE(rows->value("GKinderADA").isNull());
}

// ---------------------------------------------------------------------------------------------
// County-office block-grant charter

TEST_F(CharterFundingWorksheets, CountyOfficeWorksheetOnTheYearShare) {
    neighbourKeys = kYearShareNeighbours;
    approvedAt(70.0);
    charterRow("ATTCSBGCOE", {{"KindergartenElementary", 10.0}, {"Kinder2", 1.0}, {"Kinder4", 0.5},
                              {"KClassRoomADAElem", 4.0}, {"ClassKinder2", 1.0}});
    ASSERT_EQ(run("ADACOE", "ADACoe", 2), -1);
    EXPECT_EQ(at("AKinderADA"), "11.5");
    EXPECT_EQ(at("BKinderADA"), "5");
    EXPECT_EQ(at("CKinderADA"), "6.5");
    EXPECT_EQ(at("DKinderADA"), calcText(Value(5.0) / Value(11.5)));
    EXPECT_EQ(at("EKinderADA"), "0.7");
    EXPECT_EQ(at("FKinderADA"), "4.55");
    EXPECT_EQ(at("GKinderADA"), "9.55");

    // The year's county-program ADA, all classroom-based, lifts the school's share over 0.8.
    SetUp();
    charterRow("ATTCSBGCOE", {{"KindergartenElementary", 10.0}, {"KClassRoomADAElem", 4.0}});
    charterRow("SCICS", {{"PERIOD_ID", 1}, {"CountySchoolTuitionFundElementary", 20.0},
                         {"ClassCountySchoolTuitionFundElementary", 20.0}});
    ASSERT_EQ(run("ADACOE", "ADACoe", 2), -1);
    EXPECT_EQ(at("EKinderADA"), "1") << "share 24 / 30";
    EXPECT_EQ(at("GKinderADA"), "10");
}

TEST_F(CharterFundingWorksheets, CountyOfficeAnnualRegularAdaFromP2) {
    charterRow("ATTCSBGCOE", {{"Grades1to3High", 40.0}, {"G1to3ClassRoomADAElem", 40.0}});
    charterRow("ATTCSBGCOE", {{"PERIOD_ID", 3}, {"Grades1to3High", 1.0}, {"G1to32", 2.0}, {"ClassG1to32", 2.0}});
    ASSERT_EQ(run("ADACOE", "ADACoe", 3), -1);
    EXPECT_EQ(at("AG1to3ADA"), "42");
    EXPECT_EQ(at("BG1to3ADA"), "42");
}

// ---------------------------------------------------------------------------------------------
// Unified block-grant charter, resident pupils

TEST_F(CharterFundingWorksheets, UnifiedResidentFactorCountsNonResidentPupils) {
    // Resident pupils 100 ADA, 70 classroom-based; non-resident 100, all classroom-based: 170 / 200.
    charterRow("ATT_CS_BG_U", {{"Kinder1", 100.0}, {"ClassKinder1", 70.0}});
    charterRow("ATT_CS_BG_U", {{"TYPE", 11}, {"RES_SCHOOL_DISTRICT_ID", 61001}, {"G4to61", 100.0},
                               {"ClassG4to61", 100.0}});
    ASSERT_EQ(run("ADABGUR", "ADABguR", 2), -1);
    EXPECT_EQ(at("AKinderADA"), "100");
    EXPECT_EQ(at("AG4to6ADA"), "0") << "non-resident pupils are no line of the resident worksheet";
    EXPECT_EQ(at("EKinderADA"), "1");
    EXPECT_EQ(at("GKinderADA"), "100");

    // Several non-resident rows are summed: 100 + 2 × 50, classroom-based 60 + 2 × 50 = 0.8.
    SetUp();
    charterRow("ATT_CS_BG_U", {{"Kinder1", 100.0}, {"ClassKinder1", 60.0}});
    for (int32_t r : {61001, 61002})
        charterRow("ATT_CS_BG_U", {{"TYPE", 11}, {"RES_SCHOOL_DISTRICT_ID", r}, {"Kinder1", 50.0}, {"ClassKinder1", 50.0}});
    ASSERT_EQ(run("ADABGUR", "ADABguR", 2), -1);
    EXPECT_EQ(at("EKinderADA"), "1");
    EXPECT_EQ(at("GKinderADA"), "100");
}

TEST_F(CharterFundingWorksheets, UnifiedResidentAnnualPairsEachResidenceWithItsP2Row) {
    // At Annual the regular ADA of each residence is its own P-2 figure; residence 61002 has none.
    charterRow("ATT_CS_BG_U", {{"PERIOD_ID", 3}, {"Kinder1", 1.0}, {"Kinder2", 10.0}, {"ClassKinder2", 0.0}});
    charterRow("ATT_CS_BG_U", {{"Kinder1", 30.0}, {"ClassKinder1", 0.0}});
    charterRow("ATT_CS_BG_U", {{"TYPE", 11}, {"RES_SCHOOL_DISTRICT_ID", 61001}, {"Kinder1", 160.0}, {"ClassKinder1", 160.0}});
    for (int32_t r : {61001, 61002})
        charterRow("ATT_CS_BG_U", {{"PERIOD_ID", 3}, {"TYPE", 11}, {"RES_SCHOOL_DISTRICT_ID", r}, {"Kinder1", 500.0},
                                   {"ClassKinder1", 500.0}, {"Kinder3", 1.0}, {"ClassKinder3", 1.0}});
    ASSERT_EQ(run("ADABGUR", "ADABguR", 3), -1);
    EXPECT_EQ(at("AKinderADA"), "40");
    EXPECT_EQ(at("BKinderADA"), "0");
    // Total 40 + 161 + 1 = 202, classroom-based 162: share 0.802.
    EXPECT_EQ(at("EKinderADA"), "1");

    SetUp();
    charterRow("ATT_CS_BG_U", {{"PERIOD_ID", 3}, {"Kinder1", 1.0}, {"Kinder2", 10.0}, {"ClassKinder2", 0.0}});
    charterRow("ATT_CS_BG_U", {{"PERIOD_ID", 3}, {"TYPE", 11}, {"RES_SCHOOL_DISTRICT_ID", 61001}, {"Kinder1", 500.0},
                               {"ClassKinder1", 500.0}});
    ASSERT_EQ(run("ADABGUR", "ADABguR", 3), -1);
    EXPECT_EQ(at("AKinderADA"), "10") << "no P-2 resident row: the regular ADA is left out";
    EXPECT_EQ(at("EKinderADA"), "0") << "no P-2 non-resident row either: share 0 of 10";
}

TEST_F(CharterFundingWorksheets, UnifiedResidentNullsAndApproval) {
    approvedAt(66.666);
    charterRow("ATT_CS_BG_U", {{"Kinder1", 10.0}, {"ClassKinder1", 0.0}, {"G1to31", 1.5}, {"ClassG1to31", 0.0},
                               {"G4to63", Value::null()}, {"ClassG7to84", Value::null()}, {"G7to81", 3.0}});
    ASSERT_EQ(run("ADABGUR", "ADABguR", 2), -1);
    EXPECT_EQ(at("AG4to6ADA"), "Null");
    EXPECT_EQ(at("DG4to6ADA"), "0");
    EXPECT_EQ(at("EKinderADA"), "0") << "a Null line A makes the total Null";
    EXPECT_EQ(at("BG7to8ADA"), "Null");
    EXPECT_EQ(at("DG7to8ADA"), "Null");
    EXPECT_EQ(at("GG7to8ADA"), "Null");

    SetUp();
    approvedAt(66.666);
    charterRow("ATT_CS_BG_U", {{"Kinder1", 10.0}, {"ClassKinder1", 0.0}, {"G1to31", 1.5}, {"ClassG1to31", 0.0}});
    ASSERT_EQ(run("ADABGUR", "ADABguR", 2), -1);
    EXPECT_EQ(at("EKinderADA"), "0.67");
    EXPECT_EQ(at("FG1to3ADA"), "1.01") << "1.005 rounds half up";
}

// ---------------------------------------------------------------------------------------------
// County-program charter lines

TEST_F(CharterFundingWorksheets, ProgramLinesOnTheYearShare) {
    neighbourKeys = kYearShareNeighbours;
    approvedAt(70.0);
    // Year: county-program 10 (4 classroom-based) at P-1 and P-2, community school 5 (2).
    for (int period : {1, 2})
        charterRow("SCICS", {{"PERIOD_ID", period}, {"CountySchoolTuitionFundElementary", 5.0},
                             {"ClassCountySchoolTuitionFundElementary", 2.0}});
    charterRow("ATTCOECHCCSE", {{"CountyCommunitySchoolsElemantary", 5.0}, {"ClassCountyCommunitySchoolsElemantary", 2.0}});
    struct Line {
        const char* key;
        Value reported, classroom;
        const char *nonClass, *share, *funded, *adjusted;
    };
    const std::vector<Line> lines = {
        {"A-1", Value(10.0), Value(4.0), "6", "0.4", "4.2", "8.2"},
        {"A-2", Value(0.0), Value(0.0), "0", "0", "0", "0"},
        {"A-3", Value::null(), Value(1.0), "Null", "0", "Null", "Null"},
        {"A-4", Value(2.0), Value::null(), "Null", "Null", "Null", "Null"},
        {"XX", Value(3.125), Value(0.0), "3.125", "0", "2.19", "2.19"},
    };
    for (const Line& l : lines)
        charterRow("ADAScics", {{"AdaAdjustmentKey", l.key}, {"TotalReportedADA", l.reported},
                                {"ClassTotalReportedADA", l.classroom}},
                   std::nullopt);
    ASSERT_EQ(calculateTable("ADASCICS", "ADAScics"), -1);
    for (const Line& l : lines) {
        rows->setFilter(std::string("AdaAdjustmentKey = '") + l.key + "'");
        EXPECT_EQ(at("NonClassTotalReportedADA"), l.nonClass) << l.key;
        EXPECT_EQ(at("NonClassADAAdjust"), l.share) << l.key;
        EXPECT_EQ(at("NonClassADAAdjustFactor"), "0.7") << l.key;
        EXPECT_EQ(at("TotalAdjustedClassADA"), l.funded) << l.key;
        EXPECT_EQ(at("TotalAdjustADA"), l.adjusted) << l.key;
    }
    rows->setFilter("");
    // The county calculations read the adjusted ADA by line number.
    EXPECT_EQ(db->scalar("SELECT count(*) FROM ADAScics WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND COUNTY_ID = 7 "
                         "AND SCHOOL_DISTRICT_ID = 10001").longValue(), 5);
    auto byLine = db->query("SELECT TOTALADJUSTADA FROM ScicsADA WHERE SNO = 1");
    EXPECT_TRUE(byLine->value(0).isNull()) << "the engine writes into the caller's rows only";
}

TEST_F(CharterFundingWorksheets, ProgramLineFactorWithoutApproval) {
    neighbourKeys = kYearShareNeighbours;
    for (int period : {1, 2, 3}) {
        SetUp();
        charterRow("SCICS", {{"PERIOD_ID", 1}, {"AdultsHigh", 10.0}, {"ClassAdultsHigh", 7.9}});
        charterRow("ADAScics", {{"PERIOD_ID", period}, {"AdaAdjustmentKey", "A-40"}, {"TotalReportedADA", 10.0},
                                {"ClassTotalReportedADA", 7.9}},
                   std::nullopt);
        ASSERT_EQ(calculateTable("ADASCICS", "ADAScics"), -1);
        EXPECT_EQ(at("NonClassADAAdjustFactor"), period == 1 ? "1" : "0") << period;
        EXPECT_EQ(at("TotalAdjustADA"), period == 1 ? "10" : "7.9") << period;
    }
}

// ---------------------------------------------------------------------------------------------
// Unified charter block grant

class UnifiedCharterGrant : public CharterFundingWorksheets {
protected:
    void SetUp() override {
        CharterFundingWorksheets::SetUp();
        insertRow(*db, "Param", {{"BGPADAKto3", 4000.0}, {"BGPADAG4to6", 4500.0}, {"BGPADA7to8", 4800.0},
                                 {"BGPADA9to12", 5500.0}});
    }
    void districtTax(int32_t district, const Value& tax) {
        insertRow(*db, "Preload", {{"SCHOOL_DISTRICT_ID", district}, {"LEA_TYPE", 3}, {"ROP", 0}, {"TaxPerADA", tax}},
                  std::nullopt);
    }
    // The batch's seed: only the named funded ADA columns, the others keep the table's default.
    int16_t seedAndRun(const Cells& ada, int32_t district = 10001) {
        std::string columns = "FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID";
        std::string marks = "2003, 2, 7, ?, ?";
        std::vector<Value> values = {Value(district), Value(kCharter)};
        for (const auto& [column, value] : ada) {
            columns += ", " + column;
            marks += ", ?";
            values.push_back(value);
        }
        db->execute("INSERT INTO WsCsBg (" + columns + ") VALUES (" + marks + ")", values);
        return calculateTable("WSCSBG", "WsCsBg");
    }
};

TEST_F(UnifiedCharterGrant, GrantTaxAndStateAidWithoutReduction) {
    districtTax(10001, 1000.0);
    ASSERT_EQ(seedAndRun({{"GKto3R", 10.5}, {"GKto3NR", 2.25}}), -1);
    const std::vector<std::pair<const char*, const char*>> expected = {
        {"GKto3ADA", "4000"},       {"G9to12ADA", "5500"},      {"GKto3BGR", "42000"},      {"TotBGR", "42000"},
        {"GKto3BGNR", "9000"},      {"TotBGNR", "9000"},        {"TotBG", "51000"},         {"TaxPerADA", "1000"},
        {"TotalCharterADA", "12.75"}, {"TotTax", "12750"},      {"TotStAid", "38250"},      {"TrackBlockGrant", "0"},
        {"TrackInLieu", "0"},       {"AdjustedInlieu", "12750"}, {"SinglePenaltyFactor", "0"}, {"STTotStAid", "38250"},
    };
    for (const auto& [column, value] : expected) EXPECT_EQ(at(column), value) << column;
}

TEST_F(UnifiedCharterGrant, SinglePenaltyWinsOverTrackResults) {
    struct Case {
        const char* what;
        std::optional<double> singlePenalty;
        bool trackRow;
        const char *blockGrant, *inLieu, *adjustedInLieu, *stateAid;
    };
    const std::vector<Case> cases = {
        {"single penalty", 0.1, false, "3825", "1275", "11475", "34425"},
        {"both", 0.1, true, "3825", "1275", "11475", "34425"},
        {"track results", std::nullopt, true, "1000", "200.5", "12549.5", "37250"},
        {"penalty of 0 is no penalty", 0.0, true, "1000", "200.5", "12549.5", "37250"},
        {"neither", std::nullopt, false, "0", "0", "12750", "38250"},
    };
    for (const Case& c : cases) {
        SetUp();
        districtTax(10001, 1000.0);
        if (c.singlePenalty) charterRow("ADAPenaltyFactorBGU", {{"SinglePenalty", *c.singlePenalty}});
        if (c.trackRow) charterRow("BlockGrantBGUTrack", {{"GrandTotStAidBG", 1000.4}, {"GrandTrackTax", 200.5}});
        ASSERT_EQ(seedAndRun({{"GKto3R", 10.5}, {"GKto3NR", 2.25}}), -1) << c.what;
        EXPECT_EQ(at("TrackBlockGrant"), c.blockGrant) << c.what;
        EXPECT_EQ(at("TrackInLieu"), c.inLieu) << c.what;
        EXPECT_EQ(at("AdjustedInlieu"), c.adjustedInLieu) << c.what;
        EXPECT_EQ(at("STTotStAid"), c.stateAid) << c.what;
        EXPECT_EQ(at("SinglePenaltyFactor"), c.singlePenalty && *c.singlePenalty > 0 ? "0.1" : "0") << c.what;
    }
}

TEST_F(UnifiedCharterGrant, TaxDistrictsAndMissingTax) {
    struct Case {
        int32_t charterDistrict, taxDistrict;
    };
    for (const Case& c : std::vector<Case>{{75622, 61259}, {75630, 73742}, {75671, 64634}, {75648, 68478}}) {
        SetUp();
        districtTax(c.taxDistrict, 100.0);
        districtTax(c.charterDistrict, 999.0);
        ASSERT_EQ(seedAndRun({{"GKto3R", 1.0}}, c.charterDistrict), -1);
        EXPECT_EQ(at("TaxPerADA"), "100") << c.charterDistrict;
    }
    // No Preload row: no in-lieu tax; a Null tax per ADA: the in-lieu tax takes the grant.
    SetUp();
    ASSERT_EQ(seedAndRun({{"G4to6R", 1.0}}), -1);
    EXPECT_EQ(at("TaxPerADA"), "0");
    EXPECT_EQ(at("TotTax"), "0");
    EXPECT_EQ(at("TotStAid"), "4500");
    SetUp();
    districtTax(10001, Value::null());
    ASSERT_EQ(seedAndRun({{"G4to6R", 1.0}}), -1);
    EXPECT_EQ(at("TaxPerADA"), "Null");
    EXPECT_EQ(at("TotTax"), "4500");
    EXPECT_EQ(at("TotStAid"), "0");
}

TEST_F(UnifiedCharterGrant, NullAdaSpreadsAndHalvesRoundUp) {
    districtTax(10001, 0.0);
    ASSERT_EQ(seedAndRun({{"G7to8R", Value::null()}, {"GKto3NR", 10.5}}), -1);
    EXPECT_EQ(at("G7to8BGR"), "Null");
    for (const char* f : {"TotBGR", "TotBG", "TotalCharterADA", "TotTax", "TotStAid", "AdjustedInlieu", "STTotStAid"})
        EXPECT_EQ(at(f), "Null") << f;
    EXPECT_EQ(at("TotBGNR"), "42000");
    // 4001 × 10.5 = 42010.5, resident or not.
    for (auto [ada, grant] : {std::pair{"GKto3R", "GKto3BGR"}, std::pair{"GKto3NR", "GKto3BGNR"}}) {
        SetUp();
        db->execute("UPDATE Param SET BGPADAKto3 = 4001");
        ASSERT_EQ(seedAndRun({{ada, 10.5}}), -1);
        EXPECT_EQ(at(grant), "42011") << grant;
    }
}

}  // namespace

}  // namespace calc_charter_funding_test
