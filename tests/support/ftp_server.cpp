#include "support/ftp_server.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTcpServer>
#include <algorithm>
#include <csignal>

#include "support/child_start.h"
#include "support/watchdog.h"

namespace corvanta::testing {

namespace {
constexpr int kStartTimeoutMs = 15000;
constexpr int kLineTimeoutMs = 5000;

// The Debian package installs pyftpdlib for the system's interpreter, which need not be the first
// python3 on the PATH.
QStringList pythonCandidates() {
    QStringList candidates;
    if (qEnvironmentVariableIsSet("CORVANTA_TEST_PYTHON"))
        candidates << qEnvironmentVariable("CORVANTA_TEST_PYTHON");
    candidates << "/usr/bin/python3" << "python3";
    return candidates;
}
}  // namespace

TestScriptProcess::~TestScriptProcess() {
    if (process_.state() != QProcess::NotRunning) {
        process_.terminate();
        if (!process_.waitForFinished(3000)) {
            process_.kill();
            process_.waitForFinished(3000);
        }
    }
}

bool TestScriptProcess::start(const QString& script, const QStringList& arguments, const QProcessEnvironment& env) {
    WaitingFor waiting("the test script " + script.toStdString() + " to start and name its port");
    const QString path = QStringLiteral(CORVANTA_SOURCE_DIR) + "/tests/support/" + script;
    for (const QString& python : pythonCandidates()) {
        if (python.startsWith('/') && !QFileInfo::exists(python))
            continue;
        process_.setProcessEnvironment(env);
        process_.setProcessChannelMode(QProcess::SeparateChannels);
        // A test process that is killed takes its script with it.
        startChild(process_, {.deathSignal = SIGTERM}, python, QStringList{path} + arguments);
        if (!process_.waitForStarted(kStartTimeoutMs)) {
            startError_ = "cannot run " + python.toStdString();
            continue;
        }
        QDeadlineTimer deadline(kStartTimeoutMs);
        while (!deadline.hasExpired()) {
            if (!process_.canReadLine() && !process_.waitForReadyRead(int(deadline.remainingTime())))
                break;
            while (process_.canReadLine()) {
                const QString line = QString::fromUtf8(process_.readLine()).trimmed();
                if (line.startsWith("PORT ")) {
                    port_ = line.mid(5).toInt();
                    startError_.clear();
                    return true;
                }
            }
        }
        startError_ = python.toStdString() + " did not start " + script.toStdString() +
                      " (is python3-pyftpdlib installed?): " + process_.readAllStandardError().toStdString();
        process_.kill();
        process_.waitForFinished(3000);
    }
    return false;
}

void TestScriptProcess::readLines() {
    // What the script printed before it answered the client is in the pipe by now: take it all.
    while (process_.waitForReadyRead(0)) {
    }
    while (process_.canReadLine())
        lines_ << QString::fromUtf8(process_.readLine()).trimmed();
}

QStringList TestScriptProcess::lines(const QString& prefix, const QString& last) {
    WaitingFor waiting("the test script to print \"" + (prefix + last).toStdString() + "\"");
    QDeadlineTimer deadline(last.isEmpty() ? 0 : kLineTimeoutMs);
    for (;;) {
        readLines();
        QStringList found;
        for (const QString& line : lines_)
            if (line.startsWith(prefix)) found << line.mid(prefix.size());
        if (last.isEmpty() || found.contains(last) || deadline.hasExpired())
            return found;
        process_.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())));
    }
}

FtpTestServer::FtpTestServer(Kind kind) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("FTP_TEST_PASSWORD", kPassword);
    QStringList arguments{home_.path(), kUser};
    if (kind != Kind::Plain) {
        arguments << (kind == Kind::Tls           ? "tls"
                      : kind == Kind::TlsOptional ? "tls-optional"
                                                  : "tls-login-only")
                  << certs_.path();
    }
    process_.start("ftp_test_server.py", arguments, env);
}

int FtpTestServer::unusedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const int port = probe.serverPort();
    probe.close();
    return port;
}

FtpDowngradeProxy::FtpDowngradeProxy(int serverPort) {
    process_.start("ftp_downgrade_proxy.py", {QString::number(serverPort)}, QProcessEnvironment::systemEnvironment());
}

void FtpDowngradeProxy::setDowngrading(bool on) {
    process_.write(on ? "downgrade\n" : "pass\n");
    process_.lines("MODE ", on ? "downgrade" : "pass");
}

}  // namespace corvanta::testing
