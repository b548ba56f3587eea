// The FTP client against a real FTP server on 127.0.0.1 (pyftpdlib).
#include "core/ftp_client.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTcpSocket>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/ftp_server.h"
#include "support/temp_dir.h"

namespace ftp_client_test {

namespace {

using corvanta::FtpClient;
using corvanta::testing::FtpDowngradeProxy;
using corvanta::testing::FtpTestServer;
using corvanta::testing::TempDir;
using Texts = std::vector<std::string>;

// Every byte value and CR LF pairs, so that a text-mode transfer would change the file.
QByteArray fileBytes(int size) {
    QByteArray bytes(size, '\0');
    // The content depends on the size alone, so a test can call this again to get the expected
    // bytes instead of keeping them. The first seven are 0, 37, 74, 111, 148, CR and LF.
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i % 7 == 5 ? '\r' : i % 7 == 6 ? '\n' : (i * 37) % 256);
    return bytes;
}

// Each case has a server, a local folder and a client of its own, so files, command logs and error
// texts do not carry over from one case to the next.
class FtpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so a server that did not
        // start is reported once with its reason and not as a string of failed connects.
        ASSERT_TRUE(server_.startError().empty()) << server_.startError();
        ASSERT_TRUE(QDir(QString::fromStdString(server_.home())).mkpath("incoming/sub"));
        configure(server_.port(), FtpTestServer::kPassword);
    }

    // Can be called again on the same client to point it elsewhere, as the refused-connection case
    // does. The handler only appends to status_, so a test that wants the texts of one step clears
    // the list first.
    void configure(int port, const std::string& password) {
        client_.setServer("127.0.0.1");
        client_.setPort(port);
        client_.setUsername(FtpTestServer::kUser);
        client_.setPassword(password);
        client_.setTls(corvanta::FtpTls::Off);  // a plain server; the encryption setting has cases of its own
        client_.setStatusHandler([this](const std::string& text) { status_.push_back(text); });
    }

    // The QFile closes when it goes out of scope at the return, so the bytes are on disk before
    // the client opens the path. Writing to a name already used replaces the old content.
    std::string localFile(const std::string& name, const QByteArray& bytes) {
        const std::string path = local_.file(name);
        QFile file(QString::fromStdString(path));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Reads the server's folder on disk rather than over FTP, so the check does not rest on the
    // client. The marker text keeps a missing file distinct from an empty one.
    QByteArray onServer(const std::string& relativePath) {
        QFile file(QString::fromStdString(server_.home() + "/" + relativePath));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    bool onServerExists(const std::string& relativePath) {
        return QFile::exists(QString::fromStdString(server_.home() + "/" + relativePath));
    }

    // Looks at both places where the client gives text to its user: the last error and all status
    // texts gathered since the list was last cleared.
    void expectNoPasswordShown() {
        const std::string password = FtpTestServer::kPassword;
        EXPECT_EQ(client_.lastError().find(password), std::string::npos) << client_.lastError();
        for (const std::string& text : status_)
            EXPECT_EQ(text.find(password), std::string::npos) << text;
    }

    FtpTestServer server_;
    TempDir local_;
    FtpClient client_;
    Texts status_;
};

TEST_F(FtpClientTest, UploadsTheFileInPassiveBinaryModeUnderItsOwnName) {
    // 2500 bytes make two whole blocks of 1000 and a rest of 500. The rest gets no progress text
    // of its own and shows only in the total.
    const QByteArray bytes = fileBytes(2500);
    const std::string path = localFile("cert.db", bytes);

    ASSERT_TRUE(client_.connect()) << client_.lastError();
    ASSERT_TRUE(client_.setDirectory("incoming")) << client_.lastError();
    // Passed in empty, the name is filled by sendFile with the file's own name without its folder;
    // a name that is not empty is used as given.
    std::string remoteName;
    ASSERT_TRUE(client_.sendFile(path, remoteName)) << client_.lastError();
    client_.disconnect();

    EXPECT_EQ(remoteName, "cert.db");
    EXPECT_EQ(onServer("incoming/cert.db"), bytes);
    EXPECT_EQ(status_, (Texts{"Connected to 127.0.0.1", "Current Directory: incoming", "Bytes Transferred: 1000",
                              "Bytes Transferred: 2000", "Transfer Complete: 2500 Bytes Total"}));
    EXPECT_EQ(client_.lastError(), "");

    const QStringList commands = server_.commands("QUIT");
    EXPECT_TRUE(commands.contains("USER tester")) << commands.join(" | ").toStdString();
    EXPECT_TRUE(commands.contains("TYPE I")) << commands.join(" | ").toStdString();
    // Either command opens a passive data connection, so both are accepted. The next check rules
    // out the two commands of active mode, in which the server would connect back to the client.
    EXPECT_TRUE(commands.contains("EPSV") || commands.contains("PASV")) << commands.join(" | ").toStdString();
    EXPECT_TRUE(commands.filter(QRegularExpression("^(PORT|EPRT)")).isEmpty());
    EXPECT_TRUE(commands.contains("STOR cert.db")) << commands.join(" | ").toStdString();
    EXPECT_TRUE(commands.filter(FtpTestServer::kPassword).isEmpty());
}

TEST_F(FtpClientTest, ReportsEachWholeBlockAndTheTotal) {
    struct Case {
        int size;
        Texts progress;
    };
    // The sizes lie on both sides of a block's edge: 999 reports no block, 1000 reports one, and
    // 1001 still reports one, as the last byte does not fill a second.
    const Case cases[] = {
        {1, {}},
        {999, {}},
        {1000, {"Bytes Transferred: 1000"}},
        {1001, {"Bytes Transferred: 1000"}},
        {3000, {"Bytes Transferred: 1000", "Bytes Transferred: 2000", "Bytes Transferred: 3000"}},
    };
    ASSERT_TRUE(client_.connect()) << client_.lastError();
    ASSERT_TRUE(client_.setDirectory("incoming")) << client_.lastError();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        const QByteArray bytes = fileBytes(c.size);
        std::string remoteName = "P2 " + std::to_string(c.size) + ".db";  // a given name is kept
        // Cleared for each upload, because all of them share one connection and the list would
        // otherwise begin with the connect and folder texts or those of the upload before.
        status_.clear();
        ASSERT_TRUE(client_.sendFile(localFile("upload.db", bytes), remoteName)) << client_.lastError();
        Texts expected = c.progress;
        expected.push_back("Transfer Complete: " + std::to_string(c.size) + " Bytes Total");
        EXPECT_EQ(status_, expected);
        EXPECT_EQ(remoteName, "P2 " + std::to_string(c.size) + ".db");
        EXPECT_EQ(onServer("incoming/" + remoteName), bytes);
    }
}

