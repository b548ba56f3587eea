// File > Export > ASCII File through the real main window on the demo database (Brannoch, county 7,
// P-2): LEAs and programs marked with the mouse, the file name answered in the save dialog, then
// the file on disk and the report in the status window. The labels of the header line are checked
// apart, on screen lines of made-up pages of TABLE_INFO.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <QRegularExpression>
#include <QTest>

#include "core/ado_utils.h"
#include "engines/interface/convert.h"
#include "engines/interface/vb_error.h"
#include "interchange/ascii_export.h"
#include "mainwin/ascii_export_command.h"
#include "mainwin/launcher.h"
#include "mainwin/main_menus.h"
#include "mainwin/openers.h"
#include "mainwin/record_grid.h"
#include "mainwin/recordset_model.h"
#include "support/full_disk.h"
#include "support/main_window_fixture.h"
#include "support/program_folder.h"

namespace ascii_export_screen_test {

namespace {

using corvanta::Value;
using corvanta::testing::LeaKey;

const char* const kAsciiExportItem = "mnuNew_ExportASCII";

std::string asciiFileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> asciiFileLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find("\r\n", at);
        if (end == std::string::npos) {
            lines.push_back(text.substr(at) + "<no CR LF>");
            break;
        }
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

size_t asciiFieldCount(const std::string& line) { return static_cast<size_t>(std::count(line.begin(), line.end(), ',')) + 1; }

class AsciiExportCommandTest : public corvanta::testing::MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        corvanta::installAsciiExportCommand();
        corvanta::installEntryScreenLauncher();  // a click in the entry-screen list marks the program
    }
    void TearDown() override {
        corvanta::setMenuCommand(kAsciiExportItem, nullptr);
        MainWindowFixture::TearDown();
    }

    // Logs a contact on at P-2 and shows the LEA category of the menu item.
    void openAtP2(int contactId, const std::string& category) {
        logOnAs(contactId, 2, "2");
        open();
        choose(category);
    }
    // Chooses the command and answers the save dialog with the path (nullopt: Cancel).
    void exportTo(std::optional<std::string> path) {
        messages->file(std::move(path));
        choose(kAsciiExportItem);
    }
    std::string exportPath(const std::string& name) const { return folder() + "/Export/" + name; }
    const corvanta::Message* saveDialog() const {
        for (const auto& m : messages->log())
            if (m.kind == corvanta::MsgKind::SaveFile) return &m;
        return nullptr;
    }
    // The report without its first line (the date and start time of the run).
    std::string reportAfterDate() const {
        const auto shown = messages->statusTexts();
        if (shown.size() != 1) return "(" + std::to_string(shown.size()) + " status windows)";
        static const QRegularExpression dateLine("^Export Date & Time: [A-Z][a-z]{2}-\\d\\d-\\d{4}  \\d\\d:\\d\\d:\\d\\d\r\n");
        const QString text = QString::fromStdString(shown.front());
        const auto match = dateLine.match(text);
        if (!match.hasMatch()) return "(no date line) " + shown.front();
        return text.mid(match.capturedLength()).toStdString();
    }
    void expectIdleWindow() {
        EXPECT_TRUE(w().isEnabled());
        EXPECT_FALSE(w().dgForms->isEnabled());
        EXPECT_FALSE(w().cmdSelection[0]->isEnabled());
        EXPECT_FALSE(w().cmdSelection[1]->isEnabled());
    }
};

