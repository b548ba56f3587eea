#pragma once
// The main window's print commands (Certification, Reports, Blank Reports) under test: the built-in
// layouts registered, a printer probe the test answers, a fixed version text for the headers, the
// job recorder in place of the printer, and LEAs marked in the list as the user marks them.
#include <memory>
#include <string>
#include <vector>

#include "printing/print_output.h"
#include "support/main_window_fixture.h"

namespace corvanta::testing {

class PrintCommandFixture : public MainWindowFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Logs on a contact of the Brannoch county office (county 7) at P-2 and lists its districts.
    void openBrannochOffice();
    // Marks each LEA in the LEA list's selection column.
    void selectLeas(const std::vector<LeaKey>& keys);

    bool printer = true;
    std::unique_ptr<printing::JobRecorder> recorder;

private:
    std::string savedVersion_;
};

}  // namespace corvanta::testing
