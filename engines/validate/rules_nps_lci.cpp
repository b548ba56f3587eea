// NPS/LCI and skilled nursing facility forms: the cost figures of each provider or facility row
// must be entered, and entered in pairs. No error trap: a failure ends the edit check.
#include "engines/interface/convert.h"
#include "engines/validate/error_recordset.h"
#include "engines/validate/row_rules.h"
#include "engines/validate/rule_data.h"
#include "engines/validate/rule_sets.h"

namespace corvanta::validate {

namespace {

Term isDecimalZero(const char* column) { return {column, Cmp::Eq, Operand::constant(Value(Decimal(0)))}; }
Term notZero(const char* column) { return {column, Cmp::Ne, Operand::constant(Value(Decimal(0)))}; }

// A nonpublic agency is checked for its pupil count alone.
const std::vector<RowRule>& npaRules() {
    static const std::vector<RowRule> rules = {
        {{"A", "11", "A", "E", "PupilCount", "Pupil Count"}, {isDecimalZero("PupilCount")}, "Data must be entered in A-11"},
    };
    return rules;
}

// A nonpublic school needs at least one complete pair; the first failing rule is the row's only error.
const std::vector<RowRule>& npsRules() {
    static const std::vector<RowRule> rules = {
        {{"A", "9", "A", "E", "ADA", "ADA"},
         {isDecimalZero("ADA"), isDecimalZero("TuitionCosts"), isDecimalZero("PupilCount"), isDecimalZero("RelatedCosts")},
         "Data must be entered in A-9 and A-10 or A-11 and A-12"},
        {{"A", "9", "A", "E", "ADA", "ADA"},
         {isDecimalZero("ADA"), notZero("TuitionCosts")},
         "If tuition costs are entered in A-10, you must enter ADA in A-9"},
        {{"A", "10", "A", "E", "TutionCosts", "Tuition Costs"},
         {notZero("ADA"), isDecimalZero("TuitionCosts")},
         "If ADA is entered in A-9, you must enter tuition costs in A-10"},
        {{"A", "11", "A", "E", "PupilCount", "Pupil Count"},
         {isDecimalZero("PupilCount"), notZero("RelatedCosts")},
         "If related costs are entered in A-12, you must enter pupil count in A-11"},
        {{"A", "12", "A", "E", "RelatedCosts", "Related Costs"},
         {notZero("PupilCount"), isDecimalZero("RelatedCosts")},
         "If pupil count is entered in A-11, you must enter related costs in A-12"},
    };
    return rules;
}

const std::vector<RowRule>& snfRules() {
    static const std::vector<RowRule> rules = {
        {{"A", "7", "A", "E", "ADA", "ADA"},
         {isDecimalZero("ADA"), isDecimalZero("SpEdCosts"), isDecimalZero("StudentCount"), isDecimalZero("RelatedCosts")},
         "Data must be entered in A-7 and A-8 or A-9 and A-10"},
    };
    return rules;
}

constexpr int kNpaType = 1;

}  // namespace

std::unique_ptr<Recordset> ValidateSeNpsLci(Recordset& currentValues, Params*) {
    auto errors = OpenErrorRecordset();
    if (currentValues.bof() && currentValues.eof()) return errors;
    ForEachRow(currentValues, [&] {
        // A type other than 1 is a school; a Null type counts as an agency.
        const bool school = isTrue(ne(currentValues.value("NpsNpaTypeID"), Value(kNpaType)));
        const Decorate describe = [&](Recordset& row) {
            row["Where_Clause"] = std::string(school ? "NPS - " : "NPA - ") + textOf(currentValues.value("Name")) +
                                  "\\" + textOf(currentValues.value("LCIName"));
        };
        CheckRow(currentValues, *errors, school ? npsRules() : npaRules(), Walk::FirstFailing, describe);
    });
    return errors;
}

std::unique_ptr<Recordset> ValidateSeSnf(Recordset& currentValues, Params*) {
    auto errors = OpenErrorRecordset();
    if (currentValues.bof() && currentValues.eof()) return errors;
    const Decorate describe = [&](Recordset& row) {
        row["Where_Clause"] =
            textOf(currentValues.value("SNFName")) + " / " + textOf(currentValues.value("SNFLicenseNumber"));
    };
    ForEachRow(currentValues, [&] { CheckRow(currentValues, *errors, snfRules(), Walk::AllRules, describe); });
    return errors;
}

}  // namespace corvanta::validate
