#include "support/keyring_session.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>
#include <sys/prctl.h>
#include <csignal>

#include <gtest/gtest.h>

namespace corvanta::testing {

namespace {
constexpr int kKeyringStartMs = 15000;
// A non-empty password on the daemon's standard input makes and unlocks the login keyring with no
// prompt; an empty one would ask for a prompter.
const char* const kKeyringPassword = "keyring-test-password";
const char* const kLoginCollection = "/org/freedesktop/secrets/collection/login";

bool runQuietly(const QString& program, const QStringList& arguments, const QProcessEnvironment& env,
                QByteArray* out = nullptr) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, arguments);
    if (!p.waitForFinished(kKeyringStartMs)) {
        p.kill();
        p.waitForFinished();
        return false;
    }
    if (out) *out = p.readAllStandardOutput();
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// A test process that is killed takes its bus and keyring daemon with it.
void endWithThisProcess(QProcess& p) {
    p.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
}

void stop(QProcess& p) {
    if (p.state() == QProcess::NotRunning) return;
    // A frozen daemon takes its SIGTERM only once going again (never a signal to 0: the whole group).
    if (p.processId() > 0) ::kill(pid_t(p.processId()), SIGCONT);
    p.terminate();
    if (!p.waitForFinished(3000)) {
        p.kill();
        p.waitForFinished(3000);
    }
}
}  // namespace

KeyringSession::KeyringSession(Service service) {
    // The keyring library keeps its first connection to a session bus for the whole process.
    static int sessions = 0;
    if (++sessions > 1) {
        startError_ = "one keyring session per process: run each case in a process of its own, as ctest does";
        return;
    }
    if (!start(service)) {
        stop(keyring_);
        stop(bus_);
        return;
    }
    previousAddress_ = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("DBUS_SESSION_BUS_ADDRESS", address_);
}

KeyringSession::~KeyringSession() {
    stop(keyring_);
    stop(bus_);
    if (startError_.empty()) qputenv("DBUS_SESSION_BUS_ADDRESS", previousAddress_);
}

QProcessEnvironment KeyringSession::environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString home = home_.path();
    env.insert("HOME", home);
    env.insert("XDG_DATA_HOME", home + "/.local/share");
    env.insert("XDG_CONFIG_HOME", home + "/.config");
    env.insert("XDG_CACHE_HOME", home + "/.cache");
    env.insert("XDG_RUNTIME_DIR", home + "/run");
    if (!address_.isEmpty()) env.insert("DBUS_SESSION_BUS_ADDRESS", QString::fromLocal8Bit(address_));
    return env;
}

