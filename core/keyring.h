#pragma once
// The user's keyring: the freedesktop Secret Service (GNOME Keyring, KWallet or any other), through
// QtKeychain, under the settings' application name. Each call waits for the keyring's answer in a
// local event loop that takes no user input, and gives up after a time, so that a silent service
// or bus never hangs the program; the program's own bus calls beside it are asynchronous too. A
// read's "no entry" is confirmed with the Secret Service itself, when QtKeychain read from it: an
// entry the service finds open is read once more, and a locked default collection is unlocked
// (its prompt shown) before "no entry" is taken.
// QtKeychain's own plain-file fallback is never taken.
#include <string>

namespace corvanta::keyring {

// What a keyring call came to. Locked is a keyring that answered but whose collection stays locked
// (its unlock prompt dismissed): the one the value is written to, or one holding the entry. A
// service that is there but gives no usable answer (silent, any other error), or a session bus
// that does not answer, is NoAnswer. Under either, what it holds is unknown, not absent.
// NoKeyring is no session bus at all, or no keyring on it. NoCollection is a write that a Secret
// Service refused with no collection behind its "default" alias (a new account's keyring, its
// prompt to make one dismissed): the value is stored nowhere.
enum class Answer { Done, NoEntry, NoKeyring, NoAnswer, Locked, NoCollection };

struct Reading {
    Answer answer = Answer::NoAnswer;
    std::string value;  // the stored secret when Done
};

Reading read(const std::string& key);
// Done when the keyring took the value; never NoEntry. NoCollection only here.
Answer write(const std::string& key, const std::string& value);

// How long a call waits: a service whose bus connection does not answer at all, or a bus that does
// not, is given up after `silentMs`, and so is a service being started that has not taken its name
// on the bus by then; one that answers (it may be showing its unlock prompt) after `promptMs`.
struct Limits {
    int silentMs = 5000;
    int promptMs = 60000;
};
// Tests shorten the waits; the program keeps the defaults.
void setLimits(const Limits& limits);

}  // namespace corvanta::keyring
