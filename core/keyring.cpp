#include "core/keyring.h"

#include <qt6keychain/keychain.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace corvanta::keyring {

namespace {

const char* const kService = "KVR-QEL";
const char* const kSecretService = "org.freedesktop.secrets";
const char* const kSecretPath = "/org/freedesktop/secrets";
// The bus names of the keyring services QtKeychain speaks to: the Secret Service, KWallet 5 and 4.
const std::array<const char*, 3> kKeyringNames = {kSecretService, "org.kde.kwalletd5", "org.kde.kwalletd"};

Limits gLimits;

// The one bounded wait of a keyring call: a local event loop that takes no user input, ended by
// the call's answer, by the long limit, or by a bus call that gets no reply within the short one.
// Every bus call goes out asynchronously through it, so that a silent bus or service never holds
// the program, and one that does not answer is given up, never taken for one that is not there.
class Wait {
public:
    Wait() {
        QTimer::singleShot(gLimits.promptMs, &loop_, [this] { end(); });
    }
    Wait(const Wait&) = delete;
    Wait& operator=(const Wait&) = delete;

    // Sends a call on the session bus; answered gets its reply (an error reply too). A call that
    // gets no reply in time gives the whole wait up.
    void ask(const QDBusMessage& call, std::function<void(const QDBusMessage&)> answered) {
        const QDBusPendingCall pending = QDBusConnection::sessionBus().asyncCall(call, gLimits.silentMs);
        auto take = [this, answered = std::move(answered)](const QDBusMessage& reply) {
            if (over_) return;
            const QString silent[] = {QDBusError::errorString(QDBusError::NoReply),
                                      QDBusError::errorString(QDBusError::Timeout)};
            if (reply.type() == QDBusMessage::ErrorMessage && std::ranges::count(silent, reply.errorName()))
                end();
            else answered(reply);
        };
        // With no session bus the call has failed already, and no watcher would tell.
        if (pending.isFinished()) {
            QTimer::singleShot(0, &loop_, [take, reply = pending.reply()] { take(reply); });
            return;
        }
        auto* watcher = new QDBusPendingCallWatcher(pending, &loop_);
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &loop_, [take](QDBusPendingCallWatcher* w) {
            w->deleteLater();
            take(w->reply());
        });
    }
    // What is connected to this lives only as long as the wait.
    QObject* context() { return &loop_; }
    void answer(Answer answer) {
        if (over_) return;
        answer_ = answer;
        end();
    }
    // The answer; NoAnswer when the wait was given up.
    Answer run() {
        if (!over_) loop_.exec(QEventLoop::ExcludeUserInputEvents);
        return answer_.value_or(Answer::NoAnswer);
    }

private:
    void end() {
        if (over_) return;
        over_ = true;
        loop_.quit();
    }
    QEventLoop loop_;
    bool over_ = false;
    std::optional<Answer> answer_;  // none when given up
};

QDBusMessage busCall(const char* method, const QVariantList& arguments) {
    QDBusMessage m = QDBusMessage::createMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                    "org.freedesktop.DBus", method);
    m.setArguments(arguments);
    return m;
}

bool replied(const QDBusMessage& reply) { return reply.type() == QDBusMessage::ReplyMessage; }

// Asks the bus which keyring service runs on it, and gives then the first that does; empty when
// none does, or when there is no session bus at all.
void askRunning(Wait& wait, std::function<void(const QString&)> then) {
    struct Owners {
        std::array<std::optional<bool>, kKeyringNames.size()> owned;
        std::function<void(const QString&)> then;
    };
    auto owners = std::make_shared<Owners>(Owners{{}, std::move(then)});
    for (size_t i = 0; i < kKeyringNames.size(); ++i)
        wait.ask(busCall("NameHasOwner", {QString(kKeyringNames[i])}), [owners, i](const QDBusMessage& reply) {
            owners->owned[i] = replied(reply) && reply.arguments().value(0).toBool();
            for (const auto& owned : owners->owned)
                if (!owned) return;
            for (size_t j = 0; j < kKeyringNames.size(); ++j)
                if (*owners->owned[j]) return owners->then(kKeyringNames[j]);
            owners->then({});
        });
}

// Whether a failed call found no keyring service at all, rather than one that failed to answer.
// QtKeychain calls both "other error": a call to a service the bus does not know would have
// started it, so none running after it means none there; one running may still be another than
// the one QtKeychain asked (a KWallet path beside a running GNOME Keyring), which the bus's own
// "unknown service" error tells.
bool noKeyringService(const QString& error, const QString& running) {
    if (running.isEmpty()) return true;
    return error.contains("org.freedesktop.DBus.Error.ServiceUnknown") ||
           error.contains("org.freedesktop.DBus.Error.NoServer") ||
           error.contains("was not provided by any .service files");
}

QList<QDBusObjectPath> pathsOf(const QVariant& value) {
    const QVariant inner = value.canConvert<QDBusVariant>() ? value.value<QDBusVariant>().variant() : value;
    return qdbus_cast<QList<QDBusObjectPath>>(inner);
}

