#include "core/settings_leftovers.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/lock_holders.h"
#include "engines/interface/made_as_folder_owner.h"
#include "engines/interface/process_number.h"

namespace corvanta {

namespace {

constexpr std::string_view kSavingMark = ".saving-corvanta-";
constexpr char kDrawnLetters[] = "0123456789abcdefghijklmnopqrstuvwxyz";
constexpr int kDrawnCount = 8;
// The letters and digits mkostemp and Qt's temporary files draw.
constexpr std::string_view kAnyLetters = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

bool allOf(std::string_view text, std::string_view letters) {
    return !text.empty() && text.find_first_not_of(letters) == std::string_view::npos;
}
bool drawn(std::string_view text, size_t count, std::string_view letters) {
    return text.size() == count && allOf(text, letters);
}

// The bytes of the regular file `path` (not a link), up to `limit`; none where it is no regular
// file, holds more, or cannot be read.
std::optional<std::string> bytesOf(const std::string& path, size_t limit) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    std::optional<std::string> bytes;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<unsigned long long>(st.st_size) <= limit) {
        std::string read(static_cast<size_t>(st.st_size), '\0');
        if (::pread(fd, read.data(), read.size(), 0) == static_cast<ssize_t>(read.size())) bytes = std::move(read);
    }
    ::close(fd);
    return bytes;
}

// What a save writes under its temporaries: nothing yet, or Qt's text of a settings file, whose
// every setting stands under a section.
bool holdsSaveText(const std::string& path) {
    const std::optional<std::string> bytes = bytesOf(path, 1 << 24);
    return bytes && (bytes->empty() || (*bytes)[0] == '[');
}

// The room check's file: nothing, or spaces alone.
bool holdsSpacesAlone(const std::string& path) {
    const std::optional<std::string> bytes = bytesOf(path, 1 << 26);
    return bytes && bytes->find_first_not_of(' ') == std::string::npos;
}

std::vector<std::string> namesIn(const QString& folder) {
    std::vector<std::string> names;
    for (const QString& n : QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        names.push_back(QFile::encodeName(n).toStdString());
    return names;
}

// A save's temporary of this version: its name after the file's, and the process id it carries.
struct Temporary {
    bool marked = false;  // this version's, else an earlier version's
    std::string pid;
};
std::optional<Temporary> temporaryNamed(std::string_view rest) {
    if (rest.substr(0, kSavingMark.size()) == kSavingMark) {
        const std::string_view marked = rest.substr(kSavingMark.size());
        const size_t dash = marked.find('-');
        if (dash == std::string_view::npos || !isProcessNumber(marked.substr(0, dash)) ||
            !drawn(marked.substr(dash + 1), kDrawnCount, kDrawnLetters))
            return std::nullopt;
        return Temporary{true, std::string(marked.substr(0, dash))};
    }
    constexpr std::string_view kEarlier = ".saving-";
    if (rest.substr(0, kEarlier.size()) == kEarlier && drawn(rest.substr(kEarlier.size()), 6, kAnyLetters))
        return Temporary{false, {}};
    return std::nullopt;
}

// Qt's lock of this version's temporary as a kill while Qt wrote it leaves it: empty (Qt writes its
// record after making the file), its process (the temporary's name carries it) ended, and held by
// no process, as the system tells it.
bool leftEmpty(const std::string& path, const std::string& pid) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size != 0) return false;
    // The name's number is a process number (isProcessNumber), within pid_t.
    if (::kill(static_cast<pid_t>(std::stol(pid)), 0) == 0 || errno != ESRCH) return false;
    return lockHolding(path, st).held == LockHeld::No;
}

}  // namespace

std::optional<LockRecord> lockRecord(const std::string& path) {
    const std::optional<std::string> bytes = bytesOf(path, 4096);
    if (!bytes) return std::nullopt;
    std::vector<std::string> lines;
    for (size_t at = 0; at < bytes->size() && lines.size() < 3;) {
        const size_t end = bytes->find('\n', at);
        if (end == std::string::npos) break;
        lines.push_back(bytes->substr(at, end - at));
        at = end + 1;
    }
    if (lines.size() < 2 || !isProcessNumber(lines[0])) return std::nullopt;
    return LockRecord{lines[0], lines[1], lines.size() > 2 ? lines[2] : std::string()};
}

