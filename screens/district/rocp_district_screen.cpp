#include "screens/district/rocp_district_screen.h"

#include <QCloseEvent>

#include "core/app_state.h"
#include "engines/interface/convert.h"
#include "screens/district/rocp_school_page.h"
#include "screens/framework/screen_services.h"

namespace corvanta::screens {

namespace {

// The Add New Record dialog offers the ROC/P and its member districts for this form number.
constexpr int32_t kRocpDistrictChoice = 94;
constexpr int32_t kHelp = 104;

QString idText(const Value& v) { return v.isNull() ? QString() : QString::fromStdString(textOf(v)); }

// The directory's name of an id, or Null when it names none (the row is saved without it).
Value directoryName(RocpLookup lookup, int32_t id, int32_t year) {
    QString name;
    if (!rocpDirectoryName(lookup, QString::number(id), year, name) || name.isEmpty()) return Value::null();
    return Value(name.toStdString());
}

}  // namespace

PageSpec rocpDistrictPageSpec() {
    PageSpec page;
    page.className = "ctlRocpDistrict_1";
    page.canvasWidth = 10800;
    page.canvasHeight = 3060;
    page.labels = {{"lblFields", "Estimated ROC/P ADA", 120, 1320, 5805, 300, LabelStyle::Caption, "Estimated ROC/P ADA:"}};
    FieldSpec f;
    f.name = "txtAllocatedADA";
    f.format = {"#,##0.00; (#,##0.00)", 2};
    f.left = 6825;
    f.top = 1320;
    f.tabIndex = 11;
    f.toolTip = "Estimated ROC/P ADA:";
    page.fields.push_back(f);
    return page;
}

namespace {
RocpHeader rocpDistrictHeader() {
    RocpHeader h;
    h.rows = {{RocpLookup::Rocp, "lblFieldsHE", "ROC/P", "lblROP", "lblROPName", 240},
              {RocpLookup::District, "lblFieldsHH", "School District", "lblSD", "lblSDName", 600}};
    h.captionLeft = 120;
    h.idRight = 6735;
    h.nameLeft = 6840;
    return h;
}
}  // namespace

ScreenConfig rocpDistrictConfig() {
    ScreenConfig c;
    c.name = "frmRocpDistrict";
    c.table = "RocpDistrict";
    c.kind = RecordKind::Multi;
    // No edit check: Check/Save stays open and does nothing, and every save records the form as
    // checked. A delete that leaves rows keeps the time of the last save; the last row's keeps the
    // notes.
    c.editCheck = EditCheckKind::NoneCheckDoesNothing;
    c.checkSaveButtonFixed = true;
    c.checkSaveMenuFixed = true;
    c.deleteKeepsModifiedDate = true;
    c.deleteKeepsNotes = true;
    c.pages = {{"ctlRocpDistrict_11", "ROC/P ADA", kHelp,
                [](QWidget* parent) { return new RocpPage(rocpDistrictPageSpec(), rocpDistrictHeader(), parent); }}};
    return c;
}

RocpDistrictScreen::RocpDistrictScreen(QWidget* parent) : EntryScreenForm(rocpDistrictConfig(), parent) {}

RocpPage* RocpDistrictScreen::rocpPage() const { return static_cast<RocpPage*>(page(0)); }

std::string RocpDistrictScreen::formSql(std::vector<Value>& params) {
    const GlobalParam& g = GParam();
    params = {Value(g.CountyID), Value(g.DistrictID), Value(g.ReportYear), Value(g.ReportPeriod)};
    return "select * from RocpDistrict where COUNTY_ID = ? and SCHOOL_DISTRICT_ID = ? and FISCAL_YEAR = ? and "
           "PERIOD_ID = ? and SCHOOL_ID = 0 order by ROP, ROP_DISTRICT";
}

void RocpDistrictScreen::setNewRowKey(Recordset& rs) {
    EntryScreenForm::setNewRowKey(rs);
    const AppState& a = app();
    const int32_t year = GParam().ReportYear;
    rs.setValue("SCHOOL_ID", Value(int32_t{0}));
    rs.setValue("ROP", Value(a.gNewRecKey1));
    rs.setValue("ROP_DISTRICT", Value(a.gNewRecKey2));
    rs.setValue("ROPNAME", directoryName(RocpLookup::Rocp, a.gNewRecKey1, year));
    rs.setValue("ROPDISTNAME", directoryName(RocpLookup::District, a.gNewRecKey2, year));
}

void RocpDistrictScreen::onRowShown() {
    RocpPage& p = *rocpPage();
    p.setLookupYear(GParam().ReportYear);
    Recordset* rs = FormRecordset();
    const bool row = rs && !rs->eof() && rs->recordCount() >= 1;
    p.setROP(row ? idText(rs->value("ROP")) : QString());
    p.setROP_DISTRICT(row ? idText(rs->value("ROP_DISTRICT")) : QString());
}

void RocpDistrictScreen::showNewRecordChooser() {
    // The dialog picks its lists and its messages by the form number of the global context and of
    // the context it is handed: both name the ROC/P and member district choice while it is open.
    GlobalParam& global = app().gGlobalParam;
    const int32_t globalForm = global.FormNo;
    GlobalParam choice = GParam();
    choice.FormNo = kRocpDistrictChoice;
    global.FormNo = kRocpDistrictChoice;
    struct Restore {
        GlobalParam& g;
        int32_t form;
        ~Restore() { g.FormNo = form; }
    } restore{global, globalForm};
    showNewRecordDialog(choice);
}

void RocpDistrictScreen::onNewRecord() {
    const AppState& a = app();
    RocpPage& p = *rocpPage();
    p.setLookupYear(GParam().ReportYear);
    p.setROP(QString::number(a.gNewRecKey1));
    p.setROP_DISTRICT(QString::number(a.gNewRecKey2));
}

void RocpDistrictScreen::closeEvent(QCloseEvent* event) {
    EntryScreenForm::closeEvent(event);
    if (!event->isAccepted()) return;
    app().gNewRecKey1 = 0;
    app().gNewRecKey2 = 0;
    app().gNewRecTable.clear();
}

void registerRocpDistrictScreen() {
    registerScreen("ROCPDISTRICT", [](QWidget* parent) { return std::make_unique<RocpDistrictScreen>(parent); });
}

}  // namespace corvanta::screens
