// A district's revenue limit: the base revenue limit on its revenue-limit ADA with its necessary
// small school allowances, the add-ons and adjustments of the other district calculations and of
// its revenue-limit input form less the charter adjustment and the class-size penalties, the two
// deficit factors, the unemployment-insurance and continuation revenue less the longer-day, excess
// ROC/P and PERS amounts (the PERS safety amount added): the total revenue limit. Its local revenue
// and its charters' block grants are charged against that total, leaving the state portion.
#include <memory>
#include <string_view>

#include "engines/calc/calc_frame.h"
#include "engines/calc/key_selection.h"
#include "engines/calc/revenue_limit_calculations.h"
#include "engines/calc/row_columns.h"
#include "engines/calc/shared_routines.h"
#include "engines/interface/convert.h"

namespace corvanta::calc {

namespace {

// The revenue-limit ADA outside the necessary small schools, which their allowances pay.
constexpr std::string_view kRevenueLimitAda[] = {"RegChartADA",  "AnnNonPubADA", "ExtAnnNonPubADA", "AnnCommADA",
                                                 "P2CtyCommADA", "P2CtySpEdADA", "CountyOfficeSplClass", "AnnCtyNpsLci",
                                                 "AnnCtyNpsLciExt", "SpEdNpNs56366", "ExtSpEdNpNs56366"};

// The class-size penalty tables, in the order they are read.
constexpr std::string_view kPenaltyTables[] = {"G13Penalty", "G48ClsPenalty", "GKClsPenaltyO31", "GKPenalty"};

}  // namespace

int16_t CalcDistrictRevenueLimit(Recordset& rows, Params*) {
    std::unique_ptr<Recordset> rlAda, meals, pers, bts, limit, adjustments, localRevenue, revCalc, charterAdj;
    KeySelection district;
    Value charterBlockGrants, classSizePenalty;
    return RunCalculation(
        rows,
        {.before = {},
         // Every input is selected by the row current on entry, before the rows are visited.
         .atEntry =
             [&](CalcScope& scope) {
                 Recordset& entry = scope.rows();
                 const KeySelection lea = SelectLea(entry);
                 district = SelectDistrict(entry);
                 scope.stateParameters();
                 rlAda = Select(scope, "*", "BrlSdRlAda", lea);
                 meals = Select(scope, "*", "DistMeals", lea);
                 pers = Select(scope, "*", "PersSfty", lea);
                 bts = Select(scope, "*", "DistBTS", lea);
                 limit = Select(scope, "*", "DistrictLimitK12", lea);
                 adjustments = Select(scope, "*", "RevLtAdj", lea);
                 localRevenue = Select(scope, "*", "DistLoRev", lea);
                 revCalc = Select(scope, "*", "RevCalc", lea);
                 charterBlockGrants = SumOrIntegerZero(*Select(scope, "sum(TotBGR) AS A1", "WsCsBg", district));
                 charterAdj = Select(scope, "*", "CharterRevenueAdj", lea);
                 // A Null penalty is the error (a Decimal of Null) that ends the call before any row.
                 classSizePenalty = Value(Decimal());
                 for (std::string_view table : kPenaltyTables) {
                     auto penalty = Select(scope, "Penalty", table, lea);
                     const Value amount = HasRow(*penalty) ? Value(CDec(penalty->value("Penalty"))) : Value(Decimal());
                     classSizePenalty = classSizePenalty + amount;
                 }
             },
         .eachRow =
             [&](CalcScope& scope) {
                 RowColumns r{scope.rows()};
                 const Value zero = kIntegerZero;
                 r.set("AllCharterDistRevLtAdj", HasRow(*charterAdj) ? NullToZero((*charterAdj)["TotrevLtAdj"]) : zero);
                 if (HasRow(*revCalc)) {
                     r.set("BaseRevLt", NullToZero((*revCalc)["TotBaseRevLt"]));
                     r.set("UnEmpRev", NullToZero((*revCalc)["TotUnEmpRev"]));
                     r.set("NSCHSRev", revCalc->value("NSCHSRev"));
                 } else {
                     for (std::string_view c : {"BaseRevLt", "UnEmpRev", "NSCHSRev"}) r.set(c, zero);
                 }
                 r.set("ClassSizePen", classSizePenalty);
                 Value ada = zero;
                 if (HasRow(*rlAda))
                     for (std::string_view c : kRevenueLimitAda) ada = ada + NullToZero((*rlAda)[c]);
                 r.set("RevLtADA", ada);
                 r.set("TotBaseRevLt", RoundHalfUp(r("RevLtADA") * r("BaseRevLt"), 0));
                 // The greater of the two allowance sums of the district's small schools.
                 const Value allowance1 = SumOrIntegerZero(*Select(scope, "Sum(SsHighAllow1)", "BrlSdNshs", district));
                 const Value allowance = SumOrIntegerZero(*Select(scope, "sum(SsHighAllow)", "BrlSdNshs", district));
                 r.set("AllNSSS", allowance > allowance1 ? allowance : allowance1);
                 r.set("TotBaseRevLtNss", r("TotBaseRevLt") + r("AllNSSS"));
                 r.set("Meals", meals->value("MealsNedy"));  // the meals row is required
                 r.set("OneTimeRevAdj", zero);
                 r.set("SplAdjustment", HasRow(*adjustments) ? NullToZero((*adjustments)["Total"]) : zero);
                 const bool formRow = HasRow(*limit);
                 r.set("RevLtAdj", formRow ? NullToZero((*limit)["OtherRevenueLimitAdjustment"]) : zero);
                 r.set("GainLoss", formRow ? limit->value("InterdistrictAttendanceAgreementsGainOrLoss") : zero);
                 r.set("BTSIncFund", HasRow(*bts) ? NullToZero((*bts)["TotBTS"]) : zero);
                 r.set("RevLtSubtoDeficit", r("SplAdjustment") + r("TotBaseRevLtNss") + r("GainLoss") + r("Meals") +
                                                r("OneTimeRevAdj") + r("RevLtAdj") - r("AllCharterDistRevLtAdj") +
                                                r("BTSIncFund") - r("ClassSizePen"));
                 Recordset& param = scope.stateParameters();  // a year without parameters fails here
                 r.set("DistRevLtDeficitFactor1", param.value("DistRevLtDeficitFactor1"));
                 r.set("RevLtafterDeficit", RoundHalfUp(r("RevLtSubtoDeficit") * r("DistRevLtDeficitFactor1"), 0));
                 r.set("DistRevLtDeficitFactor2", param.value("DistRevLtDeficitFactor2"));
                 r.set("RevLt", RoundHalfUp(r("RevLtafterDeficit") * r("DistRevLtDeficitFactor2"), 0));
                 r.set("LongDayYrPen", formRow ? NullToZero((*limit)["RevenueLimitAdjustmentpursuantLongerDay"]) : zero);
                 r.set("ExcROCPRes", formRow ? NullToZero((*limit)["RevenueLimitAdjustmentpursuantExcessRocp"]) : zero);
                 const bool persRow = HasRow(*pers);
                 r.set("PERSAdj", persRow ? NullToZero((*pers)["PersTotPersAdj"]) : zero);
                 r.set("PERSSchlSaf", persRow ? NullToZero((*pers)["SftyTotPersAdj"]) : zero);
                 r.set("TotRevLt", r("RevLt") + r("UnEmpRev") + r("NSCHSRev") - r("LongDayYrPen") - r("ExcROCPRes") -
                                       r("PERSAdj") + r("PERSSchlSaf"));
                 r.set("LocRev", HasRow(*localRevenue) ? localRevenue->value("TotLocRev") : zero);
                 r.set("TotChartBGFund", charterBlockGrants);
                 r.set("StPortRevLt", r("TotRevLt") - r("LocRev") - r("TotChartBGFund"));
                 if (r("StPortRevLt") < zero) r.set("StPortRevLt", zero);
             }});
}

}  // namespace corvanta::calc
