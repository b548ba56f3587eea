// The certification prints of the main window's File > Print menu, run through the real window
// on the demo database (county 19, Corrisande, P-1) with the job recorder and scripted messages:
// certificate pages and their run log, blank certifications, the report items without a report,
// the LEA status report and the certification exception reports.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <algorithm>
#include <filesystem>
#include <map>

#include "core/app_state.h"
#include "engines/interface/convert.h"
#include "mainwin/main_menus.h"
#include "mainwin/record_grid.h"
#include "printing/print_output.h"
#include "printing/report_message.h"
#include "printing/printer_access.h"
#include "printing/report_factory.h"
#include "support/demo_db.h"
#include "support/print_command_fixture.h"
#include "support/message_script.h"
#include "support/pdf_at_status.h"
#include "support/report_fixture.h"
#include "support/temp_dir.h"

namespace main_window_certification_test {

namespace {

using namespace corvanta;
using namespace corvanta::printing;
using corvanta::testing::LeaKey;

// The two outcomes the run log can put after an LEA. Each begins with its own blank, so a test
// joins it straight to the LEA number: "LEA: 62001" + kGenerated gives "LEA: 62001 - Certification
// Letter Generated".
const char* const kGenerated = " - Certification Letter Generated";
const char* const kFailed = " - Print Failed due to Error(s) in Certification Process";

// Adds to the print fixture what these tests share: a logon made to measure, marked programs, and
// readers for the status window and the recorded pages. Jobs and messages pile up within a test,
// so a test that runs several commands clears them before each run it wants to judge alone.
class CertificationPrintTest : public corvanta::testing::PrintCommandFixture {
protected:
    // The base set-up comes first and the scenario statement after it, both before any logon,
    // since each test opens its window in its own body.
    void SetUp() override {
        PrintCommandFixture::SetUp();
        execute(corvanta::testing::kSetAsideExportScenario);  // the cases make their own status rows
    }

