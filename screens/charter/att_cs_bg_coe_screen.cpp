/*
 * Runs the charter block grant screen by hanging the charter answers and the days of operation on
 * the host's load, save, check, cancel and delete chain. Opening puts the row's answers on the
 * pages first and its days second, because the days depend on the ceased-operation flag. That flag
 * lives in the global app state, and page events, checks and the row write all read it from there.
 * Saving runs the checks, then the host's save, which collects the days page into the row through
 * beforeRowWrite, and then the key and status update. Cancel and delete put the pages back
 * themselves after the host's command.
 */
#include "screens/charter/att_cs_bg_coe_screen.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QPushButton>
#include <QRegularExpression>

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/cert_keys.h"
#include "core/error_handler.h"
#include "core/form_status.h"
#include "core/message_service.h"
#include "core/record_binding.h"
#include "core/utilities.h"
#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "screens/charter/att_cs_bg_coe_pages.h"
#include "screens/charter/att_cs_bg_u_screen.h"
#include "screens/charter/charter_status_questions.h"
#include "screens/charter/days_of_operation_page.h"
#include "screens/framework/screen_messages.h"
#include "screens/framework/screen_services.h"
#include "screens/selpa/screen_commands.h"

namespace corvanta::screens {

namespace {

constexpr const char* kAttCsBgCoeTable = "ATTCSBGCOE";
// The page lookups and the focus rule find pages by these instance names, so the configuration
// must use the same constants.
constexpr const char* kAttCsBgCoeSectionAPage = "ctlAttCsBgCoe_11";
constexpr const char* kAttCsBgCoeHoursPage = "ctlAttCsBgCoe_22";
constexpr const char* kAttCsBgCoeDaysPage = "ctlAttCsBgCoe_33";
constexpr int32_t kAttCsBgCoeAnnual = 3;

// Holds the one installed window for the whole program. It starts as an empty function, which
// adaAllocation tests before calling.
AdaAllocationWindow& adaAllocationWindow() {
    static AdaAllocationWindow window;
    return window;
}

// The key of the screen's row (and of its allocation rows) as bound values.
std::vector<Value> rowKey(const GlobalParam& g) {
    // The values are bound by position, so their order must match the question marks in
    // kKeyClause: county, district, year, period, school.
    return {Value(g.CountyID), Value(g.DistrictID), Value(g.ReportYear), Value(g.ReportPeriod), Value(g.SchoolId)};
}
constexpr const char* kKeyClause =
    " where COUNTY_ID = ? and SCHOOL_DISTRICT_ID = ? and FISCAL_YEAR = ? and PERIOD_ID = ? and SCHOOL_ID = ?";

}  // namespace

// Hands back the window installed before, so a caller can put it back later. Passing an empty
// function uninstalls the window.
AdaAllocationWindow setAdaAllocationWindow(AdaAllocationWindow window) {
    AdaAllocationWindow previous = std::move(adaAllocationWindow());
    adaAllocationWindow() = std::move(window);
    return previous;
}

ScreenConfig attCsBgCoeConfig() {
    ScreenConfig c;
    c.name = "frmAttCsBgCoe";
    c.table = kAttCsBgCoeTable;
    c.kind = RecordKind::Single;
    c.wideRowWrite = true;
    c.pages = {
        {kAttCsBgCoeSectionAPage, "Elementary and High School", 39,
         [](QWidget* parent) { return new AttCsBgCoeSectionAPage(parent); }},
        {kAttCsBgCoeHoursPage, "Supplemental Instructional Hours", 41,
         [](QWidget* parent) { return new EntryPage(attCsBgCoeHoursPage(), parent); }},
        {kAttCsBgCoeDaysPage, "Days of Operation", 36,
         [](QWidget* parent) {
             return new DaysOfOperationPage(countyOfficeDaysLayout(), parent);
         }},
    };
    c.buttons = {
        {"cmdADA", "&ADA Allocation", "", 840, 60, 1395},
        {"cmdRecalculate", "&Save", "", 2280},
        {"cmdEditCheck", "Chec&k/Save", "", 3601},
        {"cmdDelete", "&Delete", "", 4860},
        {"cmdCancel", "&Cancel", "", 6119},
        {"cmdClose", "Clos&e", "", 7380},
    };
    c.barWidth = 8775;
    return c;
}

AttCsBgCoeScreen::AttCsBgCoeScreen(QWidget* parent) : EntryScreenForm(attCsBgCoeConfig(), parent) {
    // Save and Check/Save go through save() instead of straight to the host's click handlers,
    // because the days page needs a refresh once the save has landed. A nullptr stands for the
    // button or menu entry that a command does not have.
    replaceCommand(*this, "cmdRecalculate", "mnuFile_Save", [this] { save(false); });
    replaceCommand(*this, "cmdEditCheck", "mnuFile_SaveAndCheck", [this] { save(true); });
    replaceCommand(*this, "cmdCancel", nullptr, [this] { cancel(); });
    replaceCommand(*this, "cmdDelete", nullptr, [this] { deleteRow(); });
    replaceCommand(*this, nullptr, "mnuFile_Print", [this] { print(); });
    if (QPushButton* ada = button("cmdADA")) connect(ada, &QPushButton::clicked, this, [this] { adaAllocation(); });
    connectCharterDays(*this, questions(), *daysPage(),
                       {[this] { ceasedYes(); }, [this] { ceasedNo(); }, [this] { onSingleTrack(); },
                        [this] { onMultiTrack(); }, [this] { onTrackChange(); }});
    DaysOfOperationPage* days = daysPage();
    // A refused track change ends once the page has put its track back (after the page's own
    // handling of the list, which reads the flag).
    if (auto* list = days->findChild<QComboBox*>("cboTrack"))
        connect(list, &QComboBox::currentIndexChanged, this, [] { app().gTrackChangeBlocked = false; });
}

// Yields null if the page is not of this class. questions() dereferences the result at once, so
// the page's instance name and the class built for it in the configuration must stay in step.
AttCsBgCoeSectionAPage* AttCsBgCoeScreen::sectionAPage() const {
    return qobject_cast<AttCsBgCoeSectionAPage*>(page(kAttCsBgCoeSectionAPage));
}
CharterStatusQuestions& AttCsBgCoeScreen::questions() const { return sectionAPage()->questions(); }
DaysOfOperationPage* AttCsBgCoeScreen::daysPage() const { return qobject_cast<DaysOfOperationPage*>(page(kAttCsBgCoeDaysPage)); }

// ------------------------------------------------------------------ opening

void AttCsBgCoeScreen::load(const GlobalParam& context) {
    // Putting stored values on the pages can fire the same events as a user's click. While this is
    // set, onTrackChange does not take a difference for an unsaved edit and ceasedNo leaves the
    // row alone.
    loading_ = true;
    recordLoaded_ = false;
    loadedTrack_.clear();
    // The LEA chosen in the main window: the allocation window and the edit check put it back.
    leaSchoolId_ = context.SchoolId;
    leaDistrictId_ = context.DistrictID;
    EntryScreenForm::load(context);
    Trap t(moduleName(), "Form_Load");
    t.step([&] { app().gCaller = GParam().formname; });
    t.step([&] {
        const GlobalParam& g = GParam();
        setWindowTitle(QString::fromStdString(g.FormDisplayName + " \\ " + g.FiscalYearText + " \\ " + g.PeriodText +
                                              " \\ " + g.CountyName + " \\ " + g.DistrictName + " \\ " + g.SchoolName));
    });
    t.step([&] {
        const Value optionDay = hasRow() ? FormRecordset()->value("OptionDay") : Value::null();
        // Must be settled before showDaysOfOperation, since daysFromRow reads the flag to decide
        // whether stored days are shown as a single-track choice.
        app().gCharterCeasedOperation =
            questions().showStoredAnswers(hasRow(), optionDay, GParam().ReportPeriod == kAttCsBgCoeAnnual);
        // Set only after the answers are shown. Until then ceasedYes finds a row that is not yet
        // loaded and keeps its reminder quiet, so opening a stored Yes does not bring up the
        // message.
        recordLoaded_ = hasRow();
    });
    t.step([&] { showDaysOfOperation(); });
    t.step([&] { applyEnabling(); });
    t.step([&] { app().gTrackChangeBlocked = false; });
    loading_ = false;
}

// ------------------------------------------------------------------ days of operation

void AttCsBgCoeScreen::zeroDays() { track_columns::zeroPage(*daysPage()); }

// Shows the days of a row without tracks. With 175 stored at the Annual report, or for a ceased
// charter, the page gets 175 and the single-track choice. For a charter still running in another
// period the page is zeroed and then shows 175 with no choice made for the user. A missing row
// counts as 0 days.
void AttCsBgCoeScreen::daysFromRow(bool clear) {
    DaysOfOperationPage* days = daysPage();
    const Value storedValue = hasRow() ? FormRecordset()->value("NumberOfSchDayST") : Value::null();
    const double stored = storedPositive(storedValue) ? CDbl(storedValue) : 0;
    const bool annual = GParam().ReportPeriod == kAttCsBgCoeAnnual;
    if (clear || !annual) zeroDays();
    // A year that ended shows its single-track days as the single-track choice.
    if (!clear && (annual || app().gCharterCeasedOperation)) {
        days->setValue("NumberOfSchDayST", stored);
        if (stored > 0) {
            days->setMultiTrack(false);
            days->setSingleTrack(true);
            onSingleTrack();
        }
    }
    // Outside the Annual report this is the write that shows the days of a charter that has not
    // ceased. In the other cases it repeats the count after onSingleTrack has worked on the page.
    if (stored > 0) days->setValue("NumberOfSchDayST", stored);
}

// Chooses between the track view and the single-track view from the stored row, not from what the
// page shows now. Both load and cancel use it, so it must cope with a page that still holds
// earlier entries.
void AttCsBgCoeScreen::showDaysOfOperation() {
    DaysOfOperationPage* days = daysPage();
    if (!hasRow()) {
        daysFromRow(true);
    } else {
        Recordset& rs = *FormRecordset();
        if (track_columns::isMultiTrackRow(rs)) {
            // Track A comes first, also when only another track has days.
            days->setMultiTrack(true);
            days->setSingleTrack(false);
            days->setSelectedTrack("Track A");
            track_columns::show(*days, rs, 'A');
            loadedTrack_ = "Track A";
            track_columns::showWaiver(*days, rs);
            // The page may still show another track (a refused change): its stored values follow.
            if (const char t = trackLetter(days->SelectedTrack())) {
                loadedTrack_ = days->SelectedTrack();
                track_columns::show(*days, rs, t);
            }
        } else {
            daysFromRow(false);
        }
    }
    // With neither single-track days nor a track on show, the whole page is set to zero so that no
    // figure is left over from before.
    if (days->NumberOfSchDayST() == 0 && days->SelectedTrack().isEmpty()) zeroDays();
}

void AttCsBgCoeScreen::onSingleTrack() { daysPage()->clearTracksForSingleTrack(); }

// When the page declines to clear its single-track days, nothing further happens. Otherwise the
// stored columns of the selected track come back from the row; with no track selected there is
// nothing to show.
void AttCsBgCoeScreen::onMultiTrack() {
    DaysOfOperationPage* days = daysPage();
    if (!days->clearSingleTrackDays() || !hasRow()) return;
    if (const char t = trackLetter(days->SelectedTrack())) track_columns::show(*days, *FormRecordset(), t);
}

void AttCsBgCoeScreen::onTrackChange() {
    DaysOfOperationPage* days = daysPage();
    // Unsaved edits of the track loaded stop the change; while loading nothing is the user's edit.
    if (!days->takeTrackChange(!loading_ && IsDirty(), loadedTrack_) || !hasRow()) return;
    Recordset& rs = *FormRecordset();
    if (const char t = trackLetter(days->SelectedTrack())) {
        // Moves on only after the change was accepted, so loadedTrack_ keeps naming the track
        // whose columns are on the page. takeTrackChange is given that name when a change is
        // tried.
        loadedTrack_ = days->SelectedTrack();
        track_columns::show(*days, rs, t);
    }
    track_columns::showWaiver(*days, rs);
}

// ------------------------------------------------------------------ the ceased-operation answer

void AttCsBgCoeScreen::ceasedYes() {
    trap(moduleName(), "ctlAttCsBgCoe_11_OptionDayYes", [&] {
        // The event alone does not prove that Yes is chosen, so nothing happens unless the answer
        // really stands on Yes.
        if (!questions().OptionDayYes()) return;
        app().gCharterCeasedOperation = true;
        if (GParam().ReportPeriod != kAttCsBgCoeAnnual && (recordLoaded_ || !hasRow()))
            tellUser("If you select Yes, days of operation must be reported.");
        daysPage()->SetLEAType(GParam());
    });
}

void AttCsBgCoeScreen::ceasedNo() {
    trap(moduleName(), "ctlAttCsBgCoe_11_OptionDayNo", [&] {
        DaysOfOperationPage* days = daysPage();
        app().gCharterCeasedOperation = false;
        days->SetLEAType(GParam());
        // The row in memory gives up its days until the next save; the opening never writes into it.
        if (hasRow() && !loading_) track_columns::singleTrackIntoRow(*days, *FormRecordset(), GParam().ReportPeriod == kAttCsBgCoeAnnual);
        // The page loses its days only after the row step above, which is passed the page and must
        // still find its entries there.
        track_columns::dropDays(*days);
        days->SetLEAType(GParam());
    });
}

// ------------------------------------------------------------------ save

bool AttCsBgCoeScreen::checksPass() {
    CharterStatusQuestions& q = questions();
    const DaysOfOperationPage* days = daysPage();
    const bool ceased = app().gCharterCeasedOperation;
    const bool modeChosen = days->SingleTrack() || days->MultiTrack();
    if (!q.OptionYes() && !q.OptionNo()) {
        tellUser("Please respond to the question  Is this Charter School in its First Year of Operation?");
        return false;
    }
    if (ceased && !modeChosen) {
        tellUser("Please select a track");
        return false;
    }
    // One count above zero is enough: 0 single-track and 60 multi-track days pass, while 0 and 0
    // are refused.
    if (ceased && days->NumberOfSchDayST() == 0 && days->NumberOfSchDayMT() == 0) {
        tellUser("Days of Operation must be reported");
        return false;
    }
    if (q.OptionYes()) {
        // The fiscal-year test is given only text that has already passed as a date. With the
        // first-year answer on No, the date is not checked at all.
        if (!IsValidDater(q.Dater())) {
            tellUser("Invalid date provided");
            return false;
        }
        if (!Utilities::IsDateInFiscalYear(q.Dater().toStdString())) {
            tellUser("Date Range should be between July 1st and June 30th of the current fiscal year.");
            return false;
        }
    }
    if (app().gGlobalParam.ReportPeriod == kAttCsBgCoeAnnual && !modeChosen) {
        tellUser("Please select a track");
        return false;
    }
    return true;
}

// The checks come before the host's save, so a refusal leaves the stored row untouched. The record
// counts as loaded only once that save has succeeded.
bool AttCsBgCoeScreen::bSaveRecord() {
    if (!checksPass()) return false;
    if (!EntryScreenForm::bSaveRecord()) return false;
    recordLoaded_ = true;
    return true;
}

// Brings the row in line with the days page just before it is written. With 175 days and single
// track chosen, the row gets 175 in NumberOfSchDayST. With Track B on show and no single-track
// days, the count becomes 0 and B's entries go into B's columns. The order matters: the general
// single-track step runs first, so the shown track's entries are written after it.
void AttCsBgCoeScreen::beforeRowWrite(Recordset& rs) {
    const DaysOfOperationPage* days = daysPage();
    const bool ceased = app().gCharterCeasedOperation;
    const bool annual = app().gGlobalParam.ReportPeriod == kAttCsBgCoeAnnual;
    const double single = days->NumberOfSchDayST();
    const QString selected = days->SelectedTrack();
    if (single > 0 && days->SingleTrack()) {
        track_columns::singleTrackIntoRow(*days, rs, annual);
        rs.setValue("NumberOfSchDayST", Value(single));
    } else {
        // A ceased charter's tracks stay as the page and the row hold them.
        if (!ceased) track_columns::singleTrackIntoRow(*days, rs, annual);
        // A ceased charter skips the step above, so this line is what replaces an earlier
        // single-track count, say 175, when the charter has changed to tracks.
        if (single == 0 && days->MultiTrack()) rs.setValue("NumberOfSchDayST", Value(int32_t{0}));
    }
    if (single == 0 && selected.isEmpty()) {
        track_columns::zeroAll(rs);
    } else {
        // Just the track on show is copied from the page, because the page holds one track at a
        // time. The single-track count alone does not lead here; a selected track does.
        if (const char t = trackLetter(selected)) track_columns::intoRow(*days, rs, t);
        // Stored strictly as 1 or 0: a value other than 1 from the page becomes 0.
        rs.setValue("CHECKSBEAppWa", Value(int32_t{days->SBEAppWa() == 1 ? 1 : 0}));
    }
    if (days->NumberOfSchDayMT() > 0 || days->MultiTrack() || !selected.isEmpty()) track_columns::nullsToZero(rs);
    // Taken from the global flag and not from the answer buttons, so whatever changes the answer
    // must also keep the flag current.
    rs.setValue("OptionDay", Value(int32_t{ceased ? 1 : 0}));
}

bool AttCsBgCoeScreen::RunCalculation() {
    if (!EntryScreenForm::RunCalculation()) return false;
    bool done = false;
    trap(moduleName(), "RunCalculation", [&] {
        // The form's key covers the charter's ADA allocation rows too.
        Recordset& rs = *FormRecordset();
        // The key is computed from the same recordset, which may be moved on the way, so the
        // current row is remembered and put back. A position below 1 means there was no current
        // row to return to.
        const int position = rs.absolutePosition();
        GParam().CertKey = getAttCsBgCoeGroupCertKey(GParam(), rs, true);
        if (position >= 1) rs.setAbsolutePosition(position);
        // A P-2 save withdraws the Annual edit check, which was made on the earlier P-2 figures.
        done = StatusResetOnSave(GParam(), StatusEvent::CalculatedAfterSave);
    });
    // done stays false when a step inside the trap fails, so save() then skips its refresh and the
    // caller learns of the failure.
    saved_ = done;
    return done;
}

// Both flags are cleared first because the click handlers report back through them: RunCalculation
// sets saved_ and editCheckAllowed sets checkRefused_. A Check/Save can therefore store the row
// and still be refused its check.
void AttCsBgCoeScreen::save(bool check) {
    saved_ = false;
    checkRefused_ = false;
    check ? cmdEditCheck_Click() : cmdRecalculate_Click();
    // A refused save, or a check refused for the prior period's state, stops before the refresh:
    // the track flag keeps its value.
    if (!saved_ || checkRefused_) return;
    trap(moduleName(), check ? "cmdEditCheck_Click" : "cmdRecalculate_Click", [&] {
        daysPage()->refreshSingleTrack();
        app().gTrackChangeBlocked = false;
    });
}

// The choice is read from the page at the time of the call. The returned pointer refers to a
// member, so it is valid only as long as the screen exists.
Params* AttCsBgCoeScreen::engineParams() {
    // The edit check is told whether the charter reports one calendar for the year.
    params_.Add("SingleTrack", Value(daysPage()->SingleTrack()));
    return &params_;
}

bool AttCsBgCoeScreen::editCheckAllowed() {
    if (!EditCheckAllowed(GParam(), daysPage()->MultiTrack())) {
        checkRefused_ = true;
        return false;
    }
    // The check runs for the LEA chosen in the main window.
    app().gGlobalParam.DistrictID = leaDistrictId_;
    app().gGlobalParam.SchoolId = leaSchoolId_;
    return true;
}

// Page indexes count from 0 in configuration order, so 0 and 1 give true and 2, the days page,
// gives false. An index outside the list throws.
bool AttCsBgCoeScreen::pageEntrySendsTab(int pageIndex) {
    // The days-of-operation page keeps the focus on its entry until the user tabs on.
    return config().pages.at(static_cast<size_t>(pageIndex)).instanceName != kAttCsBgCoeDaysPage;
}

// ------------------------------------------------------------------ cancel, delete

void AttCsBgCoeScreen::cancel() {
    // The host's cancel comes first, because hasRow() afterwards decides whether the pages return
    // to their blank state or to the stored answers.
    cmdCancel_Click();
    Trap t(moduleName(), "cmdCancel_Click");
    CharterStatusQuestions& q = questions();
    if (!hasRow()) {
        t.step([&] { zeroDays(); });
        t.step([&] { q.setOptionNo(true); });
        t.step([&] { q.setDater(kEmptyDateText); });
    } else {
        t.step([&] { q.answerFirstYearFromDate(); });
        t.step([&] { sectionAPage()->SetLEAType(GParam()); });
        t.step([&] { showDaysOfOperation(); });
    }
    t.step([&] { app().gTrackChangeBlocked = false; });
}

// Counts with the same key clause that deleteDependentRows uses, so the warning speaks of the rows
// that would go. A null count is treated as no allocation.
std::string AttCsBgCoeScreen::deletePrompt() {
    const Value count = gAdoUtils().Conn().scalar(std::string("select count(*) from ATTCSBGCOEADA") + kKeyClause,
                                                  rowKey(GParam()));
    const bool allocated = !count.isNull() && CLng(count) > 0;
    return allocated ? "This will delete the ADA allocation.\r\nDo you really want to delete?"
                     : "Do you really want to delete?";
}

void AttCsBgCoeScreen::deleteDependentRows() {
    gAdoUtils().Conn().execute(std::string("delete from ATTCSBGCOEADA") + kKeyClause, rowKey(GParam()));
}

void AttCsBgCoeScreen::deleteRow() {
    // Noted before the command runs: afterwards, a missing row alone could not tell a finished
    // delete from a screen that had no row to begin with.
    const bool hadRow = hasRow();
    cmdDelete_Click();
    // Refused, answered No, or rolled back: the row is still on show.
    if (!hadRow || hasRow()) return;
    Trap t(moduleName(), "cmdDelete_Click");
    CharterStatusQuestions& q = questions();
    t.step([&] { q.setOptionNo(true); });
    t.step([&] { q.setDater(kEmptyDateText); });
    t.step([&] { zeroDays(); });
    t.step([&] { app().gTrackChangeBlocked = false; });
    // The blank screen answers Yes at the Annual report and No in the other periods. The flag is
    // assigned here as well, so it does not depend on the answer's event firing, which may not
    // happen when the answer already stood there.
    t.step([&] {
        if (GParam().ReportPeriod == kAttCsBgCoeAnnual) {
            q.setOptionDayYes(true);
            app().gCharterCeasedOperation = true;
        } else {
            q.setOptionDayNo(true);
            app().gCharterCeasedOperation = false;
        }
    });
    t.step([&] { applyEnabling(); });
}

// ------------------------------------------------------------------ ADA allocation, print

void AttCsBgCoeScreen::adaAllocation() {
    trap(moduleName(), "cmdADA_Click", [&] {
        // Allocation rows share the key of this screen's row, so the row must be stored before
        // they can be entered.
        if (!hasRow()) {
            MessageService::information(
                "Attendance Charter School Block Grant COE data must be saved before access to ADA allocation is "
                "allowed.");
            return;
        }
        if (const AdaAllocationWindow& window = adaAllocationWindow())
            window();
        else
            MessageService::information(kPrintNotAvailable);
        // The allocation window may have moved the context to another LEA: this screen's LEA returns.
        app().gGlobalParam.SchoolId = leaSchoolId_;
        app().gGlobalParam.DistrictID = leaDistrictId_;
        // Comes last so that the form's own context receives the restored school and district, not
        // those the window left behind.
        app().gGlobalParam.CopyTo(GParam());
    });
}

void AttCsBgCoeScreen::print() {
    trap(moduleName(), "mnuFile_Print_Click", [&] {
        if (!storedFormPrintable()) return;
        // The print choice keeps its Close button while this screen prints.
        app().gCoeBlockGrantPrint = true;
        // The destructor clears the flag on every way out of this block, also when printing
        // throws.
        struct Reset { ~Reset() { app().gCoeBlockGrantPrint = false; } } reset;
        printForm(GParam(), "AttCsBgCoe", false);
    });
}

void AttCsBgCoeScreen::closeEvent(QCloseEvent* event) {
    EntryScreenForm::closeEvent(event);
    // The host may refuse the close. The screen then stays open and must keep its track flag and
    // loaded state.
    if (!event->isAccepted()) return;
    app().gTrackChangeBlocked = false;
    recordLoaded_ = false;
}

// Registers a factory, not a screen: an instance is built when one is asked for, and the caller
// owns it through the unique_ptr.
void registerAttCsBgCoeScreen() {
    registerScreen(kAttCsBgCoeTable, [](QWidget* parent) { return std::make_unique<AttCsBgCoeScreen>(parent); });
}

}  // namespace corvanta::screens
