// The county-wide calculation commands of the Tools menu. They run only while the LEA that is
// current in the LEA list belongs to the logon user's county.
#include "core/app_state.h"
#include "core/error_handler.h"
#include "core/message_service.h"
#include "mainwin/main_menus.h"
#include "mainwin/main_window.h"
#include "mainwin/openers.h"

namespace corvanta {

bool MainWindow::highlightedCountyIsLogonCounty() {
    if (app().gGlobalParam.CountyID == GParam.CountyID) return true;
    MessageService::critical("Keep your Highlighted County to Logon County and try again.");
    return false;
}

void MainWindow::mnuBatchProcess_Click() {
    trap("frmMain", "mnuBatchProcess_Click", [&] {
        if (!highlightedCountyIsLogonCounty()) return;
        auto& open = mainWindowOpeners().batch;
        if (open) open();
        else notYetAvailable(menus().plainCaption("mnuBatchProcess"));
    });
}

void MainWindow::AB602_Click() {
    // With the counties agreeing there is nothing to open: the program has no AB 602 estimate window.
    trap("frmMain", "AB602_Click", [&] { highlightedCountyIsLogonCounty(); });
}

void MainWindow::mnu_NPSLCIEstimate_Click() {}

}  // namespace corvanta
