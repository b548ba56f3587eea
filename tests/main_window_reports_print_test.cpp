// File > Print > Reports through the real window on the demo database (the county office of
// Brannoch, county 7, at P-2) with the job recorder and scripted messages: programs outer, LEAs
// inner, the print routine by form number, the exact run log, the context left by the run, the
// menu items it hides, and the printer and selection checks.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <csignal>
#include <filesystem>

#include "core/app_state.h"
#include "core/message_service.h"
#include "core/whole_file.h"
#include "engines/interface/convert.h"
#include "engines/interface/vb_error.h"
#include "mainwin/main_menus.h"
#include "mainwin/print_steps.h"
#include "mainwin/record_grid.h"
#include "printing/print_output.h"
#include "printing/printer_access.h"
#include "printing/printer_setup.h"
#include "printing/report_factory.h"
#include "support/full_disk.h"
#include "support/print_command_fixture.h"
#include "support/message_script.h"
#include "support/modal_watcher.h"
#include "support/pdf_at_status.h"
#include "support/report_fixture.h"
#include "support/temp_dir.h"

namespace main_window_reports_print_test {

namespace {

using namespace corvanta;
using namespace corvanta::printing;
using corvanta::testing::LeaKey;

class ReportsPrintTest : public corvanta::testing::PrintCommandFixture {
protected:
    using PrintCommandFixture::shown;
    void selectForms(const std::vector<int32_t>& forms) {
        exec("UPDATE KVR_TOLV_FORMS SET SELECTED = 'No'");
        for (int32_t f : forms) exec("UPDATE KVR_TOLV_FORMS SET SELECTED = 'Yes' WHERE FORM_NO = ?", {Value(f)});
        w().refreshForms(forms, std::nullopt);
        ASSERT_EQ(formNumbers(), forms);
    }
    std::vector<QString> layouts() {
        std::vector<QString> out;
        for (const auto& j : recorder->jobs()) out.push_back(j.layout);
        return out;
    }
    QString shown(size_t job, const char* control) {
        const auto items = recorder->jobs().at(job).rendered.find(control, 1);
        return items.empty() ? QStringLiteral("(not shown)") : items.front().text;
    }
    std::string runLog() {
        const auto shownTexts = messages->statusTexts();
        if (shownTexts.empty()) return "(no status window)";
        const std::string& text = shownTexts.back();
        const size_t end = text.find("\r\n");
        return end == std::string::npos ? text : text.substr(end);
    }

};

// Two programs for three districts: Ashgrove and Dunmere have their attendance rows at P-2,
// Coldwater has none; only Dunmere has a district GATE row (Ashgrove's is a school's).
TEST_F(ReportsPrintTest, ProgramsOuterLeasInnerWithTheRunLog) {
    openBrannochOffice();
    selectLeas({{7, 61001, 0}, {7, 61003, 0}, {7, 61004, 0}});
    selectForms({21, 28});
    const LeaKey highlighted{7, 61002, 0};
    pickLea(highlighted);
    for (const char* item : {"mnuSelpaReports", "mnuCertSELPA", "mnuSELPACalc", "mnuBatchProcess"}) w().menus().show(item);
    choose("mnuNew_Reports");
    EXPECT_EQ(layouts(), (std::vector<QString>{"rptATT_SD", "rptATT_SD", "rptGATE"}));
    EXPECT_EQ(shown(0, "lblDistrictName"), "District: Ashgrove Elementary School District");
    EXPECT_EQ(shown(1, "lblDistrictName"), "District: Dunmere Unified School District");
    for (const auto& job : recorder->jobs()) EXPECT_FALSE(job.preview);
    ASSERT_EQ(messages->statusTexts().size(), 1u);
    EXPECT_TRUE(QRegularExpression("^Reports Printing\\.\\. Date & Time: [A-Z][a-z]{2}-\\d\\d-\\d{4} "
                                   "\\d\\d:\\d\\d:\\d\\d\r\n")
                    .match(QString::fromStdString(messages->statusTexts()[0]))
                    .hasMatch());
    EXPECT_EQ(runLog(),
              "\r\n\r\nAttendance School District\r\n"
              "\tLEA: 61001\t- Number of Record(s) Printed = 1\r\n"
              "\tLEA: 61003\t- No Records to Print\r\n"
              "\tLEA: 61004\t- Number of Record(s) Printed = 1\r\n"
              "\r\n\r\n"
              "Gifted and Talented Education\r\n"
              "\tLEA: 61001\t- No Records to Print\r\n"
              "\tLEA: 61003\t- No Records to Print\r\n"
              "\tLEA: 61004\t- Number of Record(s) Printed = 1\r\n"
              "\r\n\r\n"
              "\r\n Print Operation Completed.");
    // The context holds the last program and LEA of the run; the window's copy the same.
    const GlobalParam& g = app().gGlobalParam;
    EXPECT_EQ(g.FormNo, 28);
    EXPECT_EQ(g.formname, "GATE");
    EXPECT_EQ(w().GParam.DistrictID, 61004);
    EXPECT_EQ(w().GParam.FormNo, 28);
    for (const char* item : {"mnuSelpaReports", "mnuCertSELPA", "mnuSELPACalc", "mnuBatchProcess"})
        EXPECT_FALSE(shown(item)) << item;
    EXPECT_EQ(std::get<1>(leaKeys().at(static_cast<size_t>(w().rsDist->absolutePosition() - 1))), 61002)
        << "the list is back on the highlighted LEA";
    EXPECT_TRUE(w().isEnabled());
    EXPECT_FALSE(app().gBatchReportPrinting);
    expectNoException();
    ASSERT_FALSE(recorder->jobs().empty());
    for (const PrintJobRecord& job : recorder->jobs())
        EXPECT_FALSE(job.caption.startsWith("rpt", Qt::CaseInsensitive)) << "named for what it prints: " << job.caption.toStdString();
}

// A charter school: a charter form prints the school's own rows (the resident row and two
// non-resident rows of the block grant form), logs the school and leaves it in the context.
TEST_F(ReportsPrintTest, CharterSchoolLogAndContext) {
    openBrannochOffice();
    w().mnuLEA_Charter_Attendance_Click();
    selectLeas({{7, 61004, 730003}});
    selectForms({45});
    choose("mnuNew_Reports");
    ASSERT_FALSE(recorder->jobs().empty());
    EXPECT_EQ(shown(0, "lblSchoolID"), "0730003  0103");
    EXPECT_EQ(runLog(),
              "\r\n\r\nAttendance Charter School - Block Grant\r\n\tLEA: 61004-0730003\t- Number of Record(s) Printed = 3\r\n"
              "\r\n\r\n\r\n Print Operation Completed.");
    EXPECT_EQ(app().gGlobalParam.SchoolId, 730003);
    EXPECT_EQ(app().gGlobalParam.SchoolName, "Dunmere Academy of the Arts Charter");
    EXPECT_EQ(w().GParam.SchoolId, 730003);
    expectNoException();
}

// The special routines by form number: the small-school summary with "MAIN" as caller (empty
// after it), the ROC/P ADA by district (no layout: nothing printed, the LEA's line left bare),
// and for the SELPA the three infant-funding reports, each after its heading.
TEST_F(ReportsPrintTest, SpecialRoutinesByFormNumber) {
    openBrannochOffice();
    selectLeas({{7, 61004, 0}});
    selectForms({111, 94});
    app().gPrintCaller = "FORM";
    choose("mnuNew_Reports");
    EXPECT_EQ(app().gPrintCaller, "");
    EXPECT_EQ(runLog(), "\r\n\r\nNecessary Small Elementary School - ADA\r\n\tLEA: 61004\t-  Number of Record(s) "
                        "Printed = 1\r\n\r\n\r\nROC/P ADA - Districts\r\n\tLEA: 61004\r\n\r\n\r\n"
                        " Print Operation Completed.");

    w().mnuSELPA_Click();
    selectLeas({{7, 10074, 790001}});
    selectForms({102});
    messages->clear();
    choose("mnuNew_Reports");
    const std::string log = runLog();
    const size_t lea = log.find("Infant Funding\r\n\tLEA: 10074-5\r\n\t\t Infant Funding Allocation \t - ");
    const size_t transfer = log.find("\r\n\t\t Infant Funding Transfer \t - ");
    const size_t justification = log.find("\r\n\t\t Infant Funding Justification \t - ");
    EXPECT_NE(lea, std::string::npos) << log;
    EXPECT_LT(lea, transfer) << log;
    EXPECT_LT(transfer, justification) << log;
    EXPECT_NE(justification, std::string::npos) << log;
    EXPECT_FALSE(app().gBatchReportPrinting);
    expectNoException();
    ASSERT_FALSE(recorder->jobs().empty());
    for (const PrintJobRecord& job : recorder->jobs())
        EXPECT_FALSE(job.caption.startsWith("rpt", Qt::CaseInsensitive)) << "named for what it prints: " << job.caption.toStdString();
}

// Every program and every LEA has its line in the run log, whatever the print routine appends
// to it: the ROC/P ADA by district (its routine prints and tells nothing) and the small high
// school ROC/P revenue through the print driver ("Not yet implemented" for each LEA) leave their
// LEAs' entries bare, run together on one line as the loop writes them.
TEST_F(ReportsPrintTest, EveryLeaKeepsItsLineWhateverItsRoutineLogs) {
    openBrannochOffice();
    selectLeas({{7, 61001, 0}, {7, 61004, 0}});
    selectForms({21, 94, 96});
    choose("mnuNew_Reports");
    EXPECT_EQ(runLog(),
              "\r\n\r\nAttendance School District\r\n"
              "\tLEA: 61001\t- Number of Record(s) Printed = 1\r\n"
              "\tLEA: 61004\t- Number of Record(s) Printed = 1\r\n"
              "\r\n\r\n"
              "ROC/P ADA - Districts\r\n"
              "\tLEA: 61001\tLEA: 61004\r\n"
              "\r\n"
              "Small High School ROC/P Revenue\r\n"
              "\tLEA: 61001\tLEA: 61004\r\n"
              "\r\n"
              "\r\n Print Operation Completed.");
    EXPECT_EQ(messages->texts(), (std::vector<std::string>{"Not yet implemented", "Not yet implemented"}));
    EXPECT_EQ(layouts(), (std::vector<QString>{"rptATT_SD", "rptATT_SD"}));
    expectNoException();

    // Every program of the list: each has its name and both LEAs' entries in the log.
    std::vector<int32_t> every = formNumbers();
    exec("UPDATE KVR_TOLV_FORMS SET SELECTED = 'Yes'");
    w().refreshForms(every, std::nullopt);
    messages->clear();
    choose("mnuNew_Reports");
    const std::string log = runLog();
    const auto occurrences = [&](const std::string& what) {
        size_t n = 0;
        for (size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(occurrences("\tLEA: 61001"), every.size()) << log;
    EXPECT_EQ(occurrences("\tLEA: 61004"), every.size()) << log;
    for (int32_t form : every) {
        const std::string name = CStr(scalar("SELECT FORM_DISPLAY_NAME FROM KVR_TOLV_FORMS WHERE FORM_NO = ?", {Value(form)}));
        EXPECT_NE(log.find(name + "\r\n\tLEA: 61001"), std::string::npos) << form << " " << name;
    }
    for (const std::string& text : messages->texts()) EXPECT_EQ(text, "Not yet implemented");
    expectNoException();
}

// The extraordinary cost pool and the NPS/LCI form have no printed form: for each LEA the print
// driver says "Not yet implemented" and prints nothing, and its LEA's entry stays bare.
TEST_F(ReportsPrintTest, TheSelpaFormsWithoutAPrintedFormAreToldForEachLea) {
    openBrannochOffice();
    w().mnuSELPA_Click();
    selectLeas({{7, 10074, 790001}});
    selectForms({103, 104});
    choose("mnuNew_Reports");
    EXPECT_EQ(layouts(), std::vector<QString>{});
    EXPECT_EQ(messages->texts(), (std::vector<std::string>{"Not yet implemented", "Not yet implemented"}));
    EXPECT_EQ(runLog(),
              "\r\n\r\nExtraordinary Cost Pool\r\n"
              "\tLEA: 10074-0790001\r\n"
              "\r\n"
              "NPS/LCI\r\n"
              "\tLEA: 10074-0790001\r\n"
              "\r\n"
              "\r\n Print Operation Completed.");
    expectNoException();
}

// An LEA of the list whose directory row is no longer open: the run stops at it with the
// "Exception" box; Ignore goes on after the loop (window enabled, menus hidden) and no log is shown.
TEST_F(ReportsPrintTest, InterruptedRunShowsNoLog) {
    openBrannochOffice();
    selectLeas({{7, 61001, 0}, {7, 61003, 0}});
    selectForms({21});
    exec("UPDATE QEL_LEAS SET STAT_TYPE = 'CLOSED' WHERE COUNTY_ID = 7 AND SCHOOL_DISTRICT_ID = 61003 AND SCHOOL_ID = 0");
    w().menus().show("mnuBatchProcess");
    messages->answer(answer::Ignore);
    choose("mnuNew_Reports");
    ASSERT_EQ(messages->texts().size(), 1u);
    EXPECT_NE(messages->texts()[0].find("Procedure: mnuNew_Reports_Click"), std::string::npos) << messages->texts()[0];
    EXPECT_EQ(layouts(), std::vector<QString>{"rptATT_SD"}) << "Ashgrove printed before the closed row";
    EXPECT_TRUE(messages->statusTexts().empty());
    EXPECT_TRUE(w().isEnabled());
    EXPECT_FALSE(shown("mnuBatchProcess"));
    EXPECT_FALSE(app().gBatchReportPrinting);
    messages->clear();
}

// Without a printer the run prints into one PDF file the user names (suggested in the Export
// folder, ".pdf" in place of another file type's suffix), and no printer message is shown. The
// district attendance form prints the totals it stores: the ADA of line B-6 and the supplemental
// instruction hours of line C-8, as figures in place of shaded cells.
TEST_F(ReportsPrintTest, WithoutAPrinterTheFormsPrintIntoAPdfFileTheUserNames) {
    openBrannochOffice();
    exec("UPDATE ATT_SD SET ELEM_ADA_TOT = 10001351.95, HIGH_ADA_TOT = 1234.5, ELEM_SUMMERSCHL_HR_TOT = 640, "
         "HIGH_SUMMERSCHL_HR_TOT = 4270 WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 61001");
    selectLeas({{7, 61001, 0}, {7, 61004, 0}});
    selectForms({21});
    printer = false;
    corvanta::testing::TempDir dir;
    messages->file(dir.file("attendance.txt"));
    choose("mnuNew_Reports");
    EXPECT_TRUE(messages->texts().empty()) << messages->texts().front();
    ASSERT_FALSE(messages->log().empty());
    EXPECT_EQ(messages->log().front().kind, MsgKind::SaveFile);
    EXPECT_EQ(messages->log().front().startPath,
              programFolder() + "/Export/Reports - Brannoch - P-2 - 2003-04.pdf");
    EXPECT_TRUE(recorder->jobs().empty()) << "the jobs went into the file";
    const std::string path = dir.file("attendance.pdf");
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_FALSE(std::filesystem::exists(dir.file("attendance.txt")));
    const std::string text = corvanta::testing::pdfText(path);
    EXPECT_NE(text.find("Ashgrove Elementary School District"), std::string::npos);
    EXPECT_NE(text.find("Dunmere Unified School District"), std::string::npos) << "both jobs in one file";
    EXPECT_TRUE(QRegularExpression(R"(ADA Totals\s+B-6\s+10,001,351\.95\s+1,234\.50)").match(QString::fromStdString(text)).hasMatch())
        << text;
    EXPECT_TRUE(QRegularExpression(R"(Total Supplemental Instructional Hours\s+C-8\s+640\s+4,270)")
                    .match(QString::fromStdString(text))
                    .hasMatch());
    EXPECT_NE(runLog().find("LEA: 61001\t- Number of Record(s) Printed = 1"), std::string::npos) << runLog();

    // Cancel in place of a file name: the printer message, nothing printed, no file.
    std::filesystem::remove(path);
    messages->clear();
    messages->file(std::nullopt);
    choose("mnuNew_Reports");
    ASSERT_EQ(messages->texts().size(), 1u);
    EXPECT_EQ(messages->texts()[0].rfind("Cannot print due to a problem with the current printer setup.", 0), 0u);
    EXPECT_TRUE(messages->statusTexts().empty());
    EXPECT_TRUE(std::filesystem::directory_iterator(dir.path()) == std::filesystem::directory_iterator());
}

// Each command that prints forms offers the PDF file when no printer is installed, named for the
// command, and prints its pages into it, titled for the run; the file is written and closed
// before the status window says the run is complete. A run with nothing to print (no form of
// Ashgrove is certifiable) asks for no file and leaves none.
TEST_F(ReportsPrintTest, EveryFormCommandPrintsIntoAPdfFileWithoutAPrinter) {
    openBrannochOffice();
    selectLeas({{7, 61001, 0}});
    selectForms({21});
    printer = false;
    corvanta::testing::TempDir dir;
    struct Case { const char* item; const char* run; bool pages; };
    for (const Case& c : {Case{"mnuNew_Reports", "Reports", true}, Case{"mnuNew_BlankReports", "Blank Reports", true},
                          Case{"mnuNew_Certification", "Certification", false},
                          Case{"mnunew_BlankCert", "Blank Certification", true},
                          Case{"mnuNew_SummaryPrint", "Summary", true}}) {
        SCOPED_TRACE(c.item);
        messages->clear();
        const std::string path = dir.file(c.item) + ".pdf";
        if (c.pages) messages->file(dir.file(c.item));
        corvanta::testing::PdfAtStatus atStatus(path);
        choose(c.item);
        EXPECT_TRUE(messages->texts().empty()) << messages->texts().front();
        ASSERT_EQ(atStatus.told, 1);
        EXPECT_EQ(atStatus.existed, c.pages) << "the file is there when the run is told complete";
        EXPECT_EQ(std::filesystem::exists(path), c.pages);
        if (!c.pages) {
            EXPECT_TRUE(messages->log().empty() || messages->log().front().kind == MsgKind::Status)
                << "no file asked for when nothing prints";
            continue;
        }
        ASSERT_FALSE(messages->log().empty());
        EXPECT_EQ(messages->log().front().kind, MsgKind::SaveFile);
        EXPECT_EQ(messages->log().front().startPath,
                  programFolder() + "/Export/" + c.run + " - Brannoch - P-2 - 2003-04.pdf");
        EXPECT_NE(atStatus.text.find("Ashgrove"), std::string::npos) << atStatus.text;
        EXPECT_GE(std::stoi(corvanta::testing::pdfInfo(path, "Pages:")), 1);
        EXPECT_EQ(corvanta::testing::pdfInfo(path, "Title:"), std::string(c.run) + " - Brannoch - P-2 - 2003-04")
            << "titled for the run, not for its first form";
        EXPECT_TRUE(w().isEnabled());
    }
    EXPECT_EQ(messages->pendingAnswers(), 0u);
    EXPECT_TRUE(recorder->jobs().empty());
}

// A PDF file that cannot be written is told, and the run is not reported complete.
TEST_F(ReportsPrintTest, APdfFileThatCannotBeWrittenIsNotReportedComplete) {
    openBrannochOffice();
    selectLeas({{7, 61001, 0}});
    selectForms({21});
    printer = false;
    corvanta::testing::TempDir dir;
    const std::string path = dir.file("no such folder/attendance.pdf");
    messages->file(path);
    choose("mnuNew_Reports");
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Cannot write the file '" + path + "'."});
    EXPECT_TRUE(messages->statusTexts().empty()) << "no \"Print Operation Completed.\"";
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(w().isEnabled());
}

// A PDF file that runs out of room part way is told, the run is not reported complete, and no
// part of it is left: on a small disk with 4 KiB free (a PDF of the form needs more), where one
// holds the PDF the user chose to replace, and on the full device, where every write fails. A file
// written in place (in a read-only folder) that runs out of room is put back as it was, and the
// user is told so.
TEST_F(ReportsPrintTest, APdfFileCutShortByAFullDiskIsToldAndLeavesNoPart) {
    openBrannochOffice();
    selectLeas({{7, 61001, 0}});
    selectForms({21});
    printer = false;
    corvanta::testing::TempDir dir;
    corvanta::testing::SmallDisk disk(8);
    corvanta::testing::FileInReadOnlyFolder inPlace("the PDF printed the day before");
    struct Case {
        const char* what;
        std::string path;
        const char* told = ".";
    };
    std::vector<Case> cases{{"the full device", corvanta::testing::fullDevice(dir, "attendance.pdf")}};
    if (disk.mounted()) {
        const std::string old = disk.file("attendance.pdf");
        ASSERT_TRUE(corvanta::testing::writeText(old, "the PDF printed yesterday"));  // one of the two pages
        cases.push_back({"a small disk", old});
    }
    if (inPlace.mounted()) cases.push_back({"a file written in place", inPlace.path(), "; it is as it was."});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages->clear();
        messages->file(c.path);
        corvanta::testing::PdfAtStatus atStatus(c.path);
        choose("mnuNew_Reports");
        EXPECT_EQ(messages->texts(), std::vector<std::string>{"Cannot write the file '" + c.path + "'" + c.told});
        EXPECT_EQ(atStatus.told, 0) << "no \"Print Operation Completed.\"";
        EXPECT_TRUE(w().isEnabled());
    }
    if (inPlace.mounted())
        EXPECT_TRUE(corvanta::testing::readText(inPlace.onDisk()) == "the PDF printed the day before")
            << corvanta::testing::readText(inPlace.onDisk()).size() << " bytes";
    {
        // A pipe that no program reads is refused at once rather than waited on for ever.
        corvanta::testing::UnreadPipe pipe(dir, "pipe.pdf");
        messages->clear();
        messages->file(pipe.path());
        choose("mnuNew_Reports");
        EXPECT_EQ(messages->texts(), std::vector<std::string>{"Cannot write the file '" + pipe.path() + "'."});
        EXPECT_FALSE(pipe.waitedOn()) << "the print waited for a reader";
        EXPECT_TRUE(w().isEnabled());
    }
    EXPECT_TRUE(corvanta::testing::isCharacterDevice(cases[0].path)) << "nothing put in the device's place";
    if (disk.mounted()) {
        EXPECT_EQ(disk.entries(), "attendance.pdf") << "no temporary file left";
        EXPECT_TRUE(corvanta::testing::readText(disk.file("attendance.pdf")) == "the PDF printed yesterday")
            << "the file it was to replace stays as it was";
    }
}

// A PDF file into a pipe whose reader leaves after the first bytes: as the program starts, that
// fails the write instead of ending the program. The file is told as not written, the run is not
// reported complete, and the program goes on: the next run prints into a file.
TEST_F(ReportsPrintTest, APdfFileIntoAPipeWhoseReaderLeavesIsToldAndTheProgramGoesOn) {
    const auto before = std::signal(SIGPIPE, SIG_DFL);  // as a process starts
    corvanta::ignoreBrokenPipes();
    openBrannochOffice();
    selectLeas({{7, 61001, 0}});
    selectForms({21});
    printer = false;
    corvanta::testing::TempDir dir;
    {
        corvanta::testing::LeavingReader pipe(dir, "pipe.pdf", 16);
        messages->file(pipe.path());
        choose("mnuNew_Reports");
        EXPECT_EQ(pipe.received().substr(0, 5), "%PDF-") << "the PDF went into the pipe";
        EXPECT_EQ(messages->texts(), std::vector<std::string>{"Cannot write the file '" + pipe.path() + "'."});
        EXPECT_TRUE(messages->statusTexts().empty()) << "no \"Print Operation Completed.\"";
        EXPECT_TRUE(w().isEnabled());
    }
    messages->clear();
    const std::string path = dir.file("attendance.pdf");
    messages->file(path);
    corvanta::testing::PdfAtStatus atStatus(path);
    choose("mnuNew_Reports");
    EXPECT_EQ(atStatus.told, 1);
    EXPECT_TRUE(atStatus.existed);
    EXPECT_NE(atStatus.text.find("Ashgrove"), std::string::npos) << atStatus.text;
    std::signal(SIGPIPE, before);
}

// Without a printer every command checks its selection before it asks for a PDF file: an empty
// selection gets its message and no file dialog.
TEST_F(ReportsPrintTest, WithoutAPrinterTheSelectionIsCheckedBeforeTheFileIsAskedFor) {
    openBrannochOffice();
    printer = false;
    struct Case { const char* item; bool lea; bool program; const char* message; };
    const std::string noLea = "Select one or more LEA(s) and try again";
    const std::string noProgram = "Select one or more program(s) and try again";
    for (const Case& c : {Case{"mnuNew_Reports", false, true, "lea"}, Case{"mnuNew_Reports", true, false, "program"},
                          Case{"mnuNew_Certification", false, true, "lea"},
                          Case{"mnuNew_Certification", true, false, "program"},
                          Case{"mnuNew_BlankReports", false, false, "program"},
                          Case{"mnunew_BlankCert", true, false, "program"},
                          Case{"mnuNew_SummaryPrint", true, false, "program"}}) {
        SCOPED_TRACE(std::string(c.item) + " without a " + c.message);
        w().cmdSelection[3]->click();
        if (c.lea) selectLeas({{7, 61001, 0}});
        selectForms(c.program ? std::vector<int32_t>{21} : std::vector<int32_t>{});
        messages->clear();
        choose(c.item);
        EXPECT_EQ(messages->texts(), std::vector<std::string>{std::string(c.message) == "lea" ? noLea : noProgram});
        for (const Message& m : messages->log()) EXPECT_NE(m.kind, MsgKind::SaveFile);
        EXPECT_TRUE(messages->statusTexts().empty());
        EXPECT_TRUE(w().isEnabled());
    }
}

// Print jobs are named for what they print, never for their layouts: the printer queue and a
// PDF's contents show the program and the LEA.
TEST_F(ReportsPrintTest, PrintJobsAreNamedForWhatTheyPrint) {
    openBrannochOffice();
    selectLeas({{7, 61001, 0}});
    selectForms({21});
    for (const char* item : {"mnuNew_Reports", "mnuNew_BlankReports", "mnunew_BlankCert", "mnuNew_SummaryPrint"}) {
        SCOPED_TRACE(item);
        recorder->clear();
        choose(item);
        ASSERT_FALSE(recorder->jobs().empty());
        for (const PrintJobRecord& job : recorder->jobs()) {
            EXPECT_FALSE(job.caption.startsWith("rpt", Qt::CaseInsensitive)) << job.caption.toStdString();
            EXPECT_TRUE(job.caption.startsWith("Attendance School District")) << job.caption.toStdString();
            EXPECT_TRUE(job.caption.contains("2003-04")) << job.caption.toStdString();
        }
    }
    // The district attendance summary prints five sections, each job named for the program's
    // summary as the run's PDF file is titled, not as the program's report: the name its printer
    // is given, the one the printer's queue shows, on the printer's own paper.
    recorder->clear();
    choose("mnuNew_SummaryPrint");
    ASSERT_EQ(layouts().size(), 5u);
    for (const PrintJobRecord& job : recorder->jobs()) {
        EXPECT_EQ(job.jobName.toStdString(), "Attendance School District Summary - Brannoch County Office of Education - P-2 - 2003-04");
        EXPECT_EQ(job.paper, QPageSize::Letter);
    }
    EXPECT_TRUE(recorder->jobs().front().caption.startsWith(
        "Attendance School District \\ Fiscal Year:  2003-04 \\ P-2 \\ County: Brannoch \\ District: "))
        << recorder->jobs().front().caption.toStdString();
    recorder->clear();
    choose("mnunew_BlankCert");
    ASSERT_EQ(recorder->jobs().size(), 1u);
    EXPECT_EQ(recorder->jobs().front().caption,
              "Attendance School District Certification \\ Fiscal Year:  2003-04 \\ P-2 \\ County: Brannoch \\ "
              "District: Ashgrove Elementary School District");
}

// The paper chosen in File > Printer Setup is the paper of the report jobs that follow, each job
// keeping its own orientation: the district form upright, its summary's sections landscape.
TEST_F(ReportsPrintTest, PrinterSetupsPaperIsThatOfTheJobsThatFollow) {
    openBrannochOffice();
    selectLeas({{7, 61001, 0}});
    selectForms({21});
    struct KeepChoice {
        PrinterChoice kept = printerChoice();
        ~KeepChoice() { printerChoice() = kept; }
    } keep;
    for (const QPageSize::PageSizeId paper : {QPageSize::Legal, QPageSize::A4}) {
        const std::string name = QPageSize(paper).name().toStdString();
        SCOPED_TRACE(name);
        corvanta::testing::ModalWatcher watcher([&](QWidget* modal) {
            auto* sizes = modal->findChild<QComboBox*>("cboPaperSize");
            ASSERT_NE(sizes, nullptr) << "Printer Setup is open";
            int index = -1;
            for (int i = 0; i < sizes->count(); ++i)
                if (sizes->itemData(i).value<QPageSize>().isEquivalentTo(QPageSize(paper))) index = i;
            ASSERT_GE(index, 0) << "the dialog offers " << name;
            sizes->setCurrentIndex(index);
            QTest::mouseClick(modal->findChild<QDialogButtonBox*>("buttons")->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
        choose("mnuNew_PrinterSetup");
        EXPECT_EQ(watcher.seen, 1);
        recorder->clear();
        choose("mnuNew_Reports");
        choose("mnuNew_SummaryPrint");
        ASSERT_EQ(layouts().size(), 6u);
        for (const PrintJobRecord& job : recorder->jobs()) {
            SCOPED_TRACE(job.layout.toStdString());
            EXPECT_EQ(QPageSize(job.paper).name().toStdString(), name);
            EXPECT_EQ(job.orientation, &job == &recorder->jobs().front() ? Orientation::Portrait : Orientation::Landscape);
        }
    }
    expectNoException();
}

TEST_F(ReportsPrintTest, PrinterAndSelectionChecks) {
    openBrannochOffice();
    selectForms({21});
    w().menus().show("mnuSelpaReports");
    choose("mnuNew_Reports");
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Select one or more LEA(s) and try again"});
    EXPECT_TRUE(shown("mnuSelpaReports")) << "a run that does not start leaves the menus";

    selectLeas({{7, 61001, 0}});
    selectForms({});
    messages->clear();
    choose("mnuNew_Reports");
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Select one or more program(s) and try again"});

    selectForms({21});
    printer = false;
    messages->clear();
    messages->file(std::nullopt);  // no PDF file chosen in its place: the printer message
    choose("mnuNew_Reports");
    ASSERT_EQ(messages->texts().size(), 1u);
    EXPECT_EQ(messages->texts()[0].rfind("Cannot print due to a problem with the current printer setup.\r\n", 0), 0u);
    EXPECT_TRUE(messages->statusTexts().empty());
    EXPECT_TRUE(recorder->jobs().empty());
    EXPECT_TRUE(w().isEnabled());
}

// The selection's cells as the runs take their numbers: whole numbers the old way, and an id
// beyond 32 bits an overflow (error 6), not a number the conversion makes up.
TEST(SelectionNumbers, WholeNumbersOrAnOverflow) {
    EXPECT_EQ(corvanta::selectionNumber("0730003"), 730003);
    EXPECT_EQ(corvanta::selectionNumber("61004"), 61004);
    EXPECT_EQ(corvanta::selectionNumber(""), 0);
    for (const char* cell : {"99999999999", "1E20", "-3000000000"}) {
        SCOPED_TRACE(cell);
        try {
            corvanta::selectionNumber(cell);
            ADD_FAILURE() << "no overflow";
        } catch (const corvanta::VbError& e) {
            EXPECT_EQ(e.number(), corvanta::vberr::Overflow);
        }
    }
}

}  // namespace

}  // namespace main_window_reports_print_test
