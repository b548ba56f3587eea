// The upload window through its real window, headless: its FTP settings in the user's settings
// store, its settings panel, and uploads of a certified data file to a real FTP server on this
// machine (pyftpdlib), refused ones included.
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest/QTest>

#include "core/app_state.h"
#include "core/text_box_limit.h"
#include "interchange/upload_window.h"
#include "support/cut_captions.h"
#include "support/desktop_font.h"
#include "support/ftp_server.h"
#include "support/upload_panel.h"
#include "support/program_folder.h"
#include "support/user_dialogs_fixture.h"

namespace upload_window_screen_test {

using namespace corvanta;
using namespace corvanta::interchange;
using corvanta::testing::FtpTestServer;

namespace {

const char* const kFileName = "CorvantaV3_17_2_7_61004_Mar_05_2004_14_07_09";
const char* const kClearLogonQuestion =
    "The FTP server 127.0.0.1 refused encryption (TLS), or something on the network answered in its place. Send "
    "the user name, the password and the file unencrypted?";

class UploadWindowScreen : public corvanta::testing::ProgramFolderFixture {
protected:
    void TearDown() override {
        window_.reset();
        ProgramFolderFixture::TearDown();
    }
    UploadWindow& open() {
        window_ = std::make_unique<UploadWindow>();
        window_->show();
        return *window_;
    }
    template <class T> T* child(const char* name) {
        T* w = window_->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QString status() { return child<QLabel>("lblStatus")->text(); }
    std::string exportFile(const QByteArray& bytes) {
        const std::string path = folder() + "/Export/" + kFileName;
        QDir().mkpath(QString::fromStdString(folder() + "/Export"));
        QFile f(QString::fromStdString(path));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    void useServer(const FtpTestServer& server, const std::string& password) {
        writeSetting("FTPServer", "127.0.0.1");
        writeSetting("FTPPort", std::to_string(server.port()));
        writeSetting("FTPUsername", FtpTestServer::kUser);
        writeSetting("FTPPassword", password);
        writeSetting("FTPDirectory", "/");
    }
    // Chooses the file in the dialog and answers the question, and the questions after it.
    void upload(const std::string& path, std::initializer_list<int> answers = {answer::Yes}) {
        messages->file(path);
        for (int a : answers) messages->answer(a);
        child<QPushButton>("cmdSelectFile")->click();
    }

    void savePassword(const std::string& password) { corvanta::testing::savePanelPassword(*window_, password); }
    QString panelPassword() { return corvanta::testing::panelPassword(*window_); }
    // Whatever shows lies wholly inside the window, and each box, list, button and caption is as
    // high as its text (and a caption as wide).
    void expectEverythingWhole() {
        for (QWidget* w : window_->findChildren<QWidget*>()) {
            if (!w->isVisible() || w->isWindow()) continue;
            const std::string name = w->objectName().toStdString() + " \"" + corvanta::testing::text(w) + "\"";
            const QRect r(w->mapTo(window_.get(), QPoint(0, 0)), w->size());
            EXPECT_TRUE(window_->rect().contains(r))
                << name << " at " << r.x() << "," << r.y() << " to " << r.right() << "," << r.bottom() << " of "
                << window_->width() << "x" << window_->height();
            if (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) ||
                qobject_cast<QLabel*>(w))
                EXPECT_GE(w->height(), w->sizeHint().height()) << name << ": its text is cut";
            if (auto* l = qobject_cast<QLabel*>(w)) EXPECT_TRUE(corvanta::testing::textWhole(l)) << name;
        }
    }
    std::unique_ptr<UploadWindow> window_;
};

// Keeps every text the label shows, as the user sees them go by during an upload.
class ShownTexts : public QObject {
public:
    ShownTexts(QLabel& label, QStringList& into) : label_(label), into_(into) { label.installEventFilter(this); }
    ~ShownTexts() override { label_.removeEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint || e->type() == QEvent::UpdateRequest) note();
        return false;
    }
    void note() {
        if (into_.isEmpty() || into_.back() != label_.text()) into_ << label_.text();
    }

private:
    QLabel& label_;
    QStringList& into_;
};

QByteArray sealedBytes() {
    QByteArray bytes(4321, '\0');
    for (int i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i % 5 == 0 ? '\n' : (i * 31) % 256);
    return bytes;
}

TEST_F(UploadWindowScreen, FirstStartStoresTheDefaults) {
    writeSetting("FTPPort", "0");
    open();
    EXPECT_EQ(readSetting("FTPServer"), kDefaultFtpServer);
    EXPECT_EQ(readSetting("FTPDirectory"), "/TOLV/Corvanta/2002");
    EXPECT_EQ(readSetting("FTPUsername"), "TOLVUpload");
    EXPECT_EQ(readSetting("FTPPort"), "21");
    EXPECT_EQ(readSetting("FTPEncryption"), "try");  // TLS whenever the server offers it
    EXPECT_EQ(window_->windowTitle(), "Submit Datafile");
    EXPECT_FALSE(window_->settingsPanelShown());
    const QFileInfo settingsFile(openSettings()->fileName());
    ASSERT_TRUE(settingsFile.exists());
    EXPECT_EQ(settingsFile.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
    // No keyring answers in these tests: the default password is the panel's, for this run only,
    // and never in the settings file.
    EXPECT_FALSE(openSettings()->contains("FTPPassword"));
    child<QPushButton>("cmdConfigure")->click();
    EXPECT_EQ(child<QLineEdit>("txtPassword")->text(), "vemk583746");
    EXPECT_TRUE(child<QLabel>("lblKeyring")->isVisible());
}

// What TLS protected, told where "try" had to fall back: against a plain server neither the login
// nor the file was encrypted, against one that refuses "PROT P" the file was not. "off" is the
// user's own choice and is not remarked on; a server with TLS on both connections needs no remark.
TEST_F(UploadWindowScreen, UploadSendsTheFileUnchangedAndReports) {
    using Kind = FtpTestServer::Kind;
    const std::string plainConnected =
        "Connected to 127.0.0.1 - The connection is not encrypted: the FTP server refused TLS.";
    const std::string plainReport = "The connection was not encrypted: the FTP server refused TLS, so the "
                                    "user name, the password and the file went as plain FTP.\r\n\r\n";
    const std::string loginConnected =
        "Connected to 127.0.0.1 - The file is not encrypted: the FTP server encrypts (TLS) only the login.";
    const std::string loginReport = "The file was not encrypted: the FTP server encrypted (TLS) the user name and the "
                                    "password but not the connection that carries the file, so the file went as "
                                    "plain FTP.\r\n\r\n";
    struct Case {
        Kind server;
        const char* setting;  // stored "FTPEncryption"; empty: none stored, the default
        const char* status;
        std::string connected;  // a status shown once logged on
        std::string paragraph;  // of the transfer report, before "Operation Completed."
        bool asks;              // whether the user is asked before the password goes in clear (Yes)
    };
    const Case cases[] = {
        {Kind::Plain, "", "Upload Complete - The connection was not encrypted.", plainConnected, plainReport, true},
        {Kind::Plain, "try", "Upload Complete - The connection was not encrypted.", plainConnected, plainReport, true},
        {Kind::Plain, "off", "Upload Complete", "Connected to 127.0.0.1", "", false},
        {Kind::LoginOnly, "try", "Upload Complete - The file was not encrypted.", loginConnected, loginReport, false},
        {Kind::LoginOnly, "off", "Upload Complete", "Connected to 127.0.0.1", "", false},
        {Kind::Tls, "try", "Upload Complete", "Connected to 127.0.0.1", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.server)) + " " + c.setting);
        FtpTestServer server(c.server);
        ASSERT_TRUE(server.startError().empty()) << server.startError();
        useServer(server, FtpTestServer::kPassword);
        writeSetting("FTPEncryption", c.setting);
        messages->clear();
        open();
        if (c.server != Kind::Plain) window_->setCaFile(server.caFile());
        QStringList shown;  // every status the window shows on the way
        const std::string path = exportFile(sealedBytes());
        ShownTexts watch(*child<QLabel>("lblStatus"), shown);
        if (c.asks) upload(path, {answer::Yes, answer::Yes});
        else upload(path);
        if (c.server == Kind::LoginOnly && std::string(c.setting) == "try")
            corvanta::testing::snapshot(*window_, "upload-login-only-try");
        EXPECT_EQ(status(), c.status);
        EXPECT_TRUE(shown.contains(QString::fromStdString(c.connected))) << shown.join(" | ").toStdString();
        QFile stored(QString::fromStdString(server.home() + "/" + kFileName));
        ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
        EXPECT_EQ(stored.readAll(), sealedBytes());
        ASSERT_EQ(messages->texts().size(), c.asks ? 2u : 1u);
        EXPECT_EQ(messages->texts()[0], std::string("You are uploading a file to be submitted to KVR for processing.\r\n"
                                                    "Are you sure you want to upload the following data file:\r\n") +
                                            kFileName + "?");
        if (c.asks) EXPECT_EQ(messages->texts()[1], kClearLogonQuestion);
        ASSERT_EQ(messages->statusTexts().size(), 1u);
        const std::string report = messages->statusTexts()[0];
        EXPECT_EQ(report.rfind("Submit Datafile.. Date & Time:  ", 0), 0u);
        EXPECT_NE(report.find("\r\n\r\n" + path + "\r\n\r\n" + c.paragraph + "Operation Completed.\r\n"),
                  std::string::npos)
            << report;
        EXPECT_EQ(child<QLineEdit>("txtExportMDB")->text().toStdString(), path);
    }
}

TEST_F(UploadWindowScreen, RefusedUploadsShowWhyAndSendNothing) {
    FtpTestServer server;
    ASSERT_TRUE(server.startError().empty()) << server.startError();
    useServer(server, "not-the-password");
    writeSetting("FTPEncryption", "off");  // no question before the plain logon
    open();
    const std::string path = exportFile(sealedBytes());
    upload(path);
    EXPECT_FALSE(status().isEmpty());
    EXPECT_NE(status(), "Upload Complete");
    EXPECT_FALSE(status().contains("not-the-password"));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(server.home() + "/" + kFileName)));
    EXPECT_TRUE(messages->statusTexts().empty());

    // An empty file, and a file that is not there.
    useServer(server, FtpTestServer::kPassword);
    window_.reset();
    open();
    messages->clear();
    upload(exportFile(QByteArray()));
    EXPECT_EQ(status(), "Attempting to send an empty file");
    upload(folder() + "/Export/CorvantaV_gone");
    EXPECT_EQ(messages->texts().back(), "FTP file is not available");
    // No to the question: nothing happens.
    upload(path, {answer::No});
    EXPECT_FALSE(QFile::exists(QString::fromStdString(server.home() + "/" + kFileName)));
    EXPECT_TRUE(messages->statusTexts().empty());
}

