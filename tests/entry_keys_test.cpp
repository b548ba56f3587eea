// The keyboard of an entry screen, through the district attendance screen headless: what the
// numeric boxes take and refuse (with the beep), Escape, Shift+Tab across pages, the delete
// question's default, and F1's help window beside a modal screen.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <QtTest/QTest>

#include <functional>
#include <vector>

#include "core/app_state.h"
#include "core/edit_check.h"
#include "core/engine_binding.h"
#include "core/help_launcher.h"
#include "core/tab_combo.h"
#include "engines/interface/convert.h"
#include "screens/framework/numeric_box.h"
#include "support/message_script.h"
#include "support/paste_cases.h"
#include "support/screen_fixture.h"

namespace entry_keys_test {

using namespace corvanta;
using namespace corvanta::screens;
using corvanta::testing::kUnified;

namespace {

// Whether a window is blocked by a modal one, as Qt tells the window itself.
class BlockWatch : public QObject {
public:
    bool blocked = false;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::WindowBlocked) blocked = true;
        if (e->type() == QEvent::WindowUnblocked) blocked = false;
        return false;
    }
};

class EntryKeysTest : public corvanta::testing::ScreenFixture {
protected:
    EntryKeysTest() { contextNeighbours = corvanta::testing::kAllNeighbours; }
    void SetUp() override {
        ScreenFixture::SetUp();
        selectDistrict(kUnified);
        ensureStatusRow(21);
        // The program's own help topics in the program folder.
        const QDir help(QStringLiteral(CORVANTA_SOURCE_DIR "/help"));
        for (const QString& name : help.entryList(QDir::Files))
            QFile::copy(help.filePath(name), QString::fromStdString(programFolder() + "/Help/") + name);
    }
    void TearDown() override {
        if (QWidget* help = findHelp()) help->close();
        ScreenFixture::TearDown();
    }

    static QWidget* findHelp() {
        for (QWidget* w : QApplication::allWidgets())
            if (qobject_cast<HelpWindow*>(w)) return w;
        return nullptr;
    }
    Value stored(const std::string& column) {
        return scalar("select " + column + " from ATT_SD where COUNTY_ID = 7 and SCHOOL_DISTRICT_ID = 61004 and "
                                           "FISCAL_YEAR = 2003 and PERIOD_ID = 2 and SCHOOL_ID = 0");
    }
    // Shows the page (1-based) through the switcher's list.
    void showPage(int page) {
        TabCombo& tabs = *screen().ctlTabCombo1();
        while (tabs.CurrentIndex() != page) tabs.NextControl();
    }
};

// What a box shows and stores after a user's keys, field by field format: every refused key
// leaves the text as it was and beeps once.
TEST_F(EntryKeysTest, ANumericBoxTakesOnlyWhatItsFormatCanHold) {
    struct Case {
        const char* keys;
        const char* column;  // an ADA box (two decimals) or an hours box (whole numbers)
        int page;
        const char* typed;   // the text while the box has the focus
        const char* shown;   // after the focus left
        double value;        // stored by Save
        int refused;
    };
    const char* const kAda = "ELEM_REGSCHL_KINDER";
    const char* const kHours = "ELEM_SUMMERSCHL_GRADEK12_CORE";
    const Case cases[] = {
        {"1234.56", kAda, 1, "1234.56", "1,234.56", 1234.56, 0},
        {"1234.567", kAda, 1, "1234.56", "1,234.56", 1234.56, 1},
        {"0.5.5", kAda, 1, "0.55", "0.55", 0.55, 1},
        {"1e5", kAda, 1, "15", "15.00", 15, 1},
        {"99999999999999", kAda, 1, "9999999", "9,999,999.00", 9999999, 7},
        {"-12.5", kAda, 1, "-12.5", "(12.50)", -12.5, 0},
        {"1-2", kAda, 1, "12", "12.00", 12, 1},
        {"40", kHours, 3, "40", "40", 40, 0},
        {"4,0", kHours, 3, "40", "40", 40, 1},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.keys) + " in " + c.column);
        showPage(c.page);
        auto* box = qobject_cast<NumericBox*>(field(c.column));
        ASSERT_NE(box, nullptr);
        QSignalSpy refused(box, &NumericBox::refused);
        typeInto(c.column, QString::fromLatin1(c.keys));
        EXPECT_EQ(box->text(), c.typed);
        EXPECT_EQ(refused.count(), c.refused);
        QTest::keyClick(box, Qt::Key_Tab);
        EXPECT_EQ(box->QLineEdit::text(), c.shown);
        QTest::keyClick(&screen(), Qt::Key_S, Qt::ControlModifier);
        EXPECT_DOUBLE_EQ(CDbl(stored(c.column)), c.value);
    }
}

