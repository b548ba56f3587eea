#include "screens/charter/att_cs_bg_u_screen.h"

#include <utility>

#include <QCloseEvent>
#include <QDate>
#include <QLabel>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/error_handler.h"
#include "core/form_status.h"
#include "core/message_service.h"
#include "core/record_binding.h"
#include "core/tab_combo.h"
#include "core/utilities.h"
#include "dialogs/wait_window.h"
#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "screens/charter/att_cs_bg_u_pages.h"
#include "screens/charter/charter_status_questions.h"
#include "screens/charter/days_of_operation_page.h"
#include "screens/framework/screen_messages.h"
#include "screens/framework/screen_services.h"
#include "screens/selpa/screen_commands.h"

namespace corvanta::screens {

namespace {

constexpr const char* kAttCsBgUTable = "ATT_CS_BG_U";
constexpr const char* kAttCsBgUSectionAPage = "ctlATT_CS_BG_U_11";
constexpr const char* kSectionBPage = "ctlAttCsBgU4";
constexpr const char* kAttCsBgUHoursPage = "ctlATT_CS_BG_U_22";
constexpr const char* kAttCsBgUDaysPage = "ctlATT_CS_BG_U_33";
constexpr int32_t kAttCsBgUAnnual = 3;
constexpr int32_t kUnifiedLayout = 45, kElementaryHighLayout = 43;

// The layout number of a new row: the district type of the program's context, compared exactly.
int32_t layoutFormNo() {
    return app().gGlobalParam.DistrictType == "UNIFIED" ? kUnifiedLayout : kElementaryHighLayout;
}

// A number typed in the mask, blanks around it ignored; -1 when the part holds no number.
int maskPart(const QString& text, int from, int length) {
    bool ok = false;
    const int n = text.mid(from, length).trimmed().toInt(&ok);
    return ok ? n : -1;
}

}  // namespace

bool IsValidDater(const QString& text) {
    const QString t = QString(text).replace('_', ' ');
    if (t.trimmed() == "/  /") return true;
    if (t.size() < 10 || t[2] != '/' || t[5] != '/') return false;
    // The date's own year must stand in the mask: a year typed with two or three digits is no year of the
    // date (a conversion would complete it, or read year 200).
    if (t.mid(6, 4).trimmed().size() != 4) return false;
    const int month = maskPart(t, 0, 2), day = maskPart(t, 3, 2), year = maskPart(t, 6, 4);
    return month > 0 && day > 0 && year > 0 && QDate(year, month, day).isValid();
}

ScreenConfig attCsBgUConfig() {
    ScreenConfig c;
    c.name = "frmATT_CS_BG_U";
    c.table = kAttCsBgUTable;
    c.kind = RecordKind::Multi;
    c.wideRowWrite = true;
    c.pages = {
        {kAttCsBgUSectionAPage, "Elementary and High School", 51, [](QWidget* parent) { return makeAttCsBgUSectionAPage(parent); }},
        {kSectionBPage, "NPS/LCI ADA", 52, [](QWidget* parent) { return makeAttCsBgUSectionBPage(parent); }},
        {kAttCsBgUHoursPage, "Supplemental Instructional Hours", 62,
         [](QWidget* parent) { return new CharterHoursPage(parent); }},
        {kAttCsBgUDaysPage, "Days of Operation", 42,
         [](QWidget* parent) {
             return new DaysOfOperationPage(blockGrantDaysLayout(), parent);
         }},
    };
    return c;
}

AttCsBgUScreen::AttCsBgUScreen(QWidget* parent) : EntryScreenForm(attCsBgUConfig(), parent) {
    label1_ = new QLabel(this);
    label1_->setObjectName("Label1");
    label1_->setAlignment(Qt::AlignCenter);
    QFont bold = label1_->font();
    bold.setBold(true);
    label1_->setFont(bold);
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, label1_);
    // The edit check of the form is told whether the charter reports one calendar for the year.
    params_.Add("SingleTrack", Value(false));
    replaceCommand(*this, "cmdAddNew", nullptr, [this] { addNew(); });
    replaceCommand(*this, nullptr, "mnuFile_Print", [this] { print(); });
    connectCharterDays(*this, hoursPage()->questions(), *daysPage(),
                       {[this] { ceasedAnswered(true); }, [this] { ceasedAnswered(false); },
                        [this] { onSingleTrack(); }, [this] { onMultiTrack(); }, [this] { onTrackChange(); }});
}

