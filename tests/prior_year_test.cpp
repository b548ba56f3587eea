// Prior-year corrections: the mode a save sets, the reason dialog on close with what it is
// handed, and the corrected flag of the LEA that follows its forms of the period.
#include <QApplication>

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/prior_year.h"
#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "engines/interface/vb_error.h"
#include "support/demo_db.h"
#include "support/program_folder.h"

namespace prior_year_test {

using namespace corvanta;

namespace {

// The LEA of the fixture: Ashgrove Elementary, county 7, fiscal year 2003.
constexpr int32_t kYear = 2003, kCounty = 7, kDistrict = 61001, kSchool = 0;

// Fixture that puts a recording hook in place of the reason dialog. The hook copies the shared
// hand-over state into the seen* members, then runs `store` if a case set one; with `store` empty,
// the call acts like a dialog closed by its frame, with no reason stored.
class PriorYearTest : public corvanta::testing::ProgramFolderFixture {
protected:
    void SetUp() override {
        ProgramFolderFixture::SetUp();
        execute(corvanta::testing::kSetAsideExportScenario);  // the cases make their own status rows
        // Form 22 is the only row inserted here as corrected, and only for period 2. Asking about
        // period 2 therefore finds another corrected form unless uncorrect(22) ran first, while
        // period 3 has none.
        execute(R"(
            INSERT INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FORM_NO,
                                          PY_REASON_CODE, PY_CORRECTION_NOTE, PY_FORMS_CORRECTED) VALUES
              (2003, 2, 7, 61001, 0, 21, 0, NULL, 'No'),
              (2003, 2, 7, 61001, 0, 22, 3, 'Audit found 12 days missing', 'Yes'),
              (2003, 2, 7, 61001, 0, 23, 0, NULL, 'No'),
              (2003, 3, 7, 61001, 0, 21, 0, NULL, 'No');
            UPDATE QEL_LEAS SET PY_LEA_CORRECTED = 'No' WHERE COUNTY_ID = 7;)");
        openSharedConnection();
        app().gGlobalParam.ReportYear = kYear;
        app().gGlobalParam.CountyID = kCounty;
        app().gGlobalParam.DistrictID = kDistrict;
        // One case runs TearDown and SetUp again on the same object, so members outlive the
        // database; without this reset its second round would count 2 dialogs.
        dialogs = 0;
        // What the dialog sees while it is open.
        setCorrectionReasonDialog([this] {
            ++dialogs;
            seenFormNo = app().gPyFormNo;
            seenOpen = app().gPyReasonOpen;
            seenCode = app().gPyReasonCode;
            seenNote = app().gPyCorrectionNote;
            seenCursor = QApplication::overrideCursor() != nullptr;
            // Runs last, because `store` clears the reason and note that the lines above have to
            // record first.
            if (store) store();
        });
    }
    void TearDown() override {
        // The hook captures this fixture, so it has to go before the object does.
        setCorrectionReasonDialog(nullptr);
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
        ProgramFolderFixture::TearDown();
    }

    // The dialog's Close with a reason and a note: what it stores and clears.
    void closeWithReason(int16_t code, const std::string& note) {
        // Code and note are copied, as the lambda runs long after this method has returned. Period
        // and form number are read from the shared state only when the dialog opens, so a case
        // calls this before ask().
        store = [=] {
            gAdoUtils().Conn().execute(
                "UPDATE lea_forms_status SET PY_FORMS_CORRECTED = 'Yes', PY_CORRECTION_NOTE = ?, PY_REASON_CODE = ? "
                "WHERE fiscal_year = ? AND period_id = ? AND county_id = ? AND school_district_id = ? AND form_no = ?",
                {Value(note), Value(code), Value(kYear), Value(app().gGlobalParam.ReportPeriod), Value(kCounty),
                 Value(kDistrict), Value(app().gPyFormNo)});
            app().gPyReasonCode = 0;
            app().gPyCorrectionNote.clear();
            app().gPyReasonOpen = false;
        };
    }

