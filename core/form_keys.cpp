/*
 * Builds the condition and the sort order that a form's rows are read with. The condition grows
 * from county to district to school and stops early for some user groups.
 */
#include "core/form_keys.h"

#include "core/error_handler.h"
#include "core/table_cols.h"

namespace corvanta {

BoundSql GetWhereClause(const GlobalParam& gp) {
    BoundSql clause;
    trap("modMain", "GetWhereClause", [&] {
        clause = {" Where PERIOD_ID = ? and FISCAL_YEAR = ? and COUNTY_ID = ?",
                  {Value(gp.ReportPeriod), Value(gp.ReportYear), Value(gp.CountyID)}};
        // A county office or auditor sees the whole county; a district user on its district the district.
        if (gp.LogonUserGroup == 2 || gp.LogonUserGroup == 7) return;
        // Text and value are added together, so marks and bindings stay in step: a LogonUserGroup
        // of 4 ends with five of each.
        clause += {" and SCHOOL_DISTRICT_ID = ?", {Value(gp.DistrictID)}};
        if (gp.LogonUserGroup == 3 && gp.UserGroup == 3) return;
        clause += {" and SCHOOL_ID = ?", {Value(gp.SchoolId)}};
    });
    return clause;
}

std::string GetSortOrder(const GlobalParam& gp, const std::string& table) {
    std::string clause;
    trap("modMain", "GetSortOrder", [&] {
        const MyCollection keys = TableCols().getPKeys(table.empty() ? gp.formname : table);
        if (keys.Count() > 0) clause = " Order by " + keys.Join(", ");
    });
    return clause;
}

}  // namespace corvanta
