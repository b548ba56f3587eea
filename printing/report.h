#pragma once
// A report instance: a layout made by name, its data source, the settings of its window and its
// jobs (preview, print, PDF). It stands in for the old data-report object: the print code writes
// captions, visibility and bindings by name, then previews or prints. A failing job runs the
// layout's Error event and, unless the event cleared showError, tells the failure itself.
#include <QDateTime>
#include <QSize>
#include <QString>
#include <memory>
#include <optional>

#include "printing/display_list.h"
#include "printing/printer_setup.h"
#include "printing/report_error.h"
#include "printing/report_layout.h"
#include "printing/report_source.h"

class QPrinter;
class QWidget;

namespace corvanta::printing {

class ReportPreview;

class Report {
public:
    explicit Report(ReportLayout layout);  // runs the layout's Initialize event
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    const QString& name() const { return layout_.name; }
    ReportLayout& layout() { return layout_; }
    const ReportLayout& layout() const { return layout_; }
    // Sections and controls by name, without regard to case; an unknown name raises VbError 9.
    ReportSection& section(QStringView name) { return layout_.section(name); }
    ReportControl& control(QStringView section, QStringView name) { return layout_.section(section).control(name); }

    void setDataSource(ReportSource source) { source_ = std::move(source); }
    const ReportSource& dataSource() const { return source_; }

    // The preview window's title: the layout's caption, else its name.
    QString caption() const { return layout_.caption.isEmpty() ? layout_.name : layout_.caption; }
    void setCaption(const QString& caption) { layout_.caption = caption; }
    // The name of its print job and the title of its PDF copy, where they name what the job prints
    // apart from the preview window's title; by default the caption.
    QString jobName() const { return jobName_.isEmpty() ? caption() : jobName_; }
    bool hasJobName() const { return !jobName_.isEmpty(); }
    void setJobName(const QString& name) { jobName_ = name; }
    Orientation orientation() const { return layout_.orientation; }
    void setOrientation(Orientation o) { layout_.orientation = o; }
    // The preview window's size in pixels.
    QSize previewSize() const { return previewSize_; }
    void setPreviewSize(const QSize& size) { previewSize_ = size; }
    // The time that %d and %T print; by default the time each job starts.
    void setPrintTime(const QDateTime& time) { printTime_ = time; }

    // Lays the report out; on failure the Error event runs and nothing is answered.
    std::optional<RenderedReport> render(JobType job = JobType::Preview);
    // Prints every page on the default printer, in the report's orientation.
    bool printReport(bool showDialog = false);
    // Prints onto a printer the caller has set up, on its paper (its output may be a PDF file).
    bool print(QPrinter& printer);
    bool exportPdf(const QString& path);
    // The modal preview window; returns when the user closes it. False when the report cannot be laid out.
    bool show(QWidget* parent = nullptr);
    // The preview window, laid out but not shown (the caller shows it).
    std::unique_ptr<ReportPreview> makePreview(QWidget* parent = nullptr);
    // Jobs run to their end before they return, so none is ever pending.
    int asyncCount() const { return 0; }

    // Sets up the printer of a job of these pages: Printer Setup's printer and paper (else the
    // printer's own) or the job's own choice from them, the job's orientation and its name.
    void setUpPrinter(QPrinter& printer, const RenderedReport& rendered) const;
    void setUpPrinter(QPrinter& printer, const RenderedReport& rendered, const PrinterChoice& choice) const;
    // What the preview prints and saves: the pages it shows. With the dialog, the pages, printer,
    // paper and copies the user chose there.
    bool printRendered(const RenderedReport& rendered, bool showDialog, QWidget* parent = nullptr);
    // The pages onto a printer that is set up, through the installed output service.
    bool printRendered(const RenderedReport& rendered, QPrinter& printer);
    // The pages painted onto the printer; what the output service's printer job does.
    bool paintOnPrinter(const RenderedReport& rendered, QPrinter& printer);
    bool exportRendered(const RenderedReport& rendered, const QString& path);

    // The Error event, then the run time's own message unless the event cleared showError.
    void raiseError(const ReportError& error);

private:
    ReportLayout layout_;
    ReportSource source_;
    QSize previewSize_{740, 520};
    QDateTime printTime_;
    QString jobName_;
};

}  // namespace corvanta::printing