    // Sets the shared period as well as passing it, because the update in closeWithReason() takes
    // its period from there. The defaults are the plain case: one record saved in period 2, the
    // question wanted, the normal pointer restored.
    bool ask(int16_t formNo, int32_t period = 2, int16_t records = 1, bool bAsk = true, bool restoreMouse = true) {
        app().gGlobalParam.ReportPeriod = period;
        return AskPriorYearCorrection(records, kYear, period, kCounty, kDistrict, kSchool, formNo, bAsk, restoreMouse);
    }

    std::string leaCorrected() {
        return textOf(gAdoUtils().Conn().scalar(
            "SELECT PY_LEA_CORRECTED FROM QEL_LEAS WHERE FISCAL_YEAR = ? AND COUNTY_ID = ? "
            "AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ?",
            {Value(kYear), Value(kCounty), Value(kDistrict), Value(kSchool)}));
    }
    void setLeaCorrected(const char* value) {
        gAdoUtils().Conn().execute("UPDATE QEL_LEAS SET PY_LEA_CORRECTED = ? WHERE COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ?",
                                   {Value(value), Value(kCounty), Value(kDistrict)});
    }
    // Matches on the form number alone, so the rows of that form in every period become 'No'.
    void uncorrect(int16_t formNo) {
        gAdoUtils().Conn().execute("UPDATE LEA_FORMS_STATUS SET PY_FORMS_CORRECTED = 'No' WHERE FORM_NO = ?",
                                   {Value(formNo)});
    }

