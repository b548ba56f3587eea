#include "engines/interface/sqlite_open.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>

#include "engines/interface/made_as_folder_owner.h"

namespace corvanta {

const char* const kFolderOwnerVfs = "corvanta-folder-owner";

namespace {

// A file of the VFS: the file of the VFS below follows it in the same block, as SQLite allocates
// szOsFile bytes for it.
struct OwnerFile {
    sqlite3_file base;
    sqlite3_file* below;
    const char* name;  // SQLite keeps it until xClose; null for its temporary files
    bool shmOpen;      // the log's index is open through this file
};

sqlite3_file* below(sqlite3_file* f) { return reinterpret_cast<OwnerFile*>(f)->below; }
sqlite3_vfs* below(sqlite3_vfs* vfs) { return static_cast<sqlite3_vfs*>(vfs->pAppData); }

// Run as root, no file stands at `path`: the open that follows makes it.
bool toBeMade(const char* path) {
    struct stat st;
    return ::geteuid() == 0 && ::stat(path, &st) != 0 && errno == ENOENT;
}

int shmMap(sqlite3_file* f, int page, int size, int extend, void volatile** map) {
    auto* file = reinterpret_cast<OwnerFile*>(f);
    // The index is opened (made where none stands) at the first map of the file; SQLite's unix
    // layer opens it itself, not through xOpen.
    std::optional<MadeAsFolderOwner> owner;
    if (!file->shmOpen && file->name && toBeMade((std::string(file->name) + "-shm").c_str()))
        owner.emplace(folderOf(file->name));
    const int rc = file->below->pMethods->xShmMap(file->below, page, size, extend, map);
    if (rc == SQLITE_OK) file->shmOpen = true;
    return rc;
}

int shmUnmap(sqlite3_file* f, int deleteFlag) {
    auto* file = reinterpret_cast<OwnerFile*>(f);
    file->shmOpen = false;
    return file->below->pMethods->xShmUnmap(file->below, deleteFlag);
}

// The methods of a file whose file below has methods of `version`: the same calls, passed on.
sqlite3_io_methods methodsOfVersion(int version) {
    sqlite3_io_methods m{};
    m.iVersion = version;
    m.xClose = [](sqlite3_file* f) { return below(f)->pMethods->xClose(below(f)); };
    m.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 at) { return below(f)->pMethods->xRead(below(f), b, n, at); };
    m.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 at) {
        return below(f)->pMethods->xWrite(below(f), b, n, at);
    };
    m.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) { return below(f)->pMethods->xTruncate(below(f), size); };
    m.xSync = [](sqlite3_file* f, int flags) { return below(f)->pMethods->xSync(below(f), flags); };
    m.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) { return below(f)->pMethods->xFileSize(below(f), size); };
    m.xLock = [](sqlite3_file* f, int lock) { return below(f)->pMethods->xLock(below(f), lock); };
    m.xUnlock = [](sqlite3_file* f, int lock) { return below(f)->pMethods->xUnlock(below(f), lock); };
    m.xCheckReservedLock = [](sqlite3_file* f, int* out) { return below(f)->pMethods->xCheckReservedLock(below(f), out); };
    m.xFileControl = [](sqlite3_file* f, int op, void* arg) { return below(f)->pMethods->xFileControl(below(f), op, arg); };
    m.xSectorSize = [](sqlite3_file* f) { return below(f)->pMethods->xSectorSize(below(f)); };
    m.xDeviceCharacteristics = [](sqlite3_file* f) { return below(f)->pMethods->xDeviceCharacteristics(below(f)); };
    if (version >= 2) {
        m.xShmMap = shmMap;
        m.xShmLock = [](sqlite3_file* f, int at, int n, int flags) { return below(f)->pMethods->xShmLock(below(f), at, n, flags); };
        m.xShmBarrier = [](sqlite3_file* f) { below(f)->pMethods->xShmBarrier(below(f)); };
        m.xShmUnmap = shmUnmap;
    }
    if (version >= 3) {
        m.xFetch = [](sqlite3_file* f, sqlite3_int64 at, int n, void** p) { return below(f)->pMethods->xFetch(below(f), at, n, p); };
        m.xUnfetch = [](sqlite3_file* f, sqlite3_int64 at, void* p) { return below(f)->pMethods->xUnfetch(below(f), at, p); };
    }
    return m;
}

const sqlite3_io_methods* methodsFor(const sqlite3_io_methods* belowMethods) {
    static const sqlite3_io_methods kMethods[3] = {methodsOfVersion(1), methodsOfVersion(2), methodsOfVersion(3)};
    return &kMethods[std::clamp(belowMethods->iVersion, 1, 3) - 1];
}

