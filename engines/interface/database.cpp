#include "engines/interface/database.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <deque>
#include <filesystem>
#include <list>
#include <unordered_map>

#include "engines/interface/convert.h"
#include "engines/interface/recordset.h"
#include "engines/interface/sql_reader.h"
#include "engines/interface/sqlite_open.h"
#include "engines/interface/vb_error.h"
#include "engines/interface/whole_copy.h"

namespace corvanta {

namespace {

// Quotes a table or column name that comes from the schema catalogue.
std::string quoteIdent(std::string_view name) {
    std::string r = "\"";
    for (char c : name) {
        if (c == '"') r += '"';
        r += c;
    }
    return r + "\"";
}

}  // namespace

std::string dataSourceOf(std::string_view connectString) {
    static constexpr std::string_view key = "DATA SOURCE=";
    const std::string up = upperAscii(connectString);
    const auto at = up.find(key);
    if (at == std::string::npos) return std::string(connectString);
    const auto start = at + key.size();
    const auto end = connectString.find(';', start);
    std::string path(connectString.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    // Trim blanks around the path (the column catalogue's old connection text had them).
    const auto first = path.find_first_not_of(' ');
    const auto last = path.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : path.substr(first, last - first + 1);
}

std::string connectStringFor(std::string_view path) {
    return "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + std::string(path) + ";Persist Security Info=False";
}

struct Database::StmtCache {
    // By their texts, kept in `texts` (a deque never moves what it holds), so that a look-up
    // copies no text.
    std::unordered_map<std::string_view, sqlite3_stmt*> stmts;
    std::deque<std::string> texts;
    // The statements of query(), the most recently used first. Bounded: callers that write their
    // values into the text make a new text per row, which must not pile up. Room for every text of
    // a batch run, whose calculations read through the run's connection.
    static constexpr size_t kQueryStatements = 512;
    struct Kept {
        std::string text;
        sqlite3_stmt* st;
        KeptShape shape;  // its fields, once read
    };
    std::list<Kept> queries;
    std::unordered_map<std::string_view, decltype(queries)::iterator> queryIndex;
    ~StmtCache() {
        for (auto& [sql, st] : stmts) sqlite3_finalize(st);
        for (auto& q : queries) sqlite3_finalize(q.st);
    }
};

std::shared_ptr<Database> Database::open(const std::string& path, OpenMode mode) {
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec))
        throw DbError("Could not find file '" + path + "'.");
    std::shared_ptr<Database> db(new Database(path));
    const int flags = (mode == OpenMode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    if (openSqlite(path, &db->db_, flags) != SQLITE_OK) {
        const std::string msg = db->db_ ? sqlite3_errmsg(db->db_) : "out of memory";
        sqlite3_close(db->db_);
        db->db_ = nullptr;
        throw DbError("Cannot open the database file '" + path + "': " + msg + ".");
    }
    sqlite3_busy_timeout(db->db_, 5000);
    // Reading the schema proves the file is a database, not some other file with the same name.
    char* err = nullptr;
    if (sqlite3_exec(db->db_, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, &err) != SQLITE_OK) {
        std::string msg = err ? err : "unknown error";
        sqlite3_free(err);
        sqlite3_close(db->db_);
        db->db_ = nullptr;
        throw DbError("Cannot open the database file '" + path + "': " + msg + ".");
    }
    db->cache_ = std::make_unique<StmtCache>();
    db->registerFunctions();
    db->countRollbacks();
    if (mode == OpenMode::ReadWrite) db->setDurability(Durability::Full);
    return db;
}

std::shared_ptr<Database> Database::openConnectString(std::string_view connectString, OpenMode mode) {
    return open(dataSourceOf(connectString), mode);
}

std::shared_ptr<Database> Database::create(const std::string& path) {
    std::shared_ptr<Database> db(new Database(path));
    if (openSqlite(path, &db->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX) != SQLITE_OK) {
        const std::string msg = db->db_ ? sqlite3_errmsg(db->db_) : "out of memory";
        sqlite3_close(db->db_);
        db->db_ = nullptr;
        throw DbError("Cannot create the database file '" + path + "': " + msg + ".");
    }
    db->cache_ = std::make_unique<StmtCache>();
    db->registerFunctions();
    db->countRollbacks();
    return db;
}

Database::Database(std::string path) : path_(std::move(path)), connectString_(connectStringFor(path_)) {}

void Database::countRollbacks() {
    // Every rolled-back transaction, whoever ends it (a ROLLBACK text, a failed COMMIT, a full disk).
    sqlite3_rollback_hook(db_, [](void* self) { ++static_cast<Database*>(self)->rollbacks_; }, this);
}

Database::~Database() { close(); }

bool Database::close() {
    if (!db_) return true;
    cache_.reset();
    // sqlite3_close refuses while a statement or backup is unfinished, and the file stays open:
    // that is the answer. The connection is then let go as a zombie that closes the file once they end.
    const bool closed = sqlite3_close(db_) == SQLITE_OK;
    if (!closed) {
        closeFailure_ = sqlite3_errmsg(db_);
        sqlite3_close_v2(db_);
    }
    db_ = nullptr;
    txDepth_ = 0;
    return closed;
}

// While the connection reads only, a statement that would write is refused before it runs, as a
// read-only connection would refuse it.
void Database::refuseWriteWhileReadingOnly(sqlite3_stmt* st, std::string_view sql) const {
    if (readsOnly_ > 0 && !sqlite3_stmt_readonly(st))
        throw DbError("attempt to write a readonly database in: " + std::string(sql), SQLITE_READONLY);
}

static void requireOpen(sqlite3* db, const std::string& path) {
    if (!db) throw DbError("Operation is not allowed when the object is closed. (" + path + ")");
}

sqlite3_stmt* Database::prepareCached(std::string_view sql) {
    requireOpen(db_, path_);
    auto it = cache_->stmts.find(sql);
    if (it != cache_->stmts.end()) {
        sqlite3_reset(it->second);
        sqlite3_clear_bindings(it->second);
        refuseWriteWhileReadingOnly(it->second, sql);
        return it->second;
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &st, nullptr) != SQLITE_OK)
        throw DbError(std::string(sqlite3_errmsg(db_)) + " in: " + std::string(sql), sqlite3_extended_errcode(db_));
    if (!st) throw DbError("Empty SQL text.");
    cache_->stmts.emplace(cache_->texts.emplace_back(sql), st);
    refuseWriteWhileReadingOnly(st, sql);
    return st;
}

