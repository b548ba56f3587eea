#pragma once
// A selection by key columns of a row, each value bound as a parameter, never spliced into the
// query text. The values pass KeyValue first, so a Null or non-numeric key fails as it does in
// the selection clauses of shared_routines.h.
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engines/calc/calc_frame.h"
#include "engines/interface/recordset.h"
#include "engines/interface/value.h"

namespace corvanta::calc {

struct KeySelection {
    std::string where;          // " WHERE a = ? AND b = ?" (empty without terms)
    std::vector<Value> params;  // in the order of the terms

    // A further condition on a column of `row`, or on a given value.
    KeySelection& and_(std::string_view column, const Recordset& row, std::string_view rowColumn = {});
    KeySelection& andValue(std::string_view column, const Value& v);
};

// The columns' values of the current row of `rs`, in the order given.
KeySelection SelectByKeys(const Recordset& rs, std::initializer_list<std::string_view> columns);

// Fiscal year, period, county, district and school of the current row.
KeySelection SelectLea(const Recordset& rs);
// The same without the school: every school of the district.
KeySelection SelectDistrict(const Recordset& rs);
// The LEA's Preload row: 2 a county office (ROP 0, school 0), 3 a district; no period.
KeySelection SelectPreload(const Recordset& rs, int leaType);

// "SELECT <what> FROM <table>" with the selection and an optional ORDER BY, on the procedure's
// own connection. Several matching rows are taken in key order, so "the first" is always the same.
std::unique_ptr<Recordset> Select(CalcScope& scope, std::string_view what, std::string_view table,
                                  const KeySelection& sel, std::string_view orderBy = {});


}  // namespace corvanta::calc
