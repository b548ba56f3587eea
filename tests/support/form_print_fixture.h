#pragma once
// Fixture of the form print tests: the built-in layouts registered, no printer installed (the
// preview comes up) unless a test installs one (the job recorder takes the jobs), the global
// context of a form of a Brannoch LEA as its screen leaves it, and the print log and context put
// back after each test.
#include <memory>
#include <string>
#include <vector>

#include <QString>

#include "core/global_param.h"
#include "printing/display_list.h"
#include "printing/print_output.h"
#include "support/program_db_fixture.h"

namespace corvanta::testing {

class FormPrintFixture : public ProgramDbFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // A printer is installed: the recorder takes the jobs instead of the preview.
    void installPrinter();

    // The global context of the form `form` of an LEA of county 7 (Brannoch) in `period` of 2003,
    // titled `title` (the form's name when empty).
    GlobalParam& formContext(const std::string& form, int32_t formNo, int32_t district,
                             const std::string& districtName, int32_t school, int32_t period = 2,
                             const std::string& title = {});
    // Prints from an entry screen: the preview comes up, its pages are kept and it is closed.
    printing::RenderedReport preview(GlobalParam& g);

    // The text of a control on its first place in the report, "<none>" when it is not printed.
    static QString textOf(const printing::RenderedReport& r, const char* control);
    static QString text(const printing::PrintJobRecord& job, const char* control) {
        return textOf(job.rendered, control);
    }
    const std::vector<printing::PrintJobRecord>& jobs() const { return recorder_->jobs(); }

    std::unique_ptr<printing::JobRecorder> recorder_;

private:
    GlobalParam savedGlobal_;
    std::string savedLog_;
};

}  // namespace corvanta::testing
