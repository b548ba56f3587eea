#pragma once
// The routines that the database-reading calculations share: the selection clauses that tie a
// query to the LEA, fiscal year and period of the caller's current row, Null as a zero of the
// field's type, and the closers. Rounding is RoundHalfUp of engines/interface/convert.h, the
// engine's only rounding.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "engines/interface/recordset.h"

namespace corvanta::calc {

// Each clause starts with a carriage return, so it follows "SELECT * FROM <table>" directly, and
// each condition after the first starts after a carriage return of its own. An empty
// recordset gives "". The key values come from the current row; a Null one is an error.
std::string GetWhereClause(const Recordset& rs);             // year, period, county, district, school
std::string GetWhereClauseAllPeriods(const Recordset& rs);   // year, county, district, school
std::string GetWhereClauseP2(const Recordset& rs);           // as GetWhereClause at period 2
std::string GetWhereClauseDistrictP2(const Recordset& rs);   // year, period 2, county, district
std::string GetWhereClauseDistrict(const Recordset& rs);     // year, period, county, district
std::string GetWhereClauseStatewide(const Recordset& rs);    // year, period
std::string GetWhereClauseCounty(const Recordset& rs);       // year, county, period
std::string GetWhereClauseYear(const Recordset& rs);         // year
std::string GetWhereClauseSelpa(const Recordset& rs);        // GetWhereClause and the SELPA unit
std::string GetWhereClauseSelpaAu(const Recordset& rs);      // the SELPA unit's own rows (Au_County)
// The LEA's row of Preload: 2 a county office, 3 a district, 4 a school or charter; any other
// type gives the fiscal-year and county conditions only.
std::string GetWhereClauseByLeaType(const Recordset& rs, int32_t leaType);

// The same clauses with the key values as parameters, in the order of the text: one statement
// serves every LEA. Tables that hold no key value of the row get the same text as above.
BoundSql BoundWhereClause(const Recordset& rs);
BoundSql BoundWhereClauseP2(const Recordset& rs);
BoundSql BoundWhereClauseDistrict(const Recordset& rs);
BoundSql BoundWhereClauseCounty(const Recordset& rs);
BoundSql BoundWhereClauseStatewide(const Recordset& rs);
BoundSql BoundWhereClauseByLeaType(const Recordset& rs, int32_t leaType);

// A key value as it stands in a query: a number only. Null is "invalid use of Null" (94) and any
// other kind (text, date, Boolean) a type mismatch (13), so that a stored value can never change
// what a query does.
Value KeyValue(const Value& v);

// The field's value; for a Null, the zero of the field's type: Long gives an Integer 0, Double a
// Double 0, Decimal a Decimal 0; a Null of any other type stays Null.
Value NullToZero(const FieldRef& field);

// Close and release; never fail; an unset reference is left alone.
void CloseRecordset(std::unique_ptr<Recordset>& rs) noexcept;
void CloseConnection(std::shared_ptr<Database>& conn) noexcept;

}  // namespace corvanta::calc
