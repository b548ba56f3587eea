#pragma once
// The SQL pieces that select and order the rows of one form: the WHERE clause of the open form's
// rows for the current LEA, year and period (scoped by the logged-on user's group), and the
// ORDER BY clause of a form table's primary key, which fixes the row order of every form key.
#include <string>

#include "core/global_param.h"
#include "engines/interface/database.h"

namespace corvanta {

// " Where PERIOD_ID = ? and FISCAL_YEAR = ? and COUNTY_ID = ?[ and SCHOOL_DISTRICT_ID = ?[ and SCHOOL_ID = ?]]"
// with the context's period, year, county, district and school bound.
BoundSql GetWhereClause(const GlobalParam& gp);
// " Order by K1, K2, ..." of the table (the context's formname when `table` is empty); "" without a key.
std::string GetSortOrder(const GlobalParam& gp, const std::string& table = std::string());

}  // namespace corvanta
