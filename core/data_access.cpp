#include "core/data_access.h"
#include <algorithm>

#include "core/ado_utils.h"
#include "engines/interface/vb_error.h"

namespace corvanta {

namespace {

std::shared_ptr<Database> connectionFor(std::shared_ptr<Database> conn, std::string_view connectString) {
    return conn ? std::move(conn) : Database::openConnectString(connectString);
}

}  // namespace

std::unique_ptr<Recordset> DataAccess::GetRecordset(std::string_view sql, std::string_view connectString,
                                                    std::shared_ptr<Database> conn, bool leaveConnected,
                                                    const std::vector<Value>& params) {
    auto db = connectionFor(std::move(conn), connectString);
    auto rs = db->query(sql, params);
    if (leaveConnected) rs->setActiveConnection(db);
    return rs;  // a connection opened here closes when the last holder lets go of it
}

void DataAccess::SubmitRecordset(Recordset& rs, std::string_view connectString, std::shared_ptr<Database> conn) {
    auto db = connectionFor(std::move(conn), connectString);
    rs.submit(*db);
}

void DataAccess::ExecuteQuery(std::string_view sql, std::string_view connectString, std::shared_ptr<Database> conn,
                              const std::vector<Value>& params) {
    auto db = connectionFor(std::move(conn), connectString);
    db->execute(sql, params);
}

bool DataAccess::ZapTable(const std::string& table, std::string_view connectString, const std::string& where,
                          const std::vector<Value>& params) {
    auto db = Database::openConnectString(connectString);
    const std::string name = db->tableName(table);
    if (name.empty()) throw DbError("The table '" + table + "' does not exist.");
    std::string sql = "DELETE FROM " + quoteIdentifier(name) + " ";
    if (!where.empty()) sql += "WHERE " + where;
    db->execute(sql, params);
    return true;
}

void DataAccess::AddTable(Database& target, const std::string& tableName) {
    auto source = Database::open(currentMdbFile(), OpenMode::ReadOnly);
    const std::string name = source->tableName(tableName);
    if (name.empty()) throw DbError("The table '" + tableName + "' does not exist.");
    auto cols = source->query("SELECT name, type, \"notnull\", pk FROM pragma_table_info(?) ORDER BY cid", {Value(name)});
    std::string body;
    std::vector<std::pair<int, std::string>> key;
    for (cols->moveFirst(); !cols->eof(); cols->moveNext()) {
        const std::string col = cols->value(0).str();
        std::string type = cols->value(1).isString() ? cols->value(1).str() : std::string();
        const FieldInfo f = fieldInfoFromDecl(type);
        if (f.type == FieldType::Decimal) type = "DOUBLE";  // the old copy made decimal columns double
        if (!body.empty()) body += ", ";
        body += quoteIdentifier(col) + " " + type;
        if (f.type == FieldType::Text || f.type == FieldType::Memo) body += " COLLATE NOCASE";
        if (cols->value(2).longValue() != 0) body += " NOT NULL";
        const int pk = cols->value(3).longValue();
        if (pk > 0) key.emplace_back(pk, col);
    }
    std::sort(key.begin(), key.end());
    if (!key.empty()) {
        body += ", PRIMARY KEY (";
        for (size_t i = 0; i < key.size(); ++i) body += (i ? ", " : "") + quoteIdentifier(key[i].second);
        body += ")";
    }
    target.execute("CREATE TABLE " + quoteIdentifier(name) + " (" + body + ")");
}

}  // namespace corvanta
