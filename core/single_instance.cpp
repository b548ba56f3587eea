#include "core/single_instance.h"

#include <fcntl.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <QWidget>

#include "core/app_state.h"
#include "core/error_handler.h"
#include "core/message_service.h"

namespace corvanta {

void (*reachTurnedDown)() = nullptr;

namespace {
constexpr char kRaiseRequest[] = "raise\n";
constexpr int kTitleLimit = 127;  // the old title buffer held 127 characters

// How long a later start tries to reach the running one: that one may have taken the lock and not
// yet be listening.
constexpr int kReachMs = 2000;

QString defaultFolder() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty()) dir = QDir::tempPath();
    return dir;
}

// Qt takes a local socket's name only where it and two ends fit the 108 bytes of the address.
bool fitsSocketAddress(const QString& path) {
    return static_cast<size_t>(QFile::encodeName(path).size()) + 2 <= sizeof(sockaddr_un::sun_path);
}

// Qt's socket error without the name of the function that met it ("QLocalServer::listen: "), and
// the system's words for an error Qt only numbers ("Unknown error 21").
QString socketError(const QString& text) {
    const qsizetype colon = text.indexOf(QStringLiteral(": "));
    const QString error = colon < 0 ? text : text.mid(colon + 2);
    static const QRegularExpression numbered(QStringLiteral("^Unknown error (\\d+)$"));
    const QRegularExpressionMatch number = numbered.match(error);
    return number.hasMatch() ? QString::fromLocal8Bit(std::strerror(number.captured(1).toInt())) : error;
}

void tellGuardNotSetUp(const QString& file, const QString& why, const std::string& forTheStart) {
    MessageService::exclamation(programTitle() + " cannot set up its guard against a second start:\r\n" +
                                file.toStdString() + ": " + why.toStdString() + "\r\n" + forTheStart);
}
}  // namespace

