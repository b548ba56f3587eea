// The local revenue worksheet of a county office, through the loaded engine on SQLite files of the
// program's schema: tax sums of the county, miscellaneous funds by period, the ERAF revenue limit
// from the office's adjusted revenue limit, and the special-education share.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engines/interface/convert.h"
#include "support/calc_fixture.h"
#include "support/sql_fixture.h"
#include "support/temp_dir.h"

namespace calc_county_local_revenue_test {

using namespace corvanta;
using corvanta::testing::Cells;
using corvanta::testing::insertRow;

namespace {

// Fills one CtyLocRev row from the tax rows, the Param and Preload figures and, where there is
// one, the office's CtyRevLmt row. inputs() stores everything but the taxes, tax() adds one tax
// row per call, and run() then computes the result row that inputs() has placed. run() answers -1
// when it goes through and 0 when a needed input is lacking. Tests with several cases close and
// reopen the database between them, since leftover tax rows would be added to the next sum.
class CountyLocalRevenue : public corvanta::testing::CalcEngineTest {
protected:
    CountyLocalRevenue() { neighbourKeys = kCountyNeighbours; }
    void SetUp() override {
        openSchemaDatabase("locrev", {"030_param.sql", "040_preload.sql", "360_tax.sql", "365_taxmisc.sql",
                                      "644_ctylocrev.sql", "646_ctyrevlmt.sql"});
    }
    // Value() and Value::null() mean different things here: an Empty adjRevLt stores no CtyRevLmt
    // row, while a Null in the other arguments is stored as a Null in its column.
    void inputs(int period, const Value& proration, const Value& spEdRatio, const Value& miscTax, const Value& adjRevLt) {
        insertRow(*db, "Param", {{"ProrationFactor", proration}}, std::nullopt);
        insertRow(*db, "Preload", {{"LEA_TYPE", 2}, {"ROP", 0}, {"SpEdRatio", spEdRatio}, {"MiscTax", miscTax}},
                  std::nullopt);
        if (!adjRevLt.isEmpty())
            insertRow(*db, "CtyRevLmt", {{"PERIOD_ID", period}, {"AdjrevLt", adjRevLt}}, std::nullopt);
        insertRow(*db, "CtyLocRev", {{"PERIOD_ID", period}}, std::nullopt);
    }
    // The default tax type 0 is the one that counts for the office; rows of several districts of
    // the county are summed.
    void tax(int period, int district, const Cells& cells, int taxType = 0) {
        Cells all = {{"PERIOD_ID", period}, {"RES_SCHOOL_DISTRICT_ID", district}, {"TaxType", taxType}};
        all.insert(all.end(), cells.begin(), cells.end());
        insertRow(*db, "Tax", all, std::nullopt);
    }
    int16_t run() {
        return calculateTable("CtyLocRev", "CtyLocRev");
    }
};

TEST_F(CountyLocalRevenue, SecondPeriodFromTaxesMiscTaxAndRevenueLimit) {
    // The factor is 0.95 - 0.15 = 0.8, and the adjusted revenue limit is divided by it: 2000000 /
    // 0.8 = 2500000.
    inputs(2, 0.95, 0.15, 5000.0, Value(2000000.0));
    tax(2, 10001, {{"Secured", 400000.0}, {"Unsecured", 50000.0}, {"HOX", 10000.0}, {"EducationalRevenueAugmentationFund", 20000.0}});
    tax(2, 10002, {{"Secured", 200000.0}});
    tax(2, 10003, {{"Secured", 999.0}}, 1);               // a district's taxes: not the office's
    tax(1, 10001, {{"Secured", 999.0}});                  // another period
    ASSERT_EQ(run(), -1);
    EXPECT_EQ(at("CtySecTax"), "600000");
    EXPECT_EQ(at("CtyOther"), "0");
    EXPECT_EQ(at("MiscFunds"), "5000");
    // The taxes 600000 + 50000 + 10000 + 20000 and the miscellaneous 5000.
    EXPECT_EQ(at("TotPropTax"), "685000");
    EXPECT_EQ(at("ErafAllowFac"), "0.8");
    EXPECT_EQ(at("TotErafRevLt"), "2500000");
    // The ERAF tax is left out of what is subtracted: 2500000 - (685000 - 20000) = 1835000.
    EXPECT_EQ(at("TotAllowERAF"), "1835000");
    EXPECT_EQ(at("TotSpEdPropTax"), "102750");
    EXPECT_EQ(at("TotPropOtherSpEd"), "582250");
    // Equals 2500000 + 685000 + 582250, that is the ERAF revenue limit, the property tax total and
    // the part of that total outside special education.
    EXPECT_EQ(at("TotCtyLocRev"), "3767250");
}

// Every case has one tax row of 1000, so the expected figures can be followed by hand. A factor of
// 0 gives an ERAF limit of 0 without a division. A negative factor is multiplied, not divided by:
// 0.5 - 0.75 = -0.25 and 1000 × -0.25 = -250, where a division would give -4000. A Null ratio
// makes the ERAF limit 0 but leaves Null in the special-education line and in the total.
TEST_F(CountyLocalRevenue, CasesOfFactorsPeriodsAndMissingRows) {
    struct Case {
        const char* what;
        int period;
        Value proration, spEdRatio, miscTax, adjRevLt;  // adjRevLt Empty: no CtyRevLmt row
        bool taxMisc;                                   // a TaxMisc row of 300 for the office
        const char* misc;
        const char* eraf;
        const char* allow;
        const char* spEd;
        const char* local;
    } cases[] = {
        {"factor 0.8 from 0.9 and 0.1", 2, Value(0.9), Value(0.1), Value(0.0), Value(800000.0), false, "0", "1000000",
         "999000", "100", "1001900"},
        {"factor exactly 0", 2, Value(0.5), Value(0.5), Value(0.0), Value(800000.0), false, "0", "0", "-1000", "500", "1500"},
        {"negative factor multiplies", 2, Value(0.5), Value(0.75), Value(0.0), Value(1000.0), false, "0", "-250", "-1250",
         "750", "1000"},
        {"no revenue-limit row", 2, Value(0.9), Value(0.1), Value(0.0), Value(), false, "0", "0", "-1000", "100", "1900"},
        {"Null special-education ratio", 2, Value(0.9), Value::null(), Value(0.0), Value(800000.0), false, "0", "0",
         "-1000", "Null", "Null"},
        {"Null MiscTax at P-2 counts 0", 2, Value(0.9), Value(0.1), Value::null(), Value(0.0), false, "0", "0", "-1000",
         "100", "1900"},
        {"Annual takes TaxMisc, not MiscTax", 3, Value(0.9), Value(0.1), Value(7777.0), Value(0.0), true, "300", "0",
         "-1300", "130", "2470"},
        {"Annual without TaxMisc rows", 3, Value(0.9), Value(0.1), Value(7777.0), Value(0.0), false, "0", "0", "-1000",
         "100", "1900"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        inputs(c.period, c.proration, c.spEdRatio, c.miscTax, c.adjRevLt);
        tax(c.period, 10001, {{"Secured", 1000.0}});
        // The 300 join the tax of 1000, so TotAllowERAF is -1300 and the special-education share
        // 1300 × 0.1 = 130. The 7777 of the Preload row must not show up at Annual.
        if (c.taxMisc) insertRow(*db, "TaxMisc", {{"PERIOD_ID", c.period}, {"Total", 300.0}}, std::nullopt);
        ASSERT_EQ(run(), -1);
        EXPECT_EQ(at("MiscFunds"), c.misc);
        EXPECT_EQ(at("TotErafRevLt"), c.eraf);
        EXPECT_EQ(at("TotAllowERAF"), c.allow);
        EXPECT_EQ(at("TotSpEdPropTax"), c.spEd);
        EXPECT_EQ(at("TotCtyLocRev"), c.local);
    }
}

// 1002 × 0.25 = 250.5 goes up to 251, and the other part is the remainder 1002 - 251 = 751;
// rounding 751.5 on its own would give 752 and the two would no longer add up to the total. With
// an ERAF limit of 0, the allowance is 0 - (1002 - 100) = -902.
TEST_F(CountyLocalRevenue, HalfUnitRoundsUpAndErafAloneIsNotSubtracted) {
    inputs(2, 0.25, 0.25, 0.0, Value(0.0));
    tax(2, 10001, {{"Secured", 902.0}, {"EducationalRevenueAugmentationFund", 100.0}});
    ASSERT_EQ(run(), -1);
    EXPECT_EQ(at("TotPropTax"), "1002");
    EXPECT_EQ(at("TotSpEdPropTax"), "251");
    EXPECT_EQ(at("TotPropOtherSpEd"), "751");
    EXPECT_EQ(at("TotAllowERAF"), "-902");
}

// Param with a proration factor and the Preload row are required, unlike the CtyRevLmt and TaxMisc
// rows, whose absence counts as 0. Each case takes away just one of them, so the 0 can be traced
// to it.
TEST_F(CountyLocalRevenue, MissingInputsAnswerZero) {
    struct Case {
        const char* what;
        bool param;
        Value proration;
        bool preload;
    } cases[] = {
        {"no Param row", false, Value(0.9), true},
        {"Null proration factor", true, Value::null(), true},
        {"no Preload row", true, Value(0.9), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        if (c.param) insertRow(*db, "Param", {{"ProrationFactor", c.proration}}, std::nullopt);
        if (c.preload) insertRow(*db, "Preload", {{"LEA_TYPE", 2}, {"ROP", 0}, {"SpEdRatio", 0.1}, {"MiscTax", 0.0}}, std::nullopt);
        insertRow(*db, "CtyLocRev", {}, std::nullopt);
        EXPECT_EQ(run(), 0);
    }
    // The last case left a result row behind; a new database has none, and then there is nothing
    // to compute and the answer is -1 even without any inputs.
    TearDown();
    SetUp();
    EXPECT_EQ(run(), -1) << "an empty recordset";
}

}  // namespace

}  // namespace calc_county_local_revenue_test
