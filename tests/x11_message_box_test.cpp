// The program's own box on a real X server (Xvfb, 1024 by 768) under each window manager that
// frames a window, at 18 pt: a text taller than the screen, and the start's boxes with paths of 200
// characters and a folder name of 150 letters. Once the window manager has framed it, each stands,
// frame included, inside the screen, its buttons in view, its text whole or scrolling to its foot.
// Each case runs in a process of its own, with an X server of its own.
#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTemporaryDir>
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

const QRect kScreen(0, 0, 1024, 768);

class X11MessageBox : public CoreFixture,
                      protected X11OtherClient,
                      public ::testing::WithParamInterface<X11OtherClient::WindowManager> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startX11(GetParam(), {}, kScreen.size()));
        CoreFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(expectProgramOnX11());
    }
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
            (void)QTest::qWaitFor([&] { return shownBoxFaults(box, text).empty(); }, 5000);
            EXPECT_EQ(shownBoxFaults(box, text), std::vector<std::string>{});
            box.button(QMessageBox::Cancel)->click();
        });
        EXPECT_EQ(answer, answer::Cancel);
    }
}

INSTANTIATE_TEST_SUITE_P(EachWindowManager, X11MessageBox, ::testing::ValuesIn(everyFramingWindowManager()), caseNameOf);

}  // namespace

}  // namespace x11_message_box_test
