#pragma once
// Start-up: the checks and set-up that bring the program as far as the logon dialog.
#include <functional>

#include <QDialog>

namespace corvanta {

// How start-up ended: the program goes on running (a window of it is left open after the logon);
// it ends normally (another instance runs, or the logon was left); or it ends on a fatal message
// (a check failed, or an error stopped it), which the program's exit status reports.
enum class StartOutcome { Running, Ended, Failed };

// Runs start-up: single instance, the Import/Export/Help folders, the database file, the data
// folder and settings, the shared connection and the engines of periods 1, 2 and 3 of the report
// year, then the logon dialog.
StartOutcome Main();

// The logon dialog (frmLogon), shown modally as the last step of start-up. The logon dialogs
// install theirs; until then the placeholder below is shown. Answers the one replaced.
using LogonDialog = std::function<void()>;
LogonDialog setLogonDialog(LogonDialog dialog);

// Stands in for the logon dialog until it is built: the program title, "Logon" and an Exit button.
class LogonPlaceholder : public QDialog {
    Q_OBJECT
public:
    explicit LogonPlaceholder(QWidget* parent = nullptr);
};

}  // namespace corvanta
