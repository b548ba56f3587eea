#pragma once
// The validity check of a certified data file before its import: the unsealed working copy must
// have the program database's tables and columns, every row the import would write must belong to
// the fiscal year and period of the logon and to the LEAs the logged-on user may import for, every
// form group must have its status row, and the file must match the prior-year correction mode.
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
// Never throws and shows nothing: any fault of the file is a refusal.
bool bDatabaseValid(Database& file, Database& program, const ImportCheckInput& in, bool& rekeyed);

}  // namespace corvanta::interchange
