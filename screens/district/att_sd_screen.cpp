#include "screens/district/att_sd_screen.h"

#include "core/app_state.h"
#include "screens/district/att_sd_pages.h"

namespace corvanta::screens {

namespace {
// The page whose entry depends on the district's grade span (its fields are high school only).
constexpr const char* kRocpAdultPage = "ctlATT_SD_22";
}  // namespace

ScreenConfig attSdConfig() {
    ScreenConfig c;
    c.name = "frmATT_SD";
    c.table = "ATT_SD";
    c.kind = RecordKind::Single;
    c.pages = {
        {"ctlATT_SD_11", "Regular Elementary and High School ADA", 43,
         [](QWidget* parent) { return new EntryPage(attSdRegularAdaPage(), parent); }},
        {kRocpAdultPage, "ROC/P and Adult ADA", 44,
         [](QWidget* parent) { return new EntryPage(attSdRocpAdultPage(), parent); }},
        {"ctlATT_SD_33", "Supplemental Instruction", 45,
         [](QWidget* parent) { return new EntryPage(attSdSupplementalPage(), parent); }},
        {"ctlATT_SD_44", "Other", 97, [](QWidget* parent) { return new EntryPage(attSdOtherPage(), parent); }},
    };
    return c;
}

AttSdScreen::AttSdScreen(QWidget* parent) : EntryScreenForm(attSdConfig(), parent) {}

bool AttSdScreen::pageEntrySendsTab(int pageIndex) {
    if (config().pages.at(static_cast<size_t>(pageIndex)).instanceName != kRocpAdultPage) return true;
    // The span is the launcher's, read from the global context.
    const GlobalParam& g = app().gGlobalParam;
    return g.GradeEditLow < 0 || g.GradeEditHigh > 8;
}

void registerAttSdScreen() {
    registerScreen("ATT_SD", [](QWidget* parent) { return std::make_unique<AttSdScreen>(parent); });
}

}  // namespace corvanta::screens
