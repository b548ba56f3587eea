// The program's own box on a real X server (Xvfb, 1024 by 768) under each window manager that
// frames a window, at 18 pt: a text taller than the screen, and the start's boxes with paths of 200
// characters and a folder name of 150 letters. Once the window manager has framed it, each stands,
// frame included, inside the screen, its buttons in view, its text whole or scrolling to its foot.
// Under Openbox, a box the user moves partly off the screen stays where put. Each case runs in a
// process of its own, with an X server of its own.
#include <cstdint>

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include "core/window_placement.h"
#include "support/core_fixture.h"
#include "support/desktop_font.h"
#include "support/program_box.h"
#include "support/watchdog.h"
#include "support/window_system.h"
#include "support/x11_other_client.h"
#include "support/x_server.h"

namespace x11_message_box_test {

using namespace corvanta;
using namespace corvanta::testing;

namespace {

const QRect kScreen(0, 0, 1024, 768);

class X11MessageBox : public ProgramOnX11<CoreFixture> {
protected:
    X11MessageBox() : ProgramOnX11(kScreen.size()) {}
};

TEST_P(X11MessageBox, ABoxTallerOrWiderThanTheScreenStandsInsideItOnceFramedWithItsButtonsInView) {
    const DesktopFontSize desktop(18);
    std::string tall = "The settings file cannot be saved:";
    for (int line = 1; line <= 60; ++line) tall += "\r\n  held by process " + std::to_string(1000 + line) + " of corvtester";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    std::vector<std::pair<std::string, std::string>> texts{{"tall", tall}};
    for (auto& named : longPathBoxTexts(folder.path().toStdString())) texts.push_back(std::move(named));
    for (const auto& [name, text] : texts) {
        SCOPED_TRACE(name);
        const int answer = answerProgramBox(text, MsgButtons::RetryCancel, [&](QMessageBox& box) {
            // The frame as the window manager tells it, as the program reads it too; under Openbox,
            // the first box also as the root's child around the window and as Qt holds it (a later
            // box's frame Qt may not learn on a busy machine, where the program's own reading of the
            // told frame still places the box).
            const QRect area = box.screen()->availableGeometry();
            EXPECT_TRUE(toldFrameInside(box, area));
            if (GetParam() == WindowManager::Openbox && name == "tall") EXPECT_TRUE(framedInside(box, area));
            // What the program hears of the frame comes after what the other client reads.
            EXPECT_TRUE(QTest::qWaitFor([&] { return shownBoxFaults(box, text).empty(); }, 5000))
                << "5 s after the frame stood inside the screen, the program has not fitted the box to it: "
                << ::testing::PrintToString(shownBoxFaults(box, text));
            box.button(QMessageBox::Cancel)->click();
        });
        EXPECT_EQ(answer, answer::Cancel);
    }
}

INSTANTIATE_TEST_SUITE_P(EachWindowManager, X11MessageBox, ::testing::ValuesIn(everyFramingWindowManager()), caseNameOf);

// Under Openbox, the user moves the box until its buttons stand below the screen's foot, to read
// what lies under it (asked of the window manager as a pager asks at the user's word, which moves
// it as the user's drag does): the box stays where the user put it, and the program asks nothing of
// it. A move back would be one the program asks for on hearing the user's.
class X11MessageBoxMoved : public X11MessageBox {};

TEST_P(X11MessageBoxMoved, ABoxTheUserMovesPartlyOffTheScreenStaysWherePut) {
    const std::string text = "The settings file cannot be saved: another program keeps it locked.";
    const int answer = answerProgramBox(text, MsgButtons::RetryCancel, [&](QMessageBox& box) {
        const QRect area = box.screen()->availableGeometry();
        ASSERT_TRUE(toldFrameInside(box, area));
        ASSERT_TRUE(QTest::qWaitFor([&] { return shownBoxFaults(box, text).empty(); }, 5000))
            << "the program never fitted the box to its frame: " << ::testing::PrintToString(shownBoxFaults(box, text));
        ASSERT_TRUE(caughtUp(box));
        const xcb_window_t win = id(box);
        const QPoint to = clientOf(win).topLeft() + QPoint(0, area.bottom() + 60 - frameOf(win).bottom());
        GeometryRequests asked(box);
        // The client area's place (static gravity), asked for by the user (source 2).
        constexpr uint32_t kStaticGravity = 10, kXAndY = 3 << 8, kByTheUser = 2 << 12;
        tellWindowManager(win, "_NET_MOVERESIZE_WINDOW",
                          {kStaticGravity | kXAndY | kByTheUser, uint32_t(to.x()), uint32_t(to.y()), 0, 0});
        const auto whereMoved = [&] { return clientOf(win).topLeft() == to && box.geometry().topLeft() == to; };
        ASSERT_TRUE(waitFor("the box moved below the screen's foot, and the program to hear it",
                            [&] { return whereMoved() || !asked.seen.empty(); }, 20000))
            << "the box at " << corvanta::testing::text(clientOf(win));
        // Whatever the program asked on hearing the move has reached the window manager, and the
        // window manager has done it.
        ASSERT_TRUE(caughtUp(box));
        ASSERT_TRUE(caughtUp(box));
        EXPECT_EQ(asked.seen, "") << "the program asked for the box on its own";
        EXPECT_TRUE(whereMoved()) << "the box at " << corvanta::testing::text(clientOf(win)) << ", the program holds it at "
                                  << corvanta::testing::text(box.geometry()) << ", moved to " << to.x() << "," << to.y();
        EXPECT_GT(frameOf(win).bottom(), area.bottom()) << "the frame at " << corvanta::testing::text(frameOf(win));
        box.button(QMessageBox::Cancel)->click();
    });
    EXPECT_EQ(answer, answer::Cancel);
}

INSTANTIATE_TEST_SUITE_P(UnderOpenbox, X11MessageBoxMoved, ::testing::Values(X11OtherClient::WindowManager::Openbox),
                         caseNameOf);

}  // namespace

}  // namespace x11_message_box_test
