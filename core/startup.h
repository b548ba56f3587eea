#pragma once
// Start-up: the checks and set-up that bring the program as far as the logon dialog.
#include <functional>

namespace corvanta {

// How start-up ended: the program goes on running (a window of it is left open after the logon);
// it ends normally (another instance runs, or the logon was left); or it ends on a fatal message
// (a check failed, or an error stopped it), which the program's exit status reports.
enum class StartOutcome { Running, Ended, Failed };

// Runs start-up: single instance, the Import/Export/Help folders, the database file, the data
// folder and settings, the shared connection and the engines of periods 1, 2 and 3 of the report
// year, then the logon dialog.
StartOutcome Main();

// The logon dialog (frmLogon), shown modally as the last step of start-up; the logon dialogs
// install it. Without one, start-up ends there with no window open. Answers the one replaced.
using LogonDialog = std::function<void()>;
LogonDialog setLogonDialog(LogonDialog dialog);

}  // namespace corvanta
