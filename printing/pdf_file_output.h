#pragma once
// A print command's jobs on a machine without a printer: while it lives, every job the command
// prints goes into one PDF file the user named, its pages in the job's own paper and orientation,
// one job after another, under the run's own title (not its first job's). Previews and plain texts
// go where they would go without it. The file is written by finish().
#include <QString>
#include <vector>

#include "printing/display_list.h"
#include "printing/print_output.h"

namespace corvanta::printing {

// Writes the rendered reports, one after another, as one PDF file titled `title`, whole or not at
// all (a full disk leaves no broken file). False when it could not be written, with what the
// caller tells the user in `failure` (when given).
bool writePdfFile(const QString& path, const QString& title, const std::vector<const RenderedReport*>& reports,
                  QString* failure = nullptr);

class PdfFileOutput : public PrintOutput {
public:
    PdfFileOutput(QString path, QString title);
    ~PdfFileOutput() override;  // puts back the output it replaced; writes nothing
    PdfFileOutput(const PdfFileOutput&) = delete;
    PdfFileOutput& operator=(const PdfFileOutput&) = delete;

    bool print(Report& report, bool showDialog) override;
    bool preview(Report& report, QWidget* parent) override;
    bool printText(const QString& text, const QString& jobName) override;

    const QString& path() const { return path_; }
    int jobCount() const { return static_cast<int>(jobs_.size()); }
    // Writes the pages printed so far; a run that printed nothing leaves no file. False, and the
    // user told, when the file cannot be written.
    bool finish();

private:
    QString path_;
    std::vector<RenderedReport> jobs_;
    QString title_;
    PrintOutput* previous_ = nullptr;
};

}  // namespace corvanta::printing
