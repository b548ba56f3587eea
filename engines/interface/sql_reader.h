#pragma once
// Reads a prepared statement's rows into a recordset, each column typed by its declared type.
#include <memory>
#include <string>

#include "engines/interface/recordset.h"

struct sqlite3_stmt;

namespace corvanta {

class Database;

// The fields are read from the statement, or taken from *kept when it holds them (a statement
// kept for its text has the same fields while the schema stays the same); *kept then holds them.
std::unique_ptr<Recordset> readRecordset(Database& db, sqlite3_stmt* stmt, const std::string& source,
                                         std::shared_ptr<const RecordsetShape>* kept = nullptr);
// One column of the current result row as a value of the field's type.
Value readColumn(sqlite3_stmt* stmt, int column, const FieldInfo& field);

}  // namespace corvanta
