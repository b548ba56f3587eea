#include "db/upgrade/database_upgrade.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <span>

#include "db/builder/column_rules.h"
#include "db/builder/sqlite_handles.h"
#include "db/reference_tables.h"
#include "engines/interface/database.h"
#include "engines/interface/sqlite_open.h"
#include "engines/interface/whole_copy.h"

namespace fs = std::filesystem;

namespace corvanta::db {
namespace {

// The name the table being made again has while its rows are carried.
constexpr char kOldTable[] = "corvanta_upgrade_old";
// The tables every version of the program's database has had: the LEA directory, the form
// catalogue and the form status.
constexpr const char* kTablesOfEveryVersion[] = {"QEL_LEAS", "KVR_TOLV_FORMS", "LEA_FORMS_STATUS"};

struct SchemaObject {
    std::string type, name, table, sql;
};

// The tables, indexes and views of one schema of the connection ("main" or "tpl") that SQL made,
// in the order they were made, by upper-case name.
struct Schema {
    std::vector<SchemaObject> objects;
    std::map<std::string, size_t> byName;

    const SchemaObject* find(const std::string& name) const {
        const auto it = byName.find(upperText(name));
        return it == byName.end() ? nullptr : &objects[it->second];
    }
    // The indexes of a table, as "NAME\nsql" lines in name order, to compare two schemas by.
    std::string indexesOf(const std::string& table) const {
        std::map<std::string, std::string> found;
        for (const SchemaObject& o : objects)
            if (o.type == "index" && upperText(o.table) == upperText(table)) found[upperText(o.name)] = o.sql;
        std::string text;
        for (const auto& [name, sql] : found) text += name + "\n" + sql + "\n";
        return text;
    }
};

Schema readSchema(sqlite3* db, const std::string& schema) {
    Statement st(db,
                 "SELECT type, name, tbl_name, sql FROM " + schema +
                     ".sqlite_master WHERE sql IS NOT NULL AND name NOT LIKE 'sqlite_%' ORDER BY rowid",
                 "reading the tables");
    Schema s;
    int rc;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
        s.byName[upperText(st.text(1))] = s.objects.size();
        s.objects.push_back({st.text(0), st.text(1), st.text(2), st.text(3)});
    }
    if (rc != SQLITE_DONE) throw BuildError("reading the tables: " + std::string(sqlite3_errmsg(db)), sqlite3_errcode(db));
    return s;
}

int userVersion(Db& db, const std::string& schema) {
    Statement st(db.get(), "PRAGMA " + schema + ".user_version", "reading the version of the tables");
    if (sqlite3_step(st.get()) != SQLITE_ROW)
        throw BuildError("reading the version of the tables: " + db.error(), sqlite3_errcode(db.get()));
    return sqlite3_column_int(st.get(), 0);
}

struct ColumnInfo {
    std::string name, type;
    int pk = 0;
};

std::vector<ColumnInfo> columnsOf(sqlite3* db, const std::string& schema, const std::string& table) {
    Statement st(db, "SELECT name, type, pk FROM pragma_table_info(?1, ?2) ORDER BY cid", "reading the columns");
    sqlite3_bind_text(st.get(), 1, table.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st.get(), 2, schema.c_str(), -1, SQLITE_TRANSIENT);
    std::vector<ColumnInfo> cols;
    int rc;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) cols.push_back({st.text(0), st.text(1), sqlite3_column_int(st.get(), 2)});
    if (rc != SQLITE_DONE) throw BuildError("reading the columns: " + std::string(sqlite3_errmsg(db)), sqlite3_errcode(db));
    return cols;
}

const ColumnInfo* findColumn(const std::vector<ColumnInfo>& cols, const std::string& name) {
    for (const ColumnInfo& c : cols)
        if (upperText(c.name) == upperText(name)) return &c;
    return nullptr;
}

