/*
 * Looks up the row of a column information table that a page:line:column code names, and takes the
 * table and field names or the formula from it. Both readers go through getTableInfo, which
 * queries over AdoUtil's connection and hands the recordset to its caller. It can come back null
 * after a trapped error, so the readers test it before use.
 */
#include "core/table_info_util.h"

#include <cctype>
#include <vector>

#include "core/error_handler.h"
#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "engines/interface/vb_error.h"

namespace corvanta {

namespace {

constexpr const char* kModule = "clsTableInfoUtil";

[[noreturn]] void notSet() {
    throw VbError(vberr::ObjectNotSet, "Object variable or With block variable not set");
}

// A page or line part goes into the statement as a number; anything else is refused.
Value numberPart(const std::string& part) {
    double d = 0;
    if (!parseNumber(part, d)) throw DbError("Data type mismatch in criteria expression: " + part);
    return Value(d);
}

}  // namespace

TableInfoUtil::TableInfoUtil() {
    trap(kModule, "Class_Initialize", [&] { AdoUtil = std::make_shared<AdoUtils>(); });
}

std::unique_ptr<Recordset> TableInfoUtil::getTableInfo(const std::string& plc) {
    std::unique_ptr<Recordset> rs;
    Trap t(kModule, "getTableInfo");
    std::string code = plc;
    for (auto& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::vector<std::string> parts;
    size_t start = 0;
    // "3:12:b" gives "3", "12" and "B"; a code without a colon gives one part and is refused
    // below, and parts after the third are ignored.
    for (;;) {
        const size_t colon = code.find(':', start);
        parts.push_back(code.substr(start, colon == std::string::npos ? std::string::npos : colon - start));
        if (colon == std::string::npos) break;
        start = colon + 1;
    }
    // The default is stored in the member, so it also holds for later calls.
    if (ColumnInfo.empty()) ColumnInfo = "TABLE_INFO";
    t.step([&] {
        if (parts.size() < 3) throw VbError(vberr::SubscriptOutOfRange, "Subscript out of range");
        if (!AdoUtil) notSet();
        Database& db = AdoUtil->Conn();
        // A table name cannot be a bound parameter, so it is looked up in the database and quoted.
        const std::string table = db.tableName(ColumnInfo);
        if (table.empty()) throw DbError("no such table: " + ColumnInfo);
        const std::string sql = "select * from " + quoteIdentifier(table) +
                                " where Page_No = ? and Line_No = ? and Column_No = ?";
        rs = db.query(sql, {numberPart(parts[0]), numberPart(parts[1]), Value(parts[2])});
        rs->setActiveConnection(AdoUtil->connection());
        rs->moveFirst();
    });
    return rs;
}

void TableInfoUtil::getTableFieldName(const std::string& plc, std::string& TableName, std::string& FieldName) {
    std::unique_ptr<Recordset> rs;
    Trap t(kModule, "getTableFieldName");
    if (!t.step([&] { rs = getTableInfo(plc); })) return;
    // The two names are read in separate steps: TableName stays set when reading field_name fails.
    if (!t.step([&] {
            if (!rs) notSet();
            TableName = CStr(rs->value("table_name"));
        }))
        return;
    t.step([&] {
        if (!rs) notSet();
        FieldName = CStr(rs->value("field_name"));
    });
}

std::string TableInfoUtil::getCTFormula(const std::string& plc) {
    std::unique_ptr<Recordset> rs;
    std::string formula;
    Trap t(kModule, "getCTFormula");
    // A failed lookup gives an empty formula.
    if (!t.step([&] { rs = getTableInfo(plc); })) return formula;
    t.step([&] {
        if (!rs) notSet();
        formula = CStr(rs->value("CT_Fields"));
    });
    return formula;
}

}  // namespace corvanta
