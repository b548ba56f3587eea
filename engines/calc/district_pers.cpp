// PERS reduction and restoration of a district: its PERS-covered salaries less three exclusions at
// the change between two state PERS rates, scaled by the restoration factor; and the salaries of its
// school safety personnel less three exclusions at its own safety rate less the state's, positive
// and unscaled when its rate is the higher, negative and scaled when it is the lower.
#include <memory>

#include "engines/calc/calc_frame.h"
#include "engines/calc/key_selection.h"
#include "engines/calc/revenue_limit_calculations.h"
#include "engines/calc/row_columns.h"
#include "engines/interface/convert.h"

namespace corvanta::calc {

namespace {

struct FormLine {
    const char* column;  // of PersSfty
    const char* source;  // of DistrictLimitK12
};
const FormLine kFormLines[] = {
    {"PersTotSal", "TotalSalariesEmployeesPERS"},
    {"PersFedFund", "PositionsSupportedFederalFund"},
    {"PersChildNut", "PositionsSupportedFund"},
    {"PersTotSalExcl", "PositionsSupportedExtenOfEmployer"},
    {"SftyTotSal", "TotalSalariesSchoolSafetyPersonnel"},
    {"SftyFedFund", "PositionsSupportedFederalFund1"},
    {"SftyChildNut", "PositionsSupportedFund1"},
    {"SftyTotSalExcl", "PositionsSupportedExtenOfEmployer1"},
    {"SftyCurrentRate", "PERSssp"},
};

}  // namespace

int16_t CalcDistrictPersAdjustment(Recordset& rows, Params*) {
    std::unique_ptr<Recordset> limit;
    return RunCalculation(
        rows, {.before =
                   [&](CalcScope& scope) {
                       const KeySelection lea = SelectLea(scope.rows());
                       scope.stateParameters();
                       limit = Select(scope, "*", "DistrictLimitK12", lea);
                   },
               .eachRow =
                   [&](CalcScope& scope) {
                       RowColumns r{scope.rows()};
                       Recordset& param = scope.stateParameters();
                       const bool formRow = HasRow(*limit);
                       for (const auto& line : kFormLines)
                           r.set(line.column, formRow ? limit->value(line.source) : Value(Decimal()));

                       r.set("PersExclusion", r("PersFedFund") + r("PersChildNut") + r("PersTotSalExcl"));
                       r.set("PersTotAdj", r("PersTotSal") - r("PersExclusion"));
                       r.set("PersRate", param.value("PersRate"));
                       r.set("PersCurrentRate", param.value("PersCurrentRate"));
                       r.set("PersChange", r("PersRate") - r("PersCurrentRate"));
                       r.set("PersAdj", RoundHalfUp((r("PersRate") - r("PersCurrentRate")) * r("PersTotAdj"), 0));
                       r.set("RestorationFactor", param.value("RestorationFactor"));
                       r.set("RestorationFactorPERS", param.value("RestorationFactor"));
                       r.set("EstimatedRestoration", RoundHalfUp(r("PersAdj") * r("RestorationFactor"), 0));
                       r.set("PersTotPersAdj", RoundHalfUp(r("PersAdj") * r("RestorationFactorPERS"), 0));

                       r.set("SftyExclusion", r("SftyFedFund") + r("SftyChildNut") + r("SftyTotSalExcl"));
                       r.set("SftyTotAdj", r("SftyTotSal") - r("SftyExclusion"));
                       r.set("SftyRate", param.value("SftyRate"));
                       r.set("SftyChange", r("SftyCurrentRate") - r("SftyRate"));
                       r.set("SftyAdj", RoundHalfUp(r("SftyTotAdj") * r("SftyChange"), 0));
                       r.set("SftyTotPersAdjBeforeAdj", r("SftyAdj"));
                       const Value zero = kIntegerZero;
                       if (r("SftyCurrentRate") > r("SftyRate")) {
                           // The district pays more than the state rate: restored in full, unscaled.
                           if (r("SftyTotPersAdjBeforeAdj") < zero) r.set("SftyTotPersAdjBeforeAdj", -r("SftyTotPersAdjBeforeAdj"));
                           r.set("RestorationFactor", Value(int16_t(1)));
                           r.set("SftyTotPersAdj", RoundHalfUp(r("SftyTotPersAdjBeforeAdj"), 0));
                       } else {
                           if (r("SftyCurrentRate") < r("SftyRate") && r("SftyTotPersAdjBeforeAdj") > zero)
                               r.set("SftyTotPersAdjBeforeAdj", -r("SftyTotPersAdjBeforeAdj"));
                           r.set("SftyTotPersAdj", RoundHalfUp(r("SftyTotPersAdjBeforeAdj") * r("RestorationFactor"), 0));
                       }
                   }});
}

}  // namespace corvanta::calc
