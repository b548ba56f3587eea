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
const char* const kWallet5 = "org.kde.kwalletd5";
const char* const kWallet4 = "org.kde.kwalletd";
// The bus names of the keyring services QtKeychain speaks to: the Secret Service, KWallet 5 and 4.
const std::array<const char*, 3> kKeyringNames = {kSecretService, kWallet5, kWallet4};

Limits gLimits;

// A bus signal handed to a function: the bus connects signals to slots only.
class BusSignal : public QObject {
    Q_OBJECT
public:
    BusSignal(std::function<void(const QDBusMessage&)> taken, QObject* parent)
        : QObject(parent), taken_(std::move(taken)) {}
public slots:
    void take(const QDBusMessage& signal) { taken_(signal); }

private:
    std::function<void(const QDBusMessage&)> taken_;
};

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
    // Takes a signal of the Secret Service while the wait lasts.
    void listen(const QString& path, const char* interface, const char* name,
                std::function<void(const QDBusMessage&)> taken) {
        auto* signal = new BusSignal(
            [this, taken = std::move(taken)](const QDBusMessage& m) {
                if (!over_) taken(m);
            },
            &loop_);
        // No sender named: naming one would make the connection ask the bus for its owner, and wait.
        QDBusConnection::sessionBus().connect(QString(), path, interface, name, signal,
                                              SLOT(take(QDBusMessage)));
    }
    // Runs then after a time, unless the wait is over by then.
    void after(int ms, std::function<void()> then) {
        QTimer::singleShot(ms, &loop_, [this, then = std::move(then)] {
            if (!over_) then();
        });
    }
    void giveUp() { end(); }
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

// Which keyring services run on the bus.
struct Running {
    std::array<bool, kKeyringNames.size()> owned{};
    bool any() const { return std::ranges::count(owned, true) > 0; }
    bool has(const char* name) const {
        for (size_t i = 0; i < kKeyringNames.size(); ++i)
            if (owned[i] && QLatin1StringView(kKeyringNames[i]) == QLatin1StringView(name)) return true;
        return false;
    }
    QString first() const {
        for (size_t i = 0; i < kKeyringNames.size(); ++i)
            if (owned[i]) return kKeyringNames[i];
        return {};
    }
};

// Asks the bus which keyring services run on it; none when there is no session bus at all.
void askRunning(Wait& wait, std::function<void(const Running&)> then) {
    struct Owners {
        std::array<std::optional<bool>, kKeyringNames.size()> owned;
        std::function<void(const Running&)> then;
    };
    auto owners = std::make_shared<Owners>(Owners{{}, std::move(then)});
    for (size_t i = 0; i < kKeyringNames.size(); ++i)
        wait.ask(busCall("NameHasOwner", {QString(kKeyringNames[i])}), [owners, i](const QDBusMessage& reply) {
            owners->owned[i] = replied(reply) && reply.arguments().value(0).toBool();
            Running running;
            for (size_t j = 0; j < kKeyringNames.size(); ++j) {
                if (!owners->owned[j]) return;
                running.owned[j] = *owners->owned[j];
            }
            owners->then(running);
        });
}

// The KDE version of the desktop, as QtKeychain (0.13, the one built against) reads it from the
// desktop's variables; 0 for any other desktop.
int kdeDesktop() {
    auto version = [] {
        const QByteArray v = qgetenv("KDE_SESSION_VERSION");
        return v == "4" ? 4 : v == "5" ? 5 : 0;
    };
    const QByteArray current = qgetenv("XDG_CURRENT_DESKTOP");
    if (current == "KDE") return version();
    if (current == "GNOME" || current == "Unity" || current == "XFCE") return 0;
    const QByteArray session = qgetenv("DESKTOP_SESSION");
    if (session == "kde") return version();
    if (session == "kde4") return 4;
    if (session == "gnome" || session.contains("xfce") || session == "xubuntu") return 0;
    if (!qgetenv("GNOME_DESKTOP_SESSION_ID").isEmpty()) return 0;
    if (!qgetenv("KDE_FULL_SESSION").isEmpty()) return version();
    return 0;
}

// The wallet QtKeychain speaks to in place of the Secret Service, as it chooses: KDE 4's always on
// a KDE 4 desktop, KDE 5's on a KDE 5 desktop where it runs; none elsewhere. Its own answers are
// the keyring's, whatever other service runs beside it.
const char* walletInUse(const Running& running) {
    switch (kdeDesktop()) {
    case 4: return kWallet4;
    case 5: return running.has(kWallet5) ? kWallet5 : nullptr;
    default: return nullptr;
    }
}

// Whether a failed call found no keyring service at all, rather than one that failed to answer.
// QtKeychain calls both "other error": a call to a service the bus does not know would have
// started it, so none running after it means none there; one running may still be another than
// the one QtKeychain asked (a KWallet path beside a running GNOME Keyring), which the bus's own
// "unknown service" error tells.
bool noKeyringService(const QString& error, const Running& running) {
    if (!running.any()) return true;
    return error.contains("org.freedesktop.DBus.Error.ServiceUnknown") ||
           error.contains("org.freedesktop.DBus.Error.NoServer") ||
           error.contains("was not provided by any .service files");
}

