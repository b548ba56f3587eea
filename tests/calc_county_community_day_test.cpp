// The community day school funding of a county office, through the loaded engine on SQLite files of
// the program's schema: the ADA with the charters' lines, the waiver by period, the districts' spare
// cap, the hour funding, the part not subject to the deficit and the proration.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engines/interface/convert.h"
#include "support/calc_fixture.h"
#include "support/temp_dir.h"

namespace calc_county_community_day_test {

using namespace corvanta;
using corvanta::testing::Cells;
using corvanta::testing::insertRow;

namespace {

// Follows one CtyCDS row from stored attendance, charter, district and form O figures to the final
// funding. A test calls seed() for a period, may then change or delete rows, and only then calls
// run(), which answers -1 when it goes through and 0 when it fails. fresh() gives an empty
// database, and a test that seeds more than once calls it in between, because seed() only adds
// rows.
class CountyCommunityDay : public corvanta::testing::CalcEngineTest {
protected:
    CountyCommunityDay() { neighbourKeys = kCountyNeighbours; }
    void SetUp() override { fresh(); }
    // Kept apart from SetUp so that a test can start over in the middle of its body.
    void fresh() {
        openSchemaDatabase("ctycds", {"030_param.sql", "355_attcoe.sql", "350_scics.sql",
                                      "460_countyrevenuelimitformo.sql", "565_cdssd.sql", "710_adascics.sql",
                                      "650_ctycds.sql"});
    }
    // The default waiver of 50000 lies 10000 above the 40 ADA × 1000 that the seeded rows yield,
    // so the limit at 0 does not come into play unless a test passes a smaller waiver.
    void seed(int period, double waiver = 50000) {
        insertRow(*db, "Param", {{"JuvStateAvg", 1000.0}, {"DayOpFactor", 250.0}, {"AppWaiverFactor", 1.0},
                                 {"AddFudnRate", 500.0}, {"CommDaySchlFact", 100.0}, {"IncentiveRate", 10.0},
                                 {"CdsStateProrationFactor", 0.9}});
        insertRow(*db, "AttCoe", {{"PERIOD_ID", period}, {"MandatoryExpelledPupilsElementary", 10.0},
                                  {"MandatoryExpelledPupilsHigh", 5.0}, {"AllOtherPupilsElementary", 20.0},
                                  {"Th5hourADAElementary1", 2.0}, {"Th6hourADAElementary1", 1.0},
                                  {"Th5hourADAElementary2", 4.0}, {"Th6hourADAElementary2", 6.0},
                                  {"Th7hourADAElementary", 3.0}, {"Th8hourADAElementary", 2.0}});
        for (const auto& [line, ada] : std::vector<std::pair<int, double>>{{21, 2}, {22, 3}, {29, 1}, {30, 1}, {31, 1}, {32, 1}})
            insertRow(*db, "ADAScics", {{"SCHOOL_ID", 730001}, {"PERIOD_ID", period},
                                        {"AdaAdjustmentKey", Value("A-" + std::to_string(line))}, {"TotalAdjustADA", ada}});
        // Raises the 7th hour from 3 to 4 and the 8th from 2 to 3, one through an elementary and
        // one through a high school column.
        insertRow(*db, "SCICS", {{"SCHOOL_ID", 730001}, {"PERIOD_ID", period}, {"Th7hourADAElementary", 1.0},
                                 {"Th8hourADAHigh", 1.0}});
        // 180 days × the factor 250 give the 45000 that the Annual cases expect.
        insertRow(*db, "CountyRevenueLimitFormO", {{"PERIOD_ID", period}, {"ApprovedWaiverAmount", waiver},
                                                   {"DaysofOperation", 180.0}});
        // Districts with 5th or 6th hour ADA give their caps; every district gives its 5th hour ADA.
        insertRow(*db, "CdsSd", {{"PERIOD_ID", period}, {"SCHOOL_DISTRICT_ID", 61001}, {"ADA5thHour", 2.0},
                                 {"CommDaySchCap", 10.0}});
        // This district has no 5th or 6th hour ADA, so its 99 stays out: the cap total is 10, not
        // 109, and 10 less the 2 of 5th hour ADA leaves the county 8.
        insertRow(*db, "CdsSd", {{"PERIOD_ID", period}, {"SCHOOL_DISTRICT_ID", 61004}, {"CommDaySchCap", 99.0}});
        insertRow(*db, "CtyCDS", {{"PERIOD_ID", period}}, std::nullopt);
    }
    int16_t run() {
        return calculateTable("CtyCds", "CtyCDS");
    }
};

TEST_F(CountyCommunityDay, SecondPeriodWorkedThrough) {
    seed(2);
    ASSERT_EQ(run(), -1);
    // The additional funding is 3 × 100 + 14 × 100 = 1700, below the maximum 8 × 500 = 4000, and
    // the 7th and 8th hours give 7 × 10 = 70. With the 10000 of the waiver that makes 11770.
    // Taking off the 2100 not subject to the deficit leaves 9670, × 0.9 = 8703, and adding the
    // 2100 back gives 10803.
    const std::vector<std::pair<const char*, const char*>> expected = {
        {"ManExpCDS", "20"}, {"AllOthCDS", "20"}, {"MandExp5thHr", "2"}, {"MandExp6thHr", "1"},
        {"NumPup7thHr", "4"}, {"NumPup8thHr", "3"}, {"TotCDSADA", "40"}, {"JuvStateAvg", "1000"},
        {"TotCDSRevLtFund", "40000"}, {"DayOfOp", "250"}, {"AppWai", "50000"}, {"SumofDayofOp", "0"},
        {"WaiFundDayOfOp", "0"}, {"WaiFund", "0"}, {"RevLtFund", "40000"}, {"CDSRevLtFund", "10000"},
        {"TotElemHighUnif", "10"}, {"CDSADAGenDist", "2"}, {"CtyADAFundCap", "8"}, {"AddFudnRate", "500"},
        {"MaxAddlnFund", "4000"}, {"TotMandExpADA", "3"}, {"CommDaySchlFact", "100"}, {"MultTotMandExpADA", "300"},
        {"AllADA5thHr", "6"}, {"AllADA6thHr", "8"}, {"TotAllOtADA", "14"}, {"CommDaySchlAddlnFund", "500"},
        {"MultTotAllOthADAByFact", "1400"}, {"AddlnFund", "1700"}, {"TotAddlnFund5th6th", "1700"},
        {"Tot6thHrInstDay", "7"}, {"AftFull6thHrFundFact", "10"}, {"TotAftFull6thHourInstDay", "70"},
        // The uncapped hour amounts; the share 300 / 1700 is 0.18.
        {"CDSAddlnFund", "11770"}, {"MandNotDeficit", "2100"}, {"CDSSubToDeficit", "9670"},
        {"StateProrationFactor", "0.9"}, {"AdjCDSFunding", "8703"}, {"TotCommDaySchlAddln", "10803"}};
    for (const auto& [column, value] : expected) EXPECT_EQ(at(column), value) << column;
}

// The waiver: days of operation count at Annual only, and the funding never goes below 0.
TEST_F(CountyCommunityDay, WaiverByPeriod) {
    // At Annual the waiver fund is the smaller of the days amount and the waiver itself: 45000
    // against 50000 gives 45000, against 40000 it gives 40000. In the last case 30000 less 40000
    // would be -10000, and 0 is expected.
    struct Case {
        int period;
        double waiver;
        const char* days;
        const char* waiverFund;
        const char* revenueLimitFund;
    } cases[] = {
        {2, 50000, "0", "0", "10000"},
        {3, 50000, "45000", "45000", "5000"},
        {3, 40000, "45000", "40000", "0"},
        {1, 30000, "0", "0", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.period) + " " + std::to_string(c.waiver));
        fresh();
        seed(c.period, c.waiver);
        ASSERT_EQ(run(), -1);
        EXPECT_EQ(at("WaiFundDayOfOp"), c.days);
        EXPECT_EQ(at("WaiFund"), c.waiverFund);
        EXPECT_EQ(at("CDSRevLtFund"), c.revenueLimitFund);
    }
}

TEST_F(CountyCommunityDay, MissingInputsCountZero) {
    seed(2);
    // Param and the form O row stay, so the waiver is the only amount left and the run still
    // answers -1.
    for (const char* t : {"AttCoe", "ADAScics", "SCICS", "CdsSd"}) db->execute(std::string("DELETE FROM ") + t);
    ASSERT_EQ(run(), -1);
    for (const char* c : {"ManExpCDS", "AllOthCDS", "MandExp5thHr", "MandExp6thHr", "NumPup7thHr", "NumPup8thHr",
                          "TotCDSADA", "TotCDSRevLtFund", "TotMandExpADA", "MultTotMandExpADA", "AllADA5thHr",
                          "TotAllOtADA", "MultTotAllOthADAByFact", "AddlnFund", "Tot6thHrInstDay",
                          "TotAftFull6thHourInstDay", "CtyADAFundCap", "MaxAddlnFund", "TotAddlnFund5th6th",
                          "MandNotDeficit"})
        EXPECT_EQ(at(c), "0") << c;
    // No hours at all: the whole waiver is subject to the deficit, and no division takes place.
    EXPECT_EQ(at("CDSRevLtFund"), "50000");
    EXPECT_EQ(at("CDSAddlnFund"), "50000");
    // Nothing is exempt from the deficit here, so the proration reaches the full amount: 50000 ×
    // 0.9.
    EXPECT_EQ(at("TotCommDaySchlAddln"), "45000");
}

TEST_F(CountyCommunityDay, Failures) {
    EXPECT_EQ(run(), -1) << "an empty recordset";
    seed(2);
    // A row that is there with a Null differs from no row at all: without the row the ADA counts 0
    // and the run goes through, with the Null it fails.
    db->execute("UPDATE AttCoe SET MandatoryExpelledPupilsHigh = NULL");
    EXPECT_EQ(run(), 0) << "a Null ADA converted to a decimal";
    // The Null from the step above would make the run fail by itself, so a new database is needed
    // to show that the lack of a Param row is enough.
    fresh();
    seed(2);
    db->execute("DELETE FROM Param");
    EXPECT_EQ(run(), 0) << "no Param row";
    // 20 is there because the attendance lines are written before Param is needed; a run that
    // answers 0 can leave a partly filled row.
    EXPECT_EQ(at("ManExpCDS"), "20") << "the columns written before the failure stay";
}

}  // namespace

}  // namespace calc_county_community_day_test
