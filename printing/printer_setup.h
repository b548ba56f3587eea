#pragma once
// Printer Setup: the page and printer set-up dialog of the File menus. It chooses the printer and
// the paper that the prints after it use; it prints nothing. The orientation is not offered:
// every report sets its own for its job.
#include <QDialog>
#include <QPageSize>
#include <QString>

#include "printing/report_layout.h"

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
// Sets a job's printer up the one way every print job takes: the chosen printer, then the job's
// paper and orientation (never the printer's defaults) and the name the printer queue shows.
void setUpPrintJob(QPrinter& printer, const QString& jobName, QPageSize::PageSizeId paper, Orientation orientation);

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
