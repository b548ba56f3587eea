#include "printing/print_output.h"

#include <QPrinter>

#include "printing/report.h"
#include "printing/text_job.h"

namespace corvanta::printing {

namespace {
PrintOutput*& installed() {
    static PrintOutput* output = nullptr;
    return output;
}

// What a job's printer was set up with.
void takePrinter(PrintJobRecord& job, const QPrinter& printer) {
    job.orientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? Orientation::Landscape
                                                                                   : Orientation::Portrait;
    job.paper = printer.pageLayout().pageSize().id();
    job.jobName = printer.docName();
    job.copies = printer.copyCount();
}
}  // namespace

PrintOutput* setPrintOutput(PrintOutput* output) {
    PrintOutput* old = installed();
    installed() = output;
    return old;
}

PrintOutput* printOutput() { return installed(); }

bool PrintOutput::printOn(Report& report, const RenderedReport& pages, QPrinter& printer) {
    return report.paintOnPrinter(pages, printer);
}

JobRecorder::JobRecorder() : previous_(setPrintOutput(this)) {}

JobRecorder::~JobRecorder() { setPrintOutput(previous_); }

bool JobRecorder::print(Report& report, bool) { return record(report, false); }

bool JobRecorder::preview(Report& report, QWidget*) { return record(report, true); }

void JobRecorder::loadPrinter(QPrinter& printer) const {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(printerPaper_));
}

bool JobRecorder::record(Report& report, bool preview) {
    auto rendered = report.render(preview ? JobType::Preview : JobType::Print);
    if (!rendered) return false;
    PrintJobRecord job;
    job.layout = report.name();
    job.preview = preview;
    // The printer the job's Print sets up, as far as it goes before pages are painted.
    QPrinter printer;
    loadPrinter(printer);
    report.setUpPrinter(printer, *rendered);
    takePrinter(job, printer);
    job.caption = report.caption();
    job.size = report.previewSize();
    job.rendered = std::move(*rendered);
    jobs_.push_back(std::move(job));
    return true;
}

bool JobRecorder::printOn(Report& report, const RenderedReport& pages, QPrinter& printer) {
    PrintJobRecord job;
    job.layout = report.name();
    takePrinter(job, printer);
    job.caption = report.caption();
    job.size = report.previewSize();
    job.rendered = pages;
    jobs_.push_back(std::move(job));
    return true;
}

bool JobRecorder::printText(const QString& text, const QString& jobName) {
    QPrinter printer;
    loadPrinter(printer);
    setUpTextPrinter(printer, jobName);
    PrintJobRecord job;
    takePrinter(job, printer);
    job.text = text;
    jobs_.push_back(std::move(job));
    return true;
}

}  // namespace corvanta::printing
