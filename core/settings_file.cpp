#include "core/settings_file.h"

#include <fcntl.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <map>
#include <vector>

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QThread>

#include "core/lock_holders.h"
#include "core/settings_leftovers.h"
#include "core/settings_lock_wait.h"
#include "engines/interface/made_as_folder_owner.h"

namespace corvanta {

void (*settingsReadBackPause)() = nullptr;
void (*settingsTakeOverPause)() = nullptr;

namespace {

// How long a save waits for another program's save of the same file to end.
constexpr int kLockWaitMs = 20000;

std::string systemReason(int error) { return std::strerror(error); }

// `path` as a shell takes it whole: in single quotes, a quote in it closed, escaped and opened.
std::string shellQuoted(const std::string& path) {
    std::string text = "'";
    for (const char c : path) text += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return text + "'";
}

// The links the system follows in one name before it answers ELOOP.
constexpr int kMostLinks = 40;

// The folder `path` (a path of real folders, no link in it) stands in.
std::string folderAbove(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
}

std::string joined(const std::string& folder, const std::string& part) { return folder == "/" ? "/" + part : folder + "/" + part; }

// The folder a name stands in, by its text (a `..` in it is the system's to resolve).
QString folderOfName(const QString& file) {
    const qsizetype slash = file.lastIndexOf(QLatin1Char('/'));
    if (slash < 0) return QStringLiteral(".");
    return slash == 0 ? QStringLiteral("/") : file.left(slash);
}

// Walks the name `path` as the system resolves it: part by part, each link read and followed from
// the folder the system reached (a `..` in its target is taken there, not by text), 40 links at
// most. `reached` is the real path it comes to; a part that is not there ends the walk, the rest of
// the name joined to it: the system would make it there. With `makeFolders`, every missing part of
// the name itself is made as a folder instead (mkdir -p), the name's last part too; a part a link
// names is the user's (a dotfiles repository, a drive not mounted): missing, it is told as the
// system tells it (ENOENT), nothing made. Answers the system's reason (errno) where the walk cannot
// go on, 0 where it reached its end.
int walkedName(const QString& path, bool makeFolders, std::string& reached) {
    std::string name = QFile::encodeName(path).toStdString();
    if (name.empty() || name[0] != '/') name = QFile::encodeName(QDir::currentPath()).toStdString() + "/" + name;
    struct Part {
        std::string name;
        bool ofALink;  // from a link's target, not the name itself
    };
    std::deque<Part> left;
    for (size_t at = 0; at < name.size();) {
        const size_t end = std::min(name.find('/', at), name.size());
        if (end > at) left.push_back({name.substr(at, end - at), false});
        at = end + 1;
    }
    std::string real = "/";
    int links = 0;
    while (!left.empty()) {
        const std::string part = left.front().name;
        const bool ofALink = left.front().ofALink;
        left.pop_front();
        if (part == ".") continue;
        if (part == "..") {
            real = folderAbove(real);
            continue;
        }
        const std::string next = joined(real, part);
        struct stat st {};
        if (::lstat(next.c_str(), &st) != 0) {
            if (errno != ENOENT) return errno;
            if (!makeFolders) {
                real = next;
                for (const Part& rest : left) real = joined(real, rest.name);
                break;
            }
            if (ofALink) return ENOENT;
            int made;
            {
                const MadeAsFolderOwner owner(real);
                made = ::mkdir(next.c_str(), 0777);
            }
            if (made != 0) {
                if (errno != EEXIST) return errno;
                left.push_front({part, ofALink});  // another program made it meanwhile: it is walked as it stands
                continue;
            }
            real = next;
            continue;
        }
        if (S_ISLNK(st.st_mode)) {
            if (++links > kMostLinks) return ELOOP;
            std::vector<char> target(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
            const ssize_t n = ::readlink(next.c_str(), target.data(), target.size());
            if (n < 0) return errno;
            if (n == 0) return ENOENT;
            const std::string to(target.data(), static_cast<size_t>(n));
            std::vector<Part> parts;
            for (size_t at = 0; at < to.size();) {
                const size_t end = std::min(to.find('/', at), to.size());
                if (end > at) parts.push_back({to.substr(at, end - at), true});
                at = end + 1;
            }
            left.insert(left.begin(), parts.begin(), parts.end());
            if (to[0] == '/') real = "/";
            continue;
        }
        if (!left.empty() && !S_ISDIR(st.st_mode)) return ENOTDIR;
        real = next;
    }
    reached = real;
    return 0;
}

// The file the system opens under a name: every link followed as the system follows it; where a
// link names a file that is not there, the file the system would make. Where the system could
// not resolve the name (a loop of links, a folder that may not be searched), the name itself: the
// system then tells why whenever it is opened.
QString whereItLies(const QString& file) {
    std::string real;
    if (walkedName(file, false, real) != 0) return file;
    return QFile::decodeName(QByteArray::fromStdString(real));
}

// Makes the folders of the name `folder` that are missing (~/.config, ~/.config/KVR-QEL), each
// where no link stands, as the system reaches it; a folder missing behind a link is not made.
// Answers the system's reason where it cannot (a file that takes its name is no folder, a link
// that leads to no folder).
std::optional<std::string> madeFolder(const QString& folder) {
    std::string real;
    if (const int error = walkedName(folder, true, real)) return systemReason(error);
    struct stat st {};
    if (::stat(real.c_str(), &st) != 0) return systemReason(errno);
    if (!S_ISDIR(st.st_mode)) return systemReason(ENOTDIR);
    return std::nullopt;
}

// Why `bytes` cannot be written in `folder` (a full disk, a file-size limit), found by writing as
// much into a file of the program's own there, removed after; none where that goes through. The
// file has no name where the file system makes such a file, so that a kill leaves nothing behind;
// elsewhere it is named so that the next start removes it (removeSaveLeftovers).
std::optional<std::string> whyNoRoom(const QString& folder, qint64 bytes) {
    QByteArray name;
    int fd;
    {
        const MadeAsFolderOwner owner(QFile::encodeName(folder).toStdString());
        fd = ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR)) {
            name = QFile::encodeName(folder) + "/" + kWriteCheckHead + "XXXXXX";
            fd = ::mkostemp(name.data(), O_CLOEXEC);
        }
    }
    if (fd < 0) return systemReason(errno);
    std::optional<std::string> why;
    const std::vector<char> block(4096, ' ');
    for (qint64 left = bytes; left > 0 && !why;) {
        const ssize_t n = ::write(fd, block.data(), static_cast<size_t>(std::min<qint64>(left, 4096)));
        if (n < 0) why = systemReason(errno);
        else left -= n;
    }
    if (!why && ::fsync(fd) != 0) why = systemReason(errno);
    ::close(fd);
    if (!name.isEmpty()) ::unlink(name.constData());
    return why;
}

// The settings the file open under `fd` holds, read by Qt's own reader. Qt keeps what it read of
// a file under the file's name while the file's size and time agree with it, and would answer a
// later read from that (another program's save of the same size in the same millisecond); so the
// file is read under the name of its descriptor, closed before the reader goes, so that Qt finds
// no file under the name and keeps nothing of it. Nothing is written on the way (a file-size
// limit refuses nothing). None where the system names no descriptor (no /proc). Closes `fd`.
std::optional<SettingsHeld> settingsOfDescriptor(int fd) {
    const QString name = QStringLiteral("/proc/self/fd/%1").arg(fd);
    if (::access(QFile::encodeName(name).constData(), R_OK) != 0) {
        ::close(fd);
        return std::nullopt;
    }
    SettingsHeld held;
    QSettings text(name, QSettings::IniFormat);
    const bool read = text.status() != QSettings::AccessError;
    for (const QString& key : text.allKeys())
        if (!key.isEmpty()) held[key] = text.value(key);  // Qt reads no value of an empty key (a line "=x")
    ::close(fd);
    text.sync();
    if (!read) return std::nullopt;
    return held;
}

constexpr const char* kNoProc = "the system names no open file (no /proc)";

// The settings file as a save finds it.
struct FileNow {
    bool exists = false;
    struct stat st {};
    SettingsHeld held;
};

// Reads the file `real`; answers the system's reason where it stands and cannot be read.
std::optional<std::string> readFile(const QString& real, FileNow& now) {
    const int fd = ::open(QFile::encodeName(real).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;  // not there
        return systemReason(errno);
    }
    now.exists = true;
    if (::fstat(fd, &now.st) != 0) {
        const int error = errno;
        ::close(fd);
        return systemReason(error);
    }
    std::optional<SettingsHeld> held = settingsOfDescriptor(fd);
    if (!held) return kNoProc;
    now.held = std::move(*held);
    return std::nullopt;
}

// The owner and group the file `real` had, given to the temporary (open under `fd`, as `made`)
// that takes its place: root saving another user's settings gives them back, or the save is
// refused where the system will not. A file the user owns keeps its owner, and takes the user's own
// group where its group is one the user is not in (as `chown nobody` leaves it). A new file keeps
// the owner and group the temporary was made with: its folder's, run as root (MadeAsFolderOwner).
// Answers the system's reason (errno), 0 where it holds.
int ownedAsTheFileWas(int fd, const struct stat& made, const FileNow& now) {
    if (!now.exists) return 0;
    if (made.st_uid == now.st.st_uid && made.st_gid == now.st.st_gid) return 0;
    if (::fchown(fd, now.st.st_uid, now.st.st_gid) == 0) return 0;
    const int error = errno;
    if (now.st.st_uid != ::geteuid()) return error;
    if (made.st_gid == ::getegid()) return 0;
    return ::fchown(fd, static_cast<uid_t>(-1), ::getegid()) == 0 ? 0 : errno;
}

// A password held in plain: a setting of the program whose name ends in "Password", not empty.
bool holdsPassword(const SettingsHeld& held) {
    for (const auto& [key, value] : held)
        if (key.startsWith(QLatin1String("Setting/")) && key.endsWith(QLatin1String("Password")) && !value.toString().isEmpty())
            return true;
    return false;
}

// A file that holds a password in plain is its owner's alone: its group and others lose their
// rights, its owner keeps those it had.
std::optional<std::string> keptToItsOwner(const QString& real, const SettingsHeld& held) {
    struct stat st {};
    const QByteArray name = QFile::encodeName(real);
    if (!holdsPassword(held) || ::stat(name.constData(), &st) != 0 || (st.st_mode & 077) == 0) return std::nullopt;
    if (::chmod(name.constData(), st.st_mode & 07700) != 0) return systemReason(errno);
    return std::nullopt;
}

// Removes a temporary of a save, and what Qt left of it, unless it has been given its name.
class OwnTemporary {
public:
    explicit OwnTemporary(QByteArray name) : name_(std::move(name)) {}
    ~OwnTemporary() {
        if (!named_) ::unlink(name_.constData());
    }
    OwnTemporary(const OwnTemporary&) = delete;
    OwnTemporary& operator=(const OwnTemporary&) = delete;
    const QByteArray& name() const { return name_; }
    void named() { named_ = true; }

private:
    QByteArray name_;
    bool named_ = false;
};

std::string lockOf(const QString& file) { return QFile::encodeName(file + QStringLiteral(".lock")).toStdString(); }

// An empty lock younger than this may be one a live writer has just made: Qt takes its flock a
// moment after making the file, then writes its record.
constexpr qint64 kLockBeingMadeMs = 1000;

// The writers' lock of `file` as the system finds it.
struct WritersLock {
    enum { None, BeingMade, Held, Left, Unknown } state = None;
    struct stat st {};
    std::string holder, why;
};
WritersLock writersLock(const QString& file) {
    const std::string path = lockOf(file);
    WritersLock lock;
    if (::lstat(path.c_str(), &lock.st) != 0) {
        if (errno == ENOENT) return lock;
        lock.state = WritersLock::Unknown;
        lock.why = systemReason(errno);
        return lock;
    }
    if (!S_ISREG(lock.st.st_mode)) {
        lock.state = WritersLock::Unknown;
        lock.why = "it is no file a program locks";
        return lock;
    }
    if (lock.st.st_size == 0) {
        const qint64 madeMs = qint64(lock.st.st_mtim.tv_sec) * 1000 + lock.st.st_mtim.tv_nsec / 1000000;
        if (std::abs(QDateTime::currentMSecsSinceEpoch() - madeMs) < kLockBeingMadeMs) {
            lock.state = WritersLock::BeingMade;
            return lock;
        }
    }
    const LockHolding holding = lockHolding(path, lock.st);
    lock.state = holding.held == LockHeld::No    ? WritersLock::Left
                 : holding.held == LockHeld::Yes ? WritersLock::Held
                                                 : WritersLock::Unknown;
    lock.holder = holding.holder;
    lock.why = holding.why;
    return lock;
}

// Whether this user may remove the name `path` of the lock `st` from its folder, as the system
// answers for the folder (write and search rights on it, and in a folder with the sticky bit, the
// folder or the lock being this user's, or root), never by the lock's own rights: a name goes with
// its folder.
bool mayRemove(const std::string& path, const struct stat& st) {
    const std::string folder = folderOf(path);
    struct stat at {};
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0 || ::stat(folder.c_str(), &at) != 0) return false;
    const uid_t me = ::geteuid();
    return !(at.st_mode & S_ISVTX) || me == 0 || me == at.st_uid || me == st.st_uid;
}

