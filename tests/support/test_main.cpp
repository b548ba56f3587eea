// The main of every test program: GoogleTest's own, with the watchdog of the time limit.
#include <gtest/gtest.h>

#include "support/watchdog.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    corvanta::testing::startWatchdog();
    return RUN_ALL_TESTS();
}
