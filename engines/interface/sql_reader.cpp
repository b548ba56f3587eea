/*
 * Runs a prepared SQLite statement to its end and loads its rows into a Recordset whose fields are
 * typed from the column declarations. readRecordset takes the first step, gets the fields from
 * shapeOf or from the caller's KeptShape, then fills the rows cell by cell. Cells with no direct
 * load go through readColumn, which converts by field type and turns a VbError into a DbError
 * naming the field. The statement is neither reset nor finalized here; that stays with the caller.
 */
#include "engines/interface/sql_reader.h"

#include <sqlite3.h>

#include <cctype>
#include <cmath>
#include <limits>
#include <map>

#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "engines/interface/vb_error.h"

namespace corvanta {

// Splits the upper-cased declaration at its first parenthesis and matches the part before it:
// "decimal(10, 2)" gives base DECIMAL with a = 10 and b = 2, as strtol skips the space. An empty
// or unknown declaration ends as Variant.
FieldInfo fieldInfoFromDecl(std::string_view declared) {
    FieldInfo f;
    const std::string d = upperAscii(declared);
    std::string base = d;
    int a = 0, b = 0;
    bool hasA = false, hasB = false;
    if (const auto open = d.find('('); open != std::string::npos) {
        base = d.substr(0, open);
        const std::string args = d.substr(open + 1);
        char* end = nullptr;
        a = static_cast<int>(std::strtol(args.c_str(), &end, 10));
        // strtol leaves `end` at the start when it finds no number, so "TEXT()" counts as having
        // no size.
        hasA = end != args.c_str();
        if (end && *end == ',') {
            const char* p = end + 1;
            b = static_cast<int>(std::strtol(p, &end, 10));
            hasB = end != p;
        }
    }
    while (!base.empty() && base.back() == ' ') base.pop_back();
    if (base == "INTEGER" || base == "INT" || base == "LONG" || base == "COUNTER" || base == "AUTOINCREMENT")
        f.type = FieldType::Long;
    else if (base == "SMALLINT" || base == "SHORT" || base == "BYTE" || base == "TINYINT")
        f.type = FieldType::Integer;
    else if (base == "DOUBLE" || base == "REAL" || base == "FLOAT" || base == "SINGLE" || base == "DOUBLE PRECISION")
        f.type = FieldType::Double;
    else if (base == "CURRENCY" || base == "MONEY")
        f.type = FieldType::Currency;
    else if (base == "DECIMAL" || base == "NUMERIC") {
        f.type = FieldType::Decimal;
        // A bare DECIMAL gets precision 18 and scale 0, so its values are rounded to whole numbers
        // when read.
        f.precision = hasA ? a : 18;
        f.scale = hasB ? b : 0;
    } else if (base == "DATETIME" || base == "DATE" || base == "TIMESTAMP")
        f.type = FieldType::Date;
    else if (base == "YESNO" || base == "BIT" || base == "BOOLEAN" || base == "LOGICAL")
        f.type = FieldType::Boolean;
    else if (base == "TEXT" || base == "VARCHAR" || base == "CHAR" || base == "NVARCHAR" || base == "STRING") {
        // The size decides the type: VARCHAR(40) is a Text field of size 40, while a plain TEXT or
        // VARCHAR is a Memo with size 0.
        f.type = hasA ? FieldType::Text : FieldType::Memo;
        f.size = hasA ? a : 0;
    } else if (base == "MEMO" || base == "LONGTEXT" || base == "CLOB")
        f.type = FieldType::Memo;
    else if (base == "BLOB" || base == "LONGBINARY" || base == "BINARY")
        f.type = FieldType::Blob;
    else if (base == "BIGINT")
        f.type = FieldType::Double;  // the old engine had no 64-bit integer
    else
        f.type = FieldType::Variant;
    return f;
}

Value readColumn(sqlite3_stmt* st, int i, const FieldInfo& f) {
    // One handle to the column's value: each sqlite3_column_* call has its own overhead.
    sqlite3_value* cell = sqlite3_column_value(st, i);
    // Taken before any text conversion, since SQLite doesn't define the reported type after one.
    const int kind = sqlite3_value_type(cell);
    if (kind == SQLITE_NULL) return Value::null();
    // The text is asked for before the byte count, because that call may convert the value and so
    // change its length. Building the string from the count keeps embedded zero bytes; an empty
    // blob gives a null pointer and becomes "".
    auto text = [&] {
        const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(cell));
        return std::string(p ? p : "", static_cast<size_t>(sqlite3_value_bytes(cell)));
    };
    // The value by its storage class, without regard to the declared type. A blob comes out as a
    // string of its bytes.
    auto asStored = [&]() -> Value {
        switch (kind) {
            case SQLITE_INTEGER: return Value(static_cast<int64_t>(sqlite3_value_int64(cell)));
            case SQLITE_FLOAT: return Value(sqlite3_value_double(cell));
            default: return Value(text());
        }
    };
    try {
        switch (f.type) {
            case FieldType::Variant:
            case FieldType::Blob: return asStored();
            case FieldType::Boolean:
                if (kind == SQLITE_INTEGER || kind == SQLITE_FLOAT) return Value(sqlite3_value_double(cell) != 0.0);
                return Value(CBool(Value(text())));
            case FieldType::Integer:
                // An integer from -32768 to 32767 is narrowed directly; 32768, like a stored real
                // or text, is left to CInt.
                if (kind == SQLITE_INTEGER) {
                    const auto v = sqlite3_value_int64(cell);
                    if (v >= std::numeric_limits<int16_t>::min() && v <= std::numeric_limits<int16_t>::max())
                        return Value(static_cast<int16_t>(v));
                }
                return Value(CInt(asStored()));
            case FieldType::Long:
                if (kind == SQLITE_INTEGER) {
                    const auto v = sqlite3_value_int64(cell);
                    if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
                        return Value(static_cast<int32_t>(v));
                }
                return Value(CLng(asStored()));
            case FieldType::Double:
                if (kind == SQLITE_TEXT) return Value(CDbl(Value(text())));
                return Value(sqlite3_value_double(cell));
            case FieldType::Currency: return Value(CCur(asStored()));
            case FieldType::Decimal: {
                Decimal d = CDec(asStored());
                // Rounds only when the value has more decimals than declared: with scale 2, 1.234
                // is rounded and 1.5 is left as it is.
                return Value(f.scale < d.scale() ? d.round(f.scale) : d);
            }
            case FieldType::Date: {
                // Text is tried as an ISO date first and goes to CDate only if that fails. A
                // stored number becomes the Date's own number without conversion.
                if (kind == SQLITE_TEXT) {
                    Date dt;
                    if (Date::parseIso(text(), dt)) return Value(dt);
                    return Value(CDate(Value(text())));
                }
                return Value(Date{sqlite3_value_double(cell)});
            }
            case FieldType::Text:
            case FieldType::Memo: return Value(text());
        }
    } catch (const VbError& e) {
        throw DbError("The stored value of field '" + f.name + "' cannot be read as its declared type: " +
                      e.description());
    }
    // Reached only for a field type that has no case in the switch, as each case returns or
    // throws.
    return asStored();
}

