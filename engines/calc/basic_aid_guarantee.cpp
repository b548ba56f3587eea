// A district's basic aid guarantee adjustment: the shortfall of the state portion of its revenue
// limit against the basic aid it is guaranteed, the greater of the guarantee per ADA on its total
// ADA and the year's minimum guarantee.
#include <memory>
#include <string_view>

#include "engines/calc/calc_frame.h"
#include "engines/calc/key_selection.h"
#include "engines/calc/revenue_limit_calculations.h"
#include "engines/calc/row_columns.h"
#include "engines/interface/convert.h"

namespace corvanta::calc {

namespace {

// The revenue-limit ADA beyond the small schools and the regular and charter ADA, added in this order.
constexpr std::string_view kFurtherAda[] = {"AnnNonPubADA", "ExtAnnNonPubADA", "AnnCommADA",     "P2CtySpEdADA",
                                            "CountyOfficeSplClass", "P2CtyCommADA", "AnnCtyNpsLci", "AnnCtyNpsLciExt",
                                            "SpEdNpNs56366", "ExtSpEdNpNs56366"};

}  // namespace

int16_t CalcBasicAidGuaranteeAdjustment(Recordset& rows, Params*) {
    std::unique_ptr<Recordset> revenueLimit, rlAda;
    return RunCalculation(
        rows, {.before =
                   [&](CalcScope& scope) {
                       const KeySelection lea = SelectLea(scope.rows());
                       scope.stateParameters();
                       revenueLimit = Select(scope, "*", "DistRevLt", lea);
                       rlAda = Select(scope, "*", "BrlSdRlAda", lea);
                   },
               .eachRow =
                   [&](CalcScope& scope) {
                       RowColumns r{scope.rows()};
                       const Value zero = kIntegerZero;
                       r.set("TotStAidPort", HasRow(*revenueLimit) ? revenueLimit->value("StPortRevLt") : zero);
                       // Without a revenue-limit ADA row the row keeps the TotalADA it holds.
                       if (HasRow(*rlAda)) {
                           Value further = rlAda->value(kFurtherAda[0]);
                           for (size_t i = 1; i < std::size(kFurtherAda); ++i) further = further + rlAda->value(kFurtherAda[i]);
                           r.set("TotalADA", (rlAda->value("ElemAda1") + rlAda->value("HighADA1")) + rlAda->value("RegChartADA") + further);
                       }
                       Recordset& param = scope.stateParameters();
                       r.set("BasicAidFactor", param.value("BasicAidFactor"));
                       r.set("BaAidGuarantee", RoundHalfUp(r("BasicAidFactor") * r("TotalADA"), 0));
                       r.set("BAMinGuarantee", param.value("StAidBfAdjFactor"));
                       r.set("AllowAdjust", r("BaAidGuarantee") > r("BAMinGuarantee") ? r("BaAidGuarantee") : r("BAMinGuarantee"));
                       r.set("BAdj", r("TotStAidPort") > r("AllowAdjust") ? zero : r("AllowAdjust"));
                       r.set("TotBAGAdj", r("BAdj") > zero ? r("AllowAdjust") - r("TotStAidPort") : zero);
                   }});
}

}  // namespace corvanta::calc
