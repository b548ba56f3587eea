#include "screens/selpa/nps_lci_screen.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/cert_keys.h"
#include "core/data_access.h"
#include "core/error_handler.h"
#include "core/form_keys.h"
#include "core/form_status.h"
#include "core/message_service.h"
#include "core/tab_combo.h"
#include "core/twips.h"
#include "core/utilities.h"
#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "engines/interface/vb_error.h"
#include "screens/framework/screen_services.h"
#include "screens/selpa/cost_pool_screen.h"
#include "screens/selpa/nps_lci_chooser.h"
#include "core/qt_text.h"

namespace corvanta::screens {

namespace {

constexpr const char* kNpsLciTable = "SeNpsLci";
constexpr int32_t kHelpContext = 134;
const char* const kClickAddNew = "Click Add New to add a new record";
constexpr int kTypeTop = 250;  // twips: the tab row stands below the type selector

// Row column -> page property of lines A-1 to A-8.
constexpr std::pair<const char*, const char*> kTexts[] = {
    {"Name", "NpsName"},       {"code", "NpsCode"},           {"LCIName", "LCIName"},   {"LCIAddress", "LCIAddress"},
    {"LCICity", "LCICity"},    {"LCIState", "LCIState"},      {"LCIZip", "LCIZipCode"}, {"LCILicenseNumber", "LCILicense"},
};


Date now() {
    const QDateTime t = QDateTime::currentDateTime();
    return Date::fromParts(t.date().year(), t.date().month(), t.date().day(), t.time().hour(), t.time().minute(),
                           t.time().second());
}

ScreenConfig npsLciConfig() {
    ScreenConfig c;
    c.name = "frmSeNpsLci";
    c.table = kNpsLciTable;
    c.kind = RecordKind::Multi;
    // The row state leaves File > Check/Save alone, and Add New File > Save.
    c.checkSaveMenuFixed = true;
    c.addNewLeavesSaveMenu = true;
    c.pages = {{"ctlSeNpsLci_11", "NPS/LCI", kHelpContext, [](QWidget* parent) { return new NpsLciPage(parent); }}};
    return c;
}

const char* const kFormRows =
    "select * from SeNpsLci where COUNTY_ID = ? and SCHOOL_DISTRICT_ID = ? and FISCAL_YEAR = ? and PERIOD_ID = ? and "
    "SCHOOL_ID = ?";

}  // namespace

NpsLciScreen::NpsLciScreen(QWidget* parent) : EntryScreenForm(npsLciConfig(), parent) {
    QWidget* client = ctlTabCombo1()->parentWidget();
    lblCaption_ = new QLabel("Select Type", client);
    lblCaption_->setObjectName("lblCaption");
    lblCaption_->setGeometry(twips(5280), 0, twips(1500), twips(kTypeTop));
    cboType_ = new QComboBox(client);
    cboType_->setObjectName("cboType");
    cboType_->addItems({"NPS", "NPA"});
    cboType_->setCurrentIndex(-1);
    cboType_->setGeometry(twips(6840), 0, twips(1455), twips(kTypeTop) + 2);
    connect(cboType_, &QComboBox::activated, this, [this] { cboType_Click(); });
    // A changed amount holds the type until it is saved or cancelled.
    connect(page(0), &EntryPage::PropChanged, this, [this] { cboType_->setEnabled(false); });
    buildMenus();
}

void NpsLciScreen::buildMenus() {
    auto add = [this](QMenu* menu, const char* name, const char* text, const char* key, void (NpsLciScreen::*slot)()) {
        QAction* a = menu->addAction(QString::fromUtf8(text));
        a->setObjectName(name);
        a->setShortcut(QKeySequence(QString::fromUtf8(key)));
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, [this, slot] { (this->*slot)(); });
        return a;
    };
    // "&Print" opens a submenu of the form's report and its summary.
    if (QAction* printItem = action("mnuFile_Print")) {
        disconnect(printItem, &QAction::triggered, this, nullptr);
        printItem->setShortcut(QKeySequence());
        auto* sub = new QMenu(this);
        sub->setObjectName("mnuFile_PrintMenu");
        add(sub, "mnu_Report", "Report", "Ctrl+R", &NpsLciScreen::mnu_Report_Click);
        add(sub, "mnu_Summary", "Summary", "Ctrl+M", &NpsLciScreen::mnu_Summary_Click);
        printItem->setMenu(sub);
    }
    auto* bar = findChild<QMenuBar*>("menuBar");
    auto* help = findChild<QMenu*>("mnuHelp");
    if (!bar || !help) return;
    auto* tools = new QMenu("Tools", bar);
    tools->setObjectName("mnu_Tools");
    bar->insertMenu(help->menuAction(), tools);
    add(tools, "mnu_Copy", "Copy Data", "Ctrl+C", &NpsLciScreen::mnu_Copy_Click);
}

