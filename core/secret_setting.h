#pragma once
// Settings that are secrets ("FTPPassword"): kept in the user's keyring, never in the settings file.
// A plain value found in the settings file under the key (an older program's) is read as it stands
// and moved to the keyring at the next save. With no keyring a saved value is kept until the
// program ends and is not written anywhere.
#include <string>

namespace corvanta {

// The plain value of the settings file, else the value saved in this run without a keyring, else
// the keyring's; empty when none holds one.
std::string readSecretSetting(const std::string& key);
// Answers whether the keyring took the value (false: kept until the program ends).
bool writeSecretSetting(const std::string& key, const std::string& value);
// Whether the value of the key lives only until the program ends (its last save found no keyring).
bool secretKeptForRunOnly(const std::string& key);

}  // namespace corvanta
