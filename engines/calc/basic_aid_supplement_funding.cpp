// Basic aid supplemental funding of a district: its state aid without and with the in-lieu
// property taxes it passes to charter schools. A district with no positive state aid of its own
// but positive state aid with the in-lieu taxes gets the share Ratio of the supplemental charter
// amount computed for it.
#include <memory>
#include <string_view>

#include "engines/calc/calc_frame.h"
#include "engines/calc/calculations.h"
#include "engines/calc/key_selection.h"
#include "engines/calc/shared_routines.h"
#include "engines/interface/convert.h"

namespace corvanta::calc {

int16_t CalcBasicAidSupplementFunding(Recordset& rows, Params*) {
    std::unique_ptr<Recordset> revenueLimit, localRevenue, supplement;
    bool hasRevenueLimit = false;
    return RunCalculation(
        rows,
        {.before = {},
         .atEntry =
             [&](CalcScope& scope) {
                 const KeySelection lea = SelectLea(scope.rows());
                 revenueLimit = Select(scope, "*", "DistRevLt", lea);
                 hasRevenueLimit = HasRow(*revenueLimit);
                 localRevenue = Select(scope, "*", "DistLoRev", lea);
                 supplement = Select(scope, "sum(BasicAidChoiceRevenue) AS MyBasicAidAmount", "BasicAidSupplementCalculation", lea);
             },
         .eachRow =
             [&](CalcScope& scope) {
                 Recordset& row = scope.rows();
                 const Value zero{int16_t(0)};
                 auto set = [&](std::string_view f, const Value& v) { row.setValue(f, v); };
                 auto get = [&](std::string_view f) { return row.value(f); };

                 set("TotalRev", hasRevenueLimit ? revenueLimit->value("TotRevLt") - revenueLimit->value("TotChartBGFund")
                                                 : zero);
                 // The local tax counts only beside a revenue limit; without a local revenue row the
                 // read is the error that ends the call.
                 set("LocTax", hasRevenueLimit ? localRevenue->value("LoPropTax") : zero);
                 set("StateAidwithoutCharter", get("TotalRev") - get("LocTax"));
                 set("InLieuTax", localRevenue->value("Total"));
                 set("StateAidwithCharter", get("StateAidwithoutCharter") + get("InLieuTax"));
                 const Value without = get("StateAidwithoutCharter");
                 if (!(without != zero) || get("InLieuTax") == zero) set("Ratio", zero);
                 else set("Ratio", RoundHalfUp((without < zero ? -without : without) / get("InLieuTax"), 4));
                 const Value amount = HasRow(*supplement) ? supplement->value("MyBasicAidAmount") : Value::null();
                 set("BasicAidCalcAmt", amount.isNull() ? zero : amount);
                 if (get("StateAidwithoutCharter") > zero || get("StateAidwithCharter") <= zero) set("AdjCalc", zero);
                 else set("AdjCalc", RoundHalfUp(get("BasicAidCalcAmt") * get("Ratio"), 0));
             }});
}

}  // namespace corvanta::calc
