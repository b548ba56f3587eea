#include "printing/print_output.h"

#include "printing/report.h"

namespace corvanta::printing {

namespace {
PrintOutput*& installed() {
    static PrintOutput* output = nullptr;
    return output;
}
}  // namespace

PrintOutput* setPrintOutput(PrintOutput* output) {
    PrintOutput* old = installed();
    installed() = output;
    return old;
}

PrintOutput* printOutput() { return installed(); }

JobRecorder::JobRecorder() : previous_(setPrintOutput(this)) {}

JobRecorder::~JobRecorder() { setPrintOutput(previous_); }

bool JobRecorder::print(Report& report, bool) { return record(report, false); }

bool JobRecorder::preview(Report& report, QWidget*) { return record(report, true); }

bool JobRecorder::record(Report& report, bool preview) {
    auto rendered = report.render(preview ? JobType::Preview : JobType::Print);
    if (!rendered) return false;
    PrintJobRecord job;
    job.layout = report.name();
    job.preview = preview;
    job.orientation = rendered->orientation;
    job.caption = report.caption();
    job.jobName = report.jobName();
    job.size = report.previewSize();
    job.rendered = std::move(*rendered);
    jobs_.push_back(std::move(job));
    return true;
}

}  // namespace corvanta::printing
