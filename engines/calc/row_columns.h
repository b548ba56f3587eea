#pragma once
// The caller's current row, read and written by column name: each step of a calculation writes its
// column and the later steps read it back as the column stores it, in the column's type. And the
// zero that stands for a missing row or a Null sum.
#include <string_view>

#include "engines/calc/calc_frame.h"
#include "engines/interface/recordset.h"

namespace corvanta::calc {

struct RowColumns {
    Recordset& row;
    Value operator()(std::string_view column) const { return row.value(column); }
    void set(std::string_view column, const Value& v) { row.setValue(column, v); }
};

// The Integer zero that the calculations write for a missing row.

// The first value of an aggregate query: the Integer zero when it is Null or the query has no row.
inline Value SumOrIntegerZero(const Recordset& rs) {
    if (rs.bof() && rs.eof()) return kIntegerZero;
    const Value v = rs.value(0);
    return v.isNull() ? kIntegerZero : v;
}

}  // namespace corvanta::calc