DaysOfOperationPage* AttCsBgUScreen::daysPage() const {
    return qobject_cast<DaysOfOperationPage*>(page(kAttCsBgUDaysPage));
}

Params* AttCsBgUScreen::engineParams() {
    // The edit check is told whether the charter reports one calendar for the year.
    params_.Add("SingleTrack", Value(daysPage()->SingleTrack()));
    return &params_;
}

CharterHoursPage* AttCsBgUScreen::hoursPage() const { return qobject_cast<CharterHoursPage*>(page(kAttCsBgUHoursPage)); }

void AttCsBgUScreen::load(const GlobalParam& context) {
    initialRecord_ = true;
    app().gTrackChangeBlocked = false;
    loading_ = true;
    EntryScreenForm::load(context);
    loading_ = false;
    // The charter's name ends the title, as on the other charter screens.
    trap(moduleName(), "Form_Load",
         [&] { setWindowTitle(windowTitle() + " \\ " + QString::fromStdString(GParam().SchoolName)); });
    trap(moduleName(), "Form_Load", [&] {
        if (FormRecordset() && FormRecordset()->recordCount() > 0) return;
        // No row yet: no answers, nothing ceased.
        CharterStatusQuestions& q = hoursPage()->questions();
        q.setOptionNo(true);
        q.setDater(kEmptyDateText);
        q.setOptionDayNo(true);
        app().gCharterCeasedOperation = false;
        zeroDays();
    });
}

// ------------------------------------------------------------------ the row on show

void AttCsBgUScreen::ShowRecordTypeCaption() {
    const std::string& districtType = app().gGlobalParam.DistrictType;
    const bool unified = districtType == "UNIFIED";
    const bool elementaryHigh = districtType == "ELEMENTARY" || districtType == "HIGH";
    QString caption = label1_->property("recordCaption").toString();
    switch (app().gCurrentRecordType) {
        case kBlockGrantResident:
            if (unified)
                caption = "Elementary and High School and NPS/LCI ADA - Resident";
            else if (elementaryHigh)
                caption = "Elementary and High School and NPS/LCI ADA";
            break;
        case kBlockGrantNonResident: caption = "Elementary and High School and NPS/LCI ADA - Non Resident"; break;
        case kBlockGrantHours: caption = "Supplemental Instructional Hours and Days of Operation"; break;
        default: break;
    }
    // Another type keeps the caption it had.
    label1_->setProperty("recordCaption", caption);
    if (unified)
        caption = "Block Grant Unified    -    " + caption;
    else if (elementaryHigh)
        caption = "Block Grant Elementary/High    -    " + caption;
    label1_->setText(caption);
}

void AttCsBgUScreen::showNoRow() {
    // No record type is named over the empty pages, and the days page shows no track.
    label1_->setProperty("recordCaption", QString());
    label1_->setText(QString());
    const QScopedValueRollback<bool> showing(showing_, true);
    daysPage()->setSelectedTrack(QString());
    zeroDays();
}

void AttCsBgUScreen::onRowShown() {
    Recordset* rs = FormRecordset();
    if (!rs || rs->eof() || rs->bof() || rs->recordCount() < 1) {
        // The last row deleted: nothing has ceased any more; the record type and the first-year
        // answer stay as they were.
        app().gTrackChangeBlocked = false;
        showNoRow();
        app().gCharterCeasedOperation = false;
        CharterStatusQuestions& q = hoursPage()->questions();
        q.setOptionDayYes(false);
        q.setOptionDayNo(true);
        return;
    }
    showRow(loading_ ? RowDisplay::Load : RowDisplay::Move);
}

void AttCsBgUScreen::onRowShownByDelete() {
    if (!hasRow()) return onRowShown();
    showRow(RowDisplay::Delete);
}

