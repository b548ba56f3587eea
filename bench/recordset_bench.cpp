// Loading, batch-updating and reading the fields of 10,000 rows through the recordset, against the
// same work done with plain prepared SQLite statements, on two tables of the program's schema with
// their own column types: district attendance (all figures Double, the shape of most form tables)
// and the LEA directory (integers, flags and texts). CPU time, medians of paired repetitions with
// their spread, and the peak memory each load adds. Run pinned, e.g. `taskset -c 2-7 build/bench/recordset_bench [pairs]`.
#include <sqlite3.h>

#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "engines/interface/recordset.h"

using namespace corvanta;
using namespace corvanta::bench;

namespace {

constexpr int kRows = 10000;

// One column of a bench table, as the program's schema declares it: its declared type, its text
// size, whether it is a key, and how the plain loop keeps it ('d' a double, 'i' a 64-bit integer,
// 's' a text).
struct Column {
    std::string name, decl;
    char kind;
    int size = 0;
    bool key = false;
};

struct Table {
    std::string name;
    std::string ddl;           // the real table's own CREATE TABLE text, under the bench table's name
    std::vector<Column> cols;
    std::vector<int> keys;     // the key columns in key order
    std::vector<int> changed;  // the columns an update changes
};

// A table of the program's schema, read from the program's database: its CREATE TABLE text and
// its columns with their declared types, copied under `name`.
Table realTable(Database& schema, const std::string& real, const std::string& name) {
    Table t;
    t.name = name;
    t.ddl = CStr(schema.scalar("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?", {Value(real)}));
    const auto at = t.ddl.find(real);
    if (at == std::string::npos) {
        std::fprintf(stderr, "the program's database has no table %s\n", real.c_str());
        std::exit(1);
    }
    t.ddl.replace(at, real.size(), name);
    auto info = schema.query("SELECT name, type, pk FROM pragma_table_info(?) ORDER BY cid", {Value(real)});
    std::vector<std::pair<int, int>> keyOrder;
    for (info->moveFirst(); !info->eof(); info->moveNext()) {
        Column c;
        c.name = CStr(info->value(0));
        c.decl = upperAscii(CStr(info->value(1)));
        const int pk = CLng(info->value(2));
        c.key = pk > 0;
        if (c.decl.rfind("DOUBLE", 0) == 0) c.kind = 'd';
        else if (c.decl == "INTEGER" || c.decl == "SMALLINT" || c.decl == "YESNO") c.kind = 'i';
        else c.kind = 's';
        if (const auto open = c.decl.find('('); open != std::string::npos) c.size = std::atoi(c.decl.c_str() + open + 1);
        if (c.key) keyOrder.emplace_back(pk, static_cast<int>(t.cols.size()));
        t.cols.push_back(c);
    }
    std::sort(keyOrder.begin(), keyOrder.end());
    for (const auto& [pk, col] : keyOrder) t.keys.push_back(col);
    return t;
}

// District attendance: the keys and 85 figures, all Double (the shape of most form tables). An
// update changes every figure.
Table numberTable(Database& schema) {
    Table t = realTable(schema, "ATT_SD", "NUM");
    for (size_t c = 0; c < t.cols.size(); ++c)
        if (!t.cols[c].key && t.cols[c].kind == 'd') t.changed.push_back(static_cast<int>(c));
    return t;
}

// The LEA directory: integers, small integers, yes/no flags and texts of every size. An update
// changes its ten integer and small-integer figures and two of its long texts.
Table mixedTable(Database& schema) {
    Table t = realTable(schema, "QEL_LEAS", "MIX");
    int texts = 0;
    for (size_t c = 0; c < t.cols.size(); ++c) {
        const Column& col = t.cols[c];
        if (col.key) continue;
        if (col.decl == "INTEGER" || col.decl == "SMALLINT") t.changed.push_back(static_cast<int>(c));
        else if (col.kind == 's' && col.size >= 50 && texts < 2 && ++texts) t.changed.push_back(static_cast<int>(c));
    }
    return t;
}

// Row r's text for a column: cut to the column's size.
std::string textFor(const Column& col, int r) {
    std::string s = "Name of row " + std::to_string(r);
    if (col.size > 0 && s.size() > static_cast<size_t>(col.size)) s.resize(static_cast<size_t>(col.size));
    return s;
}

void fill(Database& db, const Table& t) {
    std::string ins = "INSERT INTO " + t.name + " VALUES (";
    for (size_t c = 0; c < t.cols.size(); ++c) ins += c ? ", ?" : "?";
    db.executeScript(t.ddl);
    Transaction tx(db);
    sqlite3_stmt* st = db.prepareCached(ins + ")");
    const int lastKey = t.keys.back();
    for (int r = 0; r < kRows; ++r) {
        sqlite3_reset(st);
        for (size_t c = 0; c < t.cols.size(); ++c) {
            const int i = static_cast<int>(c) + 1;
            const auto& col = t.cols[c];
            if (col.key) sqlite3_bind_int(st, i, static_cast<int>(c) == lastKey ? r : 7);
            else if (col.kind == 's') sqlite3_bind_text(st, i, textFor(col, r).c_str(), -1, SQLITE_TRANSIENT);
            else if (col.decl == "YESNO") sqlite3_bind_int(st, i, (r + i) % 2 ? -1 : 0);
            else if (col.decl == "SMALLINT") sqlite3_bind_int(st, i, (r + i) % 13);
            else if (col.kind == 'i') sqlite3_bind_int(st, i, r * 3 + i);
            else sqlite3_bind_double(st, i, r * 0.25 + i);
        }
        sqlite3_step(st);
    }
    tx.commit();
}

// What a plain loop keeps of a row: the values by kind, each kind in its own vector.
struct PlainRow {
    std::vector<double> d;
    std::vector<int64_t> i;
    std::vector<std::string> s;
};

std::vector<PlainRow> plainLoad(Database& db, const Table& t) {
    std::vector<PlainRow> rows;
    rows.reserve(kRows);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db.handle(), ("SELECT * FROM " + t.name).c_str(), -1, &st, nullptr);
    const int n = static_cast<int>(t.cols.size());
    size_t nd = 0, ni = 0, ns = 0;
    for (const auto& c : t.cols) (c.kind == 'd' ? nd : c.kind == 'i' ? ni : ns)++;
    while (sqlite3_step(st) == SQLITE_ROW) {
        PlainRow row;
        row.d.reserve(nd);
        row.i.reserve(ni);
        row.s.reserve(ns);
        for (int c = 0; c < n; ++c) {
            switch (t.cols[static_cast<size_t>(c)].kind) {
                case 'd': row.d.push_back(sqlite3_column_double(st, c)); break;
                case 'i': row.i.push_back(sqlite3_column_int64(st, c)); break;
                default: {
                    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
                    row.s.emplace_back(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(st, c)));
                }
            }
        }
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(st);
    return rows;
}

