// NPS/LCI and skilled nursing facility rules, through the loaded validation engine: the figures of
// each provider or facility row entered, in pairs; errors only, no trap.
#include <gtest/gtest.h>

#include "engines/interface/convert.h"
#include "engines/interface/vb_error.h"
#include "support/validate_fixture.h"

namespace validate_nps_snf_test {

namespace {

using corvanta::testing::briefs;
using corvanta::testing::readErrorRows;
using corvanta::testing::ValidateFixture;

// The first five messages belong to rows of type 0, whose figures go in two pairs: ADA with
// tuition costs, and pupil count with related costs. kAgencyPupils is the one rule seen here for
// type 1.
constexpr const char* kNothing = "A-9 E ADA: Data must be entered in A-9 and A-10 or A-11 and A-12";
constexpr const char* kNoAda = "A-9 E ADA: If tuition costs are entered in A-10, you must enter ADA in A-9";
constexpr const char* kNoTuition = "A-10 E TutionCosts: If ADA is entered in A-9, you must enter tuition costs in A-10";
constexpr const char* kNoPupils =
    "A-11 E PupilCount: If related costs are entered in A-12, you must enter pupil count in A-11";
constexpr const char* kNoRelated =
    "A-12 E RelatedCosts: If pupil count is entered in A-11, you must enter related costs in A-12";
constexpr const char* kAgencyPupils = "A-11 E PupilCount: Data must be entered in A-11";

// Builds one provider row. The figures are SQL text, so a case can pass "NULL" as well as a
// number. The code is quoted here and serves to tell rows apart and to order them, while the fixed
// names reappear in the where clause of the error rows.
std::string provider(int type, const char* code, const char* ada, const char* tuition, const char* pupils,
                     const char* related) {
    return std::string("INSERT INTO SeNpsLci (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID,"
                       " SelpaLocation, NpsNpaTypeID, Code, LCILicenseNumber, Name, LCIName, ADA, TuitionCosts,"
                       " PupilCount, RelatedCosts) VALUES (2003, 2, 1, 61119, 0, 1, ") +
           std::to_string(type) + ", '" + code + "', 'LCI-9', 'Hill Academy', 'Elm House', " + ada + ", " + tuition +
           ", " + pupils + ", " + related + ");";
}

// Each row gives at most one error, even when more than one rule would fail.
TEST(ValidateNpsLci, EachProviderRowGetsItsFirstFailingRule) {
    struct Case {
        int type;
        const char *ada, *tuition, *pupils, *related;
        std::vector<std::string> expected;
    };
    // For type 0, tuition of 500 without ADA and related costs of 300 without pupils break both
    // pairs, yet only the ADA row is given. Filling the ADA in then brings out the pupil count
    // row. One complete pair is enough, and a Null ADA is not treated as a missing one. For type 1
    // only the pupil count matters: 5 ADA does not help a count of 0, while a Null count passes.
    const Case cases[] = {
        {0, "0", "0", "0", "0", {kNothing}},
        {0, "0", "500", "0", "0", {kNoAda}},
        {0, "2", "500", "0", "0", {}},
        {0, "0", "0", "3", "300", {}},
        {0, "0", "500", "0", "300", {kNoAda}},
        {0, "2", "0", "0", "0", {kNoTuition}},
        {0, "2", "500", "0", "300", {kNoPupils}},
        {0, "2", "500", "3", "0", {kNoRelated}},
        {0, "NULL", "500", "0", "0", {}},
        {1, "5", "0", "0", "0", {kAgencyPupils}},
        {1, "0", "900", "3", "0", {}},
        {1, "0", "0", "NULL", "0", {}},
    };
    for (const auto& c : cases) {
        ValidateFixture fx(provider(c.type, "P1", c.ada, c.tuition, c.pupils, c.related));
        auto errors = fx.validateTable("SeNpsLci");
        EXPECT_EQ(briefs(*errors), c.expected)
            << c.type << ": " << c.ada << ", " << c.tuition << ", " << c.pupils << ", " << c.related;
    }
}

// P1 and P2 are all zeros but of different types, so they fail under different rules and get the
// prefixes NPS and NPA. P3 has both pairs complete and must add no row, which leaves two.
TEST(ValidateNpsLci, RowsNameTheProviderAndTheInstitution) {
    ValidateFixture fx(provider(0, "P1", "0", "0", "0", "0") + provider(1, "P2", "0", "0", "0", "0") +
                       provider(0, "P3", "1", "10", "1", "10"));
    // Ordering by code fixes which provider each index below refers to.
    auto found = readErrorRows(*fx.validateTable("SeNpsLci", "ORDER BY Code"));
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].whereClause, "NPS - Hill Academy\\Elm House");
    EXPECT_EQ(found[0].caption, "ADA");
    EXPECT_EQ(found[1].whereClause, "NPA - Hill Academy\\Elm House");
    EXPECT_EQ(found[1].caption, "Pupil Count");
    for (const auto& row : found) EXPECT_EQ(row.keys(), "2003/2/1/61119/0");