namespace {

std::shared_ptr<const RecordsetShape> shapeOf(Database& db, sqlite3_stmt* st) {
    const int n = sqlite3_column_count(st);
    std::vector<FieldInfo> fields;
    fields.reserve(static_cast<size_t>(n));
    std::map<std::string, TableKeys> keysOfQuery;
    for (int i = 0; i < n; ++i) {
        // SQLite gives no declared type for an expression such as COUNT(*), so that column becomes
        // a Variant and keeps its stored type.
        const char* decl = sqlite3_column_decltype(st, i);
        FieldInfo f = fieldInfoFromDecl(decl ? decl : "");
        f.name = sqlite3_column_name(st, i);
        const char* table = sqlite3_column_table_name(st, i);
        const char* column = sqlite3_column_origin_name(st, i);
        // `SELECT id AS n` gives name "n" but column "id". An expression has no origin, so its
        // table, column and key flags keep their defaults.
        if (table && column) {
            f.table = table;
            f.column = column;
            // Once per table of the query (a copy: another connection may change the schema meanwhile).
            auto known = keysOfQuery.find(f.table);
            if (known == keysOfQuery.end()) known = keysOfQuery.emplace(f.table, db.tableKeys(f.table)).first;
            const TableKeys& keys = known->second;
            // The key lookups compare upper-cased names, so TableKeys must hold its names in upper
            // case too.
            const std::string up = upperAscii(f.column);
            f.key = keys.pkPos.count(up) > 0;
            f.autoNumber = keys.rowidAlias == up;
        }
        fields.push_back(std::move(f));
    }
    return std::make_shared<const RecordsetShape>(std::move(fields));
}

}  // namespace

