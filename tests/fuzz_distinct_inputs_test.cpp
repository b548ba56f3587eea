// How the fuzz harnesses tell an input they have had from a new one, so that the counts of the
// certified import's summary are of inputs, not of runs: built here without fuzzing, as the
// harnesses use it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "interchange/fuzz/fuzz_distinct_inputs.h"

namespace fuzz_distinct_inputs_test {

using namespace corvanta::fuzzing;

namespace {

bool hadBefore(const std::string& input) {
    return hadInputBefore(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}

// Inputs in the order a run gives them, as libFuzzer repeats them: again at once for its leak
// check, and later from a mutation.
TEST(FuzzDistinctInputs, ARepeatIsKnownAndEveryOtherInputIsNew) {
    struct Case {
        std::string input;
        bool had;
    };
    const Case cases[] = {
        {"abc", false},
        {"abc", true},  // the leak check's second run
        {"abd", false},
        {"ab", false},  // a shorter input with the same start
        {"", false},
        {"", true},
        {std::string("\0", 1), false},  // a zero byte is no empty input
        {std::string("\0\0", 2), false},
        {std::string("\0", 1), true},
        {"abc", true},  // a mutation that gives back an earlier input
        {"cba", false},
    };
    std::size_t distinct = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.input + "\" (" + std::to_string(c.input.size()) + " bytes)");
        EXPECT_EQ(hadBefore(c.input), c.had);
        distinct += !c.had;
        EXPECT_EQ(distinctCount, distinct);
    }
    EXPECT_FALSE(distinctTableFull());
}

// Once the table holds as many inputs as it keeps, a new input is taken as new without being kept
// (the summary then says its repeats were looked for among the first inputs only), and a repeat of
// one it kept is still known.
TEST(FuzzDistinctInputs, AFullTableTakesLaterInputsAsNew) {
    ASSERT_FALSE(hadBefore("first"));
    std::uint64_t n = 0;
    while (distinctCount < kDistinctKept) {
        ++n;
        ASSERT_FALSE(hadInputBefore(reinterpret_cast<const std::uint8_t*>(&n), sizeof n)) << n;
    }
    EXPECT_TRUE(distinctTableFull());
    EXPECT_EQ(distinctCount, kDistinctKept);
    EXPECT_FALSE(hadBefore("later"));
    EXPECT_FALSE(hadBefore("later")) << "not kept: counted again";
    EXPECT_EQ(distinctCount, kDistinctKept);
    EXPECT_TRUE(hadBefore("first"));
    EXPECT_TRUE(hadInputBefore(reinterpret_cast<const std::uint8_t*>(&n), sizeof n));
}

}  // namespace
}  // namespace fuzz_distinct_inputs_test