int64_t Database::schemaVersion() {
    sqlite3_stmt* version = prepareCached("PRAGMA schema_version");
    const int64_t now = sqlite3_step(version) == SQLITE_ROW ? sqlite3_column_int64(version, 0) : -2;
    sqlite3_reset(version);
    if (now < 0) return now;
    // A rollback can take the version back to a number that a schema change of the rolled-back
    // transaction had already given: the count of rollbacks tells those states apart.
    return (static_cast<int64_t>(rollbacks_) << 32) | static_cast<uint32_t>(now);
}

int64_t Database::keptSchemaFacts() {
    // The schema version changes with every change of any table's definition, whichever
    // connection makes it: the kept facts are good while it stays the same.
    const int64_t now = schemaVersion();
    if (now != factsSchemaVersion_ || now < 0) {
        keys_.clear();
        names_.clear();
        columns_.clear();
        primaryKeys_.clear();
        factsSchemaVersion_ = now;
    }
    return now;
}

const TableKeys& Database::tableKeys(const std::string& table) {
    keptSchemaFacts();
    if (const auto it = keys_.find(table); it != keys_.end()) return it->second;

    TableKeys k;
    sqlite3_stmt* st = prepareCached("SELECT name, type, pk FROM pragma_table_info(?)");
    sqlite3_bind_text(st, 1, table.c_str(), static_cast<int>(table.size()), SQLITE_TRANSIENT);
    int pkCount = 0;
    std::string intPk;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const int pk = sqlite3_column_int(st, 2);
        if (pk > 0) {
            const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            const std::string up = upperAscii(name ? name : "");
            k.pkPos[up] = pk;
            ++pkCount;
            const char* type = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
            if (type && upperAscii(type) == "INTEGER") intPk = up;
        }
    }
    sqlite3_reset(st);
    if (pkCount == 1 && !intPk.empty()) k.rowidAlias = intPk;
    return keys_.emplace(table, std::move(k)).first->second;
}

