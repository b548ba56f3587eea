#include "screens/selpa/gate_screen.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>

#include "core/cert_keys.h"
#include "core/error_handler.h"
#include "core/form_keys.h"
#include "core/form_status.h"
#include "core/help_launcher.h"
#include "core/message_service.h"
#include "core/tab_combo.h"
#include "core/utilities.h"
#include "screens/selpa/gate_charter_dialog.h"
#include "screens/selpa/gate_rows.h"
#include "screens/selpa/screen_commands.h"

namespace corvanta::screens {

namespace {

constexpr int32_t kGateCountyOfficeGroup = 2;
constexpr int32_t kHelpCountyOffice = 181;
constexpr int32_t kHelpOther = 182;

}  // namespace

ScreenConfig gateConfig() {
    ScreenConfig c;
    c.name = "frmGate";
    c.table = "Gate";
    c.kind = RecordKind::Single;
    c.pages = {{"ctlGate_11", "Gate Participation", kHelpOther,
                [](QWidget* parent) { return new EntryPage(gateParticipationPage(), parent); }}};
    c.buttons = {
        // The form's "C&harter School" would share Alt+H with the Help menu: the button takes
        // Alt+R, so that each access key of the window does one thing.
        {"cmdCharter", "Cha&rter School", "", 120, 60, 1755},
        {"cmdRecalculate", "&Save", "", 2460},
        {"cmdEditCheck", "Chec&k/Save", "", 3690},
        {"cmdDelete", "&Delete", "", 4920},
        {"cmdCancel", "&Cancel", "", 6150},
        {"cmdClose", "Clos&e", "", 7380},
    };
    return c;
}

GateScreen::GateScreen(QWidget* parent) : EntryScreenForm(gateConfig(), parent) {
    // The save records the check itself: there is no separate edit check.
    button("cmdEditCheck")->setEnabled(false);
    action("mnuFile_SaveAndCheck")->setEnabled(false);
    QPushButton* charter = button("cmdCharter");
    charter->setEnabled(false);
    connect(charter, &QPushButton::clicked, this, [this] { cmdCharter_Click(); });
    replaceCommand(*this, "cmdDelete", nullptr, [this] { deleteRecord(); });
    replaceCommand(*this, nullptr, "mnuHelp_Help", [this] { showHelp(); });
}

void GateScreen::load(const GlobalParam& context) {
    EntryScreenForm::load(context);
    // The charter-school list belongs to the county office, on its own data.
    button("cmdCharter")->setEnabled(countyOfficeOnOwnData());
}

bool GateScreen::participationTicked() const {
    const auto* box = qobject_cast<const QCheckBox*>(page(0) ? page(0)->field("GateParticipation") : nullptr);
    return box && box->isChecked();
}

bool GateScreen::bSaveRecord() {
    if (!participationTicked()) {
        Utilities::ScreenMouseEnabled(true);
        MessageService::information("Gate Selection is required to save");
        return false;
    }
    return EntryScreenForm::bSaveRecord();
}

bool GateScreen::RunCalculation() {
    // The LEA's own row is stored with its key; the form's key and count take in the charter rows.
    if (!EntryScreenForm::RunCalculation()) return false;
    GlobalParam& g = GParam();
    const std::unique_ptr<Recordset> rows = gateFormRows(g, countyOfficeOnOwnData());
    g.CertKey = GetGroupCertKey(*rows, GetSortOrder(g));
    g.NumRecord = static_cast<int16_t>(rows->recordCount());
    g.EditCheckDate = g.LastModifiedDate;
    g.NumError = 0;
    g.NumWarning = 0;
    UpdateCOEFormsStatus(g, true);
    return true;
}

void GateScreen::deleteRecord() {
    const bool had = hasRow();
    cmdDelete_Click();
    // Only a delete that took the LEA's row takes the county's charter rows with it.
    if (!had || hasRow() || !countyOfficeOnOwnData()) return;
    trap(moduleName(), "cmdDelete_Click", [&] { deleteCountyCharterRows(GParam()); });
}

void GateScreen::showHelp() {
    trap(moduleName(), "mnuHelp_Help_Click", [&] {
        if (ctlTabCombo1()->CurrentIndex() != 1) return;
        ShowHelpContext(kProgramHelp, GParam().UserGroup == kGateCountyOfficeGroup ? kHelpCountyOffice : kHelpOther);
    });
}

void GateScreen::cmdCharter_Click() {
    GateCharterDialog dialog(this);
    dialog.load();
    dialog.exec();
}

void registerGateScreen() {
    registerScreen("GATE", [](QWidget* parent) { return std::make_unique<GateScreen>(parent); });
}

}  // namespace corvanta::screens
