// Get Latest through its real window, headless: the line scanners, the whole-file check, the
// staged load by primary key, and a file that loads whole or not at all.
#include <algorithm>
#include <fstream>

#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "dialogs/logon_dialog.h"
#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "interchange/line_scanners.h"
#include "interchange/reference_update_window.h"
#include "mainwin/program_windows.h"
#include "support/modal_watcher.h"
#include "support/program_folder.h"

namespace reference_update_screen_test {

using namespace corvanta;
using namespace corvanta::interchange;

namespace {

// ---------------------------------------------------------------- scanners

struct CountCase {
    const char* text;
    const char* delimiter;
    // Columns the scanner must report for the text; 0 stands for a line with nothing to read, so
    // it differs from 1, a line without any delimiter.
    int count;
};

// Blank text and an empty delimiter both count as 0 columns; other text counts one more than its
// delimiters. So "abc" gives 1, and "a,b," gives 3 because the empty end after the last comma is a
// column too. Quotes do not protect a comma: the quoted x,y followed by z counts 3, not 2.
TEST(ReferenceUpdateScanners, CountColumns) {
    const CountCase cases[] = {
        {"", ",", 0},      {"   ", ",", 0},   {"a,b", "", 0},     {"abc", ",", 1},
        {"a,,c", ",", 3},  {"a,b,", ",", 3},  {" , ", ",", 2},    {"\"x,y\",z", ",", 3},
    };
    // The text is printed in brackets on failure, since some cases consist of blanks alone.
    for (const auto& c : cases) EXPECT_EQ(CountColumns(c.text, c.delimiter), c.count) << "[" << c.text << "]";
}

struct ValueCase {
    const char* text;
    const char* delimiter;
    // Counted from 1. The cases also ask for 0 and for a position past the last column, which both
    // give an empty text instead of an error.
    int position;
    const char* value;
};

// An empty result does not tell a caller whether the column is empty or absent: "a,,c" at 2 and
// "a,b,c" at 4 both give "". Blanks around a value are kept (" a "), while a line of blanks alone
// gives "". Quotes stay in the pieces, so the quoted x,y is cut in two. A semicolon as delimiter
// yields nothing even at position 1, though a blank works as one.
TEST(ReferenceUpdateScanners, GetColValue) {
    const ValueCase cases[] = {
        {"a,b,c", ",", 2, "b"},     {"a,b,c", ",", 3, "c"},       {"a,b,c", ",", 0, ""},     {"a,b,c", ",", 4, ""},
        {"a,,c", ",", 2, ""},       {"a,b,", ",", 3, ""},         {" a ,b", ",", 1, " a "},  {"\"x,y\",z", ",", 1, "\"x"},
        {"\"x,y\",z", ",", 2, "y\""}, {"a;b", ";", 1, ""},        {"a b", " ", 2, "b"},      {"   ", ",", 1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetColValue(c.text, c.delimiter, c.position), c.value) << "[" << c.text << "] at " << c.position;
}

// The text is compared whole, with its CR LF line ends and the one after the last line, so a
// change of wording or of a line break shows up here.
TEST(ReferenceUpdateScanners, ImportFailureMessageIsFourLines) {
    corvanta::testing::MessageScript script;
    ShowImportFailure();
    ASSERT_EQ(script.texts().size(), 1u);
    EXPECT_EQ(script.texts()[0],
              "The file selected for import failed due to one or more of the following import criteria: \r\n"
              "1. Invalid LEA / Charter / Period has been selected\r\n"
              "2. Insufficient information in the import file\r\n"
              "3. Corrupted Data in the import file\r\n");
    EXPECT_EQ(script.last().icon, MsgIcon::Information);
}

// ---------------------------------------------------------------- the window

constexpr char kCompleted[] = "Import process completed. Click OK to see the Status Report.";
// Differs from kCompleted in the case of "status report" as well; the tests compare the complete
// text.
constexpr char kFailed[] = "Import process failed. Click OK to see the status report.";
// Used for files turned away before any loading starts, in which case no status log is shown.
constexpr char kInvalidFile[] = "Import process cannot be completed. Invalid file selected.";

class GetLatestScreen : public corvanta::testing::ProgramFolderFixture {
protected:
    // The base class goes first because folder() supplies the BasePath. The file source is a
    // lambda, so the database path is worked out at each call and not frozen here; the shared
    // connection is opened last, once both are in place.
    void SetUp() override {
        ProgramFolderFixture::SetUp();
        app().gGlobalParam.BasePath = folder();
        setMdbFileSource([] { return app().gGlobalParam.MDBFile(); });
        createSharedConnection().OpenConn();
    }
    // The window goes before the base class takes down what it was using. ReconciliationMode is
    // put back because app() is shared by the whole test program, and a mode left on would send
    // the next test's rows to another database.
    void TearDown() override {
        window_.reset();
        app().gGlobalParam.ReconciliationMode = false;
        ProgramFolderFixture::TearDown();
    }
    // Binary mode keeps the line ends exactly as the test wrote them, CR LF or LF. The stream is a
    // temporary that closes at the end of its statement, so the file is complete before the path
    // is returned.
    std::string write(const std::string& name, const std::string& text) {
        const std::string path = folder() + "/Import/" + name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // Chooses the file in the window's open dialog.
    void load(const std::string& path) {
        // Made on the first load and then reused, so repeated loads in one test also show that the
        // window carries nothing over from the load before.
        if (!window_) window_ = std::make_unique<ReferenceUpdateWindow>();
        // The answer has to be queued before the click, because click() runs the handler, open
        // dialog included, before it returns.
        messages->file(path);
        window_->findChild<QPushButton*>("cmdAction_0")->click();
    }
    // The reason lines of the status log, without its two header lines and the blank after them.
    std::vector<std::string> reportLines() {
        const auto shown = messages->statusTexts();
        // An empty list means that no status log was shown at all, which differs from a log
        // without reasons.
        if (shown.empty()) return {};
        std::vector<std::string> lines;
        std::string text = shown.back();
        // Cuts the text at each CR LF; what remains after the last one is added below.
        // "a\r\n\r\nb" becomes "a", "" and "b", so blank lines keep their place in the comparison.
        for (size_t at; (at = text.find("\r\n")) != std::string::npos; text.erase(0, at + 2)) lines.push_back(text.substr(0, at));
        lines.push_back(text);
        EXPECT_GE(lines.size(), 3u);
        EXPECT_EQ(lines[0], "Get Latest Process....");
        // rfind with start 0 tests for the prefix alone, since the date and time after it change
        // with each run.
        EXPECT_EQ(lines[1].rfind("Date & Time: ", 0), 0u);
        EXPECT_EQ(lines[2], "");
        return {lines.begin() + 3, lines.end()};
    }
    // Every reason row as "code|text", in key order.
    std::string reasons() {
        // Sorting by the key makes two calls comparable as plain strings. The semicolon after each
        // row lets a search such as "3|Audit adjustment;" match the complete description and not
        // the start of a longer one.
        auto rs = Database::open(database())->query("SELECT * FROM PY_CORRECTION_REASON ORDER BY PY_REASON_CODE");
        std::string all;
        for (rs->moveFirst(); !rs->eof(); rs->moveNext())
            all += textOf(rs->value("PY_REASON_CODE")) + "|" + textOf(rs->value("PY_REASON_DESC")) + ";";
        return all;
    }

    std::unique_ptr<ReferenceUpdateWindow> window_;
};

// A value left empty in the file does not erase what the row holds: code 3 comes with no
// description and keeps "Audit adjustment", while code 6 is new and is inserted.
TEST_F(GetLatestScreen, TheIssuesExampleAddsOneReasonAndKeepsAnotherAsItWas) {
    const std::string before = reasons();
    // Code 3 must hold this text beforehand, or its being there afterwards would prove nothing.
    ASSERT_NE(before.find("3|Audit adjustment;"), std::string::npos);
    // The shape of a file that loads: a heading line, data lines of table name and values in
    // column order, a blank line that closes the group, and "End," as the last line.
    const std::string file = write("Reasons.txt",
                                   "PY_CORRECTION_REASON reasons\r\n"
                                   "PY_CORRECTION_REASON,6,Late attendance report\r\n"
                                   "PY_CORRECTION_REASON,3,\r\n"
                                   "\r\n"
                                   "End,\r\n");
    load(file);
    EXPECT_EQ(messages->texts(), std::vector<std::string>{kCompleted});
    EXPECT_EQ(reportLines(), (std::vector<std::string>{"PY_CORRECTION_REASON Imported Successfully", "", "Operation Completed."}));
    const std::string after = reasons();
    EXPECT_NE(after.find("3|Audit adjustment;"), std::string::npos);
    EXPECT_NE(after.find("6|Late attendance report;"), std::string::npos);
    EXPECT_EQ(window_->findChild<QLineEdit*>("txtFile")->text().toStdString(), file);

    // A second load of the same file leaves the rows as the first left them.
    messages->clear();
    load(file);
    EXPECT_EQ(reasons(), after);
}

// Covers what the first test does not: LF line ends, two tables in one file, each with its own
// heading, and blanks after the closing "End,".
TEST_F(GetLatestScreen, TwoGroupsLoadInTurnAndOnlyTheGivenColumnsOverwrite) {
    auto db = Database::open(database());
    const std::vector<std::string> cols = db->columns("Param");
    ASSERT_GE(cols.size(), 3u);
    // A Param row read back from the demo, written again with one changed value and the rest left empty.
    auto rs = db->query("SELECT * FROM Param LIMIT 1");
    ASSERT_FALSE(rs->eof());
    const std::vector<std::string> keys = db->primaryKey("Param");
    std::string line = "Param";
    for (const std::string& c : cols) {
        // Key columns alone receive a value; the rest stay empty between their commas. With
        // columns K, A and B and key K the line reads "Param,k,,", which has the right number of
        // values but nothing to overwrite except the key itself.
        const bool key = std::find(keys.begin(), keys.end(), c) != keys.end();
        line += ",";
        if (key) line += textOf(rs->value(c));
    }
    const std::string file = write("Two.txt", "PY_CORRECTION_REASON,header\n"
                                              "PY_CORRECTION_REASON,7,Second look\n"
                                              "\n"
                                              "Param,header\n" + line + "\n"
                                              "\n"
                                              "End,   \n");
    const long paramsBefore = db->scalar("SELECT count(*) FROM Param").longValue();
    load(file);
    EXPECT_EQ(reportLines(), (std::vector<std::string>{"PY_CORRECTION_REASON Imported Successfully",
                                                       "Param Imported Successfully", "", "Operation Completed."}));
    // An equal count shows that the key found the existing row and that no second one was added.
    EXPECT_EQ(db->scalar("SELECT count(*) FROM Param").longValue(), paramsBefore);
    EXPECT_NE(reasons().find("7|Second look;"), std::string::npos);
}

// A file refused before or while loading: its message, the status log's reason and nothing written.
struct Refusal {
    const char* name;
    const char* fileName;
    // Complete content of the file. The pointer is not owned, so a text built at run time has to
    // outlive the table of cases.
    const char* text;
    const char* message;
    const char* reason;  // nullptr: no status log
};

TEST_F(GetLatestScreen, RefusedFilesWriteNothing) {
    const std::string longText(101, 'x');
    // Kept in a variable of its own because the case below stores its c_str(), which must stay
    // valid until the loop ends.
    const std::string tooLong = "H\nPY_CORRECTION_REASON,8," + longText + "\n\nEnd,\n";
    // The first three cases fail before loading and give no log; the others end with a log that
    // names the reason. Names and the end line are matched to the character: one blank before the
    // table name makes it unknown, and one before "End," spoils the format. The last two cases
    // hold good rows ahead of the bad one, so they show that rows already accepted are given up
    // too.
    const Refusal cases[] = {
        {"not a text file", "r.csv", "H\nPY_CORRECTION_REASON,6,x\n\nEnd,\n", kInvalidFile, nullptr},
        {"blank first line", "r.txt", "  \nPY_CORRECTION_REASON,6,x\n\nEnd,\n", kInvalidFile, nullptr},
        {"empty file", "r.txt", "", kInvalidFile, nullptr},
        {"a later header without comma", "r.txt", "H\nPY_CORRECTION_REASON,6,a\n\nH\nPY_CORRECTION_REASON,7,b\n\nEnd,\n",
         kFailed, "Cannot process due to an Invalid File Format."},
        {"a line without comma", "r.txt", "H\nPY_CORRECTION_REASON 6 x\n\nEnd,\n", kFailed,
         "Cannot process due to an Invalid File Format."},
        {"header and end only", "r.txt", "H\nEnd,\n", kFailed, "Cannot process due to an Invalid File Format."},
        {"unknown table", "r.txt", "H\nNO_SUCH_TABLE,1\n\nEnd,\n", kFailed,
         "NO_SUCH_TABLE  : TableName Not Available in the Database"},
        {"a form table is not reference data", "r.txt", "H\nLEA_FORMS_STATUS,1\n\nEnd,\n", kFailed,
         "LEA_FORMS_STATUS  : TableName Not Available in the Database"},
        {"a blank before the table name", "r.txt", "H\n PY_CORRECTION_REASON,6,x\n\nEnd,\n", kFailed,
         " PY_CORRECTION_REASON  : TableName Not Available in the Database"},
        {"no end line", "r.txt", "H\nPY_CORRECTION_REASON,6,x\n", kFailed, "Cannot process due to an Invalid File Format."},
        {"a blank before End", "r.txt", "H\nPY_CORRECTION_REASON,6,x\n\n End,\n", kFailed,
         "Cannot process due to an Invalid File Format."},
        {"text after End,", "r.txt", "H\nPY_CORRECTION_REASON,6,x\n\nEnd,more\n", kFailed,
         "Cannot process due to an Invalid File Format."},
        {"too few values", "r.txt", "H\nPY_CORRECTION_REASON,6\n\nEnd,\n", kFailed,
         "Ascii File Do not match with the Columns in the table PY_CORRECTION_REASON"},
        {"only the table name", "r.txt", "H\nPY_CORRECTION_REASON,\n\nEnd,\n", kFailed,
         "Ascii File Do not match with the Columns in the table PY_CORRECTION_REASON"},
        {"a header without data line", "r.txt", "H\nPY_CORRECTION_REASON,6,x\n\nPY_CORRECTION_REASON,h2\n\nEnd,\n", kFailed,
         "Ascii File Do not match with the Columns in the table PY_CORRECTION_REASON"},
        {"a value its column cannot take", "r.txt", "H\nPY_CORRECTION_REASON,six,x\n\nEnd,\n", kFailed,
         "Improper Data Provided for Table PY_CORRECTION_REASON. Import Failed"},
        {"a number past the column's range", "r.txt", "H\nPY_CORRECTION_REASON,70000,x\n\nEnd,\n", kFailed,
         "Improper Data Provided for Table PY_CORRECTION_REASON. Import Failed"},
        {"a text longer than its column", "r.txt", tooLong.c_str(), kFailed,
         "Improper Data Provided for Table PY_CORRECTION_REASON. Import Failed"},
        {"an empty key after good rows", "r.txt", "H\nPY_CORRECTION_REASON,6,a\nPY_CORRECTION_REASON,7,b\nPY_CORRECTION_REASON,,c\n\nEnd,\n",
         kFailed, "Improper Data Provided for Table PY_CORRECTION_REASON. Import Failed"},
        {"a good group, then a failing one", "r.txt",
         "H\nPY_CORRECTION_REASON,6,a\n\nPY_CORRECTION_REASON,second\nPY_CORRECTION_REASON,x,b\n\nEnd,\n", kFailed,
         "Improper Data Provided for Table PY_CORRECTION_REASON. Import Failed"},
    };
    // Taken once for all cases: a row that slips through one refusal also makes the later
    // comparisons fail.
    const std::string before = reasons();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages->clear();
        load(write(c.fileName, c.text));
        EXPECT_EQ(messages->texts(), std::vector<std::string>{c.message});
        // One side is made a std::string so that the texts are compared and not the two pointers.
        if (c.message == std::string(kInvalidFile)) {
            EXPECT_TRUE(messages->statusTexts().empty());
        } else {
            const auto lines = reportLines();
            // A failed import leaves exactly three lines after the heading: the reason, a blank
            // and the closing line. A second reason would make it four.
            ASSERT_EQ(lines.size(), 3u);
            if (c.reason) EXPECT_EQ(lines[0], c.reason);
            EXPECT_EQ(lines[1], "");
            EXPECT_EQ(lines[2], "Import Aborted!");
        }
        EXPECT_EQ(reasons(), before);
    }
}

TEST_F(GetLatestScreen, CancelMissingFileAndSaveShowNothingElse) {
    window_ = std::make_unique<ReferenceUpdateWindow>();
    // No file stands for Cancel in the open dialog; the window must then stay silent.
    messages->file(std::nullopt);
    window_->findChild<QPushButton*>("cmdAction_0")->click();
    EXPECT_TRUE(messages->texts().empty());
    // The path is handed over without being written first, so the window meets a file that does
    // not exist and answers with one message.
    load(folder() + "/Import/none.txt");
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Import file is not available"});
    messages->clear();
    // The log was cleared just before, so an empty log means that this button raised no box of any
    // kind.
    window_->findChild<QPushButton*>("cmdAction_1")->click();
    EXPECT_TRUE(messages->log().empty());
    EXPECT_EQ(window_->windowTitle(), "Importing data for Get Latest");
}

TEST_F(GetLatestScreen, InReconciliationModeTheReconciledDatabaseTakesTheRows) {
    const std::string recon = folder() + "/Data/QELLEA_Recon.db";
    // The second database starts as a copy of the first, so both have the same table and neither
    // has code 9 yet.
    Database::open(database())->copyTo(recon);
    // Set after SetUp has opened the shared connection and before the load, so the target is
    // decided by the mode at the time of loading.
    app().gGlobalParam.ReconciliationMode = true;
    load(write("r.txt", "H\nPY_CORRECTION_REASON,9,Reconciled\n\nEnd,\n"));
    EXPECT_EQ(textOf(Database::open(recon)->scalar("SELECT PY_REASON_DESC FROM PY_CORRECTION_REASON WHERE PY_REASON_CODE = 9")),
              "Reconciled");
    // The other half of the proof: the row went to the reconciled database instead of the main
    // one, not to both.
    EXPECT_TRUE(Database::open(database())->scalar("SELECT PY_REASON_DESC FROM PY_CORRECTION_REASON WHERE PY_REASON_CODE = 9").isEmpty());
}

TEST_F(GetLatestScreen, TheLogonDialogsGetLatestOpensTheWindow) {
    installProgramWindows();
    LogonWindow logon;
    QString seen;
    // Has to exist before the click below, which does not return while the modal window is open;
    // the callback closes the window and so lets the test go on. If no window opens, seen stays
    // empty and the comparison fails.
    corvanta::testing::ModalWatcher watcher([&](QWidget* w) {
        seen = w->windowTitle();
        w->close();
    });
    logon.cmdGetLatest_Click();
    EXPECT_EQ(seen, "Importing data for Get Latest");
}

}  // namespace

}  // namespace reference_update_screen_test
