// The demo state's block grants, ROC/P, adult education, GATE and basic aid supplemental funding
// through the loaded engine, each step seeded the way the batch seeds it: every calculation finds
// its inputs among the demo rows and computes figures worked out by hand from them.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engines/interface/convert.h"
#include "support/calc_fixture.h"
#include "support/demo_db.h"
#include "support/sql_fixture.h"
#include "support/temp_dir.h"

namespace calc_demo_charter_funding_test {

using namespace corvanta;

namespace {

using corvanta::testing::calcText;

using Figures = std::vector<std::pair<const char*, const char*>>;

class DemoStateFunding : public corvanta::testing::CalcEngineTest {
protected:
    void SetUp() override { openDemoDatabase(); }
    int16_t run(const std::string& code, const std::string& seed, const std::string& select) {
        if (!seed.empty()) db->execute(seed);
        return calculate(code, db->query(select));
    }
    void expectFigures(const Figures& figures) {
        for (const auto& [field, value] : figures) EXPECT_EQ(calcText(rows->value(field)), value) << field;
    }
};

// The seed of a charter's block-grant row: its year, period, keys and name, and its funded ADA by
// grade span (kindergarten to grade 3, 4 to 6, 7 and 8, 9 to 12).
std::string blockGrantSeed(const std::string& table, int district, int school, const char* name, const char* ada) {
    return "INSERT INTO " + table +
           " (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, School_Name, GKto3, G4to6ADA, G7to8, G9to12)"
           " VALUES (2003, 3, 7, " +
           std::to_string(district) + ", " + std::to_string(school) + ", '" + name + "', " + ada + ")";
}

// Dunmere's year-round charter at Annual: resident and non-resident ADA of its form (152, 86.5,
// 44, 61), 48 free-meal pupils and 15 English learners; no single-track penalty, so track A's
// reduction of 1106 applies.
TEST_F(DemoStateFunding, UnifiedCharterCategoricalBlockGrant) {
    ASSERT_EQ(run("CATBLKFUND", blockGrantSeed("CatBlkFund", 61004, 730020, "Dunmere Year-Round Charter", "152, 86.5, 44, 61"),
                  "SELECT * FROM CatBlkFund WHERE SCHOOL_ID = 730020"),
              -1);
    expectFigures({{"TotGKto3Fund", "31768"}, {"TotG4to6", "18079"}, {"TotG7to8", "9196"}, {"TotG9to12", "15677"},
                   {"TotCatADAFund", "74720"}, {"FreeMeal", "48"}, {"TotDisAdvSty", "63"}, {"MinBlkGrant", "2000"},
                   {"FundPerDis", "2835"}, {"TotEduDisBlkGrant", "2835"}, {"TotCatBlkFund", "77555"},
                   {"TrackBlockGrant", "1106"}, {"BAdj", "76449"}, {"StateProrationFactor", "0.95"},
                   {"STTotCatBlkFund", "72627"}});
}

// The county office's harbor charter at Annual: its form's ADA (60.5, 37.5, 20, 24.5), in-lieu tax
// of 116415 and 147679 from Ashgrove and Dunmere, 178 of 180 days on one track (factor 0.0111).
TEST_F(DemoStateFunding, CountyOfficeCharterBlockGrant) {
    ASSERT_EQ(run("BLKFUND", blockGrantSeed("BlkFund", 10074, 730021, "Brannoch Harbor Charter", "60.5, 37.5, 20, 24.5"),
                  "SELECT * FROM BlkFund WHERE SCHOOL_ID = 730021"),
              -1);
    expectFigures({{"TotGKto3Fund", "273460"}, {"TotG4to6", "171975"}, {"TotG7to8", "94340"}, {"TotG9to12", "134138"},
                   {"TotCatADAFund", "673913"}, {"ActinLieuPropTax", "264094"}, {"TotStAidBG", "409819"},
                   {"SinglePenaltyFactor", "0.0111"}, {"TrackBlockGrant", "4549"}, {"TrackInLieu", "2931"},
                   {"AdjustedInlieu", "261163"}, {"STTotStAid", "405270"}});
}

// Ashgrove's twin-track elementary charter at Annual: 245 ADA at Ashgrove's tax per ADA 1804.88
// (442195.6, less than the funding), track A's reductions 10242 and 6673.
TEST_F(DemoStateFunding, ElementaryCharterBlockGrant) {
    ASSERT_EQ(run("BLKFUNDEHS", blockGrantSeed("BlkFundEhs", 61001, 730022, "Ashgrove Twin-Track Charter", "120, 85, 40, 0"),
                  "SELECT * FROM BlkFundEhs WHERE SCHOOL_ID = 730022"),
              -1);
    expectFigures({{"TotCatADAFund", "1120890"}, {"TaxPerADA", "1804.88"}, {"TotalCharterADA", "245"},
                   {"ActinLieuPropTax", "442196"}, {"TotStAidBG", "678694"}, {"TrackBlockGrant", "10242"},
                   {"TrackInLieu", "6673"}, {"AdjustedInlieu", "435523"}, {"STTotStAid", "668452"}});
}

// Dunmere sponsors the Classical revenue-limit charter: 370 non-resident ADA, 310 of it
// classroom-based; 310 + 0.7 x 60 = 352, less the base year's 270, at 4735.62 - 3080.
TEST_F(DemoStateFunding, SponsorRevenueLimitAdjustment) {
    ASSERT_EQ(run("CHARTERREVENUEADJ",
                  "INSERT INTO CharterRevenueAdj (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID)"
                  " VALUES (2003, 3, 7, 61004, 0)",
                  "SELECT * FROM CharterRevenueAdj"),
              -1);
    expectFigures({{"TotalNonResidentADA", "370"}, {"NonResidentClassrommBasedADA", "310"}, {"TotNResADA", "60"},
                   {"TotADA", "352"}, {"BaseYrNRes", "270"}, {"TotAdjADA1", "82"}, {"BaseRevLt", "4735.62"},
                   {"EstStAvg", "3080"}, {"TotrevLtAdj", "135760.84"}});
}

// Coldwater Pass High, Coldwater's small high school in the Brannoch ROP: 142.5 ADA needs 1 FTE for
// the 58631 allocation and has 0.9; then the ROP's small-ROC/P revenue limit for Coldwater.
TEST_F(DemoStateFunding, SmallHighSchoolAndSmallRocpRevenueLimit) {
    ASSERT_EQ(run("ROCPALLSMALLSCHL",
                  "INSERT INTO RocpAllSmallSchl (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, ROP,"
                  " ROP_DISTRICT) VALUES (2003, 2, 7, 61003, 761031, 70801, 61003)",
                  "SELECT * FROM RocpAllSmallSchl"),
              -1);
    expectFigures({{"ActualEstimatedADAGrades9to12InTheSchool", "142.5"},
                   {"FullTimeEquivalentCertifiedROPEmployeesRequiredForFullFund", "1"},
                   {"EmployeeProration", "0.9"}, {"SmallSchoolROPServiceAllocation", "58631"},
                   {"ProratedSmallROPServiceAllocation", "52768"}});
    rows->submit(*db);

    ASSERT_EQ(run("ROCPALLSMALL",
                  "INSERT INTO RocpAllSmall (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, ROP)"
                  " VALUES (2003, 2, 7, 61003, 0, 70801)",
                  "SELECT * FROM RocpAllSmall"),
              -1);
    // 76 funded base ADA at the state average 3200, plus the school's prorated allocation; per ADA
    // of the 391 estimated annual ADA.
    expectFigures({{"ROCPRL1", "4560"}, {"FundedROCPADA", "76"}, {"CYBaseADA", "76"}, {"RLperBaseADA", "3200"},
                   {"ROCPRL", "243200"}, {"TotSmallHighSchlAll", "52768"}, {"SmallROCPRL", "295968"},
                   {"ROCPRevenueLimit", "295968"}, {"AmountPerADA", "756.9514066496"}});
}

// Dunmere's adult education at P-1 from its prior-year figures: the prior year's 148.58 ADA at the
// adult base revenue limit of 2350.53, not prorated; no CalWORKs before Annual.
TEST_F(DemoStateFunding, DistrictAdultEducation) {
    ASSERT_EQ(run("AESD",
                  "INSERT INTO AeSD (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID)"
                  " VALUES (2003, 1, 7, 61004, 0)",
                  "SELECT * FROM AeSD"),
              -1);
    expectFigures({{"ActAnnAdultPgmADA", "148.58"}, {"PYAdultEntitlement", "371450"}, {"AdultBaseRevLt", "2350.53"},
                   {"AdultEdBlkEntit", "148.58"}, {"AdjAdultBlkEntit1", "349242"}, {"CalWORKSEntitlement", "0"},
                   {"TotalAdEdBlkEntit", "349242"}});
}

// Birchfield, under 1500 ADA: 401.8 ADA at 7.98 (3206) and at 9.21 (3701), the guarantee 2000 and
// the 1998-99 allowance 3444 below the greatest.
TEST_F(DemoStateFunding, GateDistrictUnder1500Ada) {
    ASSERT_EQ(run("GATEPROCESS",
                  "INSERT INTO GateProcess (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID)"
                  " VALUES (2003, 2, 7, 61002, 0)",
                  "SELECT * FROM GateProcess"),
              -1);
    expectFigures({{"TotalPYP2ADA", "401.8"}, {"PerADAAmt1999_00_times_TotalPYP2ADA", "3206"},
                   {"TotalPYP2ADA_times_StateWidePerADAAmt", "3701"}, {"MinFundGuarantee", "2000"},
                   {"Allow1998_99", "3444"}, {"DistFunding", "3701"}, {"AdjustDistFunding", "3701"}});
}

// Elmstead, a basic aid district: its charter's pupils from Ashgrove (12 ADA) and Dunmere (26 ADA)
// priced at 70 percent of their base revenue limits and both deficit factors (35658 and 81045);
// its own state aid is 4418360 - 4571200 < 0 and 33660 with the in-lieu tax of 186500, so it gets
// the share 0.8195 of 116703.
TEST_F(DemoStateFunding, BasicAidDistrictSupplementalFunding) {
    ASSERT_EQ(run("BASICAIDSUPPLEMENTCALCULATION",
                  "INSERT INTO BasicAidSupplementCalculation (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID,"
                  " SCHOOL_ID, RES_COUNTY_ID, RES_SCHOOL_DISTRICT_ID) VALUES (2003, 3, 7, 61005, 0, 7, 61001),"
                  " (2003, 3, 7, 61005, 0, 7, 61004)",
                  "SELECT * FROM BasicAidSupplementCalculation ORDER BY RES_SCHOOL_DISTRICT_ID"),
              -1);
    rows->moveFirst();
    expectFigures({{"TotalADA", "12"}, {"BasRevLtInfltimesPercent", "2971.51"}, {"BasicAidChoiceRevenue", "35658"}});
    rows->moveNext();
    expectFigures({{"TotalADA", "26"}, {"BasRevLtInfltimesPercent", "3117.11"}, {"BasicAidChoiceRevenue", "81045"}});
    rows->submit(*db);

    ASSERT_EQ(run("BASICAIDSUPPLEMENTFUNDING",
                  "INSERT INTO BasicAidSupplementFunding (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID)"
                  " VALUES (2003, 3, 7, 61005, 0)",
                  "SELECT * FROM BasicAidSupplementFunding"),
              -1);
    expectFigures({{"TotalRev", "4418360"}, {"LocTax", "4571200"}, {"StateAidwithoutCharter", "-152840"},
                   {"InLieuTax", "186500"}, {"StateAidwithCharter", "33660"}, {"Ratio", "0.8195"},
                   {"BasicAidCalcAmt", "116703"}, {"AdjCalc", "95638"}});
}

}  // namespace

}  // namespace calc_demo_charter_funding_test
