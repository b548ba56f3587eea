#pragma once
// The edit check of a form: empties the edit-check log, asks the bound validation engine for the
// error rows, shows them in the edit-check report (or tells the user the data passed), writes them
// into Error_Log with repeated rows left out, and stores the counts and the check time in the
// screen's context and the global context.
#include <functional>
#include <string>

#include "core/global_param.h"
#include "engines/interface/params.h"
#include "engines/interface/recordset.h"

namespace corvanta {

// Shows the error rows of an edit check to the user (the edit-check report, modal). The printing
// library installs it; until then nothing is shown.
using ErrorReportViewer = std::function<void(const GlobalParam&, Recordset&)>;
ErrorReportViewer setErrorReportViewer(ErrorReportViewer viewer);

// What an edit check came to. NotRun: the check did not run or its rows could not be logged; the
// contexts keep their counts and dates, and nothing may record it. Passed / Failed: the counts and
// the check date stand in both contexts (a row the log could not store counts as an error).
enum class EditCheckResult { NotRun, Passed, Failed };
EditCheckResult RunEditCheck(const std::string& formName, Recordset& rs, GlobalParam& gp, bool silent = false,
                             Params* params = nullptr);

// True when no error (after the small-school cap) was found; false also when the check did not run.
bool Validate(const std::string& formName, Recordset& rs, GlobalParam& gp, bool silent = false,
              Params* params = nullptr);

}  // namespace corvanta
