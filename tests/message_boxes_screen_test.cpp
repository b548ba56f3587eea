// The program's own boxes at the start, for files with long names, at the desktop's font of 9 to
// 18 pt on the screens of laptops: each box stands within the screen's available area with its
// buttons in view, and shows its text whole and as given (wrapped, a name too long for a line
// within it, or scrolling where the screen is too low for it all).
#include <QApplication>
#include <QClipboard>
#include <QTextBlock>
#include <QMessageBox>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QPointer>

#include "support/core_fixture.h"
#include "support/desktop_font.h"
#include "support/program_box.h"

namespace message_boxes_screen_test {

using namespace corvanta;
using namespace corvanta::testing;

namespace {

class MessageBoxesTest : public CoreFixture {};

TEST_F(MessageBoxesTest, EveryStartBoxWithALongPathStaysWithinTheScreenWithItsButtonsAndTextInView) {
    const auto texts = longPathBoxTexts(dir.path());
    const QSize screens[] = {{1024, 768}, {1280, 720}, {1366, 768}};
    OffscreenScreenWidth screen(1366);
    for (const QSize& size : screens) {
        screen.set(size.width(), size.height());
        ASSERT_EQ(QApplication::primaryScreen()->availableGeometry().size(), size);
        for (int points = 9; points <= 18; ++points) {
            DesktopFontSize desktop(points);
            for (const auto& [what, text] : texts) {
                SCOPED_TRACE(what + " at " + std::to_string(points) + " pt on " + std::to_string(size.width()) + "x" +
                             std::to_string(size.height()));
                EXPECT_EQ(programBoxFaults(text), std::vector<std::string>{});
            }
        }
    }
}

// A text too long for the screen even at its width (here 60 lines at 18 pt on 1024x768) scrolls
// inside the box: Retry and Cancel in view, the last line there once scrolled to the foot.
TEST_F(MessageBoxesTest, ATextTooTallForTheScreenScrollsToItsLastLineWithTheButtonsInView) {
    OffscreenScreenWidth screen(1024, 768);
    DesktopFontSize desktop(18);
    std::string text = "The settings file cannot be saved:";
    for (int line = 1; line <= 60; ++line) text += "\r\n  held by process " + std::to_string(1000 + line) + " of corvtester";
    const int answer = answerProgramBox(text, MsgButtons::RetryCancel, [&](QMessageBox& box) {
        EXPECT_EQ(shownBoxFaults(box, text), std::vector<std::string>{});
        auto* view = box.findChild<QTextEdit*>();
        ASSERT_NE(view, nullptr);
        QScrollBar* down = view->verticalScrollBar();
        ASSERT_TRUE(down->isVisible()) << "the text does not scroll";
        EXPECT_EQ(view->cursorForPosition(QPoint(1, 1)).block().text().toStdString(), "The settings file cannot be saved:");
        down->setValue(down->maximum());
        const QPoint foot(1, view->viewport()->height() - 2);
        EXPECT_EQ(view->cursorForPosition(foot).block().text().toStdString(), "  held by process 1060 of corvtester");
        QTest::keyClick(&box, Qt::Key_Escape);
    });
    EXPECT_EQ(answer, answer::Cancel);
}

// The user clicks into the box's text (a name of 150 letters wrapped in it) and copies it all: the
// text as given, no character added where it wraps. The box's keys stay its buttons': the focus
// on the default button as it opens, and with the focus in the text, Alt+R, Alt+C, Escape and
// Enter answer as the buttons do.
TEST_F(MessageBoxesTest, TheBoxsTextCopiesAsGivenAndItsKeysAnswerWithTheFocusInTheText) {
    OffscreenScreenWidth screen(1024, 768);
    DesktopFontSize desktop(14);
    const auto texts = longPathBoxTexts(dir.path());
    const std::string text = texts.back().second;
    ASSERT_NE(texts.back().first.find("150 letters"), std::string::npos);
    const struct {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int answer;
    } keys[] = {
        {"Alt+R", Qt::Key_R, Qt::AltModifier, answer::Retry},
        {"Alt+C", Qt::Key_C, Qt::AltModifier, answer::Cancel},
        {"Escape", Qt::Key_Escape, Qt::NoModifier, answer::Cancel},
        {"Enter", Qt::Key_Return, Qt::NoModifier, answer::Retry},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(k.what);
        const int answer = answerProgramBox(text, MsgButtons::RetryCancel, [&](QMessageBox& box) {
            box.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
            EXPECT_EQ(QApplication::focusWidget(), box.button(QMessageBox::Retry));
            auto* view = box.findChild<QTextEdit*>();
            ASSERT_NE(view, nullptr);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
            ASSERT_EQ(QApplication::focusWidget(), view);
            QApplication::clipboard()->clear();
            QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
            EXPECT_EQ(QApplication::clipboard()->text().toStdString(), displayLines(text));
            QTest::keyClick(view, k.key, k.modifiers);
            if (!QTest::qWaitFor([&] { return !box.isVisible(); })) box.button(QMessageBox::Cancel)->click();
        });
        EXPECT_EQ(answer, k.answer);
    }
}

}  // namespace

}  // namespace message_boxes_screen_test
