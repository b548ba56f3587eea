/*
 * Builds a one-page form over a single record from a small table of lines. rocpHandicappedPage
 * turns each line into labels and an ADA and an expenditure box, and rocpHandicappedConfig wraps
 * that page with the buttons and the help topic. The screen class adds the row's key: formSql
 * selects by the county, district, year and period of the context, and setNewRowKey completes a
 * new row.
 */
#include "screens/county/rocp_handicapped_screen.h"

#include "core/app_state.h"
#include "screens/county/att_coe_cc_se_screen.h"
#include "screens/framework/enabling_rules.h"

namespace corvanta::screens {

namespace {
const DisplayFormat kDollarFormat{"#,##0", 0};
}  // namespace

PageSpec rocpHandicappedPage() {
    PageSpec page;
    page.className = "ctlSE_SDCOE_ROCPH_1";
    page.canvasWidth = 10800;
    page.canvasHeight = 3780;
    // Expenditures are entered for the Annual report only.
    page.rules = {annualOnlyRule("A")};
    page.labels = {
        {"lblFieldsHE", "Average Daily Attendance  Accumulated in Regular School Year", 6345, 60, 1500, 1050,
         LabelStyle::ColumnHeading, {}},
        {"lblFieldsHH", "Expenditures for       Program       [Only for Annual]", 8445, 60, 1500, 1050,
         LabelStyle::ColumnHeading, {}},
        {"lblFields", "[E.C. 41881 and 52315]", 180, 840, 5805, 300, LabelStyle::Caption, {}},
    };
    struct Line {
        const char* line;
        const char* caption;
        int top;
        const char* ada;
        const char* exp;
        bool total;
    };
    // The order here sets the tab order, and the column names become the box names.
    const Line lines[] = {
        {"A-1", "Visually Handicapped Persons ", 1380, "ADA_HADICAPPED_PERSONS", "EXP_HADICAPPED_PERSONS", false},
        {"A-2", "Deaf Persons", 1800, "ADA_DEAF_PERSONS", "EXP_DEAF_PERSONS", false},
        {"A-3", "Orthopedically Handicapped Persons", 2220, "ADA_ORTHO_HANDICAP", "EXP_ORTHO_HANDICAP", false},
        {"A-4", "Total", 2640, "ADA_TOT", "EXP_TOT", true},
    };
    int tab = 1;
    for (const Line& l : lines) {
        page.labels.push_back({"lblFields", l.caption, 180, l.top, 5805, 300, LabelStyle::Caption, l.caption});
        page.labels.push_back({"lblFields1", l.line, 5625, l.top, 600, 300, LabelStyle::LineNumber, {}});
        page.labels.push_back({"lblFields1", "$", 7800, l.top, 600, 300, LabelStyle::LineNumber, {}});
        FieldSpec ada;
        // The "txt" prefix ties a box to its column; a name without it is bound to none.
        ada.name = std::string("txt") + l.ada;
        ada.format = kCoeAdaFormat;
        ada.left = 6345;
        ada.top = l.top;
        ada.tabIndex = tab;
        ada.tag = l.total ? "disabled" : "";
        ada.enabled = !l.total;
        ada.toolTip = l.caption;
        page.fields.push_back(ada);
        // The copy takes over the line's top, tooltip and enabled state, so the ADA box must be
        // complete before this point; the total's expenditure box is closed through it.
        FieldSpec exp = ada;
        exp.name = std::string("txt") + l.exp;
        exp.format = kDollarFormat;
        exp.left = 8445;
        // The offset equals the number of lines, so Tab runs down the ADA column (1 to 4) and then
        // down the expenditures (5 to 8). With a fifth line, an offset of 4 would give index 5 to
        // two boxes.
        exp.tabIndex = tab + 4;
        // The expenditure total is never typed, at Annual neither: it carries no period code.
        exp.tag = l.total ? "disabled" : "A";
        exp.digits = 10;
        page.fields.push_back(exp);
        ++tab;
    }
    return page;
}

ScreenConfig rocpHandicappedConfig() {
    ScreenConfig c;
    c.name = "frmSE_SDCOE_ROCPH";
    c.table = "SE_SDCOE_ROCPH";
    c.kind = RecordKind::Single;
    c.barWidth = 8700;
    c.buttons = {
        {"cmdRecalculate", "&Save", "", 2340},
        {"cmdEditCheck", "Chec&k/Save", "", 3600},
        {"cmdDelete", "&Delete", "", 4860},
        {"cmdCancel", "&Cancel", "", 6120},
        {"cmdClose", "Clos&e", "", 7380},
    };
    const int32_t help = app().gGlobalParam.UserGroup == 2 ? 136 : 92;
    c.pages = {{"ctlSE_SDCOE_ROCPH_11", "Attendance/Expenditures", help,
                [](QWidget* parent) { return new EntryPage(rocpHandicappedPage(), parent); }}};
    return c;
}

RocpHandicappedScreen::RocpHandicappedScreen(QWidget* parent) : EntryScreenForm(rocpHandicappedConfig(), parent) {}

// The values must stay in the order of the placeholders: county, district, year, period. They are
// read from the context at each call.
std::string RocpHandicappedScreen::formSql(std::vector<Value>& params) {
    const GlobalParam& g = GParam();
    params = {Value(g.CountyID), Value(g.DistrictID), Value(g.ReportYear), Value(g.ReportPeriod)};
    return "select * from SE_SDCOE_ROCPH where COUNTY_ID = ? and SCHOOL_DISTRICT_ID = ? and FISCAL_YEAR = ? and "
           "PERIOD_ID = ?";
}

// The base call comes first, so the 0 written here stands whatever school the base has set.
void RocpHandicappedScreen::setNewRowKey(Recordset& rs) {
    EntryScreenForm::setNewRowKey(rs);
    rs.setValue("SCHOOL_ID", Value(int32_t{0}));
}

}  // namespace corvanta::screens
