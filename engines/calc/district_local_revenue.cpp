// A district's local revenue: its local property tax (the caller's figure, else the county's tax
// form), its miscellaneous funds and community redevelopment funds, less the in-lieu property tax
// that its block-grant charters' P-2 ADA would take at the district's tax per ADA, net of the
// charters' own adjusted in-lieu taxes.
#include <memory>
#include <span>
#include <string_view>

#include "engines/calc/calc_frame.h"
#include "engines/calc/key_selection.h"
#include "engines/calc/revenue_limit_calculations.h"
#include "engines/calc/row_columns.h"
#include "engines/calc/shared_routines.h"
#include "engines/interface/convert.h"
#include "engines/interface/vb_error.h"

namespace corvanta::calc {

namespace {


// The ADA of the district's pupils served by non-public schools, community schools and the county
// office, as the revenue-limit ADA gives it.
constexpr std::string_view kCountyServedAda[] = {"AnnNonPubADA",  "ExtAnnNonPubADA", "AnnCommADA",   "P2CtySpEdADA",
                                                 "CountyOfficeSplClass", "P2CtyCommADA", "AnnCtyNpsLci", "AnnCtyNpsLciExt",
                                                 "SpEdNpNs56366", "ExtSpEdNpNs56366"};
// The block-grant charter ADA counted for the district, then its regular ADA with charters.
constexpr std::string_view kDistrictCharterAda[] = {"ADABgEhs", "ADABgUNRes", "ADABgCounty",
                                                    "P2CharterADAfundedthruBGnotSubmitted", "RegChartADA"};

Value sumOf(const Recordset& rs, std::span<const std::string_view> columns) {
    Value total = rs.value(columns.front());
    for (std::string_view c : columns.subspan(1)) total = total + rs.value(c);
    return total;
}

// The first Total of a county tax form for the row's district as district of residence, or 0.
Value residentTotal(CalcScope& scope, const Recordset& row, std::string_view table, std::string_view condition) {
    KeySelection sel = SelectByKeys(row, {"Fiscal_Year", "County_ID", "Period_ID"});
    sel.and_("Res_School_District_ID", row, "School_District_ID");
    sel.where += condition;
    auto rs = Select(scope, "Total", table, sel, "SCHOOL_DISTRICT_ID, SCHOOL_ID, RES_COUNTY_ID");
    return HasRow(*rs) ? rs->value("Total") : kIntegerZero;
}

}  // namespace

int16_t CalcDistrictLocalRevenue(Recordset& rows, Params* params) {
    // Read before the trap, even for no rows: without it the call fails to the caller.
    if (!params) throw VbError(vberr::ObjectNotSet, "Object variable or With block variable not set");
    const Value localPropertyTax = params->Item("LocalPropertyTax");

    std::unique_ptr<Recordset> limit, rlAda, preload;
    Value charterAdjustedInLieu, districtCharterAda, charterP2Ada;
    return RunCalculation(
        rows,
        {.before =
             [&](CalcScope& scope) {
                 Recordset& first = scope.rows();
                 const KeySelection lea = SelectLea(first);
                 const KeySelection district = SelectDistrict(first);
                 limit = Select(scope, "*", "DistrictLimitK12", lea);
                 rlAda = Select(scope, "*", "BrlSdRlAda", lea);
                 preload = Select(scope, "*", "Preload", SelectPreload(first, 3));
                 // The adjusted in-lieu taxes of the district's charters of both block grants.
                 charterAdjustedInLieu = SumOrIntegerZero(*Select(scope, "sum(AdjustedInlieu) AS A", "WsCsBg", district)) +
                                         SumOrIntegerZero(*Select(scope, "sum(AdjustedInlieu) AS A", "BlkFundEhs", district));
                 districtCharterAda = Value(Decimal());
                 charterP2Ada = Value(Decimal());
                 if (HasRow(*rlAda)) {
                     const Value countyServed = sumOf(*rlAda, kCountyServedAda);
                     const Value smallSchools = rlAda->value("ElemAda1") + rlAda->value("HighADA1");
                     districtCharterAda = sumOf(*rlAda, kDistrictCharterAda) + countyServed + smallSchools;
                     charterP2Ada = rlAda->value("TotP2CharterSchlADA");
                 }
             },
         .eachRow =
             [&](CalcScope& scope) {
                 Recordset& row = scope.rows();
                 RowColumns r{row};
                 const Value zero = kIntegerZero;
                 // Taken as a number: a text that is none is the type mismatch that ends the call.
                 if (!localPropertyTax.isNull() && CDbl(localPropertyTax) > 0)
                     r.set("LoPropTax", localPropertyTax);
                 else
                     r.set("LoPropTax", residentTotal(scope, row, "Tax", " AND TaxType = 1"));
                 if (r("Period_ID") == Value(kAnnual))
                     r.set("MiscFund", residentTotal(scope, row, "TaxMisc", ""));
                 else
                     r.set("MiscFund", preload->value("MiscTax"));  // the district's Preload row is required
                 r.set("CommReFund", limit->eof() ? Value(Decimal()) : limit->value("CommunityRedevelopmentFund"));
                 r.set("LocSubTotal", r("LoPropTax") + r("MiscFund") + r("CommReFund"));
                 r.set("TotalDistChartADA", districtCharterAda);
                 r.set("TaxPerADA", r("TotalDistChartADA") > zero ? RoundHalfUp(r("LoPropTax") / r("TotalDistChartADA"), 2) : zero);
                 r.set("TotalP2BlockGrantCharterADA", charterP2Ada);
                 r.set("CharterInLieu", RoundHalfUp(r("TaxPerADA") * r("TotalP2BlockGrantCharterADA"), 0));
                 r.set("AdjCharterInLieu", charterAdjustedInLieu);
                 r.set("Total", r("CharterInLieu") - r("AdjCharterInLieu"));
                 r.set("TotLocRev", r("LocSubTotal") - r("Total"));
             }});
}

}  // namespace corvanta::calc
