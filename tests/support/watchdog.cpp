#include "support/watchdog.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

namespace corvanta::testing {

namespace {

using Clock = std::chrono::steady_clock;

// What the watchdog tells; never destroyed, since the watchdog thread may outlive the statics.
struct Watch {
    std::mutex lock;
    const Clock::time_point started = Clock::now();
    struct Wait {
        std::string what;
        Clock::time_point since;
    };
    std::vector<Wait> waits;  // the waits under way, innermost last
    Wait last;                // the last wait that ended
    Clock::time_point lastEnded;
};
Watch& watch() {
    static Watch* w = new Watch;
    return *w;
}

double secondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

[[noreturn]] void tellAndAbort(double limit) {
    Watch& w = watch();
    std::unique_lock<std::mutex> hold(w.lock, std::try_to_lock);  // a lock held for ever tells all the same
    std::string text = "\nTime limit: the test program ran " + std::to_string(int(secondsSince(w.started))) +
                       " s of its limit of " + std::to_string(int(limit)) + " s, ";
    // GoogleTest answers this under its own lock, from any thread.
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    text += test ? "in the test " + std::string(test->test_suite_name()) + "." + test->name() + ".\n" : "between tests.\n";
    if (!w.waits.empty()) {
        for (auto wait = w.waits.rbegin(); wait != w.waits.rend(); ++wait)
            text += (wait == w.waits.rbegin() ? "It was waiting for " : "  within the wait for ") + wait->what +
                    " (for " + std::to_string(int(secondsSince(wait->since))) + " s).\n";
    } else if (!w.last.what.empty()) {
        text += "No wait of the tests' support was under way; the last was for " + w.last.what + ", which ended " +
                std::to_string(int(secondsSince(w.lastEnded))) + " s ago.\n";
    } else {
        text += "No wait of the tests' support had begun.\n";
    }
    std::fflush(stdout);
    std::fputs(text.c_str(), stderr);
    std::fflush(stderr);
    std::abort();
}

}  // namespace

void startWatchdog() {
    (void)watch();
    const char* given = std::getenv("CORVANTA_TEST_TIME_LIMIT");
    const double limit = given ? std::atof(given) : 0;
    if (limit <= 0) return;
    // Nine tenths of the limit: the text is written and the process ended before ctest kills it.
    const auto fire = watch().started + std::chrono::milliseconds(static_cast<long long>(limit * 900));
    std::thread([fire, limit] {
        std::this_thread::sleep_until(fire);
        tellAndAbort(limit);
    }).detach();
}

WaitingFor::WaitingFor(std::string what) {
    std::lock_guard<std::mutex> hold(watch().lock);
    watch().waits.push_back({std::move(what), Clock::now()});
}

WaitingFor::~WaitingFor() {
    std::lock_guard<std::mutex> hold(watch().lock);
    if (watch().waits.empty()) return;
    watch().last = std::move(watch().waits.back());
    watch().lastEnded = Clock::now();
    watch().waits.pop_back();
}

bool waitFor(const std::string& what, const std::function<bool()>& done, int timeoutMs) {
    WaitingFor waiting(what);
    return QTest::qWaitFor(done, timeoutMs);
}

}  // namespace corvanta::testing