QDBusMessage propertyCall(const QString& path, const char* interface, const char* property) {
    QDBusMessage m = QDBusMessage::createMethodCall(kSecretService, path, "org.freedesktop.DBus.Properties", "Get");
    m.setArguments({QString(interface), QString(property)});
    return m;
}

// Whether the Secret Service holds no item of the key anywhere. QtKeychain's "not found" is also
// what a locked keyring gives when its unlock prompt is dismissed, so the service itself is asked:
// its search answers unlocked and locked items apart, and a collection that stays locked may hide
// one. Only an item found nowhere, with every collection open, is NoEntry.
void confirmNoEntry(Wait& wait, const QString& key) {
    using Attributes = QMap<QString, QString>;
    static const QMetaType registered = qDBusRegisterMetaType<Attributes>();
    (void)registered;
    QDBusMessage search =
        QDBusMessage::createMethodCall(kSecretService, kSecretPath, "org.freedesktop.Secret.Service", "SearchItems");
    // QtKeychain's attributes: "server" the service, "user" the key.
    search.setArguments({QVariant::fromValue(Attributes{{"server", kService}, {"user", key}})});
    wait.ask(search, [&wait](const QDBusMessage& found) {
        if (!replied(found) || found.arguments().size() != 2 || !pathsOf(found.arguments()[0]).isEmpty() ||
            !pathsOf(found.arguments()[1]).isEmpty())
            return wait.answer(Answer::NoAnswer);
        wait.ask(propertyCall(kSecretPath, "org.freedesktop.Secret.Service", "Collections"),
                 [&wait](const QDBusMessage& listed) {
                     if (!replied(listed)) return wait.answer(Answer::NoAnswer);
                     const QList<QDBusObjectPath> collections = pathsOf(listed.arguments().value(0));
                     if (collections.isEmpty()) return wait.answer(Answer::NoEntry);
                     auto open = std::make_shared<qsizetype>(0);
                     for (const QDBusObjectPath& c : collections)
                         wait.ask(propertyCall(c.path(), "org.freedesktop.Secret.Collection", "Locked"),
                                  [&wait, open, count = collections.size()](const QDBusMessage& locked) {
                                      const QVariant value = locked.arguments().value(0);
                                      if (!replied(locked) || value.value<QDBusVariant>().variant().toBool())
                                          return wait.answer(Answer::NoAnswer);
                                      if (++*open == count) wait.answer(Answer::NoEntry);
                                  });
                 });
    });
}

// Starts the job and waits for its answer. A running keyring is pinged beside it: a service that
// does not answer even that, or a bus that does not tell which service runs, is given up after the
// short limit; one that answers may be showing its unlock prompt, and gets the long one. The job
// deletes itself when it finishes, also after the wait was given up, when nothing here listens any
// more. taken reads the job's data when it finishes; a read's "not found" is confirmed with the
// Secret Service.
template <class Taken>
Answer runJob(QKeychain::Job* job, Taken taken, bool reading) {
    job->setAutoDelete(true);
    job->setInsecureFallback(false);  // never a plain file in place of the keyring
    Wait wait;
    askRunning(wait, [&wait](const QString& running) {
        if (running.isEmpty()) return;
        wait.ask(QDBusMessage::createMethodCall(running, "/", "org.freedesktop.DBus.Peer", "Ping"),
                 [](const QDBusMessage&) {});
    });
    const QString key = job->key();
    QObject::connect(job, &QKeychain::Job::finished, wait.context(), [&wait, job, taken, reading, key] {
        const QKeychain::Error error = job->error();
        const QString errorText = job->errorString();
        taken();
        if (error == QKeychain::NoError) return wait.answer(Answer::Done);
        if (error == QKeychain::NoBackendAvailable) return wait.answer(Answer::NoKeyring);
        // Which service runs is asked after the job: the job's own call may have started one.
        askRunning(wait, [&wait, error, errorText, reading, key](const QString& running) {
            if (error != QKeychain::EntryNotFound)
                return wait.answer(noKeyringService(errorText, running) ? Answer::NoKeyring : Answer::NoAnswer);
            if (!reading) return wait.answer(Answer::NoAnswer);
            if (running != kSecretService) return wait.answer(Answer::NoEntry);  // a wallet's own answer
            confirmNoEntry(wait, key);
        });
    });
    job->start();
    return wait.run();
}

}  // namespace

Reading read(const std::string& key) {
    auto* job = new QKeychain::ReadPasswordJob(kService);
    job->setKey(QString::fromStdString(key));
    Reading reading;
    reading.answer = runJob(job, [&reading, job] { reading.value = job->textData().toStdString(); }, true);
    if (reading.answer != Answer::Done) reading.value.clear();
    return reading;
}

Answer write(const std::string& key, const std::string& value) {
    auto* job = new QKeychain::WritePasswordJob(kService);
    job->setKey(QString::fromStdString(key));
    job->setTextData(QString::fromStdString(value));
    return runJob(job, [] {}, false);
}

void setLimits(const Limits& limits) { gLimits = limits; }

}  // namespace corvanta::keyring
