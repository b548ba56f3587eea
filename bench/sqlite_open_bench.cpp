// The program's VFS (every SQLite file opened through it, whatever it makes in another user's
// folder made as that folder's owner) beside SQLite's own unix VFS under it, which every open used
// before: an open with the read of the schema (as the engines open a database), single-row
// commits in the write-ahead log and in a rollback journal (each makes and removes the journal),
// and a scan through a small page cache (every page read through the VFS). Run as root it is the
// worst case (an open looks whether the file stands). Run pinned, e.g.
// `taskset -c 2-7 build/bench/sqlite_open_bench [pairs]`.
#include <sqlite3.h>

#include <QTemporaryDir>
#include <cstdlib>
#include <string>

#include "bench/bench_support.h"
#include "engines/interface/sqlite_open.h"

using namespace corvanta;
using namespace corvanta::bench;

namespace {

sqlite3* openWith(const std::string& path, const char* vfs) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, vfs);
    return db;
}

void run(sqlite3* db, const char* sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

Paired perCall(int pairs, int calls, const std::function<void(const char*)>& work,
               double (*clock)(const std::function<void()>&)) {
    Paired p = paired(pairs, [&] { for (int i = 0; i < calls; ++i) work(kFolderOwnerVfs); },
                      [&] { for (int i = 0; i < calls; ++i) work("unix"); }, clock);
    for (auto* v : {&p.ours, &p.plain})
        for (auto& t : *v) t /= calls;
    return p;
}

}  // namespace

int main(int argc, char** argv) {
    const int pairs = argc > 1 ? std::atoi(argv[1]) : 9;
    useFolderOwnerVfs();
    QTemporaryDir dir;
    const std::string base = dir.path().toStdString();

    const std::string schema = base + "/schema.db";
    {
        sqlite3* db = openWith(schema, "unix");
        run(db, "PRAGMA journal_mode = WAL; BEGIN;");
        for (int t = 0; t < 200; ++t)
            run(db, ("CREATE TABLE T" + std::to_string(t) + " (ID INTEGER PRIMARY KEY, A TEXT, B DOUBLE, C INTEGER)").c_str());
        run(db, "COMMIT");
        sqlite3_close(db);
    }
    report("open, read the schema, close", perCall(pairs, 200, [&](const char* vfs) {
               sqlite3* db = openWith(schema, vfs);
               run(db, "SELECT count(*) FROM sqlite_master");
               sqlite3_close(db);
           }, cpuOf), "us", 1e6);

    const struct {
        const char* name;
        const char* pragmas;
    } modes[] = {{"commit, WAL, sync NORMAL", "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"},
                 {"commit, rollback journal, sync OFF", "PRAGMA journal_mode = DELETE; PRAGMA synchronous = OFF;"}};
    int file = 0;
    for (const auto& m : modes) {
        // A file for each side: a connection's commit never waits on the other's.
        ++file;
        sqlite3* ours = openWith(base + "/ours" + std::to_string(file) + ".db", kFolderOwnerVfs);
        sqlite3* plain = openWith(base + "/plain" + std::to_string(file) + ".db", "unix");
        for (sqlite3* db : {ours, plain}) {
            run(db, m.pragmas);
            run(db, "CREATE TABLE T (ID INTEGER PRIMARY KEY, V DOUBLE)");
        }
        report(m.name, perCall(pairs, 500, [&](const char* vfs) {
                   run(vfs == kFolderOwnerVfs ? ours : plain, "INSERT INTO T (V) VALUES (0.5)");
               }, wallOf), "us", 1e6);
        sqlite3_close(plain);
        sqlite3_close(ours);
    }

    const std::string big = base + "/scan.db";
    {
        sqlite3* db = openWith(big, "unix");
        run(db, "CREATE TABLE T (ID INTEGER PRIMARY KEY, PAD TEXT); BEGIN;");
        run(db, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40000) "
                "INSERT INTO T (PAD) SELECT printf('%.200c', 'x') FROM n");
        run(db, "COMMIT");
        sqlite3_close(db);
    }
    sqlite3* ours = openWith(big, kFolderOwnerVfs);
    sqlite3* plain = openWith(big, "unix");
    for (sqlite3* db : {ours, plain}) run(db, "PRAGMA cache_size = 10");
    report("scan of 8 MB, 10 pages of cache", perCall(pairs, 5, [&](const char* vfs) {
               run(vfs == kFolderOwnerVfs ? ours : plain, "SELECT sum(length(PAD)) FROM T");
           }, cpuOf));
    sqlite3_close(plain);
    sqlite3_close(ours);
    return 0;
}