// Takes over the lock `left` of `file` that no process holds, as a user would: its name removed
// (the folder lets this user, whoever owns the lock), so that the caller makes a lock of its own.
// Under Qt's own guard of a stale lock's removal (the lock's name and ".rmlock", which Qt's takers
// hold too) the name is looked at again: still that file (by its change time too, sameFile: a lock
// made anew meanwhile may have the left one's inode number), still held by no process; where this
// user can open it, it is held alone meanwhile as well, as Qt holds a stale lock it removes. Answers 0
// where it went, or where another program took it over or holds it meanwhile (the caller looks
// again); else the system's reason the name cannot be removed (EACCES where its folder does not let
// this user).
int takenOver(const QString& file, const struct stat& left) {
    const std::string path = lockOf(file);
    if (!mayRemove(path, left)) return EACCES;
    QLockFile guard(file + QStringLiteral(".lock.rmlock"));
    {
        const MadeAsFolderOwner owner(folderOf(path));
        if (!guard.tryLock(0)) return 0;
    }
    if (settingsTakeOverPause) settingsTakeOverPause();
    struct stat named {};
    if (::lstat(path.c_str(), &named) != 0 || !sameFile(named, left) || lockHolding(path, left).held != LockHeld::No) return 0;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat held {};
    if (fd >= 0 && (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &held) != 0 || !sameFile(held, left))) {
        ::close(fd);
        return 0;
    }
    int error = 0;
    if (::lstat(path.c_str(), &named) == 0 && sameFile(named, left) && ::unlink(path.c_str()) != 0 && errno != ENOENT) error = errno;
    if (fd >= 0) ::close(fd);
    return error;
}