void bindValue(sqlite3_stmt* st, int i, const Value& v) {
    switch (v.type()) {
        case VType::Empty:
        case VType::Null: sqlite3_bind_null(st, i); break;
        case VType::Boolean: sqlite3_bind_int(st, i, v.boolean() ? -1 : 0); break;
        case VType::Integer: sqlite3_bind_int(st, i, v.integer()); break;
        case VType::Long: sqlite3_bind_int(st, i, v.longValue()); break;
        case VType::Double: sqlite3_bind_double(st, i, v.dbl()); break;
        case VType::Currency: sqlite3_bind_double(st, i, v.currency().toDouble()); break;
        case VType::Decimal: {
            // Exact text; the column's numeric affinity stores it as a number when that is lossless.
            const std::string t = v.decimal().toString();
            sqlite3_bind_text(st, i, t.c_str(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
            break;
        }
        case VType::Date: {
            const std::string t = v.date().toIso();
            sqlite3_bind_text(st, i, t.c_str(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
            break;
        }
        case VType::String:
            sqlite3_bind_text(st, i, v.str().c_str(), static_cast<int>(v.str().size()), SQLITE_TRANSIENT);
            break;
    }
}

static void bindAll(sqlite3* db, sqlite3_stmt* st, const std::vector<Value>& params) {
    const int n = sqlite3_bind_parameter_count(st);
    if (n != static_cast<int>(params.size()))
        throw DbError("The statement expects " + std::to_string(n) + " parameter(s) but " +
                      std::to_string(params.size()) + " were given.");
    for (int i = 0; i < n; ++i) bindValue(st, i + 1, params[static_cast<size_t>(i)]);
    (void)db;
}

int Database::execute(std::string_view sql, const std::vector<Value>& params) {
    sqlite3_stmt* st = prepareCached(sql);
    bindAll(db_, st, params);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        const std::string msg = sqlite3_errmsg(db_);
        const int code = sqlite3_extended_errcode(db_);
        sqlite3_reset(st);
        throw DbError(msg, code);
    }
    sqlite3_reset(st);
    return sqlite3_changes(db_);
}

void Database::executeScript(std::string_view sql) {
    requireOpen(db_, path_);
    if (readsOnly_ > 0) throw DbError("attempt to write a readonly database in: " + std::string(sql), SQLITE_READONLY);
    char* err = nullptr;
    const std::string text(sql);
    if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::string msg = err ? err : sqlite3_errmsg(db_);
        sqlite3_free(err);
        throw DbError(msg);
    }
}

std::unique_ptr<Recordset> Database::query(std::string_view sql, const std::vector<Value>& params) {
    requireOpen(db_, path_);
    const std::string text(sql);
    // Preparing is a good part of a query's cost, and the calculations run the same texts with other
    // bound values LEA after LEA: a statement is kept for its text. One that is being read (a query
    // inside the reading of the same text) is not taken: that call prepares its own. A kept
    // statement follows changes of the schema by itself: SQLite prepares it again when it runs.
    auto& index = cache_->queryIndex;
    auto& lru = cache_->queries;
    sqlite3_stmt* st = nullptr;
    KeptShape* shape = nullptr;
    const auto it = index.find(text);
    if (it != index.end() && !sqlite3_stmt_busy(it->second->st)) {
        lru.splice(lru.begin(), lru, it->second);
        st = it->second->st;
        sqlite3_clear_bindings(st);
        shape = &it->second->shape;
    } else {
        if (sqlite3_prepare_v2(db_, text.c_str(), static_cast<int>(text.size()), &st, nullptr) != SQLITE_OK)
            throw DbError(std::string(sqlite3_errmsg(db_)) + " in: " + text, sqlite3_extended_errcode(db_));
        if (!st) throw DbError("Empty SQL text.");
        if (it == index.end()) {
            lru.push_front({text, st, {}});
            index.emplace(lru.front().text, lru.begin());
            shape = &lru.front().shape;
            if (lru.size() > StmtCache::kQueryStatements) {
                index.erase(lru.back().text);
                sqlite3_finalize(lru.back().st);
                lru.pop_back();
            }
        }
    }
    struct Release {
        sqlite3_stmt* s;
        bool kept;
        ~Release() { kept ? (void)sqlite3_reset(s) : (void)sqlite3_finalize(s); }
    } release{st, shape != nullptr};
    refuseWriteWhileReadingOnly(st, text);
    bindAll(db_, st, params);
    return readRecordset(*this, st, text, shape);
}

Value Database::scalar(std::string_view sql, const std::vector<Value>& params) {
    // One value needs neither a recordset nor the keys of the tables it comes from.
    sqlite3_stmt* st = prepareCached(sql);
    struct Reset {
        sqlite3_stmt* s;
        ~Reset() { sqlite3_reset(s); }
    } reset{st};
    bindAll(db_, st, params);
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_DONE || (rc == SQLITE_ROW && sqlite3_column_count(st) == 0)) return Value();
    if (rc != SQLITE_ROW)
        throw DbError(std::string(sqlite3_errmsg(db_)) + " in: " + std::string(sql), sqlite3_extended_errcode(db_));
    const char* decl = sqlite3_column_decltype(st, 0);
    FieldInfo f = fieldInfoFromDecl(decl ? decl : "");
    f.name = sqlite3_column_name(st, 0);
    return readColumn(st, 0, f);
}

std::vector<std::string> Database::tables() {
    std::vector<std::string> out;
    auto rs = query("SELECT name FROM sqlite_master WHERE type IN ('table','view') AND name NOT LIKE 'sqlite_%' ORDER BY rowid");
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) out.push_back(rs->value(0).str());
    return out;
}

