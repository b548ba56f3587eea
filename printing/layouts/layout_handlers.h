#pragma once
// The layouts' own event code, shared: the layout table names which handler a layout takes.
// Printer check (Error): printer_access.h. The rest run at Initialize or from Init.
#include "printing/printer_access.h"
#include "printing/report.h"

namespace corvanta::printing {

// The question "Did the charter school cease operation during the current fiscal year?" (lbl200,
// its rule ln200 and answer txt200 in Section3): hidden for the Annual period of the global
// context, shown for P-1 and P-2.
void ceaseOperationLine(Report& report);
// The same without hiding first: shows the line unless the period is Annual.
void ceaseOperationShowOnly(Report& report);
// Landscape orientation.
void landscape(Report& report);
// Hides the group header Section4 (the detail carries the LEA line).
void hideSection4(Report& report);
// A preview window of 740 x 520 pixels.
void previewSize(Report& report);

}  // namespace corvanta::printing
