#include "screens/selpa/high_risk_youth_screen.h"

#include <iterator>

#include "core/engine_binding.h"
#include "core/error_handler.h"
#include "core/help_launcher.h"
#include "core/tab_combo.h"
#include "screens/selpa/high_risk_youth_pages.h"
#include "screens/selpa/screen_commands.h"

namespace corvanta::screens {

namespace {

constexpr const char* kFormCode = "HighRiskYouth";
constexpr int32_t kHighRiskYouthCountyOfficeGroup = 2;

// Help topics by page: a county office's, then every other LEA's.
struct HelpTopics {
    int32_t countyOffice, other;
};
const HelpTopics kHelp[] = {{183, 184}, {185, 186}};

}  // namespace

ScreenConfig highRiskYouthConfig() {
    ScreenConfig c;
    c.name = "frmHighRiskYouth";
    c.table = kFormCode;
    c.kind = RecordKind::Single;
    c.pages = {
        {"ctlHighRisk_11", "First Time Offenders", kHelp[0].other,
         [](QWidget* parent) { return new EntryPage(highRiskFirstTimeOffendersPage(), parent); }},
        {"ctlHighRisk_22", "Transitioning Youth", kHelp[1].other,
         [](QWidget* parent) { return new EntryPage(highRiskTransitioningYouthPage(), parent); }},
    };
    return c;
}

HighRiskYouthScreen::HighRiskYouthScreen(QWidget* parent) : EntryScreenForm(highRiskYouthConfig(), parent) {
    replaceCommand(*this, "cmdEditCheck", "mnuFile_SaveAndCheck", [this] { checkAndSave(); });
    replaceCommand(*this, nullptr, "mnuHelp_Help", [this] { showHelp(); });
}

void HighRiskYouthScreen::checkAndSave() {
    // The calculation engine sees the row as it stands before the save; it has no calculation for
    // this form and hands the row back unchanged, so its answer is not looked at.
    trap(moduleName(), "cmdEditCheck_Click", [&] {
        if (Recordset* rs = FormRecordset()) Calculate(kFormCode, *rs);
    });
    cmdEditCheck_Click();
}

void HighRiskYouthScreen::showHelp() {
    trap(moduleName(), "mnuHelp_Help_Click", [&] {
        const int index = ctlTabCombo1()->CurrentIndex();
        if (index < 1 || index > static_cast<int>(std::size(kHelp))) return;
        const HelpTopics& topics = kHelp[index - 1];
        ShowHelpContext(kProgramHelp, GParam().UserGroup == kHighRiskYouthCountyOfficeGroup ? topics.countyOffice : topics.other);
    });
}

void registerHighRiskYouthScreen() {
    registerScreen(kFormCode, [](QWidget* parent) { return std::make_unique<HighRiskYouthScreen>(parent); });
}

}  // namespace corvanta::screens