    // A contact of a logon group for an LEA the demo has no contact for; answers its id.
    int addContact(int group, int32_t county, int32_t district, int32_t school) {
        // Name and phone are the same for each added contact, so rows from repeated calls differ
        // by id, and by group and LEA where those differ. School 0 stands for a contact that
        // belongs to no single school.
        exec("INSERT INTO CONTACTS (CONTACT, USER_GROUP, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, PHONE) "
             "VALUES ('Robin Testwell', ?, ?, ?, ?, '7075550999')",
             {Value(group), Value(county), Value(district), Value(school)});
        // The highest id is the new row's as long as ids grow and nothing else inserts a contact
        // between the two statements.
        return CLng(scalar("SELECT MAX(id) FROM CONTACTS"));
    }
    // The logon comes before the window is opened. In openAs(addContact(...)) the contact row is
    // written first, because the argument is evaluated before the call.
    void openAs(int contactId) {
        logOnAs(contactId);
        open();
    }
    // Marks the programs in the catalogue, as the entry-screen list's selection column does.
    void selectForms(const std::vector<int32_t>& forms) {
        // This sets marks and removes none: a second call in the same test adds its forms to those
        // marked before.
        for (int32_t f : forms) exec("UPDATE KVR_TOLV_FORMS SET SELECTED = 'Yes' WHERE FORM_NO = ?", {Value(f)});
        // The marks go straight into the database, past the window, so the window is told to
        // refresh before a command relies on them.
        w().RefreshLEAs();
    }
    // The run log of the status window without its time stamp line.
    std::string runLog() {
        // The newest status text is the one read, so after two runs in a test this answers the log
        // of the second.
        const auto shown = messages->statusTexts();
        if (shown.empty()) return "(no status window)";
        const std::string& text = shown.back();
        // The cut is made in front of the first line break, which stays in the result. That is why
        // the expected logs begin with "\r\n\r\n": the first pair ends the time stamp line, the
        // second is the empty line below it. A text without a line break comes back whole.
        const size_t end = text.find("\r\n");
        return end == std::string::npos ? text : text.substr(end);
    }
    QStringList pageTexts(size_t job, int page = 1) { return recorder->jobs().at(job).rendered.texts(page); }
    // Answers the text of the first matching control and ignores later ones. "(not shown)" keeps a
    // control that is absent from the page apart from one that is present with an empty text; the
    // blank certifications rely on that difference. The job must exist, so tests assert the job
    // count before they call this.
    QString shownText(size_t job, const char* control, int page = 0) {
        const auto items = recorder->jobs().at(job).rendered.find(control, page);
        return items.empty() ? QStringLiteral("(not shown)") : items.front().text;
    }
};

// --- certificate pages -------------------------------------------------------------------------

TEST_F(CertificationPrintTest, CountyOfficePrintsTheCertifiedFormsAndLogsEveryLea) {
    openAs(addContact(2, 19, 10199, 0));
    w().mnuLEA_SD_Attendance_Click();
    // Two LEAs that pass and two that are refused, so one run shows both outcomes in the log and
    // the job list at once.
    selectLeas({{19, 62001, 0}, {19, 62002, 0}, {19, 62003, 0}, {19, 62004, 0}});
    selectForms({21});
    choose("mnuNew_Certification");

    // The log names all four LEAs in the order selected. A refusal does not end the run: 62004 is
    // still reported after 62003 has failed.
    EXPECT_EQ(runLog(), std::string("\r\n\r\nCertification Group: Attendance School District\r\n\r\n") +
                            "\tLEA: 62001" + kGenerated + "\r\n\tLEA: 62002" + kGenerated + "\r\n\tLEA: 62003" + kFailed +
                            "\r\n\tLEA: 62004" + kFailed + "\r\n\r\n\r\nPrint Operation Completed.");
    // An assertion rather than an expectation, because back() on an empty list is undefined.
    ASSERT_FALSE(messages->statusTexts().empty());
    // The time of the run differs each time, so the first line is checked by its shape: month as
    // three letters, day, year, then hours, minutes and seconds.
    EXPECT_TRUE(QRegularExpression("^Certification Printing\\.\\. Date and Time [A-Z][a-z]{2}-\\d\\d-\\d{4} \\d\\d:\\d\\d:\\d\\d\r\n")
                    .match(QString::fromStdString(messages->statusTexts().back()))
                    .hasMatch());
    // Refused LEAs leave no job behind, so job 0 is 62001 and job 1 is 62002.
    ASSERT_EQ(recorder->jobs().size(), 2u);
    const PrintJobRecord& first = recorder->jobs()[0];
    EXPECT_EQ(first.layout, "rptCertPage");
    EXPECT_FALSE(first.preview);
    EXPECT_EQ(first.orientation, Orientation::Portrait);
    // 48879 and the negative key -559038737 as eight upper-case hexadecimal digits.
    EXPECT_EQ(shownText(0, "Text1"), "0000BEEF");
    // The key is read as an unsigned 32-bit number: -559038737 + 4294967296 = 3735928559, which is
    // DEADBEEF. The positive key above is BEEF, filled up with four zeros.
    EXPECT_EQ(shownText(1, "Text1"), "DEADBEEF");
    EXPECT_EQ(shownText(0, "lblCountyDist"), "County: Corrisande");
    EXPECT_EQ(shownText(0, "lblFiscalYear"), "Fiscal Year: FY 2003-04");
    EXPECT_EQ(shownText(0, "lblCountyCode"), "19");
    EXPECT_EQ(shownText(0, "lblperiod"), "P-1");
    EXPECT_EQ(shownText(0, "Text10"), "62001");
    EXPECT_EQ(shownText(0, "Text8"), "(not shown)") << "the school code shows for charter schools only";
    EXPECT_EQ(shownText(0, "Text6"), "Marlow Pennington");
    EXPECT_EQ(shownText(0, "lblVersion"), "2003-3.17");
    EXPECT_EQ(shownText(0, "label4"), "Corvanta");
    EXPECT_TRUE(shownText(0, "Text2").startsWith("As County Superintendent")) << "the county office's text";
    EXPECT_TRUE(w().isEnabled());
    EXPECT_TRUE(app().gPrintLog.empty()) << "the pages write no print-log line";
    // The jobs are named for the certificates they print, not for their layout.
    EXPECT_EQ(first.caption, "Attendance School District Certificate \\ Fiscal Year:  2003-04 \\ P-1 \\ "
                             "County: Corrisande \\ District: Fairhaven Elementary School District");
}

// Without a printer the certificates go into the PDF file the user names, written before the
// status window says the run is complete; a run with nothing certifiable asks for no file.
TEST_F(CertificationPrintTest, WithoutAPrinterTheCertificatesAreInTheirFileWhenTheRunIsToldComplete) {
    openAs(addContact(2, 19, 10199, 0));
    w().mnuLEA_SD_Attendance_Click();
    selectLeas({{19, 62001, 0}, {19, 62002, 0}, {19, 62003, 0}});
    selectForms({21});
    printer = false;
    corvanta::testing::TempDir dir;
    const std::string path = dir.file("certificates.pdf");
    // The answer to the file question is queued before the command runs, as the command asks in
    // the middle of its work.
    messages->file(path);
    {
        // The watcher looks at the file at the moment the status window speaks. Checking the file
        // after choose() has returned would also pass if the file were written after the
        // completion message. The block ends the watcher's life before the second run below.
        corvanta::testing::PdfAtStatus atStatus(path);
        choose("mnuNew_Certification");
        ASSERT_EQ(atStatus.told, 1);
        EXPECT_TRUE(atStatus.existed);
        EXPECT_NE(atStatus.text.find("0000BEEF"), std::string::npos) << atStatus.text;
        EXPECT_NE(atStatus.text.find("DEADBEEF"), std::string::npos) << "both certificates in the one file";
    }
    // No message text although a file was asked for and a status window shown: those two kinds are
    // read through log() and statusTexts(), not through texts().
    EXPECT_TRUE(messages->texts().empty());
    // The file question is the first thing the user meets, ahead of the status window.
    EXPECT_EQ(messages->log().front().kind, MsgKind::SaveFile);
    EXPECT_EQ(corvanta::testing::pdfInfo(path, "Title:"), "Certification - Corrisande - P-1 - 2003-04");
    EXPECT_NE(runLog().find(std::string("LEA: 62001") + kGenerated), std::string::npos) << runLog();
    // The pages went into the file, so the recorder holds no print job for them.
    EXPECT_TRUE(recorder->jobs().empty());

    // Harrow Bay's form alone is not certifiable: the log, and neither a file nor the printer message.
    std::filesystem::remove(path);
    // The three LEAs of the first run must not stay selected, since the log below has to name
    // 62003 alone. Form 21 keeps its mark. The old file was removed first, so finding it again
    // would mean that this run wrote one.
    w().cmdSelection[3]->click();
    selectLeas({{19, 62003, 0}});
    messages->clear();
    choose("mnuNew_Certification");
    EXPECT_TRUE(messages->texts().empty()) << messages->texts().front();
    for (const Message& m : messages->log()) EXPECT_NE(m.kind, MsgKind::SaveFile);
    EXPECT_EQ(runLog(), std::string("\r\n\r\nCertification Group: Attendance School District\r\n\r\n\tLEA: 62003") +
                            kFailed + "\r\n\r\n\r\nPrint Operation Completed.");
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(messages->pendingAnswers(), 0u);
    EXPECT_TRUE(w().isEnabled());
}

// The decision on the status row of Fairhaven ESD's attendance form (demo: 4 records, no error,
// checked 2004-02-02 10:00:00 after its change at 09:59:59, exported 2004-02-03, never imported).
TEST_F(CertificationPrintTest, StatusDecisionTable) {
    // One change to the status row and whether a certificate must come out of it. The change is
    // applied on top of the demo values, so a row states just what differs.
    struct Case {
        const char* what;
        const char* update;  // SQL SET list, or empty for the demo row
        bool printed;
    };
    // Taken together the rows say: at least one record, no error, all of record count, check and
    // export date present, and the dates in the order change <= check <= export, with an import
    // either absent or <= export. Equal times pass, one second over fails: a change at 10:00:00
    // with the check at 10:00:00 prints, a change at 10:00:01 does not. Warnings play no part.
    const Case cases[] = {
        {"the demo row", "", true},
        {"warnings do not stop a certificate", "NUM_WARNING = 3", true},
        {"no records", "NUM_RECORD = 0", false},
        {"an error", "NUM_ERROR = 1", false},
        {"never checked", "LAST_EDIT_CHECK_DATE = NULL", false},
        {"no record count", "NUM_RECORD = NULL", false},
        {"never exported", "LAST_EXPORT_DATE = NULL", false},
        {"changed after the check", "LAST_MODIFIED_DATE = '2004-02-02 10:00:01'", false},
        {"checked as it was changed, exported as checked",
         "LAST_MODIFIED_DATE = '2004-02-02 10:00:00', LAST_EXPORT_DATE = '2004-02-02 10:00:00'", true},
        {"exported before the check", "LAST_EXPORT_DATE = '2004-02-02 09:00:00'", false},
        {"imported a second after the export", "LAST_IMPORT_DATE = '2004-02-03 00:00:01'", false},
        {"imported as exported", "LAST_IMPORT_DATE = '2004-02-03 00:00:00'", true},
    };
    openAs(addContact(2, 19, 10199, 0));
    w().mnuLEA_SD_Attendance_Click();
    selectLeas({{19, 62001, 0}});
    selectForms({21});
    // Writes back each column the cases touch, so that no case inherits the change of the one
    // before it.
    const std::string demo = "UPDATE LEA_FORMS_STATUS SET NUM_RECORD = 4, NUM_ERROR = 0, NUM_WARNING = 0, "
                             "LAST_EDIT_CHECK_DATE = '2004-02-02 10:00:00', LAST_MODIFIED_DATE = '2004-02-02 09:59:59', "
                             "LAST_EXPORT_DATE = '2004-02-03 00:00:00', LAST_IMPORT_DATE = NULL";
    // No year, period or school is named, so the update reaches every status row of this district
    // and form.
    const std::string row = " WHERE COUNTY_ID = 19 AND SCHOOL_DISTRICT_ID = 62001 AND FORM_NO = 21";
    for (const Case& c : cases) {
        exec(demo + row);
        // An empty change string leaves the demo values as they are.
        if (*c.update) exec(std::string("UPDATE LEA_FORMS_STATUS SET ") + c.update + row);
        recorder->clear();
        messages->clear();
        choose("mnuNew_Certification");
        EXPECT_EQ(recorder->jobs().size(), c.printed ? 1u : 0u) << c.what;
        // The tab in front and the line break behind pin the whole log line, so the outcome has to
        // follow the LEA number directly and end the line.
        EXPECT_NE(runLog().find(std::string("\tLEA: 62001") + (c.printed ? kGenerated : kFailed) + "\r\n"),
                  std::string::npos)
            << c.what << ": " << runLog();
    }
}

// A status row alone is not enough for a page. The causes differ from case to case, yet the log
// gives the same failure line for each of them.
TEST_F(CertificationPrintTest, NoPageWithoutACertifiedExport) {
    openAs(addContact(2, 19, 10199, 0));
    w().mnuLEA_SD_Attendance_Click();
    // Ivel Springs' GATE form is clean, but its export record is missing; Glenmoor's GATE form
    // has the empty status row the LEA list gives every form.
    selectLeas({{19, 62002, 0}, {19, 62004, 0}});
    // Form 28 is the program the log heads "Gifted and Talented Education"; its export records
    // carry the group name GATE, as in the row inserted below.
    selectForms({28});
    choose("mnuNew_Certification");
    EXPECT_TRUE(recorder->jobs().empty());
    EXPECT_EQ(runLog(), std::string("\r\n\r\nCertification Group: Gifted and Talented Education\r\n\r\n\tLEA: 62002") +
                            kFailed + "\r\n\tLEA: 62004" + kFailed + "\r\n\r\n\r\nPrint Operation Completed.");

    // An export record without a certificate prints nothing either.
    exec("INSERT INTO EXPORT_FILE_INFO (FORM_GROUP_NAME, FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
         "SCHOOL_ID) VALUES ('GATE', 2003, 1, 19, 62004, 0)");
    messages->clear();
    choose("mnuNew_Certification");
    // The recorder was not cleared between the two runs, so an empty list here speaks for both.
    EXPECT_TRUE(recorder->jobs().empty());
    EXPECT_NE(runLog().find(std::string("LEA: 62004") + kFailed), std::string::npos);
}

TEST_F(CertificationPrintTest, ACharterSchoolPageShowsItsSchoolCode) {
    openAs(addContact(2, 19, 10199, 0));
    w().mnuLEA_Charter_Attendance_Click();
    // Two schools, each given with its district: the first has a certificate, the second is
    // refused.
    selectLeas({{19, 62001, 1930001}, {19, 62004, 1930003}});
    selectForms({41});
    choose("mnuNew_Certification");
    // For a charter school the log joins district and school with a hyphen, as in 62001-1930001; a
    // district with school 0 appears under its own number alone.
    EXPECT_NE(runLog().find(std::string("\tLEA: 62001-1930001") + kGenerated + "\r\n\tLEA: 62004-1930003" + kFailed),
              std::string::npos)
        << runLog();
    ASSERT_EQ(recorder->jobs().size(), 1u);
    EXPECT_EQ(shownText(0, "Text1"), "00112233");
    // The counterpart to the district pages, where this control is absent because the school id is
    // 0.
    EXPECT_EQ(shownText(0, "Text8"), "1930001");
    EXPECT_EQ(shownText(0, "Text9"), "Fairhaven Charter Academy");
}

TEST_F(CertificationPrintTest, ADistrictLogonPrintsTheGeneralText) {
    // Form 21 of this district is refused in the runs above. With the import date gone it passes,
    // by the rule that an import later than the export bars the certificate. The statement names
    // no form, so it clears the date for all forms of the district.
    exec("UPDATE LEA_FORMS_STATUS SET LAST_IMPORT_DATE = NULL WHERE COUNTY_ID = 19 AND SCHOOL_DISTRICT_ID = 62003");
    // A contact the demo data already has, so none is added; and the LEA is selected without
    // choosing a category from the menu first.
    openAs(11);  // Harrow Bay Unified
    selectLeas({{19, 62003, 0}});
    selectForms({21});
    choose("mnuNew_Certification");
    ASSERT_EQ(recorder->jobs().size(), 1u);
    // The county office's logon gets a text beginning "As County Superintendent" on the same
    // layout, so the wording follows who is logged on.
    EXPECT_TRUE(shownText(0, "Text2").startsWith("I hereby certify that the Attendance School District"));
    EXPECT_EQ(shownText(0, "Text7"), "School District Attendance");
}

// The checks run in a fixed order, LEAs, then programs, then printer, and the first that fails
// ends the command with one message. Each step below mends one cause and meets the next.
TEST_F(CertificationPrintTest, SelectionAndPrinterChecks) {
    openAs(addContact(2, 19, 10199, 0));
    w().mnuLEA_SD_Attendance_Click();
    // Neither an LEA nor a program is selected yet, but just the message about the LEA appears.
    choose("mnuNew_Certification");
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Select one or more LEA(s) and try again"});
    selectLeas({{19, 62001, 0}});
    messages->clear();
    choose("mnuNew_Certification");
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Select one or more program(s) and try again"});

    selectForms({21});
    printer = false;
    messages->clear();
    messages->file(std::nullopt);  // no PDF file chosen in its place: the printer message
    choose("mnuNew_Certification");
    ASSERT_EQ(messages->texts().size(), 1u);
    // rfind with position 0 is a test for the beginning of the text; what follows the first line
    // is left open.
    EXPECT_EQ(messages->texts()[0].rfind("Cannot print due to a problem with the current printer setup.\r\n", 0), 0u);
    // The command stopped before its run began, so there is no log to show.
    EXPECT_TRUE(messages->statusTexts().empty());
    EXPECT_TRUE(recorder->jobs().empty());
    EXPECT_TRUE(w().isEnabled());
}

// The item is visible to a county office, but choosing it has no effect. Not even the message
// about missing LEAs comes, although a program is marked and no LEA is selected.
TEST_F(CertificationPrintTest, CountyOfficeCertificationPrintsNothing) {
    openAs(addContact(2, 19, 10199, 0));
    EXPECT_TRUE(shown("mnu_Coe_Certification"));
    selectForms({26});
    choose("mnu_Coe_Certification");
    EXPECT_TRUE(recorder->jobs().empty());
    EXPECT_TRUE(messages->texts().empty());
    EXPECT_TRUE(messages->statusTexts().empty());
    EXPECT_TRUE(w().isEnabled());
}

// --- blank certification -----------------------------------------------------------------------

TEST_F(CertificationPrintTest, BlankCertificationPerProgramAndLea) {
    openAs(addContact(2, 19, 10199, 0));
    w().mnuLEA_SD_Attendance_Click();
    // 62003 is included on purpose of contrast: its certificate for form 21 is refused above, but
    // a blank certification does not depend on the status row and prints for it too.
    selectLeas({{19, 62001, 0}, {19, 62003, 0}});
    selectForms({21, 28});
    choose("mnunew_BlankCert");
    // The item does not keep a check mark after the command, whether it printed, as here, or was
    // stopped by the printer check, as in a later test.
    EXPECT_FALSE(checked("mnunew_BlankCert"));
    // Two programs by two LEAs make four jobs: 0 is form 21 for 62001, 1 is form 21 for 62003, 2
    // is form 28 for 62001 and 3 is form 28 for 62003. The index checks below rest on this order.
    ASSERT_EQ(recorder->jobs().size(), 4u) << "program by program, LEA by LEA";
    for (const auto& job : recorder->jobs()) {
        EXPECT_EQ(job.layout, "rptCert");
        EXPECT_FALSE(job.preview);
        EXPECT_EQ(job.orientation, Orientation::Portrait);
    }
    EXPECT_EQ(shownText(0, "lblDistrictName"), "District: Fairhaven Elementary School District");
    EXPECT_EQ(shownText(0, "lblDistrictID"), "62001");
    EXPECT_EQ(shownText(0, "lblCountyID"), "19");
    EXPECT_EQ(shownText(0, "lblFiscalYear"), "Fiscal Year:  2003-04");
    EXPECT_EQ(shownText(0, "lblperiod"), "P-1");
    EXPECT_EQ(shownText(0, "Text1"), "School District Attendance");
    EXPECT_TRUE(shownText(0, "Text2").startsWith("I hereby certify")) << "district ids not beginning 10: variant 1";
    EXPECT_EQ(shownText(2, "Text1"), "Gifted and Talented Education Program");
    EXPECT_EQ(recorder->jobs()[1].caption, "Attendance School District Certification \\ Fiscal Year:  2003-04 \\ P-1 \\ "
                                           "County: Corrisande \\ District: Harrow Bay Unified School District");
    ASSERT_FALSE(messages->statusTexts().empty());
    const std::string summary = messages->statusTexts().back();
    EXPECT_EQ(summary.rfind("Reports Printing.. Date & Time: ", 0), 0u);
    // Unlike the certificate log, this one gives each program a single line with its LEAs side by
    // side, and no outcome per LEA.
    EXPECT_EQ(summary.substr(summary.find("\r\n")),
              "\r\n\r\nAttendance School District\r\n\tLEA: 62001\tLEA: 62003\r\n\r\n"
              "Gifted and Talented Education\r\n\tLEA: 62001\tLEA: 62003\r\n\r\n\r\n Print Operation Completed.");
    EXPECT_TRUE(w().isEnabled());
}

TEST_F(CertificationPrintTest, BlankCertificationOfACountyOfficeAndASchool) {
    openAs(addContact(2, 19, 10199, 0));
    w().mnuLEA_Charter_Attendance_Click();
    selectLeas({{19, 62001, 1930001}});
    selectForms({41});
    choose("mnunew_BlankCert");
    ASSERT_EQ(recorder->jobs().size(), 1u);
    // For a school the district line carries both names, joined by " : ".
    EXPECT_EQ(shownText(0, "lblDistrictName"), "District: Fairhaven Elementary School District : Fairhaven Charter Academy");
    EXPECT_EQ(shownText(0, "lblSchoolID"), "1930001");
    EXPECT_NE(runLog().find("\tLEA: 62001-1930001\r\n"), std::string::npos);

    // A county office's district id begins with "10": the county-office text.
    w().mnuLEA_COE_Attendance_Click();
    // A negative row means that the LEA is not in the list, and selecting it would be pointless.
    // Skipping ends the test body here; the checks for the school above have run by then.
    if (leaRowOf({19, 10199, 0}) < 0) GTEST_SKIP() << "the county office is not listed in its attendance category";
    recorder->clear();
    w().cmdSelection[3]->click();
    selectLeas({{19, 10199, 0}});
    selectForms({26});
    choose("mnunew_BlankCert");
    // selectForms takes no mark away, and this check asks for at least one job rather than an
    // exact count. The text is then read from the first job.
    ASSERT_FALSE(recorder->jobs().empty());
    EXPECT_TRUE(shownText(0, "Text2").startsWith("As County Superintendent"));
}

// The certificate command insists on an LEA; the blank one does not. Without a selection it prints
// one form per program, to be filled in by hand.
TEST_F(CertificationPrintTest, BlankCertificationWithoutAnLeaHasAnEmptyHeader) {
    openAs(addContact(2, 19, 10199, 0));
    w().mnuLEA_SD_Attendance_Click();
    selectForms({21, 28});
    choose("mnunew_BlankCert");
    ASSERT_EQ(recorder->jobs().size(), 2u) << "one report per program";
    // Captions stay with nothing behind them, and the period is present but empty, whereas the id
    // boxes are missing from the page altogether.
    EXPECT_EQ(shownText(0, "lblCountyName"), "County: ");
    EXPECT_EQ(shownText(0, "lblDistrictName"), "District: ");
    EXPECT_EQ(shownText(0, "lblperiod"), "");
    EXPECT_EQ(shownText(0, "lblCountyID"), "(not shown)");
    EXPECT_EQ(shownText(0, "lblSchoolID"), "(not shown)");
    EXPECT_EQ(runLog(), "\r\n\r\nAttendance School District\r\n\r\nGifted and Talented Education\r\n\r\n\r\n"
                        " Print Operation Completed.");
    // Without an LEA the caption ends after the year: period, county and district are left out
    // rather than shown empty.
    EXPECT_EQ(recorder->jobs()[0].caption, "Attendance School District Certification \\ Fiscal Year:  2003-04");

    printer = false;
    messages->clear();
    messages->file(std::nullopt);  // no PDF file chosen in its place: the printer message
    choose("mnunew_BlankCert");
    EXPECT_EQ(messages->texts().size(), 1u);
    EXPECT_FALSE(checked("mnunew_BlankCert"));
}

// --- report items without a report ----------------------------------------------------------

TEST_F(CertificationPrintTest, ReportItemsWithoutAReport) {
    openAs(addContact(2, 19, 10199, 0));
    // These items look at the printer and do nothing more: silent with a printer, one message
    // without.
    const char* printerChecks[] = {"mnu_CtyLimits", "mnu_DstLimits", "mnu_CharterLmt", "mnu_ROCP", "mnuAB602Report",
                                   "mnuNPSLCIEstimateReport", "mnuInfantEntitlementReport", "mnuSNFPrintEstimate"};
    // These stay silent in both cases, as they do not even ask for a printer.
    const char* nothing[] = {"mnuCertTax", "mnuCertSELPA", "mnuRevenueStatus", "mnuSelpaStatus", "mnuECPrep"};
    for (bool withPrinter : {true, false}) {
        printer = withPrinter;
        for (const char* item : printerChecks) {
            messages->clear();
            w().choose(item);
            EXPECT_EQ(messages->texts().size(), withPrinter ? 0u : 1u) << item;
            EXPECT_FALSE(checked(item)) << item;
        }
        for (const char* item : nothing) {
            messages->clear();
            w().choose(item);
            EXPECT_TRUE(messages->texts().empty()) << item;
        }
    }
    // The recorder is not cleared inside the loops, so this covers all 26 choices: eight items and
    // five items, each with and without a printer.
    EXPECT_TRUE(recorder->jobs().empty());
    EXPECT_TRUE(messages->statusTexts().empty());
}

// --- LEA status report ------------------------------------------------------------------------

TEST_F(CertificationPrintTest, StatusReportCountsRecordsPerLeaAndForm) {
    openAs(addContact(2, 19, 10199, 0));
    choose("mnuAttendanceStatus");
    ASSERT_EQ(recorder->jobs().size(), 1u);
    const PrintJobRecord& job = recorder->jobs()[0];
    EXPECT_EQ(job.layout, "rptStatus");
    // The status report opens as a preview, while certificates and blank certifications go
    // straight to the printer.
    EXPECT_TRUE(job.preview);
    EXPECT_EQ(job.orientation, Orientation::Landscape);
    EXPECT_EQ(job.size, QSize(740, 520));
    // The window's title says what the report is, for whom and when, and names its PDF copy.
    EXPECT_EQ(job.caption, "LEA Programs Status - Attendance \\  2003-04 \\ P-1 \\ Corrisande \\ ");
    EXPECT_EQ(pdfNameFor(job.caption), "LEA Programs Status - Attendance - Corrisande - P-1 - 2003-04");
    EXPECT_EQ(app().printerOrientation, 1) << "the printer's orientation is set back";
    EXPECT_EQ(shownText(0, "lblTitle"), "LEA Programs Status - Attendance");
    EXPECT_EQ(shownText(0, "lblCountyName"), "Corrisande");
    EXPECT_EQ(shownText(0, "lblFiscalYear"), "FY 2003-04");
    EXPECT_EQ(shownText(0, "lblVersion"), "2003-3.17");
    EXPECT_EQ(shownText(0, "Label19"), "Corvanta");

    // Harrow Bay's attendance count is its 2003 row alone (its 2002 row is another year's).
    const auto names = job.rendered.find("txtschool_name");
    const auto districts = job.rendered.find("Text1");
    const auto counts = job.rendered.find("txt21");
    // The three lists are read side by side by index, so they must be equally long before the loop
    // below may use one index for them.
    ASSERT_EQ(districts.size(), counts.size());
    // Rows with a school name are left out. A charter school's row carries its district's name too
    // and would otherwise overwrite the district's own count under the same key.
    std::map<QString, QString> attendance;
    for (size_t i = 0; i < districts.size(); ++i)
        if (names.size() == districts.size() && names[i].text.isEmpty()) attendance[districts[i].text] = counts[i].text;
    EXPECT_EQ(attendance["Harrow Bay Unified School District"], "5");
    EXPECT_EQ(attendance["Fairhaven Elementary School District"], "4");
    EXPECT_EQ(attendance["Corrisande County Office of Education"], "");
    // Charter schools have status rows: the charter columns show, bound to their forms.
    EXPECT_FALSE(job.rendered.find("txt45").empty());
    EXPECT_FALSE(job.rendered.find("txtCOERL").empty());
    EXPECT_TRUE(job.rendered.find("txt24").empty()) << "class size penalties are a P-2 form";
}

TEST_F(CertificationPrintTest, StatusReportColumnRules) {
    // One logon, period and set of status rows, with the columns that must then show.
    struct Case {
        const char* what;
        int contact;            // 0: a county office of county 19
        int period;
        bool schools;           // charter status rows beside the LEA rows
        const char* corrected;  // prior-year item checked, or empty
        std::vector<int> shown;
    };
    // Columns 4 and 17 appear in the P-2 cases alone. With LEA rows only, nothing beyond 11 shows.
    // Corrected P-2 is the P-2 list without 8 and 11; corrected Annual has 14, 15 and 18 beyond
    // what the district's Annual shows.
    const Case cases[] = {
        {"Annual, district, several schools", 22, 3, true, "", {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 16}},
        {"P-1, county office, LEA rows only", 0, 1, false, "", {1, 2, 3, 5, 6, 7, 8, 9, 10, 11}},
        {"P-2, county office, several schools", 0, 2, true, "", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}},
        {"corrected P-2", 0, 2, true, "mnu_PY_P2", {1, 2, 3, 4, 5, 6, 7, 9, 10, 12, 13, 14, 15, 16, 17, 18}},
        {"corrected Annual", 0, 3, true, "mnu_PY_Annual", {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18}},
    };
    // The place in this list is the column number used in the cases: txt21 is 1, txt24 is 4, txt48
    // is 17. Moving an entry would change the meaning of each list of numbers above.
    const char* boxes[] = {"txt21", "txt22", "txt23", "txt24", "txt25", "txt26", "txt27", "txt28", "txtHighRisk",
                           "txtSmallRocp", "txtROCP", "txt45", "txt49", "txtCOOPCHart", "txtBGCOE", "txt50", "txt48",
                           "txtCOERL"};
    const int coe = addContact(2, 19, 10199, 0);
    for (const Case& c : cases) {
        // All status rows of the county for this period go first, so that the columns depend on
        // the one or two rows inserted next and not on the demo data.
        exec("DELETE FROM LEA_FORMS_STATUS WHERE COUNTY_ID = 19 AND PERIOD_ID = ?", {Value(c.period)});
        exec("INSERT INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FORM_NO, "
             "NUM_RECORD) VALUES (2003, ?, 19, 62004, 0, 21, 3)",
             {Value(c.period)});
        if (c.schools)
            exec("INSERT INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                 "FORM_NO, NUM_RECORD) VALUES (2003, ?, 19, 62004, 1930003, 41, 2)",
                 {Value(c.period)});
        logOnAs(c.contact ? c.contact : coe, c.period, std::to_string(c.period));
        open();
        // The prior-year item has to be chosen before the report, because it decides both the
        // columns and the "Corrections" in the heading.
        if (*c.corrected) w().choose(c.corrected);
        recorder->clear();
        messages->clear();
        choose("mnuAttendanceStatus");
        ASSERT_EQ(recorder->jobs().size(), 1u) << c.what;
        std::vector<int> shownColumns;
        for (int i = 0; i < 18; ++i)
            if (!recorder->jobs()[0].rendered.find(boxes[i]).empty()) shownColumns.push_back(i + 1);
        EXPECT_EQ(shownColumns, c.shown) << c.what;
        EXPECT_EQ(shownText(0, "Label19"), *c.corrected ? "Corvanta - Corrections" : "Corvanta") << c.what;
        // Each case needs a window of its own for its own logon. With delete-on-close switched
        // off, closing cannot delete the window as well, and the explicit delete below is the one
        // that counts.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        delete window.data();
        settle();
    }
}