// A paste goes in only when the text it makes where it is pasted is a figure the box can hold,
// with blanks around it and thousands separators in groups of three left out, and a negative as
// the boxes show it taken with its sign: only decimals past the box's own are left out, with one
// beep. Anything else is refused whole with one beep, and the text stays.
TEST_F(EntryKeysTest, APasteGoesInWholeOnlyAsAFigureTheBoxCanHold) {
    struct Case {
        const char* clip;    // UTF-8
        const char* column;  // an ADA box (seven digits, two decimals) or an hours box (whole numbers)
        int page;
        const char* before;  // typed into the box first
        bool over;           // the paste replaces all the box holds, or goes in at the cursor after it
        const char* after;   // the text while the box has the focus
        const char* shown;   // after the focus left
        int refused;         // beeps
        double value;        // stored by Save
    };
    const char* const kAda = "ELEM_REGSCHL_KINDER";
    const char* const kHours = "ELEM_SUMMERSCHL_GRADEK12_CORE";
    const Case cases[] = {
        // Decimals past the box's own are left out, as typing leaves them out.
        {"3.141", kAda, 1, "7", true, "3.14", "3.14", 1, 3.14},
        {"123.456", kAda, 1, "7", true, "123.45", "123.45", 1, 123.45},
        {"1234567.891", kAda, 1, "7", true, "1234567.89", "1,234,567.89", 1, 1234567.89},
        {".456", kAda, 1, "123", false, "123.45", "123.45", 1, 123.45},
        // Taken whole.
        {" 42 ", kAda, 1, "7", true, "42", "42.00", 0, 42},
        {"1234.5", kAda, 1, "7", true, "1234.5", "1,234.50", 0, 1234.5},
        {"1,234.50", kAda, 1, "7", true, "1234.50", "1,234.50", 0, 1234.5},
        {"-7.5", kAda, 1, "7", true, "-7.5", "(7.50)", 0, -7.5},
        {"(1,234)", kAda, 1, "7", true, "-1234", "(1,234.00)", 0, -1234},
        {"(1,234.50)", kAda, 1, "7", true, "-1234.50", "(1,234.50)", 0, -1234.5},
        {"5", kAda, 1, "123", false, "1235", "1,235.00", 0, 1235},
        {"1,234", kHours, 3, "7", true, "1234", "1,234", 0, 1234},
        {"(40)", kHours, 3, "7", true, "-40", "(40)", 0, -40},
        // Refused whole: the text stays.
        {"12.5.5", kAda, 1, "7", true, "7", "7.00", 1, 7},
        {"12,345,678.5", kAda, 1, "7", true, "7", "7.00", 1, 7},
        {"1,2", kAda, 1, "7", true, "7", "7.00", 1, 7},
        {"1,23", kAda, 1, "7", true, "7", "7.00", 1, 7},  // groups of two are no thousands
        {"12,34,567", kAda, 1, "7", true, "7", "7.00", 1, 7},
        {"(12\n)", kAda, 1, "7", true, "7", "7.00", 1, 7},  // a line end inside the brackets
        {"abc", kAda, 1, "7", true, "7", "7.00", 1, 7},
        {"-.-", kAda, 1, "7", true, "7", "7.00", 1, 7},
        {"   ", kAda, 1, "7", true, "7", "7.00", 1, 7},
        {"1e5", kAda, 1, "7", true, "7", "7.00", 1, 7},
        {"1.5e3", kAda, 1, "7", true, "7", "7.00", 1, 7},
        {"\u221242", kAda, 1, "7", true, "7", "7.00", 1, 7},  // a Unicode minus
        {"+42", kAda, 1, "7", true, "7", "7.00", 1, 7},
        {"42-", kAda, 1, "7", true, "7", "7.00", 1, 7},
        {"(-5)", kAda, 1, "7", true, "7", "7.00", 1, 7},
        {"1.234,56", kAda, 1, "7", true, "7", "7.00", 1, 7},
        {"12 345,67", kAda, 1, "7", true, "7", "7.00", 1, 7},
        {"10000000", kAda, 1, "7", true, "7", "7.00", 1, 7},
        {"99999999.99", kAda, 1, "7", true, "7", "7.00", 1, 7},
        {"123456789012", kAda, 1, "7", true, "7", "7.00", 1, 7},
        {"-4", kAda, 1, "123", false, "123", "123.00", 1, 123},
        {"1.5", kAda, 1, "12.3", false, "12.3", "12.30", 1, 12.3},  // a second point
        {"four", kHours, 3, "7", true, "7", "7", 1, 7},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.clip + "\" in " + c.column + " holding " + c.before);
        showPage(c.page);
        auto* box = qobject_cast<NumericBox*>(field(c.column));
        ASSERT_NE(box, nullptr);
        typeInto(c.column, QString::fromLatin1(c.before));
        QSignalSpy refused(box, &NumericBox::refused);
        QApplication::clipboard()->setText(QString::fromUtf8(c.clip));
        if (c.over) box->selectAll();
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->text().toStdString(), c.after);
        EXPECT_EQ(refused.count(), c.refused);
        QTest::keyClick(box, Qt::Key_Tab);
        EXPECT_EQ(box->QLineEdit::text().toStdString(), c.shown);
        QTest::keyClick(&screen(), Qt::Key_S, Qt::ControlModifier);
        EXPECT_DOUBLE_EQ(CDbl(stored(c.column)), c.value);
    }
    QApplication::clipboard()->clear();
}

