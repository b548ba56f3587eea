// Small high school ROC/P: on every school row the three figures entered and the grades 9-12 ADA
// within 350, and the concurrently enrolled ROC/P ADA of all schools within the LEA's own ROC/P
// ADA (line B-1 of its attendance form).
#include <string>
#include <vector>

#include "engines/interface/convert.h"
#include "engines/interface/vb_error.h"
#include "engines/validate/row_rules.h"
#include "engines/validate/rule_data.h"
#include "engines/validate/rule_sets.h"

namespace corvanta::validate {

namespace {

const TrapLabel kRocpSchoolTrap{"RocpSchool"};

constexpr const char* kGrades9to12 = "TotalGrades9to12ADASmallHighSchool";
constexpr const char* kConcurrent = "ConcurrentlyEnrolledAnnualROCPADASmallHighSchool";
constexpr const char* kEmployees = "NumberROCPCertifiedEmployeesSmallHighSchool";
constexpr const char* kGrades9to12Caption = "Total Grades 9-12 ADA in the small high school";
constexpr const char* kConcurrentCaption = "Concurrently enrolled ROC/P ADA in the small high school";
constexpr int32_t kSmallHighSchoolAdaLimit = 350;

Term isLongZero(const char* column) { return {column, Cmp::Eq, Operand::constant(Value(int32_t{0}))}; }

const std::vector<RowRule>& schoolRules() {
    static const std::vector<RowRule> rules = {
        {{"A", "2", "A", "E", kGrades9to12, kGrades9to12Caption},
         {isLongZero(kGrades9to12)},
         "Total Grades 9-12 ADA cannot equal zero"},
        {{"A", "3", "A", "E", kConcurrent, kConcurrentCaption},
         {isLongZero(kConcurrent)},
         "Concurrently enrolled ROC/P ADA cannot equal zero"},
        {{"A", "4", "A", "E", kEmployees,
          "Number of ROC/P Full-time equivalent certificated employees at the small high school"},
         {isLongZero(kEmployees)},
         "Number of ROC/P Full-time equivalent certificated employees cannot equal zero"},
        {{"A", "2", "A", "E", kGrades9to12, kGrades9to12Caption},
         {{kGrades9to12, Cmp::Gt, Operand::constant(Value(kSmallHighSchoolAdaLimit))}},
         "ADA must be less than or equal to 350"},
    };
    return rules;
}

constexpr ErrorLine kTotalConcurrent{"A", "3", "A", "E", kConcurrent, kConcurrentCaption};

// Line B-1 of the LEA's attendance form, by the caller's user group.
struct RocpLimit {
    const char* userGroup;
    const char* select;
    const char* message;
};

constexpr RocpLimit kLimits[] = {
    {"COUNTY", "SELECT ROCPHigh FROM AttCoe",
     "The sum of concurrently enrolled ROC/P ADA in all small high schools must be less than or equal to line B-1 "
     "of Attendance COE"},
    {"SCHOOL DISTRICT", "SELECT HIGH_REG_OCCU_ADA FROM ATT_SD",
     "The sum of concurrently enrolled ROC/P ADA in all small high schools must be less than or equal to line B-1 "
     "of Attendance School District"},
};

const RocpLimit& limitFor(const std::string& userGroup) {
    for (const auto& limit : kLimits)
        if (userGroup == limit.userGroup) return limit;
    throw VbError(vberr::InvalidProcedureCall,
                  "No ROC/P ADA line B-1 for the user group '" + userGroup + "'");
}

}  // namespace

std::unique_ptr<Recordset> ValidateRocpSchool(Recordset& currentValues, Params* params) {
    return Trapped(kRocpSchoolTrap, [&](Recordset& errors) {
        if (currentValues.bof() && currentValues.eof()) return;
        currentValues.moveFirst();
        const RocpLimit& form = limitFor(UpperText(ParamValue(params, "UserGroup")));
        Value limit;
        {
            auto db = OpenConnection();
            limit = db->scalar(std::string(form.select) +
                                   "\rWHERE Fiscal_Year = ?\rAND Period_ID = ?\rAND County_ID = ?\rAND "
                                   "School_District_ID = ?",
                               {KeyValue(currentValues, "Fiscal_Year"), KeyValue(currentValues, "Period_ID"),
                                KeyValue(currentValues, "County_ID"), KeyValue(currentValues, "School_District_ID")});
        }
        if (limit.isEmpty()) limit = Value(int32_t{0});

        Value sum = Value(Decimal(0));
        ForEachRow(currentValues, [&] {
            CheckRow(currentValues, errors, schoolRules(), Walk::AllRules);
            sum = sum + currentValues.value(kConcurrent);
        });
        currentValues.moveFirst();
        if (isTrue(gt(sum, limit))) RaiseError(errors, kTotalConcurrent, form.message, currentValues);
    });
}

}  // namespace corvanta::validate
