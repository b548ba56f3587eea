#pragma once
// Connects the program's windows to each other at start: the logon opens the main window, a logout
// reopens the logon, the main window's commands open the dialogs and screens that exist.
namespace corvanta {

void installProgramWindows();
// The certified export and upload windows behind the main window's openers (also for tests).
void installInterchangeWindows();

}  // namespace corvanta