// The Paste of the box's own menu pastes as the keyboard's does, at the cursor.
TEST_F(EntryKeysTest, ThePasteOfTheBoxMenuGoesInAsTyped) {
    open();
    auto* box = qobject_cast<NumericBox*>(field("ELEM_REGSCHL_KINDER"));
    ASSERT_NE(box, nullptr);
    typeInto("ELEM_REGSCHL_KINDER", "12");
    QApplication::clipboard()->setText(QStringLiteral("3.141"));
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(4, 4), box->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(box, &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
    ASSERT_NE(paste, nullptr);
    EXPECT_TRUE(paste->isEnabled());
    paste->trigger();
    menu->close();
    EXPECT_EQ(box->text().toStdString(), "123.14");
    QApplication::clipboard()->clear();
}

// A figure dragged in from another program goes in as a paste does: where it is dropped in the box
// that has the focus, over the whole figure of one that has not. The drag, offered as a move, is
// told a move only of a text taken whole, while it is over the box and at the drop: of one cut or
// refused, the source keeps its text (a copy, or no drop at all).
TEST_F(EntryKeysTest, ADroppedFigureGoesInAsAPasteDoes) {
    struct Case {
        const char* dropped;
        bool focused;       // the box has the focus and is empty, or shows 7.00 without it
        const char* after;  // the text after the drop
        int refused;
        double value;  // stored by Save
        Qt::DropAction action;  // told to the source; Qt::IgnoreAction: the drop is refused
    };
    const Case cases[] = {
        {"123.456", true, "123.45", 1, 123.45, Qt::CopyAction},
        {" 42 ", true, "42", 0, 42, Qt::MoveAction},
        {"abc", true, "", 1, 0, Qt::IgnoreAction},  // no figure: refused, the text stays
        {"1e5", true, "", 1, 0, Qt::IgnoreAction},
        {"42", false, "42", 0, 42, Qt::MoveAction},
        {"123.456", false, "123.45", 1, 123.45, Qt::CopyAction},
        {"1e5", false, "7", 1, 7, Qt::IgnoreAction},
    };
    open();
    auto* box = qobject_cast<NumericBox*>(field("ELEM_REGSCHL_KINDER"));
    ASSERT_NE(box, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dropped) + (c.focused ? " into the empty box with the focus" : " into 7.00"));
        typeInto("ELEM_REGSCHL_KINDER", "7");
        if (c.focused) {
            QTest::keyClick(box, Qt::Key_Backspace);
            ASSERT_EQ(box->text(), "");
        } else {
            QTest::keyClick(box, Qt::Key_Tab);
            ASSERT_EQ(box->QLineEdit::text().toStdString(), "7.00");
        }
        QSignalSpy refused(box, &NumericBox::refused);
        QMimeData data;
        data.setText(QString::fromLatin1(c.dropped));
        // The drag enters the box (which makes it the drag's target), then drops; Shift makes it
        // a move, as a source that moves its text by default proposes.
        const QPoint at(box->width() / 2, box->height() / 2);
        const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
        const bool taken = c.action != Qt::IgnoreAction;
        // The window follows the entry with a move, whose answer is the one the source gets.
        QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, Qt::ShiftModifier);
        QApplication::sendEvent(box, &enter);
        ASSERT_TRUE(enter.isAccepted()) << "the box is the drag's target";
        QDragMoveEvent move(at, offered, &data, Qt::LeftButton, Qt::ShiftModifier);
        QApplication::sendEvent(box, &move);
        EXPECT_EQ(move.isAccepted(), taken) << "the answer while the drag is over the box";
        if (taken) EXPECT_EQ(move.dropAction(), c.action);
        if (!c.focused) EXPECT_EQ(box->selectedText().toStdString(), "7") << "the figure the drop goes over";
        QDropEvent drop(at, offered, &data, Qt::LeftButton, Qt::ShiftModifier);
        ASSERT_EQ(drop.proposedAction(), Qt::MoveAction);
        QApplication::sendEvent(box, &drop);
        EXPECT_EQ(drop.isAccepted(), taken);
        if (taken) EXPECT_EQ(drop.dropAction(), c.action);
        EXPECT_EQ(box->text().toStdString(), c.after);
        EXPECT_EQ(refused.count(), c.refused);
        QTest::keyClick(box, Qt::Key_Tab);
        QTest::keyClick(&screen(), Qt::Key_S, Qt::ControlModifier);
        EXPECT_DOUBLE_EQ(CDbl(stored("ELEM_REGSCHL_KINDER")), c.value);
    }
    // A drag that passes over a box without the focus leaves it showing its figure as before.
    ASSERT_FALSE(box->hasFocus());
    const QString shown = box->QLineEdit::text();
    QMimeData data;
    data.setText(QStringLiteral("42"));
    QDragEnterEvent enter(QPoint(4, 4), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &enter);
    EXPECT_EQ(box->QLineEdit::text().toStdString(), box->value().toStdString()) << "the figure as typed under the drag";
    QDragLeaveEvent leave;
    QApplication::sendEvent(box, &leave);
    EXPECT_EQ(box->QLineEdit::text(), shown);
}

