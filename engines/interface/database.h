#pragma once
// One SQLite connection to a database file of the program, with the old dialect's functions
// (Nz, UCase, Mid, Left, Right, Len, CDbl, CStr, Str, Hex, Space, Chr, ...) registered on it.
// Every value goes in as a bound parameter.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engines/interface/value.h"
#include "engines/interface/vb_error.h"

struct sqlite3;
struct sqlite3_stmt;

namespace corvanta {

class Recordset;

// The primary key of a base table as a query reads it: the key's columns (upper case) with their
// places in the key, and the auto-numbered key column (upper case), if the table has one.
struct TableKeys {
    std::map<std::string, int> pkPos;
    std::string rowidAlias;
};

// A statement's text and the values its parameters bind, in the order of the text: one text
// serves every LEA, so its prepared statement is kept.
struct BoundSql {
    std::string text;
    std::vector<Value> params;
    BoundSql& operator+=(const BoundSql& more) {
        text += more.text;
        params.insert(params.end(), more.params.begin(), more.params.end());
        return *this;
    }
};

// "Provider=...;Data Source=<path>;..." gives <path>; a text without "Data Source=" is the path itself.
std::string dataSourceOf(std::string_view connectString);
// The old connection string of a database file.
std::string connectStringFor(std::string_view path);

enum class OpenMode { ReadWrite, ReadOnly };

// How long a commit waits for the disk. Full: what a user typed or imported survives a power cut
// once its commit returns. Normal: a power cut may undo the last commits but never corrupts the
// file (results a rerun recomputes, such as the batch run's).
enum class Durability { Full, Normal };

class Database {
public:
    // Opens an existing database file; never creates one. DbError names the file when it is
    // missing, unreadable or not a database.
    static std::shared_ptr<Database> open(const std::string& path, OpenMode mode = OpenMode::ReadWrite);
    static std::shared_ptr<Database> openConnectString(std::string_view connectString, OpenMode mode = OpenMode::ReadWrite);
    // Creates a new, empty database file (builders and test fixtures only).
    static std::shared_ptr<Database> create(const std::string& path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const std::string& path() const { return path_; }
    // Made once: the program hands it to an engine at every call.
    const std::string& connectString() const { return connectString_; }
    bool isOpen() const { return db_ != nullptr; }
    // Closes the file; false where it could not: a statement or backup of this connection is left
    // unfinished (the file then stays open until they end, and closeFailure() says why). A checkpoint
    // that fails at the close of a write-ahead-log database is not told here: its log then stays
    // beside the file.
    bool close();
    // SQLite's reason why the last close() answered false.
    const std::string& closeFailure() const { return closeFailure_; }
    sqlite3* handle() const { return db_; }

    // Runs one statement with bound parameters; returns the number of rows changed.
    int execute(std::string_view sql, const std::vector<Value>& params = {});
    // Runs a script of statements without parameters (schema files).
    void executeScript(std::string_view sql);
    // Reads the rows of a query into a detached recordset (batch mode).
    std::unique_ptr<Recordset> query(std::string_view sql, const std::vector<Value>& params = {});
    // The first column of the first row, or Empty when there is no row.
    Value scalar(std::string_view sql, const std::vector<Value>& params = {});

    bool tableExists(std::string_view table);
    // Column names in ordinal order, and primary-key columns in key order; empty for an unknown table.
    std::vector<std::string> columns(std::string_view table);
    std::vector<std::string> primaryKey(std::string_view table);
    // The table's own spelling of a table or column name, or "" when the schema has no such name.
    std::string tableName(std::string_view table);
    std::string columnName(std::string_view table, std::string_view column);
    std::vector<std::string> tables();

    // Puts the database file into write-ahead-log mode (it stays so for every later connection).
    // Answers false when another connection keeps the file from switching now.
    bool useWriteAheadLog();
    // Read-write connections open with Durability::Full.
    void setDurability(Durability d);
    // A consistent copy of the whole database, the part still in the write-ahead log included, in a
    // new file at `targetPath`: written under a temporary name of its own beside it
    // (`targetPath`-copying-<eight letters>),
    // synced, and only when whole put in place of what stood there, by a rename. DbError when the
    // copy cannot be made: what stood at `targetPath` is then as it was, and no temporary is left.
    // CopyNotConfirmed where it took the name but the system could not confirm it on disk.
    void copyTo(const std::string& targetPath);

    // Transactions. A begin() inside another is a savepoint: its rollback undoes its own writes
    // only, and nothing lands before the outermost commit.
    void begin();
    void commit();
    void rollback();
    bool inTransaction() const { return txDepth_ > 0; }

    // A prepared statement kept for reuse on this connection (the text is the key).
    sqlite3_stmt* prepareCached(std::string_view sql);

    // The keys of a base table, read from the schema once and kept until the schema changes (by
    // this connection or another), so that a query does not look them up each time.
    const TableKeys& tableKeys(const std::string& table);

private:
    explicit Database(std::string path);
    void registerFunctions();
    void countRollbacks();
    void refuseWriteWhileReadingOnly(sqlite3_stmt* st, std::string_view sql) const;
    friend class ReadsOnly;
    std::string path_;
    std::string closeFailure_;
    std::string connectString_;
    sqlite3* db_ = nullptr;
    int readsOnly_ = 0;  // ReadsOnly guards alive
    int txDepth_ = 0;
    struct StmtCache;
    std::unique_ptr<StmtCache> cache_;
    std::map<std::string, TableKeys> keys_;  // by table name as the query gives it
    // Names, columns and key columns of tables, by upper-case table name as asked.
    std::map<std::string, std::string> names_;
    std::map<std::string, std::vector<std::string>> columns_, primaryKeys_;
    int64_t factsSchemaVersion_ = -1;         // the schema version the kept schema facts were read under
    uint32_t rollbacks_ = 0;                 // transactions and savepoints rolled back on this connection
    int64_t schemaVersion();
    int64_t keptSchemaFacts();  // the schema version, the kept facts dropped when it changed
};

// While it lives, the connection runs no statement that writes (DbError, as a read-only connection
// would answer): for code that reads through a connection that another part of the program writes.
class ReadsOnly {
public:
    explicit ReadsOnly(Database& db) : db_(db) { ++db_.readsOnly_; }
    ~ReadsOnly() { --db_.readsOnly_; }
    ReadsOnly(const ReadsOnly&) = delete;
    ReadsOnly& operator=(const ReadsOnly&) = delete;

private:
    Database& db_;
};

// Commits on commit(); rolls back when left without it (an exception, an early return).
class Transaction {
public:
    explicit Transaction(Database& db) : db_(db) { db_.begin(); }
    ~Transaction() { if (!done_) { try { db_.rollback(); } catch (...) {} } }
    void commit() { db_.commit(); done_ = true; }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    Database& db_;
    bool done_ = false;
};

// A copy that took its name, what stood there being gone, but that the system could not confirm
// on disk (its folder could not be synced): "The copy <target> was written, but ...: <why>."
class CopyNotConfirmed : public DbError {
public:
    CopyNotConfirmed(const std::string& targetPath, const std::string& why);
};

// A table or column name from the schema catalogue, quoted for SQL text.
std::string quoteIdentifier(std::string_view name);

// Binds a value to a statement parameter (1-based) in the database's stored form.
void bindValue(sqlite3_stmt* stmt, int index, const Value& v);

}  // namespace corvanta