// Relative folders build on the current one, so each case connects anew to begin at the server's
// home. The pair "incoming", "sub" lands in incoming/sub, while "incoming", "/incoming" stays in
// incoming, since the leading slash starts again from the top.
TEST_F(FtpClientTest, ChangesToAbsoluteAndRelativeFolders) {
    struct Case {
        Texts folders;
        std::string landsIn;
    };
    const Case cases[] = {
        {{}, ""},
        {{"incoming"}, "incoming/"},
        {{"/incoming"}, "incoming/"},
        {{"incoming/sub"}, "incoming/sub/"},
        {{"incoming", "sub"}, "incoming/sub/"},
        {{"incoming", "/incoming"}, "incoming/"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A name of its own for each case: several land in the same folder, and a file left by an
        // earlier one would otherwise satisfy the check.
        const std::string name = "f" + std::to_string(++n) + ".db";
        SCOPED_TRACE(name);
        ASSERT_TRUE(client_.connect()) << client_.lastError();
        for (const std::string& folder : c.folders)
            ASSERT_TRUE(client_.setDirectory(folder)) << client_.lastError();
        std::string remoteName = name;
        ASSERT_TRUE(client_.sendFile(localFile("x.db", "abc"), remoteName)) << client_.lastError();
        client_.disconnect();
        EXPECT_EQ(onServer(c.landsIn + name), "abc");
    }
}

TEST_F(FtpClientTest, ExceptionFromTheStatusHandlerStopsTheUploadAndReachesTheCaller) {
    ASSERT_TRUE(client_.connect()) << client_.lastError();
    // Set only after the connect, and it throws at the first whole block. With 5000 bytes to send,
    // the upload is then still under way.
    client_.setStatusHandler([](const std::string& text) {
        if (text == "Bytes Transferred: 1000")
            throw std::runtime_error("stopped by the window");
    });
    std::string remoteName;
    EXPECT_THROW(client_.sendFile(localFile("big.db", fileBytes(5000)), remoteName), std::runtime_error);
    // The connection is still usable.
    client_.setStatusHandler({});
    remoteName = "again.db";
    EXPECT_TRUE(client_.sendFile(localFile("small.db", "xyz"), remoteName)) << client_.lastError();
    EXPECT_EQ(onServer("again.db"), "xyz");
}

TEST_F(FtpClientTest, WrongPasswordFailsToConnectWithTheServersAnswer) {
    // The wrong password contains the right one, so the search in expectNoPasswordShown() would
    // also find the wrong one if it were shown.
    client_.setPassword("Wrong-" + std::string(FtpTestServer::kPassword));

    EXPECT_FALSE(client_.connect());
    // rfind with position 0 can match only at the start, so this tests for a prefix. The error
    // begins with a number and a colon, and the server's own reply follows after a carriage
    // return.
    EXPECT_EQ(client_.lastError().rfind("67: ", 0), 0u) << client_.lastError();
    EXPECT_NE(client_.lastError().find("\r530"), std::string::npos) << client_.lastError();
    EXPECT_TRUE(status_.empty());
    expectNoPasswordShown();
    // Nothing further runs on a connection that never logged on.
    EXPECT_FALSE(client_.setDirectory("incoming"));
}

TEST_F(FtpClientTest, MissingFolderIsRefusedAndTheErrorOutlivesALaterSuccess) {
    ASSERT_TRUE(client_.connect()) << client_.lastError();

    EXPECT_FALSE(client_.setDirectory("no-such-folder"));
    // Copied now, to be compared after the later successes. As they do not clear the text, a
    // caller has to judge setDirectory and sendFile by their return values and not by whether
    // lastError() is empty.
    const std::string failure = client_.lastError();
    EXPECT_EQ(failure.rfind("9: ", 0), 0u) << failure;
    EXPECT_NE(failure.find("\r550"), std::string::npos) << failure;
    // Only the connect is listed: a refused folder change sends no status text.
    EXPECT_EQ(status_, (Texts{"Connected to 127.0.0.1"}));

    // The connection is still good; a later success leaves the failure's text in place.
    EXPECT_TRUE(client_.setDirectory("incoming")) << client_.lastError();
    std::string remoteName;
    EXPECT_TRUE(client_.sendFile(localFile("after.db", "data"), remoteName));
    EXPECT_EQ(onServer("incoming/after.db"), "data");
    EXPECT_EQ(client_.lastError(), failure);
    expectNoPasswordShown();
}

TEST_F(FtpClientTest, RefusedConnectionFailsWithoutStatus) {
    const int unused = FtpTestServer::unusedPort();
    // Finds out whether anything listens on the default port of this machine. If something does,
    // connecting with port 0 could succeed or fail in another way, so that case is left out.
    QTcpSocket probe;
    probe.connectToHost(QHostAddress::LocalHost, FtpClient::kDefaultPort);
    const bool defaultPortFree = !probe.waitForConnected(1000);
    probe.abort();

    struct Case {
        int port;
        int triedPort;  // port 0 is the FTP default
    };
    for (const Case& c : {Case{unused, unused}, Case{0, FtpClient::kDefaultPort}}) {
        SCOPED_TRACE(c.port);
        if (c.port == 0 && !defaultPortFree)
            continue;  // something listens on 21 here
        configure(c.port, FtpTestServer::kPassword);
        status_.clear();
        EXPECT_FALSE(client_.connect());
        EXPECT_EQ(client_.lastError().rfind("7: ", 0), 0u) << client_.lastError();
        // The space after the number is part of the search, so that port 21 is not found in a
        // longer number such as 2121.
        EXPECT_NE(client_.lastError().find("port " + std::to_string(c.triedPort) + " "), std::string::npos)
            << client_.lastError();
        EXPECT_TRUE(status_.empty());
        expectNoPasswordShown();
        std::string remoteName;
        EXPECT_FALSE(client_.sendFile(localFile("a.db", "data"), remoteName));
    }
}

TEST_F(FtpClientTest, EmptyFileIsRefusedAndNothingIsCreated) {
    ASSERT_TRUE(client_.connect()) << client_.lastError();
    ASSERT_TRUE(client_.setDirectory("incoming"));
    // Drops the connect and folder texts, so that the empty list checked below speaks for sendFile
    // alone.
    status_.clear();

    std::string remoteName;
    EXPECT_FALSE(client_.sendFile(localFile("empty.db", {}), remoteName));
    EXPECT_EQ(client_.lastError(), "Attempting to send an empty file");
    // The name is filled in even though the file is refused, so a filled name does not mean that
    // an upload took place.
    EXPECT_EQ(remoteName, "empty.db");
    EXPECT_TRUE(status_.empty());
    client_.disconnect();
    EXPECT_TRUE(server_.commands("QUIT").filter("STOR").isEmpty());
    EXPECT_FALSE(onServerExists("incoming/empty.db"));
}

TEST_F(FtpClientTest, MissingLocalFileOrNoConnectionFailsWithItsReason) {
    std::string remoteName;
    // There is no connection here either, yet the error names the missing file: the local file is
    // looked at before the connection.
    EXPECT_FALSE(client_.sendFile(local_.file("nowhere.db"), remoteName));
    EXPECT_EQ(client_.lastError(), "No such file or directory");
    EXPECT_EQ(remoteName, "nowhere.db");

    // The failed call left "nowhere.db" in the name, and a name that is not empty would be kept
    // for the next file.
    remoteName.clear();
    EXPECT_FALSE(client_.sendFile(localFile("a.db", "data"), remoteName));
    EXPECT_EQ(client_.lastError(), "Not connected to an FTP server");
    EXPECT_FALSE(client_.setDirectory("incoming"));
    EXPECT_TRUE(status_.empty());
}

// The encryption setting against a plain server, one that speaks only TLS and one that takes TLS
// for the login but refuses it for the file ("PROT P" answered 536). The client reports what TLS
// protected; "try" falls back a step only when the server refuses one, and asks its check before
// the plain logon only (the check here says yes); "require" sends no file that would go in clear
// and no password to a server without TLS, and tells why.
TEST_F(FtpClientTest, EncryptionSettingAgainstPlainTlsAndLoginOnlyServers) {
    using corvanta::FtpProtection;
    using corvanta::FtpTls;
    using Kind = FtpTestServer::Kind;
    // These two texts are compared from their first character to their last, whereas an expected
    // error such as "67: " checks only the beginning of what the client reports.
    const std::string noTls = "64: The FTP server does not offer an encrypted (TLS) connection, which the FTP "
                              "settings require. The user name and password were not sent.";
    const std::string noFileTls = "64: The FTP server does not encrypt (TLS) the connection that carries the file, "
                                  "which the FTP settings require. The file was not sent.";
    struct Case {
        const char* name;
        Kind server;
        FtpTls setting;
        bool uploads;
        FtpProtection protection;  // while logged on
        std::string error;         // when it does not upload; a prefix
        const char* last;          // the last command the server receives
        bool asked;                // whether the check before a plain logon ran
        bool tookTls;              // whether the login went under TLS
    };
    // For the login-only server the setting decides the outcome: "try" uploads with the login
    // alone protected, "require" stops at the refused "PROT P", and "off" never asks for TLS. The
    // TLS server refuses a plain logon, so "off" ends there at the user name.
    const Case cases[] = {
        {"plain server, try", Kind::Plain, FtpTls::Try, true, FtpProtection::None, "", "QUIT", true, false},
        {"plain server, require", Kind::Plain, FtpTls::Require, false, FtpProtection::None, noTls, "AUTH TLS", false,
         false},
        {"plain server, off", Kind::Plain, FtpTls::Off, true, FtpProtection::None, "", "QUIT", false, false},
        {"TLS server, try", Kind::Tls, FtpTls::Try, true, FtpProtection::Both, "", "QUIT", false, true},
        {"TLS server, require", Kind::Tls, FtpTls::Require, true, FtpProtection::Both, "", "QUIT", false, true},
        {"TLS server, off", Kind::Tls, FtpTls::Off, false, FtpProtection::None, "67: ", "USER tester", false, false},
        {"login-only server, try", Kind::LoginOnly, FtpTls::Try, true, FtpProtection::Login, "", "QUIT", false, true},
        {"login-only server, require", Kind::LoginOnly, FtpTls::Require, false, FtpProtection::None, noFileTls,
         "PROT P", false, true},
        {"login-only server, off", Kind::LoginOnly, FtpTls::Off, true, FtpProtection::None, "", "QUIT", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts a server of its own kind, whose command log therefore begins empty. The
        // fixture's plain server plays no part here.
        FtpTestServer server(c.server);
        ASSERT_TRUE(server.startError().empty()) << server.startError();
        FtpClient client;
        client.setServer("127.0.0.1");
        client.setPort(server.port());
        client.setUsername(FtpTestServer::kUser);
        client.setPassword(FtpTestServer::kPassword);
        client.setTls(c.setting);
        // The client needs the authority that signed the test server's certificate in order to
        // verify it; without a match the connect fails, as the next test shows.
        if (c.server != Kind::Plain) client.setCaFile(server.caFile());
        int asked = 0;
        // An empty answer lets the plain logon go ahead, while a text refuses it and becomes the
        // error. Counting the calls shows whether the client asked at all.
        client.setClearLogonCheck([&] {
            ++asked;
            return std::string();
        });
        std::string remoteName = "tls.db";
        // The file is sent only after a successful connect, so that lastError() below still holds
        // the reason of the step that failed first.
        const bool sent = client.connect() && client.sendFile(localFile("tls.db", fileBytes(1500)), remoteName);
        // Has to be read before the disconnect, which sets it back to None.
        EXPECT_EQ(client.protection(), c.protection);
        EXPECT_EQ(asked, c.asked ? 1 : 0);
        // This differs from protection(): with "require" on the login-only server the logon did go
        // under TLS, but the connect failed after it, so protection() is None while this is true.
        EXPECT_EQ(client.loginTookTls(), c.tookTls);
        client.disconnect();
        EXPECT_EQ(client.protection(), FtpProtection::None) << "no connection, no encryption";
        EXPECT_EQ(sent, c.uploads) << client.lastError();
        if (c.uploads)
            EXPECT_EQ(client.lastError(), "") << "a refusal that the next step got past is no failure";
        else
            EXPECT_EQ(client.lastError().substr(0, c.error.size()), c.error) << client.lastError();
        QFile stored(QString::fromStdString(server.home() + "/tls.db"));
        EXPECT_EQ(stored.open(QIODevice::ReadOnly) ? stored.readAll() : QByteArray(),
                  c.uploads ? fileBytes(1500) : QByteArray());

        const QStringList commands = server.commands(c.last);
        const std::string seen = commands.join(" | ").toStdString();
        EXPECT_EQ(commands.contains("AUTH TLS"), c.setting != FtpTls::Off) << seen;
        // To a server that takes TLS, every logon begins with it.
        if (c.server != Kind::Plain && c.setting != FtpTls::Off) {
            // Each user name must come directly after an "AUTH TLS". A client that fell back a
            // step by logging on again without encryption would fail here, even if its first logon
            // was encrypted.
            for (int i = 0; i < commands.size(); ++i)
                if (commands[i] == "USER tester") EXPECT_TRUE(i > 0 && commands[i - 1] == "AUTH TLS") << seen;
        }
        // The file goes over the data connection the logon guaranteed.
        const int stor = commands.indexOf("STOR tls.db");
        EXPECT_EQ(stor >= 0, c.uploads) << seen;
        if (stor >= 0 && c.protection != FtpProtection::None) {
            const QString prot = c.protection == FtpProtection::Both ? "PROT P" : "PROT C";
            // Both searches run backwards from the upload. They agree when the last PROT command
            // before it is the expected one: an earlier "PROT P" that was refused does no harm if
            // "PROT C" followed.
            EXPECT_EQ(commands.lastIndexOf(QRegularExpression("PROT ."), stor), commands.lastIndexOf(prot, stor)) << seen;
            // Without any PROT command both searches above give -1 and agree, so this makes sure
            // that one was really sent.
            EXPECT_GE(commands.lastIndexOf(prot, stor), 0) << seen;
        }
        if (c.setting == FtpTls::Require && c.server == Kind::Plain)
            EXPECT_TRUE(commands.filter(QRegularExpression("^(USER|PASS)")).isEmpty()) << seen;
        EXPECT_TRUE(commands.filter(FtpTestServer::kPassword).isEmpty());
    }
}

// Under "try" only the server's refusal of TLS leads to a weaker step: a certificate that does not
// verify and a wrong password each end the connect with their own error, before anything is sent,
// and no other logon reaches the server (the check before a plain logon would say yes).
TEST_F(FtpClientTest, TryEndsAtAFailureThatIsNoRefusalOfTls) {
    using corvanta::FtpTls;
    FtpTestServer server(FtpTestServer::Kind::Tls);
    ASSERT_TRUE(server.startError().empty()) << server.startError();
    struct Case {
        const char* name;
        std::string caFile;
        std::string password;
        std::string error;  // a prefix
        QStringList commands;
    };
    // The commands show how far each logon got: a certificate that does not verify stops right
    // after "AUTH TLS", before the user name, while a wrong password is refused only after PASS,
    // inside the encrypted connection.
    const Case cases[] = {
        {"certificate signed by no trusted authority", server.otherCaFile(), FtpTestServer::kPassword, "60: ",
         {"AUTH TLS"}},
        {"wrong password", server.caFile(), "Wrong-" + std::string(FtpTestServer::kPassword), "67: ",
         {"AUTH TLS", "USER tester", "PASS"}},
    };
    // Both cases talk to one server, whose log keeps growing. The count of commands seen so far
    // marks where the next case's part begins.
    QStringList seenBefore;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FtpClient client;
        client.setServer("127.0.0.1");
        client.setPort(server.port());
        client.setUsername(FtpTestServer::kUser);
        client.setPassword(c.password);
        client.setTls(FtpTls::Try);
        client.setCaFile(c.caFile);
        int asked = 0;
        client.setClearLogonCheck([&] {
            ++asked;
            return std::string();
        });
        EXPECT_FALSE(client.connect());
        EXPECT_EQ(client.lastError().substr(0, c.error.size()), c.error) << client.lastError();
        // The check would have agreed to a plain logon, so a count of 0 shows that the client
        // never came to consider one.
        EXPECT_EQ(asked, 0);
        std::string remoteName = "bad.db";
        EXPECT_FALSE(client.sendFile(localFile("bad.db", "data"), remoteName));
        client.disconnect();

        QStringList commands = server.commands();
        commands = commands.mid(seenBefore.size());
        seenBefore = server.commands();
        // Whether the client says goodbye after a failed connect is not what is tested, so QUIT is
        // left out of the comparison.
        commands.removeAll("QUIT");
        EXPECT_EQ(commands.join(" | ").toStdString(), c.commands.join(" | ").toStdString());
        EXPECT_FALSE(QFile::exists(QString::fromStdString(server.home() + "/bad.db")));
    }
}

// Someone on the path answers "AUTH TLS" with 500 in front of a server that offers TLS and takes
// plain FTP too. Under "try" the check runs once, before the user name is sent: a refusal (or no
// check at all) ends the connect with its text, and no USER or PASS reaches the proxy or the
// server; a yes logs on in clear, where the proxy reads the password. TLS let through, the login
// is encrypted and no check runs.
TEST_F(FtpClientTest, RefusedTlsRunsTheCheckBeforeThePasswordGoesInClear) {
    using corvanta::FtpProtection;
    using corvanta::FtpTls;
    // This server accepts both kinds of logon. What decides between them is thus the proxy's
    // answer and the client's check, not a refusal by the server itself.
    FtpTestServer server(FtpTestServer::Kind::TlsOptional);
    ASSERT_TRUE(server.startError().empty()) << server.startError();
    FtpDowngradeProxy proxy(server.port());
    ASSERT_TRUE(proxy.startError().empty()) << proxy.startError();
    const std::string declined = "Declined by the test.";
    const std::string noCheck =
        "The FTP server refused encryption (TLS): the user name, the password and the file were not sent.";
    struct Case {
        const char* name;
        bool downgrading;
        bool withCheck;
        std::string answer;  // of the check
        bool uploads;
        std::string error;
        FtpProtection protection;
        int asked;
        bool passInClear;  // the proxy saw PASS
    };
    // The first three cases differ only in the check: none at all and a refusal both end the
    // connect, each with its own text, and only an empty answer lets the password through in
    // clear.
    const Case cases[] = {
        {"no check", true, false, "", false, noCheck, FtpProtection::None, 0, false},
        {"check says no", true, true, declined, false, declined, FtpProtection::None, 1, false},
        {"check says yes", true, true, "", true, "", FtpProtection::None, 1, true},
        {"TLS let through", false, true, "", true, "", FtpProtection::Both, 0, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        proxy.setDowngrading(c.downgrading);
        // The server and the proxy serve all four cases, so the lengths of their logs are noted
        // here to cut out this case's part later.
        const int serverBefore = server.commands().size();
        const int proxyBefore = proxy.commands().size();
        // A refused logon leaves the pair "TLS", "SSL" in this list. Were the client to try a
        // second encrypted logon after the refusal, the pair would be there twice.
        const int refusedBefore = proxy.refusedAuth().size();
        FtpClient client;
        client.setServer("127.0.0.1");
        client.setPort(proxy.port());
        client.setUsername(FtpTestServer::kUser);
        client.setPassword(FtpTestServer::kPassword);
        client.setTls(FtpTls::Try);
        client.setCaFile(server.caFile());
        int asked = 0;
        if (c.withCheck) {
            client.setClearLogonCheck([&] {
                ++asked;
                // Nothing of the logon has been sent yet.
                EXPECT_TRUE(server.commands().mid(serverBefore).filter(QRegularExpression("^(USER|PASS)")).isEmpty());
                return c.answer;
            });
        }
        // A new name for each case, so that a file stored by an earlier one cannot pass for this
        // one's upload.
        const std::string name = "proxied" + std::to_string(++n) + ".db";
        std::string remoteName = name;
        const bool sent = client.connect() && client.sendFile(localFile(name, fileBytes(1200)), remoteName);
        EXPECT_EQ(sent, c.uploads) << client.lastError();
        EXPECT_EQ(client.lastError(), c.error);
        EXPECT_EQ(client.protection(), c.protection);
        EXPECT_EQ(client.loginTookTls(), !c.downgrading);
        EXPECT_EQ(asked, c.asked);
        client.disconnect();

        const QStringList atServer = server.commands(c.uploads ? "STOR " + QString::fromStdString(name) : "").mid(serverBefore);
        const QStringList inClear = proxy.commands().mid(proxyBefore);
        const std::string seen = atServer.join(" | ").toStdString() + " / " + inClear.join(" | ").toStdString();
        // The server sees the user name in both cases that upload, whether or not the logon was
        // encrypted. The proxy's log tells them apart: it shows USER and PASS only when they
        // passed in clear.
        EXPECT_EQ(!atServer.filter(QRegularExpression("^(USER|PASS)")).isEmpty(), c.uploads) << seen;
        EXPECT_EQ(inClear.contains("PASS"), c.passInClear) << seen;
        EXPECT_EQ(inClear.contains("USER tester"), c.passInClear) << seen;
        // The refusal of "AUTH TLS" ends the encrypted steps at once: one logon asks for TLS.
        if (c.downgrading)
            EXPECT_EQ(proxy.refusedAuth().mid(refusedBefore), (QStringList{"TLS", "SSL"})) << seen;
        QFile stored(QString::fromStdString(server.home() + "/" + name));
        EXPECT_EQ(stored.open(QIODevice::ReadOnly) ? stored.readAll() : QByteArray(),
                  c.uploads ? fileBytes(1200) : QByteArray());
    }
}

}  // namespace

}  // namespace ftp_client_test
