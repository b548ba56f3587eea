// ROC/P for handicapped persons: at Annual, a line's ADA and its expenditures go together; a line
// with one and not the other gets a warning, on every row of the form.
#include <vector>

#include "engines/interface/convert.h"
#include "engines/validate/row_rules.h"
#include "engines/validate/rule_data.h"
#include "engines/validate/rule_sets.h"

namespace corvanta::validate {

namespace {

const TrapLabel kRocpHTrap{"SeSdCoeRocpH"};


const std::vector<RowRule>& rules() {
    static const std::vector<RowRule> list = {
        {{"A", "1", "A", "W", "ADA_HADICAPPED_PERSONS", "Visually Handicapped Persons"},
         {{"ADA_HADICAPPED_PERSONS", Cmp::Eq, Number(0)}, {"EXP_HADICAPPED_PERSONS", Cmp::Ne, Number(0)}},
         "Line A-1 ADA should be greater than 0 if line A-1 Expenditures are greater than 0 "},
        {{"A", "2", "A", "W", "ADA_DEAF_PERSONS", "Deaf Persons"},
         {{"ADA_DEAF_PERSONS", Cmp::Eq, Number(0)}, {"EXP_DEAF_PERSONS", Cmp::Ne, Number(0)}},
         "Line A-2 ADA should be greater than 0 if line A-2 Expenditures are greater than 0 "},
        {{"A", "3", "A", "W", "ADA_ORTHO_HANDICAP", "Orthopedically Handicapped Persons"},
         {{"ADA_ORTHO_HANDICAP", Cmp::Eq, Number(0)}, {"EXP_ORTHO_HANDICAP", Cmp::Ne, Number(0)}},
         "Line A-3 ADA should be greater than 0 if line A-3 Expenditures are greater than 0 "},
        {{"A", "1", "B", "W", "ADA_HADICAPPED_PERSONS", "Visually Handicapped Persons"},
         {{"ADA_HADICAPPED_PERSONS", Cmp::Ne, Number(0)}, {"EXP_HADICAPPED_PERSONS", Cmp::Eq, Number(0)}},
         "Line A-1 Expenditures should be greater than 0 if line A-1 ADA is greater than 0 "},
        {{"A", "2", "B", "W", "ADA_DEAF_PERSONS", "Deaf Persons"},
         {{"ADA_DEAF_PERSONS", Cmp::Ne, Number(0)}, {"EXP_DEAF_PERSONS", Cmp::Eq, Number(0)}},
         "Line A-2 Expenditures should be greater than 0 if line A-2 ADA is greater than 0 "},
        {{"A", "3", "B", "W", "ADA_ORTHO_HANDICAP", "Orthopedically Handicapped Persons"},
         {{"ADA_ORTHO_HANDICAP", Cmp::Ne, Number(0)}, {"EXP_ORTHO_HANDICAP", Cmp::Eq, Number(0)}},
         "Line A-3 Expenditures should be greater than 0 if line A-3 ADA is greater than 0 "},
    };
    return list;
}

}  // namespace

std::unique_ptr<Recordset> ValidateSeSdCoeRocpH(Recordset& currentValues, Params*) {
    return Trapped(kRocpHTrap, [&](Recordset& errors) {
        if (currentValues.bof() && currentValues.eof()) return;
        ForEachRow(currentValues, [&] {
            // Expenditures are reported at Annual only.
            if (isTrue(eq(currentValues.value("Period_ID"), Value(kAnnual))))
                CheckRow(currentValues, errors, rules(), Walk::AllRules);
        });
    });
}

}  // namespace corvanta::validate
