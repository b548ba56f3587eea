#include "support/keyring_session.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QThread>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstring>
#include <functional>
#include <map>

#include <gtest/gtest.h>

#include "support/child_start.h"
#include "support/watchdog.h"

namespace corvanta::testing {

namespace {
constexpr int kKeyringStartMs = 15000;
// A non-empty password on the daemon's standard input makes and unlocks the login keyring with no
// prompt; an empty one would ask for a prompter.
const char* const kKeyringPassword = "keyring-test-password";
const char* const kWalletName = "org.kde.kwalletd";
const char* const kWalletPath = "/modules/kwalletd";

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

// A daemon of the session leads a process group of its own, and a test process that is killed
// takes it with it. In the test's own group a frozen daemon would not stay frozen: when the
// runner or shell that links that group to the rest of the session ends while the tests go on,
// the kernel sends SIGHUP and SIGCONT to the group's stopped members, and GNOME Keyring quits on
// SIGHUP (dbus-daemon runs on, stopped no more). The daemon's own group is linked by the test
// process, its parent, and left so only when the test process ends. A daemon whose test process
// dies is killed: a frozen one would keep a SIGTERM pending until it goes on again, which it
// never does where its orphaned group is not sent SIGCONT (an init that reaps children in the
// test's session keeps the group linked), and would stay behind.
void startAsDaemonOfThisProcess(QProcess& p, const QString& program, const QStringList& arguments) {
    startChild(p, {.ownGroup = true, .deathSignal = SIGKILL}, program, arguments);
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

// A KDE 4 wallet as QtKeychain speaks to it, holding what it is given: its one wallet opens at
// once, and an entry it does not hold is of the type "unknown", its "no entry".
class KeyringSession::Wallet : public QDBusVirtualObject {
public:
    explicit Wallet(const QByteArray& address)
        : bus_(QDBusConnection::connectToBus(QString::fromLocal8Bit(address), "corvanta-test-wallet")) {
        started_ = bus_.isConnected() && bus_.registerVirtualObject(kWalletPath, this) &&
                   bus_.registerService(kWalletName);
    }
    ~Wallet() override {
        bus_.unregisterService(kWalletName);
        bus_.unregisterObject(kWalletPath);
        QDBusConnection::disconnectFromBus("corvanta-test-wallet");
    }
    bool started() const { return started_; }
    std::optional<std::string> entry(const std::string& key) const {
        QMutexLocker lock(&mutex_);
        const auto it = entries_.find({"KVR-QEL", QString::fromStdString(key)});
        if (it == entries_.end()) return std::nullopt;
        return it->second.toStdString();
    }

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& call, const QDBusConnection& connection) override {
        if (call.interface() != "org.kde.KWallet") return false;
        const QVariantList a = call.arguments();
        const QString method = call.member();
        QMutexLocker lock(&mutex_);
        QDBusMessage reply;
        // The calls' arguments: a wallet handle, then the folder (QtKeychain's service) and the key.
        if (method == "networkWallet") reply = call.createReply(QString("kdewallet"));
        else if (method == "open") reply = call.createReply(1);
        else if (method == "entryType" && a.size() >= 3)
            reply = call.createReply(entries_.count({a[1].toString(), a[2].toString()}) ? 1 : 0);  // password, unknown
        else if (method == "readPassword" && a.size() >= 3)
            reply = call.createReply(entries_[{a[1].toString(), a[2].toString()}]);
        else if (method == "writePassword" && a.size() >= 4) {
            entries_[{a[1].toString(), a[2].toString()}] = a[3].toString();
            reply = call.createReply(0);
        } else reply = call.createErrorReply(QDBusError::UnknownMethod, "the test wallet has no " + method);
        connection.send(reply);
        return true;
    }

private:
    QDBusConnection bus_;
    bool started_ = false;
    mutable QMutex mutex_;
    std::map<std::pair<QString, QString>, QString> entries_;
};

// GNOME Keyring's prompter as the keyring reaches it: asked to begin a prompt, it counts it, has
// the login collection unlocked when told to (on the test's main thread, where the session's own
// calls go) and then refuses the prompt, which the keyring takes for one the user dismissed.
class KeyringSession::Prompter : public QDBusVirtualObject {
public:
    Prompter(const QByteArray& address, std::function<void()> unlock)
        : bus_(QDBusConnection::connectToBus(QString::fromLocal8Bit(address), "corvanta-test-prompter")),
          unlock_(std::move(unlock)) {
        started_ = bus_.isConnected() && bus_.registerVirtualObject(kPrompterPath, this) &&
                   bus_.registerService(kPrompterName);
    }
    ~Prompter() override {
        bus_.unregisterService(kPrompterName);
        bus_.unregisterObject(kPrompterPath);
        QDBusConnection::disconnectFromBus("corvanta-test-prompter");
    }
    bool started() const { return started_; }
    int prompts() const { return prompts_; }

