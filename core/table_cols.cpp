#include "core/table_cols.h"

#include "core/ado_utils.h"
#include "engines/interface/database.h"

namespace corvanta {

namespace {

// The schema of the file, read over the shared connection when it is open on that file (its
// schema is parsed already; a new connection parses the whole schema again), else over a
// read-only connection of its own.
std::shared_ptr<Database> schemaConnectionFor(const std::string& file) {
    if (hasSharedConnection() && gAdoUtils().isOpen()) {
        std::shared_ptr<Database> shared = gAdoUtils().connection();
        if (shared && shared->path() == file) return shared;
    }
    return Database::open(file, OpenMode::ReadOnly);
}

}  // namespace

TableCols::TableCols() = default;
TableCols::TableCols(std::string mdbFile) : fixedFile_(std::move(mdbFile)) {}

std::string TableCols::file() const { return fixedFile_.empty() ? currentMdbFile() : fixedFile_; }

MyCollection TableCols::getCols(const std::string& tableName) const {
    MyCollection out;
    auto db = schemaConnectionFor(file());
    for (const auto& c : db->columns(tableName)) out.Add(Value(c));
    return out;
}

MyCollection TableCols::getPKeys(const std::string& tableName) const {
    MyCollection out;
    auto db = schemaConnectionFor(file());
    for (const auto& c : db->primaryKey(tableName)) out.Add(Value(c));
    return out;
}

}  // namespace corvanta
