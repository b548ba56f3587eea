#pragma once
// The SQL pieces that select and order the rows of one form: the WHERE clause of the open form's
// rows for the current LEA, year and period (scoped by the logged-on user's group), and the
// ORDER BY clause of a form table's primary key, which fixes the row order of every form key.
#include <string>

#include "core/global_param.h"

namespace corvanta {

// " Where PERIOD_ID = p and FISCAL_YEAR = y and COUNTY_ID = c[ and SCHOOL_DISTRICT_ID = d[ and SCHOOL_ID = s]]"
std::string GetWhereClause(const GlobalParam& gp);
// " Order by K1, K2, ..." of the table (the context's formname when `table` is empty); "" without a key.
std::string GetSortOrder(const GlobalParam& gp, const std::string& table = std::string());

}  // namespace corvanta