// --- certification exception reports ------------------------------------------------------------

TEST_F(CertificationPrintTest, CountyExceptionReport) {
    openAs(addContact(2, 19, 10199, 0));
    choose("mnuCertCounty");
    ASSERT_EQ(recorder->jobs().size(), 1u);
    const PrintJobRecord& job = recorder->jobs()[0];
    EXPECT_EQ(job.layout, "rptTolvLeaNotes");
    EXPECT_TRUE(job.preview);
    EXPECT_EQ(job.orientation, Orientation::Landscape);
    EXPECT_EQ(job.size, QSize(740, 520));
    EXPECT_EQ(job.caption, "Certification Exception Report \\ Fiscal Year:  2003-04 \\ P-1 \\ County : Corrisande \\ "
                           "District : Corrisande County Office of Education");
    EXPECT_EQ(shownText(0, "lblFormName"), "Certification Exception Report - COUNTY");
    EXPECT_EQ(shownText(0, "lblCountyID"), "19");
    EXPECT_EQ(shownText(0, "lblDistrictID"), "10199");
    // The school box is present but empty for an LEA without a school; on the blank certification
    // without an LEA the box of this name is missing.
    EXPECT_EQ(shownText(0, "lblSchoolID"), "");
    // County and district ids are joined by two blanks; the tables below compare the same form.
    EXPECT_EQ(shownText(0, "txtDistrictId"), "19  10199");
    std::vector<QString> answers;
    for (const char* qn : {"txtQn1", "txtQn2", "txtQn3", "txtQn4"}) answers.push_back(shownText(0, qn));
    EXPECT_EQ(answers, (std::vector<QString>{"YES", "NO", "NO", "YES"}));
    EXPECT_TRUE(shownText(0, "txtQn1Comments").startsWith("Corrected the juvenile hall ADA"));
    EXPECT_TRUE(w().isEnabled());
}