// Every way of pasting takes the paste by the same rule: the keyboard's two keys, the box's menu
// and a drop from elsewhere; the middle click of the X11 selection, which the offscreen platform
// lacks, is tried under Xvfb (x11_selection_paste_test).
TEST_F(EntryKeysTest, EveryWayOfPastingTakesTheSameFigures) {
    using Paste = std::function<void(NumericBox&, const QString&)>;
    const Paste key = [](NumericBox& box, const QString& clip) {
        QApplication::clipboard()->setText(clip);
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    };
    const Paste shiftInsert = [](NumericBox& box, const QString& clip) {
        QApplication::clipboard()->setText(clip);
        QTest::keyClick(&box, Qt::Key_Insert, Qt::ShiftModifier);
    };
    const Paste menu = [](NumericBox& box, const QString& clip) {
        QApplication::clipboard()->setText(clip);
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(4, 4), box.mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(&box, &event);
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(popup, nullptr);
        QAction* paste = popup->findChild<QAction*>(QStringLiteral("edit-paste"));
        ASSERT_NE(paste, nullptr);
        paste->trigger();
        popup->close();
    };
    const Paste drop = [](NumericBox& box, const QString& clip) {
        QMimeData data;
        data.setText(clip);
        const QPoint at(box.width() / 2, box.height() / 2);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&box, &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&box, &move);
        QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&box, &dropped);
    };
    struct Route {
        const char* what;
        const Paste& paste;
    };
    std::vector<Route> routes = {{"Ctrl+V", key}, {"Shift+Insert", shiftInsert}, {"the menu", menu}, {"a drop", drop}};
    open();
    auto* box = qobject_cast<NumericBox*>(field("ELEM_REGSCHL_KINDER"));
    ASSERT_NE(box, nullptr);
    for (const Route& r : routes) {
        for (const corvanta::testing::PasteCase& c : corvanta::testing::pasteCases()) {
            SCOPED_TRACE(std::string("\"") + c.clip + "\" by " + r.what);
            // An empty box, so that the paste's place in it does not matter.
            typeInto("ELEM_REGSCHL_KINDER", "7");
            QTest::keyClick(box, Qt::Key_Backspace);
            ASSERT_EQ(box->text(), "");
            QSignalSpy refused(box, &NumericBox::refused);
            r.paste(*box, QString::fromLatin1(c.clip));
            EXPECT_EQ(box->text().toStdString(), c.after);
            EXPECT_EQ(refused.count(), c.refused);
            QTest::keyClick(box, Qt::Key_Tab);
            QTest::keyClick(&screen(), Qt::Key_S, Qt::ControlModifier);
            EXPECT_DOUBLE_EQ(CDbl(stored("ELEM_REGSCHL_KINDER")), c.value);
        }
    }
    QApplication::clipboard()->clear();
}

