#include "core/app_state.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include "core/message_service.h"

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

// Why the settings file `file` could not be written: the system's answer to writing as much beside
// it (a folder that cannot be written, a full disk, a file-size limit), which QSettings keeps to
// itself; Qt's own words where writing that much went through.
std::string whyNotSaved(const QString& file, qint64 bytes) {
    const std::string probe = QFileInfo(file).absolutePath().toStdString() + "/.KVR-QEL-write-check-XXXXXX";
    std::vector<char> name(probe.begin(), probe.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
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
    ::unlink(name.data());
    return why.empty() ? "the file could not be written" : why;
}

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
    // One sentence a file, reason and way: "The settings FTPServer and FTPPort could not be saved in ...".
    std::vector<bool> told(notKept.size(), false);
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
        MessageService::information(std::string(keys.size() == 1 ? "The setting " : "The settings ") + joinedKeys(keys) +
                                    " could not be " + notKept[i].what + " " + notKept[i].file + ": " + notKept[i].why + ".");
    }
}

// Writes the pending change of `s` into its file; a change that could not be kept is told, with
// the file and the reason (once its save ends, where settings are saved together), and what the
// user was doing goes on.
void saveOrTell(QSettings& s, const std::string& key, const char* what, qint64 bytes) {
    s.sync();
    if (s.status() != QSettings::AccessError) return;
    const QString file = s.fileName();
    SettingNotKept notKept{key, what, file.toStdString(), whyNotSaved(file, QFileInfo(file).size() + bytes)};
    if (settingsTogether().depth > 0)
        settingsTogether().notKept.push_back(std::move(notKept));
    else
        tellNotKept({notKept});
}

}  // namespace

SettingsSavedTogether::SettingsSavedTogether() { ++settingsTogether().depth; }

SettingsSavedTogether::~SettingsSavedTogether() {
    if (--settingsTogether().depth > 0) return;
    tellNotKept(std::exchange(settingsTogether().notKept, {}));
}

void writeSetting(const std::string& key, const std::string& value) {
    auto s = openSettings();
    s->setValue(QString::fromStdString(key), QString::fromStdString(value));
    saveOrTell(*s, key, "saved in", static_cast<qint64>(key.size() + value.size()) + 64);
    QFile::setPermissions(s->fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void removeSetting(const std::string& key) {
    auto s = openSettings();
    if (!s->contains(QString::fromStdString(key))) return;
    s->remove(QString::fromStdString(key));
    saveOrTell(*s, key, "removed from", 64);
}

}  // namespace corvanta
