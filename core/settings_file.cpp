#include "core/settings_file.h"

#include <fcntl.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>

#include "core/settings_leftovers.h"

namespace corvanta {

void (*settingsReadBackPause)() = nullptr;

namespace {

// How long a save waits for another program's save of the same file to end.
constexpr int kLockWaitMs = 20000;

std::string systemReason(int error) { return std::strerror(error); }

// The file a name stands for: a link's target (however many links lead there), else the name.
QString whereItLies(const QString& file) {
    QString path = QFileInfo(file).absoluteFilePath();
    for (int i = 0; i < 40 && QFileInfo(path).isSymLink(); ++i) path = QFileInfo(path).symLinkTarget();
    return path;
}

// Makes the folder `folder` where it is missing; answers the system's reason where it cannot.
std::optional<std::string> madeFolder(const QString& folder) {
    if (QFileInfo(folder).isDir()) return std::nullopt;
    QDir().mkpath(folder);
    if (QFileInfo(folder).isDir()) return std::nullopt;
    // The reason: what the system answers to making it (a file that takes its name is no folder).
    if (::mkdir(QFile::encodeName(folder).constData(), 0700) == 0) return std::nullopt;
    return systemReason(errno == EEXIST ? ENOTDIR : errno);
}

// Why `bytes` cannot be written in `folder` (a full disk, a file-size limit), found by writing as
// much into a file of the program's own there, removed after; none where that goes through. The
// file has no name where the file system makes such a file, so that a kill leaves nothing behind;
// elsewhere it is named so that the next start removes it (removeSaveLeftovers).
std::optional<std::string> whyNoRoom(const QString& folder, qint64 bytes) {
    QByteArray name;
    int fd = ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR)) {
        name = QFile::encodeName(folder) + "/" + kWriteCheckHead + "XXXXXX";
        fd = ::mkostemp(name.data(), O_CLOEXEC);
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

// The lock every writer of the settings file takes: Qt's own.
std::optional<std::string> locked(QLockFile& lock, const QString& file) {
    if (lock.tryLock(kLockWaitMs)) return std::nullopt;
    if (lock.error() == QLockFile::LockFailedError)
        return "another program keeps it locked (" + QFile::encodeName(file + ".lock").toStdString() + ")";
    // Qt names no reason: it is the system's answer to writing a lock's few bytes beside the file.
    return whyNoRoom(QFileInfo(file).absolutePath(), 512).value_or("its lock file could not be made");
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
    // The owner and group the file had: root saving another user's settings gives them back.
    if (!why && now.exists && (st.st_uid != now.st.st_uid || st.st_gid != now.st.st_gid) &&
        ::fchown(fd, now.st.st_uid, now.st.st_gid) != 0)
        why = systemReason(errno);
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

std::optional<SettingsHeld> settingsOnDisk(const QString& file, std::string* why) {
    FileNow now;
    if (std::optional<std::string> unread = readFile(whereItLies(file), now)) {
        if (why) *why = *unread;
        return std::nullopt;
    }
    return now.held;
}

std::optional<std::string> saveSettingsFile(const QString& file, const std::function<void(SettingsHeld&)>& change) {
    const QString real = whereItLies(file);
    for (const QString& folder : {QFileInfo(file).absolutePath(), QFileInfo(real).absolutePath()})
        if (std::optional<std::string> why = madeFolder(folder)) return why;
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

std::string commandGivingBack(const QString& file) {
    const QByteArray real = QFile::encodeName(whereItLies(file));
    std::string quoted = "'";
    for (const char c : real) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    quoted += "'";
    struct stat st {};
    const passwd* me = ::getpwuid(::geteuid());
    const std::string user = me ? me->pw_name : std::to_string(::geteuid());
    if (::stat(real.constData(), &st) == 0 && st.st_uid != ::geteuid()) return "sudo chown " + user + ": " + quoted;
    return "chmod u+rw " + quoted;
}

std::optional<std::string> tidySettingsFile(const QString& file) {
    const QString real = whereItLies(file);
    if (!QFileInfo(real).isFile()) return std::nullopt;
    // Under the writers' lock no save is under way: what stands beside the file was left. Where the
    // lock cannot be taken, it is left for a later start.
    QLockFile lock(file + QStringLiteral(".lock"));
    if (!locked(lock, file)) {
        removeSaveLeftovers(file, real);
    }
    // A file that cannot be read now was told as such already, or is read by no one: nothing to say
    // of a password in it.
    const std::optional<SettingsHeld> held = settingsOnDisk(file);
    if (!held) return std::nullopt;
    return keptToItsOwner(real, *held);
}

}  // namespace corvanta
