// What the faster data layer must not break: the engines' kept connections see every write made
// between two calls and a database replaced under them by any route, thread or process; a
// connection that reads only for a batch run's calculations refuses every write and leaves the
// run's transaction as it was; a copy of the database taken right after a save (still in the
// write-ahead log) holds the save; the smaller value keeps every type and the Decimal's 28 digits;
// a recordset keeps the values from before only for the fields a row changes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>

#include "core/copy_names.h"
#include "engines/interface/convert.h"
#include "engines/interface/kept_connections.h"
#include "engines/interface/vb_error.h"
#include "support/copy_calls.h"
#include "support/database_dump.h"
#include "support/full_disk.h"
#include "support/killed_child.h"
#include "support/other_user.h"
#include "support/program_db_fixture.h"
#include "support/temp_dir.h"
#include "support/validate_att_fixture.h"

namespace data_layer_speed_test {

using namespace corvanta;

namespace {

using corvanta::testing::AttendanceFixture;
using corvanta::testing::readErrorRows;

// The form number the edit check of the fixture's one faulty district row carries.
Value formNoOfCheck(AttendanceFixture& fx) {
    auto rows = fx.rows("SELECT * FROM ATT_SD");
    auto found = readErrorRows(*fx.validate("ATT_SD", *rows));
    return found.size() == 1 ? found[0].formNo : Value("no single error row");
}

TEST(KeptEngineConnection, SeesWritesBetweenCallsAndAReplacedDatabase) {
    AttendanceFixture fx;
    // Line A-2 above the cumulative total: one error row.
    fx.add("ATT_SD", {{"ELEM_CUM_ADA_TOT", Value(int32_t{1})}, {"ELEM_REGSCHL_GRADE1TO3", Value(2.0)}});
    EXPECT_EQ(CLng(formNoOfCheck(fx)), 21);

    fx.db().execute("UPDATE KVR_TOLV_FORMS SET FORM_NO = 77 WHERE FORM_NAME = 'ATT_SD'");
    EXPECT_EQ(CLng(formNoOfCheck(fx)), 77);

    // Another file takes the database's place under the same name.
    AttendanceFixture other;
    other.db().execute("UPDATE KVR_TOLV_FORMS SET FORM_NO = 88 WHERE FORM_NAME = 'ATT_SD'");
    other.add("ATT_SD", {{"ELEM_CUM_ADA_TOT", Value(int32_t{1})}, {"ELEM_REGSCHL_GRADE1TO3", Value(2.0)}});
    const std::string staged = fx.path() + ".new";
    other.db().copyTo(staged);
    std::filesystem::rename(staged, fx.path());
    auto rows = fx.rows("SELECT * FROM ATT_SD");  // still the old file's rows: the same row
    auto found = readErrorRows(*fx.validate("ATT_SD", *rows));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(CLng(found[0].formNo), 88);
}

// The program may reach its database through a symbolic link in another folder: a file put in
// place of the one behind the link is seen by the engine's next call.
TEST(KeptEngineConnection, SeesADatabaseReplacedBehindALink) {
    AttendanceFixture fx;
    fx.add("ATT_SD", {{"ELEM_CUM_ADA_TOT", Value(int32_t{1})}, {"ELEM_REGSCHL_GRADE1TO3", Value(2.0)}});
    corvanta::testing::TempDir linkDir;
    const std::string link = linkDir.file("QELLEA.db");
    std::filesystem::create_symlink(fx.path(), link);
    auto engine = AttendanceFixture::engineWithoutConnection();
    engine->setConnectionString(connectStringFor(link));
    auto formNoThroughLink = [&] {
        auto rows = fx.rows("SELECT * FROM ATT_SD");
        std::string code = "ATT_SD";
        auto found = readErrorRows(*engine->Validate(code, *rows, nullptr));
        return found.size() == 1 ? CLng(found[0].formNo) : -1;
    };
    EXPECT_EQ(formNoThroughLink(), 21);

    AttendanceFixture other;
    other.db().execute("UPDATE KVR_TOLV_FORMS SET FORM_NO = 88 WHERE FORM_NAME = 'ATT_SD'");
    const std::string staged = fx.path() + ".new";
    other.db().copyTo(staged);
    std::filesystem::rename(staged, fx.path());
    EXPECT_EQ(formNoThroughLink(), 88);
    closeKeptConnections();
}

// The form number an edit check carries is read once and kept while nothing is written: a
// catalogue changed between two checks is seen at the next, whether the write lands in the
// database file itself or in its write-ahead log beside it.
TEST(KeptEngineConnection, SeesTheCatalogueChangedBetweenChecksInEitherJournalMode) {
    for (const bool writeAheadLog : {false, true}) {
        SCOPED_TRACE(writeAheadLog ? "write-ahead log" : "rollback journal");
        AttendanceFixture fx;
        if (writeAheadLog) ASSERT_TRUE(fx.db().useWriteAheadLog());
        fx.add("ATT_SD", {{"ELEM_CUM_ADA_TOT", Value(int32_t{1})}, {"ELEM_REGSCHL_GRADE1TO3", Value(2.0)}});
        EXPECT_EQ(CLng(formNoOfCheck(fx)), 21);
        EXPECT_EQ(CLng(formNoOfCheck(fx)), 21);

        fx.db().execute("UPDATE KVR_TOLV_FORMS SET FORM_NO = 77 WHERE FORM_NAME = 'ATT_SD'");
        EXPECT_EQ(CLng(formNoOfCheck(fx)), 77);
        EXPECT_EQ(CLng(formNoOfCheck(fx)), 77);
        // A catalogue that lacks the name leaves the number of the check before.
        fx.db().execute("UPDATE KVR_TOLV_FORMS SET FORM_NAME = 'ATT_SD_OLD' WHERE FORM_NAME = 'ATT_SD'");
        EXPECT_EQ(CLng(formNoOfCheck(fx)), 77);
        fx.db().execute("INSERT INTO KVR_TOLV_FORMS (FORM_NO, FORM_NAME) VALUES (78, 'ATT_SD')");
        EXPECT_EQ(CLng(formNoOfCheck(fx)), 78);
        if (writeAheadLog) EXPECT_GT(std::filesystem::file_size(fx.path() + "-wal"), 0u);
    }
}

TEST(KeptEngineConnection, OneConnectionPerDatabaseAndModeOnTheThread) {
    corvanta::testing::TempDir dir;
    const std::string a = dir.path() + "/a.db", b = dir.path() + "/b.db";
    Database::create(a)->executeScript("CREATE TABLE T (X INTEGER)");
    Database::create(b)->executeScript("CREATE TABLE T (X INTEGER)");
    std::weak_ptr<Database> first = keptConnection(connectStringFor(a), OpenMode::ReadOnly);
    EXPECT_EQ(keptConnection(connectStringFor(a), OpenMode::ReadOnly), first.lock());
    EXPECT_NE(keptConnection(connectStringFor(a), OpenMode::ReadWrite), first.lock());
    // Asking for another database closes this one's.
    keptConnection(connectStringFor(b), OpenMode::ReadOnly);
    EXPECT_TRUE(first.expired());
    // A missing file fails as an open does, and keeps nothing.
    EXPECT_THROW(keptConnection(connectStringFor(dir.path() + "/missing.db"), OpenMode::ReadOnly), DbError);
    closeKeptConnections();
}

// The kept connection notices a database put in place of its file by any route: the file renamed
// over, removed and written anew, or its folder moved aside and another made in its place.
TEST(KeptEngineConnection, FollowsEachWayADatabaseIsReplaced) {
    corvanta::testing::TempDir dir;
    const std::string folder = dir.path() + "/data", path = folder + "/a.db";
    std::filesystem::create_directory(folder);
    int made = 0;
    auto make = [&](const std::string& at) {
        Database::create(at)->executeScript("CREATE TABLE T (X INTEGER); INSERT INTO T VALUES (" +
                                            std::to_string(++made) + ")");
    };
    auto read = [&] { return CLng(keptConnection(connectStringFor(path), OpenMode::ReadOnly)->scalar("SELECT X FROM T")); };
    make(path);
    EXPECT_EQ(read(), 1);
    const std::vector<std::pair<const char*, std::function<void()>>> replacements = {
        {"renamed over", [&] { make(dir.path() + "/staged.db"); std::filesystem::rename(dir.path() + "/staged.db", path); }},
        {"removed and made anew", [&] { std::filesystem::remove(path); make(path); }},
        // Written in place by another program: the same inode, only the change time tells.
        {"written in place", [&] {
             const std::string staged = dir.path() + "/in-place.db";
             make(staged);
             const auto inode = [](const std::string& at) {
                 struct stat st {};
                 EXPECT_EQ(stat(at.c_str(), &st), 0);
                 return st.st_ino;
             };
             const auto before = inode(path);
             // Later than the file's last change by more than the file system's clock tick, as
             // another program's write between two calls is.
             std::this_thread::sleep_for(std::chrono::milliseconds(20));
             std::filesystem::copy_file(staged, path, std::filesystem::copy_options::overwrite_existing);
             EXPECT_EQ(inode(path), before);
         }},
        {"folder moved aside", [&] {
             std::filesystem::rename(folder, dir.path() + "/old" + std::to_string(made));
             std::filesystem::create_directory(folder);
             make(path);
         }},
    };
    for (const auto& [how, replace] : replacements) {
        SCOPED_TRACE(how);
        replace();
        EXPECT_EQ(read(), made);
        EXPECT_EQ(read(), made);  // and the next call keeps the new connection
    }
    closeKeptConnections();
}

// A database reached through symbolic links: the file the path leads to is the one that counts,
// whether the file behind a link is replaced, a link is pointed at another file, or a linked
// folder on the way at another folder.
TEST(KeptEngineConnection, FollowsADatabaseBehindALink) {
    namespace fs = std::filesystem;
    corvanta::testing::TempDir dir;
    // links/a.db -> files/a.db, and linked -> links.
    const std::string files = dir.file("files"), links = dir.file("links"), linked = dir.file("linked");
    fs::create_directory(files);
    fs::create_directory(links);
    fs::create_directory(dir.file("elsewhere"));
    int made = 0;
    auto make = [&](const std::string& at) {
        Database::create(at)->executeScript("CREATE TABLE T (X INTEGER); INSERT INTO T VALUES (" +
                                            std::to_string(++made) + ")");
        return at;
    };
    // A link made beside and renamed over the old one, as a link is replaced in one step.
    auto repoint = [](const std::string& link, const std::string& target) {
        fs::create_symlink(target, link + ".staged");
        fs::rename(link + ".staged", link);
    };
    make(files + "/a.db");
    fs::create_symlink(files + "/a.db", links + "/a.db");
    fs::create_directory_symlink(links, linked);
    struct Case {
        const char* how;
        std::string path;  // the path asked for
        std::function<void()> replace;
    };
    const Case cases[] = {
        {"the file behind the link renamed over", links + "/a.db",
         [&] { fs::rename(make(dir.file("staged.db")), files + "/a.db"); }},
        {"the link pointed at another file", links + "/a.db",
         [&] { repoint(links + "/a.db", make(files + "/b" + std::to_string(made) + ".db")); }},
        {"a linked folder on the way pointed at another folder", linked + "/a.db",
         [&] {
             const std::string other = dir.file("elsewhere/" + std::to_string(made));
             fs::create_directory(other);
             make(other + "/a.db");
             repoint(linked, other);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        auto read = [&] {
            return CLng(keptConnection(connectStringFor(c.path), OpenMode::ReadOnly)->scalar("SELECT X FROM T"));
        };
        EXPECT_EQ(read(), made);
        c.replace();
        EXPECT_EQ(read(), made);
        EXPECT_EQ(read(), made);  // and the next call keeps the new connection
    }
    closeKeptConnections();
}

// A database in a folder of its own, replaced by a file renamed over it; each file holds its own
// number.
struct ReplacedDatabase {
    corvanta::testing::TempDir dir;
    const std::string folder = dir.path() + "/data", path = folder + "/a.db", staged = dir.path() + "/staged.db";
    int made = 0;

    ReplacedDatabase() {
        std::filesystem::create_directory(folder);
        make(path);
    }
    void make(const std::string& at) {
        Database::create(at)->executeScript("CREATE TABLE T (X INTEGER); INSERT INTO T VALUES (" +
                                            std::to_string(++made) + ")");
    }
    // The next file, made outside the database's folder and moved in later.
    void stage() { make(staged); }
    void replace() {
        stage();
        std::filesystem::rename(staged, path);
    }
    std::shared_ptr<Database> kept() { return keptConnection(connectStringFor(path), OpenMode::ReadOnly); }
    int read() { return CLng(kept()->scalar("SELECT X FROM T")); }
};

// One byte handed from one thread to another.
struct Pipe {
    int fds[2] = {-1, -1};
    Pipe() { EXPECT_EQ(pipe2(fds, O_CLOEXEC), 0); }
    ~Pipe() {
        close(fds[0]);
        close(fds[1]);
    }
    void send() const { EXPECT_EQ(write(fds[1], "x", 1), 1); }
    ssize_t receive() const {
        char byte = 0;
        return read(fds[0], &byte, 1);
    }
};

// A database replaced by another thread or another process is seen by the checking thread's very
// next call.
TEST(KeptEngineConnection, SeesADatabaseReplacedByAnotherThreadOrProcessAtOnce) {
    for (const bool byProcess : {false, true}) {
        SCOPED_TRACE(byProcess ? "another process" : "another thread");
        ReplacedDatabase db;
        Pipe looked, replaced;
        int before = 0, after = 0;
        std::thread checking([&] {
            before = db.read();
            if (byProcess) {
                db.stage();
                EXPECT_EQ(std::system(("mv '" + db.staged + "' '" + db.path + "'").c_str()), 0);
            } else {
                looked.send();
                EXPECT_EQ(replaced.receive(), 1);
            }
            after = db.read();
            closeKeptConnections();
        });
        if (!byProcess) {
            EXPECT_EQ(looked.receive(), 1);
            db.replace();
            replaced.send();
        }
        checking.join();
        EXPECT_EQ(before, 1);
        EXPECT_EQ(after, 2);
    }
}

// A forked child that goes on calling (as a benchmark measuring memory in a child does) sees the
// file it puts in place, and so does the parent after it.
TEST(KeptEngineConnection, AForkedChildSeesTheFileItReplaces) {
    ReplacedDatabase db;
    EXPECT_EQ(db.read(), 1);
    const pid_t child = fork();
    if (child == 0) {
        const bool kept = db.read() == 1;
        db.replace();
        _exit(kept && db.read() == 2 ? 0 : 1);
    }
    ASSERT_GT(child, 0);
    int status = -1;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    EXPECT_EQ(status, 0) << "the child saw the file it replaced";
    EXPECT_EQ(db.read(), 2);
    closeKeptConnections();
}

// A batch run's calculations read through the run's own connection: they see what the run wrote,
// cannot write through it, not even by a statement the run has kept, and leave it as the run had it.
TEST(ReadsOnlyConnection, SeesTheRunsRowsRefusesWritesAndLeavesTheTransaction) {
    corvanta::testing::TempDir dir;
    const std::string path = dir.path() + "/a.db";
    Database::create(path)->executeScript("CREATE TABLE T (X INTEGER)");
    auto db = Database::open(path);
    db->begin();
    db->execute("INSERT INTO T (X) VALUES (7)");
    {
        ReadsOnly guard(*db);
        EXPECT_EQ(CLng(db->scalar("SELECT sum(X) FROM T")), 7);
        EXPECT_EQ(db->query("SELECT X FROM T")->recordCount(), 1);
        for (const char* write : {"INSERT INTO T (X) VALUES (7)", "DELETE FROM T", "CREATE TABLE U (Y INTEGER)"}) {
            SCOPED_TRACE(write);
            EXPECT_THROW(db->execute(write), DbError);
            EXPECT_THROW(db->query(write), DbError);
            EXPECT_THROW(db->executeScript(write), DbError);
        }
    }
    // The run's transaction goes on and writes again once the guard is gone.
    EXPECT_TRUE(db->inTransaction());
    db->execute("INSERT INTO T (X) VALUES (7)");
    db->commit();
    EXPECT_EQ(CLng(Database::open(path, OpenMode::ReadOnly)->scalar("SELECT count(*) FROM T")), 2);
}

class WalCopyTest : public corvanta::testing::ProgramDbFixture {};

TEST_F(WalCopyTest, CopyRightAfterASaveHoldsTheSave) {
    EXPECT_EQ(textOf(scalar("PRAGMA journal_mode")), "wal");
    EXPECT_EQ(CLng(scalar("PRAGMA synchronous")), 2);  // FULL for what a user saves
    exec("INSERT INTO Error_Log (FiscalYear, ErrorMsg) VALUES (2003, 'saved just now')");
    // The save is still in the log, not yet in the database file itself.
    ASSERT_GT(std::filesystem::file_size(dbPath + "-wal"), 0u);
    const std::string copy = dir.path() + "/copy.db";
    Database::open(dbPath, OpenMode::ReadOnly)->copyTo(copy);
    EXPECT_FALSE(std::filesystem::exists(copy + "-wal"));
    auto copied = Database::open(copy, OpenMode::ReadOnly);
    EXPECT_EQ(textOf(copied->scalar("SELECT ErrorMsg FROM Error_Log WHERE FiscalYear = 2003")), "saved just now");
    // A copy onto a folder that does not exist fails with a message and leaves nothing behind.
    EXPECT_THROW(db().copyTo(dir.path() + "/no/such/folder/copy.db"), DbError);
}

// The names in a folder that begin with `head`, sorted.
std::vector<std::string> namesBeginning(const std::string& folder, const std::string& head) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.path().filename().string().rfind(head, 0) == 0) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Pages the failing backup let through before it failed.
int pagesCopied = 0;

// A copy over an earlier one that does not end (the backup failing after some pages, the copy's
// sync or its rename refused): DbError naming both files and the system's reason; the earlier copy
// is byte for byte as it was and no temporary is left beside it.
TEST_F(WalCopyTest, ACopyThatDoesNotEndLeavesTheEarlierCopyAsItWas) {
    const std::string target = dir.path() + "/QELLEAOLD.db";
    db().copyTo(target);
    const std::string before = corvanta::testing::fileBytes(target);
    exec("INSERT INTO Error_Log (FiscalYear, ErrorMsg) VALUES (2003, 'after the earlier copy')");
    CopyCalls afterSomePages = systemCopyCalls();
    afterSomePages.backupStep = [](sqlite3_backup* b, int) {
        const int rc = systemCopyCalls().backupStep(b, 8);
        if (rc != SQLITE_OK) return rc;
        pagesCopied = sqlite3_backup_pagecount(b) - sqlite3_backup_remaining(b);
        return SQLITE_IOERR_WRITE;
    };
    CopyCalls syncRefused = systemCopyCalls();
    syncRefused.fsync = [](int) {
        errno = EIO;
        return -1;
    };
    CopyCalls renameRefused = systemCopyCalls();
    renameRefused.rename = [](const char*, const char*) {
        errno = EACCES;
        return -1;
    };
    struct Case {
        const char* name;
        CopyCalls calls;
        std::string why;
    };
    for (const Case& c : {Case{"the backup failing after some pages", afterSomePages, "disk I/O error"},
                          Case{"the sync refused", syncRefused, "Input/output error"},
                          Case{"the rename refused", renameRefused, "Permission denied"}}) {
        SCOPED_TRACE(c.name);
        pagesCopied = 0;
        {
            corvanta::testing::TestCopyCalls calls(c.calls);
            try {
                db().copyTo(target);
                ADD_FAILURE() << "the copy went through";
            } catch (const DbError& e) {
                EXPECT_EQ(std::string(e.what()), "Cannot copy the database '" + dbPath + "' to '" + target + "': " + c.why + ".");
            }
        }
        if (c.why == "disk I/O error") EXPECT_GE(pagesCopied, 8) << "the backup failed before it wrote any page";
        EXPECT_TRUE(corvanta::testing::fileBytes(target) == before) << "the earlier copy was changed";
        EXPECT_EQ(namesBeginning(dir.path(), "QELLEAOLD.db"), std::vector<std::string>{"QELLEAOLD.db"});
    }
}

// Two writers of one copy at once (two users' Make permanent, in one folder): the second, which
// starts and ends while the first is being written, writes a temporary of its own, so that neither
// removes the other's; both are named, and the copy named last, the first's, stands whole.
std::function<void()> gBesideTheFirst;
TEST_F(WalCopyTest, TwoWritersOfOneCopyAtOnceBothGoOn) {
    const std::string target = dir.path() + "/QELLEAOLD.db";
    const std::string second = dir.path() + "/second.db";
    Database::create(second)->executeScript("CREATE TABLE Whose (W TEXT); INSERT INTO Whose VALUES ('the second')");
    exec("CREATE TABLE Whose (W TEXT)");
    exec("INSERT INTO Whose VALUES ('the first')");
    bool secondWent = false;
    gBesideTheFirst = [&] {
        Database::open(second, OpenMode::ReadOnly)->copyTo(target);
        secondWent = true;
    };
    CopyCalls secondAtTheFirstsBackup = systemCopyCalls();
    secondAtTheFirstsBackup.backupStep = [](sqlite3_backup* backup, int pages) {
        // Once, at the first step of the first writer's backup.
        if (const std::function<void()> besides = std::exchange(gBesideTheFirst, nullptr)) besides();
        return systemCopyCalls().backupStep(backup, pages);
    };
    {
        corvanta::testing::TestCopyCalls calls(secondAtTheFirstsBackup);
        db().copyTo(target);
    }
    EXPECT_TRUE(secondWent);
    EXPECT_EQ(namesBeginning(dir.path(), "QELLEAOLD.db"), std::vector<std::string>{"QELLEAOLD.db"});
    EXPECT_EQ(textOf(Database::open(target, OpenMode::ReadOnly)->scalar("SELECT W FROM Whose")), "the first");
}

// A copy that took its name but that the system could not confirm on disk (its folder not synced;
// a rename that took effect and answered an I/O error, as a network file system's lost answer
// does): CopyNotConfirmed, telling the copy as written; the new copy stands under the name, and no
// temporary is left.
TEST_F(WalCopyTest, ACopyNamedButNotConfirmedOnDiskIsToldAsWritten) {
    const std::string target = dir.path() + "/QELLEAOLD.db";
    CopyCalls renamedThenIoError = systemCopyCalls();
    renamedThenIoError.rename = [](const char* from, const char* to) {
        if (systemCopyCalls().rename(from, to) != 0) return -1;
        errno = EIO;
        return -1;
    };
    struct Case {
        const char* name;
        CopyCalls calls;
    };
    int n = 0;
    for (const Case& c : {Case{"the folder not synced", corvanta::testing::folderSyncRefused(dir.path())},
                          Case{"the rename taking effect and answering an I/O error", renamedThenIoError}}) {
        SCOPED_TRACE(c.name);
        db().copyTo(target);
        const std::string mark = "in the new copy " + std::to_string(++n);
        exec("INSERT INTO Error_Log (FiscalYear, ErrorMsg) VALUES (2003, '" + mark + "')");
        {
            corvanta::testing::TestCopyCalls calls(c.calls);
            try {
                db().copyTo(target);
                ADD_FAILURE() << "told as confirmed";
            } catch (const CopyNotConfirmed& e) {
                EXPECT_EQ(std::string(e.what()), "The copy " + target +
                                                     " was written, but the system could not confirm that it is on disk: " +
                                                     std::strerror(EIO) + ".");
            } catch (const DbError& e) {
                ADD_FAILURE() << "told as a failed copy: " << e.what();
            }
        }
        EXPECT_EQ(namesBeginning(dir.path(), "QELLEAOLD.db"), std::vector<std::string>{"QELLEAOLD.db"});
        EXPECT_EQ(textOf(Database::open(target, OpenMode::ReadOnly)
                             ->scalar("SELECT count(*) FROM Error_Log WHERE ErrorMsg = ?", {Value(mark)})),
                  "1");
    }
}

// A copy that meets a file-size limit (a stand-in for a full disk) is told with SQLite's reason and
// the system's, and leaves the earlier copy as it was.
TEST_F(WalCopyTest, ACopyPastAFileSizeLimitIsToldWithTheSystemsReason) {
    const std::string target = dir.path() + "/QELLEAOLD.db";
    db().copyTo(target);
    const std::string before = corvanta::testing::fileBytes(target);
    {
        corvanta::testing::FileSizeLimit limit(4 * 4096);
        try {
            db().copyTo(target);
            ADD_FAILURE() << "the copy went through";
        } catch (const DbError& e) {
            EXPECT_EQ(std::string(e.what()), "Cannot copy the database '" + dbPath + "' to '" + target +
                                                 "': disk I/O error (" + std::strerror(EFBIG) + ").");
        }
    }
    EXPECT_TRUE(corvanta::testing::fileBytes(target) == before) << "the earlier copy was changed";
    EXPECT_EQ(namesBeginning(dir.path(), "QELLEAOLD.db"), std::vector<std::string>{"QELLEAOLD.db"});
}

// A file with a journal or write-ahead log of its own beside it is not whole (SQLite would read
// them as part of it): it takes no name, replacing or not, and nothing is touched, the replaced
// file's own log included.
TEST(DatabaseCopy, AFileWithALogOfItsOwnBesideItTakesNoName) {
    struct Case {
        const char* name;
        const char* log;
        bool replacing;
    };
    for (const Case& c : {Case{"a write-ahead log, replacing", "-wal", true}, Case{"a journal, replacing", "-journal", true},
                          Case{"a write-ahead log, never replacing", "-wal", false}}) {
        SCOPED_TRACE(c.name);
        corvanta::testing::TempDir dir;
        const std::string from = dir.file("copy.db"), to = dir.file("QELLEA_Forecast2003 - 04.db");
        Database::create(from)->executeScript("CREATE TABLE T (A)");
        std::ofstream(from + c.log) << "the copy's own log";
        if (c.replacing) {
            Database::create(to)->executeScript("CREATE TABLE Earlier (A)");
            std::ofstream(to + "-wal") << "the earlier file's log";
        }
        const std::string earlier = corvanta::testing::fileBytes(to);
        const NamingOutcome named = c.replacing ? replaceDatabaseFile(from, to) : nameWhenWhole(from, to, Naming::NeverReplacing);
        EXPECT_FALSE(named.named);
        EXPECT_EQ(named.error, logBesideFile());
        EXPECT_EQ(named.error.message(), "a journal or write-ahead log of its own stands beside it");
        EXPECT_TRUE(std::filesystem::exists(from));
        EXPECT_TRUE(std::filesystem::exists(from + c.log));
        EXPECT_TRUE(corvanta::testing::fileBytes(to) == earlier);
        EXPECT_EQ(std::filesystem::exists(to + "-wal"), c.replacing);
    }
}

// A whole copy the system refuses to put over what stands under the name is told as refused for
// what stands there only where that is why: a folder under the name, or another user's earlier
// file in a sticky folder (a shared Data folder), run as the tests' other user. A rename that
// fails otherwise (an I/O error) and a sync refused before it are not: what stands is no cause.
// Each leaves the copy under its temporary name and what stands under the name as it was.
TEST(DatabaseCopy, OnlyWhatStandsUnderTheNameRefusesItForWhatStandsThere) {
    enum class Under { Folder, EarlierFile };
    CopyCalls renameIoError = systemCopyCalls();
    renameIoError.rename = [](const char*, const char*) {
        errno = EIO;
        return -1;
    };
    static std::string copyFile;
    CopyCalls copySyncRefused = systemCopyCalls();
    copySyncRefused.fsync = [](int fd) {
        if (corvanta::testing::pathOfDescriptor(fd) != copyFile) return systemCopyCalls().fsync(fd);
        errno = EIO;
        return -1;
    };
    struct Case {
        const char* name;
        Under under;
        bool sticky;  // the folder 01777, the copy written and named by the tests' other user
        CopyCalls calls;
        std::errc error;
        bool forWhatStands;
    };
    const Case cases[] = {
        {"a folder under the name", Under::Folder, false, systemCopyCalls(), std::errc::is_a_directory, true},
        {"another user's earlier file in a sticky folder", Under::EarlierFile, true, systemCopyCalls(),
         std::errc::operation_not_permitted, true},
        {"a rename failing with an I/O error", Under::EarlierFile, false, renameIoError, std::errc::io_error, false},
        {"the copy's sync refused", Under::EarlierFile, false, copySyncRefused, std::errc::io_error, false},
    };
    const corvanta::testing::StepUser other = corvanta::testing::stepUser();
    std::string notRun;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.sticky && other.uid == ::geteuid()) {
            notRun = c.name;
            continue;
        }
        corvanta::testing::TempDir dir(corvanta::testing::TempDir::OtherUsers);
        const std::string data = dir.file("Data");
        std::filesystem::create_directory(data);
        if (c.sticky) std::filesystem::permissions(data, static_cast<std::filesystem::perms>(01777));
        const std::string to = data + "/QELLEA_Forecast2003 - 04.db", from = to + ".tmp-a1b2c3d4";
        copyFile = from;
        if (c.under == Under::Folder) {
            std::filesystem::create_directory(to);
            std::ofstream(to + "/kept") << "kept";
        } else {
            Database::create(to)->executeScript("CREATE TABLE Earlier (A)");
        }
        const std::string earlier = c.under == Under::Folder ? std::string() : corvanta::testing::fileBytes(to);
        auto nameTheCopy = [&] {
            Database::create(from)->executeScript("CREATE TABLE Copy (A)");
            corvanta::testing::TestCopyCalls calls(c.calls);
            const NamingOutcome named = replaceDatabaseFile(from, to);
            return std::to_string(named.named) + " " + named.error.message() + " " + std::to_string(named.refusedByWhatStands);
        };
        const std::string told = c.sticky ? corvanta::testing::textOfStepAs(other, nameTheCopy).value_or("did not run")
                                          : nameTheCopy();
        EXPECT_EQ(told, "0 " + std::make_error_code(c.error).message() + " " + std::to_string(c.forWhatStands));
        EXPECT_TRUE(std::filesystem::exists(from)) << "the copy is gone";
        if (c.under == Under::Folder)
            EXPECT_TRUE(std::filesystem::exists(to + "/kept"));
        else
            EXPECT_TRUE(corvanta::testing::fileBytes(to) == earlier) << "the earlier file was changed";
    }
    // The other cases have run; the test shows as not run, not as passed.
    if (!notRun.empty()) GTEST_SKIP() << "not run: " << notRun << " needs a second user; these tests run as " << other.name;
}

// A copy replaces its target whole: a write-ahead log the earlier copy kept beside it (a connection
// killed before it checkpointed) is played into that earlier copy first, never into the new one.
// What stands under the temporary names (another writer's copy, or what a killed one left, for the
// start's clean-up) is not touched.
TEST_F(WalCopyTest, ACopyReplacesItsTargetWithNothingOfTheOldLeftBeside) {
    const std::string target = dir.path() + "/QELLEAOLD.db";
    {
        // The earlier copy's connection writes into its log and is gone without a checkpoint: its
        // files are taken as they stand while it lives.
        const std::string earlier = dir.path() + "/earlier.db";
        auto old = Database::create(earlier);
        ASSERT_TRUE(old->useWriteAheadLog());
        old->executeScript("PRAGMA wal_autocheckpoint = 0; CREATE TABLE OnlyInTheLog (A); INSERT INTO OnlyInTheLog VALUES (1)");
        ASSERT_GT(std::filesystem::file_size(earlier + "-wal"), 0u);
        std::filesystem::copy_file(earlier, target);
        std::filesystem::copy_file(earlier + "-wal", target + "-wal");
    }
    const std::vector<std::string> others{"QELLEAOLD.db-copying", "QELLEAOLD.db-copying-journal"};
    for (const std::string& other : others) std::ofstream(dir.file(other)) << "another writer's: " << std::string(4096, 'x');
    exec("INSERT INTO Error_Log (FiscalYear, ErrorMsg) VALUES (2003, 'in the new copy')");
    db().copyTo(target);
    std::vector<std::string> names{"QELLEAOLD.db"};
    names.insert(names.end(), others.begin(), others.end());
    EXPECT_EQ(namesBeginning(dir.path(), "QELLEAOLD.db"), names);
    auto copy = Database::open(target, OpenMode::ReadOnly);
    EXPECT_FALSE(copy->tableExists("OnlyInTheLog")) << "the earlier copy's log was played into the new one";
    EXPECT_EQ(textOf(copy->scalar("SELECT ErrorMsg FROM Error_Log WHERE FiscalYear = 2003")), "in the new copy");
    EXPECT_EQ(textOf(copy->scalar("PRAGMA integrity_check")), "ok");
}

// A copy over an earlier one that another connection still holds, its log unplayed: the log can
// be neither played into the earlier file nor left for that connection, since a stop right after
// the rename would leave it beside the new copy, which the next connection would take it into. It
// is gone before the new copy takes the name.
std::string gReplacedTarget;
bool gLogBesideAtRename = false;
TEST_F(WalCopyTest, TheLogOfAnEarlierCopyAnotherConnectionHoldsIsGoneBeforeTheNewOneTakesItsName) {
    const std::string target = dir.path() + "/QELLEAOLD.db";
    auto old = Database::create(target);
    ASSERT_TRUE(old->useWriteAheadLog());
    old->executeScript("PRAGMA wal_autocheckpoint = 0; CREATE TABLE OnlyInTheLog (A); INSERT INTO OnlyInTheLog VALUES (1)");
    ASSERT_GT(std::filesystem::file_size(target + "-wal"), 0u);
    gReplacedTarget = target;
    gLogBesideAtRename = false;
    CopyCalls calls = systemCopyCalls();
    calls.rename = [](const char* from, const char* to) {
        if (to == gReplacedTarget) gLogBesideAtRename = std::filesystem::exists(gReplacedTarget + "-wal");
        return systemCopyCalls().rename(from, to);
    };
    {
        corvanta::testing::TestCopyCalls seam(calls);
        exec("INSERT INTO Error_Log (FiscalYear, ErrorMsg) VALUES (2003, 'in the new copy')");
        db().copyTo(target);
    }
    EXPECT_FALSE(gLogBesideAtRename) << "the earlier copy's log stood beside the new one as it took the name";
    old.reset();
    auto copy = Database::open(target, OpenMode::ReadOnly);
    EXPECT_FALSE(copy->tableExists("OnlyInTheLog"));
    EXPECT_EQ(textOf(copy->scalar("SELECT ErrorMsg FROM Error_Log WHERE FiscalYear = 2003")), "in the new copy");
    EXPECT_EQ(textOf(copy->scalar("PRAGMA integrity_check")), "ok");
}

// A copy over an earlier one killed at moments spread over its run (the backup, the sync, the
// rename): the file under the target's name is always a whole copy, the earlier one or the new, and
// the start's clean-up removes what the killed one left beside it.
TEST(DatabaseCopy, AKillAtAnyMomentLeavesAWholeCopyUnderTheTargetsName) {
    corvanta::testing::TempDir dir;
    const std::string source = dir.file("source.db"), earlier = dir.file("earlier.db"), target = dir.file("QELLEAOLD.db");
    {
        // Large enough that the copy takes a while: 20,000 rows of 500 characters.
        auto db = Database::create(source);
        db->executeScript("CREATE TABLE Big (K INTEGER PRIMARY KEY, T TEXT); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                          "SELECT i + 1 FROM n WHERE i < 20000) INSERT INTO Big SELECT i, printf('%0500d', i) FROM n;"
                          "CREATE TABLE Which (W TEXT); INSERT INTO Which VALUES ('the earlier copy')");
        db->copyTo(earlier);
        db->execute("UPDATE Which SET W = 'the new copy'");
    }
    const auto held = [&]() -> std::string {
        try {
            auto copy = Database::open(target, OpenMode::ReadOnly);
            if (textOf(copy->scalar("PRAGMA integrity_check")) != "ok") return "a damaged file";
            return textOf(copy->scalar("SELECT W FROM Which")) + ", " + textOf(copy->scalar("SELECT count(*) FROM Big")) + " rows";
        } catch (const std::exception& e) {
            return std::string("unreadable: ") + e.what();
        }
    };
    // The copy in a child process; answers how long it took, or was let run before its kill.
    const auto runChild = [&](std::chrono::microseconds killAfter) {
        std::filesystem::copy_file(earlier, target, std::filesystem::copy_options::overwrite_existing);
        const corvanta::testing::ChildRun run = corvanta::testing::runInChild(
            [&] {
                Database::open(source, OpenMode::ReadOnly)->copyTo(target);
                return true;
            },
            killAfter);
        EXPECT_TRUE(killAfter.count() > 0 || run.succeeded) << "the copy failed";
        return run.took;
    };
    const auto whole = runChild(std::chrono::microseconds(0));
    ASSERT_EQ(held(), "the new copy, 20000 rows");
    constexpr int kKills = 16;
    for (int k = 1; k <= kKills; ++k) {
        SCOPED_TRACE("killed at " + std::to_string(k) + "/" + std::to_string(kKills + 1) + " of its run");
        runChild(whole * k / (kKills + 1));
        const std::string now = held();
        EXPECT_TRUE(now == "the earlier copy, 20000 rows" || now == "the new copy, 20000 rows") << now;
        Database::open(source, OpenMode::ReadOnly)->copyTo(target);
        EXPECT_EQ(held(), "the new copy, 20000 rows");
        removeLeftCopies(dir.file("QELLEA.db"), dir.file("program folder"));
        EXPECT_EQ(namesBeginning(dir.path(), "QELLEAOLD.db"), std::vector<std::string>{"QELLEAOLD.db"});
    }
}

