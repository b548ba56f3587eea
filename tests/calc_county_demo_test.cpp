// The demo state's Brannoch county office run through the loaded engine the way the batch runs its
// county sequence: the result row seeded with its keys, the engine called, figures checked by hand
// from the demo's state parameters, Preload row, attendance form and form O.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engines/interface/convert.h"
#include "support/calc_fixture.h"
#include "support/demo_db.h"
#include "support/temp_dir.h"

namespace calc_county_demo_test {

using namespace corvanta;

namespace {

using corvanta::testing::calcText;

class CountyOfficeDemo : public corvanta::testing::CalcEngineTest {
protected:
    void SetUp() override { openDemoDatabase(); }
    // Brannoch County Office of Education at P-2.
    int16_t run(const std::string& table) {
        db->execute("INSERT INTO " + table +
                    " (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID) VALUES (2003, 2, 7, 10074, 0)");
        return calculate(table,
                         db->query("SELECT * FROM " + table + " WHERE COUNTY_ID = 7 AND SCHOOL_DISTRICT_ID = 10074"));
    }
    void expectLines(const std::vector<std::pair<const char*, const char*>>& expected) {
        for (const auto& [column, v] : expected) EXPECT_EQ(calcText(rows->value(column)), v) << column;
    }
};

// 128 enrolled give fewer than the 1500 fundable hours; below the 1200 threshold the core and
// LaCourt lines take the flat adjustment 2, the intensive reading adjustment 1.
TEST_F(CountyOfficeDemo, SupplementalInstructionalHours) {
    ASSERT_EQ(run("CtySuppIns"), -1);
    expectLines({{"NumPupHrs", "6600"}, {"NumPupHrsLaCourt", "1800"}, {"NumPupHrsC", "640"}, {"NumPupHrsE1", "2400"},
                 {"MaxFundHrs", "1500"}, {"MaxFundHrsLaCourt", "1500"}, {"FundHrs", "1500"}, {"BAdj", "3520"},
                 {"TotCoreFundAdj", "3210.592"}, {"TotCoreFundAdjLaCourt", "3211"}, {"MaxFundHrsC", "0"},
                 {"FundHrsC", "640"}, {"BAdjC", "2253"}, {"TotCoreFundAdjC", "2253"}, {"BAdjTotRetn", "8448"},
                 {"TotRetnFund", "7705"}, {"TotSupp", "13168.592"}});
}

// A county with a jail program: the adults' funding is held to the actual expense.
TEST_F(CountyOfficeDemo, SpecialSchoolsAndClasses) {
    ASSERT_EQ(run("CtySpClass"), -1);
    expectLines({{"JuvBaseRevLtADA", "8994.75"}, {"JuvCourtSchlADA", "74"}, {"JuvResult", "665612"},
                 {"BaseRevLt", "9290.4"}, {"Result1", "464520"}, {"SumPrev", "464520"}, {"BaseRevLtADA2", "7558.11"},
                 {"MultiplyBaserevLt", "120929.76"}, {"SumValue", "1251062"}, {"BaseRevLimit", "0"},
                 {"DiffValue", "39000"}, {"OppSchlFund", "112000"}, {"TotPrevSect", "1363062"},
                 {"VocMultiplyres", "27871"}, {"MultADaProgFac", "6926.48"}, {"RevLtJail", "113594"},
                 {"DiffPrevTwo", "95000"}, {"AdCtyJail", "95000"}, {"TotSpSchlClass", "1485933"}});
}

// The county's property taxes of type 0 and, at P-2, the miscellaneous funds of the Preload row;
// before the county revenue limit has run, no adjusted revenue limit and so no ERAF revenue limit.
TEST_F(CountyOfficeDemo, LocalRevenueBeforeTheRevenueLimit) {
    ASSERT_EQ(run("CtyLocRev"), -1);
    expectLines({{"CtySecTax", "1845000"}, {"Eraf", "412000"}, {"MiscFunds", "1984"}, {"TotPropTax", "2415134"},
                 {"AdjRevLt", "0"}, {"TotErafRevLt", "0"}, {"TotAllowERAF", "-2003134"}, {"TotSpEdPropTax", "30189"},
                 {"TotPropOtherSpEd", "2384945"}, {"TotCtyLocRev", "4800079"}});
}

// The county sequence's special schools and classes stored, then the revenue limit at P-2: the
// other-purpose ADA of the Preload row, the form O income, the cross-county amounts of Ashgrove's
// pupils (Dunmere has none) and no funds transfer rows yet.
TEST_F(CountyOfficeDemo, RevenueLimitAfterSpecialClasses) {
    ASSERT_EQ(run("CtySpClass"), -1);
    rows->submit(*db);
    ASSERT_EQ(run("CtyRevLmt"), -1);
    expectLines({{"TotSpSchlClass", "1485933"}, {"BaseRevLtAADA", "8271.44"}, {"PYAnnAda", "614"},
                 {"DistSerrevLt", "5078664"}, {"OtBaseRevLTADA", "6264.64"}, {"OtPurpADA", "77"},
                 {"OtMultresult", "482377"}, {"MinTeachSal", "274.2"}, {"MinAmtEst", "71950080"}, {"AmtRep", "78228"},
                 {"AdjrevLtBeforeDeficitFactor", "79075282"}, {"AdjrevLtafterDeficitFactor", "77651136"},
                 {"AdjrevLt", "76252639"}, {"PYrevLt", "0"}, {"AddlnCost", "1328"}, {"TotRevLt", "76253967"},
                 {"TotSourrev", "58800"}, {"TotStateAid", "76195167"}, {"TransEdCalssRevLt", "2723"},
                 {"NPSLCIRevLt", "619"}, {"NPSLCIRevLt1", "0"}, {"TransCtyCommRevLt", "434"},
                 {"AdjFactortimesSpedClass", "58.5445"}, {"SmallSchoolPursuant", "0"}, {"AdjAmtCty", "434"},
                 {"TotOtheCtyInc", "1111.5445"}, {"GrandTotal", "76196278.5445"}});
}

}  // namespace

}  // namespace calc_county_demo_test