// The name of the user this program runs as, else its number.
std::string userName(uid_t uid) {
    const passwd* pw = ::getpwuid(uid);
    return pw ? std::string(pw->pw_name) : std::to_string(uid);
}

// What the save waits for: a live program that holds the lock, or a lock the system cannot tell
// held or left.
std::string waitText(const QString& file, const WritersLock& lock, int waitMs) {
    const std::string most = std::to_string(waitMs / 1000) + " seconds at most.";
    if (lock.state == WritersLock::Unknown)
        return "The settings file\r\n" + file.toStdString() + "\r\nhas a lock\r\n" + lockOf(file) +
               "\r\nof which the system cannot tell whether a program holds it (" + lock.why +
               ").\r\nThe save waits for it to go, " + most;
    return "Another program is saving the settings file\r\n" + file.toStdString() + "\r\nand holds its lock\r\n" + lockOf(file) +
           (lock.holder.empty() ? std::string() : "\r\n(" + lock.holder + ")") + ".\r\nThe save waits for it to end, " + most;
}

// The saves that wait once (LockWaitedOnce): how deep they stand, and for each file whose lock one
// of them waited out, why.
struct WaitedOut {
    int depth = 0;
    std::map<QString, std::string> why;
};
WaitedOut& waitedOut() {
    static WaitedOut w;
    return w;
}