NpsLciPage* NpsLciScreen::npsLciPage() const { return qobject_cast<NpsLciPage*>(page(0)); }

void NpsLciScreen::load(const GlobalParam& context) {
    app().gCaller = context.formname;
    EntryScreenForm::load(context);
    trap(moduleName(), "Form_Load", [&] {
        npsLciPage()->clearValueTexts();
        cboType_->setEnabled(true);
        // The prior period's rows are copied from P-2 on.
        if (app().gGlobalParam.ReportPeriod == 1)
            if (QAction* copy = action("mnu_Copy")) copy->setEnabled(false);
    });
}

std::string NpsLciScreen::formSql(std::vector<Value>& params) {
    std::string sql = EntryScreenForm::formSql(params) + " and NpsNpaTypeID = ?";
    params.push_back(Value(app().gNpsNpaTypeID));
    return sql;
}

void NpsLciScreen::cboType_Click() {
    trap(moduleName(), "cboType_Click", [&] {
        Utilities::ScreenMouseEnabled(false);
        const QString type = cboType_->currentText();
        if (type == "NPS") app().gNpsNpaTypeID = 0;
        else if (type == "NPA") app().gNpsNpaTypeID = 1;
        npsLciPage()->SetCaptions();
        openFormRecordset();
        fillPages(!hasRow());
        setDirty(false);
        if (hasRow()) {
            page(0)->enablePage();
            ctlTabCombo1()->cboCTL_Enable();
        } else {
            page(0)->disablePage();
            ctlTabCombo1()->cboCTL_Disable();
            Utilities::ScreenMouseEnabled(true);
            MessageService::information(kClickAddNew);
        }
        onRowShown();
        UpdateNavigation();
        Utilities::ScreenMouseEnabled(true);
        Resize();
        if (hasRow()) page(0)->setFocus();
    });
}

void NpsLciScreen::onRowShown() {
    NpsLciPage* p = npsLciPage();
    if (hasRow()) {
        Recordset& rs = *FormRecordset();
        for (const auto& [column, property] : kTexts) {
            const Value v = rs.value(column);
            p->setValueText(property, v.isNull() || v.isEmpty() ? QString() : q(textOf(v)));
        }
        applyEnabling();
    } else {
        p->clearValueTexts();
    }
    cboType_->setEnabled(true);
}

void NpsLciScreen::afterFormSaved(bool) { cboType_->setEnabled(true); }

void NpsLciScreen::Resize() {
    EntryScreenForm::Resize();
    if (!cboType_) return;
    // The tab row and the page stand below the type selector; the page ends above the bar.
    TabCombo* tabs = ctlTabCombo1();
    ignoreErrors([&] { tabs->move(0, twips(kTypeTop)); });
    QWidget* bar = findChild<QWidget*>("picFormheader");
    if (EntryPage* p = page(0); p && bar)
        ignoreErrors([&] {
            const int top = tabs->y() + tabs->height();
            p->setGeometry(0, top, p->width(), std::max(0, bar->y() - twips(20) - top));
        });
    ignoreErrors([&] { applyEnabling(); });
}

