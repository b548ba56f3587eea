// The district revenue-limit add-ons and adjustments, the district revenue limit with its state
// portion and the basic aid guarantee adjustment, through the loaded engine on SQLite files of the
// program's schema, with figures worked out by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engines/interface/convert.h"
#include "engines/interface/params.h"
#include "support/calc_fixture.h"
#include "support/demo_db.h"
#include "support/sql_fixture.h"
#include "support/temp_dir.h"

namespace calc_district_addons_test {

using namespace corvanta;
using corvanta::testing::Cells;
using corvanta::testing::insertRow;

namespace {

using corvanta::testing::calcText;

// Fixture for the hand-made cases. A test writes input rows with row, filled or preload, calls run
// with a calculation code and a result table, and reads the stored figures as text through at. An
// answer of -1 means the calculation was carried through; 0 means it stopped, and columns written
// before the stop keep their figures. Loops call restart before entering the inputs of the next
// case, so that rows of one case do not reach the next.
class DistrictAddOns : public corvanta::testing::CalcEngineTest {
protected:
    // The list has to cover both the result tables and the input tables the calculations read. A
    // test that brings in another table needs its script added here.
    void SetUp() override {
        openSchemaDatabase("addons", {"010_qel_leas.sql", "030_param.sql", "040_preload.sql", "200_att_sd.sql",
                                      "300_att_sd_bs.sql", "305_att_sd_supp.sql", "360_tax.sql", "365_taxmisc.sql",
                                      "441_districtlimitk12.sql", "480_revcalc.sql", "481_brlsdrlada.sql",
                                      "482_distrevlt.sql", "483_distlorev.sql", "484_brlsdnshs.sql", "500_adarlr.sql",
                                      "501_adarlnr.sql", "532_blkfundehs.sql", "533_charterrevenueadj.sql",
                                      "580_gkpenalty.sql", "581_gkclspenaltyo31.sql", "582_g13penalty.sql",
                                      "583_g48clspenalty.sql", "590_distmeals.sql", "591_perssfty.sql",
                                      "592_revltadj.sql", "593_distbts.sql", "594_baidgadj.sql", "700_wscsbg.sql"});
    }
    // The district's Preload row.
    void preload(const Cells& cells) { CalcEngineTest::preload(3, cells); }
    // The district's forms: 300 ADA of its own (ROC/P 5 + 7), a transfer row of K-12 ADA 50 (ROC/P
    // 3), a supplement row of another district for its residents of K-12 ADA 19.5 (ROC/P 1), a
    // supplement row of its own for residents elsewhere (not counted), and charters of ADA 15.
    void addBtsInputs(int period, double scale = 1) {
        // Puts the period in front of the form's own cells. The cells come in by value, so the
        // caller's list is not changed, and the same forms can be entered at P-2 and again at
        // Annual.
        auto p = [&](Cells cells) {
            cells.insert(cells.begin(), {"PERIOD_ID", period});
            return cells;
        };
        // Only the two regular columns are scaled. At scale 10 the district's own ADA is 3000
        // instead of 300, so a total taken from the wrong period stands out, while the ROC/P hours
        // stay 5 + 7.
        filled("ATT_SD", p({{"ELEM_REGSCHL_KINDER", 100.0 * scale}, {"HIGH_REGSCHL_GRADE9TO12", 200.0 * scale},
                            {"ELEM_REG_OCCU_ADA", 5.0}, {"HIGH_REG_OCCU_ADA", 7.0}}));
        // The totals include ROC/P and adult education, which come off to give the K-12 figure: 30
        // + 25 - 3 - 2 = 50.
        filled("ATT_SD_BS", p({{"RES_COUNTY_ID", 7}, {"RES_SCHOOL_DISTRICT_ID", 61002}, {"ELEM_ADA_TOT", 30.0},
                               {"HIGH_ADA_TOT", 25.0}, {"HIGH_REG_OCCU_ADA", 3.0}, {"HIGH_ADULT_EDU_CONCURR", 2.0}}));
        // Filed by district 61002 for residents of 10001, the district under test. The K-12 figure
        // is 12 + 9 - 1 - 0.5 = 19.5.
        filled("ATT_SD_SUPP", p({{"SCHOOL_DISTRICT_ID", 61002}, {"RES_COUNTY_ID", 7}, {"RES_SCHOOL_DISTRICT_ID", 10001},
                                 {"ELEM_ADA_TOT", 12.0}, {"HIGH_ADA_TOT", 9.0}, {"HIGH_REG_OCCU_ADA", 1.0},
                                 {"HIGH_ADULT_EDU_CORRECTIONAL", 0.5}}));
        // Filed by the district under test for residents of 61002. Were it counted, the ADA would
        // come to 1384.5 instead of 384.5, hence the large figure.
        filled("ATT_SD_SUPP", p({{"RES_COUNTY_ID", 7}, {"RES_SCHOOL_DISTRICT_ID", 61002}, {"ELEM_ADA_TOT", 1000.0}}));
        // The Null kindergarten column must count as nothing here: with 10 from this row and 5
        // from the next, the charters still give 15. A Null in the special-education column tested
        // further down makes the whole total Null instead.
        filled("ADARlR", p({{"SCHOOL_ID", 730099}, {"GKinderADA", Value::null()}, {"GG1to3ADA", 10.0}}));
        filled("ADARlNR", p({{"SCHOOL_ID", 730099}, {"GG9to12ADA", 5.0}}));
    }
    // The worked district: revenue-limit ADA 1000 at 4625.5, allowance sums 300000 and 280000,
    // meals 8689, incentive 5000, penalties 2000, charter adjustment 3000, both factors 0.98199,
    // PERS 8250 and safety 3600, local revenue 2000000 and charter grants 100000.
    // Runs each statement of `sql` ("; " between them).
    void changeInputs(const std::string& sql) {
        // Cuts the text at each "; " and runs the piece before it. A single statement has no
        // separator, so the loop does not run at all. A "; " inside a quoted SQL value would also
        // be taken as a cut.
        size_t start = 0;
        for (size_t end; (end = sql.find("; ", start)) != std::string::npos; start = end + 2)
            db->execute(sql.substr(start, end - start));
        // The last statement has no separator after it and is run here.
        db->execute(sql.substr(start));
    }
    // Enters one row set in which each input of the revenue limit is present. The edge and failure
    // cases start from it and change or delete single rows, so altering a figure here shifts the
    // expected values of several tests.
    void addRevenueLimitInputs() {
        row("Param", {{"DistRevLtDeficitFactor1", 0.98199}, {"DistRevLtDeficitFactor2", 0.98199}});
        row("RevCalc", {{"TotBaseRevLt", 4625.5}, {"TotUnEmpRev", 0.0}, {"NSCHSRev", 0.0}});
        filled("BrlSdRlAda", {{"RegChartADA", 1000.0}});
        // The allowances are spread over two schools so that the sums are tested: 200000 + 100000
        // = 300000 in the first column and 200000 + 80000 = 280000 in the second.
        row("BrlSdNshs", {{"SCHOOL_ID", 701}, {"Type", 1}, {"SsHighAllow", 200000.0}, {"SsHighAllow1", 200000.0}});
        row("BrlSdNshs", {{"SCHOOL_ID", 702}, {"Type", 2}, {"SsHighAllow", 100000.0}, {"SsHighAllow1", 80000.0}});
        row("DistMeals", {{"MealsNedy", 8689.0}});
        row("DistBTS", {{"TotBTS", 5000.0}});
        row("G13Penalty", {{"Penalty", 1500.0}});
        row("GKPenalty", {{"Penalty", 500.0}});
        row("CharterRevenueAdj", {{"TotrevLtAdj", 3000.0}});
        row("PersSfty", {{"PersTotPersAdj", 8250.0}, {"SftyTotPersAdj", 3600.0}});
        // The form's columns must hold 0 and not Null. A Null gain or loss alone is enough to make
        // the state portion Null, as one of the edge cases shows.
        filled("DistrictLimitK12", {});
        row("DistLoRev", {{"TotLocRev", 2000000.0}});
        // Two charters of the district, whose grants of 60000 and 40000 are added up to the 100000
        // taken off the state portion.
        row("WsCsBg", {{"SCHOOL_ID", 730098}, {"TotBGR", 60000.0}});
        row("WsCsBg", {{"SCHOOL_ID", 730099}, {"TotBGR", 40000.0}});
    }
};

// ---------------------------------------------------------------------------------------------
// Meals for needy pupils

TEST_F(DistrictAddOns, MealsWorkedFigure) {
    row("Param", {{"MealsFactor", 1.0186}});
    preload({{"PyAmtMeal", 34.12}});
    row("DistrictLimitK12", {{"PupilParticipationMealsForNeedy", 250.0}});
    ASSERT_EQ(run("DistMeals", "DistMeals"), -1);
    EXPECT_EQ(at("PyAmtMeal"), "34.12");
    EXPECT_EQ(at("MealsFactor"), "1.0186");
    // The amount per pupil is rounded to four places before it is multiplied: 34.12 × 1.0186 =
    // 34.754632 becomes 34.7546.
    EXPECT_EQ(at("AmtPupil"), "34.7546");
    EXPECT_EQ(at("PupilPart"), "250");
    EXPECT_EQ(at("MealsNedy"), "8689") << "34.7546 × 250 = 8688.65";
}

// District 6448 is paid for at most 160000 pupils and other districts for their full number. The
// factor is 1 in all cases, so the amount per pupil shows its own rounding: 0.12345 becomes
// 0.1235, and × 1001 = 123.6235 gives 124 dollars.
TEST_F(DistrictAddOns, MealsRoundingAndTheCappedDistrict) {
    struct Case {
        const char* what;
        int district;
        double amount;
        // Held as a Value because a case may enter Null, which passes through to the meals figure
        // instead of counting as 0.
        Value pupils;
        const char* perPupil;
        const char* meals;
    } cases[] = {
        {"half up at 4 places below the half", 10001, 0.12345, Value(1001.0), "0.1235", "124"},
        {"half a dollar goes up", 10001, 0.5, Value(2001.0), "0.5", "1001"},
        {"capped district above the cap", 6448, 1.0, Value(170000.0), "1", "160000"},
        {"capped district rounded first", 6448, 1.0, Value(160000.4), "1", "160000"},
        {"capped district one over the cap", 6448, 1.0, Value(160001.0), "1", "160000"},
        {"capped district at the cap", 6448, 1.0, Value(160000.0), "1", "160000"},
        {"capped district below the cap", 6448, 1.0, Value(150000.0), "1", "150000"},
        {"another district is not capped", 10001, 1.0, Value(170000.0), "1", "170000"},
        {"Null pupils", 10001, 1.0, Value::null(), "1", "Null"},
        {"Null pupils, capped district", 6448, 1.0, Value::null(), "1", "Null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        row("Param", {{"MealsFactor", 1.0}});
        // The district id goes into the Preload row, the form and the result row alike; the
        // calculation finds its inputs by the keys of the result row.
        preload({{"SCHOOL_DISTRICT_ID", c.district}, {"PyAmtMeal", c.amount}});
        row("DistrictLimitK12", {{"SCHOOL_DISTRICT_ID", c.district}, {"PupilParticipationMealsForNeedy", c.pupils}});
        ASSERT_EQ(run("DISTMEALS", "DistMeals", {{"SCHOOL_DISTRICT_ID", c.district}}), -1);
        EXPECT_EQ(at("AmtPupil"), c.perPupil);
        // The pupils are stored as the form has them, even over the cap: district 6448 with 170000
        // pupils keeps 170000 here while its meals figure is 160000.
        EXPECT_EQ(at("PupilPart"), calcText(c.pupils));
        EXPECT_EQ(at("MealsNedy"), c.meals);
    }
}

// The inputs differ in weight. A missing input form counts as 0 pupils and the calculation
// finishes, while a missing Preload or Param row stops it. Preload is read first, so the column
// left filled tells which of the two was missing.
TEST_F(DistrictAddOns, MealsMissingRows) {
    row("Param", {{"MealsFactor", 1.5}});
    preload({{"PyAmtMeal", 10.0}});
    ASSERT_EQ(run("DISTMEALS", "DistMeals"), -1);
    EXPECT_EQ(at("PupilPart"), "0") << "no revenue-limit input form";
    EXPECT_EQ(at("MealsNedy"), "0");

    restart();
    row("Param", {{"MealsFactor", 1.5}});
    EXPECT_EQ(run("DISTMEALS", "DistMeals"), 0) << "no Preload row";
    EXPECT_EQ(at("PyAmtMeal"), "Null") << "nothing written";

    restart();
    preload({{"PyAmtMeal", 10.0}});
    EXPECT_EQ(run("DISTMEALS", "DistMeals"), 0) << "no Param row";
    EXPECT_EQ(at("PyAmtMeal"), "10") << "written before the factor was read";
    EXPECT_EQ(at("MealsFactor"), "Null");
}

// ---------------------------------------------------------------------------------------------
// PERS reduction and restoration

TEST_F(DistrictAddOns, PersWorkedFigures) {
    // PERS part: 1000000 - 175000 of exclusions = 825000, at 0.05 - 0.03 = 0.02 gives 16500, and
    // the restoration factor 0.5 leaves 8250. Safety part: 200000 - 20000 = 180000, at the
    // district's 0.12 less the 0.10 of Param gives 3600.
    row("Param", {{"PersRate", 0.05}, {"PersCurrentRate", 0.03}, {"SftyRate", 0.10}, {"RestorationFactor", 0.5}});
    row("DistrictLimitK12", {{"TotalSalariesEmployeesPERS", 1000000.0}, {"PositionsSupportedFederalFund", 100000.0},
                             {"PositionsSupportedFund", 50000.0}, {"PositionsSupportedExtenOfEmployer", 25000.0},
                             {"TotalSalariesSchoolSafetyPersonnel", 200000.0}, {"PositionsSupportedFederalFund1", 20000.0},
                             {"PositionsSupportedFund1", 0.0}, {"PositionsSupportedExtenOfEmployer1", 0.0}, {"PERSssp", 0.12}});
    ASSERT_EQ(run("PersSfty", "PersSfty"), -1);
    EXPECT_EQ(at("PersExclusion"), "175000");
    EXPECT_EQ(at("PersTotAdj"), "825000");
    EXPECT_EQ(at("PersAdj"), "16500");
    EXPECT_EQ(at("EstimatedRestoration"), "8250");
    EXPECT_EQ(at("PersTotPersAdj"), "8250");
    EXPECT_EQ(at("RestorationFactorPERS"), "0.5");
    EXPECT_EQ(at("SftyTotAdj"), "180000");
    EXPECT_EQ(at("SftyAdj"), "3600");
    EXPECT_EQ(at("SftyTotPersAdj"), "3600") << "the district's rate is higher: unscaled";
    // Records the factor used on the safety part, not the one in Param. It is 1 here because the
    // amount was left whole, while the PERS part keeps 0.5 in its own column.
    EXPECT_EQ(at("RestorationFactor"), "1");
}

// The comparison of the district's rate with the Param rate decides both the sign of the safety
// total and whether the restoration factor applies. Above: positive and whole. Below: negative and
// scaled. Equal or Null rates go the scaled way, with totals of 0 and Null.
TEST_F(DistrictAddOns, PersSafetySignByRateComparison) {
    struct Case {
        const char* what;
        double salaries;
        double exclusion;
        // A Null rate makes the change and the amounts Null, yet the call still answers -1 and the
        // factor is stored as 0.5.
        Value districtRate;
        const char* change;
        const char* adj;
        const char* beforeAdj;
        const char* total;
        const char* factor;
    } cases[] = {
        {"district rate above", 200000, 20000, Value(0.12), "0.02", "3600", "3600", "3600", "1"},
        {"district rate below: negative and scaled", 200000, 20000, Value(0.08), "-0.02", "-3600", "-3600", "-1800", "0.5"},
        {"negative and scaled: a half goes up", 200150, 20000, Value(0.08), "-0.02", "-3603", "-3603", "-1801", "0.5"},
        {"equal rates", 200000, 20000, Value(0.10), "0", "0", "0", "0", "0.5"},
        {"exclusions above salaries, rate above", 10000, 20000, Value(0.12), "0.02", "-200", "200", "200", "1"},
        {"Null district rate", 200000, 20000, Value::null(), "Null", "Null", "Null", "Null", "0.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        row("Param", {{"PersRate", 0.05}, {"PersCurrentRate", 0.03}, {"SftyRate", 0.10}, {"RestorationFactor", 0.5}});
        // The remaining form columns are filled, so a Null result can come only from the district
        // rate of the case. The PERS salaries stay at 1000, giving 1000 × 0.02 × 0.5 = 10 in each
        // case.
        filled("DistrictLimitK12", {{"TotalSalariesEmployeesPERS", 1000.0}, {"TotalSalariesSchoolSafetyPersonnel", c.salaries},
                                    {"PositionsSupportedFederalFund1", c.exclusion}, {"PERSssp", c.districtRate}});
        ASSERT_EQ(run("PERSSFTY", "PersSfty"), -1);
        EXPECT_EQ(at("SftyChange"), c.change);
        // This is the plain product, and the next column carries the sign of the rate comparison
        // instead. With exclusions above salaries the product is (10000 - 20000) × 0.02 = -200,
        // but the district's rate is the higher one, so the amount before scaling is 200.
        EXPECT_EQ(at("SftyAdj"), c.adj);
        EXPECT_EQ(at("SftyTotPersAdjBeforeAdj"), c.beforeAdj);
        // For salaries of 200150 the steps are 180150 × -0.02 = -3603, then × 0.5 = -1801.5, which
        // is stored as -1801.
        EXPECT_EQ(at("SftyTotPersAdj"), c.total);
        EXPECT_EQ(at("RestorationFactor"), c.factor);
        EXPECT_EQ(at("PersTotPersAdj"), "10") << "the PERS part is computed whatever the safety rate";
    }
}

TEST_F(DistrictAddOns, PersNegativeHalfRoundsTowardZeroAndMissingRows) {
    // The current rate is above the base rate, so the change is 0.05 - 0.15 = -0.10, and 24690 ×
    // -0.10 = -2469. Half of that ends on .5, which is the point of the case.
    row("Param", {{"PersRate", 0.05}, {"PersCurrentRate", 0.15}, {"SftyRate", 0.10}, {"RestorationFactor", 0.5}});
    filled("DistrictLimitK12", {{"TotalSalariesEmployeesPERS", 24690.0}});
    ASSERT_EQ(run("PERSSFTY", "PersSfty"), -1);
    EXPECT_EQ(at("PersAdj"), "-2469");
    EXPECT_EQ(at("PersTotPersAdj"), "-1234") << "-1234.5 plus the small addition rounds toward zero";

    restart();
    row("Param", {{"PersRate", 0.05}, {"PersCurrentRate", 0.03}, {"SftyRate", 0.10}, {"RestorationFactor", 0.5}});
    ASSERT_EQ(run("PERSSFTY", "PersSfty"), -1);
    EXPECT_EQ(at("PersTotSal"), "0") << "no revenue-limit input form";
    EXPECT_EQ(at("PersTotPersAdj"), "0");
    // Without a form the district's rate counts as 0, so the change is 0 - 0.10. The salaries are
    // 0 too, and the total stays 0.
    EXPECT_EQ(at("SftyChange"), "-0.1");
    EXPECT_EQ(at("SftyTotPersAdj"), "0");

    restart();
    EXPECT_EQ(run("PERSSFTY", "PersSfty"), 0) << "no Param row";
}

// ---------------------------------------------------------------------------------------------
// Revenue limit adjustments

TEST_F(DistrictAddOns, AdjustmentPerAdaOfTheTwoCounty44Districts) {
    // The two districts follow the same steps with columns of their own. The name is built into
    // the column names, so it has to match their spelling in the schema.
    for (const std::string name : {"Soquel", "LiveOak"}) {
        SCOPED_TRACE(name);
        restart();
        const int district = name == "Soquel" ? 69849 : 69765;
        const Cells key = {{"COUNTY_ID", 44}, {"SCHOOL_DISTRICT_ID", district}};
        Cells p = key;
        // Each base figure is the Preload amount plus the Param COLA: 5000 + 100 = 5100 and 4800 +
        // 95.55 = 4895.55.
        p.insert(p.end(), {{"BRLSantaCruzADA", 5000.0}, {"BRL" + name + "ADA", 4800.0}});
        preload(p);
        row("Param", {{"BRLSantaCruzCOLA", 100.0}, {"BRL" + name + "COLA", 95.55}});
        Cells att = key;
        att.push_back({"ELEM_REGSCHL_GRADE7TO8", 150.5});
        row("ATT_SD", att);
        Cells form = key;
        form.push_back({"Amount", 999.0});
        row("DistrictLimitK12", form);
        ASSERT_EQ(run("RevLtAdj", "RevLtAdj", key), -1);
        EXPECT_EQ(at("BRLSantaCruz"), "5100");
        EXPECT_EQ(at("BRL" + name), "4895.55");
        EXPECT_EQ(at("ADA" + name), "150.5");
        // The 4997.775 is the mean of 5100 and 4895.55. It is rounded to 4997.78 before it is
        // taken from 5100, which leaves 102.22. Rounding the difference of 102.225 only at the end
        // would give 102.23.
        EXPECT_EQ(at("NetBRL"), "102.22") << "5100 less 4997.775 rounded half up";
        // 102.22 × 150.5 = 15384.11, rounded to the dollar. The ADA is the grade 7 to 8 attendance
        // entered above.
        EXPECT_EQ(at("ADDon" + name), "15384");
        EXPECT_EQ(at("AdjAmt"), "15384") << "the form's amount is not used";
        EXPECT_EQ(at("FederalAid"), "0");
        EXPECT_EQ(at("Total"), "15384");
    }
}

// Shows how county and district together choose the way the adjustment is made. District 66464
// gets the gain or loss only in county 30; elsewhere it receives just the form's amount of 500.
// District 69849 does not receive the form's amount even in county 7, where its total is 0.
TEST_F(DistrictAddOns, AdjustmentCases) {
    struct Case {
        const char* what;
        int county;
        int district;
        bool attendance;
        double basicAidAmount;
        // A gain or loss of "Null" means the column was not written, so the case did not go
        // through the county-30 steps.
        const char* gainloss;
        const char* total;
    } cases[] = {
        {"county-30 gain", 30, 66464, true, 1000.4, "600", "1100"},
        {"county-30 basic aid amount at a half dollar: up", 30, 66464, true, 1000.5, "599", "1099"},
        {"county-30 loss floored at 0", 30, 66464, true, 5000.0, "-3400", "500"},
        {"the same district in another county", 7, 66464, true, 1000.4, "Null", "500"},
        {"county-44 district without attendance", 44, 69849, false, 0, "Null", "0"},
        {"county-44 district id in another county", 7, 69849, true, 0, "Null", "0"},
        {"ordinary district", 7, 61001, true, 0, "Null", "500"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        const Cells key = {{"COUNTY_ID", c.county}, {"SCHOOL_DISTRICT_ID", c.district}};
        // Puts the county and district of the case in front of the given cells, so that the
        // Preload row, the form and the attendance rows all match the result row.
        auto with = [&](Cells cells) {
            cells.insert(cells.begin(), key.begin(), key.end());
            return cells;
        };
        // The county-30 rate comes from these two factors: 150 from Preload and -100 from Param
        // give 50 per ADA. On 40 ADA that is 2000.
        row("Param", {{"minus100FactorRevLtAdj", -100.0}, {"BRLSantaCruzCOLA", 100.0}, {"BRLSoquelCOLA", 95.55}});
        preload(with({{"preloadFactorRevLtAdj", 150.0}, {"BRLSantaCruzADA", 5000.0}, {"BRLSoquelADA", 4800.0}}));
        row("DistrictLimitK12", with({{"Amount", 500.0}, {"FBRate", 10.0}, {"FBRevLtAdjAmount", c.basicAidAmount}}));
        if (c.attendance) {
            // Two residence rows: the first by residence is taken.
            row("ATT_SD_SUPP", with({{"RES_COUNTY_ID", 7}, {"RES_SCHOOL_DISTRICT_ID", 61005}, {"HIGH_REGSCHL_GRADE9TO12", 99.0}}));
            // Entered second but first by residence district, 61002 before 61005. Reading in the
            // order of entry would take 99 ADA instead of 40.
            row("ATT_SD_SUPP", with({{"RES_COUNTY_ID", 7}, {"RES_SCHOOL_DISTRICT_ID", 61002}, {"HIGH_REGSCHL_GRADE9TO12", 40.0}}));
        }
        ASSERT_EQ(run("REVLTADJ", "RevLtAdj", key), -1);
        // The gain is 2000 less the basic aid amount rounded to the dollar, less 10 × 40 = 400. An
        // amount of 1000.4 gives 2000 - 1000 - 400 = 600, and 1000.5 rounds to 1001 and gives 599.
        // The column keeps a loss as it is, such as 2000 - 5000 - 400 = -3400.
        EXPECT_EQ(at("gainloss"), c.gainloss);
        // Only a gain is added to the form's 500: 600 makes 1100, while the loss of 3400 leaves
        // 500.
        EXPECT_EQ(at("Total"), c.total);
        if (std::string(c.gainloss) == "600") {
            EXPECT_EQ(at("CommanADA"), "40");
            EXPECT_EQ(at("FA"), "1000");
            EXPECT_EQ(at("FB"), "400");
            EXPECT_EQ(at("CB"), "50");
            EXPECT_EQ(at("CC"), "2000");
            EXPECT_EQ(at("GT"), "600");
            EXPECT_EQ(at("FederalAid"), "600");
        }
    }
}

TEST_F(DistrictAddOns, AdjustmentWithoutParamOrForm) {
    ASSERT_EQ(run("REVLTADJ", "RevLtAdj"), -1) << "an ordinary district needs neither Param nor Preload";
    EXPECT_EQ(at("AdjAmt"), "0");
    EXPECT_EQ(at("Total"), "0");

    restart();
    // The same empty inputs stop a county-44 district, whose add-on is built from the Preload and
    // Param figures.
    EXPECT_EQ(run("REVLTADJ", "RevLtAdj", {{"COUNTY_ID", 44}, {"SCHOOL_DISTRICT_ID", 69849}}), 0);
}

// ---------------------------------------------------------------------------------------------
// Beginning teacher salary incentive

TEST_F(DistrictAddOns, BtsPartsByDirectoryFlag) {
    // The directory's three flags choose the parts. Part 1 pays 100 × 1.02 = 102 on the prior-year
    // ADA: 102 × 1000 + 102 × 20 = 104040. Option one pays the option rate with COLA on the
    // period's ADA, and option two the prior year's figure with COLA. Part 1 is added to the
    // option, but the two options are not added to each other.
    struct Case {
        const char* what;
        int bts, op1, op2;
        const char* totBts1;
        const char* incFund2;
        const char* totDist2;
        const char* totRocp2;
        const char* total;
        // Only the last two cases set their own rates; the others leave these defaults, which give
        // 50 × 1.02 = 51 for option one and 40 × 1.02 = 40.8 for option two.
        double optionOneRate = 50.0, priorYearTotal = 40.0;
    } cases[] = {
        {"part 1 only", -1, 0, 0, "104040", "0", "0", "0", "104040"},
        {"option one", 0, -1, 0, "0", "51", "19609.5", "816", "20426"},
        {"option two", 0, 0, -1, "0", "40.8", "15687.6", "653", "16341"},
        {"both options: option two decides", 0, -1, -1, "0", "40.8", "15687.6", "653", "16341"},
        {"part 1 and option one", -1, -1, 0, "104040", "51", "19609.5", "816", "124466"},
        {"no flag", 0, 0, 0, "0", "0", "0", "0", "0"},
        // 50.75 × 1.02 = 51.765, half a cent up; 53 × 384.5 + 848 = 21226.5, half a dollar up.
        {"option one rate at half a cent", 0, -1, 0, "0", "51.77", "19905.565", "828", "20734", 50.75},
        {"option two total at half a dollar", 0, 0, -1, "0", "53", "20378.5", "848", "21227", 50.0, 51.96},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        row("Param", {{"FundRateADA", 100.0}, {"BTSCola", 1.02}, {"OptionOneRate", c.optionOneRate}});
        preload({{"PYADAP22", 1000.0}, {"P2ROCPADA", 20.0}, {"PYTotBts2", c.priorYearTotal}});
        // The flags are stored as -1 for yes and 0 for no. The row must be an open one, since the
        // calculation stops when the district has no open directory row.
        row("QEL_LEAS", {{"LEA_TYPE", 3}, {"STAT_TYPE", "OPEN"}, {"bts", c.bts}, {"btsOp1", c.op1}, {"btsOp2", c.op2}});
        addBtsInputs(2);
        ASSERT_EQ(run("DistBTS", "DistBTS"), -1);
        EXPECT_EQ(at("FundRateADA"), "100");
        EXPECT_EQ(at("InflIncrease"), "1.02");
        EXPECT_EQ(at("COLA"), "1.02");
        EXPECT_EQ(at("TotBts1"), c.totBts1);
        EXPECT_EQ(at("IncFund2"), c.incFund2);
        // The option rate is stored when either option is flagged, although option two is paid
        // from the prior year's figure.
        EXPECT_EQ(at("OptionOneRate"), c.op1 || c.op2 ? textOf(Value(c.optionOneRate)) : "0");
        EXPECT_EQ(at("PYTotBts2"), c.op2 ? textOf(Value(c.priorYearTotal)) : "0");
        EXPECT_EQ(at("ADAP22"), c.op1 || c.op2 ? "384.5" : "0") << "300 + 50 + 19.5 + 15";
        EXPECT_EQ(at("RocpP2ADA2"), c.op1 || c.op2 ? "16" : "0") << "5 + 7 + 1 + 3";
        EXPECT_EQ(at("TotDistIncFund2"), c.totDist2);
        // The ROC/P part is rounded to the dollar before the total is made, and it matters for
        // option two: 40.8 × 16 = 652.8 becomes 653, and 15687.6 + 653 = 16340.6 gives 16341.
        // Adding 652.8 would give 16340.
        EXPECT_EQ(at("TotRocpIncFund2"), c.totRocp2);
        EXPECT_EQ(at("TotBTS"), c.total);
        if (c.bts) {
            EXPECT_EQ(at("IncFund"), "102");
            EXPECT_EQ(at("TotDistIncFund"), "102000");
            EXPECT_EQ(at("TotRocpIncFund"), "2040");
        }
    }
}

TEST_F(DistrictAddOns, BtsPeriodsAndMissingRows) {
    // Enters the rates and, on request, a directory row with option one set. The ADA of the period
    // then decides the total, as part 1 is not flagged.
    auto base = [&](bool directory) {
        row("Param", {{"FundRateADA", 100.0}, {"BTSCola", 1.02}, {"OptionOneRate", 50.0}});
        preload({{"PYADAP22", 1000.0}, {"P2ROCPADA", 20.0}, {"PYTotBts2", 40.0}});
        if (directory) row("QEL_LEAS", {{"LEA_TYPE", 3}, {"STAT_TYPE", "OPEN"}, {"bts", 0}, {"btsOp1", -1}, {"btsOp2", 0}});
    };
    // At Annual every form is read at P-2.
    base(true);
    addBtsInputs(2);
    // Annual forms with ten times the regular ADA. If they were read, the ADA would be 3000 + 50 +
    // 19.5 + 15 = 3084.5.
    addBtsInputs(3, 10);
    ASSERT_EQ(run("DISTBTS", "DistBTS", {{"PERIOD_ID", 3}}), -1);
    EXPECT_EQ(at("ADAP22"), "384.5");
    EXPECT_EQ(at("TotBTS"), "20426");

    restart();
    base(true);
    addBtsInputs(2);
    db->execute("DELETE FROM ATT_SD");
    ASSERT_EQ(run("DISTBTS", "DistBTS"), -1);
    EXPECT_EQ(at("ADAP22"), "84.5") << "no attendance form: transfers, supplements and charters";
    EXPECT_EQ(at("RocpP2ADA2"), "4");

    restart();
    base(true);
    addBtsInputs(2);
    // This column is added without a replacement for Null, so one Null carries through the ADA to
    // the total. The calculation still answers -1.
    db->execute("UPDATE ADARlNR SET GSpEdSDClassE = NULL");
    ASSERT_EQ(run("DISTBTS", "DistBTS"), -1);
    EXPECT_EQ(at("ADAP22"), "Null") << "a Null special-education charter column";
    EXPECT_EQ(at("TotBTS"), "Null");

    restart();
    base(false);
    EXPECT_EQ(run("DISTBTS", "DistBTS"), 0) << "no open directory row";
    EXPECT_EQ(at("COLA"), "1.02") << "steps 1 to 4 written";
    EXPECT_EQ(at("TotBTS"), "0");
}

// ---------------------------------------------------------------------------------------------
// District local revenue

TEST_F(DistrictAddOns, LocalRevenueWorkedFigures) {
    // Traces the whole calculation. Subtotal 10 + 30 + 5 = 45; tax per ADA 10 / 7 = 1.43, from the
    // property tax alone; charters in lieu 501 less the 175 already adjusted = 326; local revenue
    // 45 - 326 = -281. The result may be negative and is not raised to 0.
    preload({{"MiscTax", 30.0}});
    filled("DistrictLimitK12", {{"CommunityRedevelopmentFund", 5.0}});
    // The district ADA is 4 + 1 + 2 = 7. The charter ADA of 350 is kept out of it and is used only
    // to multiply the rounded rate.
    filled("BrlSdRlAda", {{"RegChartADA", 4.0}, {"ElemAda1", 1.0}, {"AnnNonPubADA", 2.0}, {"TotP2CharterSchlADA", 350.0}});
    row("WsCsBg", {{"SCHOOL_ID", 730098}, {"AdjustedInlieu", 100.0}});
    row("WsCsBg", {{"SCHOOL_ID", 730099}, {"AdjustedInlieu", 50.0}});
    row("BlkFundEhs", {{"SCHOOL_ID", 730097}, {"AdjustedInlieu", 25.0}});
    // A charter of another district, entered to show that it stays out: with it the sum would be
    // 1175 instead of 175.
    row("WsCsBg", {{"SCHOOL_DISTRICT_ID", 61002}, {"SCHOOL_ID", 730096}, {"AdjustedInlieu", 1000.0}});
    Params params;
    // The caller has to hand over this item. The calculation throws when it is absent, so even a
    // caller without a figure must pass 0.
    params.Add("LocalPropertyTax", Value(10.0));
    ASSERT_EQ(run("DistLoRev", "DistLoRev", {}, &params), -1);
    EXPECT_EQ(at("LoPropTax"), "10");
    EXPECT_EQ(at("MiscFund"), "30");
    EXPECT_EQ(at("CommReFund"), "5");
    EXPECT_EQ(at("LocSubTotal"), "45");
    EXPECT_EQ(at("TotalDistChartADA"), "7");
    EXPECT_EQ(at("TaxPerADA"), "1.43");
    EXPECT_EQ(at("TotalP2BlockGrantCharterADA"), "350");
    EXPECT_EQ(at("CharterInLieu"), "501") << "1.43 × 350 = 500.5 rounds up";
    EXPECT_EQ(at("AdjCharterInLieu"), "175") << "both block grants of the district's charters";
    EXPECT_EQ(at("Total"), "326");
    EXPECT_EQ(at("TotLocRev"), "-281");
}

// A property tax above 0 from the caller is used as given; with 0 or less the county's tax form is
// read. Outside Annual the miscellaneous funds come from Preload, and at Annual from the county's
// form, where a missing row counts as 0 and the Preload figure of 30 is not used instead.
TEST_F(DistrictAddOns, LocalRevenuePropertyTaxAndMiscellaneousFunds) {
    struct Case {
        const char* what;
        Value localTax;
        int period;
        bool taxRows;
        const char* propertyTax;
        const char* misc;
    } cases[] = {
        {"the caller's figure", Value(500.0), 2, true, "500", "30"},
        {"a number as text", Value("500"), 2, true, "500", "30"},
        {"0: the county's tax form", Value(0.0), 2, true, "900", "30"},
        {"negative: the county's tax form", Value(-5.0), 2, true, "900", "30"},
        {"no tax row", Value(0.0), 2, false, "0", "30"},
        {"Annual: miscellaneous funds of the county's form", Value(0.0), 3, true, "900", "70"},
        {"Annual without a form row", Value(0.0), 3, false, "0", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        preload({{"MiscTax", 30.0}});
        if (c.taxRows) {
            // The county's forms are filed under district 10074 and name the district under test
            // as the residence district, so a search by the result row's own district would not
            // find them.
            const Cells county = {{"PERIOD_ID", c.period}, {"SCHOOL_DISTRICT_ID", 10074}, {"RES_SCHOOL_DISTRICT_ID", 10001}};
            Cells tax = county, other = county, misc = county;
            tax.insert(tax.end(), {{"TaxType", 1}, {"Total", 900.0}});
            // A row of the other tax type for the same district. Adding it, or taking it by
            // mistake, would give 1011 or 111 instead of 900.
            other.insert(other.end(), {{"TaxType", 0}, {"Total", 111.0}});
            misc.push_back({"Total", 70.0});
            row("Tax", tax);
            row("Tax", other);
            row("TaxMisc", misc);
        }
        Params params;
        params.Add("LocalPropertyTax", c.localTax);
        ASSERT_EQ(run("DISTLOREV", "DistLoRev", {{"PERIOD_ID", c.period}}, &params), -1);
        EXPECT_EQ(at("LoPropTax"), c.propertyTax);
        EXPECT_EQ(at("MiscFund"), c.misc);
        EXPECT_EQ(at("TotalDistChartADA"), "0") << "no revenue-limit ADA row";
        EXPECT_EQ(at("TaxPerADA"), "0");
    }
}

TEST_F(DistrictAddOns, LocalRevenueFailures) {
    Params params;
    params.Add("LocalPropertyTax", Value("many"));
    // The Preload row is there so that the failure can come only from the text.
    preload({{"MiscTax", 30.0}});
    EXPECT_EQ(run("DISTLOREV", "DistLoRev", {}, &params), 0) << "a text that is no number";

    restart();
    params.Add("LocalPropertyTax", Value(0.0));
    EXPECT_EQ(run("DISTLOREV", "DistLoRev", {}, &params), 0) << "no Preload row outside Annual";
    EXPECT_EQ(at("LoPropTax"), "0") << "written before the miscellaneous funds";

    // Without the item, or without a collection, the call fails to its caller, rows or none.
    restart();
    Params none;
    // An empty table is used on purpose: the parameters are looked up before the rows, so the
    // first two calls throw although there is nothing to calculate, and the last answers -1.
    rows = corvanta::testing::openTable(*db, "DistLoRev");
    std::string code = "DISTLOREV";
    EXPECT_ANY_THROW(engine->Calculate(code, *rows, &none));
    EXPECT_ANY_THROW(engine->Calculate(code, *rows, nullptr));
    params.Add("LocalPropertyTax", Value(0.0));
    EXPECT_EQ(engine->Calculate(code, *rows, &params), -1) << "no rows";
}

// ---------------------------------------------------------------------------------------------
// District revenue limit

TEST_F(DistrictAddOns, RevenueLimitWorkedFigures) {
    // Runs the full chain. Each deficit step is rounded to the dollar before the next: 4934189 ×
    // 0.98199 gives 4845324, and that × 0.98199 gives 4758060.
    addRevenueLimitInputs();
    ASSERT_EQ(run("DistRevLt", "DistRevLt"), -1);
    EXPECT_EQ(at("AllCharterDistRevLtAdj"), "3000");
    EXPECT_EQ(at("BaseRevLt"), "4625.5");
    EXPECT_EQ(at("ClassSizePen"), "2000");
    EXPECT_EQ(at("RevLtADA"), "1000");
    EXPECT_EQ(at("TotBaseRevLt"), "4625500");
    EXPECT_EQ(at("AllNSSS"), "300000") << "the greater of 300000 and 280000";
    EXPECT_EQ(at("TotBaseRevLtNss"), "4925500");
    EXPECT_EQ(at("Meals"), "8689");
    EXPECT_EQ(at("BTSIncFund"), "5000");
    // The subtotal also takes in the incentive, the penalties and the charter adjustment: 4925500
    // + 8689 + 5000 - 2000 - 3000 = 4934189. These last three cancel out here; the edge case
    // without adjustment and incentive rows shows them apart.
    EXPECT_EQ(at("RevLtSubtoDeficit"), "4934189");
    EXPECT_EQ(at("RevLtafterDeficit"), "4845324");
    EXPECT_EQ(at("RevLt"), "4758060");
    EXPECT_EQ(at("PERSAdj"), "8250");
    EXPECT_EQ(at("PERSSchlSaf"), "3600");
    // PERS and safety come in after the deficit factors and so are not reduced by them: 4758060 -
    // 8250 + 3600 = 4753410.
    EXPECT_EQ(at("TotRevLt"), "4753410");
    EXPECT_EQ(at("LocRev"), "2000000");
    EXPECT_EQ(at("TotChartBGFund"), "100000");
    // Local revenue and the charter grants come off the total: 4753410 - 2000000 - 100000 =
    // 2653410.
    EXPECT_EQ(at("StPortRevLt"), "2653410");
}

// Each case changes the worked inputs and checks the one column that the change should move. In
// the last case the penalties still stand, so the subtotal is 4925500 + 8689 - 2000 = 4932189. The
// two factors bring it to 4843360 and then to 4756131, the total when there is no PERS row.
TEST_F(DistrictAddOns, RevenueLimitEdgeCases) {
    struct Case {
        const char* what;
        const char* change;  // SQL run on the worked inputs
        const char* column;
        const char* expected;
    } cases[] = {
        {"no RevCalc row", "DELETE FROM RevCalc", "TotBaseRevLtNss", "300000"},
        {"ADA 2.5 at 5 rounds half up", "UPDATE BrlSdRlAda SET RegChartADA = 2.5; UPDATE RevCalc SET TotBaseRevLt = 5",
         "TotBaseRevLt", "13"},
        // 4934189 × 0.5 = 2467094.5: above 131072 the 1E-11 that lifts a half is lost in the Double,
        // so this half goes to the even dollar, at either factor.
        {"first deficit factor a half", "UPDATE Param SET DistRevLtDeficitFactor1 = 0.5, DistRevLtDeficitFactor2 = 1",
         "RevLtafterDeficit", "2467094"},
        {"second deficit factor a half", "UPDATE Param SET DistRevLtDeficitFactor1 = 1, DistRevLtDeficitFactor2 = 0.5",
         "RevLt", "2467094"},
        {"allowance sums 150 and 160", "UPDATE BrlSdNshs SET SsHighAllow = 75, SsHighAllow1 = 80", "AllNSSS", "160"},
        {"equal allowance sums", "UPDATE BrlSdNshs SET SsHighAllow = 80, SsHighAllow1 = 80", "AllNSSS", "160"},
        {"no small schools", "DELETE FROM BrlSdNshs", "AllNSSS", "0"},
        {"no penalty rows", "DELETE FROM G13Penalty; DELETE FROM GKPenalty", "ClassSizePen", "0"},
        {"local revenue above the total: a basic aid district", "UPDATE DistLoRev SET TotLocRev = 9000000", "StPortRevLt", "0"},
        {"no revenue-limit input form", "DELETE FROM DistrictLimitK12", "GainLoss", "0"},
        {"Null gain or loss", "UPDATE DistrictLimitK12 SET InterdistrictAttendanceAgreementsGainOrLoss = NULL",
         "StPortRevLt", "Null"},
        {"no charter adjustment, PERS, incentive or local revenue rows",
         "DELETE FROM CharterRevenueAdj; DELETE FROM PersSfty; DELETE FROM DistBTS; DELETE FROM DistLoRev",
         "TotRevLt", "4756131"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        addRevenueLimitInputs();
        changeInputs(c.change);
        ASSERT_EQ(run("DISTREVLT", "DistRevLt"), -1);
        EXPECT_EQ(at(c.column), c.expected);
    }
}

// The columns are written in the order of the steps, so each case names the last one filled and
// the first one still Null to fix where the calculation stopped. The Param row is needed only
// after the subtotal. A Null penalty stops it before anything is written, whereas a missing
// penalty row counts as 0.
TEST_F(DistrictAddOns, RevenueLimitFailures) {
    struct Case {
        const char* what;
        const char* change;
        // May be nullptr, meaning that no column is expected to have been filled before the stop.
        const char* lastWritten;
        const char* firstUnwritten;
    } cases[] = {
        {"no meals row", "DELETE FROM DistMeals", "TotBaseRevLtNss", "Meals"},
        {"no Param row", "DELETE FROM Param", "RevLtSubtoDeficit", "DistRevLtDeficitFactor1"},
        {"a Null penalty", "UPDATE GKPenalty SET Penalty = NULL", nullptr, "AllCharterDistRevLtAdj"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        addRevenueLimitInputs();
        changeInputs(c.change);
        EXPECT_EQ(run("DISTREVLT", "DistRevLt"), 0);
        if (c.lastWritten) EXPECT_NE(at(c.lastWritten), "Null");
        EXPECT_EQ(at(c.firstUnwritten), "Null");
    }
}

TEST_F(DistrictAddOns, RevenueLimitRowsTakeTheInputsOfTheEntryRow) {
    addRevenueLimitInputs();
    // District 10000 has no inputs of its own, so a figure in its row can have come only from the
    // inputs of the row the recordset stood on.
    row("DistRevLt", {{"SCHOOL_DISTRICT_ID", 10000}});
    row("DistRevLt", {});
    rows = corvanta::testing::openTable(*db, "DistRevLt");
    rows->moveLast();  // the worked district, whose inputs every row takes
    std::string code = "DISTREVLT";
    ASSERT_EQ(engine->Calculate(code, *rows, nullptr), -1);
    // The calculation passes over all rows and must leave the recordset where the caller had it.
    EXPECT_EQ(at("SCHOOL_DISTRICT_ID"), "10001") << "back on the entry row";
    EXPECT_EQ(at("StPortRevLt"), "2653410");
    rows->moveFirst();
    EXPECT_EQ(at("SCHOOL_DISTRICT_ID"), "10000");
    EXPECT_EQ(at("StPortRevLt"), "2653410");
}

// ---------------------------------------------------------------------------------------------
// Basic aid guarantee adjustment

TEST_F(DistrictAddOns, BasicAidGuarantee) {
    // The guarantee is 100 per ADA, and the allowance is the greater of the guarantee and the
    // district minimum. When the state portion is above the allowance the adjustment is 0;
    // otherwise it is the allowance less the state portion, as in 100000 - 80000 = 20000.
    struct Case {
        const char* what;
        Value totalAda;  // in RegChartADA; the other twelve columns 0
        // An empty Value and a Null one are different cases: without a row the state portion
        // counts as 0, while a row holding Null makes the adjustment Null.
        Value statePortion;  // Empty: no DistRevLt row
        double factor;
        double minimum;
        const char* guarantee;
        // A Null guarantee, from a Null ADA column, does not pass into this figure: the minimum of
        // 2000 is taken.
        const char* allow;
        const char* bAdj;
        const char* adjustment;
    } cases[] = {
        {"shortfall", Value(1000.0), Value(80000.0), 100, 2000, "100000", "100000", "100000", "20000"},
        {"state portion above", Value(1000.0), Value(110000.0), 100, 2000, "100000", "100000", "0", "0"},
        {"state portion equal", Value(1000.0), Value(100000.0), 100, 2000, "100000", "100000", "100000", "0"},
        {"small district: the minimum", Value(10.0), Value(0.0), 100, 2000, "1000", "2000", "2000", "2000"},
        {"guarantee half rounds up", Value(12.345), Value(0.0), 100, 0, "1235", "1235", "1235", "1235"},
        {"no revenue limit row", Value(1000.0), Value(), 100, 2000, "100000", "100000", "100000", "100000"},
        {"Null state portion", Value(1000.0), Value::null(), 100, 2000, "100000", "100000", "100000", "Null"},
        {"Null ADA column", Value::null(), Value(0.0), 100, 2000, "Null", "2000", "2000", "2000"},
        {"negative minimum", Value(0.0), Value(0.0), 100, -5, "0", "0", "0", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        row("Param", {{"BasicAidFactor", c.factor}, {"StAidBfAdjFactor", c.minimum}});
        filled("BrlSdRlAda", {{"RegChartADA", c.totalAda}});
        if (!c.statePortion.isEmpty()) row("DistRevLt", {{"StPortRevLt", c.statePortion}});
        ASSERT_EQ(run("BAidGAdj", "BAidGAdj"), -1);
        EXPECT_EQ(at("TotalADA"), calcText(c.totalAda));
        EXPECT_EQ(at("TotStAidPort"), c.statePortion.isEmpty() ? "0" : calcText(c.statePortion));
        EXPECT_EQ(at("BaAidGuarantee"), c.guarantee);
        EXPECT_EQ(at("AllowAdjust"), c.allow);
        EXPECT_EQ(at("BAdj"), c.bAdj);
        EXPECT_EQ(at("TotBAGAdj"), c.adjustment);
    }
}

TEST_F(DistrictAddOns, BasicAidGuaranteeMissingRows) {
    row("Param", {{"BasicAidFactor", 100.0}, {"StAidBfAdjFactor", 2000.0}});
    // The result row is seeded with 30 ADA. With no ADA row to replace it, that value is the one
    // multiplied: 30 × 100 = 3000.
    ASSERT_EQ(run("BAIDGADJ", "BAidGAdj", {{"TotalADA", 30.0}}), -1);
    EXPECT_EQ(at("TotalADA"), "30") << "no revenue-limit ADA row: the row keeps its value";
    EXPECT_EQ(at("BaAidGuarantee"), "3000");

    restart();
    // Four of the thirteen columns are given values and the rest are filled with 0, so the sum is
    // 1 + 2 + 3 + 4 = 10.
    filled("BrlSdRlAda", {{"ElemAda1", 1.0}, {"HighADA1", 2.0}, {"RegChartADA", 3.0}, {"ExtSpEdNpNs56366", 4.0}});
    EXPECT_EQ(run("BAIDGADJ", "BAidGAdj"), 0) << "no Param row";
    EXPECT_EQ(at("TotStAidPort"), "0");
    EXPECT_EQ(at("TotalADA"), "10") << "the thirteen columns, written before the factor was read";
    EXPECT_EQ(at("BasicAidFactor"), "Null");
}

TEST_F(DistrictAddOns, EmptyRecordsetsAnswerDone) {
    // One empty table serves all these codes, since no row is read from it. DISTLOREV is not in
    // the list because it throws without its parameters even when there are no rows.
    for (const char* code : {"DISTMEALS", "PERSSFTY", "REVLTADJ", "DISTBTS", "DISTREVLT", "BAIDGADJ"}) {
        SCOPED_TRACE(code);
        rows = corvanta::testing::openTable(*db, "DistMeals");
        std::string name = code;
        EXPECT_EQ(engine->Calculate(name, *rows, nullptr), -1);
    }
}

// ---------------------------------------------------------------------------------------------
// The demo state, as the batch's district sequence runs it: each result row seeded with its keys,
// calculated and saved before the steps that read it.

class DistrictAddOnsDemoState : public corvanta::testing::CalcEngineTest {
protected:
    void SetUp() override {
        openDemoDatabase();
        db->executeScript(corvanta::testing::kSetAsideExportScenario);  // the cases make their own rows
    }
    // Seeds the district's row at P-2 (once), calculates it and saves it.
    int16_t step(const std::string& code, const std::string& table, int district, int school = 0,
                 const std::string& type = {}, Params* params = nullptr) {
        // The same condition serves the test for an existing row and the query handed to the
        // engine, so the row calculated is the one that was seeded or found.
        const std::string key = "FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND COUNTY_ID = 7 AND SCHOOL_DISTRICT_ID = " +
                                std::to_string(district) + " AND SCHOOL_ID = " + std::to_string(school);
        // A row already present is kept and calculated again. The sequence relies on this for
        // REVCALC, which it runs twice on one row.
        if (db->query("SELECT * FROM " + table + " WHERE " + key)->eof())
            db->execute("INSERT INTO " + table + " (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID" +
                        (type.empty() ? "" : ", Type") + ") VALUES (2003, 2, 7, " + std::to_string(district) + ", " +
                        std::to_string(school) + (type.empty() ? "" : ", " + type) + ")");
        const int16_t answer = calculate(code, db->query("SELECT * FROM " + table + " WHERE " + key), params);
        // The later steps read their inputs from the database, so the figures have to be saved
        // before the next step starts. The row is saved even when the answer is 0.
        rows->submit(*db);
        return answer;
    }
    // The district sequence up to the revenue limit and the basic aid guarantee adjustment.
    void districtSequence(int district) {
        // The order matters: the local revenue, meals, PERS, incentive and school allowances must
        // be stored before DISTREVLT adds them up, and BAIDGADJ reads the state portion that
        // DISTREVLT stores. An assertion that fails here ends only this method, and the calling
        // test goes on to its own checks.
        Params tax;
        // A figure of 0 makes DISTLOREV take the property tax from the county's form.
        tax.Add("LocalPropertyTax", Value(0.0));
        ASSERT_EQ(step("REVCALC", "RevCalc", district), -1);
        if (district == 61004) {
            ASSERT_EQ(step("BRLSDNSHS", "BrlSdNshs", district, 761042, "1"), -1);
            ASSERT_EQ(step("BRLSDNSHS", "BrlSdNshs", district, 761041, "2"), -1);
            ASSERT_EQ(step("BRLSDNSCHS", "BrlSdNschs", district, 761043), -1);
        }
        ASSERT_EQ(step("BRLSDRLADA", "BrlSdRlAda", district), -1);
        // Calculated a second time, on the row stored at the start, now that the school allowances
        // and the ADA are in place.
        ASSERT_EQ(step("REVCALC", "RevCalc", district), -1);
        // The code also serves as the table name, which works because SQLite compares table names
        // without regard to case.
        for (const char* code : {"DISTMEALS", "PERSSFTY", "DISTBTS", "REVLTADJ"}) ASSERT_EQ(step(code, code, district), -1) << code;
        ASSERT_EQ(step("DISTLOREV", "DistLoRev", district, 0, {}, &tax), -1);
        ASSERT_EQ(step("DISTREVLT", "DistRevLt", district), -1);
        ASSERT_EQ(step("BAIDGADJ", "BAidGAdj", district), -1);
    }
    // Reads one stored figure of the district at P-2. The table and column are joined into the SQL
    // and only the district is bound. The school is not part of the condition, so the method suits
    // tables with one row per district.
    Value stored(const std::string& table, const std::string& column, int district) {
        auto rs = db->query("SELECT " + column + " FROM " + table +
                                " WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = ?",
                            {Value(district)});
        // A missing row is given back as Null, so a comparison with a figure fails in the same way
        // for a missing row and for a Null column.
        return rs->eof() ? Value::null() : rs->value(0);
    }
    std::string text(const std::string& table, const std::string& column, int district) {
        return calcText(stored(table, column, district));
    }
};

// Dunmere: meals for 1850 pupils, PERS and safety adjustments, the base incentive with option one
// on no attendance of the period, its adjustment amount, and the county's property tax.
TEST_F(DistrictAddOnsDemoState, DunmereRevenueLimit) {
    // The steps are checked first against figures worked out by hand. After that the revenue limit
    // is compared with what the earlier steps stored, which shows that the figures were passed on
    // between them.
    districtSequence(61004);
    EXPECT_EQ(text("DistMeals", "MealsNedy", 61004), "64296") << "34.12 × 1.0186 = 34.7546, × 1850";
    EXPECT_EQ(text("PersSfty", "PersTotPersAdj", 61004), "3204") << "2185000 × 0.0044 = 9614, × 0.3333";
    EXPECT_EQ(text("PersSfty", "SftyTotPersAdj", 61004), "855") << "285000 × 0.003, its own rate the higher";
    // 35.651 × 8573.94 = 305669.5 and 35.651 × 104.88 = 3739.1, together 309408.6.
    EXPECT_EQ(text("DistBTS", "TotBts1", 61004), "309409") << "35.651 on 8573.94 and on 104.88 ROC/P ADA";
    EXPECT_EQ(text("DistBTS", "IncFund2", 61004), "12.73");
    EXPECT_EQ(text("DistBTS", "TotBTS", 61004), "309409") << "no attendance of the period for option one";
    EXPECT_EQ(text("RevLtAdj", "Total", 61004), "8750");
    EXPECT_EQ(text("DistLoRev", "LoPropTax", 61004), "13233000");
    EXPECT_EQ(text("DistLoRev", "LocSubTotal", 61004), "13263295") << "with 15295 miscellaneous and 15000 redevelopment funds";

    EXPECT_EQ(text("DistRevLt", "Meals", 61004), "64296");
    EXPECT_EQ(text("DistRevLt", "SplAdjustment", 61004), "8750");
    EXPECT_EQ(text("DistRevLt", "RevLtAdj", 61004), "12500");
    EXPECT_EQ(text("DistRevLt", "GainLoss", 61004), "-4200");
    EXPECT_EQ(text("DistRevLt", "BTSIncFund", 61004), "309409");
    EXPECT_EQ(text("DistRevLt", "PERSAdj", 61004), "3204");
    EXPECT_EQ(text("DistRevLt", "PERSSchlSaf", 61004), "855");
    EXPECT_EQ(text("DistRevLt", "BaseRevLt", 61004), text("RevCalc", "TotBaseRevLt", 61004));
    {
        auto sums = db->query("SELECT sum(SsHighAllow), sum(SsHighAllow1) FROM BrlSdNshs WHERE SCHOOL_DISTRICT_ID = 61004");
        // The expected allowance is worked out from the stored school rows, adding each column
        // first and comparing the two sums afterwards.
        const Value high = sums->value(0), high1 = sums->value(1);
        EXPECT_EQ(text("DistRevLt", "AllNSSS", 61004), textOf(high > high1 ? high : high1)) << "the greater allowance sum";
        EXPECT_GT(CDbl(high1), 0) << "both small schools allowed";
    }
    EXPECT_EQ(text("DistRevLt", "LocRev", 61004), text("DistLoRev", "TotLocRev", 61004));
    const Value statePortion = stored("DistRevLt", "StPortRevLt", 61004);
    // This holds only while the charter block grants are 0, since they would come off the state
    // portion as well.
    EXPECT_EQ(textOf(statePortion), textOf(stored("DistRevLt", "TotRevLt", 61004) - stored("DistRevLt", "LocRev", 61004)));
    EXPECT_GT(CDbl(statePortion), 0) << "a revenue limit district";
    EXPECT_EQ(text("BAidGAdj", "TotStAidPort", 61004), textOf(statePortion));
    // The state portion is above the guarantee, so nothing is added.
    EXPECT_EQ(text("BAidGAdj", "TotBAGAdj", 61004), "0");
}

// Elmstead, a basic aid district: its property tax exceeds its revenue limit, so it has no state
// portion and the basic aid guarantee makes up the whole guarantee.
TEST_F(DistrictAddOnsDemoState, ElmsteadBasicAid) {
    districtSequence(61005);
    EXPECT_EQ(text("DistLoRev", "LoPropTax", 61005), "9800000");
    EXPECT_GT(CDbl(stored("DistRevLt", "TotRevLt", 61005)), 0);
    EXPECT_EQ(text("DistRevLt", "StPortRevLt", 61005), "0");
    EXPECT_EQ(text("BAidGAdj", "TotStAidPort", 61005), "0");
    // Worked out from the stored ADA at 120 per ADA, rounded half up to the dollar as the
    // calculation does it.
    const Value guarantee = RoundHalfUp(Value(120.0) * stored("BAidGAdj", "TotalADA", 61005), 0);
    EXPECT_EQ(text("BAidGAdj", "BaAidGuarantee", 61005), textOf(guarantee));
    // With a state portion of 0 the whole allowance is paid. The minimum of 2400 equals 20 ADA at
    // 120, so it would decide only for a district smaller than that.
    EXPECT_EQ(text("BAidGAdj", "TotBAGAdj", 61005), textOf(guarantee > Value(2400.0) ? guarantee : Value(2400.0)));
}

// The county office and Coldwater report high-risk youth hours; the county office reports
// apprentice hours above its cap. The batch tells the youth calculation the kind of LEA.
TEST_F(DistrictAddOnsDemoState, YouthAndApprenticeshipOfTheCountyOfficeAndADistrict) {
    // One collection for each kind of LEA. Both runs use the same code and table, and the stored
    // grant caps of 40000 and 25000 show that each took its own Preload row.
    Params county, district;
    county.Add("UserGroup", Value("County"));
    district.Add("UserGroup", Value("SchoolDistrict"));
    ASSERT_EQ(step("HIGHRISKYOUTHBP", "HighRiskYouthBP", 10074, 0, {}, &county), -1);
    // 240 × 5 + 456 × 3 = 1200 + 1368 = 2568. That is below the program cap of 16025 and the grant
    // cap of 40000, so it is funded in full.
    EXPECT_EQ(text("HighRiskYouthBP", "TotalFundingonHoursFT", 10074), "2568") << "240 hours at 5, 456 at 3";
    EXPECT_EQ(text("HighRiskYouthBP", "StudentYearsFT", 10074), "6.41");
    EXPECT_EQ(text("HighRiskYouthBP", "ProgramCapFT", 10074), "16025");
    EXPECT_EQ(text("HighRiskYouthBP", "GrantAwardCapFT", 10074), "40000") << "the county office's Preload row";
    EXPECT_EQ(text("HighRiskYouthBP", "TotalFundingFT", 10074), "2568");
    EXPECT_EQ(text("HighRiskYouthBP", "StudentYearsTY", 10074), "4.32");
    EXPECT_EQ(text("HighRiskYouthBP", "TotalFundingTY", 10074), "2190");
    ASSERT_EQ(step("HIGHRISKYOUTHBP", "HighRiskYouthBP", 61003, 0, {}, &district), -1);
    EXPECT_EQ(text("HighRiskYouthBP", "GrantAwardCapFT", 61003), "25000") << "the district's Preload row";
    EXPECT_EQ(text("HighRiskYouthBP", "TotalFundingFT", 61003), "1890");
    EXPECT_EQ(text("HighRiskYouthBP", "TotalFundingTY", 61003), "1170");

    ASSERT_EQ(step("APPRENTICEPGM", "ApprenticePgm", 10074), -1);
    EXPECT_EQ(text("ApprenticePgm", "PgmCapHr", 10074), "1800");
    EXPECT_EQ(text("ApprenticePgm", "PgmActHr", 10074), "2151") << "2150.5 rounded half up";
    EXPECT_EQ(text("ApprenticePgm", "Funding", 10074), "8748") << "1800 hours at 4.86";
    // The excess is what the rounded hours leave over the cap: 2151 - 1800 = 351. Only the hours
    // up to the cap are paid.
    EXPECT_EQ(text("ApprenticePgm", "ExcessHr", 10074), "351");
    ASSERT_EQ(step("APPRENTICEPGM", "ApprenticePgm", 61004), -1);
    // The cap is stored even though the district has no attendance form, and the missing form is
    // not a failure: the answer is -1 with funding of 0.
    EXPECT_EQ(text("ApprenticePgm", "PgmCapHr", 61004), "1200");
    EXPECT_EQ(text("ApprenticePgm", "Funding", 61004), "0") << "no attendance form of the period";
}

}  // namespace

}  // namespace calc_district_addons_test