std::string Database::tableName(std::string_view table) {
    const bool keep = keptSchemaFacts() >= 0;
    const std::string asked = upperAscii(table);
    if (const auto it = names_.find(asked); keep && it != names_.end()) return it->second;
    const Value v = scalar("SELECT name FROM sqlite_master WHERE type IN ('table','view') AND name = ? COLLATE NOCASE",
                           {Value(std::string(table))});
    std::string name = v.isString() ? v.str() : std::string();
    if (keep) names_[asked] = name;
    return name;
}

bool Database::tableExists(std::string_view table) { return !tableName(table).empty(); }

std::vector<std::string> Database::columns(std::string_view table) {
    const bool keep = keptSchemaFacts() >= 0;
    const std::string asked = upperAscii(table);
    if (const auto it = columns_.find(asked); keep && it != columns_.end()) return it->second;
    std::vector<std::string> out;
    const std::string name = tableName(table);
    if (!name.empty()) {
        auto rs = query("SELECT name FROM pragma_table_info(?) ORDER BY cid", {Value(name)});
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) out.push_back(rs->value(0).str());
    }
    if (keep) columns_[asked] = out;
    return out;
}

std::vector<std::string> Database::primaryKey(std::string_view table) {
    const bool keep = keptSchemaFacts() >= 0;
    const std::string asked = upperAscii(table);
    if (const auto it = primaryKeys_.find(asked); keep && it != primaryKeys_.end()) return it->second;
    std::vector<std::string> out;
    const std::string name = tableName(table);
    if (!name.empty()) {
        auto rs = query("SELECT name FROM pragma_table_info(?) WHERE pk > 0 ORDER BY pk", {Value(name)});
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) out.push_back(rs->value(0).str());
    }
    if (keep) primaryKeys_[asked] = out;
    return out;
}

