// The form notes dialog through its real window: one note per form, LEA, year and period, stored
// only while the form holds data, trimmed, saved, read back, deleted, and asked for on closing.
#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include "core/app_state.h"
#include "dialogs/form_note_dialog.h"
#include "core/global_param.h"
#include "core/settings.h"
#include "dialogs/user_dialogs.h"
#include "engines/interface/convert.h"
#include "engines/interface/recordset.h"
#include "support/demo_db.h"
#include "support/user_dialogs_fixture.h"

namespace form_note_test {

using namespace corvanta;
using namespace corvanta::testing;

namespace {

// Drives the form note window with real clicks and keystrokes and checks three things after each
// step: the box, the messages shown and the rows in TOLV_FORM_NOTES. SetUp fills gp with one
// context, and the rows the cases insert repeat its numbers so that the window finds them. open()
// hands gp to the window, so a case that needs another form or period changes gp first. Replies to
// questions are likewise set before the click or close that raises the question, because the click
// runs straight through it. Saving also needs a data row of the form, which formData() adds.
class FormNoteTest : public UserDialogsFixture {
protected:
    void SetUp() override {
        UserDialogsFixture::SetUp();
        db().executeScript(corvanta::testing::kSetAsideExportScenario);  // the cases make their own rows
        // A form whose rows are found by their school as well.
        db().executeScript(
            "CREATE TABLE NoteProbeForm (FISCAL_YEAR INTEGER, PERIOD_ID INTEGER, COUNTY_ID INTEGER, "
            "SCHOOL_DISTRICT_ID INTEGER, SCHOOL_ID INTEGER)");
        // The note tests start from no notes: the demo's own go.
        db().executeScript("DELETE FROM TOLV_FORM_NOTES");
        // These values form the key of a note: a row with 2003, 2, 7, 61004, 0, 'ATT_SD' is the
        // one the window loads. The names further down only show up in the window title, where
        // year 2003 reads "FY 2003-04".
        gp.CountyID = 7;
        gp.DistrictID = 61004;
        gp.SchoolId = 0;
        gp.ReportYear = 2003;
        gp.ReportPeriod = 2;
        gp.formname = "ATT_SD";
        gp.FormDisplayName = "District Attendance";
        gp.PeriodText = "P-2";
        gp.CountyName = "Brannoch";
        gp.DistrictName = "Dunmere Unified School District";
    }

    // The district's attendance data of the period, stored under another school number.
    void formData(const char* table = "ATT_SD", int32_t school = 5) {
        // A table name cannot be a bound parameter, so it is joined into the text, while the
        // school is bound. The default school 5 differs on purpose from the context's 0: a save on
        // ATT_SD succeeds only if the data check ignores the school.
        exec(std::string("INSERT INTO ") + table +
                 " (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID) VALUES (2003, 2, 7, 61004, ?)",
             {Value(school)});
    }

    // ShowFormNote's steps, without waiting.
    std::unique_ptr<FormNoteWindow> open() {
        // The context has to be in place before RefreshData, which loads the note for it.
        auto w = std::make_unique<FormNoteWindow>();
        w->setGParam(gp);
        w->RefreshData();
        w->show();
        w->activateWindow();
        // Qt reports a focus widget only for an active window, and several cases type into
        // QApplication::focusWidget(). This is EXPECT and not ASSERT because ASSERT cannot be used
        // in a function that returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        return w;
    }
    QPlainTextEdit* note(FormNoteWindow& w) { return control<QPlainTextEdit>(&w, "txtformnote"); }
    void click(FormNoteWindow& w, const char* button) {
        QTest::mouseClick(control<QPushButton>(&w, button), Qt::LeftButton);
    }
    // Setting the focus does not move the text cursor, so the typed text goes in where the cursor
    // already stands: in front of a note just loaded, or after what was typed before.
    void typeNote(FormNoteWindow& w, const std::string& typed) {
        note(w)->setFocus();
        QTest::keyClicks(note(w), QString::fromStdString(typed));
    }
    int64_t notes() { return CLng(scalar("SELECT COUNT(*) FROM TOLV_FORM_NOTES")); }
    // Has no WHERE clause, so it is meaningful only while the table holds a single note.
    std::string storedNote() { return textOf(scalar("SELECT FORM_NOTE FROM TOLV_FORM_NOTES")); }

