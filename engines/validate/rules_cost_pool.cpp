// Extraordinary cost pool: per student placement, the total nonpublic school costs must be entered
// and the placement must not start before 1 July 1998. Both give warnings.
#include "engines/interface/convert.h"
#include "engines/validate/row_rules.h"
#include "engines/validate/rule_data.h"
#include "engines/validate/rule_sets.h"

namespace corvanta::validate {

namespace {

const TrapLabel kCostPoolTrap{"SeCostPool"};

const std::vector<RowRule>& costPoolRules() {
    static const std::vector<RowRule> rules = {
        {{"A", "10", "A", "W", "TotalNonPubSinglePlace", "Total Nonpublic School Costs for this Student"},
         {{"TotalNonPubSinglePlace", Cmp::Eq, Operand::constant(Value(int32_t{0}))}},
         "Must be greater than Zero"},
        {{"A", "8", "A", "W", "StudentPlacementDate", "Student Placement Date"},
         {{"StudentPlacementDate", Cmp::Lt, Operand::constant(Value(Date::fromParts(1998, 7, 1))), Take::AsDate}},
         "Student placement date ineligible for Extraordinary Cost Pool"},
    };
    return rules;
}

}  // namespace

std::unique_ptr<Recordset> ValidateSeCostPool(Recordset& currentValues, Params*) {
    return Trapped(kCostPoolTrap, [&](Recordset& errors) {
        if (currentValues.bof() && currentValues.eof()) return;
        // The school's license number and name stand in place of the record label.
        const Decorate describe = [&](Recordset& row) {
            row["Where_Clause"] =
                textOf(currentValues.value("LicenseNumber")) + "  " + textOf(currentValues.value("Name"));
        };
        ForEachRow(currentValues,
                   [&] { CheckRow(currentValues, errors, costPoolRules(), Walk::AllRules, describe); });
    });
}

}  // namespace corvanta::validate
