#pragma once
// Fixtures of the calculation engine's tests: the engine loaded from the program folder as the
// program loads it, and SQLite files with the form tables of the program's schema.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engines/interface/database.h"
#include "engines/interface/engine_interface.h"
#include "engines/interface/recordset.h"

namespace corvanta::testing {

// Brastel.clsCalculate from CORVANTA_APP_DIR; fails the test when it cannot be created.
std::unique_ptr<clsCalculate> loadCalculationEngine();

// A database file with the tables of the given schema files (names in db/schema of the source tree).
std::shared_ptr<Database> makeSchemaDatabase(const std::string& path, const std::vector<std::string>& schemaFiles);

using Cells = std::vector<std::pair<std::string, Value>>;

// Inserts one row: key columns of one LEA (2003, period 2, county 7, district 10001, school 0,
// residence 7 / 10001, TYPE 1, FORM_NO 45, TaxType 1), every other numeric column `fill` (Null when
// there is none), CERT_KEY and texts Null; then `cells` by column name, without regard to case. A
// cell that names no column of the table is an error, so a misspelt fixture cannot pass unnoticed.
void insertRow(Database& db, const std::string& table, const Cells& cells, std::optional<int> fill = 0);

// Every row of the table in key order, as the screens open it: a detached batch recordset.
std::unique_ptr<Recordset> openTable(Database& db, const std::string& table);

}  // namespace corvanta::testing
