// The interface utilities: texts, roundings and dates as tables, the answer box through the message
// service, the pause, the pointer, greying, Tab and the file-in-use test.
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTimer>
#include <QtTest/QTest>

#include "core/app_state.h"
#include "core/utilities.h"
#include "engines/interface/convert.h"
#include "engines/interface/vb_error.h"
#include "support/core_fixture.h"
#include "support/other_user.h"
#include "support/temp_dir.h"

namespace utilities_test {

using namespace corvanta;
namespace U = corvanta::Utilities;

namespace {

// GoogleTest builds a new fixture object for each TEST_F. The tests reach the application state,
// the recorded messages, the pause counter and the temporary directory through the inherited
// members.
class UtilitiesTest : public corvanta::testing::CoreFixture {};

// Zeros are added in front up to eight characters, but the number of zeros comes from the trimmed
// text while the text itself keeps its blanks. " 1A2B" trims to four characters, so four zeros go
// before all five and the result has nine. Blank text, and text of eight characters or more, stays
// as it is.
TEST_F(UtilitiesTest, CertificateNumberText) {
    struct Case { std::string in, out; };
    for (const Case& c : std::vector<Case>{{"1A2B", "00001A2B"},
                                           {"0", "00000000"},
                                           {"", ""},
                                           {"   ", "   "},
                                           {"12345678", "12345678"},
                                           {"123456789", "123456789"},
                                           {" 1A2B", "0000 1A2B"}}) {  // the count is of the trimmed text
        // The function writes the result back into its argument as well as returning it, so it
        // needs a variable of its own; the table row is const.
        std::string text = c.in;
        EXPECT_EQ(U::GetCertKeyFormatted(text), c.out) << '"' << c.in << '"';
        EXPECT_EQ(text, c.out) << "changed in place";
    }
}

// Text shorter than the width comes out one character longer than the width: "XY" at 5 gets four
// blanks and is six characters long, "Alpine" at 20 is 21. Text that already fills the width is
// returned unchanged and is never cut.
TEST_F(UtilitiesTest, PadRight) {
    struct Case { std::string text; int32_t width; std::string out; };
    for (const Case& c : std::vector<Case>{{"XY", 5, "XY    "},
                                           {"VWXYZ", 5, "VWXYZ"},
                                           {"TUVWXYZ", 5, "TUVWXYZ"},
                                           {"", 3, "    "},
                                           {"Alpine", 20, "Alpine" + std::string(15, ' ')}})
        EXPECT_EQ(U::PadRight(c.text, c.width), c.out) << c.text << " at " << c.width;
}

// A half moves towards the greater value, whatever the sign: 2.5 gives 3, but -2.5 gives -2 and
// -2.675 gives -2.67. At 131072.5 the small addend that tips a half upwards is lost, so the result
// stays at 131072.
TEST_F(UtilitiesTest, RoundValueTurnsHalvesUpForPositiveValues) {
    struct Case { Value in; int16_t digits; double out; };
    // CDbl brings results of any numeric type to a double, so the int32 row can share the table.
    // EXPECT_DOUBLE_EQ allows a few units in the last place, as 1.01 or 2.68 has no exact binary
    // form.
    for (const Case& c : std::vector<Case>{{2.5, 0, 3},
                                           {-2.5, 0, -2},
                                           {0.125, 2, 0.13},
                                           {3.5, 0, 4},
                                           {1.234, 2, 1.23},
                                           {1.005, 2, 1.01},    // held just below the half
                                           {2.675, 2, 2.68},
                                           {-2.675, 2, -2.67},
                                           {0.285, 2, 0.29},    // 0.285 * 100 lies below 28.5
                                           {131072.5, 0, 131072},  // the addend is below the double's precision
                                           {int32_t{7}, 0, 7}})
        EXPECT_DOUBLE_EQ(CDbl(U::RoundValue(c.in, c.digits)), c.out) << textOf(c.in) << " at " << c.digits;
    // Null passes through as Null; it neither raises an error nor turns into 0.
    EXPECT_TRUE(U::RoundValue(Value::null(), 2).isNull());
}

// The year N runs from July 1 of N to midnight at the start of June 30 of N + 1. For 2003 that
// takes in 7/1/2003 and 6/30/2004, but not 6/30/2004 at 1:00 AM. Text that is no real date or time
// answers false and raises nothing.
TEST_F(UtilitiesTest, DateInFiscalYear) {
    // Rows that name no year are tested against 2003.
    struct Case { const char* text; bool inside; int32_t year = 2003; };
    // With AM or PM the hour must be 1 to 12, so 13:00:00 PM and 0:30:00 AM are refused; without
    // it 23:59:59 passes and 24:00:00 does not. "6/30/30" is read as 1930, which lies in the year
    // 1929 and not in 2029.
    for (const Case& c : std::vector<Case>{{"7/1/2003", true},
                                           {"07/01/2003", true},
                                           {"6/30/2004", true},
                                           {"12/31/2003 11:59:59 PM", true},
                                           {"2003-09-15", true},
                                           {"6/30/2003", false},
                                           {"7/1/2004", false},
                                           {"6/30/2004 1:00:00 AM", false},  // after the midnight bound
                                           {"2/30/2004", false},
                                           {"__/__/____", false},
                                           {"abc", false},
                                           {"", false},
                                           {"7/1/2004", true, 2004},
                                           // a time at the edges of the day and of the clock
                                           {"12/31/2003 12:59:59 PM", true},
                                           {"12/31/2003 13:00:00 PM", false},
                                           {"12/31/2003 0:30:00 AM", false},
                                           {"12/31/2003 23:59:59", true},
                                           {"12/31/2003 24:00:00", false},
                                           {"12/31/2003 23:60:00", false},
                                           {"12/31/2003 23:59:60", false},
                                           // two-digit years: 00 to 29 are 2000 to 2029, 30 to 99 the 1900s
                                           {"7/1/03", true},
                                           {"6/30/29", true, 2028},
                                           {"6/30/30", true, 1929},
                                           {"6/30/30", false, 2029},
                                           // three or four digits are the year itself, down to the
                                           // year 100, where the program's dates begin
                                           {"12/5/303", true, 303},
                                           {"12/05/0303", true, 303},
                                           {"12/05/0303", false},
                                           {"7/1/100", true, 100},
                                           {"12/05/0099", false},
                                           {"0099-12-05", false}}) {
        // The function takes just the text and reads the year from the application state, so the
        // year has to be set before each call.
        app().gGlobalParam.ReportYear = c.year;
        EXPECT_EQ(U::IsDateInFiscalYear(c.text), c.inside) << c.text << " in " << c.year;
    }
}

// Letters, digits, the blank, the underscore and the backspace pass; an apostrophe, a hyphen or a
// byte outside ASCII makes the whole text fail. Empty text fails too.
TEST_F(UtilitiesTest, CharacterCheck) {
    struct Case { std::string text; bool ok; };
    for (const Case& c : std::vector<Case>{{"", false},
                                           {"Ann Lee_2", true},
                                           {"O'Brien", false},
                                           {"Lee-Ann", false},
                                           {std::string(1, '\b'), true},
                                           {"Jos\xc3\xa9", false}})
        EXPECT_EQ(U::CharacterAsciiKeyCheck(c.text), c.ok) << c.text;
}

TEST_F(UtilitiesTest, EscapeQuotesAndNz) {
    EXPECT_EQ(U::EscapeQuotes("O'Brien"), "O''Brien");
    // Each quote is doubled by itself, even where two stand together, so two become four. Escaping
    // a text twice therefore changes it again.
    EXPECT_EQ(U::EscapeQuotes("''"), "''''");
    EXPECT_EQ(U::EscapeQuotes(int32_t{5}), "5");
    // EXPECT_THROW would check the type alone; the catch block also checks the error number.
    // ADD_FAILURE covers a call that returns without an error.
    try {
        U::EscapeQuotes(Value::null());
        ADD_FAILURE() << "Null must raise an error to the caller";
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), vberr::InvalidUseOfNull);
    }

