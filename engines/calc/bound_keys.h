#pragma once
// The key selections of the shared where builders with the key values bound as parameters rather
// than written into the query text: the district revenue-limit calculations select their tables
// this way. Each selection starts with " WHERE " and reads its values from the current row.
#include <string>
#include <string_view>
#include <vector>

#include "engines/calc/calc_frame.h"
#include "engines/interface/recordset.h"

namespace corvanta::calc {

struct BoundWhere {
    std::string sql;
    std::vector<Value> params;
    // One more condition "AND <column> = ?" with the value bound.
    BoundWhere& also(std::string_view column, const Value& value);
};

enum class KeyOf {
    Full,        // year, period, county, district, school
    FullP2,      // the same at P-2
    District,    // year, period, county, district
    County,      // year, county, period
    AllPeriods,  // year, county, district, school
    District3,   // the district's Preload row: year, county, LEA type 3, district
    School4,     // a school's Preload row: year, county, LEA type 4, district, school
};

// The selection of the current row of `rs`; a Null or non-numeric key value is the error of
// KeyValue, as with the text builders.
BoundWhere BindKey(const Recordset& rs, KeyOf key);

// A query of `scope` with the selection appended.
std::unique_ptr<Recordset> QueryWhere(CalcScope& scope, std::string_view select, const BoundWhere& where,
                                      std::string_view tail = {});


// The value of an aggregate's field with a Null (no rows summed) as the Double zero of the
// summed columns; the old engine typed a sum of Double columns as Double.
Value SumOrZero(const Recordset& rs, int field);

}  // namespace corvanta::calc
