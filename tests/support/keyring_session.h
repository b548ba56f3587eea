#pragma once
// A private D-Bus session bus with GNOME Keyring's Secret Service, unlocked by a test password, in
// a test home of its own (HOME, XDG_DATA_HOME, XDG_CONFIG_HOME, XDG_RUNTIME_DIR), for the tests of
// secrets kept in the user's keyring. While the object lives, this process's
// DBUS_SESSION_BUS_ADDRESS points at that bus; the bus and the keyring daemon end with the object.
// The keyring library connects once per process: a test program that uses this keeps each case in
// a process of its own. Without it, every test process has no session bus (core_fixture.cpp).
#include <QProcess>
#include <QTemporaryDir>
#include <optional>
#include <string>

namespace corvanta::testing {

class KeyringSession {
public:
    KeyringSession();
    ~KeyringSession();
    KeyringSession(const KeyringSession&) = delete;
    KeyringSession& operator=(const KeyringSession&) = delete;

    // Empty when the keyring answers; otherwise why it could not be started.
    const std::string& startError() const { return startError_; }
    std::string home() const { return home_.path().toStdString(); }

    // The secret stored for the program's key (service "KVR-QEL"), asked of the keyring by
    // secret-tool; none when it holds nothing.
    std::optional<std::string> lookup(const std::string& key) const;

private:
    bool start();
    QProcessEnvironment environment() const;

    QTemporaryDir home_;
    QProcess bus_;
    QProcess keyring_;
    QByteArray address_;
    QByteArray previousAddress_;  // the test process's dead address (core_fixture.cpp)
    std::string startError_;
};

}  // namespace corvanta::testing
