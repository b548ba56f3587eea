#pragma once
// A private D-Bus session bus with GNOME Keyring's Secret Service, unlocked by a test password, in
// a test home of its own (HOME, XDG_DATA_HOME, XDG_CONFIG_HOME, XDG_RUNTIME_DIR), for the tests of
// secrets kept in the user's keyring. While the object lives, this process's
// DBUS_SESSION_BUS_ADDRESS points at that bus; the bus and the keyring daemon end with the object.
// Each daemon leads a process group of its own, so that one frozen stays frozen whatever happens
// to the test process's group; a daemon that is not running when it is signalled fails the case
// with its exit code or signal and the last lines of its error output.
// The keyring library connects once per process: a test program that uses this keeps each case in
// a process of its own. Without it, every test process has no session bus (test_environment.h).
// Service::NoWallet is a KDE desktop whose wallet is not running: the bus alone, and this process's
// desktop variables say KDE 4, the one setting on which QtKeychain takes its KWallet path without
// first looking for a wallet (the path of its plain-file fallback); its home variables name the
// test home, so that whatever a fallback writes lands there. Service::Wallet is that desktop with
// a stand-in KDE 4 wallet on the bus (in this process, on a connection of its own) that holds
// what it is given; Service::WalletBesideGnomeKeyring has GNOME Keyring running beside it.
// Service::StartHangs is a Secret Service that the bus starts at the first call to it and that
// never takes its name (a stand-in that only waits on the bus, and ends with it).
// Service::NoCollection is GNOME Keyring as on a new account: no login collection, nothing behind
// the "default" alias.
// No unlock prompt can show in the session (no display reaches its services): each one that the
// keyring opens ends dismissed, as when the user cancels it.
#include <QProcess>
#include <memory>
#include <optional>
#include <string>

#include "support/test_environment.h"

namespace corvanta::testing {

class KeyringSession {
public:
    enum class Service { GnomeKeyring, NoWallet, Wallet, WalletBesideGnomeKeyring, StartHangs, NoCollection };
    explicit KeyringSession(Service service = Service::GnomeKeyring);
    ~KeyringSession();
    KeyringSession(const KeyringSession&) = delete;
    KeyringSession& operator=(const KeyringSession&) = delete;

    // Empty when the keyring answers; otherwise why it could not be started.
    const std::string& startError() const { return startError_; }
    std::string home() const { return home_.path(); }

    // The secret stored for the program's key (service "KVR-QEL"), asked of the keyring by
    // secret-tool; none when it holds nothing.
    std::optional<std::string> lookup(const std::string& key) const;

    // Stops the keyring daemon (SIGSTOP) so that it stays on the bus but answers nothing, once
    // every thread of it has stopped, and lets it go on again (SIGCONT).
    void freeze();
    void thaw();
    // The stand-in wallet's entry for the program's key; none when it holds nothing.
    std::optional<std::string> walletEntry(const std::string& key) const;

    // Locks a collection (the login one unless named), as a screen lock does; unlocks the login
    // collection with the test keyring's password, as the user would at its prompt. Whether the
    // keyring did it.
    bool lock(const std::string& collection = kLoginCollection);
    bool unlock();
    // Makes a second collection of that name, open, with a password of its own (an empty one
    // opens it at each unlock with no prompt); its path, empty when the keyring did not make it.
    // Points the "default" alias (where a value is written) at a collection.
    std::string addCollection(const std::string& name, const std::string& password = "second-collection-password");
    bool setDefault(const std::string& collection);
    static constexpr const char* kLoginCollection = "/org/freedesktop/secrets/collection/login";
    // The user at the keyring's next prompts: each one is dismissed, and the login collection is
    // unlocked with the test keyring's password by another way as it ends (a stand-in for GNOME
    // Keyring's prompter, on a connection of its own in this process). Whether the stand-in took
    // the prompter's name; how many prompts it was asked for.
    bool unlockAtPrompts();
    // The user at the keyring's next prompts, each one dismissed and nothing else done (the same
    // stand-in, only counting): whether it took the prompter's name.
    bool dismissPrompts();
    int prompts() const;
    // Stops the session bus daemon itself (SIGSTOP), so that no call on the bus is answered, in
    // the same way, and lets it go on again (SIGCONT).
    void stopBus();
    void continueBus();

private:
    bool start(Service service);
    QProcessEnvironment environment() const;

    // Under /tmp whatever TMPDIR is: the bus and the keyring make their sockets in it, and a local
    // socket's path holds 107 bytes at most (a private TMPDIR, and the test program's home in it,
    // may be long).
    HeldFolder home_;
    QProcess bus_;
    QProcess keyring_;
    QByteArray address_;
    QByteArray previousAddress_;  // the test process's dead address (test_environment.h)
    std::string startError_;
    class Wallet;
    std::unique_ptr<Wallet> wallet_;
    class Prompter;
    std::unique_ptr<Prompter> prompter_;
};

}  // namespace corvanta::testing