void AttCsBgUScreen::showRow(RowDisplay how) {
    Recordset& rs = *FormRecordset();
    // The track the page showed, before the answers below change the page's mode.
    const QString trackShown = daysPage()->SelectedTrack();
    app().gCurrentRecordType = static_cast<int16_t>(CLng(rs.value("TYPE")));
    ShowRecordTypeCaption();
    CharterStatusQuestions& q = hoursPage()->questions();
    // The first-year answer follows the row's date; a delete leaves the answer on show as it was.
    if (how != RowDisplay::Delete) q.answerFirstYearFromDate();
    // The ceased answer: the row's; when the screen opens, rows other than hours never ceased,
    // and an hours row of the Annual report has ended the year; after a delete only an hours row
    // ceased.
    const Value optionDay = rs.value("OptionDay");
    bool ceased = !optionDay.isNull() && CLng(optionDay) == 1;
    if (app().gCurrentRecordType != kBlockGrantHours) {
        if (how != RowDisplay::Move) ceased = false;
    } else if (how == RowDisplay::Load && GParam().ReportPeriod == kAttCsBgUAnnual) {
        ceased = true;
    }
    app().gCharterCeasedOperation = ceased;
    q.setOptionDayYes(ceased);
    q.setOptionDayNo(!ceased);
    // A row shown ends a refused track change.
    app().gTrackChangeBlocked = false;
    if (how == RowDisplay::Delete)
        showDaysAfterDelete(trackShown);
    else
        ShowDaysOfOperation(how != RowDisplay::Move);
    applyEnabling();
}

void AttCsBgUScreen::onRowShownByCancel() {
    // Cancel drops what was typed into the boxes, not what was answered: the charter's answers on
    // the hours page, and whether it ceased operation, stay as the user left them.
    const bool newRowEnded = std::exchange(newRowAnswers_, false);
    app().gTrackChangeBlocked = false;
    if (!hasRow()) {
        showNoRow();
        return;
    }
    // Answers given to a new row are none of the row shown again: it comes on show whole, as by a
    // move, so that a later save keeps what it stores.
    if (newRowEnded) return onRowShown();
    Recordset& rs = *FormRecordset();
    app().gCurrentRecordType = static_cast<int16_t>(CLng(rs.value("TYPE")));
    ShowRecordTypeCaption();
    showDaysAgain();
    applyEnabling();
    // A No to the ceased question gave up the row's days: the row on show stays without them.
    const Value optionDay = rs.value("OptionDay");
    if (app().gCurrentRecordType == kBlockGrantHours && !app().gCharterCeasedOperation && !optionDay.isNull() &&
        CLng(optionDay) == 1)
        ceasedAnswered(false);
}

void AttCsBgUScreen::onRowMoved() { initialRecord_ = false; }

void AttCsBgUScreen::closeEvent(QCloseEvent* event) {
    EntryScreenForm::closeEvent(event);
    // A refused track change ends with the screen.
    if (event->isAccepted()) app().gTrackChangeBlocked = false;
}

// ------------------------------------------------------------------ days of operation

void AttCsBgUScreen::zeroDays() { track_columns::zeroPage(*daysPage()); }

void AttCsBgUScreen::ShowTrackValues(char track) { track_columns::show(*daysPage(), *FormRecordset(), track); }

void AttCsBgUScreen::ShowDaysOfOperation(bool ceasedChoosesMultiTrack) {
    DaysOfOperationPage* days = daysPage();
    Recordset* rs = FormRecordset();
    const QScopedValueRollback<bool> showing(showing_, true);
    // The row shows its own choices, never those of the row shown before it.
    currentTrack_.clear();
    track_columns::clearPage(*days);
    if (!hasRow() || app().gCurrentRecordType != kDaysRecordType) return;
    const bool multi = track_columns::isMultiTrackRow(*rs);
    const Value singleDays = rs->value("NumberOfSchDayST");
    if (multi) {
        // Track A comes first, also when only another track has days.
        days->setMultiTrack(true);
        days->setSelectedTrack("Track A");
        ShowTrackValues('A');
        currentTrack_ = "Track A";
        track_columns::showWaiver(*days, *rs);
    } else if (storedPositive(singleDays)) {
        days->setSingleTrack(true);
        days->setValue("NumberOfSchDayST", CDbl(singleDays));
    } else if (ceasedChoosesMultiTrack && app().gCharterCeasedOperation && !rs->value("OptionDay").isNull() &&
               CLng(rs->value("OptionDay")) == 1) {
        days->setMultiTrack(true);  // ceased, no days reported yet
    }
}

void AttCsBgUScreen::showDaysAgain() {
    // A row of one calendar shows its stored days in its own mode, as when it came on show.
    if (!track_columns::isMultiTrackRow(*FormRecordset())) return ShowDaysOfOperation();
    DaysOfOperationPage* days = daysPage();
    showTrackKept(days->SelectedTrack());
    // A row of another type on no track shows no figures.
    if (days->NumberOfSchDayST() == 0 && days->SelectedTrack().isEmpty()) zeroDays();
}

