#include "core/dlookup.h"

#include <sqlite3.h>

#include <cctype>

#include "core/ado_utils.h"
#include "core/error_handler.h"
#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "engines/interface/vb_error.h"

namespace corvanta {

namespace {

enum class NzClass { Number, Date, Text, Other };

NzClass classOf(const FieldInfo& field, const Value& value) {
    switch (field.type) {
    case FieldType::Integer:
    case FieldType::Long:
    case FieldType::Double:
    case FieldType::Currency:
    case FieldType::Decimal: return NzClass::Number;
    case FieldType::Date: return NzClass::Date;
    case FieldType::Text:
    case FieldType::Memo: return NzClass::Text;
    case FieldType::Boolean:
    case FieldType::Blob: return NzClass::Other;
    case FieldType::Variant: break;
    }
    // A computed column has no declared type: its value tells.
    if (value.type() == VType::Boolean) return NzClass::Other;
    if (value.isNumberType()) return NzClass::Number;
    if (value.type() == VType::Date) return NzClass::Date;
    return NzClass::Text;
}

std::string doubledQuotes(const std::string& s) {
    std::string out;
    for (char c : s) {
        out += c;
        if (c == '\'') out += '\'';
    }
    return out;
}

bool blank(const std::string& s) {
    for (char c : s)
        if (c != ' ') return false;
    return true;
}

[[noreturn]] void itemNotFound() {
    throw VbError(vberr::ItemNotFound, "Item cannot be found in the collection corresponding to the requested name or ordinal.");
}

// The schema's own spelling of a table; a name outside the schema fails to the caller.
std::string schemaTable(Database& db, const std::string& table) {
    const std::string name = db.tableName(table);
    if (name.empty()) throw DbError("no such table: " + table);
    return name;
}

// Whether the table has the column: a table's from the schema the connection already holds (no
// statement runs for it), a view's or a rowid name's (not a column here) from the catalogue.
bool dlookupHasColumn(Database& db, const std::string& table, const std::string& column) {
    std::string up = column;
    for (auto& c : up) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const bool rowidName = up == "ROWID" || up == "OID" || up == "_ROWID_";
    if (!rowidName && sqlite3_table_column_metadata(db.handle(), "main", table.c_str(), column.c_str(), nullptr,
                                                    nullptr, nullptr, nullptr, nullptr) == SQLITE_OK)
        return true;
    return !db.columnName(table, column).empty();
}

}  // namespace

void DlookupCache::setCurrentTable(const std::string& table) {
    currentTable_ = table;
    cache_.clear();
    current_.reset();  // the new, unopened current recordset
}

std::string DlookupCache::key(const std::string& table, const std::string& where,
                              const std::vector<Value>& params) const {
    std::string k = table + where;
    for (const auto& p : params) k += std::string("\x1f") + p.typeName() + ":" + textOf(p);
    for (auto& c : k) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return k;
}

Value DlookupCache::nzType(const FieldInfo& field, const Value& value) {
    switch (classOf(field, value)) {
    case NzClass::Number: return Nz(value, Value(static_cast<int16_t>(0)));
    case NzClass::Date: return Value("#" + textOf(value) + "#");
    case NzClass::Text: return Value("'" + doubledQuotes(textOf(value)) + "'");
    case NzClass::Other: break;
    }
    Value result = Value::null();  // what Ignore leaves
    Trap t("clsDlookup", "nzType");
    t.step([&] { result = Value(CStr(value)); });
    return result;
}

Value DlookupCache::cached(const std::string& fld, const std::string& table, const std::string& where,
                           const std::vector<Value>& params, bool nz) {
    const std::string k = key(table, where, params);
    const auto it = cache_.find(k);
    if (it != cache_.end()) {
        // Served from the cache: a failure leaves the result Empty.
        Recordset& rs = *it->second;
        if (rs.recordCount() <= 0) return Value();
        const int index = rs.fieldIndex(fld);
        if (index < 0) return Value();
        Value v;
        if (!ignoreErrors([&] { v = rs.value(index); })) return Value();
        return nz ? nzType(rs.field(index), v) : v;
    }

    Database& db = gAdoUtils().Conn();
    const std::string sql = "Select * from " + quoteIdentifier(schemaTable(db, table)) + " where " + where;
    std::unique_ptr<Recordset> rs = db.query(sql, params);
    Value result;
    if (rs->recordCount() > 0) {
        const int index = rs->fieldIndex(fld);
        if (index < 0) itemNotFound();  // nothing is cached: the next lookup reads again
        rs->moveFirst();
        const Value v = rs->value(index);
        result = nz ? nzType(rs->field(index), v) : v;
    }
    cache_[k] = std::move(rs);  // also when no row matched
    return result;
}

Value DlookupCache::Dlookup(const std::string& fld, const std::string& table, const std::string& where,
                            const std::vector<Value>& params) {
    if (table != currentTable_) return cached(fld, table, where, params, false);
    // The current table: the caller's recordset at the row where the caller left it.
    if (!current_) throw VbError(vberr::ObjectNotSet, "Operation is not allowed when the object is closed.");
    if (current_->recordCount() <= 0) return Value();
    return current_->value(fld);
}

Value DlookupCache::DlookupNz(const std::string& fld, const std::string& table, const std::string& where,
                              const std::vector<Value>& params) {
    if (table != currentTable_) return cached(fld, table, where, params, true);
    // The current table: read afresh, without the cache.
    Database& db = gAdoUtils().Conn();
    if (table.empty()) throw DbError("no table named for the lookup");
    const std::string name = schemaTable(db, table);
    if (!dlookupHasColumn(db, name, fld)) throw DbError("no such column: " + fld);
    std::string sql = "Select " + quoteIdentifier(fld) + " from " + quoteIdentifier(name);
    if (!blank(where)) sql += " where " + where;
    const std::unique_ptr<Recordset> rs = db.query(sql, params);
    if (rs->recordCount() <= 0) return Value();
    rs->moveFirst();
    return nzType(rs->field(0), rs->value(0));
}

}  // namespace corvanta