void NpsLciScreen::showNewRecordChooser() {
    app().gNpsName.clear();
    app().gLciName.clear();
    showNpsChooser(this);
}

bool NpsLciScreen::newRecordChosen() const {
    return !q(app().gNpsName).trimmed().isEmpty() && !q(app().gLciName).trimmed().isEmpty();
}

void NpsLciScreen::onNewRecord() {
    const AppState& a = app();
    NpsLciPage* p = npsLciPage();
    p->setValueText("NpsName", q(a.gNpsName));
    p->setValueText("NpsCode", q(a.gNpsCode));
    p->setValueText("LCIName", q(a.gLciName));
    p->setValueText("LCIAddress", q(a.gLciAddress));
    p->setValueText("LCICity", q(a.gLciCity));
    p->setValueText("LCIState", q(a.gLciState));
    p->setValueText("LCIZipCode", q(a.gLciZip));
    p->setValueText("LCILicense", q(a.gLciLicenseNumber));
    cboType_->setEnabled(false);
}

void NpsLciScreen::setNewRowKey(Recordset& rs) {
    EntryScreenForm::setNewRowKey(rs);
    const AppState& a = app();
    rs.setValue("NpsNpaTypeID", Value(a.gNpsNpaTypeID));
    rs.setValue("UserAddedNpsNpa", Value(a.gUserAddedNpsNpa));
    rs.setValue("Name", Value(a.gNpsName));
    rs.setValue("Code", Value(a.gNpsCode));
    rs.setValue("LCIName", Value(a.gLciName));
    rs.setValue("LCIAddress", Value(a.gLciAddress));
    rs.setValue("LCICity", Value(a.gLciCity));
    rs.setValue("LCIState", Value(a.gLciState));
    rs.setValue("LCIZip", Value(a.gLciZip));
    rs.setValue("LCILicenseNumber", Value(a.gLciLicenseNumber));
    rs.setValue("UserAddedLci", Value(a.gUserAddedLci));
    rs.setValue("SelpaLocation", Value(selpaCountyOf(GParam())));
}

std::unique_ptr<Recordset> NpsLciScreen::allFormRows() {
    const GlobalParam& g = GParam();
    return gAdoUtils().Conn().query(kFormRows, {Value(g.CountyID), Value(g.DistrictID), Value(g.ReportYear),
                                                Value(g.ReportPeriod), Value(g.SchoolId)});
}

void NpsLciScreen::countFormRows() {
    // Key and count of the whole form, both provider types, as stored now.
    auto rows = allFormRows();
    GlobalParam& g = GParam();
    g.NumRecord = static_cast<int16_t>(rows->recordCount());
    if (rows->recordCount() > 0) g.CertKey = GetGroupCertKey(*rows, GetSortOrder(g));
}

bool NpsLciScreen::otherRowsRemain() { return allFormRows()->recordCount() > 0; }

Recordset& NpsLciScreen::editCheckRows() {
    checkRows_ = allFormRows();
    if (checkRows_->recordCount() > 0) checkRows_->moveFirst();
    return *checkRows_;
}

void NpsLciScreen::print(bool summary) {
    trap(moduleName(), summary ? "mnu_Summary_Click" : "mnu_Report_Click", [&] {
        if (storedFormPrintable()) printForm(GParam(), kNpsLciTable, summary);
    });
}

void NpsLciScreen::mnu_Report_Click() { print(false); }
void NpsLciScreen::mnu_Summary_Click() { print(true); }

