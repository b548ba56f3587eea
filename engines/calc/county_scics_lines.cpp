#include "engines/calc/county_scics_lines.h"

#include "engines/calc/shared_routines.h"
#include "engines/interface/convert.h"

namespace corvanta::calc {

std::unique_ptr<Recordset> OpenScicsLines(CalcScope& scope, const Recordset& row) {
    return scope.query("SELECT SNO, ADAADJUSTMENTKEY, SUM(TOTALADJUSTADA) AS MyTotal FROM ScicsADA", BoundWhereClauseCounty(row), " GROUP BY SNO, ADAADJUSTMENTKEY ORDER BY SNO, ADAADJUSTMENTKEY");
}

Value ScicsLineTotal(Recordset& lines, int sno) {
    lines.setFilter("");
    if (lines.bof() && lines.eof()) return Value(Decimal());
    lines.setFilter("SNO = " + std::to_string(sno));
    // No group for the line leaves no current row, and reading it is the error.
    return Value(CDec(lines.value("MyTotal")));
}

}  // namespace corvanta::calc
