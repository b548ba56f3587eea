// The reconciliation window through its real window, headless: attach a reconciled database,
// make one permanent after a backup copy, and every refusal, a file held by another process
// (the sqlite3 shell) and a file the user may not read (root's, or their own without rights) included.
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QtTest/QTest>

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/utilities.h"
#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "interchange/reconciliation_window.h"
#include "mainwin/openers.h"
#include "mainwin/program_windows.h"
#include "support/modal_watcher.h"
#include "support/copy_calls.h"
#include "support/database_dump.h"
#include "support/full_disk.h"
#include "support/other_user.h"
#include "support/withheld_file.h"
#include "support/program_folder.h"

namespace reconciliation_screen_test {

using namespace corvanta;
using namespace corvanta::interchange;

namespace {

constexpr char kInvalid[] = "Reconciliation operation Cannot be Processed. Invalid File Selected.";
constexpr char kMarker[] = "SELECT PY_REASON_DESC FROM PY_CORRECTION_REASON WHERE PY_REASON_CODE = 42";

// Holds a write lock on a database file from another process until it is destroyed.
class OtherProcessLock {
public:
    explicit OtherProcessLock(const std::string& path) {
        shell_.start("sqlite3", {QString::fromStdString(path)});
        started_ = shell_.waitForStarted(5000);
        shell_.write("BEGIN IMMEDIATE;\nSELECT 1;\n");
        shell_.waitForReadyRead(5000);
    }
    ~OtherProcessLock() {
        shell_.closeWriteChannel();
        shell_.kill();
        shell_.waitForFinished(5000);
    }
    bool started() const { return started_; }

private:
    QProcess shell_;
    bool started_ = false;
};

class ReconciliationScreen : public corvanta::testing::ProgramFolderFixture {
public:
    explicit ReconciliationScreen(corvanta::testing::TempDir::Reach reach = corvanta::testing::TempDir::OwnerOnly)
        : ProgramFolderFixture(reach) {}

protected:
    void SetUp() override {
        ProgramFolderFixture::SetUp();
        app().gGlobalParam.BasePath = folder();
        app().gGlobalParam.ReconciliationMode = false;
        setMdbFileSource([] { return app().gGlobalParam.MDBFile(); });
        createSharedConnection().OpenConn();
        recon = folder() + "/Data/QELLEA_Recon.db";
        reconciledCopy(recon);
    }
    void TearDown() override {
        window_.reset();
        app().gGlobalParam.ReconciliationMode = false;
        ProgramFolderFixture::TearDown();
    }
    // A copy of the registered database that says "Reconciled" where the registered one says nothing.
    void reconciledCopy(const std::string& path) {
        Database::open(database())->copyTo(path);
        Database::open(path)->execute("INSERT INTO PY_CORRECTION_REASON VALUES (42, 'Reconciled')");
    }
    ReconciliationWindow& open() {
        window_ = std::make_unique<ReconciliationWindow>();
        window_->show();
        return *window_;
    }
    void choose(const std::string& path, bool permanent) {
        if (!window_) open();
        window_->findChild<QCheckBox*>("chkPerm")->setChecked(permanent);
        messages->file(path);
        window_->findChild<QPushButton*>("cmdfile")->click();
    }
    std::string shared() { return textOf(gAdoUtils().Conn().scalar(kMarker)); }
    std::string in(const std::string& file) { return textOf(Database::open(file, OpenMode::ReadOnly)->scalar(kMarker)); }

