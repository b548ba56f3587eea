#pragma once
// What the program sets up before its start-up (Main()) runs: the one list of those steps, which
// main() and the tests of the program's start both call, so that a test sees what the shipped
// program does.
namespace corvanta {

// A pipe whose reader has left fails the write instead of ending the program; windows are placed
// on the screen as they show; a key pressed with Alt never types into a box; the working copies
// that killed certified imports left behind go; the printing services and the program's windows
// are installed. Needs the QApplication.
void setUpProgram();

}  // namespace corvanta