// A point typed or pasted into a box of whole numbers is taken as typed; the figure with a fraction
// is refused however the box is left or the record saved: one message names the box, the box keeps
// what was typed and has the focus (on its page) again, and nothing is stored until it is mended.
TEST_F(EntryKeysTest, AFractionInABoxOfWholeNumbersIsRefusedWhereverItIsLeftOrSaved) {
    const char* const kHours = "ELEM_SUMMERSCHL_GRADEK12_CORE";  // C-1, whole hours
    using Step = std::function<void(NumericBox&)>;
    const Step tab = [](NumericBox& box) { QTest::keyClick(&box, Qt::Key_Tab); };
    const Step backtab = [](NumericBox& box) { QTest::keyClick(&box, Qt::Key_Backtab, Qt::ShiftModifier); };
    const Step enter = [](NumericBox& box) { QTest::keyClick(&box, Qt::Key_Return); };
    const Step keypadEnter = [](NumericBox& box) {
        QTest::keyClick(&box, Qt::Key_Enter, Qt::KeypadModifier);
    };
    const Step clickAway = [this](NumericBox&) {
        QTest::mouseClick(field("ELEM_SUMMERSCHL_GRADE7TO12"), Qt::LeftButton);
    };
    const Step turnPage = [this](NumericBox&) { screen().ctlTabCombo1()->NextControl(); };
    const Step saveButton = [this](NumericBox&) { click("cmdRecalculate"); };
    const Step checkSaveButton = [this](NumericBox&) { click("cmdEditCheck"); };
    const Step ctrlS = [](NumericBox& box) { QTest::keyClick(&box, Qt::Key_S, Qt::ControlModifier); };
    const Step menuSave = [this](NumericBox&) { screen().action("mnuFile_Save")->trigger(); };
    const Step closeAndSave = [this](NumericBox&) {
        messages->answer(answer::Yes);
        click("cmdClose");
    };
    struct Case {
        const char* what;
        const char* entered;  // typed, or pasted when `pasted`
        bool pasted;
        const char* figure;   // what the box holds and shows, and the message names
        const Step& leave;
        bool saving;
        size_t boxes = 1;     // the message boxes shown, the closing question among them
    };
    const Case cases[] = {
        {"typed, Tab", "1400.5", false, "1400.5", tab, false},
        {"typed, Shift+Tab", "0.5", false, "0.5", backtab, false},
        {"typed, Enter", "1400.5", false, "1400.5", enter, false},
        {"typed, keypad Enter", "40.25", false, "40.25", keypadEnter, false},
        {"pasted, a click on another box", "7.5", true, "7.5", clickAway, false},
        {"pasted negative, the switcher turned on", "(7.5)", true, "-7.5", turnPage, false},
        {"pasted with a separator, Save", "1,400.5", true, "1400.5", saveButton, true},
        {"typed, Check/Save", "1400.5", false, "1400.5", checkSaveButton, true},
        {"typed, Ctrl+S in the box", "1400.5", false, "1400.5", ctrlS, true},
        {"typed, File > Save", "0.5", false, "0.5", menuSave, true},
        {"typed, the closing question's Save", "1400.5", false, "1400.5", closeAndSave, true, 2},
        // A fraction too fine for a double is judged on its text: no rounding to 7 or 8.
        {"typed, Tab", "7.0000000000000001", false, "7.0000000000000001", tab, false},
        {"typed, Save", "7.9999999999999999999", false, "7.9999999999999999999", saveButton, true},
        {"pasted, Save", "7.0000000000000001", true, "7.0000000000000001", saveButton, true},
    };
    open();
    auto* box = qobject_cast<NumericBox*>(field(kHours));
    ASSERT_NE(box, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entered) + ", " + c.what);
        showPage(3);
        typeInto(kHours, "40");
        QTest::keyClick(box, Qt::Key_Tab);
        QTest::keyClick(&screen(), Qt::Key_S, Qt::ControlModifier);
        ASSERT_DOUBLE_EQ(CDbl(stored(kHours)), 40);
        messages->clear();

        QSignalSpy refused(box, &NumericBox::refused);
        if (c.pasted) {
            typeInto(kHours, "1");
            box->selectAll();
            QApplication::clipboard()->setText(QString::fromLatin1(c.entered));
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        } else {
            typeInto(kHours, QString::fromLatin1(c.entered));
        }
        EXPECT_EQ(box->text().toStdString(), c.figure) << "taken as typed";
        EXPECT_EQ(refused.count(), 0) << "a point is no refused key";
        c.leave(*box);
        // (A QtTest macro would leave the test without a word when it fails.)
        ASSERT_TRUE(QTest::qWaitFor([&] { return messages->log().size() == c.boxes; })) << messages->log().size();
        QCoreApplication::processEvents();  // nothing further comes of the box being left
        const std::string told = std::string("The figure ") + c.figure +
                                 " in \"Grades K - 12 Core Instruction\" is not a whole number: the box takes whole "
                                 "numbers only." + (c.saving ? " The data has not been saved." : "");
        EXPECT_EQ(messages->texts().back(), told);
        EXPECT_EQ(messages->log().size(), c.boxes) << "told once";
        EXPECT_TRUE(screen().isVisible());
        EXPECT_EQ(screen().ctlTabCombo1()->CurrentIndex(), 3) << "the box's page on show";
        EXPECT_EQ(QApplication::focusWidget(), box) << focusName().toStdString();
        EXPECT_EQ(box->QLineEdit::text().toStdString(), c.figure) << "the box keeps what was typed";
        EXPECT_TRUE(screen().IsDirty());
        EXPECT_DOUBLE_EQ(CDbl(stored(kHours)), 40) << "nothing stored";
        EXPECT_EQ(refused.count(), 0);

        // Mended, it leaves and saves as any figure.
        typeInto(kHours, "1400");
        QTest::keyClick(box, Qt::Key_Tab);
        EXPECT_EQ(box->QLineEdit::text().toStdString(), "1,400");
        QTest::keyClick(&screen(), Qt::Key_S, Qt::ControlModifier);
        EXPECT_DOUBLE_EQ(CDbl(stored(kHours)), 1400);
        EXPECT_FALSE(screen().IsDirty());
    }
    // A point with nothing after it, or only zeros, makes no fraction.
    for (const char* whole : {"7.", "7.00", "7.000000000000000000000"}) {
        SCOPED_TRACE(whole);
        showPage(3);
        messages->clear();
        typeInto(kHours, QString::fromLatin1(whole));
        QTest::keyClick(box, Qt::Key_Tab);
        EXPECT_EQ(box->QLineEdit::text().toStdString(), "7");
        QTest::keyClick(&screen(), Qt::Key_S, Qt::ControlModifier);
        EXPECT_DOUBLE_EQ(CDbl(stored(kHours)), 7);
        EXPECT_TRUE(messages->log().empty());
    }
    QApplication::clipboard()->clear();
}

