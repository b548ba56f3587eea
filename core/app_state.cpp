#include "core/app_state.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include "core/message_service.h"
#include "core/whole_file.h"

namespace corvanta {

AppState& app() {
    static AppState state;
    return state;
}

const std::string& programTitle() {
    static const std::string title = "Corvanta";
    return title;
}

std::string programFolder() {
    if (!app().programFolderOverride.empty()) return app().programFolderOverride;
    return QCoreApplication::applicationDirPath().toStdString();
}

std::string versionText() {
    return std::to_string(CORVANTA_VERSION_MAJOR) + "." + std::to_string(CORVANTA_VERSION_MINOR) +
           std::to_string(CORVANTA_VERSION_REVISION);
}

std::string versionDotted() {
    return std::to_string(CORVANTA_VERSION_MAJOR) + "." + std::to_string(CORVANTA_VERSION_MINOR) + "." +
           std::to_string(CORVANTA_VERSION_REVISION);
}

std::unique_ptr<QSettings> openSettings() {
    auto s = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, "KVR-QEL", "KVR-QEL");
    s->beginGroup("Setting");
    return s;
}

std::string readSetting(const std::string& key) {
    return openSettings()->value(QString::fromStdString(key)).toString().toStdString();
}

namespace {

// Why the settings file `file` could not be written: the system's answer for the file itself (a
// file the user made read-only), else its answer to writing as much beside it (a folder that
// cannot be written, a full disk, a file-size limit), which QSettings keeps to itself; Qt's own
// words where writing that much went through.
std::string whyNotSaved(const QString& file, qint64 bytes) {
    const QByteArray name = QFile::encodeName(file);
    if (::access(name.constData(), F_OK) == 0 && ::access(name.constData(), W_OK) != 0) return std::strerror(errno);
    const std::string probe = QFileInfo(file).absolutePath().toStdString() + "/.KVR-QEL-write-check-XXXXXX";
    std::vector<char> probeName(probe.begin(), probe.end());
    probeName.push_back('\0');
    const int fd = ::mkstemp(probeName.data());
    if (fd < 0) return std::strerror(errno);
    std::string why;
    const std::vector<char> block(4096, ' ');
    for (qint64 left = bytes; left > 0 && why.empty();) {
        const ssize_t n = ::write(fd, block.data(), static_cast<size_t>(std::min<qint64>(left, 4096)));
        if (n < 0) why = std::strerror(errno);
        else left -= n;
    }
    if (why.empty() && ::fsync(fd) != 0) why = std::strerror(errno);
    ::close(fd);
    ::unlink(probeName.data());
    return why.empty() ? "the file could not be written" : why;
}

// Every setting of a settings file (of every section) with its value.
using SettingsHeld = std::map<QString, QVariant>;
SettingsHeld settingsIn(QSettings& s) {
    SettingsHeld held;
    for (const QString& key : s.allKeys())
        if (!key.isEmpty()) held[key] = s.value(key);  // Qt reads no value of an empty key (a line "=x")
    return held;
}

// What a read of the settings file from the disk found: what was meant, something else (less, or
// nothing where the file cannot be read), or no answer where the system names no descriptor (no
// /proc), which leaves Qt's word.
enum class OnDisk { AsMeant, NotAsMeant, Unknown };

// Compares what the settings file holds on disk with `meant`. A QSettings on the file's own name
// answers from what this process last wrote there (Qt keeps that while the file's size and time
// agree with it), so the file is read under the name of a descriptor open on it. The descriptor
// is closed before that QSettings goes: Qt then finds no file under the name and keeps nothing of
// it for a later read under the same name.
OnDisk settingsOnDisk(const QString& file, const SettingsHeld& meant) {
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT && meant.empty() ? OnDisk::AsMeant : OnDisk::NotAsMeant;
    const QString name = QStringLiteral("/proc/self/fd/%1").arg(fd);
    if (::access(QFile::encodeName(name).constData(), R_OK) != 0) {
        ::close(fd);
        return OnDisk::Unknown;
    }
    QSettings onDisk(name, QSettings::IniFormat);
    const bool read = onDisk.status() != QSettings::AccessError;
    const SettingsHeld held = settingsIn(onDisk);
    ::close(fd);
    onDisk.sync();
    return read && held == meant ? OnDisk::AsMeant : OnDisk::NotAsMeant;
}

// The settings file as it stood before a save, kept under a second name in its folder (a hard
// link: nothing is written, so neither a file-size limit nor a full disk refuses it, however
// large the file) until the save is read back, and put back under its name where the save left
// less there. Where the file system has no hard links, its bytes are written back.
class SettingsFileBefore {
public:
    explicit SettingsFileBefore(const QString& file) : name_(QFile::encodeName(file)) {
        QFile old(file);
        struct stat st {};
        existed_ = ::stat(name_.constData(), &st) == 0;
        if (!existed_) return;
        ownersMode_ = st.st_mode & 0700;
        if (old.open(QIODevice::ReadOnly)) bytes_ = old.readAll();
        for (int i = 0; i < 100 && kept_.isEmpty(); ++i) {
            const QByteArray candidate = name_ + ".before-" + QByteArray::number(::getpid()) + "-" + QByteArray::number(i);
            if (::link(name_.constData(), candidate.constData()) == 0) kept_ = candidate;
            else if (errno != EEXIST) break;
        }
    }
    ~SettingsFileBefore() {
        if (!kept_.isEmpty()) ::unlink(kept_.constData());
    }
    SettingsFileBefore(const SettingsFileBefore&) = delete;
    SettingsFileBefore& operator=(const SettingsFileBefore&) = delete;

