#include "engines/interface/whole_copy.h"

#include "engines/interface/made_as_folder_owner.h"
#include "engines/interface/process_number.h"
#include "engines/interface/sqlite_open.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <pwd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string_view>
#include <thread>

namespace corvanta {

namespace {

int systemRenameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
    return ::renameat2(fromDir, from, toDir, to, flags);
}

const CopyCalls kSystemCopyCalls{::fsync, ::link, systemRenameat2, ::rename, sqlite3_backup_step, ::flock};

std::error_code lastError() { return {errno, std::generic_category()}; }

std::error_code syncFile(const std::string& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return lastError();
    std::error_code ec;
    if (copyCalls().fsync(fd) != 0) ec = lastError();
    ::close(fd);
    return ec;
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

class CopyErrors : public std::error_category {
public:
    const char* name() const noexcept override { return "whole copy"; }
    std::string message(int) const override { return "a journal or write-ahead log of its own stands beside it"; }
};

// A journal or write-ahead log stands beside the database file at `path`.
bool hasLogBeside(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path + "-journal", ec)) ||
           std::filesystem::exists(std::filesystem::symlink_status(path + "-wal", ec));
}

}  // namespace

std::error_code logBesideFile() {
    static const CopyErrors category;
    return {1, category};
}

std::string sqliteReason(sqlite3* db, int rc) { return withSystemReason(db, rc, sqlite3_errstr(rc)); }

std::string withSystemReason(sqlite3* db, int rc, std::string why) {
    // SQLite keeps the system's error only of an I/O error or a file it could not open.
    const int kind = rc & 0xff;
    if (!db || (kind != SQLITE_IOERR && kind != SQLITE_CANTOPEN)) return why;
    int code = sqlite3_system_errno(db);
    // A write that failed at a commit leaves it with the database file alone.
    if (code == 0 && sqlite3_file_control(db, "main", SQLITE_FCNTL_LAST_ERRNO, &code) != SQLITE_OK) code = 0;
    if (code != 0) why += " (" + std::string(std::strerror(code)) + ")";
    return why;
}

std::string copyingName(const std::string& target) { return target + "-copying"; }

namespace {
constexpr char kTemporaryLetters[] = "0123456789abcdefghijklmnopqrstuvwxyz";
constexpr int kTemporaryLetterCount = 8;
// What the program's own temporaries carry after the head, before the writer's process id.
constexpr std::string_view kTemporaryMark = "-corvanta-";

constexpr std::string_view kLogEndings[] = {"-journal", "-wal", "-shm"};

// `name` with SQLite's ending of a journal or log taken off, where it has one; `ending` says which.
std::string_view withoutLogEnding(std::string_view name, std::string_view* ending = nullptr) {
    for (const std::string_view e : kLogEndings)
        if (name.size() > e.size() && name.substr(name.size() - e.size()) == e) {
            if (ending) *ending = e;
            return name.substr(0, name.size() - e.size());
        }
    return name;
}

bool allOf(std::string_view text, std::string_view letters) {
    return !text.empty() && text.find_first_not_of(letters) == std::string_view::npos;
}

// Whether `name` is exactly a writer's own temporary of `head`: head, the mark, a process number
// as the system gives one, "-" and eight of the letters (ownTemporary). A word or a date in the
// number's place ("-corvanta-old-", "-corvanta-20261231-") is a name no writer gives, and an
// earlier version's head, "-" and eight letters is not one either: a user may give a file such a
// name ("-20261231", "-december"), and what it holds cannot tell a stopped copy from the user's
// own database.
bool isOwnTemporary(std::string_view name, std::string_view head) {
    if (name.size() <= head.size() || name.substr(0, head.size()) != head) return false;
    const std::string_view rest = name.substr(head.size());
    const auto drawn = [](std::string_view letters) {
        return letters.size() == kTemporaryLetterCount && allOf(letters, kTemporaryLetters);
    };
    if (rest.substr(0, kTemporaryMark.size()) != kTemporaryMark) return false;
    const std::string_view marked = rest.substr(kTemporaryMark.size());
    const size_t dash = marked.find('-');
    return dash != std::string_view::npos && isProcessNumber(marked.substr(0, dash)) && drawn(marked.substr(dash + 1));
}

// The first bytes of the regular file `path` (not a link), up to `count`, and its size; none
// where it is no regular file or cannot be read.
std::optional<std::string> headOfFile(const std::string& path, size_t count, off_t* size = nullptr) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st;
    std::optional<std::string> head;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        std::string bytes(count, '\0');
        const ssize_t n = ::pread(fd, bytes.data(), count, 0);
        if (n >= 0) head = bytes.substr(0, static_cast<size_t>(n));
        if (size) *size = st.st_size;
    }
    ::close(fd);
    return head;
}

