#include "printing/report.h"

#include <QPrinter>

#include "printing/pdf_file_output.h"
#include "printing/print_dialog.h"
#include "printing/print_output.h"
#include "printing/printer_access.h"
#include "printing/printer_setup.h"
#include "printing/report_message.h"
#include "printing/report_painter.h"
#include "printing/report_preview.h"
#include "printing/report_renderer.h"

namespace corvanta::printing {

Report::Report(ReportLayout layout) : layout_(std::move(layout)) {
    if (layout_.onInitialize) layout_.onInitialize(*this);
}

Report::~Report() = default;

void Report::raiseError(const ReportError& error) {
    bool showError = true;
    if (layout_.onError) layout_.onError(*this, error, showError);
    if (showError)
        reportMessage(ReportMessage::Critical,
                      QStringLiteral("%1 (%2)").arg(QString::fromStdString(error.description())).arg(error.number()));
}

std::optional<RenderedReport> Report::render(JobType job) {
    try {
        return renderReport(layout_, source_, printTime_.isValid() ? printTime_ : QDateTime::currentDateTime());
    } catch (ReportError& e) {
        e.setJob(job);
        raiseError(e);
    } catch (const VbError& e) {
        raiseError(ReportError(e.number(), QString::fromStdString(e.description()), job));
    }
    return std::nullopt;
}

bool Report::printReport(bool showDialog) {
    if (PrintOutput* out = printOutput()) return out->print(*this, showDialog);
    // Without a printer the job fails before anything is laid out, as the old run time did.
    if (!printerInstalled()) {
        raiseError(ReportError(reporterr::PrinterError, QStringLiteral("No printer is installed."), JobType::Print));
        return false;
    }
    auto rendered = render(JobType::Print);
    return rendered && printRendered(*rendered, showDialog);
}

bool Report::print(QPrinter& printer) {
    auto rendered = render(JobType::Print);
    return rendered && printRendered(*rendered, printer);
}

bool Report::exportPdf(const QString& path) {
    auto rendered = render(JobType::Export);
    return rendered && exportRendered(*rendered, path);
}

bool Report::printRendered(const RenderedReport& rendered, bool showDialog, QWidget* parent) {
    const auto noPrinter = [this] {
        raiseError(ReportError(reporterr::PrinterError, QStringLiteral("No printer is installed."), JobType::Print));
        return false;
    };
    if (!printerInstalled()) return noPrinter();
    QPrinter printer(QPrinter::HighResolution);
    if (!showDialog) {
        setUpPrinter(printer, rendered);
        return printRendered(rendered, printer);
    }
    PrintDialog dialog(rendered.pageCount(), parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    // The last printer may have gone while the dialog was open.
    if (!printerInstalled()) return noPrinter();
    setUpPrinter(printer, rendered, dialog.choice());
    printer.setCopyCount(dialog.copies());
    return printRendered(rendered.pageRange(dialog.fromPage(), dialog.toPage()), printer);
}

void Report::setUpPrinter(QPrinter& printer, const RenderedReport& rendered) const {
    setUpPrinter(printer, rendered, printerChoice());
}

void Report::setUpPrinter(QPrinter& printer, const RenderedReport& rendered, const PrinterChoice& choice) const {
    setUpPrintJob(printer, jobName(), choice);
    // After the choice, since a printer chosen there brings its own settings.
    printer.setPageOrientation(rendered.orientation == Orientation::Landscape ? QPageLayout::Landscape
                                                                              : QPageLayout::Portrait);
}

bool Report::printRendered(const RenderedReport& rendered, QPrinter& printer) {
    if (PrintOutput* out = printOutput()) return out->printOn(*this, rendered, printer);
    return paintOnPrinter(rendered, printer);
}

bool Report::paintOnPrinter(const RenderedReport& rendered, QPrinter& printer) {
    printer.setFullPage(true);
    if (printer.docName().isEmpty()) printer.setDocName(jobName());
    // On the printer's paper (the pages were laid out for the layout's), in the job's orientation.
    if (!paintReport(printer, rendered, printer.resolution(), PaperSource::Device)) {
        raiseError(ReportError(reporterr::PrinterError,
                               QStringLiteral("The printer '%1' could not print the report.").arg(printer.printerName()),
                               JobType::Print));
        return false;
    }
    return true;
}

bool Report::exportRendered(const RenderedReport& rendered, const QString& path) {
    QString failure;
    if (!writePdfFile(path, jobName(), {&rendered}, &failure)) {
        raiseError(ReportError(reporterr::FileAccess, failure, JobType::Export));
        return false;
    }
    return true;
}

std::unique_ptr<ReportPreview> Report::makePreview(QWidget* parent) {
    auto rendered = render(JobType::Preview);
    if (!rendered) return nullptr;
    return std::make_unique<ReportPreview>(*this, std::move(*rendered), parent);
}

bool Report::show(QWidget* parent) {
    if (PrintOutput* out = printOutput()) return out->preview(*this, parent);
    auto preview = makePreview(parent);
    if (!preview) return false;
    preview->exec();
    return true;
}

}  // namespace corvanta::printing
