// Infant funding rules, through the loaded validation engine, on the saved entitlement,
// allocation and transfer rows of one SELPA administrative unit.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "engines/interface/convert.h"
#include "support/validate_fixture.h"

namespace validate_infant_funding_test {

namespace {

using corvanta::testing::briefs;
using corvanta::testing::readErrorRows;
using corvanta::testing::ValidateFixture;

// The expected rows are written in the text form that briefs gives: the form line, the letter E,
// the column name and the message. Cases compare these strings whole, so a change in wording,
// spacing or column name fails the test just as a wrong rule would.
constexpr const char* kNoAllocation = "B-1 E InSeSDC1: Allocation must have at least one record";
// This rule stands on the same line and column name as kAllocated, A-5 InAllocTotal. Only the
// message tells the two apart, and both rows carry the caption "Total".
constexpr const char* kOperated =
    "A-5 E InAllocTotal: Sum of Operated Units of all records of Allocation must be equal to Total Operated of "
    "Infant Funding";
constexpr const char* kJustify = "D-1 E Justification: Justification must be filled";
constexpr const char* kCertificated =
    "A-6 E InDTSCert: Sum of DIS FTE Certificated Of Allocation must be equal to DIS FTE Certificated of Infant Funding";
constexpr const char* kClassified =
    "A-7 E InDTSClass: Sum of DIS FTE Classified of Allocation must be equal to DIS FTE Classified of Infant Funding";
constexpr const char* kAllocated =
    "A-5 E InAllocTotal: Sum of Allocated Units (B-1 to B-6) of all records of allocation must be equal to Total "
    "Allocated of Infant Funding + (Sum of Transfer In - Sum of Transfer Out) of all records of Transfer";
// The row given when the rules break off part way. Rows found before the break are kept, so a case
// may expect kOperated followed by kTrap, while the rules after the break give nothing.
constexpr const char* kTrap = "A-1 E InfantFunding: Unexpected Error generated in Rule Validation Engine";

using Columns = std::map<std::string, std::string>;

// Builds one INSERT from a column map taken by value, so the key columns can be added without
// touching the caller's row. Since emplace does not replace an existing entry, a key already set
// in the map would win over the default. Values are pasted in as SQL text: "NULL" stays bare, and
// a string has to bring its own quotes, as in "'Two classes merged'".
std::string insert(const std::string& table, int period, Columns columns) {
    columns.emplace("FISCAL_YEAR", "2003");
    columns.emplace("PERIOD_ID", std::to_string(period));
    columns.emplace("COUNTY_ID", "1");
    columns.emplace("SCHOOL_DISTRICT_ID", "10017");
    columns.emplace("SCHOOL_ID", "0");
    std::string names, values;
    // Names and values are gathered in one pass over the same sorted map, which keeps each value
    // under its own column whatever order the row was written in.
    for (const auto& [name, value] : columns) {
        names += (names.empty() ? "" : ", ") + name;
        values += (values.empty() ? "" : ", ") + value;
    }
    return "INSERT INTO " + table + " (" + names + ") VALUES (" + values + ");";
}

// A unit whose figures agree at P-2: 10 units allocated, 3 received, 1 sent, 12 allocated to two
// members who operate 3; DIS staff 1.5 certificated and 2 classified; nothing redistributed.
struct Unit {
    // Written to every row of the unit, and also to the key row that check passes in, so a case
    // that changes it moves the whole unit to the other period.
    int period = 2;
    // The pairs InAlloc and InOp are equal here, which is what keeps the justification rule quiet.
    // Map keys are case-sensitive: a case must repeat a column's spelling exactly, or it adds
    // another column to the INSERT instead of replacing the value.
    Columns main = {{"InAllocSDC1", "2"}, {"InOpSDC1", "2"},   {"InAllocSDC2", "1"}, {"InOpSDC2", "1"},
                    {"InAllocRs", "0"},   {"InOpRs", "0"},     {"InAllocDIS", "0"},  {"InOpDIS", "0"},
                    {"InAllocTotal", "10"}, {"InOpTotal", "3"}, {"InDTSCert", "1.5"}, {"InDTSClass", "2"}};
    // The first member is allocated 7 units and operates 2. The second is allocated 2 + 1 + 1 +
    // 0.5 + 0.5 = 5 and operates 1. That gives sums of 12 and 3, and staff sums of 1 + 0.5 = 1.5
    // and 2 + 0 = 2.
    std::vector<Columns> members = {
        {{"SelpaAUDist", "61119"}, {"P2AllocSDC1Se", "7"}, {"P2AllocSDC2Se", "0"}, {"P2AllocSDC1NSe", "0"},
         {"P2AllocSDC2Nse", "0"}, {"P2AllocResSplt", "0"}, {"P2AllocDIS", "0"}, {"P2AllocSDC1SeOp", "2"},
         {"P2AllocSDC2SeOp", "0"}, {"P2AllocSDC1NSeOp", "0"}, {"P2AllocSDC2NseOp", "0"}, {"P2AllocResSpltOp", "0"},
         {"P2AllocDISOp", "0"}, {"InDTSCert", "1"}, {"InDTSClass", "2"}},
        {{"SelpaAUDist", "61120"}, {"P2AllocSDC1Se", "2"}, {"P2AllocSDC2Se", "1"}, {"P2AllocSDC1NSe", "1"},
         {"P2AllocSDC2Nse", "0.5"}, {"P2AllocResSplt", "0.5"}, {"P2AllocDIS", "0"}, {"P2AllocSDC1SeOp", "0"},
         {"P2AllocSDC2SeOp", "1"}, {"P2AllocSDC1NSeOp", "0"}, {"P2AllocSDC2NseOp", "0"}, {"P2AllocResSpltOp", "0"},
         {"P2AllocDISOp", "0"}, {"InDTSCert", "0.5"}, {"InDTSClass", "0"}}};
    // TrType 1 is a transfer in and 2 a transfer out. The rows give 2 + 1 = 3 in and 1 out, so the
    // allocated total of 10 becomes 10 + 3 - 1 = 12, the sum of the members' allocations.
    std::vector<Columns> transfers = {
        {{"SelpaAU", "20001"}, {"SelpaDist", "61119"}, {"TrType", "1"}, {"TrSDC1", "2"}, {"TrSDC2", "1"},
         {"TrRs", "0"}, {"TrDIS", "0"}},
        {{"SelpaAU", "20002"}, {"SelpaDist", "61120"}, {"TrType", "2"}, {"TrSDC1", "0"}, {"TrSDC2", "0"},
         {"TrRs", "1"}, {"TrDIS", "0"}}};
    // When false, sql leaves out the entitlement row but still writes the allocation and transfer
    // rows.
    bool saved = true;

