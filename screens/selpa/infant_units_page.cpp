#include "screens/selpa/infant_units_page.h"

#include "screens/framework/enabling_rules.h"
#include "screens/framework/entry_page.h"
#include "screens/framework/page_registry.h"
#include "screens/selpa/infant_pages.h"

namespace corvanta::screens {

namespace {

struct UnitRow {
    const char* heading;
    const char* stem;
    bool severity;  // the special day class rows also count severe and non-severe units
};

constexpr UnitRow kRows[] = {{"SDC1", "SDC1", true}, {"SDC2", "SDC2", true}, {"RSP", "RSP", false}, {"DIS", "DIS", false}};
constexpr const char* kColumns[] = {"Allocated", "Operated", "Severe", "Non Severe"};

// Twips on the canvas: the row headings at the left, one column of boxes per kind of count.
constexpr int kHeadingLeft = 240, kHeadingWidth = 1200;
constexpr int kFirstColumn = 1680, kColumnStep = 2040;
constexpr int kHeadingTop = 420, kFirstRow = 960, kRowStep = 600;
constexpr int kInfantUnitsBoxWidth = 1500;

}  // namespace

PageSpec infantUnitsPageSpec() {
    PageSpec page;
    page.className = kInfantUnitsPage;
    page.canvasWidth = 9960;
    page.canvasHeight = 3540;
    for (int c = 0; c < 4; ++c)
        page.labels.push_back({"lblFields", kColumns[c], kFirstColumn + c * kColumnStep, kHeadingTop, kInfantUnitsBoxWidth, 300,
                               LabelStyle::ColumnHeading, {}});
    int tab = 1;
    for (int r = 0; r < 4; ++r) {
        const UnitRow& row = kRows[r];
        const int top = kFirstRow + r * kRowStep;
        page.labels.push_back({"lblFields", row.heading, kHeadingLeft, top, kHeadingWidth, 300, LabelStyle::Caption, {}});
        for (int c = 0; c < (row.severity ? 4 : 2); ++c) {
            std::string kind = kColumns[c];
            if (kind == "Non Severe") kind = "NonSevere";
            FieldSpec f;
            f.name = std::string("txt") + row.stem + kind;
            f.format = kInfantUnitFormat;
            f.left = kFirstColumn + c * kColumnStep;
            f.top = top;
            f.width = kInfantUnitsBoxWidth;
            f.tabIndex = tab++;
            // Allocated units come from the allocation, the special day class operated units from
            // the severe and non-severe counts: both are shown only.
            const bool allocated = c == 0;
            const bool derived = c == 1 && row.severity;
            f.tag = allocated ? "high;disabled" : "high";
            f.enabled = !allocated && !derived;
            f.toolTip = std::string(row.heading) + " " + kColumns[c] + ":";
            page.fields.push_back(f);
        }
    }
    page.rules = {districtTypeRule()};
    return page;
}

void registerInfantUnitsPage() {
    registerPage(kInfantUnitsPage, [](QWidget* parent) { return new EntryPage(infantUnitsPageSpec(), parent); });
}

}  // namespace corvanta::screens
