/*
 * Collects a command's print jobs as rendered pages and writes them into one PDF at the end.
 * print() only renders and stores; finish() hands the stored pages to writePdfFile, which paints
 * them into a WholeFile and commits it once the painting has succeeded. Previews and plain texts
 * put the replaced output back for the length of their call, so their pages do not join the stored
 * jobs.
 */
#include "printing/pdf_file_output.h"

#include <QPdfWriter>

#include "core/whole_file.h"

#include "printing/report.h"
#include "printing/report_message.h"
#include "printing/report_painter.h"
#include "printing/text_job.h"

namespace corvanta::printing {

bool writePdfFile(const QString& path, const QString& title, const std::vector<const RenderedReport*>& reports,
                  QString* failure) {
    WholeFile file(path);
    QIODevice* device = file.open();
    if (!device) {
        if (failure) *failure = file.failureMessage();
        return false;
    }
    bool painted = false;
    {
        // The writer puts its last bytes out when painting ends; it reports no write error, the
        // file does.
        QPdfWriter writer(device);
        writer.setResolution(1200);
        writer.setCreator(QStringLiteral("Corvanta"));
        writer.setTitle(title);
        painted = paintReports(writer, reports, writer.resolution(), PaperSource::Report);
    }
    if (painted && file.commit()) return true;
    file.discard();
    if (failure) *failure = file.failureMessage();
    return false;
}

PdfFileOutput::PdfFileOutput(QString path, QString title)
    : path_(std::move(path)), title_(std::move(title)), previous_(setPrintOutput(this)) {}

PdfFileOutput::~PdfFileOutput() {
    // An output installed after this one stays in place; the predecessor comes back only while
    // this one is still current.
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

bool PdfFileOutput::printText(const QString& text, const QString& jobName) {
    setPrintOutput(previous_);
    const bool printed = printPlainText(text, jobName);
    setPrintOutput(this);
    return printed;
}

bool PdfFileOutput::finish() {
    if (jobs_.empty()) return true;
    std::vector<const RenderedReport*> pages;
    // The pointers are taken once the vector has stopped growing, since a push_back could move the
    // jobs.
    for (const RenderedReport& r : jobs_) pages.push_back(&r);
    QString failure;
    const bool written = writePdfFile(path_, title_, pages, &failure);
    // The jobs go after a failed write too, so a second finish() finds nothing to write and
    // returns true.
    jobs_.clear();
    if (!written) reportMessage(ReportMessage::Exclamation, failure);
    return written;
}

}  // namespace corvanta::printing
