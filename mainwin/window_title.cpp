// The main window's caption and status bar (fiscal year, period, user, working mode), the menu
// items the forecasting and reconciliation modes switch off, and the window's busy state.
#include <QLabel>

#include "core/app_state.h"
#include "mainwin/main_menus.h"
#include "mainwin/main_window.h"

namespace corvanta {

namespace {

// The items that neither forecasting nor reconciliation allows (imports, exports, upload, the
// certification prints and status reports), in the order they are switched off.
const char* const kCertificationOnlyItems[] = {
    "mnuNew_Import",        "mnuNew_Export",       "mnuUploadCertifiedData", "mnuNew_Certification",
    "mnuPrintCertException", "mnuStatus",          "mnuNew_BlankReports",    "mnunew_BlankCert",
    "mnu_Coe_Certification"};

const char* const kForecastPanels[] = {"Forecasting 2003-2004", "Forecasting 2004-2005", "Forecasting 2005-2006",
                                       "Forecasting 2006-2007"};

}  // namespace

bool MainWindow::priorYearMode() const { return menus().checked("mnu_PY_P2") || menus().checked("mnu_PY_Annual"); }

void MainWindow::RefreshTitle() {
    auto& g = app().gGlobalParam;
    auto& m = menus();
    const std::string correction = priorYearMode() ? " Correction" : "";
    setWindowTitle(QString::fromStdString(programTitle() + " MAIN MENU \\ " + g.FiscalYearText + " \\ " + g.PeriodText + correction));
    if (g.ForecastingMode) {
        const int index = ForecastYearIndex();
        if (index >= 0 && index <= 3) {
            StBarMain[3]->setText(kForecastPanels[index]);
            m.setChecked("mnuFY" + std::to_string(index), true);
        }
        for (const char* name : kCertificationOnlyItems) m.setEnabled(name, false);
        m.setEnabled("mnuTools_Forecasting_Param", true);
        if (g.LogonUserGroup == 4 || g.LogonUserGroup == 7) m.setEnabled("mnuSelpaParams", false);
        if (g.LogonUserGroup == 5 || g.LogonUserGroup == 7) m.setEnabled("mnuPreload", false);
        m.setEnabled("mnuReconciliation", false);
    } else if (g.ReconciliationMode) {
        StBarMain[3]->setText("Reconciliation");
        m.setEnabled("mnuTools_Forecasting", false);
        for (const char* name : kCertificationOnlyItems) m.setEnabled(name, false);
        m.setChecked("mnuReconciliation", true);
    } else {
        StBarMain[3]->setText("Certification");
        app().gForecastingCaption.clear();
    }
    const std::string panel3 = g.FiscalYearText + "  " + g.PeriodText + (priorYearMode() ? " Correction" : "");
    StBarMain[2]->setText(QString::fromStdString(panel3));
    StBarMain[1]->setText(QString::fromStdString(g.Username));
}

void MainWindow::EnableMouse(bool enabled) {
    if (enabled) unsetCursor();
    else setCursor(Qt::WaitCursor);
    setEnabled(enabled);
}

}  // namespace corvanta
