// Charter block grants, the sponsoring district's charter adjustment, ROC/P revenue limits and
// shares, adult education, GATE and basic aid supplemental funding, through the loaded engine
// on SQLite files of the program's schema, with figures worked out by hand.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engines/interface/convert.h"
#include "support/calc_fixture.h"
#include "support/sql_fixture.h"
#include "support/temp_dir.h"

namespace calc_program_funding_test {

using namespace corvanta;
using corvanta::testing::Cells;
using corvanta::testing::insertRow;

namespace {

constexpr int32_t kCharter = 730020;
constexpr int32_t kRop = 74001;
// The participating-district calculation takes this ROC/P's figures from the small-school tables
// even when it has rocplocal and RocpAll rows as well.
constexpr int32_t kSmallSchoolsRop = 74872;
constexpr int32_t kMember = 10002;  // a district taking part in the ROC/P
constexpr int32_t kCountyOffice = 1071001;
constexpr int32_t kGateDistrict = 61005;  // the fixture's own district code begins with 10, as a county office's does

using corvanta::testing::calcText;

using Expected = std::vector<std::pair<const char*, const char*>>;

// Shared base of the funding tests. A test seeds input rows, adds the result row, runs a code and
// compares the result columns as text, so a value is checked with its rounding and Null is told
// apart from 0.
class ProgramFunding : public corvanta::testing::CalcEngineTest {
protected:
    void SetUp() override {
        // Some calculations read the result tables of others, such as RocpAllSmall from
        // RocpAllSmallSchl and SchA from both ROC/P tables, so the whole set is loaded together
        // and a test seeds the upstream results as plain rows.
        openSchemaDatabase("funding", {"030_param.sql", "040_preload.sql", "200_att_sd.sql", "441_districtlimitk12.sql",
                                       "452_eds_cs.sql", "456_rocplocal.sql", "457_rocplocalada.sql",
                                       "458_rocpschoolrevlocal.sql", "459_rocpschoolrevlocalada.sql", "480_revcalc.sql",
                                       "482_distrevlt.sql", "483_distlorev.sql", "501_adarlnr.sql",
                                       "510_inlieuproptax.sql", "524_adapenaltyfactorehs.sql",
                                       "525_adapenaltyfactorbgcoe.sql", "526_adapenaltyfactorbgu.sql",
                                       "527_catblkfundbgutrack.sql", "528_blockgrantbgcoetrack.sql",
                                       "529_blockgrantehstrack.sql", "530_catblkfund.sql", "531_blkfund.sql",
                                       "532_blkfundehs.sql", "533_charterrevenueadj.sql", "534_rocpall.sql",
                                       "535_rocpallsmallschl.sql", "536_rocpallsmall.sql", "537_scha.sql",
                                       "538_aesd.sql", "539_gateprocess.sql", "540_basicaidsupplementfunding.sql"});
        // The basic aid supplemental charter calculation's result table comes with its own
        // calculation; here only the columns that the supplemental funding sums.
        db->executeScript(
            "CREATE TABLE BasicAidSupplementCalculation (FISCAL_YEAR INTEGER NOT NULL, PERIOD_ID INTEGER NOT NULL,"
            " COUNTY_ID INTEGER NOT NULL, SCHOOL_DISTRICT_ID INTEGER NOT NULL, SCHOOL_ID INTEGER NOT NULL DEFAULT 0,"
            " RES_COUNTY_ID INTEGER NOT NULL, RES_SCHOOL_DISTRICT_ID INTEGER NOT NULL, BasicAidChoiceRevenue DOUBLE,"
            " PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, RES_COUNTY_ID,"
            " RES_SCHOOL_DISTRICT_ID));");
    }
    // Gives each table-driven case a new empty schema. Without it, rows of the case before would
    // remain, and a case that stands for a missing row would find the old one.
    void fresh() {
        TearDown();
        SetUp();
    }
    // Input rows take the default fill of 0. Result rows are inserted with std::nullopt instead,
    // so that a column the calculation does not reach reads Null; the failure tests rely on that
    // to show where it stopped.
    void row(const std::string& table, const Cells& cells, std::optional<int> fill = 0) {
        insertRow(*db, table, cells, fill);
    }
    void charter(const std::string& table, Cells cells, std::optional<int> fill = 0) {
        cells.insert(cells.begin(), {"SCHOOL_ID", kCharter});
        insertRow(*db, table, cells, fill);
    }
    // The district's Preload row (LEA type 3); `district` 0 means the fixture's district.
    void districtPreload(const Cells& cells, int32_t district = 0) {
        Cells all = {{"LEA_TYPE", 3}, {"ROP", 0}};
        if (district) all.push_back({"SCHOOL_DISTRICT_ID", district});
        all.insert(all.end(), cells.begin(), cells.end());
        insertRow(*db, "Preload", all, std::nullopt);
    }
    // Opens the result table (every row, in key order) and calculates it.
    int16_t run(const std::string& code, const std::string& table) {
        return calculateTable(code, table);
    }
    void expect(const Expected& fields) {
        for (const auto& [field, value] : fields) EXPECT_EQ(at(field), value) << field;
    }
};

TEST_F(ProgramFunding, EveryCodeAnswersDoneForNoRows) {
    // An empty SchA recordset serves for all the codes, whatever table they belong to, since there
    // is no row to touch. No input rows are seeded either, so the answer has to come before a
    // look-up can fail and turn it into 0.
    for (const char* code : {"CATBLKFUND", "BLKFUND", "BLKFUNDEHS", "CHARTERREVENUEADJ", "ROCPALL", "SCHA",
                             "ROCPALLSMALLSCHL", "ROCPALLSMALL", "AESD", "GATEPROCESS", "BASICAIDSUPPLEMENTFUNDING"}) {
        auto empty = corvanta::testing::openTable(*db, "SchA");
        std::string name = code;
        EXPECT_EQ(engine->Calculate(name, *empty, nullptr), -1) << code;
    }
}

// ---------------------------------------------------------------------------------------------
// Categorical block grant of a unified charter

TEST_F(ProgramFunding, UnifiedCategoricalGrantTakesPenaltyBeforeTrack) {
    // ADA funding is 100 × 220.5 + 50 × 223 = 33200, and the larger of 15 × 200 = 3000 and the
    // minimum 5000 brings it to 38200. A penalty of 0.1 takes 3320, a tenth of the ADA funding
    // alone, and the 999 track amount is then ignored: 34880 × 0.95 = 33136. A zero penalty falls
    // through to the track, where 1234.5 is rounded to 1235 before it is deducted.
    struct Case {
        const char* name;
        Value penalty;  // Null: no penalty row
        Value track;    // Null: no track row
        const char* trackGrant;
        const char* adjusted;
        const char* state;
    } cases[] = {
        {"penalty and track", Value(0.1), Value(999.0), "3320", "34880", "33136"},
        {"zero penalty is no penalty", Value(0.0), Value(1234.5), "1235", "36965", "35117"},
        {"neither", Value::null(), Value::null(), "0", "38200", "36290"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        row("Param", {{"GPADAKto3", 220.5}, {"GPADAG4to6", 223.0}, {"GPADA7to8", 0.0}, {"GPADA9to12", 0.0},
                      {"AmtPerDisAdvStu", 200.0}, {"DisAdv1to10", 2500.0}, {"DisAdv11andmore", 5000.0},
                      {"CatBlkFundStateProrationFactor", 0.95}});
        charter("EDS_CS", {{"Pupil_Free_Meal", 12}, {"English_Learners", 3}});
        if (!c.penalty.isNull()) charter("ADAPenaltyFactorBGU", {{"SinglePenalty", c.penalty}});
        if (!c.track.isNull()) charter("CatBlkFundBGUTrack", {{"StTotCatBlkFund", c.track}});
        charter("CatBlkFund", {{"GKto3", 100.0}, {"G4to6ADA", 50.0}, {"G7to8", 0.0}, {"G9to12", 0.0}}, std::nullopt);
        ASSERT_EQ(run("CatBlkFund", "CatBlkFund"), -1);
        expect({{"TotCatADAFund", "33200"}, {"FundPerDis", "3000"}, {"MinBlkGrant", "5000"},
                {"TotEduDisBlkGrant", "5000"}, {"TrackBlockGrant", c.trackGrant}, {"BAdj", c.adjusted},
                {"STTotCatBlkFund", c.state}});
    }
}

// The minimum grant by free-meal pupils alone: none, 1 to 10, 11 or more; a negative count
// leaves the row's Null.
TEST_F(ProgramFunding, UnifiedCategoricalMinimumGrantByFreeMealPupils) {
    // The grant is the larger of the minimum and 200 for each counted pupil. With 0 free-meal
    // pupils and 3 learners the minimum is 0 and 3 × 200 = 600 stands; with 11 free-meal pupils
    // the count gives 2200, below 5000. A Null minimum makes the grant Null as well, and the
    // calculation still answers -1.
    struct Case {
        int freeMeal, learners;
        const char* minimum;
        const char* grant;
    } cases[] = {
        {-1, 0, "Null", "Null"}, {0, 3, "0", "600"},        {1, 0, "2500", "2500"},
        {10, 0, "2500", "2500"}, {11, 0, "5000", "5000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.freeMeal);
        fresh();
        row("Param", {{"GPADAKto3", 100.0}, {"GPADAG4to6", 0.0}, {"GPADA7to8", 0.0}, {"GPADA9to12", 0.0},
                      {"AmtPerDisAdvStu", 200.0}, {"DisAdv1to10", 2500.0}, {"DisAdv11andmore", 5000.0},
                      {"CatBlkFundStateProrationFactor", 1.0}});
        charter("EDS_CS", {{"Pupil_Free_Meal", c.freeMeal}, {"English_Learners", c.learners}});
        charter("CatBlkFund", {{"GKto3", 1.0}, {"G4to6ADA", 0.0}, {"G7to8", 0.0}, {"G9to12", 0.0}}, std::nullopt);
        ASSERT_EQ(run("CATBLKFUND", "CatBlkFund"), -1);
        expect({{"MinBlkGrant", c.minimum}, {"TotEduDisBlkGrant", c.grant}});
    }
}

// Param is read before its rates are written, so a missing row leaves GPADAKto3 Null and the ADA
// as entered.
TEST_F(ProgramFunding, UnifiedCategoricalGrantWithoutParamLeavesTheRow) {
    charter("CatBlkFund", {{"GKto3", 1.0}}, std::nullopt);
    ASSERT_EQ(run("CATBLKFUND", "CatBlkFund"), 0);
    EXPECT_EQ(at("GPADAKto3"), "Null");
    EXPECT_EQ(at("GKto3"), "1");
}

// ---------------------------------------------------------------------------------------------
// General-purpose block grants

class FundingBlockGrant : public ProgramFunding {
protected:
    // 2.5 × 100 = 250 and 1.25 × 102 = 127.5, rounded to 128, make the 378 of total funding that
    // the county-office tests start from.
    void seed(const std::string& table) {
        row("Param", {{"BGPADAKto3", 100.0}, {"BGPADAG4to6", 102.0}, {"BGPADA7to8", 0.0}, {"BGPADA9to12", 0.0}});
        charter(table, {{"GKto3", 2.5}, {"G4to6ADA", 1.25}, {"G7to8", 0.0}, {"G9to12", 0.0}}, std::nullopt);
    }
};

TEST_F(FundingBlockGrant, CountyOfficeCharterDaysOfOperationCases) {
    // In-lieu tax of 101 leaves 378 - 101 = 277 of state aid. A penalty applies to both amounts
    // and each share is rounded by itself: 277 × 0.25 = 69.25 gives 69 and 101 × 0.25 = 25.25
    // gives 25, leaving 208 and 76. Without a positive penalty the track amounts are deducted, and
    // a reduction larger than its amount stops at 0: 277 - 301 gives 0, not -24.
    struct Case {
        const char* name;
        Value penalty, trackAid, trackTax;  // Null: no such row
        Expected results;
    } cases[] = {
        {"penalty beats track", Value(0.25), Value(50.0), Value(50.0),
         {{"TotGKto3Fund", "250"}, {"TotG4to6", "128"}, {"TotCatADAFund", "378"}, {"ActinLieuPropTax", "101"},
          {"TotStAidBG", "277"}, {"TrackBlockGrant", "69"}, {"TrackInLieu", "25"}, {"SinglePenaltyFactor", "0.25"},
          {"AdjustedInlieu", "76"}, {"STTotStAid", "208"}}},
        {"track only, reductions above the amounts", Value::null(), Value(300.5), Value(150.25),
         {{"TrackBlockGrant", "301"}, {"TrackInLieu", "150.25"}, {"SinglePenaltyFactor", "0"},
          {"AdjustedInlieu", "0"}, {"STTotStAid", "0"}}},
        {"half penalty: halves of a dollar go up", Value(0.5), Value::null(), Value::null(),
         {{"TrackBlockGrant", "139"}, {"TrackInLieu", "51"}, {"SinglePenaltyFactor", "0.5"}, {"AdjustedInlieu", "50"},
          {"STTotStAid", "138"}}},
        {"zero penalty, no track", Value(0.0), Value::null(), Value::null(),
         {{"TrackBlockGrant", "0"}, {"TrackInLieu", "0"}, {"AdjustedInlieu", "101"}, {"STTotStAid", "277"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        seed("BlkFund");
        // Two districts of residence: 100.5 in all, rounded half up after the sum.
        charter("InLieuPropTax", {{"RES_SCHOOL_DISTRICT_ID", 61001}, {"DistTotal", 60.25}});
        // Rounding each district first would give 60 + 40 = 100 instead of 101.
        charter("InLieuPropTax", {{"RES_SCHOOL_DISTRICT_ID", 61002}, {"DistTotal", 40.25}});
        // Each of the three grants has its own pair of penalty and track tables: BGCOE here, BGU
        // for the categorical grant and EHS for BlkFundEhs.
        if (!c.penalty.isNull()) charter("ADAPenaltyFactorBGCOE", {{"SinglePenalty", c.penalty}});
        if (!c.trackAid.isNull())
            charter("BlockGrantBGCOETrack", {{"GrandTotStAidBG", c.trackAid}, {"GrandTrackTax", c.trackTax}});
        ASSERT_EQ(run("BLKFUND", "BlkFund"), -1);
        expect(c.results);
    }
}

TEST_F(FundingBlockGrant, CountyOfficeInLieuCappedAndMissing) {
    seed("BlkFund");
    // Without InLieuPropTax rows the tax counts as 0, so the whole 378 is state aid.
    ASSERT_EQ(run("BLKFUND", "BlkFund"), -1);
    expect({{"ActinLieuPropTax", "0"}, {"TotStAidBG", "378"}, {"STTotStAid", "378"}});
    fresh();
    seed("BlkFund");
    // 377.5 rounds up to 378 and uses up the whole funding, so state aid is exactly 0.
    charter("InLieuPropTax", {{"RES_SCHOOL_DISTRICT_ID", 61001}, {"DistTotal", 377.5}});
    ASSERT_EQ(run("BLKFUND", "BlkFund"), -1);
    expect({{"ActinLieuPropTax", "378"}, {"TotStAidBG", "0"}, {"STTotStAid", "0"}});
}

TEST_F(FundingBlockGrant, ElementaryHighInLieuFromTheDistrictTaxPerAda) {
    // In-lieu tax here is the district's TaxPerADA times the charter's 2.5 + 1.25 = 3.75 ADA: 20 ×
    // 3.75 = 75, leaving 303. At 150 the product is 562.5, so it is held to the funding of 378 and
    // no state aid is left.
    struct Case {
        const char* name;
        int32_t charterDistrict, taxDistrict;
        Value tax;  // Null: no Preload row
        Expected results;
    } cases[] = {
        {"tax below funding", 10001, 10001, Value(20.0),
         {{"TotCatADAFund", "378"}, {"TaxPerADA", "20"}, {"TotalCharterADA", "3.75"}, {"ActinLieuPropTax", "75"},
          {"TotStAidBG", "303"}, {"AdjustedInlieu", "75"}, {"STTotStAid", "303"}}},
        {"tax above funding", 10001, 10001, Value(150.0), {{"ActinLieuPropTax", "378"}, {"TotStAidBG", "0"}}},
        {"paired district", 75622, 61259, Value(20.0), {{"TaxPerADA", "20"}, {"ActinLieuPropTax", "75"}}},
        {"no Preload row", 10001, 10001, Value::null(),
         {{"TaxPerADA", "0"}, {"ActinLieuPropTax", "0"}, {"TotStAidBG", "378"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        row("Param", {{"BGPADAKto3", 100.0}, {"BGPADAG4to6", 102.0}, {"BGPADA7to8", 0.0}, {"BGPADA9to12", 0.0}});
        charter("BlkFundEhs", {{"SCHOOL_DISTRICT_ID", c.charterDistrict}, {"GKto3", 2.5}, {"G4to6ADA", 1.25},
                               {"G7to8", 0.0}, {"G9to12", 0.0}},
                std::nullopt);
        // A paired charter district takes its tax rate from another district's Preload row: 75622
        // reads the 20 stored under 61259. A missing row gives a rate of 0, so the full 378
        // becomes state aid.
        if (!c.tax.isNull()) districtPreload({{"TaxPerADA", c.tax}}, c.taxDistrict);
        // The charter's own district of a paired district is never read.
        if (c.charterDistrict != c.taxDistrict) districtPreload({{"TaxPerADA", 999.0}}, c.charterDistrict);
        ASSERT_EQ(run("BlkFundEHS", "BlkFundEhs"), -1);
        expect(c.results);
    }
}

TEST_F(FundingBlockGrant, ElementaryHighPenaltyAndNullAda) {
    row("Param", {{"BGPADAKto3", 100.0}, {"BGPADAG4to6", 102.0}, {"BGPADA7to8", 0.0}, {"BGPADA9to12", 0.0}});
    // Null ADA is not treated as 0: it makes the grade's funding Null, and that runs through the
    // total, the in-lieu tax and the state aid. The row is still finished with -1.
    charter("BlkFundEhs", {{"GKto3", Value::null()}, {"G4to6ADA", 1.25}, {"G7to8", 0.0}, {"G9to12", 0.0}},
            std::nullopt);
    districtPreload({{"TaxPerADA", 20.0}});
    // Both a penalty and a track row are present, and the factor written is the 0.5 of the penalty
    // row.
    charter("ADAPenaltyFactorEHS", {{"SinglePenalty", 0.5}});
    charter("BlockGrantEHSTrack", {{"GrandTotStAidBG", 7.0}, {"GrandTrackTax", 7.0}});
    ASSERT_EQ(run("BLKFUNDEHS", "BlkFundEhs"), -1);
    expect({{"TotGKto3Fund", "Null"}, {"TotCatADAFund", "Null"}, {"ActinLieuPropTax", "Null"}, {"TotStAidBG", "Null"},
            {"SinglePenaltyFactor", "0.5"}, {"STTotStAid", "Null"}});
}

// ---------------------------------------------------------------------------------------------
// Charter revenue-limit adjustment of the sponsoring district

TEST_F(ProgramFunding, CharterAdjustmentCountsGrowthAboveTheBaseYear) {
    // Total ADA sums the G columns of both charters, 100 + 30 + 20 = 150, and the B column holds
    // 100. The other 50 count at the state's approved share, 50 × 0.7 = 35, so 135 less the base
    // year's 120 leaves 15. That growth is paid at the limit above the average, 15 × (5000 - 4800)
    // = 3000, and a limit at or below the average gives 0 rather than a negative adjustment.
    struct Case {
        const char* name;
        double baseRevenueLimit;
        const char* adjustment;
    } cases[] = {{"above the average", 5000.0, "3000"}, {"below the average", 4700.0, "0"},
                 {"at the average", 4800.0, "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        row("Param", {{"FundApproState", 0.7}, {"StatewideAverageRevenueLimitGrowth", 4800.0}});
        districtPreload({{"ADAResCHD", 10.0}, {"ADANResCHD", 120.0}});
        // Two charters of the district; a row of another period is not counted.
        row("ADARlNR", {{"SCHOOL_ID", kCharter}, {"GKinderADA", 100.0}, {"BKinderADA", 100.0}});
        row("ADARlNR", {{"SCHOOL_ID", kCharter + 1}, {"GG9to12ADA", 30.0}, {"GExtSpEdNpNs56836H", 20.0}});
        // Counted by mistake, this row would lift the total from 150 to 1149.
        row("ADARlNR", {{"SCHOOL_ID", kCharter}, {"PERIOD_ID", 1}, {"GKinderADA", 999.0}});
        row("RevCalc", {{"TotBaseRevLt", c.baseRevenueLimit}});
        row("CharterRevenueAdj", {}, std::nullopt);
        ASSERT_EQ(run("CHARTERREVENUEADJ", "CharterRevenueAdj"), -1);
        expect({{"FundApproveByState", "0.7"}, {"BaseYrRes", "10"}, {"BaseYrNRes", "120"},
                {"TotalNonResidentADA", "150"}, {"NonResidentClassrommBasedADA", "100"}, {"TotNResADA", "50"},
                {"TotAdjAda", "35"}, {"TotADA", "135"}, {"TotAdjADA1", "15"}, {"TotrevLtAdj", c.adjustment}});
    }
}

TEST_F(ProgramFunding, CharterAdjustmentWithoutLookUpsAndWithoutParam) {
    // Missing Preload, ADARlNR and RevCalc rows count as 0 and the calculation is done; a missing
    // Param row ends it with 0 and leaves FundApproveByState Null.
    row("Param", {{"FundApproState", 0.7}, {"StatewideAverageRevenueLimitGrowth", 4800.0}});
    row("CharterRevenueAdj", {}, std::nullopt);
    ASSERT_EQ(run("CHARTERREVENUEADJ", "CharterRevenueAdj"), -1);
    expect({{"BaseYrNRes", "0"}, {"TotalNonResidentADA", "0"}, {"BaseRevLt", "0"}, {"TotAdjADA1", "0"},
            {"TotrevLtAdj", "0"}});
    fresh();
    row("CharterRevenueAdj", {}, std::nullopt);
    EXPECT_EQ(run("CHARTERREVENUEADJ", "CharterRevenueAdj"), 0);
    EXPECT_EQ(at("FundApproveByState"), "Null");
}

// ---------------------------------------------------------------------------------------------
// ROC/P revenue limit

class FundingRocpWorksheet : public ProgramFunding {
protected:
    FundingRocpWorksheet() { neighbourKeys = kCountyNeighbours; }  // a ROC/P gathers its member districts' rows
    // Seeds the worked example for one period. The figures make both limits bite: the estimated
    // ADA of 1100 exceeds the 1020 fundable, and the growth of 80 exceeds the 35 allowed.
    void seed(int period) {
        row("Param", {{"StatewideAverageRevenueLimitGrowth", 3000.0}, {"ROCPRevLtFactor", 60.0},
                      {"EstStateRocp", 3100.0}, {"ROCPEstAdjFActor", 1.0}, {"GMinGrthADARocp", 5.0},
                      {"FundedGrowthROCPFactor", 0.5}});
        row("Preload", {{"SCHOOL_DISTRICT_ID", kRop}, {"LEA_TYPE", 5}, {"ROP", kRop}, {"PriorYearBaseADA", 1000.0},
                        {"PriorYearGrowthFunding", 50000.0}, {"PriorYearExcessGrowthFunding", 10000.0},
                        {"TotalROCPRevenueReceivedCalWORKSRevenue", 3000000.0},
                        {"PriorYearP2Grades9to12ServedByROCP", 20000.0}, {"ROCPActFundedADA", 1050.0},
                        {"ROCPrevLtExcessGrowthADA", 2000.0}, {"ROCPExcessPYROCPReserve", 0.0},
                        {"ROCPExcessTaxes", 0.0}, {"ROCPExcessLocalIncomeperADA", 0.0}},
            std::nullopt);
        // Two member districts, so the sums 600 + 500 = 1100 ADA and 5 + 3 = 8 CalWORKs ADA show
        // that both rows are gathered.
        for (auto [member, ada, calWorks] : {std::tuple{kMember, 600.0, 5.0}, std::tuple{kMember + 1, 500.0, 3.0}})
            row("rocplocal", {{"PERIOD_ID", period}, {"ROP", kRop}, {"ROP_DISTRICT", member}, {"EstAnnADA", ada},
                              {"CalWorksADAActual", calWorks}});
        // Lower than the members' 8, so at Annual it is this approved figure that limits the
        // allocation.
        row("rocplocalada", {{"PERIOD_ID", period}, {"ROP", kRop}, {"calworksada", 6.0}});
        row("RocpAll", {{"PERIOD_ID", period}, {"ROP", kRop}}, std::nullopt);
    }
};

TEST_F(FundingRocpWorksheet, WorkedExampleAtAnnualAndAtTheSecondPeriod) {
    // Prior-year funded ADA is 1000 + 60000 / 3000 = 1020, and 3000000 / 1020 = 2941.18 plus 60
    // gives the base limit of 3001.18. Funded growth is 10000 / 3100 = 3.23, raised to the minimum
    // of 5; with 1050 - 1020 = 30 it allows 35 of the 80 growth ADA and leaves 45 in excess. 1020
    // × 3001.18 = 3061203.6 rounds to 3061204, and 35 × 3100 = 108500 comes on top.
    const Expected common = {
        {"TotalPriorYearGrowthFunding", "60000"}, {"PriorYearFundedGrowthADA", "20"}, {"PriorYearFundedADA", "1020"},
        {"PriorYearWeightedAverageBaseRevenueLimitPerADA", "2941.18"}, {"BaseRevenueLimit1", "3001.18"},
        {"EstimatedAnnualADA", "1100"}, {"FundableROCPBaseADA", "1020"}, {"ROCPBaseADA", "1020"},
        {"ROCPGrowthADA", "80"}, {"TotalPriorYearP2Grades9to12ServedByROCP", "10000"},
        {"FundedGrowthAllocation", "3.23"}, {"FundDiff", "5"}, {"ActualFundedADALessThePriorYearFundedADA", "30"},
        {"TotGrowthADA", "35"}, {"AllowedGrowthADA", "35"}, {"ExcessGrowthADA", "45"},
        {"BaseRevenueLimit2", "3061204"}, {"FundedGrowthRevenueLimit", "108500"},
        {"TotalROCPRevenueLimit1", "3169704"}, {"EstiCalWorks", "8"}, {"EntitlementOfExcessLocalIncome", "0"}};
    // At Annual 6 CalWORKs ADA at 3001.18 give 18007 and are taken out of the excess, 45 - 6 = 39
    // at 2000; at the second period they are 0 and the full 45 is paid. 3265711 over 1100 ADA is
    // 2968.8281818182, kept to ten decimals although the limits themselves are whole dollars.
    struct Case {
        int period;
        Expected results;
    } cases[] = {
        {3,
         {{"ApprovedCalWORKSADA", "6"}, {"CalWORKSAllocation", "6"}, {"RevLtCalWorkADA", "18007"},
          {"EligExcessADA", "39"}, {"ExcessGrowthRL", "78000"}, {"ROCPRevLt", "3265711"},
          {"ROCPRevenueLimit", "3265711"}, {"AmountPerADA", "2968.8281818182"}}},
        {2,
         {{"ApprovedCalWORKSADA", "0"}, {"CalWORKSAllocation", "0"}, {"RevLtCalWorkADA", "0"},
          {"EligExcessADA", "45"}, {"ExcessGrowthRL", "90000"}, {"ROCPRevLt", "3259704"},
          {"ROCPRevenueLimit", "3259704"}, {"AmountPerADA", "2963.3672727273"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.period);
        fresh();
        seed(c.period);
        ASSERT_EQ(run("RocpAll", "RocpAll"), -1);
        expect(common);
        expect(c.results);
    }
}

TEST_F(FundingRocpWorksheet, BadInputs) {
    // Without Param, then the read of A-5 fails.
    seed(3);
    // The sum 50000 + 10000 = 60000 needs Preload alone, so it is written before the Param read
    // stops the calculation with 0.
    db->execute("DELETE FROM Param");
    EXPECT_EQ(run("ROCPALL", "RocpAll"), 0);
    expect({{"TotalPriorYearGrowthFunding", "60000"}, {"StatewideAverageRevenueLimitGrowth", "Null"}});
    // Without the ROC/P's Preload row nothing is written.
    fresh();
    seed(3);
    db->execute("DELETE FROM Preload");
    EXPECT_EQ(run("ROCPALL", "RocpAll"), 0);
    EXPECT_EQ(at("PriorYearBaseADA"), "Null");
    // Without ROC/P ADA: D-1 and K-2 are 0 and R-1 is 0.
    fresh();
    seed(3);
    // Both ADA sources are removed. Estimated ADA of 0 lowers the base ADA to 0 although 1020
    // would be fundable, and the amount per ADA is written as 0 instead of dividing by it.
    db->execute("DELETE FROM rocplocal");
    db->execute("DELETE FROM rocplocalada");
    ASSERT_EQ(run("ROCPALL", "RocpAll"), -1);
    expect({{"EstimatedAnnualADA", "0"}, {"EstiCalWorks", "0"}, {"ApprovedCalWORKSADA", "0"}, {"ROCPBaseADA", "0"},
            {"ROCPGrowthADA", "0"}, {"AmountPerADA", "0"}});
}

// ---------------------------------------------------------------------------------------------
// Small-school ROC/P service allocation and small ROC/P revenue limit

TEST_F(ProgramFunding, SmallSchoolAllocationByBracket) {
    // The first bracket runs from 0 to below 51, and the last ADA tested with an allocation is
    // 351; 351.01 gets 0. Proration is staff over required staff, rounded to four places and at
    // most 1: 0.5 / 0.83 = 0.6024 and 48664 × 0.6024 = 29315.19, paid as 29315. Null staff leaves
    // the proration and the prorated amount Null, but the allocation is still found.
    struct Case {
        Value ada, staff;
        const char *required, *proration, *allocation, *prorated;
    } cases[] = {
        {Value(-0.01), Value(1.0), "0", "1", "0", "0"},
        {Value(0.0), Value(1.0), "0.5", "1", "29315", "29315"},
        {Value(50.99), Value(1.0), "0.5", "1", "29315", "29315"},
        {Value(51.0), Value(1.0), "0.83", "1", "48664", "48664"},
        {Value(350.5), Value(2.0), "1.67", "1", "97914", "97914"},
        {Value(351.0), Value(0.0), "0", "1", "97914", "97914"},
        {Value(351.01), Value(0.0), "0", "1", "0", "0"},
        {Value(40.0), Value(0.4), "0.5", "0.8", "29315", "23452"},
        {Value(60.0), Value(0.5), "0.83", "0.6024", "48664", "29315"},
        {Value(120.0), Value(2.0), "1", "1", "58631", "58631"},
        {Value(120.0), Value(1.0), "1", "1", "58631", "58631"},
        {Value(120.0), Value(0.99), "1", "0.99", "58631", "58045"},
        {Value(10.0), Value::null(), "0.5", "Null", "29315", "Null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(calcText(c.ada) + " ADA, " + calcText(c.staff) + " FTE");
        fresh();
        row("RocpSchoolRevLocal", {{"SCHOOL_ID", 5001}, {"ROP", kRop}, {"ROP_DISTRICT", kMember},
                                   {"PriorYearConcurrentlyEnrolledAnnualROCP", 1.5},
                                   {"TotalGrades9to12ADASmallHighSchool", c.ada},
                                   {"ConcurrentlyEnrolledAnnualROCPADASmallHighSchool", 12.0},
                                   {"NumberROCPCertifiedEmployeesSmallHighSchool", c.staff}});
        row("RocpAllSmallSchl", {{"SCHOOL_ID", 5001}, {"ROP", kRop}, {"ROP_DISTRICT", kMember}}, std::nullopt);
        ASSERT_EQ(run("ROCPALLSMALLSCHL", "RocpAllSmallSchl"), -1);
        expect({{"ConcurrentlyEnrolledAnnualROPADAInTheSmallSchool", "1.5"},
                {"EstimatedAnnualConcurrentlyEnrolledROPADAInTheSchool", "12"},
                {"FullTimeEquivalentCertifiedROPEmployeesRequiredForFullFund", c.required},
                {"EmployeeProration", c.proration}, {"SmallSchoolROPServiceAllocation", c.allocation},
                {"ProratedSmallROPServiceAllocation", c.prorated}});
    }
}

TEST_F(ProgramFunding, SmallSchoolAllocationWithoutSourceOrAda) {
    row("RocpAllSmallSchl", {{"SCHOOL_ID", 5001}, {"ROP", kRop}, {"ROP_DISTRICT", kMember}}, std::nullopt);
    EXPECT_EQ(run("ROCPALLSMALLSCHL", "RocpAllSmallSchl"), 0);
    EXPECT_EQ(at("ActualEstimatedADAGrades9to12InTheSchool"), "Null");
    fresh();
    // A Null ADA fits no bracket. The staff figure of 1 is written first and stays, then the
    // calculation answers 0 with the required staff still Null, unlike the Null staff case, which
    // is done with -1.
    row("RocpSchoolRevLocal", {{"SCHOOL_ID", 5001}, {"ROP", kRop}, {"ROP_DISTRICT", kMember},
                               {"TotalGrades9to12ADASmallHighSchool", Value::null()},
                               {"NumberROCPCertifiedEmployeesSmallHighSchool", 1.0}});
    row("RocpAllSmallSchl", {{"SCHOOL_ID", 5001}, {"ROP", kRop}, {"ROP_DISTRICT", kMember}}, std::nullopt);
    EXPECT_EQ(run("ROCPALLSMALLSCHL", "RocpAllSmallSchl"), 0);
    expect({{"FullTimeEquivalentCertifiedROPEmployeesAtSchool", "1"},
            {"FullTimeEquivalentCertifiedROPEmployeesRequiredForFullFund", "Null"}});
}

TEST_F(ProgramFunding, SmallRocpRevenueLimitWorkedExample) {
    neighbourKeys = kCountyNeighbours;  // a ROC/P gathers its member districts' rows
    // Estimated ADA of 100 less 35 + 25 in small schools leaves a base of 40. The current cap is
    // 50 × 1.02 - 3 = 48 and the prior one 30 × 1.02 = 30.6, so 40 - 30.6 = 9.4 is the part above
    // the prior base.
    row("Param", {{"ROCPEstAdjFActor", 1.02}, {"EstStateRocp", 1900.0}, {"ROCPRevLtFactor", 50.0}});
    row("Preload", {{"SCHOOL_DISTRICT_ID", kSmallSchoolsRop}, {"LEA_TYPE", 5}, {"ROP", kSmallSchoolsRop},
                    {"SmallROCPRevCalWORKSRevenueIyrApplicant", 100000.0},
                    {"TotalROCPRevenueReceivedCalWORKSRevenue", 90000.0}, {"ROCPSmallFundedROCPADA", 50.0},
                    {"SmallROCPFundedADA", 30.0}, {"ROCPrevltExcessGrowthADA", 1500.0},
                    {"ROCPExcessPYRocpReserve", 1000.0}, {"ROCPExcessTaxes", 500.0},
                    {"ROCPExcessLocalIncomePerADA", 10.0}},
        std::nullopt);
    // Two small high schools of the LEA (of two ROC/Ps): the sums run over both.
    row("RocpSchoolRevLocal", {{"SCHOOL_ID", 5001}, {"ROP", kSmallSchoolsRop}, {"ROP_DISTRICT", kMember},
                               {"ConcurrentlyEnrolledAnnualROCPADASmallHighSchool", 35.0},
                               {"PriorYearConcurrentlyEnrolledAnnualROCP", 1.0}});
    row("RocpSchoolRevLocal", {{"SCHOOL_ID", 5002}, {"ROP", kRop}, {"ROP_DISTRICT", kMember},
                               {"ConcurrentlyEnrolledAnnualROCPADASmallHighSchool", 25.0},
                               {"PriorYearConcurrentlyEnrolledAnnualROCP", 2.0}});
    // The prorated allocations are seeded as stored results of the small-school calculation, which
    // is not run here: 29315 + 23452 = 52767.
    row("RocpAllSmallSchl", {{"SCHOOL_ID", 5001}, {"ROP", kSmallSchoolsRop}, {"ROP_DISTRICT", kMember},
                             {"ProratedSmallROPServiceAllocation", 29315.0}});
    row("RocpAllSmallSchl", {{"SCHOOL_ID", 5002}, {"ROP", kRop}, {"ROP_DISTRICT", kMember},
                             {"ProratedSmallROPServiceAllocation", 23452.0}});
    row("RocpSchoolRevLocalADA", {{"EstAnnualROCPADA", 100.0}});
    row("RocpAllSmall", {{"ROP", kSmallSchoolsRop}}, std::nullopt);
    ASSERT_EQ(run("ROCPALLSMALL", "RocpAllSmall"), -1);
    // The limit per ADA is 100000 / 50 + 50 = 2050. 40 × 2050 = 82000 and 9.4 × 1500 = 14100 make
    // 96100; the small-school 52767 brings it to 148867. The reserve of 1000, the taxes of 500 and
    // 9.4 × 10 = 94 of local income give 150461, and over 100 ADA that is 1504.61.
    expect({{"CYROCPADASS", "60"}, {"BaseADA", "40"}, {"TotAnnROCPADA", "3"}, {"CYFundableBaseADA", "48"},
            {"CYBaseADA", "40"}, {"ExcessADA", "0"}, {"PYFundableBaseADA", "30.6"}, {"PYBeforeExcess", "30.6"},
            {"BaseADAPrev", "9.4"}, {"ROCPBRL1", "2000"}, {"ROCPBRL2", "3000"}, {"ROCPRLperADA", "2050"},
            {"RLperBaseADA", "2050"}, {"RLforBaseADA", "82000"}, {"RLforExcessADA", "14100"}, {"ROCPRL", "96100"},
            {"TotSmallHighSchlAll", "52767"}, {"SmallROCPRL", "148867"}, {"EntitlementOfExcessLocalIncome", "94"},
            {"ROCPRevenueLimit", "150461"}, {"AmountPerADA", "1504.61"}});
}

TEST_F(ProgramFunding, SmallRocpRevenueLimitWithoutFundedAdaAndWithoutInputs) {
    neighbourKeys = kCountyNeighbours;  // a ROC/P gathers its member districts' rows
    row("Param", {{"ROCPEstAdjFActor", 1.0}, {"EstStateRocp", 1900.0}, {"ROCPRevLtFactor", 50.0}});
    // The fill of 0 matters: the funded ADA columns are divisors and hold 0 here. The rates are
    // then written as 0, and the limit per ADA stays 0 without the factor of 50 being added.
    row("Preload", {{"SCHOOL_DISTRICT_ID", kRop}, {"LEA_TYPE", 5}, {"ROP", kRop}, {"ROCPrevltExcessGrowthADA", 1500.0}},
        0);
    row("RocpSchoolRevLocal", {{"SCHOOL_ID", 5001}, {"ROP", kRop}, {"ROP_DISTRICT", kMember},
                               {"ConcurrentlyEnrolledAnnualROCPADASmallHighSchool", 10.0}});
    row("RocpAllSmallSchl", {{"SCHOOL_ID", 5001}, {"ROP", kRop}, {"ROP_DISTRICT", kMember}});
    // 30 - 10 = 20 base ADA, none of it under the funded caps of 0, so all 20 are paid at the
    // excess rate: 20 × 1500 = 30000.
    row("RocpSchoolRevLocalADA", {{"EstAnnualROCPADA", 30.0}});
    row("RocpAllSmall", {{"ROP", kRop}}, std::nullopt);
    ASSERT_EQ(run("ROCPALLSMALL", "RocpAllSmall"), -1);
    expect({{"BaseADA", "20"}, {"ROCPBRL1", "0"}, {"ROCPBRL2", "0"}, {"ROCPRLperADA", "0"}, {"RLforBaseADA", "0"},
            {"CYBaseADA", "0"}, {"ExcessADA", "0"}, {"PYBeforeExcess", "0"}, {"BaseADAPrev", "20"},
            {"RLforExcessADA", "30000"}});
    // Without the LEA's estimated annual ADA: steps 1 to 3, then the error.
    db->execute("DELETE FROM RocpSchoolRevLocalADA");
    // The result row is replaced because the first run has filled it; a stale 30 in EstAnnADA
    // would hide that the second run stopped before writing it.
    db->execute("DELETE FROM RocpAllSmall");
    row("RocpAllSmall", {{"ROP", kRop}}, std::nullopt);
    EXPECT_EQ(run("ROCPALLSMALL", "RocpAllSmall"), 0);
    expect({{"ROCPEstAdjFActor", "1"}, {"EstAnnADA", "Null"}});
}

// ---------------------------------------------------------------------------------------------
// ROC/P participating districts

TEST_F(ProgramFunding, ParticipatingDistrictsTakeTheirSourceAndRate) {
    // A district's rate is the revenue limit over the estimated ADA of its ROC/P's result row.
    // 1000000 / 300 does not come out even, and 3 × 3333.3333333333 is rounded back to 10000.
    row("RocpAll", {{"ROP", kRop}, {"EstimatedAnnualADA", 250.0}, {"ROCPRevenueLimit", 1000000.0}}, std::nullopt);
    row("RocpAll", {{"ROP", kRop + 1}, {"EstimatedAnnualADA", 300.0}, {"ROCPRevenueLimit", 1000000.0}}, std::nullopt);
    // kSmallSchoolsRop gets rows in both sets of tables with telling figures: RocpAll would give 1
    // per ADA and rocplocal 99 ADA, where the expected 100000 / 40 × 4 is 10000.
    row("RocpAll", {{"ROP", kSmallSchoolsRop}, {"EstimatedAnnualADA", 1.0}, {"ROCPRevenueLimit", 1.0}}, std::nullopt);
    row("RocpAllSmall", {{"ROP", kSmallSchoolsRop}, {"EstAnnADA", 40.0}, {"ROCPRevenueLimit", 100000.0}}, std::nullopt);
    // An estimated ADA of 0 has to give a rate of 0, not a division failure, and the Null
    // SDAllocatedROCPADA is written as 0.
    row("RocpAllSmall", {{"ROP", kRop + 2}, {"EstAnnADA", 0.0}, {"ROCPRevenueLimit", 100000.0}}, std::nullopt);
    row("rocplocal", {{"ROP", kRop}, {"ROP_DISTRICT", kMember}, {"EstAnnADA", 12.5}});
    row("rocplocal", {{"ROP", kRop + 1}, {"ROP_DISTRICT", kMember}, {"EstAnnADA", 3.0}});
    row("rocplocal", {{"ROP", kSmallSchoolsRop}, {"ROP_DISTRICT", kMember}, {"EstAnnADA", 99.0}});
    row("RocpSchoolRevLocal", {{"SCHOOL_ID", 5001}, {"ROP", kSmallSchoolsRop}, {"ROP_DISTRICT", kMember},
                               {"SDAllocatedROCPADA", 4.0}});
    row("RocpSchoolRevLocal", {{"SCHOOL_ID", 5001}, {"ROP", kRop + 2}, {"ROP_DISTRICT", kMember},
                               {"SDAllocatedROCPADA", Value::null()}});
    struct Case {
        int32_t rop;
        const char *ada, *revenueLimit;
    } cases[] = {
        {kRop, "12.5", "50000"},              // 4000 per ADA
        {kRop + 1, "3", "10000"},             // 3333.3333333333 per ADA
        {kRop + 2, "0", "0"},                 // small-school source, Null ADA, no estimated ADA
        {kRop + 3, "0", "0"},                 // no source at all
        {kSmallSchoolsRop, "4", "10000"},     // always the small-school data
    };
    // The rows are all in place before the one run, so it has to pick the source for each row by
    // itself and not reuse that of the row before.
    for (const auto& c : cases) row("SchA", {{"ROP", c.rop}, {"ROP_DISTRICT", kMember}}, std::nullopt);
    ASSERT_EQ(run("SCHA", "SchA"), -1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rop);
        // Searches by ROP with an empty body, so the check does not depend on the order in which
        // the table comes back; the ASSERT below keeps at from reading past the end when no row
        // matches.
        for (rows->moveFirst(); !rows->eof() && !(rows->value("ROP") == Value(c.rop)); rows->moveNext()) {
        }
        ASSERT_FALSE(rows->eof());
        expect({{"ADA", c.ada}, {"RevLt", c.revenueLimit}});
    }
}

TEST_F(ProgramFunding, ParticipatingDistrictWithoutItsRateRowFails) {
    // A source without its RocpAll row is an error, while kRop + 3 in the test above, with no
    // source at all, is done with zeros. The ADA of 12.5 is written before the rate is looked up.
    row("rocplocal", {{"ROP", kRop}, {"ROP_DISTRICT", kMember}, {"EstAnnADA", 12.5}});
    row("SchA", {{"ROP", kRop}, {"ROP_DISTRICT", kMember}}, std::nullopt);
    EXPECT_EQ(run("SCHA", "SchA"), 0);
    EXPECT_EQ(at("ADA"), "12.5");
    EXPECT_EQ(at("RevLt"), "Null");
}

// ---------------------------------------------------------------------------------------------
// District adult education

class FundingAdultEducation : public ProgramFunding {
protected:
    // The attendance, limit and result rows carry the period under test; Param and Preload are
    // seeded without one and serve each period. Passing attendance as false leaves out the ATT_SD
    // row to test the missing look-up.
    void seed(int period, bool attendance = true) {
        row("Param", {{"MaxAdltRevLtFactor", 2100.0}, {"COLAPerADA", 0.05}, {"AdultEdCOLAFactor", 100.0},
                      {"EstCOLAAdjFactor", 0.9}, {"AllowGthFactor", 0.025}, {"KVRApproveGthADA", 1.0},
                      {"EstAdjFActor", 1.01}, {"AeSdStateProrationFactor", 0.95}});
        districtPreload({{"PYAdltBaseRevLt", 2000.0}, {"PYAdultCapADA", 100.0}, {"PYAdultADA", 90.0},
                         {"PYAdultEntitlement", 200000.0}});
        if (attendance)
            row("ATT_SD", {{"PERIOD_ID", period}, {"HIGH_ADULT_EDU_CONCURR", 50.0}, {"HIGH_ADULT_EDU_NOT_CONCURR", 60.0},
                           {"HIGH_ADULT_STU_18TH_FULL_STUDY", 10.0}, {"HIGH_ADA_CALWORK2", 15.0}});
        // The third decimal shows that the approved ADA is rounded to 12.35 before it is
        // multiplied.
        row("DistrictLimitK12", {{"PERIOD_ID", period}, {"AdltPgADA", 12.345}});
        row("AeSD", {{"PERIOD_ID", period}}, std::nullopt);
    }
};

TEST_F(FundingAdultEducation, EntitlementByPeriod) {
    // The base limit is 2000 + 100 × 0.9 = 2090. With growth the cap is 100 + 2.5 + 1 = 103.5,
    // where 2.5 is 100 × 0.025; the entitlement uses the fundable cap, 100 × 1.01 = 101.
    const Expected common = {{"RatioPYRevLt", "1.05"}, {"RevAdj", "1.05"},     {"FullCOLA", "100"},
                             {"AdltCOLA", "90"},       {"AdultBaseRevLt", "2090"}, {"AllowGthADA", "2.5"},
                             {"TotalCAPADA", "103.5"}, {"FundableAdultCapADA", "101"}, {"FundedAdltADAZero", "0"}};
    // At Annual 101 × 2090 = 211090, and 0.95 of it, 200535.5, rounds to 200536. CalWORKs ADA is
    // the least of the approved 12.35, the actual 15 and the 120 - 101 = 19 above the cap, and it
    // is paid at 2090 without proration: 25811.5 gives 25812. Periods 1 and 2 pay none, and period
    // 1 uses the prior year's 90 ADA, which is below the cap.
    struct Case {
        int period;
        Expected results;
        const char* change = nullptr;  // SQL run on the seeded inputs
    } cases[] = {
        {3,
         {{"ActAnnAdultPgmADA", "120"}, {"AdultEdBlkEntit", "101"}, {"AdjAdultBlkEntit1", "211090"},
          {"AdjAdultBlkEntit", "200536"}, {"ApproveCalWORKS", "12.35"}, {"ActualCalWORKSADA", "15"},
          {"MaxCalWORKSADA", "19"}, {"AllowedCalWORKSADA", "12.35"}, {"CalWORKSEntitlement", "25812"},
          {"TotalAdEdBlkEntit", "226348"}}},
        {2,
         {{"ActAnnAdultPgmADA", "120"}, {"AdjAdultBlkEntit", "200536"}, {"ApproveCalWORKS", "0"},
          {"ActualCalWORKSADA", "0"}, {"MaxCalWORKSADA", "0"}, {"AllowedCalWORKSADA", "0"},
          {"CalWORKSEntitlement", "0"}, {"TotalAdEdBlkEntit", "200536"}}},
        {1,
         {{"ActAnnAdultPgmADA", "90"}, {"AdultEdBlkEntit", "90"}, {"AdjAdultBlkEntit1", "188100"},
          {"AdjAdultBlkEntit", "178695"}, {"CalWORKSEntitlement", "0"}, {"TotalAdEdBlkEntit", "178695"}}},
        // 2090 × 12.45 = 26020.5: half a dollar goes up.
        {3,
         {{"AllowedCalWORKSADA", "12.45"}, {"CalWORKSEntitlement", "26021"}, {"TotalAdEdBlkEntit", "226557"}},
         "UPDATE DistrictLimitK12 SET AdltPgADA = 12.45"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.period);
        fresh();
        seed(c.period);
        if (c.change) db->execute(c.change);
        ASSERT_EQ(run("AESD", "AeSD"), -1);
        expect(common);
        expect(c.results);
    }
}

// The ratio to the prior year's limit, held between 1.02 and 1.1 (2000 the prior year's limit).
TEST_F(FundingAdultEducation, RatioHeldBetweenFloorAndCap) {
    // The ratio is written as it comes and RevAdj takes the bounded value, so steps of 0.0001 on
    // each side of 1.02 and 1.1 show where the bounds set in: 2200.2 / 2000 = 1.1001 is kept in
    // one column and cut to 1.1 in the other.
    struct Case {
        double maximum;
        const char* ratio;
        const char* held;
    } cases[] = {
        {2039.8, "1.0199", "1.02"}, {2040.0, "1.02", "1.02"}, {2040.2, "1.0201", "1.0201"},
        {2199.8, "1.0999", "1.0999"}, {2200.0, "1.1", "1.1"}, {2200.2, "1.1001", "1.1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ratio);
        fresh();
        seed(2);
        db->execute("UPDATE Param SET MaxAdltRevLtFactor = ?", {Value(c.maximum)});
        ASSERT_EQ(run("AESD", "AeSD"), -1);
        expect({{"RatioPYRevLt", c.ratio}, {"RevAdj", c.held}});
    }
}

TEST_F(FundingAdultEducation, WithoutAttendanceRow) {
    seed(2, false);
    ASSERT_EQ(run("AeSD", "AeSD"), -1) << "at P-2 the actual ADA is 0";
    // A missing attendance row counts as 0 actual ADA, and the lesser of 0 and the cap makes the
    // entitlement 0.
    expect({{"ActAnnAdultPgmADA", "0"}, {"AdultEdBlkEntit", "0"}, {"TotalAdEdBlkEntit", "0"}});
    fresh();
    seed(3, false);
    EXPECT_EQ(run("AESD", "AeSD"), 0) << "at Annual the CalWORKs ADA cannot be read";
    // The approved ADA comes before the failing read in the order of steps, so 12.35 stays and
    // ActualCalWORKSADA is Null.
    expect({{"ApproveCalWORKS", "12.35"}, {"ActualCalWORKSADA", "Null"}});
}

// ---------------------------------------------------------------------------------------------
// GATE funding

TEST_F(ProgramFunding, GateFundingFloorsBelow1500Ada) {
    // Below 1500 ADA the 15000 guarantee and the 1998-99 allowance act as floors; from 1500 on
    // they drop out. So 1499.99 ADA gets 15000 while 1500 ADA gets 9.5 × 1500 = 14250. The deficit
    // factor comes last: 14250 × 0.98199 = 13993.4, paid as 13993. With no ADA the guarantee is
    // still shown as 15000 but the adjusted amount is 0.
    struct Case {
        const char* name;
        int32_t lea;
        double district, charters;
        Expected results;
    } cases[] = {
        {"guarantee below 1500 ADA", kGateDistrict, 1000.0, 200.0,
         {{"TotalPYP2ADA", "1200"}, {"PerADAAmt1999_00_times_TotalPYP2ADA", "11400"},
          {"TotalPYP2ADA_times_StateWidePerADAAmt", "11052"}, {"DistFunding", "15000"},
          {"AdjustDistFunding", "14730"}}},
        {"just under 1500 ADA", kGateDistrict, 1499.99, 0.0,
         {{"PerADAAmt1999_00_times_TotalPYP2ADA", "14250"}, {"DistFunding", "15000"}, {"AdjustDistFunding", "14730"}}},
        {"1500 ADA: no floors", kGateDistrict, 1500.0, 0.0,
         {{"PerADAAmt1999_00_times_TotalPYP2ADA", "14250"}, {"DistFunding", "14250"}, {"AdjustDistFunding", "13993"}}},
        {"1998-99 allowance above the rest", kGateDistrict, 100.0, 0.0, {{"DistFunding", "16000"}, {"AdjustDistFunding", "15712"}}},
        // 9.5 × 1503 = 14278.5 and 9.21 × 1850 = 17038.5: halves of a dollar go up.
        {"half a dollar at the 1999-00 rate", kGateDistrict, 1503.0, 0.0,
         {{"PerADAAmt1999_00_times_TotalPYP2ADA", "14279"}, {"DistFunding", "14279"}, {"AdjustDistFunding", "14022"}}},
        {"half a dollar at the statewide rate", kGateDistrict, 1850.0, 0.0,
         {{"TotalPYP2ADA_times_StateWidePerADAAmt", "17039"}}},
        {"no ADA", kGateDistrict, 0.0, 0.0, {{"DistFunding", "15000"}, {"AdjustDistFunding", "0"}}},
        {"county office", kCountyOffice, 2000.0, 0.0,
         {{"PerADAAmt1999_00_times_TotalPYP2ADA", "19000"}, {"TotalPYP2ADA_times_StateWidePerADAAmt", "18420"},
          {"DistFunding", "19000"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        row("Param", {{"GATEStateWidePerADAAmt", 9.21}, {"GATEMinFundGuarantee", 15000.0}, {"GATEDeficitFactor", 0.98199}});
        const bool office = c.lea == kCountyOffice;
        // The allowance is 12000, below the guarantee, except in the 100 ADA case, where 16000
        // must win over both the guarantee and 9.5 × 100 = 950.
        const Cells figures = {{"GATE1999_00PerADA", 9.5}, {"GATE_PYP2ADA_District", c.district},
                               {"GATE_PYP2ADA_Charter", c.charters},
                               {"Allow1998_99", c.district == 100.0 ? 16000.0 : 12000.0}};
        Cells preload = {{"SCHOOL_DISTRICT_ID", c.lea}, {"LEA_TYPE", office ? 2 : 3}, {"ROP", 0}};
        preload.insert(preload.end(), figures.begin(), figures.end());
        row("Preload", preload, std::nullopt);
        // A district row of the county office's code would be the wrong one.
        if (office) row("Preload", {{"SCHOOL_DISTRICT_ID", c.lea}, {"LEA_TYPE", 3}, {"ROP", 0}}, std::nullopt);
        row("GateProcess", {{"SCHOOL_DISTRICT_ID", c.lea}}, std::nullopt);
        ASSERT_EQ(run("GATEPROCESS", "GateProcess"), -1);
        expect(c.results);
    }
}

TEST_F(ProgramFunding, GateFundingWithoutParamKeepsTheFirstSteps) {
    // 9.5 × 10 = 95 needs Preload alone and is written first; the statewide rate comes from Param,
    // so it stays Null.
    districtPreload({{"GATE1999_00PerADA", 9.5}, {"GATE_PYP2ADA_District", 10.0}, {"GATE_PYP2ADA_Charter", 0.0}},
                    kGateDistrict);
    row("GateProcess", {{"SCHOOL_DISTRICT_ID", kGateDistrict}}, std::nullopt);
    EXPECT_EQ(run("GATEPROCESS", "GateProcess"), 0);
    expect({{"PerADAAmt1999_00_times_TotalPYP2ADA", "95"}, {"StateWidePerADAAmt", "Null"}});
}

// ---------------------------------------------------------------------------------------------
// Basic aid supplemental funding

TEST_F(ProgramFunding, BasicAidSupplementalFundingCases) {
    // State aid without charters is the revenue limit less charter funding and local tax, 1000000
    // - 0 - 1300000 = -300000, and the in-lieu tax of 400000 brings it to 100000 with charters.
    // The ratio is the size of the first over the in-lieu tax, 300000 / 400000 = 0.75. The amount
    // is paid when the first is negative and the second above 0: 50000 × 0.75 = 37500.
    struct Case {
        const char* name;
        Value totRevLt, chartBg, localTax, inLieu, amount;  // Null totRevLt: no DistRevLt row
        Expected results;
    } cases[] = {
        {"granted", Value(1000000.0), Value(0.0), Value(1300000.0), Value(400000.0), Value(50000.0),
         {{"StateAidwithoutCharter", "-300000"}, {"StateAidwithCharter", "100000"}, {"Ratio", "0.75"},
          {"BasicAidCalcAmt", "50000"}, {"AdjCalc", "37500"}}},
        {"granted, 37504.5 goes up", Value(1000000.0), Value(0.0), Value(1300000.0), Value(400000.0), Value(50006.0),
         {{"Ratio", "0.75"}, {"BasicAidCalcAmt", "50006"}, {"AdjCalc", "37505"}}},
        {"no state aid with charters", Value(1000000.0), Value(0.0), Value(1300000.0), Value(250000.0),
         Value(50000.0), {{"StateAidwithCharter", "-50000"}, {"Ratio", "1.2"}, {"AdjCalc", "0"}}},
        {"state aid with charters exactly 0", Value(1000000.0), Value(0.0), Value(1300000.0), Value(300000.0),
         Value(50000.0), {{"StateAidwithCharter", "0"}, {"Ratio", "1"}, {"AdjCalc", "0"}}},
        {"state aid with charters just above 0", Value(1000000.0), Value(0.0), Value(1300000.0), Value(300001.0),
         Value(50000.0), {{"StateAidwithCharter", "1"}, {"Ratio", "1"}, {"AdjCalc", "50000"}}},
        {"own state aid", Value(1010000.0), Value(0.0), Value(1000000.0), Value(30000.0), Value(50000.0),
         {{"Ratio", "0.3333"}, {"AdjCalc", "0"}}},
        {"ratio rounds half up", Value(1000000.0), Value(0.0), Value(1000009.0), Value(20000.0), Value(50000.0),
         {{"Ratio", "0.0005"}, {"AdjCalc", "25"}}},
        {"no in-lieu tax", Value(1000000.0), Value(0.0), Value(1300000.0), Value(0.0), Value(50000.0),
         {{"Ratio", "0"}, {"AdjCalc", "0"}}},
        {"no revenue limit row", Value::null(), Value(0.0), Value(500000.0), Value(100000.0), Value(50000.0),
         {{"TotalRev", "0"}, {"LocTax", "0"}, {"StateAidwithoutCharter", "0"}, {"Ratio", "0"}, {"AdjCalc", "0"}}},
        {"no supplement rows", Value(1000000.0), Value(0.0), Value(1300000.0), Value(400000.0), Value::null(),
         {{"BasicAidCalcAmt", "0"}, {"AdjCalc", "0"}}},
        {"Null charter funding", Value(1000000.0), Value::null(), Value(1300000.0), Value(400000.0), Value(50000.0),
         {{"TotalRev", "Null"}, {"StateAidwithCharter", "Null"}, {"Ratio", "0"}, {"AdjCalc", "0"}}},
    };
    // The ratio is rounded to four places before it is used: 9 / 20000 = 0.00045 becomes 0.0005
    // and pays 25, where the unrounded ratio would give 22.5. In the same way 300000 / 300001
    // becomes 1 and pays the full 50000.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        // A missing DistRevLt row is not an error: the local tax of 500000 is then not carried
        // over either, and the results are 0. Null charter funding is different; it makes TotalRev
        // and the state aid with charters Null, while the ratio and the adjusted amount are 0.
        if (!c.totRevLt.isNull()) row("DistRevLt", {{"TotRevLt", c.totRevLt}, {"TotChartBGFund", c.chartBg}});
        row("DistLoRev", {{"LoPropTax", c.localTax}, {"Total", c.inLieu}});
        // The rows are written as plain SQL, so year, period, county and district have to be
        // spelled out and must match the keys of the other rows. The second row is fixed at 10000
        // and the first takes the rest, so 50000 is stored as 40000 + 10000.
        if (!c.amount.isNull()) {
            // Two districts of residence; the sum is the district's amount.
            db->execute("INSERT INTO BasicAidSupplementCalculation VALUES (2003, 2, 7, 10001, 0, 7, 61001, ?)",
                        {c.amount - Value(10000.0)});
            db->execute("INSERT INTO BasicAidSupplementCalculation VALUES (2003, 2, 7, 10001, 0, 7, 61002, 10000)");
        }
        row("BasicAidSupplementFunding", {}, std::nullopt);
        ASSERT_EQ(run("BASICAIDSUPPLEMENTFUNDING", "BasicAidSupplementFunding"), -1);
        expect(c.results);
    }
}

TEST_F(ProgramFunding, BasicAidSupplementalFundingWithoutLocalRevenueFails) {
    // Here the revenue limit row exists, so local revenue is looked up and its absence ends the
    // calculation with 0. 1000 - 100 = 900 is already written by then.
    row("DistRevLt", {{"TotRevLt", 1000.0}, {"TotChartBGFund", 100.0}});
    row("BasicAidSupplementFunding", {}, std::nullopt);
    EXPECT_EQ(run("BASICAIDSUPPLEMENTFUNDING", "BasicAidSupplementFunding"), 0);
    expect({{"TotalRev", "900"}, {"LocTax", "Null"}});
}

}  // namespace

}  // namespace calc_program_funding_test
