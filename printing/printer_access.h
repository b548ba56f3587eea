#pragma once
// The machine's printers as reports see them, and the printer check that the layouts' Error
// event runs: with no printer installed a job failure is told in one plain message.
#include <QList>
#include <QPageSize>
#include <QString>
#include <QStringList>
#include <functional>

namespace corvanta::printing {

class Report;
class ReportError;

// True when at least one printer is installed (of the printer catalog below).
bool printerInstalled();
// Replaces the answer of printerInstalled (tests); an empty function restores the real one.
void setPrinterProbe(std::function<bool()> probe);

// A printer's papers and its own default paper (none and an invalid size for no printer).
struct PrinterPapers {
    QList<QPageSize> papers;
    QPageSize defaultPaper;
};
// The machine's printers as the printer and paper lists offer them: their names, the default
// printer's name and a printer's papers, each asked of the print system once per call.
struct PrinterCatalog {
    std::function<QStringList()> names;
    std::function<QString()> defaultName;
    std::function<PrinterPapers(const QString& printer)> papersOf;
};
const PrinterCatalog& printerCatalog();
// Replaces the machine's printers (tests); a catalog without functions restores the real one.
void setPrinterCatalog(PrinterCatalog catalog);

// The layouts' Error event: without a printer, the no-printer message and no further error; with a
// printer, nothing, so that the run time reports the failure itself.
void printerCheck(Report& report, const ReportError& error, bool& showError);

}  // namespace corvanta::printing
