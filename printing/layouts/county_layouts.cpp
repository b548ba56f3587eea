#include "printing/layouts/county_layouts.h"

#include "printing/layouts/entry_layouts.h"
#include "printing/layouts/layout_frame.h"
#include "printing/layouts/screen_detail.h"
#include "screens/charter/att_coe_ch_cc_se_screen.h"
#include "screens/county/att_coe_cc_se_screen.h"
#include "screens/county/rocp_handicapped_screen.h"

namespace corvanta::printing {

namespace {

ResidencePrint coeResidencePrint(std::vector<std::string> totals) {
    ResidencePrint p;
    p.countyNameColumn = "ResCountyName";
    p.districtNameColumn = "ResSchoolDistName";
    p.totals = std::move(totals);
    return p;
}

}  // namespace

ReportLayout rptAttCoeCcSe() {
    return residenceLayout(QStringLiteral("rptAttCoeCcSe"), {screens::attCoeCcSePage()},
                           coeResidencePrint({"TotalADAElementary", "TotalADAHigh"}));
}

ReportLayout rptAttCoeCHCcSe() {
    return residenceLayout(
        QStringLiteral("rptAttCoeCHCcSe"), {screens::attCoeChCcSePage()},
        coeResidencePrint({"TotalADAElementary", "TotalADAHigh", "ClassTotalADAElementary", "ClassTotalADAHigh"}));
}

// The ROC/P form prints its one page as the screen shows it, the totals as figures.
ReportLayout rptSE_SDCOE_ROCPH() {
    FrameSpec frame;
    frame.name = QStringLiteral("rptSE_SDCOE_ROCPH");
    frame.width = 10359;
    // The two column headings are long: they print on three lines, the lines below them lower.
    constexpr int kHeadingGrowth = 600;
    int headingTop = -1;
    LayoutOverrides overrides;
    overrides.totals = {"ADA_TOT", "EXP_TOT"};
    overrides.texts = {{"Average Daily Attendance  Accumulated in Regular School Year",
                        "Average Daily Attendance Accumulated in Regular School Year"},
                       {"Expenditures for       Program       [Only for Annual]",
                        "Expenditures for Program           [Only for Annual]"}};
    for (ReportControl c : screenDetail({screens::rocpHandicappedPage()}, overrides)) {
        if (c.name.startsWith(QStringLiteral("lblHead"))) {
            headingTop = c.top;
            c.height += kHeadingGrowth;
            c.canGrow = true;
        } else if (headingTop >= 0 && c.top > headingTop) {
            c.top += kHeadingGrowth;
        }
        frame.detail.push_back(c);
    }
    return frameLayout(frame);
}

std::vector<std::pair<std::string, std::function<ReportLayout()>>> countyLayouts() {
    return {{"rptAttCoeCcSe", rptAttCoeCcSe},
            {"rptAttCoeCHCcSe", rptAttCoeCHCcSe},
            {"rptSE_SDCOE_ROCPH", rptSE_SDCOE_ROCPH}};
}

}  // namespace corvanta::printing
