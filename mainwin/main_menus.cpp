/*
 * Builds the menu bar from one static table and lets the rest of the program handle each item by
 * its name. The constructor walks the table once, creates a submenu, separator or plain action per
 * row, and files it in maps keyed by name. A click on a plain item leaves as the `chosen` signal
 * carrying that name. The state methods look the action up through item(), which throws for an
 * unknown name. Enabled state and the lack of a command are kept in maps of their own beside the
 * Qt actions.
 */
#include "mainwin/main_menus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "engines/interface/vb_error.h"

namespace corvanta {

namespace {

// Bits that can be combined, as in kSeparator | kHidden; 0 means a visible, enabled item with a
// command.
enum : unsigned { kHidden = 1, kDisabled = 2, kSeparator = 4, kNoCommand = 8 };

// One row of the table. A parent's row must come before its children's, and a row with an empty
// parent must itself have children: separators and plain items are added through their parent
// menu, which a bar entry does not have.
struct MenuItemDef {
    const char* name;
    const char* caption;
    const char* parent;  // empty: a menu of the bar
    unsigned flags;
    const char* shortcut;
};

// The menu tree in its design state. Order within a parent is the order on screen.
const MenuItemDef kMenuTree[] = {
    {"mnuFile", "&File", "", 0, ""},
    {"mnuNew_Import", "&Import", "mnuFile", 0, ""},
    {"mnuNew_ImportASCII", "&ASCII File", "mnuNew_Import", 0, ""},
    {"mnuNew_ImportCertified", "&Certified Data", "mnuNew_Import", 0, ""},
    {"mnuNew_Export", "&Export", "mnuFile", 0, ""},
    {"mnuNew_ExportASCII", "&ASCII File", "mnuNew_Export", 0, ""},
    {"mnuNew_ExportCertified", "&Certified Data", "mnuNew_Export", 0, ""},
    {"mnuNew_Sep1", "-", "mnuFile", kSeparator | kHidden, ""},
    {"mnuNew_Print", "&Print", "mnuFile", 0, ""},
    {"mnuNew_Reports", "&Reports", "mnuNew_Print", 0, ""},
    {"mnuNew_BlankReports", "&Blank Reports", "mnuNew_Print", 0, ""},
    {"mnuNew_Certification", "&Certification", "mnuNew_Print", 0, ""},
    {"mnunew_BlankCert", "Blan&k Certification", "mnuNew_Print", 0, ""},
    {"mnu_Coe_Certification", "COE C&ertification", "mnuNew_Print", 0, ""},
    {"mnuNew_SummaryPrint", "&Summary", "mnuNew_Print", 0, ""},
    {"mnuPrintCertException", "Certification E&xception", "mnuNew_Print", 0, ""},
    {"mnuCertCounty", "&County", "mnuPrintCertException", 0, ""},
    {"mnuCertDistrict", "&District", "mnuPrintCertException", 0, ""},
    {"mnuCertCharter", "C&harter", "mnuPrintCertException", 0, ""},
    {"mnuCertTax", "&Auditor", "mnuPrintCertException", kNoCommand, ""},
    {"mnuCertSELPA", "&SELPA", "mnuPrintCertException", kNoCommand, ""},
    {"mnuNew_Sep1s", "-", "mnuNew_Print", kSeparator | kHidden, ""},
    {"mnu_CtyLimits", "C&ounty Revenue Limits", "mnuNew_Print", kHidden, ""},
    {"mnu_DstLimits", "&District Revenue Limits", "mnuNew_Print", kHidden, ""},
    {"mnu_CharterLmt", "Ch&arter Revenue Limits", "mnuNew_Print", kHidden, ""},
    {"mnu_ROCP", "&ROCP", "mnuNew_Print", kHidden, ""},
    {"mnuSelpaReports", "SEL&PA", "mnuNew_Print", 0, ""},
    {"mnuAB602Report", "&AB 602 Estimate", "mnuSelpaReports", kHidden, ""},
    {"mnuNPSLCIEstimateReport", "&NPS/LCI Estimate", "mnuSelpaReports", 0, ""},
    {"mnuInfantEntitlementReport", "&Infant Entitlement", "mnuSelpaReports", 0, ""},
    {"mnuECPrep", "&Extraordinary Cost Pool", "mnuSelpaReports", kHidden | kNoCommand, ""},
    {"mnuSNFPrintEstimate", "&SNF Estimate", "mnuSelpaReports", 0, ""},
    {"mnuSepStatus", "-", "mnuNew_Print", kSeparator | kHidden, ""},
    {"mnuStatus", "&LEA Status  Report", "mnuNew_Print", kHidden, ""},
    {"mnuAttendanceStatus", "&Attendance", "mnuStatus", 0, ""},
    {"mnuRevenueStatus", "&Revenue", "mnuStatus", kNoCommand, ""},
    {"mnuSelpaStatus", "&SELPA", "mnuStatus", kNoCommand, ""},
    {"mnuNew_PrinterSetup", "Printer Set&up", "mnuFile", 0, ""},
    {"mnuNew_Sep2", "-", "mnuFile", kSeparator, ""},
    {"mnuNew_Logout", "&Logout", "mnuFile", 0, ""},
    {"mnuNew_Exit", "E&xit", "mnuFile", 0, ""},

    {"mnuPeriod", "&Period", "", 0, ""},
    {"mnuPeriod_P1", "P-&1", "mnuPeriod", 0, ""},
    {"mnuPeriod_P2", "P-&2", "mnuPeriod", 0, ""},
    {"mnuPeriod_Annual", "&Annual", "mnuPeriod", 0, ""},
    {"mnu_PY_sep", "-", "mnuPeriod", kSeparator, ""},
    {"mnu_PY_Corrected", "&Corrected", "mnuPeriod", 0, ""},
    {"mnu_PY_P2", "&P-2", "mnu_PY_Corrected", 0, ""},
    {"mnu_PY_Annual", "&Annual", "mnu_PY_Corrected", 0, ""},

    {"mnuLEA", "&LEA", "", 0, ""},
    {"mnuLEA_COE", "&COE", "mnuLEA", 0, ""},
    {"mnuLEA_COE_Attendance", "&Attendance", "mnuLEA_COE", 0, ""},
    {"mnuLEA_COE_Revenue", "&Revenue Limit", "mnuLEA_COE", 0, ""},
    {"mnuLEA_SD", "&School District", "mnuLEA", 0, ""},
    {"mnuLEA_SD_Attendance", "&Attendance", "mnuLEA_SD", 0, ""},
    {"mnuLEA_SD_Revenue", "&Revenue Limit", "mnuLEA_SD", 0, ""},
    {"mnuLEA_Charter", "C&harter School", "mnuLEA", 0, ""},
    {"mnuLEA_Charter_Attendance", "&Attendance", "mnuLEA_Charter", 0, ""},
    {"mnuLEA_COE_Auditor", "County &Auditor", "mnuLEA", 0, ""},
    {"mnuTAX_SD", "&Taxes", "mnuLEA_COE_Auditor", 0, ""},
    {"mnuSELPA", "SEL&PA", "mnuLEA", 0, ""},

    {"mnuTool", "&Tools", "", 0, ""},
    {"mnuTools_Sep1", "-", "mnuTool", kSeparator | kHidden, ""},
    {"mnuTools_UserInfo", "&User Information", "mnuTool", 0, ""},
    {"mnuTools_ContactInfo", "Contact &Information", "mnuTool", 0, ""},
    {"mnuTools_Sep2", "-", "mnuTool", kSeparator | kHidden, ""},
    {"mnuSchoolFundingModel", "Small School Funding &Model", "mnuTool", 0, ""},
    {"mnuCountyNSS", "&Necessary Small School Certification Selection", "mnuTool", kHidden | kNoCommand, ""},
    {"mnuBatchProcess", "&Calculate Revenue Limit", "mnuTool", kHidden, ""},
    {"mnuSELPACalc", "Calculate &SELPA", "mnuTool", 0, ""},
    {"AB602", "&AB 602 Estimate", "mnuSELPACalc", kHidden, ""},
    {"mnu_NPSLCIEstimate", "&NPS/LCI Estimate", "mnuSELPACalc", 0, ""},
    {"mnu_InfantEntitlement", "&Infant Entitlement", "mnuSELPACalc", kNoCommand, ""},
    {"mnuECPCalc", "&Extraordinary Cost Pool", "mnuSELPACalc", kHidden | kNoCommand, ""},
    {"mnuSNFEstimate", "&SNF Estimate", "mnuSELPACalc", 0, ""},
    {"mnusepRecon", "-", "mnuTool", kSeparator, ""},
    {"mnuReconciliation", "&Reconciliation", "mnuTool", 0, ""},
    {"mnusepForeca", "-", "mnuTool", kSeparator, ""},
    {"mnuTools_Forecasting", "&Forecasting", "mnuTool", 0, ""},
    {"mnuFY0", "FY 2003-200&4", "mnuTools_Forecasting", 0, ""},
    {"mnuFY1", "FY 2004-200&5", "mnuTools_Forecasting", 0, ""},
    {"mnuFY2", "FY 2005-200&6", "mnuTools_Forecasting", 0, ""},
    {"mnuFY3", "FY 2006-200&7", "mnuTools_Forecasting", 0, ""},
    {"mnuTools_Forecasting_Param", "Forecasting &Parameters", "mnuTool", kDisabled, ""},
    {"mnuParam", "&State Parameters", "mnuTools_Forecasting_Param", 0, ""},
    {"mnuPreload", "&Preload data", "mnuTools_Forecasting_Param", 0, ""},
    // The form's "&SELPA Parameters" and "&Upload Certified Data" would share Alt+S with "&State
    // Parameters" and Alt+U with "&User Information" in their menus: they take Alt+E and Alt+L, so
    // that each access key of a menu does one thing.
    {"mnuSelpaParams", "S&ELPA Parameters", "mnuTools_Forecasting_Param", 0, ""},
    {"mnuUploadCertifiedData", "Up&load Certified Data", "mnuTool", 0, ""},

    {"mnuHelp", "&Help", "", 0, ""},
    {"mnuHelp_Help", "&Help", "mnuHelp", 0, "F1"},
    {"mnuHelp_About", "&About", "mnuHelp", 0, ""},
};

// A row becomes a submenu simply because another row names it as parent; no flag says so. Adding a
// first child to a plain item therefore turns it into a menu that no longer emits `chosen`.
bool isParent(std::string_view name) {
    for (const auto& d : kMenuTree)
        if (name == d.parent) return true;
    return false;
}

}  // namespace

MainMenus::MainMenus(QMenuBar* bar) : QObject(bar) {
    // Needed only while building, to find the parent of each row; afterwards a submenu is reached
    // through its action in items_.
    std::unordered_map<std::string, QMenu*> menus;
    for (const auto& d : kMenuTree) {
        QAction* action = nullptr;
        // at() throws if the parent's row has not been handled yet, so a misplaced row shows up at
        // start.
        QMenu* parentMenu = *d.parent ? menus.at(d.parent) : nullptr;
        if (d.flags & kSeparator) {
            action = parentMenu->addSeparator();
        } else if (isParent(d.name)) {
            QMenu* menu = parentMenu ? parentMenu->addMenu(QString::fromUtf8(d.caption)) : bar->addMenu(QString::fromUtf8(d.caption));
            menu->setObjectName(QString::fromUtf8(d.name));
            menus[d.name] = menu;
            // A submenu is filed under its menu action, so showing, enabling and captions work on
            // it exactly as on a plain item.
            action = menu->menuAction();
        } else {
            action = parentMenu->addAction(QString::fromUtf8(d.caption));
            if (*d.shortcut) action->setShortcut(QKeySequence(QString::fromUtf8(d.shortcut)));
            const QString name = QString::fromUtf8(d.name);
            // Qt flips a checkable action before it emits triggered, so the handler finds the mark
            // already changed. Action and name are captured by value because both locals are gone
            // when the click comes.
            connect(action, &QAction::triggered, this, [this, action, name] {
                // Only an item that carries its check mark is checkable: keep the mark as it was.
                if (action->isCheckable()) action->setChecked(true);
                // Emitted for items flagged kNoCommand as well; a receiver can tell them apart
                // with hasNoCommand.
                emit chosen(name);
            });
        }
        // Separators are named and filed too, which is what lets the LEA list show or hide
        // mnuNew_Sep1s by name.
        action->setObjectName(QString::fromUtf8(d.name));
        action->setVisible(!(d.flags & kHidden));
        action->setEnabled(!(d.flags & kDisabled));
        items_[d.name] = action;
        // Kept apart from the action because Qt reports a hidden action as disabled.
        // mnuBatchProcess starts hidden without kDisabled, so this holds true while
        // QAction::isEnabled gives false.
        enabled_[d.name] = !(d.flags & kDisabled);
        // Separators and submenus count as having no command without needing the flag in their
        // row.
        noCommand_[d.name] = (d.flags & (kSeparator | kNoCommand)) || isParent(d.name);
    }
}

// The common lookup of the state methods. An unknown name throws instead of returning null, so
// callers may use the result unchecked.
QAction* MainMenus::item(std::string_view name) const {
    auto it = items_.find(std::string(name));
    if (it == items_.end())
        throw VbError(vberr::ObjectNotSet, "Object variable or With block variable not set (menu item " + std::string(name) + ")");
    return it->second;
}

// The way to ask for a name without risking the exception of item().
bool MainMenus::has(std::string_view name) const { return items_.count(std::string(name)) > 0; }

// Does not throw: an unknown name is reported as having no command.
bool MainMenus::hasNoCommand(std::string_view name) const {
    auto it = noCommand_.find(std::string(name));
    return it == noCommand_.end() || it->second;
}

// Drops every ampersand, so "Blan&k Certification" becomes "Blank Certification". It reads the
// action's present text, not the table, and gives an empty string for a separator, whose "-" is
// never set as text.
std::string MainMenus::plainCaption(std::string_view name) const {
    std::string out;
    for (const QChar c : item(name)->text())
        if (c != QLatin1Char('&')) out += QString(c).toStdString();
    return out;
}

// Tells the item's own setting only: mnuAttendanceStatus counts as visible even while its parent
// mnuStatus is hidden.
bool MainMenus::visible(std::string_view name) const { return item(name)->isVisible(); }
bool MainMenus::enabled(std::string_view name) const {
    // Called for its exception alone; without it an unknown name would raise std::out_of_range
    // from at() instead of VbError.
    item(name);
    return enabled_.at(std::string(name));
}
bool MainMenus::checked(std::string_view name) const { return item(name)->isChecked(); }

void MainMenus::setVisible(std::string_view name, bool on) { item(name)->setVisible(on); }
void MainMenus::setEnabled(std::string_view name, bool on) {
    // Comes first so that an unknown name throws before the next line could add an entry for it to
    // enabled_.
    item(name)->setEnabled(on);
    enabled_[std::string(name)] = on;
}

// Keeps an item checkable exactly while it is marked. Marking makes it checkable first, since only
// then can Qt show the mark; clearing removes the mark and then the checkable state. A click on an
// unmarked item thus never puts a mark on it, and marks change only through this method.
void MainMenus::setChecked(std::string_view name, bool on) {
    QAction* a = item(name);
    if (on) a->setCheckable(true);
    a->setChecked(on);
    if (!on) a->setCheckable(false);
}

}  // namespace corvanta