// The primary key's columns in key order; every column where the table has no key.
std::vector<std::string> identifyingColumns(const std::vector<ColumnInfo>& cols) {
    std::map<int, std::string> key;
    for (const ColumnInfo& c : cols)
        if (c.pk > 0) key[c.pk] = c.name;
    std::vector<std::string> out;
    for (const auto& [pos, name] : key) out.push_back(name);
    if (out.empty())
        for (const ColumnInfo& c : cols) out.push_back(c.name);
    return out;
}

std::string columnList(const std::vector<ColumnInfo>& cols, const std::string& prefix = {}) {
    std::string list;
    for (const ColumnInfo& c : cols) list += (list.empty() ? "" : ", ") + prefix + quoteIdentifier(c.name);
    return list;
}

class Upgrade {
public:
    Upgrade(Db& db, int fromVersion, const std::vector<TableChange>& changes)
        : db_(db), from_(fromVersion), changes_(changes), main_(readSchema(db.get(), "main")),
          template_(readSchema(db.get(), "tpl")) {}

    void run() {
        for (const SchemaObject& t : template_.objects) {
            if (t.type != "table") continue;
            const SchemaObject* have = main_.find(t.name);
            if (!have) {
                make(t);
            } else if (have->sql != t.sql) {
                makeAgain(*have, t);
            } else if (main_.indexesOf(t.name) != template_.indexesOf(t.name)) {
                for (const SchemaObject& o : main_.objects)
                    if (o.type == "index" && upperText(o.table) == upperText(t.name))
                        exec("DROP INDEX main." + quoteIdentifier(o.name), t.name);
                makeIndexes(t.name);
            }
        }
        for (const auto& tables : {std::span<const char* const>(kReferenceTables), std::span<const char* const>(kProgramRowTables)})
            for (const char* table : tables)
                if (const SchemaObject* t = template_.find(table); t && t->type == "table") addReferenceRows(t->name);
        for (const SchemaObject& v : template_.objects) {
            if (v.type != "view") continue;
            const SchemaObject* have = main_.find(v.name);
            if (have && have->sql == v.sql) continue;
            if (have && have->type == "view") exec("DROP VIEW main." + quoteIdentifier(have->name), v.name);
            exec(v.sql, v.name);
        }
    }

private:
    void exec(const std::string& sql, const std::string& table) { db_.exec(sql, "table " + table); }

    void makeIndexes(const std::string& table) {
        for (const SchemaObject& o : template_.objects)
            if (o.type == "index" && upperText(o.table) == upperText(table)) exec(o.sql, table);
    }

    void make(const SchemaObject& t) {
        exec(t.sql, t.name);
        makeIndexes(t.name);
    }

    // The older column a column of the program's table takes its values from: the one of the same
    // name, else the one a newer version renamed to it.
    const ColumnInfo* sourceOf(const std::vector<ColumnInfo>& old, const std::string& table, const std::string& column) {
        if (const ColumnInfo* same = findColumn(old, column)) return same;
        for (const TableChange& c : changes_)
            if (c.version > from_ && c.kind == TableChange::RenamedColumn && upperText(c.table) == upperText(table) &&
                upperText(c.to) == upperText(column))
                if (const ColumnInfo* renamed = findColumn(old, c.from)) return renamed;
        return nullptr;
    }