    // Without a second argument Null becomes an Integer 0. The type is checked apart from the
    // value, so a zero of another type does not pass.
    const Value zero = U::Nz(Value::null());
    EXPECT_EQ(zero.type(), VType::Integer);
    EXPECT_EQ(zero.integer(), 0);
    EXPECT_EQ(U::Nz(Value::null(), "").str(), "");
    // A value that is not Null comes back with its own type, here a Long, and not as the Integer
    // of the default.
    EXPECT_EQ(U::Nz(int32_t{5}).longValue(), 5);
}

// The start index is itself searched: "CS_BA" at index 1 is found from 1, while "ATT_SD" at index
// 0 is passed over.
TEST_F(UtilitiesTest, StringArraySearchFromTheStartIndex) {
    const std::vector<std::string> items = {"ATT_SD", "CS_BA", "SciCs"};
    EXPECT_TRUE(U::IsInStringArray(items, "CS_BA", 0));
    EXPECT_TRUE(U::IsInStringArray(items, "CS_BA", 1));
    EXPECT_FALSE(U::IsInStringArray(items, "ATT_SD", 1));
    EXPECT_FALSE(U::IsInStringArray(items, "SCICS", 0));  // case counts
    EXPECT_FALSE(U::IsInStringArray(items, "SciCs", 3));  // start above the upper bound
    // A negative start raises an error, unlike a start past the end, which is merely a search that
    // finds nothing.
    EXPECT_THROW(U::IsInStringArray(items, "SciCs", -1), VbError);
}

