/*
 * Each total is a single query, run afresh on every call: the public function supplies its columns
 * joined by plus signs, and the shared helper has the database add them up.
 */
#include "core/district_ada.h"

#include <string>

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "engines/interface/convert.h"
#include "engines/interface/database.h"

namespace corvanta {

namespace {

// The sum of the listed lines of the district's attendance row; Null (a Null line) or no row gives 0.
double districtAda(const char* sum) {
    const GlobalParam& g = app().gGlobalParam;
    // The column list becomes part of the statement's text, because a bound parameter can stand
    // for a value but not for a column name. The four keys are bound in the order of the question
    // marks.
    auto rs = gAdoUtils().Conn().query(std::string("select (") + sum +
                                           ") as TOT_ADA from att_sd where fiscal_year = ? and county_id = ? and "
                                           "period_id = ? and school_district_id = ?",
                                       {Value(g.ReportYear), Value(g.CountyID), Value(g.ReportPeriod), Value(g.DistrictID)});
    if (rs->eof()) return 0;
    const Value v = rs->value("TOT_ADA");
    // Lines of 120.5 and Null give 0 here, not 120.5.
    return v.isNull() ? 0.0 : CDbl(v);
}

}  // namespace

double GetDistrictElemADASQL() {
    return districtAda("ELEM_REGSCHL_KINDER+ELEM_REGSCHL_GRADE1TO3+ELEM_REGSCHL_GRADE4TO6+ELEM_REGSCHL_GRADE7TO8+"
                       "ELEM_REGSCHL_OPP+ELEM_REGSCHL_HOME+ELEM_SP_EDU_SP_DAY_CLASS+ELEM_EXT_YEAR_SP_EDU_DAY_CLASS");
}

double GetDistrictHighADASQL() {
    return districtAda("HIGH_REGSCHL_GRADE9TO12+HIGH_REGSCHL_OPP+HIGH_REGSCHL_HOME+HIGH_SP_EDU_SP_DAY_CLASS+"
                       "HIGH_EXT_YEAR_SP_EDU_DAY_CLASS");
}

}  // namespace corvanta
