#pragma once
// The validity check of a certified data file before its import: the unsealed working copy must
// have the program database's tables and columns, every value of the tables the import writes must
// fit its column (no key given twice), every row the import would write must belong to the fiscal
// year and period of the logon, to an LEA open in the directory and to the importing user's scope
// (import_scope.h), every form group must have its status row, and the file must match the
// prior-year correction mode.
//
// A district that fills its charters' basic aid supplement gets the file's form-50 rows, which the
// export wrote under the county office, re-keyed to itself; only the working copy is changed.
#include "core/global_param.h"
#include "engines/interface/database.h"

namespace corvanta::interchange {

struct ImportCheckInput {
    const GlobalParam& context;  // the import window's GParam: the LEA of the import
    const GlobalParam& global;   // the logon, year and period
    bool correctionMode = false; // "&P-2" or "&Annual" under "&Corrected" is checked
};

// True when the file may be imported. `rekeyed` tells whether the working copy was re-keyed.
// Shows nothing. A value or row the user can act on throws ImportRefusal naming it; any other
// fault of the file is a refusal (false).
bool bDatabaseValid(Database& file, Database& program, const ImportCheckInput& in, bool& rekeyed);

}  // namespace corvanta::interchange
