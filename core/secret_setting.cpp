#include "core/secret_setting.h"

#include "core/app_state.h"
#include "core/keyring.h"

namespace corvanta {

std::string readSecretSetting(const std::string& key) {
    // A plain value is in the file only while it is the value held for the run, or when something
    // else wrote it since: either way it is the one to take.
    if (std::string plain = readSetting(key); !plain.empty()) return plain;
    const auto& held = app().secretsForRun;
    if (const auto it = held.find(key); it != held.end()) return it->second;
    return keyring::read(key).value_or(std::string());
}

bool writeSecretSetting(const std::string& key, const std::string& value) {
    auto& held = app().secretsForRun;
    if (keyring::write(key, value)) {
        held.erase(key);
        removeSetting(key);
        return true;
    }
    held[key] = value;
    // A plain value of an older program stays until a keyring can take it, unless the user has
    // replaced it: then it is no longer the password and must not come back at the next start.
    if (readSetting(key) != value) removeSetting(key);
    return false;
}

bool secretKeptForRunOnly(const std::string& key) { return app().secretsForRun.count(key) != 0; }

}  // namespace corvanta