    QString introspect(const QString&) const override { return {}; }
    // Called on the bus library's own thread: the unlock waits for the keyring, so it is made on
    // the main thread, whose event loop runs while the program waits for the keyring.
    bool handleMessage(const QDBusMessage& call, const QDBusConnection& connection) override {
        if (call.interface() != "org.gnome.keyring.internal.Prompter") return false;
        if (call.member() != "BeginPrompting") {
            connection.send(call.createErrorReply(QDBusError::Failed, "the test prompter shows nothing"));
            return true;
        }
        ++prompts_;
        QMetaObject::invokeMethod(
            &mainThread_,
            [this, call, connection] {
                if (unlock_) unlock_();
                connection.send(call.createErrorReply(QDBusError::Failed, "the test prompter's prompt is dismissed"));
            },
            Qt::QueuedConnection);
        return true;
    }

private:
    static constexpr const char* kPrompterName = "org.gnome.keyring.SystemPrompter";
    static constexpr const char* kPrompterPath = "/org/gnome/keyring/Prompter";
    QDBusConnection bus_;
    std::function<void()> unlock_;
    QObject mainThread_;  // made on the main thread: what is posted to it runs there, while it lives
    bool started_ = false;
    std::atomic<int> prompts_ = 0;
};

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
    prompter_.reset();
    wallet_.reset();
    stop(keyring_);
    stop(bus_);
    if (startError_.empty()) qputenv("DBUS_SESSION_BUS_ADDRESS", previousAddress_);
}

QProcessEnvironment KeyringSession::environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString home = QString::fromStdString(home_.path());
    env.insert("HOME", home);
    env.insert("XDG_DATA_HOME", home + "/.local/share");
    env.insert("XDG_CONFIG_HOME", home + "/.config");
    env.insert("XDG_CACHE_HOME", home + "/.cache");
    env.insert("XDG_RUNTIME_DIR", home + "/run");
    // The keyring's prompter, started by the bus, finds no display: a prompt ends as dismissed.
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    if (!address_.isEmpty()) env.insert("DBUS_SESSION_BUS_ADDRESS", QString::fromLocal8Bit(address_));
    return env;
}

