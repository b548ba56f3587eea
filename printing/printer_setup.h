#pragma once
// Printer Setup: the page and printer set-up dialog of the File menus. It chooses the printer and
// the paper that the prints after it use; it prints nothing. The orientation is not offered:
// every report sets its own for its job.
#include <QDialog>
#include <QPageSize>
#include <QString>

class QComboBox;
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
// Sets the chosen printer and paper on a job's printer.
void applyPrinterChoice(QPrinter& printer);
// Sets a job's printer up the one way every print job takes: Printer Setup's printer and paper
// (else the printer's own) and the name the printer queue shows. A report sets its own
// orientation after it; everything else stays as the printer has it.
void setUpPrintJob(QPrinter& printer, const QString& jobName);

class PrinterSetupDialog : public QDialog {
    Q_OBJECT
public:
    explicit PrinterSetupDialog(QWidget* parent = nullptr);
    // OK keeps the choice for the prints that follow.
    void accept() override;

private:
    void showPapersOf(const QString& printerName);

    QComboBox* cboPrinter_;
    QComboBox* cboPaperSize_;
    QLabel* lblNoPrinter_;
};

}  // namespace corvanta::printing
