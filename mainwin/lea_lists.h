#pragma once
// The main window's LEA list and entry-screen list as queries, for the lists themselves and for
// the importing user's scope (import_scope.cpp), which must offer exactly what the lists offer.
#include <string>

#include "core/global_param.h"
#include "engines/interface/database.h"

namespace corvanta {

// The LEA list of the context's user group for its logon group: `g` the global context, `own` the
// main window's own context (the logon LEA).
BoundSql leaListQuery(const GlobalParam& g, const GlobalParam& own);

// The entry-screen list's condition on the catalogue (alias f) for the category in use: the kind's
// flag column and the forms the logon group or the prior-year P-2 leaves out.
std::string entryFormsCondition(const GlobalParam& g, bool priorYearP2);
// " and f.FY_<year> = 'Y'", or a condition that nothing meets for a year without its column.
std::string entryFormsYearTest(Database& db, int32_t year);

}  // namespace corvanta