TEST_F(CertificationPrintTest, ExceptionSelectionsPerLogonGroup) {
    // Which LEAs' answers an exception report contains, depending on who is logged on and which
    // item is chosen.
    struct Case {
        const char* what;
        int group;
        int32_t district, school;
        const char* item;
        std::vector<QString> leas;  // the group header's district texts, in order; empty: no records
    };
    // A county office sees the LEAs of its county that have answers, a district sees itself, and a
    // charter school sees its own answers. In the school's case the header gives the district
    // without the county in front, "62001" instead of "19  62001".
    const Case cases[] = {
        {"county office, charter", 2, 10199, 0, "mnuCertCharter", {"19  62001", "19  62004"}},
        {"district, charter", 3, 62004, 0, "mnuCertCharter", {"19  62004"}},
        {"charter school, its own", 4, 62001, 1930001, "mnuCertCharter", {"62001"}},
        {"county office, district", 2, 10199, 0, "mnuCertDistrict", {"19  62003", "19  62004"}},
        {"district, its own", 3, 62003, 0, "mnuCertDistrict", {"19  62003"}},
        {"SELPA, charter", 5, 10199, 1990002, "mnuCertCharter", {}},
    };
    for (const Case& c : cases) {
        openAs(addContact(c.group, 19, c.district, c.school));
        recorder->clear();
        messages->clear();
        w().choose(c.item);
        // An empty list stands for the case with nothing to report: one message and no job, so
        // there is no page to search.
        if (c.leas.empty()) {
            EXPECT_EQ(messages->texts(), std::vector<std::string>{"No records to print"}) << c.what;
            EXPECT_TRUE(recorder->jobs().empty()) << c.what;
        } else {
            ASSERT_EQ(recorder->jobs().size(), 1u) << c.what;
            std::vector<QString> leas;
            // Collected in the order printed, so the comparison checks the sequence of LEAs as
            // well as which ones appear.
            for (const auto& item : recorder->jobs()[0].rendered.find("txtDistrictId")) leas.push_back(item.text);
            EXPECT_EQ(leas, c.leas) << c.what;
        }
        EXPECT_TRUE(w().isEnabled()) << c.what;
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        delete window.data();
        settle();
    }
}