// The district attendance of Dunmere (61004) at P-2: one row, written as the stored values read.
TEST_F(AsciiExportCommandTest, OneDistrictsAttendanceIsWrittenAndReported) {
    openAtP2(1, "mnuLEA_SD_Attendance");
    markLea({7, 61004, 0});
    markForm(21);
    const std::string path = exportPath("Attendance School District.txt");
    exportTo(path);

    const corvanta::Message* dialog = saveDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->text, "Text (*.txt)|*.txt");
    EXPECT_EQ(dialog->startPath, folder() + "/Export/Attendance School District");

    const auto lines = asciiFileLines(asciiFileText(path));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("ATT_SD,FISCAL_YEAR,PERIOD_ID,COUNTY_ID,SCHOOL_DISTRICT_ID,SCHOOL_ID,A-1-E,A-1-H,A-2-E,", 0), 0u) << lines[0];
    EXPECT_EQ(lines[0].substr(lines[0].size() - 9), ",CERT_KEY");
    // The demo row: A-1-E 412.35, every other figure Null, its certification key last.
    EXPECT_EQ(lines[1], "ATT_SD,2003,2,7,61004,0,412.35" + std::string(83, ',') + ",-667407290");
    EXPECT_EQ(asciiFieldCount(lines[1]), asciiFieldCount(lines[0]));

    EXPECT_EQ(reportAfterDate(), "\r\nASCII Data FileName: " + path +
                                     "\r\n\r\nExport Group: Attendance School District\r\n"
                                     "\tLEA: 61004 -- Number of Records Exported = 1\r\n\r\n\r\n"
                                     "Export Operation Completed.\r\n\r\n\r\n");
    expectIdleWindow();
    // The marks stay as the user left them.
    EXPECT_EQ(textOf(scalar("SELECT SELECTED FROM QEL_LEAS WHERE SCHOOL_DISTRICT_ID = 61004 AND SCHOOL_ID = 0")), "Yes");
    expectNoException();
}

// An LEA without rows gets its no-record line; when no selected LEA has rows, the file goes and
// the report names none.
TEST_F(AsciiExportCommandTest, LeasWithoutRowsAndTheEmptyExport) {
    openAtP2(1, "mnuLEA_SD_Attendance");
    markLea({7, 61003, 0});
    markLea({7, 61004, 0});
    markForm(21);
    const std::string path = exportPath("two.txt");
    exportTo(exportPath("two"));  // typed without its suffix: ".txt" is added
    EXPECT_FALSE(std::filesystem::exists(exportPath("two")));
    EXPECT_EQ(asciiFileLines(asciiFileText(path)).size(), 2u);
    EXPECT_EQ(reportAfterDate(), "\r\nASCII Data FileName: " + path +
                                     "\r\n\r\nExport Group: Attendance School District\r\n"
                                     "\tLEA: 61003 -- No Record(s) to Export.\r\n"
                                     "\tLEA: 61004 -- Number of Records Exported = 1\r\n\r\n\r\n"
                                     "Export Operation Completed.\r\n\r\n\r\n");

    markLea({7, 61004, 0});  // unmarked again: only Cedar Flats (no P-2 row) is left
    const std::string empty = exportPath("empty.txt");
    std::ofstream(empty) << "an older file of that name\r\n";
    messages->clear();
    exportTo(empty);
    EXPECT_FALSE(std::filesystem::exists(empty));
    EXPECT_EQ(reportAfterDate(), "\r\nExport Group: Attendance School District\r\n"
                                 "\tLEA: 61003 -- No Record(s) to Export.\r\n\r\n\r\n"
                                 "Export Operation Completed.");
    // A device the user named is no file the export made: it stays.
    corvanta::testing::TempDir dir;
    const std::string device = corvanta::testing::fullDevice(dir, "empty.txt");
    messages->clear();
    exportTo(device);
    EXPECT_TRUE(corvanta::testing::isCharacterDevice(device));
    expectIdleWindow();
}