bool KeyringSession::start(Service service) {
    QDir home(home_.path());
    if (!home.mkpath("run") || !QFile::setPermissions(home.filePath("run"), QFileDevice::ReadOwner |
                                                                              QFileDevice::WriteOwner |
                                                                              QFileDevice::ExeOwner)) {
        startError_ = "cannot make the test home's runtime folder";
        return false;
    }
    // The bus in the foreground, so that it ends with this object.
    bus_.setProcessEnvironment(environment());
    endWithThisProcess(bus_);
    bus_.start("dbus-daemon", {"--session", "--nofork", "--nosyslog", "--address=unix:path=" + home.filePath("run/bus"),
                               "--print-address=1"});
    QDeadlineTimer deadline(kKeyringStartMs);
    while (!bus_.canReadLine() && bus_.waitForReadyRead(int(deadline.remainingTime()))) {}
    address_ = bus_.readLine().trimmed();
    if (address_.isEmpty()) {
        startError_ = "dbus-daemon did not start (is dbus-daemon installed?): " + bus_.readAllStandardError().toStdString();
        return false;
    }
    if (service == Service::NoWallet) {
        qputenv("XDG_CURRENT_DESKTOP", "KDE");
        qputenv("KDE_SESSION_VERSION", "4");
        // Whatever a fallback would write lands in the test home, never the user's.
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            qputenv(name, environment().value(name).toLocal8Bit());
        return true;
    }
    keyring_.setProcessEnvironment(environment());
    endWithThisProcess(keyring_);
    keyring_.start("gnome-keyring-daemon", {"--foreground", "--unlock", "--components=secrets"});
    if (!keyring_.waitForStarted(kKeyringStartMs)) {
        startError_ = "gnome-keyring-daemon did not start (is gnome-keyring installed?)";
        return false;
    }
    keyring_.write(kKeyringPassword);
    keyring_.waitForBytesWritten(kKeyringStartMs);  // QProcess writes only from an event loop or a wait
    keyring_.closeWriteChannel();
    // Ready once the Secret Service's name has its owner on the bus.
    const QStringList hasOwner{"--session", "--print-reply", "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                               "org.freedesktop.DBus.NameHasOwner", "string:org.freedesktop.secrets"};
    while (!deadline.hasExpired()) {
        QByteArray reply;
        if (runQuietly("dbus-send", hasOwner, environment(), &reply) && reply.contains("boolean true")) return true;
        if (keyring_.state() == QProcess::NotRunning) break;
        QThread::msleep(50);
    }
    startError_ = "the keyring's Secret Service did not appear on the test bus: " +
                  keyring_.readAllStandardError().toStdString();
    return false;
}

namespace {
// Signals a daemon of the session only while it runs: the process id of one that has ended is 0,
// and a signal to 0 goes to the whole process group, the test runner with it.
void signalDaemon(const QProcess& p, int signal, const char* what) {
    const qint64 pid = p.processId();
    if (p.state() != QProcess::Running || pid <= 0) {
        ADD_FAILURE() << what << " is not running";
        return;
    }
    ::kill(pid_t(pid), signal);
}
}  // namespace

void KeyringSession::freeze() { signalDaemon(keyring_, SIGSTOP, "the keyring daemon"); }
void KeyringSession::thaw() { signalDaemon(keyring_, SIGCONT, "the keyring daemon"); }
void KeyringSession::stopBus() { signalDaemon(bus_, SIGSTOP, "the session bus"); }
void KeyringSession::continueBus() { signalDaemon(bus_, SIGCONT, "the session bus"); }

// The daemon makes the login collection a moment after it starts: locked once the reply names it.
bool KeyringSession::lock() {
    const QStringList lock{"--session", "--print-reply", "--dest=org.freedesktop.secrets", "/org/freedesktop/secrets",
                           "org.freedesktop.Secret.Service.Lock", QString("array:objpath:") + kLoginCollection};
    for (QDeadlineTimer deadline(kKeyringStartMs); !deadline.hasExpired(); QThread::msleep(50)) {
        QByteArray reply;
        if (runQuietly("dbus-send", lock, environment(), &reply) && reply.contains(kLoginCollection)) return true;
    }
    return false;
}

// The Secret Service's own Unlock asks a prompter, which this session has none of: GNOME Keyring's
// interface for its password dialogs takes the password in a plain session of this connection.
bool KeyringSession::unlock() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    QDBusMessage open = QDBusMessage::createMethodCall("org.freedesktop.secrets", "/org/freedesktop/secrets",
                                                       "org.freedesktop.Secret.Service", "OpenSession");
    open.setArguments({QString("plain"), QVariant::fromValue(QDBusVariant(QString()))});
    const QDBusMessage opened = bus.call(open, QDBus::Block, kKeyringStartMs);
    if (opened.type() != QDBusMessage::ReplyMessage || opened.arguments().size() != 2) return false;
    QDBusArgument secret;
    secret.beginStructure();
    secret << opened.arguments()[1].value<QDBusObjectPath>() << QByteArray() << QByteArray(kKeyringPassword)
           << QString("text/plain");
    secret.endStructure();
    QDBusMessage unlock =
        QDBusMessage::createMethodCall("org.freedesktop.secrets", "/org/freedesktop/secrets",
                                       "org.gnome.keyring.InternalUnsupportedGuiltRiddenInterface",
                                       "UnlockWithMasterPassword");
    unlock.setArguments({QVariant::fromValue(QDBusObjectPath(kLoginCollection)), QVariant::fromValue(secret)});
    return bus.call(unlock, QDBus::Block, kKeyringStartMs).type() == QDBusMessage::ReplyMessage;
}

std::optional<std::string> KeyringSession::lookup(const std::string& key) const {
    QByteArray out;
    // QtKeychain's attributes: "server" the service, "user" the key.
    if (!runQuietly("secret-tool", {"lookup", "server", "KVR-QEL", "user", QString::fromStdString(key)}, environment(),
                    &out))
        return std::nullopt;
    return out.toStdString();
}

}  // namespace corvanta::testing
