#pragma once
// Fixture of the Calculate Revenue Limit window tests: the engines bound for P-2 of 2003 with the
// recording engine as the calculation engine (it calculates nothing and writes one line a call to
// a log the test reads), a fixed clock for the run log, and the window opened after a logon.
#include <memory>
#include <string>
#include <vector>

#include "batch/batch_window.h"
#include "support/program_db_fixture.h"

namespace corvanta::testing {

// Who logged on: the logon group and the LEA keys.
struct BatchLogon {
    int32_t group, county, district, school = 0;
};
// The demo's Brannoch county office and its Dunmere Unified School District.
inline constexpr BatchLogon kBrannochOfficeLogon{2, 7, 10074};
inline constexpr BatchLogon kDunmereDistrictLogon{3, 7, 61004};

class BatchWindowFixture : public ProgramDbFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the window as the logon leaves the context, in `period` of 2003.
    batch::BatchWindow& open(const BatchLogon& l, int32_t period = 2);

    // The recording engine's calls, one line each, and the codes of the steps called.
    std::vector<std::string> calls() const;
    std::vector<std::string> codes() const;
    int64_t count(const std::string& sql) { return scalar(sql).longValue(); }

    std::unique_ptr<batch::BatchWindow> window;
    std::string savedProgId, callLog;
};

}  // namespace corvanta::testing
