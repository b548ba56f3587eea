// The columns some result tables need that the engine does not look up itself: the names of a
// ROC/P, its district and high school, a small school's name, and the ADA totals of the small
// ROC/P allocation. Stored before the engine runs (inside the step's transaction).
#include "batch/step_columns.h"

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/data_access.h"
#include "engines/interface/convert.h"
#include "engines/interface/recordset.h"

namespace corvanta::batch {

namespace {


std::unique_ptr<Recordset> lookup(const std::string& sql) {
    DataAccess da;
    return da.GetRecordset(sql, gConnectString(), gAdoUtils().connection());
}

// A sum of the first row; 0 when nothing was summed.
Value sumOf(Recordset& rs, const char* column) {
    if (rs.eof()) return Value(0.0);
    const Value v = rs.value(column);
    return v.isNull() ? Value(0.0) : v;
}

void set(Recordset& rs, const char* column, const Value& v) {
    if (rs.hasField(column)) rs.setValue(column, v);
}

}  // namespace

bool setStepColumns(Recordset& rs, const StepArgs& a, const GlobalParam& windowContext) {
    const GlobalParam& g = app().gGlobalParam;
    const std::string year = std::to_string(windowContext.ReportYear), period = std::to_string(windowContext.ReportPeriod);
    const std::string tail = " and FISCAL_YEAR = " + year + " AND COUNTY_ID = " + std::to_string(g.CountyID) +
                             "  And PERIOD_ID =  " + period;
    switch (a.Intfrmno) {
    case 33: {
        set(rs, "ROPNAME", Value(a.RocpName));
        auto rocp = lookup("SELECT * from qel_leas WHERE  school_district_id = " + std::to_string(a.lngRocp) +
                           " and lea_type = 6 and FISCAL_YEAR =" + year);
        // A ROC/P without its directory row counts as a district ROC/P: its ADA is the districts'.
        const bool countyRocp = !rocp->eof() && !rocp->value("rocp_type").isNull() && CLng(rocp->value("rocp_type")) == 1;
        auto ada = lookup(countyRocp ? "select sum(ROCPElementary+ROCPHigh) as Tot from attcoe where school_district_id = " +
                                           std::to_string(a.lngDistId) + tail
                                     : "select sum(ELEM_REG_OCCU_ADA+HIGH_REG_OCCU_ADA) As Tot from att_sd where "
                                       "school_district_id = " + std::to_string(a.lngDistId) + tail);
        set(rs, "EstAnnADA", sumOf(*ada, "Tot"));
        auto totals = lookup(
            "select sum(ConcurrentlyEnrolledAnnualROPADAInTheSmallSchool) As Tot1,sum(ProratedSmallROPServiceAllocation) "
            "as tot2,sum(EstimatedAnnualConcurrentlyEnrolledROPADAInTheSchool) as tot3  from RocpAllSmallSchl where "
            "FISCAL_YEAR = " + year + " and school_district_id = " + std::to_string(a.lngDistId) + " and rop = " + std::to_string(a.lngRocp) +
            " and  COUNTY_ID = " + std::to_string(g.CountyID) + "  And PERIOD_ID =  " + period);
        set(rs, "CYROCPADASS", sumOf(*totals, "Tot1"));
        set(rs, "TotAnnROCPADA", sumOf(*totals, "tot2"));
        set(rs, "TotSmallHighSchlAll", sumOf(*totals, "tot3"));
        return true;
    }
    case 31:
        set(rs, "ROPNAME", Value(a.RocpName));
        set(rs, "ROPDISTNAME", Value(a.RocpDistName));
        return true;
    case 36:
        set(rs, "ROPNAME", Value(a.RocpName));
        set(rs, "ROPDISTNAME", Value(a.RocpDistName));
        set(rs, "ROPSCHOOL", Value(a.RocpSchoolName));
        return true;
    case 64:
    case 66: {
        auto name = lookup("SELECT school_name from qel_leas where lea_type = 4 and stat_type = 'OPEN' and charter_id = 'N' "
                           "and school_id = " + std::to_string(a.lngSchoolId) + " and FISCAL_YEAR = " + year +
                           " AND COUNTY_ID = " + std::to_string(g.CountyID));
        if (name->recordCount() > 0) set(rs, "school_name", name->value("school_name"));
        return true;
    }
    default: return false;
    }
}

}  // namespace corvanta::batch