int makeSavingTemporary(const QString& real, QByteArray& name) {
    thread_local std::mt19937 pick{std::random_device{}()};
    std::uniform_int_distribution<int> letter(0, sizeof kDrawnLetters - 2);
    for (int tries = 0; tries < 100; ++tries) {
        name = QFile::encodeName(real) + QByteArray(kSavingMark.data(), kSavingMark.size()) + QByteArray::number(::getpid()) + "-";
        for (int i = 0; i < kDrawnCount; ++i) name += kDrawnLetters[letter(pick)];
        const MadeAsFolderOwner owner(QFile::encodeName(QFileInfo(real).absolutePath()).toStdString());
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

void removeSaveLeftovers(const QString& file, const QString& real) {
    const QString folder = QFileInfo(real).absolutePath();
    const std::string at = QFile::encodeName(folder).toStdString() + "/";
    const std::string base = QFile::encodeName(QFileInfo(real).fileName()).toStdString();
    const std::vector<std::string> names = namesIn(folder);
    // The program's name as Qt records it: in the writers' lock, which this process holds.
    const std::optional<LockRecord> writers = lockRecord(QFile::encodeName(file + QStringLiteral(".lock")).toStdString());
    const bool heldByUs = writers && writers->pid == std::to_string(::getpid());
    std::vector<std::string> removed;
    // Every name is judged before any goes: Qt's files of a temporary by the lock beside them.
    for (const std::string& name : names) {
        if (name.size() <= base.size() || name.compare(0, base.size(), base) != 0) continue;
        const std::string_view rest = std::string_view(name).substr(base.size());
        const std::string path = at + name;
        // The temporary itself, or Qt's lock or save file of it.
        std::string_view temporary = rest, companion;
        if (!temporaryNamed(rest)) {
            const size_t dot = rest.rfind('.');
            if (dot == std::string_view::npos || dot == 0) continue;
            temporary = rest.substr(0, dot);
            companion = rest.substr(dot);
            if (companion != ".lock" && !drawn(companion.substr(1), 6, kAnyLetters)) continue;
        }
        const std::optional<Temporary> t = temporaryNamed(temporary);
        if (!t) continue;
        const std::string lockPath = at + base + std::string(temporary) + ".lock";
        const std::optional<LockRecord> lock = lockRecord(lockPath);
        // Qt's lock of a temporary is the program's where it names the program; this version's
        // temporaries carry the writer's process id, which its lock holds too.
        const bool lockIsTheWriters =
            lock && heldByUs && lock->program == writers->program && (!t->marked || lock->pid == t->pid);
        // An earlier version's temporary bears a name a user may give a file (".saving-backup"),
        // and an empty file proves nothing: it goes only where a lock of the program names it.
        bool ours;
        if (companion == ".lock")
            ours = lockIsTheWriters || (t->marked && leftEmpty(path, t->pid));
        else if (t->marked)
            ours = holdsSaveText(path);
        else
            ours = holdsSaveText(path) && lockIsTheWriters;
        if (ours) removed.push_back(path);
    }
    // The room check writes in the folder of the name and in that of the file it leads to.
    const QString nameFolder = QFileInfo(file).absolutePath();
    for (const QString& checked : nameFolder == folder ? QStringList{folder} : QStringList{nameFolder, folder}) {
        const std::string in = QFile::encodeName(checked).toStdString() + "/";
        for (const std::string& name : checked == folder ? names : namesIn(checked)) {
            const std::string_view head = kWriteCheckHead;
            if (name.compare(0, head.size(), head) == 0 && drawn(std::string_view(name).substr(head.size()), 6, kAnyLetters) &&
                holdsSpacesAlone(in + name))
                removed.push_back(in + name);
        }
    }
    for (const std::string& path : removed) ::unlink(path.c_str());
}

}  // namespace corvanta
