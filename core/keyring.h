#pragma once
// The user's keyring: the freedesktop Secret Service (GNOME Keyring, KWallet or any other), through
// QtKeychain, under the settings' application name. Each call waits for the keyring's answer in a
// local event loop that takes no user input, and gives up after a time, so that a missing or silent
// service means "no keyring" rather than a hang.
#include <optional>
#include <string>

namespace corvanta::keyring {

// The stored secret; none when the keyring holds nothing under the key or no keyring answered.
std::optional<std::string> read(const std::string& key);
// False when no keyring took the value.
bool write(const std::string& key, const std::string& value);

}  // namespace corvanta::keyring
