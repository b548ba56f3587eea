#pragma once
// The windows the main window opens and the menu commands that other parts of the program own.
// Each window's issue installs its opener here; the main window does what comes before and after
// (county test, saved positions, list refresh, menu states). A command whose window is not
// installed tells the user so and changes nothing.
#include <functional>
#include <string>

#include "core/global_param.h"

namespace corvanta {

class MainWindow;

// What Tools > Contact Information hands to the contact dialog (mode "ImportContact").
struct ImportContact {
    std::string ContactName, County, SDist, School, Phone, Fax, Email;
    int32_t UserGroup = 0;
};

struct MainWindowOpeners {
    std::function<void()> batch;                          // frmBatch, Calculate Revenue Limit
    std::function<void(GlobalParam&)> exportCertified;    // frmExport; GlobeParam = the window's GParam
    std::function<void(GlobalParam&)> importCertified;    // frmImport; GlobeParam = the window's GParam
    std::function<void()> importAscii;                    // frmImportAscii
    std::function<void()> uploadCertified;                // frmTransfer
    std::function<void()> userInformation;                // frmNewUser, mode "Edit"
    std::function<void(const ImportContact&)> contactInformation;  // frmNewUser, mode "ImportContact"
    std::function<void(GlobalParam&)> fundingModel;       // frmFEFHFundingModel; GlobeParam = GParam
    std::function<void()> about;                          // frmAbout
    // frmReconciliation shown modally; answers its GetCancel.
    std::function<bool()> reconciliation;
    std::function<void(GlobalParam&)> selpaParameters;    // frmLeaSelpaParams; GlobeParam = GParam
};
MainWindowOpeners& mainWindowOpeners();

// A menu command of the main window whose whole handler belongs to another part of the program
// (the prints, the ASCII export, the status reports ...), by the item's name.
using MenuCommand = std::function<void(MainWindow&)>;
void setMenuCommand(const std::string& itemName, MenuCommand command);
const MenuCommand* menuCommand(const std::string& itemName);

// The notice of a command whose window is not installed: "<caption> is not yet available."
void notYetAvailable(const std::string& caption);

}  // namespace corvanta