void AttCsBgUScreen::showDaysAfterDelete(const QString& trackShown) {
    // Other rows show their days as when they first came on show.
    if (app().gCurrentRecordType != kDaysRecordType || !track_columns::isMultiTrackRow(*FormRecordset()))
        return ShowDaysOfOperation();
    showTrackKept(trackShown);
}

void AttCsBgUScreen::showTrackKept(const QString& trackShown) {
    // A multi-track row shown again stays on the track the page showed, its stored figures after
    // track A's. An hours row with no track shown comes on track A, as when it first came on show:
    // on show without a track, its next save would clear all its tracks.
    DaysOfOperationPage* days = daysPage();
    const bool noTrack = !trackLetter(trackShown) && app().gCurrentRecordType == kDaysRecordType;
    const QString track = noTrack ? QString(kTracks[0]) : trackShown;
    const QScopedValueRollback<bool> showing(showing_, true);
    days->setMultiTrack(true);
    ShowTrackValues('A');
    if (const char t = trackLetter(track)) {
        if (days->SelectedTrack() != track) days->setSelectedTrack(track);
        currentTrack_ = track;
        ShowTrackValues(t);
    }
    track_columns::showWaiver(*days, *FormRecordset());
}

void AttCsBgUScreen::onSingleTrack() {
    if (daysPage()->clearTracksForSingleTrack()) currentTrack_.clear();  // the boxes show no track now
}

void AttCsBgUScreen::onMultiTrack() {
    DaysOfOperationPage* days = daysPage();
    // A new row has no stored track to show.
    if (!days->clearSingleTrackDays() || !hasRow() || IsNewRecord()) return;
    if (const char t = trackLetter(days->SelectedTrack())) ShowTrackValues(t);
}

void AttCsBgUScreen::onTrackChange() {
    DaysOfOperationPage* days = daysPage();
    // Unsaved edits of the track shown stop the change; with no track shown yet (a new row, or a
    // row just turned multi-track) the first choice loses nothing and is taken.
    if (!days->takeTrackChange(!showing_ && IsDirty(), currentTrack_)) return;
    const char t = trackLetter(days->SelectedTrack());
    if (t) currentTrack_ = days->SelectedTrack();
    if (!hasRow() || IsNewRecord()) return;
    if (t) ShowTrackValues(t);
    track_columns::showWaiver(*days, *FormRecordset());
}

void AttCsBgUScreen::daysIntoRow(Recordset& rs) {
    track_columns::singleTrackIntoRow(*daysPage(), rs, app().gGlobalParam.ReportPeriod == kAttCsBgUAnnual);
}

void AttCsBgUScreen::showPageOfType() {
    const bool hours = app().gCurrentRecordType == kBlockGrantHours;
    const bool ada = app().gCurrentRecordType == kBlockGrantResident || app().gCurrentRecordType == kBlockGrantNonResident;
    if (!hours && !ada) return;
    EntryPage* wanted = page(hours ? kAttCsBgUHoursPage : kAttCsBgUSectionAPage);
    for (int i = 0; i < pageCount() && !wanted->isVisible(); ++i) ctlTabCombo1()->NextControl();
}

void AttCsBgUScreen::addNew() {
    // A dialog cancelled after a refused choice may have changed the type: the row on show keeps its own.
    const int16_t shownType = app().gCurrentRecordType;
    cmdAddNew_Click();
    if (!IsNewRecord()) app().gCurrentRecordType = shownType;
}

void AttCsBgUScreen::onNewRecord() {
    newRowAnswers_ = true;
    ShowRecordTypeCaption();
    showPageOfType();
    CharterStatusQuestions& q = hoursPage()->questions();
    if (app().gCurrentRecordType == kBlockGrantHours)
        q.clearFirstYearAnswer();  // an hours row must answer it
    const bool ceased = app().gCurrentRecordType == kBlockGrantHours && GParam().ReportPeriod == kAttCsBgUAnnual;
    q.setOptionDayYes(ceased);
    q.setOptionDayNo(!ceased);
    app().gCharterCeasedOperation = ceased;
    showing_ = true;
    currentTrack_.clear();
    track_columns::clearPage(*daysPage());
    showing_ = false;
}

