// The demo state's charters, district and SELPA run through the loaded engine the way the batch
// runs them: result rows seeded with their keys, the engine called, figures checked by hand.
#include <gtest/gtest.h>

#include <string>

#include "engines/interface/convert.h"
#include "support/calc_fixture.h"
#include "support/demo_db.h"
#include "support/sql_fixture.h"
#include "support/temp_dir.h"

namespace calc_demo_state_test {

using namespace corvanta;

namespace {

class DemoStateCalculations : public corvanta::testing::CalcEngineTest {
protected:
    void SetUp() override { openDemoDatabase(); }
    int16_t run(const std::string& code, const std::string& seed, const std::string& select) {
        if (!seed.empty()) db->execute(seed);
        return calculate(code, db->query(select));
    }
};

// Dunmere Hillside at P-1, not approved by the state board: nonclassroom-based ADA counts in full.
TEST_F(DemoStateCalculations, RevenueLimitCharterAtTheFirstPeriod) {
    ASSERT_EQ(run("ADARlR",
                  "INSERT INTO ADARlR (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, School_Name)"
                  " VALUES (2003, 1, 7, 61004, 730005, 'Dunmere Hillside Charter')",
                  "SELECT * FROM ADARlR WHERE SCHOOL_ID = 730005"),
              -1);
    EXPECT_EQ(at("EKinderADA"), "1");
    EXPECT_EQ(at("GKinderADA"), "24.5");
    EXPECT_EQ(at("CG9to12ADA"), "28.75");
}

// The Brannoch state board charter, approved at 85, allocated to Ashgrove and Dunmere.
TEST_F(DemoStateCalculations, CountyOfficeCharterAllocatedToTwoDistricts) {
    ASSERT_EQ(run("ADABGCoeAllocation",
                  "INSERT INTO ADABGCoeAllocation (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID,"
                  " RES_COUNTY_ID, RES_SCHOOL_DISTRICT_ID) VALUES (2003, 2, 7, 10074, 730010, 7, 61001),"
                  " (2003, 2, 7, 10074, 730010, 7, 61004)",
                  "SELECT * FROM ADABGCoeAllocation ORDER BY RES_SCHOOL_DISTRICT_ID"),
              -1);
    EXPECT_EQ(at("EKinderADA"), "0.85");
    EXPECT_EQ(at("FKinderADA"), "2.13");
    EXPECT_EQ(at("GKinderADA"), "12.13");
    rows->moveNext();
    EXPECT_EQ(at("GG9to12ADA"), "32.88") << "18 + 17.5 × 0.85 = 18 + 14.875, rounded half up";
}

TEST_F(DemoStateCalculations, DistrictKindergartenPenaltyAndSelpaWorksheet) {
    ASSERT_EQ(run("GKPENALTY",
                  "INSERT INTO GKPenalty (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID)"
                  " VALUES (2003, 2, 7, 61004, 0)",
                  "SELECT * FROM GKPenalty"),
              -1);
    EXPECT_EQ(at("EnrollmentSize33"), "3");
    EXPECT_EQ(at("Penalty"), "0") << "the demo state has no base revenue limit calculated yet";

    ASSERT_EQ(run("AB602", "", "SELECT * FROM AB602"), -1);
    EXPECT_EQ(at("A4"), "14250.5");
    EXPECT_EQ(at("A5"), "14410.25");
    EXPECT_NE(at("A84"), "Null");
}

}  // namespace

}  // namespace calc_demo_state_test
