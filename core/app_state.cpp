#include "core/app_state.h"

#include <QCoreApplication>
#include <QFile>
#include <QSettings>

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

void writeSetting(const std::string& key, const std::string& value) {
    auto s = openSettings();
    s->setValue(QString::fromStdString(key), QString::fromStdString(value));
    s->sync();
    QFile::setPermissions(s->fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void removeSetting(const std::string& key) {
    auto s = openSettings();
    if (!s->contains(QString::fromStdString(key))) return;
    s->remove(QString::fromStdString(key));
    s->sync();
}

}  // namespace corvanta
