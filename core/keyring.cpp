#include "core/keyring.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>
#include <QTimer>

namespace corvanta::keyring {

namespace {

const char* const kService = "KVR-QEL";
// Time enough to answer the keyring's own unlock prompt; a missing service answers at once, a
// silent one (a bus with no keyring behind it) within the bus's own 25-second limit.
constexpr int kKeyringTimeoutMs = 30000;

// Starts the job and waits for it; done reads its answer. The job deletes itself when it finishes,
// also after a time-out, when nothing here listens any more.
template <class Done>
bool runJob(QKeychain::Job* job, Done done) {
    job->setAutoDelete(true);
    job->setInsecureFallback(false);  // never a plain file in place of the keyring
    QEventLoop loop;
    bool finished = false;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&] {
        done();
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(kKeyringTimeoutMs, &loop, &QEventLoop::quit);
    job->start();
    if (!finished) loop.exec(QEventLoop::ExcludeUserInputEvents);
    return finished;
}

}  // namespace

std::optional<std::string> read(const std::string& key) {
    auto* job = new QKeychain::ReadPasswordJob(kService);
    job->setKey(QString::fromStdString(key));
    std::optional<std::string> found;
    runJob(job, [&] {
        if (job->error() == QKeychain::NoError) found = job->textData().toStdString();
    });
    return found;
}

bool write(const std::string& key, const std::string& value) {
    auto* job = new QKeychain::WritePasswordJob(kService);
    job->setKey(QString::fromStdString(key));
    job->setTextData(QString::fromStdString(value));
    bool stored = false;
    runJob(job, [&] { stored = job->error() == QKeychain::NoError; });
    return stored;
}

}  // namespace corvanta::keyring
