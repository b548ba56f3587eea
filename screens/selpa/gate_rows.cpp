#include "screens/selpa/gate_rows.h"

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/data_access.h"

namespace corvanta::screens {

namespace {
constexpr int32_t kGateRowsCountyOfficeGroup = 2;
}

bool countyOfficeOnOwnData() {
    const GlobalParam& g = app().gGlobalParam;
    return g.LogonUserGroup == kGateRowsCountyOfficeGroup && g.UserGroup == kGateRowsCountyOfficeGroup;
}

std::unique_ptr<Recordset> gateFormRows(const GlobalParam& g, bool countyOffice) {
    if (countyOffice)
        return DataAccess().GetRecordset(
            "select * from Gate where County_id = ? and School_District_id = ? and SCHOOL_ID = 0 and Fiscal_Year = ? "
            "and period_id = ? union select * from Gate where County_id = ? and SCHOOL_ID <> 0 and Fiscal_Year = ? "
            "and period_id = ?",
            gConnectString(), gAdoUtils().connection(), false,
            {Value(g.CountyID), Value(g.DistrictID), Value(g.ReportYear), Value(g.ReportPeriod), Value(g.CountyID),
             Value(g.ReportYear), Value(g.ReportPeriod)});
    return DataAccess().GetRecordset(
        "select * from Gate where County_id = ? and School_District_id = ? and Fiscal_Year = ? and period_id = ?",
        gConnectString(), gAdoUtils().connection(), false,
        {Value(g.CountyID), Value(g.DistrictID), Value(g.ReportYear), Value(g.ReportPeriod)});
}

void deleteCountyCharterRows(const GlobalParam& g) {
    DataAccess().ExecuteQuery(
        "delete from Gate where Fiscal_Year = ? and County_id = ? and SCHOOL_ID <> 0 and period_id = ?",
        gConnectString(), gAdoUtils().connection(), {Value(g.ReportYear), Value(g.CountyID), Value(g.ReportPeriod)});
}

}  // namespace corvanta::screens
