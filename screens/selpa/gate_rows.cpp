/*
 * Decides who answers for a county's charter rows, reads the rows behind the GATE form's key and
 * deletes the charter ones, with bound parameters on the shared connection.
 */
#include "screens/selpa/gate_rows.h"

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/data_access.h"
#include "core/gate_form_rows.h"

namespace corvanta::screens {

namespace {
constexpr int32_t kGateRowsCountyOfficeGroup = 2;
}

bool countyOfficeOnOwnData() {
    const GlobalParam& g = app().gGlobalParam;
    return g.LogonUserGroup == kGateRowsCountyOfficeGroup && g.UserGroup == kGateRowsCountyOfficeGroup;
}

std::unique_ptr<Recordset> gateFormRows(const GlobalParam& g, bool countyOffice) {
    const BoundSql where = gateFormCondition(g.CountyID, g.DistrictID, g.ReportYear, g.ReportPeriod, countyOffice);
    return DataAccess().GetRecordset("select * from Gate" + where.text, gConnectString(), gAdoUtils().connection(), false,
                                     where.params);
}

void deleteCountyCharterRows(const GlobalParam& g) {
    // The test SCHOOL_ID <> 0 spares the county office's own row, which is stored under school 0;
    // a county without charter rows simply matches nothing.
    DataAccess().ExecuteQuery(
        "delete from Gate where Fiscal_Year = ? and County_id = ? and SCHOOL_ID <> 0 and period_id = ?",
        gConnectString(), gAdoUtils().connection(), {Value(g.ReportYear), Value(g.CountyID), Value(g.ReportPeriod)});
}

}  // namespace corvanta::screens
