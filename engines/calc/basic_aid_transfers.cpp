// The basic-aid transfers of a school district, one row per district of residence: the basic aid
// choice and court-ordered voluntary transfer ADA of its form, and the charter school ADA counted
// for it, each priced at 70 percent of the residence district's prior-year base revenue limit per
// ADA (the choice ADA with the state's inflation increase for the residence district's type) and
// both court-order deficit factors, in whole dollars.
#include <memory>
#include <string>

#include "engines/calc/calc_frame.h"
#include "engines/calc/calculations.h"
#include "engines/calc/shared_routines.h"
#include "engines/interface/convert.h"

namespace corvanta::calc {

namespace {

// The share of the residence district's base revenue limit that a transferred pupil brings.
constexpr double kTransferShare = 0.7;


// The residence district's Preload row of the row's own fiscal year (every key bound, so a stored
// value never changes what the query does; a Null key is an error that the frame answers 0).
// The form's lookups named the districts by their ids alone; a district id can recur in other
// counties and Preload and the directory hold every year, so the county, the county of residence
// and the year are part of every lookup of these two calculations: the first row the database
// happened to return could be another county's or another year's.
std::unique_ptr<Recordset> residencePreload(CalcScope& scope, Recordset& row) {
    return scope.query("SELECT * FROM Preload WHERE county_id = ? AND school_district_id = ? AND school_id = 0 AND rop = 0"
                       " AND lea_type = 3 AND fiscal_year = ?",
                       {KeyValue(row.value("res_county_id")), KeyValue(row.value("res_school_district_id")),
                        KeyValue(row.value("fiscal_year"))});
}

// Steps shared by both calculations once the ADA is on the row: the base per ADA, the price per
// ADA and the revenue, each read back from the row as stored.
void priceTransfer(Recordset& row, bool preloadRow, const char* adaColumn) {
    const Value base = preloadRow ? Value(CDec(row.value("PYBaseRevenueLimitADA"))) : RoundHalfUp(Value(int16_t(0)), 2);
    row.setValue("BasRevLtInfltimesPercent",
                 RoundHalfUp(base * row.value("ConstantFactor") * row.value("deficitfactor1") * row.value("deficitfactor2"), 2));
    row.setValue("BasicAidChoiceRevenue",
                 RoundHalfUp(row.value(adaColumn) * RoundHalfUp(Value(CDec(row.value("BasRevLtInfltimesPercent"))), 2), 0));
}

void copyDeficitFactors(Recordset& row, Recordset& param) {
    row.setValue("deficitfactor1", param.value("CourtOrderDefictFactor1"));
    row.setValue("deficitfactor2", param.value("CourtOrderDefictFactor2"));
}

// The summed charter ADA (line F) of a district's charter schools for one district of residence,
// of the row's county and county of residence (the ids alone would add in another county's).
std::unique_ptr<Recordset> charterAda(CalcScope& scope, Recordset& row, const Value& district) {
    return scope.query("SELECT sum(FADA) AS A, sum(FSpEdADA) AS b, sum(FExtYrADA) AS c FROM ADACsBa"
                       " WHERE county_id = ? AND school_district_id = ? AND res_county_id = ? AND res_school_district_id = ?"
                       " AND fiscal_year = ? AND period_id = ?",
                       {KeyValue(row.value("county_id")), KeyValue(district), KeyValue(row.value("res_county_id")),
                        KeyValue(row.value("res_school_district_id")), KeyValue(row.value("fiscal_year")),
                        KeyValue(row.value("period_id"))});
}

}  // namespace

int16_t CalcBasicAidChoiceTransfer(Recordset& rows, Params*) {
    return RunCalculation(
        rows, {.before = [](CalcScope& scope) { scope.stateParameters(); },
               .eachRow =
                   [](CalcScope& scope) {
                       Recordset& row = scope.rows();
                       Recordset& param = scope.stateParameters();
                       auto preload = residencePreload(scope, row);
                       auto form = scope.query(
                           "SELECT * FROM att_sd_bs WHERE county_id = ? AND school_district_id = ? AND res_county_id = ?"
                           " AND res_school_district_id = ? AND school_id = 0 AND fiscal_year = ? AND period_id = ?",
                           {KeyValue(row.value("county_id")), KeyValue(row.value("school_district_id")),
                            KeyValue(row.value("res_county_id")), KeyValue(row.value("res_school_district_id")),
                            KeyValue(row.value("fiscal_year")), KeyValue(row.value("period_id"))});
                       auto directory = scope.query(
                           "SELECT * FROM QEL_LEAS WHERE county_id = ? AND school_district_id = ? AND school_id = 0"
                           " AND lea_type = 3 AND stat_type = 'OPEN' AND fiscal_year = ?",
                           {KeyValue(row.value("res_county_id")), KeyValue(row.value("res_school_district_id")),
                            KeyValue(row.value("fiscal_year"))});
                       if (!HasRow(*directory)) {
                           row.setValue("InfIncrease", Value(int16_t(0)));
                       } else {
                           // Compared exactly: another spelling leaves the column as it stands.
                           const Value type = directory->value("District_Type");
                           const std::string text = type.isNull() ? std::string() : CStr(type);
                           if (text == "UNIFIED") row.setValue("InfIncrease", param.value("UnifInflation"));
                           else if (text == "ELEMENTARY") row.setValue("InfIncrease", param.value("ElemInflation"));
                           else if (text == "HIGH") row.setValue("InfIncrease", param.value("HighInflation"));
                       }
                       copyDeficitFactors(row, param);
                       const bool preloadRow = HasRow(*preload);
                       if (preloadRow)
                           row.setValue("PYBaseRevenueLimitADA",
                                        Value(CDec(preload->value("PYBaseRevLtADA"))) + row.value("InfIncrease"));
                       row.setValue("ConstantFactor", Value(kTransferShare));
                       row.setValue("AdaTotal", form->value("elem_ada_tot") + form->value("high_ada_tot"));
                       priceTransfer(row, preloadRow, "AdaTotal");
                   }});
}

int16_t CalcBasicAidSupplementCharter(Recordset& rows, Params*) {
    Value deniedDistrict;  // the district of the first charter that the district denied; Empty for none
    bool denied = false;
    return RunCalculation(
        rows,
        {.before =
             [&](CalcScope& scope) {
                 Recordset& row = scope.rows();
                 scope.stateParameters();
                 auto list = scope.query("SELECT * FROM qel_leas WHERE DeniedLEA = ? AND COUNTY_ID = ? AND fiscal_year = ?"
                                         " AND lea_type = 4 AND stat_type = 'OPEN' AND charter_id = 'Y' AND charter_type = 2",
                                         {KeyValue(row.value("school_district_id")), KeyValue(row.value("county_id")),
                                          KeyValue(row.value("fiscal_year"))});
                 denied = HasRow(*list);
                 if (denied) deniedDistrict = list->value("school_district_id");
             },
         .eachRow =
             [&](CalcScope& scope) {
                 Recordset& row = scope.rows();
                 Recordset& param = scope.stateParameters();
                 auto preload = residencePreload(scope, row);
                 auto own = charterAda(scope, row, row.value("school_district_id"));
                 std::unique_ptr<Recordset> other;
                 if (denied) other = charterAda(scope, row, deniedDistrict);
                 copyDeficitFactors(row, param);
                 const bool preloadRow = HasRow(*preload);
                 if (preloadRow) row.setValue("PYBaseRevenueLimitADA", Value(CDec(preload->value("PYBaseRevLtADA"))));
                 row.setValue("ConstantFactor", Value(kTransferShare));
                 row.setValue("RegularADA", own->value("A"));
                 row.setValue("NpsLciADA", own->value("b"));
                 row.setValue("ExtYearADA", own->value("c"));
                 // Only the regular sum is tested: the denied charter's district has rows or has none.
                 if (other && !other->value("A").isNull()) {
                     row.setValue("RegularADA", row.value("RegularADA") + other->value("A"));
                     row.setValue("NpsLciADA", row.value("NpsLciADA") + other->value("b"));
                     row.setValue("ExtYearADA", row.value("ExtYearADA") + other->value("c"));
                 }
                 row.setValue("TotalADA", row.value("RegularADA") + row.value("NpsLciADA") + row.value("ExtYearADA"));
                 priceTransfer(row, preloadRow, "TotalADA");
             }});
}

}  // namespace corvanta::calc
