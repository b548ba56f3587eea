// The K-12 revenue-limit forms: a charter's non-resident classroom-based ADA within its total, and a
// district's list of schools in agreement with its three necessary small school forms.
#include <string>
#include <vector>

#include "engines/interface/convert.h"
#include "engines/validate/row_rules.h"
#include "engines/validate/rule_data.h"
#include "engines/validate/rule_sets.h"

namespace corvanta::validate {

namespace {

const TrapLabel kCharterTrap{"CharterRevenueLimitK12"};
const TrapLabel kSchoolListTrap{"DistSchlLimitK12"};

const std::vector<RowRule>& charterRules() {
    static const std::vector<RowRule> rules = {
        {{"A", "2", "A", "E", "NonResidentClassrommBasedADA", "Non-Resident classroom based ADA"},
         {{"NonResidentClassrommBasedADA", Cmp::Gt, Operand::column("TotalNonResidentADA")}},
         "Line A-2 must be less than or equal to line A-1"},
    };
    return rules;
}

constexpr ErrorLine kSchoolNotListed{"A", "1", "A", "E", "NonResidentClassrommBasedADA", "Type"};
constexpr ErrorLine kSchoolCount{"A", "1", "A", "E", "Type", "Type"};

constexpr const char* kSmallSchoolTables[] = {"BRL_SD_NSES_ADA", "BRL_SD_NSHS_ADA", "BRL_SD_NSCHS_ADA"};

// The first listed school's saved row when no small school form has that school.
constexpr const char* kUnlistedSchool =
    "SELECT A.* FROM DistSchlLimitK12 AS A\n"
    "LEFT OUTER JOIN (SELECT Fiscal_Year, Period_ID, County_ID, School_District_ID, School_ID FROM BRL_SD_NSES_ADA\n"
    "UNION SELECT Fiscal_Year, Period_ID, County_ID, School_District_ID, School_ID FROM BRL_SD_NSHS_ADA\n"
    "UNION SELECT Fiscal_Year, Period_ID, County_ID, School_District_ID, School_ID FROM BRL_SD_NSCHS_ADA) AS B\n"
    "ON A.Period_ID = B.Period_ID AND A.Fiscal_Year = B.Fiscal_Year AND A.County_ID = B.County_ID AND "
    "A.School_District_ID = B.School_District_ID AND A.School_ID = B.School_ID\n"
    "WHERE A.School_District_ID = ? AND A.Fiscal_Year = ? AND A.County_ID = ? AND A.Period_ID = ?\n"
    "AND A.School_ID = ?\n"
    "AND B.Fiscal_Year IS NULL";

}  // namespace

std::unique_ptr<Recordset> ValidateCharterRevenueLimitK12(Recordset& currentValues, Params*) {
    return Trapped(kCharterTrap, [&](Recordset& errors) {
        if (currentValues.bof() && currentValues.eof()) return;
        CheckRow(currentValues, errors, charterRules(), Walk::AllRules);
    });
}

std::unique_ptr<Recordset> ValidateDistSchlLimitK12(Recordset& currentValues, Params*) {
    return Trapped(kSchoolListTrap, [&](Recordset& errors) {
        if (currentValues.bof() && currentValues.eof()) return;
        const std::vector<Value> district = {
            KeyValue(currentValues, "School_District_ID"), KeyValue(currentValues, "Fiscal_Year"),
            KeyValue(currentValues, "County_ID"), KeyValue(currentValues, "Period_ID")};
        auto db = OpenConnection();

        std::vector<Value> school = district;
        school.push_back(KeyValue(currentValues, "School_ID"));
        if (!db->query(kUnlistedSchool, school)->eof())
            RaiseError(errors, kSchoolNotListed, "School list should not be different", currentValues);

        Value schools = Value(int32_t{0});
        for (const char* table : kSmallSchoolTables)
            schools = schools + db->scalar(std::string("SELECT COUNT(School_ID) FROM ") + table +
                                               " WHERE School_District_ID = ? AND Fiscal_Year = ? AND County_ID = ? "
                                               "AND Period_ID = ?",
                                           district);
        if (isTrue(ne(schools, Value(currentValues.recordCount()))))
            RaiseError(errors, kSchoolCount, "Same number of schools should be added again", currentValues);
    });
}

}  // namespace corvanta::validate
