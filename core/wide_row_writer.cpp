/*
 * Stores the current row of a recordset into one row of a wide table, using several statements of
 * limited width. The shorter overloads look up the key columns or the table and end in the one
 * taking a WideRowTable, which does the writing. It matches columns by upper-case name, parts
 * source fields into keys and data, then seeks the stored row by key. A missing row is inserted
 * with the first run, and later runs update it by rowid in the same transaction.
 */
#include "core/wide_row_writer.h"

#include <QString>
#include <algorithm>
#include <map>

#include "core/qt_text.h"
#include "engines/interface/database.h"
#include "engines/interface/recordset.h"
#include "engines/interface/vb_error.h"

namespace corvanta {

namespace {


std::string joined(const std::vector<std::string>& names, const char* separator) {
    std::string out;
    for (const std::string& n : names) {
        if (!out.empty()) out += separator;
        out += quoteIdentifier(n);
    }
    return out;
}

}  // namespace

// The match ignores case, so att_cs_rl gets the five-column key too. An unlisted table gets an
// empty list, which the caller has to test for. The lists are statics, so the returned reference
// stays valid.
const std::vector<std::string>& wideRowKeyColumns(const std::string& table) {
    static const std::vector<std::string> five{"FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID"};
    static const std::vector<std::string> nine{"FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID",
                                               "RES_COUNTY_ID", "RES_SCHOOL_DISTRICT_ID", "TYPE", "FORM_NO"};
    static const std::vector<std::string> none;
    const std::string t = upperText(table);
    if (t == "ATT_CS_BG_U") return nine;
    if (t == "ATT_CS_RL" || t == "ATTCSBGCOE" || t == "SCICS") return five;
    return none;
}

void SplitAndUpdateTable(Database& db, const std::string& table, const Recordset& source) {
    const std::vector<std::string>& keys = wideRowKeyColumns(table);
    // Without key columns the row search would have no WHERE and would take whichever row came
    // first.
    if (keys.empty()) throw DbError("The table '" + table + "' is not a wide form table.");
    SplitAndUpdateTable(db, table, source, keys);
}

WideRowTable wideRowTable(Database& db, const std::string& table) {
    WideRowTable t{table, db.tableName(table), {}};
    if (t.name.empty()) throw DbError("The table '" + table + "' does not exist.");
    t.columns = db.columns(t.name);
    return t;
}

void SplitAndUpdateTable(Database& db, const std::string& table, const Recordset& source,
                         const std::vector<std::string>& keyColumns, const std::vector<Value>& keyValues) {
    SplitAndUpdateTable(db, wideRowTable(db, table), source, keyColumns, keyValues);
}

void SplitAndUpdateTable(Database& db, const WideRowTable& wide, const Recordset& source,
                         const std::vector<std::string>& keyColumns, const std::vector<Value>& keyValues) {
    const std::string& table = wide.code;
    const std::string& name = wide.name;
    if (!keyValues.empty() && keyValues.size() != keyColumns.size())
        throw DbError("The key of the row written to '" + table + "' is incomplete.");

    // The table's own spelling of every column, found by upper-case name.
    std::map<std::string, std::string> stored;
    for (const std::string& c : wide.columns) stored.emplace(upperText(c), c);
    std::vector<std::string> keys;
    std::vector<Value> keyVals;
    for (size_t i = 0; i < keyColumns.size(); ++i) {
        const auto it = stored.find(upperText(keyColumns[i]));
        if (it == stored.end()) throw DbError("The table '" + table + "' has no column '" + keyColumns[i] + "'.");
        keys.push_back(it->second);
        // Read by the caller's spelling, while keys holds the table's. Both lists grow together,
        // so mark i of the WHERE gets the value of key i.
        keyVals.push_back(keyValues.empty() ? source.value(keyColumns[i]) : keyValues[i]);
    }
    // The data columns: every source field the table holds that is no key, in the source's order.
    std::vector<std::pair<std::string, int>> data;
    for (int f = 0; f < source.fieldCount(); ++f) {
        const std::string u = upperText(source.field(f).name);
        const auto it = stored.find(u);
        if (it == stored.end()) continue;  // a computed field of the query, not a column
        // A key kept here would stand twice in the INSERT's column list, and an UPDATE could
        // change the key the row is found by.
        if (std::any_of(keys.begin(), keys.end(), [&](const std::string& k) { return upperText(k) == u; })) continue;
        data.emplace_back(it->second, f);
    }

    std::string where;
    // IS rather than = lets a null key value match a stored NULL. Keys A and B give WHERE A IS ?
    // AND B IS ?, with the names quoted.
    for (const std::string& k : keys) where += (where.empty() ? " WHERE " : " AND ") + quoteIdentifier(k) + " IS ?";
    const std::string qTable = quoteIdentifier(name);

    Transaction tx(db);
    // Only the first stored row with this key is written. The runs write no key column, so every
    // run finds the row the first one found (or, after the first run inserted it, that row).
    const std::string findRow = "SELECT rowid FROM " + qTable + where + " LIMIT 1";
    Value rowid = data.empty() ? Value() : db.scalar(findRow, keyVals);
    // With 65 data columns the runs cover 0 to 29, 30 to 59 and 60 to 64.
    for (size_t start = 0; start < data.size(); start += kWideRowChunk) {
        const size_t end = std::min(data.size(), start + kWideRowChunk);
        std::vector<std::string> cols;
        std::vector<Value> vals;
        for (size_t i = start; i < end; ++i) {
            cols.push_back(data[i].first);
            vals.push_back(source.value(data[i].second));
        }
        // No stored row yet, so the keys go in with this run. Values follow the order of the
        // columns: nine keys and 30 data columns make 39 marks.
        if (rowid.isEmpty()) {
            std::vector<std::string> all = keys;
            all.insert(all.end(), cols.begin(), cols.end());
            std::vector<Value> params = keyVals;
            params.insert(params.end(), vals.begin(), vals.end());
            std::string marks;
            for (size_t i = 0; i < all.size(); ++i) marks += i ? ",?" : "?";
            db.execute("INSERT INTO " + qTable + " (" + joined(all, ",") + ") VALUES (" + marks + ")", params);
            // The new rowid is needed only when another run follows, which must update this row
            // rather than insert a second.
            if (end < data.size()) rowid = db.scalar(findRow, keyVals);
        } else {
            std::string set;
            for (const std::string& c : cols) set += (set.empty() ? "" : ",") + quoteIdentifier(c) + "=?";
            vals.push_back(rowid);
            db.execute("UPDATE " + qTable + " SET " + set + " WHERE rowid=?", vals);
        }
    }
    tx.commit();
}

}  // namespace corvanta
