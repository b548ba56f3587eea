#pragma once
// The one output of report jobs: every print and every modal preview of a report, and the print
// the preview starts, go through the installed output service. The program uses the printer and
// the preview window; tests install a JobRecorder, which lays each job out and keeps what it would
// have printed or shown.
#include <QSize>
#include <QString>
#include <vector>

#include "printing/display_list.h"

class QPrinter;
class QWidget;

namespace corvanta::printing {

class Report;

class PrintOutput {
public:
    virtual ~PrintOutput() = default;
    // A print job without (or with) the print dialog; true when the pages went out.
    virtual bool print(Report& report, bool showDialog) = 0;
    // The modal preview; returns when it has been closed. False when the report cannot be laid out.
    virtual bool preview(Report& report, QWidget* parent) = 0;
    // A plain text as one job named jobName (the status window's log); true when it went out.
    virtual bool printText(const QString& text, const QString& jobName) = 0;
    // Laid-out pages onto a printer that is set up (the preview's print): painted on it.
    virtual bool printOn(Report& report, const RenderedReport& pages, QPrinter& printer);
};

// Installs an output service (null: the printer and the preview window); answers the one it replaced.
PrintOutput* setPrintOutput(PrintOutput* output);
PrintOutput* printOutput();

// One job as the recorder saw it. Its name, paper and orientation are those its printer was set
// up with, as the printer would receive them (for a preview, as the preview's Print sets them).
struct PrintJobRecord {
    QString layout;            // the layout's name ("rptInfantFundingTransfer"); empty for a plain text
    bool preview = false;      // the modal preview rather than the printer
    Orientation orientation = Orientation::Portrait;
    QPageSize::PageSizeId paper = kPrintPaper;
    QString caption;           // the preview window's title
    QString jobName;           // the print job's name (the caption unless the report names it apart)
    QSize size;                // the preview window's size in pixels
    RenderedReport rendered;   // the display list
    QString text;              // a plain-text job's text
    int copies = 1;            // as the print dialog set them
};

// Records every job instead of printing or previewing it, while it lives.
class JobRecorder : public PrintOutput {
public:
    JobRecorder();
    ~JobRecorder() override;
    JobRecorder(const JobRecorder&) = delete;
    JobRecorder& operator=(const JobRecorder&) = delete;

    bool print(Report& report, bool showDialog) override;
    bool preview(Report& report, QWidget* parent) override;
    bool printText(const QString& text, const QString& jobName) override;
    // Records the pages and the printer as they were set up.
    bool printOn(Report& report, const RenderedReport& pages, QPrinter& printer) override;

    const std::vector<PrintJobRecord>& jobs() const { return jobs_; }
    void clear() { jobs_.clear(); }
    // The paper the printer it stands in for is loaded with, what a job takes unless it is set up
    // otherwise: Letter unless told.
    void setPrinterPaper(QPageSize::PageSizeId paper) { printerPaper_ = paper; }

private:
    bool record(Report& report, bool preview);
    void loadPrinter(QPrinter& printer) const;
    std::vector<PrintJobRecord> jobs_;
    QPageSize::PageSizeId printerPaper_ = QPageSize::Letter;
    PrintOutput* previous_ = nullptr;
};

}  // namespace corvanta::printing