TEST_F(WalCopyTest, BatchWritesMayWaitLess) {
    db().setDurability(Durability::Normal);
    EXPECT_EQ(CLng(scalar("PRAGMA synchronous")), 1);
    db().setDurability(Durability::Full);
    EXPECT_EQ(CLng(scalar("PRAGMA synchronous")), 2);
}

TEST(CompactValue, KeepsEveryTypeInARecordsetCell) {
    const char* digits28 = "0.1234567890123456789012345678";
    const Value values[] = {Value(), Value::null(), Value(true), Value(int16_t{-32768}), Value(int32_t{2147483647}),
                            Value(-1.5e300), Value(Currency{-922337203685477580}),
                            Value(*Decimal::parse(digits28)), Value(*Decimal::parse("-79228162514264337593543950335")),
                            Value(Date::fromParts(2004, 6, 30, 12, 34, 56)), Value("a text longer than fifteen")};
    FieldInfo f;
    f.name = "V";  // a Variant field keeps what it is given
    Recordset rs({f}, "cells");
    for (const auto& v : values) rs.appendLoadedRow({v});
    int i = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++i) {
        const Value& want = values[i];
        EXPECT_TRUE(rs.value(0).identical(want)) << want.typeName();
        // A change keeps the value from before, and undoing it brings that value back whole.
        rs.setValue(0, Value("changed"));
        EXPECT_TRUE(rs.originalValue("V").identical(want)) << want.typeName();
        rs.cancelUpdate();
        EXPECT_TRUE(rs.value(0).identical(want)) << want.typeName();
    }
    const Decimal d = values[7].decimal();
    EXPECT_EQ(d.scale(), 28);
    EXPECT_EQ(d.toString(), digits28);
    EXPECT_EQ(values[8].decimal().toString(), "-79228162514264337593543950335");
    EXPECT_EQ((d + values[8].decimal()).toString(), "-79228162514264337593543950335");  // rounded to 28 digits
}

