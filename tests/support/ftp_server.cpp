#include "support/ftp_server.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTcpServer>
#include <algorithm>
#include <csignal>
#include <sys/prctl.h>

namespace corvanta::testing {

namespace {
constexpr int kStartTimeoutMs = 15000;
constexpr int kCommandTimeoutMs = 5000;
}  // namespace

FtpTestServer::FtpTestServer(Kind kind) : kind_(kind) {
    // The Debian package installs pyftpdlib for the system's interpreter, which need not be the
    // first python3 on the PATH.
    QStringList candidates;
    if (qEnvironmentVariableIsSet("CORVANTA_TEST_PYTHON"))
        candidates << qEnvironmentVariable("CORVANTA_TEST_PYTHON");
    candidates << "/usr/bin/python3" << "python3";
    for (const QString& python : candidates) {
        if (start(python))
            return;
    }
}

FtpTestServer::~FtpTestServer() {
    if (process_.state() != QProcess::NotRunning) {
        process_.terminate();
        if (!process_.waitForFinished(3000)) {
            process_.kill();
            process_.waitForFinished(3000);
        }
    }
}

bool FtpTestServer::start(const QString& python) {
    if (python.startsWith('/') && !QFileInfo::exists(python))
        return false;
    const QString script = QStringLiteral(CORVANTA_SOURCE_DIR) + "/tests/support/ftp_test_server.py";
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("FTP_TEST_PASSWORD", kPassword);
    process_.setProcessEnvironment(env);
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    // A test process that is killed takes its server with it.
    process_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    QStringList arguments{script, home_.path(), kUser};
    if (kind_ != Kind::Plain) arguments << (kind_ == Kind::Tls ? "tls" : "tls-login-only") << certs_.path();
    process_.start(python, arguments);
    if (!process_.waitForStarted(kStartTimeoutMs)) {
        startError_ = "cannot run " + python.toStdString();
        return false;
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
    startError_ = python.toStdString() + " did not start the FTP test server (is python3-pyftpdlib installed?): " +
                  process_.readAllStandardError().toStdString();
    process_.kill();
    process_.waitForFinished(3000);
    return false;
}

QStringList FtpTestServer::commands(const QString& last) {
    QDeadlineTimer deadline(last.isEmpty() ? 0 : kCommandTimeoutMs);
    for (;;) {
        while (process_.canReadLine()) {
            const QString line = QString::fromUtf8(process_.readLine()).trimmed();
            if (line.startsWith("CMD "))
                commands_ << line.mid(4);
        }
        if (last.isEmpty() || commands_.contains(last) || deadline.hasExpired())
            return commands_;
        process_.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())));
    }
}

int FtpTestServer::unusedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const int port = probe.serverPort();
    probe.close();
    return port;
}

}  // namespace corvanta::testing