    std::string recon;
    std::unique_ptr<ReconciliationWindow> window_;
};

TEST_F(ReconciliationScreen, AttachMovesTheSharedConnectionOntoTheReconciledFile) {
    choose(recon, false);
    EXPECT_TRUE(messages->texts().empty());
    EXPECT_FALSE(window_->GetCancel());
    EXPECT_FALSE(window_->isVisible());
    EXPECT_TRUE(app().gGlobalParam.ReconciliationMode);
    EXPECT_EQ(shared(), "Reconciled");
    EXPECT_EQ(in(database()), "");
    EXPECT_EQ(messages->last().startPath, folder() + "/Data");
}

TEST_F(ReconciliationScreen, MakePermanentKeepsTheOldDatabaseAsBackupAndTakesTheReconciledRows) {
    std::ifstream old(database(), std::ios::binary);
    const std::string oldBytes((std::istreambuf_iterator<char>(old)), {});
    messages->answer(answer::OK);
    choose(recon, true);
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"You have selected the Reconciled file to be made permanent.\r\n"
                                                          "Are you sure you want to continue?"});
    EXPECT_FALSE(window_->GetCancel());
    EXPECT_FALSE(app().gGlobalParam.ReconciliationMode);
    const std::string backup = folder() + "/Data/QELLEAOLD.db";
    ASSERT_TRUE(std::filesystem::exists(backup));
    EXPECT_EQ(in(backup), "");
    EXPECT_EQ(in(database()), "Reconciled");
    EXPECT_EQ(shared(), "Reconciled");
    EXPECT_EQ(Database::open(backup)->scalar("SELECT count(*) FROM QEL_LEAS").longValue(),
              Database::open(database())->scalar("SELECT count(*) FROM QEL_LEAS").longValue());

    // A second make-permanent replaces the backup with the database as it was just before.
    Database::open(recon)->execute("UPDATE PY_CORRECTION_REASON SET PY_REASON_DESC = 'Second' WHERE PY_REASON_CODE = 42");
    messages->answer(answer::OK);
    choose(recon, true);
    EXPECT_EQ(in(backup), "Reconciled");
    EXPECT_EQ(in(database()), "Second");
}

// A reconciled file an older version made is brought up to this version's tables before it is
// checked and taken into use, a copy of it kept beside it; one a newer version made is told and
// left as it was, and the program stays on its database.
TEST_F(ReconciliationScreen, AnOlderReconciledFileIsBroughtUpBeforeItIsTakenIntoUse) {
    const std::string copy = folder() + "/Data/QELLEA_Recon_v0_" + QDate::currentDate().toString("yyyy-MM-dd").toStdString() + ".db";
    Database::open(recon)->executeScript("ALTER TABLE ADAAttCoeCHCsSe RENAME COLUMN resCountyname TO RES_COUNTY_NAME; "
                                         "PRAGMA user_version = 0");
    choose(recon, false);
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"QELLEA Database at\r\n" + recon +
                                                          "\r\nwas brought up to the tables of this version of the "
                                                          "program (version 1).\r\nA copy of it as it was is kept "
                                                          "at\r\n" + copy});
    EXPECT_TRUE(std::filesystem::exists(copy));
    EXPECT_TRUE(app().gGlobalParam.ReconciliationMode);
    EXPECT_EQ(shared(), "Reconciled");

    messages->clear();
    app().gGlobalParam.ReconciliationMode = false;
    gAdoUtils().ResetMDBFile(std::string());
    gAdoUtils().OpenConn();
    Database::open(recon)->executeScript("PRAGMA user_version = 99");
    const std::string before = corvanta::testing::fileBytes(recon);
    open();
    choose(recon, false);
    ASSERT_EQ(messages->texts().size(), 1u);
    EXPECT_EQ(messages->last().text.rfind("QELLEA Database at\r\n" + recon +
                                              "\r\ncannot be brought up to the tables of this version of the program: it "
                                              "was made by a newer version of the program",
                                          0),
              0u)
        << messages->last().text;
    EXPECT_TRUE(corvanta::testing::fileBytes(recon) == before);
    EXPECT_TRUE(window_->isVisible());
    EXPECT_TRUE(window_->isEnabled());
    EXPECT_FALSE(app().gGlobalParam.ReconciliationMode);
    EXPECT_EQ(shared(), "");
}

TEST_F(ReconciliationScreen, CancellingTheQuestionChangesNothing) {
    messages->answer(answer::Cancel);
    choose(recon, true);
    EXPECT_TRUE(window_->isVisible());
    EXPECT_TRUE(window_->isEnabled());
    EXPECT_FALSE(window_->GetCancel());
    EXPECT_FALSE(std::filesystem::exists(folder() + "/Data/QELLEAOLD.db"));
    EXPECT_EQ(in(database()), "");
    window_->findChild<QPushButton*>("cmdCancel")->click();
    EXPECT_TRUE(window_->GetCancel());
}

struct Refusal {
    const char* name;
    std::string file;
    const char* message;
};

