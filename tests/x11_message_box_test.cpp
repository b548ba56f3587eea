// The program's own box on a real X server (Xvfb, the laptop's 1366 by 768) under Openbox, at 18 pt,
// with a text taller than the screen: once Openbox has framed it, it stands, frame included, inside
// the screen, Retry and Cancel in view, its text scrolling to its foot. Each case runs in a process
// of its own, with an X server of its own.
#include <QApplication>
#include <QMessageBox>
#include <QtTest/QTest>

#include "core/window_placement.h"
#include "support/core_fixture.h"
#include "support/desktop_font.h"
#include "support/program_box.h"
#include "support/window_system.h"
#include "support/x11_other_client.h"
#include "support/x_server.h"

namespace x11_message_box_test {

using namespace corvanta;
using namespace corvanta::testing;

namespace {

const QRect kScreen(0, 0, 1366, 768);

class X11MessageBox : public CoreFixture, protected X11OtherClient {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startX11(WindowManager::Openbox));
        CoreFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(expectProgramOnX11());
    }
};

TEST_F(X11MessageBox, ABoxAsTallAsTheScreenStandsInsideItOnceFramedWithItsButtonsInView) {
    const DesktopFontSize desktop(18);
    std::string text = "The settings file cannot be saved:";
    for (int line = 1; line <= 60; ++line) text += "\r\n  held by process " + std::to_string(1000 + line) + " of corvtester";
    const int answer = answerProgramBox(text, MsgButtons::RetryCancel, [&](QMessageBox& box) {
        EXPECT_TRUE(framedInside(box, kScreen));
        EXPECT_EQ(shownBoxFaults(box, text), std::vector<std::string>{});
        box.button(QMessageBox::Cancel)->click();
    });
    EXPECT_EQ(answer, answer::Cancel);
}

}  // namespace

}  // namespace x11_message_box_test
