// Basic aid choice and transfer attendance, and the district attendance supplement: on every
// district-of-residence row the cumulative enrollment (line B-7) at least the ADA of the grades it
// covers. The two forms share the rules but for the ending of one message and the trap's label.
#include <string>
#include <vector>

#include "engines/validate/row_rules.h"
#include "engines/validate/rule_data.h"
#include "engines/validate/rule_sets.h"

namespace corvanta::validate {

namespace {

struct ResidenceForm {
    TrapLabel trap;
    const char* highMessage;
};

const ResidenceForm kBasicAid{{"ATT_SD_BS"},
                              "High cumulative enrollment on line B-7 must be greater than or equal to line A-5."};
const ResidenceForm kSupplement{{"ATT_SD_SUPP"},
                                "High cumulative enrollment on line B-7 must be greater than or equal to line A-5"};

constexpr const char* kCaption = "Grades 1 - 12 Cumulative Enrollment Related to the ADA Reported in section A";

// The columns the rule set takes hold of before the first row: a missing one fails at once.
constexpr const char* kColumns[] = {"ELEM_REGSCHL_GRADE1TO3", "ELEM_REGSCHL_GRADE4TO6", "ELEM_REGSCHL_GRADE7TO8",
                                    "HIGH_REGSCHL_GRADE9TO12", "ELEM_GRADE1TO12_CUM_ADA", "HIGH_GRADE1TO12_CUM_ADA",
                                    "RES_COUNTY_ID", "RES_SCHOOL_DISTRICT_ID"};

std::vector<RowRule> rulesOf(const ResidenceForm& form) {
    return {
        {{"B", "7", "A", "E", "ELEM_GRADE1TO12_CUM_ADA", kCaption},
         {{"ELEM_GRADE1TO12_CUM_ADA", Cmp::Lt,
           Operand::sum({"ELEM_REGSCHL_GRADE1TO3", "ELEM_REGSCHL_GRADE4TO6", "ELEM_REGSCHL_GRADE7TO8"})}},
         "Elementary cumulative enrollment on line B-7 must be greater than or equal to the sum of the Elementary ADA "
         "on lines A-2 + A-3 + A-4"},
        {{"B", "7", "B", "E", "HIGH_GRADE1TO12_CUM_ADA", kCaption},
         {{"HIGH_GRADE1TO12_CUM_ADA", Cmp::Lt, "HIGH_REGSCHL_GRADE9TO12"}},
         form.highMessage},
    };
}

std::unique_ptr<Recordset> validateResidenceRows(const ResidenceForm& form, const std::vector<RowRule>& rules,
                                                 Recordset& currentValues) {
    return Trapped(form.trap, [&](Recordset& errors) {
        if (currentValues.bof() && currentValues.eof()) return;
        for (const char* column : kColumns) currentValues.value(column);
        const Decorate residence = [&](Recordset& row) {
            row["Res_County_ID"] = currentValues.value("RES_COUNTY_ID");
            row["Res_School_District_ID"] = currentValues.value("RES_SCHOOL_DISTRICT_ID");
        };
        ForEachRow(currentValues, [&] { CheckRow(currentValues, errors, rules, Walk::AllRules, residence); });
    });
}

}  // namespace

std::unique_ptr<Recordset> ValidateAttSdBs(Recordset& currentValues, Params*) {
    static const std::vector<RowRule> rules = rulesOf(kBasicAid);
    return validateResidenceRows(kBasicAid, rules, currentValues);
}

std::unique_ptr<Recordset> ValidateAttSdSupp(Recordset& currentValues, Params*) {
    static const std::vector<RowRule> rules = rulesOf(kSupplement);
    return validateResidenceRows(kSupplement, rules, currentValues);
}

}  // namespace corvanta::validate
