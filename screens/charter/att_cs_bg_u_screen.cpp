#include "screens/charter/att_cs_bg_u_screen.h"

#include <QDate>
#include <QLabel>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/error_handler.h"
#include "core/form_status.h"
#include "core/message_service.h"
#include "core/tab_combo.h"
#include "core/utilities.h"
#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "screens/charter/att_cs_bg_u_pages.h"
#include "screens/framework/screen_services.h"
#include "screens/selpa/screen_commands.h"

namespace corvanta::screens {

namespace {

constexpr const char* kTable = "ATT_CS_BG_U";
constexpr const char* kSectionAPage = "ctlATT_CS_BG_U_11";
constexpr const char* kHoursPage = "ctlATT_CS_BG_U_22";
constexpr int32_t kAnnual = 3;
constexpr int32_t kUnifiedLayout = 45, kElementaryHighLayout = 43;

// The per-track columns, without the track's letter.
const char* const kTrackColumns[] = {"KADA",          "KClassADA",     "G1to3ADA",  "G1to3ClassADA",
                                     "G4to6ADA",      "G4to6ClassADA", "G7to8ADA",  "G7to8ClassADA",
                                     "G9to12ADA",     "G9to12ClassADA", "NumberOfSchDayMT"};

// The layout number of a new row: the district type of the program's context, compared exactly.
int32_t layoutFormNo() {
    return app().gGlobalParam.DistrictType == "UNIFIED" ? kUnifiedLayout : kElementaryHighLayout;
}

void infoBox(const std::string& text) {
    Utilities::ScreenMouseEnabled(true);
    MessageService::information(text);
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
    const int month = maskPart(t, 0, 2), day = maskPart(t, 3, 2), year = maskPart(t, 6, 4);
    return month > 0 && day > 0 && year > 0 && QDate(year, month, day).isValid();
}

ScreenConfig attCsBgUConfig() {
    ScreenConfig c;
    c.name = "frmATT_CS_BG_U";
    c.table = kTable;
    c.kind = RecordKind::Multi;
    c.pages = {
        {kSectionAPage, "Elementary and High School", 51, [](QWidget* parent) { return makeAttCsBgUSectionAPage(parent); }},
        {kHoursPage, "Supplemental Instructional Hours", 62,
         [](QWidget* parent) { return new CharterHoursPage(parent); }},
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
    if (CharterHoursPage* hours = hoursPage()) {
        connect(hours, &CharterHoursPage::OnCeasedYes, this, [this] { ceasedAnswered(true); });
        connect(hours, &CharterHoursPage::OnCeasedNo, this, [this] { ceasedAnswered(false); });
    }
}

CharterHoursPage* AttCsBgUScreen::hoursPage() const { return qobject_cast<CharterHoursPage*>(page(kHoursPage)); }

void AttCsBgUScreen::load(const GlobalParam& context) {
    loading_ = true;
    EntryScreenForm::load(context);
    loading_ = false;
    trap(moduleName(), "Form_Load", [&] {
        if (FormRecordset() && FormRecordset()->recordCount() > 0) return;
        // No row yet: no answers, nothing ceased.
        CharterHoursPage* hours = hoursPage();
        hours->setOptionNo(true);
        hours->setDater("__/__/____");
        hours->setOptionDayNo(true);
        app().gCharterCeasedOperation = false;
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

void AttCsBgUScreen::onRowShown() {
    Recordset* rs = FormRecordset();
    if (!rs || rs->eof() || rs->bof() || rs->recordCount() < 1) return;
    app().gCurrentRecordType = static_cast<int16_t>(CLng(rs->value("TYPE")));
    ShowRecordTypeCaption();
    CharterHoursPage* hours = hoursPage();
    // The first-year answer follows the stored date.
    const QString dater = hours->Dater();
    const bool dated = IsValidDater(dater) && dater.contains(QRegularExpression("[0-9]"));
    dated ? hours->setOptionYes(true) : hours->setOptionNo(true);
    // The ceased answer: the row's; when the screen opens, rows other than hours never ceased,
    // and an hours row of the Annual report has ended the year.
    const Value optionDay = rs->value("OptionDay");
    bool ceased = !optionDay.isNull() && CLng(optionDay) == 1;
    if (loading_) {
        if (app().gCurrentRecordType != kBlockGrantHours)
            ceased = false;
        else if (GParam().ReportPeriod == kAnnual)
            ceased = true;
    }
    app().gCharterCeasedOperation = ceased;
    hours->setOptionDayYes(ceased);
    hours->setOptionDayNo(!ceased);
    applyEnabling();
}

void AttCsBgUScreen::showPageOfType() {
    const bool hours = app().gCurrentRecordType == kBlockGrantHours;
    const bool ada = app().gCurrentRecordType == kBlockGrantResident || app().gCurrentRecordType == kBlockGrantNonResident;
    if (!hours && !ada) return;
    EntryPage* wanted = page(hours ? kHoursPage : kSectionAPage);
    for (int i = 0; i < pageCount() && !wanted->isVisible(); ++i) ctlTabCombo1()->NextControl();
}

void AttCsBgUScreen::addNew() {
    // A dialog cancelled after a refused choice may have changed the type: the row on show keeps its own.
    const int16_t shownType = app().gCurrentRecordType;
    cmdAddNew_Click();
    if (!IsNewRecord()) app().gCurrentRecordType = shownType;
}

void AttCsBgUScreen::onNewRecord() {
    ShowRecordTypeCaption();
    showPageOfType();
    CharterHoursPage* hours = hoursPage();
    if (app().gCurrentRecordType == kBlockGrantHours)
        hours->clearFirstYearAnswer();  // an hours row must answer it
    const bool ceased = app().gCurrentRecordType == kBlockGrantHours && GParam().ReportPeriod == kAnnual;
    hours->setOptionDayYes(ceased);
    hours->setOptionDayNo(!ceased);
    app().gCharterCeasedOperation = ceased;
}

void AttCsBgUScreen::ceasedAnswered(bool yes) {
    trap(moduleName(), yes ? "ctlATT_CS_BG_U_22_OnCeasedYes" : "ctlATT_CS_BG_U_22_OnCeasedNo", [&] {
        app().gCharterCeasedOperation = yes;
        applyEnabling();
    });
}

bool AttCsBgUScreen::pageEntrySendsTab(int pageIndex) {
    // A page moves on into its fields only on the rows that enter it.
    const int16_t type = app().gCurrentRecordType;
    if (config().pages.at(static_cast<size_t>(pageIndex)).instanceName == kHoursPage) return type == kBlockGrantHours;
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

bool AttCsBgUScreen::bSaveRecord() {
    CharterHoursPage* hours = hoursPage();
    if (hours->OptionYes()) {
        const std::string dater = hours->Dater().toStdString();
        if (!IsValidDater(hours->Dater())) {
            infoBox("Invalid date provided");
            return false;
        }
        if (!Utilities::IsDateInFiscalYear(dater)) {
            infoBox("Date Range should be between July 1st and June 30th of the current fiscal year.");
            return false;
        }
    }
    if (app().gCurrentRecordType == kBlockGrantHours && !hours->OptionNo() && !hours->OptionYes()) {
        infoBox("Please respond to the question  Is this Charter School in its First Year of Operation?");
        return false;
    }
    if (!EntryScreenForm::bSaveRecord()) return false;
    if (app().gCurrentRecordType == kBlockGrantHours) {
        // The answer follows what was stored.
        const Value optionDay = FormRecordset()->value("OptionDay");
        const bool ceased = !optionDay.isNull() && CLng(optionDay) == 1;
        app().gCharterCeasedOperation = ceased;
        hours->setOptionDayYes(ceased);
        hours->setOptionDayNo(!ceased);
    }
    return true;
}

void AttCsBgUScreen::beforeRowWrite(Recordset& rs) {
    rs.setValue("OptionDay",
                Value(int32_t{app().gCurrentRecordType == kBlockGrantHours && app().gCharterCeasedOperation ? 1 : 0}));
    // The days of operation are reported on their own page: a row not yet reporting them holds 0.
    if (rs.value("NumberOfSchDayST").isNull()) rs.setValue("NumberOfSchDayST", Value(int32_t{0}));
    for (const char track : {'A', 'B', 'C', 'D', 'E'})
        for (const char* column : kTrackColumns) {
            const std::string name = std::string(1, track) + column;
            if (rs.value(name).isNull()) rs.setValue(name, Value(int32_t{0}));
        }
}

bool AttCsBgUScreen::RunCalculation() {
    if (!EntryScreenForm::RunCalculation()) return false;
    // A P-2 save withdraws the Annual edit check, which was made on the earlier P-2 figures.
    bool done = false;
    trap(moduleName(), "RunCalculation", [&] { done = StatusResetOnSave(GParam(), StatusEvent::CalculatedAfterSave); });
    return done;
}

bool AttCsBgUScreen::editCheckAllowed() { return EditCheckAllowed(GParam(), false); }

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
        printForm(GParam(), kTable, false);
    });
}

void registerAttCsBgUScreen() {
    registerScreen(kTable, [](QWidget* parent) { return std::make_unique<AttCsBgUScreen>(parent); });
}

}  // namespace corvanta::screens