// "require" sends nothing that would go in clear: no user name or password to a server without
// TLS, no file to one that will not encrypt the file's connection.
TEST_F(UploadWindowScreen, RequiredEncryptionRefusesWhatWouldGoInClear) {
    using Kind = FtpTestServer::Kind;
    struct Case {
        Kind server;
        const char* status;
        const char* last;  // the last command the server receives
    };
    const Case cases[] = {
        {Kind::Plain,
         "64: The FTP server does not offer an encrypted (TLS) connection, which the FTP settings require. The user "
         "name and password were not sent.",
         "AUTH TLS"},
        {Kind::LoginOnly,
         "64: The FTP server does not encrypt (TLS) the connection that carries the file, which the FTP settings "
         "require. The file was not sent.",
         "PROT P"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last);
        FtpTestServer server(c.server);
        ASSERT_TRUE(server.startError().empty()) << server.startError();
        useServer(server, FtpTestServer::kPassword);
        writeSetting("FTPEncryption", "require");
        messages->clear();
        open();
        if (c.server != Kind::Plain) window_->setCaFile(server.caFile());
        upload(exportFile(sealedBytes()));
        EXPECT_EQ(status(), c.status);
        EXPECT_FALSE(QFile::exists(QString::fromStdString(server.home() + "/" + kFileName)));
        EXPECT_TRUE(messages->statusTexts().empty());
        const QStringList commands = server.commands(c.last);
        const std::string seen = commands.join(" | ").toStdString();
        EXPECT_TRUE(commands.filter(QRegularExpression("^STOR")).isEmpty()) << seen;
        if (c.server == Kind::Plain)
            EXPECT_TRUE(commands.filter(QRegularExpression("^(USER|PASS)")).isEmpty()) << seen;
        else
            EXPECT_EQ(commands.indexOf("USER tester"), commands.indexOf("AUTH TLS") + 1) << seen;
    }
}

