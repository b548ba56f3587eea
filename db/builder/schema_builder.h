#pragma once
// Builds the program database from the schema files (db/schema/*.sql, run in file-name order) and
// the reference rows (db/data/<table>.csv). Also used by test fixtures.
//
// CSV files: the first line names the columns; an unquoted empty field is Null, a quoted empty
// field ("") is the empty text; fields holding commas, quotes or line breaks are quoted with
// quotes doubled. Dates are written YYYY-MM-DD or YYYY-MM-DD HH:MM:SS. Every value is checked
// against its column's declared type before it is bound.
#include <string>

namespace corvanta::db {

// Deletes nothing on failure: the database is built into outPath + ".tmp" in one transaction and
// renamed over outPath only when complete, so a failed build leaves an existing outPath as it was.
// Returns false with a message naming the file (and line and column) in *error on failure.
bool buildDatabase(const std::string& schemaDir, const std::string& dataDir, const std::string& outPath,
                   std::string* error);

}  // namespace corvanta::db
