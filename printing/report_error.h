#pragma once
// Failures of a report job (preview, print, PDF) as the layout's Error event sees them.
#include <QString>

#include "engines/interface/vb_error.h"

namespace corvanta::printing {

enum class JobType { Preview, Print, Export };

// The old run-time error numbers a job can fail with.
namespace reporterr {
inline constexpr int DataFieldNotFound = vberr::ItemNotFound;  // a bound column the data source lacks
inline constexpr int PrinterError = 482;                       // no printer, or the printer refused the job
inline constexpr int FileAccess = 75;                          // the PDF file cannot be written
inline constexpr int BadGrouping = vberr::InvalidProcedureCall;  // group sections without group levels
}  // namespace reporterr

class ReportError : public VbError {
public:
    ReportError(int number, const QString& description, JobType job = JobType::Preview)
        : VbError(number, description.toStdString()), job_(job) {}
    JobType job() const { return job_; }
    void setJob(JobType job) { job_ = job; }

private:
    JobType job_;
};

}  // namespace corvanta::printing
