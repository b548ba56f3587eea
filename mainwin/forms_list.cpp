// The entry-screen list: the catalogue forms of the current LEA's kind for the fiscal year and
// period, each with its status row (certificate number as eight hexadecimal digits, counts,
// dates and the prior-year correction columns), and its column layout.
#include <QLabel>

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/error_handler.h"
#include "engines/interface/convert.h"
#include "mainwin/lea_lists.h"
#include "mainwin/main_menus.h"
#include "mainwin/forms_status_rows.h"
#include "mainwin/main_window.h"
#include "mainwin/record_grid.h"
#include "mainwin/recordset_model.h"

namespace corvanta {

namespace {

// Both members point at string literals, so a LeaKind owns nothing and is copied freely.
// flagColumn is joined into SQL as text, because a column name cannot be a bound parameter; keep
// it a fixed name from leaKind, never typed or stored input.
struct LeaKind {
    const char* flagColumn;  // the catalogue's flag column of this kind of LEA
    const char* title;       // the LEA list's title
};

// The flag column and LEA-list title of the category in use; the first matching rule applies.
LeaKind leaKind(const GlobalParam& g) {
    // Must come before the switch: case 4 below would otherwise choose the column by district
    // code, and a district such as 61077 would give CHARTER instead of COE.
    if (g.LogonUserGroup == 2 && g.UserGroup == 4) return {"COE", "Charter School(s)"};
    switch (g.UserGroup) {
        case 2: return {"COE", "County Offices of Education"};
        case 7: return {"COE", "County Auditor"};
        case 3: return {"SCHD", "District(s)"};
        case 4: {
            // Charter schools of a county office carry a district code beginning with 10.
            const std::string district = std::to_string(g.DistrictID);
            // rfind with position 0 can match at the start alone, so this is a prefix test: 10123
            // gives COE, while 61077 and 6110 give CHARTER.
            return {district.rfind("10", 0) == 0 ? "COE" : "CHARTER", "Charter School(s)"};
        }
        case 5: return {"SELPA", "SELPA LEA(s)"};
        default: return {"SCHD", "School District(s)"};
    }
}

// Null stays Null; otherwise the stored number as eight hexadecimal digits ("FFFFFFFF" for -1).
const char* const kCertificateText =
    " iif(s.CERTIFICATE_NUMBER is null, null, substr('00000000' || Hex(s.CERTIFICATE_NUMBER), -8)) as CERTIFICATE_NUMBER, ";

// Gives n markers for an IN list: 3 gives "?, ?, ?". With 0 the list is empty, which SQLite
// accepts as matching no row.
std::string placeholders(size_t n) {
    std::string marks;
    for (size_t i = 0; i < n; ++i) marks += i ? ", ?" : "?";
    return marks;
}

}  // namespace

// The text carries no leading "and", so the caller writes it straight after its own AND, and the
// catalogue must have the alias f there. The two sets of exclusions do not add up: with
// priorYearP2 set, group 7 loses forms 89, 27 and 28 but keeps 30; without it, group 7 loses 89
// and 30, and other groups lose none.
std::string entryFormsCondition(const GlobalParam& g, bool priorYearP2) {
    std::string exclusion = " = 'Y' ";
    if (priorYearP2) exclusion += g.LogonUserGroup == 7 ? " And f.form_no <> 89 and f.form_no <> 27 And f.form_no <> 28 "
                                                        : " And f.form_no <> 27 And f.form_no <> 28 ";
    else if (g.LogonUserGroup == 7) exclusion += " And f.form_no <> 89 And f.form_no <> 30 ";
    return std::string(" f.") + leaKind(g).flagColumn + exclusion;
}

std::string entryFormsYearTest(Database& db, int32_t year) {
    // The catalogue holds one FY_<year> column per fiscal year; a year without one has no forms.
    const std::string fyColumn = db.columnName("KVR_TOLV_FORMS", "FY_" + std::to_string(year));
    // Both results begin with " and", so they must follow an existing condition. Neither holds a
    // marker, so the caller's parameter order is unaffected.
    return fyColumn.empty() ? " and 1 = 0" : " and f." + quoteIdentifier(fyColumn) + " = 'Y'";
}

// The first checked item in table order decides, and both attendance items for COE and SD give
// "A". With nothing checked the result is an empty string, not an absent value; refreshForms
// filters on any category that is present, even an empty one.
std::string MainWindow::checkedCategory() const {
    const std::pair<const char*, const char*> items[] = {
        {"mnuLEA_Charter_Attendance", "CA"}, {"mnuLEA_COE_Attendance", "A"}, {"mnuLEA_SD_Attendance", "A"},
        {"mnuLEA_SD_Revenue", "R"},          {"mnuTAX_SD", "T"},             {"mnuLEA_COE_Revenue", "R"},
        {"mnuSELPA", "S"}};
    for (const auto& [item, code] : items)
        if (menus().checked(item)) return code;
    return {};
}

// Rebuilds rsForm and the grid for the current LEA. When formNo is given it alone selects the
// forms and category is ignored; otherwise the LEA kind's flag column selects them, narrowed by
// category if present.
void MainWindow::refreshForms(const std::optional<std::vector<int32_t>>& formNo, const std::optional<std::string>& category) {
    Trap t("frmMain", "refreshForms");
    auto& g = app().gGlobalParam;
    const LeaKind kind = leaKind(g);
    const std::string flag = kind.flagColumn;
    const bool pyP2 = menus().checked("mnu_PY_P2");
    // Matches the period text anywhere in REPORTING_PERIOD, so "P1" would find a form stored with
    // "P1,P2".
    const Value periodLike("%" + g.PeriodText + "%");
    bool stop = false;
    t.step([&] { lblLeaList->setText(kind.title); });
    t.step([&] {
        // Without a current LEA there is nothing to list. The grid is unbound before the recordset
        // it was bound to is released.
        if (rsDist && !rsDist->eof()) return;
        dgForms->unbind();
        rsForm.reset();
        stop = true;
    });
    if (stop || t.left()) return;

    // Status rows are made only when the catalogue has a form of the period for the list.
    t.step([&] {
        std::string sql;
        std::vector<Value> params;
        if (formNo) {
            sql = "SELECT f.FORM_NO from KVR_TOLV_FORMS f WHERE f.REPORTING_PERIOD like ? and f.FORM_NO in (" +
                  placeholders(formNo->size()) + ")";
            params.push_back(periodLike);
            for (int32_t n : *formNo) params.push_back(Value(n));
        } else {
            sql = "SELECT f.FORM_NO from KVR_TOLV_FORMS f WHERE f." + flag + " = 'Y' ";
            if (pyP2) sql += " and f.form_no <> 27 and f.form_no <> 28";
            sql += " and f.REPORTING_PERIOD like ?";
            params.push_back(periodLike);
        }
        // Has to run before the list query: that query joins LEA_FORMS_STATUS, so a form with no
        // status row would not appear. This test ignores category and the fiscal-year column, so
        // it can succeed where the list then comes out empty.
        if (!gAdoUtils().Conn().query(sql, params)->eof()) Initialize_Forms_status();
    });

    std::string sql;
    std::vector<Value> params;
    t.step([&] {
        Database& db = gAdoUtils().Conn();
        const std::string fyTest = entryFormsYearTest(db, g.ReportYear);
        // The tail shared by both queries. Its six markers are county, district, school, year,
        // period id and period text, in the order of keyParams; a marker added here needs its
        // value at the same place there.
        const std::string keys =
            " and s.COUNTY_ID = ? and s.SCHOOL_DISTRICT_ID = ? and s.SCHOOL_ID = ? and s.FISCAL_YEAR = ? and s.PERIOD_ID = ?" +
            fyTest + " and REPORTING_PERIOD like ? order by f.FORM_NAME ";
        const std::vector<Value> keyParams{Value(g.CountyID), Value(g.DistrictID), Value(g.SchoolId),
                                           Value(g.ReportYear), Value(g.ReportPeriod), periodLike};
        if (formNo) {
            // Gives 14 columns. refresh_dgForms tells the two layouts apart by column count and
            // sets widths by position, so a column added or moved in either SELECT must be matched
            // there.
            sql = std::string("SELECT f.SELECTED AS SELECTED, f.FORM_DISPLAY_NAME AS FORM_DISPLAY_NAME, f.FORM_TITLE1 AS FORM_TITLE1, "
                              "f.FORM_NAME AS FORM_NAME, f.FORM_NO AS FORM_NO,") +
                  kCertificateText +
                  " s.NUM_RECORD AS NUM_RECORD, s.NUM_ERROR AS NUM_ERROR, s.NUM_WARNING AS NUM_WARNING, "
                  "s.LAST_MODIFIED_DATE AS LAST_MODIFIED_DATE, s.LAST_EDIT_CHECK_DATE AS LAST_EDIT_CHECK_DATE, "
                  "s.LAST_EXPORT_DATE AS LAST_EXPORT_DATE, s.LAST_IMPORT_DATE AS LAST_IMPORT_DATE, f.PROGRAM_TYPE AS program_type "
                  "from KVR_TOLV_FORMS f, LEA_FORMS_STATUS s WHERE f.FORM_NO = s.FORM_NO and f.FORM_NO in (" +
                  placeholders(formNo->size()) + ")" + keys;
            for (int32_t n : *formNo) params.push_back(Value(n));
        } else {
            // Gives 18 columns, with CORRECTED and REASON_CODE at positions 2 and 3, counting from
            // 0. The join to PY_CORRECTION_REASON is an inner one: a status row whose
            // PY_REASON_CODE is null or not in that table is left out of the list.
            sql = std::string("SELECT f.SELECTED AS SELECTED, f.FORM_DISPLAY_NAME AS FORM_DISPLAY_NAME, "
                              "s.PY_FORMS_CORRECTED AS CORRECTED, T.PY_REASON_DESC AS REASON_CODE, f.FORM_TITLE1 AS FORM_TITLE1, "
                              "f.FORM_NAME AS FORM_NAME, f.FORM_NO AS FORM_NO, ") +
                  kCertificateText +
                  " s.NUM_RECORD AS NUM_RECORD, s.NUM_ERROR AS NUM_ERROR, s.NUM_WARNING AS NUM_WARNING, "
                  "s.LAST_MODIFIED_DATE AS LAST_MODIFIED_DATE, s.LAST_EDIT_CHECK_DATE AS LAST_EDIT_CHECK_DATE, "
                  "s.LAST_EXPORT_DATE AS LAST_EXPORT_DATE, s.LAST_IMPORT_DATE AS LAST_IMPORT_DATE, "
                  "s.PY_CORRECTION_NOTE AS PY_CORRECTION_NOTE, s.PY_REASON_CODE AS PY_REASON_CODE, f.PROGRAM_TYPE AS program_type "
                  "from KVR_TOLV_FORMS f, LEA_FORMS_STATUS s, PY_CORRECTION_REASON T "
                  "WHERE S.PY_REASON_CODE = T.PY_REASON_CODE AND" +
                  entryFormsCondition(g, pyP2) + " and f.FORM_NO = s.FORM_NO ";
            if (category) {
                sql += " and f.CATEGORY = ? ";
                params.push_back(Value(*category));
            }
            sql += keys;
        }
        // Appended last because keys closes the statement: the form numbers or the category bind
        // to the earlier markers.
        params.insert(params.end(), keyParams.begin(), keyParams.end());
    });
    t.step([&] {
        // Opened before the old list is let go, so a query that throws leaves the grid and rsForm
        // as they were.
        auto fresh = gAdoUtils().openRecordset(sql, params);
        dgForms->unbind();
        rsForm = std::move(fresh);
    });
    t.step([&] { refresh_dgForms(); });
    // The list comes back to the form opened last; a form no longer listed leaves no row current.
    t.step([&] {
        // A formname that is empty or all spaces names no form, so the grid's current row is left
        // alone.
        if (!rsForm || g.formname.find_first_not_of(' ') == std::string::npos) return;
        for (rsForm->moveFirst(); !rsForm->eof(); rsForm->moveNext())
            if (textOf(rsForm->value("Form_Name")) == g.formname) break;
        // absolutePosition counts from 1 and grid rows from 0, so a match on the third record
        // selects row 2.
        dgForms->setCurrentRowIndex(rsForm->eof() ? -1 : rsForm->absolutePosition() - 1);
    });
}

void MainWindow::Initialize_Forms_status() {
    InitializeFormsStatus(app().gGlobalParam, menus().checked("mnuLEA_Charter_Attendance"));
}

// Relies on rsForm being filled already. Widths and captions are set after bind, since the column
// count is read from the bound rows.
void MainWindow::refresh_dgForms() {
    Trap t("frmMain", "refresh_dgForms");
    t.step([&] {
        if (!rsForm || rsForm->recordCount() == 0) {
            dgForms->unbind();
            return;
        }
        dgForms->bind(*rsForm);
        const int columns = dgForms->rows().columnCount();
        dgForms->setColumnWidthTwips(1, 5000);
        const bool py = priorYearMode();
        // The form-number list has no correction columns: its columns 2 to 4 are the hidden ones.
        const bool categoryLayout = columns >= 18;
        // Set in both modes, so that leaving prior-year mode hides the two correction columns
        // again; width 0 hides a column.
        if (categoryLayout) {
            dgForms->setColumnWidthTwips(2, py ? 1100 : 0);
            dgForms->setColumnWidthTwips(3, py ? 2000 : 0);
        }
        // Addressed by name because its position differs: 17 in the category layout, 13 in the
        // form-number one.
        dgForms->setColumnWidthTwips("PROGRAM_TYPE", 0);
        // In the category layout these are FORM_TITLE1, FORM_NAME, FORM_NO, PY_CORRECTION_NOTE and
        // PY_REASON_CODE; in the other, the first three of those. They stay in the recordset
        // though hidden: refreshForms reads Form_Name to find the row to return to.
        for (int c : categoryLayout ? std::vector<int>{4, 5, 6, 15, 16} : std::vector<int>{2, 3, 4})
            dgForms->setColumnWidthTwips(c, 0);
        dgForms->setColumnCaption(1, "ENTRY SCREEN NAME");
        dgForms->viewport()->update();
    });
}

}  // namespace corvanta
