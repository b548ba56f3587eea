#pragma once
// Section A of the charter block-grant forms: per grade span four ADA categories (1 the regular
// ADA, 2 to 4 the extended-year special-education ADA), each an ADA column and the classroom-based
// ADA included in it; and the span's ADA over the categories as the worksheets take it.
#include <cstddef>
#include <functional>
#include <string>

#include "engines/interface/recordset.h"

namespace corvanta::calc {

// The span's ADA of a category, or its classroom-based part; spans kindergarten, grades 1-3, 4-6,
// 7-8, 9-12 (0 to 4), categories 1 to 4.
using CategoryColumn = std::function<std::string(size_t span, int category, bool classroom)>;

// The charter block-grant form: `Kinder1` .. `G9to124`, `ClassKinder1` .. `ClassG9to124`.
std::string BlockGrantCategoryColumn(size_t span, int category, bool classroom);
// The county-office block-grant form, whose regular ADA columns are named irregularly.
std::string CountyOfficeCategoryColumn(size_t span, int category, bool classroom);

// The span's ADA over the four categories, added in category order as stored. At Annual the
// regular ADA is the P-2 row's, left out when there is no P-2 row (`p2` null).
Value CategorySum(const Recordset& current, const Recordset* p2, bool annual, size_t span, bool classroom,
                  const CategoryColumn& column);

}  // namespace corvanta::calc