bool KeyringSession::start(Service service) {
    WaitingFor waiting("the test session's bus and keyring to start");
    QDir home(QString::fromStdString(home_.path()));
    if (!home.mkpath("run") || !QFile::setPermissions(home.filePath("run"), QFileDevice::ReadOwner |
                                                                              QFileDevice::WriteOwner |
                                                                              QFileDevice::ExeOwner)) {
        startError_ = "cannot make the test home's runtime folder";
        return false;
    }
    // The bus looks for the services it starts in the test home first (its data folder).
    if (service == Service::StartHangs) {
        const QString services = home.filePath(".local/share/dbus-1/services");
        QFile file(services + "/org.freedesktop.secrets.service");
        if (!home.mkpath(services) || !file.open(QIODevice::WriteOnly)) {
            startError_ = "cannot write the test bus's service file";
            return false;
        }
        file.write("[D-BUS Service]\nName=org.freedesktop.secrets\n"
                   "Exec=/bin/sh -c 'exec dbus-monitor --address \"$DBUS_STARTER_ADDRESS\"'\n");
    }
    // The bus in the foreground, so that it ends with this object.
    bus_.setProcessEnvironment(environment());
    startAsDaemonOfThisProcess(bus_, "dbus-daemon",
                               {"--session", "--nofork", "--nosyslog", "--address=unix:path=" + home.filePath("run/bus"),
                                "--print-address=1"});
    QDeadlineTimer deadline(kKeyringStartMs);
    while (!bus_.canReadLine() && bus_.waitForReadyRead(int(deadline.remainingTime()))) {}
    address_ = bus_.readLine().trimmed();
    if (address_.isEmpty()) {
        startError_ = "dbus-daemon did not start (is dbus-daemon installed?): " + bus_.readAllStandardError().toStdString();
        return false;
    }
    const bool kde = service == Service::NoWallet || service == Service::Wallet ||
                     service == Service::WalletBesideGnomeKeyring;
    if (kde) {
        qputenv("XDG_CURRENT_DESKTOP", "KDE");
        qputenv("KDE_SESSION_VERSION", "4");
        // Whatever a fallback would write lands in the test home, never the user's.
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            qputenv(name, environment().value(name).toLocal8Bit());
    }
    if (service == Service::Wallet || service == Service::WalletBesideGnomeKeyring) {
        wallet_ = std::make_unique<Wallet>(address_);
        if (!wallet_->started()) {
            startError_ = "the test wallet did not take its name on the test bus";
            return false;
        }
    }
    if (service == Service::NoWallet || service == Service::Wallet || service == Service::StartHangs) return true;
    keyring_.setProcessEnvironment(environment());
    // With no password to unlock it, the daemon makes no login collection.
    const bool login = service != Service::NoCollection;
    startAsDaemonOfThisProcess(keyring_, "gnome-keyring-daemon",
                               login ? QStringList{"--foreground", "--unlock", "--components=secrets"}
                                     : QStringList{"--foreground", "--components=secrets"});
    if (!keyring_.waitForStarted(kKeyringStartMs)) {
        startError_ = "gnome-keyring-daemon did not start (is gnome-keyring installed?)";
        return false;
    }
    if (login) {
        keyring_.write(kKeyringPassword);
        keyring_.waitForBytesWritten(kKeyringStartMs);  // QProcess writes only from an event loop or a wait
    }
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
// How a daemon of the session ended, and the last lines it wrote to its error output.
std::string howItEnded(QProcess& p) {
    std::string how;
    if (p.error() == QProcess::FailedToStart) how = "it did not start";
    else if (p.exitStatus() == QProcess::CrashExit)
        how = "it was ended by signal " + std::to_string(p.exitCode()) + " (" + ::strsignal(p.exitCode()) + ")";
    else how = "it exited with code " + std::to_string(p.exitCode());
    const QList<QByteArray> lines = p.readAllStandardError().trimmed().split('\n');
    const qsizetype from = std::max<qsizetype>(0, lines.size() - 20);
    std::string last;
    for (qsizetype i = from; i < lines.size(); ++i) last += "\n  " + lines[i].toStdString();
    return how + "; its last error output:" + (last == "\n  " ? std::string(" none") : last);
}

// Signals a daemon of the session only while it runs: the process id of one that has ended is 0,
// and a signal to 0 goes to the whole process group, the test runner with it.
bool signalDaemon(QProcess& p, int signal, const char* what) {
    const qint64 pid = p.processId();
    if (p.state() != QProcess::Running || pid <= 0) {
        ADD_FAILURE() << what << " is not running: " << howItEnded(p);
        return false;
    }
    ::kill(pid_t(pid), signal);
    return true;
}

// A stop reaches a daemon's threads one at a time: until the last of them has stopped, the
// keyring's bus thread still answers a ping (GDBus answers those itself, beside the main loop
// that the stop has frozen already). A daemon is stopped once every thread of it is.
bool allThreadsStopped(qint64 pid) {
    const QString tasks = QString("/proc/%1/task").arg(pid);
    const QStringList threads = QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& thread : threads) {
        QFile stat(tasks + "/" + thread + "/stat");
        if (!stat.open(QIODevice::ReadOnly)) continue;  // a thread that has ended
        const QByteArray line = stat.readAll();
        // "pid (name) state ...": the name may hold spaces and parentheses.
        const qsizetype end = line.lastIndexOf(')');
        if (end < 0 || end + 2 >= line.size() || line[end + 2] != 'T') return false;
    }
    return !threads.isEmpty();
}

void stopDaemon(QProcess& p, const char* what) {
    WaitingFor waiting(std::string(what) + " to stop");
    if (!signalDaemon(p, SIGSTOP, what)) return;
    for (QDeadlineTimer deadline(kKeyringStartMs); !allThreadsStopped(p.processId()); QThread::usleep(200)) {
        if (deadline.hasExpired()) {
            ADD_FAILURE() << what << " did not stop";
            return;
        }
    }
}
}  // namespace

void KeyringSession::freeze() { stopDaemon(keyring_, "the keyring daemon"); }
void KeyringSession::thaw() { signalDaemon(keyring_, SIGCONT, "the keyring daemon"); }
void KeyringSession::stopBus() { stopDaemon(bus_, "the session bus"); }
void KeyringSession::continueBus() { signalDaemon(bus_, SIGCONT, "the session bus"); }

// The daemon makes the login collection a moment after it starts: locked once the reply names it.
bool KeyringSession::lock(const std::string& collection) {
    WaitingFor waiting("the keyring to lock " + collection);
    const QStringList lock{"--session", "--print-reply", "--dest=org.freedesktop.secrets", "/org/freedesktop/secrets",
                           "org.freedesktop.Secret.Service.Lock",
                           "array:objpath:" + QString::fromStdString(collection)};
    for (QDeadlineTimer deadline(kKeyringStartMs); !deadline.hasExpired(); QThread::msleep(50)) {
        QByteArray reply;
        if (runQuietly("dbus-send", lock, environment(), &reply) && reply.contains(collection.c_str())) return true;
    }
    return false;
}