QList<QDBusObjectPath> pathsOf(const QVariant& value) {
    const QVariant inner = value.canConvert<QDBusVariant>() ? value.value<QDBusVariant>().variant() : value;
    return qdbus_cast<QList<QDBusObjectPath>>(inner);
}

QDBusMessage secretCall(const QString& path, const char* interface, const char* method, const QVariantList& arguments) {
    QDBusMessage m = QDBusMessage::createMethodCall(kSecretService, path, interface, method);
    m.setArguments(arguments);
    return m;
}

const char* const kServiceInterface = "org.freedesktop.Secret.Service";

// The Secret Service's search for the key: the items it finds in open collections, and in locked
// ones (which it lists too). A search that gets no answer gives the wait up as unanswered.
void search(Wait& wait, const QString& key,
            std::function<void(const QList<QDBusObjectPath>& open, const QList<QDBusObjectPath>& locked)> then) {
    using Attributes = QMap<QString, QString>;
    static const QMetaType registered = qDBusRegisterMetaType<Attributes>();
    (void)registered;
    // QtKeychain's attributes: "server" the service, "user" the key.
    const QDBusMessage call = secretCall(kSecretPath, kServiceInterface, "SearchItems",
                                         {QVariant::fromValue(Attributes{{"server", kService}, {"user", key}})});
    wait.ask(call, [&wait, then = std::move(then)](const QDBusMessage& found) {
        if (!replied(found) || found.arguments().size() != 2) return wait.answer(Answer::NoAnswer);
        then(pathsOf(found.arguments()[0]), pathsOf(found.arguments()[1]));
    });
}

// The collection QtKeychain writes to, the one behind the "default" alias (empty when there is
// none), and whether it is locked.
void askDefaultCollection(Wait& wait, std::function<void(const QString& path, bool locked)> then) {
    wait.ask(secretCall(kSecretPath, kServiceInterface, "ReadAlias", {QString("default")}),
             [&wait, then = std::move(then)](const QDBusMessage& alias) {
                 if (!replied(alias)) return wait.answer(Answer::NoAnswer);
                 const QString path = alias.arguments().value(0).value<QDBusObjectPath>().path();
                 if (path.isEmpty() || path == "/") return then({}, false);
                 QDBusMessage get = secretCall(path, "org.freedesktop.DBus.Properties", "Get",
                                               {QString("org.freedesktop.Secret.Collection"), QString("Locked")});
                 wait.ask(get, [&wait, then, path](const QDBusMessage& locked) {
                     if (!replied(locked)) return wait.answer(Answer::NoAnswer);
                     then(path, locked.arguments().value(0).value<QDBusVariant>().variant().toBool());
                 });
             });
}

// Asks the Secret Service to unlock the collection, through its prompt when it shows one (the
// user's answer to it comes within the long wait); then tells whether it is open now. A prompt
// dismissed leaves it locked.
void unlock(Wait& wait, const QString& collection, std::function<void(bool open)> then) {
    const QDBusObjectPath path(collection);
    wait.ask(secretCall(kSecretPath, kServiceInterface, "Unlock", {QVariant::fromValue(QList<QDBusObjectPath>{path})}),
             [&wait, path, then = std::move(then)](const QDBusMessage& reply) {
                 if (!replied(reply) || reply.arguments().size() != 2) return wait.answer(Answer::NoAnswer);
                 const QString prompt = reply.arguments()[1].value<QDBusObjectPath>().path();
                 if (prompt.isEmpty() || prompt == "/") return then(pathsOf(reply.arguments()[0]).contains(path));
                 const char* const promptInterface = "org.freedesktop.Secret.Prompt";
                 wait.listen(prompt, promptInterface, "Completed", [then](const QDBusMessage& completed) {
                     then(!completed.arguments().value(0).toBool());  // its first argument: dismissed
                 });
                 // The window the prompt belongs to is not named: the desktop places it.
                 const QDBusMessage show = secretCall(prompt, promptInterface, "Prompt", {QString()});
                 wait.ask(show, [&wait](const QDBusMessage& shown) {
                     if (!replied(shown)) wait.answer(Answer::NoAnswer);
                 });
             });
}

// Reads the key once more within the wait, when the Secret Service's search has found its entry
// open after QtKeychain's read did not (a keyring unlocked right after its prompt was dismissed):
// the value when that read gives it, else what the keyring holds stays unknown.
void readAgain(Wait& wait, const QString& key, std::string& value) {
    auto* job = new QKeychain::ReadPasswordJob(kService);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(key);
    QObject::connect(job, &QKeychain::Job::finished, wait.context(), [&wait, &value, job] {
        if (job->error() != QKeychain::NoError) return wait.answer(Answer::NoAnswer);
        value = job->textData().toStdString();
        wait.answer(Answer::Done);
    });
    job->start();
}

