// The PERS adjustment of a county office, through the loaded engine on SQLite files of the
// program's schema: the rates by county, the form's salaries, Nulls and the restoration rounding.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engines/interface/convert.h"
#include "support/calc_fixture.h"
#include "support/sql_fixture.h"
#include "support/temp_dir.h"

namespace calc_county_pers_test {

using namespace corvanta;
using corvanta::testing::Cells;
using corvanta::testing::insertRow;

namespace {

// Computes one CtyPersSfty row from the form O salaries and a pair of PERS rates. The salaries
// less the excluded positions are multiplied by the difference of the two rates, and the result by
// the restoration factor. param() and form() store the inputs and are left out to test their
// absence; the result row has to be stored before run(), and its county decides which pair of
// rates applies.
class CountyPers : public corvanta::testing::CalcEngineTest {
protected:
    CountyPers() { neighbourKeys = kCountyNeighbours; }
    void SetUp() override {
        openSchemaDatabase("pers", {"030_param.sql", "460_countyrevenuelimitformo.sql", "645_ctyperssfty.sql"});
    }
    // The differences are 0.02, 0.05 and -0.02, so a pair taken for the wrong county changes the
    // expected adjustment.
    void param(const Value& restoration) {
        insertRow(*db, "Param", {{"PersRate", 0.12}, {"PersCurrentRate", 0.10}, {"PersRateLA", 0.20},
                                 {"PersCurrentRateLA", 0.15}, {"PersRateSanDiego", 0.08},
                                 {"PersCurrentRateSanDiego", 0.10}, {"RestorationFactor", restoration}},
                  std::nullopt);
    }
    // The three fixed amounts are the exclusions, 20000 together; a salary below that gives a
    // negative base.
    void form(int county, const Value& salary) {
        insertRow(*db, "CountyRevenueLimitFormO",
                  {{"COUNTY_ID", county}, {"TotalSalary", salary}, {"PositionsSupportedFederalFund", 10000.0},
                   {"PositionsSupportedFundReceived", 5000.0}, {"PositionsSupportedExtentOfEmployer", 5000.0}});
    }
    int16_t run() {
        return calculateTable("CtyPersSfty", "CtyPersSfty");
    }
};

// For county 19, 1000000 × (0.20 - 0.15) = 50000, and half of it is restored. The adjustment
// itself keeps its decimals, 61725 × 0.02 = 1234.5; only the restoration is rounded, to 1235.
// Without a form row the base is 0, not -20000, while a Null salary carries Null through to the
// last column.
TEST_F(CountyPers, RatesByCountyAndRestoration) {
    struct Case {
        const char* what;
        int county;
        bool form;
        Value salary;
        Value restoration;
        const char* rate;
        const char* adjusted;
        const char* adjustment;
        const char* restored;
    } cases[] = {
        // Salaries 1,020,000 less 20,000 excluded: 1,000,000 subject to the change.
        {"another county", 18, true, Value(1020000.0), Value(0.5), "0.12", "1000000", "20000", "10000"},
        {"county 19", 19, true, Value(1020000.0), Value(0.5), "0.2", "1000000", "50000", "25000"},
        {"county 37, a negative change", 37, true, Value(1020000.0), Value(0.5), "0.08", "1000000", "-20000", "-10000"},
        {"restoration in whole units", 18, true, Value(81745.0), Value(1.0), "0.12", "61745", "1234.9", "1235"},
        {"restoration at half a unit goes up", 18, true, Value(81725.0), Value(1.0), "0.12", "61725", "1234.5", "1235"},
        {"no form row", 18, false, Value(0.0), Value(0.5), "0.12", "0", "0", "0"},
        {"Null salary", 18, true, Value::null(), Value(0.5), "0.12", "Null", "Null", "Null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        param(c.restoration);
        if (c.form) form(c.county, c.salary);
        insertRow(*db, "CtyPersSfty", {{"COUNTY_ID", c.county}}, std::nullopt);
        ASSERT_EQ(run(), -1);
        EXPECT_EQ(at("PersRate"), c.rate);
        EXPECT_EQ(at("PersTotAdj"), c.adjusted);
        EXPECT_EQ(at("PersAdj"), c.adjustment);
        EXPECT_EQ(at("EstimatedRestoration"), c.restored);
        // The total follows the restored amount, not the full adjustment.
        EXPECT_EQ(at("PersTotPersAdj"), c.restored);
    }
}

TEST_F(CountyPers, MissingParamAnswersZeroAfterTheFormLines) {
    form(7, 1000.0);
    insertRow(*db, "CtyPersSfty", {}, std::nullopt);
    EXPECT_EQ(run(), 0);
    // 1000 - 20000 is written before the rates are looked up, so it remains although the run
    // answers 0, and the rate column stays Null.
    EXPECT_EQ(at("PersTotAdj"), "-19000");
    EXPECT_EQ(at("PersRate"), "Null");
}

}  // namespace

}  // namespace calc_county_pers_test
