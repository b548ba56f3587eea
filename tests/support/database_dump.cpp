#include "support/database_dump.h"

#include <sqlite3.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engines/interface/database.h"

namespace corvanta::testing {
namespace {

std::vector<std::string> tableNames(const SqliteFile& db) {
    std::vector<std::string> names;
    for (const auto& r : db.rows("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
                                 "ORDER BY name"))
        names.push_back(r[0]);
    return names;
}

}  // namespace

SqliteFile::SqliteFile(const std::string& path, bool create) {
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        sqlite3_close(db_);
        throw std::runtime_error("cannot open " + path);
    }
    sqlite3_busy_timeout(db_, 5000);
}

SqliteFile::~SqliteFile() { sqlite3_close_v2(db_); }

std::vector<std::vector<std::string>> SqliteFile::rows(const std::string& sql) const {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(sql + ": " + sqlite3_errmsg(db_));
    std::vector<std::vector<std::string>> out;
    while (sqlite3_step(st) == SQLITE_ROW) {
        std::vector<std::string> row;
        for (int i = 0; i < sqlite3_column_count(st); ++i) {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
            row.push_back(sqlite3_column_type(st, i) == SQLITE_NULL ? "NULL" : std::string(t ? t : ""));
        }
        out.push_back(std::move(row));
    }
    sqlite3_finalize(st);
    return out;
}

std::string SqliteFile::value(const std::string& sql) const {
    const auto r = rows(sql);
    return r.empty() || r[0].empty() ? "" : r[0][0];
}

void SqliteFile::exec(const std::string& sql) const {
    char* err = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        const std::string msg = err ? err : sqlite3_errmsg(db_);
        sqlite3_free(err);
        throw std::runtime_error(msg);
    }
}

std::string schemaText(const std::string& path) {
    const SqliteFile db(path);
    std::string text;
    for (const auto& r : db.rows("SELECT type, name, tbl_name, sql FROM sqlite_master WHERE name NOT LIKE 'sqlite_%' "
                                 "ORDER BY type, name"))
        text += r[0] + " " + r[1] + " on " + r[2] + ": " + r[3] + "\n";
    for (const std::string& t : tableNames(db))
        for (const auto& c : db.rows("SELECT cid, name, type, \"notnull\", dflt_value, pk FROM pragma_table_info('" + t +
                                     "') ORDER BY cid"))
            text += t + "." + c[0] + " " + c[1] + " " + c[2] + " notnull " + c[3] + " default " + c[4] + " pk " + c[5] + "\n";
    return text;
}

std::map<std::string, std::vector<std::string>> tableRows(const std::string& path) {
    const SqliteFile db(path);
    std::map<std::string, std::vector<std::string>> out;
    for (const std::string& t : tableNames(db)) {
        std::string select;
        for (const auto& c : db.rows("SELECT name FROM pragma_table_info('" + t + "') ORDER BY cid"))
            select += (select.empty() ? "" : " || ';' || ") + ("'" + c[0] + "=' || quote(" + quoteIdentifier(c[0]) + ")");
        auto& rows = out[t];
        for (const auto& r : db.rows("SELECT " + select + " FROM " + quoteIdentifier(t) + " ORDER BY rowid")) rows.push_back(r[0]);
    }
    return out;
}

int tablesVersion(const std::string& path) { return std::stoi(SqliteFile(path).value("PRAGMA user_version")); }

void runSql(const std::string& path, const std::string& sql) { SqliteFile(path, true).exec(sql); }

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace corvanta::testing