void AttCsBgUScreen::ceasedAnswered(bool yes) {
    trap(moduleName(), yes ? "ctlATT_CS_BG_U_22_OnCeasedYes" : "ctlATT_CS_BG_U_22_OnCeasedNo", [&] {
        DaysOfOperationPage* days = daysPage();
        app().gCharterCeasedOperation = yes;
        if (yes) {
            if ((initialRecord_ || !hasRow()) && GParam().ReportPeriod != kAttCsBgUAnnual)
                tellUser("If you select Yes, days of operation must be reported.");
            applyEnabling();
            return;
        }
        applyEnabling();
        // The page and the row shown give up their days (the row in memory, until it is saved); a
        // new row is not among the rows yet, so no other row is touched.
        track_columns::dropDays(*days);
        if (hasRow() && !IsNewRecord()) daysIntoRow(*FormRecordset());
        applyEnabling();
    });
}

bool AttCsBgUScreen::pageEntrySendsTab(int pageIndex) {
    // A page moves on into its fields only on the rows that enter it.
    const int16_t type = app().gCurrentRecordType;
    const std::string& name = config().pages.at(static_cast<size_t>(pageIndex)).instanceName;
    if (name == kAttCsBgUHoursPage) return type == kBlockGrantHours;
    if (name == kAttCsBgUDaysPage) {
        const DaysOfOperationPage* days = daysPage();
        return GParam().ReportPeriod == kAttCsBgUAnnual && hasRow() && (days->SingleTrack() || days->MultiTrack()) &&
               type == kBlockGrantHours;
    }
    return type == kBlockGrantResident || type == kBlockGrantNonResident;
}

bool AttCsBgUScreen::pageEndTurns(int pageIndex) {
    // Past its last field a page turns on only for the rows that enter it; the days page only on
    // an hours row with a mode chosen.
    const int16_t type = app().gCurrentRecordType;
    const std::string& name = config().pages.at(static_cast<size_t>(pageIndex)).instanceName;
    if (name == kAttCsBgUHoursPage) return type == kBlockGrantHours;
    if (name == kAttCsBgUDaysPage) {
        const DaysOfOperationPage* days = daysPage();
        return type == kBlockGrantHours && (days->SingleTrack() || days->MultiTrack());
    }
    return type == kBlockGrantResident || type == kBlockGrantNonResident;
}

// ------------------------------------------------------------------ save

void AttCsBgUScreen::setNewRowKey(Recordset& rs) {
    EntryScreenForm::setNewRowKey(rs);
    rs.setValue("RES_COUNTY_ID", Value(app().gNewRecKey1));
    rs.setValue("RES_SCHOOL_DISTRICT_ID", Value(app().gNewRecKey2));
    rs.setValue("TYPE", Value(int32_t{app().gCurrentRecordType}));
    rs.setValue("FORM_NO", Value(layoutFormNo()));
}

bool AttCsBgUScreen::daysChecksPass() {
    const DaysOfOperationPage* days = daysPage();
    const bool hoursRow = app().gCurrentRecordType == kBlockGrantHours;
    const bool modeChosen = days->SingleTrack() || days->MultiTrack();
    if (hoursRow && (app().gGlobalParam.ReportPeriod == kAttCsBgUAnnual || app().gCharterCeasedOperation) && !modeChosen) {
        tellUser("Please select a track");
        return false;
    }
    if (hoursRow && app().gCharterCeasedOperation && days->NumberOfSchDayST() == 0 && days->NumberOfSchDayMT() == 0) {
        tellUser("Days of Operation must be reported");
        return false;
    }
    return true;
}

bool AttCsBgUScreen::bSaveRecord() {
    CharterStatusQuestions& q = hoursPage()->questions();
    if (!daysChecksPass()) return false;
    if (q.OptionYes()) {
        const std::string dater = q.Dater().toStdString();
        if (!IsValidDater(q.Dater())) {
            tellUser("Invalid date provided");
            return false;
        }
        if (!Utilities::IsDateInFiscalYear(dater)) {
            tellUser("Date Range should be between July 1st and June 30th of the current fiscal year.");
            return false;
        }
    }
    if (app().gCurrentRecordType == kBlockGrantHours && !q.OptionNo() && !q.OptionYes()) {
        tellUser("Please respond to the question  Is this Charter School in its First Year of Operation?");
        return false;
    }
    // Tracks at the Annual report stand on the P-2 figures: the P-2 form must have been saved.
    if (GParam().ReportPeriod == kAttCsBgUAnnual && daysPage()->MultiTrack()) {
        const GlobalParam& g = GParam();
        Value p2Records;
        bool read = false;
        ignoreErrors([&] {
            p2Records = gAdoUtils().Conn().scalar(
                "select NUM_RECORD from LEA_FORMS_STATUS where FISCAL_YEAR = ? and PERIOD_ID = 2 and COUNTY_ID = ? and "
                "FORM_NO = ? and SCHOOL_DISTRICT_ID = ? and SCHOOL_ID = ?",
                {Value(g.ReportYear), Value(g.CountyID), Value(int32_t{kUnifiedLayout}), Value(g.DistrictID),
                 Value(g.SchoolId)});
            read = true;
        });
        if (!read || p2Records.isNull() || p2Records.isEmpty()) {
            ShowWaitMsg(std::string());
            tellUser("Data not available for second period. No data should be reported in the tracks.\r\n"
                    "Cannot Save Record(s) now.");
            return false;
        }
    }
    if (!EntryScreenForm::bSaveRecord()) return false;
    newRowAnswers_ = false;  // the new row is stored with its answers
    app().gTrackChangeBlocked = false;
    if (app().gCurrentRecordType == kBlockGrantHours) {
        // The answer follows what was stored.
        const Value optionDay = FormRecordset()->value("OptionDay");
        const bool ceased = !optionDay.isNull() && CLng(optionDay) == 1;
        app().gCharterCeasedOperation = ceased;
        q.setOptionDayYes(ceased);
        q.setOptionDayNo(!ceased);
    }
    return true;
}

