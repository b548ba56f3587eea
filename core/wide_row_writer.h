// The wide-row writer: stores one row of a very wide form table (the charter and county form
// tables, the batch step's results, the certified import's staged rows) in runs of 30 columns
// behind the key columns, creating the stored row with the first run when it is missing.
#pragma once

#include <string>
#include <vector>

#include "engines/interface/value.h"

namespace corvanta {

class Database;
class Recordset;

inline constexpr int kWideRowChunk = 30;

// The key columns of the wide form tables, in the tables' own order.
const std::vector<std::string>& wideRowKeyColumns(const std::string& table);

// Writes the current row of `source` (its unsaved values included) into `table`, selected by
// `keyColumns` with `keyValues` (the row's own values of those columns when empty). Every other
// column of `source` that the table has is written, in the source's order, 30 to a statement;
// columns the source does not hold are left as stored; a row without data columns writes nothing. Values are bound, never spliced. All runs
// land in one transaction (a savepoint inside the caller's) or none; a failure is thrown to the
// caller. `source` is neither moved nor changed.
void SplitAndUpdateTable(Database& db, const std::string& table, const Recordset& source,
                         const std::vector<std::string>& keyColumns, const std::vector<Value>& keyValues = {});

// A table as the writer finds it: the caller's name, the table's own name and its columns. A
// caller that writes many rows of one table looks it up once (DbError for an unknown table).
struct WideRowTable {
    std::string code;
    std::string name;
    std::vector<std::string> columns;
};
WideRowTable wideRowTable(Database& db, const std::string& table);
void SplitAndUpdateTable(Database& db, const WideRowTable& table, const Recordset& source,
                         const std::vector<std::string>& keyColumns, const std::vector<Value>& keyValues = {});

// As above with the table's own key columns (wideRowKeyColumns); an unknown table is refused.
void SplitAndUpdateTable(Database& db, const std::string& table, const Recordset& source);

}  // namespace corvanta
