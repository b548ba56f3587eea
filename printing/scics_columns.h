#pragma once
// The county-program charter form's column lists, once for its report and its layout: the
// columns by which the report groups the form's rows (lines A-1 to C-9 with the row's keys); the
// track lines D-1 to D-46 come from the screen's days-of-operation page.
#include <span>
#include <string_view>

namespace corvanta::printing {

// The 112 grouping columns, in the order of the report's grouping list.
std::span<const char* const> scicsGroupColumns();
// Grouping columns the layout does not print: the row's keys and the columns no line shows.
bool scicsGroupColumnUnprinted(std::string_view column);

// A line of sections A to C of the form: its number, what it holds, and its elementary and high
// school columns (null where the line has none printed).
struct ScicsLine {
    const char* line;
    const char* caption;
    const char* elementary;
    const char* high;
};
std::span<const ScicsLine> scicsFormLines();

}  // namespace corvanta::printing
