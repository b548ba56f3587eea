// The district revenue-limit calculations through the loaded engine: the base revenue limit, the
// necessary small school allowances and continuation high school revenue, the revenue-limit ADA
// and the supplemental instruction funding, on SQLite files of the program's schema, with figures
// worked out by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engines/interface/convert.h"
#include "support/calc_fixture.h"
#include "support/demo_db.h"
#include "support/sql_fixture.h"
#include "support/temp_dir.h"

namespace calc_revenue_limit_test {

using namespace corvanta;
using corvanta::testing::Cells;
using corvanta::testing::insertRow;

namespace {

// Fixture for the hand-built cases: a test creates the schema, writes the input rows its
// calculation reads, runs the calculation and compares columns of the result row as text. A return
// of -1 means that the calculation went through. A return of 0 means that it stopped early,
// possibly with some columns already written.
class DistrictRevenueLimit : public corvanta::testing::CalcEngineTest {
protected:
    void SetUp() override {
        // Result tables are in the list as well as entry tables, because some results feed others:
        // RevCalc reads BrlSdRlAda, BrlSdNshs and BrlSdNschs, and BrlSdNshs in turn reads RevCalc
        // for its add-on.
        openSchemaDatabase("limit", {"010_qel_leas.sql", "030_param.sql", "040_preload.sql", "200_att_sd.sql",
                                     "305_att_sd_supp.sql", "310_att_cs_rl.sql", "320_att_cs_bg_u.sql",
                                     "325_attcsbgcoe.sql", "350_scics.sql", "430_brl_sd_nses_ada.sql",
                                     "431_brl_sd_nshs_ada.sql", "432_brl_sd_nschs_ada.sql", "441_districtlimitk12.sql",
                                     "480_revcalc.sql", "481_brlsdrlada.sql", "484_brlsdnshs.sql", "485_brlsdnschs.sql",
                                     "486_suppins.sql", "500_adarlr.sql", "501_adarlnr.sql", "502_adabgunr.sql",
                                     "503_adabgcoeallocation.sql", "504_adaehs.sql", "505_adabgur.sql"});
    }
    // Writes one QEL_LEAS row, by default an open district that is not a charter. The caller's
    // cells are appended after the defaults, so a repeated column such as LEA_TYPE 4 is in the
    // list twice, and the tests for single schools count on the later cell winning.
    void directory(const Cells& cells) {
        Cells all = {{"LEA_TYPE", 3}, {"STAT_TYPE", "OPEN"}, {"CHARTER_ID", "N"}};
        all.insert(all.end(), cells.begin(), cells.end());
        row("QEL_LEAS", all);
    }
};

// ---------------------------------------------------------------------------------------------
// Necessary small school allowances

TEST_F(DistrictRevenueLimit, SmallHighSchoolWorkedAllowanceWithAddOn) {
    // TotRedADANSS is the add-on for each ADA: 100 × this year's 60 gives 6000, and 100 × last
    // year's 50 gives 5000.
    row("RevCalc", {{"TotRedADANSS", 100.0}});
    row("BRL_SD_NSHS_ADA", {{"SCHOOL_ID", 701}, {"NumberOfTeacher", 6}, {"HIGH_ADA_GRADE9TO12", 60.0}});
    // Throughout these tests the first argument is 4 for the Preload row of a single school and 3
    // for the row of a district, the same numbers that directory uses in LEA_TYPE.
    preload(4, {{"SCHOOL_ID", 701}, {"PYAnnSsHADA", 50.0}, {"PYAnnCerTechh", 6.0}});
    // The code is passed in mixed case here and in capitals in the other small school tests; the
    // engine has to accept both.
    ASSERT_EQ(run("BrlSdNshs", "BrlSdNshs", {{"SCHOOL_ID", 701}, {"Type", 1}}), -1);
    EXPECT_EQ(at("SsADA"), "60");
    EXPECT_EQ(at("SsAllow"), "643080") << "exact match, 6 teachers, ADA 57.5 to 71.49";
    EXPECT_EQ(at("SsAlloAddOn"), "6000");
    EXPECT_EQ(at("SsHighAllow"), "649080");
    // Last year's ADA of 50 lies in the row from 38.5 to 57.49, worth 556700. The allowance is the
    // lesser of the teacher amount and the ADA amount, so the six teachers do not raise it to
    // 643080.
    EXPECT_EQ(at("SsAllow1"), "556700") << "teacher amount 643080 is not less than the ADA amount";
    EXPECT_EQ(at("SsAlloAddOn1"), "5000");
    EXPECT_EQ(at("SsHighAllow1"), "561700");
}

// Each allowance comes from two lookups, one by teachers and one by ADA, and the lesser amount is
// paid. For example, a high school with 3 teachers and ADA 45 has 383940 by teachers and 556700 by
// ADA, so it gets 383940. The cases sit on both sides of the row bounds, where a wrong comparison
// operator would show.
TEST_F(DistrictRevenueLimit, SmallSchoolAllowanceTables) {
    struct Case {
        const char* what;
        // 1 reads the high school entry table and 2 the elementary one. The type also picks the
        // allowance table, unless the school is on the high school list.
        int type;
        int school;
        // Adds a directory row with CalculateAsHighSchoolList set. The school keeps type 2 and its
        // elementary entry row, but is paid from the high school table: 3 teachers at ADA 10 give
        // 383940 instead of 106400.
        bool onHighSchoolList;
        // A Value and not an int, so that a case can pass Null. For a high school, Null teachers
        // at ADA 300 leave the ADA amount of 1420500, just as 20 teachers do, while 0 teachers
        // earn nothing.
        Value teachers;
        double ada;
        const char* allowance;
    } cases[] = {
        {"high, 1 teacher", 1, 701, false, Value(1), 10, "86380"},
        {"high, 2 teachers, large ADA", 1, 701, false, Value(2), 150, "172760"},
        {"high, no teachers", 1, 701, false, Value(0), 40, "0"},
        {"high, exact 5 / 45", 1, 701, false, Value(5), 45, "556700"},
        {"high, 3 teachers under the ADA row", 1, 701, false, Value(3), 45, "383940"},
        {"high, 9 teachers over the ADA row", 1, 701, false, Value(9), 45, "556700"},
        {"high, 20 teachers", 1, 701, false, Value(20), 300, "1420500"},
        {"high, Null teachers", 1, 701, false, Value::null(), 300, "1420500"},
        {"high, 4 teachers ADA 10", 1, 701, false, Value(4), 10, "383940"},
        {"high, ADA under 1", 1, 701, false, Value(3), 0.5, "0"},
        {"high, ADA in a gap", 1, 701, false, Value(6), 19.495, "0"},
        // The bounds of a row hold both ways: 5 teachers match ADA 38.5 to 57.49.
        {"high, 5 teachers just under the row", 1, 701, false, Value(5), 38.49, "470320"},
        {"high, 5 teachers at the row's lower bound", 1, 701, false, Value(5), 38.5, "556700"},
        {"high, 5 teachers at the row's upper bound", 1, 701, false, Value(5), 57.49, "556700"},
        {"high, 5 teachers just over the row", 1, 701, false, Value(5), 57.5, "556700"},
        {"high, ADA 1", 1, 701, false, Value(3), 1, "383940"},
        {"high, ADA just under 1", 1, 701, false, Value(3), 0.99, "0"},
        {"high, 15 teachers just under the open row", 1, 701, false, Value(15), 248.49, "1334120"},
        {"high, 15 teachers at the open row", 1, 701, false, Value(15), 248.5, "1420500"},
        {"high, 14 teachers above their row", 1, 701, false, Value(14), 248.5, "1334120"},
        {"elementary, exact 2 / 30", 2, 702, false, Value(2), 30, "212800"},
        {"elementary, ADA amount less", 2, 702, false, Value(2), 20, "106400"},
        {"elementary, teacher amount less", 2, 702, false, Value(1), 60, "106400"},
        {"elementary, ADA above the last row", 2, 702, false, Value(4), 100, "425600"},
        {"elementary, 6 teachers", 2, 702, false, Value(6), 5, "425600"},
        {"elementary, no teachers", 2, 702, false, Value(0), 30, "425600"},
        {"elementary, ADA under 1", 2, 702, false, Value(1), 0.5, "0"},
        {"elementary, ADA just under 1", 2, 702, false, Value(1), 0.99, "0"},
        {"elementary, ADA 1", 2, 702, false, Value(1), 1, "106400"},
        {"elementary, 2 teachers just under their row", 2, 702, false, Value(2), 24.49, "106400"},
        {"elementary, 2 teachers at the row's lower bound", 2, 702, false, Value(2), 24.5, "212800"},
        {"elementary, 2 teachers at the row's upper bound", 2, 702, false, Value(2), 48.49, "212800"},
        {"elementary, 2 teachers just over their row", 2, 702, false, Value(2), 48.5, "212800"},
        {"elementary, 3 teachers at the last row", 2, 702, false, Value(3), 72.5, "319200"},
        // The last row's ADA amount has no upper bound: 425600 is more than 3 teachers earn.
        {"elementary, 3 teachers over the last row", 2, 702, false, Value(3), 96.5, "319200"},
        {"elementary, 4 teachers, small ADA", 2, 702, false, Value(4), 5, "106400"},
        {"elementary, 5 teachers, small ADA", 2, 702, false, Value(5), 5, "425600"},
        {"elementary school with its own bounds", 2, 6008759, false, Value(2), 22, "212800"},
        {"own bounds, just under the second row", 2, 6008759, false, Value(2), 20.49, "106400"},
        {"own bounds, at the second row", 2, 6008759, false, Value(2), 20.5, "212800"},
        {"other school at those bounds", 2, 702, false, Value(2), 20.5, "106400"},
        {"elementary on the high-school list", 2, 702, true, Value(3), 10, "383940"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a fresh database: the entry rows of the same school would otherwise pile
        // up under the same keys, and a directory row could carry over into a case that expects
        // none.
        restart();
        if (c.onHighSchoolList)
            directory({{"SCHOOL_ID", c.school}, {"LEA_TYPE", 4}, {"CalculateAsHighSchoolList", -1}});
        if (c.type == 1)
            row("BRL_SD_NSHS_ADA", {{"SCHOOL_ID", c.school}, {"NumberOfTeacher", c.teachers}, {"HIGH_ADA_GRADE9TO12", c.ada}});
        else
            row("BRL_SD_NSES_ADA", {{"SCHOOL_ID", c.school}, {"NumberOfTeacher", c.teachers}, {"ELEM_ADA_GRADEK8", c.ada}});
        // The add-on rate is deliberately not 0. At ADA 0.5 the add-on would be 5, so a total of
        // "0" proves that the add-on is dropped along with the allowance and is not merely 0
        // itself.
        row("RevCalc", {{"TotRedADANSS", 10.0}});
        ASSERT_EQ(run("BRLSDNSHS", "BrlSdNshs", {{"SCHOOL_ID", c.school}, {"Type", c.type}}), -1);
        EXPECT_EQ(at("SsAllow"), c.allowance);
        if (std::string(c.allowance) == "0") EXPECT_EQ(at("SsHighAllow"), "0") << "no add-on without an allowance";
        // No Preload row: the prior-year figures are 0 and a high school earns nothing on them,
        // an elementary school with no teachers 425600.
        EXPECT_EQ(at("PYAnnSsHADA"), "0");
        // For an elementary school the teacher count decides before the ADA does: 0 teachers at
        // ADA 0 still give 425600, although 1 teacher at ADA 0.5 gives 0. A school on the high
        // school list follows the high school rule and gets 0.
        EXPECT_EQ(at("SsAllow1"), c.type == 1 || c.onHighSchoolList ? "0" : "425600");
    }
}

// An Annual result takes its school figures from the P-2 entry row unless the district has a
// migrant population. The two entry rows differ in both teachers and ADA, so the allowance shows
// which one was read.
TEST_F(DistrictRevenueLimit, SmallSchoolAnnualReadsP2UnlessMigrant) {
    for (bool migrant : {false, true}) {
        SCOPED_TRACE(migrant ? "migrant district" : "no migrant population");
        restart();
        // The flag is stored as -1 for true, the same convention as the return value of a
        // calculation.
        directory({{"MigrantPopulation", migrant ? -1 : 0}});
        row("BRL_SD_NSHS_ADA", {{"SCHOOL_ID", 701}, {"NumberOfTeacher", 5}, {"HIGH_ADA_GRADE9TO12", 45.0}});
        row("BRL_SD_NSHS_ADA", {{"PERIOD_ID", 3}, {"SCHOOL_ID", 701}, {"NumberOfTeacher", 6}, {"HIGH_ADA_GRADE9TO12", 60.0}});
        ASSERT_EQ(run("BRLSDNSHS", "BrlSdNshs", {{"PERIOD_ID", 3}, {"SCHOOL_ID", 701}, {"Type", 1}}), -1);
        EXPECT_EQ(at("SsADA"), migrant ? "60" : "45");
        EXPECT_EQ(at("SsAllow"), migrant ? "643080" : "556700");
        EXPECT_EQ(at("AddOnProration"), "0") << "no RevCalc row";
        // With a proration of 0 the add-on is 0, so the total has to equal the bare allowance in
        // both rounds.
        EXPECT_EQ(at("SsHighAllow"), at("SsAllow"));
    }
}

// ---------------------------------------------------------------------------------------------
// Necessary small continuation high school revenue

TEST_F(DistrictRevenueLimit, ContinuationHighSchoolFoundationProgram) {
    // The amount is the lesser of a teacher amount and an ADA amount. ADA × FoundFactor is then
    // taken off, with 0 as the floor, and the rest is multiplied by CumCOLA. For 5 teachers at ADA
    // 45: 156500 − 45 × 1000 = 111500, and 111500 × 1.1 = 122650.
    struct Case {
        const char* what;
        Value teachers;
        // A Null ADA counts as no ADA and pays 0. A Null foundation factor is different: the
        // amount is still found, but the figures that depend on the factor become Null.
        Value ada;
        Value foundFactor;
        // Below ADA 19.5 the teacher count matters in another way: 1 teacher at ADA 10 earns
        // 22240, but 4 teachers at the same ADA earn 0. From 19.5 on, 4 teachers earn 134260.
        const char* amount;
        const char* newFound;
        const char* revenue;
    } cases[] = {
        {"exact row 1", Value(1), Value(10.0), Value(1000.0), "22240", "12240", "13464"},
        {"exact 5 / 45", Value(5), Value(45.0), Value(1000.0), "156500", "111500", "122650"},
        {"teacher amount less", Value(3), Value(45.0), Value(1000.0), "112020", "67020", "73722"},
        {"ADA amount less", Value(9), Value(45.0), Value(1000.0), "156500", "111500", "122650"},
        {"no teacher row", Value(20), Value(45.0), Value(1000.0), "156500", "111500", "122650"},
        {"under 19.5 with 4 teachers", Value(4), Value(10.0), Value(1000.0), "0", "0", "0"},
        {"ADA in a gap", Value(5), Value(19.495), Value(1000.0), "0", "0", "0"},
        {"ADA 1 with 1 teacher", Value(1), Value(1.0), Value(1000.0), "22240", "21240", "23364"},
        {"ADA just under 1", Value(1), Value(0.99), Value(1000.0), "0", "0", "0"},
        {"just under 19.5 with 4 teachers", Value(4), Value(19.49), Value(1000.0), "0", "0", "0"},
        {"19.5 with 4 teachers", Value(4), Value(19.5), Value(1000.0), "134260", "114760", "126236"},
        {"largest ADA paid", Value(15), Value(286.49), Value(1000.0), "378900", "92410", "101651"},
        {"ADA above the table", Value(15), Value(286.5), Value(1000.0), "0", "0", "0"},
        {"foundation above the amount", Value(1), Value(10.0), Value(3000.0), "22240", "0", "0"},
        {"Null ADA", Value(5), Value::null(), Value(1000.0), "0", "0", "0"},
        {"Null foundation factor", Value(5), Value(45.0), Value::null(), "156500", "Null", "Null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        row("Param", {{"FoundFactor", c.foundFactor}, {"CumCOLA", 1.1}});
        row("BRL_SD_NSCHS_ADA", {{"SCHOOL_ID", 703}, {"DaterApproved", "2001-07-01 00:00:00"},
                                 {"NumberOfTeacher", c.teachers}, {"HIGH_ADA", c.ada}});
        ASSERT_EQ(run("BRLSDNSCHS", "BrlSdNschs", {{"SCHOOL_ID", 703}}), -1);
        // The stored timestamp comes back as a short date, without leading zeros and without the
        // time.
        EXPECT_EQ(at("DateApp"), "7/1/2001");
        EXPECT_EQ(at("ContFoundPgmAmt"), c.amount);
        EXPECT_EQ(at("NewContFound"), c.newFound);
        EXPECT_EQ(at("TotNSCHSRev"), c.revenue);
    }
}

// Both rounds return 0, but they leave different rows behind, because the entry row is read and
// written out before Param is looked up.
TEST_F(DistrictRevenueLimit, ContinuationHighSchoolMissingRows) {
    // No entry row: nothing is written.
    row("Param", {{"FoundFactor", 1000.0}, {"CumCOLA", 1.0}});
    EXPECT_EQ(run("BRLSDNSCHS", "BrlSdNschs", {{"SCHOOL_ID", 703}}), 0);
    // at gives the text "Null" for a column that the calculation has not filled, which tells it
    // apart from a calculated "0".
    EXPECT_EQ(at("ContFoundPgmAmt"), "Null");
    // No Param row: the entry figures and the amount stay written.
    restart();
    row("BRL_SD_NSCHS_ADA", {{"SCHOOL_ID", 703}, {"NumberOfTeacher", 5}, {"HIGH_ADA", 45.0}});
    EXPECT_EQ(run("BRLSDNSCHS", "BrlSdNschs", {{"SCHOOL_ID", 703}}), 0);
    EXPECT_EQ(at("ContFoundPgmAmt"), "156500");
    EXPECT_EQ(at("FoundFactor"), "Null");
}

// ---------------------------------------------------------------------------------------------
// District base revenue limit

TEST_F(DistrictRevenueLimit, BaseRevenueLimitWorkedDistrict) {
    // The two deficit factors are applied one after the other, and the result is rounded to cents
    // after each. The three inflation amounts differ, so InflIncrease shows which district type
    // was recognised.
    row("Param", {{"RevLtCalcCOLA", 0.02}, {"RevCalcDeficitFactor1", 0.9}, {"RevCalcDeficitFactor2", 0.5},
                  {"UnifInflation", 100.0}, {"ElemInflation", 90.0}, {"HighInflation", 110.0}, {"PriorYearAddOn", 2.0}});
    preload(3, {{"PYBaseRevLtADA", 4000.0}, {"UnEmploymentIn197576", 300.0}, {"PriorYearAddOns", 50.0},
                {"P2ContADA", 10.0}, {"PYTotAda", 1000.0}});
    // The district's small schools: the high-school figure of the first school by id counts.
    preload(4, {{"SCHOOL_ID", 705}, {"CHARTER_ID", "N"}, {"PYSsAnnADAh", 30.0}});
    // Written after school 705 on purpose: PYTotADANSS has to be 20 from the lower school id, not
    // 30 from the row inserted first.
    preload(4, {{"SCHOOL_ID", 704}, {"CHARTER_ID", "N"}, {"PYSsAnnADAh", 20.0}});
    preload(4, {{"SCHOOL_ID", 706}, {"CHARTER_ID", "N"}, {"PYSsAnnADA", 5.0}});
    directory({{"DISTRICT_TYPE", "UNIFIED"}});
    row("DistrictLimitK12", {{"SecondPrincipalADA", 10.0}, {"UnemploymentInsurance", 500.0},
                             {"SecondPrincipalADAAddOn", 5.0}});
    // One Null among the ADA columns brings the whole revenue limit to 0, as a case in the next
    // test shows, so this row must hold a number in each of them.
    filled("BrlSdRlAda", {{"RegChartADA", 1000.0}, {"AnnNonPubADA", 2.5}, {"ElemAda", 30.0}, {"HighADA", 20.0}});
    // The allowances of the high school and the elementary school are both added to the district
    // total, 600000 + 200000, whatever their Type.
    row("BrlSdNshs", {{"SCHOOL_ID", 701}, {"Type", 1}, {"SsHighAllow", 600000.0}});
    row("BrlSdNshs", {{"SCHOOL_ID", 702}, {"Type", 2}, {"SsHighAllow", 200000.0}});
    row("BrlSdNschs", {{"SCHOOL_ID", 703}, {"TotNSCHSRev", 1234.5}});
    ASSERT_EQ(run("RevCalc", "RevCalc"), -1);
    EXPECT_EQ(at("InflIncrease"), "100");
    EXPECT_EQ(at("TotBaseRevLt"), "4110");
    // The year's unemployment insurance of 500 less the 300 of the base year.
    EXPECT_EQ(at("TotUnEmpRev"), "200");
    EXPECT_EQ(at("NSCHSRev1"), "1234.5");
    EXPECT_EQ(at("CurrentYearIncrease"), "20");
    // 1234.5 from the continuation school, 50 of prior-year add-ons and the current increase of
    // 20.
    EXPECT_EQ(at("NSCHSRev"), "1304.5");
    EXPECT_EQ(at("TotRedADA"), "25");
    EXPECT_EQ(at("PYTotADANSS"), "20");
    // Last year's small school figure of 20 at the COLA of 0.02 gives 0.4, and the add-on of 5
    // from the input form brings it to 5.4.
    EXPECT_EQ(at("TotRedADANSS"), "5.4");
    // 1002.5 × 4110 + 200000 + 600000
    EXPECT_EQ(at("TotBaseRevLt1"), "4920275");
    // 1000 regular and charter ADA, 2.5 nonpublic, 30 elementary and 20 high. The divisor
    // therefore includes the small schools' ADA, while the 4110 is paid only on the first 1002.5.
    EXPECT_EQ(at("TotADA"), "1052.5");
    EXPECT_EQ(at("TotAmtPerADA"), "4674.85");  // 4674.845605...
    // The per-ADA amount, already rounded to 4674.85, less the 25 of TotRedADA.
    EXPECT_EQ(at("RevLtPerADA"), "4649.85");
    EXPECT_EQ(at("RevLtPerADADeficit1"), "4184.87");  // 4184.865 half up
    EXPECT_EQ(at("AdjRevLtPerADA"), "2092.44");       // 2092.435 half up
    // The county figure starts from TotBaseRevLt and not from the district's per-ADA amount: 4110
    // × 0.9 = 3699, then × 0.5 = 1849.5.
    EXPECT_EQ(at("CtyBaseRevLtPerAda"), "3699");
    EXPECT_EQ(at("AdjCtyRevLtPerADA"), "1849.5");
}

// Without small schools or add-ons the total is simply 100 ADA × (4000 + inflation), for example
// 100 × 4090 = 409000 for an elementary district. A missing ADA row or a Null in it gives 0 for
// both the total and the per-ADA figure, and the calculation still returns -1.
TEST_F(DistrictRevenueLimit, BaseRevenueLimitDistrictTypesAndGaps) {
    struct Case {
        const char* what;
        const char* districtType;  // nullptr: no directory row
        const char* inflation;
        bool rlAda;
        Value regChart;
        const char* total;
        const char* perAda;
        // Factors of 1 leave the per-ADA figure unchanged, so only the case that sets its own
        // factors needs the two expected texts below.
        double deficit1 = 1.0, deficit2 = 1.0;
        const char* afterFirst = nullptr;  // the district's and the county's per-ADA figures after the first factor
        const char* afterBoth = nullptr;   // and after both
    } cases[] = {
        {"elementary", "ELEMENTARY", "90", true, Value(100.0), "409000", "4090"},
        {"high", "HIGH", "110", true, Value(100.0), "411000", "4110"},
        {"no directory row", nullptr, "0", true, Value(100.0), "400000", "4000"},
        // Another text leaves the row's Null, which takes the year's own inflation.
        {"mixed case", "Unified", "7", true, Value(100.0), "400700", "4007"},
        {"no revenue-limit ADA row", "UNIFIED", "100", false, Value(100.0), "0", "0"},
        {"one Null ADA column", "UNIFIED", "100", true, Value::null(), "0", "0"},
        // 4100 × 0.90005 = 3690.205 and 3690.21 × 0.5 = 1845.105: cents at a half go up.
        {"deficit factors", "UNIFIED", "100", true, Value(100.0), "410000", "4100", 0.90005, 0.5, "3690.21", "1845.11"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        // InflIncrease 7 is used only when the directory row exists but its district type is not
        // matched. With no directory row at all the inflation is 0, not 7.
        row("Param", {{"RevLtCalcCOLA", 0.0}, {"RevCalcDeficitFactor1", c.deficit1}, {"RevCalcDeficitFactor2", c.deficit2},
                      {"UnifInflation", 100.0}, {"ElemInflation", 90.0}, {"HighInflation", 110.0}, {"InflIncrease", 7.0}});
        preload(3, {{"PYBaseRevLtADA", 4000.0}, {"PYTotAda", 0.0}});
        if (c.districtType) directory({{"DISTRICT_TYPE", c.districtType}});
        if (c.rlAda) filled("BrlSdRlAda", {{"RegChartADA", c.regChart}});
        ASSERT_EQ(run("REVCALC", "RevCalc"), -1);
        EXPECT_EQ(at("InflIncrease"), c.inflation);
        EXPECT_EQ(at("SecondPrincipalADA"), "0") << "no input form row";
        EXPECT_EQ(at("NSCHSRev1"), "0");
        EXPECT_EQ(at("TotBaseRevLt1"), c.total);
        EXPECT_EQ(at("TotAmtPerADA"), c.perAda);
        if (c.afterFirst) {
            EXPECT_EQ(at("RevLtPerADADeficit1"), c.afterFirst);
            EXPECT_EQ(at("AdjRevLtPerADA"), c.afterBoth);
            // District and county share one expected text only because nothing is added or taken
            // off here, so both start from 4100. In the worked district above they differ.
            EXPECT_EQ(at("CtyBaseRevLtPerAda"), c.afterFirst);
            EXPECT_EQ(at("AdjCtyRevLtPerADA"), c.afterBoth);
        }
    }
}

// Param is read first and Preload second. The first half therefore leaves the row untouched, while
// the second keeps the deficit factors and stops before the prior-year figures.
TEST_F(DistrictRevenueLimit, BaseRevenueLimitWithoutParamOrPreload) {
    preload(3, {{"PYBaseRevLtADA", 4000.0}});
    EXPECT_EQ(run("REVCALC", "RevCalc"), 0);
    EXPECT_EQ(at("TrCOLA"), "Null") << "nothing written without the year's parameters";
    restart();
    row("Param", {{"RevLtCalcCOLA", 0.02}, {"RevCalcDeficitFactor1", 0.9}, {"RevCalcDeficitFactor2", 0.5}});
    EXPECT_EQ(run("REVCALC", "RevCalc"), 0);
    EXPECT_EQ(at("DeficitFactorRevCalc2"), "0.5");
    EXPECT_EQ(at("PYBaseRevLtADA"), "Null");
}

// ---------------------------------------------------------------------------------------------
// Revenue-limit ADA

TEST_F(DistrictRevenueLimit, RevenueLimitAdaByPeriodAndMigrantPopulation) {
    // P2ADA is the sum of 18 attendance lines and the matching supplement lines. P-2 gives 18 ×
    // (100 + 10) = 1980. Annual without migrant pupils gives 14 × 110 + 4 × (1 + 1) = 1548, and
    // with them 18 × 2 = 36.
    struct Case {
        const char* what;
        int period;
        bool migrant;
        const char* p2Ada;
    } cases[] = {
        // P-2: attendance 100 a line, supplement 10 a line; Annual: 1 a line in both.
        {"P-2", 2, false, "1980"},
        {"Annual, no migrant population", 3, false, "1548"},  // 14 lines of P-2, the 4 extended-year lines of Annual
        {"Annual, migrant population", 3, true, "36"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        directory({{"MigrantPopulation", c.migrant ? -1 : 0}});
        preload(3, {{"PYP2ADAStudent", 900.0}, {"PYADARl", 5.0}});
        // The last argument is the value for the columns that are not named, so the number of
        // lines summed can be read off the total.
        insertRow(*db, "ATT_SD", {}, 100);
        insertRow(*db, "ATT_SD", {{"PERIOD_ID", 3}}, 1);
        insertRow(*db, "ATT_SD_SUPP", {{"RES_SCHOOL_DISTRICT_ID", 10002}}, 10);
        insertRow(*db, "ATT_SD_SUPP", {{"PERIOD_ID", 3}, {"RES_SCHOOL_DISTRICT_ID", 10002}}, 1);
        ASSERT_EQ(run("BRLSDRLADA", "BrlSdRlAda", {{"PERIOD_ID", c.period}}), -1);
        const std::string expected = c.p2Ada;
        EXPECT_EQ(at("P2ADA"), expected);
        EXPECT_EQ(at("PYTotRegP2ADA"), "900") << "no input form row: its copies are 0";
        // ADAPerEC is the greater of this year's ADA and last year's 900. Only the migrant case,
        // with 36, falls back on the prior year.
        EXPECT_EQ(at("ADAPerEC"), c.period == 3 && c.migrant ? "900" : expected);
        EXPECT_EQ(at("TotP2ADA"), "5") << "the prior year's charter ADA, no charter rows";
    }
}

// District 61259 has charters filed under a second code, 75622, in the same county. The
// calculation has to gather the rows of both codes, and also to choose between this year's and
// last year's ADA for the small schools.
TEST_F(DistrictRevenueLimit, RevenueLimitAdaSmallSchoolsAndPairedDistrict) {
    directory({{"SCHOOL_DISTRICT_ID", 61259}});
    preload(3, {{"SCHOOL_DISTRICT_ID", 61259}, {"PYP2ADAStudent", 0.0}, {"PYADARl", 100.0}});
    insertRow(*db, "ATT_SD", {{"SCHOOL_DISTRICT_ID", 61259}, {"ELEM_REGSCHL_KINDER", 2000.0}}, 0);
    row("DistrictLimitK12", {{"SCHOOL_DISTRICT_ID", 61259}, {"P2CharterADAfundedthruBGnotSubmitted", 1.0}});
    // Small schools: prior-year allowances pay more, so the prior-year ADA is the basis.
    row("BrlSdNshs", {{"SCHOOL_DISTRICT_ID", 61259}, {"SCHOOL_ID", 701}, {"Type", 1}, {"SsADA", 20.0},
                      {"PYAnnSsHADA", 22.0}, {"SsHighAllow", 400000.0}, {"SsHighAllow1", 500000.0}});
    row("BrlSdNshs", {{"SCHOOL_DISTRICT_ID", 61259}, {"SCHOOL_ID", 702}, {"Type", 2}, {"SsADA", 30.0},
                      {"PYAnnSsHADA", 33.0}, {"SsHighAllow", 0.0}, {"SsHighAllow1", 0.0}});
    // Charter ADA under the district, under its partner code in its county, and in another county.
    filled("ADARlNR", {{"SCHOOL_DISTRICT_ID", 61259}, {"SCHOOL_ID", 801}, {"GKinderADA", 10.0}});
    filled("ADARlNR", {{"SCHOOL_DISTRICT_ID", 75622}, {"SCHOOL_ID", 802}, {"GKinderADA", 5.0}});
    // The large ADA of 50 makes a match without the county obvious: ADANRl would be 65 instead of
    // 15.
    filled("ADARlNR", {{"COUNTY_ID", 8}, {"SCHOOL_DISTRICT_ID", 75622}, {"SCHOOL_ID", 803}, {"GKinderADA", 50.0}});
    filled("ADARlR", {{"SCHOOL_DISTRICT_ID", 75622}, {"SCHOOL_ID", 802}, {"GG9to12ADA", 80.0}});
    filled("ADAEhs", {{"SCHOOL_DISTRICT_ID", 75622}, {"SCHOOL_ID", 804}, {"GG1to3ADA", 3.0}});
    filled("ADABGUR", {{"SCHOOL_DISTRICT_ID", 61259}, {"SCHOOL_ID", 805}, {"GG4to6ADA", 4.0}});
    // This row is filed under district 10074 and reaches the total only through its district of
    // residence, 61259.
    filled("ADABGCoeAllocation", {{"SCHOOL_DISTRICT_ID", 10074}, {"SCHOOL_ID", 806}, {"RES_SCHOOL_DISTRICT_ID", 61259},
                                  {"GG7to8ADA", 6.0}});
    ASSERT_EQ(run("BRLSDRLADA", "BrlSdRlAda", {{"SCHOOL_DISTRICT_ID", 61259}}), -1);
    EXPECT_EQ(at("ElemAda"), "30");
    EXPECT_EQ(at("ElemAda1"), "33");
    EXPECT_EQ(at("HighADA"), "20");
    EXPECT_EQ(at("HighADA1"), "22");
    // 2000 ADA less this year's small school ADA of 30 + 20. Last year's 33 + 22 would give 1945,
    // so the change of basis does not affect this figure.
    EXPECT_EQ(at("RegularADA"), "1950");
    EXPECT_EQ(at("ADANRl"), "15") << "the partner's rows of another county do not count";
    EXPECT_EQ(at("ADARl"), "80");
    EXPECT_EQ(at("ADABgEhs"), "3");
    EXPECT_EQ(at("ADABgURes"), "4");
    EXPECT_EQ(at("ADABgCounty"), "6");
    // The charters' 3, 4 and 6 from the block grant tables, plus the 1 entered on the input form
    // as not submitted.
    EXPECT_EQ(at("TotP2CharterSchlADA"), "14");
    EXPECT_EQ(at("TotP2ADA"), "114") << "the prior year's 100 when the charters' 80 is less";
    EXPECT_EQ(at("RegChartADA"), "2069");

    // The prior-year basis only when its allowances pay more than this year's 400000.
    struct Basis {
        // Replaces the prior-year allowance of school 701 alone. School 702 has 0 for both years,
        // yet its ADA changes basis too, so the comparison is made on the district's sum and not
        // school by school. Equal sums keep this year's ADA.
        double priorAllowances;
        const char *elementary, *high;
    } bases[] = {{399999, "30", "20"}, {400000, "30", "20"}, {400001, "33", "22"}};
    for (const auto& b : bases) {
        SCOPED_TRACE(b.priorAllowances);
        db->execute("UPDATE BrlSdNshs SET SsHighAllow1 = ? WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND COUNTY_ID = 7"
                    " AND SCHOOL_DISTRICT_ID = 61259 AND SCHOOL_ID = 701",
                    {Value(b.priorAllowances)});
        // There is no restart in this loop: the input rows and the result row stay in place, and
        // the calculation has to overwrite its earlier figures.
        ASSERT_EQ(calculateTable("BRLSDRLADA", "BrlSdRlAda"), -1);
        EXPECT_EQ(at("ElemAda1"), b.elementary);
        EXPECT_EQ(at("HighADA1"), b.high);
    }
}

// Three ways to get 0 back, each stopping at a different point. The columns checked show how far
// the row was filled before the stop.
TEST_F(DistrictRevenueLimit, RevenueLimitAdaFailures) {
    // No Preload row: nothing is written.
    EXPECT_EQ(run("BRLSDRLADA", "BrlSdRlAda"), 0);
    EXPECT_EQ(at("PYP2ADA"), "Null");
    // Annual without migrant pupils, a P-2 row but no Annual row: steps 1 to 3 stay written.
    restart();
    preload(3, {{"PYP2ADAStudent", 10.0}, {"PYADARl", 0.0}});
    insertRow(*db, "ATT_SD", {}, 1);
    EXPECT_EQ(run("BRLSDRLADA", "BrlSdRlAda", {{"PERIOD_ID", 3}}), 0);
    EXPECT_EQ(at("PYTotRegP2ADA"), "10");
    EXPECT_EQ(at("P2ADA"), "Null");
    // A Null prior-year charter ADA that the charters do not exceed.
    restart();
    preload(3, {{"PYP2ADAStudent", 10.0}});
    EXPECT_EQ(run("BRLSDRLADA", "BrlSdRlAda"), 0);
    EXPECT_EQ(at("TotP2CharterSchlADA"), "0");
    // No charter rows give 0, which does not count as greater than a Null prior-year figure. The
    // Null is therefore taken as the basis and carried through the sum.
    EXPECT_EQ(at("TotP2ADA"), "Null");
}

// ---------------------------------------------------------------------------------------------
// Supplemental instruction

class SupplementalInstructionFunding : public DistrictRevenueLimit {
protected:
    // Writes the Param row with a full set of factors. Cells in more come after the defaults and
    // have to win over them: the direct-funded charter test gets 987.65 only with its own 0.98765,
    // since the default of 0.9121 would give 912.1.
    void factors(const Cells& more = {}) {
        Cells all = {{"SuppInsFactor1", 0.07},  {"SuppInsFactor1a", 0.07}, {"SuppInsFactor1b", 0.07},
                     {"SuppInsFactor1c", 0.05}, {"SuppInsFactor2", 120.0}, {"SuppInsFactor3", 1000.0},
                     {"SuppInsFactor4", 1000.0}, {"SuppInsFactor4a", 100.0}, {"SuppInsFactor5", 3.52},
                     {"SuppInsFactor6", 4.0},   {"SuppInsFactor7", 5000.0}, {"SuppInsFactor8", 20000.0},
                     {"SuppInsFactor6Intensive", 4.5}, {"SuppInsFactor7Intensive", 3000.0},
                     {"SuppInsFactor8Intensive", 9000.0}, {"SuppInsFactor6Reading", 4.25},
                     {"SuppInsFactor7Reading", 4000.0}, {"SuppInsFactor8Reading", 12000.0}, {"SuppInsFactor8a", 1500.0},
                     {"CoreSuppInsStateProrationFactor", 0.9121}, {"ElemIntensiveSuppInsStateProrationFactor", 0.5},
                     {"IntensiveAlgebraStateProrationFactor", 0.5}, {"PupilPromoStateProrationFactor", 0.5},
                     {"PupilPromoStateProrationFactor1", 0.5}, {"RemedialSuppInsStateProrationFactor", 0.5}};
        all.insert(all.end(), more.begin(), more.end());
        row("Param", all);
    }
    // Writes the directory row of a charter school. The funding type decides where its hours go:
    // "L" counts them for the district, "D" leaves them to the charter's own calculation.
    void charter(int school, const char* fundingType) {
        directory({{"SCHOOL_ID", school}, {"LEA_TYPE", 4}, {"CharterFundingType", fundingType}});
    }
};

// Each programme pays the lesser of its pupil hours and its cap, at 3.52 an hour, and then applies
// its state proration. Core: the cap is 0.07 × 10000 × 120 = 84000, below the 90000 hours taught,
// so 84000 × 3.52 = 295680, and × 0.9121 rounds to 269690.
TEST_F(SupplementalInstructionFunding, DistrictWithItsCharters) {
    factors();
    preload(3, {{"PYORBENK12", 10000.0}, {"PYORBENK12L", 10000.0}, {"PYORBENK4", 100.0}, {"PYORBEN78", 1000.0},
                {"PYORBEN26", 100.0}});
    filled("ATT_SD", {{"ELEM_SUMMERSCHL_GRADEK12_CORE", 60000.0}, {"HIGH_SUMMERSCHL_GRADEK12_CORE", 20000.0},
                      {"ELEM_SUMMERSCHL_INT_K4", 500.0}, {"ELEM_SUMMERSCHL_RISK_7TO9", 100.0},
                      {"ELEM_SUMMERSCHL_RISK_2TO6", 200.0}, {"ELEM_SUMMERSCHL_STAR_2TO6", 300.0},
                      {"ELEM_SUMMERSCHL_GRADE7TO12", Value::null()}, {"HIGH_SUMMERSCHL_GRADE7TO12", 400.0}});
    // A locally funded charter's hours count for the district; a direct-funded one's do not.
    charter(801, "L");
    charter(802, "D");
    filled("ATT_CS_RL", {{"SCHOOL_ID", 801}, {"ELEM_SUMMERSCHL_GRADEK12_CORE", 10000.0}, {"ELEM_SUMMERSCHL_INT_K4", 100.0}});
    // 99999 hours would stand out at once in NumPupHrs if the direct-funded charter were counted.
    filled("ATT_CS_RL", {{"SCHOOL_ID", 802}, {"ELEM_SUMMERSCHL_GRADEK12_CORE", 99999.0}});
    ASSERT_EQ(run("SUPPINS", "SuppIns"), -1);
    EXPECT_EQ(at("MaxFundHrs"), "84000");
    EXPECT_EQ(at("NumPupHrs"), "90000");
    EXPECT_EQ(at("FundHrs"), "84000");
    EXPECT_EQ(at("TotCoreFund"), "295680");
    EXPECT_EQ(at("TotCoreFundAdj"), "269690");
    // 500 hours of the district and 100 of its locally funded charter.
    EXPECT_EQ(at("NumPupHrsC"), "600");
    EXPECT_EQ(at("ActualHourIntensiveReading"), "1000") << "the least cap above 840";
    EXPECT_EQ(at("TotCoreFundC"), "2112");
    EXPECT_EQ(at("TotCoreFundAdjC3"), "1056");
    EXPECT_EQ(at("NumPupHrsE3"), "500");
    // This programme uses the factor 0.05: 0.05 × 100 × 120 = 600. Unlike the intensive cap of
    // 840, this cap is not lifted to 1000.
    EXPECT_EQ(at("FundHrsE"), "500") << "cap 600";
    EXPECT_EQ(at("TotE"), "1056") << "retained 352 × 0.5 = 176, low score 1760 × 0.5 = 880";
    EXPECT_EQ(at("RemedialHours"), "400") << "a Null remedial line counts 0";
    // 400 hours × 3.52 = 1408, and half of that after proration.
    EXPECT_EQ(at("TotalRemedialFund"), "704");
    // 269690 core + 1056 intensive + 1056 for the retained and low-score pupils.
    EXPECT_EQ(at("TotSupp"), "271802") << "remedial funding aside";
}

// A district with enrolment below 1000 is paid by bracket: up to 1500 hours at 4.00 an hour, up to
// 5000 hours a flat 20000, and above that 3.52 an hour. Only one bracket is filled at a time, and
// TotCoreFund stays 0. From 1000 on, the ordinary hourly rate applies and the brackets stay 0.
TEST_F(SupplementalInstructionFunding, SmallDistrictBrackets) {
    struct Case {
        const char* what;
        double coreHours;
        const char* bracket1;
        const char* bracket2;
        const char* bracket3;
        const char* prorated;
        double enrolment = 500;  // small below 1000
        const char* regular = "0";
    } cases[] = {
        {"lowest bracket at its bound", 1500, "6000", "0", "0", "5473"},
        {"just above the lowest bracket", 1501, "0", "20000", "0", "18242"},
        {"middle bracket at its bound", 5000, "0", "20000", "0", "18242"},
        {"above the middle", 5001, "0", "0", "17604", "16057"},
        {"no hours", 0, "0", "0", "0", "0"},
        {"enrolment just under the small-district limit", 1500, "6000", "0", "0", "5473", 999},
        // 1500 hours at 3.52: 5280, prorated 4815.888.
        {"enrolment at the small-district limit", 1500, "0", "0", "0", "4816", 1000, "5280"},
        {"enrolment above the small-district limit", 1500, "0", "0", "0", "4816", 1001, "5280"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        // The enrolment of 500 allows only 0.07 × 500 × 120 = 4200 hours. A least cap of 6000 is
        // needed for the cases with 5000 and 5001 hours to be funded in full.
        factors({{"SuppInsFactor3", 6000.0}});
        preload(3, {{"PYORBENK12", c.enrolment}});
        filled("ATT_SD", {{"ELEM_SUMMERSCHL_GRADEK12_CORE", c.coreHours}});
        ASSERT_EQ(run("SUPPINS", "SuppIns"), -1);
        EXPECT_EQ(at("TotCoreFund"), c.regular);
        EXPECT_EQ(at("TotCoreFundAdj1"), c.bracket1);
        EXPECT_EQ(at("TotCoreFundAdj2"), c.bracket2);
        EXPECT_EQ(at("TotCoreFundAdj3"), c.bracket3);
        // The proration comes after the bracket amount has been rounded to whole dollars: 5001 ×
        // 3.52 = 17603.52 becomes 17604, and × 0.9121 rounds to 16057.
        EXPECT_EQ(at("TotCoreFundAdj"), c.prorated);
    }
}

// A charter calculates on its own school id, with hours from two tables, ATT_CS_RL and SciCs,
// added together: 200 + 84 core hours, and 10 + 1 hours for retained pupils.
TEST_F(SupplementalInstructionFunding, DirectFundedCharterOwnHours) {
    factors({{"CoreSuppInsStateProrationFactor", 0.98765}});
    charter(802, "D");
    preload(4, {{"SCHOOL_ID", 802}, {"PYORBENK12", 1000.0}});
    filled("ATT_CS_RL", {{"SCHOOL_ID", 802}, {"ELEM_SUMMERSCHL_GRADEK12_CORE", 200.0},
                         {"ELEM_SUMMERSCHL_RET_2TO6", 10.0}, {"ELEM_SUMMERSCHL_STAR_2TO6", 5.0}});
    filled("SciCs", {{"SCHOOL_ID", 802}, {"GradesKto12CoreInstructionElementary", 84.0}, {"ELEM_SUMMERSCHL_RET_2TO6", 1.0}});
    ASSERT_EQ(run("SUPPINS", "SuppIns", {{"SCHOOL_ID", 802}}), -1);
    EXPECT_EQ(at("ActualHourCORE"), "8400") << "a charter has no least cap";
    EXPECT_EQ(at("NumPupHrs"), "284");
    EXPECT_EQ(at("NumPupHrsE2"), "11");
    // The 11 hours for retained pupils are included again here, with 5 more from the STAR line.
    EXPECT_EQ(at("NumPupHrsE3"), "16");
    EXPECT_EQ(at("TotCoreFund"), "1000") << "284 hours at 3.52, 999.68, rounded";
    EXPECT_EQ(at("TotCoreFundAdj"), "987.65") << "a charter's core funding keeps its fraction";
}

// As with the base revenue limit, Param comes before Preload: without Param no factor is written,
// and without Preload the factors remain although the result is 0.
TEST_F(SupplementalInstructionFunding, MissingParamOrPreload) {
    preload(3, {{"PYORBENK12", 1000.0}});
    EXPECT_EQ(run("SUPPINS", "SuppIns"), 0);
    EXPECT_EQ(at("SuppInsFactor1"), "Null");
    restart();
    factors();
    EXPECT_EQ(run("SUPPINS", "SuppIns"), 0);
    EXPECT_EQ(at("SuppInsFactor8a"), "1500") << "the factors stay written";
}

// ---------------------------------------------------------------------------------------------
// The demo state, as the batch runs it: result rows seeded with their keys.

class RevenueLimitDemoState : public corvanta::testing::CalcEngineTest {
protected:
    // Works on the filled demo database instead of an empty schema, so the inputs are the demo's
    // own and a test adds only the result row.
    void SetUp() override { openDemoDatabase(); }
    // The seeded row alone, selected by its school.
    int16_t run(const std::string& code, const std::string& table, const std::string& keys, const std::string& values,
                int school) {
        // Names and values are joined into the SQL text as they stand, so both lists must have the
        // same order and length.
        db->execute("INSERT INTO " + table + " (" + keys + ") VALUES (" + values + ")");
        // The filter is the school id alone, not the full key. It picks a single row only while no
        // other row of that table has the same school id.
        return calculate(code, db->query("SELECT * FROM " + table + " WHERE SCHOOL_ID = ?", {Value(school)}));
    }
};

// The five key columns shared by the result tables. BrlSdNshs also needs Type, which its callers
// append to the names and, in the same place, to the values.
constexpr const char* kKeys = "FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID";

TEST_F(RevenueLimitDemoState, DunmereSmallSchools) {
    // Canyon High: 9 teachers, ADA 108.4 this year; 6 teachers, ADA 113.28 last year.
    ASSERT_EQ(run("BRLSDNSHS", "BrlSdNshs", std::string(kKeys) + ", Type", "2003, 2, 7, 61004, 761042, 1", 761042), -1);
    EXPECT_EQ(at("SsAllow"), "902220");
    EXPECT_EQ(at("SsAllow1"), "643080");
    // Ridge Elementary: 2 teachers, ADA 30.25; last year 4 teachers, ADA 71.78.
    ASSERT_EQ(run("BRLSDNSHS", "BrlSdNshs", std::string(kKeys) + ", Type", "2003, 2, 7, 61004, 761041, 2", 761041), -1);
    EXPECT_EQ(at("SsAllow"), "212800");
    EXPECT_EQ(at("SsAllow1"), "319200");
    // Valley Continuation High: 3 teachers, ADA 45.6.
    ASSERT_EQ(run("BRLSDNSCHS", "BrlSdNschs", kKeys, "2003, 2, 7, 61004, 761043", 761043), -1);
    EXPECT_EQ(at("ContFoundPgmAmt"), "112020");
    EXPECT_EQ(at("ContFound"), "111720") << "45.6 at the foundation factor 2450";
    // Runs last because RevCalc reads the small school and continuation school results calculated
    // above. School id 0 is the key of the district's own row.
    ASSERT_EQ(run("REVCALC", "RevCalc", kKeys, "2003, 2, 7, 61004, 0", 0), -1);
    EXPECT_EQ(at("InflIncrease"), "85");
    EXPECT_EQ(at("TotBaseRevLt"), "4702.85");
}

}  // namespace

}  // namespace calc_revenue_limit_test
