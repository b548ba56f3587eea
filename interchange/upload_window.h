#pragma once
// frmTransfer, "Submit Datafile": picks a certified data file in the Export folder, asks, and
// sends it by FTP; its settings panel keeps the FTP settings of the user.
#include <cstdint>
#include <string>

#include <QDialog>

#include "core/ftp_client.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace corvanta::interchange {

// The FTP settings as the user keeps them: section "Setting" of the per-user store, which only its
// owner can read, and the password in the user's keyring (core/secret_setting.h).
struct FtpSettings {
    std::string server, directory, username, password;
    int32_t port = 21;
    FtpTls tls = FtpTls::Try;  // "FTPEncryption": "try", "require" or "off"; anything else is "try"
};
// Reads the settings, defaults for empty ones, and stores the result (LoadParameters).
FtpSettings LoadParameters();
void SaveParameters(const FtpSettings& settings);

// The installation's upload host and password, taken when the user has stored none.
inline constexpr char kDefaultFtpServer[] = "upload.kvr.vardenne.example";
inline constexpr char kDefaultFtpDirectory[] = "/TOLV/Corvanta/2002";
inline constexpr char kDefaultFtpUsername[] = "TOLVUpload";
inline constexpr char kDefaultFtpPassword[] = "vemk583746";

// The name the upload question shows: the chosen file's own name, without its folder.
std::string uploadQuestionName(const std::string& path);

class UploadWindow : public QDialog {
    Q_OBJECT
public:
    explicit UploadWindow(QWidget* parent = nullptr);

    void cmdSelectFile_Click();
    void cmdConfigure_Click();
    void cmdOkFTP_Click();
    void cmdCancelFTP_Click();
    bool settingsPanelShown() const;
    // Certificates trusted for TLS in place of the system's (a server signed by a private authority).
    void setCaFile(const std::string& path) { caFile_ = path; }

protected:
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void ExportFile(const std::string& path);
    void EnableOkFTP();
    void fillBoxes();
    void showPanel(bool shown);
    // The form's height for what shows, or the layout's least where that is more.
    void fitHeight();

    FtpSettings held_;
    std::string caFile_;
    bool changed_ = false;
    bool filling_ = false;
    int formHeight_ = 0;

    QLabel* Label1;
    QLineEdit* txtExportMDB;
    QPushButton* cmdSelectFile;
    QPushButton* cmdCancel;
    QPushButton* cmdConfigure;
    QLabel* lblStatus;
    QGroupBox* fraConfig;
    QLineEdit* txtServer;
    QLineEdit* txtDirectory;
    QLineEdit* txtUsername;
    QLineEdit* txtPassword;
    QLineEdit* txtPort;
    QComboBox* cboEncryption;
    QLabel* lblKeyring;
    QPushButton* cmdOkFTP;
    QPushButton* cmdCancelFTP;
};

void showUploadWindow();

}  // namespace corvanta::interchange
