// The File > Print items that have no report: each checks for a printer and ticks itself while it
// runs. The three revenue-limit items would hand the window's context to a report window of their
// own; the program has none, so they do as ROC/P does.
#include "core/error_handler.h"
#include "mainwin/main_menus.h"
#include "mainwin/main_window.h"

namespace corvanta {

void MainWindow::reportItemWithoutReport(const char* itemName) {
    Trap t("frmMain", std::string(itemName) + "_Click");
    bool go = true;
    t.step([&] { go = printerReady(); });
    if (!go || t.left()) return;
    menus().setChecked(itemName, true);
    menus().setChecked(itemName, false);
}

void MainWindow::mnu_CtyLimits_Click() { reportItemWithoutReport("mnu_CtyLimits"); }
void MainWindow::mnu_DstLimits_Click() { reportItemWithoutReport("mnu_DstLimits"); }
void MainWindow::mnu_CharterLmt_Click() { reportItemWithoutReport("mnu_CharterLmt"); }
void MainWindow::mnu_ROCP_Click() { reportItemWithoutReport("mnu_ROCP"); }
void MainWindow::mnuAB602Report_Click() { reportItemWithoutReport("mnuAB602Report"); }
void MainWindow::mnuNPSLCIEstimateReport_Click() { reportItemWithoutReport("mnuNPSLCIEstimateReport"); }
void MainWindow::mnuInfantEntitlementReport_Click() { reportItemWithoutReport("mnuInfantEntitlementReport"); }
void MainWindow::mnuSNFPrintEstimate_Click() { reportItemWithoutReport("mnuSNFPrintEstimate"); }

}  // namespace corvanta
