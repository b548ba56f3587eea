#pragma once
// A plain text printed as one job (the status window's log), named as the caller says, on the
// default printer as it stands: its paper, orientation, font, margins and page breaks are the
// printer's own (with Printer Setup's choice, as for every print that follows it).
#include <QString>

class QPrinter;

namespace corvanta::printing {

void setUpTextPrinter(QPrinter& printer, const QString& jobName);
// Through the installed output (printOutput()), else on the default printer. False when no
// printer is installed.
bool printPlainText(const QString& text, const QString& jobName);

}  // namespace corvanta::printing
