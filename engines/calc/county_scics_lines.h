#pragma once
// The adjusted ADA of the county's county-program charter schools by line of their ADA adjustment
// worksheet (the ScicsADA view), which the county office revenue limit and the special schools and
// classes add to the county office's own ADA of the same form lines.
#include <memory>
#include <string>

#include "engines/calc/calc_frame.h"
#include "engines/interface/recordset.h"

namespace corvanta::calc {

// The county's lines summed per line number and key ("county selection" of `row`: year, county,
// period), one group a row, ordered by line number and key.
std::unique_ptr<Recordset> OpenScicsLines(CalcScope& scope, const Recordset& row);

// The total of line `sno` as a decimal: the first group of that line. No row at all for the county
// gives 0 for every line; otherwise a line without a group, or a Null total, is an error, as the
// worksheet must hold every line of every charter.
Value ScicsLineTotal(Recordset& lines, int sno);

}  // namespace corvanta::calc