// The county office's block-grant charter attendance: each LEA's rows of the program, then one
// child group with the ADA rows of every selected LEA, even when the first has none.
TEST_F(AsciiExportCommandTest, ChildGroupHoldsTheChildRowsOfEverySelectedLea) {
    // The list shows Brannoch State Board Charter (730010) first: it has no ADA rows here.
    exec("DELETE FROM ATTCSBGCOEADA WHERE SCHOOL_ID = 730010");
    openAtP2(1, "mnuLEA_Charter_Attendance");
    markLea({7, 10074, 730001});
    markLea({7, 10074, 730010});
    markForm(49);
    const std::string path = exportPath("block grant.txt");
    exportTo(path);

    const auto lines = asciiFileLines(asciiFileText(path));
    ASSERT_EQ(lines.size(), 7u) << asciiFileText(path);
    EXPECT_EQ(lines[0].rfind("AttCsBgCoe,FISCAL_YEAR,PERIOD_ID,COUNTY_ID,SCHOOL_DISTRICT_ID,SCHOOL_ID,", 0), 0u);
    EXPECT_EQ(lines[1].rfind("AttCsBgCoe,2003,2,7,10074,730010,20.5,", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2].rfind("AttCsBgCoe,2003,2,7,10074,730001,16.5,", 0), 0u) << lines[2];
    EXPECT_EQ(lines[3], "End");
    EXPECT_EQ(lines[4],
              "AttCsBgCoeAda,FISCAL_YEAR,PERIOD_ID,COUNTY_ID,SCHOOL_DISTRICT_ID,SCHOOL_ID,RES_COUNTY_ID,"
              "RES_SCHOOL_DISTRICT_ID,KindergartenElementary,KClassRoomADAElem,Grades1to3Elementary,G1to3ClassRoomADAElem,"
              "Grades4to6Elementary,G4to6ClassRoomADAElem,Grades7to8Elementary,G7to8ClassRoomADAElem,Grades9to12High,"
              "G9to12ClassRoomADAHigh,Res_County_Name,Res_School_District_Name,CERT_KEY");
    EXPECT_EQ(lines[5], "AttCsBgCoeAda,2003,2,7,10074,730001,7,61001,10,7,25,20,20,16,14,10,0,0,,,");
    EXPECT_EQ(lines[6], "AttCsBgCoeAda,2003,2,7,10074,730001,7,61004,6.5,5,15,12,18,14,10,8,30,22,,,");
    // Each LEA's line counts its own rows and its own child rows.
    EXPECT_EQ(reportAfterDate(), "\r\nASCII Data FileName: " + path +
                                     "\r\n\r\nExport Group: Attendance Charter School Block Grant COE\r\n"
                                     "\tLEA: 10074-0730010 -- Number of Records Exported = 1\r\n"
                                     "\tLEA: 10074-0730001 -- Number of Records Exported = 3\r\n\r\n\r\n"
                                     "Export Operation Completed.\r\n\r\n\r\n");
    expectNoException();
}

// Infant funding is read for the whole state: the SELPA's administrative unit shows its school id
// in parentheses and the report closes with the note on it. A child table without rows leaves
// its group out.
TEST_F(AsciiExportCommandTest, SelpaWideTableWithItsChildGroups) {
    openAtP2(7, "mnuSELPA");
    markLea({7, 10074, 790001});
    markLea({7, 61001, 0});  // a member district without infant funding of its own
    markForm(102);
    const std::string path = exportPath("infant.txt");
    exportTo(path);
    auto lines = asciiFileLines(asciiFileText(path));
    ASSERT_EQ(lines.size(), 10u) << asciiFileText(path);
    EXPECT_EQ(lines[1].rfind("InfantFunding,2003,2,7,10074,790001,3,", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2], "End");
    EXPECT_EQ(lines[3].rfind("InfantFundingAllocation,FISCAL_YEAR,", 0), 0u);
    EXPECT_EQ(lines[4].rfind("InfantFundingAllocation,2003,2,7,10074,790001,61001,0,2,2,2,1.5,", 0), 0u) << lines[4];
    EXPECT_EQ(lines[6], "End");
    EXPECT_EQ(lines[7].rfind("InfantFundingTransfer,FISCAL_YEAR,", 0), 0u);
    // Transfers by key: the administrative unit 10520 before 62003.
    EXPECT_EQ(lines[8],
              "InfantFundingTransfer,2003,2,7,10074,790001,10520,5290001,10520,0,1,Fenwarra-Eldmoor Joint SELPA,"
              "Fenwarra County Office of Education,1,0.5,0,0,");
    EXPECT_EQ(reportAfterDate(), "\r\nASCII Data FileName: " + path +
                                     "\r\n\r\nExport Group: Infant Funding\r\n"
                                     "\tLEA: 10074(790001) -- Number of Records Exported = 5\r\n"
                                     "\tLEA: 61001      -- No Record(s) to Export.\r\n\r\n\r\n"
                                     "Export Operation Completed.\r\n\r\n\r\n"
                                     "LEA(s) represented with () Indicates Selpa AU.");

    exec("DELETE FROM InfantFundingAllocation");
    messages->clear();
    exportTo(path);
    lines = asciiFileLines(asciiFileText(path));
    ASSERT_EQ(lines.size(), 6u) << asciiFileText(path);
    EXPECT_EQ(lines[2], "End");
    EXPECT_EQ(lines[3].rfind("InfantFundingTransfer,FISCAL_YEAR,", 0), 0u);
    EXPECT_NE(reportAfterDate().find("\tLEA: 10074(790001) -- Number of Records Exported = 3\r\n"), std::string::npos);
}

