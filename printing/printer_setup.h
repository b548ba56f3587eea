#pragma once
// Printer Setup: the page and printer set-up dialog of the File menus. It chooses the printer and
// the paper that the prints after it use; it prints nothing. The orientation is not offered:
// every report sets its own for its job.
#include <QDialog>
#include <QPageSize>
#include <QString>

#include "printing/printer_access.h"

class QComboBox;
class QFormLayout;
class QLabel;
class QPrinter;

namespace corvanta::printing {

// The choice the prints follow: a printer name (empty: the system's default) and a paper size
// (invalid: the printer's own).
struct PrinterChoice {
    QString printerName;
    QPageSize pageSize;
};
PrinterChoice& printerChoice();
// The printer a chosen name stands for: that printer while the machine has it, else the default one
// (the first listed where the machine names no default printer).
QString printerFor(const QString& chosen);
// The paper a printer prints on when it is given none it has: its own default paper; for a printer
// that names no default (a raw queue names no papers either), the paper the reports are laid out
// for (Letter) where it has that paper or names no papers, else its first paper.
QPageSize ownPaperOf(const PrinterPapers& printer);
// The paper a printer takes for a chosen one: the chosen paper where the printer has it (or names
// no papers), else the printer's own paper above. Printer Setup shows what the job then sets.
QPageSize paperFor(const PrinterPapers& printer, const QPageSize& chosen);
// Sets a chosen printer and paper (by default Printer Setup's) on a job's printer.
void applyPrinterChoice(QPrinter& printer, const PrinterChoice& choice = printerChoice());
// Sets a job's printer up the one way every print job takes: Printer Setup's printer and paper
// (else the printer's own), or the choice the job's own print dialog made from them, and the name
// the printer queue shows. A report sets its own orientation after it; everything else stays as
// the printer has it.
void setUpPrintJob(QPrinter& printer, const QString& jobName, const PrinterChoice& choice = printerChoice());

// The printer and paper lists of Printer Setup and of a print dialog: the machine's printers and
// the papers of the one shown, starting on Printer Setup's choice (else the default printer and
// its own paper). Adds its rows to the form it is given.
class PrinterPaperFields : public QObject {
    Q_OBJECT
public:
    PrinterPaperFields(QWidget* parent, QFormLayout* form);
    PrinterChoice choice() const;
    // Reads the machine's printers again: the printer shown stays where it is still there (else the
    // start's rule picks one), and so does the paper picked where that printer has it.
    void reread();

private:
    void showPrinters(const QString& printerName);
    void showPapersOf(const QString& printerName, const QPageSize& wanted);

    QComboBox* cboPrinter_;
    QComboBox* cboPaperSize_;
    QLabel* lblNoPrinter_;
};

class PrinterSetupDialog : public QDialog {
    Q_OBJECT
public:
    explicit PrinterSetupDialog(QWidget* parent = nullptr);
    // OK keeps the choice for the prints that follow.
    void accept() override;

private:
    PrinterPaperFields* fields_;
};

// Printer Setup as the program's menus open it (the main window's and every entry screen's): the
// dialog modal over the window it was opened from, as a box opens, and answered there.
void runPrinterSetup();

}  // namespace corvanta::printing
