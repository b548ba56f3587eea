/*
 * Describes the charter basic aid page as data: one table of six ADA lines, turned into labels and
 * boxes by csBaPage, and the positions and control names of the residence header above them. Both
 * functions only fill structures; csBaSpec joins them through residencePageMaker.
 */
#include "screens/charter/cs_ba_page.h"

#include <algorithm>

#include "screens/framework/enabling_rules.h"

namespace corvanta::screens {

namespace {

// One ADA line. The column also names the box, so "ADA_TOT" becomes "txtADA_TOT", and the row
// order gives the tab order 1 to 6.
struct CsBaLine {
    const char* line;
    const char* column;
    const char* caption;
    int top, captionHeight;
};

// line, column, caption, top and caption height
const CsBaLine kCsBaLines[] = {
    {"A-1", "ADA_TOT", "Regular ADA Total", 1440, 195},
    {"A-2", "ClassADA", "Classroom-based ADA reported in line A-1", 1920, 195},
    {"A-3", "SpEdRegADA",
     "Special Ed-NonPublic, Nonsectarian Schools/Licensed children's Institutions ADA per E.C. 56836.16 reported in "
     "Regular ADA total",
     2400, 435},
    {"A-4", "ClassADASpEd", "Classroom-based ADA reported in line A-3", 3000, 195},
    {"A-5", "ExtyrADA", "Extended Year ADA Total", 3480, 195},
    {"A-6", "ClassADAExtYr", "Classroom-based ADA reported in line A-5", 3960, 195},
};

}  // namespace

// The header ends above the first ADA line: the district row stands at 720 with boxes 285 high, so
// it reaches 1005, and line A-1 starts at 1440.
ResidenceHeader csBaHeader() {
    ResidenceHeader h;
    h.countyTop = 240;
    h.districtTop = 720;
    h.captionLeft = 180;
    h.idLeft = 5520;
    h.districtIdLeft = 5535;
    h.nameLeft = 6420;
    h.idWidth = 850;
    h.nameWidth = 4275;
    h.boxHeight = 285;
    h.boldCaptions = true;
    h.districtToolTip = "District of Residence:";
    h.countyCaptionName = "Label1";
    h.districtCaptionName = "Label2";
    h.countyIdName = "lblRES_COUNTY_ID";
    h.countyNameName = "lblRES_COUNTY_NAME";
    h.districtIdName = "lblRES_SCHOOL_DISTRICT_ID";
    h.districtNameName = "lblRES_SCHOOL_DISTRICT_NAME";
    return h;
}

PageSpec csBaPage() {
    PageSpec page;
    page.className = "ctlCS_BA_1";
    page.canvasWidth = 10800;
    page.canvasHeight = 5220;
    int tab = 1;
    // The caption height is at least 300: a 195 in the table becomes 300, while the 435 of A-3
    // stays.
    for (const CsBaLine& l : kCsBaLines) {
        // The captions run up to the line numbers, so that the toolkit's font fits them on their lines.
        page.labels.push_back({"lblFields", l.caption, 180, l.top, 6000, std::max(l.captionHeight, 300),
                               LabelStyle::Caption, l.caption});
        page.labels.push_back({"lblFields1", l.line, 7215, l.top, 300, 195, LabelStyle::LineNumber, {}});
        FieldSpec f;
        f.name = std::string("txt") + l.column;
        f.format = kAdaFormat;
        f.left = 7785;
        f.top = l.top;
        f.tabIndex = tab++;
        f.toolTip = l.caption;
        page.fields.push_back(f);
    }
    // The rule names the boxes by their columns, without the "txt" prefix.
    page.rules = {districtTypeRule(), closedWhen({"ADA_TOT", "ClassADA"}, atAnnualPeriod())};
    return page;
}

}  // namespace corvanta::screens
