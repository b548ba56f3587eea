#pragma once
// frmLogon: the first window after every start and every logout. The user picks a contact and
// logs on (the set-up is core/logon_setup.h), enters a new contact, loads reference data or ends
// the program.
#include <functional>
#include <string>

#include <QDialog>

class QLabel;
class QPushButton;

namespace corvanta {

class BoundCombo;

// Opens the main window after a logon; the main window installs it. Answers the one replaced.
using MainWindowOpener = std::function<void()>;
MainWindowOpener setMainWindowOpener(MainWindowOpener opener);

// Opens the reference-data update window ("Get Latest") modally. Its window fills it; until
// then the button says that the update is not available yet. Answers the one replaced.
using ReferenceUpdateOpener = std::function<void()>;
ReferenceUpdateOpener setReferenceUpdateOpener(ReferenceUpdateOpener opener);

// The name of a contact the contact dialog has just created, for the next logon dialog to
// offer; the logon dialog empties it.
std::string& gNewContactName();

class LogonWindow : public QDialog {
    Q_OBJECT
public:
    explicit LogonWindow(QWidget* parent = nullptr);
    ~LogonWindow() override;

    void cmdLogon_Click();
    void cmdNewUser_Click();
    void cmdGetLatest_Click();
    void cmdExit_Click();

    // True once Logon has set up the user and opened the main window.
    bool loggedOn() const { return loggedOn_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void unload();

    BoundCombo* dcmUser_;  // owns the contact list, which lives and dies with the dialog
    QPushButton* cmdLogon_ = nullptr;
    QLabel* Label7_ = nullptr;
    bool loggedOn_ = false;
};

// Start-up's logon: shows the dialog modally and answers 1 when a logon happened, else 0.
int runLogonDialog();
// The logout's and the contact dialog's logon: a fresh dialog, shown without waiting.
LogonWindow* showLogonDialog();

}  // namespace corvanta