// What QtKeychain's "not found" from the Secret Service is: it is also what a locked keyring gives
// when its unlock prompt is dismissed, so the service itself is asked. An entry its search finds
// in a locked collection, whose unlock QtKeychain's read asked for already, is a locked keyring;
// one it finds open is read once more. With none found anywhere, only the collection behind the
// "default" alias matters, where the value is written: open, there is no entry; locked, it is
// unlocked (its prompt shown) and searched again, and a prompt dismissed is a locked keyring.
// Other collections, locked or open, are not asked: a locked one lists its items in the search
// all the same.
void confirmNoEntry(Wait& wait, const QString& key, std::string& value) {
    search(wait, key, [&wait, key, &value](const QList<QDBusObjectPath>& open, const QList<QDBusObjectPath>& locked) {
        if (!open.isEmpty()) return readAgain(wait, key, value);
        if (!locked.isEmpty()) return wait.answer(Answer::Locked);
        askDefaultCollection(wait, [&wait, key, &value](const QString& collection, bool isLocked) {
            if (collection.isEmpty() || !isLocked) return wait.answer(Answer::NoEntry);
            unlock(wait, collection, [&wait, key, &value](bool opened) {
                if (!opened) return wait.answer(Answer::Locked);
                search(wait, key, [&wait, key, &value](const QList<QDBusObjectPath>& open,
                                                       const QList<QDBusObjectPath>& locked) {
                    if (!locked.isEmpty()) return wait.answer(Answer::Locked);
                    if (!open.isEmpty()) return readAgain(wait, key, value);
                    wait.answer(Answer::NoEntry);
                });
            });
        });
    });
}

// Pings the keyring that the job speaks to, beside the job: a service that does not answer even
// that is given up after the short limit; one that answers may be showing its unlock prompt, and
// gets the long one. With none running yet, the job's own call may be starting one, whose start
// can hang before it takes its name: it is looked for once more after the short limit, and with
// none there then the wait is given up.
void pingKeyring(Wait& wait, bool lookedAgain = false) {
    askRunning(wait, [&wait, lookedAgain](const Running& running) {
        const char* wallet = walletInUse(running);
        const QString pinged = wallet && running.has(wallet) ? QString(wallet) : running.first();
        if (!pinged.isEmpty())
            return wait.ask(QDBusMessage::createMethodCall(pinged, "/", "org.freedesktop.DBus.Peer", "Ping"),
                            [](const QDBusMessage&) {});
        if (lookedAgain) return wait.giveUp();
        wait.after(gLimits.silentMs, [&wait] { pingKeyring(wait, true); });
    });
}

// Starts the job and waits for its answer, the keyring pinged beside it; a bus that does not tell
// which service runs is given up after the short limit. The job deletes itself when it finishes,
// also after the wait was given up, when nothing here listens any more. A read's value, when it
// finishes, goes to readValue (none for a write). The answers of the Secret Service path are
// confirmed with the service: a read's "not found" (confirmNoEntry), and a failure, which a
// locked collection behind the "default" alias makes a locked keyring, and a write with no
// collection there a write stored nowhere.
Answer runJob(QKeychain::Job* job, std::string* readValue) {
    job->setAutoDelete(true);
    job->setInsecureFallback(false);  // never a plain file in place of the keyring
    Wait wait;
    pingKeyring(wait);
    const QString key = job->key();
    QObject::connect(job, &QKeychain::Job::finished, wait.context(), [&wait, job, readValue, key] {
        const QKeychain::Error error = job->error();
        const QString errorText = job->errorString();
        if (readValue) *readValue = static_cast<QKeychain::ReadPasswordJob*>(job)->textData().toStdString();
        if (error == QKeychain::NoError) return wait.answer(Answer::Done);
        if (error == QKeychain::NoBackendAvailable) return wait.answer(Answer::NoKeyring);
        // Which service runs is asked after the job: the job's own call may have started one.
        askRunning(wait, [&wait, error, errorText, readValue, key](const Running& running) {
            const bool secretService = !walletInUse(running) && running.has(kSecretService);
            if (error == QKeychain::EntryNotFound && readValue) {
                if (!secretService) return wait.answer(Answer::NoEntry);  // a wallet's own answer
                return confirmNoEntry(wait, key, *readValue);
            }
            if (noKeyringService(errorText, running)) return wait.answer(Answer::NoKeyring);
            if (!secretService) return wait.answer(Answer::NoAnswer);
            askDefaultCollection(wait, [&wait, readValue](const QString& collection, bool locked) {
                if (collection.isEmpty() && !readValue) return wait.answer(Answer::NoCollection);
                wait.answer(locked ? Answer::Locked : Answer::NoAnswer);
            });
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
    reading.answer = runJob(job, &reading.value);
    if (reading.answer != Answer::Done) reading.value.clear();
    return reading;
}

Answer write(const std::string& key, const std::string& value) {
    auto* job = new QKeychain::WritePasswordJob(kService);
    job->setKey(QString::fromStdString(key));
    job->setTextData(QString::fromStdString(value));
    return runJob(job, nullptr);
}

void setLimits(const Limits& limits) { gLimits = limits; }

}  // namespace corvanta::keyring

#include "keyring.moc"
