// The middle click's paste of the X11 selection into a numeric box of an entry screen (the
// district attendance screen) and into a date box (the cost pool's placement date), and the X
// server's double click into that date box, on a real X server (Xvfb, the laptop's 1366 by 768, no window
// manager, the program's input rules for that installed): the offscreen platform has no selection. Each case runs in a process of its own, with
// an X server of its own.
#include <QApplication>
#include <QClipboard>
#include <QProcess>
#include <QSignalSpy>
#include <QtTest/QTest>

#include <memory>
#include <string>

#include "dialogs/window_input.h"
#include "engines/interface/convert.h"
#include "screens/framework/date_box.h"
#include "screens/framework/numeric_box.h"
#include "support/click_in_text.h"
#include "support/paste_cases.h"
#include "support/screen_fixture.h"
#include "support/selpa_screen_fixture.h"
#include "support/watchdog.h"
#include "support/x_server.h"

namespace x11_selection_paste_test {

using namespace corvanta;
using namespace corvanta::screens;
using namespace corvanta::testing;

namespace {

class X11SelectionPaste : public ScreenFixture {
protected:
    // The X server starts before the test's application, which then talks to it.
    void SetUp() override {
        XServer x = startXServer();
        xvfb_ = std::move(x.process);
        ASSERT_FALSE(x.display.isEmpty()) << x.failure;
        ScreenFixture::SetUp();
        ASSERT_EQ(QGuiApplication::platformName(), "xcb");
        // As the program's set-up does: with no window manager, its first window takes the input.
        installInputWithoutWindowManager();
        ASSERT_TRUE(QApplication::clipboard()->supportsSelection());
        selectDistrict(kUnified);
        ensureStatusRow(21);
        open();
        box_ = qobject_cast<NumericBox*>(field(kColumn));
        ASSERT_NE(box_, nullptr);
    }
    void TearDown() override {
        QApplication::clipboard()->clear(QClipboard::Selection);
        ScreenFixture::TearDown();
    }

    // The selection the program owns, as another of its windows leaves it, read back through the
    // X server's answer.
    void select(const QString& text) {
        QApplication::clipboard()->setText(text, QClipboard::Selection);
        ASSERT_TRUE(waitFor("the X11 selection to hold \"" + text.toStdString() + "\"",
                            [&] { return QApplication::clipboard()->ownsSelection() &&
                                         QApplication::clipboard()->text(QClipboard::Selection) == text; },
                            10000));
    }
    // The middle button pressed and, `heldMs` later (events run meanwhile), let go over the box.
    void middleClick(int heldMs = 0) {
        const QPoint at(box_->width() / 2, box_->height() / 2);
        QTest::mousePress(box_, Qt::MiddleButton, {}, at);
        if (heldMs > 0) QTest::qWait(heldMs);
        QTest::mouseRelease(box_, Qt::MiddleButton, {}, at);
        QCoreApplication::processEvents();
    }
    // Leaves the box and saves (Ctrl+S); the figure stored.
    double saved() {
        QTest::keyClick(box_, Qt::Key_Tab);
        QTest::keyClick(&screen(), Qt::Key_S, Qt::ControlModifier);
        return CDbl(scalar(std::string("select ") + kColumn + " from ATT_SD where COUNTY_ID = 7 and "
                           "SCHOOL_DISTRICT_ID = 61004 and FISCAL_YEAR = 2003 and PERIOD_ID = 2 and SCHOOL_ID = 0"));
    }