    std::string sql() const {
        std::string out = saved ? insert("InfantFunding", period, main) : "";
        for (const auto& m : members) out += insert("InfantFundingAllocation", period, m);
        for (const auto& t : transfers) out += insert("InfantFundingTransfer", period, t);
        return out;
    }
};

// Saves the unit in a fresh database, runs the rule set on it and returns the error rows as text
// in the order they were found. The key row is selected from literals and not from the table, so
// there is still a row to pass in when the unit has no saved entitlement.
std::vector<std::string> check(const Unit& unit) {
    ValidateFixture fx(unit.sql());
    fx.neighbourKeys = ValidateFixture::kRuleNeighbours;
    // The screen hands over its entitlement row; the rule set reads only its keys.
    auto rows = fx.rows("SELECT 2003 AS Fiscal_Year, " + std::to_string(unit.period) +
                        " AS Period_ID, 1 AS County_ID, 10017 AS School_District_ID, 0 AS School_ID");
    return briefs(*fx.validate("InfantFunding", *rows));
}

TEST(ValidateInfantFunding, TheUnitsFiguresAgreeOrEachRuleGivesItsRow) {
    struct Case {
        const char* what;
        // Edits a freshly built, agreeing unit, so each case states just what departs from
        // agreement.
        std::function<void(Unit&)> change;
        std::vector<std::string> expected;
    };
    // Some figures behind the one-line cases: a first transfer of 3 + 1 = 4 in makes the expected
    // total 10 + 4 - 1 = 13 against 12 allocated. A Null in the second member's units makes that
    // row's whole sum Null, so its 5 units drop out and 7 remain against 12. In period 1 the
    // filled P2 columns are not read, so both unit rules fail, while the staff counts, whose
    // columns name no period, still agree.
    const Case cases[] = {
        {"agreeing figures", [](Unit&) {}, {}},
        {"no allocation rows", [](Unit& u) { u.members.clear(); },
         {kNoAllocation, kOperated, kCertificated, kClassified, kAllocated}},
        {"operated total differs", [](Unit& u) { u.main["InOpTotal"] = "3.5"; }, {kOperated}},
        {"both totals differ, operated first",
         [](Unit& u) {
             // 4 differs from the 3 units operated, and 11 + 3 - 1 = 13 differs from the 12
             // allocated. The expected list also fixes the order of the two rows.
             u.main["InOpTotal"] = "4";
             u.main["InAllocTotal"] = "11";
         },
         {kOperated, kAllocated}},
        {"certificated staff differ", [](Unit& u) { u.main["InDTSCert"] = "1.25"; }, {kCertificated}},
        {"classified staff differ", [](Unit& u) { u.main["InDTSClass"] = "3"; }, {kClassified}},
        {"a Null allocated total passes", [](Unit& u) { u.main["InAllocTotal"] = "NULL"; }, {}},
        {"transfers in add, out subtract",
         [](Unit& u) { u.transfers[0]["TrSDC1"] = "3"; }, {kAllocated}},
        {"an allocation row with one Null unit adds nothing to that total",
         [](Unit& u) { u.members[1]["P2AllocDIS"] = "NULL"; }, {kAllocated}},
        {"period 1 sums the P-1 columns", [](Unit& u) { u.period = 1; }, {kOperated, kAllocated}},
        {"redistributed without justification",
         [](Unit& u) {
             // One unit is operated against none allocated in the Rs pair, which counts as
             // redistribution. The total and the first member's units rise by one as well, so 2 +
             // 1 + 1 = 4 still agrees and only the justification is left to fail. Three spaces
             // count as not filled.
             u.main["InOpRs"] = "1";
             u.main["InOpTotal"] = "4";
             u.members[0]["P2AllocResSpltOp"] = "1";
             u.main["Justification"] = "'   '";
         },
         {kJustify}},
        {"redistributed with a justification",
         [](Unit& u) {
             u.main["InOpRs"] = "1";
             u.main["InOpTotal"] = "4";
             u.members[0]["P2AllocResSpltOp"] = "1";
             u.main["Justification"] = "'Two classes merged'";
         },
         {}},
        {"redistributed, Null justification",
         [](Unit& u) {
             // Justification is never put in the map, so the INSERT does not name it and it stays
             // Null. A Null text passes where a blank one fails.
             u.main["InOpRs"] = "1";
             u.main["InOpTotal"] = "4";
             u.members[0]["P2AllocResSpltOp"] = "1";
         },
         {}},
        {"nothing redistributed, blank justification", [](Unit& u) { u.main["Justification"] = "''"; }, {}},
        {"a Null pair is no redistribution",
         [](Unit& u) {
             // Null against 0 is not taken as a difference, so even the empty justification below
             // raises no row.
             u.main["InAllocRs"] = "NULL";
             u.main["Justification"] = "''";
         },
         {}},
        {"no saved entitlement row: rules 1 and 2, then the trap",
         [](Unit& u) { u.saved = false; }, {kOperated, kTrap}},
        {"a Null operated total cannot become decimal", [](Unit& u) { u.main["InOpTotal"] = "NULL"; }, {kTrap}},
        {"a Null certificated count cannot become decimal",
         [](Unit& u) { u.main["InDTSCert"] = "NULL"; }, {kTrap}},
    };
    for (const auto& c : cases) {
        Unit unit;
        c.change(unit);
        // The whole list is compared, so a missing, extra or reordered row fails the case. EXPECT
        // lets the remaining cases run.
        EXPECT_EQ(check(unit), c.expected) << c.what;
    }
}

// With no members the same five rules fail as in the "no allocation rows" case. Each row,
// including the one on the allocation line, must carry the unit's own keys.
TEST(ValidateInfantFunding, RowsCarryTheKeysOfTheFirstRow) {
    Unit unit;
    unit.members.clear();
    ValidateFixture fx(unit.sql());
    fx.neighbourKeys = ValidateFixture::kRuleNeighbours;
    auto found = readErrorRows(*fx.validateTable("InfantFunding"));
    // ASSERT ends the test here on a wrong count, before the fixed indexes below could reach past
    // the end.
    ASSERT_EQ(found.size(), 5u);
    for (const auto& row : found) {
        EXPECT_EQ(row.keys(), "2003/2/1/10017/0");
        EXPECT_EQ(textOf(row.formNo), "102");
    }
    EXPECT_EQ(found[0].lineName2, "B-001");
    EXPECT_EQ(found[0].caption, "Allocation");
    EXPECT_EQ(found[1].caption, "Total");
    EXPECT_EQ(found[4].caption, "Total");
}

// SDC2 is operated at 2 against 1 allocated, which calls for a justification. The second member's
// operated units rise to 2 with it, so 2 + 2 = 4 matches the total and the justification row
// stands alone.
TEST(ValidateInfantFunding, TheJustificationRowStandsOnLineD1) {
    Unit unit;
    unit.main["InOpSDC2"] = "2";
    unit.main["InOpTotal"] = "4";
    unit.members[1]["P2AllocSDC2SeOp"] = "2";
    unit.main["Justification"] = "''";
    ValidateFixture fx(unit.sql());
    fx.neighbourKeys = ValidateFixture::kRuleNeighbours;
    auto found = readErrorRows(*fx.validateTable("InfantFunding"));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].lineName, "D-1");
    EXPECT_EQ(found[0].lineName2, "D-001");
    EXPECT_EQ(found[0].caption, "Justification for redistribution of Units");
    // With no entitlement row to pass in, nothing is checked. This differs from the unsaved case
    // above, where a key row is still handed over and the trap follows.
    ValidateFixture empty;
    EXPECT_EQ(empty.validateTable("InfantFunding")->recordCount(), 0);
}

}  // namespace

}  // namespace validate_infant_funding_test