TEST_F(ReconciliationScreen, RefusedChoicesLeaveTheProgramOnItsDatabase) {
    const std::string data = folder() + "/Data/";
    std::filesystem::create_directories(data + "Junk");
    std::ofstream(data + "Junk/QELLEA_Recon.db") << "not a database at all";
    std::filesystem::create_directories(data + "Old");
    {
        auto odd = Database::create(data + "Old/QELLEA_Recon.db");
        odd->executeScript("CREATE TABLE QEL_LEAS (x INTEGER)");
    }
    std::filesystem::copy_file(recon, data + "QELLEA_Other.db");
    std::filesystem::copy_file(recon, data + "QELLEA_Recon.txt");
    const Refusal cases[] = {
        {"another extension", data + "QELLEA_Recon.txt", kInvalid},
        {"a missing file", data + "Missing/QELLEA_Recon.db", "Reconciliation File is Not Available!"},
        {"another file name", data + "QELLEA_Other.db", kInvalid},
        {"not a database", data + "Junk/QELLEA_Recon.db", kInvalid},
        {"another layout", data + "Old/QELLEA_Recon.db", kInvalid},
    };
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool permanent : {false, true}) {
            messages->clear();
            choose(c.file, permanent);
            EXPECT_EQ(messages->texts(), std::vector<std::string>{c.message});
            EXPECT_TRUE(window_->isVisible());
            EXPECT_TRUE(window_->isEnabled());
            EXPECT_FALSE(app().gGlobalParam.ReconciliationMode);
            EXPECT_EQ(shared(), "");
        }
    }
    EXPECT_FALSE(std::filesystem::exists(data + "QELLEAOLD.db"));
    EXPECT_FALSE(window_->GetCancel());
}

TEST_F(ReconciliationScreen, NamesAreComparedWithoutCaseAndTheFolderPlaysNoPart) {
    std::filesystem::create_directories(folder() + "/Elsewhere");
    const std::string elsewhere = folder() + "/Elsewhere/qellea_recon.DB";
    reconciledCopy(elsewhere);
    choose(elsewhere, false);
    EXPECT_TRUE(messages->texts().empty());
    EXPECT_TRUE(app().gGlobalParam.ReconciliationMode);
    EXPECT_EQ(shared(), "Reconciled");
}

TEST_F(ReconciliationScreen, CancellingTheFileDialogKeepsTheWindowOpen) {
    open();
    messages->file(std::nullopt);
    window_->findChild<QPushButton*>("cmdfile")->click();
    EXPECT_TRUE(messages->texts().empty());
    EXPECT_TRUE(window_->isVisible());
    EXPECT_TRUE(window_->isEnabled());
    EXPECT_FALSE(window_->GetCancel());
}

TEST_F(ReconciliationScreen, FilesHeldByAnotherProcessAreRefused) {
    {
        OtherProcessLock lock(recon);
        ASSERT_TRUE(lock.started());
        ASSERT_TRUE(Utilities::IsFileInUse(recon));
        choose(recon, false);
        EXPECT_EQ(messages->texts(),
                  std::vector<std::string>{recon + " is currently open and locked by another process. Cannot continue."});
        EXPECT_FALSE(app().gGlobalParam.ReconciliationMode);
    }
    {
        const std::string backup = folder() + "/Data/QELLEAOLD.db";
        Database::open(database())->copyTo(backup);
        OtherProcessLock lock(backup);
        ASSERT_TRUE(Utilities::IsFileInUse(backup));
        messages->clear();
        messages->answer(answer::OK);
        choose(recon, true);
        EXPECT_EQ(messages->texts().back(),
                  "QELLEAOLD.db is already available and currently open and locked by another process. Cannot continue.");
        EXPECT_EQ(in(database()), "");
    }
    {
        // The registered database held elsewhere: the backup copy fails and the program stays on it.
        OtherProcessLock lock(database());
        messages->clear();
        messages->answer(answer::OK);
        choose(recon, true);
        EXPECT_EQ(messages->texts().back(),
                  database() + " is currently open and locked by another process. Please log out now!");
        EXPECT_TRUE(window_->isVisible());
        EXPECT_FALSE(app().gGlobalParam.ReconciliationMode);
    }
    EXPECT_EQ(shared(), "");
    EXPECT_EQ(in(database()), "");
}