// The box sounds only for a key or a paste it refuses: never for its own formatted figure, shown as
// the focus leaves, nor for a figure the program writes into it.
TEST_F(EntryKeysTest, TheBoxSoundsOnlyForWhatItRefuses) {
    struct Case {
        const char* column;
        int page;
        const char* keys;
        const char* shown;    // after Tab
        double written;       // then written by the program into the box without the focus
        const char* written_shown;
    };
    const Case cases[] = {
        {"ELEM_REGSCHL_KINDER", 1, "1234.5", "1,234.50", -3, "(3.00)"},
        {"ELEM_REGSCHL_KINDER", 1, "-3", "(3.00)", 1234.5, "1,234.50"},
        {"ELEM_SUMMERSCHL_GRADEK12_CORE", 3, "1234", "1,234", -40, "(40)"},
        {"ELEM_SUMMERSCHL_GRADEK12_CORE", 3, "-40", "(40)", 1234, "1,234"},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.keys) + " in " + c.column);
        showPage(c.page);
        auto* box = qobject_cast<NumericBox*>(field(c.column));
        ASSERT_NE(box, nullptr);
        QSignalSpy refused(box, &NumericBox::refused);
        typeInto(c.column, QString::fromLatin1(c.keys));
        QTest::keyClick(box, Qt::Key_Tab);
        EXPECT_EQ(box->QLineEdit::text().toStdString(), c.shown);
        QTest::keyClick(&screen(), Qt::Key_S, Qt::ControlModifier);  // the pages filled again
        screen().page(c.page - 1)->setFieldValue(c.column, c.written);
        EXPECT_EQ(box->QLineEdit::text().toStdString(), c.written_shown);
        box->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(box, Qt::Key_Tab);
        EXPECT_EQ(refused.count(), 0);
        // A key it refuses is heard.
        typeInto(c.column, QStringLiteral("1x"));
        EXPECT_EQ(refused.count(), 1);
        QTest::keyClick(box, Qt::Key_Tab);
        EXPECT_EQ(refused.count(), 1);
        QTest::keyClick(&screen(), Qt::Key_S, Qt::ControlModifier);
    }
}

TEST_F(EntryKeysTest, EscapeLeavesAChangedScreenOpenAndChanged) {
    open();
    typeInto("ELEM_REGSCHL_KINDER", "12.5");
    QTest::keyClick(field("ELEM_REGSCHL_KINDER"), Qt::Key_Escape);
    QTest::keyClick(&screen(), Qt::Key_Escape);
    EXPECT_TRUE(screen().isVisible());
    EXPECT_TRUE(screen().IsDirty());
    EXPECT_EQ(field("ELEM_REGSCHL_KINDER")->property("text").toString(), "12.5");
    EXPECT_TRUE(messages->log().empty());  // not even the closing question
    // The Close button still closes, after its question.
    messages->answer(answer::No);
    EXPECT_TRUE(closeScreen());
}

TEST_F(EntryKeysTest, ShiftTabGoesBackThroughTheFieldsAndPages) {
    open();
    // Back from the second open field to the first, on the same page.
    field("ELEM_REGSCHL_GRADE1TO3")->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focusName(), "txtELEM_REGSCHL_KINDER");
    // Back from the first open field of page 2 to the last open field of page 1.
    showPage(2);
    QWidget* first = QApplication::focusWidget();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(screen().page(1)->isAncestorOf(first)) << focusName().toStdString();
    QTest::keyClick(first, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(screen().ctlTabCombo1()->CurrentIndex(), 1);
    EXPECT_EQ(focusName(), "txtHIGH_EXT_YEAR_NONPUB_56836");
    // And Tab from there goes on to page 2 again.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(screen().ctlTabCombo1()->CurrentIndex(), 2);
    EXPECT_EQ(QApplication::focusWidget(), first);
}

// What a line edit takes for itself on a Linux desktop (the X11 keyboard scheme): Ctrl+E (end of
// line) and Ctrl+K (delete to the end) answer its shortcut-override event. The offscreen platform's
// scheme binds neither, so a box is given them here, as the handler after every filter the program
// puts on the box: an override that goes on to the box is taken by it, as on the desktop.
class DesktopLineEditKeys : public QObject {
public:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::ShortcutOverride) return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->modifiers() != Qt::ControlModifier || (k->key() != Qt::Key_E && k->key() != Qt::Key_K)) return false;
        e->accept();
        return true;
    }
};

