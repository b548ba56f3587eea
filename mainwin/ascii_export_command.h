#pragma once
// File > Export > ASCII File of the main window (the export itself: interchange/ascii_export.h).
namespace corvanta {

class MainWindow;

// The menu command: the selection checks, the export of the one selected program for the
// selected LEAs, its report in the status window, and the window back in its idle state.
void mnuNew_ExportASCII_Click(MainWindow& w);
// Makes it the command of the menu item mnuNew_ExportASCII (start-up calls it once).
void installAsciiExportCommand();

}  // namespace corvanta