// Someone on the network path answers "AUTH TLS" with 500 in front of a server that offers TLS
// (and takes plain FTP). Under "try" the user is asked before the user name and password go in
// clear: No sends nothing, Yes goes as plain FTP and says so. Once the server has taken TLS for the
// login, it is remembered across runs and a refusal of TLS is refused without a question; "off" is
// the way out for a server that really stopped offering TLS.
TEST_F(UploadWindowScreen, RefusedTlsAsksBeforeThePasswordGoesInClearAndARememberedServerIsRefused) {
    FtpTestServer server(FtpTestServer::Kind::TlsOptional);
    ASSERT_TRUE(server.startError().empty()) << server.startError();
    corvanta::testing::FtpDowngradeProxy proxy(server.port());
    ASSERT_TRUE(proxy.startError().empty()) << proxy.startError();
    writeSetting("FTPServer", "127.0.0.1");
    writeSetting("FTPPort", std::to_string(proxy.port()));
    writeSetting("FTPUsername", FtpTestServer::kUser);
    writeSetting("FTPPassword", FtpTestServer::kPassword);
    writeSetting("FTPDirectory", "/");
    const QString stored = QString::fromStdString(server.home() + "/" + kFileName);
    const std::string uploadQuestion = std::string("You are uploading a file to be submitted to KVR for processing.\r\n"
                                                   "Are you sure you want to upload the following data file:\r\n") +
                                       kFileName + "?";
    const QRegularExpression logon("^(USER|PASS)");
    const std::string path = exportFile(sealedBytes());
    int serverSeen = 0, proxySeen = 0;
    // The logon commands that reached the server and that went through the proxy in clear since the
    // last look: "<at the server> / <in clear>".
    auto logons = [&] {
        const QStringList atServer = server.commands().mid(serverSeen), inClear = proxy.commands().mid(proxySeen);
        serverSeen += atServer.size();
        proxySeen += inClear.size();
        return (atServer.filter(logon).join(" | ") + " / " + inClear.filter(logon).join(" | ")).toStdString();
    };

    // No: nothing is sent.
    open();
    window_->setCaFile(server.caFile());
    upload(path, {answer::Yes, answer::No});
    corvanta::testing::snapshot(*window_, "upload-refused-tls-declined");
    ASSERT_EQ(messages->log().size(), 3u);  // the file dialog, the upload question, the TLS question
    const Message& asked = messages->log()[2];
    EXPECT_EQ(asked.text, kClearLogonQuestion);
    EXPECT_EQ(asked.buttons, MsgButtons::YesNo);
    EXPECT_EQ(asked.defaultButton, 1) << "No is the default";
    EXPECT_EQ(status().toStdString(), "Upload cancelled: nothing was sent.");
    EXPECT_FALSE(QFile::exists(stored));
    EXPECT_TRUE(messages->statusTexts().empty());
    EXPECT_EQ(logons(), " / ");
    EXPECT_EQ(proxy.refusedAuth().first(), "TLS");

    // Yes: plain FTP, as the status line and the report say.
    messages->clear();
    QStringList shown;
    {
        ShownTexts watch(*child<QLabel>("lblStatus"), shown);
        upload(path, {answer::Yes, answer::Yes});
    }
    EXPECT_EQ(messages->texts(), (std::vector<std::string>{uploadQuestion, kClearLogonQuestion}));
    EXPECT_EQ(status().toStdString(), "Upload Complete - The connection was not encrypted.");
    EXPECT_TRUE(shown.contains("Connected to 127.0.0.1 - The connection is not encrypted: the FTP server refused TLS."))
        << shown.join(" | ").toStdString();
    ASSERT_EQ(messages->statusTexts().size(), 1u);
    EXPECT_NE(messages->statusTexts()[0].find("The connection was not encrypted: the FTP server refused TLS"),
              std::string::npos);
    EXPECT_TRUE(QFile::exists(stored));
    EXPECT_EQ(logons(), "USER tester | PASS / USER tester | PASS") << "someone on the path reads the password";
    QFile::remove(stored);

    // The proxy lets TLS through: the login is encrypted, and the server is remembered.
    proxy.setDowngrading(false);
    messages->clear();
    upload(path);
    EXPECT_EQ(status().toStdString(), "Upload Complete");
    EXPECT_EQ(messages->texts(), std::vector<std::string>{uploadQuestion});
    EXPECT_TRUE(QFile::exists(stored));
    EXPECT_EQ(logons(), "USER tester | PASS / ") << "nothing of the logon in clear";
    EXPECT_EQ(readSetting("FTPTLSServers/127.0.0.1/" + std::to_string(proxy.port())), "true");
    QFile::remove(stored);

    // The next run, TLS refused again: no question, nothing sent, and the ways out named.
    proxy.setDowngrading(true);
    window_.reset();
    app() = AppState{};
    open();
    window_->setCaFile(server.caFile());
    messages->clear();
    upload(path);
    corvanta::testing::snapshot(*window_, "upload-refused-tls-remembered");
    ASSERT_EQ(messages->log().size(), 3u);  // the file dialog, the upload question, the refusal
    EXPECT_EQ(messages->log()[1].text, uploadQuestion);
    EXPECT_EQ(messages->log()[2].buttons, MsgButtons::OK);
    EXPECT_EQ(messages->log()[2].icon, MsgIcon::Exclamation);
    EXPECT_EQ(messages->log()[2].text,
              "The FTP server 127.0.0.1 took encryption (TLS) for the login before; now it refused encryption, or "
              "something on the network answered in its place. The user name, the password and the file were not "
              "sent. In the FTP settings (\"Advanced..\"), choose \"Require TLS\" to keep the connection encrypted, "
              "or \"Off (plain FTP)\" only if you know that the server itself no longer takes encryption.");
    EXPECT_EQ(status().toStdString(), "Upload refused: nothing was sent.");
    EXPECT_FALSE(QFile::exists(stored));
    EXPECT_TRUE(messages->statusTexts().empty());
    EXPECT_EQ(logons(), " / ");

    // "Off": the user's own choice, no question.
    writeSetting("FTPEncryption", "off");
    window_.reset();
    open();
    messages->clear();
    upload(path);
    EXPECT_EQ(status().toStdString(), "Upload Complete");
    EXPECT_EQ(messages->texts(), std::vector<std::string>{uploadQuestion});
    EXPECT_TRUE(QFile::exists(stored));
}

