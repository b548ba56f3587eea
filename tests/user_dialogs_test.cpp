// The small dialogs through their real windows: the prior-year correction reason (ask and view
// modes, store and delete, keys per user group), the certification questionnaire, the about box,
// the transfer status window's failing file dialog, and the hooks the rest of the program calls.
#include <algorithm>
#include <functional>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextCursor>
#include <QTimer>
#include <QtTest/QTest>

#include "dialogs/about_box.h"
#include "core/app_state.h"
#include "dialogs/correction_reason_dialog.h"
#include "core/prior_year.h"
#include "core/twips.h"
#include "dialogs/questions_dialog.h"
#include "dialogs/status_window.h"
#include "dialogs/user_dialogs.h"
#include "engines/interface/convert.h"
#include "engines/interface/recordset.h"
#include "support/cut_captions.h"
#include "support/desktop_font.h"
#include "support/user_dialogs_fixture.h"
#include "support/whole_texts.h"

namespace user_dialogs_test {

using namespace corvanta;
using namespace corvanta::testing;

namespace {

// ---------------------------------------------------------------- correction reason

class CorrectionReasonTest : public UserDialogsFixture {
protected:
    // The inserted keys and the globals belong together: fiscal year 2003, period 2, county 7,
    // form 21 and district 61004 with school 0 name the first row, so a window opened with nothing
    // else changed works on it. The other two rows share all of that but the school or the
    // district, which lets a test see a write that reaches too far. Change a key in one place and
    // it has to change in the other.
    void SetUp() override {
        UserDialogsFixture::SetUp();
        exec("DELETE FROM LEA_FORMS_STATUS");  // the demo's status rows make way for the test's own
        // Form 21 of Dunmere Unified at P-2: the district's row, a school's row, and a neighbour's row.
        for (auto [district, school] : {std::pair{61004, 0}, std::pair{61004, 730003}, std::pair{61005, 0}})
            exec("INSERT INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                 "FORM_NO, PY_REASON_CODE, PY_FORMS_CORRECTED) VALUES (2003, 2, 7, ?, ?, 21, 0, 'No')",
                 {Value(int32_t{district}), Value(int32_t{school})});
        // User group 3 with school 0 is the district's own view. Tests for other groups overwrite
        // UserGroup and SchoolId after this has run, before they open the window.
        GlobalParam& g = app().gGlobalParam;
        g.ReportYear = 2003;
        g.ReportPeriod = 2;
        g.CountyID = 7;
        g.DistrictID = 61004;
        g.SchoolId = 0;
        g.UserGroup = 3;
        app().gPyFormNo = 21;
    }

    // Shows the window without a modal loop, so the test goes on at once and can send it keys and
    // clicks. The hand-over values (gPyReasonOpen, gPyCorrectionNote, gPyReasonCode) have to be
    // set before the call, since the window shows what they held when it opened. The caller owns
    // the window; a test that loops gets a new one each round.
    std::unique_ptr<CorrectionReasonWindow> open() {
        auto w = std::make_unique<CorrectionReasonWindow>();
        w->show();
        return w;
    }
    // Sends real mouse events instead of calling the button's click(), so a disabled button does
    // not react, just as for the user.
    void click(QWidget& w, const char* button) { QTest::mouseClick(control<QPushButton>(&w, button), Qt::LeftButton); }
    QComboBox* reasons(QWidget& w) { return control<QComboBox>(&w, "cboRCode"); }
    QPlainTextEdit* notes(QWidget& w) { return control<QPlainTextEdit>(&w, "txtnotes"); }

    // Corrected flag, code and note of the status row of a district and school.
    std::string status(int32_t district, int32_t school) {
        // The form, year and period are not part of the condition. That is enough here because
        // SetUp empties the table and then inserts one row for each pair of district and school it
        // uses.
        auto rs = db().query("SELECT * FROM LEA_FORMS_STATUS WHERE SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ?",
                             {Value(district), Value(school)});
        // Joins the three columns with slashes, for example "Yes/3/Recounted" after a save and
        // "No/0/Null" for an untouched row. A missing note is spelled out as "Null" so that it
        // differs from an empty note, which would leave nothing after the second slash.
        return textOf(rs->value("PY_FORMS_CORRECTED")) + "/" + textOf(rs->value("PY_REASON_CODE")) + "/" +
               (rs->value("PY_CORRECTION_NOTE").isNull() ? "Null" : textOf(rs->value("PY_CORRECTION_NOTE")));
    }
};

// The hand-over holds no note and no reason here, so the dialog starts with nothing picked and
// with Delete off, while Save is on as ask mode is not set. The second half walks through both
// answers to the question that Close asks, in the same window.
TEST_F(CorrectionReasonTest, ViewModeOnAFormNotYetCorrected) {
    auto w = open();
    EXPECT_EQ(w->windowTitle(), "Correction Reason");
    EXPECT_EQ(text(control<QLabel>(w.get(), "Label1")), "Correction Reason");
    EXPECT_EQ(text(control<QLabel>(w.get(), "Label2")), "Correction Notes");
    // The order matters as well as the wording: the code stored is the entry's place in the list
    // counted from 1. "Data entry error corrected" is stored as 1, "Audit adjustment" as 3 and
    // "Other" as 5.
    EXPECT_EQ(items(reasons(*w)),
              (std::vector<std::string>{"Data entry error corrected", "Revised data received from a school site",
                                        "Audit adjustment", "Correction requested by the state agency", "Other"}));
    // Index -1 means no entry is picked; it goes with the code 0 of a form that has no reason yet.
    EXPECT_EQ(reasons(*w)->currentIndex(), -1);
    EXPECT_FALSE(control<QPushButton>(w.get(), "cmdDelete")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(w.get(), "cmdSave")->isEnabled());
    snapshot(*w, "correction-reason");

    // A reason picked makes closing ask; Yes with blank notes is refused and the dialog stays.
    pick(reasons(*w), "Audit adjustment");
    // The answer has to be queued before the click, because the question comes up while the click
    // is being handled and takes its answer from the script. The refusal after it is a plain
    // notice and needs none queued.
    messages->answer(answer::Yes);
    click(*w, "cmdClose");
    EXPECT_EQ(messages->texts(),
              (std::vector<std::string>{"Do you want to save the data?", "Reason Code / Notes cannot be blank"}));
    EXPECT_EQ(messages->log()[0].title, "Save Data?");
    EXPECT_TRUE(w->isVisible());
    // No closes without writing.
    messages->answer(answer::No);
    // The reason picked earlier is still unsaved, so Close asks again. The row stays "No/0/Null",
    // which covers both the refused Yes before and this No.
    click(*w, "cmdClose");
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(status(61004, 0), "No/0/Null");
}

// The note has an apostrophe, a semicolon and double quotes, characters that would upset a
// statement pasted together from text, and it must come back exactly. The Return key is a single
// "\n" in the box but is stored as "\r\n", as the expected status shows.
TEST_F(CorrectionReasonTest, SaveStoresTheReasonAndTheNoteAsTyped) {
    auto w = open();
    pick(reasons(*w), "Data entry error corrected");
    notes(*w)->setFocus();
    QTest::keyClicks(notes(*w), "Site's count; \"re-keyed\"");
    QTest::keyClick(notes(*w), Qt::Key_Return);
    QTest::keyClicks(notes(*w), "second line");
    click(*w, "cmdSave");
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Correction details saved"});
    EXPECT_EQ(messages->last().icon, MsgIcon::Information);
    EXPECT_EQ(status(61004, 0), "Yes/1/Site's count; \"re-keyed\"\r\nsecond line");
    EXPECT_TRUE(control<QPushButton>(w.get(), "cmdDelete")->isEnabled());

    // Saved: closing asks nothing and clears the hand-over.
    app().gPyCorrectionNote = "left";
    // Empties the log of "Correction details saved", so that whatever is in it after the click
    // could only come from Close.
    messages->clear();
    click(*w, "cmdClose");
    EXPECT_TRUE(messages->log().empty());
    EXPECT_FALSE(w->isVisible());
    // Close resets the note and the code in the globals, even a value like "left" that was put
    // there after the dialog had opened. The next dialog would otherwise start from it.
    EXPECT_EQ(app().gPyCorrectionNote, "");
    EXPECT_EQ(app().gPyReasonCode, 0);
}

// The notes box holds no more than is stored (1,000 characters, a line break counting as two): a
// paste past that is cut at the box, never inside a character (an emoji is one character, as the
// column counts it: it takes the last place whole), a key at the full box is refused, and Save
// stores the box.
TEST_F(CorrectionReasonTest, TheNotesBoxHoldsWhatIsStored) {
    // `keyed`: the box after a further key Z.
    struct Case { const char* name; QString typed; int cursor; QString pasted; QString shown; QString keyed; };
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");  // U+1F600, outside the basic plane
    // How the numbers come about: "ab\n" counts as 4 with its break taken as two, so 250 of the
    // 500 repeats fill the 1,000. "head tail" is 9 characters, which leaves room for 991 of the
    // pasted letters at position 5, and "tail" behind them is kept. After 999 letters one place is
    // left: the first emoji takes it although it is two UTF-16 units, and the second is dropped.
    const std::vector<Case> cases{
        {"a long paste", "", 0, QString(1500, 'x'), QString(1000, 'x'), QString(1000, 'x')},
        {"line breaks count as two", "", 0, QString("ab\n").repeated(500), QString("ab\n").repeated(250),
         QString("ab\n").repeated(250)},
        {"a paste inside the note", "head tail", 5, QString(1500, 'y'), "head " + QString(991, 'y') + "tail",
         "head " + QString(991, 'y') + "tail"},
        {"an emoji into the last place", QString(999, 'e'), 999, emoji, QString(999, 'e') + emoji,
         QString(999, 'e') + emoji},
        {"two emoji into the last place", QString(999, 'e'), 999, emoji + emoji, QString(999, 'e') + emoji,
         QString(999, 'e') + emoji},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto w = open();
        pick(reasons(*w), "Other");
        QPlainTextEdit* box = notes(*w);
        box->setFocus();
        QTest::keyClicks(box, c.typed);
        QTextCursor at = box->textCursor();
        // Puts the cursor where the paste should go in. For "head tail" position 5 is just before
        // the "t", so the cut must shorten the pasted text and not the note that follows it.
        at.setPosition(c.cursor);
        box->setTextCursor(at);
        QApplication::clipboard()->setText(c.pasted);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->toPlainText().toStdString(), c.shown.toStdString());
        // The address difference gives the index of the case within the vector, from 0 to 4, so
        // each picture gets a file name of its own.
        snapshot(*w, "correction-reason-full-" + std::to_string(&c - cases.data()));
        QTest::keyClick(box, Qt::Key_Z);
        EXPECT_EQ(box->toPlainText().toStdString(), c.keyed.toStdString()) << "a further key";

        click(*w, "cmdSave");
        // The box keeps "\n" while the column has "\r\n", so the expected text is converted before
        // the comparison. In the line-break case the 750 characters of the box become exactly
        // 1,000 in the column; a limit that counted a break as one would let more into the box
        // than is stored.
        QString stored = box->toPlainText();
        stored.replace("\n", "\r\n");
        EXPECT_EQ(status(61004, 0), "Yes/5/" + stored.toStdString());
    }
}