TEST(CompactRecordsetRows, OriginalsOnlyForChangedFieldsAndAKeyChangeFindsItsRow) {
    corvanta::testing::TempDir dir;
    auto db = Database::create(dir.path() + "/rows.db");
    db->executeScript("CREATE TABLE R (K INTEGER NOT NULL, A DOUBLE, B TEXT(10), PRIMARY KEY (K));"
                      "INSERT INTO R VALUES (1, 1.5, 'one'), (2, 2.5, 'two'), (3, 3.5, 'three');");
    auto rs = db->query("SELECT * FROM R ORDER BY K");
    // Fields changed out of order, one twice: the first change's value from before is kept.
    rs->setValue("B", Value("uno"));
    rs->setValue("K", Value(int32_t{10}));
    rs->setValue("B", Value("eins"));
    EXPECT_EQ(textOf(rs->originalValue("B")), "one");
    EXPECT_EQ(CLng(rs->originalValue("K")), 1);
    EXPECT_EQ(CDbl(rs->originalValue("A")), 1.5);
    rs->moveNext();
    rs->setValue("A", Value(20.0));
    rs->moveNext();
    rs->deleteRow();
    rs->addNew();
    rs->setValue("K", Value(int32_t{4}));
    EXPECT_TRUE(rs->originalValue("K").isNull());
    EXPECT_EQ(rs->pendingCount(), 4);
    rs->submit(*db);
    auto back = db->query("SELECT K, A, B FROM R ORDER BY K");
    std::vector<std::string> got;
    for (back->moveFirst(); !back->eof(); back->moveNext())
        got.push_back(CStr(back->value(0)) + " " + textOf(back->value(1)) + " " + textOf(back->value(2)));
    EXPECT_EQ(got, (std::vector<std::string>{"2 20 two", "4  ", "10 1.5 eins"}));
    EXPECT_FALSE(rs->hasPendingChanges());
}