    GlobalParam gp;  // the calling screen's context
};

// There is neither a note nor form data here, so opening and closing must leave the text unchanged
// and raise no question.
TEST_F(FormNoteTest, AFormWithoutANoteOpensEmptyAndClosesWithoutAQuestion) {
    auto w = open();
    EXPECT_EQ(w->windowTitle().toStdString(),
              "Notes for District Attendance \\ FY 2003-04 \\ P-2 \\ Brannoch \\ Dunmere Unified School District");
    EXPECT_EQ(note(*w)->toPlainText(), "");
    EXPECT_EQ(QApplication::focusWidget(), note(*w)) << "the note takes what is typed";
    snapshot(*w, "form-note");
    click(*w, "cmdClose");
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(messages->log().empty());
}

TEST_F(FormNoteTest, WhatIsTypedOnOpeningIsTheNoteThatSaveStores) {
    formData();
    exec("INSERT INTO TOLV_FORM_NOTES (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FORM_NAME, "
         "FORM_NOTE) VALUES (2003, 2, 7, 61004, 0, 'ATT_SD', 'Rosters late.')");
    auto w = open();
    // Typed where the window puts the cursor, as a user does: after the stored note.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), " Second site follows.");
    EXPECT_EQ(note(*w)->toPlainText(), "Rosters late. Second site follows.");
    // Tab goes on to the buttons in their order, Save first.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), control<QPushButton>(w.get(), "cmdSave"));
    // Space presses the focused button, so the save is reached by keyboard alone.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Notes saved"});
    EXPECT_EQ(storedNote(), "Rosters late. Second site follows.");
}

// Alt+Tab and Ctrl+Alt+Tab, with Shift or without, where no window manager takes them, type no
// tab into the note that Save stores.
TEST_F(FormNoteTest, AltTabTypesNoTabIntoTheNote) {
    formData();
    auto w = open();
    typeNote(*w, "Rosters");
    // Both entries must have the same type for the list, hence the explicit KeyboardModifiers
    // around the single flag. Shift+Tab arrives in Qt as Key_Backtab, which is why the second key
    // differs.
    for (const Qt::KeyboardModifiers alt : {Qt::KeyboardModifiers(Qt::AltModifier), Qt::AltModifier | Qt::ControlModifier}) {
        QTest::keyClick(note(*w), Qt::Key_Tab, alt);
        QTest::keyClick(note(*w), Qt::Key_Backtab, alt | Qt::ShiftModifier);
    }
    QTest::keyClicks(note(*w), " late.");
    EXPECT_EQ(note(*w)->toPlainText().toStdString(), "Rosters late.");
    click(*w, "cmdSave");
    EXPECT_EQ(storedNote(), "Rosters late.");
}

TEST_F(FormNoteTest, ANoteIsSavedTrimmedAndReadBack) {
    formData();
    auto w = open();
    // The apostrophe checks that the text survives the SQL, and the outer spaces that it is
    // trimmed. Return gives one line break in the box, stored as \r\n; the inner line break stays.
    typeNote(*w, "  O'Neil's late rosters.");
    QTest::keyClick(note(*w), Qt::Key_Return);
    QTest::keyClicks(note(*w), "Second site follows.  ");
    click(*w, "cmdSave");
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Notes saved"});
    EXPECT_EQ(messages->last().icon, MsgIcon::Information);
    EXPECT_EQ(storedNote(), "O'Neil's late rosters.\r\nSecond site follows.");
    auto row = db().query("SELECT * FROM TOLV_FORM_NOTES");
    EXPECT_EQ(textOf(row->value("FORM_NAME")), "ATT_SD");
    // The note is keyed by the context's school 0, not by school 5 of the data row that allowed
    // the save.
    EXPECT_EQ(CLng(row->value("SCHOOL_ID")), 0);
    EXPECT_EQ(CLng(row->value("PERIOD_ID")), 2);

    // Saved twice: still one row, with the newer text (the box keeps what was typed).
    typeNote(*w, " More.");
    click(*w, "cmdSave");
    EXPECT_EQ(notes(), 1);
    messages->clear();
    click(*w, "cmdClose");
    EXPECT_TRUE(messages->log().empty()) << "closing right after a save asks nothing";

    auto again = open();
    // The box still held the two trailing spaces trimmed from the first save, so adding " More."
    // makes three spaces in the middle. The stored \r\n comes back as a single \n.
    EXPECT_EQ(note(*again)->toPlainText().toStdString(), "O'Neil's late rosters.\nSecond site follows.   More.");
    click(*again, "cmdClose");
    EXPECT_TRUE(messages->log().empty());
}

// Without formData() the save is refused and no row is written, yet the refused text becomes the
// one that closing compares with, so no question follows.
TEST_F(FormNoteTest, NothingIsStoredWhileTheFormHasNoData) {
    auto w = open();
    typeNote(*w, "Early note");
    click(*w, "cmdSave");
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Cannot save now!"});
    EXPECT_EQ(notes(), 0);
    messages->clear();
    click(*w, "cmdClose");
    EXPECT_TRUE(messages->log().empty()) << "the text counts as shown";
}

TEST_F(FormNoteTest, TheFormDataCheckKeysTheSchoolExceptForTheDistrictForms) {
    struct Case { std::string form; int32_t dataSchool; bool saves; };
    // The context's school stays 0. Data under school 5 therefore counts for ATT_SD but not for
    // NoteProbeForm, which needs school 0. The last row shows that the form name finds its table
    // in any letter case.
    for (const Case& c : std::vector<Case>{{"ATT_SD", 5, true},           // the district form: any school
                                           {"NoteProbeForm", 5, false},   // another form: the context's school
                                           {"NoteProbeForm", 0, true},
                                           {"NOTEPROBEFORM", 0, true}}) {
        SCOPED_TRACE(c.form + " " + std::to_string(c.dataSchool));
        exec("DELETE FROM TOLV_FORM_NOTES");
        exec("DELETE FROM NoteProbeForm");
        exec("DELETE FROM ATT_SD");
        formData(c.form == "ATT_SD" ? "ATT_SD" : "NoteProbeForm", c.dataSchool);
        gp.formname = c.form;
        messages->clear();
        auto w = open();
        typeNote(*w, "Checked");
        click(*w, "cmdSave");
        EXPECT_EQ(messages->texts(), std::vector<std::string>{c.saves ? "Notes saved" : "Cannot save now!"});
        EXPECT_EQ(notes(), c.saves ? 1 : 0);
        // hide() sends no close event, so the question about saving cannot come up between passes.
        w->hide();
    }
}

TEST_F(FormNoteTest, DeleteAsksAndRemovesTheNote) {
    formData();
    exec("INSERT INTO TOLV_FORM_NOTES VALUES (2003, 2, 7, 61004, 0, 'ATT_SD', 'Keep me')");
    auto w = open();
    EXPECT_EQ(note(*w)->toPlainText(), "Keep me");

    // Delete goes by the text in the box: once that is empty it refuses, although the row is still
    // stored.
    note(*w)->clear();
    click(*w, "cmdDelete");
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Nothing to delete"});

    // Spaces are not nothing: the question comes, and No keeps row and text.
    typeNote(*w, "   ");
    messages->clear();
    messages->answer(answer::No);
    click(*w, "cmdDelete");
    ASSERT_EQ(messages->texts().size(), 1u);
    EXPECT_EQ(messages->last().text,
              "If you click yes you won't be able to undo this Delete Operation. Are you sure you want to delete these "
              "Notes ?");
    EXPECT_EQ(messages->last().buttons, MsgButtons::YesNo);
    EXPECT_EQ(messages->last().icon, MsgIcon::Question);
    // Buttons are counted from zero, so 1 is the second of Yes and No.
    EXPECT_EQ(messages->last().defaultButton, 1) << "No is the default";
    EXPECT_EQ(notes(), 1);
    EXPECT_EQ(note(*w)->toPlainText(), "   ");

    messages->answer(answer::Yes);
    click(*w, "cmdDelete");
    EXPECT_EQ(notes(), 0);
    EXPECT_EQ(note(*w)->toPlainText(), "");
    messages->clear();
    click(*w, "cmdClose");
    EXPECT_TRUE(messages->log().empty());
}

// No row exists to remove, but the question is still asked because the box has text. After Yes the
// box is emptied and no further message appears.
TEST_F(FormNoteTest, DeletingATextNeverSavedFailsQuietly) {
    auto w = open();
    typeNote(*w, "Draft");
    messages->answer(answer::Yes);
    click(*w, "cmdDelete");
    EXPECT_EQ(messages->texts().size(), 1u) << "only the question";
    EXPECT_EQ(note(*w)->toPlainText(), "");
}

TEST_F(FormNoteTest, CancelPutsBackTheLastSavedText) {
    formData();
    exec("INSERT INTO TOLV_FORM_NOTES VALUES (2003, 2, 7, 61004, 0, 'ATT_SD', 'As stored')");
    auto w = open();
    // This goes in front of the loaded text, giving "Typed over As stored" until Cancel restores
    // it. Cancel neither closes the window nor touches the row.
    typeNote(*w, "Typed over ");
    click(*w, "cmdCancel");
    EXPECT_EQ(note(*w)->toPlainText(), "As stored");
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(storedNote(), "As stored");
}

TEST_F(FormNoteTest, ClosingAsksToSaveAChangedNote) {
    formData();
    exec("INSERT INTO TOLV_FORM_NOTES VALUES (2003, 2, 7, 61004, 0, 'ATT_SD', 'As stored')");

    // Close with an emptied box brings the saved text back and asks nothing.
    auto w = open();
    // An emptied box is treated differently by the two ways out: the Close button restores the
    // saved text, while the window's own close box, used at the end of this case, asks whether to
    // save.
    note(*w)->clear();
    click(*w, "cmdClose");
    EXPECT_TRUE(messages->log().empty());
    EXPECT_EQ(storedNote(), "As stored");

    // A changed note: No closes without saving.
    auto changed = open();
    typeNote(*changed, "More ");
    messages->answer(answer::No);
    click(*changed, "cmdClose");
    ASSERT_EQ(messages->texts(), std::vector<std::string>{"Do you want to save the data?"});
    EXPECT_EQ(messages->last().title, "Save Data?");
    EXPECT_EQ(messages->last().defaultButton, 1);
    EXPECT_FALSE(changed->isVisible());
    EXPECT_EQ(storedNote(), "As stored");

    // Emptied and closed by the window's close box: Yes stores the empty text, without "Notes saved".
    auto emptied = open();
    note(*emptied)->clear();
    messages->clear();
    messages->answer(answer::Yes);
    emptied->close();
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Do you want to save the data?"});
    EXPECT_FALSE(emptied->isVisible());
    EXPECT_EQ(storedNote(), "");
    // Storing an empty text updates the row and does not delete it.
    EXPECT_EQ(notes(), 1);
}

TEST_F(FormNoteTest, APeriodOutOfRangeIsBroughtIntoItAndReachesTheScreen) {
    struct Case { int32_t period, used; };
    // Periods run from 1 to 3: 0 and -2 become 1, 7 becomes 3, and 3 stays. The note is stored
    // only under the adjusted period, so finding it proves the lookup uses that value.
    for (const Case& c : std::vector<Case>{{0, 1}, {-2, 1}, {7, 3}, {3, 3}}) {
        exec("DELETE FROM TOLV_FORM_NOTES");
        exec("INSERT INTO TOLV_FORM_NOTES VALUES (2003, ?, 7, 61004, 0, 'ATT_SD', 'Period note')", {Value(c.used)});
        gp.ReportPeriod = c.period;
        auto w = open();
        // Read from the test's own gp, which shows that the window writes the adjusted period back
        // to its caller.
        EXPECT_EQ(gp.ReportPeriod, c.used) << c.period;
        EXPECT_EQ(note(*w)->toPlainText(), "Period note") << c.period;
        w->hide();
    }
}

TEST_F(FormNoteTest, ShowFormNoteOpensTheDialogModally) {
    installUserDialogs();
    exec("INSERT INTO TOLV_FORM_NOTES VALUES (2003, 2, 7, 61004, 0, 'ATT_SD', 'Seen modally')");
    std::string seen;
    // ShowFormNote does not return until the dialog closes, so the checks must be queued
    // beforehand. The zero timer fires inside the dialog's event loop, and the click on cmdClose
    // ends that loop.
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<FormNoteWindow*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        seen = note(*w)->toPlainText().toStdString();
        click(*w, "cmdClose");
    });
    ShowFormNote(gp);
    EXPECT_EQ(seen, "Seen modally");
    setFormNoteDialog(nullptr);
}

}  // namespace

}  // namespace form_note_test
