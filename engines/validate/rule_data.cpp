/*
 * Readers for the rule sets that raise VB errors rather than answer a default: KeyValue on a Null
 * key, ParamValue without a collection. SumColumn runs on ForEachRow, which walks the shared
 * cursor and puts it back, and the type of `start` carries through the additions.
 */
#include "engines/validate/rule_data.h"

#include <cctype>

#include "engines/interface/convert.h"
#include "engines/interface/kept_connections.h"
#include "engines/interface/vb_error.h"
#include "engines/validate/validate_engine.h"

namespace corvanta::validate {

namespace {
constexpr int kObjectNotSet = 91;
}

std::shared_ptr<Database> OpenConnection() {
    return keptConnection(GetConnectionString(), OpenMode::ReadOnly);
}

void ForEachRow(Recordset& rows, const std::function<void()>& onRow) {
    const int remembered = rows.absolutePosition();
    rows.moveFirst();
    while (!rows.eof()) {
        onRow();
        rows.moveNext();
    }
    rows.moveFirst();
    // move counts from the current row and absolutePosition from 1, so a remembered 3 is two rows
    // on from the first.
    rows.move(remembered - 1);
}

Value SumColumn(Recordset& rows, std::string_view column, const Value& start) {
    Value sum = start;
    ForEachRow(rows, [&] { sum = sum + rows.value(column); });
    return sum;
}

Value KeyValue(const Recordset& row, std::string_view column) {
    Value v = row.value(column);
    if (v.isNull()) throwInvalidUseOfNull();
    return v;
}

Value ParamValue(const Params* params, std::string_view key) {
    if (!params) throw VbError(kObjectNotSet, "Object variable or With block variable not set");
    return params->Item(key);
}

std::string UpperText(const Value& v) {
    std::string s = textOf(v);
    // toupper is undefined for negative values, so a char above 127 goes through unsigned char
    // first.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace corvanta::validate