// No keyring answers (no session bus): the password is the panel's until the program ends, the
// panel says so, and nothing is written in the clear. An older program's plain value is not lost
// while it is still the password, and the panel says it stays where it was; it goes once the user
// replaces it.
TEST_F(UploadWindowScreen, WithoutAKeyringThePasswordIsKeptForTheRunAndTold) {
    auto keyringLine = [&] {
        child<QPushButton>("cmdConfigure")->click();
        auto* line = child<QLabel>("lblKeyring");
        const QString shown = line->isVisible() ? line->text() : QString("(no line)");
        child<QPushButton>("cmdCancelFTP")->click();
        return shown.toStdString();
    };
    writeSetting("FTPPassword", "older-plain-pw");
    open();
    EXPECT_EQ(keyringLine(), "No keyring is available: the password stays where it was stored until one is.");
    child<QPushButton>("cmdConfigure")->click();
    EXPECT_EQ(child<QLineEdit>("txtPassword")->text(), "older-plain-pw");
    corvanta::testing::snapshot(*window_, "ftp-password-no-keyring-plain");
    child<QPushButton>("cmdCancelFTP")->click();
    EXPECT_EQ(readSetting("FTPPassword"), "older-plain-pw");
    // The next start reads it again, and says the same.
    window_.reset();
    app() = AppState{};
    open();
    EXPECT_EQ(panelPassword(), "older-plain-pw");
    EXPECT_EQ(keyringLine(), "No keyring is available: the password stays where it was stored until one is.");

    const std::string kTyped = "Kr-9x!Upload-77";
    savePassword(kTyped);
    EXPECT_EQ(corvanta::testing::filesHolding(folder(), kTyped), QStringList());
    EXPECT_FALSE(openSettings()->contains("FTPPassword"));
    EXPECT_EQ(keyringLine(), "No keyring is available: the password is kept until the program ends.");
    child<QPushButton>("cmdConfigure")->click();
    corvanta::testing::snapshot(*window_, "ftp-password-no-keyring");
    child<QPushButton>("cmdCancelFTP")->click();
    // The same run: a new window has it.
    window_.reset();
    open();
    EXPECT_EQ(panelPassword().toStdString(), kTyped);
    EXPECT_EQ(keyringLine(), "No keyring is available: the password is kept until the program ends.");
    EXPECT_EQ(corvanta::testing::filesHolding(folder(), kTyped), QStringList());

    // The program ended: the next start has the built-in default.
    window_.reset();
    app() = AppState{};
    open();
    EXPECT_EQ(panelPassword(), kDefaultFtpPassword);
}

