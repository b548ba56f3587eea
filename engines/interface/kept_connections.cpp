#include "engines/interface/kept_connections.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <string>
#include <vector>

namespace corvanta {

namespace {

// What tells one file at a path from another put there later, whatever route put it there (a
// rename over it, a link pointed elsewhere, a file system mounted over a folder on its way): the
// device and inode of the file the path leads to, and its change and birth times, which tell a new
// file at a reused inode. One statx per call, as SQLite itself looks at its files.
struct FileIdentity {
    dev_t dev = 0;
    ino_t ino = 0;
    int64_t changedSec = 0;
    uint32_t changedNsec = 0;
    int64_t bornSec = 0;
    uint32_t bornNsec = 0;
    bool operator==(const FileIdentity&) const = default;
};

bool identify(const std::string& path, FileIdentity& out) {
    struct statx sx {};
    if (statx(AT_FDCWD, path.c_str(), 0, STATX_INO | STATX_CTIME | STATX_BTIME, &sx) != 0) return false;
    out = {};
    out.dev = makedev(sx.stx_dev_major, sx.stx_dev_minor);
    out.ino = sx.stx_ino;
    out.changedSec = sx.stx_ctime.tv_sec;
    out.changedNsec = sx.stx_ctime.tv_nsec;
    if (sx.stx_mask & STATX_BTIME) {
        out.bornSec = sx.stx_btime.tv_sec;
        out.bornNsec = sx.stx_btime.tv_nsec;
    }
    return true;
}

struct Kept {
    std::string connectString;
    std::string path;  // its data source
    OpenMode mode;
    FileIdentity file;
    std::shared_ptr<Database> db;
};

// Out of line: the thread's own data is found once per call, not at each use.
[[gnu::noinline]] std::vector<Kept>& kept() {
    thread_local std::vector<Kept> connections;
    return connections;
}

}  // namespace

std::shared_ptr<Database> keptConnection(std::string_view connectString, OpenMode mode) {
    auto& all = kept();
    // The usual call asks again for a connection it asked for before, of a file not replaced since.
    // Every connection kept is of the one database last asked for and of the file last found there.
    FileIdentity now;
    for (const Kept& k : all) {
        if (k.mode != mode || k.connectString != connectString) continue;
        if (identify(k.path, now) && k.file == now && k.db->isOpen()) return k.db;
        break;
    }
    const std::string path = dataSourceOf(connectString);
    const bool found = identify(path, now);
    for (auto it = all.begin(); it != all.end();) {
        const bool sameDatabase = it->path == path;
        if (sameDatabase && it->connectString == connectString && it->mode == mode && found && it->file == now &&
            it->db->isOpen())
            return it->db;
        // Another database, or this one replaced or written (a new change time): the old
        // connection goes. Same-file connections of the other mode stay.
        if (!sameDatabase || !found || !(it->file == now) || !it->db->isOpen())
            it = all.erase(it);
        else
            ++it;
    }
    // A missing or unreadable file fails here with the usual message.
    auto db = Database::openConnectString(connectString, mode);
    if (found) all.push_back({std::string(connectString), path, mode, now, db});
    return db;
}

void closeKeptConnections() { kept().clear(); }

}  // namespace corvanta
