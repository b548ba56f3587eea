/*
 * Builds the controls for one print job and answers what was chosen through getters that read the
 * controls live. The constructor wires the two page boxes to the range button and to each other,
 * so the getters need no checks of their own. accept() stands between the Print button and the
 * closing of the dialog and can refuse to close it.
 */
#include "printing/print_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "printing/printer_access.h"
#include "printing/report_message.h"

namespace corvanta::printing {

// A count of 0 or less becomes 1, so the page boxes keep the valid range 1 to 1.
PrintDialog::PrintDialog(int pageCount, QWidget* parent) : QDialog(parent), pageCount_(std::max(1, pageCount)) {
    setObjectName("dlgPrint");
    setWindowTitle(tr("Print"));
    auto* form = new QFormLayout;
    fields_ = new PrinterPaperFields(this, form);

    optAllPages_ = new QRadioButton(tr("&All"), this);
    optAllPages_->setObjectName("optAllPages");
    optAllPages_->setChecked(true);
    optPageRange_ = new QRadioButton(tr("Pa&ges"), this);
    optPageRange_->setObjectName("optPageRange");
    auto spin = [this](const char* name, int value) {
        auto* s = new QSpinBox(this);
        s->setObjectName(name);
        s->setRange(1, pageCount_);
        s->setValue(value);
        // Both boxes start disabled to match "All", which is checked before the toggled
        // connections below exist and so sends them nothing.
        s->setEnabled(false);
        return s;
    };
    spnFromPage_ = spin("spnFromPage", 1);
    spnToPage_ = spin("spnToPage", pageCount_);
    // A range runs forwards: each end keeps the other on its side.
    connect(spnFromPage_, &QSpinBox::valueChanged, this, [this](int from) {
        // With 3 to 5 chosen, raising the first page to 7 sets the last to 7. That fires the other
        // handler, which finds 7 not above 7 and stops, so the two cannot call each other
        // endlessly.
        if (spnToPage_->value() < from) spnToPage_->setValue(from);
    });
    connect(spnToPage_, &QSpinBox::valueChanged, this, [this](int to) {
        if (spnFromPage_->value() > to) spnFromPage_->setValue(to);
    });
    connect(optPageRange_, &QRadioButton::toggled, spnFromPage_, &QWidget::setEnabled);
    connect(optPageRange_, &QRadioButton::toggled, spnToPage_, &QWidget::setEnabled);
    auto* pages = new QHBoxLayout;
    pages->addWidget(optAllPages_);
    pages->addWidget(optPageRange_);
    pages->addWidget(spnFromPage_);
    pages->addWidget(new QLabel(tr("to"), this));
    pages->addWidget(spnToPage_);
    pages->addStretch();
    form->addRow(tr("Print range:"), pages);

    spnCopies_ = new QSpinBox(this);
    spnCopies_->setObjectName("spnCopies");
    spnCopies_->setRange(1, 99);
    form->addRow(tr("&Copies:"), spnCopies_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName("buttons");
    buttons->button(QDialogButtonBox::Ok)->setText(tr("&Print"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

// The boxes keep their numbers when the user goes back to "All", so the button decides whether
// they count.
int PrintDialog::fromPage() const { return optPageRange_->isChecked() ? spnFromPage_->value() : 1; }

int PrintDialog::toPage() const { return optPageRange_->isChecked() ? spnToPage_->value() : pageCount_; }

int PrintDialog::copies() const { return spnCopies_->value(); }

void PrintDialog::accept() {
    // The job would otherwise go, without a word, to a printer the user did not pick.
    const QString picked = choice().printerName;
    // An empty name names no printer that could be missing, so it passes without the check.
    if (!picked.isEmpty() && !printerCatalog().names().contains(picked)) {
        reportMessage(ReportMessage::Exclamation,
                      tr("The printer '%1' is no longer installed.\r\n"
                         "The lists of printers and papers have been read again: choose a printer and print again.")
                          .arg(picked));
        fields_->reread();
        return;
    }
    QDialog::accept();
}

}  // namespace corvanta::printing
