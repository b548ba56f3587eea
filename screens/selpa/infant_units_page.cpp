#include "screens/selpa/infant_units_page.h"

#include "screens/framework/enabling_rules.h"
#include "screens/framework/entry_page.h"
#include "screens/framework/page_registry.h"
#include "screens/selpa/infant_pages.h"

namespace corvanta::screens {

namespace {

// One box of the grid where the form puts it (twips), with its tab index and hover text.
struct UnitBox {
    const char* column;
    int left, top, tab;
    const char* toolTip;
    bool enabled;  // the allocated and the special day class operated units are shown only
};
constexpr UnitBox kUnitBoxes[] = {
    {"SDC1Allocated", 1305, 960, 8, "Allocated:", false},
    {"SDC1Operated", 3305, 960, 12, "Operated:", false},
    {"SDC1Severe", 5305, 960, 16, "Severe:", true},
    {"SDC1NonSevere", 7305, 960, 19, "Non Severe:", true},
    {"SDC2Allocated", 1305, 1440, 22, "SDC2 Allocated:", false},
    {"SDC2Operated", 3310, 1440, 25, "SDC2 Operated:", false},
    {"SDC2Severe", 5315, 1440, 28, "SDC2 Severe:", true},
    {"SDC2NonSevere", 7320, 1440, 31, "SDC2 Non Severe:", true},
    {"RSPAllocated", 1305, 1920, 35, "RSP Allocated:", false},
    {"RSPOperated", 3310, 1920, 38, "RSP Operated:", true},
    {"DISAllocated", 1305, 2400, 46, "DIS Allocated:", false},
    {"DISOperated", 3310, 2400, 49, "DIS Operated:", true},
};
constexpr int kUnitBoxWidth = 1500, kUnitBoxHeight = 300;

// The column and row headings. "Allocated" and "Operated" stand where the form puts them, each as
// wide as its text and so centred over its column; "Severe" and "Non Severe", whose places the form
// leaves open, are centred over theirs the same way.
const LabelSpec kUnitHeadings[] = {
    {"lblFields", "Allocated", 1680, 600, 750, 195, LabelStyle::ColumnHeading, {}},
    {"lblFields", "Operated", 3645, 600, 820, 195, LabelStyle::ColumnHeading, {}},
    {"lblFields", "Severe", 5755, 600, 600, 195, LabelStyle::ColumnHeading, {}},
    {"lblFields", "Non Severe", 7605, 600, 900, 195, LabelStyle::ColumnHeading, {}},
    {"lblFields", "SDC1", 180, 960, 1000, 300, LabelStyle::Caption, {}},
    {"lblFields", "SDC2", 180, 1440, 1000, 300, LabelStyle::Caption, {}},
    {"lblFields", "RSP", 180, 1965, 1000, 300, LabelStyle::Caption, {}},
    {"lblFields", "DIS", 180, 2400, 1000, 300, LabelStyle::Caption, {}},
};

}  // namespace

PageSpec infantUnitsPageSpec() {
    PageSpec page;
    page.className = kInfantUnitsPage;
    page.canvasWidth = 9960;
    page.canvasHeight = 3540;
    page.keepTextWhole = true;
    page.labels.assign(std::begin(kUnitHeadings), std::end(kUnitHeadings));
    for (const UnitBox& b : kUnitBoxes) {
        FieldSpec f;
        f.name = std::string("txt") + b.column;
        f.format = kInfantUnitFormat;
        f.left = b.left;
        f.top = b.top;
        f.width = kUnitBoxWidth;
        f.height = kUnitBoxHeight;
        f.tabIndex = b.tab;
        f.tag = std::string(b.column).find("Allocated") != std::string::npos ? "high;disabled" : "high";
        f.enabled = b.enabled;
        f.toolTip = b.toolTip;
        page.fields.push_back(f);
    }
    page.rules = {districtTypeRule()};
    return page;
}

void registerInfantUnitsPage() {
    registerPage(kInfantUnitsPage, [](QWidget* parent) { return new EntryPage(infantUnitsPageSpec(), parent); });
}

}  // namespace corvanta::screens
