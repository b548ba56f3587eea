/*
 * Turns each classroom line into a rule that fails when the classroom column is greater than the
 * including one; equal or Null figures pass.
 */
#include "engines/validate/classroom_rules.h"

#include <string>

namespace corvanta::validate {

void AddClassroomRules(MadeRules& made, const char* letter, std::initializer_list<ClassroomLine> lines) {
    for (const ClassroomLine& l : lines) {
        const std::string line = std::string(letter) + "-" + std::to_string(l.number);
        // With letter A and number 12 the rule stands on A-12 and its texts name A-11.
        const std::string including = std::string(letter) + "-" + std::to_string(l.number - 1);
        made.rules.push_back({{letter, made.texts.keep(std::to_string(l.number)), l.column, "E", l.fieldName,
                               made.texts.keep("Classroom-based ADA included in line " + including)},
                              {{l.classroom, Cmp::Gt, l.including}},
                              "Line " + line + " must be less than or equal to line " + including});
    }
}

}  // namespace corvanta::validate
