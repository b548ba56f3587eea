#pragma once
// The machine's printers as reports see them, and the printer check that the layouts' Error
// event runs: with no printer installed a job failure is told in one plain message.
#include <QString>
#include <functional>

namespace corvanta::printing {

class Report;
class ReportError;

// True when at least one printer is installed.
bool printerInstalled();
// Replaces the answer of printerInstalled (tests); an empty function restores the real one.
void setPrinterProbe(std::function<bool()> probe);

// The five lines told when a job fails on a machine without a printer.
QString noPrinterMessage();
// The layouts' Error event: without a printer, the message above and no further error; with a
// printer, nothing, so that the run time reports the failure itself.
void printerCheck(Report& report, const ReportError& error, bool& showError);

}  // namespace corvanta::printing
