#include "engines/interface/kept_connections.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <string>
#include <vector>

namespace corvanta {

namespace {

// What tells one file at a path from another put there later: device, inode and birth time.
struct FileIdentity {
    dev_t dev = 0;
    ino_t ino = 0;
    int64_t bornSec = 0;
    uint32_t bornNsec = 0;
    bool operator==(const FileIdentity&) const = default;
};

bool identify(const std::string& path, FileIdentity& out) {
    struct statx sx {};
    if (statx(AT_FDCWD, path.c_str(), 0, STATX_INO | STATX_BTIME, &sx) != 0) return false;
    out.dev = makedev(sx.stx_dev_major, sx.stx_dev_minor);
    out.ino = sx.stx_ino;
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

std::vector<Kept>& kept() {
    thread_local std::vector<Kept> connections;
    return connections;
}

}  // namespace

std::shared_ptr<Database> keptConnection(std::string_view connectString, OpenMode mode) {
    auto& all = kept();
    // The usual call asks again for a connection it asked for before: its path is known.
    std::string path;
    for (const Kept& k : all)
        if (k.mode == mode && k.connectString == connectString) path = k.path;
    if (path.empty()) path = dataSourceOf(connectString);
    FileIdentity now;
    const bool found = identify(path, now);
    for (auto it = all.begin(); it != all.end();) {
        const bool sameDatabase = it->path == path;
        if (sameDatabase && it->connectString == connectString && it->mode == mode && found && it->file == now &&
            it->db->isOpen())
            return it->db;
        // Another database, or this one replaced: the old connection goes. Same-file connections of
        // the other mode stay.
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
