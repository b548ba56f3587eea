#include "printing/printer_setup.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPrinter>
#include <QPrinterInfo>
#include <QVBoxLayout>

namespace corvanta::printing {

namespace {
// Papers offered when the printer names none (or there is no printer).
const QPageSize::PageSizeId kCommonPapers[] = {QPageSize::Letter, QPageSize::Legal, QPageSize::A4};
}  // namespace

PrinterChoice& printerChoice() {
    static PrinterChoice choice;
    return choice;
}

void applyPrinterChoice(QPrinter& printer, const PrinterChoice& c) {
    if (!c.printerName.isEmpty() && QPrinterInfo::printerInfo(c.printerName).isNull() == false)
        printer.setPrinterName(c.printerName);
    if (c.pageSize.isValid()) printer.setPageSize(c.pageSize);
}

void setUpPrintJob(QPrinter& printer, const QString& jobName, const PrinterChoice& choice) {
    applyPrinterChoice(printer, choice);
    printer.setDocName(jobName);
}

PrinterPaperFields::PrinterPaperFields(QWidget* parent, QFormLayout* form) : QObject(parent) {
    cboPrinter_ = new QComboBox(parent);
    cboPrinter_->setObjectName("cboPrinter");
    cboPaperSize_ = new QComboBox(parent);
    cboPaperSize_->setObjectName("cboPaperSize");
    lblNoPrinter_ = new QLabel(tr("No printer is installed."), parent);
    lblNoPrinter_->setObjectName("lblNoPrinter");

    const QString chosen = printerChoice().printerName.isEmpty() ? QPrinterInfo::defaultPrinterName()
                                                                 : printerChoice().printerName;
    cboPrinter_->addItems(QPrinterInfo::availablePrinterNames());
    if (const int i = cboPrinter_->findText(chosen); i >= 0) cboPrinter_->setCurrentIndex(i);
    lblNoPrinter_->setVisible(cboPrinter_->count() == 0);
    cboPrinter_->setEnabled(cboPrinter_->count() > 0);
    showPapersOf(cboPrinter_->currentText());
    connect(cboPrinter_, &QComboBox::currentTextChanged, this, &PrinterPaperFields::showPapersOf);

    form->addRow(tr("&Printer:"), cboPrinter_);
    form->addRow(QString(), lblNoPrinter_);
    form->addRow(tr("Paper &size:"), cboPaperSize_);
}

void PrinterPaperFields::showPapersOf(const QString& printerName) {
    const QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
    QList<QPageSize> papers = info.isNull() ? QList<QPageSize>{} : info.supportedPageSizes();
    if (papers.isEmpty())
        for (QPageSize::PageSizeId id : kCommonPapers) papers.append(QPageSize(id));
    QPageSize current = printerChoice().pageSize;
    if (!current.isValid()) current = info.isNull() ? QPageSize(QPageSize::Letter) : info.defaultPageSize();
    cboPaperSize_->clear();
    for (const QPageSize& p : papers) cboPaperSize_->addItem(p.name(), QVariant::fromValue(p));
    for (int i = 0; i < cboPaperSize_->count(); ++i)
        if (cboPaperSize_->itemData(i).value<QPageSize>().isEquivalentTo(current)) cboPaperSize_->setCurrentIndex(i);
}

PrinterChoice PrinterPaperFields::choice() const {
    return {cboPrinter_->currentText(), cboPaperSize_->currentData().value<QPageSize>()};
}

PrinterSetupDialog::PrinterSetupDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("dlgImportExport");
    setWindowTitle(tr("Printer Setup"));
    auto* form = new QFormLayout;
    fields_ = new PrinterPaperFields(this, form);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName("buttons");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

void PrinterSetupDialog::accept() {
    printerChoice() = fields_->choice();
    QDialog::accept();
}

}  // namespace corvanta::printing