    void makeAgain(const SchemaObject& have, const SchemaObject& t) {
        const std::vector<ColumnInfo> old = columnsOf(db_.get(), "main", have.name);
        const std::vector<ColumnInfo> now = columnsOf(db_.get(), "tpl", t.name);
        // Renamed out of the way: its indexes go with it, and the views that name the table are
        // left as they stand (they are made again below where the program's differ).
        exec("ALTER TABLE main." + quoteIdentifier(have.name) + " RENAME TO " + quoteIdentifier(kOldTable), t.name);
        exec(t.sql, t.name);
        std::vector<ColumnInfo> targets;
        std::string sources;
        std::vector<ColumnRule> changed;  // the columns whose values meet a new declaration
        for (const ColumnInfo& c : now) {
            const ColumnInfo* src = sourceOf(old, t.name, c.name);
            if (!src) continue;  // a new column takes its declared default
            targets.push_back(c);
            sources += (sources.empty() ? "" : ", ") + quoteIdentifier(src->name);
            if (upperText(src->type) != upperText(c.type)) changed.push_back(columnRule(c.name, c.type));
        }
        if (!targets.empty())
            exec("INSERT INTO main." + quoteIdentifier(t.name) + " (" + columnList(targets) + ") SELECT " + sources +
                     " FROM main." + quoteIdentifier(kOldTable),
                 t.name);
        for (const ColumnRule& rule : changed) checkColumn(t.name, now, rule);
        exec("DROP TABLE main." + quoteIdentifier(kOldTable), t.name);
        makeIndexes(t.name);
    }

    // Every value carried into a column whose declared type changed must fit it as a value the
    // builder loads must.
    void checkColumn(const std::string& table, const std::vector<ColumnInfo>& cols, const ColumnRule& rule) {
        const std::vector<std::string> key = identifyingColumns(cols);
        std::string keyList;
        for (const std::string& k : key) keyList += ", " + quoteIdentifier(k);
        Statement st(db_.get(),
                     "SELECT " + quoteIdentifier(rule.name) + keyList + " FROM main." + quoteIdentifier(table) +
                         " WHERE " + quoteIdentifier(rule.name) + " IS NOT NULL",
                     "table " + table);
        int rc;
        while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
            const std::string v = st.text(0);
            const auto why = misfit(rule, v);
            if (!why) continue;
            std::string row;
            for (size_t i = 0; i < key.size(); ++i) row += (i ? ", " : "") + key[i] + " " + st.text(static_cast<int>(i) + 1);
            throw BuildError("table " + table + ", the row of " + row + ": column " + rule.name + ": '" + v + "' " + *why);
        }
        if (rc != SQLITE_DONE) throw BuildError("table " + table + ": " + db_.error(), sqlite3_errcode(db_.get()));
    }

    // The template's rows that the table lacks, and those a newer version corrects.
    void addReferenceRows(const std::string& table) {
        const std::vector<ColumnInfo> cols = columnsOf(db_.get(), "tpl", table);
        const std::string names = columnList(cols);
        const std::string into = "INSERT INTO main." + quoteIdentifier(table) + " (" + names + ") SELECT " + names +
                                 " FROM tpl." + quoteIdentifier(table);
        for (const TableChange& c : changes_) {
            if (c.version <= from_ || c.kind != TableChange::CorrectedRow || upperText(c.table) != upperText(table)) continue;
            std::string where;
            for (const auto& [column, value] : c.key) where += (where.empty() ? " WHERE " : " AND ") + quoteIdentifier(column) + " = ?";
            for (const std::string& head : {"DELETE FROM main." + quoteIdentifier(table), into}) {
                Statement st(db_.get(), head + where, "table " + table);
                int i = 0;
                for (const auto& [column, value] : c.key) sqlite3_bind_text(st.get(), ++i, value.c_str(), -1, SQLITE_TRANSIENT);
                if (sqlite3_step(st.get()) != SQLITE_DONE)
                    throw BuildError("table " + table + ": " + db_.error(), sqlite3_errcode(db_.get()));
            }
        }
        std::string same;
        for (const std::string& k : identifyingColumns(cols))
            same += (same.empty() ? "" : " AND ") + ("u." + quoteIdentifier(k)) + " IS t." + quoteIdentifier(k);
        exec("INSERT INTO main." + quoteIdentifier(table) + " (" + names + ") SELECT " + columnList(cols, "t.") +
                 " FROM tpl." + quoteIdentifier(table) + " t WHERE NOT EXISTS (SELECT 1 FROM main." +
                 quoteIdentifier(table) + " u WHERE " + same + ")",
             table);
    }

    Db& db_;
    const int from_;
    const std::vector<TableChange>& changes_;
    const Schema main_, template_;
};

