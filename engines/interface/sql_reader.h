#pragma once
// Reads a prepared statement's rows into a recordset, each column typed by its declared type.
#include <memory>
#include <string>

#include "engines/interface/recordset.h"

struct sqlite3_stmt;

namespace corvanta {

class Database;

std::unique_ptr<Recordset> readRecordset(Database& db, sqlite3_stmt* stmt, const std::string& source);
// One column of the current result row as a value of the field's type.
Value readColumn(sqlite3_stmt* stmt, int column, const FieldInfo& field);

}  // namespace corvanta
