#pragma once
// A real FTP server on 127.0.0.1 for one test: pyftpdlib run from tests/support/ftp_test_server.py,
// with one user and a home folder, plain, TLS (required or optional) or TLS on the login only,
// started on a free port and stopped with the object. And a man in the middle in front of such a
// server (tests/support/ftp_downgrade_proxy.py), who answers the client's "AUTH TLS" with 500.
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <string>

namespace corvanta::testing {

// One script of the test support run by the system's python3 for one test: it prints "PORT <n>"
// once it listens, then a line per event, which the test reads.
class TestScriptProcess {
public:
    TestScriptProcess() = default;
    ~TestScriptProcess();
    TestScriptProcess(const TestScriptProcess&) = delete;
    TestScriptProcess& operator=(const TestScriptProcess&) = delete;

    // Runs tests/support/<script> with the arguments; false and startError when it does not listen.
    bool start(const QString& script, const QStringList& arguments, const QProcessEnvironment& env);
    const std::string& startError() const { return startError_; }
    int port() const { return port_; }
    // The lines printed so far that begin with the prefix, the prefix taken off, waiting up to a few
    // seconds until `last` has arrived when it is given.
    QStringList lines(const QString& prefix, const QString& last = {});
    void write(const QByteArray& line) {
        process_.write(line);
        process_.waitForBytesWritten(3000);
    }

private:
    void readLines();

    QProcess process_;
    QStringList lines_;
    int port_ = 0;
    std::string startError_;
};

class FtpTestServer {
public:
    static constexpr const char* kUser = "tester";
    static constexpr const char* kPassword = "Pw-7f3q-Secret";

    // Plain: no TLS at all. Tls: explicit TLS, logon and transfers refused without it. TlsOptional:
    // TLS offered on both connections, plain FTP taken as well. LoginOnly: takes AUTH TLS but
    // refuses "PROT P" (536), so only the login can be encrypted; plain FTP too.
    enum class Kind { Plain, Tls, TlsOptional, LoginOnly };

    explicit FtpTestServer(Kind kind = Kind::Plain);
    // The server's self-signed certificate, for the client to trust (TLS servers).
    std::string caFile() const { return certs_.filePath("server.pem").toStdString(); }
    // A self-signed certificate of another key, which does not sign the server's (TLS servers).
    std::string otherCaFile() const { return certs_.filePath("other.pem").toStdString(); }

    // Empty when the server runs; otherwise why it could not be started.
    const std::string& startError() const { return process_.startError(); }
    int port() const { return process_.port(); }
    // The user's home folder on the server's disk.
    std::string home() const { return home_.path().toStdString(); }

    // The commands the server received so far ("USER tester", "TYPE I", "STOR a.db" ...; "PASS"
    // without its argument), waiting up to a few seconds until `last` has arrived when it is given.
    QStringList commands(const QString& last = {}) { return process_.lines("CMD ", last); }

    // A port on 127.0.0.1 where nothing listens.
    static int unusedPort();

private:
    QTemporaryDir home_;
    QTemporaryDir certs_;
    TestScriptProcess process_;
};

// Someone on the network path in front of a server on 127.0.0.1: relays the control connection
// and, while it downgrades (from the start), answers every AUTH with 500 in the server's place.
// While it passes, TLS goes through it untouched.
class FtpDowngradeProxy {
public:
    explicit FtpDowngradeProxy(int serverPort);
    const std::string& startError() const { return process_.startError(); }
    int port() const { return process_.port(); }
    // For the connections that follow.
    void setDowngrading(bool on);
    // The commands that went through it in clear ("USER tester", "PASS" without its argument ...).
    QStringList commands(const QString& last = {}) { return process_.lines("CMD ", last); }
    // The AUTH commands it answered itself ("TLS", "SSL").
    QStringList refusedAuth() { return process_.lines("REFUSED AUTH "); }

private:
    TestScriptProcess process_;
};

}  // namespace corvanta::testing
