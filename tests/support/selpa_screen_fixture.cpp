/*
 * Sets a known application state for each SELPA screen test and gives the shared state back
 * afterwards. Set-up copies the batch-printing flag and the global context before it overwrites
 * them, and keeps the error-report viewer it displaces; tear-down restores all three from the
 * fixture's members.
 */
#include "support/selpa_screen_fixture.h"

#include "core/app_state.h"
#include "engines/interface/convert.h"
#include "printing/printer_access.h"
#include "screens/framework/screen_services.h"
#include "screens/selpa/selpa_screens.h"

namespace corvanta::testing {

void SelpaScreenFixture::SetUp() {
    ScreenFixture::SetUp();
    screens::registerSelpaScreens();
    // The screens' prints go to the preview, whatever a print of the main window's list left set.
    batchPrinting_ = app().gBatchReportPrinting;
    app().gBatchReportPrinting = false;
    savedContext_ = app().gGlobalParam;
    app().gGlobalParam = GlobalParam{};
    // The lambda captures this fixture, so it must not stay installed once the fixture is gone;
    // the viewer it displaced is kept for tear-down.
    previousViewer_ = setErrorReportViewer([this](const GlobalParam&, Recordset& errors) {
        for (errors.moveFirst(); !errors.eof(); errors.moveNext()) reported_.push_back(textOf(errors.value("Error_Msg")));
    });
}

void SelpaScreenFixture::TearDown() {
    app().gBatchReportPrinting = batchPrinting_;
    app().gGlobalParam = savedContext_;
    ScreenFixture::TearDown();
    // After the base's tear-down, so a report shown while that runs still lands in reported_.
    setErrorReportViewer(previousViewer_);
    screens::setFormPrinter(nullptr);
    printing::setPrinterProbe({});
}

void SelpaScreenFixture::selectSelpa(const DemoDistrict& d, int32_t school, const std::string& formName,
                                     int32_t formNo, int period) {
    selectDistrict(d, formName, period);
    app().gGlobalParam.SchoolId = school;
    app().gGlobalParam.UserGroup = 5;
    ensureStatusRow(formNo, school);
}

}  // namespace corvanta::testing