// With gPyReasonOpen set the dialog demands an answer: Save and Delete are off, so storing goes
// through Close. The note and the reason handed in are shown first; code 2 picks the second entry
// of the list.
TEST_F(CorrectionReasonTest, AskModeInsistsOnAReasonAndNotes) {
    app().gPyReasonOpen = true;
    app().gPyCorrectionNote = "Earlier note";
    app().gPyReasonCode = 2;
    auto w = open();
    EXPECT_FALSE(control<QPushButton>(w.get(), "cmdSave")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(w.get(), "cmdDelete")->isEnabled()) << "even with a note";
    EXPECT_EQ(reasons(*w)->currentText(), "Revised data received from a school site");
    EXPECT_EQ(notes(*w)->toPlainText(), "Earlier note");

    // With the reason still picked, an emptied note is enough for Close to refuse. The dialog must
    // stay usable after that, since the lines below go on typing in the same window.
    notes(*w)->clear();
    click(*w, "cmdClose");
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Reason Code / Notes cannot be blank"});
    EXPECT_TRUE(w->isVisible());

    QTest::keyClicks(notes(*w), "Recounted");
    messages->clear();
    QTest::keyClick(w.get(), Qt::Key_Escape);  // Close is the cancel button
    EXPECT_TRUE(messages->log().empty()) << "no \"Correction details saved\" in ask mode";
    EXPECT_FALSE(w->isVisible());
    // The 2 is the reason handed in, which nobody touched; the note is the one typed after the
    // refusal. Storing also ends ask mode and clears the note in the globals, as the next two
    // lines check.
    EXPECT_EQ(status(61004, 0), "Yes/2/Recounted");
    EXPECT_FALSE(app().gPyReasonOpen);
    EXPECT_EQ(app().gPyCorrectionNote, "");
}