// A text value with a comma or a line break would shift the values after it: the export is
// refused, naming the LEA and the column, and a file of that name is left as it was.
TEST_F(AsciiExportCommandTest, TextThatWouldShiftColumnsRefusesTheExport) {
    const char* const names[] = {"Ashgrove, Elementary", "Ashgrove\r\nElementary", "Ashgrove\nElementary"};
    openAtP2(1, "mnuLEA_Charter_Attendance");
    markLea({7, 10074, 730010});
    markForm(49);
    const std::string path = exportPath("refused.txt");
    for (const char* name : names) {
        SCOPED_TRACE(name);
        exec("UPDATE ATTCSBGCOEADA SET Res_School_District_Name = ? WHERE SCHOOL_ID = 730010 AND RES_SCHOOL_DISTRICT_ID = 61001",
             {Value(std::string(name))});
        std::ofstream(path, std::ios::binary) << "kept\r\n";
        messages->clear();
        exportTo(path);
        EXPECT_EQ(messages->texts(),
                  std::vector<std::string>{"The ASCII file cannot be written: the value of Res_School_District_Name for LEA "
                                           "10074-0730010 contains a comma or a line break, which would move the values "
                                           "after it into other columns. Nothing was exported."});
        EXPECT_TRUE(messages->statusTexts().empty());
        EXPECT_EQ(asciiFileText(path), "kept\r\n");
        expectIdleWindow();
    }
    // A quotation mark moves nothing: it is written as it stands.
    exec("UPDATE ATTCSBGCOEADA SET Res_School_District_Name = 'The \"Ashgrove\" District' WHERE SCHOOL_ID = 730010 "
         "AND RES_SCHOOL_DISTRICT_ID = 61001");
    messages->clear();
    exportTo(path);
    EXPECT_NE(asciiFileText(path).find(",,The \"Ashgrove\" District,\r\n"), std::string::npos) << asciiFileText(path);
    expectNoException();
}

// A file that cannot be written whole is told, no report says the export completed, and no part
// of it is left: on the full device, where every write fails, and on a disk with no room left,
// where the file it was to replace stays as it was. A pipe nobody reads is told the same way.
TEST_F(AsciiExportCommandTest, AFileCutShortByAFullDiskIsToldAndLeavesNoPart) {
    openAtP2(1, "mnuLEA_SD_Attendance");
    markLea({7, 61004, 0});
    markForm(21);
    corvanta::testing::TempDir dir;
    corvanta::testing::SmallDisk disk(4);
    std::vector<std::string> paths{corvanta::testing::fullDevice(dir, "attendance.txt")};
    if (disk.mounted()) {
        ASSERT_TRUE(corvanta::testing::writeText(disk.file("attendance.txt"), "kept\r\n"));  // the disk's one page
        paths.push_back(disk.file("attendance.txt"));
    }
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        messages->clear();
        exportTo(path);
        EXPECT_EQ(messages->texts(), std::vector<std::string>{"Cannot write the file '" + path + "'."});
        EXPECT_TRUE(messages->statusTexts().empty()) << "no \"Export Operation Completed.\"";
        expectIdleWindow();
    }
    {
        // A pipe that no program reads is refused at once rather than waited on for ever.
        corvanta::testing::UnreadPipe pipe(dir, "pipe.txt");
        messages->clear();
        exportTo(pipe.path());
        EXPECT_EQ(messages->texts(), std::vector<std::string>{"Cannot write the file '" + pipe.path() + "'."});
        EXPECT_FALSE(pipe.waitedOn()) << "the export waited for a reader";
        EXPECT_TRUE(messages->statusTexts().empty());
        expectIdleWindow();
    }
    EXPECT_TRUE(corvanta::testing::isCharacterDevice(paths[0]));
    if (disk.mounted()) {
        EXPECT_EQ(disk.entries(), "attendance.txt") << "no temporary file left";
        EXPECT_EQ(asciiFileText(disk.file("attendance.txt")), "kept\r\n");
    }
    expectNoException();
}