// The lock every writer of the settings file takes: Qt's own, made as the folder's owner. A lock no
// process holds is taken over at once; one this user cannot take over is told at once; a lock a
// live program holds is waited for, `waitMs` at most, with a window that says so (once among saves
// that wait once).
std::optional<std::string> locked(QLockFile& lock, const QString& file, int waitMs = kLockWaitMs) {
    if (const auto earlier = waitedOut().why.find(file); earlier != waitedOut().why.end()) return earlier->second;
    const std::string folder = QFile::encodeName(folderOfName(file)).toStdString();
    QDeadlineTimer deadline(waitMs);
    bool shown = false;
    const auto waitEnds = [&shown] {
        if (shown) showSettingsLockWait({});
    };
    for (;;) {
        const WritersLock now = writersLock(file);
        if (now.state == WritersLock::Left)
            if (const int error = takenOver(file, now.st)) {
                waitEnds();
                const std::string left = "its lock " + lockOf(file) + ", left by a program that has ended, ";
                if (error == EACCES)
                    return left + "is " + userName(now.st.st_uid) + "'s, in a folder where " + userName(::geteuid()) +
                           " may not remove it";
                return left + "could not be removed: " + systemReason(error);
            }
        // Qt takes a lock over by its record alone (no live process of the program's name under the
        // number it records), though the system says a program holds it: a lock held, or not known
        // to be free, is not handed to Qt, and is looked at again after as long as Qt would wait.
        const bool mayBeHeld = now.state == WritersLock::Held || now.state == WritersLock::Unknown;
        bool taken = false;
        if (mayBeHeld)
            QThread::msleep(static_cast<unsigned long>(std::min<qint64>(100, std::max<qint64>(0, deadline.remainingTime()))));
        else {
            const MadeAsFolderOwner owner(folder);
            taken = lock.tryLock(std::min<qint64>(100, std::max<qint64>(0, deadline.remainingTime())));
        }
        if (taken) {
            waitEnds();
            return std::nullopt;
        }
        if (!mayBeHeld && lock.error() != QLockFile::LockFailedError) {
            waitEnds();
            // Qt names no reason: it is the system's answer to writing a lock's few bytes beside the file.
            return whyNoRoom(QFileInfo(file).absolutePath(), 512).value_or("its lock file could not be made");
        }
        if (deadline.hasExpired()) {
            waitEnds();
            const std::string why =
                now.state == WritersLock::Unknown
                    ? "its lock " + lockOf(file) + " stands, and the system cannot tell whether a program holds it (" +
                          now.why + ")"
                    : "another program keeps it locked (" + lockOf(file) + ")";
            if (waitMs > 0 && waitedOut().depth > 0) waitedOut().why[file] = why;
            return why;
        }
        if (now.state == WritersLock::Held || now.state == WritersLock::Unknown) {
            showSettingsLockWait(waitText(file, now, waitMs));
            shown = true;
        }
    }
}

