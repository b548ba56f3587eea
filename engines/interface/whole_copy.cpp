#include "engines/interface/whole_copy.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace corvanta {

namespace {

int systemRenameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
    return ::renameat2(fromDir, from, toDir, to, flags);
}

const CopyCalls kSystemCopyCalls{::fsync, ::link, systemRenameat2, ::rename, sqlite3_backup_step};

std::error_code lastError() { return {errno, std::generic_category()}; }

std::error_code syncFile(const std::string& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return lastError();
    std::error_code ec;
    if (copyCalls().fsync(fd) != 0) ec = lastError();
    ::close(fd);
    return ec;
}

std::error_code syncFolderOf(const std::string& path) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    const std::error_code ec = syncFile(folder.empty() ? "." : folder.string(), O_RDONLY | O_DIRECTORY);
    return ec == std::errc::invalid_argument ? std::error_code() : ec;
}

// The file system refuses the call as such, not this file or name.
bool refusedByTheFileSystem(int error) { return error == EPERM || error == EOPNOTSUPP || error == ENOSYS; }

// Gives `from` the name `to` where nothing stands under it.
std::error_code nameWhereNone(const std::string& from, const std::string& to) {
    const CopyCalls& calls = copyCalls();
    if (calls.link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return {};
    }
    if (!refusedByTheFileSystem(errno)) return lastError();  // EEXIST among them
    if (calls.renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return {};
    // EINVAL: a file system that knows no such rename (vfat before Linux 6, FUSE's, some shares).
    if (errno != EINVAL && !refusedByTheFileSystem(errno)) return lastError();
    // The name looked at, then taken: under the caller's lock no one of the program takes it between.
    struct stat st;
    if (::lstat(to.c_str(), &st) == 0) return std::make_error_code(std::errc::file_exists);
    if (errno != ENOENT) return lastError();
    if (calls.rename(from.c_str(), to.c_str()) != 0) return lastError();
    return {};
}

}  // namespace

CopyCalls& copyCalls() {
    static CopyCalls calls = kSystemCopyCalls;
    return calls;
}

const CopyCalls& systemCopyCalls() { return kSystemCopyCalls; }

std::optional<CopyFailure> writeDatabaseCopy(sqlite3* source, const std::string& path, bool waitWhileBusy) {
    removeDatabaseFile(path);
    sqlite3* target = nullptr;
    // SQLite's reason: that of the step that answered `rc`, else the target connection's own.
    auto failure = [&](int rc) {
        const CopyFailure f = rc != SQLITE_OK ? CopyFailure{sqlite3_errstr(rc), rc}
                              : target        ? CopyFailure{sqlite3_errmsg(target), sqlite3_extended_errcode(target)}
                                              : CopyFailure{sqlite3_errstr(SQLITE_NOMEM), SQLITE_NOMEM};
        sqlite3_close(target);
        target = nullptr;
        removeDatabaseFile(path);
        return f;
    };
    if (sqlite3_open_v2(path.c_str(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        return failure(SQLITE_OK);
    // A copy that does not end is removed: it needs no journal of its own.
    sqlite3_exec(target, "PRAGMA journal_mode = OFF", nullptr, nullptr, nullptr);
    sqlite3_backup* backup = sqlite3_backup_init(target, "main", source, "main");
    if (!backup) return failure(SQLITE_OK);
    int rc;
    while ((rc = copyCalls().backupStep(backup, -1)) == SQLITE_OK ||
           (waitWhileBusy && (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)))
        if (rc != SQLITE_OK) sqlite3_sleep(10);
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) return failure(rc);
    if (sqlite3_close(target) != SQLITE_OK) return failure(SQLITE_OK);
    return std::nullopt;
}

std::error_code nameWhenWhole(const std::string& from, const std::string& to, Naming naming) {
    if (const std::error_code ec = syncFile(from, O_RDONLY)) return ec;
    if (naming == Naming::NeverReplacing) {
        if (const std::error_code ec = nameWhereNone(from, to)) return ec;
    } else if (copyCalls().rename(from.c_str(), to.c_str()) != 0) {
        return lastError();
    }
    const std::error_code ec = syncFolderOf(to);
    // A name of its own not known to last is taken back; a name replaced cannot be.
    if (ec && naming == Naming::NeverReplacing) ::unlink(to.c_str());
    return ec;
}

std::error_code replaceDatabaseFile(const std::string& from, const std::string& to) {
    std::error_code ec;
    if (std::filesystem::exists(to + "-journal", ec) || std::filesystem::exists(to + "-wal", ec)) {
        sqlite3* old = nullptr;
        if (sqlite3_open_v2(to.c_str(), &old, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK)
            sqlite3_exec(old, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        sqlite3_close(old);
    }
    removeDatabaseLogs(to);
    return nameWhenWhole(from, to, Naming::Replacing);
}

void removeDatabaseLogs(const std::string& path) {
    std::error_code ec;
    for (const char* side : {"-journal", "-wal", "-shm"}) std::filesystem::remove(path + side, ec);
}

void removeDatabaseFile(const std::string& path) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
    removeDatabaseLogs(path);
}

}  // namespace corvanta
