// The LEA list: which LEAs of the LEA directory the logged-on user may see in the LEA category in
// use (RefreshLEAs, refresh_LEA), its column layout (SelpaRefreshGrid) and the LEA-category menu
// marks that go with it. Every value enters the queries as a bound parameter.
#include <QLabel>
#include <QPushButton>

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/error_handler.h"
#include "engines/interface/convert.h"
#include "mainwin/lea_lists.h"
#include "mainwin/main_menus.h"
#include "mainwin/main_window.h"
#include "mainwin/record_grid.h"

namespace corvanta {

namespace {

// A piece of a WHERE clause that starts with " and", so it can be appended to a complete
// condition, with one value in `params` for each question mark in `text`, in the same order.
struct Filter {
    std::string text;
    std::vector<Value> params;
};

// The brackets keep the three alternatives together; without them the "or" would escape the
// conditions joined before and after by "and".
const char* const kDistrictSelpaTypes = " and ( LEA_TYPE = 3 or LEA_TYPE = 2 or LEA_TYPE = 5 )";
const char* const kRegionsKnown = " and SELPA_AU_Region is not null and SELPA_DistrictRegion is not null";

// The SELPA regions of the logon district's SELPA administrative units; the logon's own region
// when it has none.
std::vector<Value> selpaRegionsOfDistrict(int32_t logonDistrict, const std::string& auRegion) {
    // The same region may come back from several rows. That does no harm, because the regions are
    // only used inside an IN list.
    auto rs = gAdoUtils().Conn().query(
        " Select SELPA_AU_Region from qel_leas WHERE LEA_TYPE = 5 and SCHOOL_DISTRICT_ID = ? AND stat_type = 'OPEN' ",
        {Value(logonDistrict)});
    std::vector<Value> regions;
    for (; !rs->eof(); rs->moveNext()) regions.push_back(Value(textOf(rs->value(0))));
    // Guarantees at least one region, so the caller never builds an empty "in ( )", which is not
    // valid SQL.
    if (regions.empty()) regions.push_back(Value(auRegion));
    return regions;
}

// The LEAs the pair of logon group and user group may see. `found` is false for a pair that has
// no filter of its own.
Filter leaFilter(const GlobalParam& g, const GlobalParam& own, bool& found) {
    Filter f;
    // Set up front for the whole chain; only the final else takes it back, so a new branch needs
    // nothing more than its filter.
    found = true;
    const Value county(g.CountyID), district(g.DistrictID), school(g.SchoolId);
    const int32_t lug = g.LogonUserGroup, ug = g.UserGroup;
    if (lug == 2 && ug == 2) {
        f = {" and LEA_TYPE = 2 and COUNTY_ID = ? AND SCHOOL_ID = 0 ", {county}};
    } else if (lug == 2 && ug == 3) {
        f = {" and LEA_TYPE = 3 and COUNTY_ID = ? ", {county}};
    } else if (lug == 2 && ug == 4) {
        // A null cs_ba_charter_fill_by_dist fails this test as well, since comparing null with <>
        // does not yield true in SQL.
        f = {" and cs_ba_charter_fill_by_dist <> -1 and LEA_TYPE = 4 AND charter_id = 'Y' and COUNTY_ID = ?", {county}};
    } else if ((lug == 2 || lug == 7) && ug == 7) {
        f = {" and ( LEA_TYPE = 2 ) and COUNTY_ID = ? AND SCHOOL_ID = 0 ", {county}};
    } else if (lug == 3 && ug == 3) {
        f = {" and LEA_TYPE = 3 and COUNTY_ID = ? and SCHOOL_DISTRICT_ID = ?", {county, district}};
    } else if ((lug == 3 || lug == 4) && ug == 4) {
        f = {" and LEA_TYPE = 4 and COUNTY_ID = ? AND CHARTER_ID = 'Y' and SCHOOL_DISTRICT_ID = ?", {county, district}};
        // A charter logon sees one school instead of the charters of the district. Text and value
        // are appended together, so the values stay in the order county, district, school.
        if (lug == 4) {
            f.text += " and SCHOOL_ID = ?";
            f.params.push_back(school);
        }
    } else if (lug == 2 && ug == 5 && g.AuCountyId == 0) {
        // This case must stand before the next one, which tests the same two groups without
        // AuCountyId and would otherwise take it. It matches on au_county and includes type 3; the
        // next matches on county_id and leaves type 3 out.
        f = {std::string(kDistrictSelpaTypes) + " and au_county = ? " + kRegionsKnown, {county}};
    } else if (lug == 2 && ug == 5) {
        f = {std::string(" and ( LEA_TYPE = 2 or LEA_TYPE = 5 ) and county_id = ? ") + kRegionsKnown, {county}};
    } else if (lug == 3 && ug == 5 && g.bSelpaAu) {
        // The regions come from the logon district in `own`, not from the district in the global
        // context.
        const std::vector<Value> regions = selpaRegionsOfDistrict(own.DistrictID, g.AURegion);
        std::string marks;
        // Builds one question mark per region: three regions give "?, ?, ?", matching the three
        // values handed over as the parameters.
        for (size_t i = 0; i < regions.size(); ++i) marks += i ? ", ?" : "?";
        f = {std::string(kDistrictSelpaTypes) + " and SELPA_AU_Region in ( " + marks + " )" + kRegionsKnown, regions};
    } else if (lug == 3 && ug == 5 && g.DistrictType != "SELPA AU") {
        f = {std::string(kDistrictSelpaTypes) + " and school_district_id = ? and SELPA_DistrictRegion is not null",
             {Value(own.DistrictID)}};
    } else if (lug == 5 && ug == 5) {
        f = {std::string(kDistrictSelpaTypes) + " and SELPA_AU_Region = ? " + kRegionsKnown, {Value(g.AURegion)}};
    } else {
        // The filter stays empty here. leaListQuery then shows the open LEAs of the county in the
        // ordinary list, but no row in the SELPA list.
        found = false;
    }
    return f;
}

// Takes one value, the fiscal year. The aliases are the column names that the grid layout and the
// selection code use, and SELPA_NAME and SELPA_COUNTY exist in this list only.
const char* const kSelpaSelect =
    "SELECT d.SELECTED AS SELECTED, d.PY_LEA_CORRECTED AS CORRECTED, d.COUNTY_ID AS COUNTY_ID, "
    "d.SCHOOL_DISTRICT_ID AS DISTRICT_ID, d.SCHOOL_ID AS SCHOOL_ID, d.COUNTY_NAME AS COUNTY_NAME, "
    "d.SCHOOL_DISTRICT_NAME AS DISTRICT_NAME, d.SELPA_NAME AS SELPA_NAME, d.AU_COUNTY AS SELPA_COUNTY, "
    "d.SCHOOL_NAME AS SCHOOL_NAME, d.DISTRICT_TYPE AS DISTRICT_TYPE, d.FISCAL_YEAR AS FISCAL_YEAR, "
    "d.COUNTY_ID AS LOCATION_COUNTY_ID, d.LOWEST_GRADE AS LOWEST_GRADE, d.HIGHEST_GRADE AS HIGHEST_GRADE, "
    "d.SELPA_AU_REGION AS SELPA_AU_REGION, d.SELPA_DISTRICTREGION AS SELPA_ID, d.LEA_TYPE AS lea_type "
    "FROM QEL_LEAS d WHERE d.STAT_TYPE = 'OPEN' AND d.FISCAL_YEAR = ?";

// Takes two values, fiscal year then county, so this list stays within one county whatever filter
// follows.
const char* const kOrdinarySelect =
    "SELECT d.SELECTED AS SELECTED, d.PY_LEA_CORRECTED AS CORRECTED, d.COUNTY_ID AS COUNTY_ID, "
    "d.SCHOOL_DISTRICT_ID AS DISTRICT_ID, d.SCHOOL_ID AS SCHOOL_ID, d.COUNTY_NAME AS COUNTY_NAME, "
    "d.SCHOOL_DISTRICT_NAME AS DISTRICT_NAME, d.SCHOOL_NAME AS SCHOOL_NAME, d.DISTRICT_TYPE AS DISTRICT_TYPE, "
    "d.FISCAL_YEAR AS FISCAL_YEAR, d.COUNTY_ID AS LOCATION_COUNTY_ID, d.LOWEST_GRADE AS LOWEST_GRADE, "
    "d.HIGHEST_GRADE AS HIGHEST_GRADE, d.SELPA_AU_REGION AS SELPA_AU_REGION, d.SELPA_DISTRICTREGION AS SELPA_ID, "
    "d.LEA_TYPE AS lea_type FROM QEL_LEAS d WHERE d.STAT_TYPE = 'OPEN' AND d.FISCAL_YEAR = ? AND d.COUNTY_ID = ?";

}  // namespace

// Compares without regard to letter case by raising both sides to upper case. An empty array gives
// false. The cast to unsigned char is needed because toupper is undefined for negative char
// values.
bool bInArray(const std::vector<std::string>& strArray, const std::string& strSearchElement) {
    auto upper = [](std::string s) {
        for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return s;
    };
    const std::string sought = upper(strSearchElement);
    for (const auto& element : strArray)
        if (upper(element) == sought) return true;
    return false;
}

// Brings caption, check marks and item visibility in line with the user group first, then has
// refresh_LEA query and show the list.
void MainWindow::RefreshLEAs() {
    Trap t("frmMain", "RefreshLEAs");
    auto& g = app().gGlobalParam;
    auto& m = menus();
    const int32_t lug = g.LogonUserGroup;
    auto caption = [&](const char* text) { lblLeaList->setText(text); };
    auto uncheck = [&](std::initializer_list<const char*> names) {
        for (const char* n : names) m.setChecked(n, false);
    };
    t.step([&] {
        switch (g.UserGroup) {
            case 2:
                caption("County Offices of Education");
                uncheck({"mnuLEA_Charter", "mnuLEA_SD", "mnuLEA_Charter_Attendance", "mnuLEA_SD_Attendance"});
                // Attendance is only the default: a mark already on one of these three items
                // survives the refresh. The district revenue mark counts too, as the line above
                // does not clear it.
                if (!m.checked("mnuLEA_COE_Attendance") && !m.checked("mnuLEA_COE_Revenue") && !m.checked("mnuLEA_SD_Revenue"))
                    m.setChecked("mnuLEA_COE_Attendance", true);
                m.show("mnuLEA_COE_Auditor");
                break;
            case 8:
                caption("County Offices of Education");
                uncheck({"mnuLEA_Charter", "mnuLEA_SD"});
                m.setChecked("mnuLEA_COE_Attendance", true);
                break;
            case 7:
                caption("County Auditor");
                uncheck({"mnuLEA_Charter", "mnuLEA_SD", "mnuLEA_COE"});
                m.setChecked("mnuTAX_SD", true);
                break;
            case 6:
                caption("County Offices of Education - Charter School(s)");
                uncheck({"mnuLEA_Charter", "mnuLEA_SD", "mnuLEA_COE"});
                break;
            case 3: {
                caption("School District(s)");
                uncheck({"mnuLEA_Charter", "mnuLEA_COE"});
                // With only Revenue marked, the mark stays there and Attendance is at most made
                // visible. With both or neither marked, Attendance gets the mark.
                const bool revenueKept = m.checked("mnuLEA_SD_Revenue") && !m.checked("mnuLEA_SD_Attendance");
                if (!revenueKept) m.setChecked("mnuLEA_SD_Attendance", true);
                else if (lug == 2 || lug == 3) m.show("mnuLEA_SD_Attendance");
                break;
            }
            case 4:
                caption("Charter School(s)");
                uncheck({"mnuLEA_SD", "mnuLEA_COE"});
                m.setChecked("mnuLEA_Charter_Attendance", true);
                m.hide("mnuBatchProcess");
                // County logons (2) get these items shown and charter logons (4) get them hidden;
                // for other logon groups they keep the visibility they had.
                if (lug == 4 || lug == 2)
                    for (const char* n : {"mnuLEA_SD_Revenue", "mnu_DstLimits", "mnu_CharterLmt"}) m.setVisible(n, lug == 2);
                break;
            case 5:
                caption("SELPA LEA(s)");
                m.setChecked("mnuSELPA", true);
                // Hidden for everyone first, then shown again for logon groups 2 and 3, so no
                // earlier category's setting lingers for the rest.
                for (const char* n : {"mnu_DstLimits", "mnu_CharterLmt", "mnuNew_Sep1s"}) m.hide(n);
                if (lug == 2 || lug == 3)
                    for (const char* n : {"mnuLEA_SD_Revenue", "mnu_DstLimits", "mnu_CharterLmt", "mnuNew_Sep1s"}) m.show(n);
                break;
            default: break;
        }
    });
    t.step([&] {
        // The same hide-then-show order for the tax category: only logon group 2 gets the limit
        // items back.
        if (g.UserGroup != 7) return;
        m.hide("mnu_DstLimits");
        m.hide("mnu_CharterLmt");
        if (lug == 2)
            for (const char* n : {"mnuLEA_SD_Revenue", "mnu_DstLimits", "mnu_CharterLmt"}) m.show(n);
    });
    t.step([&] { refresh_LEA(); });
}

// Puts select, filter and sort order together. The values must follow the question marks from left
// to right: year, then county for the ordinary list, then the filter's own. Logon group 3 with
// user group 3 binds four: year, county, county again, district.
BoundSql leaListQuery(const GlobalParam& g, const GlobalParam& own) {
    BoundSql q{std::string(), {Value(g.ReportYear)}};
    bool found = false;
    Filter f = leaFilter(g, own, found);
    // A SELPA view without a filter of its own shows no LEA rather than every LEA of the state.
    if (!found && g.UserGroup == 5) f.text = " and 1 = 0";
    if (g.UserGroup == 5) {
        q.text = std::string(kSelpaSelect) + f.text + " order by d.SELPA_AU_REGION, d.SELPA_DISTRICTREGION ";
    } else {
        q.text = std::string(kOrdinarySelect) + f.text + " order by d.COUNTY_NAME, d.SCHOOL_DISTRICT_NAME, d.SCHOOL_NAME ";
        // Must be added before the filter's values, because the county mark stands in the select,
        // ahead of the filter text.
        q.params.push_back(Value(g.CountyID));
    }
    q.params.insert(q.params.end(), f.params.begin(), f.params.end());
    return q;
}

// Runs the query, swaps the recordset under the grid and then lays out the columns. The LEA
// buttons depend on the new rows, so they are set after the swap.
void MainWindow::refresh_LEA() {
    Trap t("frmMain", "refresh_LEA");
    auto& g = app().gGlobalParam;
    std::string sql;
    std::vector<Value> params;
    t.step([&] {
        BoundSql q = leaListQuery(g, GParam);
        sql = std::move(q.text);
        params = std::move(q.params);
    });
    t.step([&] {
        // The new recordset is opened before the old one is touched: if the query fails, the grid
        // and rsDist still hold the previous list. The grid is unbound before rsDist is replaced,
        // so it does not stay attached to the old recordset.
        auto fresh = gAdoUtils().openRecordset(sql, params);
        dgLEA->unbind();
        rsDist = std::move(fresh);
        // Opening the list makes its first row the current LEA (the recordset's move event).
        rsDist_MoveComplete();
    });
    t.step([&] {
        if (rsDist) dgLEA->bind(*rsDist);
    });
    t.step([&] { layoutLeaColumns(); });
    t.step([&] {
        const bool rows = rsDist && !rsDist->eof();
        // Buttons 2 and 3 are Select All and Deselect All of the LEA list. With exactly one row
        // they are enabled but not visible; with none they are neither.
        for (int i : {2, 3}) {
            cmdSelection[i]->setEnabled(rows);
            cmdSelection[i]->setVisible(rows && rsDist->recordCount() > 1);
        }
    });
    // Comes after layoutLeaColumns, which covers what both lists share; this sets the widths that
    // differ between them.
    t.step([&] { SelpaRefreshGrid(); });
}

// Width 0 hides a column that the code still reads or the query still supplies. The formats pad
// with leading zeros, so county 7 shows as 07. CORRECTED appears only in prior-year mode.
void MainWindow::layoutLeaColumns() {
    dgLEA->setColumnWidthTwips("fiscal_year", 0);
    dgLEA->setColumnWidthTwips("location_county_id", 0);
    dgLEA->setNumberFormat("COUNTY_ID", "00");
    dgLEA->setNumberFormat("SCHOOL_ID", "0000000");
    dgLEA->setColumnWidthTwips("LEA_TYPE", 0);
    dgLEA->setColumnWidthTwips("CORRECTED", priorYearMode() ? 1100 : 0);
}

// Both branches set every column the two lists share, so a switch of category leaves no width
// behind from the other. SELPA_COUNTY and SELPA_NAME are touched only in the first branch, as only
// the SELPA select delivers them.
void MainWindow::SelpaRefreshGrid() {
    if (app().gGlobalParam.UserGroup == 5) {
        // The first entry is spelled out as std::pair so that the compiler can deduce the type of
        // the bare entries after it.
        for (const auto& [name, width] : {std::pair{"HIGHEST_GRADE", 0}, {"LOWEST_GRADE", 0}, {"SELPA_AU_REGION", 0},
                                          {"SELPA_ID", 2100}, {"SELPA_COUNTY", 1500}, {"DISTRICT_TYPE", 0},
                                          {"SCHOOL_NAME", 0}, {"SCHOOL_ID", 0}, {"DISTRICT_NAME", 2500}})
            dgLEA->setColumnWidthTwips(name, width);
        dgLEA->setNumberFormat("SELPA_COUNTY", "00");
        dgLEA->setColumnWidthTwips("SELPA_NAME", 2500);
    } else {
        for (const auto& [name, width] : {std::pair{"HIGHEST_GRADE", 1500}, {"LOWEST_GRADE", 1500}, {"SELPA_AU_REGION", 0},
                                          {"SELPA_ID", 0}, {"DISTRICT_TYPE", 1500}, {"SCHOOL_NAME", 1500},
                                          {"SCHOOL_ID", 1000}, {"DISTRICT_NAME", 2500}})
            dgLEA->setColumnWidthTwips(name, width);
    }
}

}  // namespace corvanta