TEST_F(AsciiExportCommandTest, SelectionChecksAndTheCancelledDialog) {
    openAtP2(1, "mnuLEA_SD_Attendance");
    // No LEA marked.
    choose(kAsciiExportItem);
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Select one or more LEA(s) and try again"});
    EXPECT_EQ(saveDialog(), nullptr);

    // Two programs marked.
    markLea({7, 61004, 0});
    const auto forms = formNumbers();
    ASSERT_GE(forms.size(), 2u);
    markForm(forms[0]);
    markForm(forms[1]);
    messages->clear();
    choose(kAsciiExportItem);
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Only one program can be selected for export. Try again"});
    EXPECT_EQ(saveDialog(), nullptr);
    EXPECT_TRUE(messages->statusTexts().empty());
    EXPECT_TRUE(w().isEnabled());

    // One program, the dialog cancelled: nothing written, nothing reported.
    markForm(forms[1]);
    messages->clear();
    exportTo(std::nullopt);
    EXPECT_NE(saveDialog(), nullptr);
    EXPECT_TRUE(messages->texts().empty());
    EXPECT_TRUE(messages->statusTexts().empty());
    EXPECT_TRUE(std::filesystem::is_empty(folder() + "/Export"));
    expectIdleWindow();
}

// With Blank Reports checked, a program without a marked LEA is exported for the LEA the context
// stands on: the walk over the list leaves it on the last district, Elmstead (61005).
TEST_F(AsciiExportCommandTest, BlankReportsExportsTheContextsLea) {
    openAtP2(1, "mnuLEA_SD_Attendance");
    markForm(21);
    w().menus().setChecked("mnuNew_BlankReports", true);
    const std::string path = exportPath("blank.txt");
    exportTo(path);
    const auto lines = asciiFileLines(asciiFileText(path));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].rfind("ATT_SD,2003,2,7,61005,0,", 0), 0u) << lines[1];
    EXPECT_NE(reportAfterDate().find("\tLEA: 61005 -- Number of Records Exported = 1\r\n"), std::string::npos);
    w().menus().setChecked("mnuNew_BlankReports", false);
}

// A table that belongs to a district as a whole is exported for the district with every row of it,
// whatever the row's school: the small school's ROC/P revenue, a charter's GATE row, the SELPA's
// ADA allocation under the county office; any other table by the LEA's own key.
TEST_F(AsciiExportCommandTest, ADistrictWideTableIsExportedWithEveryRowOfItsDistrict) {
    struct Case {
        const char* table;
        int32_t formNo;
        const char* district;
        const char* school;
        size_t records;
    };
    const Case cases[] = {
        {"RocpSchoolRevLocal", 96, "61003", "0000000", 1},  // Coldwater Pass High's row
        {"GATE", 28, "61001", "0000000", 1},                // Ashgrove Home Study Charter's row
        {"SelpaAdaAlloc", 90, "10074", "0000000", 1},       // the Brannoch County SELPA's row
        {"ATT_CS_BG_U", 45, "61004", "0000000", 0},         // a charter form: no row of the district's own key
    };
    logOnAs(1, 2, "2");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        corvanta::interchange::AsciiExportRequest request;
        request.displayName = c.table;
        request.tableName = c.table;
        request.formNo = c.formNo;
        request.leas = {{c.district, c.school, "7"}};
        request.year = 2003;
        request.period = 2;
        request.logonUserGroup = 2;
        const std::string path = exportPath(std::string(c.table) + ".txt");
        messages->file(path);
        const auto out = corvanta::interchange::exportAsciiTable(request);
        if (c.records == 0) {
            EXPECT_EQ(out.end, corvanta::interchange::AsciiExportOutcome::End::NothingToExport);
            continue;
        }
        ASSERT_EQ(out.end, corvanta::interchange::AsciiExportOutcome::End::Written);
        EXPECT_EQ(asciiFileLines(asciiFileText(path)).size(), c.records + 1);
        EXPECT_NE(out.body.find("-- Number of Records Exported = " + std::to_string(c.records)), std::string::npos) << out.body;
    }
}

