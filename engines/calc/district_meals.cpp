// Meals for needy pupils of a district: the prior-year amount per pupil raised by the year's meals
// factor, times the pupils taking part in the program; one district's add-on is capped.
#include <memory>

#include "engines/calc/calc_frame.h"
#include "engines/calc/district_constants.h"
#include "engines/calc/key_selection.h"
#include "engines/calc/revenue_limit_calculations.h"
#include "engines/calc/row_columns.h"
#include "engines/interface/convert.h"

namespace corvanta::calc {

int16_t CalcMealsForNeedyPupils(Recordset& rows, Params*) {
    std::unique_ptr<Recordset> preload, limit;
    return RunCalculation(
        rows, {.before =
                   [&](CalcScope& scope) {
                       const KeySelection lea = SelectLea(scope.rows());
                       scope.stateParameters();
                       preload = Select(scope, "*", "Preload", SelectPreload(scope.rows(), 3));
                       limit = Select(scope, "*", "DistrictLimitK12", lea);
                   },
               .eachRow =
                   [&](CalcScope& scope) {
                       RowColumns r{scope.rows()};
                       // Without the district's Preload row this read is the error that ends the call.
                       r.set("PyAmtMeal", preload->value("PyAmtMeal"));
                       r.set("MealsFactor", scope.stateParameters().value("MealsFactor"));
                       r.set("AmtPupil", RoundHalfUp(r("PyAmtMeal") * r("MealsFactor"), 4));
                       r.set("PupilPart", limit->eof() ? Value(Decimal()) : limit->value("PupilParticipationMealsForNeedy"));
                       r.set("MealsNedy", RoundHalfUp(r("AmtPupil") * r("PupilPart"), 0));
                       // Rounded first, then capped; a Null add-on is not capped.
                       if (r("School_District_ID") == Value(kMealsCappedDistrict) && r("MealsNedy") > Value(kMealsCap))
                           r.set("MealsNedy", Value(kMealsCap));
                   }});
}

}  // namespace corvanta::calc
