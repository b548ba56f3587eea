// The main of every test program: GoogleTest's own, with the watchdog of the time limit. A process
// whose cases all skipped themselves exits with the skip code (CORVANTA_TEST_SKIP_CODE), which
// ctest tells as not run; an area's program (CORVANTA_TEST_AREA, one process for many cases) that
// meets a skipped case fails, since ctest would count the skip as passed.
#include <cstdlib>
#include <iostream>

#include <gtest/gtest.h>

#include "support/test_environment.h"
#include "support/watchdog.h"

namespace {

void tellSkipped(const ::testing::UnitTest& unit) {
    for (int s = 0; s < unit.total_test_suite_count(); ++s) {
        const ::testing::TestSuite& suite = *unit.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const ::testing::TestInfo& info = *suite.GetTestInfo(t);
            if (!info.should_run() || !info.result()->Skipped()) continue;
            std::cout << "Not run: " << suite.name() << "." << info.name();
            const ::testing::TestResult& result = *info.result();
            for (int p = 0; p < result.total_part_count(); ++p)
                if (result.GetTestPartResult(p).skipped() && *result.GetTestPartResult(p).message())
                    std::cout << ": " << result.GetTestPartResult(p).message();
            std::cout << "\n";
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    corvanta::testing::useTheTestsOwnEnvironment();
    // Tests fork children that go on painting and opening databases. A thread of Qt's with GLib's
    // event dispatcher frees GLib's memory of the thread under GLib's lock after Qt has told it
    // ended, so a fork at that moment would leave the child waiting on that lock for ever: Qt's
    // threads other than the main one take Qt's own dispatcher, which keeps no such lock.
    ::setenv("QT_NO_THREADED_GLIB", "1", 0);
    ::testing::InitGoogleTest(&argc, argv);
    corvanta::testing::startWatchdog();
    const int rc = RUN_ALL_TESTS();
    const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
    if (rc != 0 || unit.skipped_test_count() == 0) return rc;
    tellSkipped(unit);
    if (std::getenv("CORVANTA_TEST_AREA")) {
        std::cout << "A case of this area's program skipped itself: ctest would count it passed. A file whose "
                     "cases can skip belongs in a program of its own (tests/CMakeLists.txt).\n";
        return 1;
    }
    return unit.successful_test_count() == 0 ? CORVANTA_TEST_SKIP_CODE : rc;
}
