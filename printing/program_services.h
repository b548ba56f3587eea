#pragma once
// What the printing library lends the rest of the program: printing the status window's text and
// showing an edit check's error rows in the edit-check report, and the printer set-up dialog.
// The program installs them at start.
namespace corvanta::printing {

void installPrintingServices();

}  // namespace corvanta::printing
