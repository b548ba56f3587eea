#include "screens/district/small_school_screen.h"

#include <QCloseEvent>
#include <QDate>

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/district_ada.h"
#include "core/error_handler.h"
#include "core/form_status.h"
#include "core/message_service.h"
#include "core/utilities.h"
#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "engines/interface/vb_error.h"
#include "screens/district/small_school_page.h"
#include "screens/district/small_school_picker.h"
#include "screens/framework/screen_messages.h"
#include "screens/framework/screen_services.h"
#include "screens/selpa/screen_commands.h"

namespace corvanta::screens {

namespace {

// The district ADA of a flagged district must lie strictly between these.
constexpr double kDistrictAdaCeiling = 2501;
constexpr int32_t kDistrictLeaType = 3;
// The FundingModel the entry screen gives a new row (the funding model screen may switch it later).
constexpr int16_t kNewRowFundingModel = 1;

const char* const kAdaRefused =
    "Attendance School District ADA (Elementary + High) must be greater than 0 and less than 2501 to be eligible to "
    "complete this entry screen.\r\nCannot process edit check(s) now.";

}  // namespace

bool SmallSchoolScreen::IsValidDater(const QString& text) {
    const QString t = QString(text).replace('_', ' ');
    if (t.trimmed() == "/  /") return false;  // the approval date is required
    if (t.size() != 10 || t[2] != '/' || t[5] != '/') return false;
    bool okMonth = false, okDay = false, okYear = false;
    // A part with a blank in it does not read as its number: a two-digit year is refused.
    const int month = t.mid(0, 2).toInt(&okMonth), day = t.mid(3, 2).toInt(&okDay), year = t.mid(6, 4).toInt(&okYear);
    if (t.mid(0, 2).contains(' ') || t.mid(3, 2).contains(' ') || t.mid(6, 4).contains(' ')) return false;
    return okMonth && okDay && okYear && QDate(year, month, day).isValid();
}

ScreenConfig smallSchoolConfig(const SmallSchoolForm& form) {
    ScreenConfig c;
    c.name = form.window;
    c.table = form.table;
    c.kind = RecordKind::Multi;
    // The record bar of the multi-record screens with every control on one line (top 60) and the
    // four wide buttons where these screens have them.
    c.buttons = multiRecordBar();
    const std::pair<const char*, int> wideButtons[] = {
        {"cmdRecalculate", 3840}, {"cmdEditCheck", 5040}, {"cmdCancel", 6240}, {"cmdClose", 7500}};
    for (BarButton& b : c.buttons) {
        b.top = 60;
        for (const auto& [name, left] : wideButtons)
            if (b.name == name) b.left = left;
    }
    c.navigatorButtonTop = 60;
    c.navigatorTextTop = 60;
    c.barWidth = form.barWidth;
    c.pages = {{form.pageInstance, "Regular ADA", form.helpContext,
                [&form](QWidget* parent) { return new SmallSchoolPage(form, parent); }}};
    return c;
}

SmallSchoolScreen::SmallSchoolScreen(const SmallSchoolForm& form, QWidget* parent)
    : EntryScreenForm(smallSchoolConfig(form), parent), form_(form) {
    replaceCommand(*this, nullptr, "mnuFile_Print", [this] { print(); });
}

SmallSchoolPage* SmallSchoolScreen::schoolPage() const { return static_cast<SmallSchoolPage*>(page(0)); }

std::string SmallSchoolScreen::formSql(std::vector<Value>& params) {
    // Every school row of the district, in the database's order.
    const std::string table = gAdoUtils().Conn().tableName(config().table);
    if (table.empty()) throw DbError("The form table '" + config().table + "' does not exist.");
    const GlobalParam& g = GParam();
    params = {Value(g.CountyID), Value(g.DistrictID), Value(g.ReportYear), Value(g.ReportPeriod)};
    return "select * from " + quoteIdentifier(table) +
           " where COUNTY_ID = ? and SCHOOL_DISTRICT_ID = ? and FISCAL_YEAR = ? and PERIOD_ID = ?";
}

void SmallSchoolScreen::setNewRowKey(Recordset& rs) {
    EntryScreenForm::setNewRowKey(rs);
    rs.setValue("SCHOOL_ID", Value(CLng(Value(Val(schoolPage()->SCHOOL_ID().toStdString())))));
}

void SmallSchoolScreen::beforeRowWrite(Recordset& rs) {
    if (form_.fundingModel && IsNewRecord()) rs.setValue("FundingModel", Value(kNewRowFundingModel));
}

bool SmallSchoolScreen::bSaveRecord() {
    SmallSchoolPage& p = *schoolPage();
    // Staff and ADA outside the funded range are told, and the save goes on.
    const double staff = p.fieldValue("NumberOfTeacher");
    if ((form_.staffZeroWarns ? staff <= 0 : staff < 1) || staff > form_.staffLimit) tellUser(form_.staffWarning);
    const double ada = p.fieldValue(form_.adaColumn);
    if (ada <= 0 || ada > form_.adaLimit) tellUser(form_.adaWarning);
    if (form_.approvalDate) {
        const QString date = p.DaterApproved();
        if (!IsValidDater(date)) {
            tellUser("Invalid date provided");
            return false;
        }
        if (!Utilities::IsDateInFiscalYear(date.toStdString())) {
            tellUser("Date Range should be between July 1st and June 30th of the current fiscal year.");
            return false;
        }
    }
    return EntryScreenForm::bSaveRecord();
}

bool SmallSchoolScreen::editCheckAllowed() {
    // The district attendance form must have passed its own check (the bookkeeping's rule).
    if (!EntryScreenForm::editCheckAllowed()) return false;
    if (!form_.districtAdaLimit) return true;
    const GlobalParam& g = app().gGlobalParam;
    const Value flagged = gAdoUtils().Conn().scalar(
        "select count(*) from QEL_LEAS where FISCAL_YEAR = ? and SCHOOL_DISTRICT_ID = ? and COUNTY_ID = ? and "
        "STAT_TYPE = 'OPEN' and LEA_TYPE = ? and EXCEPTION_SD_2501 = -1",
        {Value(g.ReportYear), Value(g.DistrictID), Value(g.CountyID), Value(kDistrictLeaType)});
    if (CLng(flagged) == 0) return true;
    const double ada = GetDistrictElemADASQL() + GetDistrictHighADASQL();
    if (ada > 0 && ada < kDistrictAdaCeiling) return true;
    // Refused: the record stays saved, and the status row says so (as after a plain save).
    tellUser(kAdaRefused);
    UpdateCOEFormsStatus(GParam(), false);
    return false;
}

void SmallSchoolScreen::onRowShown() {
    Recordset* rs = FormRecordset();
    schoolPage()->setSCHOOL_ID(rs && !rs->eof() && rs->recordCount() >= 1 ? rs->value("SCHOOL_ID") : Value(std::string()));
}

void SmallSchoolScreen::showNewRecordChooser() {
    chosenSchool_ = 0;
    SmallSchoolPicker picker(GParam(), this);
    runPicker(picker);
    if (picker.CloseMode()) chosenSchool_ = picker.SchoolId();
}

void SmallSchoolScreen::onNewRecord() { schoolPage()->setSCHOOL_ID(Value(chosenSchool_)); }

void SmallSchoolScreen::showEvent(QShowEvent* event) {
    // Once per opening of a small school screen, before the Add New prompt.
    if (!app().gRevalidateWarningShown) {
        app().gRevalidateWarningShown = true;
        MessageService::information(std::string("If you change the Attendance School District data, \r\n") +
                                    form_.revalidate);
    }
    EntryScreenForm::showEvent(event);
}

void SmallSchoolScreen::closeEvent(QCloseEvent* event) {
    EntryScreenForm::closeEvent(event);
    if (event->isAccepted()) app().gRevalidateWarningShown = false;
}

void SmallSchoolScreen::print() {
    trap(moduleName(), "mnuFile_Print_Click", [&] {
        if (IsDirty()) {
            MessageService::information("Current record not saved and cannot be printed");
            return;
        }
        const GlobalParam& g = GParam();
        // The district's status row of the form: school 0.
        const Value modified = gAdoUtils().Conn().scalar(
            "select LAST_MODIFIED_DATE from LEA_FORMS_STATUS where FISCAL_YEAR = ? and COUNTY_ID = ? and "
            "SCHOOL_DISTRICT_ID = ? and SCHOOL_ID = 0 and PERIOD_ID = ? and FORM_NO = ?",
            {Value(g.ReportYear), Value(g.CountyID), Value(g.DistrictID), Value(g.ReportPeriod), Value(g.FormNo)});
        if (modified.isNull() || modified.isEmpty()) {
            MessageService::information("No records to print");
            return;
        }
        app().gPrintCaller = "FORM";
        printByRoutine(form_.printRoutine, g.DistrictID);
    });
}

void registerSmallSchoolScreens() {
    for (const SmallSchoolForm& f : smallSchoolForms())
        registerScreen(f.table, [&f](QWidget* parent) { return std::make_unique<SmallSchoolScreen>(f, parent); });
}

}  // namespace corvanta::screens
