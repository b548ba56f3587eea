/*
 * Adds missing form status rows through a single insert-select whose filter is built at run time.
 * statusRowSelections maps the logon group to category and flag-column pairs, and
 * InitializeFormsStatus turns them into an or-list, binding the values by position. No state is
 * kept between calls; the inputs are the passed context and the shared connection.
 */
#include "mainwin/forms_status_rows.h"

#include <QCoreApplication>

#include "core/ado_utils.h"
#include "core/error_handler.h"

namespace corvanta {

namespace {

// The logon group of a charter school, and the district codes of county offices' charter schools.
constexpr int32_t kCharterSchoolGroup = 4;
constexpr const char* kCountyOfficeDistrictPrefix = "10";

}  // namespace

std::vector<CatalogueSelection> statusRowSelections(const GlobalParam& g, bool charterAttendanceChecked) {
    switch (g.LogonUserGroup) {
        case 2:  // county office
            return {{"A", "COE"}, {"A", "SCHD"}, {"CA", "COE"}, {"R", "COE"}, {"R", "SCHD"}, {"T", "COE"}, {"S", "SELPA"}};
        case 7:  // county auditor
            return {{"T", "COE"}};
        case 3:  // school district
            return {{"A", "SCHD"}, {"R", "SCHD"}, {"CA", "CHARTER"}, {"S", "SELPA"}};
        case 5:  // SELPA
            return {{"S", "SELPA"}};
        case kCharterSchoolGroup:
            if (!charterAttendanceChecked) return {};
            // rfind with position 0 matches only at the start of the decimal text: 1012 gives COE,
            // 2101 gives CHARTER.
            return {{"CA", std::to_string(g.DistrictID).rfind(kCountyOfficeDistrictPrefix, 0) == 0 ? "COE" : "CHARTER"}};
        default:
            return {};
    }
}

int InitializeFormsStatus(const GlobalParam& g, bool charterAttendanceChecked) {
    // Assigned only after the insert returns, so it stays 0 when there is no selection or the
    // statement fails.
    int added = 0;
    Trap t("frmMain", "Initialize_Forms_status");
    t.step([] { QCoreApplication::processEvents(); });
    t.step([&] {
        const auto selections = statusRowSelections(g, charterAttendanceChecked);
        // With no selection the condition would be a lone closing bracket; this return leaves only
        // the current step.
        if (selections.empty()) return;
        const std::vector<Value> key{Value(g.ReportYear), Value(g.ReportPeriod), Value(g.CountyID), Value(g.DistrictID),
                                     Value(g.SchoolId)};
        // The order must follow the question marks: five key values for the new row, one category
        // per selection, the period pattern, then the key again for the not-exists test. Two
        // selections give 5 + 2 + 1 + 5 = 13 values.
        std::vector<Value> params = key;
        std::string which;
        for (const auto& s : selections) {
            // The flag column comes from the table above, never from outside.
            which += which.empty() ? "(" : " or ";
            which += "(f.CATEGORY = ? and f." + s.flagColumn + " = 'Y')";
            params.push_back(Value(s.category));
        }
        // The brackets make the period and not-exists tests apply to every alternative, since
        // "and" binds tighter than "or".
        which += ")";
        params.push_back(Value("%" + g.PeriodText + "%"));
        params.insert(params.end(), key.begin(), key.end());
        // A form that several selections list gets one row.
        added = gAdoUtils().Conn().execute(
            "insert into LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FORM_NO, "
            "PY_FORMS_CORRECTED, PY_REASON_CODE) "
            "select distinct ?, ?, ?, ?, ?, f.FORM_NO, 'No', 0 from KVR_TOLV_FORMS f where " + which +
                " and f.REPORTING_PERIOD like ? and not exists (select 1 from LEA_FORMS_STATUS s where s.FORM_NO = f.FORM_NO "
                "and s.FISCAL_YEAR = ? and s.PERIOD_ID = ? and s.COUNTY_ID = ? and s.SCHOOL_DISTRICT_ID = ? and s.SCHOOL_ID = ?)",
            params);
    });
    t.step([] { QCoreApplication::processEvents(); });
    return added;
}

}  // namespace corvanta
