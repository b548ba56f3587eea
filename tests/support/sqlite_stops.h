#pragma once
// A program stopped (killed) the moment SQLite makes, opens or writes a file: SQLite's unix layer
// (below the program's own VFS) calls the system through a table of calls a test may replace,
// the only place that sees each file SQLite makes beside a database (a journal, a log, its index)
// at its very making.
#include <functional>
#include <string>

namespace corvanta::testing {

enum class SqliteCall {
    Makes,   // an open that made the file: none stood under its name
    Opens,   // any open of a file, made or not
    Writes,  // a write into an open file
};

// Called in a child of killedWhereItStops(): from now on, each open and write of SQLite's unix
// layer, right after the system did it, is shown to `stopAt` with the file's path, and where it
// answers true the child stops there (stopHere()) to be killed. An open is shown once as Makes
// where it made the file, then as Opens.
void stopWhereSqlite(std::function<bool(SqliteCall call, const std::string& path)> stopAt);

// The name at `path` with SQLite's "-journal", "-wal" or "-shm" taken off, and which it was ("" for none).
std::string withoutSqliteEnding(const std::string& path, std::string* ending = nullptr);

}  // namespace corvanta::testing