namespace {
// A plain session of this connection with the keyring, for the calls that take a password: its
// path, empty when the keyring did not open one.
QDBusObjectPath openPlainSession(QDBusConnection& bus) {
    QDBusMessage open = QDBusMessage::createMethodCall("org.freedesktop.secrets", "/org/freedesktop/secrets",
                                                       "org.freedesktop.Secret.Service", "OpenSession");
    open.setArguments({QString("plain"), QVariant::fromValue(QDBusVariant(QString()))});
    const QDBusMessage opened = bus.call(open, QDBus::Block, kKeyringStartMs);
    if (opened.type() != QDBusMessage::ReplyMessage || opened.arguments().size() != 2) return {};
    return opened.arguments()[1].value<QDBusObjectPath>();
}

QDBusArgument plainSecret(const QDBusObjectPath& session, const QByteArray& password) {
    QDBusArgument secret;
    secret.beginStructure();
    secret << session << QByteArray() << password << QString("text/plain");
    secret.endStructure();
    return secret;
}

// GNOME Keyring's interface for its own password dialogs: it takes a password with no prompt.
QDBusMessage keyringCall(const char* method, const QVariantList& arguments) {
    QDBusMessage m =
        QDBusMessage::createMethodCall("org.freedesktop.secrets", "/org/freedesktop/secrets",
                                       "org.gnome.keyring.InternalUnsupportedGuiltRiddenInterface", method);
    m.setArguments(arguments);
    return m;
}
}  // namespace

std::string KeyringSession::addCollection(const std::string& name, const std::string& password) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    const QDBusObjectPath session = openPlainSession(bus);
    if (session.path().isEmpty()) return {};
    const QVariantMap properties{{"org.freedesktop.Secret.Collection.Label", QString::fromStdString(name)}};
    const QDBusMessage made =
        bus.call(keyringCall("CreateWithMasterPassword",
                             {properties, QVariant::fromValue(plainSecret(session, QByteArray::fromStdString(password)))}),
                 QDBus::Block, kKeyringStartMs);
    if (made.type() != QDBusMessage::ReplyMessage || made.arguments().isEmpty()) return {};
    return made.arguments()[0].value<QDBusObjectPath>().path().toStdString();
}

bool KeyringSession::setDefault(const std::string& collection) {
    QDBusMessage alias = QDBusMessage::createMethodCall("org.freedesktop.secrets", "/org/freedesktop/secrets",
                                                        "org.freedesktop.Secret.Service", "SetAlias");
    alias.setArguments({QString("default"), QVariant::fromValue(QDBusObjectPath(QString::fromStdString(collection)))});
    return QDBusConnection::sessionBus().call(alias, QDBus::Block, kKeyringStartMs).type() ==
           QDBusMessage::ReplyMessage;
}

std::optional<std::string> KeyringSession::walletEntry(const std::string& key) const {
    return wallet_ ? wallet_->entry(key) : std::nullopt;
}

// The Secret Service's own Unlock asks a prompter, which this session has none of: GNOME Keyring's
// interface for its password dialogs takes the password in a plain session of this connection.
bool KeyringSession::unlock() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    const QDBusObjectPath session = openPlainSession(bus);
    if (session.path().isEmpty()) return false;
    const QDBusMessage unlock =
        keyringCall("UnlockWithMasterPassword", {QVariant::fromValue(QDBusObjectPath(kLoginCollection)),
                                                 QVariant::fromValue(plainSecret(session, kKeyringPassword))});
    return bus.call(unlock, QDBus::Block, kKeyringStartMs).type() == QDBusMessage::ReplyMessage;
}

bool KeyringSession::unlockAtPrompts() {
    prompter_ = std::make_unique<Prompter>(address_, [this] { EXPECT_TRUE(unlock()); });
    return prompter_->started();
}

bool KeyringSession::dismissPrompts() {
    prompter_ = std::make_unique<Prompter>(address_, nullptr);
    return prompter_->started();
}

int KeyringSession::prompts() const { return prompter_ ? prompter_->prompts() : 0; }

std::optional<std::string> KeyringSession::lookup(const std::string& key) const {
    QByteArray out;
    // QtKeychain's attributes: "server" the service, "user" the key.
    if (!runQuietly("secret-tool", {"lookup", "server", "KVR-QEL", "user", QString::fromStdString(key)}, environment(),
                    &out))
        return std::nullopt;
    return out.toStdString();
}

}  // namespace corvanta::testing