// A new row written whole through its writer is the row the usual writes make: the same values,
// the same pending insert, and the same refusals. A field out of order, written twice or
// converted takes the usual way.
TEST(CompactRecordsetRows, ANewRowWrittenWholeIsTheRowTheUsualWritesMake) {
    struct Write {
        enum { Text, Long, Null } kind;
        const char* field;
        const char* text = "";
        int32_t number = 0;
    };
    struct Case {
        const char* what;
        std::vector<Write> writes;
        bool refused = false;
    };
    const Case cases[] = {
        {"in order", {{Write::Long, "K", "", 1}, {Write::Null, "N"}, {Write::Text, "T", "abc"}, {Write::Text, "U", "0123456789"}}},
        {"out of order", {{Write::Text, "U", "later"}, {Write::Long, "K", "", 2}, {Write::Text, "T", "first"}}},
        {"a field twice", {{Write::Long, "K", "", 3}, {Write::Text, "T", "one"}, {Write::Text, "T", "two"}, {Write::Long, "N", "", 9}}},
        {"a whole number into a text", {{Write::Long, "K", "", 4}, {Write::Long, "T", "", 77}, {Write::Text, "U", "after"}}},
        {"a text into a whole number", {{Write::Long, "K", "", 5}, {Write::Text, "N", "12"}}},
        {"a field converted, then written again", {{Write::Long, "K", "", 7}, {Write::Long, "T", "", 5}, {Write::Text, "T", "x"}}},
        {"a text too long", {{Write::Long, "K", "", 6}, {Write::Text, "T", "abcdef"}}, true},
    };
    corvanta::testing::TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> written[2], stored[2], errors[2];
        for (const bool whole : {false, true}) {
            auto db = Database::create(dir.path() + "/" + std::to_string(&c - cases) + (whole ? "w" : "u") + ".db");
            db->executeScript("CREATE TABLE R (K INTEGER NOT NULL, N INTEGER, T TEXT(5), U TEXT(10), PRIMARY KEY (K));");
            auto rs = db->query("SELECT * FROM R");
            std::optional<Recordset::NewRow> row;
            if (whole) row.emplace(rs->addNewRow());
            else rs->addNew();
            for (const Write& w : c.writes) {
                const int i = rs->fieldIndex(w.field);
                try {
                    if (w.kind == Write::Text) whole ? row->setText(i, w.text) : rs->setText(i, w.text);
                    else if (w.kind == Write::Long) whole ? row->setLong(i, w.number) : rs->setLong(i, w.number);
                    else whole ? row->setNull(i) : rs->setValue(i, Value::null());
                } catch (const DbError& e) {
                    errors[whole].push_back(e.what());
                }
            }
            for (int i = 0; i < rs->fieldCount(); ++i)
                written[whole].push_back(std::string(rs->value(i).typeName()) + ":" + textOf(rs->value(i)) + " was " +
                                         rs->originalValue(rs->field(i).name).typeName());
            written[whole].push_back("pending " + std::to_string(rs->pendingCount()));
            rs->submit(*db);
            auto back = db->query("SELECT K, N, T, U FROM R");
            for (back->moveFirst(); !back->eof(); back->moveNext())
                for (int i = 0; i < 4; ++i) stored[whole].push_back(textOf(back->value(i)));
        }
        EXPECT_EQ(written[1], written[0]);
        EXPECT_EQ(stored[1], stored[0]);
        EXPECT_EQ(errors[1], errors[0]);
        EXPECT_EQ(errors[0].size(), c.refused ? 1u : 0u);
    }
}