// A copy's name is tried with these numbers at most (QELLEA_v0_2026-12-29_99.db the last).
constexpr int kCopyNames = 99;

// QELLEA.db gives QELLEA_v0_2026-12-29.db; a name taken gives QELLEA_v0_2026-12-29_2.db and so on.
std::string copyName(const std::string& path, int version, const std::string& date, int n) {
    const fs::path p(path);
    const std::string head = (p.parent_path() / p.stem()).string() + "_v" + std::to_string(version) + "_" + date;
    return head + (n > 1 ? "_" + std::to_string(n) : "") + p.extension().string();
}

// The copy is written under this name beside the database and takes its own name only when whole,
// so that every file under a copy's name is a whole copy; what a killed upgrade left under it is
// removed at the next. It is shorter than every copy's name.
std::string partialCopyName(const std::string& path) { return path + "-upgrade-copy"; }

void removePartialCopy(const std::string& path) { removeDatabaseFile(partialCopyName(path)); }

[[noreturn]] void noCopy(const std::string& at, const std::string& why, int code = 0) {
    throw BuildError("no copy of it could be made at " + at + ": " + why, code);
}

// The first copy name that nothing stands under.
std::string freeCopyName(const std::string& path, int version, const std::string& date) {
    for (int n = 1; n <= kCopyNames; ++n) {
        const std::string name = copyName(path, version, date, n);
        std::error_code ec;
        const fs::file_status st = fs::symlink_status(name, ec);
        if (st.type() == fs::file_type::not_found) return name;
        if (ec) noCopy(name, ec.message());
    }
    throw BuildError("no copy of it could be made: every name from " + copyName(path, version, date, 1) + " to " +
                     copyName(path, version, date, kCopyNames) + " is taken");
}

// A copy that took its name but that the system could not confirm on disk: the database is not
// brought up on a copy that may not last, and the user is told what can be done.
struct CopyNotOnDisk : BuildError {
    using BuildError::BuildError;
};

[[noreturn]] void notOnDisk(const std::string& copy, const std::error_code& why) {
    throw CopyNotOnDisk("its copy " + copy + " was written, but the system could not confirm that it is on disk: " +
                        why.message());
}

// Whether the files at `a` and `b` hold the same bytes.
bool sameBytes(const std::string& a, const std::string& b) {
    std::error_code ec;
    const auto size = fs::file_size(a, ec);
    if (ec || fs::file_size(b, ec) != size || ec) return false;
    std::ifstream x(a, std::ios::binary), y(b, std::ios::binary);
    char bx[64 * 1024], by[sizeof bx];
    while (x && y) {
        x.read(bx, sizeof bx);
        y.read(by, sizeof by);
        if (x.gcount() != y.gcount() || std::memcmp(bx, by, static_cast<size_t>(x.gcount())) != 0) return false;
    }
    return x.eof() && y.eof();
}

// A dated copy of the database at `path` of `version` (of any date, any number) that holds what the
// whole copy at `written` holds, byte for byte: one an earlier start left named but not confirmed
// on disk (its folder could not be synced), which is the copy again. Only regular files.
std::optional<std::string> sameCopyStanding(const std::string& path, int version, const std::string& written) {
    const fs::path p(path);
    const std::string head = p.stem().string() + "_v" + std::to_string(version) + "_";
    const std::string ext = p.extension().string();
    std::error_code ec;
    for (fs::directory_iterator it(p.parent_path().empty() ? "." : p.parent_path(), ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() < head.size() + ext.size() || name.compare(0, head.size(), head) != 0 ||
            name.compare(name.size() - ext.size(), ext.size(), ext) != 0)
            continue;
        // Between them copyName()'s date, then nothing or "_" and a number.
        static const std::regex kDated("[0-9]{4}-[0-9]{2}-[0-9]{2}(_[0-9]+)?");
        std::error_code type;
        if (!std::regex_match(name.substr(head.size(), name.size() - head.size() - ext.size()), kDated) ||
            it->is_symlink(type) || !it->is_regular_file(type))
            continue;
        if (sameBytes(it->path().string(), written)) return it->path().string();
    }
    return std::nullopt;
}

