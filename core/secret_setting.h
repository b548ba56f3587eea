#pragma once
// Settings that are secrets ("FTPPassword"): kept in the user's keyring, never in the settings file.
// A plain value found in the settings file under the key (an older program's) is read as it stands
// and moved to the keyring at the next save; while no keyring takes it, it stays there, as it is
// still the value. With no keyring a saved value is kept until the program ends and is written
// nowhere. A keyring that gives no answer, or stays locked, is never written over: what it holds
// is not known.
#include <string>

namespace corvanta {

// Where a secret's value is, as the last read or save of this run found it.
enum class SecretPlace {
    Unknown,       // nothing read or stored yet, no entry anywhere, or held and not yet offered again
    Plain,         // an older program's plain value in the settings file, not yet offered a keyring
    Keyring,       // the keyring holds it
    RunOnly,       // no keyring: kept until the program ends
    PlainKept,     // no keyring: the older plain value, still the value, stays in the settings file
    Unanswered,    // the keyring did not answer: the stored value is unknown
    Locked,        // the keyring answered, locked (its unlock prompt dismissed): the stored value is unknown
    NoCollection,  // the keyring has no collection to hold it (a new account's): kept until the program ends
    PlainKeptNoCollection,  // as NoCollection, and the older plain value, still the value, stays in the settings file
};

// A secret as this run knows it.
struct SecretOfRun {
    SecretPlace place = SecretPlace::Unknown;
    std::string value;
    bool held = false;  // the value lives in the running program (no keyring took it)
};

enum class SecretRead { Found, NoEntry, NoKeyring, NoAnswer, Locked };
struct SecretValue {
    SecretRead read = SecretRead::NoEntry;
    std::string value;  // when Found
};

// The plain value of the settings file, else the value held for this run, else the keyring's. A
// value held while the keyring did not answer, or was locked, is still the one taken, but the
// keyring is asked again, so that the place says what this read found.
SecretValue readSecretSetting(const std::string& key);
// Stores the value unless it is the one this run already knows where it is: a keyring that did
// not answer, or was locked, is not asked again to store what it was never told. Answers where the value now is.
SecretPlace writeSecretSetting(const std::string& key, const std::string& value);
SecretPlace secretPlace(const std::string& key);

}  // namespace corvanta