std::string Database::columnName(std::string_view table, std::string_view column) {
    const std::string name = tableName(table);
    if (name.empty()) return {};
    const Value v = scalar("SELECT name FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE",
                           {Value(name), Value(std::string(column))});
    return v.isString() ? v.str() : std::string();
}

bool Database::useWriteAheadLog() {
    requireOpen(db_, path_);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA journal_mode = WAL", -1, &st, nullptr) != SQLITE_OK) return false;
    bool wal = false;
    if (sqlite3_step(st) == SQLITE_ROW) {
        const auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        wal = mode && upperAscii(mode) == "WAL";
    }
    sqlite3_finalize(st);
    return wal;
}

void Database::setDurability(Durability d) {
    requireOpen(db_, path_);
    executeScript(d == Durability::Full ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = NORMAL");
}

void Database::copyTo(const std::string& targetPath) {
    requireOpen(db_, path_);
    const std::string head = "Cannot copy the database '" + path_ + "' to '" + targetPath + "': ";
    std::string copying;
    auto fail = [&](const std::string& why) {
        if (!copying.empty()) removeDatabaseFile(copying);
        throw DbError(head + why + ".");
    };
    const CopyInProgress writing(copyingName(targetPath));
    if (!writing.held().empty()) fail(writing.held());
    std::error_code made;
    copying = ownTemporary(copyingName(targetPath), made);
    if (made) fail(made.message());
    // The backup reads through this connection, so the pages still in the write-ahead log are copied too.
    if (const std::optional<CopyFailure> failed = writeDatabaseCopy(db_, copying, true)) fail(failed->why);
    const NamingOutcome named = replaceDatabaseFile(copying, targetPath);
    if (!named.named) fail(named.error.message());
    if (named.error) throw CopyNotConfirmed(targetPath, named.error.message());
}

CopyNotConfirmed::CopyNotConfirmed(const std::string& targetPath, const std::string& why)
    : DbError("The copy " + targetPath + " was written, but the system could not confirm that it is on disk: " + why +
              ".") {}

// A transaction begun inside another is a savepoint of it: its rollback undoes only its own
// writes, and nothing lands before the outermost commit.
namespace {
std::string savepointName(int depth) { return "corvanta_sp" + std::to_string(depth); }
}  // namespace

void Database::begin() {
    if (txDepth_ == 0) {
        execute("BEGIN IMMEDIATE");
    } else {
        execute("SAVEPOINT " + savepointName(txDepth_));
    }
    ++txDepth_;
}

void Database::commit() {
    if (txDepth_ <= 0) return;
    if (txDepth_ > 1) {
        // The outer transaction may have been ended by the database (a full disk, for one): then
        // the release fails and the outermost commit fails with it.
        --txDepth_;
        execute("RELEASE " + savepointName(txDepth_));
        return;
    }
    try {
        execute("COMMIT");
        txDepth_ = 0;
    } catch (...) {
        // A failed commit leaves the transaction open: undo it so nothing half-written stays.
        txDepth_ = 0;
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void Database::rollback() {
    if (txDepth_ <= 0) return;
    --txDepth_;
    ++rollbacks_;  // a savepoint's rollback reaches no rollback hook
    if (!db_ || sqlite3_get_autocommit(db_)) return;  // the database has already undone it all
    if (txDepth_ == 0) {
        execute("ROLLBACK");
    } else {
        const std::string name = savepointName(txDepth_);
        execute("ROLLBACK TO " + name);
        execute("RELEASE " + name);
    }
}

std::string quoteIdentifier(std::string_view name) { return quoteIdent(name); }

}  // namespace corvanta