    std::function<void()> store;
    int dialogs = 0;
    // -1 is no stored reason code here, so a check for code 0 cannot pass if the hook never ran.
    int16_t seenFormNo = 0, seenCode = -1;
    bool seenOpen = false, seenCursor = true;
    std::string seenNote = "unset";
};

TEST_F(PriorYearTest, OnlyAPriorYearPeriodSettingTurnsTheModeOn) {
    // The match is exact and case-sensitive: "py_p2" and a bare "P" leave the mode off, as do
    // ordinary period numbers and an empty setting.
    for (const auto& [setting, mode] : std::vector<std::pair<std::string, bool>>{
             {"PY_P2", true}, {"PY_ANNUAL", true}, {"1", false}, {"2", false}, {"3", false}, {"", false},
             {"py_p2", false}, {"P", false}}) {
        app().gPeriodSetting = setting;
        // Starts from the opposite value, so the call has to write the mode in both directions,
        // not just switch it on.
        app().gPriorYearMode = !mode;
        SetPriorYearMode();
        EXPECT_EQ(app().gPriorYearMode, mode) << '"' << setting << '"';
    }
}

TEST_F(PriorYearTest, NothingHappensWithoutRecordsOrWithoutBeingAsked) {
    setLeaCorrected("Yes");  // would become 'No' if the rule ran
    EXPECT_FALSE(ask(21, 2, /*records*/ 0));
    EXPECT_FALSE(ask(21, 2, 5, /*bAsk*/ false));
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(leaCorrected(), "Yes");
    // The busy pointer belongs to the path that asks; both early returns leave the pointer alone.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(PriorYearTest, AStoredReasonMarksTheLeaCorrected) {
    // Leaves period 2 without a corrected form, so the 'Yes' expected below can come only from
    // what the dialog stores for form 21.
    uncorrect(22);
    closeWithReason(2, "Revised sheets from the site");
    EXPECT_TRUE(ask(21));
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(seenFormNo, 21);
    EXPECT_TRUE(seenOpen);
    EXPECT_FALSE(seenCursor);  // the normal pointer while the user answers
    EXPECT_FALSE(app().gPyReasonOpen);
    EXPECT_EQ(leaCorrected(), "Yes");
    // The call returns with the busy pointer set even though none was set before it; taking it off
    // is left to the caller, here TearDown().
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
}

TEST_F(PriorYearTest, TheLeaFlagFollowsTheCorrectedFormsOfThePeriodAsked) {
    struct Case { const char* name; int32_t period; bool otherFormCorrected; std::string flag; };
    for (const Case& c : std::vector<Case>{
             {"closed by its frame, no other form corrected", 2, false, "No"},
             {"closed by its frame, another form of the period corrected", 2, true, "Yes"},
             {"the other corrected form is of another period", 3, true, "No"}}) {
        SCOPED_TRACE(c.name);
        // Each case needs fresh rows, since uncorrect() and the flag of the case before would
        // carry over.
        TearDown();
        SetUp();
        if (!c.otherFormCorrected) uncorrect(22);
        // Begins with the opposite of the expected flag, so a flag that was never written fails.
        // In the third case it starts at 'Yes' and must drop to 'No', because form 22 is corrected
        // in period 2 and not in period 3.
        setLeaCorrected(c.flag == "Yes" ? "No" : "Yes");
        // True although no reason was stored: the result does not tell whether the user gave one.
        EXPECT_TRUE(ask(21, c.period));
        EXPECT_EQ(dialogs, 1);
        EXPECT_EQ(leaCorrected(), c.flag);
    }
}

TEST_F(PriorYearTest, ACorrectedFormHandsItsReasonAndNoteToTheDialog) {
    // Emptied first, so the 3 and the note seen below must come from the row of form 22.
    app().gPyReasonCode = 0;
    app().gPyCorrectionNote = "";
    EXPECT_TRUE(ask(22));
    EXPECT_EQ(seenCode, 3);
    EXPECT_EQ(seenNote, "Audit found 12 days missing");

    // A form not corrected leaves the hand-over values as they are.
    app().gPyReasonCode = 4;
    app().gPyCorrectionNote = "kept";
    // Had the row of form 23 been handed over, the dialog would have seen code 0 and an empty
    // note.
    EXPECT_TRUE(ask(23));
    EXPECT_EQ(seenCode, 4);
    EXPECT_EQ(seenNote, "kept");
}

TEST_F(PriorYearTest, ACorrectedRowWithoutNoteOrReasonHandsOverEmptyValues) {
    gAdoUtils().Conn().execute(
        "UPDATE LEA_FORMS_STATUS SET PY_CORRECTION_NOTE = NULL, PY_FORMS_CORRECTED = 'Yes' WHERE FORM_NO = 23");
    // A leftover from an earlier form: the NULL note has to replace it with an empty string, or
    // the dialog would show another form's text.
    app().gPyCorrectionNote = "previous";
    EXPECT_TRUE(ask(23));
    EXPECT_EQ(seenNote, "");
    EXPECT_EQ(seenCode, 0);
}

TEST_F(PriorYearTest, TheBusyPointerIsSetOnReturnAlsoWhenTheNormalOneWasNotRestored) {
    // Stands for a caller that is already busy. Override cursors stack in Qt, so the checks after
    // the call see only the top one, and TearDown() pops until none is left.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    EXPECT_TRUE(ask(21, 2, 1, true, /*restoreMouse*/ false));
    EXPECT_TRUE(seenCursor);  // the caller's pointer stayed while the dialog was open
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
}

TEST_F(PriorYearTest, AMissingStatusRowFailsToTheCallerBeforeAnyDialog) {
    setLeaCorrected("Yes");
    try {
        // No status row has form number 99, so the lookup raises the error and the result is never
        // used.
        ask(99);
        ADD_FAILURE() << "no error raised";
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), vberr::NoCurrentRecord);
    }
    // The error comes before the dialog opens and before the open mark is set, so the caller has
    // no half-started question to undo.
    EXPECT_EQ(dialogs, 0);
    EXPECT_FALSE(app().gPyReasonOpen);
    EXPECT_EQ(leaCorrected(), "Yes");
}

}  // namespace

}  // namespace prior_year_test
