// The district calculations of the engine: county office funds transfer, community day school
// funding, class-size penalties, and the AB 602 worksheet of a SELPA, through the loaded engine on
// SQLite files of the program's schema.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engines/interface/convert.h"
#include "support/calc_fixture.h"
#include "support/sql_fixture.h"
#include "support/temp_dir.h"

namespace calc_district_penalties_test {

using namespace corvanta;
using corvanta::testing::Cells;
using corvanta::testing::insertRow;

namespace {

// Fixture for the tests below. A test lays down source rows with the helpers, then run adds the
// row to be filled in and calculates it, and the columns are read back as text with at. The
// sources have to be in place before run. A source left out is a case in its own right: depending
// on the table it gives 0, Null or a failed answer.
class DistrictFunding : public corvanta::testing::CalcEngineTest {
protected:
    // The loops over case tables also call this by hand, after TearDown, so it must leave the
    // fixture ready however often it runs within one test. A calculation that reads a further
    // table needs that table's script in the list.
    void SetUp() override {
        // A fresh file for each set-up, so that a case table starts from nothing.
        openSchemaDatabase("state", {"010_qel_leas.sql", "030_param.sql", "040_preload.sql", "200_att_sd.sql",
                                     "428_leaselpaparams.sql", "441_districtlimitk12.sql", "565_cdssd.sql",
                                     "570_ab602.sql", "480_revcalc.sql", "481_brlsdrlada.sql", "474_brl_sd_csp_new.sql",
                                     "560_fundstr.sql", "580_gkpenalty.sql", "581_gkclspenaltyo31.sql",
                                     "582_g13penalty.sql", "583_g48clspenalty.sql"});
    }
    // The tests call this once per set-up, with all the columns they need in that one call, so
    // that the state has a single Param row.
    void param(const Cells& cells) { insertRow(*db, "Param", cells, std::nullopt); }
    // Adds the fixed LEA_TYPE 3 and ROP 0 in front of the caller's columns, so callers pass the
    // other columns and leave these two out.
    void districtPreload(const Cells& cells) {
        Cells all = {{"LEA_TYPE", 3}, {"ROP", 0}};
        all.insert(all.end(), cells.begin(), cells.end());
        insertRow(*db, "Preload", all, std::nullopt);
    }
    void baseRevenueLimit(const Value& v) { insertRow(*db, "RevCalc", {{"TotBaseRevLt", v}}, std::nullopt); }
    // A class line of the district (period 2, school 0).
    void line(const char* grade, int fullPeriod, double average, double classes, double fraction) {
        // The grade picks the calculation that sees the line: K for kindergarten, O for grades one
        // to three, F for grades four to eight. Lines with FULL_PERIOD 1 are the ones whose
        // fraction reduces the excess; the expected figures treat lines with 0 as whole-period
        // ones.
        insertRow(*db, "BRL_SD_CSP_NEW", {{"GRADE", grade}, {"FULL_PERIOD", fullPeriod},
                                          {"AVG_CLASS_ENROLL_SIZE", average}, {"NO_CLASSES_SIZE", classes},
                                          {"FRACTION_IN_SESSION", fraction}});
    }
    // Inserts the empty target row first, because the calculation fills in rows that exist and
    // adds none: on an empty table it answers done without writing. The result is -1 for done and
    // 0 for failed. The case of the code does not matter, as FundsTr and FUNDSTR both reach the
    // same calculation. A second run on the same table would need a fresh set-up to start from one
    // row.
    int16_t run(const std::string& code, const std::string& table) {
        insertRow(*db, table, {}, std::nullopt);
        return calculateTable(code, table);
    }
};

// ---------------------------------------------------------------------------------------------
// County office funds transfer

TEST_F(DistrictFunding, FundsTransferValuesEachProgramInWholeDollars) {
    insertRow(*db, "RevCalc", {{"AdjRevLtPerADA", 4600.25}, {"AdjCtyRevLtPerADA", 5200.0}}, std::nullopt);
    // Special education ADA is 2.0 + 1.5 = 3.5, and 3.5 × 4600.25 = 16100.875 becomes 16101. The
    // two NPS amounts are 1.0 × 4600.25, giving 4600, and (0.4 + 0.1) × 4600.25 = 2300.125, giving
    // 2300. The community school ADA takes the county rate instead: 2.25 × 5200 = 11700.
    insertRow(*db, "BrlSdRlAda",
              {{"P2CtySpEdADA", 2.0}, {"CountyOfficeSplClass", 1.5}, {"SpEdNpNs56366", 1.0}, {"ExtSpEdNpNs56366", 0.0},
               {"AnnCtyNpsLci", 0.4}, {"AnnCtyNpsLciExt", 0.1}, {"P2CtyCommADA", 2.25}});
    ASSERT_EQ(run("FundsTr", "FundsTr"), -1);
    EXPECT_EQ(at("RevLtPerADA"), "4600.25");
    EXPECT_EQ(at("BaseRevLt"), "5200");
    EXPECT_EQ(at("SpEdADA"), "3.5");
    EXPECT_EQ(at("TotSpEdTrans"), "16101");
    EXPECT_EQ(at("TotNpsLciTrans1"), "4600");
    EXPECT_EQ(at("TotNpsLciTrans2"), "2300");
    EXPECT_EQ(at("TotCommSchlTrans"), "11700");
    // The total adds the amounts already rounded: 16101 + 4600 + 2300 + 11700 = 34701.
    EXPECT_EQ(at("TotCoeTrans"), "34701");
}

// Separates a missing source from a Null one. A missing row, or a Null district rate, counts as 0
// and leaves the other amounts standing, while a Null ADA makes its own product Null and carries
// through to the total. All of these still answer done.
TEST_F(DistrictFunding, FundsTransferMissingSourcesAndNulls) {
    struct Case {
        const char* what;
        bool revCalc;
        Value districtRate;
        bool ada;
        Value spEd;
        const char* spEdTrans;
        const char* commTrans;
        const char* total;
    } cases[] = {
        {"no RevCalc row", false, Value(1.0), true, Value(1.0), "0", "0", "0"},
        {"Null district rate", true, Value::null(), true, Value(1.0), "0", "1000", "1000"},
        {"no BrlSdRlAda row", true, Value(3000.0), false, Value(1.0), "0", "0", "0"},
        {"Null county special day class ADA", true, Value(3000.0), true, Value::null(), "Null", "1000", "Null"},
        {"no special day class ADA", true, Value(3000.0), true, Value(0.0), "0", "1000", "1000"},
        {"half a dollar goes up", true, Value(1000.5), true, Value(1.0), "1001", "1000", "2001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The test framework has already run SetUp once before the body and will run TearDown once
        // after it, so each pass closes the current database before opening the next and the calls
        // stay paired.
        TearDown();
        SetUp();
        if (c.revCalc)
            insertRow(*db, "RevCalc", {{"AdjRevLtPerADA", c.districtRate}, {"AdjCtyRevLtPerADA", 1000.0}}, std::nullopt);
        if (c.ada) insertRow(*db, "BrlSdRlAda", {{"P2CtySpEdADA", c.spEd}, {"P2CtyCommADA", 1.0}});
        // A failed ASSERT leaves the whole test, not just this pass, so the later cases do not
        // run; the EXPECT lines below let the table go on.
        ASSERT_EQ(run("FUNDSTR", "FundsTr"), -1);
        EXPECT_EQ(at("TotSpEdTrans"), c.spEdTrans);
        EXPECT_EQ(at("TotCommSchlTrans"), c.commTrans);
        EXPECT_EQ(at("TotCoeTrans"), c.total);
    }
}

// Both products are 1000 × 0.1004999995 = 100.4999995, yet one comes out as 101 and the other as
// 100. The community school product is brought to the half before it is rounded to dollars, and
// the NPS product is not. Rounding the two through one common step would break one of these
// expectations.
TEST_F(DistrictFunding, CommunitySchoolProductRoundsUpFromJustBelowTheHalf) {
    insertRow(*db, "RevCalc", {{"AdjRevLtPerADA", 1000.0}, {"AdjCtyRevLtPerADA", 1000.0}}, std::nullopt);
    insertRow(*db, "BrlSdRlAda", {{"P2CtyCommADA", 0.1004999995}, {"SpEdNpNs56366", 0.1004999995}});
    ASSERT_EQ(run("FUNDSTR", "FundsTr"), -1);
    EXPECT_EQ(at("TotCommSchlTrans"), "101");
    EXPECT_EQ(at("TotNpsLciTrans1"), "100");
}

// ---------------------------------------------------------------------------------------------
// Kindergarten

TEST_F(DistrictFunding, KindergartenExcessOverThirtyThree) {
    param({{"ADAFactorG48Penalty", 0.5}});
    baseRevenueLimit(4500.0);
    // The excess here is (35 − 33) × 3 = 6 pupils.
    line("K", 0, 35, 3, 1);
    // This line adds (36 − 33) × 1 × 0.5 = 1.5, which makes 7.5 in all and is expected as 8. The
    // penalty then follows as 8 × 0.5 = 4 and 4 × 4500 = 18000.
    line("K", 1, 36, 1, 0.5);
    line("K", 0, 33, 4, 1);  // exactly at the limit: no excess
    ASSERT_EQ(run("GKPENALTY", "GKPenalty"), -1);
    EXPECT_EQ(at("EnrollmentSize33"), "8");
    EXPECT_EQ(at("ADAFactor"), "0.5");
    EXPECT_EQ(at("A1timesA2"), "4");
    EXPECT_EQ(at("BaseRevLt"), "4500");
    EXPECT_EQ(at("Penalty"), "18000");
}

TEST_F(DistrictFunding, KindergartenAverageOverThirtyOne) {
    // The penalty is the pupils above 31, times the classes on lines above 33, rounded to whole
    // pupils and then priced. For 34 on 2 classes that is 3 × 2 = 6, and 6 × 2250 = 13500. Both
    // factors must be positive for anything to be due.
    struct Case {
        const char* what;
        // The order of the fields is that of the arguments of line, which the loop below relies on
        // when it unpacks them.
        std::vector<std::tuple<int, double, double, double>> lines;  // full period, average, classes, fraction
        bool revCalc;
        const char* average;
        const char* over;
        const char* classesOver33;
        const char* penalty;
    } cases[] = {
        {"no lines", {}, true, "0", "-31", "0", "0"},
        {"average 34 on 2 classes", {{0, 34, 2, 1}}, true, "34", "3", "2", "13500"},
        {"31.04 rounds to 31", {{0, 31.04, 1, 1}}, true, "31", "0", "0", "0"},
        // 31.1 − 31 in double precision, as the stored average gives it.
        {"31.05 rounds to 31.1", {{0, 31.05, 1, 1}}, true, "31.1", "0.100000000000001", "0", "0"},
        {"average 30 with classes over 33", {{0, 34, 1, 1}, {1, 26, 1, 0.5}}, true, "30", "-1", "1", "0"},
        // One class over 33 times 2.5 pupils above 31: the half goes up to 3, at 2250 each.
        {"2.5 pupils over", {{0, 34, 1, 1}, {0, 33, 1, 1}}, true, "33.5", "2.5", "1", "6750"},
        // Classes count only on lines above 33, not at it.
        {"a line of 33", {{0, 33, 2, 1}}, true, "33", "2", "0", "0"},
        {"a line just above 33", {{0, 33.01, 2, 1}}, true, "33", "2", "2", "9000"},
        {"no RevCalc row", {{0, 34, 2, 1}}, false, "34", "3", "2", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        param({{"ADAFactorG48Penalty", 1.0}});
        if (c.revCalc) baseRevenueLimit(2250.0);
        for (const auto& [full, average, classes, fraction] : c.lines) line("K", full, average, classes, fraction);
        ASSERT_EQ(run("GKClsPenaltyO31", "GKClsPenaltyO31"), -1);
        // The average is weighted by classes and rounded to one decimal, and the fraction in
        // session plays no part in it: 34 and 26 on one class each give 30, although the second
        // line has a fraction of 0.5.
        EXPECT_EQ(at("AvgClassEnroll"), c.average);
        EXPECT_EQ(at("EnrollmentSize31"), "31");
        // The difference is stored with its sign, so -31 and -1 are kept here even though the
        // penalty stops at 0.
        EXPECT_EQ(at("A1minusA2"), c.over);
        EXPECT_EQ(at("NoKClassHExEnroll"), c.classesOver33);
        EXPECT_EQ(at("Penalty"), c.penalty);
    }
}

// ---------------------------------------------------------------------------------------------
// Grades one to three

TEST_F(DistrictFunding, GradesOneToThree) {
    // The excess is built line by line, and a line below 30 takes nothing off it: 31 on 2 classes
    // gives 2, and 28 on 2 classes does not bring that down. The penalty is due when the average
    // is above 30 or a line is above 32, both strictly. A line of 33 on one class gives 3 × 1000 =
    // 3000 although the average is 29.
    struct Case {
        const char* what;
        std::vector<std::tuple<int, double, double, double>> lines;
        const char* excess;
        const char* penalty;
    } cases[] = {
        // Excess 2 (31 × 2 − 60) written, average 29.5, no line above 32: not due.
        {"average below 30", {{0, 31, 2, 1}, {0, 28, 2, 1}}, "2", "0"},
        {"one line above 32", {{0, 33, 1, 1}, {0, 27, 2, 1}}, "3", "3000"},
        // Average exactly 30 is not above it; 30.1 is, with no line above 32.
        {"average 30", {{0, 31, 2, 1}, {0, 29, 2, 1}}, "2", "0"},
        {"average 30.1", {{0, 31, 1, 1}, {0, 30, 9, 1}}, "1", "1000"},
        {"a line of 32, average below 30", {{0, 32, 1, 1}, {0, 28, 2, 1}}, "2", "0"},
        {"a line just above 32, average below 30", {{0, 32.5, 1, 1}, {0, 28, 2, 1}}, "3", "3000"},
        // Part-period lines: 0.4 counts 1, 2.5 counts 2, 3.5 counts 4, the full-period line 1; average 33.2.
        {"part-period lines half to even", {{1, 31, 1, 0.4}, {1, 35, 1, 0.5}, {1, 37, 1, 0.5}, {0, 30.5, 2, 1}},
         "8", "8000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        param({{"ADAFactorG48Penalty", 1.0}});
        districtPreload({{"CSPStateDistRatio1to3", 1.0}});
        baseRevenueLimit(1000.0);
        // Whole-period and part-period lines round differently. The whole-period line of 32.5 has
        // an excess of 2.5 that counts 3, while the part-period line of 35 at 0.5 has the same 2.5
        // and counts 2.
        for (const auto& [full, average, classes, fraction] : c.lines) line("O", full, average, classes, fraction);
        ASSERT_EQ(run("G13PENALTY", "G13Penalty"), -1);
        EXPECT_EQ(at("EnrollmentSize30"), c.excess);
        // With the factor and the ratio both set to 1, the excess passes through unchanged, so one
        // expected text serves both columns.
        EXPECT_EQ(at("A3timesA4"), c.excess);
        EXPECT_EQ(at("Penalty"), c.penalty);
    }
}

// ---------------------------------------------------------------------------------------------
// Grades four to eight

TEST_F(DistrictFunding, GradesFourToEight) {
    // The penalty is the excess × 0.5 × 1.2 × 2000, that is 1200 for each pupil: 20 gives 24000
    // and 40 gives 48000. An excess smaller than the statewide average of 20 costs nothing, as 19
    // shows, and a negative excess is stored but not charged.
    struct Case {
        const char* what;
        bool line;
        double pupils, teachers;
        const char* pupEnroll;
        const char* excess;
        const char* penalty;
    } cases[] = {
        // 620 pupils on 20 teachers: 31 a teacher, 1 over 1964's 30, 20 pupils, 1 class of 20.
        {"31 pupils a teacher", true, 620, 20, "31", "20", "24000"},
        {"no grade F line", false, 0, 0, "0", "0", "0"},
        {"below the 1964 figure", true, 580, 20, "29", "-20", "0"},
        // The excess against the statewide 20: 19 is under it, 40 two classes over.
        {"excess just under the statewide average", true, 499, 16, "31.1875", "19", "0"},
        {"32 pupils a teacher", true, 640, 20, "32", "40", "48000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        param({{"ADAFactorG48Penalty", 0.5}, {"StWideAvgG48Penalty", 20.0}});
        districtPreload({{"CSPSPupilEnroll1964", 30.0}, {"CSPStateDistRatio", 1.2}});
        baseRevenueLimit(2000.0);
        // A grade F line uses the columns differently from the lower grades: the average column
        // carries the number of pupils and the fraction column the number of teachers, with the
        // class count left at 0.
        if (c.line) line("F", 0, c.pupils, 0, c.teachers);
        ASSERT_EQ(run("G48CLSPENALTY", "G48ClsPenalty"), -1);
        EXPECT_EQ(at("PupEnroll"), c.pupEnroll);
        EXPECT_EQ(at("TotExcesEnroll"), c.excess);
        EXPECT_EQ(at("Penalty"), c.penalty);
    }
}

// Pupils per teacher exactly 29.9 keep the penalty, 29.89 drop it; a statewide average of 0
// divides nothing.
TEST_F(DistrictFunding, GradesFourToEightMinimumRatio) {
    // 598 pupils on 20 teachers are 29.9 each, 9.9 above the 1964 figure of 20, so the excess is
    // 198 and the penalty 198 × 100 = 19800. At 597.8 the excess of 197.8 is still written to
    // ClassHandleExcess, undivided into whole classes, but the penalty is 0.
    struct Case {
        double pupils, statewide;
        const char* classes;
        const char* penalty;
    } cases[] = {{598.0, 1.0, "198", "19800"}, {597.8, 1.0, "197.8", "0"}, {598.0, 0.0, "0", "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pupils);
        TearDown();
        SetUp();
        param({{"ADAFactorG48Penalty", 1.0}, {"StWideAvgG48Penalty", c.statewide}});
        districtPreload({{"CSPSPupilEnroll1964", 20.0}, {"CSPStateDistRatio", 1.0}});
        baseRevenueLimit(100.0);
        line("F", 0, c.pupils, 0, 20);
        ASSERT_EQ(run("G48CLSPENALTY", "G48ClsPenalty"), -1);
        EXPECT_EQ(at("ClassHandleExcess"), c.classes);
        EXPECT_EQ(at("Penalty"), c.penalty);
    }
}

// The three steps share one database and build on each other: the first needs Param to be absent,
// the second needs Preload to be absent, and each then adds the row it lacked. A failed
// calculation is not rolled back, so columns written before the missing read keep their values and
// later ones stay Null.
TEST_F(DistrictFunding, MissingStateRowsFailAndKeepWhatWasWritten) {
    // No Param row: nothing can be read for the factor.
    baseRevenueLimit(1000.0);
    line("K", 0, 35, 1, 1);
    // The excess of (35 − 33) × 1 = 2 comes from the class line and is written before the factor
    // is looked up.
    EXPECT_EQ(run("GKPENALTY", "GKPenalty"), 0);
    EXPECT_EQ(at("EnrollmentSize33"), "2");
    EXPECT_EQ(at("Penalty"), "Null");

    // No district Preload row.
    param({{"ADAFactorG48Penalty", 1.0}, {"StWideAvgG48Penalty", 0.0}});
    EXPECT_EQ(run("G13PENALTY", "G13Penalty"), 0);
    EXPECT_EQ(at("ADAFactor"), "1");
    EXPECT_EQ(at("StateDistRatio"), "Null");

    // Teachers 0 on the grades four to eight line in the computing branch.
    districtPreload({{"CSPSPupilEnroll1964", 30.0}, {"CSPStateDistRatio", 1.0}});
    // PupEnroll is 0 here just as it is without a grade F line, but the answer differs: a line
    // with no teachers fails, whereas no line at all is done.
    line("F", 0, 600, 0, 0);
    EXPECT_EQ(run("G48CLSPENALTY", "G48ClsPenalty"), 0);
    EXPECT_EQ(at("PupEnroll"), "0");
    EXPECT_EQ(at("BaseRevLt"), "1000");
}

// ---------------------------------------------------------------------------------------------
// Community day school

TEST_F(DistrictFunding, CommunityDaySchoolByPeriod) {
    // The inputs are the same for the three periods, so the differences come from the period
    // alone. The amount above the cap, a tenth of 7250, appears in period 3 and raises the total
    // from 7802 to 8527.
    struct Case {
        int period;
        const char* waiver;
        const char* aboveCap;
        const char* total;
    } cases[] = {{2, "1000", "0", "7802"}, {3, "1000", "725", "8527"}, {1, "1000", "0", "7802"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.period);
        TearDown();
        SetUp();
        param({{"AppWaiverFactor", 1.0}, {"FundingRate1", 3000.0}, {"UnifCap", 0.003}, {"HighCap", 0.5},
               {"ElemCap", 0.5}, {"PercentIncrease", 0.1}, {"FundingRate2", 2900.0}, {"DayOpFactor", 100.0},
               {"AeSdDeficitFactor1", 1.0}, {"AeSdDeficitFactor2", 1.0}, {"IncentiveRate", 2.5},
               {"CdsStateProrationFactor", 0.9}});
        districtPreload({{"PYADA", 834.0}});
        // A district of another county with the same id, of another type, first in every order: its
        // cap factor is not ours.
        insertRow(*db, "QEL_LEAS", {{"COUNTY_ID", 3}, {"LEA_TYPE", 3}, {"STAT_TYPE", "OPEN"}, {"DISTRICT_TYPE", "High"}});
        // The cap factor depends on the district type of this row. UnifCap is set apart from the
        // other two caps, so picking up the High row above would show as 0.5 instead of 0.003.
        insertRow(*db, "QEL_LEAS", {{"LEA_TYPE", 3}, {"STAT_TYPE", "OPEN"}, {"DISTRICT_TYPE", "Unified"}});
        insertRow(*db, "ATT_SD", {{"PERIOD_ID", c.period}, {"ELEM_COMM_MAND_5TH_HR_ADA", 0.05},
                                  {"ELEM_COMM_ALL_OTHR_5TH_HR_ADA", 3.0}, {"HIGH_COMM_ALL_OTHR_6TH_HR_ADA", 1.0},
                                  {"ELEM_COMM_AFTER_7TH_HR", 100.0}, {"ELEM_COMM_DAYSCHL", 1.0}});
        insertRow(*db, "RevCalc", {{"PERIOD_ID", c.period}, {"TotBaseRevLt", 4000.0}});
        insertRow(*db, "DistrictLimitK12",
                  {{"PERIOD_ID", c.period}, {"ApprovedWaiverAmount", 5000.0}, {"SumOfDaysOfOperation", 180.0}});
        // The row is inserted here and not through run, because it has to carry the period under
        // test.
        insertRow(*db, "CdsSd", {{"PERIOD_ID", c.period}}, std::nullopt);
        ASSERT_EQ(calculateTable("CdsSd", "CdsSd"), -1);
        EXPECT_EQ(at("CommDaySchCapFactor"), "0.003") << "type compared without case";
        // 834 × 0.003 = 2.502 is cut to 2.5 before it is used, and 2.5 × 2900 gives the 7250
        // below.
        EXPECT_EQ(at("CommDaySchCap"), "2.5");
        EXPECT_EQ(at("ADATotalCDS"), "150");
        EXPECT_EQ(at("CommCapFundRate"), "7250");
        EXPECT_EQ(at("DiffAmt"), "7250");
        EXPECT_EQ(at("DistUnUsedADA"), "0");
        EXPECT_EQ(at("AftSchlSupAtt"), "250");
        EXPECT_EQ(at("CommDayWaiver"), c.waiver);
        // 0.02 × 8500 = 170, where 8500 is 7250 + 250 + 1000. An unrounded share of about 0.016
        // would give a clearly smaller amount.
        EXPECT_EQ(at("MandExpFundDeficit"), "170") << "the share is rounded to 0.02 before use";
        // This is 0.9 × 8480, where 8480 is 150 + 7250 + 250 + 1000 less the 170. The total adds
        // the 170 back at full value: 7632 + 170 = 7802.
        EXPECT_EQ(at("BAdj"), "7632");
        EXPECT_EQ(at("AddlnCapADAFunding"), c.aboveCap);
        EXPECT_EQ(at("TotCommDayAdlFund"), c.total);
    }
}

// Missing district sources count as 0 and the calculation is still done, but a Null in the Param
// row reaches the total as Null. The missing Preload row in the second half is a failure instead.
TEST_F(DistrictFunding, CommunityDaySchoolWithoutSourcesOrState) {
    param({{"FundingRate1", 3000.0}});
    districtPreload({{"PYADA", 100.0}});
    ASSERT_EQ(run("CDSSD", "CdsSd"), -1);
    for (const char* f : {"ADAQual5thHour", "AppWaiverAmt", "BaseRevLtADA", "CommDaySchCapFactor", "CommDayWaiver",
                          "MandExpFundDeficit"})
        EXPECT_EQ(at(f), "0") << f;
    EXPECT_EQ(at("TotCommDayAdlFund"), "Null") << "a Null proration factor";

    // No district Preload row: the answer is "failed" after the columns before PYADA.
    TearDown();
    SetUp();
    param({{"FundingRate1", 3000.0}});
    EXPECT_EQ(run("CDSSD", "CdsSd"), 0);
    EXPECT_EQ(at("FundingRate1"), "3000");
    EXPECT_EQ(at("PYADA"), "Null");
}

// ---------------------------------------------------------------------------------------------
// AB 602

TEST_F(DistrictFunding, Ab602WorksheetOfANecessarySmallSelpaInDecline) {
    // The threshold enters as 15000 − 1050 = 13950 in A55, and at the rate of 2 that gives 27900
    // in A62. The low incidence rate gives 3 × 100 = 300 in A65.
    param({{"SelpaAB602NSSADAThreshold", 15000.0}, {"SelpaAB602LowIncidenceRate", 100.0}});
    insertRow(*db, "QEL_LEAS", {{"LEA_TYPE", 5}, {"STAT_TYPE", "OPEN"}, {"NSSELPA", -1}});
    insertRow(*db, "LeaSelpaParams", {{"TotalK12ADA", 1000.0}, {"TotalADA", 1100.0}, {"Str", 600.0},
                                      {"SupplementtoBaseRate", 10.0}, {"AllFundsEntitlement", 550000.0},
                                      {"BaseRate", 500.0}, {"PSRSRate", 2.0}, {"LowIncidence", 3.0},
                                      {"Apportionment", 70000.0}});
    // Two rows go through one Calculate call, to show that the rows after the first are filled in
    // as well.
    for (int period : {2, 3}) {
        insertRow(*db, "AB602", {{"PERIOD_ID", period}, {"A1", 1050.0}, {"A21", 500000.0}, {"A27", 1.0},
                                 {"A57", 1.0}, {"A69", 99.0}, {"A70", 2.0}});
    }
    rows = corvanta::testing::openTable(*db, "AB602");
    std::string name = "ab602";
    // The engine is called directly because the rows carry their own input columns, which run
    // would leave out.
    ASSERT_EQ(engine->Calculate(name, *rows, nullptr), -1);
    const std::pair<const char*, const char*> expected[] = {
        {"A4", "1050"}, {"A5", "1100"}, {"A19", "500"}, {"A28", "50000"}, {"A42", "-50"}, {"A43", "-25000"},
        {"A45", "-25000"}, {"A48", "0"}, {"A55", "13950"}, {"A62", "27900"}, {"A65", "300"}, {"A76", "36000"},
        {"A80", "0"}, {"A81", "64200"}, {"A83", "10000"}, {"A84", "74200"}};
    // The closing lines add up: 27900 + 300 + 36000 = 64200 in A81, and with the decline share of
    // 10000 the total in A84 is 74200.
    for (const auto& [line, value] : expected) EXPECT_EQ(at(line), value) << line;
    // Moves to the second period's row, since at reads the current one.
    rows->moveNext();
    EXPECT_EQ(at("A80"), "0") << "A69 is the SELPA's NPS entitlement, not the row's: 0 here";
    EXPECT_EQ(at("A84"), "74200");

    // The decline share is paid only while the worksheet's 64200 stays below the apportionment.
    const std::pair<double, const char*> shares[] = {{64200.01, "10000"}, {64200.0, "0"}, {64199.99, "0"}};
    for (const auto& [apportionment, share] : shares) {
        SCOPED_TRACE(apportionment);
        db->execute("UPDATE LeaSelpaParams SET Apportionment = ?", {Value(apportionment)});
        // The rows are opened again after each update and calculated over the earlier results, so
        // a share of 10000 from the previous pass must be overwritten by 0.
        rows = corvanta::testing::openTable(*db, "AB602");
        ASSERT_EQ(engine->Calculate(name, *rows, nullptr), -1);
        EXPECT_EQ(at("A81"), "64200");
        EXPECT_EQ(at("A83"), share);
    }

    // Without the SELPA's parameter row nothing of the worksheet is written.
    db->execute("DELETE FROM LeaSelpaParams");
    // The row for period 1 is new and carries no figures from the earlier runs.
    insertRow(*db, "AB602", {{"PERIOD_ID", 1}}, std::nullopt);
    rows = corvanta::testing::openTable(*db, "AB602");
    EXPECT_EQ(engine->Calculate(name, *rows, nullptr), 0);
    EXPECT_EQ(at("A2"), "Null");
}

// None of the source or state rows exist here, and the answer is still done: with no row to fill
// in, their absence does not matter, unlike in the tests of missing rows above.
TEST_F(DistrictFunding, EmptyRowsAnswerDone) {
    for (const char* table : {"CdsSd", "AB602", "FundsTr", "GKPenalty", "GKClsPenaltyO31", "G13Penalty", "G48ClsPenalty"}) {
        auto empty = corvanta::testing::openTable(*db, table);
        // Comparing against std::string compares the text; two char pointers would compare
        // addresses. Tables without an entry here use their own name as the code.
        std::string code = table == std::string("FundsTr")    ? "FUNDSTR"
                           : table == std::string("CdsSd")    ? "CDSSD"
                           : table == std::string("G48ClsPenalty") ? "G48CLSPENALTY"
                           : table;
        EXPECT_EQ(engine->Calculate(code, *empty, nullptr), -1) << table;
    }
}

}  // namespace

}  // namespace calc_district_penalties_test