// The File menu's keys act from a figure box, which takes Ctrl+K and Ctrl+E for its own editing:
// the key comes to the box as a real key press does, its shortcut-override event first.
TEST_F(EntryKeysTest, MenuKeysActFromAFigureBox) {
    struct Case {
        const char* what;
        Qt::Key key;
        int page;
        const char* typed;  // into the page's first box before the key, or nothing
    };
    const Case cases[] = {
        {"Ctrl+K checks and saves the whole figure", Qt::Key_K, 1, "12.5"},
        {"Ctrl+E closes the screen", Qt::Key_E, 2, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open();
        DesktopLineEditKeys desktop;
        for (NumericBox* b : screen().findChildren<NumericBox*>()) b->installEventFilter(&desktop);
        // The focus comes to the box afresh, as after opening and after every page change.
        if (QWidget* f = QApplication::focusWidget()) f->clearFocus();
        if (c.typed) {
            typeInto("ELEM_REGSCHL_KINDER", c.typed);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
        } else {
            showPage(c.page);
        }
        QWidget* box = QApplication::focusWidget();
        ASSERT_NE(qobject_cast<NumericBox*>(box), nullptr) << focusName().toStdString();
        messages->clear();
        QTest::keyClick(box, c.key, Qt::ControlModifier);
        if (c.key == Qt::Key_K) {
            EXPECT_DOUBLE_EQ(CDbl(stored("ELEM_REGSCHL_KINDER")), 12.5) << "Check/Save stored the whole figure";
            EXPECT_FALSE(screen().IsDirty());
            EXPECT_FALSE(stored("CERT_KEY").isNull());
            EXPECT_FALSE(contextStatus(21, "LAST_EDIT_CHECK_DATE").isNull());
            EXPECT_EQ(qobject_cast<NumericBox*>(field("ELEM_REGSCHL_KINDER"))->text(), "12.5") << "nothing deleted";
        } else {
            EXPECT_FALSE(screen().isVisible()) << "Ctrl+E closes the screen";
            EXPECT_TRUE(messages->log().empty()) << "nothing was left to save";
        }
        for (NumericBox* b : screen().findChildren<NumericBox*>()) b->removeEventFilter(&desktop);
    }
}

// A close that comes while Save or Check/Save is under way waits for the command: the figure and
// the check are stored, so the window closes when the command ends, without the save question.
// The close comes from inside the command: called while the command's own message is up (the
// missing calculation engine's, or the check's report), or posted and delivered by the message's
// event loop.
TEST_F(EntryKeysTest, AClosingDuringSaveOrCheckSaveWaitsForTheCommand) {
    enum class Arrives { Called, Posted };
    struct Case {
        const char* what;
        Qt::Key key;            // with Alt: "&Save" or "Chec&k/Save"
        const char* column;
        const char* typed;
        bool withoutEngine;     // the calculation engine is missing: its message is up mid-save
        Arrives arrives;
    };
    const Case cases[] = {
        {"Save, called from the engine's message", Qt::Key_S, "ELEM_REGSCHL_KINDER", "4.5", true, Arrives::Called},
        {"Save, posted during the engine's message", Qt::Key_S, "ELEM_REGSCHL_KINDER", "4.5", true, Arrives::Posted},
        {"Check/Save, called from the engine's message", Qt::Key_K, "ELEM_REGSCHL_KINDER", "4.5", true, Arrives::Called},
        {"Check/Save, called from the check's report", Qt::Key_K, "HIGH_REGSCHL_GRADE9TO12", "300", false, Arrives::Called},
        {"Check/Save, posted during the check's report", Qt::Key_K, "HIGH_REGSCHL_GRADE9TO12", "300", false, Arrives::Posted},
    };
    const std::string engine = gCalculateProgID();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec("update LEA_FORMS_STATUS set LAST_EDIT_CHECK_DATE = null where FORM_NO = 21 and COUNTY_ID = 7 and "
             "SCHOOL_DISTRICT_ID = 61004 and FISCAL_YEAR = 2003 and PERIOD_ID = 2 and SCHOOL_ID = 0");
        EntryScreenForm& s = open();
        typeInto(c.column, c.typed);
        bool arrived = false;
        const auto closeNow = [&] {
            arrived = true;
            if (c.arrives == Arrives::Called) {
                s.close();
            } else {
                QCoreApplication::postEvent(&s, new QCloseEvent);
                QCoreApplication::processEvents();  // the loop of the box on show
            }
            // Told at once: a close taken now would go on to use what the command is storing.
            EXPECT_TRUE(s.isVisible()) << "the close was taken while the command ran";
        };
        if (c.withoutEngine) gCalculateProgID() = "Missing.clsCalculate";
        messages->clear();
        messages->whileShown([&](const corvanta::Message& m) {
            if (m.text == "Cannot create calculation object") closeNow();
        });
        setErrorReportViewer([&](const GlobalParam&, Recordset&) { closeNow(); });
        QTest::keyClick(&s, c.key, Qt::AltModifier);
        // An access key presses its button as a click does, a moment later.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !s.isVisible(); }, 2000));
        setErrorReportViewer(nullptr);
        messages->whileShown(nullptr);
        gCalculateProgID() = engine;
        EXPECT_TRUE(arrived);
        for (const corvanta::Message& m : messages->log()) EXPECT_NE(m.text, "Do you want to save the data?");
        EXPECT_DOUBLE_EQ(CDbl(stored(c.column)), std::stod(c.typed));
        EXPECT_EQ(contextStatus(21, "LAST_EDIT_CHECK_DATE").isNull(), c.key == Qt::Key_S);
    }
}