// The path of a file in a folder as a local socket's address takes it: its own where that fits,
// else the same file reached through a descriptor of the folder that this object holds
// (/proc/self/fd/N/name), which fits whatever the folder's length; the file stays where it is,
// with the folder's owner and rights.
class SingleInstance::SocketPath {
public:
    SocketPath(const QString& folder, const QString& name) : path_(QDir(folder).filePath(name)) {
        if (fitsSocketAddress(path_)) return;
        fd_ = ::open(QFile::encodeName(folder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (fd_ < 0) {
            failure_ = QString::fromLocal8Bit(std::strerror(errno));
            return;
        }
        path_ = QStringLiteral("/proc/self/fd/%1/%2").arg(fd_).arg(name);
    }
    ~SocketPath() {
        if (fd_ >= 0) ::close(fd_);
    }
    SocketPath(const SocketPath&) = delete;
    SocketPath& operator=(const SocketPath&) = delete;

    const QString& path() const { return path_; }
    // Why the folder could not be reached; empty where it could.
    const QString& failure() const { return failure_; }

private:
    QString path_;
    QString failure_;
    int fd_ = -1;
};

SingleInstance::SingleInstance(std::string name, QString folder)
    : name_(std::move(name)), folder_(folder.isEmpty() ? defaultFolder() : std::move(folder)) {}

SingleInstance::~SingleInstance() { EndApp(); }

QString SingleInstance::socketFile() const { return QDir(folder_).filePath(QString::fromStdString(name_) + ".sock"); }

bool SingleInstance::WeAreAlone() {
    if (holds()) return true;
    const QString lockFile = QDir(folder_).filePath(QString::fromStdString(name_) + ".lock");
    auto lock = std::make_unique<QLockFile>(lockFile);
    lock->setStaleLockTime(0);  // a lock of a process that has died is taken over; none expires by age
    errno = 0;
    if (!lock->tryLock(0)) {
        const int made = errno;  // the lock file's own making, where it failed
        if (lock->error() == QLockFile::LockFailedError) return false;  // another start holds it
        // The lock could not be made at all: nothing tells a later start of this one.
        tellGuardNotSetUp(lockFile, made ? QString::fromLocal8Bit(std::strerror(made)) : QStringLiteral("the lock file could not be made"),
                          "This start goes on; a later start of " + programTitle() + " may run beside it.");
        return true;
    }
    lock_ = std::move(lock);

    socket_ = std::make_unique<SocketPath>(folder_, QString::fromStdString(name_) + ".sock");
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);  // only this user's later starts may ask
    QString failure = socket_->failure();
    if (failure.isEmpty()) {
        QLocalServer::removeServer(socket_->path());
        if (server_->listen(socket_->path()))
            connect(server_.get(), &QLocalServer::newConnection, this, &SingleInstance::onRequest);
        else
            failure = socketError(server_->errorString());
    }
    if (!failure.isEmpty())
        tellGuardNotSetUp(socketFile(), failure,
                          "This start goes on; while it runs, a later start of " + programTitle() +
                              " cannot bring its window to the front, says so and ends.");
    return true;
}

bool SingleInstance::holds() const { return lock_ && lock_->isLocked(); }

bool SingleInstance::SetFocusToApplication() {
    reachFailure_.clear();
    const SocketPath path(folder_, QString::fromStdString(name_) + ".sock");
    if (!path.failure().isEmpty()) {
        reachFailure_ = path.failure();
        return false;
    }
    QLocalSocket socket;
    const QDeadlineTimer deadline(kReachMs);
    for (;;) {
        socket.connectToServer(path.path());
        if (socket.waitForConnected(static_cast<int>(deadline.remainingTime()))) break;
        const auto error = socket.error();
        if (reachTurnedDown) reachTurnedDown();
        const bool notListening =
            error == QLocalSocket::ServerNotFoundError || error == QLocalSocket::ConnectionRefusedError;
        if (!notListening || deadline.hasExpired()) {
            reachFailure_ = socketError(socket.errorString());
            return false;
        }
        QThread::msleep(20);
    }
    socket.write(kRaiseRequest);
    const bool sent = socket.waitForBytesWritten(kReachMs);
    if (!sent) reachFailure_ = socketError(socket.errorString());
    socket.disconnectFromServer();
    return sent;
}

void SingleInstance::onRequest() {
    while (QLocalSocket* peer = server_->nextPendingConnection()) {
        connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
        connect(peer, &QLocalSocket::readyRead, this, [this, peer] {
            // The only request understood; anything else is dropped.
            if (peer->bytesAvailable() < static_cast<qint64>(sizeof(kRaiseRequest) - 1)) return;
            const QByteArray request = peer->read(sizeof(kRaiseRequest) - 1);
            peer->disconnectFromServer();
            if (request != kRaiseRequest) return;
            trap("Utilities", "SetFocusToApplication", [this] {
                if (QWidget* w = Utilities::FindWindowWild(programTitle(), false)) {
                    w->raise();
                    w->activateWindow();
                    emit raised(w);
                }
            });
        });
    }
}

void SingleInstance::EndApp() {
    if (server_) {
        server_->close();
        server_.reset();
    }
    socket_.reset();  // after the server, which removes its file through the path
    if (lock_) {
        lock_->unlock();
        lock_.reset();
    }
}

std::string applicationMutexName() { return programTitle() + "-" + versionDotted() + "_APPLICATION_MUTEX"; }

namespace {
// The guards this process holds, by name; the old module kept the mutex handle until EndApp.
std::map<std::string, std::unique_ptr<SingleInstance>>& guards() {
    static std::map<std::string, std::unique_ptr<SingleInstance>> held;
    return held;
}
SingleInstance& guardFor(const std::string& name) {
    auto& g = guards()[name];
    if (!g) g = std::make_unique<SingleInstance>(name);
    return *g;
}
}  // namespace

SingleInstance& applicationInstance() { return guardFor(applicationMutexName()); }

namespace Utilities {

bool IsAppInstance() {
    bool another = false;
    trap("Utilities", "IsAppInstance", [&] { another = !WeAreAlone(applicationMutexName()); });
    return another;
}

bool WeAreAlone(const std::string& mutexName) {
    bool alone = false;
    trap("Utilities", "WeAreAlone", [&] { alone = guardFor(mutexName).WeAreAlone(); });
    return alone;
}

void SetFocusToApplication() {
    trap("Utilities", "SetFocusToApplication", [] {
        SingleInstance& guard = applicationInstance();
        if (guard.SetFocusToApplication()) return;
        MessageService::exclamation(programTitle() + " is running already, but its window could not be brought to the front:\r\n" +
                                    guard.socketFile().toStdString() + ": " + guard.reachFailure().toStdString() +
                                    "\r\nSwitch to it yourself; this start ends.");
    });
}

void EndApp() {
    trap("Utilities", "EndApp", [] {
        for (auto& [name, guard] : guards()) guard->EndApp();
    });
}

bool Like(const QString& text, const QString& pattern) {
    QString rx;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == '*') {
            rx += ".*";
        } else if (c == '?') {
            rx += '.';
        } else if (c == '#') {
            rx += "[0-9]";
        } else if (c == '[') {
            const qsizetype close = pattern.indexOf(']', i + 1);
            if (close < 0) return false;  // the old Like raised an error for an open list
            QString list = pattern.mid(i + 1, close - i - 1);
            QString cls = "[";
            if (list.startsWith('!')) {
                cls += '^';
                list.remove(0, 1);
            }
            for (const QChar lc : list) cls += (lc == '-') ? QString("-") : QRegularExpression::escape(QString(lc));
            rx += list.isEmpty() ? QString("(?!)") : cls + "]";
            i = close;
        } else {
            rx += QRegularExpression::escape(QString(c));
        }
    }
    const QRegularExpression re(QRegularExpression::anchoredPattern(rx),
                                QRegularExpression::DotMatchesEverythingOption);
    return re.match(text).hasMatch();
}

QWidget* FindWindowWild(const std::string& pattern, bool caseSensitive) {
    QWidget* found = nullptr;
    trap("Utilities", "FindWindowWild", [&] {
        QString p = QString::fromStdString(pattern);
        if (!caseSensitive) p = p.toUpper();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || w->parentWidget()) continue;
            QString title = w->windowTitle().left(kTitleLimit);
            if (title.isEmpty()) continue;
            if (!caseSensitive) title = title.toUpper();
            if (Like(title, p)) {
                found = w;
                return;
            }
        }
    });
    return found;
}

}  // namespace Utilities

}  // namespace corvanta
