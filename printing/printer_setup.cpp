#include "printing/printer_setup.h"

#include <algorithm>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPrinter>
#include <QPrinterInfo>
#include <QVBoxLayout>

#include "printing/printer_access.h"

namespace corvanta::printing {

namespace {
// Papers offered when the printer names none (or there is no printer).
const QPageSize::PageSizeId kCommonPapers[] = {QPageSize::Letter, QPageSize::Legal, QPageSize::A4};
}  // namespace

PrinterChoice& printerChoice() {
    static PrinterChoice choice;
    return choice;
}

QString printerFor(const QString& chosen) {
    const PrinterCatalog& printers = printerCatalog();
    return !chosen.isEmpty() && printers.names().contains(chosen) ? chosen : printers.defaultName();
}

QPageSize paperFor(const PrinterPapers& printer, const QPageSize& chosen) {
    const QList<QPageSize>& papers = printer.papers;
    const auto among = [&](const QPageSize& p) {
        return std::any_of(papers.begin(), papers.end(), [&](const QPageSize& q) { return q.isEquivalentTo(p); });
    };
    // A printer that names no papers takes what it is given.
    if (chosen.isValid() && (papers.isEmpty() || among(chosen))) return chosen;
    return printer.defaultPaper;
}

void applyPrinterChoice(QPrinter& printer, const PrinterChoice& c) {
    const QString name = printerFor(c.printerName);
    if (!name.isEmpty() && QPrinterInfo::printerInfo(name).isNull() == false) printer.setPrinterName(name);
    if (const QPageSize paper = paperFor(printerCatalog().papersOf(name), c.pageSize); paper.isValid())
        printer.setPageSize(paper);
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

    cboPrinter_->addItems(printerCatalog().names());
    if (const int i = cboPrinter_->findText(printerFor(printerChoice().printerName)); i >= 0)
        cboPrinter_->setCurrentIndex(i);
    lblNoPrinter_->setVisible(cboPrinter_->count() == 0);
    cboPrinter_->setEnabled(cboPrinter_->count() > 0);
    showPapersOf(cboPrinter_->currentText());
    connect(cboPrinter_, &QComboBox::currentTextChanged, this, &PrinterPaperFields::showPapersOf);

    form->addRow(tr("&Printer:"), cboPrinter_);
    form->addRow(QString(), lblNoPrinter_);
    form->addRow(tr("Paper &size:"), cboPaperSize_);
}

void PrinterPaperFields::showPapersOf(const QString& printerName) {
    const PrinterPapers printer = printerCatalog().papersOf(printerName);
    QPageSize current = paperFor(printer, printerChoice().pageSize);
    QList<QPageSize> papers = printer.papers;
    if (papers.isEmpty())
        for (QPageSize::PageSizeId id : kCommonPapers) papers.append(QPageSize(id));
    if (!current.isValid()) current = QPageSize(QPageSize::Letter);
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
