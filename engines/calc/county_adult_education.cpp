// A county office's adult education revenue: its adult education ADA, held to the ADA that its
// prior-year entitlement funds (the entitlement by the state's estimated adjustment factor, over
// the prior-year rate per ADA), paid at the year's rate per ADA.
#include <memory>

#include "engines/calc/calc_frame.h"
#include "engines/calc/key_selection.h"
#include "engines/calc/revenue_limit_calculations.h"
#include "engines/calc/row_columns.h"
#include "engines/interface/convert.h"

namespace corvanta::calc {

int16_t CalcCountyAdultEducation(Recordset& rows, Params*) {
    std::unique_ptr<Recordset> preload, adultAda;
    return RunCalculation(
        rows, {.before =
                   [&](CalcScope& scope) {
                       const KeySelection lea = SelectLea(scope.rows());
                       scope.stateParameters();
                       preload = Select(scope, "*", "Preload", SelectPreload(scope.rows(), 2));
                       adultAda = Select(scope, "sum(ADA) AS AdultEDBlk", "AeCoe", lea);
                   },
               .eachRow =
                   [&](CalcScope& scope) {
                       RowColumns r{scope.rows()};
                       Recordset& param = scope.stateParameters();
                       r.set("AdultEdRate", param.value("AdultEdRate"));
                       r.set("PyAdltEdEntit", preload->value("PYAdultEntitlement"));
                       r.set("EstAdjFactor", param.value("EstAdjFActor"));
                       r.set("PyAdltEdRate", param.value("PYAdultEdRate"));
                       r.set("AdultEdADA", SumOrIntegerZero(*adultAda));
                       // A prior-year rate of 0 is the division by zero that ends the call.
                       r.set("FundAdltCapAda", RoundHalfUp((r("PyAdltEdEntit") * r("EstAdjFactor")) / r("PyAdltEdRate"), 2));
                       r.set("FundedAdltAda", r("FundAdltCapAda") < r("AdultEdADA") ? r("FundAdltCapAda") : r("AdultEdADA"));
                       r.set("AdultEdRev", r("FundedAdltAda") * r("AdultEdRate"));
                   }});
}

}  // namespace corvanta::calc
