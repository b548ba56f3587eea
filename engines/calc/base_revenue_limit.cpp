// A district's base revenue limit: last year's base per ADA with this year's inflation for the
// district's type, unemployment-insurance and continuation high school revenue, the reductions per
// ADA, the total base revenue limit (the ADA outside the necessary small schools at the base per
// ADA, plus those schools' allowances) and the revenue limit per ADA after the two deficit factors.
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engines/calc/bound_keys.h"
#include "engines/calc/calc_frame.h"
#include "engines/calc/revenue_limit_calculations.h"
#include "engines/calc/shared_routines.h"
#include "engines/interface/convert.h"

namespace corvanta::calc {

namespace {


// The revenue-limit ADA columns that the base amount pays; the small schools' ADA (the last two of
// the thirteen) is paid by their allowances.
constexpr std::string_view kPaidAda[] = {"RegChartADA",  "AnnNonPubADA", "ExtAnnNonPubADA", "AnnCommADA",
                                         "P2CtyCommADA", "P2CtySpEdADA", "CountyOfficeSplClass", "AnnCtyNpsLci",
                                         "AnnCtyNpsLciExt", "SpEdNpNs56366", "ExtSpEdNpNs56366"};
constexpr std::string_view kSmallSchoolAda[] = {"ElemAda", "HighADA"};

// The inflation column of Param for each district type, matched exactly, case included.
constexpr std::pair<std::string_view, std::string_view> kInflationByType[] = {
    {"UNIFIED", "UnifInflation"}, {"ELEMENTARY", "ElemInflation"}, {"HIGH", "HighInflation"}};

// The sum of the columns in order, Null when any of them is Null.
Value sumOf(const Recordset& rs, std::span<const std::string_view> columns, Value total = Value()) {
    for (std::string_view c : columns) total = total.isEmpty() ? rs.value(c) : total + rs.value(c);
    return total;
}

}  // namespace

int16_t CalcDistrictBaseRevenueLimit(Recordset& rows, Params*) {
    std::unique_ptr<Recordset> preload, limit, rlAda, directory, highSchools, schools;
    BoundWhere district;
    return RunCalculation(
        rows,
        {.before =
             [&](CalcScope& scope) {
                 Recordset& first = scope.rows();
                 const BoundWhere full = BindKey(first, KeyOf::Full);
                 district = BindKey(first, KeyOf::District);
                 scope.stateParameters();
                 preload = QueryWhere(scope, "SELECT * FROM Preload", BindKey(first, KeyOf::District3));
                 limit = QueryWhere(scope, "SELECT * FROM DistrictLimitK12", full);
                 rlAda = QueryWhere(scope, "SELECT * FROM BrlSdRlAda", full);
                 directory = QueryWhere(scope, "SELECT * FROM QEL_LEAS", BindKey(first, KeyOf::AllPeriods),
                                        " AND lea_type = 3 AND stat_type = 'OPEN'");
                 // The district's small schools' prior-year ADA; the first school of the year and
                 // county by School_ID, so that the choice does not depend on the storage order.
                 auto schoolQuery = [&](std::string_view column) {
                     const std::string c(column);
                     return scope.query("SELECT " + c + " FROM Preload WHERE " + c +
                                            " > 0 AND charter_id = 'N' AND lea_type = 4 AND school_district_id = ?"
                                            " AND Fiscal_Year = ? AND County_ID = ? ORDER BY School_ID",
                                        {KeyValue(first.value("School_District_ID")), KeyValue(first.value("Fiscal_Year")),
                                         KeyValue(first.value("County_ID"))});
                 };
                 highSchools = schoolQuery("PYSsAnnADAh");
                 schools = schoolQuery("PYSsAnnADA");
             },
         .eachRow =
             [&](CalcScope& scope) {
                 Recordset& row = scope.rows();
                 Recordset& param = scope.stateParameters();
                 auto set = [&row](std::string_view column, const Value& v) { row.setValue(column, v); };
                 auto at = [&row](std::string_view column) { return row.value(column); };
                 auto floorAtZero = [&](std::string_view column) {
                     if (at(column) < kIntegerZero) set(column, kIntegerZero);
                 };
                 auto districtSum = [&](std::string_view select, std::string_view tail = {}) {
                     auto rs = QueryWhere(scope, select, district, tail);
                     return HasRow(*rs) ? rs->value(0) : Value::null();
                 };

                 set("TrCOLA", param.value("RevLtCalcCOLA"));
                 set("DeficitFactorRevCalc1", param.value("RevCalcDeficitFactor1"));
                 set("DeficitFactorRevCalc2", param.value("RevCalcDeficitFactor2"));
                 set("PYBaseRevLtADA", preload->value("PYBaseRevLtADA"));
                 if (!HasRow(*directory)) {
                     set("InflIncrease", kIntegerZero);
                 } else if (const Value type = directory->value("District_Type"); type.isString()) {
                     for (const auto& [name, column] : kInflationByType)
                         if (type.str() == name) set("InflIncrease", param.value(column));
                 }
                 // Another district type leaves the row's value; a Null there would make every
                 // figure per ADA Null, so it takes the year's own inflation, Null as 0.
                 if (at("InflIncrease").isNull()) set("InflIncrease", NullToZero(param["InflIncrease"]));
                 if (HasRow(*limit)) {
                     set("SecondPrincipalADA", NullToZero((*limit)["SecondPrincipalADA"]));
                     set("UnEmpIns", limit->value("UnemploymentInsurance"));
                     set("MiscTotRedADA", limit->value("SecondPrincipalADAAddOn"));
                 } else {
                     set("SecondPrincipalADA", kIntegerZero);
                     set("UnEmpIns", kIntegerZero);
                     set("MiscTotRedADA", kIntegerZero);
                 }
                 set("TotBaseRevLt", at("PYBaseRevLtADA") + at("InflIncrease") + at("SecondPrincipalADA"));
                 set("ActUnEmpExp", NullToZero((*preload)["UnEmploymentIn197576"]));
                 set("TotUnEmpRev", at("UnEmpIns") - at("ActUnEmpExp"));
                 floorAtZero("TotUnEmpRev");
                 set("NSCHSRev1", Nz(districtSum("SELECT sum(TotNSCHSRev) FROM BrlSdNschs"), kIntegerZero));
                 set("PriorYearAddOns", preload->value("PriorYearAddOns"));
                 set("P2ContADA", preload->value("P2ContADA"));
                 set("PriorYearAddOn", param.value("PriorYearAddOn"));
                 set("CurrentYearIncrease", at("PriorYearAddOn") * at("P2ContADA"));
                 set("NSCHSRev", at("NSCHSRev1") + at("PriorYearAddOns") + at("CurrentYearIncrease"));
                 set("PYTotADA", preload->value("PYTotAda"));
                 set("TotRedADA", at("TrCOLA") * at("PYTotADA") + at("MiscTotRedADA"));
                 set("PYTotADANSS", kIntegerZero);
                 if (HasRow(*highSchools)) set("PYTotADANSS", highSchools->value(0));
                 if (!(at("PYTotADANSS") > kIntegerZero) && HasRow(*schools)) set("PYTotADANSS", schools->value(0));
                 set("TotRedADANSS", at("TrCOLA") * at("PYTotADANSS") + at("MiscTotRedADA"));

                 const Value paidAda = HasRow(*rlAda) ? Nz(sumOf(*rlAda, kPaidAda), kIntegerZero) : kIntegerZero;
                 const Value base = paidAda * at("TotBaseRevLt");
                 const Value elementary = Nz(districtSum("SELECT Sum(SsHighAllow) FROM BrlSdNshs", " AND type = 2"), kIntegerZero);
                 const Value high = Nz(districtSum("SELECT sum(SsHighAllow) FROM BrlSdNshs", " AND type = 1"), kIntegerZero);
                 set("TotBaseRevLt1", RoundHalfUp(base + elementary + high, 2));
                 set("TotADA", HasRow(*rlAda) ? sumOf(*rlAda, kSmallSchoolAda, sumOf(*rlAda, kPaidAda)) : kIntegerZero);
                 set("TotAmtPerADA", at("TotADA") > kIntegerZero ? RoundHalfUp(at("TotBaseRevLt1") / at("TotADA"), 2) : kIntegerZero);
                 set("RevLtPerADA", at("TotAmtPerADA") - at("TotRedADA"));
                 floorAtZero("RevLtPerADA");
                 set("RevLtPerADADeficit1", RoundHalfUp(at("RevLtPerADA") * at("DeficitFactorRevCalc1"), 2));
                 set("AdjRevLtPerADA", RoundHalfUp(at("RevLtPerADADeficit1") * at("DeficitFactorRevCalc2"), 2));
                 set("CtyBaseRevLtPerAda", RoundHalfUp(at("TotBaseRevLt") * at("DeficitFactorRevCalc1"), 2));
                 set("AdjCtyRevLtPerADA", RoundHalfUp(at("CtyBaseRevLtPerAda") * at("DeficitFactorRevCalc2"), 2));
             }});
}

}  // namespace corvanta::calc