TEST_F(CertificationPrintTest, ExceptionReportHeaderOfACharterSchoolAndTheCountyKeyOfCountySeven) {
    // Set before the window opens. The number is filled up to four digits behind the school id, so
    // 45 becomes "1930001  0045".
    exec("UPDATE QEL_LEAS SET CHARTER_NO = 45 WHERE SCHOOL_ID = 1930001");
    openAs(addContact(4, 19, 62001, 1930001));
    choose("mnuCertCharter");
    ASSERT_EQ(recorder->jobs().size(), 1u);
    EXPECT_EQ(shownText(0, "lblFormName"), "Certification Exception Report - CHARTER");
    EXPECT_EQ(shownText(0, "lblSchoolID"), "1930001  0045");
    EXPECT_EQ(shownText(0, "lblDistrictName"), "District: Fairhaven Elementary School District : Fairhaven Charter Academy");
    EXPECT_EQ(shownText(0, "txtQn1"), "YES");

    // The second half logs on as another county's district, so the first window has to go before
    // the next one opens.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    delete window.data();
    settle();
    exec("INSERT INTO TolvLeaNotes (COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FISCAL_YEAR, PERIOD_ID, TYPE, Qn1, Qn2) "
         "VALUES (7, 61004, 0, 2003, 1, 'DISTRICT', 2, NULL)");
    openAs(3);  // Dunmere Unified, county 7
    recorder->clear();
    choose("mnuCertDistrict");
    ASSERT_EQ(recorder->jobs().size(), 1u);
    // The county is written with two digits, so 7 becomes "07".
    EXPECT_EQ(shownText(0, "txtDistrictId"), "07  61004");
    EXPECT_EQ(shownText(0, "txtQn1"), "NO") << "only a stored 1 is yes";
    // This answer was stored as NULL and reads as NO, just as the stored 2 does.
    EXPECT_EQ(shownText(0, "txtQn2"), "NO");
}

