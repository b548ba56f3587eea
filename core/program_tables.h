#pragma once
// The program's own tables: the template database the build makes beside the program (of the
// program's version of the tables), and the bringing up to them of a database that an older
// version made, whenever the program opens a database a user works in (at start, a forecast, a
// reconciled file).
#include <string>

namespace corvanta {

// <program folder>/QELLEA_Template.db. The program never opens it as its database.
std::string programTemplatePath();

// Brings the database at `path` up to the program's tables when an older version made it, first
// keeping a copy of it beside it, and tells the user that it was brought up and where the copy
// lies. True when the file is now of the program's version, and when it is not known as a
// database of the program (not a database, locked by another program, without the program's
// directory, catalogue and status tables): the caller's own opening and checks then tell what is
// wrong. False when it cannot be brought up
// (made by a newer version, a row that does not fit its new column, a full disk): the file is as
// it was, and the user is told why, with `refusedTail` ("Cannot continue.") as the last line.
bool bringUpToProgramTables(const std::string& path, const std::string& refusedTail = {});

}  // namespace corvanta
