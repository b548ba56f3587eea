#pragma once
// The program's own tables: the template database the build makes beside the program (of the
// program's version of the tables), and the bringing up to them of a database that an older
// version made, whenever the program opens a database a user works in (at start, a forecast, a
// reconciled file).
#include <string>

namespace corvanta {

// <program folder>/QELLEA_Template.db. The program never opens it as its database.
std::string programTemplatePath();

// What became of a database the program is to take into use.
enum class ProgramTables {
    Ready,    // of the program's version: it was, or it was brought up and the user told where the copy lies
    NotTaken,  // left as it was and the user told why (made by a newer version, a row that does not
               // fit its new column, a full disk; or in use by another program and not tried again)
    // Not a database, or not one of the program's: told unless the caller tells it in its own words.
    NotTheProgramsDatabase,
};

// Brings the database at `path` up to the program's tables when an older version made it, first
// keeping a copy of it beside it, and tells the user that it was brought up and where the copy
// lies. A database another program holds, or the template, is told with Retry, which tries the
// whole of it again, and Cancel. `endingTail` ("Cannot continue.") is the last line of what tells a file not taken.
ProgramTables bringUpToProgramTables(const std::string& path, const std::string& endingTail = {},
                                     bool tellsNotTheProgramsDatabase = true);

}  // namespace corvanta