// The form gives the window's outer heights: 1725 twips with the file row and the status line,
// 3960 with the settings panel. The inside is that less the caption bar's 400 twips: 1325 twips
// (88 pixels) and 3560 twips (237 pixels), the panel's with its encryption row (34) and, while no
// keyring holds the password as here, the line that says where it is (20): 291. Where the layout
// needs more at the desktop's font, as the panel does from 9 pt on, the window is as high as the
// layout needs and no higher: each box, list, button and caption keeps the height of its text.
// Whatever shows lies wholly inside.
TEST_F(UploadWindowScreen, HeightsAreTheFormsOuterHeightsLessTheCaptionBar) {
    struct Step {
        const char* what;
        const char* button;  // clicked first, or none
        int height;          // the form's
    };
    const Step steps[] = {
        {"opened", nullptr, 88},
        {"Advanced..", "cmdConfigure", 291},
        {"the panel's Cancel", "cmdCancelFTP", 88},
        {"Advanced.. again", "cmdConfigure", 291},
        {"the panel's OK", "cmdOkFTP", 88},
    };
    for (const int points : {9, 11, 12}) {
        corvanta::testing::DesktopFontSize desktop(points);
        open();
        for (const Step& s : steps) {
            SCOPED_TRACE(std::string(s.what) + " at " + std::to_string(points) + " pt");
            if (s.button) child<QPushButton>(s.button)->click();
            const int least = window_->layout()->totalMinimumSize().height();
            // A window manager resizes the window a moment later.
            EXPECT_TRUE(QTest::qWaitFor([&] { return window_->height() == std::max(s.height, least); }, 2000))
                << window_->height() << " high, the layout needs " << least;
            EXPECT_GE(window_->height(), s.height) << "never lower than the form";
            const std::string size = std::to_string(points) + "pt";
            if (!s.button) corvanta::testing::snapshot(*window_, "submit-datafile-compact-" + size);
            if (std::string(s.what) == "Advanced..") corvanta::testing::snapshot(*window_, "submit-datafile-" + size);
            expectEverythingWhole();
        }
        window_.reset();
    }
}

