// Binding the engines of a fiscal year and period from ComponentConfiguration, and the calculation call.
#include <gtest/gtest.h>

#include "core/engine_binding.h"
#include "engines/interface/convert.h"
#include "support/program_db_fixture.h"

namespace engine_binding_test {

using namespace corvanta;

namespace {

// Each test changes the configuration in the fixture's program database, then calls
// ComponentStatus, which leaves the two engine identifiers for the tests to read and for Calculate
// to use.
class EngineBindingTest : public corvanta::testing::ProgramDbFixture {
protected:
    // Existing rows of the period are deleted before the new ones go in, so an empty list leaves
    // that period with no engine at all. Rows of the other periods stay.
    void configure(const std::vector<std::pair<int, std::string>>& rows, int period = 2) {
        exec("DELETE FROM ComponentConfiguration WHERE Fiscal_Year = 2003 AND Period_ID = ?", {Value(int32_t(period))});
        for (const auto& [type, name] : rows)
            exec("INSERT INTO ComponentConfiguration (ComponentTypeID, ComponentName, Fiscal_Year, Period_ID) "
                 "VALUES (?, ?, 2003, ?)",
                 {Value(int32_t(type)), Value(name), Value(int32_t(period))});
    }
};

TEST_F(EngineBindingTest, TheDemoConfigurationBindsBothEnginesForEveryPeriod) {
    for (int period : {1, 2, 3}) EXPECT_TRUE(ComponentStatus(2003, period)) << period;
    EXPECT_EQ(gValidateProgID(), "Quillon.clsValidate");
    EXPECT_EQ(gCalculateProgID(), "Brastel.clsCalculate");
    EXPECT_TRUE(messages->log().empty());
}

TEST_F(EngineBindingTest, ConfigurationProblemsAreListedInOneBox) {
    // The short names keep the case table readable, and the rows in it must use the same type
    // numbers as the demo database.
    constexpr int V = 1, C = 2;  // ComponentTypeID of Validate and Calculate in the demo state
    struct Case {
        const char* what;
        std::vector<std::pair<int, std::string>> rows;
        const char* text;
        const char* validateId;
        const char* calculateId;
    };
    const Case cases[] = {
        {"validation only", {{V, "Quillon"}}, "No Calculation Component defined in database\r", "Quillon.clsValidate", ""},
        {"no rows", {}, "No Validation Component defined in database\rNo Calculation Component defined in database\r", "", ""},
        {"names with blanks around them", {{V, " Nowhere "}, {C, "Brastel "}}, " Nowhere  not present\r",
         "Nowhere.clsValidate", "Brastel.clsCalculate"},
        {"the engines swapped", {{V, "Brastel"}, {C, "Quillon"}}, "Brastel not present\rQuillon not present\r",
         "Brastel.clsValidate", "Quillon.clsCalculate"},
        {"a name that is no identifier", {{V, "../Quillon"}, {C, "Brastel"}}, "../Quillon not present\r",
         "../Quillon.clsValidate", "Brastel.clsCalculate"},
    };
    // Every case rewrites period 2 completely, so no case depends on the one before it.
    for (const auto& c : cases) {
        configure(c.rows);
        messages->clear();
        EXPECT_FALSE(ComponentStatus(2003, 2)) << c.what;
        // A size of 1 shows that two problems share one box, each ended by its own carriage
        // return. The assertion also guards the calls of last() below.
        ASSERT_EQ(messages->log().size(), 1u) << c.what;
        EXPECT_EQ(messages->last().text, c.text) << c.what;
        EXPECT_EQ(messages->last().icon, MsgIcon::Exclamation) << c.what;
        // The identifiers are set even when the status is false. For " Nowhere " the message keeps
        // the blanks, while the identifier is trimmed to "Nowhere.clsValidate".
        EXPECT_EQ(gValidateProgID(), c.validateId) << c.what;
        EXPECT_EQ(gCalculateProgID(), c.calculateId) << c.what;
    }
}

TEST_F(EngineBindingTest, UnreadableConfigurationIsAnUnknownError) {
    // Without this table the lookup itself fails, which is a different path from a lookup that
    // finds no rows.
    exec("DROP TABLE ComponentType");
    EXPECT_FALSE(ComponentStatus(2003, 1));
    // rfind with position 0 tests for a prefix only; the rest of the message is the database's own
    // error text.
    EXPECT_EQ(messages->last().text.rfind("Unknown Error in ComponentStatus - ", 0), 0u) << messages->last().text;
}

TEST_F(EngineBindingTest, CalculateRunsTheBoundEngineOrSaysItCannot) {
    ASSERT_TRUE(ComponentStatus(2003, 2));
    auto rs = db().query("SELECT * FROM ATT_SD");
    EXPECT_TRUE(Calculate("NO_SUCH_CODE", *rs));  // nothing to do is done
    configure({});
    // Binding again with no rows empties the identifiers, so Calculate has nothing to create. Its
    // result is not needed here, and the box it raises is cleared before the real check.
    ComponentStatus(2003, 2);
    messages->clear();
    EXPECT_FALSE(Calculate("ATT_SD", *rs));
    EXPECT_EQ(messages->last().text, "Cannot create calculation object");
}

}  // namespace

}  // namespace engine_binding_test
