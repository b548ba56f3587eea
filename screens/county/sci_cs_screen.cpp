/*
 * Runs the county-program charter form over two stores: one SCICS row, which EntryScreenForm reads
 * and writes, and the SCICSTRACK rows, which are read and written here and shown one at a time on
 * page 4. Opening reads the track rows, shows the stored answers and then puts the first track row
 * on the page. The ceased-operation answer sits in the shared application state as
 * gCharterCeasedOperation and decides on saving whether track rows are kept or deleted. The cursor
 * of tracks_ is shared as well: a method that finds a row leaves the cursor there for the method
 * that shows it. A save checks the entries, writes the track rows and then lets the base write the
 * form's row.
 */
#include "screens/county/sci_cs_screen.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QRegularExpression>

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/cert_keys.h"
#include "core/data_access.h"
#include "core/error_handler.h"
#include "core/message_service.h"
#include "core/record_binding.h"
#include "core/utilities.h"
#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "screens/charter/att_cs_bg_u_screen.h"
#include "screens/charter/charter_status_questions.h"
#include "screens/charter/days_of_operation_page.h"
#include "screens/county/sci_cs_pages.h"
#include "screens/framework/screen_messages.h"
#include "screens/framework/screen_services.h"
#include "screens/selpa/screen_commands.h"

