#include "printing/printer_setup.h"

#include <algorithm>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/window_owner.h"
#include "printing/printer_access.h"
#include "printing/report_layout.h"

namespace corvanta::printing {

namespace {
// Papers offered when the printer names none (or there is no printer).
const QPageSize::PageSizeId kCommonPapers[] = {QPageSize::Letter, QPageSize::Legal, QPageSize::A4};

bool listsPaper(const QList<QPageSize>& papers, const QPageSize& paper) {
    return std::any_of(papers.begin(), papers.end(), [&](const QPageSize& q) { return q.isEquivalentTo(paper); });
}
}  // namespace

PrinterChoice& printerChoice() {
    static PrinterChoice choice;
    return choice;
}

QString printerFor(const QString& chosen) {
    const PrinterCatalog& printers = printerCatalog();
    const QStringList names = printers.names();
    if (!chosen.isEmpty() && names.contains(chosen)) return chosen;
    // Without a default printer the print system takes the first, which the lists show first.
    const QString byDefault = printers.defaultName();
    return byDefault.isEmpty() && !names.isEmpty() ? names.first() : byDefault;
}

QPageSize ownPaperOf(const PrinterPapers& printer) {
    if (printer.defaultPaper.isValid()) return printer.defaultPaper;
    const QPageSize laidOutFor(kPrintPaper);
    return printer.papers.isEmpty() || listsPaper(printer.papers, laidOutFor) ? laidOutFor : printer.papers.first();
}

QPageSize paperFor(const PrinterPapers& printer, const QPageSize& chosen) {
    // A printer that names no papers takes what it is given.
    if (chosen.isValid() && (printer.papers.isEmpty() || listsPaper(printer.papers, chosen))) return chosen;
    return ownPaperOf(printer);
}

void applyPrinterChoice(QPrinter& printer, const PrinterChoice& c) {
    const QString name = printerFor(c.printerName);
    if (!name.isEmpty() && !QPrinterInfo::printerInfo(name).isNull()) printer.setPrinterName(name);
    // The paper is checked against the printer the job goes to, which is not the one chosen when
    // that has gone. Without any printer the chosen paper stands, else the job keeps its own.
    const QPageSize paper = name.isEmpty() ? c.pageSize : paperFor(printerCatalog().papersOf(name), c.pageSize);
    if (paper.isValid()) printer.setPageSize(paper);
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

    showPrinters(printerFor(printerChoice().printerName));
    showPapersOf(cboPrinter_->currentText(), printerChoice().pageSize);
    // A printer switched in the list starts on Printer Setup's paper, as the dialog does.
    connect(cboPrinter_, &QComboBox::currentTextChanged, this,
            [this](const QString& name) { showPapersOf(name, printerChoice().pageSize); });

    form->addRow(tr("&Printer:"), cboPrinter_);
    form->addRow(QString(), lblNoPrinter_);
    form->addRow(tr("Paper &size:"), cboPaperSize_);
}

void PrinterPaperFields::reread() {
    const PrinterChoice shown = choice();
    const QStringList names = printerCatalog().names();
    showPrinters(names.contains(shown.printerName) ? shown.printerName : printerFor(printerChoice().printerName));
    showPapersOf(cboPrinter_->currentText(), shown.pageSize);
}

void PrinterPaperFields::showPrinters(const QString& printerName) {
    const QSignalBlocker quiet(cboPrinter_);
    cboPrinter_->clear();
    cboPrinter_->addItems(printerCatalog().names());
    if (const int i = cboPrinter_->findText(printerName); i >= 0) cboPrinter_->setCurrentIndex(i);
    lblNoPrinter_->setVisible(cboPrinter_->count() == 0);
    cboPrinter_->setEnabled(cboPrinter_->count() > 0);
}

void PrinterPaperFields::showPapersOf(const QString& printerName, const QPageSize& wanted) {
    const PrinterPapers printer = printerCatalog().papersOf(printerName);
    QPageSize current = paperFor(printer, wanted);
    QList<QPageSize> papers = printer.papers;
    if (papers.isEmpty())
        for (QPageSize::PageSizeId id : kCommonPapers) papers.append(QPageSize(id));
    // The paper shown is the paper the job takes, listed where the printer does not name it.
    if (!listsPaper(papers, current)) papers.append(current);
    cboPaperSize_->clear();
    for (const QPageSize& p : papers) cboPaperSize_->addItem(p.name(), QVariant::fromValue(p));
    // The paper itself, else the first of its size: a driver lists "Letter (Borderless)" beside "Letter".
    int at = -1;
    for (int i = 0; i < cboPaperSize_->count(); ++i) {
        const QPageSize listed = cboPaperSize_->itemData(i).value<QPageSize>();
        if (listed == current) {
            at = i;
            break;
        }
        if (at < 0 && listed.isEquivalentTo(current)) at = i;
    }
    cboPaperSize_->setCurrentIndex(at);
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

void runPrinterSetup() {
    PrinterSetupDialog dialog(boxOwner());
    dialog.exec();
}

}  // namespace corvanta::printing
