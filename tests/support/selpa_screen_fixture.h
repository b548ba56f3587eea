#pragma once
// Fixture of the SELPA nonpublic school screens' tests: the screen fixture with the SELPA screens
// registered, a fresh global context (no forecasting or reconciliation mode left by an earlier
// window), prints to the preview, the edit-check report's messages recorded, and the demo SELPAs
// selected as the launcher selects them.
#include <string>
#include <vector>

#include "core/edit_check.h"
#include "core/global_param.h"
#include "support/screen_fixture.h"

namespace corvanta::testing {

class SelpaScreenFixture : public ScreenFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The launcher's context for the SELPA's form `formName` (number `formNo`) in `period`, a SELPA
    // user logged on, with its status row.
    void selectSelpa(const DemoDistrict& d, int32_t school, const std::string& formName, int32_t formNo,
                     int period);

    std::vector<std::string> reported_;  // the messages of the edit-check reports shown

private:
    ErrorReportViewer previousViewer_;
    bool batchPrinting_ = false;
    GlobalParam savedContext_;
};

}  // namespace corvanta::testing
