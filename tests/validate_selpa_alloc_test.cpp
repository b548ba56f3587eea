// Special education tax and SELPA ADA allocation rules, through the loaded validation engine: the
// percentages add up to exactly 100, and the ADA shares to their totals, in decimal.
#include <gtest/gtest.h>

#include "engines/interface/convert.h"
#include "engines/interface/vb_error.h"
#include "support/validate_fixture.h"

namespace validate_selpa_alloc_test {

namespace {

using corvanta::testing::briefs;
using corvanta::testing::readErrorRows;
using corvanta::testing::ValidateFixture;

// These are in the layout of brief(): line, severity, field and message, without the column letter
// that described() prints.
constexpr const char* kPercentages = "A-1 E TaxPer: Sum of all Percentages must equal 100";
constexpr const char* kDistrictAda = "A-3 E DistADA: Sum of all A-3 must equal A-1";
constexpr const char* kAdaAdjust = "A-4 E ADAAdjust: Sum of all A-4 must equal A-2";

// Builds one row per percentage under the same form keys, numbered 1, 2, 3 in the SELPA column.
// The figures are SQL literals in text form, so "NULL" can be passed like a number.
std::string shares(const std::vector<const char*>& percentages) {
    std::string sql;
    int selpa = 1;
    for (const char* p : percentages)
        sql += "INSERT INTO SpedTaxAlloc VALUES (2003, 2, 1, 10017, 0, " + std::to_string(selpa++) + ", 'SELPA', " + p +
               ", NULL);";
    return sql;
}

TEST(ValidateSpEdTaxAlloc, PercentagesMustAddUpToExactly100) {
    struct Case {
        std::vector<const char*> percentages;
        bool fails;
    };
    // Both directions fail: 50 + 49.99 is a hundredth short and 60 + 50 is over. A Null share
    // switches the rule off, so 50, NULL and 10 pass although the known shares make only 60.
    const Case cases[] = {
        {{"33.3", "33.3", "33.4"}, false}, {{"50", "49.99"}, true}, {{"100"}, false},
        {{"60", "50"}, true},              {{"50", "NULL", "10"}, false},
        // Added up in double these give 99.99999999999999.
        {{"25.54", "25.09", "13.57", "35.8"}, false},
    };
    for (const auto& c : cases) {
        ValidateFixture fx(shares(c.percentages));
        auto found = readErrorRows(*fx.validateTable("SpedTaxAlloc", "ORDER BY RES_SCHOOL_DISTRICT_ID"));
        // The rule judges the whole set, so a failure gives one row however many shares there are.
        ASSERT_EQ(found.size(), c.fails ? 1u : 0u) << c.percentages.size() << " " << c.percentages[0];
        if (!c.fails) continue;
        EXPECT_EQ(found[0].brief(), kPercentages);
        EXPECT_EQ(found[0].caption, "Percentage of Tax Allocation");
        EXPECT_EQ(found[0].keys(), "2003/2/1/10017/0");
    }
    // No shares at all is not a sum of 0 that misses 100; an empty form reports nothing.
    ValidateFixture empty;
    EXPECT_EQ(empty.validateTable("SpedTaxAlloc")->recordCount(), 0);
}

// The two SELPA totals are repeated on each district's row, while the ADA share and the adjustment
// differ by district.
std::string allocation(const char* attCoe, const char* attCoeOp,
                       const std::vector<std::pair<const char*, const char*>>& districts) {
    std::string sql;
    int district = 1;
    for (const auto& [ada, adjust] : districts)
        sql += "INSERT INTO SelpaAdaAlloc VALUES (2003, 2, 1, 10017, 0, " + std::to_string(district++) +
               ", 'District', " + attCoe + ", " + attCoeOp + ", " + ada + ", " + adjust + ", NULL);";
    return sql;
}

TEST(ValidateSelpaAdaAlloc, DistrictSharesMustMatchTheSelpaTotalsInDecimal) {
    struct Case {
        const char *attCoe, *attCoeOp;
        std::vector<std::pair<const char*, const char*>> districts;
        // The A-3 error comes before the A-4 error when both totals are missed.
        std::vector<std::string> expected;
    };
    // The two sums are judged separately: with totals 10 and 0, shares of 4 + 5 miss A-1, but 0 +
    // 0 still matches A-2. In the hundredths case 4.01 + 6 is 10.01, above 10, and 1.25 + 1.24 is
    // 2.49, below 2.5, so one figure is over and the other under.
    const Case cases[] = {
        {"10", "0", {{"4", "0"}, {"6", "0"}}, {}},
        {"10", "0", {{"4", "0"}, {"5", "0"}}, {kDistrictAda}},
        {"10", "3", {{"4", "1"}, {"5", "1"}}, {kDistrictAda, kAdaAdjust}},
        {"10", "2.5", {{"10", "2.5"}}, {}},
        // Tenths that add up: 0.1 + 0.2 is 0.3 in decimal (in double it is 0.30000000000000004).
        {"0.3", "0", {{"0.1", "0"}, {"0.2", "0"}}, {}},
        {"0", "0.3", {{"0", "0.1"}, {"0", "0.2"}}, {}},
        {"12.7", "1.1", {{"3.3", "0.7"}, {"4.1", "0.2"}, {"5.3", "0.2"}}, {}},
        // Still no tolerance: a tenth short is an error, and so is a hundredth either way.
        {"0.3", "0.3", {{"0.1", "0.1"}, {"0.1", "0.1"}}, {kDistrictAda, kAdaAdjust}},
        {"10", "2.5", {{"4.01", "1.25"}, {"6", "1.24"}}, {kDistrictAda, kAdaAdjust}},
        {"125.37", "3.02", {{"100.2", "2"}, {"25.16", "1.03"}}, {kDistrictAda, kAdaAdjust}},
        {"125.37", "3.02", {{"100.2", "2"}, {"25.17", "1.02"}}, {}},
    };
    for (const auto& c : cases) {
        ValidateFixture fx(allocation(c.attCoe, c.attCoeOp, c.districts));
        auto errors = fx.validateTable("SelpaAdaAlloc", "ORDER BY RES_SCHOOL_DISTRICT_ID");
        const auto found = readErrorRows(*errors);
        EXPECT_EQ(briefs(*errors), c.expected) << c.attCoe << " " << c.attCoeOp;
        for (const auto& row : found) EXPECT_EQ(row.keys(), "2003/2/1/10017/0");
    }
}

TEST(ValidateSelpaAdaAlloc, ANullFigureEndsTheCallAndEmptyFormsPass) {
    // A Null is tried in each kind of figure: a district's ADA, a SELPA total and a district's
    // adjustment. Unlike the tax percentages, where a Null silences the rule, here it raises an
    // error that leaves the call, so the caller gets no recordset.
    for (const auto& sql : {allocation("10", "0", {{"4", "0"}, {"NULL", "0"}}), allocation("NULL", "0", {{"4", "0"}}),
                            allocation("10", "0", {{"4", "0"}, {"6", "NULL"}})}) {
        ValidateFixture fx(sql);
        EXPECT_THROW(fx.validateTable("SelpaAdaAlloc"), corvanta::VbError) << sql;
    }
    ValidateFixture empty;
    EXPECT_EQ(empty.validateTable("SelpaAdaAlloc")->recordCount(), 0);
}

}  // namespace

}  // namespace validate_selpa_alloc_test