void AttCsBgUScreen::beforeRowWrite(Recordset& rs) {
    DaysOfOperationPage* days = daysPage();
    const bool hoursRow = app().gCurrentRecordType == kBlockGrantHours;
    const bool ceased = app().gCharterCeasedOperation;
    const double single = days->NumberOfSchDayST(), multiDays = days->NumberOfSchDayMT();
    const QString selected = days->SelectedTrack();
    // The page's days: a row that does not report tracks (no ceased charter's multi-track data)
    // takes the page's single-track days and clears its tracks.
    if (!hoursRow || (single > 0 && days->SingleTrack()) || !ceased) daysIntoRow(rs);
    if (hoursRow && single == 0 && days->MultiTrack()) rs.setValue("NumberOfSchDayST", Value(int32_t{0}));
    if (single == 0 && selected.isEmpty()) {
        track_columns::zeroAll(rs);
    } else {
        if (const char t = trackLetter(selected)) track_columns::intoRow(*days, rs, t);
        rs.setValue("CHECKSBEAppWa", Value(int32_t{days->SBEAppWa() == 1 ? 1 : 0}));
    }
    if (multiDays > 0 || days->MultiTrack() || !selected.isEmpty()) track_columns::nullsToZero(rs);
    rs.setValue("OptionDay", Value(int32_t{hoursRow && ceased ? 1 : 0}));
}

bool AttCsBgUScreen::RunCalculation() {
    if (!EntryScreenForm::RunCalculation()) return false;
    // A P-2 save withdraws the Annual edit check, which was made on the earlier P-2 figures.
    bool done = false;
    trap(moduleName(), "RunCalculation", [&] { done = StatusResetOnSave(GParam(), StatusEvent::CalculatedAfterSave); });
    return done;
}

bool AttCsBgUScreen::editCheckAllowed() {
    app().gTrackChangeBlocked = false;
    return EditCheckAllowed(GParam(), daysPage()->MultiTrack());
}

// ------------------------------------------------------------------ print

void AttCsBgUScreen::print() {
    trap(moduleName(), "mnuFile_Print_Click", [&] {
        // What is printed is what is stored: unsaved edits do not hold the print back.
        const GlobalParam& g = GParam();
        Value modified;
        bool read = false;
        ignoreErrors([&] {
            modified = gAdoUtils().Conn().scalar(
                "select LAST_MODIFIED_DATE from LEA_FORMS_STATUS where FISCAL_YEAR = ? and COUNTY_ID = ? and "
                "SCHOOL_DISTRICT_ID = ? and PERIOD_ID = ? and SCHOOL_ID = ? and FORM_NO = ?",
                {Value(g.ReportYear), Value(g.CountyID), Value(g.DistrictID), Value(g.ReportPeriod), Value(g.SchoolId),
                 Value(int32_t{kUnifiedLayout})});
            read = true;
        });
        if (!read || modified.isNull() || modified.isEmpty()) {
            MessageService::information("No records to print");
            return;
        }
        printForm(GParam(), kAttCsBgUTable, false);
    });
}

void registerAttCsBgUScreen() {
    registerScreen(kAttCsBgUTable, [](QWidget* parent) { return std::make_unique<AttCsBgUScreen>(parent); });
}

}  // namespace corvanta::screens
