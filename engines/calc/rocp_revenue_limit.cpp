// The revenue limit of a regional occupational center or program, worked through its worksheet
// from line for the LEA that reports the ROC/P's ADA; R-1 is the amount per ADA that
// goes to the districts taking part. CalWORKs ADA (K-1, K-3) counts at Annual only.
#include <memory>
#include <string_view>

#include "engines/calc/calc_frame.h"
#include "engines/calc/calculations.h"
#include "engines/calc/key_selection.h"
#include "engines/calc/shared_routines.h"
#include "engines/interface/convert.h"

namespace corvanta::calc {

namespace {

constexpr int32_t kAnnualPeriod = 3;

// The operating LEA's rows of a ROC/P ADA table for the year and period (all its ROC/Ps).
KeySelection operatingLea(const Recordset& row) {
    KeySelection sel = SelectByKeys(row, {"Period_ID", "Fiscal_Year", "County_ID"});
    sel.andValue("School_ID", Value(0)).and_("School_District_ID", row);
    return sel;
}

// The least of three values; Null when one of them is Null.
Value leastOf(const Value& a, const Value& b, const Value& c) {
    if (a.isNull() || b.isNull() || c.isNull()) return Value::null();
    Value least = a;
    if (b < least) least = b;
    if (c < least) least = c;
    return least;
}

}  // namespace

int16_t CalcRocpRevenueLimit(Recordset& rows, Params*) {
    std::unique_ptr<Recordset> preload, ada, calWorks;
    return RunCalculation(
        rows,
        {.before = {},
         .atEntry =
             [&](CalcScope& scope) {
                 const Recordset& entry = scope.rows();
                 scope.stateParameters();
                 KeySelection rop = SelectByKeys(entry, {"Fiscal_Year", "County_ID"});
                 rop.andValue("School_ID", Value(0)).and_("ROP", entry);
                 preload = Select(scope, "*", "Preload", rop, "SCHOOL_DISTRICT_ID, LEA_TYPE");
                 ada = Select(scope, "sum(EstAnnADA) AS A, sum(CalWorksADAActual) AS B", "rocplocal", operatingLea(entry));
                 calWorks = Select(scope, "*", "rocplocalada", operatingLea(entry), "ROP");
             },
         .eachRow =
             [&](CalcScope& scope) {
                 Recordset& row = scope.rows();
                 Recordset& param = scope.stateParameters();
                 const Value zero{int16_t(0)};
                 auto set = [&](std::string_view f, const Value& v) { row.setValue(f, v); };
                 auto get = [&](std::string_view f) { return row.value(f); };
                 // A guarded division: 0 when the divisor is exactly 0 (a Null divisor divides).
                 auto quotient = [&](const Value& n, const Value& d, int places) {
                     return d == zero ? zero : RoundHalfUp(n / d, places);
                 };
                 auto lesser = [](const Value& a, const Value& b) { return a < b ? a : b; };
                 const bool annual = get("Period_ID") == Value(kAnnualPeriod);

                 set("PriorYearBaseADA", preload->value("PriorYearBaseADA"));
                 set("PriorYearGrowthFunding", preload->value("PriorYearGrowthFunding"));
                 set("PriorYearExcessGrowthFunding", preload->value("PriorYearExcessGrowthFunding"));
                 set("TotalPriorYearGrowthFunding", get("PriorYearGrowthFunding") + get("PriorYearExcessGrowthFunding"));
                 set("StatewideAverageRevenueLimitGrowth", param.value("StatewideAverageRevenueLimitGrowth"));
                 set("PriorYearFundedGrowthADA",
                     quotient(get("TotalPriorYearGrowthFunding"), get("StatewideAverageRevenueLimitGrowth"), 2));
                 set("PriorYearFundedADA", get("PriorYearBaseADA") + get("PriorYearFundedGrowthADA"));
                 set("TotalROCPRevenueReceivedCalWORKSRevenue", preload->value("TotalROCPRevenueReceivedCalWORKSRevenue"));
                 set("PriorYearWeightedAverageBaseRevenueLimitPerADA",
                     quotient(get("TotalROCPRevenueReceivedCalWORKSRevenue"), get("PriorYearFundedADA"), 2));  // B-2
                 set("COLAPerADA", param.value("ROCPRevLtFactor"));                                            // B-3
                 set("BaseRevenueLimit1", RoundHalfUp(get("PriorYearWeightedAverageBaseRevenueLimitPerADA") +
                                                          get("COLAPerADA"), 2));                               // B-4
                 set("EstimatedStatewideAverageRevenueLimitGrowthPerADA", param.value("EstStateRocp"));         // C-1
                 const Value annualAda = ada->value("A");
                 set("EstimatedAnnualADA", annualAda.isNull() ? zero : annualAda);                              // D-1
                 set("ROCPEstAdjFActor", param.value("ROCPEstAdjFActor"));                                      // E-2
                 const Value b2 = get("PriorYearWeightedAverageBaseRevenueLimitPerADA");
                 set("FundableROCPBaseADA",
                     b2 > zero ? RoundHalfUp(get("TotalROCPRevenueReceivedCalWORKSRevenue") * get("ROCPEstAdjFActor") / b2, 2)
                               : zero);                                                                         // E-3
                 set("ROCPBaseADA", lesser(get("FundableROCPBaseADA"), get("EstimatedAnnualADA")));            // E-4
                 set("ROCPGrowthADA", get("EstimatedAnnualADA") - get("ROCPBaseADA"));                           // F-1
                 if (get("ROCPGrowthADA") < zero) set("ROCPGrowthADA", zero);
                 set("GuaranteedMinimumGrowthADA", param.value("GMinGrthADARocp"));                              // G-1
                 set("PriorYearP2Grades9to12ServedByROCP", preload->value("PriorYearP2Grades9to12ServedByROCP"));
                 set("FundedGrowthROCPFactor", param.value("FundedGrowthROCPFactor"));                           // G-3
                 set("TotalPriorYearP2Grades9to12ServedByROCP",
                     RoundHalfUp(get("PriorYearP2Grades9to12ServedByROCP") * get("FundedGrowthROCPFactor"), 0));
                 set("FundedGrowthAllocation", quotient(get("TotalPriorYearP2Grades9to12ServedByROCP"),
                                                        get("EstimatedStatewideAverageRevenueLimitGrowthPerADA"), 2));
                 set("FundDiff", get("GuaranteedMinimumGrowthADA") > get("FundedGrowthAllocation")
                                     ? RoundHalfUp(get("GuaranteedMinimumGrowthADA"), 2)
                                     : RoundHalfUp(get("FundedGrowthAllocation"), 2));                          // G-6
                 set("ActualFundedADA", preload->value("ROCPActFundedADA"));                                   // H-1
                 set("ActualFundedADALessThePriorYearFundedADA", get("ActualFundedADA") - get("PriorYearFundedADA"));
                 if (get("ActualFundedADALessThePriorYearFundedADA") < zero)
                     set("ActualFundedADALessThePriorYearFundedADA", zero);
                 set("TotGrowthADA", get("FundDiff") + get("ActualFundedADALessThePriorYearFundedADA"));        // I-1
                 set("AllowedGrowthADA", lesser(get("ROCPGrowthADA"), get("TotGrowthADA")));                    // I-2
                 set("ExcessGrowthADA", get("ROCPGrowthADA") - get("AllowedGrowthADA"));                        // I-3
                 set("BaseRevenueLimit2", RoundHalfUp(get("BaseRevenueLimit1") * get("ROCPBaseADA"), 0));       // J-1
                 set("FundedGrowthRevenueLimit",
                     RoundHalfUp(get("EstimatedStatewideAverageRevenueLimitGrowthPerADA") * get("AllowedGrowthADA"), 0));
                 set("TotalROCPRevenueLimit1", get("BaseRevenueLimit2") + get("FundedGrowthRevenueLimit"));     // J-3
                 set("ApprovedCalWORKSADA",
                     HasRow(*calWorks) && annual ? calWorks->value("calworksada") : zero);                      // K-1
                 const Value calWorksActual = ada->value("B");
                 set("EstiCalWorks", calWorksActual.isNull() ? zero : calWorksActual);                          // K-2
                 set("CalWORKSAllocation", zero);                                                               // K-3
                 if (annual) {
                     const Value least =
                         leastOf(get("ExcessGrowthADA"), get("ApprovedCalWORKSADA"), get("EstiCalWorks"));
                     if (!least.isNull()) set("CalWORKSAllocation", least);
                 }
                 set("RevLtCalWorkADA", RoundHalfUp(get("BaseRevenueLimit1") * get("CalWORKSAllocation"), 0));  // K-4
                 set("EligExcessADA", get("ExcessGrowthADA") - get("CalWORKSAllocation"));                      // L-1
                 set("RevLtperExcessADA", preload->value("ROCPrevLtExcessGrowthADA"));                         // L-2
                 set("ExcessGrowthRL", get("EligExcessADA") * get("RevLtperExcessADA"));                        // L-3
                 set("ROCPRevLt", get("TotalROCPRevenueLimit1") + get("RevLtCalWorkADA") + get("ExcessGrowthRL"));
                 set("GreaterOfSmallROCPOrTotalROCPRevenueLimit", preload->value("ROCPExcessPYROCPReserve"));  // N-1
                 set("ExcessLocalIncome", preload->value("ROCPExcessTaxes"));                                   // O-1
                 set("EstimatedAmountOfExcessLocalIncomePerADA", preload->value("ROCPExcessLocalIncomeperADA"));
                 set("EntitlementOfExcessLocalIncome", (get("ROCPBaseADA") + get("AllowedGrowthADA")) *
                                                           get("EstimatedAmountOfExcessLocalIncomePerADA"));   // P-2
                 set("ROCPRevenueLimit", get("ROCPRevLt") + get("GreaterOfSmallROCPOrTotalROCPRevenueLimit") +
                                            get("ExcessLocalIncome") + get("EntitlementOfExcessLocalIncome"));
                 set("AmountPerADA", quotient(get("ROCPRevenueLimit"), get("EstimatedAnnualADA"), 10));
             }});
}

}  // namespace corvanta::calc