// Where column c's value lies in a plain row's vector of its kind.
std::vector<size_t> plainSlots(const Table& t) {
    std::vector<size_t> slot;
    size_t nd = 0, ni = 0, ns = 0;
    for (const auto& c : t.cols) slot.push_back(c.kind == 'd' ? nd++ : c.kind == 'i' ? ni++ : ns++);
    return slot;
}

// The plain update: each changed column rewritten, one prepared UPDATE per row found by its key,
// one transaction.
void plainUpdate(Database& db, const Table& t, std::vector<PlainRow>& rows, int delta) {
    std::string sql = "UPDATE " + t.name + " SET ";
    for (size_t k = 0; k < t.changed.size(); ++k) sql += (k ? ", " : "") + t.cols[static_cast<size_t>(t.changed[k])].name + " = ?";
    for (size_t k = 0; k < t.keys.size(); ++k) sql += (k ? " AND " : " WHERE ") + t.cols[static_cast<size_t>(t.keys[k])].name + " = ?";
    const std::vector<size_t> slot = plainSlots(t);
    Transaction tx(db);
    sqlite3_stmt* st = db.prepareCached(sql);
    for (size_t r = 0; r < rows.size(); ++r) {
        auto& row = rows[r];
        sqlite3_reset(st);
        int p = 0;
        for (int c : t.changed) {
            const size_t k = slot[static_cast<size_t>(c)];
            switch (t.cols[static_cast<size_t>(c)].kind) {
                case 'd': row.d[k] += delta; sqlite3_bind_double(st, ++p, row.d[k]); break;
                case 'i': row.i[k] += delta; sqlite3_bind_int64(st, ++p, row.i[k]); break;
                default:
                    row.s[k] = delta > 0 ? "Changed " + std::to_string(r) : "Name of row " + std::to_string(r);
                    sqlite3_bind_text(st, ++p, row.s[k].c_str(), static_cast<int>(row.s[k].size()), SQLITE_STATIC);
            }
        }
        for (int c : t.keys) sqlite3_bind_int64(st, ++p, row.i[slot[static_cast<size_t>(c)]]);
        sqlite3_step(st);
    }
    tx.commit();
}