// The desktop's font grows while the window is open: the window grows with it.
TEST_F(UploadWindowScreen, AFontThatGrowsWhileTheWindowIsOpenGrowsIt) {
    corvanta::testing::DesktopFontSize desktop(9);
    open();
    child<QPushButton>("cmdConfigure")->click();
    QApplication::processEvents();
    const int before = window_->height();
    corvanta::testing::DesktopFontSize larger(12);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window_->height() > before; }, 2000)) << "still " << before;
    EXPECT_EQ(window_->height(), window_->layout()->totalMinimumSize().height());
    expectEverythingWhole();
}

TEST_F(UploadWindowScreen, SettingsPanelKeepsOnlyConfirmedEdits) {
    open();
    child<QPushButton>("cmdConfigure")->click();
    EXPECT_TRUE(window_->settingsPanelShown());
    auto* server = child<QLineEdit>("txtServer");
    auto* port = child<QLineEdit>("txtPort");
    EXPECT_EQ(child<QLineEdit>("txtPassword")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(port->text(), "21");
    corvanta::testing::snapshot(*window_, "submit-datafile");

    port->setFocus();
    port->end(false);
    QTest::keyClicks(port, "x2");
    EXPECT_EQ(port->text(), "212");
    EXPECT_FALSE(child<QPushButton>("cmdSelectFile")->isEnabled());
    EXPECT_FALSE(child<QPushButton>("cmdCancel")->isEnabled());
    server->clear();
    QTest::keyClicks(server, "   ");
    EXPECT_FALSE(child<QPushButton>("cmdOkFTP")->isEnabled());
    server->clear();
    QTest::keyClicks(server, "ftp.brannoch.example");
    EXPECT_TRUE(child<QPushButton>("cmdOkFTP")->isEnabled());

    // Closing with unconfirmed edits asks; No keeps the window.
    messages->answer(answer::No);
    window_->close();
    EXPECT_TRUE(window_->isVisible());
    EXPECT_EQ(messages->texts().back(), "Some of the FTP parameters have changed. Close this form and lose changes?");

    child<QPushButton>("cmdOkFTP")->click();
    EXPECT_FALSE(window_->settingsPanelShown());
    EXPECT_EQ(readSetting("FTPServer"), "ftp.brannoch.example");
    EXPECT_EQ(readSetting("FTPPort"), "212");
    EXPECT_EQ(readSetting("FTPEncryption"), "try");

    // The encryption list: a change asks to be confirmed like the boxes.
    child<QPushButton>("cmdConfigure")->click();
    auto* encryption = child<QComboBox>("cboEncryption");
    EXPECT_EQ(encryption->currentText(), "Use TLS when the server offers it");
    encryption->setFocus();
    QTest::keyClick(encryption, Qt::Key_Down);
    EXPECT_EQ(encryption->currentText(), "Require TLS");
    EXPECT_FALSE(child<QPushButton>("cmdSelectFile")->isEnabled());
    child<QPushButton>("cmdOkFTP")->click();
    EXPECT_EQ(readSetting("FTPEncryption"), "require");

    child<QPushButton>("cmdConfigure")->click();
    server->clear();
    QTest::keyClicks(server, "elsewhere.example");
    child<QPushButton>("cmdCancelFTP")->click();
    EXPECT_EQ(server->text(), "ftp.brannoch.example");
    EXPECT_EQ(readSetting("FTPServer"), "ftp.brannoch.example");
    messages->clear();
    window_->close();  // nothing unconfirmed: no question
    EXPECT_TRUE(messages->texts().empty());
}

// Each box of the FTP settings cuts a paste past its length with the beep, counting characters
// (a letter outside the basic plane is one), and the port keeps its digits-only rule under it.
TEST_F(UploadWindowScreen, EachSettingsBoxCutsAPastePastItsLengthWithTheBeep) {
    struct Case {
        const char* box;
        int length;
    };
    open();
    child<QPushButton>("cmdConfigure")->click();
    const QString bold = QString::fromUcs4(U"\U0001D400", 1);
    for (const Case& c : {Case{"txtServer", 100}, Case{"txtDirectory", 50}, Case{"txtUsername", 30},
                          Case{"txtPassword", 30}}) {
        for (const QString& letter : {QString("k"), bold}) {
            SCOPED_TRACE(std::string(c.box) + (letter == bold ? " outside the basic plane" : ""));
            auto* box = child<QLineEdit>(c.box);
            box->setFocus();
            box->selectAll();
            QSignalSpy beeps(lengthLimitOf(*box), &LengthLimit::cut);
            QApplication::clipboard()->setText(letter.repeated(c.length + 3));
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(box->text(), letter.repeated(c.length));
            QTest::keyClick(box, Qt::Key_Z);
            EXPECT_EQ(box->text(), letter.repeated(c.length));
            EXPECT_EQ(beeps.count(), 2);
        }
    }
    // What the port's digits-only rule refuses, typed or pasted, is refused whole with one beep.
    auto* port = child<QLineEdit>("txtPort");
    port->setFocus();
    port->selectAll();
    struct PortCase {
        const char* clip;  // nullptr: typed
        const char* keys;
        const char* after;
        int refused;
    };
    const PortCase portCases[] = {
        {"2121x", nullptr, "21", 1},
        {"abc", nullptr, "21", 1},
        {nullptr, "x", "21", 1},
        {nullptr, "0x", "210", 1},
        {"2121", nullptr, "2121", 0},
    };
    for (const PortCase& c : portCases) {
        SCOPED_TRACE(c.clip ? std::string("pasted ") + c.clip : std::string("typed ") + c.keys);
        QSignalSpy refusals(lengthLimitOf(*port), &LengthLimit::refused);
        QSignalSpy cuts(lengthLimitOf(*port), &LengthLimit::cut);
        port->setText("21");
        port->end(false);
        if (c.clip) {
            port->selectAll();
            QApplication::clipboard()->setText(c.clip);
            QTest::keyClick(port, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(port, c.keys);
        }
        EXPECT_EQ(port->text().toStdString(), c.after);
        EXPECT_EQ(refusals.count(), c.refused);
        EXPECT_EQ(cuts.count(), 0);
    }
    QApplication::clipboard()->clear();
    child<QPushButton>("cmdOkFTP")->click();
    EXPECT_EQ(readSetting("FTPUsername"), bold.repeated(30).toStdString());
}

}  // namespace

}  // namespace upload_window_screen_test
