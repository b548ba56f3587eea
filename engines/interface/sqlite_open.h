#pragma once
// Every SQLite file of the program is opened through one VFS of its own, a thin layer over SQLite's
// default, registered as the default at the load of the program and of each engine library (the
// first registers it; the others find it), so that whatever SQLite makes beside a database, run as
// root in a folder of a user's, is the folder's owner's from its first moment: the database when
// SQLite makes it, its rollback journal, write-ahead log and the log's index (-shm), a super
// journal. SQLite's own unix layer makes them as root and gives them to the database's owner only
// afterwards (fchmod, then fchown): a kill between left root's 0600 file that the user's next
// start could neither read nor open the database beside. A file that stands is opened as SQLite
// opens it, by root. SQLite keeps the VFS, and the files opened through it, for the rest of the
// process, so an engine library that holds it is never unloaded (linked with -z nodelete): a host
// that is not the program may close the engine and go on using SQLite.
#include <string>

struct sqlite3;

namespace corvanta {

// The name the program's VFS is registered under.
extern const char* const kFolderOwnerVfs;

// Registers the VFS where it is not yet (it is once any part of the program is loaded); answers
// whether it stands.
bool useFolderOwnerVfs();

// sqlite3_open_v2 of `path` with `flags` through the default VFS, the program's once registered.
int openSqlite(const std::string& path, sqlite3** db, int flags);

}  // namespace corvanta
