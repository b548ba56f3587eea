#include "support/neighbours.h"

#include <algorithm>

#include "engines/interface/convert.h"
#include "engines/interface/recordset.h"

namespace corvanta::testing {

namespace {

struct Column {
    std::string name, upper;
    bool figure, whole;  // a figure; a whole number (moved by 3, never doubled past its type)
};

std::vector<Column> layoutOf(Database& db, const std::string& table) {
    std::vector<Column> out;
    auto info = db.query("SELECT name, type, pk FROM pragma_table_info(?) ORDER BY cid", {Value(table)});
    for (info->moveFirst(); !info->eof(); info->moveNext()) {
        const std::string name = CStr(info->value("name"));
        const std::string upper = upperAscii(name);
        const std::string type = upperAscii(CStr(info->value("type")));
        const bool number = type == "DOUBLE" || type == "INTEGER" || type == "SMALLINT";
        const bool keyLike = CLng(info->value("pk")) > 0 || upper == "CERT_KEY" || upper == "CERTIFICATE_NUMBER" ||
                             upper == "TYPE" || upper == "FISCAL_YEAR" ||
                             upper == "FORM_NO" || upper == "TAXTYPE" ||
                             (upper.size() > 2 && upper.compare(upper.size() - 2, 2, "ID") == 0);
        out.push_back({name, upper, number && !keyLike, type != "DOUBLE"});
    }
    return out;
}

int indexOf(const std::vector<Column>& cols, const char* upper) {
    for (size_t i = 0; i < cols.size(); ++i)
        if (cols[i].upper == upper) return static_cast<int>(i);
    return -1;
}

int64_t lastRowid(Database& db, const std::string& table) {
    return static_cast<int64_t>(CDbl(db.scalar("SELECT coalesce(max(rowid), 0) FROM " + quoteIdentifier(table))));
}

}  // namespace

std::vector<int64_t> addNeighbours(Database& db, const std::string& table, unsigned keys, const std::string& where,
                                   int32_t laterThan) {
    if (textOf(db.scalar("SELECT type FROM sqlite_master WHERE name = ? COLLATE NOCASE", {Value(table)})) != "table")
        return {};  // a view's rows are its tables'
    const std::vector<Column> cols = layoutOf(db, table);
    const std::string t = quoteIdentifier(table);
    const int64_t before = lastRowid(db, table);
    std::vector<int> identity;  // what makes a row: its primary key, or the key columns without one
    for (const std::string& k : db.primaryKey(table)) identity.push_back(indexOf(cols, upperAscii(k).c_str()));
    if (identity.empty())
        for (const char* k : {"FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID"})
            if (indexOf(cols, k) >= 0) identity.push_back(indexOf(cols, k));

    // One INSERT ... SELECT a move: `to` is the moved key's value as SQL over the source row s.
    // `also`: columns negated with the key where positive (the residence, a school's id).
    auto move = [&](unsigned key, const char* column, std::vector<const char*> also, const std::string& to,
                    const std::string& only) {
        const int k = indexOf(cols, column);
        if (!(keys & key) || k < 0) return;
        std::vector<std::string> exprs;
        for (size_t i = 0; i < cols.size(); ++i) {
            const std::string c = "s." + quoteIdentifier(cols[i].name);
            const bool negated = std::any_of(also.begin(), also.end(), [&](const char* a) { return cols[i].upper == a; });
            if (static_cast<int>(i) == k)
                exprs.push_back(to);
            else if (negated)
                exprs.push_back("CASE WHEN " + c + " > 0 THEN -" + c + " ELSE " + c + " END");
            else if (cols[i].figure)
                exprs.push_back("coalesce(" + c + ", 0)" + (cols[i].whole ? "" : " * 2") + " + 3");
            else
                exprs.push_back(c);
        }
        std::string sql = "INSERT OR IGNORE INTO " + t + " (";
        for (size_t i = 0; i < cols.size(); ++i) sql += (i ? ", " : "") + quoteIdentifier(cols[i].name);
        sql += ") SELECT ";
        for (size_t i = 0; i < exprs.size(); ++i) sql += (i ? ", " : "") + exprs[i];
        sql += " FROM " + t + " AS s WHERE s.rowid <= " + std::to_string(before) + " AND s." +
               quoteIdentifier(cols[k].name) + " IS NOT NULL AND " + only;
        if (!where.empty()) sql += " AND (" + where + ")";
        sql += " AND NOT EXISTS (SELECT 1 FROM " + t + " AS o WHERE 1";
        for (int i : identity) sql += " AND o." + quoteIdentifier(cols[i].name) + " IS " + exprs[i];
        db.execute(sql + ")");
    };
    // A school's id is its own in the whole state: a school's row moved to another county or
    // district is another school's, with an id of its own. A statement that takes every school of
    // a district (its charters, its small schools) and forgets the county or district reads it.
    // A SELPA member's parameters are keyed by the county of its administrative unit.
    move(kOtherCounty, "COUNTY_ID", {"RES_COUNTY_ID", "AU_COUNTY", "SCHOOL_ID"}, "-s.COUNTY_ID", "s.COUNTY_ID > 0");
    move(kOtherDistrict, "SCHOOL_DISTRICT_ID", {"RES_SCHOOL_DISTRICT_ID", "SCHOOL_ID"}, "-s.SCHOOL_DISTRICT_ID",
         "s.SCHOOL_DISTRICT_ID > 0");
    move(kOtherSchool, "SCHOOL_ID", {}, "s.SCHOOL_ID + 1", "s.SCHOOL_ID <> 0");
    for (int p : {2, 3})
        if (p > laterThan)
            move(kLaterPeriods, "PERIOD_ID", {}, std::to_string(p), "s.PERIOD_ID IN (1, 2) AND s.PERIOD_ID < " + std::to_string(p));
    // The period worked in has rows of its own, and the Annual report reads the P-2 rows.
    for (int p : {1, 2})
        if (p != laterThan && !(p == 2 && laterThan == 3))
            move(kEarlierPeriods, "PERIOD_ID", {}, std::to_string(p), "s.PERIOD_ID IN (2, 3) AND s.PERIOD_ID > " + std::to_string(p));
    move(kPriorYear, "FISCAL_YEAR", {}, "s.FISCAL_YEAR - 1", "1");

    std::vector<int64_t> added;
    for (int64_t r = before + 1, last = lastRowid(db, table); r <= last; ++r) added.push_back(r);
    return added;
}

std::string rowsText(Database& db, const std::string& table, const std::string& where,
                     const std::vector<Value>& params) {
    auto rs = db.query("SELECT * FROM " + quoteIdentifier(table) + (where.empty() ? "" : " WHERE " + where) +
                           " ORDER BY rowid",
                       params);
    std::string out;
    const int n = static_cast<int>(rs->fieldCount());
    for (; !rs->eof(); rs->moveNext()) {
        for (int i = 0; i < n; ++i) out += (i ? "|" : "") + (rs->value(i).isNull() ? std::string("Null") : textOf(rs->value(i)));
        out += "\n";
    }
    return out;
}

}  // namespace corvanta::testing
