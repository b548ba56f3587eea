// Tools > Reconciliation: switches the program between the registered database and a reconciled
// database file. The reconciliation dialog attaches the file (or makes it permanent); switching
// off returns to the registered database. Every switch of the database ends with a logout.
#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/error_handler.h"
#include "dialogs/wait_window.h"
#include "mainwin/main_menus.h"
#include "mainwin/main_window.h"
#include "mainwin/openers.h"

namespace corvanta {

void MainWindow::mnuReconciliation_Click() {
    Trap t("frmMain", "mnuReconciliation_Click");
    auto& g = app().gGlobalParam;
    if (g.ReconciliationMode) {
        t.step([&] { g.ReconciliationMode = false; });
        t.step([] { ShowWaitMsg("Switching to Certification mode. Please wait..."); });
        t.step([] { gAdoUtils().CloseConn(); });
        t.step([] { gAdoUtils().ResetMDBFile(std::string()); });
        t.step([] { gAdoUtils().OpenConn(); });
        t.step([&] { menus().setChecked("mnuReconciliation", false); });
        t.step([] {
            ShowWaitMsg("");
            app().gForecastingCaption.clear();
        });
        t.step([&] { mnuNew_Logout_Click(); });
        return;
    }
    auto& open = mainWindowOpeners().reconciliation;
    if (!open) {
        t.step([&] { notYetAvailable(menus().plainCaption("mnuReconciliation")); });
        return;
    }
    bool cancelled = true;
    t.step([&] { cancelled = open(); });
    if (t.left()) return;
    t.step([&] {
        if (cancelled) {
            menus().setChecked("mnuReconciliation", false);
            return;
        }
        if (g.ReconciliationMode) {
            menus().setChecked("mnuReconciliation", true);
            app().gForecastingCaption = "Reconciliation Mode";
        } else {
            menus().setChecked("mnuReconciliation", false);
        }
        mnuNew_Logout_Click();
    });
}

}  // namespace corvanta
