#include "core/ado_utils.h"

#include <sqlite3.h>

#include "core/engine_loader.h"
#include "core/table_cols.h"
#include "engines/interface/vb_error.h"

namespace corvanta {

namespace {

std::function<std::string()>& mdbSource() {
    static std::function<std::string()> source;
    return source;
}

}  // namespace

void setMdbFileSource(std::function<std::string()> source) { mdbSource() = std::move(source); }

std::string currentMdbFile() { return mdbSource() ? mdbSource()() : std::string(); }

std::string& gConnectString() {
    static std::string value;
    return value;
}

namespace {
std::unique_ptr<AdoUtils>& sharedSlot() {
    static std::unique_ptr<AdoUtils> shared;
    return shared;
}
}  // namespace

AdoUtils& createSharedConnection() {
    sharedSlot() = std::make_unique<AdoUtils>();
    return *sharedSlot();
}

bool hasSharedConnection() { return sharedSlot() != nullptr; }

void closeDatabase() {
    // The engines' connections only read, and a reader that closes last leaves the log behind:
    // they go first, and the program's own connection folds the log into the file and closes.
    closeEngineConnections();
    if (!hasSharedConnection() || !gAdoUtils().isOpen()) return;
    // What no reader holds back goes into the file now, without waiting; the close of the last
    // connection does the rest and removes the log.
    Database& db = gAdoUtils().Conn();
    sqlite3_wal_checkpoint_v2(db.handle(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    gAdoUtils().CloseConn();
}

AdoUtils& gAdoUtils() {
    if (!sharedSlot()) throw DbError("The shared database connection has not been created.");
    return *sharedSlot();
}

AdoUtils::AdoUtils() : ConnectString(connectStringFor(currentMdbFile())) { gConnectString() = ConnectString; }

void AdoUtils::ResetMDBFile(std::string& mdbFileName) {
    if (mdbFileName.empty()) mdbFileName = currentMdbFile();
    conn_.reset();  // callers close it first; a new, closed connection takes its place
    ConnectString = connectStringFor(mdbFileName);
}

void AdoUtils::ResetMDBFile(const std::string& mdbFileName) {
    std::string name = mdbFileName;
    ResetMDBFile(name);
}

void AdoUtils::OpenConn() {
    conn_ = Database::openConnectString(ConnectString);
    // Readers never wait for a writer, and a commit costs one write to the log rather than a
    // rewritten journal. Another connection in the middle of a write may keep the switch for later.
    conn_->useWriteAheadLog();
}

void AdoUtils::CloseConn() {
    if (conn_ && conn_->isOpen()) conn_->close();
}

Database& AdoUtils::Conn() { return *connection(); }

std::shared_ptr<Database> AdoUtils::connection() {
    if (!isOpen()) OpenConn();
    return conn_;
}

void AdoUtils::setConn(std::shared_ptr<Database> db) { conn_ = std::move(db); }

std::unique_ptr<Recordset> AdoUtils::openRecordset(std::string_view sql, const std::vector<Value>& params) {
    auto db = connection();
    auto rs = db->query(sql, params);
    rs->setImmediate(db);
    return rs;
}

MyCollection AdoUtils::getTables() {
    MyCollection out;
    out.removeAll();
    for (const auto& t : Conn().tables()) out.Add(Value(t));
    return out;
}

MyCollection AdoUtils::getFields(const std::string& tableName) {
    MyCollection out;
    out.removeAll();
    for (const auto& c : Conn().columns(tableName)) out.Add(Value(c));
    return out;
}

MyCollection AdoUtils::getPKFields(const std::string& tableName) { return TableCols().getPKeys(tableName); }

std::string fieldTypeClass(FieldType type) {
    switch (type) {
        case FieldType::Integer:
        case FieldType::Long:
        case FieldType::Double:
        case FieldType::Currency:
        case FieldType::Decimal: return "NUMBER";
        case FieldType::Date: return "DATE";
        case FieldType::Text:
        case FieldType::Memo: return "STRING";
        default: return "OTHER";
    }
}

std::string AdoUtils::getFieldDataType(const std::string& tableName, const std::string& fieldName) {
    if (tableName.empty() || fieldName.empty()) return "NA";
    Database& db = Conn();
    const std::string table = db.tableName(tableName);
    const std::string column = db.columnName(tableName, fieldName);
    if (table.empty() || column.empty())
        throw VbError(vberr::ItemNotFound,
                      "Item cannot be found in the collection corresponding to the requested name or ordinal. (" +
                          tableName + "." + fieldName + ")");
    auto rs = db.query("SELECT type FROM pragma_table_info(?) WHERE name = ?", {Value(table), Value(column)});
    return fieldTypeClass(fieldInfoFromDecl(rs->value(0).str()).type);
}

std::string AdoUtils::getFieldDataTypeNew(const FieldInfo& field, const Value& value) {
    if (value.isNull()) return "NA";
    return fieldTypeClass(field.type);
}

Value AdoUtils::Dlookup(const std::string& fld, const std::string& tableName, const std::string& whereClause,
                        const std::vector<Value>& params) {
    Database& db = Conn();
    const std::string table = db.tableName(tableName);
    if (table.empty()) throw DbError("The table '" + tableName + "' does not exist.");
    auto rs = db.query("SELECT " + fld + " FROM " + quoteIdentifier(table) + " WHERE " + whereClause, params);
    if (rs->eof()) throw VbError(vberr::NoCurrentRecord,
                                 "Either BOF or EOF is True, or the current record has been deleted. "
                                 "Requested operation requires a current record.");
    return rs->value(0);
}

}  // namespace corvanta
