// A SELPA's allocation rows must add up to what they divide: the special education tax
// percentages to exactly 100, the county-office ADA given to the districts to the ADA allocated
// to the SELPA. No error trap: a failure ends the edit check.
#include "engines/interface/convert.h"
#include "engines/validate/error_recordset.h"
#include "engines/validate/error_rows.h"
#include "engines/validate/rule_data.h"
#include "engines/validate/rule_sets.h"

namespace corvanta::validate {

namespace {

constexpr ErrorLine kTaxPercentages{"A", "1", "A", "E", "TaxPer", "Percentage of Tax Allocation"};
constexpr ErrorLine kDistrictAda{"A", "3", "A", "E", "DistADA", "Attendance COE allocated to this SELPA"};
constexpr ErrorLine kAdaAdjust{"A", "4", "A", "E", "ADAAdjust", "Attendance County Operated COE allocated to this SELPA"};

bool noRows(const Recordset& rows) { return (rows.bof() && rows.eof()) || rows.recordCount() <= 0; }

}  // namespace

std::unique_ptr<Recordset> ValidateSpEdTaxAlloc(Recordset& currentValues, Params*) {
    auto errors = OpenErrorRecordset();
    if (noRows(currentValues)) return errors;
    // Decimal, so that 33.3 + 33.3 + 33.4 is exactly 100; a Null percentage passes.
    const Value sum = SumColumn(currentValues, "TaxPer", Value(CDec(Value("0.0"))));
    if (isTrue(ne(sum, Value(int32_t{100}))))
        RaiseError(*errors, kTaxPercentages, "Sum of all Percentages must equal 100", currentValues);
    return errors;
}

std::unique_ptr<Recordset> ValidateSelpaAdaAlloc(Recordset& currentValues, Params*) {
    auto errors = OpenErrorRecordset();
    if (noRows(currentValues)) return errors;
    currentValues.moveFirst();
    // Decimal, as the percentages above, so that shares of 0.1 and 0.2 make exactly 0.3; no tolerance.
    // A Null figure does not convert: the check ends with that error.
    const Decimal attCoe = CDec(currentValues.value("AttCoe"));
    const Decimal attCoeOp = CDec(currentValues.value("AttCOEOP"));
    Value sumA3(CDec(Value("0.0")));
    Value sumA4(CDec(Value("0.0")));
    ForEachRow(currentValues, [&] {
        sumA3 = sumA3 + Value(CDec(currentValues.value("DistADA")));
        sumA4 = sumA4 + Value(CDec(currentValues.value("ADAAdjust")));
    });
    currentValues.moveFirst();
    if (CDec(sumA3) != attCoe) RaiseError(*errors, kDistrictAda, "Sum of all A-3 must equal A-1", currentValues);
    if (CDec(sumA4) != attCoeOp) RaiseError(*errors, kAdaAdjust, "Sum of all A-4 must equal A-2", currentValues);
    return errors;
}

}  // namespace corvanta::validate