TEST(CompactRecordsetRows, ScalarReadsOneTypedValue) {
    corvanta::testing::TempDir dir;
    auto db = Database::create(dir.path() + "/one.db");
    db->executeScript("CREATE TABLE S (K INTEGER NOT NULL, M DECIMAL(19,4), PRIMARY KEY (K));"
                      "INSERT INTO S VALUES (1, '12.3456'), (2, NULL);");
    const Value m = db->scalar("SELECT M FROM S WHERE K = ?", {Value(int32_t{1})});
    EXPECT_EQ(m.type(), VType::Decimal);
    EXPECT_EQ(m.decimal().toString(), "12.3456");
    EXPECT_TRUE(db->scalar("SELECT M FROM S WHERE K = 2").isNull());
    EXPECT_TRUE(db->scalar("SELECT M FROM S WHERE K = 3").isEmpty());
    EXPECT_THROW(db->scalar("SELECT NOPE FROM S"), DbError);
    // The statement is reset after each read: a write is not kept waiting.
    db->execute("UPDATE S SET M = 1 WHERE K = 1");
    EXPECT_EQ(CDbl(db->scalar("SELECT M FROM S WHERE K = 1")), 1.0);
}

// A query's statement is kept for its text: the next call binds its own values, sees the table's
// columns as they are now, whoever changed them, and a table can still be dropped between calls.
// Texts beyond the kept number still run.
TEST(KeptQueryStatements, NewValuesNewColumnsAndManyTexts) {
    corvanta::testing::TempDir dir;
    auto db = Database::create(dir.path() + "/kept.db");
    db->executeScript("CREATE TABLE Q (K INTEGER NOT NULL, A DOUBLE, PRIMARY KEY (K));"
                      "INSERT INTO Q VALUES (1, 1.5), (2, 2.5);");
    const char* const byKey = "SELECT * FROM Q WHERE K = ?";
    EXPECT_EQ(CDbl(db->query(byKey, {Value(int32_t{1})})->value("A")), 1.5);
    EXPECT_EQ(CDbl(db->query(byKey, {Value(int32_t{2})})->value("A")), 2.5);
    EXPECT_TRUE(db->query(byKey, {Value(int32_t{3})})->eof());

    db->executeScript("ALTER TABLE Q ADD COLUMN B TEXT(10); UPDATE Q SET B = 'two' WHERE K = 2;");
    auto widened = db->query(byKey, {Value(int32_t{2})});
    ASSERT_TRUE(widened->hasField("B"));
    EXPECT_EQ(textOf(widened->value("B")), "two");

    for (int k = 0; k < 300; ++k)
        EXPECT_TRUE(db->query("SELECT A FROM Q WHERE K = " + std::to_string(1000 + k))->eof());
    EXPECT_EQ(CDbl(db->query(byKey, {Value(int32_t{1})})->value("A")), 1.5);

    // Changes the kept statement must follow: a renamed column (the same number of columns), a
    // column another connection adds, and a rolled-back one.
    db->executeScript("ALTER TABLE Q RENAME COLUMN B TO Renamed;");
    auto renamed = db->query(byKey, {Value(int32_t{2})});
    EXPECT_FALSE(renamed->hasField("B"));
    ASSERT_TRUE(renamed->hasField("Renamed"));
    EXPECT_EQ(textOf(renamed->value("Renamed")), "two");
    auto other = Database::open(dir.path() + "/kept.db");
    other->executeScript("ALTER TABLE Q ADD COLUMN C INTEGER DEFAULT 7;");
    auto fromOther = db->query(byKey, {Value(int32_t{1})});
    ASSERT_TRUE(fromOther->hasField("C"));
    EXPECT_EQ(CLng(fromOther->value("C")), 7);
    db->begin();
    db->executeScript("ALTER TABLE Q ADD COLUMN D INTEGER;");
    EXPECT_TRUE(db->query(byKey, {Value(int32_t{1})})->hasField("D"));
    db->rollback();
    auto rolledBack = db->query(byKey, {Value(int32_t{1})});
    EXPECT_FALSE(rolledBack->hasField("D"));
    EXPECT_EQ(rolledBack->fieldCount(), 4);

    db->executeScript("DROP TABLE Q;");
    EXPECT_THROW(db->query(byKey, {Value(int32_t{1})}), DbError);
    db->executeScript("CREATE TABLE Q (K INTEGER, Back TEXT(5)); INSERT INTO Q VALUES (1, 'back');");
    EXPECT_EQ(textOf(db->query(byKey, {Value(int32_t{1})})->value("Back")), "back") << "a table made again";
}

