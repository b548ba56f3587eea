#pragma once
// A real FTP server on 127.0.0.1 for one test: pyftpdlib run from tests/support/ftp_test_server.py,
// with one user and a home folder, plain, TLS or TLS on the login only, started on a free port and stopped with the object.
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <string>

namespace corvanta::testing {

class FtpTestServer {
public:
    static constexpr const char* kUser = "tester";
    static constexpr const char* kPassword = "Pw-7f3q-Secret";

    // Plain: no TLS at all. Tls: explicit TLS, logon and transfers refused without it. LoginOnly:
    // takes AUTH TLS but refuses "PROT P" (536), so only the login can be encrypted; plain FTP too.
    enum class Kind { Plain, Tls, LoginOnly };

    explicit FtpTestServer(Kind kind = Kind::Plain);
    ~FtpTestServer();
    // The server's self-signed certificate, for the client to trust (TLS servers).
    std::string caFile() const { return certs_.filePath("server.pem").toStdString(); }

    // Empty when the server runs; otherwise why it could not be started.
    const std::string& startError() const { return startError_; }
    int port() const { return port_; }
    // The user's home folder on the server's disk.
    std::string home() const { return home_.path().toStdString(); }

    // The commands the server received so far ("USER tester", "TYPE I", "STOR a.db" ...),
    // waiting up to a few seconds until `last` has arrived when it is given.
    QStringList commands(const QString& last = {});

    // A port on 127.0.0.1 where nothing listens.
    static int unusedPort();

private:
    bool start(const QString& python);

    QTemporaryDir home_;
    QTemporaryDir certs_;
    Kind kind_ = Kind::Plain;
    QProcess process_;
    QStringList commands_;
    int port_ = 0;
    std::string startError_;
};

}  // namespace corvanta::testing
