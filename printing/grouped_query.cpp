#include "printing/grouped_query.h"

#include <QRegularExpression>
#include <algorithm>
#include <map>

#include "core/ado_utils.h"
#include "engines/interface/convert.h"
#include "engines/interface/vb_error.h"

namespace corvanta::printing {

namespace {

// Names come from the report definitions, never from input; still, only plain names are quoted in.
std::string ident(const std::string& name) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"));
    if (!plain.match(QString::fromStdString(name)).hasMatch())
        throw VbError(3001, "Arguments are of the wrong type, are out of acceptable range, or are in conflict with "
                            "one another. (" + name + ")");
    return "\"" + name + "\"";
}

bool isNumber(const Value& v) { return v.isNumberType(); }

// Pivot headings sort as the old crosstab sorted them: numbers by value before texts, texts without case.
bool headingLess(const Value& a, const Value& b) {
    const bool na = isNumber(a), nb = isNumber(b);
    if (na != nb) return na;
    if (na) return CDbl(a) < CDbl(b);
    return QString::fromStdString(textOf(a)).compare(QString::fromStdString(textOf(b)), Qt::CaseInsensitive) < 0;
}

std::string keyText(Recordset& rows, const QStringList& fields) {
    std::string k;
    for (const QString& f : fields) {
        const Value v = rows.value(f.toStdString());
        k += v.isNull() ? std::string("\x01N") : textOf(v);
        k += '\x1f';
    }
    return k;
}

}  // namespace

std::string groupedSql(const GroupedQuery& q) {
    std::string sql = "SELECT * FROM " + ident(q.from);
    const char* glue = " WHERE ";
    for (const auto& [column, value] : q.where) {
        sql += glue + ident(column) + " = ?";
        glue = " AND ";
    }
    for (const auto& [column, value] : q.whereNot) {
        sql += glue + ident(column) + " <> ?";
        glue = " AND ";
    }
    if (q.never) sql += std::string(glue) + "( 1 <> 1 )";
    std::vector<std::string> order;
    for (const GroupLevel& l : q.levels)
        for (const QString& k : l.keys) order.push_back(ident(k.toStdString()));
    for (const QString& k : q.order) order.push_back(ident(k.toStdString()));
    if (!order.empty()) {
        sql += " ORDER BY ";
        for (size_t i = 0; i < order.size(); ++i) sql += (i ? ", " : "") + order[i];
    }
    return sql;
}

std::unique_ptr<Recordset> openRows(const GroupedQuery& q) {
    std::vector<Value> params;
    for (const auto& w : q.where) params.push_back(w.second);
    for (const auto& w : q.whereNot) params.push_back(w.second);
    auto rs = gAdoUtils().openRecordset(groupedSql(q), params);
    if (rs->recordCount() > 0) rs->moveFirst();
    return rs;
}

int countRows(const GroupedQuery& q) {
    std::vector<Value> params;
    for (const auto& w : q.where) params.push_back(w.second);
    for (const auto& w : q.whereNot) params.push_back(w.second);
    auto rs = gAdoUtils().openRecordset("SELECT COUNT(*) FROM (" + groupedSql(q) + ")", params);
    return rs->recordCount() > 0 ? CLng(rs->value(0)) : 0;
}

ReportSource openGrouped(const GroupedQuery& q) {
    return ReportSource(std::shared_ptr<Recordset>(openRows(q)), q.levels);
}

int parentCount(Recordset& rows, const GroupLevel& level) {
    if (rows.recordCount() <= 0) return 0;
    int n = 0;
    std::string last;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        const std::string k = keyText(rows, level.keys);
        if (n == 0 || k != last) ++n;
        last = k;
    }
    rows.moveFirst();
    return n;
}

std::unique_ptr<Recordset> pivotRows(Recordset& rows, const QStringList& rowKeys, const QString& columnField,
                                     const QString& valueField, const std::vector<Value>& columns) {
    std::vector<Value> headings = columns;
    std::vector<Value> found;
    std::vector<std::string> rowOrder;
    std::map<std::string, std::vector<Value>> keysOf;
    std::map<std::pair<std::string, std::string>, Value> cells;
    const std::string column = columnField.toStdString(), valueName = valueField.toStdString();
    if (rows.recordCount() > 0) {
        for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
            const std::string k = keyText(rows, rowKeys);
            if (!keysOf.count(k)) {
                std::vector<Value> ks;
                for (const QString& f : rowKeys) ks.push_back(rows.value(f.toStdString()));
                keysOf.emplace(k, std::move(ks));
                rowOrder.push_back(k);
            }
            const Value heading = rows.value(column);
            if (heading.isNull()) continue;  // the old crosstab named such a column "<>"; no report reads it
            const std::string h = textOf(heading);
            auto same = [&](const Value& v) { return textOf(v) == h; };
            if (std::none_of(headings.begin(), headings.end(), same) && std::none_of(found.begin(), found.end(), same))
                found.push_back(heading);
            cells[{k, h}] = rows.value(valueName);
        }
        rows.moveFirst();
    }
    std::sort(found.begin(), found.end(), headingLess);
    headings.insert(headings.end(), found.begin(), found.end());

    std::vector<FieldInfo> fields;
    for (const QString& f : rowKeys) {
        const int i = rows.fieldIndex(f.toStdString());
        FieldInfo info = i >= 0 ? rows.field(i) : FieldInfo{};
        info.name = f.toStdString();
        info.table.clear();
        info.column.clear();
        info.key = false;
        fields.push_back(info);
    }
    const int vi = rows.fieldIndex(valueName);
    for (const Value& h : headings) {
        FieldInfo info = vi >= 0 ? rows.field(vi) : FieldInfo{};
        info.name = textOf(h);
        info.table.clear();
        info.column.clear();
        info.key = false;
        fields.push_back(info);
    }
    auto out = std::make_unique<Recordset>(std::move(fields), "pivot");
    for (const std::string& k : rowOrder) {
        std::vector<Value> cellsOfRow = keysOf[k];
        for (const Value& h : headings) {
            auto it = cells.find({k, textOf(h)});
            cellsOfRow.push_back(it == cells.end() ? Value::null() : it->second);
        }
        out->appendLoadedRow(cellsOfRow);
    }
    if (out->recordCount() > 0) out->moveFirst();
    return out;
}

}  // namespace corvanta::printing
