#pragma once
// The print dialog of the preview window: printer and paper, starting on Printer Setup's choice,
// the pages to print and the number of copies. It offers no print to a file: the preview's own
// "Save as PDF" writes that file, whole or not at all. A printer picked here that has gone when
// Print is pressed is told, and the dialog stays open on the lists read again.
#include <QDialog>

#include "printing/printer_setup.h"

class QRadioButton;
class QSpinBox;

namespace corvanta::printing {

class PrintDialog : public QDialog {
    Q_OBJECT
public:
    // For a report of pageCount pages (at least one).
    explicit PrintDialog(int pageCount, QWidget* parent = nullptr);

    // The printer and paper of this job.
    PrinterChoice choice() const { return fields_->choice(); }
    // The first and last page to print, counted from 1: every page unless a range is chosen.
    int fromPage() const;
    int toPage() const;
    int copies() const;
    // Print: closes the dialog while the printer shown is still there.
    void accept() override;

private:
    int pageCount_;
    PrinterPaperFields* fields_;
    QRadioButton* optAllPages_;
    QRadioButton* optPageRange_;
    QSpinBox* spnFromPage_;
    QSpinBox* spnToPage_;
    QSpinBox* spnCopies_;
};

}  // namespace corvanta::printing
