// Revenue limit adjustments of a district: its adjustment amount from the revenue-limit input form,
// and the fixed adjustments of three districts named by the state's rules: for two districts of
// county 44 an amount per ADA of grades 7 - 8 (a neighbour's base revenue limit less the average of
// the two) in place of that amount, for one district of county 30 a gain floored at 0 beside it.
#include <memory>
#include <string>

#include "engines/calc/calc_frame.h"
#include "engines/calc/district_constants.h"
#include "engines/calc/key_selection.h"
#include "engines/calc/revenue_limit_calculations.h"
#include "engines/calc/row_columns.h"
#include "engines/calc/shared_routines.h"
#include "engines/interface/convert.h"

namespace corvanta::calc {

namespace {

// The adjustment per ADA of grades 7 - 8 of one county-44 district against the first base revenue
// limit; `name` is the district's part of its column names (BRL<name>ADA, ADA<name>, ADDon<name>).
void WriteAdjustmentPerAda(RowColumns& r, const std::string& name, const Recordset& preload, const Recordset& param,
                           const Recordset& grades7to8) {
    r.set("BRLSantaCruzADA", preload.value("BRLSantaCruzADA"));
    r.set("BRLSantaCruzCOLA", param.value("BRLSantaCruzCOLA"));
    r.set("BRLSantaCruz", r("BRLSantaCruzADA") + r("BRLSantaCruzCOLA"));
    const std::string base = "BRL" + name;
    r.set(base + "ADA", preload.value(base + "ADA"));
    r.set(base + "COLA", param.value(base + "COLA"));
    r.set(base, r(base + "ADA") + r(base + "COLA"));
    r.set("ADA" + name, HasRow(grades7to8) ? grades7to8.value("ELEM_REGSCHL_GRADE7TO8") : kIntegerZero);
    r.set("NetBRL", r("BRLSantaCruz") - RoundHalfUp((r("BRLSantaCruz") + r(base)) / Value(int16_t(2)), 2));
    r.set("ADDon" + name, RoundHalfUp(r("ADA" + name) * r("NetBRL"), 0));
}

}  // namespace

int16_t CalcRevenueLimitAdjustment(Recordset& rows, Params*) {
    std::unique_ptr<Recordset> limit, grades7to8, grades9to12, preload;
    return RunCalculation(
        rows,
        {.before =
             [&](CalcScope& scope) {
                 const KeySelection lea = SelectLea(scope.rows());
                 limit = Select(scope, "*", "DistrictLimitK12", lea);
                 grades7to8 = Select(scope, "ELEM_REGSCHL_GRADE7TO8", "ATT_SD", lea);
                 // Several rows, one per district of residence: the first by residence.
                 grades9to12 = Select(scope, "HIGH_REGSCHL_GRADE9TO12", "ATT_SD_SUPP", lea,
                                      "RES_COUNTY_ID, RES_SCHOOL_DISTRICT_ID");
                 scope.stateParameters();
                 preload = Select(scope, "*", "Preload", SelectPreload(scope.rows(), 3));
             },
         .eachRow =
             [&](CalcScope& scope) {
                 RowColumns r{scope.rows()};
                 // Param and Preload are read only for the three named districts: a year or district
                 // without their rows fails only there.
                 Recordset& param = scope.stateParameters();
                 const Value district = r("School_District_ID");
                 const Value county = r("County_ID");
                 const Value zero = kIntegerZero;
                 const bool formRow = HasRow(*limit);
                 if (district == Value(kSoquelDistrict) && county == Value(kAdjustmentCounty44))
                     WriteAdjustmentPerAda(r, "Soquel", *preload, param, *grades7to8);
                 if (district == Value(kLiveOakDistrict) && county == Value(kAdjustmentCounty44))
                     WriteAdjustmentPerAda(r, "LiveOak", *preload, param, *grades7to8);
                 const bool gainLossDistrict = district == Value(kGainLossDistrict) && county == Value(kAdjustmentCounty30);
                 if (gainLossDistrict) {
                     r.set("PLFactorRevLtAdj", formRow ? limit->value("FBRate") : zero);
                     r.set("BasicAidFactorRevLtAdj", formRow ? limit->value("FBRevLtAdjAmount") : zero);
                     r.set("minus100FactorRevLtAdj", param.value("minus100FactorRevLtAdj"));
                     r.set("preloadFactorRevLtAdj", preload->value("preloadFactorRevLtAdj"));
                     r.set("CommanADA", HasRow(*grades9to12) ? grades9to12->value("HIGH_REGSCHL_GRADE9TO12") : zero);
                     r.set("FA", RoundHalfUp(r("BasicAidFactorRevLtAdj"), 0));
                     r.set("FB", RoundHalfUp(r("PLFactorRevLtAdj") * r("CommanADA"), 0));
                     r.set("FC", r("FA") + r("FB"));
                     r.set("CA", r("preloadFactorRevLtAdj"));
                     r.set("CB", r("CA") + r("minus100FactorRevLtAdj"));
                     r.set("CC", RoundHalfUp(r("CommanADA") * r("CB"), 0));
                     r.set("gainloss", RoundHalfUp(r("CC") - r("FC"), 0));
                     r.set("GT", r("gainloss") < zero ? zero : r("gainloss"));
                 }
                 // By the district id alone: a Null id keeps the row's amount.
                 if (district != Value(kSoquelDistrict) && district != Value(kLiveOakDistrict))
                     r.set("AdjAmt", formRow ? limit->value("Amount") : zero);
                 else if (district == Value(kSoquelDistrict))
                     r.set("AdjAmt", r("ADDonSoquel"));
                 else if (district == Value(kLiveOakDistrict))
                     r.set("AdjAmt", r("ADDonLiveOak"));
                 r.set("AdjAmt", NullToZero(r.row["AdjAmt"]));
                 r.set("FederalAid", gainLossDistrict ? r("GT") : zero);
                 r.set("Total", r("FederalAid") + r("AdjAmt"));
             }});
}

}  // namespace corvanta::calc