// Without a printer the exception report goes into the PDF file the user names, as the other
// print commands' pages do, once there are answers to print; the file is titled and suggested
// for the charter school itself, holds the report, and the preview still shows it. Cancel in
// place of a file name gives the printer message; no answers, no file question.
TEST_F(CertificationPrintTest, WithoutAPrinterTheExceptionReportGoesIntoAPdfFile) {
    openAs(addContact(4, 19, 62001, 1930001));
    printer = false;
    corvanta::testing::TempDir dir;
    const std::string path = dir.file("exception.pdf");
    const std::string title = "Certification Exception Report - Fairhaven Charter Academy - P-1 - 2003-04";
    // The name is given without an extension, yet the file is expected at exception.pdf, so the
    // command adds ".pdf" itself.
    messages->file(dir.file("exception"));
    choose("mnuCertCharter");
    EXPECT_TRUE(messages->texts().empty()) << messages->texts().front();
    ASSERT_FALSE(messages->log().empty());
    EXPECT_EQ(messages->log().front().kind, MsgKind::SaveFile);
    // The suggested name is the report's title in the Export folder below the program folder; the
    // same title is checked inside the file further down.
    EXPECT_EQ(messages->log().front().startPath, programFolder() + "/Export/" + title + ".pdf");
    ASSERT_TRUE(std::filesystem::exists(path));
    // simplified() turns runs of blanks and line breaks into single blanks, so a question that
    // wraps over several lines in the PDF can still be found as one string.
    const QString text = QString::fromStdString(corvanta::testing::pdfText(path)).simplified();
    for (const char* shown : {"Certification Exception Report - CHARTER",
                              "1. Do you wish to note any exceptions to the data you are certifying and submitting?",
                              "District: Fairhaven Elementary School District : Fairhaven Charter Academy", "YES"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown << "\n" << text.toStdString();
    EXPECT_EQ(corvanta::testing::pdfInfo(path, "Title:"), title);
    // Here a job is recorded although the file was written, unlike the certificates, which leave
    // none when they go into a file.
    ASSERT_EQ(recorder->jobs().size(), 1u);
    EXPECT_TRUE(recorder->jobs()[0].preview) << "the preview shows what the file holds";
    EXPECT_TRUE(w().isEnabled());

    std::filesystem::remove(path);
    recorder->clear();
    messages->clear();
    messages->file(std::nullopt);
    choose("mnuCertCharter");
    ASSERT_EQ(messages->texts().size(), 1u);
    EXPECT_EQ(messages->texts()[0].rfind("Cannot print due to a problem with the current printer setup.", 0), 0u);
    EXPECT_TRUE(recorder->jobs().empty());
    // A default-made directory_iterator is the end position, so equality means that the folder is
    // empty. This also rules out a file under some other name; the first run's file was removed
    // above for that reason.
    EXPECT_TRUE(std::filesystem::directory_iterator(dir.path()) == std::filesystem::directory_iterator());
    EXPECT_TRUE(w().isEnabled());

    window->setAttribute(Qt::WA_DeleteOnClose, false);
    delete window.data();
    settle();
    // The printer is still off and no file answer is queued. The search for answers comes before
    // the question for a file, so the user is told there is nothing to print and is not asked for
    // a name.
    openAs(addContact(5, 19, 10199, 1990002));  // a SELPA: no charter answers to print
    messages->clear();
    choose("mnuCertCharter");
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"No records to print"});
    for (const Message& m : messages->log()) EXPECT_NE(m.kind, MsgKind::SaveFile);
    EXPECT_TRUE(w().isEnabled());
}

