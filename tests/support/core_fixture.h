#pragma once
// Fixture of the shared-services tests: a QApplication, a temporary program folder and settings
// store, a fresh global context, the scripted message service and a pause that does not wait.
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QRect>
#include <gtest/gtest.h>

#include "support/message_script.h"
#include "support/temp_dir.h"

namespace corvanta::testing {

QApplication& qtApp();
// The screens the offscreen platform shows, in place of the one laptop screen of 1366 by 768: for a
// test program of its own, set before its application starts (before the first qtApp()). Called
// while it runs, it plugs in the screens that are new and unplugs those left out, as the window
// system does.
void useOffscreenScreens(const std::vector<QRect>& screens);
// One offscreen screen of another width (768 high unless told) for as long as the object lives,
// the laptop screen again after it; each size plugged in with its events run.
class OffscreenScreenWidth {
public:
    explicit OffscreenScreenWidth(int width, int height = 768) { set(width, height); }
    ~OffscreenScreenWidth();
    OffscreenScreenWidth(const OffscreenScreenWidth&) = delete;
    OffscreenScreenWidth& operator=(const OffscreenScreenWidth&) = delete;
    void set(int width, int height = 768);
};
// The application of the tests places its windows and keeps Alt keys out of its boxes as the
// program does. A test program of its own that sets the program up as main() does calls this
// before its application starts (before the first qtApp()), so that only the program's own set-up
// installs them.
void leaveProgramSetUpToTheProgram();
// The program's Exit asks the application to quit. With no loop running, the request stays pending
// and every later modal window of the test process would close at once: a fixture that may have run
// the program's Exit spends it in its TearDown.
void spendPendingQuit();

class CoreFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    TempDir dir;                       // program folder and settings store of the test
    std::unique_ptr<MessageScript> messages;
    int pauses = 0;                    // calls of the one-second pause
};

}  // namespace corvanta::testing