void recordsetUpdate(Database& db, const Table& t, Recordset& rs, int delta) {
    int r = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++r) {
        for (int c : t.changed) {
            switch (t.cols[static_cast<size_t>(c)].kind) {
                case 'd': rs.setValue(c, Value(rs.value(c).dbl() + delta)); break;
                case 'i': rs.setValue(c, rs.value(c) + Value(int32_t{delta})); break;
                default:
                    rs.setValue(c, Value(delta > 0 ? "Changed " + std::to_string(r) : "Name of row " + std::to_string(r)));
            }
        }
    }
    rs.submit(db);
}

// Paired repetitions as `paired` makes them, with the write-ahead log checkpointed (untimed) before
// each side: a batch update writes more pages than the automatic checkpoint lets the log hold, so
// without this each side's commit pays for copying the other side's pages back now and then.
Paired pairedAfterCheckpoint(Database& db, int reps, const std::function<void()>& ours,
                             const std::function<void()>& plain) {
    auto checkpointed = [&](const std::function<void()>& work) {
        db.executeScript("PRAGMA wal_checkpoint(TRUNCATE)");
        return cpuOf(work);
    };
    Paired p;
    for (int r = 0; r < reps; ++r) {
        double a, b;
        if (r % 2 == 0) {
            a = checkpointed(ours);
            b = checkpointed(plain);
        } else {
            b = checkpointed(plain);
            a = checkpointed(ours);
        }
        p.ours.push_back(a);
        p.plain.push_back(b);
        p.ratio.push_back(b > 0 ? a / b : 0);
    }
    return p;
}

// The plain loop's own copy of a bench table: each side reads and writes its own rows, so that
// neither side's update finds the pages as the other left them.
Table plainCopyOf(const Table& t) {
    Table copy = t;
    copy.name += "_PLAIN";
    copy.ddl.replace(copy.ddl.find(t.name), t.name.size(), copy.name);
    return copy;
}

// What a read adds to the running digest, so that neither side's reads can be dropped: a number
// itself, a text its length.
inline double digestOf(const Value& v) {
    switch (v.type()) {
        case VType::Double: return v.dbl();
        case VType::Long: return v.longValue();
        case VType::Integer: return v.integer();
        case VType::Boolean: return v.boolean() ? -1 : 0;
        case VType::String: return static_cast<double>(v.str().size());
        default: return 0;
    }
}

inline double plainDigest(sqlite3_stmt* st, int c, char kind) {
    switch (kind) {
        case 'd': return sqlite3_column_double(st, c);
        case 'i': return static_cast<double>(sqlite3_column_int64(st, c));
        default: {
            const unsigned char* p = sqlite3_column_text(st, c);
            return p ? sqlite3_column_bytes(st, c) : 0;
        }
    }
}

volatile double gDigest = 0;

// Every field of one row read `times` times: by index and by name from the recordset's current
// row, against two plain reads of the same columns (the plain code knows its column numbers and
// types): sqlite3_column_* on a stepped statement's row, and the plain loop's loaded typed row.
// Nanoseconds per field read.
void fieldReads(Database& db, const Table& t, int pairs) {
    constexpr int times = 2000;
    auto rs = db.query("SELECT * FROM " + t.name);
    rs->moveFirst();
    const Table plainT = plainCopyOf(t);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db.handle(), ("SELECT * FROM " + plainT.name).c_str(), -1, &st, nullptr);
    if (sqlite3_step(st) != SQLITE_ROW) std::abort();
    const std::vector<PlainRow> typed = plainLoad(db, plainT);
    const PlainRow& row = typed.front();
    const std::vector<size_t> slot = plainSlots(t);
    const int n = static_cast<int>(t.cols.size());
    std::vector<std::string> names;
    for (const auto& c : t.cols) names.push_back(c.name);
    auto sqliteRow = [&] {
        double sum = 0;
        for (int k = 0; k < times; ++k)
            for (int c = 0; c < n; ++c) sum += plainDigest(st, c, t.cols[static_cast<size_t>(c)].kind);
        gDigest = sum;
    };
    auto typedRow = [&] {
        double sum = 0;
        for (int k = 0; k < times; ++k)
            for (int c = 0; c < n; ++c) {
                const size_t at = slot[static_cast<size_t>(c)];
                switch (t.cols[static_cast<size_t>(c)].kind) {
                    case 'd': sum += row.d[at]; break;
                    case 'i': sum += static_cast<double>(row.i[at]); break;
                    default: sum += static_cast<double>(row.s[at].size());
                }
            }
        gDigest = sum;
    };
    auto byIndex = [&] {
        double sum = 0;
        for (int k = 0; k < times; ++k)
            for (int c = 0; c < n; ++c) sum += digestOf(rs->value(c));
        gDigest = sum;
    };
    auto byName = [&] {
        double sum = 0;
        for (int k = 0; k < times; ++k)
            for (const std::string& name : names) sum += digestOf(rs->value(name));
        gDigest = sum;
    };
    auto perRead = [&](Paired p) {
        for (auto* v : {&p.ours, &p.plain})
            for (auto& x : *v) x /= static_cast<double>(times) * n;
        return p;
    };
    report(("field by index vs typed row " + t.name).c_str(), perRead(paired(pairs, byIndex, typedRow)), "ns", 1e9);
    report(("field by name vs typed row " + t.name).c_str(), perRead(paired(pairs, byName, typedRow)), "ns", 1e9);
    report(("field by index vs sqlite3 row " + t.name).c_str(), perRead(paired(pairs, byIndex, sqliteRow)), "ns", 1e9);
    report(("field by name vs sqlite3 row " + t.name).c_str(), perRead(paired(pairs, byName, sqliteRow)), "ns", 1e9);
    sqlite3_finalize(st);
}

