#include "interchange/upload_window.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/app_state.h"
#include "core/error_handler.h"
#include "core/message_service.h"
#include "core/outer_size.h"
#include "core/secret_setting.h"
#include "core/text_box_limit.h"
#include "core/utilities.h"

namespace corvanta::interchange {

namespace {

// The window's two inside heights, of the form's outer 1725 and 3960 twips: the file row and
// status line alone, and with the settings panel. The panel is taller by the rows it has beside
// the form's five boxes: the encryption choice, and the line on where the password is kept while
// the keyring does not hold it. At a larger desktop font the window is as high as its layout needs.
constexpr int kCompactHeight = twips(insideHeightTwips(1725));
constexpr int kPanelHeight = twips(insideHeightTwips(3960)) + 34;  // and the encryption row
constexpr int kKeyringLineHeight = 20;

// The panel's line on where the password is, when it is not in the keyring.
const char* keyringLine(SecretPlace place) {
    switch (place) {
    case SecretPlace::RunOnly: return "No keyring is available: the password is kept until the program ends.";
    case SecretPlace::PlainKept: return "No keyring is available: the password stays where it was stored until one is.";
    case SecretPlace::Unanswered: return "The keyring did not answer: type the password for this upload.";
    case SecretPlace::NoCollection: return "The keyring has no place for the password: it is kept until the program ends.";
    case SecretPlace::PlainKeptNoCollection:
        return "The keyring has no place for the password: it stays where it was stored until the keyring has one.";
    case SecretPlace::Locked:
        return "The keyring is locked: type the password for this upload, or unlock the keyring and open this window "
               "again.";
    default: return nullptr;
    }
}

// The encryption setting's stored words, in the order of the panel's list.
const char* const kEncryptionWords[] = {"try", "require", "off"};
const char* const kEncryptionCaptions[] = {"Use TLS when the server offers it", "Require TLS", "Off (plain FTP)"};

FtpTls encryptionOf(const std::string& stored) {
    const std::string word = QString::fromStdString(stored).trimmed().toLower().toStdString();
    if (word == kEncryptionWords[1]) return FtpTls::Require;
    if (word == kEncryptionWords[2]) return FtpTls::Off;
    return FtpTls::Try;
}

// What "Use TLS when the server offers it" tells when it had to fall back: the status line once
// logged on, the status line at the end and a paragraph of the transfer report. "Off" is the user's
// own choice and is not remarked on.
struct FallbackTexts {
    const char* connected;  // follows "Connected to <server>"
    const char* complete;
    const char* report;
};
const FallbackTexts kLoginOnlyTexts{
    " - The file is not encrypted: the FTP server encrypts (TLS) only the login.",
    "Upload Complete - The file was not encrypted.",
    "The file was not encrypted: the FTP server encrypted (TLS) the user name and the password but not the "
    "connection that carries the file, so the file went as plain FTP."};
const FallbackTexts kPlainTexts{
    " - The connection is not encrypted: the FTP server refused TLS.",
    "Upload Complete - The connection was not encrypted.",
    "The connection was not encrypted: the FTP server refused TLS, so the user name, the password "
    "and the file went as plain FTP."};

// The texts for what TLS protected under "try"; none when both connections were encrypted.
const FallbackTexts* fallbackTexts(FtpTls setting, FtpProtection protection) {
    if (setting != FtpTls::Try || protection == FtpProtection::Both) return nullptr;
    return protection == FtpProtection::Login ? &kLoginOnlyTexts : &kPlainTexts;
}

// Before "try" sends the password in clear. Someone on the network path can answer "AUTH TLS" in the
// server's place, so the user decides; No is the default button.
std::string clearLogonQuestion(const std::string& server) {
    return "The FTP server " + server +
           " refused encryption (TLS), or something on the network answered in its place. Send the user name, "
           "the password and the file unencrypted?";
}
const char* const kClearLogonDeclined = "Upload cancelled: nothing was sent.";
// A server that took TLS for the login and now refuses it is not asked about: it is most likely
// someone else answering in its place. The box names the ways out; the status line is short.
const char* const kTlsWithdrawnStatus = "Upload refused: nothing was sent.";
std::string tlsWithdrawnRefusal(const std::string& server) {
    return "The FTP server " + server +
           " took encryption (TLS) for the login before; now it refused encryption, or something on the network "
           "answered in its place. The user name, the password and the file were not sent. In the FTP settings "
           "(\"Advanced..\"), choose \"" + std::string(kEncryptionCaptions[1]) +
           "\" to keep the connection encrypted, or \"" + kEncryptionCaptions[2] +
           "\" only if you know that the server itself no longer takes encryption.";
}

// The servers that have taken TLS for the login, one setting per host and port. A host is never
// spelled with "/", so its name can be the group's as typed (in lower case).
std::string tlsServerKey(const std::string& server, int32_t port) {
    return "FTPTLSServers/" + QString::fromStdString(server).trimmed().toLower().toStdString() + "/" +
           std::to_string(port == 0 ? FtpClient::kDefaultPort : port);
}
bool tlsRemembered(const std::string& server, int32_t port) { return readSetting(tlsServerKey(server, port)) == "true"; }
void rememberTls(const std::string& server, int32_t port) {
    if (!tlsRemembered(server, port)) writeSetting(tlsServerKey(server, port), "true");
}

std::string uploadTrimmed(const std::string& s) {
    const auto a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

}  // namespace

FtpSettings LoadParameters() {
    FtpSettings s;
    auto or_ = [](const std::string& stored, const char* fallback) { return stored.empty() ? std::string(fallback) : stored; };
    s.server = or_(readSetting("FTPServer"), kDefaultFtpServer);
    s.directory = or_(readSetting("FTPDirectory"), kDefaultFtpDirectory);
    s.username = or_(readSetting("FTPUsername"), kDefaultFtpUsername);
    // Only a keyring that answered "no entry" (or no keyring at all) gives the built-in default: one
    // that did not answer, or stays locked, may hold the user's password, and the box stays empty for it.
    const SecretValue password = readSecretSetting("FTPPassword");
    const bool unknown = password.read == SecretRead::NoAnswer || password.read == SecretRead::Locked;
    s.password = unknown ? std::string() : or_(password.value, kDefaultFtpPassword);
    const std::string port = uploadTrimmed(readSetting("FTPPort"));
    bool ok = true;
    const int value = port.empty() ? 0 : QString::fromStdString(port).toInt(&ok);
    // A stored port that is no port at all is the installation's, 21, as an empty one is.
    s.port = !ok || value <= 0 || value > 65535 ? FtpClient::kDefaultPort : value;
    s.tls = encryptionOf(readSetting("FTPEncryption"));
    SaveParameters(s);
    return s;
}

void SaveParameters(const FtpSettings& s) {
    const SettingsSavedTogether one;
    writeSetting("FTPServer", s.server);
    writeSetting("FTPDirectory", s.directory);
    writeSetting("FTPUsername", s.username);
    writeSecretSetting("FTPPassword", s.password);
    writeSetting("FTPPort", std::to_string(s.port));
    writeSetting("FTPEncryption", kEncryptionWords[static_cast<int>(s.tls)]);
}

std::string uploadQuestionName(const std::string& path) {
    return QFileInfo(QString::fromStdString(path)).fileName().toStdString();
}

UploadWindow::UploadWindow(QWidget* parent) : QDialog(parent) {
    setObjectName("frmTransfer");
    setWindowTitle("Submit Datafile");
    Label1 = new QLabel("Datafile to Submit:  ", this);
    Label1->setObjectName("Label1");
    txtExportMDB = new QLineEdit(this);
    txtExportMDB->setObjectName("txtExportMDB");
    txtExportMDB->setReadOnly(true);
    cmdSelectFile = new QPushButton("&Select File", this);
    cmdSelectFile->setObjectName("cmdSelectFile");
    cmdCancel = new QPushButton("&Close", this);
    cmdCancel->setObjectName("cmdCancel");
    cmdConfigure = new QPushButton("&Advanced..", this);
    cmdConfigure->setObjectName("cmdConfigure");
    lblStatus = new QLabel(this);
    lblStatus->setObjectName("lblStatus");
    lblStatus->setTextFormat(Qt::PlainText);

    auto* frame = new QGroupBox("FTP Configuration", this);
    fraConfig = frame;
    fraConfig->setObjectName("fraConfig");
    auto* grid = new QGridLayout(frame);
    auto box = [&](const char* name, const char* caption, int maxLength, int row, QValidator* own = nullptr) {
        auto* edit = new QLineEdit(frame);
        edit->setObjectName(name);
        if (own) {
            own->setParent(edit);
            edit->setValidator(own);
        }
        limitLength(*edit, maxLength);
        grid->addWidget(new QLabel(caption, frame), row, 0);
        grid->addWidget(edit, row, 1);
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::textChanged, this, [this] {
            if (filling_) return;
            EnableOkFTP();
            changed_ = true;
        });
        return edit;
    };
    txtServer = box("txtServer", "Server", 100, 0);
    txtDirectory = box("txtDirectory", "Directory", 50, 1);
    txtUsername = box("txtUsername", "Username", 30, 2);
    txtPassword = box("txtPassword", "Password", 30, 3);
    txtPassword->setEchoMode(QLineEdit::Password);
    // Digits only; a port is 1 to 65535.
    txtPort = box("txtPort", "Port", 10, 4, new QIntValidator(1, 65535, nullptr));
    cboEncryption = new QComboBox(frame);
    cboEncryption->setObjectName("cboEncryption");
    for (const char* caption : kEncryptionCaptions) cboEncryption->addItem(caption);
    grid->addWidget(new QLabel("Encryption", frame), 5, 0);
    grid->addWidget(cboEncryption, 5, 1);
    connect(cboEncryption, &QComboBox::currentIndexChanged, this, [this] {
        if (filling_) return;
        EnableOkFTP();
        changed_ = true;
    });
    lblKeyring = new QLabel(frame);
    lblKeyring->setObjectName("lblKeyring");
    grid->addWidget(lblKeyring, 6, 0, 1, 2);
    cmdOkFTP = new QPushButton("&OK", frame);
    cmdOkFTP->setObjectName("cmdOkFTP");
    cmdCancelFTP = new QPushButton("&Cancel", frame);
    cmdCancelFTP->setObjectName("cmdCancelFTP");
    auto* panelButtons = new QHBoxLayout;
    panelButtons->addStretch();
    panelButtons->addWidget(cmdOkFTP);
    panelButtons->addWidget(cmdCancelFTP);
    grid->addLayout(panelButtons, 7, 0, 1, 2);

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(Label1);
    fileRow->addWidget(txtExportMDB, 1);
    fileRow->addWidget(cmdSelectFile);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(lblStatus, 1);
    buttonRow->addWidget(cmdConfigure);
    buttonRow->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fileRow);
    layout->addLayout(buttonRow);
    layout->addWidget(fraConfig);
    resize(6800 / 15, kCompactHeight);