// What every SQLite database file begins with, in the first of the 100 bytes of its header.
const std::string kDatabaseHeader("SQLite format 3\0", 16);
constexpr size_t kHeaderSize = 100;

// A copy's temporary as only the program leaves it: a regular file, empty (made, nothing written
// yet), a database by its first bytes, or one SQLite's backup is still writing: the first page is
// written last, so the file is whole blocks of 512 bytes whose header is zeros as yet.
bool holdsACopy(const std::string& path) {
    off_t size = 0;
    const std::optional<std::string> head = headOfFile(path, kHeaderSize, &size);
    if (!head) return false;
    if (head->empty() || head->substr(0, kDatabaseHeader.size()) == kDatabaseHeader) return true;
    return head->size() == kHeaderSize && size % 512 == 0 && head->find_first_not_of('\0') == std::string::npos;
}

// A journal, write-ahead log or its index that SQLite wrote, by its own first bytes: a rollback
// journal's magic, a log's (either byte order of its checksums), an index's version (3007000, in
// the machine's byte order).
bool isSqlitesOwn(const std::string& path, std::string_view ending) {
    const std::optional<std::string> head = headOfFile(path, 8);
    if (!head) return false;
    if (ending == "-journal") return *head == std::string("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
    if (ending == "-wal") return head->size() >= 4 && (head->substr(0, 4) == std::string("\x37\x7f\x06\x82", 4) ||
                                                       head->substr(0, 4) == std::string("\x37\x7f\x06\x83", 4));
    const uint32_t version = 3007000;
    return head->size() >= 4 && std::memcmp(head->data(), &version, 4) == 0;
}
}  // namespace

std::string ownTemporary(const std::string& head, std::error_code& error) {
    thread_local std::mt19937 pick{std::random_device{}()};
    std::uniform_int_distribution<int> letter(0, sizeof kTemporaryLetters - 2);
    for (int tries = 0; tries < 100; ++tries) {
        std::string name = head + std::string(kTemporaryMark) + std::to_string(::getpid()) + "-";
        for (int i = 0; i < kTemporaryLetterCount; ++i) name += kTemporaryLetters[letter(pick)];
        // SQLite's rights for a new database, under the umask; run as root, its folder's owner's.
        const int fd = openAsFolderOwner(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) {
            ::close(fd);
            error.clear();
            return name;
        }
        if (errno != EEXIST) {
            error = lastError();
            return {};
        }
    }
    error = std::make_error_code(std::errc::file_exists);
    return {};
}

void removeTemporaries(const std::string& head, const std::vector<std::string>& earlierNames) {
    const std::filesystem::path h(head);
    const std::filesystem::path folder = h.parent_path().empty() ? "." : h.parent_path();
    const std::string headName = h.filename().string();
    std::vector<std::string> earlier;
    for (const std::string& e : earlierNames) earlier.push_back(std::filesystem::path(e).filename().string());
    const auto isTemporary = [&](std::string_view file) {
        return isOwnTemporary(file, headName) || std::find(earlier.begin(), earlier.end(), file) != earlier.end();
    };
    // Every name is judged before any goes: a log by the file it belongs to.
    std::vector<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    std::vector<std::string> removed;
    for (const std::string& name : names) {
        std::string_view ending;
        const std::string_view file = withoutLogEnding(name, &ending);
        if (!isTemporary(file)) continue;
        const std::string path = (folder / name).string();
        bool ours;
        if (ending.empty()) {
            ours = holdsACopy(path);
        } else {
            // Beside a temporary of the program's that goes, its log goes, whatever it holds and
            // whether or not it can be read (root's, of an earlier version, left by a kill between
            // SQLite's making it and giving it away); without one, SQLite's own first bytes tell.
            const std::string of = (folder / std::string(file)).string();
            struct stat side, st;
            ours = ::lstat(path.c_str(), &side) == 0 && S_ISREG(side.st_mode) &&
                   (::lstat(of.c_str(), &st) == 0 ? holdsACopy(of) : isSqlitesOwn(path, ending));
        }
        if (ours) removed.push_back(path);
    }
    for (const std::string& path : removed) ::unlink(path.c_str());
}

CopyCalls& copyCalls() {
    static CopyCalls calls = kSystemCopyCalls;
    return calls;
}

const CopyCalls& systemCopyCalls() { return kSystemCopyCalls; }

