// The demo state's ROC/P run through the loaded engine as the district batch of its operating
// district runs it: the revenue limit of the Brannoch ROP reported by Coldwater at P-2, then the
// shares of Coldwater and Dunmere. Figures worked out by hand from the demo rows.
#include <gtest/gtest.h>

#include <string>

#include "engines/interface/convert.h"
#include "support/calc_fixture.h"
#include "support/demo_db.h"
#include "support/sql_fixture.h"
#include "support/temp_dir.h"

namespace calc_demo_rocp_test {

using namespace corvanta;

namespace {

class DemoStateRocp : public corvanta::testing::CalcEngineTest {
protected:
    void SetUp() override { openDemoDatabase(); }
    int16_t run(const std::string& code, const std::string& select) {
        return calculate(code, db->query(select));
    }
};

TEST_F(DemoStateRocp, BrannochRopRevenueLimitAndItsParticipatingDistricts) {
    db->execute("INSERT INTO RocpAll (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, ROP)"
                " VALUES (2003, 2, 7, 61003, 0, 70801)");
    ASSERT_EQ(run("RocpAll", "SELECT * FROM RocpAll"), -1);
    for (const auto& [field, value] :
         {std::pair{"PriorYearFundedGrowthADA", "3.82"}, {"PriorYearFundedADA", "372.42"},
          {"PriorYearWeightedAverageBaseRevenueLimitPerADA", "3076.37"}, {"BaseRevenueLimit1", "3128.37"},
          {"EstimatedAnnualADA", "391"}, {"ROCPBaseADA", "372.42"}, {"ROCPGrowthADA", "18.58"},
          {"FundedGrowthAllocation", "0.08"}, {"FundDiff", "2.5"}, {"ActualFundedADALessThePriorYearFundedADA", "0"},
          {"AllowedGrowthADA", "2.5"}, {"ExcessGrowthADA", "16.08"}, {"BaseRevenueLimit2", "1165068"},
          {"TotalROCPRevenueLimit1", "1173068"}, {"CalWORKSAllocation", "0"}, {"ROCPRevenueLimit", "1173068"},
          {"AmountPerADA", "3000.1739130435"}})
        EXPECT_EQ(at(field), value) << field;
    rows->submit(*db);  // the batch saves the row before the shares are calculated

    db->execute("INSERT INTO SchA (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, ROP, ROP_DISTRICT)"
                " VALUES (2003, 2, 7, 61003, 0, 70801, 61003), (2003, 2, 7, 61003, 0, 70801, 61004)");
    ASSERT_EQ(run("SCHA", "SELECT * FROM SchA ORDER BY ROP_DISTRICT"), -1);
    rows->moveFirst();
    EXPECT_EQ(at("ADA"), "210.4");
    EXPECT_EQ(at("RevLt"), "631237");
    rows->moveNext();
    EXPECT_EQ(at("ADA"), "180.6");
    EXPECT_EQ(at("RevLt"), "541831");
}

}  // namespace

}  // namespace calc_demo_rocp_test