    connect(cmdSelectFile, &QPushButton::clicked, this, &UploadWindow::cmdSelectFile_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::close);
    connect(cmdConfigure, &QPushButton::clicked, this, &UploadWindow::cmdConfigure_Click);
    connect(cmdOkFTP, &QPushButton::clicked, this, &UploadWindow::cmdOkFTP_Click);
    connect(cmdCancelFTP, &QPushButton::clicked, this, &UploadWindow::cmdCancelFTP_Click);

    trap("frmTransfer", "LoadParameters", [&] { held_ = LoadParameters(); });
    fillBoxes();
    showPanel(false);
}

bool UploadWindow::settingsPanelShown() const { return fraConfig->isVisibleTo(this); }

void UploadWindow::showPanel(bool shown) {
    // The password is not in the keyring: the panel says where it is.
    const char* line = keyringLine(secretPlace("FTPPassword"));
    lblKeyring->setText(line ? line : "");
    lblKeyring->setVisible(line != nullptr);
    fraConfig->setVisible(shown);
    formHeight_ = !shown ? kCompactHeight : kPanelHeight + (line ? kKeyringLineHeight : 0);
    fitHeight();
    cmdSelectFile->setEnabled(true);
    cmdCancel->setEnabled(true);
    changed_ = false;
}

