#include "core/single_instance.h"

#include <map>

#include <QApplication>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QWidget>

#include "core/app_state.h"
#include "core/error_handler.h"

namespace corvanta {

namespace {
constexpr char kRaiseRequest[] = "raise\n";
constexpr int kTitleLimit = 127;  // the old title buffer held 127 characters

QString defaultFolder() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty()) dir = QDir::tempPath();
    return dir;
}
}  // namespace

SingleInstance::SingleInstance(std::string name, QString folder)
    : name_(std::move(name)), folder_(folder.isEmpty() ? defaultFolder() : std::move(folder)) {}

SingleInstance::~SingleInstance() { EndApp(); }

bool SingleInstance::WeAreAlone() {
    if (holds()) return true;
    const QString base = QDir(folder_).filePath(QString::fromStdString(name_));
    auto lock = std::make_unique<QLockFile>(base + ".lock");
    lock->setStaleLockTime(0);  // a lock of a process that has died is taken over; none expires by age
    if (!lock->tryLock(0)) return false;
    lock_ = std::move(lock);

    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);  // only this user's later starts may ask
    QLocalServer::removeServer(base + ".sock");
    if (server_->listen(base + ".sock"))
        connect(server_.get(), &QLocalServer::newConnection, this, &SingleInstance::onRequest);
    return true;
}

bool SingleInstance::holds() const { return lock_ && lock_->isLocked(); }

bool SingleInstance::SetFocusToApplication() {
    QLocalSocket socket;
    socket.connectToServer(QDir(folder_).filePath(QString::fromStdString(name_) + ".sock"));
    if (!socket.waitForConnected(1000)) return false;
    socket.write(kRaiseRequest);
    const bool sent = socket.waitForBytesWritten(1000);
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
    trap("Utilities", "SetFocusToApplication", [] { applicationInstance().SetFocusToApplication(); });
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
