// The program's own boxes at the start, for files with long names, at the desktop's font of 9 to
// 18 pt on the screens of laptops: each box stands within the screen's available area with its
// buttons in view, and shows its text whole and as given (wrapped, a name too long for a line
// within it, or scrolling where the screen is too low for it all, from its first line). The text
// reaches assistive technology as in Qt's own box, and Tab goes from button to button.
#include <algorithm>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QTextBlock>
#include <QMessageBox>
#include <QMetaEnum>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QPointer>

#include "support/core_fixture.h"
#include "support/desktop_font.h"
#include "support/program_box.h"
#include "support/window_system.h"

namespace message_boxes_screen_test {

using namespace corvanta;
using namespace corvanta::testing;

namespace {

class MessageBoxesTest : public CoreFixture {};

// An element of a box's accessible tree as assistive technology meets it: its role and name, then
// those of its children that show. The box's own text also as its value and description; a text's
// element without the children it has (a text view's viewport and scroll bars).
std::string accessible(QAccessibleInterface* e, const std::string& indent = "") {
    if (!e) return indent + "none\n";
    std::string s = indent + QMetaEnum::fromType<QAccessible::Role>().valueToKey(e->role()) + std::string(" \"") +
                    e->text(QAccessible::Name).toStdString() + "\"";
    if (e->role() == QAccessible::AlertMessage)
        s += " value \"" + e->text(QAccessible::Value).toStdString() + "\" description \"" +
             e->text(QAccessible::Description).toStdString() + "\"";
    s += "\n";
    if (e->role() == QAccessible::StaticText) return s;
    for (int i = 0; i < e->childCount(); ++i)
        if (QAccessibleInterface* child = e->child(i); child && !child->state().invisible) s += accessible(child, indent + "  ");
    return s;
}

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

// The box's text reaches assistive technology as Qt's own box gives it, so that a screen reader
// voices it as the box opens: the box an alert with its title and its text, and among what shows
// in it, the text as a static text named by it, before the buttons. Beside each program box, Qt's
// own box with the same icon, title, text and buttons; a text that fits, and one that scrolls.
TEST_F(MessageBoxesTest, TheBoxsTextReachesAssistiveTechnologyAsInQtsOwnBox) {
    OffscreenScreenWidth screen(1024, 768);
    DesktopFontSize desktop(18);
    std::string tall = "The settings file cannot be saved:";
    for (int line = 1; line <= 60; ++line) tall += "\r\n  held by process " + std::to_string(1000 + line) + " of corvtester";
    const std::pair<const char*, std::string> texts[] = {
        {"a short text", "The settings file cannot be saved: the disk is full."},
        {"a text that scrolls", tall},
    };
    for (const auto& [what, text] : texts) {
        SCOPED_TRACE(what);
        const int answer = answerProgramBox(text, MsgButtons::RetryCancel, [&](QMessageBox& box) {
            QMessageBox qts(box.icon(), box.windowTitle(), box.text(), box.standardButtons(), box.parentWidget());
            qts.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&qts));
            const std::string expected = accessible(QAccessible::queryAccessibleInterface(&qts));
            ASSERT_NE(expected.find("StaticText \"" + box.text().toStdString() + "\""), std::string::npos)
                << expected;
            EXPECT_EQ(accessible(QAccessible::queryAccessibleInterface(&box)), expected);
            qts.close();
            box.button(QMessageBox::Cancel)->click();
        });
        EXPECT_EQ(answer, answer::Cancel);
    }
}

// A box whose text scrolls opens at the text's top, its first line whole in view, however the box
// was sized to the text and the screen: the settings file's left lock at 24 pt on a screen of 800 by
// 600.
TEST_F(MessageBoxesTest, ABoxWhoseTextScrollsOpensWithItsFirstLineInView) {
    const auto longPaths = longPathBoxTexts(dir.path());
    const auto leftLock = std::find_if(longPaths.begin(), longPaths.end(), [](const auto& t) { return t.first.starts_with("left lock"); });
    ASSERT_NE(leftLock, longPaths.end());
    OffscreenScreenWidth screen(800, 600);
    const DesktopFontSize desktop(24);
    const int answer = answerProgramBox(leftLock->second, MsgButtons::RetryCancel, [&](QMessageBox& box) {
        auto* view = box.findChild<QTextEdit*>();
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->verticalScrollBar()->isVisible()) << "the text does not scroll";
        EXPECT_EQ(view->verticalScrollBar()->value(), 0) << "the text opens scrolled";
        QTextCursor lineEnd(view->document());
        lineEnd.movePosition(QTextCursor::EndOfLine);
        const QRect line = view->cursorRect(QTextCursor(view->document())).united(view->cursorRect(lineEnd));
        EXPECT_TRUE(view->viewport()->rect().contains(line))
            << "the first line at " << text(line) << " in a view of " << text(view->viewport()->rect());
        QTest::keyClick(&box, Qt::Key_Escape);
    });
    EXPECT_EQ(answer, answer::Cancel);
}

// As Qt's own box: a text of one paragraph wider than half the screen wraps there, at 500 px at
// most, the box no wider than that (here at 9 pt, where the text's lines then fit the screen's
// height).
TEST_F(MessageBoxesTest, AOneParagraphTextWrapsAtHalfTheScreenAndAt500PxAtMost) {
    std::string paragraph = "The settings file cannot be saved";
    while (paragraph.size() < 1200) paragraph += " because another program of the office keeps it locked";
    const QSize screens[] = {{800, 800}, {1366, 768}, {1920, 1080}};
    OffscreenScreenWidth screen(1024);
    const DesktopFontSize desktop(9);
    for (const QSize& size : screens) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        screen.set(size.width(), size.height());
        const int answer = answerProgramBox(paragraph, MsgButtons::RetryCancel, [&](QMessageBox& box) {
            const QRect area = box.screen()->availableGeometry();
            const int half = std::min(area.width() / 2, 500);
            EXPECT_LE(box.width(), half) << "the box " << text(box.geometry()) << " on a screen of " << text(area);
            EXPECT_GE(box.width(), half * 9 / 10) << "the box " << text(box.geometry()) << " on a screen of " << text(area);
            EXPECT_EQ(shownBoxFaults(box, paragraph), std::vector<std::string>{});
            QTest::keyClick(&box, Qt::Key_Escape);
        });
        EXPECT_EQ(answer, answer::Cancel);
    }
}

// Tab goes from button to button, as in Qt's own box: from the default button Retry to Cancel and
// back to Retry, never into the text (a click gives it the keys).
TEST_F(MessageBoxesTest, TabGoesFromButtonToButtonNeverIntoTheText) {
    OffscreenScreenWidth screen(1024, 768);
    const int answer = answerProgramBox("The settings file cannot be saved.", MsgButtons::RetryCancel, [&](QMessageBox& box) {
        box.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
        const auto focus = [] {
            const QWidget* w = QApplication::focusWidget();
            if (const auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text().remove('&').toStdString();
            return w ? w->metaObject()->className() + std::string(" ") + w->objectName().toStdString() : std::string("none");
        };
        std::vector<std::string> seen{focus()};
        for (int tab = 0; tab < 2; ++tab) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            seen.push_back(focus());
        }
        EXPECT_EQ(seen, (std::vector<std::string>{"Retry", "Cancel", "Retry"}));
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