void UploadWindow::fitHeight() {
    // Laid out anew first: the sizes the layout holds may be those of the font before.
    layout()->invalidate();
    layout()->activate();
    setFixedHeight(std::max(formHeight_, layout()->totalMinimumSize().height()));
}

void UploadWindow::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    // The desktop's font changed while the window is open (its controls have the new font by now).
    if (e->type() == QEvent::FontChange && layout()) fitHeight();
}

void UploadWindow::fillBoxes() {
    filling_ = true;
    txtServer->setText(QString::fromStdString(held_.server));
    txtDirectory->setText(QString::fromStdString(held_.directory));
    txtUsername->setText(QString::fromStdString(held_.username));
    txtPassword->setText(QString::fromStdString(held_.password));
    txtPort->setText(QString::number(held_.port));
    cboEncryption->setCurrentIndex(static_cast<int>(held_.tls));
    filling_ = false;
}

void UploadWindow::cmdConfigure_Click() {
    fillBoxes();
    showPanel(true);
}

void UploadWindow::EnableOkFTP() {
    bool ok = true;
    for (QLineEdit* e : {txtServer, txtDirectory, txtUsername, txtPassword, txtPort})
        ok = ok && !e->text().trimmed().isEmpty();
    ok = ok && txtPort->hasAcceptableInput();
    cmdOkFTP->setEnabled(ok);
    cmdSelectFile->setEnabled(false);
    cmdCancel->setEnabled(false);
}

void UploadWindow::cmdOkFTP_Click() {
    if (!txtPort->hasAcceptableInput()) return;
    trap("frmTransfer", "cmdOkFTP_Click", [&] {
        held_.server = txtServer->text().toStdString();
        held_.directory = txtDirectory->text().toStdString();
        held_.username = txtUsername->text().toStdString();
        held_.password = txtPassword->text().toStdString();
        held_.port = txtPort->text().toInt();
        held_.tls = static_cast<FtpTls>(cboEncryption->currentIndex());
        SaveParameters(held_);
    });
    showPanel(false);
}

