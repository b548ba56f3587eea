#pragma once
// A database file as the tests read it: a connection of their own, and the file as text for tests
// that compare two files (its tables, columns, indexes and views as SQLite holds them, and every
// row of every table).
#include <map>
#include <string>
#include <vector>

struct sqlite3;

namespace corvanta::testing {

// A connection of the test's own to an existing database file, read with SQL.
class SqliteFile {
public:
    // Opens the file; `create` makes it where there is none. std::runtime_error when it cannot.
    explicit SqliteFile(const std::string& path, bool create = false);
    ~SqliteFile();
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;
    sqlite3* get() const { return db_; }

    // Every row of a query, each value as text ("NULL" for Null).
    std::vector<std::vector<std::string>> rows(const std::string& sql) const;
    std::string value(const std::string& sql) const;
    long long count(const std::string& sql) const { return std::stoll(value(sql)); }
    // Runs SQL text of several statements.
    void exec(const std::string& sql) const;

private:
    sqlite3* db_ = nullptr;
};

// Every table, index and view (type, name, table and the statement that made it) in name order,
// and each table's columns in their order with declared type, NOT NULL, default and key place.
std::string schemaText(const std::string& path);
// The rows of each table in rowid order, each as "COLUMN=quote(value);..." (so that 5, 5.0 and '5'
// differ); tables by name.
std::map<std::string, std::vector<std::string>> tableRows(const std::string& path);
// PRAGMA user_version.
int tablesVersion(const std::string& path);
// Runs SQL (several statements) on the file through a connection of its own, making the file
// where there is none.
void runSql(const std::string& path, const std::string& sql);
// The whole file's bytes.
std::string fileBytes(const std::string& path);

}  // namespace corvanta::testing
