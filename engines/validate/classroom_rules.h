#pragma once
// The most common rule of the attendance forms: a classroom-based line must not exceed the line
// that includes it, the line just above it. Line <L>-<n> gets the caption "Classroom-based ADA
// included in line <L>-<n-1>" and the message "Line <L>-<n> must be less than or equal to line
// <L>-<n-1>"; the rows of one line differ by column and field name.
#include <initializer_list>

#include "engines/validate/row_rules.h"

namespace corvanta::validate {

struct ClassroomLine {
    int number;             // the classroom-based line's number; the including line is number - 1
    const char* column;     // "A" elementary, "B" high school
    const char* fieldName;  // as the error row names it
    const char* classroom;  // the classroom-based column
    const char* including;  // the column of the line that includes it
};

// Appends one rule per line, in the order given, to `made`.
void AddClassroomRules(MadeRules& made, const char* letter, std::initializer_list<ClassroomLine> lines);

}  // namespace corvanta::validate