    // Gives the file the program has just written the owner's rights it had (a new file: reading
    // and writing), and none to its group or others.
    void keepToItsOwner() const {
        struct stat st {};
        if (::stat(name_.constData(), &st) != 0) return;
        const mode_t mode = existed_ ? ownersMode_ : st.st_mode & 0700;
        if ((st.st_mode & 07777) != mode) ::chmod(name_.constData(), mode);
    }
    // True when the file stands as it was.
    bool putBack() {
        if (!existed_) return ::unlink(name_.constData()) == 0 || errno == ENOENT;
        if (!kept_.isEmpty() && ::rename(kept_.constData(), name_.constData()) == 0) {
            kept_.clear();
            return true;
        }
        return writeWholeFile(QFile::decodeName(name_), bytes_);
    }

private:
    QByteArray name_, kept_, bytes_;
    bool existed_ = false;
    mode_t ownersMode_ = 0;
};

// A setting not kept: what became of it ("saved in", "removed from"), its file and the reason.
struct SettingNotKept {
    std::string key, what, file, why;
};
// Those gathered while settings are saved together, and how deep such saves stand.
struct SavedTogether {
    int depth = 0;
    std::vector<SettingNotKept> notKept;
};
SavedTogether& settingsTogether() {
    static SavedTogether t;
    return t;
}

// "A", "A and B", "A, B and C".
std::string joinedKeys(const std::vector<std::string>& keys) {
    std::string text;
    for (size_t i = 0; i < keys.size(); ++i) text += (i == 0 ? "" : i + 1 == keys.size() ? " and " : ", ") + keys[i];
    return text;
}

void tellNotKept(const std::vector<SettingNotKept>& notKept) {
    // One sentence a file, reason and way ("The settings FTPServer and FTPPort could not be saved
    // in ..."), all in one box: a removal that failed with a save is told with it.
    std::vector<bool> told(notKept.size(), false);
    std::string text;
    for (size_t i = 0; i < notKept.size(); ++i) {
        if (told[i]) continue;
        std::vector<std::string> keys;
        for (size_t j = i; j < notKept.size(); ++j)
            if (!told[j] && notKept[j].what == notKept[i].what && notKept[j].file == notKept[i].file &&
                notKept[j].why == notKept[i].why) {
                // A setting written twice in one save is named once.
                if (std::find(keys.begin(), keys.end(), notKept[j].key) == keys.end()) keys.push_back(notKept[j].key);
                told[j] = true;
            }
        text += std::string(text.empty() ? "" : "\r\n") + (keys.size() == 1 ? "The setting " : "The settings ") +
                joinedKeys(keys) + " could not be " + notKept[i].what + " " + notKept[i].file + ": " + notKept[i].why + ".";
    }
    if (!text.empty()) MessageService::information(text);
}

void tell(SettingNotKept notKept) {
    if (settingsTogether().depth > 0)
        settingsTogether().notKept.push_back(std::move(notKept));
    else
        tellNotKept({notKept});
}

// Writes the pending change of `s` to `key` into its file and reads the file back. A change the
// file refused is taken back (`undo`), so that Qt does not write it later; one the file holds less
// of than was meant (a write cut short by a file-size limit or a full disk, which Qt does not
// notice) puts the file back as it was. Either is told, with the file and the reason (once its
// save ends, where settings are saved together), and what the user was doing goes on. Only a file
// the program has just written itself is made its owner's alone, with the owner's rights it had.
void saveOrTell(QSettings& s, SettingsFileBefore& before, const std::string& key, const char* what, qint64 bytes,
                const std::function<void()>& undo) {
    const QString file = s.fileName();
    s.sync();
    if (s.status() == QSettings::AccessError) {
        undo();
        tell({key, what, file.toStdString(), whyNotSaved(file, QFileInfo(file).size() + bytes)});
        return;
    }
    QSettings meant(file, QSettings::IniFormat);
    if (settingsOnDisk(file, settingsIn(meant)) != OnDisk::NotAsMeant) {
        before.keepToItsOwner();
        return;
    }
    const std::string why = whyNotSaved(file, QFileInfo(file).size() + bytes);
    const bool putBack = before.putBack();
    tell({key, what, file.toStdString(), putBack ? why : why + "; the file is now incomplete"});
}

// The settings store for a save: only the user's own file, not the system's that it falls back on.
std::unique_ptr<QSettings> settingsToSave() {
    auto s = openSettings();
    s->setFallbacksEnabled(false);
    return s;
}

}  // namespace

SettingsSavedTogether::SettingsSavedTogether() { ++settingsTogether().depth; }

SettingsSavedTogether::~SettingsSavedTogether() {
    if (--settingsTogether().depth > 0) return;
    tellNotKept(std::exchange(settingsTogether().notKept, {}));
}

void writeSetting(const std::string& key, const std::string& value) {
    auto s = settingsToSave();
    const QString name = QString::fromStdString(key);
    const std::optional<QVariant> old = s->contains(name) ? std::optional<QVariant>(s->value(name)) : std::nullopt;
    // What the file holds already is not written again: nothing to keep, nothing to refuse.
    if (old && old->typeId() == QMetaType::QString && old->toString().toStdString() == value) return;
    SettingsFileBefore before(s->fileName());
    s->setValue(name, QString::fromStdString(value));
    saveOrTell(*s, before, key, "saved in", static_cast<qint64>(key.size() + value.size()) + 64, [&] {
        if (old) s->setValue(name, *old);
        else s->remove(name);
    });
}

void removeSetting(const std::string& key) {
    auto s = settingsToSave();
    const QString name = QString::fromStdString(key);
    if (!s->contains(name)) return;
    const QVariant old = s->value(name);
    SettingsFileBefore before(s->fileName());
    s->remove(name);
    saveOrTell(*s, before, key, "removed from", 64, [&] { s->setValue(name, old); });
}

}  // namespace corvanta
