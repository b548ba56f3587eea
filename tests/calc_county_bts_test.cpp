// The beginning teacher salary incentive of a county office, through the loaded engine on SQLite
// files of the program's schema: the base incentive, the two options, the period of the ADA.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engines/interface/convert.h"
#include "support/calc_fixture.h"
#include "support/sql_fixture.h"
#include "support/temp_dir.h"

namespace calc_county_bts_test {

using namespace corvanta;
using corvanta::testing::Cells;
using corvanta::testing::insertRow;

namespace {

// Checks one result row of CtyBTS by storing input rows, running the calculation through run() and
// reading the written columns back as text with at(). A run answers -1 when it goes through, also
// with no result row to fill, and 0 when it fails. The inputs must be stored before run(), and the
// first test rebuilds the database for each case so that its rows stand alone.
class CountyBeginningTeachers : public corvanta::testing::CalcEngineTest {
protected:
    CountyBeginningTeachers() { neighbourKeys = kCountyNeighbours; }
    void SetUp() override {
        openSchemaDatabase("bts", {"010_qel_leas.sql", "030_param.sql", "040_preload.sql", "330_attcoeccse.sql",
                                   "355_attcoe.sql", "647_ctybts.sql"});
    }
    int16_t run() {
        return calculateTable("CTYBTS", "CtyBTS");
    }
};

// The flags bts, op1 and op2 hold -1 for yes and 0 for no, and go into the directory row
// unchanged. With both options set, option 1 decides: its rate 30 × 0.02 gives 0.6, and 0.6 ×
// (1000 + 12.345) = 607.407, stored as 607.41.
TEST_F(CountyBeginningTeachers, SectionsByOptionAndPeriod) {
    struct Case {
        const char* what;
        bool directory;
        int bts, op1, op2;
        int period;
        bool attendance;
        const char* total1;
        const char* incFund2;
        const char* ada2;
        const char* rocp2;
        const char* total2;
        const char* total;
        // These two stand last with defaults so that only the rounding cases need to name them.
        // The default 0.345 joins the elementary 12 to make 12.345.
        double optionOneRate = 30.0, rocpHigh = 0.345;
    } cases[] = {
        {"no directory row", false, 0, 0, 0, 2, true, "0", "0", "0", "0", "0", "0"},
        {"base incentive", true, -1, 0, 0, 2, true, "120860", "0", "0", "0", "0", "120860"},
        {"option 1", true, 0, -1, 0, 2, true, "0", "0.6", "1000", "12.345", "607.41", "607.41"},
        {"both options: option 1", true, 0, -1, -1, 2, true, "0", "0.6", "1000", "12.345", "607.41", "607.41"},
        {"option 2", true, 0, 0, -1, 2, true, "0", "2", "1000", "12.345", "2024.69", "2024.69"},
        {"Annual takes the P-2 ADA", true, 0, -1, 0, 3, true, "0", "0.6", "1000", "12.345", "607.41", "607.41"},
        {"no attendance row", true, 0, -1, 0, 2, false, "0", "0.6", "100", "0", "60", "60"},
        {"everything", true, -1, -1, 0, 2, true, "120860", "0.6", "1000", "12.345", "607.41", "121467.41"},
        // 30.25 × 0.02 = 0.605 and 2 × 12.0025 = 24.005: half a cent goes up.
        {"option 1 rate at half a cent", true, 0, -1, 0, 2, true, "0", "0.61", "1000", "12.345", "617.53", "617.53", 30.25},
        {"option 2 ROC/P at half a cent", true, 0, 0, -1, 2, true, "0", "2", "1000", "12.0025", "2024.01", "2024.01",
         30.0, 0.0025},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The framework has already called SetUp once, so the loop closes that database before
        // opening the next; otherwise the rows of earlier cases would still be there.
        TearDown();
        SetUp();
        insertRow(*db, "Param", {{"FundRateADA", 4000.0}, {"BTSCola", 0.02}, {"OptionOneRate", c.optionOneRate}}, std::nullopt);
        insertRow(*db, "Preload", {{"LEA_TYPE", 2}, {"PYADAP22", 1500.25}, {"P2ROCPADA", 10.5}, {"PYTotBts2", 100.0}});
        if (c.directory)
            insertRow(*db, "QEL_LEAS", {{"LEA_TYPE", 2}, {"bts", c.bts}, {"btsOp1", c.op1}, {"btsOp2", c.op2}}, std::nullopt);
        if (c.attendance) {
            // These columns give 850 + 50 = 900, the Null counting as 0. The 60 and 40 of the
            // ATTCOECCSE row bring the ADA to 1000.
            insertRow(*db, "AttCoe", {{"PERIOD_ID", 2}, {"CountySchoolTuitionFundElementary", 850.0},
                                      {"MandatoryExpelledPupilsHigh", 50.0}, {"AllOtherPupilsHigh", Value::null()},
                                      {"ROCPElementary", 12.0}, {"ROCPHigh", c.rocpHigh}});
            // The Annual rows carry figures that would stand out: if period 3 were read, 9999 or
            // 777 would show in ADAP22 in place of 1000.
            insertRow(*db, "AttCoe", {{"PERIOD_ID", 3}, {"CountySchoolTuitionFundElementary", 9999.0}});
        }
        // Stored even when the case has no attendance row, which is why that case still expects an
        // ADA of 100 and 100 × 0.6 = 60.
        insertRow(*db, "ATTCOECCSE", {{"PERIOD_ID", 2}, {"RES_SCHOOL_DISTRICT_ID", 10002}, {"TotalADAElementary", 60.0},
                                      {"TotalADAHigh", 40.0}});
        insertRow(*db, "ATTCOECCSE", {{"PERIOD_ID", 3}, {"RES_SCHOOL_DISTRICT_ID", 10002}, {"TotalADAElementary", 777.0},
                                      {"TotalADAHigh", 0.0}});
        insertRow(*db, "CtyBTS", {{"PERIOD_ID", c.period}}, std::nullopt);
        ASSERT_EQ(run(), -1);
        EXPECT_EQ(at("IncFund"), "80");
        EXPECT_EQ(at("COLA"), "0.02");
        EXPECT_EQ(at("TotBts1"), c.total1);
        EXPECT_EQ(at("IncFund2"), c.incFund2);
        EXPECT_EQ(at("ADAP22"), c.ada2);
        EXPECT_EQ(at("RocpP2ADA2"), c.rocp2);
        EXPECT_EQ(at("TotBts2"), c.total2);
        EXPECT_EQ(at("TotBTS"), c.total);
        // The Preload row holds 100 for this column, yet under option 1 the result is 0.
        if (c.op1) EXPECT_EQ(at("PYTotBts2"), "0");
        if (c.bts) {
            // 4000 × 0.02 gives the rate 80; 1500.25 × 80 = 120020 and 10.5 × 80 = 840 add up to
            // the 120860 of TotBts1.
            EXPECT_EQ(at("TotCtyIncFund"), "120020");
            EXPECT_EQ(at("TotRocpIncFund"), "840");
        }
    }
}

// The steps share one database and build on each other: every insert removes the cause of the
// failure before it, so their order matters.
TEST_F(CountyBeginningTeachers, FailuresAnswerZero) {
    EXPECT_EQ(run(), -1) << "an empty recordset";
    insertRow(*db, "QEL_LEAS", {{"LEA_TYPE", 2}, {"bts", -1}, {"btsOp1", 0}, {"btsOp2", 0}}, std::nullopt);
    insertRow(*db, "CtyBTS", {}, std::nullopt);
    EXPECT_EQ(run(), 0) << "no Param row";
    insertRow(*db, "Param", {{"FundRateADA", Value::null()}, {"BTSCola", 0.02}}, std::nullopt);
    EXPECT_EQ(run(), 0) << "the base incentive without a Preload row";
    EXPECT_EQ(at("FundRateADA"), "0") << "a Null rate made safe";
}

}  // namespace

}  // namespace calc_county_bts_test
