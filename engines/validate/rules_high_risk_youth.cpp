// High-risk youth programs: a section in use (first-time offenders A, transitioning youth B)
// reports from 1 to 365 instructional days, on every row of the form.
#include <string>

#include "engines/interface/convert.h"
#include "engines/validate/error_rows.h"
#include "engines/validate/rule_data.h"
#include "engines/validate/rule_sets.h"
#include "engines/validate/track_rules.h"

namespace corvanta::validate {

namespace {

const TrapLabel kYouthTrap{"HighRiskYouth"};


struct Section {
    const char* suffix;  // of the section's five columns
    ErrorLine line;
    const char* message;
};

constexpr const char* kDaysCaption = "Maximum number of Instructional days/year";

const Section kSections[] = {
    {"FT", {"A", "1", "A", "E", "NumberOfSchDaysFT", kDaysCaption},
     "Maximum number of instructional days/year on line A-1 must be greater than 0 and less than or equal to 365"},
    {"TY", {"B", "1", "A", "E", "NumberOfSchDaysTY", kDaysCaption},
     "Maximum number of instructional days/year on line B-1 must be greater than 0 and less than or equal to 365"},
};

constexpr const char* kSectionColumns[] = {"NumberOfSchDays", "SuppAcademicHours", "NonAcademicHoursInsDays",
                                           "NonAcademicHoursNonInsDays", "DaysOfEnrollment"};

// In use when a field holds a value other than 0; Nulls beside zeros leave it unused.
bool inUse(const Recordset& row, const char* suffix) {
    bool any = false;
    for (const char* column : kSectionColumns)
        any = isTrue(ne(row.value(std::string(column) + suffix), Value(int32_t{0}))) || any;
    return any;
}

}  // namespace

std::unique_ptr<Recordset> ValidateHighRiskYouth(Recordset& currentValues, Params*) {
    return Trapped(kYouthTrap, [&](Recordset& errors) {
        if (currentValues.bof() && currentValues.eof()) return;
        ForEachRow(currentValues, [&] {
            for (const Section& section : kSections) {
                if (!inUse(currentValues, section.suffix)) continue;
                const Value days = currentValues.value(section.line.fieldName);
                if (isTrue(lt(days, Value(int32_t{1}))) || isTrue(gt(days, Value(kMostDaysInYear))))
                    RaiseError(errors, section.line, section.message, currentValues);
            }
        });
    });
}

}  // namespace corvanta::validate
