// The Period menu: P-1, P-2 and Annual of the fiscal year in use, and the prior-year corrected
// P-2 and Annual. A switch records the period mode (and stores it in the settings), sets the
// period of the global context, moves the check mark, rebuilds both lists and binds the engines
// configured for the new period.
#include "core/app_state.h"
#include "core/engine_binding.h"
#include "core/error_handler.h"
#include "core/message_service.h"
#include "core/settings.h"
#include "core/utilities.h"
#include "dialogs/wait_window.h"
#include "dialogs/window_input.h"
#include "mainwin/main_menus.h"
#include "mainwin/main_window.h"

namespace corvanta {

struct PeriodItem {
    const char* item;
    const char* setting;  // gPeriodSetting
    int32_t period;
    const char* text;
    bool corrected;       // a prior-year corrected period
};

namespace {

const PeriodItem kP1{"mnuPeriod_P1", "1", 1, "P-1", false};
const PeriodItem kP2{"mnuPeriod_P2", "2", 2, "P-2", false};
const PeriodItem kAnnual{"mnuPeriod_Annual", "3", 3, "Annual", false};
const PeriodItem kCorrectedP2{"mnu_PY_P2", "PY_P2", 2, "P-2", true};
const PeriodItem kCorrectedAnnual{"mnu_PY_Annual", "PY_ANNUAL", 3, "Annual", true};

}  // namespace

void MainWindow::mnuPeriod_P1_Click() { switchPeriod(kP1); }
void MainWindow::mnuPeriod_P2_Click() { switchPeriod(kP2); }
void MainWindow::mnuPeriod_Annual_Click() { switchPeriod(kAnnual); }
void MainWindow::mnu_PY_P2_Click() { switchPeriod(kCorrectedP2); }
void MainWindow::mnu_PY_Annual_Click() { switchPeriod(kCorrectedAnnual); }

void MainWindow::switchPeriod(const PeriodItem& item) {
    const std::string procedure = std::string(item.item) + "_Click";
    Trap t("frmMain", procedure);
    auto& g = app().gGlobalParam;
    auto& m = menus();
    // The prior-year P-2 correction does not apply to the SELPA and tax categories.
    if (item.corrected && item.period == 2 && (m.checked("mnuSELPA") || m.checked("mnuTAX_SD"))) {
        t.step([] { MessageService::information("Corrections not applicable for this Period"); });
        return;
    }
    t.step([&] {
        setEnabled(false);
        ShowWaitMsg("Please wait...");
        if (item.corrected) Utilities::ScreenMouseEnabled(false);
    });
    t.step([&] {
        // The user's choice is the period read from now on, for the logons after this one too.
        app().gPeriodRead.reset();
        app().gPeriodSetting = item.setting;
    });
    t.step([&] {
        if (item.corrected) {
            for (const char* name : {"mnuPeriod_P1", "mnuPeriod_P2", "mnu_PY_P2", "mnuPeriod_Annual", "mnu_PY_Annual"})
                m.setChecked(name, name == std::string(item.item));
        } else {
            for (const char* name : {"mnuPeriod_P1", "mnuPeriod_P2", "mnuPeriod_Annual"}) m.setChecked(name, name == std::string(item.item));
            m.setChecked("mnu_PY_Annual", false);
            m.setChecked("mnu_PY_P2", false);
        }
    });
    t.step([&] {
        g.ReportPeriod = item.period;
        g.PeriodText = item.text;
    });
    // The corrected periods leave the window's own copy on the period it had.
    if (!item.corrected)
        t.step([&] {
            GParam.ReportPeriod = item.period;
            GParam.PeriodText = item.text;
        });
    t.step([&] {
        if (!item.corrected || !m.checked("mnuTAX_SD")) Refresh_Forms_By_Category();
    });
    t.step([&] { RefreshTitle(); });
    t.step([&] { saveLeaPosition(); });
    t.step([&] { RefreshTopandBottomGrid(false); });
    t.step([] { SaveSettings(); });
    if (!item.corrected)
        t.step([&] {
            if (g.LogonUserGroup != 2) return;
            m.setVisible("mnuECPrep", g.ReportPeriod == 3);
            m.setVisible("mnuECPCalc", g.ReportPeriod == 3);
        });
    t.step([&] {
        ShowWaitMsg("");
        if (item.corrected) Utilities::ScreenMouseEnabled(true);
        setEnabled(true);
        takeBackInput(*this);
    });
    t.step([&] { ComponentStatus(g.ReportYear, g.ReportPeriod); });
    t.step([&] { hideSelpaAndBatchItems(); });
}

}  // namespace corvanta