    static constexpr const char* kColumn = "ELEM_REGSCHL_KINDER";
    NumericBox* box_ = nullptr;

private:
    std::unique_ptr<QProcess> xvfb_;
};

// A middle click into a box that does not have the focus pastes over the figure it shows, however
// long the button is held: the old figure neither before nor after the paste, and the paste not
// selected again by the focus the click brought.
TEST_F(X11SelectionPaste, AMiddleClickIntoAnotherBoxPastesOverItsFigure) {
    struct Case {
        const char* what;
        int heldMs;  // between press and release
    };
    const Case cases[] = {{"a quick click", 0}, {"a click held a moment", 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        typeInto(kColumn, "7");
        QTest::keyClick(box_, Qt::Key_Tab);
        ASSERT_FALSE(box_->hasFocus());
        select(QStringLiteral("42"));
        middleClick(c.heldMs);
        EXPECT_EQ(box_->text().toStdString(), "42");
        EXPECT_FALSE(box_->hasSelectedText()) << "a key typed next goes after the paste, as after Ctrl+V";
        EXPECT_DOUBLE_EQ(saved(), 42);
    }
}

// The middle click takes the figures Ctrl+V, Shift+Insert, the menu and a drop take (the entry
// keys' test), by the same rule: what the box's format cannot hold is refused with one beep.
TEST_F(X11SelectionPaste, AMiddleClickTakesTheFiguresEveryOtherPasteTakes) {
    for (const PasteCase& c : pasteCases()) {
        SCOPED_TRACE(std::string("\"") + c.clip + "\"");
        // An empty box with the focus, so that the paste's place in it does not matter.
        typeInto(kColumn, "7");
        QTest::keyClick(box_, Qt::Key_Backspace);
        ASSERT_EQ(box_->text(), "");
        select(QString::fromLatin1(c.clip));
        QSignalSpy refused(box_, &NumericBox::refused);
        middleClick();
        EXPECT_EQ(box_->text().toStdString(), c.after);
        EXPECT_EQ(refused.count(), c.refused);
        EXPECT_DOUBLE_EQ(saved(), c.value);
    }
}

// The cost pool screen of a necessary small SELPA (three claimed students), on its first student.
class X11DateSelectionPaste : public SelpaScreenFixture {
protected:
    void SetUp() override {
        XServer x = startXServer();
        xvfb_ = std::move(x.process);
        ASSERT_FALSE(x.display.isEmpty()) << x.failure;
        SelpaScreenFixture::SetUp();
        ASSERT_EQ(QGuiApplication::platformName(), "xcb");
        installInputWithoutWindowManager();
        ASSERT_TRUE(QApplication::clipboard()->supportsSelection());
        selectSelpa(kSelpaHarrowBay, kSelpaHarrowBaySchool, "SeCostPool", 103, 2);
        open("SeCostPool");
        box_ = qobject_cast<DateBox*>(field("StudentPlacementDate"));
        ASSERT_NE(box_, nullptr);
    }
    void TearDown() override {
        QApplication::clipboard()->clear(QClipboard::Selection);
        SelpaScreenFixture::TearDown();
    }
    std::string stored() {
        return textOf(scalar("select StudentPlacementDate from SeCostPool" + kContextWhere +
                                 " and TRENDAXStudentID = 'HB0000001187'",
                             contextKey()));
    }

    DateBox* box_ = nullptr;

private:
    std::unique_ptr<QProcess> xvfb_;
};

// A middle click pastes the X11 selection into a date as every other paste does: only where the
// mask places the whole of it; else it is refused with the beep and the date, the record and what
// is stored stay as they were. One that brings the focus pastes over the whole date; one into a
// box that has the focus pastes where it is clicked.
TEST_F(X11DateSelectionPaste, AMiddleClickPastesADateOnlyWhereTheMaskPlacesAllOfIt) {
    struct Case {
        const char* clip;
        bool focused;        // the box had the focus (a click before it); else the middle click brings it
        int at;              // the character the middle click falls before
        const char* shown;   // nullptr: refused, the date as it was
        const char* stored;  // by Save
    };
    const Case cases[] = {
        {"xyz", false, 4, nullptr, nullptr},
        {"12-05-2003", false, 4, nullptr, nullptr},
        {"12/05/2003", false, 4, "12/05/2003", "12/5/2003"},
        {"2004", true, 6, "12/05/2004", "12/5/2004"},
        {"20045", true, 6, nullptr, nullptr},  // a digit past the year
        {"x", true, 6, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.clip + (c.focused ? "\" into the box with the focus" : "\" bringing the focus"));
        QTest::mouseClick(field("TRENDAXStudentID"), Qt::LeftButton);
        if (c.focused) corvanta::testing::clickBefore(*box_, 4);
        const QString before = box_->value();
        const std::string storedBefore = stored();
        QApplication::clipboard()->setText(QString::fromLatin1(c.clip), QClipboard::Selection);
        ASSERT_TRUE(waitFor("the X11 selection to hold the paste",
                            [&] { return QApplication::clipboard()->ownsSelection() &&
                                         QApplication::clipboard()->text(QClipboard::Selection) == QLatin1String(c.clip); },
                            10000));
        QSignalSpy refused(box_, &DateBox::refused);
        const QPoint at = corvanta::testing::pointBefore(*box_, c.at);
        ASSERT_FALSE(at.isNull());
        QTest::mouseClick(box_, Qt::MiddleButton, {}, at);
        QCoreApplication::processEvents();
        EXPECT_EQ(box_->value().toStdString(), c.shown ? c.shown : before.toStdString());
        EXPECT_EQ(refused.count(), c.shown ? 0 : 1);
        EXPECT_EQ(screen().IsDirty(), c.shown != nullptr) << "a refused paste is no change";
        click("cmdRecalculate");
        EXPECT_EQ(stored(), c.stored ? c.stored : storedBefore);
    }
}

// A double click the X server gives (two presses of the pointer's button, xdotool's) on the year
// of the date selects the whole date, as the focus does: the whole date typed then is the date
// stored, not a year made of it.
TEST_F(X11DateSelectionPaste, ADoubleClickFromTheXServerSelectsTheWholeDate) {
    QTest::mouseClick(field("TRENDAXStudentID"), Qt::LeftButton);
    const QPoint at = box_->mapToGlobal(corvanta::testing::pointBefore(*box_, 8) + QPoint(1, 0));
    ASSERT_TRUE(corvanta::testing::xdotool({"mousemove", "--sync", QString::number(at.x()), QString::number(at.y())}));
    ASSERT_TRUE(corvanta::testing::xdotool({"click", "--repeat", "2", "--delay", "40", "1"}));
    ASSERT_TRUE(waitFor("the double click to select the whole date",
                        [&] { return box_->hasFocus() && box_->selectedText() == box_->text(); }, 10000))
        << "selected: " << box_->selectedText().toStdString();
    ASSERT_TRUE(corvanta::testing::xdotool({"type", "--delay", "1", "11032003"}));
    ASSERT_TRUE(waitFor("the date typed", [&] { return box_->value() == "11/03/2003"; }, 10000))
        << box_->value().toStdString();
    click("cmdRecalculate");
    EXPECT_EQ(stored(), "11/3/2003");
}

}  // namespace
}  // namespace x11_selection_paste_test
