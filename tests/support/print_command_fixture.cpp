/*
 * Prepares the main window and the printing globals for print command tests. SetUp builds on the
 * base fixture, and TearDown puts the global state back before the base fixture goes. selectLeas
 * clicks in the window's LEA list, so the window must be open first.
 */
#include "support/print_command_fixture.h"

#include "core/app_state.h"
#include "engines/interface/convert.h"
#include "mainwin/main_menus.h"
#include "mainwin/record_grid.h"
#include "printing/printer_access.h"
#include "printing/report_factory.h"

namespace corvanta::testing {

void PrintCommandFixture::SetUp() {
    MainWindowFixture::SetUp();
    printing::registerBuiltInLayouts();
    // The probe reads `printer` at each call, so a test can change it midway; TearDown clears the
    // probe because it holds `this`.
    printing::setPrinterProbe([this] { return printer; });
    savedVersion_ = app().gVersionText;
    app().gVersionText = "3.17";
    recorder = std::make_unique<printing::JobRecorder>();
}

void PrintCommandFixture::TearDown() {
    recorder.reset();
    printing::setPrinterProbe({});
    app().gVersionText = savedVersion_;
    app().gPrintLog.clear();
    MainWindowFixture::TearDown();
}

void PrintCommandFixture::openBrannochOffice() {
    exec("INSERT INTO CONTACTS (CONTACT, USER_GROUP, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, PHONE) "
         "VALUES ('Robin Testwell', 2, 7, 10074, 0, '7075550999')");
    logOnAs(CLng(scalar("SELECT MAX(id) FROM CONTACTS")), 2, "2");
    open();
    w().mnuLEA_SD_Attendance_Click();
}

void PrintCommandFixture::selectLeas(const std::vector<LeaKey>& keys) {
    for (const auto& k : keys) {
        const int row = leaRowOf(k);
        // The assertion leaves only this function: keys after an unlisted one stay unmarked, and
        // the calling test runs on.
        ASSERT_GE(row, 0) << "LEA " << std::get<1>(k) << "/" << std::get<2>(k) << " is not listed";
        w().dgLEA->clickCell(row, 0);
    }
}

}  // namespace corvanta::testing
