// The allocation lines as a field table: one column, caption, line number and box per line.
#include "screens/charter/att_coe_bg_ada_page.h"

namespace corvanta::screens {

PageSpec attCoeBgAdaPage() {
    PageSpec page;
    page.className = "ctlAttCoeBgADA_1";
    page.canvasWidth = 7200;  // 6960 designed: wide enough for the longest residence names here
    page.canvasHeight = 5580;
    const DisplayFormat format{"#,##0.00; (#,##0.00)", 2};
    struct Line {
        const char* column;
        const char* caption;
        const char* tag;
        const char* toolTip;
    };
    const Line lines[] = {
        {"KindergartenElementary", "Total Kindergarten", "elem", "Total Kindergarten:"},
        {"KClassRoomADAElem", "Classroom-based ADA included in line A-1", "elem", "Classroom-based ADA included in Line A-1:"},
        {"Grades1to3Elementary", "Total Grades 1 - 3", "elem", "Total Grades 1 - 3:"},
        {"G1to3ClassRoomADAElem", "Classroom-based ADA included in line A-3", "elem", "Classroom-based ADA included in line A-3"},
        {"Grades4to6Elementary", "Total Grades 4 - 6", "elem", "Total Grades 4 - 6:"},
        {"G4to6ClassRoomADAElem", "Classroom-based ADA included in line A-5", "elem", "Classroom-based ADA included in line A-5"},
        {"Grades7to8Elementary", "Total Grades 7 - 8", "elem", "Total Grades 7 - 8:"},
        {"G7to8ClassRoomADAElem", "Classroom-based ADA included in line A-7", "elem", "Classroom-based ADA included in line A-7"},
        {"Grades9to12High", "Total Grades 9 - 12", "high", "Total Grades 9 - 12:"},
        {"G9to12ClassRoomADAHigh", "Classroom-based ADA included in line A-9", "high", "Classroom-based ADA included in line A-9"},
    };
    int n = 0;
    for (const Line& l : lines) {
        const int top = 1200 + 420 * n;
        const std::string line = "A-" + std::to_string(n + 1);
        FieldSpec f;
        f.name = std::string("txt") + l.column;
        f.format = format;
        f.left = 5085;
        f.top = top;
        f.tabIndex = n;
        f.tag = l.tag;  // the grade span the line belongs to; no rule acts on it on this page
        f.toolTip = l.toolTip;
        page.fields.push_back(f);
        page.labels.push_back({"lblFields", l.caption, 240, top, 4005, 300, LabelStyle::Caption, {}});
        page.labels.push_back({"lblFields1", line, 4365, top, 600, 300, LabelStyle::LineNumber, {}});
        ++n;
    }
    return page;
}

ResidenceHeader attCoeBgAdaHeader() {
    ResidenceHeader h;
    h.countyTop = 360;
    h.districtTop = 720;
    h.captionLeft = 240;
    h.idLeft = 3450;
    // The names stand a little right of the designed 3840, where a five-digit district code in
    // this font would run into them.
    h.nameLeft = 4020;
    h.countyCaptionName = "lblFieldsHE";
    h.districtCaptionName = "lblFieldsHH";
    h.countyIdName = "lblCountyID";
    h.countyNameName = "lblCountyName";
    h.districtIdName = "lblDistrictID";
    h.districtNameName = "lblDistrictName";
    h.schoolDistrictsOnly = true;
    h.setsResidenceGlobals = false;
    return h;
}

}  // namespace corvanta::screens
