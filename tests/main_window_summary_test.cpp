// File > Print > Summary through the real window on the demo database (county 19, Corrisande,
// P-1, a county-office logon) with the job recorder and scripted messages: the run log for the
// selected programs, the programs without a summary, and the printer and selection checks.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "core/app_state.h"
#include "engines/interface/convert.h"
#include "printing/print_output.h"
#include "printing/printer_access.h"
#include "printing/report_factory.h"
#include "support/main_window_fixture.h"
#include "support/message_script.h"

namespace main_window_summary_test {

namespace {

using namespace corvanta;
using namespace corvanta::printing;

class SummaryPrintCommandTest : public corvanta::testing::MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        registerBuiltInLayouts();
        setPrinterProbe([this] { return printer; });
        recorder = std::make_unique<JobRecorder>();
    }
    // Logs a county-office contact on and opens the window (Corrisande, P-1, unless told).
    void openAsCountyOffice(int32_t county = 19, int32_t office = 10199, int32_t period = 1) {
        exec("INSERT INTO CONTACTS (CONTACT, USER_GROUP, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, PHONE) "
             "VALUES ('Robin Testwell', 2, ?, ?, 0, '7075550999')",
             {Value(county), Value(office)});
        logOnAs(CLng(scalar("SELECT MAX(id) FROM CONTACTS")), period, std::to_string(period));
        open();
    }
    void TearDown() override {
        recorder.reset();
        setPrinterProbe({});
        app().gPrintLog.clear();
        MainWindowFixture::TearDown();
    }
    // Shows exactly these programs in the entry-screen list, marked as selected.
    void selectForms(const std::vector<int32_t>& forms) {
        exec("UPDATE KVR_TOLV_FORMS SET SELECTED = 'No'");
        for (int32_t f : forms) exec("UPDATE KVR_TOLV_FORMS SET SELECTED = 'Yes' WHERE FORM_NO = ?", {Value(f)});
        w().refreshForms(forms, std::nullopt);
        ASSERT_EQ(formNumbers().size(), forms.size()) << "every program is listed";
    }
    // The run log without its heading line.
    std::string runLog() {
        const auto shown = messages->statusTexts();
        if (shown.empty()) return "(no status window)";
        const std::string& text = shown.back();
        const size_t end = text.find("\r\n");
        return end == std::string::npos ? text : text.substr(end + 2);
    }

    bool printer = true;
    std::unique_ptr<JobRecorder> recorder;
};

TEST_F(SummaryPrintCommandTest, LogOfASummaryWithoutRowsAndAProgramWithoutSummary) {
    openAsCountyOffice();
    selectForms({21, 88});
    choose("mnuNew_SummaryPrint");
    ASSERT_EQ(messages->statusTexts().size(), 1u);
    EXPECT_TRUE(QRegularExpression("^Summary Reports Printing\\.\\. Date & Time: [A-Z][a-z]{2}-\\d\\d-\\d{4} "
                                   "\\d\\d:\\d\\d:\\d\\d\r\n")
                    .match(QString::fromStdString(messages->statusTexts().back()))
                    .hasMatch());
    EXPECT_EQ(runLog(),
              "\r\n\tAttendance School District\t\t\t\t - No Records to Print\r\n\r\n"
              "\tCounty Community School and Special Education ADA\t\t\t\t - Not Applicable \r\n\r\n\r\n\r\n"
              " Print Operation Completed.");
    EXPECT_TRUE(recorder->jobs().empty());
    EXPECT_TRUE(w().isEnabled());
    EXPECT_TRUE(app().gPrintLog.empty());
    expectNoException();
}

TEST_F(SummaryPrintCommandTest, LinesOfProgramsByFormNumber) {
    struct Case {
        int32_t form;
        const char* line;  // after the empty line below the heading
    };
    const Case cases[] = {
        {45, "\tAttendance Charter School - Block Grant\t\t\t\t - Not Applicable\r\n\r\n"},
        {24, "\tClass Size Penalties SD\t\t\t\t - Not Applicable \r\n\r\n"},
        {89, "\tSpecial Education Property Tax Allocation\t\t\t\t - Not Applicable \r\n\r\n"},
        {113, "\tSmall School Funding Model\t\t\t\t\t - Not Applicable\r\n\r\n"},
        {29, ""},  // the property tax form has a summary number but no summary: no line
    };
    openAsCountyOffice();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        selectForms({c.form});
        messages->clear();
        choose("mnuNew_SummaryPrint");
        EXPECT_EQ(runLog(), std::string("\r\n") + c.line + "\r\n\r\n Print Operation Completed.");
        EXPECT_TRUE(recorder->jobs().empty());
    }
}

TEST_F(SummaryPrintCommandTest, PrinterAndSelectionChecks) {
    openAsCountyOffice(7, 10074, 2);  // Brannoch at P-2: its districts' attendance has rows to print
    selectForms({});
    choose("mnuNew_SummaryPrint");
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Select one or more program(s) and try again"});
    EXPECT_TRUE(messages->statusTexts().empty());

    selectForms({21});
    printer = false;
    messages->clear();
    messages->file(std::nullopt);  // no PDF file chosen in its place: the printer message
    choose("mnuNew_SummaryPrint");
    ASSERT_EQ(messages->texts().size(), 1u);
    EXPECT_EQ(messages->texts()[0],
              "Cannot print due to a problem with the current printer setup.\r\nTry one or more of the following:\r\n"
              "*Check the printer by printing a test page from the system's printer settings.\r\n*Make sure the printer is turned on and "
              "online.\r\n*Reinstall the printer driver.");
    EXPECT_TRUE(messages->statusTexts().empty());
    EXPECT_TRUE(w().isEnabled());
}

// Without a printer the PDF file is asked for only when some selected program has rows to print:
// programs whose summaries find no rows of the logon's LEAs (and one without a summary) ask for
// no file; the run's log tells what each one did, and no file is written.
TEST_F(SummaryPrintCommandTest, WithoutAPrinterNothingToPrintAsksForNoFile) {
    openAsCountyOffice();  // Corrisande at P-1: no district attendance rows
    selectForms({21, 88});
    printer = false;
    choose("mnuNew_SummaryPrint");
    for (const Message& m : messages->log()) EXPECT_NE(m.kind, MsgKind::SaveFile);
    EXPECT_TRUE(messages->texts().empty());
    EXPECT_EQ(runLog(),
              "\r\n\tAttendance School District\t\t\t\t - No Records to Print\r\n\r\n"
              "\tCounty Community School and Special Education ADA\t\t\t\t - Not Applicable \r\n\r\n\r\n\r\n"
              " Print Operation Completed.");
    EXPECT_TRUE(w().isEnabled());
    expectNoException();
}

// The county office of Brannoch (county 7) prints the district attendance summary of its demo
// districts for P-2; the LEA selection plays no part.
TEST_F(SummaryPrintCommandTest, CountyOfficePrintsTheDistrictAttendanceSummary) {
    openAsCountyOffice(7, 10074, 2);
    w().mnuLEA_SD_Attendance_Click();
    selectForms({21});
    choose("mnuNew_SummaryPrint");
    ASSERT_EQ(recorder->jobs().size(), 5u);
    EXPECT_EQ(recorder->jobs()[0].layout, "rptATT_SDSUMMARY_11");
    EXPECT_EQ(runLog(), "\r\n\tAttendance School District\t\t\t\t - Report Printed\r\n\r\n\r\n\r\n Print Operation Completed.");
    EXPECT_TRUE(w().isEnabled());
    expectNoException();
}

}  // namespace

}  // namespace main_window_summary_test