std::optional<CopyFailure> writeDatabaseCopy(sqlite3* source, const std::string& path, bool waitWhileBusy) {
    sqlite3* target = nullptr;
    // SQLite's reason: that of the step that answered `rc`, else the target connection's own.
    // The system's reason is added where SQLite had one (a write past a file-size limit).
    auto failure = [&](int rc) {
        const int code = rc != SQLITE_OK ? rc : target ? sqlite3_extended_errcode(target) : SQLITE_NOMEM;
        const CopyFailure f{rc != SQLITE_OK || !target ? sqliteReason(target, code)
                                                       : withSystemReason(target, code, sqlite3_errmsg(target)),
                            code};
        sqlite3_close(target);
        target = nullptr;
        removeDatabaseFile(path);
        return f;
    };
    if (openSqlite(path, &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) != SQLITE_OK)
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

std::optional<CopyFailure> useRollbackJournal(const std::string& path) {
    sqlite3* db = nullptr;
    int rc = openSqlite(path, &db, SQLITE_OPEN_READWRITE);
    std::string mode;
    // Held alone from its first read, a write-ahead-log database keeps the log's index in memory:
    // no -shm file. The switch's own journal goes once the next read has taken normal locking up.
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        rc = sqlite3_prepare_v2(db, "PRAGMA journal_mode = DELETE", -1, &st, nullptr);
        if (rc == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            if (const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) mode = text;
        const int finished = sqlite3_finalize(st);
        if (rc == SQLITE_OK) rc = finished;
    }
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "PRAGMA locking_mode = NORMAL; SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    std::optional<CopyFailure> failed;
    if (rc != SQLITE_OK) {
        const int code = db ? sqlite3_extended_errcode(db) : rc;
        failed = CopyFailure{db ? withSystemReason(db, code, sqlite3_errmsg(db)) : sqlite3_errstr(rc), code};
    } else if (mode != "delete") {
        failed = CopyFailure{"it could not leave write-ahead-log mode", SQLITE_ERROR};
    }
    if (sqlite3_close(db) != SQLITE_OK && !failed) failed = CopyFailure{sqlite3_errstr(SQLITE_BUSY), SQLITE_BUSY};
    return failed;
}

NamingOutcome nameWhenWhole(const std::string& from, const std::string& to, Naming naming) {
    if (hasLogBeside(from)) return {false, logBesideFile()};
    if (const std::error_code ec = syncFile(from, O_RDONLY)) return {false, ec};
    const std::optional<FileNode> written = fileNode(from);
    std::error_code ec;
    if (naming == Naming::NeverReplacing)
        ec = nameWhereNone(from, to);
    else if (copyCalls().rename(from.c_str(), to.c_str()) != 0)
        ec = lastError();
    if (ec) {
        // Where the system answered an error, the name tells: one that stands for the file written
        // was given all the same (a network file system's lost answer).
        const std::optional<FileNode> standing = fileNode(to);
        if (!written || standing != written) {
            const bool inTheWay = standing && fileNode(from) == written &&
                                  (ec == std::errc::is_a_directory || ec == std::errc::directory_not_empty ||
                                   ec == std::errc::file_exists || ec == std::errc::operation_not_permitted ||
                                   ec == std::errc::permission_denied || ec == std::errc::device_or_resource_busy);
            return {false, ec, inTheWay};
        }
        if (fileNode(from) == written) ::unlink(from.c_str());
        return {true, ec};
    }
    return {true, syncFolderOf(to)};
}

std::error_code syncFolderOf(const std::string& path) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    const std::error_code ec = syncFile(folder.empty() ? "." : folder.string(), O_RDONLY | O_DIRECTORY);
    return ec == std::errc::invalid_argument ? std::error_code() : ec;
}

NamingOutcome replaceDatabaseFile(const std::string& from, const std::string& to) {
    // Refused before the old file's logs are touched: it stays as it was.
    if (hasLogBeside(from)) return {false, logBesideFile()};
    std::error_code ec;
    if (std::filesystem::exists(to + "-journal", ec) || std::filesystem::exists(to + "-wal", ec)) {
        sqlite3* old = nullptr;
        if (openSqlite(to, &old, SQLITE_OPEN_READWRITE) == SQLITE_OK)
            sqlite3_exec(old, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        sqlite3_close(old);
    }
    removeDatabaseLogs(to);
    return nameWhenWhole(from, to, Naming::Replacing);
}

namespace {
int openFolderOf(const std::string& path) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    return ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}
}  // namespace

