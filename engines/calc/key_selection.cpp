/*
 * Builds a WHERE clause and its parameter list side by side, so that the n-th question mark always
 * belongs to the n-th value. The Select functions for an LEA, a district or Preload choose the key
 * columns from the current row, and Select puts the clause behind a table name and runs it on the
 * scope. Only values are bound; column and table names enter the text as given.
 */
#include "engines/calc/key_selection.h"

#include "engines/calc/shared_routines.h"

namespace corvanta::calc {

KeySelection& KeySelection::andValue(std::string_view column, const Value& v) {
    where += where.empty() ? " WHERE " : " AND ";
    where += column;
    where += " = ?";
    params.push_back(KeyValue(v));
    return *this;
}

// An empty rowColumn means that the row's column has the same name as the table's.
KeySelection& KeySelection::and_(std::string_view column, const Recordset& row, std::string_view rowColumn) {
    return andValue(column, row.value(rowColumn.empty() ? column : rowColumn));
}

KeySelection SelectByKeys(const Recordset& rs, std::initializer_list<std::string_view> columns) {
    KeySelection sel;
    for (std::string_view c : columns) sel.and_(c, rs);
    return sel;
}

KeySelection SelectLea(const Recordset& rs) {
    return SelectByKeys(rs, {"Fiscal_Year", "Period_ID", "County_ID", "School_District_ID", "School_ID"});
}

KeySelection SelectDistrict(const Recordset& rs) {
    return SelectByKeys(rs, {"Fiscal_Year", "Period_ID", "County_ID", "School_District_ID"});
}

// Only type 2 is narrowed by ROP and School_ID; other types match on year, county, type and
// district.
KeySelection SelectPreload(const Recordset& rs, int leaType) {
    KeySelection sel = SelectByKeys(rs, {"Fiscal_Year", "County_ID"});
    if (leaType == 2) sel.andValue("ROP", Value(0)).andValue("School_ID", Value(0));
    sel.andValue("LEA_TYPE", Value(leaType)).and_("School_District_ID", rs);
    return sel;
}

std::unique_ptr<Recordset> Select(CalcScope& scope, std::string_view what, std::string_view table,
                                  const KeySelection& sel, std::string_view orderBy) {
    std::string sql = "SELECT ";
    sql += what;
    sql += " FROM ";
    sql += table;
    sql += sel.where;
    if (!orderBy.empty()) {
        sql += " ORDER BY ";
        sql += orderBy;
    }
    return scope.query(sql, sel.params);
}

}  // namespace corvanta::calc