TEST_F(UtilitiesTest, AnswerBoxThroughTheService) {
    // Empty text shows no box: the result is 0 and the message log stays empty.
    EXPECT_EQ(U::MessageBox("", "Import"), 0);
    EXPECT_TRUE(messages->log().empty());

    for (int code : {answer::Yes, answer::No, answer::YesToAll, answer::NoToAll}) {
        // The answer is set before the call because MessageBox returns it at once. The same code
        // must arrive both as the return value and in gMessageBoxResult.
        messages->answer(code);
        EXPECT_EQ(U::MessageBox("Data exists for ATT_SD. Overwrite?", "Import"), code);
        EXPECT_EQ(app().gMessageBoxResult, code);
        EXPECT_EQ(messages->last().buttons, MsgButtons::AnswerBox);
        EXPECT_EQ(messages->last().title, "Import");
    }
}

TEST_F(UtilitiesTest, TransferStatusShowsEachTextInItsOwnWindow) {
    U::TransferStatus("Export completed.\r\n");
    U::TransferStatus("Import completed.\r\n");
    // The parentheses around the vector keep the macro from splitting its argument at the comma
    // inside the braces.
    EXPECT_EQ(messages->statusTexts(), (std::vector<std::string>{"Export completed.\r\n", "Import completed.\r\n"}));
}

TEST_F(UtilitiesTest, PauseIsInjectableAndTheRealOneLetsEventsRun) {
    // The fixture's handler stands in for the wait here and counts the call.
    U::Time_Process();
    EXPECT_EQ(pauses, 1);

    // A null handler brings back the real pause.
    U::setPauseHandler(nullptr);
    bool timerRan = false;
    // A single-shot timer fires only while events are processed. The flag thus shows that the
    // pause lasts at least these 10 ms and runs the event loop instead of blocking the thread.
    QTimer::singleShot(10, [&] { timerRan = true; });
    U::Time_Process();
    EXPECT_TRUE(timerRan);
}

