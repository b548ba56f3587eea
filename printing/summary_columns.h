#pragma once
// The figure columns of the summary reports that print each line of a form as a column with its
// elementary (E), high-school (H) and total (T) figure: one table per form, one inner table per
// printed section, left to right. The summary views deliver every T field as E + H.
#include <vector>

namespace corvanta::printing {

struct EhtColumn {
    const char* heading;  // the form's line number, as on its entry screen
    const char* e;        // field of the elementary line
    const char* h;        // field of the high-school line
    const char* t;        // field of the total line
    const char* format;   // of the column's boxes and of its totals
};

inline constexpr const char* kSummaryAda = "#,##0.00;(#,##0.00)";
inline constexpr const char* kSummaryWhole = "#,##0;(#,##0)";

using EhtSections = std::vector<std::vector<EhtColumn>>;

const EhtSections& districtAttendanceColumns();   // district attendance, five sections
const EhtSections& districtSupplementColumns();   // attendance supplement and basic aid choice, three
const EhtSections& charterRevenueLimitColumns();  // charter revenue limit, six
const EhtSections& countyCommunityColumns();      // county community school and special education, one
const EhtSections& countyCharterCommunityColumns();  // its charter form, two
const EhtSections& charterBlockGrantColumns();       // charter block grant, nine

}  // namespace corvanta::printing