    // A provider without a type is an agency; a missing name counts as empty text.
    auto rows = fx.rows("SELECT FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, NULL AS NpsNpaTypeID,"
                        " NULL AS Name, LCIName, ADA, TuitionCosts, PupilCount, RelatedCosts FROM SeNpsLci"
                        " WHERE Code = 'P1'");
    // The rule set is found by its name in capitals too. P1 was saved as type 0 and would fail
    // with the A-9 message, but the Null type in this query moves it to the agency rule.
    found = readErrorRows(*fx.validate("SENPSLCI", *rows));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].brief(), kAgencyPupils);
    EXPECT_EQ(found[0].whereClause, "NPA - \\Elm House");
}

// A facility fails only when all four figures are 0. Any single figure above zero is enough, and a
// Null ADA beside three zeros passes as well.
TEST(ValidateSnf, AFacilityNeedsOneFigure) {
    struct Case {
        const char *ada, *costs, *students, *related;
        bool fails;
    };
    const Case cases[] = {
        {"0", "0", "0", "0", true},   {"0.5", "0", "0", "0", false}, {"0", "100", "0", "0", false},
        {"0", "0", "2", "0", false},  {"0", "0", "0", "40", false},  {"NULL", "0", "0", "0", false},
    };
    for (const auto& c : cases) {
        ValidateFixture fx(std::string("INSERT INTO SeSnf VALUES (2003, 2, 1, 61119, 0, 'SNF-77', 'Sunrise Care', ") +
                           c.ada + ", " + c.costs + ", " + c.students + ", " + c.related + ", NULL);");
        auto found = readErrorRows(*fx.validateTable("SeSnf"));
        // This ASSERT ends the whole test at the first wrong count, so later facilities are not
        // tried. It also guards the index used below.
        ASSERT_EQ(found.size(), c.fails ? 1u : 0u) << c.ada << c.costs << c.students << c.related;
        if (!c.fails) continue;
        EXPECT_EQ(found[0].brief(), "A-7 E ADA: Data must be entered in A-7 and A-8 or A-9 and A-10");
        EXPECT_EQ(found[0].whereClause, "Sunrise Care / SNF-77");
        EXPECT_EQ(found[0].keys(), "2003/2/1/61119/0");
        EXPECT_EQ(found[0].lineName2, "A-007");
    }
}

// The query leaves out RelatedCosts. The missing column reaches the caller as a VbError, and not
// as an error row like the trap other rule sets give.
TEST(ValidateNpsLci, AMissingColumnEndsTheCallAndEmptyFormsPass) {
    ValidateFixture fx(provider(0, "P1", "0", "0", "0", "0"));
    auto rows = fx.rows("SELECT FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, NpsNpaTypeID, Name,"
                        " LCIName, ADA, TuitionCosts, PupilCount FROM SeNpsLci");
    EXPECT_THROW(fx.validate("SeNpsLci", *rows), corvanta::VbError);
    // The table does hold a row here. It is the filter that leaves nothing to check, and an empty
    // selection passes.
    EXPECT_EQ(fx.validateTable("SeNpsLci", "WHERE FISCAL_YEAR = 1990")->recordCount(), 0);
    EXPECT_EQ(fx.validateTable("SeSnf")->recordCount(), 0);
}

}  // namespace

}  // namespace validate_nps_snf_test
