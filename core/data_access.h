#pragma once
// DataAccess: the three database operations every window repeats: read the rows of a query into
// a detached recordset, write a recordset's pending changes back in one transaction, and run an
// action query; beside them, delete a table's rows and copy a table's definition.
// Failures throw DbError: a batch write that fails is rolled back whole and reported.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engines/interface/database.h"
#include "engines/interface/recordset.h"

namespace corvanta {

class DataAccess {
public:
    // Rows of `sql` with bound `params`, read on `conn` or, when none is given, on a connection
    // of its own opened from `connectString` and closed again (kept when leaveConnected).
    std::unique_ptr<Recordset> GetRecordset(std::string_view sql, std::string_view connectString,
                                            std::shared_ptr<Database> conn = nullptr, bool leaveConnected = false,
                                            const std::vector<Value>& params = {});
    // Writes every pending change of `rs` in one transaction; all land or none.
    void SubmitRecordset(Recordset& rs, std::string_view connectString, std::shared_ptr<Database> conn = nullptr);
    void ExecuteQuery(std::string_view sql, std::string_view connectString, std::shared_ptr<Database> conn = nullptr,
                      const std::vector<Value>& params = {});
    // Deletes the rows of `table` (a table of the schema) matching `where` (all rows when empty),
    // on a connection of its own.
    bool ZapTable(const std::string& table, std::string_view connectString, const std::string& where = std::string(),
                  const std::vector<Value>& params = {});
    // Creates `tableName` of the database in use (currentMdbFile) in `target`: its columns (decimal
    // columns become double), nullability and primary key; no rows.
    void AddTable(Database& target, const std::string& tableName);

    std::string GetConnectionString() const { return std::string(); }
};

}  // namespace corvanta
