#pragma once
// A connection and a statement of the plain SQLite C API for the builder and the upgrade, which
// need what the program's data layer leaves out (a file made new, the raw text of a stored value),
// each throwing BuildError with the message the caller shows.
#include <sqlite3.h>

#include <stdexcept>
#include <string>

#include "engines/interface/sqlite_open.h"

namespace corvanta::db {

struct BuildError : std::runtime_error {
    // `code`: SQLite's result code where SQLite refused (SQLITE_BUSY for a file another
    // connection holds), else 0.
    explicit BuildError(const std::string& what, int code = 0) : std::runtime_error(what), code(code) {}
    int code;
};

class Db {
public:
    // Opens the file; `create` makes it where there is none, else a missing file is refused.
    // `moreFlags` adds to SQLite's open flags (SQLITE_OPEN_URI, for one).
    Db(const std::string& path, bool create, int moreFlags = 0) {
        const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) | moreFlags;
        if (openSqlite(path, &db_, flags) != SQLITE_OK) {
            const std::string msg = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            db_ = nullptr;
            throw BuildError("cannot " + std::string(create ? "create " : "open ") + path + ": " + msg);
        }
    }
    ~Db() { close(); }
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;

    void close() {
        if (db_) sqlite3_close_v2(db_);
        db_ = nullptr;
    }
    sqlite3* get() const { return db_; }
    std::string error() const { return sqlite3_errmsg(db_); }

    // Runs SQL text that may hold several statements; the message names `what` on failure.
    void exec(const std::string& sql, const std::string& what) {
        char* err = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
            const std::string msg = err ? err : error();
            sqlite3_free(err);
            throw BuildError(what + ": " + msg, sqlite3_errcode(db_));
        }
    }

private:
    sqlite3* db_ = nullptr;
};

class Statement {
public:
    Statement(sqlite3* db, const std::string& sql, const std::string& what) {
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st_, nullptr) != SQLITE_OK)
            throw BuildError(what + ": " + sqlite3_errmsg(db), sqlite3_errcode(db));
    }
    ~Statement() { sqlite3_finalize(st_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return st_; }
    // The text of column i of the current row; empty for Null.
    std::string text(int i) const {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st_, i));
        return t ? std::string(t, static_cast<size_t>(sqlite3_column_bytes(st_, i))) : std::string();
    }

private:
    sqlite3_stmt* st_ = nullptr;
};

}  // namespace corvanta::db
