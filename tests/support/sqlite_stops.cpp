/*
 * Swaps entries in the system-call table of SQLite's "unix" VFS for wrappers that make the real
 * call first and then show it to the test's predicate. The wrappers are plain function pointers
 * and can capture nothing, so the predicate and the real calls live in state shared by the whole
 * process.
 */
#include "support/sqlite_stops.h"

#include <sqlite3.h>
#include <unistd.h>

#include "support/copy_calls.h"
#include "support/killed_child.h"

namespace corvanta::testing {

namespace {

using OpenCall = int (*)(const char*, int, int);
using WriteCall = ssize_t (*)(int, const void*, size_t, off_t);

std::function<bool(SqliteCall, const std::string&)>& stopAtCall() {
    static std::function<bool(SqliteCall, const std::string&)> stopAt;
    return stopAt;
}
OpenCall systemOpen = nullptr;
WriteCall systemPwrite = nullptr, systemPwrite64 = nullptr;

void show(SqliteCall call, const std::string& path) {
    // An empty predicate stops nothing; calling it would throw std::bad_function_call.
    if (stopAtCall() && stopAtCall()(call, path)) stopHere();
}

int openThenShow(const char* path, int flags, int mode) {
    // Asked before the open, since after an open that creates the file it exists either way.
    const bool stood = ::access(path, F_OK) == 0;
    const int fd = systemOpen(path, flags, mode);
    if (fd >= 0) {
        if (!stood) show(SqliteCall::Makes, path);
        show(SqliteCall::Opens, path);
    }
    return fd;
}

ssize_t pwriteThenShow(int fd, const void* bytes, size_t count, off_t at) {
    const ssize_t n = systemPwrite(fd, bytes, count, at);
    // A failed write is not shown, a short one is. The call gets only a descriptor, so the path is
    // looked up from it.
    if (n >= 0) show(SqliteCall::Writes, pathOfDescriptor(fd));
    return n;
}

ssize_t pwrite64ThenShow(int fd, const void* bytes, size_t count, off_t at) {
    const ssize_t n = systemPwrite64(fd, bytes, count, at);
    if (n >= 0) show(SqliteCall::Writes, pathOfDescriptor(fd));
    return n;
}

}  // namespace

void stopWhereSqlite(std::function<bool(SqliteCall call, const std::string& path)> stopAt) {
    stopAtCall() = std::move(stopAt);
    sqlite3_vfs* unix = sqlite3_vfs_find("unix");
    // Saved on the first call only: a later one would find the wrappers in the table, and each
    // would then call itself without end.
    if (!systemOpen) {
        systemOpen = reinterpret_cast<OpenCall>(unix->xGetSystemCall(unix, "open"));
        systemPwrite = reinterpret_cast<WriteCall>(unix->xGetSystemCall(unix, "pwrite"));
        systemPwrite64 = reinterpret_cast<WriteCall>(unix->xGetSystemCall(unix, "pwrite64"));
    }
    unix->xSetSystemCall(unix, "open", reinterpret_cast<sqlite3_syscall_ptr>(openThenShow));
    // Which of the two SQLite writes through depends on how it was built.
    if (systemPwrite) unix->xSetSystemCall(unix, "pwrite", reinterpret_cast<sqlite3_syscall_ptr>(pwriteThenShow));
    if (systemPwrite64) unix->xSetSystemCall(unix, "pwrite64", reinterpret_cast<sqlite3_syscall_ptr>(pwrite64ThenShow));
}

std::string withoutSqliteEnding(const std::string& path, std::string* ending) {
    for (const std::string e : {"-journal", "-wal", "-shm"})
        if (path.size() > e.size() && path.compare(path.size() - e.size(), e.size(), e) == 0) {
            if (ending) *ending = e;
            return path.substr(0, path.size() - e.size());
        }
    // Cleared so that a string the caller reuses does not keep an earlier ending.
    if (ending) ending->clear();
    return path;
}

}  // namespace corvanta::testing
