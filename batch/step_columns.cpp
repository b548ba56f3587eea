// The columns some result tables need that the engine does not look up itself: the names of a
// ROC/P, its district and high school, a small school's name, and the ADA totals of the small
// ROC/P allocation. Stored before the engine runs (inside the step's transaction).
#include "batch/step_columns.h"

#include "batch/sequences.h"
#include "core/ado_utils.h"
#include "core/app_state.h"
#include "engines/interface/convert.h"
#include "engines/interface/recordset.h"

namespace corvanta::batch {

namespace {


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
    const Value year(windowContext.ReportYear), period(windowContext.ReportPeriod), county(g.CountyID);
    const BoundSql tail{" and FISCAL_YEAR = ? AND COUNTY_ID = ?  And PERIOD_ID =  ?", {year, county, period}};
    switch (a.Intfrmno) {
    case 33: {
        set(rs, "ROPNAME", Value(a.RocpName));
        auto rocp = openQuery({"SELECT * from qel_leas WHERE  school_district_id = ? and lea_type = 6 and FISCAL_YEAR =?",
                               {Value(a.lngRocp), year}});
        // A ROC/P without its directory row counts as a district ROC/P: its ADA is the districts'.
        const bool countyRocp = !rocp->eof() && !rocp->value("rocp_type").isNull() && CLng(rocp->value("rocp_type")) == 1;
        BoundSql ada{countyRocp ? "select sum(ROCPElementary+ROCPHigh) as Tot from attcoe where school_district_id = ?"
                                : "select sum(ELEM_REG_OCCU_ADA+HIGH_REG_OCCU_ADA) As Tot from att_sd where "
                                  "school_district_id = ?",
                     {Value(a.lngDistId)}};
        auto adaRows = openQuery(ada += tail);
        set(rs, "EstAnnADA", sumOf(*adaRows, "Tot"));
        auto totals = openQuery(
            {"select sum(ConcurrentlyEnrolledAnnualROPADAInTheSmallSchool) As Tot1,sum(ProratedSmallROPServiceAllocation) "
             "as tot2,sum(EstimatedAnnualConcurrentlyEnrolledROPADAInTheSchool) as tot3  from RocpAllSmallSchl where "
             "FISCAL_YEAR = ? and school_district_id = ? and rop = ? and  COUNTY_ID = ?  And PERIOD_ID =  ?",
             {year, Value(a.lngDistId), Value(a.lngRocp), county, period}});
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
        auto name = openQuery({"SELECT school_name from qel_leas where lea_type = 4 and stat_type = 'OPEN' and charter_id = 'N' "
                               "and school_id = ? and FISCAL_YEAR = ? AND COUNTY_ID = ?",
                               {Value(a.lngSchoolId), year, county}});
        if (name->recordCount() > 0) set(rs, "school_name", name->value("school_name"));
        return true;
    }
    default: return false;
    }
}

}  // namespace corvanta::batch
