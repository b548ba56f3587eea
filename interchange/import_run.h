#pragma once
// The certified import run: walks the export records of a checked certified data file form group
// by form group, copies each LEA's form rows and child rows into the program database under the
// overwrite question, writes the group's status row with a certificate number computed from the
// stored rows and its note, clears the edit-check state of the forms computed from the imported
// ones, merges answers, funding models and contacts, and composes the report lines.
//
// The whole run is one transaction of the program database, the questions included: a failure
// rolls everything back and is thrown to the caller, who tells the user.
#include <string>

#include "core/global_param.h"
#include "engines/interface/database.h"

namespace corvanta::interchange {

// `file` is the working copy the check passed; `importDate` the start of the import as the
// database stores dates. Appends the group lines to `report`.
void ImportCertified(Database& file, Database& program, const GlobalParam& context, const GlobalParam& global,
                     std::string& report, const std::string& importDate);

}  // namespace corvanta::interchange
