#pragma once
// Reads a prepared statement's rows into a recordset, each column typed by its declared type.
#include <memory>
#include <string>

#include "engines/interface/recordset.h"

struct sqlite3_stmt;

namespace corvanta {

class Database;

// The fields of a kept statement, read when it ran for the first time or after SQLite prepared it
// again (for a change of the schema: `SELECT *` then names the columns of now).
struct KeptShape {
    std::shared_ptr<const RecordsetShape> fields;
    int prepared = -1;  // the statement's count of new preparations when the fields were read
};
// The fields are read from the statement, or taken from *kept while they still hold for it;
// *kept then holds them.
std::unique_ptr<Recordset> readRecordset(Database& db, sqlite3_stmt* stmt, const std::string& source,
                                         KeptShape* kept = nullptr);
// One column of the current result row as a value of the field's type.
Value readColumn(sqlite3_stmt* stmt, int column, const FieldInfo& field);

}  // namespace corvanta
