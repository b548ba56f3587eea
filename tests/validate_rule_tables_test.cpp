// The walker of rule tables with tables made at run time, as a rule set made per track or per
// call would make them: a table copied for one check, freed, and made again in the same place
// gives the same error rows as the first time. The walker is reached directly, since every rule
// table of the engine itself lives as long as the library.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engines/interface/database.h"
#include "engines/validate/error_recordset.h"
#include "engines/validate/row_rules.h"
#include "support/temp_dir.h"

namespace validate_rule_tables_test {

namespace {

using namespace corvanta;
using namespace corvanta::validate;

constexpr ErrorLine kLine{"A", "1", "A", "E", "NAME", "Name"};

RowRule nameIs(const char* name) {
    return RowRule{kLine, {{"NAME", Cmp::Eq, Operand::constant(Value(name))}, {"N", Cmp::Gt, Number(0)}},
                   std::string("The name is ") + name};
}

// One row of a district named A with a positive figure, as its table's query hands it over.
struct OneRow {
    corvanta::testing::TempDir dir;
    std::shared_ptr<Database> db = Database::create(dir.file("rules.db"));
    std::unique_ptr<Recordset> row;
    OneRow() {
        db->executeScript(
            "CREATE TABLE T (FISCAL_YEAR INTEGER, PERIOD_ID INTEGER, COUNTY_ID INTEGER, SCHOOL_DISTRICT_ID INTEGER,"
            " SCHOOL_ID INTEGER, NAME TEXT, N DOUBLE); INSERT INTO T VALUES (2003, 2, 7, 10001, 0, 'A', 5)");
        row = db->query("SELECT * FROM T");
    }
    int errorRows(const std::vector<RowRule>& rules) {
        auto errors = OpenErrorRecordset();
        row->moveFirst();
        CheckRow(*row, *errors, rules, Walk::AllRules);
        return errors->recordCount();
    }
};

TEST(RuleTables, ATableMadeAgainWhereAFreedOneLayChecksAsTheFirstTime) {
    OneRow data;
    const std::vector<RowRule> made = {nameIs("B"), nameIs("C")};
    std::vector<RowRule> rules;
    rules.reserve(made.size());  // the rules of every copy below lie at one address
    rules.assign(made.begin(), made.end());
    EXPECT_EQ(data.errorRows(rules), 0);

    // The copy's rules are freed, and their terms' memory taken by terms of other meaning (a rule
    // that does fail on the row) before the same rules are copied into the same place again.
    rules.clear();
    const RowRule failing = nameIs("A");
    std::vector<std::vector<Term>> elsewhere;
    for (int i = 0; i < 8; ++i) elsewhere.push_back(failing.when);
    rules.assign(made.begin(), made.end());
    EXPECT_EQ(data.errorRows(rules), 0);
    EXPECT_EQ(data.errorRows(made), 0);
    EXPECT_EQ(data.errorRows({failing}), 1);
}

// Two tables of one size, walked over rows of one shape, that differ in their first rule alone:
// each checks as itself, since a prepared table is known again by every rule's serial.
TEST(RuleTables, TablesThatDifferInTheirFirstRuleEachCheckAsThemselves) {
    OneRow data;  // its figure N is 5
    auto nAbove = [](double floor) { return RowRule{kLine, {{"N", Cmp::Gt, Number(floor)}}, "N is too large"}; };
    const RowRule shared = nAbove(100);
    const std::vector<RowRule> passing = {nAbove(10), shared};
    const std::vector<RowRule> failing = {nAbove(0), shared};
    EXPECT_EQ(data.errorRows(passing), 0);
    EXPECT_EQ(data.errorRows(failing), 1);
    EXPECT_EQ(data.errorRows(passing), 0);
}

}  // namespace

}  // namespace validate_rule_tables_test