TEST_F(EntryKeysTest, TheDeleteQuestionHasNoAsItsDefault) {
    open();
    typeInto("ELEM_REGSCHL_KINDER", "3");
    QTest::keyClick(&screen(), Qt::Key_S, Qt::ControlModifier);
    messages->clear();
    messages->answer(answer::No);
    click("cmdDelete");
    ASSERT_EQ(messages->log().size(), 1u);
    EXPECT_EQ(messages->last().text, "Do you really want to delete?");
    EXPECT_EQ(messages->last().buttons, MsgButtons::YesNo);
    EXPECT_EQ(messages->last().defaultButton, 1) << "No is the default";
    EXPECT_DOUBLE_EQ(CDbl(stored("ELEM_REGSCHL_KINDER")), 3);
}

// F1 on the modal screen: the help opens beside it, takes a click on a link and closes, while the
// screen stays open and usable.
TEST_F(EntryKeysTest, HelpOpensBesideAModalScreenAndWorksWhileItIsOpen) {
    open();
    screen().hide();
    screen().setWindowModality(Qt::ApplicationModal);
    screen().resize(400, 300);
    helpWindow().resize(300, 400);
    BlockWatch watch;
    helpWindow().installEventFilter(&watch);
    static_cast<QWidget&>(screen()).move(20, 20);
    screen().show();
    QApplication::setActiveWindow(&screen());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen()));
    ASSERT_EQ(QApplication::activeModalWidget(), &screen());

    QTest::keyClick(&screen(), Qt::Key_F1);
    HelpWindow* help = qobject_cast<HelpWindow*>(findHelp());
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(help->currentFile().endsWith("context_43.html"));
    QTest::qWait(0);
    EXPECT_FALSE(watch.blocked) << "the modal screen blocks the help";
    EXPECT_FALSE(help->frameGeometry().intersects(screen().frameGeometry()))
        << "help at " << help->frameGeometry().x() << "," << help->frameGeometry().y();

    // A click on the "All topics" link follows it: the modal screen does not block the help.
    QTextBrowser* browser = help->browser();
    QTextCursor found = browser->document()->find("All topics");
    ASSERT_FALSE(found.isNull());
    QTextCursor at(browser->document());
    at.setPosition((found.selectionStart() + found.selectionEnd()) / 2);
    const QPoint point = browser->cursorRect(at).center();
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, point);
    EXPECT_TRUE(help->currentFile().endsWith("index.html")) << help->currentFile().toStdString();

    // A second F1 brings the one window back to the page's topic.
    QApplication::setActiveWindow(&screen());
    QTest::keyClick(&screen(), Qt::Key_F1);
    EXPECT_EQ(findHelp(), help);
    EXPECT_TRUE(help->currentFile().endsWith("context_43.html"));

    help->removeEventFilter(&watch);
    help->close();
    QTest::qWait(0);
    EXPECT_EQ(findHelp(), nullptr);
    EXPECT_TRUE(screen().isVisible());
    typeInto("ELEM_REGSCHL_KINDER", "2");
    EXPECT_EQ(field("ELEM_REGSCHL_KINDER")->property("text").toString(), "2");
    messages->answer(answer::No);
    EXPECT_TRUE(closeScreen());
}

// The help stays when the modal screen it was opened from closes.
TEST_F(EntryKeysTest, TheHelpOutlivesTheScreenItWasOpenedFrom) {
    open();
    QTest::keyClick(&screen(), Qt::Key_F1);
    HelpWindow* help = qobject_cast<HelpWindow*>(findHelp());
    ASSERT_NE(help, nullptr);
    screen().hide();
    screen().setWindowModality(Qt::ApplicationModal);
    screen().show();
    QApplication::setActiveWindow(&screen());
    QTest::keyClick(&screen(), Qt::Key_F1);
    EXPECT_EQ(help->modalOwner(), &screen());
    EXPECT_EQ(help->parentWidget(), nullptr);
    EXPECT_TRUE(closeScreen());
    screen_.reset();
    QTest::qWait(0);
    ASSERT_EQ(findHelp(), help);
    EXPECT_EQ(help->modalOwner(), nullptr);
    EXPECT_TRUE(help->isVisible());
}

}  // namespace

}  // namespace entry_keys_test
