// The revenue of one new necessary small continuation high school: the foundation program amount
// that its ADA and teachers earn, less its ADA at the year's foundation factor, at the cumulative
// cost-of-living factor.
#include <memory>
#include <string_view>

#include "engines/calc/bound_keys.h"
#include "engines/calc/calc_frame.h"
#include "engines/calc/revenue_limit_calculations.h"
#include "engines/calc/small_school_tables.h"
#include "engines/interface/convert.h"

namespace corvanta::calc {

namespace {

// The largest ADA that the foundation program pays.
const Value kMostAda{286.49};

}  // namespace

int16_t CalcNecessarySmallContinuationHighSchool(Recordset& rows, Params*) {
    std::unique_ptr<Recordset> entry;
    return RunCalculation(
        rows,
        {.before =
             [&](CalcScope& scope) {
                 scope.stateParameters();
                 entry = QueryWhere(scope, "SELECT * FROM BRL_SD_NSCHS_ADA", BindKey(scope.rows(), KeyOf::Full));
             },
         .eachRow =
             [&](CalcScope& scope) {
                 Recordset& row = scope.rows();
                 Recordset& param = scope.stateParameters();
                 auto set = [&row](std::string_view column, const Value& v) { row.setValue(column, v); };
                 auto at = [&row](std::string_view column) { return row.value(column); };

                 // Without the school's entry row the first read fails: nothing is written.
                 set("DateApp", entry->value("DATERAPPROVED"));
                 set("ADAContHighSchl", entry->value("HIGH_ADA"));
                 set("FTECertified", entry->value("NumberOfTeacher"));
                 set("ContFoundPgmAmt", kIntegerZero);
                 set("ContFoundPgmAmt",
                     SettleAllowance(ContinuationFoundationProgram(), at("ADAContHighSchl"), at("FTECertified")));
                 if (at("ADAContHighSchl") > kMostAda) set("ContFoundPgmAmt", kIntegerZero);
                 set("FoundFactor", param.value("FoundFactor"));
                 set("ContFound", at("FoundFactor") * at("ADAContHighSchl"));
                 if (at("ContFoundPgmAmt") == kIntegerZero) {
                     set("NewContFound", kIntegerZero);
                 } else {
                     set("NewContFound", at("ContFoundPgmAmt") - at("ContFound"));
                     if (at("NewContFound") < kIntegerZero) set("NewContFound", kIntegerZero);
                 }
                 set("CumCOLA", param.value("CumCOLA"));
                 set("TotNSCHSRev", at("NewContFound") * at("CumCOLA"));
             }});
}

}  // namespace corvanta::calc
