#include "core/app_state.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QSettings>

#include "core/message_service.h"
#include "core/settings_file.h"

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
    auto s = openSettings();
    // What the user's file holds is read from the disk: another program may have saved it since.
    if (const std::optional<SettingsHeld> held = settingsOnDisk(s->fileName())) {
        const auto found = held->find(QStringLiteral("Setting/") + QString::fromStdString(key));
        if (found != held->end()) return found->second.toString().toStdString();
    }
    return s->value(QString::fromStdString(key)).toString().toStdString();
}

namespace {

// A setting not kept: what became of it ("saved in", "removed from"), its file and the reason.
struct SettingNotKept {
    std::string key, what, file, why;
};
// Those gathered while settings are saved together, and how deep such saves stand.
struct SavedTogether {
    int depth = 0;
    std::vector<SettingNotKept> notKept;
    bool leftLockCancelled = false;  // the box of a left lock answered Cancel: not asked again
    std::optional<LockWaitedOnce> waitedOnce;  // a lock a live program holds is waited for once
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

// Saves `change` of the settings file; one the file does not keep is told, with the file and the
// reason (once its save ends, where settings are saved together), and what the user was doing
// goes on.
void saveOrTell(const std::string& key, const char* what, const std::function<void(SettingsHeld&)>& change) {
    const QString file = openSettings()->fileName();
    for (;;) {
        const std::optional<std::string> why = saveSettingsFile(file, change);
        if (!why) return;
        // A lock left that the user can remove: Retry saves again once it is gone. Cancel holds
        // for the rest of the settings saved with this one.
        if (!settingsTogether().leftLockCancelled && leftLockOf(file)) {
            if (settingsLockTakenBack()) continue;
            if (settingsTogether().depth > 0) settingsTogether().leftLockCancelled = true;
        }
        return tell({key, what, file.toStdString(), *why});
    }
}

QString keyInFile(const std::string& key) { return QStringLiteral("Setting/") + QString::fromStdString(key); }

}  // namespace

bool settingsLockTakenBack() {
    const QString file = openSettings()->fileName();
    while (const std::optional<LeftLock> left = leftLockOf(file))
        if (MessageService::show(leftLockText(file, *left), MsgButtons::RetryCancel, MsgIcon::Exclamation) != answer::Retry)
            return false;
    return true;
}

SettingsSavedTogether::SettingsSavedTogether() {
    if (settingsTogether().depth++ == 0) settingsTogether().waitedOnce.emplace();
}

SettingsSavedTogether::~SettingsSavedTogether() {
    if (--settingsTogether().depth > 0) return;
    settingsTogether().leftLockCancelled = false;
    settingsTogether().waitedOnce.reset();
    tellNotKept(std::exchange(settingsTogether().notKept, {}));
}

void writeSetting(const std::string& key, const std::string& value) {
    saveOrTell(key, "saved in", [&](SettingsHeld& held) { held[keyInFile(key)] = QString::fromStdString(value); });
}

void removeSetting(const std::string& key) {
    saveOrTell(key, "removed from", [&](SettingsHeld& held) { held.erase(keyInFile(key)); });
}

}  // namespace corvanta