namespace {
// Who holds an exclusive lock of `folder` (a start's clean-up), from the system's table of locks:
// "process 1234 (corvanta) of the user bob", or empty where it does not tell.
std::string holderOf(int folder) {
    struct stat st;
    if (::fstat(folder, &st) != 0) return {};
    char node[64];
    std::snprintf(node, sizeof node, "%02x:%02x:%llu", ::major(st.st_dev), ::minor(st.st_dev),
                  static_cast<unsigned long long>(st.st_ino));
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);) {
        // "1: FLOCK  ADVISORY  WRITE 1234 08:01:5678 0 EOF"; a waiter's has "->" in place of FLOCK.
        std::istringstream fields(line);
        std::string number, kind, advisory, type, pid, at;
        if (!(fields >> number >> kind >> advisory >> type >> pid >> at) || kind != "FLOCK" || type != "WRITE" ||
            at != node)
            continue;
        std::string who = "process " + pid;
        std::string comm;
        if (std::getline(std::ifstream("/proc/" + pid + "/comm"), comm) && !comm.empty()) who += " (" + comm + ")";
        std::ifstream status("/proc/" + pid + "/status");
        for (std::string s; std::getline(status, s);)
            if (s.rfind("Uid:", 0) == 0) {
                const uid_t uid = static_cast<uid_t>(std::strtoul(s.c_str() + 4, nullptr, 10));
                const passwd* user = ::getpwuid(uid);
                who += " of the user " + (user ? std::string(user->pw_name) : std::to_string(uid));
                break;
            }
        return who;
    }
    return {};
}
}  // namespace

CopyInProgress::CopyInProgress(const std::string& path) : folder_(openFolderOf(path)) {
    if (folder_ < 0) return;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kCopyLockWaitMs);
    for (;;) {
        if (copyCalls().flock(folder_, LOCK_SH | LOCK_NB) == 0) return;
        if (errno == EINTR) continue;
        // A folder that takes no lock is written in all the same.
        if (errno != EWOULDBLOCK) return;
        if (std::chrono::steady_clock::now() >= until) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    const std::string who = holderOf(folder_);
    held_ = "the folder " + (folder.empty() ? std::string(".") : folder.string()) + " is held by " +
            (who.empty() ? "another program" : who) + ", and no copy is written there while it holds the folder";
    ::close(folder_);
    folder_ = -1;
}

CopyInProgress::~CopyInProgress() {
    if (folder_ >= 0) ::close(folder_);
}

namespace {
// Rights to make and remove files in a folder (write and search) without the right to read it,
// which CopyInProgress needs to open the folder and lock it.
bool writesUnread(unsigned rights) { return (rights & 3) == 3 && (rights & 4) == 0; }

// Whether the rights of the folder let someone write a copy in it who cannot lock it: the classes
// of its mode, and the named users and groups of its access ACL under the ACL's mask. Such a copy
// holds no lock, so the folder held alone does not tell that no copy is being written.
bool someoneWritesUnlocked(int folder) {
    struct stat st;
    if (::fstat(folder, &st) != 0) return true;
    if (writesUnread(st.st_mode >> 6 & 7) || writesUnread(st.st_mode >> 3 & 7) || writesUnread(st.st_mode & 7))
        return true;
    // The system's form of an ACL: a 4-byte version, then entries of tag (2 bytes), rights (2) and
    // id (4), little-endian. Without one (ENODATA, or a file system that takes none) the mode is all.
    unsigned char acl[4 + 8 * 128];
    const ssize_t size = ::fgetxattr(folder, "system.posix_acl_access", acl, sizeof acl);
    if (size < 0) return errno == ERANGE;
    auto word = [&](ssize_t at) { return static_cast<unsigned>(acl[at] | acl[at + 1] << 8); };
    constexpr unsigned kUser = 0x02, kGroupObj = 0x04, kGroup = 0x08, kMask = 0x10;
    unsigned mask = 7;
    for (ssize_t at = 4; at + 8 <= size; at += 8)
        if (word(at) == kMask) mask = word(at + 2);
    for (ssize_t at = 4; at + 8 <= size; at += 8) {
        const unsigned tag = word(at);
        if ((tag == kUser || tag == kGroupObj || tag == kGroup) && writesUnread(word(at + 2) & mask)) return true;
    }
    return false;
}
}  // namespace

bool whileNoCopyIsWrittenBeside(const std::string& path, const std::function<void()>& remove) {
    const int folder = openFolderOf(path);
    if (folder < 0) return false;
    const bool alone = ::flock(folder, LOCK_EX | LOCK_NB) == 0 && !someoneWritesUnlocked(folder);
    if (alone) remove();
    ::close(folder);
    return alone;
}

std::optional<FileNode> fileNode(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return std::nullopt;
    return FileNode{static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino)};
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
