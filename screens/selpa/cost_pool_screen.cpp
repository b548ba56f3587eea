#include "screens/selpa/cost_pool_screen.h"

#include <QCloseEvent>

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/error_handler.h"
#include "core/message_service.h"
#include "core/utilities.h"
#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "screens/selpa/nps_lci_chooser.h"
#include "core/qt_text.h"

namespace corvanta::screens {

namespace {

constexpr const char* kCostPoolTable = "SeCostPool";
constexpr int32_t kHelpContext = 180;

QString columnText(Recordset& rs, const char* column) {
    const Value v = rs.value(column);
    return v.isNull() || v.isEmpty() ? QString() : QString::fromStdString(textOf(v));
}


ScreenConfig costPoolConfig() {
    ScreenConfig c;
    c.name = "frmSeCostPool";
    c.table = kCostPoolTable;
    c.kind = RecordKind::Multi;
    // The row state leaves File > Check/Save alone (on the empty screen it answers that the
    // cleared dates are invalid), and Add New File > Save.
    c.checkSaveMenuFixed = true;
    c.addNewLeavesSaveMenu = true;
    c.pages = {{"ctlSeCostPool_11", "Extraordinary Cost Pool Claim", kHelpContext,
                [](QWidget* parent) { return new CostPoolPage(parent); }}};
    return c;
}

}  // namespace

int32_t selpaCountyOf(const GlobalParam& g) {
    const Value county = gAdoUtils().Conn().scalar(
        "select AU_COUNTY from QEL_LEAS where COUNTY_ID = ? and SCHOOL_DISTRICT_ID = ? and SCHOOL_ID = ? and "
        "FISCAL_YEAR = ? limit 1",
        {Value(g.CountyID), Value(g.DistrictID), Value(g.SchoolId), Value(g.ReportYear)});
    return county.isNull() || county.isEmpty() ? 0 : CLng(county);
}

void clearNpsValues() {
    AppState& a = app();
    for (std::string* s : {&a.gNpsName, &a.gNpsAddress, &a.gNpsCity, &a.gNpsState, &a.gNpsZipCode, &a.gNpsCode})
        s->clear();
}

CostPoolScreen::CostPoolScreen(QWidget* parent) : EntryScreenForm(costPoolConfig(), parent) {}

CostPoolPage* CostPoolScreen::costPoolPage() const { return qobject_cast<CostPoolPage*>(page(0)); }

void CostPoolScreen::load(const GlobalParam& context) {
    // The NPS/LCI screen's provider type goes back to schools whenever this screen opens.
    app().gNpsNpaTypeID = 0;
    app().gCaller = context.formname;
    EntryScreenForm::load(context);
    trap(moduleName(), "Form_Load", [&] {
        const Value n = gAdoUtils().Conn().scalar(
            "select count(*) from QEL_LEAS where COUNTY_ID = ? and SCHOOL_DISTRICT_ID = ? and FISCAL_YEAR = ? and "
            "SCHOOL_ID = ? and NSSELPA = -1",
            {Value(GParam().CountyID), Value(GParam().DistrictID), Value(GParam().ReportYear), Value(GParam().SchoolId)});
        smallSelpa_ = CLng(n) > 0;
    });
}

void CostPoolScreen::showSchool(const QString& name, const QString& address, const QString& city, const QString& state,
                                const QString& zip, const QString& code) {
    CostPoolPage* p = costPoolPage();
    p->setNpsName(name);
    p->setNPSAddress(address);
    p->setNPSCity(city);
    p->setNPSState(state);
    p->setNPSZipCode(zip);
    p->setNpsCode(code);
}

void CostPoolScreen::onRowShown() {
    if (!hasRow()) {
        showSchool({}, {}, {}, {}, {}, {});
        return;
    }
    Recordset& rs = *FormRecordset();
    showSchool(columnText(rs, "Name"), columnText(rs, "Address"), columnText(rs, "City"), columnText(rs, "State"),
               columnText(rs, "Zip"), columnText(rs, "LicenseNumber"));
}

void CostPoolScreen::showNewRecordChooser() {
    app().gNpsName.clear();
    showNpsChooser(this);
}

bool CostPoolScreen::newRecordChosen() const { return !QString::fromStdString(app().gNpsName).trimmed().isEmpty(); }

void CostPoolScreen::onNewRecord() {
    const AppState& a = app();
    showSchool(q(a.gNpsName), q(a.gNpsAddress), q(a.gNpsCity), q(a.gNpsState), q(a.gNpsZipCode), q(a.gNpsCode));
}

bool CostPoolScreen::bSaveRecord() {
    // Both dates are needed, each a real date in the mask's month/day/year order.
    const CostPoolPage* p = costPoolPage();
    if (!IsValidMaskedDate(p->StudentBirthDate()) || !IsValidMaskedDate(p->StudentPlacementDate())) {
        Utilities::ScreenMouseEnabled(true);
        MessageService::information("Invalid date provided");
        return false;
    }
    return EntryScreenForm::bSaveRecord();
}

void CostPoolScreen::setNewRowKey(Recordset& rs) {
    EntryScreenForm::setNewRowKey(rs);
    const AppState& a = app();
    const GlobalParam& g = GParam();
    const int32_t selpaCounty = selpaCountyOf(g);
    rs.setValue("SelpaLocation", Value(selpaCounty));
    rs.setValue("LicenseNumber", Value(a.gNpsCode));
    // The next claim of the school: one row per student placed there.
    const Value last = gAdoUtils().Conn().scalar(
        "select max(CLAIM_NO) from SeCostPool where FISCAL_YEAR = ? and PERIOD_ID = ? and COUNTY_ID = ? and "
        "SCHOOL_DISTRICT_ID = ? and SCHOOL_ID = ? and SelpaLocation = ? and LicenseNumber = ?",
        {Value(g.ReportYear), Value(g.ReportPeriod), Value(g.CountyID), Value(g.DistrictID), Value(g.SchoolId),
         Value(selpaCounty), Value(a.gNpsCode)});
    rs.setValue("CLAIM_NO", Value(int32_t{(last.isNull() || last.isEmpty() ? 0 : CLng(last)) + 1}));
    rs.setValue("Name", Value(a.gNpsName));
    rs.setValue("Address", Value(a.gNpsAddress));
    rs.setValue("City", Value(a.gNpsCity));
    rs.setValue("State", Value(a.gNpsState));
    rs.setValue("Zip", Value(a.gNpsZipCode));
    rs.setValue("UserAdded", Value(a.gNpsUserAdded));
}

void CostPoolScreen::closeEvent(QCloseEvent* event) {
    EntryScreenForm::closeEvent(event);
    if (event->isAccepted()) clearNpsValues();
}

void registerCostPoolScreen() {
    registerScreen(kCostPoolTable, [](QWidget* parent) { return std::make_unique<CostPoolScreen>(parent); });
}

}  // namespace corvanta::screens
