#pragma once
// Builds the program database from the schema files (db/schema/*.sql, run in file-name order) and
// the reference rows (db/data/<table>.csv). Also used by test fixtures.
//
// CSV files: the first line names the columns; an unquoted empty field is Null, a quoted empty
// field ("") is the empty text; fields holding commas, quotes or line breaks are quoted with
// quotes doubled. Dates are written YYYY-MM-DD or YYYY-MM-DD HH:MM:SS. Every value is checked
// against its column's declared type before it is bound. The database carries the version of the
// tables (db/tables_version.h) as its PRAGMA user_version.
#include <string>

namespace corvanta::db {

// Deletes nothing on failure: the database is built into outPath + ".tmp" in one transaction and
// renamed over outPath only when complete, so a failed build leaves an existing outPath as it was.
// Returns false with a message naming the file (and line and column) in *error on failure.
// The build writes the program's template this way, never a database a user works in.
bool buildDatabase(const std::string& schemaDir, const std::string& dataDir, const std::string& outPath,
                   std::string* error);

// Puts a copy of the template at databasePath only when nothing stands under that name (a first
// start on a fresh machine); a database that is there is never touched. *installed tells whether
// the copy was made. False with the reason in *error when the copy could not be made (nothing is
// then left under the name), and where it took the name but the system could not confirm it on
// disk (the copy then stands, and *error says so).
bool installDatabase(const std::string& templatePath, const std::string& databasePath, bool* installed,
                     std::string* error);

}  // namespace corvanta::db