void UploadWindow::cmdCancelFTP_Click() {
    fillBoxes();
    showPanel(false);
}

bool UploadWindow::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::FocusIn) {
        if (auto* edit = qobject_cast<QLineEdit*>(watched)) QTimer::singleShot(0, edit, &QLineEdit::selectAll);
    } else if (e->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(e);
        if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
            if (watched == txtPassword) txtServer->setFocus();
            else focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

void UploadWindow::closeEvent(QCloseEvent* e) {
    if (changed_ &&
        MessageService::question("Some of the FTP parameters have changed. Close this form and lose changes?") !=
            answer::Yes) {
        e->ignore();
        return;
    }
    e->accept();
}

void UploadWindow::cmdSelectFile_Click() {
    Trap t("frmTransfer", "cmdSelectFile_Click");
    t.step([&] {
        lblStatus->clear();
        Message m;
        m.kind = MsgKind::OpenFile;
        m.title = "Select Datafile to Submit";
        m.text = "Certified Data Files (BelmarisV* CorvantaV* TollhavenV*)|BelmarisV*;CorvantaV*;TollhavenV*|"
                 "All Files (*.*)|*.*";
        m.startPath = programFolder() + "/Export";
        const std::optional<std::string> chosen = MessageService::backend().fileName(m);
        if (!chosen || chosen->empty()) {
            setEnabled(true);
            Utilities::ScreenMouseEnabled(true);
            return;
        }
        const std::string question = "You are uploading a file to be submitted to KVR for processing.\r\n"
                                     "Are you sure you want to upload the following data file:\r\n" +
                                     uploadQuestionName(*chosen) + "?";
        if (MessageService::question(question) != answer::Yes) return;
        txtExportMDB->setText(QString::fromStdString(*chosen));
        if (!QFileInfo(QString::fromStdString(*chosen)).isFile()) {
            MessageService::information("FTP file is not available");
            setEnabled(true);
            return;
        }
        setEnabled(false);
        Utilities::ScreenMouseEnabled(false);
        ExportFile(txtExportMDB->text().toStdString());
    });
    setEnabled(true);
    Utilities::ScreenMouseEnabled(true);
}

void UploadWindow::ExportFile(const std::string& path) {
    FtpClient ftp;
    ftp.setServer(held_.server);
    ftp.setUsername(held_.username);
    ftp.setPassword(held_.password);
    ftp.setPort(held_.port);
    ftp.setTls(held_.tls);
    ftp.setCaFile(caFile_);
    ftp.setStatusHandler([this](const std::string& text) {
        if (text.rfind("DISCONNECT", 0) == 0) return;
        lblStatus->setText(QString::fromStdString(text));
        QApplication::processEvents();
    });
    ftp.setClearLogonCheck([&]() -> std::string {
        if (ftp.loginTookTls() || tlsRemembered(held_.server, held_.port)) {
            MessageService::exclamation(tlsWithdrawnRefusal(held_.server));
            return kTlsWithdrawnStatus;
        }
        const int yes = MessageService::show(clearLogonQuestion(held_.server), MsgButtons::YesNo,
                                             MsgIcon::Exclamation, {}, 1);
        return yes == answer::Yes ? std::string() : kClearLogonDeclined;
    });
    auto fail = [&] {
        QApplication::beep();
        lblStatus->setText(QString::fromStdString(ftp.lastError()));
    };
    std::string remote;
    const bool connected = ftp.connect();
    if (ftp.loginTookTls()) rememberTls(held_.server, held_.port);
    if (!connected) {
        fail();
        ftp.disconnect();
        return;
    }
    const FallbackTexts* fallback = fallbackTexts(held_.tls, ftp.protection());
    if (fallback) {
        lblStatus->setText(lblStatus->text() + fallback->connected);
        QApplication::processEvents();
    }
    if (!ftp.setDirectory(held_.directory)) fail();
    else if (!ftp.sendFile(path, remote)) fail();
    else {
        lblStatus->setText(fallback ? fallback->complete : "Upload Complete");
        Utilities::ScreenMouseEnabled(true);
        const QDateTime now = QDateTime::currentDateTime();
        const std::string report = "Submit Datafile.. Date & Time:  " +
                                   QLocale::c().toString(now, "MMM-dd-yyyy hh:mm:ss").toStdString() + "\r\n\r\n" +
                                   path + "\r\n\r\n" + (fallback ? std::string(fallback->report) + "\r\n\r\n" : "") +
                                   "Operation Completed.\r\n";
        Utilities::TransferStatus(report);
    }
    ftp.disconnect();
}

void showUploadWindow() {
    UploadWindow window(QApplication::activeWindow());
    window.exec();
}

}  // namespace corvanta::interchange