// Table names, columns and keys are kept between calls, and stay true to the schema: after a
// change by another connection, and after a rolled-back change that took the schema version back
// to a number the next change gives again.
TEST(KeptSchemaFacts, FollowOtherConnectionsAndRollbacks) {
    corvanta::testing::TempDir dir;
    const std::string path = dir.path() + "/facts.db";
    auto db = Database::create(path);
    db->executeScript("CREATE TABLE Facts (K INTEGER NOT NULL, A DOUBLE, PRIMARY KEY (K));");
    auto other = Database::open(path);
    using Names = std::vector<std::string>;
    EXPECT_EQ(db->tableName("FACTS"), "Facts");
    EXPECT_EQ(db->columns("facts"), (Names{"K", "A"}));
    EXPECT_EQ(db->primaryKey("Facts"), (Names{"K"}));
    EXPECT_EQ(db->tableName("Later"), "");

    other->executeScript("CREATE TABLE Later (X INTEGER); ALTER TABLE Facts ADD COLUMN B TEXT(5);");
    EXPECT_EQ(db->tableName("LATER"), "Later") << "a table another connection created";
    EXPECT_EQ(db->columns("Facts"), (Names{"K", "A", "B"})) << "a column another connection added";

    // Savepoint and whole-transaction rollbacks both drop what was read inside them.
    for (const bool nested : {false, true}) {
        SCOPED_TRACE(nested ? "savepoint" : "transaction");
        if (nested) db->begin();
        db->begin();
        db->executeScript("CREATE TABLE Gone (Y INTEGER);");
        EXPECT_EQ(db->tableName("Gone"), "Gone");
        db->rollback();
        db->executeScript(nested ? "CREATE TABLE Instead2 (Z INTEGER);" : "CREATE TABLE Instead (Z INTEGER);");
        EXPECT_EQ(db->tableName("Gone"), "") << "the rolled-back table";
        EXPECT_EQ(db->columns("Gone"), Names{});
        if (nested) db->commit();
    }
    db->begin();
    db->executeScript("ALTER TABLE Facts ADD COLUMN C INTEGER;");
    EXPECT_EQ(db->columns("Facts").size(), 4u);
    db->executeScript("ROLLBACK");  // ended by the database's own statement, not by rollback()
    db->rollback();
    db->executeScript("CREATE INDEX FactsA ON Facts (A);");
    EXPECT_EQ(db->columns("Facts"), (Names{"K", "A", "B"}));
}

}  // namespace

}  // namespace data_layer_speed_test
