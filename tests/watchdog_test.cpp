// The time limit of a test process: a test that runs past it is ended before ctest would kill it,
// naming itself and what the tests' support was waiting for (or had waited for last).
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "support/watchdog.h"

namespace watchdog_test {

using corvanta::testing::waitFor;
using corvanta::testing::WaitingFor;

// Each case's statement runs in a fresh process of this program (the watchdog starts with its
// main) under a limit of two seconds, and hangs there.
class Watchdog : public ::testing::Test {
protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        const char* given = std::getenv("CORVANTA_TEST_TIME_LIMIT");
        before_ = given ? given : "";
        had_ = given != nullptr;
        ::setenv("CORVANTA_TEST_TIME_LIMIT", "2", 1);
    }
    void TearDown() override {
        if (had_) ::setenv("CORVANTA_TEST_TIME_LIMIT", before_.c_str(), 1);
        else ::unsetenv("CORVANTA_TEST_TIME_LIMIT");
    }

private:
    std::string before_;
    bool had_ = false;
};

[[noreturn]] void hang() {
    for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
}

TEST_F(Watchdog, ATestPastItsLimitEndsNamingTheWaitUnderWay) {
    EXPECT_EXIT(
        {
            WaitingFor outer("the screen to open");
            waitFor("the box to take the input", [] { return false; }, 600000);
        },
        ::testing::KilledBySignal(SIGABRT),
        "Time limit: the test program ran [0-9]+ s of its limit of 2 s, in the test "
        "Watchdog.ATestPastItsLimitEndsNamingTheWaitUnderWay.\n"
        "It was waiting for the box to take the input \\(for [0-9]+ s\\).\n"
        "  within the wait for the screen to open \\(for [0-9]+ s\\).");
}

TEST_F(Watchdog, ATestPastItsLimitOutsideEveryWaitNamesTheLastWait) {
    EXPECT_EXIT(
        {
            { WaitingFor done("Xvfb to start"); }
            hang();
        },
        ::testing::KilledBySignal(SIGABRT),
        "in the test Watchdog.ATestPastItsLimitOutsideEveryWaitNamesTheLastWait.\n"
        "No wait of the tests' support was under way; the last was for Xvfb to start, which ended [0-9]+ s ago.");
    EXPECT_EXIT(hang(), ::testing::KilledBySignal(SIGABRT), "No wait of the tests' support had begun.");
}

}  // namespace watchdog_test
