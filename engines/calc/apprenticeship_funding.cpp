// Apprenticeship program funding of a district or a county office: the apprentice hours held to
// the LEA's cap hours, paid at the fixed rate per hour, with the hours above the cap as excess. A
// district code beginning with 10 is a county office's.
#include <memory>
#include <string>

#include "engines/calc/calc_frame.h"
#include "engines/calc/district_constants.h"
#include "engines/calc/key_selection.h"
#include "engines/calc/revenue_limit_calculations.h"
#include "engines/calc/row_columns.h"
#include "engines/interface/convert.h"
#include "engines/interface/vb_error.h"

namespace corvanta::calc {

namespace {

// The first two characters of the district code compared as a number; text that is no number is
// the type mismatch that ends the call.
bool isCountyOffice(const Value& districtId) {
    const std::string prefix = CStr(districtId).substr(0, 2);
    double number = 0;
    if (!parseNumber(prefix, number)) throwTypeMismatch();
    return number == kCountyOfficeCodePrefix;
}

}  // namespace

int16_t CalcApprenticeshipFunding(Recordset& rows, Params*) {
    std::unique_ptr<Recordset> cap, hours;
    return RunCalculation(
        rows,
        {.before =
             [&](CalcScope& scope) {
                 Recordset& first = scope.rows();
                 const KeySelection lea = SelectLea(first);
                 if (isCountyOffice(first.value("School_District_ID"))) {
                     cap = Select(scope, "AppPgmCapHrs AS CapHr", "CountyRevenueLimitFormO", lea);
                     hours = Select(scope, "(ApprenticeHoursPursuantElementary + ApprenticeHoursPursuantHigh) AS AppHr", "AttCoe", lea);
                 } else {
                     cap = Select(scope, "AppPgmCapHrs AS CapHr", "DistrictLimitK12", lea);
                     hours = Select(scope, "HIGH_APPRENTICE_HR AS AppHr", "ATT_SD", lea);
                 }
             },
         .eachRow =
             [&](CalcScope&) {
                 RowColumns r{rows};
                 const Value zero = kIntegerZero;
                 r.set("PgmCapHr", HasRow(*cap) ? RoundHalfUp(cap->value("CapHr"), 0) : zero);
                 if (r("PgmCapHr").isNull()) r.set("PgmCapHr", zero);
                 r.set("PgmActHr", HasRow(*hours) ? RoundHalfUp(hours->value("AppHr"), 0) : zero);
                 r.set("AllowedHr", r("PgmCapHr") < r("PgmActHr") ? r("PgmCapHr") : r("PgmActHr"));
                 r.set("FundRatePerHr", Value(kApprenticeRatePerHour));
                 r.set("Funding", RoundHalfUp(r("AllowedHr") * r("FundRatePerHr"), 0));
                 const Value excess = r("PgmActHr") - r("PgmCapHr");
                 r.set("ExcessHr", excess < zero ? zero : excess);
             }});
}

}  // namespace corvanta::calc
