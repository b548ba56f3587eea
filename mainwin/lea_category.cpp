// The LEA menu: the seven LEA-category items. Each sets the user group of the global context and
// its own check mark and rebuilds both lists; the entry-screen category follows from the two.
#include <QCoreApplication>
#include <QPushButton>

#include "core/app_state.h"
#include "core/error_handler.h"
#include "core/message_service.h"
#include "dialogs/wait_window.h"
#include "dialogs/window_input.h"
#include "mainwin/main_menus.h"
#include "mainwin/main_window.h"
#include "mainwin/record_grid.h"

namespace corvanta {

struct CategoryItem {
    const char* item;
    int32_t userGroup;
    bool refusedInCorrectedP2;  // the SELPA and tax categories have no prior-year P-2 correction
    bool hidesSelpaAndBatch;    // school-district and charter attendance hide the SELPA and batch items
};

namespace {

const CategoryItem kCoeAttendance{"mnuLEA_COE_Attendance", 2, false, false};
const CategoryItem kCoeRevenue{"mnuLEA_COE_Revenue", 2, false, false};
const CategoryItem kSdAttendance{"mnuLEA_SD_Attendance", 3, false, true};
const CategoryItem kSdRevenue{"mnuLEA_SD_Revenue", 3, false, false};
const CategoryItem kCharterAttendance{"mnuLEA_Charter_Attendance", 4, false, true};
const CategoryItem kTaxes{"mnuTAX_SD", 7, true, false};
const CategoryItem kSelpa{"mnuSELPA", 5, true, false};

}  // namespace

void MainWindow::mnuLEA_COE_Attendance_Click() { switchCategory(kCoeAttendance); }
void MainWindow::mnuLEA_COE_Revenue_Click() { switchCategory(kCoeRevenue); }
void MainWindow::mnuLEA_SD_Attendance_Click() { switchCategory(kSdAttendance); }
void MainWindow::mnuLEA_SD_Revenue_Click() { switchCategory(kSdRevenue); }
void MainWindow::mnuLEA_Charter_Attendance_Click() { switchCategory(kCharterAttendance); }
void MainWindow::mnuTAX_SD_Click() { switchCategory(kTaxes); }
void MainWindow::mnuSELPA_Click() { switchCategory(kSelpa); }

void MainWindow::SwitchLEACategory() {
    // No trap of its own: a failure reaches the trap of the category command.
    dgForms->setEnabled(false);
    cmdSelection[0]->setEnabled(false);
    cmdSelection[1]->setEnabled(false);
    ShowWaitMsg("Please wait...");
    EnableMouse(false);
    RefreshTitle();
    MenuUnCheck();
    EnableDisableMenu();
}

void MainWindow::switchCategory(const CategoryItem& item) {
    Trap t("frmMain", std::string(item.item) + "_Click");
    auto& g = app().gGlobalParam;
    if (item.refusedInCorrectedP2 && menus().checked("mnu_PY_P2")) {
        t.step([] { MessageService::information("Corrections not applicable for this Period"); });
        return;
    }
    t.step([] {
        ShowWaitMsg("Please wait...");
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    });
    t.step([&] { g.UserGroup = item.userGroup; });
    t.step([&] { SwitchLEACategory(); });
    t.step([&] { menus().setChecked(item.item, true); });
    t.step([&] { RefreshTopandBottomGrid(false); });
    t.step([&] { EnableMouse(true); });
    t.step([] { ShowWaitMsg(""); });
    t.step([&] { takeBackInput(*this); });
    t.step([&] {
        if (rsDist && rsDist->recordCount() > 0 && rsDist->absolutePosition() != 1) moveLeaTo(1);
    });
    t.step([&] {
        if (!rsDist || rsDist->recordCount() < 1 || !rsForm || rsForm->recordCount() < 1) return;
        dgForms->setEnabled(true);
        rsForm->setAbsolutePosition(1);
        dgForms->setCurrentRowIndex(0);
        dgForms->setEnabled(false);
    });
    t.step([&] { EnableDisableMenu(); });
    t.step([&] { RefreshTitle(); });
    if (item.hidesSelpaAndBatch) t.step([&] { hideSelpaAndBatchItems(); });
}

}  // namespace corvanta
