// The commands of the main window that lead out of it: each checks what it needs, opens the
// other window modally through its installed opener, and puts the main window back in order.
#include <map>

#include <QCoreApplication>
#include <QPushButton>

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/error_handler.h"
#include "core/help_launcher.h"
#include "core/message_service.h"
#include "core/settings.h"
#include "core/utilities.h"
#include "dialogs/window_input.h"
#include "engines/interface/convert.h"
#include "mainwin/main_menus.h"
#include "mainwin/main_window.h"
#include "mainwin/openers.h"
#include "mainwin/record_grid.h"
#include "mainwin/recordset_model.h"

namespace corvanta {

namespace {

// The map is built at the first call, so a command can be registered at any point of the start-up.
// setMenuCommand and menuCommand share this one map.
std::map<std::string, MenuCommand>& menuCommands() {
    static std::map<std::string, MenuCommand> commands;
    return commands;
}

// ImportContact holds plain strings, which cannot be null, so a null or empty cell becomes an
// empty string before it is handed to the dialog.
std::string textOrEmpty(const Value& v) { return v.isNull() || v.isEmpty() ? std::string() : textOf(v); }

// The help topic of the main window.
const char* const kMainWindowHelpKeyword = "Main Window";

}  // namespace

// One set for the whole program, handed out by reference: the installers write to it and the click
// handlers read it. A slot not filled is an empty function, and calling that would throw, so the
// handlers test it first.
MainWindowOpeners& mainWindowOpeners() {
    static MainWindowOpeners openers;
    return openers;
}

// An empty command takes the entry out instead of storing it, so a pointer from menuCommand leads
// to a function that can be called. Setting a name again replaces its command.
void setMenuCommand(const std::string& itemName, MenuCommand command) {
    if (command) menuCommands()[itemName] = std::move(command);
    else menuCommands().erase(itemName);
}

// The pointer leads into the map. It stays good while other names are added, but not once its own
// name has been erased, so look the command up when it is needed rather than keeping it.
const MenuCommand* menuCommand(const std::string& itemName) {
    auto it = menuCommands().find(itemName);
    return it == menuCommands().end() ? nullptr : &it->second;
}

void notYetAvailable(const std::string& caption) { MessageService::information(caption + " is not yet available."); }

void MainWindow::mnuNew_ExportCertified_Click() {
    trap("frmMain", "mnuNew_ExportCertified_Click", [&] {
        auto& open = mainWindowOpeners().exportCertified;
        if (!open) return notYetAvailable(menus().plainCaption("mnuNew_ExportCertified"));
        // The window gets the main window's own GParam by reference, so what it changes there
        // stays changed after it closes.
        open(GParam);
        hideSelpaAndBatchItems();
    });
}

void MainWindow::mnuUploadCertifiedData_Click() {
    trap("frmMain", "mnuUploadCertifiedData_Click", [&] {
        auto& open = mainWindowOpeners().uploadCertified;
        if (!open) return notYetAvailable(menus().plainCaption("mnuUploadCertifiedData"));
        open();
    });
}

void MainWindow::mnuNew_PrinterSetup_Click() {
    trap("frmMain", "mnuNew_PrinterSetup_Click", [] { ShowPrinterSetup(); }, [&] { takeBackInput(*this); });
}

void MainWindow::mnuTools_UserInfo_Click() {
    trap("frmMain", "mnuTools_UserInfo_Click", [&] {
        // The county test comes before the opener test, so for another county the handler ends
        // without the notice that the command is not available.
        if (!highlightedCountyIsLogonCounty()) return;
        auto& open = mainWindowOpeners().userInformation;
        if (!open) return notYetAvailable(menus().plainCaption("mnuTools_UserInfo"));
        // The opener takes no argument, so the mode has to be in the global state before it runs.
        app().gContactEditMode = "Edit";
        open();
    });
}

void MainWindow::mnuTools_ContactInfo_Click() {
    Trap t("frmMain", "mnuTools_ContactInfo_Click");
    auto& g = app().gGlobalParam;
    // The whole command is one step, so each early return below ends it with nothing opened.
    t.step([&] {
        const int row = dgLEA->currentRowIndex();
        if (row < 0 || !highlightedCountyIsLogonCounty()) return;
        auto& open = mainWindowOpeners().contactInformation;
        if (!open) return notYetAvailable(menus().plainCaption("mnuTools_ContactInfo"));
        app().gContactEditMode = "ImportContact";
        const RecordsetModel& cells = dgLEA->rows();
        // Reads a cell of the highlighted row by its column's name, so the order of the list's
        // columns does not matter here.
        auto cell = [&](const char* name) { return cells.cell(row, dgLEA->requireColumn(name)); };
        // The values fill the question marks in order: three keys from the highlighted row, then
        // the year and period of the global context, not of GParam.
        auto rs = gAdoUtils().Conn().query(
            "Select * from ImportContactInfo where county_id = ? and school_district_id = ? and school_id = ? "
            "and FISCAL_YEAR = ? and PERIOD_ID = ?",
            {cell("county_id"), cell("district_id"), cell("school_id"), Value(g.ReportYear), Value(g.ReportPeriod)});
        if (rs->eof() || rs->recordCount() < 1) {
            MessageService::information("Contact Information is not available for the selected LEA.");
            return;
        }
        ImportContact contact;
        contact.ContactName = textOrEmpty(rs->value("CONTACT"));
        contact.UserGroup = g.UserGroup;
        // The county's name comes from the list row; the district's and school's names come from
        // the record found.
        contact.County = textOrEmpty(cell("county_name"));
        contact.SDist = textOrEmpty(rs->value("SCHOOL_DISTRICT_NAME"));
        contact.School = textOrEmpty(rs->value("SCHOOL_NAME"));
        contact.Phone = textOrEmpty(rs->value("PHONE"));
        contact.Fax = textOrEmpty(rs->value("FAX"));
        contact.Email = textOrEmpty(rs->value("EMAIL"));
        open(contact);
    });
}

void MainWindow::mnuSchoolFundingModel_Click() {
    Trap t("frmMain", "mnuSchoolFundingModel_Click");
    auto& open = mainWindowOpeners().fundingModel;
    if (!open) {
        t.step([&] { notYetAvailable(menus().plainCaption("mnuSchoolFundingModel")); });
        return;
    }
    // Disabling, opening and enabling are separate steps, so the window is enabled again even when
    // opening failed and the user chose Ignore.
    t.step([&] { setEnabled(false); });
    t.step([&] { open(GParam); });
    t.step([] { Utilities::Time_Process(); });
    t.step([&] { setEnabled(true); });
    // Lets waiting events, such as repaints, be handled before the lists are rebuilt.
    t.step([] {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    });
    t.step([&] { RefreshTopandBottomGrid(true); });
}

void MainWindow::mnuSNFEstimate_Click() {}

void MainWindow::mnuHelp_Help_Click() {
    trap("frmMain", "mnuHelp_Help_Click", [] { ShowHelpKeyword(kProgramHelp, kMainWindowHelpKeyword); });
}

void MainWindow::mnuHelp_About_Click() {
    trap("frmMain", "mnuHelp_About_Click", [&] {
        auto& open = mainWindowOpeners().about;
        if (!open) return notYetAvailable(menus().plainCaption("mnuHelp_About"));
        open();
    });
}

// The common ending of both imports. It also enables the window that the import commands disabled,
// so they must run it after the import, in a step of its own.
void MainWindow::resetAfterImport() {
    setEnabled(false);
    RefreshTopandBottomGrid(false);
    if (rsForm && rsForm->recordCount() > 0) {
        // Recordset positions count from 1 and grid rows from 0: both lines mean the first form.
        rsForm->setAbsolutePosition(1);
        dgForms->setCurrentRowIndex(0);
    }
    if (rsDist && rsDist->recordCount() > 0 && rsDist->absolutePosition() != 1) moveLeaTo(1);
    setEnabled(true);
    // After either import the entry screens are offered again only once an LEA has been picked:
    // the list is off until then, and says so to whoever points at it.
    cmdSelection[0]->setEnabled(false);
    cmdSelection[1]->setEnabled(false);
    dgForms->setEnabled(false);
    dgForms->setToolTip(kPickLeaAfterImport);
    takeBackInput(*this);
}

void MainWindow::mnuNew_ImportASCII_Click() {
    Trap t("frmMain", "mnuNew_ImportASCII_Click");
    // A return inside a step leaves just that step, so the decision to stop and the row to come
    // back to are kept out here for the later steps.
    bool stop = false;
    int row = -1;
    t.step([&] {
        stop = !highlightedCountyIsLogonCounty();
        if (stop) return;
        if (!mainWindowOpeners().importAscii) {
            notYetAvailable(menus().plainCaption("mnuNew_ImportASCII"));
            stop = true;
            return;
        }
        row = dgLEA->currentRowIndex();
    });
    if (stop || t.left()) return;
    // Positions are saved before the import, because resetAfterImport rebuilds both lists and
    // moves to their first rows.
    t.step([&] {
        app().gSavedGridPositions[1] = static_cast<int16_t>(rsForm ? rsForm->absolutePosition() : adPosUnknown);
        saveLeaPosition();
    });
    t.step([&] {
        setEnabled(false);
        mainWindowOpeners().importAscii();
    });
    t.step([&] { resetAfterImport(); });
    // Back to the same place among the rows, and that row highlighted.
    t.step([&] {
        // Row 4 of the grid is position 5 of the recordset. If the new list has only 4 rows, the
        // test 4 < 4 fails and the list stays on the first row, where resetAfterImport put it.
        if (row >= 0 && rsDist && row < rsDist->recordCount() && row + 1 != rsDist->absolutePosition()) moveLeaTo(row + 1);
    });
    t.step([&] { hideSelpaAndBatchItems(); });
}

// Unlike the ASCII import, this one makes no county test and does not go back to the earlier row:
// the list stays on its first LEA.
void MainWindow::mnuNew_ImportCertified_Click() {
    Trap t("frmMain", "mnuNew_ImportCertified_Click");
    auto& open = mainWindowOpeners().importCertified;
    if (!open) {
        t.step([&] { notYetAvailable(menus().plainCaption("mnuNew_ImportCertified")); });
        return;
    }
    t.step([&] {
        app().gSavedGridPositions[1] = static_cast<int16_t>(rsForm ? rsForm->absolutePosition() : adPosUnknown);
        saveLeaPosition();
    });
    t.step([&] {
        setEnabled(false);
        open(GParam);
    });
    t.step([&] { resetAfterImport(); });
    t.step([&] { hideSelpaAndBatchItems(); });
}

}  // namespace corvanta
