#include "core/given_back.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include <QFile>
#include <QFileInfo>

#include "core/message_service.h"
#include "core/settings_file.h"

namespace corvanta {

std::optional<FileRefused> refusedOf(const std::string& path, bool write) {
    // A folder is read and written through: searching it is part of either.
    struct stat st {};
    const int through = ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? X_OK : 0;
    if (::faccessat(AT_FDCWD, path.c_str(), R_OK | through, AT_EACCESS) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;  // not there: told as such where it matters
        return FileRefused{"read", std::strerror(errno)};
    }
    if (write && ::faccessat(AT_FDCWD, path.c_str(), W_OK | through, AT_EACCESS) != 0)
        return FileRefused{"written", std::strerror(errno)};
    return std::nullopt;
}

std::string givingBackText(const std::string& kind, const QString& file, const FileRefused& refused, const std::string& note) {
    const GivingBack back = givingBack(file);
    std::string text = kind + "\r\n" + file.toStdString() + "\r\ncannot be " + refused.verb + ": " + refused.why;
    struct stat st {};
    if (::stat(QFile::encodeName(file).constData(), &st) == 0 && st.st_uid != ::geteuid()) {
        const passwd* pw = ::getpwuid(st.st_uid);
        text += "; it belongs to " + (pw ? std::string(pw->pw_name) : "uid " + std::to_string(st.st_uid));
        if (back.readOnlyMount) text += " and lies on a file system mounted read-only";
    } else if (back.readOnlyMount) {
        text += "; it lies on a file system mounted read-only";
    }
    text += ".\r\n" + note;
    if (back.steps.empty()) return text + "Once it can be " + refused.verb + ", choose Retry.";
    // One step ends in Retry; several are told each in turn, Retry after the last.
    const bool one = back.steps.size() == 1;
    for (size_t at = 0; at < back.steps.size(); ++at) {
        const GivingBack::Step& step = back.steps[at];
        text += (at == 0 ? "" : "\r\n") + step.lead + (one ? ", then choose Retry" : "") + (step.commands.empty() ? "." : ":");
        for (const std::string& command : step.commands) text += "\r\n  " + command;
    }
    return one ? text : text + "\r\nThen choose Retry.";
}

bool untilGivenBack(const std::string& kind, const QString& file, const std::string& note,
                    const std::function<std::optional<FileRefused>()>& refused) {
    while (const std::optional<FileRefused> now = refused())
        if (MessageService::show(givingBackText(kind, file, *now, note), MsgButtons::RetryCancel, MsgIcon::Exclamation) !=
            answer::Retry)
            return false;
    return true;
}

bool databaseGivenBack(const std::string& path, bool write) {
    return untilGivenBack("QELLEA Database at", QString::fromStdString(path), {}, [&] { return refusedOf(path, write); });
}

std::vector<BesideDatabase> databaseAndBeside(const std::string& path) {
    // A journal or a log may hold changes the database does not have yet: it is given back, never removed.
    const std::string keep = "Never remove it: it may hold changes the database does not have yet. ";
    return {
        {"The folder of the QELLEA Database", QFileInfo(QString::fromStdString(path)).absolutePath().toStdString(), {}},
        {"QELLEA Database at", path, {}},
        {"The rollback journal of the QELLEA Database", path + "-journal", keep},
        {"The write-ahead log of the QELLEA Database", path + "-wal", keep},
        {"The write-ahead log index of the QELLEA Database", path + "-shm", {}},
    };
}

namespace {

// What keeps the user from `name` that someone can give back: none where it is not there (a name
// too long is told by the caller), or where it is read-only to its own owner or on a file system
// mounted read-only for writing (read-only: the caller tells that).
std::optional<FileRefused> withheld(const std::string& name) {
    struct stat st {};
    const bool stands = ::stat(name.c_str(), &st) == 0;
    if (!stands && (errno == ENOENT || errno == ENOTDIR || errno == ENAMETOOLONG)) return std::nullopt;
    std::optional<FileRefused> refused = refusedOf(name, true);
    if (refused && refused->verb == "written" && ((stands && st.st_uid == ::geteuid()) || refused->why == std::strerror(EROFS) ||
                                                     onReadOnlyMount(name)))
        return std::nullopt;
    return refused;
}

bool givenBack(const BesideDatabase& n) {
    return untilGivenBack(n.kind, QString::fromStdString(n.name), n.note, [&] { return withheld(n.name); });
}

}  // namespace

bool databaseFolderGivenBack(const std::string& path) { return givenBack(databaseAndBeside(path).front()); }

bool databaseAndBesideGivenBack(const std::string& path) {
    for (const BesideDatabase& n : databaseAndBeside(path))
        if (!givenBack(n)) return false;
    return true;
}

}  // namespace corvanta
