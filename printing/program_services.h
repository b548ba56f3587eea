#pragma once
// What the printing library lends the rest of the program: printing the status window's text and
// showing an edit check's error rows in the edit-check report, the printer set-up dialog, and the
// entry screens' Print (mPrintForm) with the layouts landed so far.
// The program installs them at start.
namespace corvanta::printing {

void installPrintingServices();

}  // namespace corvanta::printing