bool NpsLciScreen::copyPriorPeriod() {
    // The LEA's prior-period rows that the current period lacks (the same provider and institution),
    // with the current period's row keys; with the form's key, count and status row, in one write.
    GlobalParam& g = GParam();
    Database& db = gAdoUtils().Conn();
    Transaction tx(db);
    auto prior = db.query(
        "select * from SeNpsLci p where p.COUNTY_ID = ? and p.SCHOOL_DISTRICT_ID = ? and p.FISCAL_YEAR = ? and "
        "p.PERIOD_ID = ? and p.SCHOOL_ID = ? and not exists (select 1 from SeNpsLci c where c.FISCAL_YEAR = "
        "p.FISCAL_YEAR and c.PERIOD_ID = ? and c.COUNTY_ID = p.COUNTY_ID and c.SCHOOL_DISTRICT_ID = "
        "p.SCHOOL_DISTRICT_ID and c.SCHOOL_ID = p.SCHOOL_ID and c.SelpaLocation = p.SelpaLocation and "
        "c.NpsNpaTypeID = p.NpsNpaTypeID and c.Code = p.Code and c.LCILicenseNumber = p.LCILicenseNumber)",
        {Value(g.CountyID), Value(g.DistrictID), Value(g.ReportYear), Value(g.ReportPeriod - 1), Value(g.SchoolId),
         Value(g.ReportPeriod)});
    if (prior->recordCount() < 1) return false;
    auto current = DataAccess().GetRecordset(kFormRows, gConnectString(), gAdoUtils().connection(), false,
                                             {Value(g.CountyID), Value(g.DistrictID), Value(g.ReportYear),
                                              Value(g.ReportPeriod), Value(g.SchoolId)});
    for (prior->moveFirst(); !prior->eof(); prior->moveNext()) {
        current->addNew();
        for (int i = 0; i < prior->fieldCount(); ++i) current->setValue(prior->field(i).name, prior->value(i));
        current->setValue("PERIOD_ID", Value(g.ReportPeriod));
        SetCertKeysInRs(kNpsLciTable, *current, true);
    }
    DataAccess().SubmitRecordset(*current, gConnectString(), gAdoUtils().connection());
    countFormRows();
    g.LastModifiedDate = now();
    if (!UpdateCOEFormsStatus(g, false)) throw DbError("The status of the form could not be written.");
    tx.commit();
    return true;
}

void NpsLciScreen::mnu_Copy_Click() {
    Trap t(moduleName(), "mnu_Copy_Click");
    inputOff();
    int64_t prior = 0;
    t.step([&] {
        const GlobalParam& g = GParam();
        prior = CLng(gAdoUtils().Conn().scalar(
            "select count(*) from SeNpsLci where COUNTY_ID = ? and SCHOOL_DISTRICT_ID = ? and FISCAL_YEAR = ? and "
            "PERIOD_ID = ?",
            {Value(g.CountyID), Value(g.DistrictID), Value(g.ReportYear), Value(g.ReportPeriod - 1)}));
    });
    if (prior < 1) {
        Utilities::ScreenMouseEnabled(true);
        if (!t.left()) MessageService::information("Data does not exist");
        inputOn();
        return;
    }
    bool copied = false;
    t.step([&] { copied = copyPriorPeriod(); });
    if (copied && !cboType_->currentText().isEmpty()) {
        Utilities::ScreenMouseEnabled(true);
        MessageService::information("Please refresh your screen by selecting Type again");
    }
    inputOn();
}

void NpsLciScreen::closeEvent(QCloseEvent* event) {
    EntryScreenForm::closeEvent(event);
    if (!event->isAccepted()) return;
    AppState& a = app();
    for (std::string* s : {&a.gNpsName, &a.gLciName, &a.gNpsCode, &a.gLciAddress, &a.gLciCity, &a.gLciZip,
                           &a.gLciLicenseNumber, &a.gNewRecTable})
        s->clear();
}

void registerNpsLciScreen() {
    registerScreen(kNpsLciTable, [](QWidget* parent) { return std::make_unique<NpsLciScreen>(parent); });
}

}  // namespace corvanta::screens
