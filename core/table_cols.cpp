#include "core/table_cols.h"

#include "core/ado_utils.h"
#include "engines/interface/database.h"

namespace corvanta {

TableCols::TableCols() = default;
TableCols::TableCols(std::string mdbFile) : fixedFile_(std::move(mdbFile)) {}

std::string TableCols::file() const { return fixedFile_.empty() ? currentMdbFile() : fixedFile_; }

MyCollection TableCols::getCols(const std::string& tableName) const {
    MyCollection out;
    auto db = Database::open(file(), OpenMode::ReadOnly);
    for (const auto& c : db->columns(tableName)) out.Add(Value(c));
    return out;
}

MyCollection TableCols::getPKeys(const std::string& tableName) const {
    MyCollection out;
    auto db = Database::open(file(), OpenMode::ReadOnly);
    for (const auto& c : db->primaryKey(tableName)) out.Add(Value(c));
    return out;
}

}  // namespace corvanta