// The copy of the database an upgrade is made on, and whether it was made now (else an earlier
// start's, of the same bytes, taken again).
struct MadeCopy {
    std::string path;
    bool madeNow = true;
};

// The whole database as a connection of its own reads it (the pages still in the write-ahead log
// included), written under the partial copy's name and given the copy's name (`copy`, or the next
// free one) only when whole and synced, never replacing a name that stands. A dated copy of the
// same bytes that stands already (an earlier start's, whose folder could not be synced) is taken
// in its place, so that starts refused one after another leave one copy. The caller holds the
// database's write lock, under which no other upgrade names a copy of it. Answers the copy.
MadeCopy makeCopy(const std::string& path, std::string copy, int version, const std::string& date) {
    const std::string partial = partialCopyName(path);
    {
        sqlite3* source = nullptr;
        if (openSqlite(path, &source, SQLITE_OPEN_READONLY) != SQLITE_OK) {
            const std::string why = source ? sqlite3_errmsg(source) : "out of memory";
            const int code = source ? sqlite3_errcode(source) : 0;
            sqlite3_close(source);
            noCopy(copy, why, code);
        }
        sqlite3_busy_timeout(source, 5000);
        // What a stopped upgrade left under the partial name (its logs included) is not written
        // over: the copy is made anew. The caller's write lock keeps every other upgrade from it.
        removePartialCopy(path);
        const std::optional<CopyFailure> failed = writeDatabaseCopy(source, partial, false);
        sqlite3_close(source);
        if (failed) noCopy(copy, failed->why, failed->code);
    }
    if (const std::optional<std::string> standing = sameCopyStanding(path, version, partial)) {
        removePartialCopy(path);
        if (const std::error_code ec = syncFolderOf(*standing)) notOnDisk(*standing, ec);
        return {*standing, false};
    }
    for (int n = 1;; ++n) {
        const NamingOutcome named = nameWhenWhole(partial, copy, Naming::NeverReplacing);
        if (named.named && named.error) notOnDisk(copy, named.error);
        if (named.named) break;
        if (named.error != std::errc::file_exists || n >= kCopyNames) noCopy(copy, named.error.message());
        // Taken since it was looked at: the next free name.
        copy = freeCopyName(path, version, date);
    }
    return {copy, true};
}

