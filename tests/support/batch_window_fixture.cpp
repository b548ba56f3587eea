/*
 * Sets up the process-wide state a batch window reads (engine ProgID, engine folder, log variable,
 * clock, global parameters) and opens the window on it. The logon context is written before the
 * window is constructed, and the recorded calls are afterwards read back from the log file.
 */
#include "support/batch_window_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "batch/sequences.h"
#include "core/app_state.h"
#include "core/engine_binding.h"

namespace corvanta::testing {

void BatchWindowFixture::SetUp() {
    ProgramDbFixture::SetUp();
    // Saved before the assertion below: TearDown runs even when SetUp fails, and would otherwise
    // put back an empty ProgID.
    savedProgId = gCalculateProgID();
    ASSERT_TRUE(ComponentStatus(2003, 2));
    setEngineFolder(CORVANTA_TEST_ENGINE_DIR);
    gCalculateProgID() = "RecordingCalculate.clsCalculate";
    callLog = dbPath + ".calls";
    std::remove(callLog.c_str());
    ::setenv("CORVANTA_RECORDING_LOG", callLog.c_str(), 1);
    batch::setBatchClock([] { return std::string("Mar-05-2004 14:07:09"); });
}

void BatchWindowFixture::TearDown() {
    // The window goes first, while the clock, the parameters and the database it was opened on
    // still exist.
    window.reset();
    batch::setBatchClock(nullptr);
    ::unsetenv("CORVANTA_RECORDING_LOG");
    gCalculateProgID() = savedProgId;
    app().gGlobalParam = GlobalParam();
    ProgramDbFixture::TearDown();
}

batch::BatchWindow& BatchWindowFixture::open(const BatchLogon& l, int32_t period) {
    GlobalParam& g = app().gGlobalParam;
    g.LogonUserGroup = l.group;
    g.UserGroup = l.group;
    g.CountyID = g.lnglogonCounty = l.county;
    g.DistrictID = g.lnglogonDistrict = l.district;
    g.SchoolId = g.lnglogonSchool = l.school;
    g.ReportYear = 2003;
    g.ReportPeriod = period;
    window = std::make_unique<batch::BatchWindow>();
    window->show();
    return *window;
}

std::vector<std::string> BatchWindowFixture::calls() const {
    std::vector<std::string> out;
    // If no log was written the stream fails to open, the loop ends at once and the result is
    // empty.
    std::ifstream in(callLog);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

std::vector<std::string> BatchWindowFixture::codes() const {
    std::vector<std::string> out;
    // "A1|x|y" gives "A1"; a line without a bar is kept whole, since find then returns npos.
    for (const std::string& c : calls()) out.push_back(c.substr(0, c.find('|')));
    return out;
}

}  // namespace corvanta::testing
