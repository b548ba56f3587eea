#pragma once
// The class size penalty report's figures: the excluded small schools, the four class lists
// (kindergarten and grades 1-3, each for classes kept the full second period and for less), their
// total lines, the two excess enrolment calculations and the grades 4-8 average enrolment. All of
// it is one pure function of the LEA's rows; the print only reads the rows and writes the texts
// into the layout's labels. Lists are fixed-pitch text: columns right-aligned in fixed widths so
// that totals stand under their figures. Numbers take the fixed United States forms.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engines/interface/value.h"

namespace corvanta::printing {

struct ClassSizeRow {
    std::string grade;     // "K", "O" (grades 1-3), "F" (grades 4-8)
    int32_t fullPeriod = 0;  // 0 the full second period, 1 less
    Value average;         // AVG_CLASS_ENROLL_SIZE (grades 4-8: pupils enrolled)
    Value classes;         // NO_CLASSES_SIZE
    Value fraction;        // FRACTION_IN_SESSION (grades 4-8: FTE teachers)
};

struct SmallSchool {
    Value schoolId;
    Value name;
};

// A text fitted to n characters: right-aligned by leading blanks; empty or longer: n blanks.
std::string fitted(const std::string& text, int n);

// Label name (as the layout spells it) -> caption. A list without rows, and the small-school list
// without schools, are left out (their labels keep the designed, empty caption). The LEA's class
// rows and its excluded small schools ('S' rows), in the order the report lists them. A
// less-than-full row without its average, classes or fraction raises VbError 94, as its modified
// excess cannot be worked out; a full-period row without them prints those columns blank.
std::map<std::string, std::string> classSizePenaltyTexts(const std::vector<ClassSizeRow>& rows,
                                                         const std::vector<SmallSchool>& smallSchools);

}  // namespace corvanta::printing
