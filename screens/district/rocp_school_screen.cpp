/*
 * Adapts the shared entry-screen host to the RocpSchool table and provides the directory and
 * checksum look-ups that go with it. A new row travels through application-wide state: the chooser
 * leaves two keys in the app state and the school id in gNewRecSchoolID, newRecordChosen tests
 * them, onNewRecord puts them on the page and looks up the type, and setNewRowKey copies keys,
 * type and displayed names into the record. For existing rows, formSql selects them and onRowShown
 * hands the ids of the current one to the page. The look-ups answer 0 instead of raising an error.
 */
#include "screens/district/rocp_school_screen.h"

#include <QCloseEvent>

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/cert_keys.h"
#include "core/crc32.h"
#include "core/error_handler.h"
#include "core/form_keys.h"
#include "core/message_service.h"
#include "dialogs/new_record_dialog.h"
#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "engines/interface/vb_error.h"
#include "screens/district/rocp_school_page.h"
#include "screens/framework/screen_services.h"

namespace corvanta::screens {

namespace {

constexpr const char* kTitle = "Small High School ROC/P ADA/Service Allocation";
constexpr int32_t kRocpSchoolCountyOfficeGroup = 2, kDistrictGroup = 3;
constexpr int32_t kCountyOfficeHelp = 152, kDistrictHelp = 67;

// The id of a ROC/P as the look-ups take it; nothing when the text is no number.
bool rocpId(const std::string& rop, double& id) {
    // Surrounding blanks are tolerated, so " 123 " gives 123, while empty text fails the
    // conversion and the callers then keep their result of 0.
    bool ok = false;
    id = QString::fromStdString(rop).trimmed().toDouble(&ok);
    return ok;
}

// Takes the certificate key of a recordset in the table's sort order, or 0 when it has no rows.
// The row position is noted first and put back afterwards, so a recordset that is on display stays
// on its row; a position below 1 is no row and is not restored.
int32_t tableKey(Recordset& rs, const GlobalParam& context, const std::string& table) {
    if (rs.recordCount() < 1) return 0;
    const int position = rs.absolutePosition();
    const int32_t key = GetGroupCertKey(rs, GetSortOrder(context, table));
    if (position >= 1) rs.setAbsolutePosition(position);
    return key;
}

// A null id becomes an empty string, which is also what onRowShown passes when there is no row.
QString idText(const Value& v) { return v.isNull() ? QString() : QString::fromStdString(textOf(v)); }

}  // namespace

// The result starts at 0 and is replaced only by a value that is neither null nor empty. A failing
// query is swallowed by ignoreErrors, so a caller can't tell a failure from a missing entry.
int16_t getROCPType(const std::string& rop) {
    int16_t type = 0;
    ignoreErrors([&] {
        double id = 0;
        if (!rocpId(rop, id)) return;
        const Value v = gAdoUtils().Conn().scalar(
            "select ROCP_TYPE from QEL_LEAS where LEA_TYPE = 6 and SCHOOL_DISTRICT_ID = ? and FISCAL_YEAR = ? and "
            "SCHOOL_ID = 0",
            {Value(id), Value(app().gGlobalParam.ReportYear)});
        if (!v.isNull() && !v.isEmpty()) type = CInt(v);
    });
    return type;
}

// Works like getROCPType, but the row also depends on the report period, so the same ROC/P can
// give another figure after the period changes.
double getEstAnnualROCPAda(const std::string& rop) {
    double ada = 0;
    ignoreErrors([&] {
        double id = 0;
        if (!rocpId(rop, id)) return;
        const GlobalParam& g = app().gGlobalParam;
        const Value v = gAdoUtils().Conn().scalar(
            "select EstAnnualROCPADA from ROCPSCHOOLADA where ROP = ? and FISCAL_YEAR = ? and PERIOD_ID = ?",
            {Value(id), Value(g.ReportYear), Value(g.ReportPeriod)});
        if (!v.isNull() && !v.isEmpty()) ada = CDbl(v);
    });
    return ada;
}

// A null formRows counts as a form without rows. The ADA rows are read afresh from the database,
// whereas the form's rows are taken as they stand in the recordset.
int32_t rocpSmallGroupCertKey(const GlobalParam& context, Recordset* formRows) {
    const int32_t formKey = formRows ? tableKey(*formRows, context, "ROCPSCHOOL") : 0;
    auto ada = gAdoUtils().Conn().query(
        "select * from ROCPSCHOOLADA where COUNTY_ID = ? and SCHOOL_DISTRICT_ID = ? and FISCAL_YEAR = ? and PERIOD_ID = ?",
        {Value(context.CountyID), Value(context.DistrictID), Value(context.ReportYear), Value(context.ReportPeriod)});
    const int32_t adaKey = tableKey(*ada, context, "ROCPSCHOOLADA");
    std::string text;
    // The form's key goes first and the order is part of the result: keys 12 and 345 give the text
    // "12345", and with no form rows the text is just "345".
    for (int32_t key : {formKey, adaKey})
        if (key != 0) text += std::to_string(key);
    return text.empty() ? 0 : MyCRC32().GetCRC32(text);
}

ScreenConfig rocpSchoolConfig() {
    ScreenConfig c;
    c.name = "frmRocpSchool";
    c.table = "RocpSchool";
    c.kind = RecordKind::Multi;
    // Cancel that shows a row again sends the focus on into the page.
    c.tabsAfterCancel = 2;
    // The user group is read when the configuration is built, that is, as the screen is
    // constructed. Group 2 gets help topic 152, group 3 gets 67 and any other group 0.
    const int32_t group = app().gGlobalParam.UserGroup;
    const int32_t help = group == kRocpSchoolCountyOfficeGroup ? kCountyOfficeHelp : group == kDistrictGroup ? kDistrictHelp : 0;
    c.pages = {{"ctlRocpSchool_11", kTitle, help,
                [](QWidget* parent) { return new RocpPage(rocpSchoolPageSpec(), rocpSchoolHeader(), parent); }}};
    return c;
}

RocpSchoolScreen::RocpSchoolScreen(QWidget* parent) : EntryScreenForm(rocpSchoolConfig(), parent) {}

// The unchecked cast relies on rocpSchoolConfig creating a RocpPage as its first page; another
// page type in that place would break every caller.
RocpPage* RocpSchoolScreen::rocpPage() const { return static_cast<RocpPage*>(page(0)); }

std::string RocpSchoolScreen::formSql(std::vector<Value>& params) {
    // Every row of the LEA, whatever its school, by ROC/P, district and school.
    const GlobalParam& g = GParam();
    // The values must stand in the order of the question marks in the statement below.
    params = {Value(g.CountyID), Value(g.DistrictID), Value(g.ReportYear), Value(g.ReportPeriod)};
    return "select * from RocpSchool where COUNTY_ID = ? and SCHOOL_DISTRICT_ID = ? and FISCAL_YEAR = ? and "
           "PERIOD_ID = ? order by ROP, ROP_DISTRICT, SCHOOL_ID";
}

// The base class fills its part first. The type comes from the app state, where onNewRecord stores
// it, and the names are read off the page that onNewRecord has pointed at the new keys, so that
// method has to run before this one.
void RocpSchoolScreen::setNewRowKey(Recordset& rs) {
    EntryScreenForm::setNewRowKey(rs);
    const AppState& a = app();
    rs.setValue("SCHOOL_ID", Value(gNewRecSchoolID()));
    rs.setValue("ROP", Value(a.gNewRecKey1));
    rs.setValue("ROP_DISTRICT", Value(a.gNewRecKey2));
    rs.setValue("ROCPTYPE", Value(a.gNewRecRocpType));
    const RocpPage& p = *rocpPage();
    rs.setValue("ROPNAME", Value(p.RopName().toStdString()));
    rs.setValue("ROPDISTNAME", Value(p.SDName().toStdString()));
    rs.setValue("HIGHSCHOOL", Value(p.SchoolName().toStdString()));
}

// The member is emptied before each use so that entries don't pile up. The caller gets a pointer
// into this screen, which is valid no longer than the screen and is refilled by the next call.
Params* RocpSchoolScreen::engineParams() {
    // The rules compare the LEA's line B-1 of its own attendance form.
    params_ = Params{};
    params_.Add("UserGroup", Value(std::string(GParam().UserGroup == kDistrictGroup ? "School District" : "County")));
    return &params_;
}

// The year is set before the ids, as in onNewRecord, so that a look-up made while an id is being
// set already has it. Without a current row the ids are cleared, and those of the previous row
// don't linger.
void RocpSchoolScreen::onRowShown() {
    RocpPage& p = *rocpPage();
    p.setLookupYear(GParam().ReportYear);
    Recordset* rs = FormRecordset();
    const bool row = rs && !rs->eof() && rs->recordCount() >= 1;
    p.setROP(row ? idText(rs->value("ROP")) : QString());
    p.setROP_DISTRICT(row ? idText(rs->value("ROP_DISTRICT")) : QString());
    p.setROPSchool(row ? idText(rs->value("SCHOOL_ID")) : QString());
}

void RocpSchoolScreen::showNewRecordChooser() {
    // Clearing the school id is enough to make newRecordChosen false, since it wants all three
    // keys above 0. An earlier choice therefore can't pass for a new one when the dialog is left
    // without a selection.
    gNewRecSchoolID() = 0;
    EntryScreenForm::showNewRecordChooser();
}

bool RocpSchoolScreen::newRecordChosen() const {
    return app().gNewRecKey1 > 0 && app().gNewRecKey2 > 0 && gNewRecSchoolID() > 0;
}

void RocpSchoolScreen::onNewRecord() {
    AppState& a = app();
    RocpPage& p = *rocpPage();
    p.setLookupYear(GParam().ReportYear);
    p.setROP(QString::number(a.gNewRecKey1));
    p.setROP_DISTRICT(QString::number(a.gNewRecKey2));
    p.setROPSchool(QString::number(gNewRecSchoolID()));
    a.gNewRecRocpType = getROCPType(std::to_string(a.gNewRecKey1));
}

void RocpSchoolScreen::showEvent(QShowEvent* event) {
    // Once per opening, before the Add New prompt.
    if (!app().gRevalidateWarningShown) {
        // Set before the message opens, because a message box runs its own event loop and another
        // show event could otherwise bring up the reminder twice.
        app().gRevalidateWarningShown = true;
        // Districts and county offices revalidate against their own attendance form; no other
        // user group has one to change.
        const int32_t group = app().gGlobalParam.UserGroup;
        if (group == kDistrictGroup || group == kRocpSchoolCountyOfficeGroup)
            MessageService::information(std::string("If you change the Attendance ") +
                                        (group == kDistrictGroup ? "School District" : "COE") +
                                        " data, \r\nyou must revalidate " + kTitle);
    }
    EntryScreenForm::showEvent(event);
}

// The base class decides first whether the window may close. If it refuses, the screen stays open
// and keeps both the reminder flag and the new row's type; only an accepted close resets them for
// the next opening.
void RocpSchoolScreen::closeEvent(QCloseEvent* event) {
    EntryScreenForm::closeEvent(event);
    if (!event->isAccepted()) return;
    app().gRevalidateWarningShown = false;
    app().gNewRecRocpType = 0;
}

void registerRocpSchoolScreen() {
    registerScreen("ROCPSCHOOL", [](QWidget* parent) { return std::make_unique<RocpSchoolScreen>(parent); });
}

}  // namespace corvanta::screens