// An LEA id of the selection beyond 32 bits is an overflow (error 6) before anything is written,
// not an id the conversion makes up.
TEST_F(AsciiExportCommandTest, AnLeaIdBeyondThirtyTwoBitsIsAnOverflow) {
    logOnAs(1, 2, "2");
    for (const corvanta::interchange::AsciiExportLea& lea :
         {corvanta::interchange::AsciiExportLea{"99999999999", "0000000", "7"},
          corvanta::interchange::AsciiExportLea{"61004", "0000000", "1E20"}}) {
        SCOPED_TRACE(lea.districtId + " " + lea.countyId);
        corvanta::interchange::AsciiExportRequest request;
        request.displayName = "Attendance";
        request.tableName = "ATT_SD";
        request.formNo = 21;
        request.leas = {lea};
        request.year = 2003;
        request.period = 2;
        request.logonUserGroup = 2;
        const std::string path = exportPath("overflow.txt");
        messages->file(path);
        try {
            corvanta::interchange::exportAsciiTable(request);
            ADD_FAILURE() << "no overflow";
        } catch (const corvanta::VbError& e) {
            EXPECT_EQ(e.number(), corvanta::vberr::Overflow);
        }
        EXPECT_FALSE(std::filesystem::exists(path));
    }
}

// ---------------------------------------------------------------- labels of the header line

class AsciiExportLabelsTest : public corvanta::testing::ProgramFolderFixture {
protected:
    void SetUp() override {
        ProgramFolderFixture::SetUp();
        // Page 9901 has a second figure column, page 9902 none.
        execute("INSERT INTO TABLE_INFO (PAGE_NO, LINE_ORDER, COLUMN_NO, LINE_NAME, FIELD_NAME) VALUES "
                "(9901, 1, 'A', 'A-1', 'ELEM_X'), (9901, 1, 'B', 'A-1', 'HIGH_X'), (9901, 2, 'A', NULL, 'NO_LINE'), "
                "(9901, 3, 'A', 'A-3', 'COUNTY_ID'), (9901, 4, 'A', 'A-4', 'code'), (9901, 5, 'C', 'A-5', 'THIRD'), "
                "(9901, 6, 'A', 'A-6', 'TWICE'), (9901, 7, 'B', 'A-7', 'TWICE'), (9901, 8, 'A', 'A-8', 'fiscal_year'), "
                "(9901, 9, 'A', '', 'EMPTY_LINE'), (9902, 1, 'A', 'A-1', 'ELEM_X')");
        openSharedConnection();
    }
};

TEST_F(AsciiExportLabelsTest, LabelOfEachColumn) {
    struct Case {
        int32_t page;
        const char* column;
        const char* label;
    };
    const Case cases[] = {
        {9901, "ELEM_X", "A-1-E"},
        {9901, "high_x", "A-1-H"},        // the column is found without regard to case
        {9901, "NO_LINE", "NO_LINE"},     // no line label
        {9901, "EMPTY_LINE", "EMPTY_LINE"},
        {9901, "COUNTY_ID", "COUNTY_ID"}, // a key column keeps its name
        {9901, "CODE", "CODE"},           // a code column too, its line written in any case
        {9901, "FISCAL_YEAR", "A-8-E"},   // the key names compare exactly: "fiscal_year" is not one
        {9901, "THIRD", "A-5-H"},         // any column but "A" is the second
        {9901, "TWICE", "A-6-E"},         // the first line in line order
        {9901, "NOT_SHOWN", "NOT_SHOWN"},
        {9902, "ELEM_X", "A-1"},          // a one-column page adds nothing
        {9903, "ELEM_X", "ELEM_X"},       // a page without lines
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " on " + std::to_string(c.page));
        EXPECT_EQ(corvanta::interchange::asciiExportLabels(corvanta::gAdoUtils().Conn(), {c.column}, c.page),
                  std::vector<std::string>{c.label});
    }
}

}  // namespace

}  // namespace ascii_export_screen_test