// What a killed upgrade left under the partial copy's name, removed at the next look at the
// database whatever its version, but only under the database's write lock: an upgrade running
// beside this one writes its partial copy under that lock. A lock not had at once leaves it for a
// later start.
void removeLeftPartialCopy(Db& db, const std::string& path) {
    std::error_code ec;
    bool left = false;
    for (const char* side : {"", "-journal", "-wal", "-shm"})
        left = left || fs::exists(fs::symlink_status(partialCopyName(path) + side, ec));
    if (!left) return;
    sqlite3_busy_timeout(db.get(), 0);
    if (sqlite3_exec(db.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK) {
        removePartialCopy(path);
        sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
    sqlite3_busy_timeout(db.get(), 5000);
}

// The template as an SQLite URI opened read-only: its name's bytes that a URI gives a meaning
// (and every byte outside plain letters, digits and "/._-~") written as %XX.
std::string readOnlyUri(const std::string& path) {
    std::string uri = "file:";
    for (const unsigned char c : path) {
        if (std::isalnum(c) || std::strchr("/._-~", c)) {
            uri += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            uri += hex;
        }
    }
    return uri + "?mode=ro";
}

// Another connection holds the file: it is busy (a lock SQLite waited for in vain) or locked.
bool inUse(int code) { return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED; }

// The system refused SQLite what it asked of the file or the files beside it: an I/O error (a
// file-size limit, a failing disk), a full disk, a file or folder it may not open or write.
bool refusedBySystem(int code) {
    const int kind = code & 0xff;
    return kind == SQLITE_IOERR || kind == SQLITE_FULL || kind == SQLITE_CANTOPEN || kind == SQLITE_READONLY ||
           kind == SQLITE_PERM;
}

UpgradeOutcome outcome(UpgradeOutcome::Kind kind, int from, int to, std::string reason = {}) {
    // A reason is a clause of the message that tells it, which ends it with its own full stop.
    while (!reason.empty() && reason.back() == '.') reason.pop_back();
    UpgradeOutcome out;
    out.kind = kind;
    out.fromVersion = from;
    out.toVersion = to;
    out.reason = std::move(reason);
    return out;
}

// Another program holds `held`, the database or the template.
UpgradeOutcome heldBy(const std::string& held, int from, int to, std::string reason) {
    UpgradeOutcome out = outcome(UpgradeOutcome::InUse, from, to, std::move(reason));
    out.heldPath = held;
    return out;
}

// A database of the program's version is current; one of a newer version is refused; an older one
// is to be brought up (none answered).
std::optional<UpgradeOutcome> notOlder(int from, int programVersion) {
    if (from == programVersion) return outcome(UpgradeOutcome::Current, from, programVersion);
    if (from > programVersion)
        return outcome(UpgradeOutcome::Refused, from, programVersion,
                       "it was made by a newer version of the program (its tables are of version " + std::to_string(from) +
                           ", this program's of version " + std::to_string(programVersion) + ")");
    return std::nullopt;
}

}  // namespace

UpgradeOutcome upgradeDatabase(const std::string& path, const std::string& templatePath, int programVersion,
                               const std::vector<TableChange>& changes, const std::string& date) {
    int from = 0;
    std::string copy, copyPath;  // the copy made now, removed where the upgrade fails; the copy
    try {
        Db db(path, false, SQLITE_OPEN_URI);
        sqlite3_busy_timeout(db.get(), 5000);
        try {
            from = userVersion(db, "main");
        } catch (const BuildError& e) {
            if (inUse(e.code)) return heldBy(path, 0, programVersion, e.what());
            if ((e.code & 0xff) == SQLITE_NOTADB) return outcome(UpgradeOutcome::NotADatabase, 0, programVersion, e.what());
            // What the system refused at the file's first read (a file-size limit under which SQLite
            // cannot make its shared-memory index, a full disk, a file it may not open) is told as
            // that, with the system's reason: the version was never read.
            if (refusedBySystem(e.code))
                return outcome(UpgradeOutcome::NotOpened, 0, programVersion,
                               withSystemReason(db.get(), sqlite3_extended_errcode(db.get()), sqlite3_errstr(e.code)));
            return outcome(UpgradeOutcome::Refused, 0, programVersion,
                           "its version cannot be read: " + std::string(sqlite3_errstr(e.code)));
        }
        removeLeftPartialCopy(db, path);
        if (const std::optional<UpgradeOutcome> nothingToDo = notOlder(from, programVersion)) return *nothingToDo;
        // An unversioned file is the program's only where it holds what every version's database held.
        if (from == 0) {
            const Schema have = readSchema(db.get(), "main");
            for (const char* table : kTablesOfEveryVersion)
                if (const SchemaObject* t = have.find(table); !t || t->type != "table")
                    return outcome(UpgradeOutcome::NotTheProgramsDatabase, 0, programVersion,
                                   "it has no table " + std::string(table));
        }
        const std::string ownTables = "the program's own tables (" + templatePath + ")";
        std::error_code ec;
        if (!fs::is_regular_file(templatePath, ec)) return outcome(UpgradeOutcome::Refused, from, programVersion, ownTables + " are missing");
        // Read-only, so that the write lock below is taken on the database alone: another program
        // reading or writing the template does not stop it; one holding it exclusively has it in use.
        Statement attach(db.get(), "ATTACH DATABASE ?1 AS tpl", "the program's own tables");
        sqlite3_bind_text(attach.get(), 1, readOnlyUri(templatePath).c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(attach.get()) != SQLITE_DONE) {
            if (inUse(sqlite3_errcode(db.get()))) return heldBy(templatePath, from, programVersion, db.error());
            return outcome(UpgradeOutcome::Refused, from, programVersion, ownTables + " cannot be read: " + db.error());
        }
        int have = 0;
        try {
            have = userVersion(db, "tpl");
        } catch (const BuildError& e) {
            if (inUse(e.code)) return heldBy(templatePath, from, programVersion, e.what());
            return outcome(UpgradeOutcome::Refused, from, programVersion, ownTables + " cannot be read: " + db.error());
        }
        if (have != programVersion)
            return outcome(UpgradeOutcome::Refused, from, programVersion,
                           ownTables + " are of version " + std::to_string(have) + ", not of this program's " +
                               std::to_string(programVersion));
        // The table being made again is renamed out of the way without the views that name it
        // being rewritten or checked: they are made again once every table stands.
        db.exec("PRAGMA legacy_alter_table = ON", "settings");
        // The write lock first: the copy is of the database as the transaction finds it, and no
        // other upgrade of it is writing its partial copy.
        db.exec("BEGIN IMMEDIATE", "the transaction");
        // The template read once more in the transaction: its read lock is then held to the end,
        // so that every later lock waited for in vain is the database's.
        try {
            userVersion(db, "tpl");
        } catch (const BuildError& e) {
            sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
            if (inUse(e.code)) return heldBy(templatePath, from, programVersion, e.what());
            throw;
        }
        // The version read again under the write lock: another start of the program beside this
        // one (a double-click) may have brought it up since it was read above. Versions only rise,
        // so a version still older is upgraded from as it now is, and the copy named for it.
        try {
            from = userVersion(db, "main");
        } catch (...) {
            sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
        if (const std::optional<UpgradeOutcome> nothingToDo = notOlder(from, programVersion)) {
            sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
            return *nothingToDo;
        }
        try {
            removePartialCopy(path);
            const MadeCopy made = makeCopy(path, freeCopyName(path, from, date), from, date);
            // An earlier start's copy taken again stays whatever comes of this upgrade.
            copy = made.madeNow ? made.path : std::string();
            copyPath = made.path;
            Upgrade(db, from, changes).run();
            db.exec("PRAGMA main.user_version = " + std::to_string(programVersion), "the version");
            db.exec("COMMIT", "the transaction");
        } catch (...) {
            sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
            removePartialCopy(path);
            throw;
        }
        sqlite3_exec(db.get(), "DETACH DATABASE tpl", nullptr, nullptr, nullptr);
        UpgradeOutcome out = outcome(UpgradeOutcome::BroughtUp, from, programVersion);
        out.copyPath = copyPath;
        return out;
    } catch (const CopyNotOnDisk& e) {
        UpgradeOutcome out = outcome(UpgradeOutcome::Refused, from, programVersion, e.what());
        out.advice = "Move the database to a disk that works, then start the program again.";
        return out;
    } catch (const BuildError& e) {
        std::error_code ec;
        if (!copy.empty()) fs::remove(copy, ec);
        if (inUse(e.code)) return heldBy(path, from, programVersion, e.what());
        return outcome(UpgradeOutcome::Refused, from, programVersion, e.what());
    } catch (const std::exception& e) {
        std::error_code ec;
        if (!copy.empty()) fs::remove(copy, ec);
        return outcome(UpgradeOutcome::Refused, from, programVersion, e.what());
    }
}

}  // namespace corvanta::db
