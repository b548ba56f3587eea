/*
 * Joins the main window to the dialogs, entry screens and interchange windows by storing small
 * functions in the slots and hooks that each side calls. The program's set-up calls
 * installProgramWindows once, before any command can be chosen, and that in turn calls
 * installInterchangeWindows. Nothing is opened at that time: a stored function runs when its
 * command or hook is used. Those that reach back into the main window look it up at each call and
 * test it for null, since they can outlive it or be called before it exists.
 */
#include "mainwin/program_windows.h"

#include "core/app_state.h"
#include "core/prior_year.h"
#include "batch/batch_window.h"
#include "dialogs/about_box.h"
#include "dialogs/contact_dialog.h"
#include "dialogs/logon_dialog.h"
#include "dialogs/new_record_dialog.h"
#include "dialogs/user_dialogs.h"
#include "engines/interface/convert.h"
#include "interchange/ascii_import_window.h"
#include "interchange/export_run.h"
#include "interchange/export_window.h"
#include "interchange/import_window.h"
#include "interchange/reconciliation_window.h"
#include "interchange/reference_update_window.h"
#include "interchange/upload_window.h"
#include "mainwin/ascii_export_command.h"
#include "mainwin/launcher.h"
#include "mainwin/lea_lists.h"
#include "mainwin/main_menus.h"
#include "mainwin/main_window.h"
#include "mainwin/openers.h"
#include "mainwin/record_grid.h"
#include "screens/charter/charter_screens.h"
#include "screens/county/county_screens.h"
#include "screens/district/district_screens.h"
#include "screens/district/small_school_model_window.h"
#include "screens/selpa/selpa_params_window.h"
#include "screens/selpa/selpa_screens.h"

#include <QLabel>

namespace corvanta {

void installInterchangeWindows() {
    auto& open = mainWindowOpeners();
    open.exportCertified = [](GlobalParam& context) { interchange::showExportWindow(context); };
    open.uploadCertified = [] { interchange::showUploadWindow(); };
    open.importCertified = [](GlobalParam& context) { interchange::showImportWindow(context); };
    open.importAscii = [] { interchange::showAsciiImportWindow(); };
    auto& importHooks = interchange::importMainWindowHooks();
    // The Corrected period items' check marks, as the prints read them.
    importHooks.correctionPeriod = correctionPeriodChecked;
    // Loads the list again by running the click handler of the checked category, as if the user
    // had picked it. District is tested before charter; with neither checked, nothing is reloaded.
    importHooks.reloadLeaCategory = [] {
        MainWindow* w = mainWindow();
        if (!w) return;
        if (w->menus().checked("mnuLEA_SD_Attendance")) w->mnuLEA_SD_Attendance_Click();
        else if (w->menus().checked("mnuLEA_Charter_Attendance")) w->mnuLEA_Charter_Attendance_Click();
    };
    open.reconciliation = [] { return interchange::runReconciliationWindow(); };
    setReferenceUpdateOpener([] { interchange::showReferenceUpdateWindow(); });
    auto& hooks = interchange::exportMainWindowHooks();
    // True for the corrected P-2 alone, and false while there is no main window.
    hooks.priorYearP2 = [] { return mainWindow() && mainWindow()->menus().checked("mnu_PY_P2"); };
    hooks.correctionPeriod = correctionPeriodChecked;
    hooks.refreshMainWindow = [] {
        if (MainWindow* w = mainWindow()) {
            // The flag is up just for this refresh and is then set to false, whatever it was
            // before.
            app().gKeepWaitMessage = true;
            w->RefreshTopandBottomGrid(true);
            app().gKeepWaitMessage = false;
        }
    };
    installAsciiExportCommand();
}

void installProgramWindows() {
    installUserDialogs();
    screens::registerDistrictScreens();
    screens::registerSelpaScreens();
    screens::registerCharterScreens();
    screens::registerCountyScreens();
    installEntryScreenLauncher();
    setMainWindowOpener([] { showMainWindow(); });
    setLogonReopener([] { showLogonDialog(); });

    auto& open = mainWindowOpeners();
    open.userInformation = [] { runUserInformationDialog(); };
    open.contactInformation = [](const ImportContact& c) {
        // The dialog takes the user group second, though it is the last field of ImportContact;
        // keep to the dialog's order here.
        runContactInformationDialog(c.ContactName, c.UserGroup, c.County, c.SDist, c.School, c.Phone, c.Fax, c.Email);
    };
    open.about = [] { showAboutBox(); };
    installInterchangeWindows();
    open.fundingModel = [](GlobalParam& context) { screens::runFundingModelWindow(context); };
    open.batch = [] { batch::showBatchWindow(); };
    open.selpaParameters = [](GlobalParam& context) { screens::runSelpaParamsWindow(context); };

    setStatusUserNameWriter([](const std::string& name) {
        // The name is dropped without a message when the window or its second status label does
        // not exist yet.
        if (MainWindow* w = mainWindow(); w && w->StBarMain[1]) w->StBarMain[1]->setText(QString::fromStdString(name));
    });
    setLeaSelpaRegionSource([]() -> std::string {
        MainWindow* w = mainWindow();
        // Each test guards the next: the value is read only from a loaded list that stands on a
        // row and has the field. Otherwise the caller gets an empty string.
        if (!w || !w->rsDist || w->rsDist->eof() || w->rsDist->bof() || !w->rsDist->hasField("SELPA_ID")) return {};
        return textOf(w->rsDist->value("SELPA_ID"));
    });
}

}  // namespace corvanta
