#pragma once
// The county-program charter form's column lists, once for its report and its layout: the
// columns by which the report groups the form's rows (lines A-1 to C-9 with the row's keys), and
// the track columns of lines D-3 to D-46.
#include <span>
#include <string_view>

namespace corvanta::printing {

// The 112 grouping columns, in the order of the report's grouping list.
std::span<const char* const> scicsGroupColumns();
// Grouping columns the layout does not print: the row's keys and the columns no line shows.
bool scicsGroupColumnUnprinted(std::string_view column);
// The 44 program columns of a track row, lines D-3 to D-46 in order.
std::span<const char* const> scicsTrackColumns();

}  // namespace corvanta::printing