std::unique_ptr<Recordset> readRecordset(Database& db, sqlite3_stmt* st, const std::string& source, KeptShape* kept) {
    // The first step prepares the statement again when the schema has changed since: its fields
    // are known after it.
    int rc = sqlite3_step(st);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        throw DbError(std::string(sqlite3_errmsg(db.handle())) + " in: " + source, sqlite3_extended_errcode(db.handle()));
    // The last argument 0 leaves the counter unreset, so counts from different runs of the
    // statement can be compared.
    const int prepared = sqlite3_stmt_status(st, SQLITE_STMTSTATUS_REPREPARE, 0);
    std::shared_ptr<const RecordsetShape> shape;
    if (kept && kept->fields && kept->prepared == prepared) {
        shape = kept->fields;
    } else {
        shape = shapeOf(db, st);
        if (kept) *kept = {shape, prepared};
    }
    // Counted before the next line moves `shape` away, after which it is null.
    const int n = static_cast<int>(shape->fields.size());
    auto rs = std::make_unique<Recordset>(std::move(shape), source);
    // The first row is already there from the step above, so the body reads before it steps again.
    // With no rows the loop is skipped and the recordset has fields only.
    for (; rc == SQLITE_ROW; rc = sqlite3_step(st)) {
        for (int i = 0; i < n; ++i) {
            // The common cells go straight into the recordset's packed cells; the rest through a value.
            const FieldInfo& f = rs->field(i);
            sqlite3_value* cell = sqlite3_column_value(st, i);
            const int kind = sqlite3_value_type(cell);
            if (kind == SQLITE_NULL) {
                rs->addLoadedNull();
            } else if (f.type == FieldType::Double && kind != SQLITE_TEXT && kind != SQLITE_BLOB) {
                rs->addLoadedDouble(sqlite3_value_double(cell));
            } else if (f.type == FieldType::Long && kind == SQLITE_INTEGER &&
                       sqlite3_value_int64(cell) == static_cast<int32_t>(sqlite3_value_int64(cell))) {
                // The cast in the condition is a range check: 3000000000 would become -1294967296,
                // differs from the original, and so goes through readColumn instead.
                rs->addLoadedLong(static_cast<int32_t>(sqlite3_value_int64(cell)));
            } else if (f.type == FieldType::Text || f.type == FieldType::Memo) {
                const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(cell));
                rs->addLoadedText(p ? p : "", static_cast<size_t>(sqlite3_value_bytes(cell)));
            } else {
                // Takes the remaining field types and the misfits, such as text in a Double field.
                // Exactly one cell is added per field on every branch, which keeps the row aligned
                // with the shape.
                rs->addLoadedCell(readColumn(st, i, f));
            }
        }
        rs->endLoadedRow();
    }
    // An error after some rows discards them all: the caller gets the exception, not a partial
    // recordset.
    if (rc != SQLITE_DONE) throw DbError(std::string(sqlite3_errmsg(db.handle())) + " in: " + source, sqlite3_extended_errcode(db.handle()));
    rs->moveFirst();
    return rs;
}

}  // namespace corvanta