// Qt keeps override cursors on a stack, where each set needs its own restore. Two calls with false
// followed by one with true must leave no override, so the second call may not push another
// cursor.
TEST_F(UtilitiesTest, BusyPointerIsOneSettingNotAStack) {
    U::ScreenMouseEnabled(false);
    U::ScreenMouseEnabled(false);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    U::ScreenMouseEnabled(true);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(UtilitiesTest, DisableAndEnableControl) {
    QLineEdit field;
    U::DisableControl(&field);
    EXPECT_FALSE(field.isEnabled());
    // The grey is set for the disabled state of the palette, the one Qt draws while the field is
    // not enabled.
    EXPECT_EQ(field.palette().color(QPalette::Disabled, QPalette::Base), QColor(192, 192, 192));
    U::EnableControl(&field);
    EXPECT_TRUE(field.isEnabled());
    // Enabling brings back the application's own colour for this kind of widget, so no grey is
    // left behind.
    EXPECT_EQ(field.palette().color(QPalette::Active, QPalette::Base),
              QApplication::palette(&field).color(QPalette::Active, QPalette::Base));
    U::DisableControl(nullptr);  // nothing to do, no error
    EXPECT_TRUE(messages->log().empty());
}

TEST_F(UtilitiesTest, SendKeyFormMovesTheFocusToTheNextControl) {
    QWidget window;
    auto* first = new QLineEdit(&window);
    // Tab follows the order in which the children were created, so second comes after first. The
    // window owns both fields and deletes them.
    auto* second = new QLineEdit(&window);
    second->move(0, 30);
    window.show();
    window.activateWindow();
    // Qt reports a focus widget only for an active window; without this wait the focus checks
    // could fail for reasons that have nothing to do with the key.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    first->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), first);
    // The call names no control: it works from whichever one has the focus, which is why first was
    // given it.
    U::MySendKeyForm();
    EXPECT_EQ(QApplication::focusWidget(), second);
}

TEST_F(UtilitiesTest, FileInUse) {
    // The two functions part here: a file that cannot be opened counts as in use, yet no lock is
    // held on it. The folder below gives the same pair of answers.
    EXPECT_TRUE(U::IsFileInUse(dir.file("missing.db")));
    // What the program tells as "locked by another process": a lock held, never a file not there
    // or a folder under the name.
    EXPECT_FALSE(U::IsLockHeld(dir.file("missing.db")));
    ASSERT_TRUE(QDir().mkdir(QString::fromStdString(dir.file("folder.db"))));
    EXPECT_TRUE(U::IsFileInUse(dir.file("folder.db")));
    EXPECT_FALSE(U::IsLockHeld(dir.file("folder.db")));

    // Content plays no part: a closed file that is no database is not in use.
    QFile text(QString::fromStdString(dir.file("notes.txt")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("plain text, not a database");
    text.close();
    EXPECT_FALSE(U::IsFileInUse(dir.file("notes.txt")));

    const std::string db = dir.file("QELLEA.db");
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "CREATE TABLE Param(ID INTEGER)", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(U::IsFileInUse(db));  // open but idle
    // BEGIN alone takes no lock in SQLite; the INSERT takes the write lock, and the open
    // transaction keeps it until COMMIT.
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN; INSERT INTO Param VALUES(1)", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_TRUE(U::IsFileInUse(db));   // a connection is writing it
    EXPECT_TRUE(U::IsLockHeld(db));
    ASSERT_EQ(sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(U::IsFileInUse(db));
    sqlite3_close(holder);
}

// A database the user who runs the program may not read and write is in use only where a
// connection holds a lock on it, as the system lists the locks held: its rights are no lock.
TEST_F(UtilitiesTest, AFileTheUserMayNotOpenIsInUseOnlyWhileALockIsHeldOnIt) {
    const corvanta::testing::StepUser user = corvanta::testing::stepUser();
    // The other user must be able to reach the files in this directory, or the answers would
    // depend on the directory's rights and not on each file's mode.
    const corvanta::testing::TempDir reach(corvanta::testing::TempDir::OtherUsers);
    struct Case {
        const char* name;
        mode_t mode;
        const char* holding;  // what the other connection runs, and so the lock it holds
        bool inUse;
    };
    // A SELECT inside BEGIN keeps its shared lock until the transaction ends, so a mere reader
    // also counts as holding the file. Both functions must give the same answer in each row.
    const Case cases[] = {
        {"no rights, idle", 0, "", false},
        {"no rights, reading", 0, "BEGIN; SELECT count(*) FROM Param", true},
        {"no rights, writing", 0, "BEGIN; INSERT INTO Param VALUES(2)", true},
        {"read only, idle", 0444, "", false},
        {"read only, writing", 0444, "BEGIN; INSERT INTO Param VALUES(2)", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string db = reach.file(std::string("QELLEA ") + c.name + ".db");
        sqlite3* holder = nullptr;
        ASSERT_EQ(sqlite3_open(db.c_str(), &holder), SQLITE_OK);
        // With a rollback journal SQLite puts its locks on the database file itself; in WAL mode
        // they would lie on a side file.
        ASSERT_EQ(sqlite3_exec(holder, "PRAGMA journal_mode = DELETE; CREATE TABLE Param(ID INTEGER); INSERT INTO Param VALUES(1)",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        // The lock is taken before the owner and mode change: the connection keeps the file it has
        // already opened, whatever rights follow.
        ASSERT_EQ(sqlite3_exec(holder, c.holding, nullptr, nullptr, nullptr), SQLITE_OK);
        // The user becomes the owner, so the owner bits of the mode are the ones that apply to
        // him.
        ASSERT_EQ(::chown(db.c_str(), user.uid, user.gid), 0);
        ASSERT_EQ(::chmod(db.c_str(), c.mode), 0);
        {
            // The block ends the change of user before the holder closes, since closing rolls back
            // an open transaction and needs the rights the connection started with.
            const corvanta::testing::ActingAs as(user);
            EXPECT_EQ(U::IsFileInUse(db), c.inUse);
            EXPECT_EQ(U::IsLockHeld(db), c.inUse);
        }
        sqlite3_close(holder);
        // The question is put again with the same missing rights but no lock, so an answer drawn
        // from the rights alone would fail here.
        const corvanta::testing::ActingAs as(user);
        EXPECT_FALSE(U::IsFileInUse(db)) << "no connection holds it";
    }
}

TEST_F(UtilitiesTest, PrinterOrientationForTheNextJob) {
    EXPECT_EQ(U::GetPrinterOrientation(), 1);
    EXPECT_TRUE(U::SetPrinterOrientation(2));
    EXPECT_EQ(U::GetPrinterOrientation(), 2);
    // A value that is refused returns false and leaves the last accepted setting, 2, in place.
    EXPECT_FALSE(U::SetPrinterOrientation(3));
    EXPECT_EQ(U::GetPrinterOrientation(), 2);
}

// applicationPid returns a 64-bit number; the cast brings it to the 32 bits compared here.
TEST_F(UtilitiesTest, ProcessId) { EXPECT_EQ(U::GetProcessID(), static_cast<int32_t>(QCoreApplication::applicationPid())); }

}  // namespace

}  // namespace utilities_test
