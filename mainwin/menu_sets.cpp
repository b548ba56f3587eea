// The menu sets of the main window: the set of the logon group (ToggleMenu), the five command
// menus that follow the LEA list (EnableDisableMenu), the LEA-category check marks (MenuUnCheck)
// and the county auditor's reduced set (CountyTaxOnlyMenu).
#include <vector>

#include "core/app_state.h"
#include "core/error_handler.h"
#include "mainwin/main_menus.h"
#include "mainwin/main_window.h"

namespace corvanta {

namespace {

// Visibility, enabling and the check mark are three separate states: Show does not enable an item,
// and Hide does not disable it. A row that wants both names the item twice, as group 3 does for
// mnuLEA_COE with Hide and Disable. Check can only set a mark; MenuUnCheck is what clears them.
enum class Op { Show, Hide, Enable, Disable, Check };

// One change to one menu item, found by its name. Rules run in the order they are written, so if
// two rules of a row set the same state of one item, the later one stands.
struct MenuRule {
    const char* item;
    Op op;
};

// Step 2: LEA-category and Tools items, by logon group; 0 stands for every other group.
const std::vector<std::pair<int, std::vector<MenuRule>>> kCategoryItems = {
    {2, {{"mnuLEA_COE", Op::Enable}, {"mnuLEA_SD", Op::Enable}, {"mnuLEA_Charter", Op::Enable}, {"mnuLEA_COE_Auditor", Op::Show}}},
    {7, {{"mnuLEA_COE", Op::Hide}, {"mnuLEA_SD", Op::Hide}, {"mnuLEA_Charter", Op::Hide}, {"mnuLEA_COE_Auditor", Op::Show},
         {"mnuTools_Sep1", Op::Hide}, {"mnuUploadCertifiedData", Op::Hide}, {"mnusepRecon", Op::Hide},
         {"mnuTools_ContactInfo", Op::Hide}}},
    {3, {{"mnuLEA_COE", Op::Hide}, {"mnuLEA_COE", Op::Disable}, {"mnuLEA_SD", Op::Enable}, {"mnuLEA_Charter", Op::Enable},
         {"mnuLEA_COE_Auditor", Op::Hide}, {"mnuLEA_SD_Attendance", Op::Check}, {"mnuTools_Sep1", Op::Hide},
         {"mnuUploadCertifiedData", Op::Hide}, {"mnusepRecon", Op::Hide}, {"mnuTools_Sep2", Op::Hide}}},
    {4, {{"mnuLEA_COE", Op::Hide}, {"mnuLEA_COE", Op::Disable}, {"mnuLEA_SD", Op::Hide}, {"mnuLEA_SD", Op::Disable},
         {"mnuLEA_Charter", Op::Enable}, {"mnuLEA_COE_Auditor", Op::Hide}, {"mnuLEA_Charter_Attendance", Op::Check},
         {"mnuTools_Sep1", Op::Hide}, {"mnuUploadCertifiedData", Op::Hide}, {"mnusepRecon", Op::Hide},
         {"mnuTools_Sep2", Op::Hide}}},
    {5, {{"mnuSELPA", Op::Show}, {"mnuSELPA", Op::Check}, {"mnuLEA_COE", Op::Hide}, {"mnuLEA_COE", Op::Disable},
         {"mnuLEA_SD", Op::Hide}, {"mnuLEA_SD", Op::Disable}, {"mnuLEA_Charter", Op::Hide}, {"mnuLEA_COE_Auditor", Op::Hide},
         {"mnu_InfantEntitlement", Op::Show}, {"mnuInfantEntitlementReport", Op::Show}}},
    {0, {{"mnuLEA_COE", Op::Disable}, {"mnuLEA_SD", Op::Enable}, {"mnuLEA_Charter", Op::Enable},
         {"mnuLEA_SD_Attendance", Op::Check}}},
};

// Step 3: the certification-exception items; groups not listed leave them as they are.
const std::vector<std::pair<int, std::vector<MenuRule>>> kCertExceptionItems = {
    {2, {{"mnuCertCounty", Op::Show}, {"mnuCertDistrict", Op::Show}, {"mnuCertCharter", Op::Show}, {"mnuCertTax", Op::Show}}},
    {3, {{"mnuCertCounty", Op::Hide}, {"mnuCertDistrict", Op::Show}, {"mnuCertCharter", Op::Show}, {"mnuCertTax", Op::Hide}}},
    {4, {{"mnuCertCounty", Op::Hide}, {"mnuCertDistrict", Op::Hide}, {"mnuCertCharter", Op::Show}, {"mnuCertTax", Op::Hide}}},
    {5, {{"mnuCertCounty", Op::Hide}, {"mnuCertDistrict", Op::Hide}, {"mnuCertCharter", Op::Hide}, {"mnuCertTax", Op::Hide}}},
    {7, {{"mnuCertCounty", Op::Hide}, {"mnuCertDistrict", Op::Hide}, {"mnuCertCharter", Op::Hide}, {"mnuCertTax", Op::Show}}},
};

// ToggleMenu hides these before it applies the rows of the group, so a row can bring one back. For
// group 5, mnuSELPA is hidden here and then shown and checked by its category row; run the other
// way round, it would end up hidden.
const char* const kHiddenForEveryGroup[] = {
    "mnu_NPSLCIEstimate", "mnuSNFEstimate", "mnuNPSLCIEstimateReport", "mnuSNFPrintEstimate", "mnuReconciliation",
    "mnuTools_Forecasting", "mnuTools_Forecasting_Param", "mnusepForeca", "mnuLEA_COE_Revenue", "mnuLEA_SD_Revenue",
    "mnuSELPA", "mnuSchoolFundingModel"};

// Carries out one rule through the menu object. ToggleMenu calls it inside a step for each rule,
// so an error in one item can be passed over without losing the others.
void apply(MainMenus& m, const MenuRule& r) {
    switch (r.op) {
        case Op::Show: m.show(r.item); break;
        case Op::Hide: m.hide(r.item); break;
        case Op::Enable: m.setEnabled(r.item, true); break;
        case Op::Disable: m.setEnabled(r.item, false); break;
        case Op::Check: m.setChecked(r.item, true); break;
    }
}

// The rules of the first matching group; `fallback` when no group matches (nullptr: none).
const std::vector<MenuRule>* rulesFor(const std::vector<std::pair<int, std::vector<MenuRule>>>& table, int group,
                                      bool fallback) {
    // The pointer handed back points into the table itself, which lives as long as the program, so
    // the caller neither copies nor frees it.
    for (const auto& [g, rules] : table)
        if (g == group) return &rules;
    // A second pass looks for row 0 once no group has matched. Group 6, for example, has no row in
    // kCategoryItems and gets row 0 there; in kCertExceptionItems, searched without the fallback,
    // it gets nullptr and no rule runs.
    if (fallback)
        for (const auto& [g, rules] : table)
            if (g == 0) return &rules;
    return nullptr;
}

}  // namespace

// Runs four stages in a fixed order: the common hiding, the category row, the certification row,
// and last hideSelpaAndBatchItems, which thus works on the menus as the rows left them. A row
// names just what it changes; an item it does not name keeps the state it had.
void MainWindow::ToggleMenu() {
    // Each item is one statement of its own: Ignore goes on with the rest of the set.
    Trap t("frmMain", "ToggleMenu");
    auto& m = menus();
    const int32_t lug = app().gGlobalParam.LogonUserGroup;
    for (const char* name : kHiddenForEveryGroup) t.step([&] { m.hide(name); });
    if (const auto* rules = rulesFor(kCategoryItems, lug, true))
        for (const auto& r : *rules) t.step([&] { apply(m, r); });
    if (const auto* rules = rulesFor(kCertExceptionItems, lug, false))
        for (const auto& r : *rules) t.step([&] { apply(m, r); });
    t.step([&] { hideSelpaAndBatchItems(); });
}

void MainWindow::EnableDisableMenu() {
    // A list not yet loaded counts as an empty one.
    const bool rows = rsDist && rsDist->recordCount() > 0;
    auto& m = menus();
    // With rows in reconciliation mode, two items are switched on and the other three of the set
    // keep the state they have. With no rows the mode makes no difference: all five are switched
    // off below.
    if (rows && app().gGlobalParam.ReconciliationMode) {
        m.setEnabled("mnuPeriod", true);
        m.setEnabled("mnuNew_Print", true);
        return;
    }
    for (const char* name : {"mnuPeriod", "mnuNew_Import", "mnuNew_Export", "mnuNew_Print", "mnuTools_ContactInfo"})
        m.setEnabled(name, rows);
}

// Clears the marks of the whole category set, whichever of them is on, because setting a new mark
// does not remove the old one.
void MainWindow::MenuUnCheck() {
    Trap t("frmMain", "MenuUnCheck");
    for (const char* name : {"mnuLEA_Charter_Attendance", "mnuLEA_SD_Revenue", "mnuLEA_SD_Attendance", "mnuLEA_COE_Revenue",
                             "mnuLEA_COE_Attendance", "mnuTAX_SD", "mnuSELPA"})
        t.step([&] { menus().setChecked(name, false); });
}

// Hides and does nothing else, so the items stay hidden until something shows them again. There is
// no Trap here: an error ends the loop and goes to the caller.
void MainWindow::CountyTaxOnlyMenu() {
    for (const char* name : {"mnuCertDistrict", "mnuCertCharter", "mnuCertSELPA", "mnuStatus", "mnu_CtyLimits", "mnu_DstLimits",
                             "mnu_CharterLmt", "mnu_ROCP", "mnuLEA_COE", "mnuLEA_SD", "mnuLEA_Charter", "mnuSELPA",
                             "mnuSELPACalc", "mnuSelpaReports", "mnuNew_Sep1s", "mnuNew_Sep1"})
        menus().hide(name);
}

}  // namespace corvanta
