#include "engines/calc/ada_categories.h"

#include <array>
#include <string_view>

namespace corvanta::calc {

std::string BlockGrantCategoryColumn(size_t span, int category, bool classroom) {
    static constexpr std::array<std::string_view, 5> stems = {"Kinder", "G1to3", "G4to6", "G7to8", "G9to12"};
    return (classroom ? "Class" : "") + std::string(stems.at(span)) + std::to_string(category);
}

std::string CountyOfficeCategoryColumn(size_t span, int category, bool classroom) {
    static constexpr std::array<std::string_view, 5> regular = {"KindergartenElementary", "Grades1to3High",
                                                                "Grades4to6Elementary", "Grades7to8Elementary",
                                                                "Grades9to12Elementary"};
    static constexpr std::array<std::string_view, 5> regularClassroom = {
        "KClassRoomADAElem", "G1to3ClassRoomADAElem", "G4to6ClassRoomADAElem", "G7to8ClassRoomADAElem",
        "G9to12ClassRoomADAHigh"};
    if (category == 1) return std::string(classroom ? regularClassroom.at(span) : regular.at(span));
    return BlockGrantCategoryColumn(span, category, classroom);
}

Value CategorySum(const Recordset& current, const Recordset* p2, bool annual, size_t span, bool classroom,
                  const CategoryColumn& column) {
    Value sum;
    bool first = true;
    auto add = [&](const Value& v) {
        sum = first ? v : sum + v;
        first = false;
    };
    if (!annual) add(current.value(column(span, 1, classroom)));
    else if (p2) add(p2->value(column(span, 1, classroom)));
    for (int category = 2; category <= 4; ++category) add(current.value(column(span, category, classroom)));
    return sum;
}

}  // namespace corvanta::calc