// With a printer each exception job is named as its PDF file is: the report, the LEA its header
// names (a charter school's job names the charter, not its district), the period and the year.
// The preview window keeps its own title.
TEST_F(CertificationPrintTest, ExceptionJobsAreNamedForTheLeaTheyPrint) {
    struct Case {
        const char* what;
        int group;
        int32_t district, school;
        const char* item;
        const char* lea;
    };
    // One case per type of exception report, each logged on as the LEA whose own name must appear
    // in the job name.
    const Case cases[] = {
        {"charter school, its own", 4, 62001, 1930001, "mnuCertCharter", "Fairhaven Charter Academy"},
        {"county office, county", 2, 10199, 0, "mnuCertCounty", "Corrisande County Office of Education"},
        {"district, its own", 3, 62003, 0, "mnuCertDistrict", "Harrow Bay Unified School District"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openAs(addContact(c.group, 19, c.district, c.school));
        recorder->clear();
        choose(c.item);
        ASSERT_EQ(recorder->jobs().size(), 1u);
        const PrintJobRecord& job = recorder->jobs()[0];
        // The job name follows the pattern of the PDF title, with " - " between the parts and the
        // period before the year. The caption checked next has backslashes and the year first.
        EXPECT_EQ(job.jobName.toStdString(), std::string("Certification Exception Report - ") + c.lea + " - P-1 - 2003-04");
        EXPECT_TRUE(job.caption.startsWith("Certification Exception Report \\ Fiscal Year:  2003-04 \\ P-1 \\ "))
            << job.caption.toStdString();
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        delete window.data();
        settle();
    }
}

TEST_F(CertificationPrintTest, AMissingExceptionLayoutIsNotYetImplemented) {
    // registerLayout hands back the builder it replaces, and nullptr leaves this name without one.
    // The old builder is kept so that it can be put back.
    const LayoutBuilder saved = registerLayout("rptTolvLeaNotesDistrict", nullptr);
    // This district has answers of its own, as the selection table shows, so the missing layout is
    // what stops the command and not a lack of records.
    openAs(11);
    choose("mnuCertDistrict");
    // Put back before any check, so later tests in the same process find the layout again however
    // the checks turn out.
    registerLayout("rptTolvLeaNotesDistrict", saved);
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Not yet implemented"});
    EXPECT_TRUE(recorder->jobs().empty());
    EXPECT_TRUE(w().isEnabled());
}

}  // namespace

}  // namespace main_window_certification_test
