#include "printing/pdf_file_output.h"

#include <QPdfWriter>

#include "printing/report.h"
#include "printing/report_message.h"
#include "printing/report_painter.h"

namespace corvanta::printing {

PdfFileOutput::PdfFileOutput(QString path, QString title)
    : path_(std::move(path)), title_(std::move(title)), previous_(setPrintOutput(this)) {}

PdfFileOutput::~PdfFileOutput() {
    if (printOutput() == this) setPrintOutput(previous_);
}

bool PdfFileOutput::print(Report& report, bool) {
    auto rendered = report.render(JobType::Print);
    if (!rendered) return false;
    jobs_.push_back(std::move(*rendered));
    return true;
}

bool PdfFileOutput::preview(Report& report, QWidget* parent) {
    // The preview is the window's (or a test's recorder), as without this output.
    setPrintOutput(previous_);
    const bool shown = report.show(parent);
    setPrintOutput(this);
    return shown;
}

bool PdfFileOutput::finish() {
    if (jobs_.empty()) return true;
    std::vector<const RenderedReport*> pages;
    for (const RenderedReport& r : jobs_) pages.push_back(&r);
    QPdfWriter writer(path_);
    writer.setResolution(1200);
    writer.setCreator(QStringLiteral("Corvanta"));
    writer.setTitle(title_);
    const bool written = paintReports(writer, pages, writer.resolution());
    jobs_.clear();
    if (!written) reportMessage(ReportMessage::Exclamation, QStringLiteral("Cannot write the file '%1'.").arg(path_));
    return written;
}

}  // namespace corvanta::printing