void run(Database& db, const Table& t, int pairs) {
    const Table plainT = plainCopyOf(t);
    std::printf("-- %s: %d rows of %zu columns\n", t.name.c_str(), kRows, t.cols.size());
    const std::string select = "SELECT * FROM " + t.name;
    report(("load " + t.name + " (CPU)").c_str(),
           paired(pairs, [&] { auto rs = db.query(select); if (rs->recordCount() != kRows) std::abort(); },
                  [&] { if (plainLoad(db, plainT).size() != kRows) std::abort(); }));

    auto rs = db.query(select);
    auto rows = plainLoad(db, plainT);
    int a = 1, b = 1;
    report(("batch update " + t.name + " (CPU)").c_str(),
           pairedAfterCheckpoint(db, pairs, [&] { recordsetUpdate(db, t, *rs, a); a = -a; },
                                 [&] { plainUpdate(db, plainT, rows, b); b = -b; }));
    rs.reset();
    rows.clear();
    fieldReads(db, t, pairs);

    const long ours = peakAddedKb([&] { auto held = db.query(select); });
    const long plain = peakAddedKb([&] { auto held = plainLoad(db, plainT); });
    reportMemory(("peak memory of the load " + t.name).c_str(), ours, plain);
    const std::vector<size_t> slot = plainSlots(t);
    const long oursU = peakAddedKb([&] {
        auto held = db.query(select);
        for (held->moveFirst(); !held->eof(); held->moveNext())
            for (int c : t.changed) {
                const char kind = t.cols[static_cast<size_t>(c)].kind;
                held->setValue(c, kind == 'd' ? Value(1.5) : kind == 'i' ? Value(int32_t{5}) : Value("Changed"));
            }
    });
    const long plainU = peakAddedKb([&] {
        auto held = plainLoad(db, plainT);
        for (auto& row : held)
            for (int c : t.changed) {
                const size_t k = slot[static_cast<size_t>(c)];
                switch (t.cols[static_cast<size_t>(c)].kind) {
                    case 'd': row.d[k] = 1.5; break;
                    case 'i': row.i[k] = 5; break;
                    default: row.s[k] = "Changed";
                }
            }
    });
    reportMemory(("peak memory, load and change " + t.name).c_str(), oursU, plainU);
}

}  // namespace

int main(int argc, char** argv) {
    const int pairs = argc > 1 ? std::atoi(argv[1]) : 15;
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/bench.db";
    auto db = Database::create(path);
    // Both sides write through the same connection in the batch run's mode.
    db->executeScript("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;");
    auto schema = Database::open(std::string(CORVANTA_APP_DIR) + "/QELLEA_Template.db", OpenMode::ReadOnly);
    const Table num = numberTable(*schema), mix = mixedTable(*schema);
    schema.reset();
    for (const Table* t : {&num, &mix}) {
        fill(*db, *t);
        fill(*db, plainCopyOf(*t));
    }
    std::printf("sizeof(Value) = %zu, alignof(Value) = %zu\n", sizeof(Value), alignof(Value));
    run(*db, num, pairs);
    run(*db, mix, pairs);
    return 0;
}