// A folder standing under the backup's name is no lock: Make permanent tells the copy's failure
// with its reason, the registered database and the folder left as they were.
TEST_F(ReconciliationScreen, AFolderUnderTheBackupsNameIsNotToldAsLocked) {
    const std::string backup = folder() + "/Data/QELLEAOLD.db";
    ASSERT_TRUE(std::filesystem::create_directory(backup));
    messages->answer(answer::OK);
    choose(recon, true);
    ASSERT_EQ(messages->texts().size(), 2u) << ::testing::PrintToString(messages->texts());
    EXPECT_EQ(messages->texts().back(), "Cannot copy the database '" + database() + "' to '" + backup + "': " +
                                            std::strerror(EISDIR) + ". The database was left as it was.");
    EXPECT_TRUE(window_->isVisible());
    EXPECT_FALSE(app().gGlobalParam.ReconciliationMode);
    EXPECT_EQ(shared(), "");
    EXPECT_EQ(in(database()), "");
    EXPECT_TRUE(std::filesystem::is_directory(backup));
}

// A copy of make-permanent that fails with no file held (a file-size limit stands in for a full
// disk: the backup finds no room, or the reconciled rows find none in the registered database) is
// told with the reason the system gave, not as a lock; the registered database stands as it was,
// a backup already written stays, and the program goes on with the registered database.
TEST_F(ReconciliationScreen, AFailedCopyIsToldWithItsReasonAndLeavesTheDatabaseAsItWas) {
    const std::string backup = folder() + "/Data/QELLEAOLD.db";
    struct Case {
        const char* name;
        bool backupWritten;
        std::string told;  // how the message starts
    };
    const Case cases[] = {
        {"no room for the backup", false, "Cannot copy the database '" + database() + "' to '" + backup + "': "},
        {"no room for the reconciled rows", true, "Cannot copy the database '" + recon + "' over '" + database() + "': "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(backup);
        gAdoUtils().CloseConn();  // the registered database whole in its file, its log folded in
        const auto registeredSize = static_cast<long long>(std::filesystem::file_size(database()));
        // The reconciled file outgrows the registered one by far more than the room left after the backup.
        Database::open(recon)->executeScript("DROP TABLE IF EXISTS Padding; CREATE TABLE Padding (b BLOB); "
                                             "INSERT INTO Padding VALUES (randomblob(2000000))");
        gAdoUtils().OpenConn();
        messages->clear();
        messages->answer(answer::OK);
        {
            corvanta::testing::FileSizeLimit limit(c.backupWritten ? registeredSize + 256 * 1024 : registeredSize / 2);
            choose(recon, true);
        }
        ASSERT_EQ(messages->texts().size(), 2u) << ::testing::PrintToString(messages->texts());
        const std::string told = messages->texts().back();
        EXPECT_EQ(told.rfind(c.told, 0), 0u) << told;
        const std::string tail = ". The database was left as it was.";
        EXPECT_TRUE(told.size() > c.told.size() + tail.size() && told.compare(told.size() - tail.size(), tail.size(), tail) == 0)
            << told;
        EXPECT_EQ(told.find("locked"), std::string::npos) << told;
        EXPECT_TRUE(window_->isVisible());
        EXPECT_TRUE(window_->isEnabled());
        EXPECT_FALSE(window_->GetCancel());
        EXPECT_FALSE(app().gGlobalParam.ReconciliationMode);
        EXPECT_EQ(shared(), "");
        EXPECT_EQ(in(database()), "");
        EXPECT_EQ(textOf(Database::open(database(), OpenMode::ReadOnly)->scalar("PRAGMA integrity_check")), "ok");
        EXPECT_FALSE(Database::open(database(), OpenMode::ReadOnly)->tableExists("Padding"));
        EXPECT_EQ(std::filesystem::exists(backup), c.backupWritten);
        if (c.backupWritten) EXPECT_EQ(in(backup), "");
    }
}

// A backup that took its name but whose folder the system could not sync is told as written but not
// confirmed on disk, not as a failed copy: the backup is the database as it was, the earlier backup
// gone, and the reconciled rows are not copied over a database whose backup may not last.
TEST_F(ReconciliationScreen, ABackupNotConfirmedOnDiskIsToldSoAndTheDatabaseStaysAsItWas) {
    const std::string backup = folder() + "/Data/QELLEAOLD.db";
    std::filesystem::copy_file(recon, backup);
    ASSERT_EQ(in(backup), "Reconciled");
    messages->answer(answer::OK);
    {
        corvanta::testing::TestCopyCalls calls(corvanta::testing::folderSyncRefused(folder() + "/Data"));
        choose(recon, true);
    }
    ASSERT_EQ(messages->texts().size(), 2u) << ::testing::PrintToString(messages->texts());
    EXPECT_EQ(messages->texts().back(), "The copy " + backup + " was written, but the system could not confirm that it is on disk: " +
                                            std::strerror(EIO) + ". The database was left as it was.");
    EXPECT_EQ(in(backup), "") << "the backup is not the database as it was";
    EXPECT_EQ(in(database()), "");
    EXPECT_TRUE(window_->isVisible());
    EXPECT_TRUE(window_->isEnabled());
    EXPECT_FALSE(window_->GetCancel());
    EXPECT_FALSE(app().gGlobalParam.ReconciliationMode);
    EXPECT_EQ(shared(), "");
}

// The window as the tests' other user works it (the user who runs the tests where that is not
// root): the program folder and all it holds are theirs, and they open the shared connection.
class ReconciliationScreenAsTheUser : public ReconciliationScreen, protected corvanta::testing::WithheldFromTheUser {
public:
    ReconciliationScreenAsTheUser() : ReconciliationScreen(corvanta::testing::TempDir::OtherUsers) {}

protected:
    void SetUp() override {
        ReconciliationScreen::SetUp();
        actAsTheUserIn(folder());
    }
    void TearDown() override {
        window_.reset();
        if (hasSharedConnection()) gAdoUtils().CloseConn();
        as.reset();
        ReconciliationScreen::TearDown();
    }

    // Each file attach and Make permanent read or write, kept from the user as `how` keeps it: the
    // box names it, its owner where that is another user, and the command that gives it back, with
    // Retry and Cancel, never a lock; Cancel leaves everything as it was, and Retry once the file is
    // given back goes on to the end.
    void toldAndGivenBack(const Withheld& how) {
        const std::string backup = folder() + "/Data/QELLEAOLD.db";
        const std::string question = "You have selected the Reconciled file to be made permanent.\r\nAre you sure you want to continue?";
        struct File {
            const char* name;
            std::string path;
            bool permanent;
        };
        const File files[] = {
            {"the reconciled file attached", recon, false},
            {"the reconciled file made permanent", recon, true},
            {"the backup it replaces", backup, true},
            {"the registered database", database(), true},
        };
        for (const File& f : files) {
            SCOPED_TRACE(std::string(how.name) + ", " + f.name);
            std::filesystem::remove(backup);
            reconciledCopy(backup);  // an earlier backup: "Reconciled"
            const std::string before = state(database()), backupBefore = state(backup);
            withhold(f.path, how);
            const std::string withheld = state(f.path);
            const bool askedFirst = f.path == backup;
            std::vector<std::string> told;
            if (askedFirst) told.push_back(question);
            told.push_back(box(f.path, how));

            messages->clear();
            if (askedFirst) messages->answer(answer::OK);
            messages->answer(answer::Cancel);
            open();
            choose(recon, f.permanent);
            EXPECT_EQ(messages->texts(), told);
            EXPECT_EQ(messages->last().buttons, MsgButtons::RetryCancel);
            EXPECT_TRUE(window_->isVisible());
            EXPECT_TRUE(window_->isEnabled());
            EXPECT_FALSE(window_->GetCancel());
            EXPECT_FALSE(app().gGlobalParam.ReconciliationMode);
            EXPECT_EQ(shared(), "");
            EXPECT_EQ(state(f.path), withheld);
            EXPECT_EQ(state(database()), f.path == database() ? withheld : before);
            EXPECT_EQ(state(backup), f.path == backup ? withheld : backupBefore);

            // Retry, the file given back while the box is up: it goes on, the box not shown again.
            messages->clear();
            // The answers in the order the boxes come: the question before the box, or after it.
            if (askedFirst) messages->answer(answer::OK);
            messages->answer(answer::Retry);
            if (!askedFirst && f.permanent) messages->answer(answer::OK);
            messages->whileShown([&](const Message& m) {
                if (m.buttons == MsgButtons::RetryCancel) giveBack(f.path);
            });
            if (!askedFirst && f.permanent) told.push_back(question);
            choose(recon, f.permanent);
            messages->whileShown(nullptr);
            EXPECT_EQ(messages->texts(), told);
            EXPECT_FALSE(window_->isVisible());
            EXPECT_FALSE(window_->GetCancel());
            EXPECT_EQ(shared(), "Reconciled");
            if (f.permanent) {
                EXPECT_FALSE(app().gGlobalParam.ReconciliationMode);
                EXPECT_EQ(in(database()), "Reconciled");
                EXPECT_EQ(in(backup), "");
            } else {
                EXPECT_TRUE(app().gGlobalParam.ReconciliationMode);
                EXPECT_EQ(in(database()), "");
            }
            // The registered database as it was, for the next file.
            app().gGlobalParam.ReconciliationMode = false;
            gAdoUtils().CloseConn();
            if (f.permanent) std::filesystem::copy_file(backup, database(), std::filesystem::copy_options::overwrite_existing);
            gAdoUtils().ResetMDBFile(std::string());
            gAdoUtils().OpenConn();
            ASSERT_EQ(shared(), "");
        }
    }

    void lockToldOnceGivenBack(const Withheld& how);
};

TEST_F(ReconciliationScreenAsTheUser, AFileOfTheUsersOwnTheyMayNotReadIsToldSoNotAsALock) {
    toldAndGivenBack({"the user's own, no rights", user.uid, 0, toldOfTheUsers});
}

TEST_F(ReconciliationScreenAsTheUser, AFileOfRootsIsToldWithItsOwnerAndTheCommandThatGivesItBack) {
    if (!as->acting()) GTEST_SKIP() << "a file of root's the user cannot read needs the tests to run as root; they run as uid " << ::geteuid();
    toldAndGivenBack({"root's, 0600", 0, 0600, toldOfRoots});
}

// A reconciled file the user cannot read that another program holds locked: the box tells what
// keeps it from the user first; once the file is given back, the lock is told as such, and the
// program stays on its database.
void ReconciliationScreenAsTheUser::lockToldOnceGivenBack(const Withheld& how) {
    std::unique_ptr<OtherProcessLock> lock;
    as->asRoot([&] {
        Database::open(recon)->execute("PRAGMA journal_mode = DELETE");
        lock = std::make_unique<OtherProcessLock>(recon);
    });
    ASSERT_TRUE(lock->started());
    withhold(recon, how);
    EXPECT_TRUE(Utilities::IsFileInUse(recon)) << "the system lists the lock";
    messages->answer(answer::Retry);
    messages->whileShown([&](const Message& m) {
        if (m.buttons == MsgButtons::RetryCancel) giveBack(recon);
    });
    choose(recon, false);
    messages->whileShown(nullptr);
    EXPECT_EQ(messages->texts(), (std::vector<std::string>{box(recon, how),
                                                           recon + " is currently open and locked by another process. Cannot continue."}));
    EXPECT_TRUE(window_->isVisible());
    EXPECT_FALSE(app().gGlobalParam.ReconciliationMode);
    EXPECT_EQ(shared(), "");
    lock.reset();
    EXPECT_FALSE(Utilities::IsFileInUse(recon));
}

TEST_F(ReconciliationScreenAsTheUser, ALockOnAFileOfTheUsersOwnIsToldOnceTheyMayReadIt) {
    lockToldOnceGivenBack({"the user's own, no rights", user.uid, 0, toldOfTheUsers});
}

TEST_F(ReconciliationScreenAsTheUser, ALockOnAFileOfRootsIsToldOnceItIsGivenBack) {
    if (!as->acting()) GTEST_SKIP() << "a file of root's the user cannot read needs the tests to run as root; they run as uid " << ::geteuid();
    lockToldOnceGivenBack({"root's, 0600", 0, 0600, toldOfRoots});
}

TEST_F(ReconciliationScreen, TheMainWindowsCommandOpensIt) {
    installProgramWindows();
    ASSERT_TRUE(mainWindowOpeners().reconciliation);
    QString seen;
    corvanta::testing::ModalWatcher watcher([&](QWidget* w) {
        seen = w->windowTitle();
        w->findChild<QPushButton*>("cmdCancel")->click();
    });
    EXPECT_TRUE(mainWindowOpeners().reconciliation());
    EXPECT_EQ(seen, "Reconciliation");
}

}  // namespace

}  // namespace reconciliation_screen_test
