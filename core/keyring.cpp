#include "core/keyring.h"

#include <qt6keychain/keychain.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QEventLoop>
#include <QTimer>

namespace corvanta::keyring {

namespace {

const char* const kService = "KVR-QEL";
// The bus names of the keyring services QtKeychain speaks to: the Secret Service, KWallet 5 and 4.
const char* const kKeyringNames[] = {"org.freedesktop.secrets", "org.kde.kwalletd5", "org.kde.kwalletd"};

Limits gLimits;

QDBusMessage askBus(const char* method, const QVariantList& arguments) {
    QDBusMessage m = QDBusMessage::createMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                    "org.freedesktop.DBus", method);
    m.setArguments(arguments);
    // The bus itself, not the keyring, answers these: a frozen keyring does not hold them up.
    return QDBusConnection::sessionBus().call(m, QDBus::Block, gLimits.silentMs);
}

// The first keyring service that is running on the session bus; empty when none is.
QString runningKeyring() {
    if (!QDBusConnection::sessionBus().isConnected()) return {};
    for (const char* name : kKeyringNames) {
        const QDBusMessage reply = askBus("NameHasOwner", {QString(name)});
        if (reply.type() == QDBusMessage::ReplyMessage && reply.arguments().value(0).toBool()) return name;
    }
    return {};
}

// Whether a failed call found no keyring service at all, rather than one that failed to answer.
// QtKeychain calls both "other error": a call to a service the bus does not know would have
// started it, so none running after it means none there; one running may still be another than
// the one QtKeychain asked (a KWallet path beside a running GNOME Keyring), which the bus's own
// "unknown service" error tells.
bool noKeyringService(const QString& error) {
    if (runningKeyring().isEmpty()) return true;
    return error.contains("org.freedesktop.DBus.Error.ServiceUnknown") ||
           error.contains("org.freedesktop.DBus.Error.NoServer") ||
           error.contains("was not provided by any .service files");
}

// Starts the job and waits for its answer. A running keyring is pinged beside it: a service that
// does not answer even that is given up after the short limit; one that answers may be showing its
// unlock prompt, and gets the long one. The job deletes itself when it finishes, also after the
// wait was given up, when nothing here listens any more. taken reads the job's data while it waits.
template <class Taken>
Answer runJob(QKeychain::Job* job, Taken taken) {
    job->setAutoDelete(true);
    job->setInsecureFallback(false);  // never a plain file in place of the keyring
    QEventLoop loop;
    bool finished = false;
    QKeychain::Error error = QKeychain::OtherError;
    QString errorText;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&] {
        error = job->error();
        errorText = job->errorString();
        taken();
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(gLimits.promptMs, &loop, &QEventLoop::quit);
    const QString running = runningKeyring();
    if (!running.isEmpty()) {
        const QDBusMessage ping = QDBusMessage::createMethodCall(running, "/", "org.freedesktop.DBus.Peer", "Ping");
        auto* watcher =
            new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(ping, gLimits.silentMs), &loop);
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &loop, [&](QDBusPendingCallWatcher* w) {
            if (w->isError() && (w->error().type() == QDBusError::NoReply || w->error().type() == QDBusError::Timeout))
                loop.quit();
        });
    }
    job->start();
    if (!finished) loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!finished) return Answer::NoAnswer;
    switch (error) {
    case QKeychain::NoError: return Answer::Done;
    case QKeychain::EntryNotFound: return Answer::NoEntry;
    case QKeychain::NoBackendAvailable: return Answer::NoKeyring;
    default: return noKeyringService(errorText) ? Answer::NoKeyring : Answer::NoAnswer;
    }
}

}  // namespace

Reading read(const std::string& key) {
    auto* job = new QKeychain::ReadPasswordJob(kService);
    job->setKey(QString::fromStdString(key));
    Reading reading;
    reading.answer = runJob(job, [&] { reading.value = job->textData().toStdString(); });
    if (reading.answer != Answer::Done) reading.value.clear();
    return reading;
}

Answer write(const std::string& key, const std::string& value) {
    auto* job = new QKeychain::WritePasswordJob(kService);
    job->setKey(QString::fromStdString(key));
    job->setTextData(QString::fromStdString(value));
    const Answer answer = runJob(job, [] {});
    return answer == Answer::NoEntry ? Answer::NoAnswer : answer;
}

void setLimits(const Limits& limits) { gLimits = limits; }

}  // namespace corvanta::keyring