namespace corvanta::screens {

namespace {

constexpr const char* kSciCsTable = "SCICS";
constexpr const char* kTrackTable = "SCICSTRACK";
constexpr const char* kSciCsSectionAPage = "ctlSciCs_11";
constexpr const char* kSectionBPage = "ctlSciCs_22";
constexpr const char* kSectionCPage = "ctlSciCs_33";
constexpr const char* kSciCsDaysPage = "ctlSciCs_44";
constexpr int32_t kSciCsAnnual = 3;
// The placeholders take the values of rowKey in the same order. Statements that add "and
// TrackNumber = ?" append the track as a sixth value.
constexpr const char* kKeyClause =
    " where COUNTY_ID = ? and SCHOOL_DISTRICT_ID = ? and FISCAL_YEAR = ? and PERIOD_ID = ? and SCHOOL_ID = ?";

// Null and empty are caught before CDbl, so a column that was never filled reads as 0.
double sciCsNumber(const Value& v) { return v.isNull() || v.isEmpty() ? 0.0 : CDbl(v); }

// The order has to follow the columns of kKeyClause, because the values are bound by position.
std::vector<Value> rowKey(const GlobalParam& g) {
    return {Value(g.CountyID), Value(g.DistrictID), Value(g.ReportYear), Value(g.ReportPeriod), Value(g.SchoolId)};
}

// "Track A".."Track E" are track rows 1 to 5; anything else none (0).
int trackNumberOf(const QString& track) {
    // "Track C" gives 'C' - 'A' + 1 = 3. The 0 for no track is also the TrackNumber of the
    // single-track row, so callers test for it before they look up a track.
    const char letter = trackLetter(track);
    return letter ? letter - 'A' + 1 : 0;
}
// The inverse of trackNumberOf: 3 picks kTracks[2]. The range test keeps 0, the single-track row,
// from indexing in front of the array; it gives an empty text instead.
QString trackText(int trackNumber) {
    return trackNumber >= 1 && trackNumber <= 5 ? QString::fromLatin1(kTracks[static_cast<size_t>(trackNumber - 1)])
                                                : QString();
}

}  // namespace

// The instance names given here are also the keys by which page() finds a page again, so the names
// and the widget types built under them have to stay in step with the accessors below.
ScreenConfig sciCsConfig() {
    ScreenConfig c;
    c.name = "frmSciCs";
    c.table = kSciCsTable;
    c.kind = RecordKind::Single;
    c.wideRowWrite = true;
    c.pages = {
        {kSciCsSectionAPage, "Elementary and High School", 190, [](QWidget* parent) { return new SciCsSectionAPage(parent); }},
        {kSectionBPage, "ROC/P, Adults and CalWORKS", 191,
         [](QWidget* parent) { return new EntryPage(sciCsSectionBPage(), parent); }},
        {kSectionCPage, "Supplemental Instructional Hours and Other", 192,
         [](QWidget* parent) { return new SciCsSectionCPage(parent); }},
        {kSciCsDaysPage, "Days of Operation", 501,
         [](QWidget* parent) { return new DaysOfOperationPage(sciCsDaysLayout(), parent); }},
    };
    return c;
}

SciCsScreen::SciCsScreen(QWidget* parent) : EntryScreenForm(sciCsConfig(), parent) {
    replaceCommand(*this, "cmdRecalculate", "mnuFile_Save", [this] { save(false); });
    replaceCommand(*this, "cmdEditCheck", "mnuFile_SaveAndCheck", [this] { save(true); });
    replaceCommand(*this, "cmdCancel", nullptr, [this] { cancel(); });
    replaceCommand(*this, "cmdDelete", nullptr, [this] { deleteRecord(); });
    replaceCommand(*this, nullptr, "mnuFile_Print", [this] { print(); });
    // The pages must exist by now, since both questions() and daysPage() are dereferenced here.
    // The callbacks stand in the order Yes, No, single track, multi-track, change of track.
    connectCharterDays(*this, questions(), *daysPage(),
                       {[this] { ceasedYes(); }, [this] { ceasedNo(); }, [this] { onSingleTrack(); },
                        [this] { onMultiTrack(); }, [this] { onTrackChange(); }});
}

// The cast gives null when the page under this name has another type, and questions() dereferences
// the result without a test.
SciCsSectionAPage* SciCsScreen::sectionAPage() const { return qobject_cast<SciCsSectionAPage*>(page(kSciCsSectionAPage)); }
CharterStatusQuestions& SciCsScreen::questions() const { return sectionAPage()->questions(); }
DaysOfOperationPage* SciCsScreen::daysPage() const { return qobject_cast<DaysOfOperationPage*>(page(kSciCsDaysPage)); }

// ------------------------------------------------------------------ opening

void SciCsScreen::openTrackRecordset() {
    // The old rows go first, so that a read that throws leaves no rows at all instead of those of
    // the charter opened before. Ordering by TrackNumber puts the single-track row, number 0, in
    // front when there is one.
    tracks_.reset();
    tracks_ = DataAccess().GetRecordset(
        std::string("select * from SCICSTRACK") + kKeyClause + " order by TrackNumber", gConnectString(),
        gAdoUtils().connection(), false, rowKey(GParam()));
}

// Leaves the cursor on the row found, which is where trackValuesFromRow and loadTrackPage read.
// After false the cursor is past the last row, so a caller must move it or show zeros before it
// reads a value.
bool SciCsScreen::findTrackRow(int trackNumber) {
    if (!tracks_) return false;
    for (tracks_->moveFirst(); !tracks_->eof(); tracks_->moveNext())
        if (CLng(tracks_->value("TrackNumber")) == trackNumber) return true;
    return false;
}

// The track and the saved mark of an earlier opening are dropped before anything is read, because
// they belong to the record shown then.
void SciCsScreen::load(const GlobalParam& context) {
    saved_ = false;
    currentTrack_.clear();
    EntryScreenForm::load(context);
    Trap t(moduleName(), "Form_Load");
    t.step([&] {
        const GlobalParam& g = GParam();
        setWindowTitle(QString::fromStdString(g.FormDisplayName + " \\ " + g.FiscalYearText + " \\ " + g.PeriodText +
                                              " \\ " + g.CountyName + " \\ " + g.DistrictName + " \\ " + g.SchoolName));
    });
    t.step([&] { openTrackRecordset(); });
    t.step([&] { showAnswers(); });
    // Both track options start off, so a charter without track rows opens with neither chosen, and
    // checksPass can then ask for one.
    t.step([&] {
        DaysOfOperationPage* days = daysPage();
        days->setSingleTrack(false);
        days->setMultiTrack(false);
        days->setSBEAppWa(0);
        if (!tracks_ || tracks_->recordCount() == 0)
            loadTrackPage(true);
        else
            showFirstTrackRow();
    });
    // Enabling comes after the answers and the track are in place, because page 4 opens and closes
    // its boxes by them.
    t.step([&] { applyEnabling(); });
    // The steps above set values on the pages. Clearing the dirty mark last keeps the opening
    // itself from counting as an edit.
    t.step([&] {
        app().gTrackChangeBlocked = false;
        setDirty(false);
        saved_ = false;
    });
}

// Without a row the stored answer is passed as Null, and the questions settle what is shown. Their
// result becomes the shared flag, so the screen and the flag start out agreeing.
void SciCsScreen::showAnswers() {
    const Value optionDay = hasRow() ? FormRecordset()->value("OptionDay") : Value::null();
    app().gCharterCeasedOperation =
        questions().showStoredAnswers(hasRow(), optionDay, GParam().ReportPeriod == kSciCsAnnual);
}

void SciCsScreen::showFirstTrackRow() {
    tracks_->moveFirst();
    loadTrackPage(false);
    DaysOfOperationPage* days = daysPage();
    // This mark is a column of the SCICS row, not of the track row, so it is the same whichever
    // track is shown.
    days->setSBEAppWa(hasRow() && storedPositive(FormRecordset()->value("CHECKSBEAppWa")) ? 1 : 0);
}

// Leaves NumberOfSchDayST alone, because choosing the single track must not wipe its school days.
// Callers that empty the whole page set that value to 0 themselves.
void SciCsScreen::zeroTrackValues() {
    DaysOfOperationPage* days = daysPage();
    for (const char* name : kSciCsProgramColumns) days->setValue(name, 0);
    days->setValue("NumberOfSchDayMT", 0);
}

void SciCsScreen::trackValuesFromRow() {
    // A Null stored value shows 0.
    DaysOfOperationPage* days = daysPage();
    for (const char* name : kSciCsProgramColumns) days->setValue(name, sciCsNumber(tracks_->value(name)));
    days->setValue("NumberOfSchDayMT", sciCsNumber(tracks_->value("NumberOfSchDayMT")));
}

// With clear false, tracks_ must exist and its cursor must stand on a row; callers see to both
// first. Row 0 then turns on the single-track option, and a row from 1 to 5 the multi-track option
// with its track.
void SciCsScreen::loadTrackPage(bool clear) {
    Trap t(moduleName(), "SetValuesFromRs");
    DaysOfOperationPage* days = daysPage();
    if (clear) {
        t.step([&] {
            zeroTrackValues();
            days->setValue("NumberOfSchDayST", 0);
        });
        return;
    }
    const int trackNumber = CLng(tracks_->value("TrackNumber"));
    // The single-track row shows just its school days; the program columns are set to 0 whatever
    // the row stores.
    if (trackNumber == 0) {
        t.step([&] {
            days->setValue("NumberOfSchDayST", sciCsNumber(tracks_->value("NumberOfSchDayST")));
            for (const char* name : kSciCsProgramColumns) days->setValue(name, 0);
            days->setSingleTrack(true);
            days->setMultiTrack(false);
        });
        return;
    }
    // The track is chosen before the multi-track option, so that the option finds it and opens
    // the track's boxes.
    t.step([&] {
        if (trackNumber >= 1 && trackNumber <= 5) days->setSelectedTrack(trackText(trackNumber));
    });
    t.step([&] {
        trackValuesFromRow();
        if (trackNumber >= 1 && trackNumber <= 5) currentTrack_ = trackText(trackNumber);
    });
    t.step([&] {
        days->setMultiTrack(true);
        days->setSingleTrack(false);
        days->setSBEAppWa(hasRow() && storedPositive(FormRecordset()->value("CHECKSBEAppWa")) ? 1 : 0);
    });
}

// ------------------------------------------------------------------ the ceased-operation answer

void SciCsScreen::ceasedYes() {
    // Acts only while Yes is the answer on show, so a call that comes as Yes is taken off changes
    // nothing.
    if (!questions().OptionDayYes()) return;
    app().gCharterCeasedOperation = true;
    // The reminder is for a record not yet stored or one saved during this opening. A stored
    // record that was just opened gets none, nor does the Annual report.
    if ((saved_ || !hasRow()) && GParam().ReportPeriod != kSciCsAnnual)
        MessageService::information("If you select Yes, days of operation must be reported.");
    daysPage()->SetLEAType(GParam());
}

void SciCsScreen::ceasedNo() {
    // The flag is changed before the pages are set up again, because page 4 closes its boxes by
    // this answer. The stored track rows go only at the next save, when writeTrackRows finds the
    // flag off.
    app().gCharterCeasedOperation = false;
    sectionAPage()->SetLEAType(GParam());
    // The values page 4 showed stay in the track rows in memory: the answer writes into no row.
    DaysOfOperationPage* days = daysPage();
    zeroTrackValues();
    days->setValue("NumberOfSchDayST", 0);
    days->setSingleTrack(false);
    days->setMultiTrack(false);
    days->SetLEAType(GParam());
}

// ------------------------------------------------------------------ tracks

void SciCsScreen::onSingleTrack() {
    // The program columns and the multi-track days belong to a track, so they are emptied along
    // with the choice of track. The single-track days stay as entered.
    DaysOfOperationPage* days = daysPage();
    if (!days->SingleTrack()) return;
    zeroTrackValues();
    days->setSelectedTrack("");
}

void SciCsScreen::onMultiTrack() {
    DaysOfOperationPage* days = daysPage();
    if (!days->clearSingleTrackDays() || !tracks_ || tracks_->recordCount() == 0) return;
    tracks_->moveFirst();
    // The stored days are the single-track row: nothing of a track to show.
    if (CLng(tracks_->value("TrackNumber")) < 1) return;
    // With a track chosen, the search moves the cursor to its row; with none chosen, the cursor
    // stays on the first row. For stored rows 2 and 4, choosing "Track D" shows row 4, and no
    // choice shows row 2 and makes "Track B" the current track.
    const int chosen = trackNumberOf(days->SelectedTrack());
    if (chosen > 0 && !findTrackRow(chosen)) {
        zeroTrackValues();
        return;
    }
    trackValuesFromRow();
    currentTrack_ = trackText(CLng(tracks_->value("TrackNumber")));
}

void SciCsScreen::onTrackChange() {
    DaysOfOperationPage* days = daysPage();
    // The page is given the dirty state and the track shown so far, and decides whether the change
    // goes through. On false neither the values nor currentTrack_ are touched.
    if (!days->takeTrackChange(IsDirty(), currentTrack_)) return;
    const int chosen = trackNumberOf(days->SelectedTrack());
    if (chosen == 0) return;
    // The track becomes current even when it has no row yet: its boxes then start at 0, and the
    // save adds the row.
    currentTrack_ = days->SelectedTrack();
    if (findTrackRow(chosen))
        trackValuesFromRow();
    else
        zeroTrackValues();
}

// ------------------------------------------------------------------ save

bool SciCsScreen::checksPass() {
    // The checks stop at the first failure with one message. Their order matters to
    // writeTrackRows, which relies on a Yes answer having either single-track days above 0 or a
    // chosen track with days above 0.
    CharterStatusQuestions& q = questions();
    const DaysOfOperationPage* days = daysPage();
    const bool ceased = app().gCharterCeasedOperation;
    const bool modeChosen = days->SingleTrack() || days->MultiTrack();
    const double single = days->NumberOfSchDayST(), multi = days->NumberOfSchDayMT();
    // The Annual report needs a track option whatever the ceased-operation answer is; the next
    // check asks for it in the other periods only after a Yes.
    if (app().gGlobalParam.ReportPeriod == kSciCsAnnual && !modeChosen) {
        tellUser("Please select a track");
        return false;
    }
    if (ceased && !modeChosen) {
        tellUser("Please select a track");
        return false;
    }
    // A negative day count is no count: the track rows would take none of it.
    if (ceased && ((single == 0 && multi == 0) || single < 0 || multi < 0)) {
        tellUser("Days of Operation must be reported");
        return false;
    }
    // The track's days need the track they belong to.
    if (ceased && single <= 0 && multi > 0 && trackNumberOf(days->SelectedTrack()) == 0) {
        // For example, 0 single-track days and 170 multi-track days with no track chosen end here,
        // since the days could not be put in any row from 1 to 5.
        tellUser("Please select a track");
        return false;
    }
    if (!q.OptionYes() && !q.OptionNo()) {
        tellUser("Please respond to the question  Is this Charter School in its First Year of Operation?");
        return false;
    }
    if (q.OptionYes()) {
        if (!IsValidDater(q.Dater())) {
            tellUser("Invalid date provided");
            return false;
        }
        // A valid date is kept without the mask's blanks.
        QString tidy = q.Dater();
        // Mask characters become blanks, so "7_/01/2024" is kept as "7/01/2024". A mask with no
        // digits, "__/__/____", trims to "/  /" and is not written back.
        tidy.replace('_', ' ');
        if (tidy.trimmed() != "/  /") q.setDater(tidy.remove(' '));
        if (!Utilities::IsDateInFiscalYear(q.Dater().toStdString())) {
            tellUser("Date Range should be between July 1st and June 30th of the current fiscal year.");
            return false;
        }
    }
    return true;
}

void SciCsScreen::setNewRowKey(Recordset& rs) {
    EntryScreenForm::setNewRowKey(rs);
    // beforeRowWrite sets this column only when multi-track days are reported, so a new row needs
    // its 0 from here.
    rs.setValue("CHECKSBEAppWa", Value(int32_t{0}));
}

void SciCsScreen::writeTrackRows() {
    const DaysOfOperationPage* days = daysPage();
    Database& db = gAdoUtils().Conn();
    const std::vector<Value> key = rowKey(GParam());
    const std::string deleteSql = std::string("delete from SCICSTRACK") + kKeyClause + " and TrackNumber = ?";
    auto deleteTrack = [&](int n) {
        std::vector<Value> p = key;
        p.push_back(Value(int32_t{n}));
        db.execute(deleteSql, p);
    };
    // Without a ceased operation no track row may stay, so the single-track row 0 and the tracks 1
    // to 5 are all deleted. A number with no row deletes nothing.
    if (!app().gCharterCeasedOperation) {
        for (int n = 0; n <= 5; ++n) deleteTrack(n);
        return;
    }
    const double single = days->NumberOfSchDayST(), multi = days->NumberOfSchDayMT();
    // Single-track days decide first: 180 of them go to row 0 even if a track is still selected.
    // With 0 single-track days, 170 multi-track days and "Track B", the values go to row 2.
    const int trackNumber = single > 0 ? 0 : trackNumberOf(days->SelectedTrack());
    // The chosen row holds page 4: the single track, or the chosen track of a multi-track year.
    std::vector<Value> p = key;
    p.push_back(Value(int32_t{trackNumber}));
    auto row = DataAccess().GetRecordset(std::string("select * from SCICSTRACK") + kKeyClause + " and TrackNumber = ?",
                                         gConnectString(), gAdoUtils().connection(), false, p);
    // An existing row is updated in place, and the key columns are filled only for a new one.
    if (row->recordCount() == 0) {
        row->addNew();
        const GlobalParam& g = GParam();
        row->setValue("COUNTY_ID", Value(g.CountyID));
        row->setValue("SCHOOL_DISTRICT_ID", Value(g.DistrictID));
        row->setValue("FISCAL_YEAR", Value(g.ReportYear));
        row->setValue("PERIOD_ID", Value(g.ReportPeriod));
        row->setValue("SCHOOL_ID", Value(g.SchoolId));
        row->setValue("TrackNumber", Value(int32_t{trackNumber}));
    } else {
        row->moveFirst();
    }
    row->setValue("NumberOfSchDayST", Value(single));
    row->setValue("NumberOfSchDayMT", Value(multi));
    for (const char* name : kSciCsProgramColumns) row->setValue(name, Value(days->value(name)));
    row->update();
    DataAccess().SubmitRecordset(*row, gConnectString(), gAdoUtils().connection());
    // Row 0 and rows 1 to 5 exclude each other. Saving single-track days removes every track,
    // while saving a track's days removes row 0 and leaves the other tracks as they were.
    if (single > 0) {
        for (int n = 1; n <= 5; ++n) deleteTrack(n);
    } else if (multi > 0) {
        deleteTrack(0);
    }
    // Every remaining track row takes its certification key.
    auto all = DataAccess().GetRecordset(std::string("select * from SCICSTRACK") + kKeyClause, gConnectString(),
                                         gAdoUtils().connection(), false, key);
    if (all->recordCount() > 0) {
        SetCertKeysInRs(kTrackTable, *all, false);
        DataAccess().SubmitRecordset(*all, gConnectString(), gAdoUtils().connection());
    }
}

bool SciCsScreen::bSaveRecord() {
    if (!checksPass()) return false;
    // Set only after writeTrackRows has run to its end, which tells a finished write from one the
    // trap cut short. In the second case the form's row is not written.
    bool landed = false;
    trap(moduleName(), "bSaveRecord", [&] {
        writeTrackRows();
        landed = true;
    });
    if (!landed) return false;
    if (!EntryScreenForm::bSaveRecord()) return false;
    saved_ = true;
    return true;
}

void SciCsScreen::beforeRowWrite(Recordset& rs) {
    const DaysOfOperationPage* days = daysPage();
    // Without multi-track days the stored mark stays as it is, whatever the page shows.
    if (days->NumberOfSchDayMT() > 0) rs.setValue("CHECKSBEAppWa", Value(int32_t{days->SBEAppWa() == 1 ? 1 : 0}));
    // This is the value showAnswers reads back at the next opening: 1 for a ceased operation,
    // otherwise 0.
    rs.setValue("OptionDay", Value(int32_t{app().gCharterCeasedOperation ? 1 : 0}));
}

bool SciCsScreen::RunCalculation() {
    // The engine fills the C-8 totals; the row's key, then the form's key over the row and its
    // track rows.
    if (!calculateRows()) return false;
    Recordset& rs = *FormRecordset();
    SetCertKeysInRs(kSciCsTable, rs, true);
    writeFormRows();
    // The position is noted before the group key is made from the recordset and is put back
    // afterwards, so the form stays on its row. A position below 1 names no row and is not
    // restored.
    const int position = rs.absolutePosition();
    GParam().CertKey = getSciCsGroupCertKey(GParam(), rs);
    if (position >= 1) rs.setAbsolutePosition(position);
    const QDateTime t = QDateTime::currentDateTime();
    GParam().LastModifiedDate = Date::fromParts(t.date().year(), t.date().month(), t.date().day(), t.time().hour(),
                                                t.time().minute(), t.time().second());
    GParam().NumRecord = static_cast<int16_t>(rs.recordCount());
    // The pages are filled again to show the calculated totals, and the dirty mark comes off
    // afterwards because filling is not an entry by the user.
    fillPages(false);
    setDirty(false);
    return true;
}

// writeTrackRows works on recordsets of its own, so tracks_ still holds the rows from before the
// save until it is read again.
void SciCsScreen::afterFormSaved(bool) {
    // The track rows as the save left them; a change of track is allowed again.
    openTrackRecordset();
    app().gTrackChangeBlocked = false;
}

bool SciCsScreen::editCheckAllowed() {
    // The form's edit check asks nothing of other forms or periods.
    return true;
}

void SciCsScreen::save(bool check) { check ? cmdEditCheck_Click() : cmdRecalculate_Click(); }

// The first three pages always answer true. An index outside the configured pages throws, because
// at() checks it.
bool SciCsScreen::pageEntrySendsTab(int pageIndex) {
    if (config().pages.at(static_cast<size_t>(pageIndex)).instanceName != kSciCsDaysPage) return true;
    // Page 4 is entered at the Annual report once the record and its track choice are there.
    const DaysOfOperationPage* days = daysPage();
    return GParam().ReportPeriod == kSciCsAnnual && hasRow() && (days->SingleTrack() || days->MultiTrack());
}

// ------------------------------------------------------------------ cancel, delete

void SciCsScreen::cancel() {
    // The base's cancel comes first. Page 4 is then shown again from the track rows already in
    // memory, without a new read.
    cmdCancel_Click();
    Trap t(moduleName(), "cmdCancel_Click");
    if (hasRow()) {
        t.step([&] { questions().answerFirstYearFromDate(); });
        t.step([&] {
            // Page 4 shows the row of the track on show, or the first row.
            const int shown = trackNumberOf(currentTrack_);
            // findTrackRow comes last in the condition because it moves the cursor, and
            // loadTrackPage(false) reads the row it stops on. If it fails, showFirstTrackRow moves
            // the cursor back to the start.
            if (shown > 0 && daysPage()->MultiTrack() && findTrackRow(shown)) {
                loadTrackPage(false);
            } else if (tracks_ && tracks_->recordCount() > 0) {
                showFirstTrackRow();
            } else {
                loadTrackPage(true);
            }
        });
    } else {
        t.step([&] { loadTrackPage(true); });
    }
    t.step([&] {
        setDirty(false);
        app().gTrackChangeBlocked = false;
    });
}

// The key is used without a track number, so the single-track row and all the tracks go in one
// statement.
void SciCsScreen::deleteDependentRows() {
    gAdoUtils().Conn().execute(std::string("delete from SCICSTRACK") + kKeyClause, rowKey(GParam()));
}

void SciCsScreen::deleteRecord() {
    // Noted before the delete, because afterwards a missing row could mean either that it was
    // deleted or that there never was one.
    const bool hadRow = hasRow();
    cmdDelete_Click();
    Trap t(moduleName(), "cmdDelete_Click");
    DaysOfOperationPage* days = daysPage();
    if (!hadRow) {
        // Nothing stored: page 4 is left with neither track option and no track.
        t.step([&] {
            days->setSingleTrack(true);
            days->setSingleTrack(false);
            currentTrack_.clear();
            days->clearLastTrack();
        });
        return;
    }
    // Refused, answered No, or rolled back: the row is still on show.
    if (hasRow()) return;
    // The rows in memory are those from before the delete, so they are read again before page 4 is
    // emptied.
    t.step([&] { openTrackRecordset(); });
    t.step([&] {
        CharterStatusQuestions& q = questions();
        // A delete answers No in every period, the Annual report included: the Yes of the Annual
        // report is what the screen shows when it opens without a row, not after a delete.
        app().gCharterCeasedOperation = false;
        q.setOptionDayYes(false);
        q.setOptionDayNo(true);
        q.setDater(kEmptyDateText);
        q.clearFirstYearAnswer();
    });
    t.step([&] {
        days->setSingleTrack(true);
        days->setSingleTrack(false);
        zeroTrackValues();
        days->setValue("NumberOfSchDayST", 0);
        days->setMultiTrack(false);
        days->setSBEAppWa(0);
    });
    // Comes after the answers and track options are reset, since the boxes are opened and closed
    // by them.
    t.step([&] { applyEnabling(); });
    t.step([&] {
        setDirty(false);
        app().gTrackChangeBlocked = false;
    });
}

// ------------------------------------------------------------------ print, close

void SciCsScreen::print() {
    trap(moduleName(), "mnuFile_Print_Click", [&] {
        if (!storedFormPrintable()) return;
        printByRoutine("PrintSciCs", GParam().DistrictID);
    });
}

void SciCsScreen::closeEvent(QCloseEvent* event) {
    EntryScreenForm::closeEvent(event);
    // The base may refuse to close. The window then stays open with its record, and both marks
    // must keep their values. The track block is shared by the application, so a window that does
    // close has to lift it.
    if (!event->isAccepted()) return;
    app().gTrackChangeBlocked = false;
    saved_ = false;
}

void registerSciCsScreen() {
    // The key is the table name "SCICS", not the window name "frmSciCs" set in the configuration.
    registerScreen(kSciCsTable, [](QWidget* parent) { return std::make_unique<SciCsScreen>(parent); });
}

}  // namespace corvanta::screens
