#pragma once
// The time limit of a test process. ctest gives each test a limit (its TIMEOUT, passed on as
// CORVANTA_TEST_TIME_LIMIT, in seconds); shortly before it, at nine tenths, the watchdog that the
// tests' main starts writes the running test's name and what the tests' support was waiting for,
// then aborts: a test that hangs fails, saying where, before ctest kills it without a word.
// Without CORVANTA_TEST_TIME_LIMIT (a program run by hand) there is no limit.
#include <functional>
#include <string>

namespace corvanta::testing {

// Starts the watchdog once GoogleTest is initialised (the tests' main does).
void startWatchdog();

// What the test waits for, from construction to destruction; the watchdog names it should the
// limit come meanwhile, or as the last wait where it comes after. The wait helpers of the tests'
// support mark their waits so: "Xvfb to name its display".
class WaitingFor {
public:
    explicit WaitingFor(std::string what);
    ~WaitingFor();
    WaitingFor(const WaitingFor&) = delete;
    WaitingFor& operator=(const WaitingFor&) = delete;
};

// QTest::qWaitFor, marked as waiting for `what`.
bool waitFor(const std::string& what, const std::function<bool()>& done, int timeoutMs);

}  // namespace corvanta::testing
