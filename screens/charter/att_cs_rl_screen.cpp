#include "screens/charter/att_cs_rl_screen.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QRegularExpression>

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/error_handler.h"
#include "core/form_status.h"
#include "core/message_service.h"
#include "core/record_binding.h"
#include "core/utilities.h"
#include "dialogs/wait_window.h"
#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "screens/charter/att_cs_bg_u_screen.h"
#include "screens/charter/att_cs_rl_pages.h"
#include "screens/charter/charter_status_questions.h"
#include "screens/charter/days_of_operation_page.h"
#include "screens/framework/screen_messages.h"
#include "screens/framework/screen_services.h"
#include "screens/selpa/screen_commands.h"

namespace corvanta::screens {

namespace {

constexpr const char* kAttCsRlTable = "ATT_CS_RL";
constexpr const char* kAttCsRlSectionAPage = "ctlATT_CS_RL_11";
constexpr const char* kAttCsRlHoursPage = "ctlATT_CS_RL_22";
constexpr const char* kAttCsRlDaysPage = "ctlATT_CS_RL_33";
constexpr int32_t kAttCsRlAnnual = 3;


// Clears a flag when the scope it marks ends, also when it is left early.
struct Clear {
    bool& flag;
    ~Clear() { flag = false; }
};

}  // namespace

QString tidiedDater(const QString& masked) {
    QString s = QString(masked).replace('_', ' ');
    if (s.trimmed() == "/  /") return masked;
    return s.remove(' ');
}

ScreenConfig attCsRlConfig() {
    ScreenConfig c;
    c.name = "frmATT_CS_RL";
    c.table = kAttCsRlTable;
    c.kind = RecordKind::Single;
    c.wideRowWrite = true;
    // The form's own bar: Save, Check/Save and Delete stand left of the common single-record places.
    c.buttons = {
        {"cmdRecalculate", "&Save", "", 2325},
        {"cmdEditCheck", "Chec&k/Save", "", 3600},
        {"cmdDelete", "&Delete", "", 4860},
        {"cmdCancel", "&Cancel", "", 6120},
        {"cmdClose", "Clos&e", "", 7380},
    };
    c.pages = {
        {kAttCsRlSectionAPage, "Elementary and High School", 72, [](QWidget* parent) { return new AttCsRlSectionAPage(parent); }},
        {kAttCsRlHoursPage, "Supplemental Instructional Hours", 73,
         [](QWidget* parent) { return new EntryPage(attCsRlHoursPage(), parent); }},
        {kAttCsRlDaysPage, "Days of Operation", 74,
         [](QWidget* parent) {
             return new DaysOfOperationPage(revenueLimitDaysLayout(), parent);
         }},
    };
    return c;
}

AttCsRlScreen::AttCsRlScreen(QWidget* parent) : EntryScreenForm(attCsRlConfig(), parent) {
    // The form's File menu offers the ASCII exchange of the other forms; on this form it does nothing.
    if (auto* file = findChild<QMenu*>("mnuFile")) {
        QAction* print = action("mnuFile_Print");
        auto add = [&](const char* name, const char* text, const char* key) {
            auto* a = new QAction(QString::fromUtf8(text), file);
            a->setObjectName(name);
            a->setShortcut(QKeySequence(key));
            a->setShortcutContext(Qt::WindowShortcut);
            file->insertAction(print, a);
        };
        add("mnuFile_ImportAscii", "&Import ASCII", "Ctrl+I");
        add("mnuFile_ExportAscii", "Expor&t ASCII", "Ctrl+T");
        file->insertSeparator(print);
    }
    replaceCommand(*this, "cmdCancel", nullptr, [this] { cancel(); });
    replaceCommand(*this, "cmdDelete", nullptr, [this] { deleteRow(); });
    replaceCommand(*this, nullptr, "mnuFile_Print", [this] { print(); });
    replaceCommand(*this, "cmdEditCheck", "mnuFile_SaveAndCheck", [this] { checkSave(); });
    connectCharterDays(*this, questions(), *daysPage(),
                       {[this] { ceasedYes(); }, [this] { ceasedNo(); }, [this] { onSingleTrack(); },
                        [this] { onMultiTrack(); }, [this] { onTrackChange(); }});
}

DaysOfOperationPage* AttCsRlScreen::daysPage() const { return qobject_cast<DaysOfOperationPage*>(page(kAttCsRlDaysPage)); }

AttCsRlSectionAPage* AttCsRlScreen::sectionAPage() const {
    return qobject_cast<AttCsRlSectionAPage*>(page(kAttCsRlSectionAPage));
}

CharterStatusQuestions& AttCsRlScreen::questions() const { return sectionAPage()->questions(); }

// ------------------------------------------------------------------ load

void AttCsRlScreen::load(const GlobalParam& context) {
    EntryScreenForm::load(context);
    Trap t(moduleName(), "Form_Load");
    t.step([&] { app().gCaller = GParam().formname; });
    t.step([&] {
        const GlobalParam& g = GParam();
        setWindowTitle(QString::fromStdString(g.FormDisplayName + " \\ " + g.FiscalYearText + " \\ " + g.PeriodText +
                                              " \\ " + g.CountyName + " \\ " + g.DistrictName + " \\ " + g.SchoolName));
    });
    t.step([&] {
        CharterStatusQuestions& q = questions();
        showing_ = true;
        Clear done{showing_};
        bool ceased = false;
        if (hasRow()) {
            q.answerFirstYearFromDate();
            const Value optionDay = FormRecordset()->value("OptionDay");
            ceased = !optionDay.isNull() && CLng(optionDay) == 1;
        } else {
            // No row yet: the first-year question waits for its answer.
            q.clearFirstYearAnswer();
            q.setDater(kEmptyDateText);
        }
        // At the Annual report the charter's year is over, whatever the row says.
        if (GParam().ReportPeriod == kAttCsRlAnnual) ceased = true;
        app().gCharterCeasedOperation = ceased;
        ceased ? q.setOptionDayYes(true) : q.setOptionDayNo(true);
    });
    t.step([&] { ShowDaysOfOperation(); });
    t.step([&] { applyEnabling(); });
    t.step([&] { app().gTrackChangeBlocked = false; });
}

// ------------------------------------------------------------------ the ceased-operation answer

void AttCsRlScreen::ceasedYes() {
    trap(moduleName(), "ctlATT_CS_RL_11_OptionDayYes", [&] {
        if (!questions().OptionDayYes()) return;
        app().gCharterCeasedOperation = true;
        if (!hasRow() && GParam().ReportPeriod != kAttCsRlAnnual)
            MessageService::information("If you select Yes, days of operation must be reported.");
        applyEnabling();
    });
}

void AttCsRlScreen::ceasedNo() {
    trap(moduleName(), "ctlATT_CS_RL_11_OptionDayNo", [&] {
        app().gCharterCeasedOperation = false;
        applyEnabling();
        // Showing the stored row never writes into it.
        if (showing_) return;
        DaysOfOperationPage* days = daysPage();
        // A charter that runs the year reports no days yet: the row gives up its tracks (in
        // memory, until it is saved) and the page its days and mode.
        if (hasRow()) track_columns::singleTrackIntoRow(*days, *FormRecordset(), GParam().ReportPeriod == kAttCsRlAnnual);
        track_columns::dropDays(*days);
        applyEnabling();
    });
}

// ------------------------------------------------------------------ days of operation

void AttCsRlScreen::ShowDaysOfOperation() {
    DaysOfOperationPage* days = daysPage();
    showing_ = true;
    Clear done{showing_};
    // Nothing of what the page showed before stays.
    currentTrack_.clear();
    track_columns::clearPage(*days);
    if (!hasRow()) return;
    const Recordset& rs = *FormRecordset();
    if (track_columns::isMultiTrackRow(rs)) {
        // Track A comes first, also when only another track has days.
        days->setMultiTrack(true);
        days->setSelectedTrack("Track A");
        track_columns::show(*days, rs, 'A');
        currentTrack_ = "Track A";
        track_columns::showWaiver(*days, rs);
        return;
    }
    const Value single = rs.value("NumberOfSchDayST");
    const double singleDays = storedPositive(single) ? CDbl(single) : 0.0;
    days->setValue("NumberOfSchDayST", singleDays);
    // Single-track days of a year that ended (the Annual report, or a charter that ceased).
    if (singleDays > 0 && (GParam().ReportPeriod == kAttCsRlAnnual || app().gCharterCeasedOperation))
        days->setSingleTrack(true);
}

void AttCsRlScreen::onSingleTrack() {
    trap(moduleName(), "ctlATT_CS_RL_33_SingleTrackCheck", [&] {
        if (daysPage()->clearTracksForSingleTrack()) currentTrack_.clear();  // the boxes show no track now
    });
}

void AttCsRlScreen::onMultiTrack() {
    trap(moduleName(), "ctlATT_CS_RL_33_MultiTrackCheck", [&] {
        DaysOfOperationPage* days = daysPage();
        if (!days->clearSingleTrackDays() || !hasRow()) return;
        if (const char t = trackLetter(days->SelectedTrack())) track_columns::show(*days, *FormRecordset(), t);
    });
}

void AttCsRlScreen::onTrackChange() {
    trap(moduleName(), "ctlATT_CS_RL_33_MultiTrackClicked", [&] {
        DaysOfOperationPage* days = daysPage();
        // Unsaved edits of the track shown stop the change; while a row comes on show nothing is
        // the user's edit.
        if (!days->takeTrackChange(!showing_ && IsDirty(), currentTrack_)) return;
        const char t = trackLetter(days->SelectedTrack());
        if (t) currentTrack_ = days->SelectedTrack();
        if (!hasRow()) return;
        if (t) track_columns::show(*days, *FormRecordset(), t);
        track_columns::showWaiver(*days, *FormRecordset());
    });
}

bool AttCsRlScreen::pageEntrySendsTab(int pageIndex) {
    // The days are entered at the Annual report on a saved row whose mode is chosen.
    if (config().pages.at(static_cast<size_t>(pageIndex)).instanceName != kAttCsRlDaysPage) return true;
    const DaysOfOperationPage* days = daysPage();
    return GParam().ReportPeriod == kAttCsRlAnnual && hasRow() && (days->SingleTrack() || days->MultiTrack());
}

void AttCsRlScreen::closeEvent(QCloseEvent* event) {
    EntryScreenForm::closeEvent(event);
    // A refused track change ends with the screen.
    if (event->isAccepted()) app().gTrackChangeBlocked = false;
}

// ------------------------------------------------------------------ save

bool AttCsRlScreen::daysChecksPass() {
    const DaysOfOperationPage* days = daysPage();
    const bool modeChosen = days->SingleTrack() || days->MultiTrack();
    if ((app().gGlobalParam.ReportPeriod == kAttCsRlAnnual || app().gCharterCeasedOperation) && !modeChosen) {
        tellUser("Please select a track");
        return false;
    }
    if (app().gCharterCeasedOperation && days->NumberOfSchDayST() == 0 && days->NumberOfSchDayMT() == 0) {
        tellUser("Days of Operation must be reported");
        return false;
    }
    return true;
}

bool AttCsRlScreen::bSaveRecord() {
    CharterStatusQuestions& q = questions();
    if (!daysChecksPass()) return false;
    if (!q.OptionNo() && !q.OptionYes()) {
        tellUser("Please respond to the question  Is this Charter School in its First Year of Operation?");
        return false;
    }
    // Tracks at the Annual report stand on the P-2 figures: the P-2 form must have been saved.
    if (GParam().ReportPeriod == kAttCsRlAnnual && daysPage()->MultiTrack()) {
        const GlobalParam& g = GParam();
        const Value p2Records = gAdoUtils().Conn().scalar(
            "select NUM_RECORD from LEA_FORMS_STATUS where FISCAL_YEAR = ? and PERIOD_ID = 2 and COUNTY_ID = ? and "
            "FORM_NO = 41 and SCHOOL_DISTRICT_ID = ? and SCHOOL_ID = ?",
            {Value(g.ReportYear), Value(g.CountyID), Value(g.DistrictID), Value(g.SchoolId)});
        if (p2Records.isNull() || p2Records.isEmpty()) {
            ShowWaitMsg(std::string());
            tellUser("Data not available for second period. No data should be reported in the tracks.\r\n"
                   "Cannot Save Record(s) now.");
            return false;
        }
    }
    dater_.clear();
    if (q.OptionYes()) {
        if (!IsValidDater(q.Dater())) {
            tellUser("Invalid date provided");
            return false;
        }
        dater_ = tidiedDater(q.Dater());
        if (!Utilities::IsDateInFiscalYear(dater_.toStdString())) {
            tellUser("Date Range should be between July 1st and June 30th of the current fiscal year.");
            return false;
        }
    }
    if (!EntryScreenForm::bSaveRecord()) return false;
    app().gTrackChangeBlocked = false;
    return true;
}

void AttCsRlScreen::beforeRowWrite(Recordset& rs) {
    // A date is stored as typed, without the mask's blanks.
    if (!dater_.isEmpty()) rs.setValue("Dater", Value(dater_.toStdString()));
    // The days: single-track days clear the tracks; a charter that runs the year has its tracks
    // cleared at P-1 and P-2; a ceased charter (and the Annual report) keeps the tracks it does
    // not show, so each save replaces the shown track alone.
    const DaysOfOperationPage& days = *daysPage();
    const bool ceased = app().gCharterCeasedOperation;
    const double single = days.NumberOfSchDayST();
    const QString selected = days.SelectedTrack();
    if ((single > 0 && days.SingleTrack()) || !ceased)
        track_columns::singleTrackIntoRow(days, rs, GParam().ReportPeriod == kAttCsRlAnnual);
    if (single == 0 && days.MultiTrack()) rs.setValue("NumberOfSchDayST", Value(int32_t{0}));
    if (single == 0 && selected.isEmpty()) {
        track_columns::zeroAll(rs);
    } else {
        if (const char t = trackLetter(selected)) track_columns::intoRow(days, rs, t);
        rs.setValue("CHECKSBEAppWa", Value(int32_t{days.SBEAppWa() == 1 ? 1 : 0}));
    }
    if (days.MultiTrack() || !selected.isEmpty()) track_columns::nullsToZero(rs);
    rs.setValue("OptionDay", Value(int32_t{ceased ? 1 : 0}));
}

bool AttCsRlScreen::RunCalculation() {
    if (!EntryScreenForm::RunCalculation()) return false;
    // A P-2 save withdraws the Annual edit check, which was made on the earlier P-2 figures.
    bool done = false;
    trap(moduleName(), "RunCalculation", [&] { done = StatusResetOnSave(GParam(), StatusEvent::CalculatedAfterSave); });
    return done;
}

Params* AttCsRlScreen::engineParams() {
    // The edit check is told whether the charter reports one calendar for the year.
    params_.Add("SingleTrack", Value(daysPage()->SingleTrack()));
    return &params_;
}

bool AttCsRlScreen::editCheckAllowed() {
    app().gTrackChangeBlocked = false;
    checkAllowed_ = EditCheckAllowed(GParam(), daysPage()->MultiTrack());
    return checkAllowed_;
}

void AttCsRlScreen::afterFormSaved(bool checkFollows) {
    // Save ends with the single-track refresh; Check/Save has it after its check.
    if (!checkFollows) trap(moduleName(), "cmdRecalculate_Click", [&] { daysPage()->refreshSingleTrack(); });
}

void AttCsRlScreen::checkSave() {
    checkAllowed_ = false;
    cmdEditCheck_Click();
    // A check refused by the prior period's state stops before the refresh, as a refused save does.
    if (checkAllowed_) trap(moduleName(), "cmdEditCheck_Click", [&] { daysPage()->refreshSingleTrack(); });
    checkAllowed_ = false;
}

// ------------------------------------------------------------------ cancel, delete, print

void AttCsRlScreen::cancel() {
    EntryScreenForm::cmdCancel_Click();
    trap(moduleName(), "cmdCancel_Click", [&] {
        CharterStatusQuestions& q = questions();
        if (hasRow()) {
            q.answerFirstYearFromDate();
        } else {
            q.setOptionNo(true);
            q.setDater(kEmptyDateText);
        }
        ShowDaysOfOperation();
        applyEnabling();
        app().gTrackChangeBlocked = false;
    });
}

void AttCsRlScreen::deleteRow() {
    // The host's delete: the row, the status row's reset and the notes together, or nothing.
    const bool had = hasRow();
    cmdDelete_Click();
    if (!had || hasRow()) return;
    // The pages show a charter without a row.
    Trap t(moduleName(), "cmdDelete_Click");
    t.step([&] { cancel(); });
    t.step([&] {
        const bool annual = GParam().ReportPeriod == kAttCsRlAnnual;
        annual ? questions().setOptionDayYes(true) : questions().setOptionDayNo(true);
        app().gCharterCeasedOperation = annual;
        app().gTrackChangeBlocked = false;
        applyEnabling();
    });
}

void AttCsRlScreen::print() {
    trap(moduleName(), "mnuFile_Print_Click", [&] {
        // What is printed is what is stored: unsaved edits do not hold the print back.
        if (storedFormPrintable(false)) printForm(GParam(), kAttCsRlTable, false);
    });
}

void registerAttCsRlScreen() {
    registerScreen(kAttCsRlTable, [](QWidget* parent) { return std::make_unique<AttCsRlScreen>(parent); });
}

}  // namespace corvanta::screens