int openOwnerFile(sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    auto* file = reinterpret_cast<OwnerFile*>(f);
    file->base.pMethods = nullptr;
    file->below = reinterpret_cast<sqlite3_file*>(file + 1);
    file->below->pMethods = nullptr;
    file->name = name;
    file->shmOpen = false;
    int rc;
    {
        std::optional<MadeAsFolderOwner> owner;
        if (name && (flags & SQLITE_OPEN_CREATE) && toBeMade(name)) owner.emplace(folderOf(name));
        rc = below(vfs)->xOpen(below(vfs), name, file->below, flags, outFlags);
    }
    // A file below with methods is closed through them, whatever the open answered.
    if (file->below->pMethods) file->base.pMethods = methodsFor(file->below->pMethods);
    return rc;
}

bool registerVfs() {
    static sqlite3_vfs vfs;
    if (sqlite3_initialize() != SQLITE_OK) return false;
    sqlite3_mutex* guard = sqlite3_mutex_alloc(SQLITE_MUTEX_STATIC_APP1);
    sqlite3_mutex_enter(guard);
    // Each engine library holds a copy of this code: the first to load registers its VFS.
    bool stands = sqlite3_vfs_find(kFolderOwnerVfs) != nullptr;
    sqlite3_vfs* under = stands ? nullptr : sqlite3_vfs_find(nullptr);
    if (under) {
        vfs = sqlite3_vfs{};
        vfs.iVersion = std::min(under->iVersion, 3);
        vfs.szOsFile = static_cast<int>(sizeof(OwnerFile)) + under->szOsFile;
        vfs.mxPathname = under->mxPathname;
        vfs.zName = kFolderOwnerVfs;
        vfs.pAppData = under;
        vfs.xOpen = openOwnerFile;
        vfs.xDelete = [](sqlite3_vfs* v, const char* name, int sync) { return below(v)->xDelete(below(v), name, sync); };
        vfs.xAccess = [](sqlite3_vfs* v, const char* name, int flags, int* out) {
            return below(v)->xAccess(below(v), name, flags, out);
        };
        vfs.xFullPathname = [](sqlite3_vfs* v, const char* name, int n, char* out) {
            return below(v)->xFullPathname(below(v), name, n, out);
        };
        vfs.xDlOpen = [](sqlite3_vfs* v, const char* name) { return below(v)->xDlOpen(below(v), name); };
        vfs.xDlError = [](sqlite3_vfs* v, int n, char* out) { below(v)->xDlError(below(v), n, out); };
        vfs.xDlSym = [](sqlite3_vfs* v, void* lib, const char* symbol) { return below(v)->xDlSym(below(v), lib, symbol); };
        vfs.xDlClose = [](sqlite3_vfs* v, void* lib) { below(v)->xDlClose(below(v), lib); };
        vfs.xRandomness = [](sqlite3_vfs* v, int n, char* out) { return below(v)->xRandomness(below(v), n, out); };
        vfs.xSleep = [](sqlite3_vfs* v, int micro) { return below(v)->xSleep(below(v), micro); };
        vfs.xCurrentTime = [](sqlite3_vfs* v, double* now) { return below(v)->xCurrentTime(below(v), now); };
        vfs.xGetLastError = [](sqlite3_vfs* v, int n, char* out) { return below(v)->xGetLastError(below(v), n, out); };
        if (vfs.iVersion >= 2)
            vfs.xCurrentTimeInt64 = [](sqlite3_vfs* v, sqlite3_int64* now) {
                return below(v)->xCurrentTimeInt64(below(v), now);
            };
        if (vfs.iVersion >= 3) {
            vfs.xSetSystemCall = [](sqlite3_vfs* v, const char* name, sqlite3_syscall_ptr call) {
                return below(v)->xSetSystemCall(below(v), name, call);
            };
            vfs.xGetSystemCall = [](sqlite3_vfs* v, const char* name) { return below(v)->xGetSystemCall(below(v), name); };
            vfs.xNextSystemCall = [](sqlite3_vfs* v, const char* name) { return below(v)->xNextSystemCall(below(v), name); };
        }
        stands = sqlite3_vfs_register(&vfs, 1) == SQLITE_OK;
    }
    sqlite3_mutex_leave(guard);
    return stands;
}

// At the load of the program or library that holds this code, before any of it opens a file.
const bool kRegisteredAtLoad = registerVfs();

}  // namespace

bool useFolderOwnerVfs() {
    static const bool stands = kRegisteredAtLoad || registerVfs();
    return stands;
}

int openSqlite(const std::string& path, sqlite3** db, int flags) {
    // Through the default VFS, the program's once registered: a VFS a test puts in over it (a disk
    // that refuses a write) is the one its opens then go through.
    useFolderOwnerVfs();
    return sqlite3_open_v2(path.c_str(), db, flags, nullptr);
}

}  // namespace corvanta