// Writes `meant` as the whole text of the settings file `real` that stands as `now`: see the header.
std::optional<std::string> writeWhole(const QString& real, const FileNow& now, const SettingsHeld& meant) {
    const QByteArray realName = QFile::encodeName(real);
    // A file its owner made read-only is not replaced, though its folder would let it be.
    if (now.exists && ::access(realName.constData(), W_OK) != 0) return systemReason(errno);
    QByteArray name;
    const int made = makeSavingTemporary(real, name);  // the owner's alone from the start
    if (made < 0) return systemReason(errno);
    ::close(made);
    OwnTemporary temporary(name);
    const QString temporaryName = QFile::decodeName(name);
    bool written = false;
    {
        // Qt writes the text under a save file and a lock of its own, then renames it over the
        // temporary: run as root, those are the folder's owner's too.
        const MadeAsFolderOwner owner(QFile::encodeName(QFileInfo(real).absolutePath()).toStdString());
        QSettings text(temporaryName, QSettings::IniFormat);
        for (const auto& [key, value] : meant) text.setValue(key, value);
        text.sync();
        written = text.status() == QSettings::NoError;
    }
    // Qt names no reason for a write that failed, and does not notice one cut short (a file-size
    // limit): the reason is the system's answer to writing as much.
    const auto whyNotWritten = [&](const char* otherwise) {
        return whyNoRoom(QFileInfo(real).absolutePath(), now.st.st_size + 4096).value_or(otherwise);
    };
    if (!written) return whyNotWritten("the file could not be written");
    if (settingsReadBackPause) settingsReadBackPause();
    const int fd = ::open(name.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return systemReason(errno);
    std::optional<std::string> why;
    if (::fsync(fd) != 0) why = systemReason(errno);
    else if (const int again = ::dup(fd); again < 0) why = systemReason(errno);
    else if (settingsOfDescriptor(again) != meant) why = whyNotWritten("what was written reads back otherwise");
    struct stat st {};
    if (!why && ::fstat(fd, &st) != 0) why = systemReason(errno);
    if (!why)
        if (const int error = ownedAsTheFileWas(fd, st, now)) why = systemReason(error);
    if (!why && ::fchmod(fd, now.exists ? now.st.st_mode & 0700 : 0600) != 0) why = systemReason(errno);
    ::close(fd);
    if (why) return why;
    if (::rename(name.constData(), realName.constData()) != 0) return systemReason(errno);
    temporary.named();
    const int folder = ::open(QFile::encodeName(QFileInfo(real).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return std::nullopt;
}

}  // namespace

LockWaitedOnce::LockWaitedOnce() { ++waitedOut().depth; }

LockWaitedOnce::~LockWaitedOnce() {
    if (--waitedOut().depth == 0) waitedOut().why.clear();
}

std::optional<LeftLock> leftLockOf(const QString& file) {
    const WritersLock now = writersLock(file);
    if (now.state != WritersLock::Left) return std::nullopt;
    const std::string path = lockOf(file);
    if (mayRemove(path, now.st)) return std::nullopt;
    LeftLock left{path, userName(now.st.st_uid), {}};
    // The least that lets this user remove it: the right to, on a folder of the user's own; else
    // root's removal.
    const std::string folder = folderOf(path);
    struct stat at {};
    if (::stat(folder.c_str(), &at) == 0 && at.st_uid == ::geteuid())
        left.commands = {"chmod u+wx " + shellQuoted(folder), "rm " + shellQuoted(path)};
    else
        left.commands = {"sudo rm " + shellQuoted(path)};
    return left;
}

std::string leftLockText(const QString& file, const LeftLock& left) {
    std::string text = "The settings file\r\n" + file.toStdString() + "\r\ncannot be saved: its lock\r\n" + left.path +
                       "\r\nwas left by a program that has ended, and belongs to " + left.owner + ", in a folder where " +
                       userName(::geteuid()) + " may not remove it. Remove it, then choose Retry:";
    for (const std::string& command : left.commands) text += "\r\n  " + command;
    return text;
}

std::optional<SettingsHeld> settingsOnDisk(const QString& file, std::string* why) {
    FileNow now;
    if (std::optional<std::string> unread = readFile(whereItLies(file), now)) {
        if (why) *why = *unread;
        return std::nullopt;
    }
    return now.held;
}

std::optional<std::string> saveSettingsFile(const QString& file, const std::function<void(SettingsHeld&)>& change) {
    // A change that changes nothing of what the file holds (a setting removed that it does not
    // hold, a value it has already) makes no folder, takes no lock and tells nothing: where no
    // file is, nothing is made for it. One read refused goes on, to be told as the save meets it.
    {
        const QString real = whereItLies(file);
        FileNow before;
        if (!readFile(real, before)) {
            SettingsHeld meant = before.held;
            change(meant);
            if (meant == before.held) return keptToItsOwner(real, meant);
        }
    }
    // The settings folder is the program's to make; the folder a link of the file's names is the
    // user's: where it is missing, the system's reason is told.
    if (std::optional<std::string> why = madeFolder(folderOfName(file))) return why;
    const QString real = whereItLies(file);
    QLockFile lock(file + QStringLiteral(".lock"));
    if (std::optional<std::string> why = locked(lock, file)) return why;
    FileNow now;
    // A file that cannot be read is not written over: what it holds is not known.
    if (std::optional<std::string> why = readFile(real, now)) return why;
    SettingsHeld meant = now.held;
    change(meant);
    if (meant == now.held) return keptToItsOwner(real, meant);
    return writeWhole(real, now, meant);
}

std::optional<std::string> whySettingsFileUnreadable(const QString& file) {
    // What the system answers to opening it for reading: a file it opens is read by Qt as well.
    const int fd = ::open(QFile::encodeName(whereItLies(file)).constData(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return std::nullopt;
    }
    if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;  // not there: the defaults hold
    return systemReason(errno);
}

namespace {

// Whether the user who runs the program is in the group `gid` (their own, or one more of theirs).
bool inGroup(gid_t gid) { return gid == ::getegid() || ::group_member(gid) != 0; }

// What the user needs of a name to save beside it: a folder above passed through, a folder a save
// writes in written in and searched, the file itself read and written.
enum class Need { Search, WriteIn, ReadWrite };

struct Needed {
    std::string path;
    struct stat st;
    Need need;
};

// The group's rights of `mode` that the need asks and it lacks, as chmod names them ("w", "wx").
std::string groupLacks(mode_t mode, Need need) {
    const mode_t bits = need == Need::Search ? 010 : need == Need::WriteIn ? 030 : 060;
    std::string named;
    for (const auto& [bit, letter] : {std::pair{mode_t{040}, 'r'}, std::pair{mode_t{020}, 'w'}, std::pair{mode_t{010}, 'x'}})
        if ((bits & bit) && !(mode & bit)) named += letter;
    return named;
}

// The names each right is given to, one command a right, in the order met.
void addByRight(std::vector<std::pair<std::string, std::string>>& byRight, const std::string& right, const std::string& path) {
    for (auto& [named, paths] : byRight)
        if (named == right) {
            paths += " " + path;
            return;
        }
    byRight.emplace_back(right, path);
}

}  // namespace

GivingBack givingBack(const QString& file) {
    const uid_t me = ::geteuid();
    const std::string real = QFile::encodeName(whereItLies(file)).toStdString();
    GivingBack back;
    // On a file system mounted read-only no owner or right can be changed.
    back.readOnlyMount = onReadOnlyMount(real);
    if (back.readOnlyMount) return back;
    struct stat st {};
    const bool stands = ::stat(real.c_str(), &st) == 0;
    const bool hidden = !stands && errno != ENOENT && errno != ENOTDIR;
    const bool isFolder = stands && S_ISDIR(st.st_mode);
    // The folders a save writes in (the lock beside the name, the temporary beside the file; a
    // folder itself where it is one) are written in and searched; one not there yet is made in
    // the first folder above it that stands. Above them a folder is only passed through: it is
    // named only where the user may not search it. One the system does not show (behind a folder
    // that may not be searched) is told once the folders above it let the user through; a file
    // hidden so leaves its folder unknown, which is then only passed through.
    std::vector<std::string> writtenIn{real};
    if (!isFolder) {
        std::string named;
        if (walkedName(folderOfName(file), false, named) != 0) named = QFile::encodeName(folderOfName(file)).toStdString();
        writtenIn = {named, folderAbove(real)};
    }
    std::vector<Needed> needed;
    const auto need = [&](const std::string& path, const struct stat& fs, Need what) {
        for (Needed& n : needed)
            if (n.path == path) {
                n.need = std::max(n.need, what);
                return;
            }
        needed.push_back({path, fs, what});
    };
    for (const std::string& folder : writtenIn) {
        std::vector<std::pair<std::string, struct stat>> chain;  // from the folder up to the root
        for (std::string at = folder;; at = folderAbove(at)) {
            struct stat fs {};
            // One the system does not show stands with no mode: behind a folder not searched.
            if (::stat(at.c_str(), &fs) == 0 || (errno != ENOENT && errno != ENOTDIR)) chain.emplace_back(at, fs);
            if (at == "/") break;
        }
        bool first = true;  // the first that stands is the one a save writes in
        std::vector<Needed> below;
        for (const auto& [at, fs] : chain) {
            if (fs.st_mode == 0) {  // not shown: told once the folders above it are searched
                first = false;
                continue;
            }
            const Need what = first && !hidden ? Need::WriteIn : Need::Search;
            first = false;
            // A folder told itself is read as well. The user's own folder that they may not write
            // is read-only to them (the caller tells that); one of theirs they may not search, or
            // told itself, is theirs to open.
            const int wanted = what == Need::Search ? X_OK : isFolder && at == real ? R_OK | W_OK | X_OK : W_OK | X_OK;
            if (::faccessat(AT_FDCWD, at.c_str(), wanted, AT_EACCESS) == 0) continue;
            if (fs.st_uid == me && what == Need::WriteIn && !isFolder) continue;
            below.push_back({at, fs, what});
        }
        for (auto at = below.rbegin(); at != below.rend(); ++at) need(at->path, at->st, at->need);
    }
    if (stands && !isFolder && ::faccessat(AT_FDCWD, real.c_str(), R_OK | W_OK, AT_EACCESS) != 0) need(real, st, Need::ReadWrite);

    // Root's are given back to the user, each keeping its group, so that no colleague loses their
    // access; one only passed through is opened to search alone (to its group where the user is
    // in it, else to all), never handed over. The user's own are theirs to open. Another user's
    // is never handed to this one: its owner is asked, and told what to run where the user is in
    // its group.
    std::vector<std::string> given;
    std::vector<std::pair<std::string, std::string>> searched, own;
    std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> owners;
    std::vector<std::pair<std::string, std::string>> asked;  // owner, what they are asked
    for (const Needed& n : needed) {
        const std::string path = shellQuoted(n.path);
        const mode_t mode = n.st.st_mode;
        // Once the user's, a folder its owner may not read, write or search, and a file its owner
        // may not read or write, is given those rights.
        const mode_t full = n.need == Need::Search ? 0100 : n.need == Need::WriteIn ? 0700 : 0600;
        const char* rights = n.need == Need::Search ? "u+x" : n.need == Need::WriteIn ? "u+rwx" : "u+rw";
        if (n.st.st_uid == me) {
            if ((mode & full) != full) addByRight(own, rights, path);
        } else if (n.st.st_uid == 0 && n.need != Need::Search) {
            given.push_back(path);
            if ((mode & full) != full) addByRight(own, rights, path);
        } else if (n.st.st_uid == 0) {
            addByRight(searched, inGroup(n.st.st_gid) ? "g+x" : "o+x", path);
        } else {
            const std::string owner = userName(n.st.st_uid);
            const std::string right = inGroup(n.st.st_gid) ? groupLacks(mode, n.need) : std::string();
            if (right.empty()) {
                const char* what = n.need == Need::Search ? "search " : n.need == Need::WriteIn ? "write in " : "read and write ";
                asked.emplace_back(owner, what + n.path);
                continue;
            }
            auto it = std::find_if(owners.begin(), owners.end(), [&](const auto& o) { return o.first == owner; });
            if (it == owners.end()) it = owners.insert(owners.end(), {owner, {}});
            addByRight(it->second, "g+" + right, path);
        }
    }
    GivingBack::Step mine;
    for (const auto& [right, paths] : searched) mine.commands.push_back("sudo chmod " + right + " " + paths);
    if (!given.empty()) {
        std::string command = "sudo chown -- " + shellQuoted(userName(me));
        for (const std::string& path : given) command += " " + path;
        mine.commands.push_back(command);
    }
    bool ownRights = false;
    for (const auto& [right, paths] : own) {
        mine.commands.push_back("chmod " + right + " " + paths);
        ownRights = ownRights || paths.find(shellQuoted(real)) != std::string::npos;
    }
    if (!mine.commands.empty()) {
        mine.lead = !given.empty() ? "Give it back to yourself"
                    : ownRights   ? "Give yourself the right to read and write it"
                                  : "Let yourself search the folders it lies in";
        back.steps.push_back(mine);
    }
    for (const auto& [owner, rights] : owners) {
        GivingBack::Step theirs{"Ask " + owner + " to run", {}};
        for (const auto& [right, paths] : rights) theirs.commands.push_back("chmod " + right + " " + paths);
        back.steps.push_back(theirs);
    }
    for (const auto& [owner, what] : asked) back.steps.push_back({"Ask " + owner + " to let you " + what, {}});
    return back;
}

bool onReadOnlyMount(const std::string& path) {
    // Asked of the nearest name the system shows: a file behind a folder it may not search lies
    // where that folder lies.
    for (std::string at = path;; at = folderAbove(at)) {
        struct statvfs fs {};
        if (::statvfs(at.c_str(), &fs) == 0) return (fs.f_flag & ST_RDONLY) != 0;
        if (at == "/") return false;
    }
}

std::optional<std::string> tidySettingsFile(const QString& file) {
    const QString real = whereItLies(file);
    if (!QFileInfo(real).isFile()) return std::nullopt;
    // Under the writers' lock no save is under way: what stands beside the file was left. Where
    // another program holds the lock, the start does not wait for it: what was left stays for a
    // later start.
    QLockFile lock(file + QStringLiteral(".lock"));
    if (!locked(lock, file, 0)) {
        removeSaveLeftovers(file, real);
    }
    // A file that cannot be read now was told as such already, or is read by no one: nothing to say
    // of a password in it.
    const std::optional<SettingsHeld> held = settingsOnDisk(file);
    if (!held) return std::nullopt;
    return keptToItsOwner(real, *held);
}

}  // namespace corvanta
