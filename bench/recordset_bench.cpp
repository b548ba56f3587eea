// Loading and batch-updating 10,000 rows of 100 columns through the recordset, against the same
// work done with a plain loop of prepared SQLite statements, on an all-number table (the shape of
// most form tables) and on a table of mixed types. CPU time, medians of paired repetitions, and the
// peak memory each load adds. Run pinned, e.g. `taskset -c 2-7 build/bench/recordset_bench [pairs]`.
#include <sqlite3.h>

#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "engines/interface/database.h"
#include "engines/interface/recordset.h"

using namespace corvanta;
using namespace corvanta::bench;

namespace {

constexpr int kRows = 10000;

// One column of a bench table: its declared type and how the plain loop keeps it
// ('d' a double, 'i' a 64-bit integer, 's' a text).
struct Column {
    std::string name, decl;
    char kind;
};

struct Table {
    std::string name;
    std::vector<Column> cols;  // the first is the key ID
    std::vector<int> changed;  // the columns an update changes
};

Table numberTable() {
    Table t{"NUM", {{"ID", "INTEGER", 'i'}}, {}};
    for (int c = 1; c < 100; ++c) {
        t.cols.push_back({"C" + std::to_string(c), "DOUBLE", 'd'});
        t.changed.push_back(c);
    }
    return t;
}

Table mixedTable() {
    Table t{"MIX", {{"ID", "INTEGER", 'i'}}, {}};
    auto add = [&](const char* prefix, const char* decl, char kind, int n) {
        for (int i = 0; i < n; ++i) t.cols.push_back({prefix + std::to_string(i), decl, kind});
    };
    add("D", "DOUBLE", 'd', 25);
    add("L", "INTEGER", 'i', 25);
    add("T", "TEXT(30)", 's', 25);
    add("M", "DECIMAL(19,4)", 'd', 15);
    add("W", "DATETIME", 's', 9);
    for (int c = 1; c <= 10; ++c) t.changed.push_back(c);     // ten doubles
    for (int c = 51; c <= 52; ++c) t.changed.push_back(c);    // two texts
    return t;
}

void fill(Database& db, const Table& t) {
    std::string ddl = "CREATE TABLE " + t.name + " (", ins = "INSERT INTO " + t.name + " VALUES (";
    for (size_t c = 0; c < t.cols.size(); ++c) {
        ddl += (c ? ", " : "") + t.cols[c].name + " " + t.cols[c].decl + (c ? "" : " NOT NULL");
        ins += c ? ", ?" : "?";
    }
    db.executeScript(ddl + ", PRIMARY KEY (ID))");
    Transaction tx(db);
    sqlite3_stmt* st = db.prepareCached(ins + ")");
    for (int r = 0; r < kRows; ++r) {
        sqlite3_reset(st);
        for (size_t c = 0; c < t.cols.size(); ++c) {
            const int i = static_cast<int>(c) + 1;
            const auto& col = t.cols[c];
            if (c == 0) sqlite3_bind_int(st, i, r);
            else if (col.decl == "DATETIME") sqlite3_bind_text(st, i, "2004-06-30 00:00:00", -1, SQLITE_STATIC);
            else if (col.kind == 's') sqlite3_bind_text(st, i, ("Name of row " + std::to_string(r)).c_str(), -1, SQLITE_TRANSIENT);
            else if (col.kind == 'i') sqlite3_bind_int(st, i, r * 3 + i);
            else if (col.decl == "DOUBLE") sqlite3_bind_double(st, i, r * 0.25 + i);
            else sqlite3_bind_text(st, i, (std::to_string(r) + "." + std::to_string(1000 + i)).c_str(), -1, SQLITE_TRANSIENT);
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

// The plain update: each changed column rewritten, one prepared UPDATE per row, one transaction.
void plainUpdate(Database& db, const Table& t, std::vector<PlainRow>& rows, double delta) {
    std::string sql = "UPDATE " + t.name + " SET ";
    for (size_t k = 0; k < t.changed.size(); ++k) sql += (k ? ", " : "") + t.cols[static_cast<size_t>(t.changed[k])].name + " = ?";
    sql += " WHERE ID = ?";
    Transaction tx(db);
    sqlite3_stmt* st = db.prepareCached(sql);
    for (size_t r = 0; r < rows.size(); ++r) {
        auto& row = rows[r];
        sqlite3_reset(st);
        int p = 0;
        size_t di = 0, si = 0;
        for (int c : t.changed) {
            if (t.cols[static_cast<size_t>(c)].kind == 'd') {
                row.d[di] += delta;
                sqlite3_bind_double(st, ++p, row.d[di++]);
            } else {
                row.s[si] = delta > 0 ? "Changed " + std::to_string(r) : "Name of row " + std::to_string(r);
                sqlite3_bind_text(st, ++p, row.s[si].c_str(), static_cast<int>(row.s[si].size()), SQLITE_STATIC);
                ++si;
            }
        }
        sqlite3_bind_int64(st, ++p, row.i[0]);
        sqlite3_step(st);
    }
    tx.commit();
}

void recordsetUpdate(Database& db, const Table& t, Recordset& rs, double delta) {
    int r = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++r) {
        for (int c : t.changed) {
            if (t.cols[static_cast<size_t>(c)].kind == 'd')
                rs.setValue(c, Value(rs.value(c).dbl() + delta));
            else
                rs.setValue(c, Value(delta > 0 ? "Changed " + std::to_string(r) : "Name of row " + std::to_string(r)));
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
    return copy;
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
    double a = 1, b = 1;
    report(("batch update " + t.name + " (CPU)").c_str(),
           pairedAfterCheckpoint(db, pairs, [&] { recordsetUpdate(db, t, *rs, a); a = -a; },
                                 [&] { plainUpdate(db, plainT, rows, b); b = -b; }));
    rs.reset();
    rows.clear();

    const long ours = peakAddedKb([&] { auto held = db.query(select); });
    const long plain = peakAddedKb([&] { auto held = plainLoad(db, plainT); });
    reportMemory(("peak memory of the load " + t.name).c_str(), ours, plain);
    const long oursU = peakAddedKb([&] {
        auto held = db.query(select);
        for (held->moveFirst(); !held->eof(); held->moveNext())
            for (int c : t.changed)
                held->setValue(c, t.cols[static_cast<size_t>(c)].kind == 'd' ? Value(1.5) : Value("Changed"));
    });
    const long plainU = peakAddedKb([&] {
        auto held = plainLoad(db, plainT);
        for (auto& row : held) {
            for (auto& d : row.d) d = 1.5;
            for (auto& s : row.s) s = "Changed";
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
    const Table num = numberTable(), mix = mixedTable();
    for (const Table* t : {&num, &mix}) {
        fill(*db, *t);
        fill(*db, plainCopyOf(*t));
    }
    std::printf("sizeof(Value) = %zu, alignof(Value) = %zu\n", sizeof(Value), alignof(Value));
    run(*db, num, pairs);
    run(*db, mix, pairs);
    return 0;
}