// A key pressed with Alt is never typing. In ask mode Save and Delete are off, so Alt+S and Alt+D
// reach the box that has the focus: the notes must not take the letter, nor the reason list, which
// finds its entries by a typed letter, jump to "Data entry error corrected". AltGr, as X11 reports
// it (no Alt) and as other platforms do (Ctrl+Alt), types its character; Alt+Down, which types
// nothing, opens the list.
TEST_F(CorrectionReasonTest, AKeyWithAltNeverTypesIntoTheNotesOrTheList) {
    app().gPyReasonOpen = true;
    auto w = open();
    w->activateWindow();
    // Qt matches access keys against the active window. Without this wait Alt+S could miss the
    // shortcut handling altogether, and the test would pass without having tried it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    pick(reasons(*w), "Audit adjustment");
    QPlainTextEdit* box = notes(*w);
    box->setFocus();
    QTest::keyClicks(box, "Recounted after attendance audit.");
    QTest::keyClick(box, Qt::Key_S, Qt::AltModifier);
    // Shift is added so that a capital letter is tried too; it must be kept out of the notes like
    // the small one.
    QTest::keyClick(box, Qt::Key_D, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(box->toPlainText().toStdString(), "Recounted after attendance audit.");
    QTest::keyClick(box, '@', Qt::GroupSwitchModifier);
    // sendKeyEvent takes the text apart from the key, so this event can carry the euro sign
    // together with Ctrl and Alt. It shows that a filter may not go by the Alt modifier alone:
    // Ctrl+Alt with a printable character has to get through, while the plain Alt letters above
    // must not.
    QTest::sendKeyEvent(QTest::Click, box, Qt::Key(0x20AC), QString::fromUtf8("\u20AC"),
                        Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(box->toPlainText().toStdString(), "Recounted after attendance audit.@\u20AC");
    EXPECT_TRUE(w->isVisible());
    snapshot(*w, "correction-reason-alt-keys");

    QComboBox* list = reasons(*w);
    list->setFocus();
    // "D" is the first letter of the list's first entry, so a list that took the key as a search
    // would jump from "Audit adjustment" to it and change the reason without the user noticing.
    QTest::keyClick(list, Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(list->currentText().toStdString(), "Audit adjustment");
    QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier);
    EXPECT_TRUE(list->view()->isVisible()) << "Alt+Down opens the list";
    // An open popup takes the mouse input, so it is closed before the click on the Close button.
    list->hidePopup();

    click(*w, "cmdClose");
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(status(61004, 0), "Yes/3/Recounted after attendance audit.@\u20AC");
}

// Where no window manager takes Alt+Tab, it reaches the notes: it types no tab, and neither do
// Alt+Shift+Tab and the same with Ctrl; what is stored is what was typed.
TEST_F(CorrectionReasonTest, AltTabTypesNoTabIntoTheNotes) {
    auto w = open();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    pick(reasons(*w), "Audit adjustment");
    QPlainTextEdit* box = notes(*w);
    box->setFocus();
    QTest::keyClicks(box, "Recounted");
    // Two modifier sets with two keys each make four presses. Qt reports Tab with Shift as
    // Key_Backtab, which is why the second press uses that key and not Key_Tab.
    for (const Qt::KeyboardModifiers alt : {Qt::KeyboardModifiers(Qt::AltModifier), Qt::AltModifier | Qt::ControlModifier}) {
        QTest::keyClick(box, Qt::Key_Tab, alt);
        QTest::keyClick(box, Qt::Key_Backtab, alt | Qt::ShiftModifier);
    }
    // Typing on after the four presses shows that the box still takes ordinary keys. A tab let in
    // by one of them would stand between the two words.
    QTest::keyClicks(box, " twice");
    EXPECT_EQ(box->toPlainText().toStdString(), "Recounted twice");
    // The presses must not move the focus either: a Tab that types nothing could still have gone
    // on to the next control.
    EXPECT_EQ(QApplication::focusWidget(), box);
    click(*w, "cmdSave");
    EXPECT_EQ(status(61004, 0), "Yes/3/Recounted twice");
}

// An access key that is on works from the notes as before: Alt+S saves what was typed.
TEST_F(CorrectionReasonTest, AltSSavesFromTheNotesInViewMode) {
    // Ask mode is not set here, so Save is enabled and its access key is live. This is the
    // counterpart of the ask-mode test, where the same Alt+S finds the button off and must do
    // nothing.
    auto w = open();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    pick(reasons(*w), "Other");
    notes(*w)->setFocus();
    QTest::keyClicks(notes(*w), "Recounted");
    QTest::keyClick(notes(*w), Qt::Key_S, Qt::AltModifier);
    // The button shows itself pressed a moment before it clicks.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !messages->log().empty(); }, 2000));
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Correction details saved"});
    EXPECT_EQ(status(61004, 0), "Yes/5/Recounted");
}

// What is shown comes from the globals and not from the table, whose row is still "No/0/Null".
// Code 0 leaves the list without a pick, yet Delete is on, because a note was handed in. The
// values handed in are the starting point for changed(), so Close has nothing to ask.
TEST_F(CorrectionReasonTest, AHandedInReasonIsShownAndCountsAsNoChange) {
    struct Case { int16_t code; std::string shown; };
    for (const Case& c : std::vector<Case>{{3, "Audit adjustment"}, {1, "Data entry error corrected"}, {0, ""}}) {
        // Both values are set again for each case, because Close clears them at the end of the
        // round before.
        app().gPyCorrectionNote = "Stored note";
        app().gPyReasonCode = c.code;
        auto w = open();
        EXPECT_EQ(reasons(*w)->currentText().toStdString(), c.shown) << c.code;
        EXPECT_TRUE(control<QPushButton>(w.get(), "cmdDelete")->isEnabled());
        EXPECT_FALSE(w->changed());
        click(*w, "cmdClose");
        EXPECT_TRUE(messages->log().empty());
    }
}

// The update has no WHERE and marks all three rows, so the neighbouring district's row can show
// afterwards that the delete kept to its own key. No is tried first and must leave the row alone;
// Yes then resets the flag, the code and the note together, and empties the controls to match.
TEST_F(CorrectionReasonTest, DeleteAsksThenResetsTheRow) {
    exec("UPDATE LEA_FORMS_STATUS SET PY_FORMS_CORRECTED = 'Yes', PY_REASON_CODE = 4, PY_CORRECTION_NOTE = 'Old'");
    app().gPyCorrectionNote = "Old";
    app().gPyReasonCode = 4;
    auto w = open();
    messages->answer(answer::No);
    click(*w, "cmdDelete");
    ASSERT_EQ(messages->log().size(), 1u);
    EXPECT_EQ(messages->last().text,
              "This would delete the Correction Reason and Correction Notes and resets the Corrected Status to \"No\" "
              "\r\nDo you really want to delete?");
    EXPECT_EQ(messages->last().title, "Delete?");
    EXPECT_EQ(messages->last().icon, MsgIcon::Question);
    EXPECT_EQ(status(61004, 0), "Yes/4/Old");

    messages->answer(answer::Yes);
    click(*w, "cmdDelete");
    EXPECT_EQ(status(61004, 0), "No/0/Null");
    EXPECT_EQ(status(61005, 0), "Yes/4/Old") << "another district's row";
    // With the note gone there is nothing left to delete, so the button goes off again while the
    // dialog stays open.
    EXPECT_FALSE(control<QPushButton>(w.get(), "cmdDelete")->isEnabled());
    EXPECT_EQ(notes(*w)->toPlainText(), "");
    EXPECT_EQ(reasons(*w)->currentIndex(), -1);
    EXPECT_EQ(app().gPyCorrectionNote, "Old") << "the hand-over is left to Close";
}

// The afterSave and afterDelete fields give the corrected flag of the district's row (the names
// ending in 0) and of the school's row. Group 5 shows the difference best: Save turns both to
// "Yes", then Delete puts back just school 730003, so the district's row is still "Yes" at the
// end. The neighbour's row must come through each round untouched.
TEST_F(CorrectionReasonTest, EachUserGroupKeysItsOwnRows) {
    struct Case { int32_t group, school; std::string afterSave0, afterSaveSchool, afterDelete0, afterDeleteSchool; };
    for (const Case& c : std::vector<Case>{
             {3, 0, "Yes", "No", "No", "No"},               // the district's row, school 0
             {4, 730003, "No", "Yes", "No", "No"},          // the charter's own row
             {5, 730003, "Yes", "Yes", "Yes", "No"},        // save marks every school, delete only its own
             {2, 0, "Yes", "Yes", "No", "No"},              // by district, like its save
         }) {
        SCOPED_TRACE(c.group);
        // Each round starts from clean rows. Group 5 leaves the district's row at "Yes", and a
        // save by the next group could not be told from that leftover.
        exec("UPDATE LEA_FORMS_STATUS SET PY_FORMS_CORRECTED = 'No', PY_REASON_CODE = 0, PY_CORRECTION_NOTE = NULL");
        app().gGlobalParam.UserGroup = c.group;
        app().gGlobalParam.SchoolId = c.school;
        auto w = open();
        pick(reasons(*w), "Other");
        notes(*w)->setPlainText("Why");
        click(*w, "cmdSave");
        // Cuts the status at its first slash, so "Yes/5/Why" becomes "Yes". The reason and note
        // are the same in each case, and just the flag tells which rows were reached.
        EXPECT_EQ(status(61004, 0).substr(0, status(61004, 0).find('/')), c.afterSave0);
        EXPECT_EQ(status(61004, 730003).substr(0, status(61004, 730003).find('/')), c.afterSaveSchool);
        // Queued for Delete, which asks before it acts. The save above asks nothing and so uses up
        // no answer.
        messages->answer(answer::Yes);
        click(*w, "cmdDelete");
        EXPECT_EQ(status(61004, 0).substr(0, status(61004, 0).find('/')), c.afterDelete0);
        EXPECT_EQ(status(61004, 730003).substr(0, status(61004, 730003).find('/')), c.afterDeleteSchool);
        EXPECT_EQ(status(61005, 0), "No/0/Null");
    }
}

TEST_F(CorrectionReasonTest, EveryWayOutOfAskModeIsAClose) {
    // The Close button, Escape and the window's close box: without a reason and notes each is
    // refused and the dialog stays with nothing written; with them each stores and closes.
    struct Way { const char* name; std::function<void(CorrectionReasonWindow&)> take; };
    // Each entry is one way for the user to leave, taken on the window it is given. The first one
    // needs `this` for the fixture's click(); the other two act on the window directly.
    const std::vector<Way> ways{
        {"Close", [this](CorrectionReasonWindow& w) { click(w, "cmdClose"); }},
        {"Escape", [](CorrectionReasonWindow& w) { QTest::keyClick(&w, Qt::Key_Escape); }},
        {"close box", [](CorrectionReasonWindow& w) { w.close(); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // The round before ended with "Yes/3/Recounted" stored, and with gPyReasonOpen set back to
        // false by the close. Both the row and the hand-over are therefore set again, or the
        // second way would open in view mode and be allowed to close.
        exec("UPDATE LEA_FORMS_STATUS SET PY_FORMS_CORRECTED = 'No', PY_REASON_CODE = 0, PY_CORRECTION_NOTE = NULL");
        app().gPyReasonOpen = true;
        app().gPyCorrectionNote.clear();
        app().gPyReasonCode = 0;
        messages->clear();
        auto w = open();
        way.take(*w);
        EXPECT_EQ(messages->texts(), std::vector<std::string>{"Reason Code / Notes cannot be blank"});
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(status(61004, 0), "No/0/Null");
        EXPECT_TRUE(app().gPyReasonOpen) << "the hand-over stays until a reason is stored";
        if (std::string(way.name) == "close box") snapshot(*w, "correction-reason-ask-refused");

        pick(reasons(*w), "Audit adjustment");  // a reason alone is not enough
        // Cleared before each attempt so that the comparison sees one refusal and not the sum of
        // the attempts.
        messages->clear();
        way.take(*w);
        EXPECT_EQ(messages->texts(), std::vector<std::string>{"Reason Code / Notes cannot be blank"});
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(status(61004, 0), "No/0/Null");

        // With a reason and a note both present the same way out that was refused twice now stores
        // and closes, without any message. The code 3 in the row is the "Audit adjustment" picked
        // before the second attempt.
        notes(*w)->setPlainText("Recounted");
        messages->clear();
        way.take(*w);
        EXPECT_TRUE(messages->log().empty());
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(status(61004, 0), "Yes/3/Recounted");
        EXPECT_FALSE(app().gPyReasonOpen);
    }
}

// View mode on a corrected form, the reason left as it was: notes typed are a change like a reason
// picked, so Close asks; Yes saves them (blank notes refused, the dialog open), No closes and
// leaves the stored note.
TEST_F(CorrectionReasonTest, NotesTypedInViewModeAreAskedForOnClose) {
    // `boxes` lists the messages expected in order, and `stored` is the row as status() prints it.
    // In the refused case `stored` is the old note, as nothing may be written before the check has
    // passed.
    struct Case {
        const char* name;
        bool clearFirst;  // the notes emptied before typing
        const char* typed;
        int answer;
        std::vector<std::string> boxes;
        bool open;  // the dialog still open after Close
        const char* stored;
    };
    const Case cases[] = {
        {"Yes saves the notes", false, " v3", answer::Yes,
         {"Do you want to save the data?", "Correction details saved"}, false, "Yes/2/Recounted v3"},
        {"No keeps the stored note", false, " v3", answer::No, {"Do you want to save the data?"}, false,
         "Yes/2/Recounted"},
        {"Yes with the notes made blank is refused", true, "   ", answer::Yes,
         {"Do you want to save the data?", "Reason Code / Notes cannot be blank"}, true, "Yes/2/Recounted"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The row and the globals are given the same note and reason, as for a form corrected
        // earlier. The row must match, because two of the three cases expect it to be unchanged
        // afterwards.
        exec("UPDATE LEA_FORMS_STATUS SET PY_FORMS_CORRECTED = 'Yes', PY_REASON_CODE = 2, "
             "PY_CORRECTION_NOTE = 'Recounted' WHERE SCHOOL_DISTRICT_ID = 61004 AND SCHOOL_ID = 0");
        app().gPyReasonOpen = false;
        app().gPyCorrectionNote = "Recounted";
        app().gPyReasonCode = 2;
        messages->clear();
        auto w = open();
        // Asserted before any typing: if the dialog already counted itself as changed, the
        // question on Close would say nothing about the notes.
        ASSERT_FALSE(w->changed());
        QPlainTextEdit* box = notes(*w);
        box->setFocus();
        // Ctrl+A selects the old note, so the first key typed replaces it: "Recounted" turns into
        // three spaces, which differ from the stored note but count as blank. Otherwise the cursor
        // goes to the end, and " v3" makes "Recounted v3".
        if (c.clearFirst) QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        else box->moveCursor(QTextCursor::End);
        QTest::keyClicks(box, c.typed);
        EXPECT_TRUE(w->changed());
        messages->answer(c.answer);
        click(*w, "cmdClose");
        EXPECT_EQ(messages->texts(), c.boxes);
        ASSERT_FALSE(messages->log().empty());
        EXPECT_EQ(messages->log()[0].title, "Save Data?");
        EXPECT_EQ(w->isVisible(), c.open);
        EXPECT_EQ(status(61004, 0), c.stored);
        if (c.open) {
            // What was typed stays in the box; No then closes.
            EXPECT_EQ(box->toPlainText().toStdString(), c.typed);
            // After the refusal the change is still pending, so Close asks a second time. No then
            // gives up the blank note and lets the dialog go.
            messages->answer(answer::No);
            click(*w, "cmdClose");
            EXPECT_FALSE(w->isVisible());
            EXPECT_EQ(status(61004, 0), c.stored);
        }
    }
}

TEST_F(CorrectionReasonTest, TheCloseBoxInViewModeClosesWithoutAQuestion) {
    // Untouched and changed alike: the close box closes, asks nothing, writes nothing and leaves
    // the hand-over values as they were.
    for (const bool change : {false, true}) {
        SCOPED_TRACE(change ? "a reason picked" : "untouched");
        app().gPyReasonOpen = false;
        app().gPyCorrectionNote = "Recounted";
        app().gPyReasonCode = 2;
        messages->clear();
        auto w = open();
        if (change) pick(reasons(*w), "Other");
        ASSERT_EQ(w->changed(), change);
        w->close();
        EXPECT_FALSE(w->isVisible());
        EXPECT_TRUE(messages->log().empty());
        // The row was never written by this test, so it reads "No/0/Null" although the hand-over
        // says reason 2. Either a save or a reset by the close box would show up, the one here and
        // the other in the two values below.
        EXPECT_EQ(status(61004, 0), "No/0/Null");
        EXPECT_EQ(app().gPyCorrectionNote, "Recounted");
        EXPECT_EQ(app().gPyReasonCode, 2);
    }
    // Escape stays the Close button's key: a change makes it ask, and No closes without writing.
    app().gPyCorrectionNote.clear();
    // The loop above leaves its note and code in the globals on purpose, so they are emptied here.
    // The last dialog then starts blank, and the reason picked is its one change.
    app().gPyReasonCode = 0;
    messages->clear();
    auto w = open();
    pick(reasons(*w), "Other");
    messages->answer(answer::No);
    QTest::keyClick(w.get(), Qt::Key_Escape);
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Do you want to save the data?"});
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(status(61004, 0), "No/0/Null");
}

// Goes the way the program goes: the call opens the dialog through the installed hook and does not
// return until the dialog has closed. Everything the user does must therefore happen from inside
// the dialog's own event loop.
TEST_F(CorrectionReasonTest, PriorYearCorrectionsAskThroughTheDialog) {
    installUserDialogs();
    // The timer is started before the blocking call and fires once the modal dialog runs its event
    // loop; by then the dialog is the active modal widget. Code placed after the call would come
    // too late to answer it, and the test would hang.
    QTimer::singleShot(0, [this] {
        auto* w = qobject_cast<CorrectionReasonWindow*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        EXPECT_FALSE(control<QPushButton>(w, "cmdSave")->isEnabled()) << "ask mode";
        w->close();  // the close box, before a reason is given: refused
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(status(61004, 0), "No/0/Null");
        pick(reasons(*w), "Audit adjustment");
        notes(*w)->setPlainText("Audit findings");
        click(*w, "cmdClose");
    });
    // The keys passed are those of the row seeded in SetUp: year 2003, period 2, county 7,
    // district 61004, school 0 and form 21. The result is true because a reason was stored in the
    // end, although the first attempt to close was refused.
    EXPECT_TRUE(AskPriorYearCorrection(1, 2003, 2, 7, 61004, 0, 21, true, false));
    EXPECT_EQ(status(61004, 0), "Yes/3/Audit findings");
    // The correction is also marked on the LEA's own row in QEL_LEAS, beside the form's status row
    // that the dialog wrote.
    EXPECT_EQ(textOf(scalar("SELECT PY_LEA_CORRECTED FROM QEL_LEAS WHERE SCHOOL_DISTRICT_ID = 61004 AND SCHOOL_ID = 0")),
              "Yes");
    // The hook outlives the test, so it is taken out again and later tests do not open a real
    // dialog by surprise.
    setCorrectionReasonDialog(nullptr);
}

// ---------------------------------------------------------------- certification questionnaire

class QuestionsTest : public UserDialogsFixture {
protected:
    // The demo's stored answers make way for the ones each test writes.
    void SetUp() override {
        UserDialogsFixture::SetUp();
        exec("DELETE FROM TolvLeaNotes");
    }
    // Fills the window the way its caller would, with the LEA key and names set before it is
    // shown. The logon group decides which frame appears: 2 county, 3 district, 4 charter, 5
    // SELPA, 7 auditor; 6 has none. The cancelled flag is put to false first, so a true seen later
    // was set by this window. The wait for the active window matters to the tests that check which
    // control has the focus.
    std::unique_ptr<QuestionsWindow> open(int32_t logonGroup, const std::string& districtName = "Dunmere Unified") {
        app().gGlobalParam.LogonUserGroup = logonGroup;
        auto w = std::make_unique<QuestionsWindow>();
        w->setCtyId(Value(int32_t{7}));
        w->setDistid(Value("61004"));
        w->setPeriodId(Value(int32_t{2}));
        w->setYearId(Value(int32_t{2003}));
        w->setSchId(Value(int32_t{0}));
        w->setSchDistName(Value(districtName));
        w->setSchName(Value(""));
        app().gQuestionsCancelled = false;
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        return w;
    }
    QRadioButton* option(QWidget& w, const char* name) { return control<QRadioButton>(&w, name); }
    QPlainTextEdit* comment(QWidget& w, const char* name) { return control<QPlainTextEdit>(&w, name); }
    void choose(QWidget& w, const char* name) { QTest::mouseClick(option(w, name), Qt::LeftButton); }
    void clickOK(QWidget& w) { QTest::mouseClick(control<QPushButton>(&w, "cmdOK"), Qt::LeftButton); }
    // Counts the whole table without a key; SetUp has emptied it, so the number is just what the
    // test itself wrote.
    int64_t rows() { return CLng(scalar("SELECT COUNT(*) FROM TolvLeaNotes")); }
};

// Follows one certification from the blank form to the stored row. The questions start at No, but
// neither verification option is picked, and OK stays off until the user picks the Yes one. A
// question answered Yes needs a comment before OK will store anything.
TEST_F(QuestionsTest, FirstCertificationOfADistrict) {
    auto w = open(3);
    EXPECT_EQ(w->windowTitle(), "Data modification");
    EXPECT_TRUE(control<QGroupBox>(w.get(), "fraDistrict")->isVisible());
    EXPECT_EQ(control<QGroupBox>(w.get(), "fraDistrict")->title(), "School District Superintendent/Designee");
    for (const char* other : {"fraCounty", "fraCharter", "fraSELPA", "fraTax"})
        EXPECT_FALSE(control<QGroupBox>(w.get(), other)->isVisible()) << other;
    // The list takes in options of frames that are not shown as well, since the default No applies
    // to them too.
    for (const char* no : {"optNo1District", "optNo2District", "optNo1County", "optNo4County", "optNo1Tax"})
        EXPECT_TRUE(option(*w, no)->isChecked()) << no;
    EXPECT_FALSE(option(*w, "Option4")->isChecked());
    EXPECT_FALSE(option(*w, "Option3")->isChecked());
    EXPECT_FALSE(comment(*w, "txtQn2CommentsDistrict")->isEnabled());
    auto* ok = control<QPushButton>(w.get(), "cmdOK");
    EXPECT_FALSE(ok->isEnabled());
    snapshot(*w, "questions-district");

    choose(*w, "Option4");
    EXPECT_TRUE(ok->isEnabled());
    choose(*w, "Option3");
    EXPECT_FALSE(ok->isEnabled()) << "No on the verification disables OK again";
    choose(*w, "Option4");

    choose(*w, "optYes2District");
    EXPECT_TRUE(comment(*w, "txtQn2CommentsDistrict")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), comment(*w, "txtQn2CommentsDistrict"));
    // Three spaces do not pass as details: OK refuses, the window stays and no row is written.
    QTest::keyClicks(comment(*w, "txtQn2CommentsDistrict"), "   ");
    clickOK(*w);
    EXPECT_EQ(messages->texts(),
              std::vector<std::string>{"Please provide details of any data modified by you received from any charter school"});
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(rows(), 0);

    // These keys are added behind the three spaces already in the box. The check for blank ignores
    // spaces but the stored text keeps them, hence the three in front and the one at the end in
    // the expected comment.
    QTest::keyClicks(comment(*w, "txtQn2CommentsDistrict"), "Adjusted charter ADA ");
    clickOK(*w);
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(app().gQuestionsCancelled);
    auto row = db().query("SELECT * FROM TolvLeaNotes");
    ASSERT_EQ(row->recordCount(), 1);
    EXPECT_EQ(textOf(row->value("TYPE")), "DISTRICT");
    EXPECT_EQ(CLng(row->value("COUNTY_ID")), 7);
    EXPECT_EQ(CLng(row->value("SCHOOL_DISTRICT_ID")), 61004);
    EXPECT_EQ(CLng(row->value("PERIOD_ID")), 2);
    EXPECT_EQ(textOf(row->value("SCHOOL_DISTRICT_NAME")), "Dunmere Unified");
    // No is stored as 0 and Yes as 1. Qn1 was never touched and still gets its 0.
    EXPECT_EQ(CLng(row->value("Qn1")), 0);
    EXPECT_EQ(CLng(row->value("Qn2")), 1);
    EXPECT_EQ(textOf(row->value("Qn2Comments")), "   Adjusted charter ADA ") << "stored untrimmed";
    EXPECT_TRUE(row->value("Qn3").isNull()) << "slots the kind does not use stay empty";
}

TEST_F(QuestionsTest, ASecondRunShowsTheStoredAnswersAndUpdatesTheRow) {
    // The row is made to hold the odd cases: Qn2 is 2, neither 0 nor 1, and it has a comment
    // although the answer is not Yes. The window opens under another district name, so an update
    // that rewrote the names would be noticed.
    exec("INSERT INTO TolvLeaNotes (COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FISCAL_YEAR, PERIOD_ID, TYPE, "
         "SCHOOL_DISTRICT_NAME, Qn1, Qn1Comments, Qn2, Qn2Comments) VALUES (7, 61004, 0, 2003, 2, 'DISTRICT', "
         "'Dunmere Unified', 1, 'Exception noted', 2, 'Kept under No')");
    auto w = open(3, "Another Name");
    EXPECT_TRUE(option(*w, "optYes1District")->isChecked());
    EXPECT_TRUE(option(*w, "optNo2District")->isChecked()) << "2 is not Yes";
    EXPECT_EQ(text(comment(*w, "txtQn1CommentsDistrict")), "Exception noted");
    EXPECT_EQ(text(comment(*w, "txtQn2CommentsDistrict")), "Kept under No");
    EXPECT_TRUE(comment(*w, "txtQn2CommentsDistrict")->isEnabled()) << "a stored comment under No stays open";

    // No then Yes brings back the stored comment, not what was typed in between.
    QTest::keyClicks(comment(*w, "txtQn1CommentsDistrict"), " and more");
    // No empties and closes the box, and the words typed after the stored comment are lost with
    // it. Going back to Yes fills in the comment as it was loaded, "Exception noted", without "
    // and more".
    choose(*w, "optNo1District");
    EXPECT_EQ(text(comment(*w, "txtQn1CommentsDistrict")), "");
    EXPECT_FALSE(comment(*w, "txtQn1CommentsDistrict")->isEnabled());
    choose(*w, "optYes1District");
    EXPECT_EQ(text(comment(*w, "txtQn1CommentsDistrict")), "Exception noted");

    choose(*w, "Option4");
    clickOK(*w);
    EXPECT_EQ(rows(), 1);
    auto row = db().query("SELECT * FROM TolvLeaNotes");
    // The 2 read from the row is shown as No and written back as 0, the value for No. Its comment
    // stays, because the box was open with that text in it.
    EXPECT_EQ(CLng(row->value("Qn2")), 0);
    EXPECT_EQ(textOf(row->value("Qn2Comments")), "Kept under No");
    EXPECT_EQ(textOf(row->value("SCHOOL_DISTRICT_NAME")), "Dunmere Unified") << "names are not rewritten";
}

// Two questions are answered Yes without a comment. OK stops at the first gap, so the messages
// come one for each attempt and not both together. The option names run one behind the numbers on
// screen, as the verification takes number 1: "optYes2County" belongs to question 3 and
// "optYes4County" to question 5.
TEST_F(QuestionsTest, ACountyLogonHearsOfTheFirstUnexplainedYesOnly) {
    auto w = open(2);
    EXPECT_TRUE(control<QGroupBox>(w.get(), "fraCounty")->isVisible());
    choose(*w, "Option1");
    choose(*w, "optYes2County");
    choose(*w, "optYes4County");
    clickOK(*w);
    EXPECT_EQ(messages->texts(),
              std::vector<std::string>{"Please provide details of any exceptions to the data you are certifying and "
                                       "submitting"});
    QTest::keyClicks(comment(*w, "txtQn2CommentsCounty"), "Late audit");
    messages->clear();
    clickOK(*w);
    EXPECT_EQ(messages->texts(),
              std::vector<std::string>{"Please provide details of any data modified by you received from any "
                                       "chartering entity or any charter school"});
    EXPECT_EQ(QApplication::focusWidget(), comment(*w, "txtQn4CommentsCounty"));
    QTest::keyClicks(comment(*w, "txtQn4CommentsCounty"), "Charter ADA");
    clickOK(*w);
    EXPECT_FALSE(w->isVisible());

    // The county auditor of the same LEA key keeps a row of its own.
    auto auditor = open(7);
    // The auditor has the same county, district, school, year and period as the county's row. TYPE
    // is part of what identifies a row, so the window starts at No instead of taking over the
    // county's Yes answers.
    EXPECT_TRUE(option(*auditor, "optNo1Tax")->isChecked()) << "the county's answers play no part";
    choose(*auditor, "Option8");
    clickOK(*auditor);
    EXPECT_EQ(rows(), 2);
    // Read back by TYPE to show that the auditor's save made a second row and left the county's
    // answer to Qn4 as it was.
    EXPECT_EQ(CLng(scalar("SELECT Qn4 FROM TolvLeaNotes WHERE TYPE = 'COUNTY'")), 1);
    EXPECT_EQ(CLng(scalar("SELECT Qn1 FROM TolvLeaNotes WHERE TYPE = 'TAX'")), 0);
}

TEST_F(QuestionsTest, EveryKindHasItsStatementAndVerification) {
    // `yes` and `no` name the verification pair. The numbers follow no pattern: for the county Yes
    // is the lower one (Option1), for the district and the auditor it is the higher one (Option4,
    // Option8), so the pair has to be looked up here and not worked out.
    struct Case { int32_t group; const char* frame; const char* yes; const char* no; std::string caption; };
    for (const Case& c : std::vector<Case>{{2, "fraCounty", "Option1", "Option2", "County Superintendent/Designee"},
                                           {3, "fraDistrict", "Option4", "Option3",
                                            "School District Superintendent/Designee"},
                                           {4, "fraCharter", "Option5", "Option6", "Charter School Administrator/Designee"},
                                           {5, "fraSELPA", "Option9", "Option10", "SELPA Administrator/Designee"},
                                           {7, "fraTax", "Option8", "Option7", "County Auditor/Designee"}}) {
        SCOPED_TRACE(c.frame);
        auto w = open(c.group);
        auto* frame = control<QGroupBox>(w.get(), c.frame);
        EXPECT_TRUE(frame->isVisible());
        EXPECT_EQ(frame->title().toStdString(), c.caption);
        // Searched for inside the frame, not the window, so a pair placed in the wrong frame fails
        // here.
        EXPECT_TRUE(option(*frame, c.yes)->isVisible());
        EXPECT_TRUE(option(*frame, c.no)->isVisible());
        if (c.group == 4) snapshot(*w, "questions-charter");
        w->hide();
    }
}

// What a certifier reads before answering shows whole, at the frame's size and the desktop's font
// whatever its size: the statement, the verification and each question, in that order, each label
// at least as high as its wrapped text; each comment box shows at least two lines of what is typed;
// nothing overlaps. Where the frame cannot hold it all at a larger font, its contents scroll, and
// each of them scrolls into view whole.
TEST_F(QuestionsTest, EveryKindShowsItsStatementAndQuestionsWhole) {
    const std::string lawsAndRegulations =
        "the data submitted herein are true and correct and that all data have been reported in accordance with "
        "state and federal laws and regulations.";
    const std::string exceptions =
        "2. Do you wish to note any exceptions to the data you are certifying and submitting?";
    const std::string eachProgram = "1. Have you verified the certificate numbers for each program?";
    // `left` is the frame's left edge in twips. `texts` are its labels from top to bottom: first
    // the statement, then the verification, then the questions.
    struct Case { int32_t group; const char* frame; int left; std::vector<std::string> texts; };
    const std::vector<Case> cases = {
        {2, "fraCounty", 500,
         {"As the County Superintendent, I hereby certify in accordance with Education Code sections 41601 and "
          "42129, that to the best of my knowledge and belief, and with any exceptions noted, " + lawsAndRegulations,
          "1. Have you verified the certificate numbers for all school districts, charters, county auditor, or "
          "SELPAs?",
          "2. Have you modified any of the data received from a school district or SELPA or County Auditor?",
          "3. Do you wish to note any exceptions to the data you are certifying and submitting?",
          "4. Has any school district modified the data received from any charter school?",
          "5. Have you modified any of the data received from any chartering entity or any charter school?"}},
        {3, "fraDistrict", 700,
         {"As the School district superintendent, I hereby certify in accordance with Education Code Section 41601 "
          "and 42129, that to the best of my knowledge and belief, and with any exceptions noted, " +
              lawsAndRegulations,
          "1. Have you verified the certificate numbers for all charter schools or SELPAs?", exceptions,
          "3. Have you modified any of the data received from any charter school?"}},
        {4, "fraCharter", 650,
         {"As an official of the charter school who is responsible for reporting attendance, I hereby certify in "
          "accordance with 5 VAM 11966, that to the best of my knowledge and belief, and with any exceptions noted, "
          "the data submitted herein are true and correct and that all data submitted herein are reported for "
          "pupils whose attendance is eligible for public funding.",
          eachProgram, exceptions}},
        {5, "fraSELPA", 650,
         {"As the SELPA Administrator, I hereby certify that to the best of my knowledge and belief, and with any "
          "exceptions noted, " + lawsAndRegulations,
          eachProgram, exceptions}},
        {7, "fraTax", 650,
         {"As the County Auditor, I hereby certify that to the best of my knowledge and belief, and with any "
          "exceptions noted, " + lawsAndRegulations,
          eachProgram, exceptions}},
    };
    // Names a widget in a failure message: its object name, or its text where it has none.
    const auto what = [](const QWidget* w) {
        return w->objectName().isEmpty() ? text(w) : w->objectName().toStdString();
    };
    for (int points = 9; points <= 14; ++points) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.frame) + " at " + std::to_string(points) + " pt");
            // Declared before the window is opened, so the window is laid out with this font from
            // the start. It lives for one round of the inner loop.
            DesktopFontSize desktop(points);
            auto w = open(c.group);
            auto* frame = control<QGroupBox>(w.get(), c.frame);
            // The frame must not grow with the font. All sizes from 9 to 14 points share this one
            // rectangle, which is why larger text has to scroll inside it.
            EXPECT_EQ(frame->geometry(), twipsRect(c.left, 120, 8535, 6615)) << "the frame keeps its place and size";
            // The county has the most text and is pictured at each size, the other kinds at 12
            // points. The file name drops "fra" from the frame's name, so "fraCounty" at 9 points
            // gives "questions-county-9pt".
            if (c.group == 2 || points == 12)
                snapshot(*w, "questions-" + QString(c.frame).mid(3).toLower().toStdString() + "-" +
                                 std::to_string(points) + "pt");
            EXPECT_EQ(textsNotWhole(*w), std::vector<std::string>{});
            // Labels are compared by position, and findChildren gives siblings in the order of the
            // parent's child list. A label added or created in another place shifts those after it
            // and fails the text comparison.
            const QList<QLabel*> labels = frame->findChildren<QLabel*>();
            ASSERT_EQ(labels.size(), qsizetype(c.texts.size()));
            for (size_t i = 0; i < c.texts.size(); ++i) {
                const QLabel* l = labels[qsizetype(i)];
                SCOPED_TRACE(c.texts[i]);
                EXPECT_EQ(l->text().toStdString(), c.texts[i]);
                EXPECT_TRUE(l->isVisible());
                EXPECT_EQ(l->font(), QApplication::font()) << "the desktop's font, not a smaller one";
                EXPECT_EQ(l->font().pointSize(), points);
                EXPECT_TRUE(textWhole(l)) << "needs " << l->heightForWidth(l->width()) << " px at " << l->width()
                                          << ", has " << l->height();
            }
            const QList<QPlainTextEdit*> boxes = frame->findChildren<QPlainTextEdit*>();
            // The statement and the verification have no comment box, so there are two fewer boxes
            // than texts: four for the county's six texts, two for the district's four and one for
            // each of the other kinds.
            ASSERT_EQ(boxes.size(), qsizetype(c.texts.size() - 2));
            for (const QPlainTextEdit* box : boxes)
                EXPECT_GE(box->viewport()->height(),
                          int(box->document()->documentMargin()) + 2 * box->fontMetrics().lineSpacing())
                    << box->objectName().toStdString() << " shows two lines of a comment";

            // The frame's contents, or the view through which they scroll inside the frame: up and
            // down only. Clear of each other: a label's text is not hidden under a box. Scrolled to,
            // each shows whole.
            QScrollArea* area = frame->findChild<QScrollArea*>();
            // The frame may hold its contents directly or through a scroll area. The checks below
            // work on `contents` for the layout and on `view` for what can be seen, so they hold
            // for both arrangements.
            QWidget* contents = area ? area->widget() : frame;
            QWidget* view = area ? area->viewport() : frame;
            // For a frame without a scroll area the visible part is its contents rectangle, which
            // leaves out the frame's border and title.
            const QRect viewRect = area ? view->rect() : frame->contentsRect();
            if (area) {
                // Contents may run on downwards but not sideways: the scroll area stays inside the
                // frame, has no horizontal bar, and its contents are no wider than the view.
                EXPECT_TRUE(frame->contentsRect().contains(area->geometry()));
                EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
                EXPECT_LE(contents->width(), view->width());
            }
            // Direct children are enough and are needed: the inner parts of a comment box lie on
            // top of the box itself and would count as overlaps.
            QList<QWidget*> shown;
            for (QWidget* child : contents->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (child->isVisible()) shown.push_back(child);
            // Each pair is compared once, as j starts behind i. The overlap check uses positions
            // within the contents, which scrolling does not change.
            for (qsizetype i = 0; i < shown.size(); ++i) {
                EXPECT_TRUE(contents->rect().contains(shown[i]->geometry())) << what(shown[i]);
                for (qsizetype j = i + 1; j < shown.size(); ++j)
                    EXPECT_FALSE(shown[i]->geometry().intersects(shown[j]->geometry()))
                        << what(shown[i]) << " | " << what(shown[j]);
                // Brings the top of the widget to the top of the view. The bar stops at its
                // maximum, so the last widgets end up lower down, but they must still be inside
                // the view as a whole. The position is mapped afterwards, since scrolling moves
                // it.
                if (area) area->verticalScrollBar()->setValue(shown[i]->y());
                const QRect inView(shown[i]->mapTo(view, QPoint(0, 0)), shown[i]->size());
                EXPECT_TRUE(viewRect.contains(inView))
                    << what(shown[i]) << " at " << inView.y() << " to " << inView.bottom() << " of " << viewRect.bottom();
            }
            // The two buttons keep the desktop's font too, so they must be at least as large as
            // their captions ask for.
            for (const char* name : {"cmdOK", "cmdCancel"}) {
                const QPushButton* b = control<QPushButton>(w.get(), name);
                EXPECT_GE(b->height(), b->sizeHint().height()) << name;
                EXPECT_GE(b->width(), b->sizeHint().width()) << name;
            }
            w->hide();
        }
    }
}

// At a large font the county's frame scrolls: a comment box that takes the focus, on its Yes or on
// OK's reminder, comes into view whole, not only its cursor line.
TEST_F(QuestionsTest, ACommentBoxThatTakesTheFocusScrollsIntoViewWhole) {
    DesktopFontSize desktop(12);
    auto w = open(2);
    auto* area = control<QGroupBox>(w.get(), "fraCounty")->findChild<QScrollArea*>();
    ASSERT_NE(area, nullptr);
    QScrollBar* bar = area->verticalScrollBar();
    // A condition for the rest of the test: if everything fitted at 12 points, nothing would need
    // to scroll and the checks on visibility would pass on their own.
    ASSERT_GT(bar->maximum(), 0) << "the frame scrolls at 12 pt";
    // Maps the box into the view's coordinates at the moment of the call, so the result follows
    // the scroll position. A box that is partly cut off gives false.
    const auto wholeInView = [&](const QWidget* box) {
        return area->viewport()->rect().contains(QRect(box->mapTo(area->viewport(), QPoint(0, 0)), box->size()));
    };
    QPlainTextEdit* last = comment(*w, "txtQn4CommentsCounty");
    // Scrolled down just far enough to see the last question's Yes, which the user picks.
    area->ensureWidgetVisible(option(*w, "optYes4County"), 0, 0);
    // The last question's Yes is in view but its comment box is not yet whole. This makes sure
    // that the scrolling checked next is caused by the choice and was not there before.
    ASSERT_FALSE(wholeInView(last));
    choose(*w, "optYes4County");
    EXPECT_EQ(QApplication::focusWidget(), last);
    EXPECT_TRUE(wholeInView(last)) << "scrolled to " << bar->value() << " of " << bar->maximum();
    snapshot(*w, "questions-county-12pt-answering");

    // Back at the top, OK tells of the comment still missing and brings its box into view.
    bar->setValue(0);
    // The bar is back at the top and the missing comment is far below. The other questions are
    // still at No, so the reminder can only be about the last one, and its box must take the focus
    // again and be scrolled to.
    choose(*w, "Option1");
    clickOK(*w);
    EXPECT_EQ(messages->texts(),
              std::vector<std::string>{"Please provide details of any data modified by you received from any "
                                       "chartering entity or any charter school"});
    EXPECT_EQ(QApplication::focusWidget(), last);
    EXPECT_TRUE(wholeInView(last)) << "scrolled to " << bar->value() << " of " << bar->maximum();
    EXPECT_TRUE(w->isVisible());
}

// A comment of two lines shows both while the second is typed, at every size of the desktop's
// font: the box scrolls its first line away where the document's second line does not fit whole.
TEST_F(QuestionsTest, ACommentBoxShowsBothLinesOfATwoLineComment) {
    struct Box {
        int group;
        const char* yes;
        const char* box;
    };
    // Covers the five kinds with at least one box each. The county has two entries, for its first
    // and its last comment box.
    const Box boxes[] = {{2, "optYes1County", "txtQn1CommentsCounty"}, {2, "optYes4County", "txtQn4CommentsCounty"},
                         {3, "optYes2District", "txtQn2CommentsDistrict"}, {4, "optYes1Charter", "txtQn1CommentsCharter"},
                         {5, "optYes1SELPA", "txtQn1CommentsSELPA"}, {7, "optYes1Tax", "txtQn1CommentsTax"}};
    for (int points = 9; points <= 14; ++points) {
        for (const Box& b : boxes) {
            SCOPED_TRACE(std::string(b.box) + " at " + std::to_string(points) + " pt");
            DesktopFontSize desktop(points);
            auto w = open(b.group);
            choose(*w, b.yes);
            QPlainTextEdit* box = comment(*w, b.box);
            // The Yes has already moved the focus to the box, so the keys below arrive where a
            // user's typing would go.
            ASSERT_EQ(QApplication::focusWidget(), box);
            QTest::keyClicks(box, "Figures of line 12");
            QTest::keyClick(box, Qt::Key_Return);
            QTest::keyClicks(box, "were revised");
            // The scroll bar of a QPlainTextEdit counts lines and not pixels: a value of 1 would
            // mean that the first line is gone from view.
            EXPECT_EQ(box->verticalScrollBar()->value(), 0) << "the first line scrolled away";
            // A new cursor stands at the start of the document and the second one is moved to its
            // end. Their rectangles are in viewport coordinates, so comparing them with the
            // viewport shows whether both lines are there in full height.
            QTextCursor first(box->document());
            QTextCursor last(box->document());
            last.movePosition(QTextCursor::End);
            const QRect shown = box->viewport()->rect();
            EXPECT_TRUE(shown.contains(box->cursorRect(first))) << "the first line in view";
            EXPECT_TRUE(shown.contains(box->cursorRect(last)))
                << "the second line in view: its foot at " << box->cursorRect(last).bottom() << " of " << shown.height();
            w->hide();
        }
    }
}

// Tab goes from control to control of the dialog, each one that shows the focus, never to the view
// through which a frame's contents scroll; the control it lands on is in view.
TEST_F(QuestionsTest, TabStopsAreTheControlsNeverTheFramesView) {
    for (const int points : {9, 14}) {
        SCOPED_TRACE(std::to_string(points) + " pt");
        DesktopFontSize desktop(points);
        auto w = open(2);
        // These two choices enable OK and one comment box. Disabled controls are left out of the
        // tab order, so without them the round would miss the controls this test is about.
        choose(*w, "Option1");
        choose(*w, "optYes2County");
        QScrollArea* view = control<QGroupBox>(w.get(), "fraCounty")->findChild<QScrollArea*>();
        ASSERT_NE(view, nullptr);
        QPushButton* cancel = control<QPushButton>(w.get(), "cmdCancel");
        // Starting from Cancel, the first Tab goes round to the beginning of the order. Finding
        // "cmdCancel" among the stops later therefore proves a full round.
        cancel->setFocus(Qt::TabFocusReason);
        std::vector<std::string> stops;
        for (int i = 0; i < 20; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* f = QApplication::focusWidget();
            ASSERT_NE(f, nullptr);
            stops.push_back(f->objectName().toStdString());
            // Buttons, radio buttons and comment boxes are the kinds allowed to take the focus.
            // The scroll area is none of them, so a stop on it fails here with its class name in
            // the message.
            EXPECT_TRUE(qobject_cast<QAbstractButton*>(f) || qobject_cast<QPlainTextEdit*>(f))
                << "focus on " << f->metaObject()->className() << " " << f->objectName().toStdString();
            // The view has to show at least part of the control here, which is less than the
            // whole-in-view rule for a comment box that is opened by a Yes. OK and Cancel lie
            // outside the scrolled contents and are skipped.
            if (view->widget()->isAncestorOf(f))
                EXPECT_TRUE(view->viewport()->rect().intersects(QRect(f->mapTo(view->viewport(), QPoint(0, 0)), f->size())))
                    << f->objectName().toStdString() << " out of view";
        }
        // Passing through the comment box and reaching Cancel afterwards also shows that Tab
        // leaves the box. If the box typed the tab, the focus would stay there for the rest of the
        // presses.
        EXPECT_NE(std::find(stops.begin(), stops.end(), "txtQn2CommentsCounty"), stops.end());
        EXPECT_NE(std::find(stops.begin(), stops.end(), "cmdCancel"), stops.end()) << "round to Cancel again";
        w->hide();
    }
}

// The form is filled in so that OK would have accepted it, with the verification given and the Yes
// explained. The empty table is then due to Cancel alone, and gQuestionsCancelled is how the
// caller learns of it.
TEST_F(QuestionsTest, CancelStoresNothingAndStopsTheExport) {
    auto w = open(4);
    choose(*w, "Option5");
    choose(*w, "optYes1Charter");
    QTest::keyClicks(comment(*w, "txtQn1CommentsCharter"), "Typed");
    QTest::mouseClick(control<QPushButton>(w.get(), "cmdCancel"), Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(app().gQuestionsCancelled);
    EXPECT_EQ(rows(), 0);
}

// No frame means no verification to pick, so OK can never come on. Escape must not close the
// window, or the caller would go on with the flag still false; Cancel is the way out that sets it.
TEST_F(QuestionsTest, AGroupWithoutAFrameCanOnlyCancel) {
    auto w = open(6);
    for (const char* frame : {"fraCounty", "fraDistrict", "fraCharter", "fraSELPA", "fraTax"})
        EXPECT_FALSE(control<QGroupBox>(w.get(), frame)->isVisible());
    EXPECT_FALSE(control<QPushButton>(w.get(), "cmdOK")->isEnabled());
    QTest::keyClick(w.get(), Qt::Key_Escape);
    EXPECT_TRUE(w->isVisible()) << "no cancel key";
    QTest::mouseClick(control<QPushButton>(w.get(), "cmdCancel"), Qt::LeftButton);
    EXPECT_TRUE(app().gQuestionsCancelled);
}

// ---------------------------------------------------------------- about box and status window

class AboutAndStatusTest : public UserDialogsFixture {};

TEST_F(AboutAndStatusTest, AboutBoxNamesTheProgramAndTheSystem) {
    app().gGlobalParam.ReportYear = 2004;  // the edition's year shows whatever year is chosen
    AboutWindow w;
    w.show();
    EXPECT_EQ(w.windowTitle(), "Corvanta");
    EXPECT_EQ(text(control<QLabel>(&w, "Label7")), "Corvanta");
    // Stays "2003 - 04" although the report year was just set to 2004, so the label does not
    // follow the year the user has chosen.
    EXPECT_EQ(text(control<QLabel>(&w, "lblFiscalYear")), "2003 - 04");
    EXPECT_EQ(text(control<QLabel>(&w, "lblVersion")), "Version 2003-" + app().gVersionText);
    EXPECT_EQ(text(control<QLabel>(&w, "lblDisclaimer")), "");
    EXPECT_EQ(text(control<QPushButton>(&w, "cmdSysInfo")), "&System Info...");
    snapshot(w, "about");
    QTest::mouseClick(control<QPushButton>(&w, "cmdSysInfo"), Qt::LeftButton);
    ASSERT_EQ(messages->log().size(), 1u);
    EXPECT_EQ(messages->last().title, "System Information");
    // Just the major version is compared, so that another Qt 6 release does not break the test.
    EXPECT_NE(messages->last().text.find("Qt: 6."), std::string::npos) << messages->last().text;
    EXPECT_NE(messages->last().text.find("Operating system: "), std::string::npos);
    QTest::mouseClick(control<QPushButton>(&w, "cmdOK"), Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
}

// A file dialog that cannot be shown at all.
class BrokenFileDialog : public MessageScript {
public:
    // Throws where a file dialog would give back a name or an empty optional, so the failure
    // cannot be mistaken for the user's cancelling.
    std::optional<std::string> fileName(const Message&) override { throw std::runtime_error("no file dialog"); }
};

TEST_F(AboutAndStatusTest, StatusWindowTellsWhenTheSaveDialogFails) {
    // Receives the messages of this test in place of the fixture's script, which is why the checks
    // read `broken` and not `messages`. It is declared before the window and so destroyed after
    // it.
    BrokenFileDialog broken;
    StatusWindow w;
    w.setStatusText("Export completed.");
    // Called directly, without a click. The exception must be caught inside: if it came out of
    // here the test would fail before the two messages are compared.
    w.cmdSave_Click();
    // Both messages are expected in this order: first what failed, marked critical, then the
    // advice, marked with an exclamation.
    ASSERT_EQ(broken.texts(), (std::vector<std::string>{"Unable to show file creation dialog",
                                                        "Cannot proceed with copying. Check file and try again "}));
    EXPECT_EQ(broken.log()[0].icon, MsgIcon::Critical);
    EXPECT_EQ(broken.log()[1].icon, MsgIcon::Exclamation);
    EXPECT_EQ(broken.log()[1].title, "Corvanta");
}

}  // namespace

}  // namespace user_dialogs_test
