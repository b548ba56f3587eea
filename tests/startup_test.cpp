// Start-up from the single-instance guard to the logon: each failure with its message, the state
// a successful start leaves for the logon, and the logon window that ends it.
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <linux/capability.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <tuple>
#include <map>
#include <sys/wait.h>
#include <system_error>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSettings>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTimer>
#include <QtTest/QTest>

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/engine_binding.h"
#include "core/message_service.h"
#include "core/settings.h"
#include "core/settings_file.h"
#include "core/settings_lock_wait.h"
#include "core/single_instance.h"
#include "core/startup.h"
#include "core/utilities.h"
#include "dialogs/logon_dialog.h"
#include "engines/interface/database.h"
#include "support/database_dump.h"
#include "support/fork_ready.h"
#include "support/full_disk.h"
#include "support/killed_child.h"
#include "support/other_user.h"
#include "support/program_folder.h"
#include "support/temp_dir.h"

namespace startup_test {

using namespace corvanta;
namespace fs = std::filesystem;

namespace {

class StartupTest : public corvanta::testing::ProgramFolderFixture {
public:
    // Its cases run starts as the tests' other user in the program folder.
    StartupTest() : ProgramFolderFixture(corvanta::testing::TempDir::OtherUsers) {}
    void SetUp() override {
        ProgramFolderFixture::SetUp();
        mainWindow = std::make_unique<QWidget>();
        mainWindow->setWindowTitle("Corvanta - Ashgrove Elementary");
        // What the logon sees when start-up reaches it.
        setLogonDialog([this] {
            ++logons;
            if (duringLogon) duringLogon();
            basePathSetting = readSetting("BasePath");
            openedDatabase = gAdoUtils().Conn().path();
            validateId = gValidateProgID();
            calculateId = gCalculateProgID();
            if (showMainWindow) mainWindow->show();
        });
    }
    void TearDown() override {
        setLogonDialog(nullptr);
        mainWindow.reset();
        corvanta::testing::spendPendingQuit();
        ProgramFolderFixture::TearDown();
    }

    // Root starts the program with `user`'s home (sudo -E) under `home`, made the user's, where the
    // user has no settings yet. Answers the settings file; none where the start showed a box.
    std::string rootStartsWithTheHomeOf(const corvanta::testing::StepUser& user, const std::string& home) {
        if (::mkdir(home.c_str(), 0755) != 0 || ::chown(home.c_str(), user.uid, user.gid) != 0) return {};
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(home + "/.config"));
        closeDatabase();  // an earlier test's
        const StartOutcome outcome = Main();
        closeDatabase();
        if (outcome != StartOutcome::Ended || !messages->log().empty()) return {};
        return openSettings()->fileName().toStdString();
    }
    // The user's start, saving `period` at the logon as the Period menu saves it: the boxes it
    // showed (each answered `atTheBox`, `meanwhile` run while it is up), how it ended, and the
    // period in the file after it.
    std::optional<std::string> startAsTheUser(const corvanta::testing::StepUser& user, int32_t period,
                                              int atTheBox = answer::Cancel, const std::function<void()>& meanwhile = {}) {
        const std::optional<UsersStart> start = timedStartAsTheUser(user, period, atTheBox, meanwhile);
        if (!start) return std::nullopt;
        return start->told;
    }
    // The same start, `beforeTheSave` run at the logon before the period's save: what it told, the
    // texts the settings lock's wait window showed (each once), and how long the start took.
    struct UsersStart {
        std::string told, waitWindow;
        double seconds = 0;
    };
    std::optional<UsersStart> timedStartAsTheUser(const corvanta::testing::StepUser& user, int32_t period, int atTheBox,
                                                  const std::function<void()>& meanwhile,
                                                  const std::function<void()>& beforeTheSave = {}) {
        const std::optional<std::string> text = corvanta::testing::textOfStepAs(user, [&] {
            messages->clear();
            messages->answer(atTheBox);
            if (meanwhile) messages->whileShown([meanwhile](const Message&) { meanwhile(); });
            duringLogon = [period, beforeTheSave] {
                if (beforeTheSave) beforeTheSave();
                app().gPeriodSetting = std::to_string(period);
                app().gGlobalParam.ReportPeriod = period;
                SaveSettings();
            };
            // What the wait window shows, looked at while the save waits (it lets timers run).
            std::string shown;
            QTimer look;
            QObject::connect(&look, &QTimer::timeout, [this, &shown] {
                if (QWidget* window = settingsLockWaitWindow(); window && window->isVisible()) {
                    const std::string text = window->findChild<QLabel*>("lblMsg")->text().toStdString();
                    if (shown.find(text) == std::string::npos) {
                        if (shown.empty() && whenWaiting) whenWaiting();
                        shown += text + "#";
                    }
                }
            });
            look.start(5);
            const auto began = std::chrono::steady_clock::now();
            const StartOutcome outcome = Main();
            const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
            std::string told;
            for (const std::string& t : messages->texts()) told += t + "|";
            if (settingsLockWaitWindow()) shown += "(still shown after the start)";
            return told + (outcome == StartOutcome::Ended ? "ended" : "failed") + " with Period=" + readSetting("Period") +
                   "\x1f" + shown + "\x1f" + std::to_string(took);
        });
        if (!text) return std::nullopt;
        const size_t one = text->find('\x1f'), two = text->find('\x1f', one + 1);
        return UsersStart{text->substr(0, one), text->substr(one + 1, two - one - 1), std::stod(text->substr(two + 1))};
    }

    int logons = 0;
    std::string basePathSetting, openedDatabase, validateId, calculateId;
    bool showMainWindow = false;
    std::function<void()> duringLogon;  // what the user does while logged on
    std::function<void()> whenWaiting;  // run in the user's start once the lock's wait window shows
    std::unique_ptr<QWidget> mainWindow;
};

// Log on, period P-2 (the Period menu saves the settings so), Exit.
void chooseP2() {
    app().gPeriodSetting = "2";
    app().gGlobalParam.ReportPeriod = 2;
    SaveSettings();
}

const std::string kFolderMessage = "Folder(s) for Export/Import/Help - Missing\r\nCannot continue.";

// The program's database moved to a name of `length` characters in its folder, which the Database
// setting names.
std::string databaseNamed(const StartupTest& t, size_t length) {
    return t.folder() + "/Data/" + std::string(length - 3, 'Q') + ".db";
}
void moveDatabaseToNameOf(StartupTest& t, size_t length) {
    QFile::rename(QString::fromStdString(t.database()), QString::fromStdString(databaseNamed(t, length)));
    writeSetting("Database", databaseNamed(t, length));
}
const std::string kNoEngines = "No Validation Component defined in database\rNo Calculation Component defined in database\r";

TEST_F(StartupTest, EachFailedCheckShowsItsMessageAndEndsBeforeTheLogon) {
    struct Case {
        const char* name;
        std::function<void(StartupTest&)> arrange;
        std::function<std::string(const StartupTest&)> message;
        MsgIcon icon;
        bool processRecorded;  // start-up got past the folder test
    };
    const std::vector<Case> cases{
        {"Help missing", [](StartupTest& t) { t.remove("Help"); }, [](auto&) { return kFolderMessage; },
         MsgIcon::Critical, false},
        {"Import missing", [](StartupTest& t) { t.remove("Import"); }, [](auto&) { return kFolderMessage; },
         MsgIcon::Critical, false},
        {"Export is a file", [](StartupTest& t) {
             t.remove("Export");
             QFile f(QString::fromStdString(t.folder() + "/Export"));
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         },
         [](auto&) { return kFolderMessage; }, MsgIcon::Critical, false},
        {"database missing", [](StartupTest& t) { t.remove("Data/QELLEA.db"); },
         [](const StartupTest& t) {
             return "QELLEA Database is not available at\r\n" + t.database() + "\r\nCannot continue.";
         },
         MsgIcon::Critical, true},
        {"Database setting names a missing file", [](StartupTest& t) {
             writeSetting("Database", t.folder() + "/Data/Elsewhere.db");
         },
         [](const StartupTest& t) {
             return "QELLEA Database is not available at\r\n" + t.folder() + "/Data/Elsewhere.db\r\nCannot continue.";
         },
         MsgIcon::Critical, true},
        {"Database setting names a folder", [](StartupTest& t) { writeSetting("Database", t.folder() + "/Data"); },
         [](const StartupTest& t) {
             return "QELLEA Database is not available at\r\n" + t.folder() + "/Data\r\nCannot continue.";
         },
         MsgIcon::Critical, true},
        // The name is within the system's limit, the journal's or the write-ahead log's beside it not.
        {"a database name of 248 characters", [](StartupTest& t) { moveDatabaseToNameOf(t, 248); },
         [](const StartupTest& t) {
             return "QELLEA Database at\r\n" + databaseNamed(t, 248) + "\r\ncannot be written: File name too long.\r\nCannot continue.";
         },
         MsgIcon::Critical, true},
        {"a database name of 255 characters", [](StartupTest& t) { moveDatabaseToNameOf(t, 255); },
         [](const StartupTest& t) {
             return "QELLEA Database at\r\n" + databaseNamed(t, 255) + "\r\ncannot be written: File name too long.\r\nCannot continue.";
         },
         MsgIcon::Critical, true},
        {"no Annual engines while the setting says P-1", [](StartupTest& t) {
             writeSetting("Period", "1");
             t.execute("DELETE FROM ComponentConfiguration WHERE Period_ID = 3");
         },
         [](auto&) { return kNoEngines; }, MsgIcon::Exclamation, true},
        {"no P-2 engines", [](StartupTest& t) { t.execute("DELETE FROM ComponentConfiguration WHERE Period_ID = 2"); },
         [](auto&) { return kNoEngines; }, MsgIcon::Exclamation, true},
        {"engine libraries missing", [](StartupTest& t) {
             t.remove("libBrastel.so");
             t.remove("libQuillon.so");
         },
         [](auto&) { return std::string("Quillon not present\rBrastel not present\r"); }, MsgIcon::Exclamation, true},
        {"engine table missing", [](StartupTest& t) { t.execute("DROP TABLE ComponentType"); },
         [](auto&) { return std::string("Unknown Error in ComponentStatus - -2147467259"); }, MsgIcon::Exclamation,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        c.arrange(*this);
        EXPECT_EQ(Main(), StartOutcome::Failed);
        EXPECT_EQ(logons, 0);
        ASSERT_EQ(messages->texts().size(), 1u);
        EXPECT_EQ(messages->last().text, c.message(*this));
        EXPECT_EQ(messages->last().icon, c.icon);
        EXPECT_EQ(messages->last().title, "Corvanta");
        EXPECT_EQ(app().gProcessID != 0, c.processRecorded);
        EXPECT_EQ(messages->aborts(), 0);
    }
}

// File permissions bind the test as they bind a user: a root test process lays down its right to
// override them while it lives.
class PermissionsBind {
public:
    PermissionsBind() {
        syscall(SYS_capget, &header_, saved_);
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        syscall(SYS_capset, &header_, lowered);
    }
    ~PermissionsBind() { syscall(SYS_capset, &header_, saved_); }
    PermissionsBind(const PermissionsBind&) = delete;
    PermissionsBind& operator=(const PermissionsBind&) = delete;

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
};

// A database the program may only read is told at start, as a missing one is, before any logon
// could meet it: the file read-only, or its folder (where the write-ahead log goes) read-only, also
// where another connection keeps the write-ahead log and its index beside the file.
TEST_F(StartupTest, AReadOnlyDatabaseIsToldBeforeTheLogon) {
    struct Case {
        const char* name;
        QFileDevice::Permissions file, folder;
        bool logBeside = false;
    };
    const QFileDevice::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ReadUser;
    const QFileDevice::Permissions full = readOnly | QFileDevice::WriteOwner | QFileDevice::WriteUser |
                                          QFileDevice::ExeOwner | QFileDevice::ExeUser;
    const QFileDevice::Permissions folderReadOnly = readOnly | QFileDevice::ExeOwner | QFileDevice::ExeUser;
    for (const Case& c : {Case{"file read-only", readOnly, full}, Case{"folder read-only", full, folderReadOnly},
                          Case{"folder read-only, the write-ahead log beside the file", full, folderReadOnly, true}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const QString data = QString::fromStdString(folder() + "/Data");
        std::unique_ptr<corvanta::testing::SqliteFile> other;
        if (c.logBeside) {
            other = std::make_unique<corvanta::testing::SqliteFile>(database());
            other->exec("PRAGMA journal_mode = WAL; CREATE TABLE Written (A); DROP TABLE Written");
            ASSERT_TRUE(QFileInfo::exists(QString::fromStdString(database() + "-wal")));
            ASSERT_TRUE(QFileInfo::exists(QString::fromStdString(database() + "-shm")));
        }
        ASSERT_TRUE(QFile::setPermissions(QString::fromStdString(database()), c.file));
        ASSERT_TRUE(QFile::setPermissions(data, c.folder));
        StartOutcome outcome;
        {
            PermissionsBind bind;
            outcome = Main();
        }
        QFile::setPermissions(data, full);
        QFile::setPermissions(QString::fromStdString(database()), full);
        other.reset();
        EXPECT_EQ(outcome, StartOutcome::Failed);
        EXPECT_EQ(logons, 0);
        ASSERT_EQ(messages->texts().size(), 1u);
        EXPECT_EQ(messages->last().text, "QELLEA Database at\r\n" + database() +
                                             "\r\ncannot be written: the file or its folder is read-only.\r\nCannot continue.");
        EXPECT_EQ(messages->last().icon, MsgIcon::Critical);
    }
}

// The database's folder of the user's own that they may not enter (no right to search it, or to
// read it) is told first, with the command that gives them the rights, Retry and Cancel: never as
// a database that is not there. Cancel ends the start; Retry once the rights are back goes on.
TEST_F(StartupTest, ADatabaseFolderTheUserMayNotEnterIsToldWithTheCommandNotAsMissing) {
    for (const mode_t mode : {0600, 0300, 0}) {
        SCOPED_TRACE(mode);
        TearDown();
        SetUp();
        const std::string data = folder() + "/Data";
        const std::string box = "The folder of the QELLEA Database\r\n" + data + "\r\ncannot be read: " +
                                std::make_error_code(std::errc::permission_denied).message() +
                                ".\r\nGive yourself the right to read and write it, then choose Retry:\r\n  chmod u+rwx '" + data + "'";
        ASSERT_EQ(::chmod(data.c_str(), mode), 0);
        const int before = logons;
        StartOutcome cancelled, retried;
        {
            const PermissionsBind bind;
            messages->answer(answer::Cancel);
            cancelled = Main();
            messages->answer(answer::Retry).whileShown([&](const Message&) { ::chmod(data.c_str(), 0755); });
            retried = Main();
        }
        ::chmod(data.c_str(), 0755);
        EXPECT_EQ(cancelled, StartOutcome::Failed);
        EXPECT_EQ(retried, StartOutcome::Ended);
        EXPECT_EQ(messages->texts(), (std::vector<std::string>{box, box}));
        EXPECT_EQ(logons - before, 1);
    }
}

TEST_F(StartupTest, AFailedEnginePeriodLeavesNoEngineBound) {
    execute("DELETE FROM ComponentConfiguration WHERE Period_ID = 2");
    EXPECT_EQ(Main(), StartOutcome::Failed);
    EXPECT_EQ(gValidateProgID(), "");
    EXPECT_EQ(gCalculateProgID(), "");
    EXPECT_EQ(messages->texts().size(), 1u);  // period 3 is not looked at
}

TEST_F(StartupTest, ASuccessfulStartReachesTheLogonWithEverythingSetUp) {
    writeSetting("BasePath", "/somewhere/else");
    writeSetting("Period", "PY_P2");
    EXPECT_EQ(Main(), StartOutcome::Ended);  // the logon showed no main window: the program ends
    EXPECT_EQ(logons, 1);
    EXPECT_TRUE(messages->log().empty());
    EXPECT_EQ(basePathSetting, folder());  // the data folder follows the program folder
    EXPECT_EQ(app().gGlobalParam.BasePath, folder());
    EXPECT_EQ(app().gPeriodSetting, "PY_P2");
    EXPECT_EQ(app().gGlobalParam.ReportPeriod, 2);
    EXPECT_EQ(readSetting("Period"), "PY_P2");
    EXPECT_EQ(app().gProcessID, Utilities::GetProcessID());
    EXPECT_EQ(app().gVersionText, "3.17");
    EXPECT_EQ(openedDatabase, database());
    EXPECT_EQ(gConnectString(), connectStringFor(database()));
    // The engines of the Annual period stay bound, whatever period the settings chose.
    EXPECT_EQ(validateId, "Quillon.clsValidate");
    EXPECT_EQ(calculateId, "Brastel.clsCalculate");
}

// A settings file that cannot be written (its folder's name taken by a file) is told once at start,
// and the data folder is the program's all the same, not the default the empty settings would give.
TEST_F(StartupTest, ASettingsFileThatCannotBeWrittenIsToldOnceAndTheDataFolderStaysTheProgramsOwn) {
    const QString file = openSettings()->fileName();
    const QString settingsFolder = QFileInfo(file).path();
    QDir(settingsFolder).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(settingsFolder).path()));
    {
        QFile taken(settingsFolder);
        ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(Main(), StartOutcome::Ended);
    EXPECT_EQ(logons, 1);
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"The settings BasePath and Period could not be saved in " +
                                                          file.toStdString() + ": " +
                                                          std::make_error_code(std::errc::not_a_directory).message() + "."});
    EXPECT_EQ(app().gGlobalParam.BasePath, folder());
    EXPECT_EQ(app().gGlobalParam.ReportPeriod, 1);
    QFile::remove(settingsFolder);
}

// A settings file that stands but cannot be read (its owner took their own rights away) is told
// before any database is opened, with the file, the reason and the command that gives it back, on
// Retry again while it stays so; Cancel ends the start, and no other database than the one it
// names is ever opened. Mended while the box shows, Retry (Alt+R on the real box) reads it again:
// the start goes on in the database it names, after one box.
TEST_F(StartupTest, ASettingsFileThatCannotBeReadIsToldBeforeAnyDatabaseIsOpened) {
    moveDatabaseToNameOf(*this, 20);
    const std::string file = openSettings()->fileName().toStdString();
    ASSERT_EQ(::chmod(file.c_str(), 0), 0);
    const std::string box = "The settings file\r\n" + file + "\r\ncannot be read: " +
                            std::make_error_code(std::errc::permission_denied).message() +
                            ".\r\nIt names the database to work in. Give yourself the right to read and write it, then "
                            "choose Retry:\r\n  chmod u+rw '" + file + "'";
    closeDatabase();  // an earlier test's
    {
        const PermissionsBind bind;
        messages->answer(answer::Retry).answer(answer::Cancel);
        EXPECT_EQ(Main(), StartOutcome::Failed);
    }
    EXPECT_EQ(messages->texts(), (std::vector<std::string>{box, box}));
    EXPECT_EQ(logons, 0);
    EXPECT_FALSE(hasSharedConnection() && gAdoUtils().isOpen())
        << "no database opened, yet " << gAdoUtils().Conn().path() << " was";

    // The program's own box: the user gives the rights back as it says, then presses Alt+R.
    MessageService::setBackend(nullptr);
    int boxes = 0;
    bool answering = false;
    std::string shown;
    QTimer watch;  // stops with the test: nothing of it runs after
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const QPointer<QMessageBox> box(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
        if (!box || answering || !box->isVisible()) return;
        const QScopedValueRollback<bool> busy(answering, true);
        shown = box->text().toStdString();
        if (++boxes > 1) {  // shown again: Retry did not read the file again
            box->button(QMessageBox::Cancel)->click();
            return;
        }
        ::chmod(file.c_str(), 0600);
        box->activateWindow();
        if (!QTest::qWaitForWindowActive(box)) ADD_FAILURE() << "the box did not become the active window";
        QTest::keyClick(box, Qt::Key_R, Qt::AltModifier);
        if (!QTest::qWaitFor([&] { return !box || !box->isVisible(); })) {
            ADD_FAILURE() << "Alt+R took no button";
            box->button(QMessageBox::Cancel)->click();
        }
    });
    StartOutcome outcome;
    {
        const PermissionsBind bind;
        watch.start();
        outcome = Main();
        watch.stop();
    }
    MessageService::setBackend(messages.get());
    EXPECT_EQ(boxes, 1) << "the last box: " << shown;
    EXPECT_EQ(outcome, StartOutcome::Ended);
    EXPECT_EQ(logons, 1);
    EXPECT_EQ(openedDatabase, databaseNamed(*this, 20));
}

// A settings file that holds a password in plain becomes its owner's alone at start (a hard link
// of it with it: one file), and what a save stopped part way left beside it (a temporary of a
// save) goes with its copy of the password; a file of the user's that merely looks like one
// stays, and so does a hard link of the user's under an older version's second name of the file.
TEST_F(StartupTest, AStartLeavesAPlainPasswordReadableByNoOneElseAndNoCopyOfItBeside) {
    const std::string file = openSettings()->fileName().toStdString();
    const std::string text = "[Setting]\nBasePath=" + folder() + "\nPeriod=1\nFTPPassword=older-plain-pw\n";
    ASSERT_TRUE(QDir().mkpath(QFileInfo(QString::fromStdString(file)).path()));
    ASSERT_TRUE(corvanta::testing::writeText(file, text));
    ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
    ASSERT_EQ(::link(file.c_str(), (file + ".before-4242-0").c_str()), 0);
    ASSERT_TRUE(corvanta::testing::writeText(file + ".saving-corvanta-4242-ab12cd34", text));
    ASSERT_TRUE(corvanta::testing::writeText(file + ".before-notes", "mine"));
    EXPECT_EQ(Main(), StartOutcome::Ended);
    EXPECT_TRUE(messages->log().empty());
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(QDir(QFileInfo(QString::fromStdString(file)).path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{"KVR-QEL.ini", "KVR-QEL.ini.before-4242-0", "KVR-QEL.ini.before-notes"}));
    ASSERT_EQ(::stat((file + ".before-4242-0").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(readSetting("FTPPassword"), "older-plain-pw");
}

// A settings file that holds a password in plain becomes its owner's alone at start also where the
// start ends before it saves anything (the database the file names is not there).
TEST_F(StartupTest, AStartRefusedBeforeItsFirstSaveLeavesAPlainPasswordReadableByNoOneElse) {
    const std::string file = openSettings()->fileName().toStdString();
    const std::string text = "[Setting]\nBasePath=" + folder() + "\nPeriod=1\nFTPPassword=older-plain-pw\n";
    ASSERT_TRUE(QDir().mkpath(QFileInfo(QString::fromStdString(file)).path()));
    ASSERT_TRUE(corvanta::testing::writeText(file, text));
    ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
    remove("Data/QELLEA.db");
    EXPECT_EQ(Main(), StartOutcome::Failed);
    EXPECT_EQ(messages->texts(),
              std::vector<std::string>{"QELLEA Database is not available at\r\n" + database() + "\r\nCannot continue."});
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(corvanta::testing::readText(file), text) << "nothing saved";
}

// The settings kept as GNU Stow keeps dotfiles: ~/.config a link to sync/config, and the settings
// file there a link "../../dotfiles/KVR-QEL.ini", which the system follows from the folder the
// first link reached: sync/dotfiles/KVR-QEL.ini. The start reads that file (the database it
// names), a period chosen is saved there, its plain password becomes its owner's alone, both
// links stay links, and nothing is made elsewhere (no ~/dotfiles).
TEST_F(StartupTest, ASettingsFileKeptThroughRelativeLinksIsTheFileTheSystemOpens) {
    moveDatabaseToNameOf(*this, 20);
    const corvanta::testing::TempDir homes;
    const std::string home = homes.path();
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(home + "/sync/config/KVR-QEL")));
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(home + "/sync/dotfiles")));
    ASSERT_EQ(::symlink("sync/config", (home + "/.config").c_str()), 0);
    const std::string real = home + "/sync/dotfiles/KVR-QEL.ini";
    ASSERT_TRUE(corvanta::testing::writeText(real, "[Setting]\nBasePath=" + folder() + "\nPeriod=1\nDatabase=" +
                                                       databaseNamed(*this, 20) + "\nFTPPassword=older-plain-pw\n"));
    ASSERT_EQ(::chmod(real.c_str(), 0644), 0);
    const std::string link = home + "/.config/KVR-QEL/KVR-QEL.ini";
    ASSERT_EQ(::symlink("../../dotfiles/KVR-QEL.ini", link.c_str()), 0);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(home + "/.config"));
    ASSERT_EQ(openSettings()->fileName().toStdString(), link);
    duringLogon = chooseP2;
    closeDatabase();  // an earlier test's
    EXPECT_EQ(Main(), StartOutcome::Ended);
    EXPECT_TRUE(messages->log().empty()) << messages->texts().front();
    EXPECT_EQ(openedDatabase, databaseNamed(*this, 20));
    QSettings onDisk(QString::fromStdString(real), QSettings::IniFormat);
    EXPECT_EQ(onDisk.value("Setting/Period").toString(), "2");
    EXPECT_EQ(onDisk.value("Setting/Database").toString().toStdString(), databaseNamed(*this, 20));
    struct stat st {};
    ASSERT_EQ(::stat(real.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(QFileInfo(QString::fromStdString(link)).isSymLink(), true);
    EXPECT_EQ(QFile::symLinkTarget(QString::fromStdString(home + "/.config")).toStdString(), home + "/sync/config");
    const auto names = [](const std::string& folder) {
        return QDir(QString::fromStdString(folder)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    };
    EXPECT_EQ(names(home), (QStringList{".config", "sync"}));
    EXPECT_EQ(names(home + "/sync/dotfiles"), QStringList{"KVR-QEL.ini"});
    EXPECT_EQ(names(home + "/sync/config/KVR-QEL"), QStringList{"KVR-QEL.ini"});
}

// Each of `paths` (a link as itself) is the user's, with the user's group.
void expectTheUsers(const std::vector<std::string>& paths, const corvanta::testing::StepUser& user) {
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        struct stat st {};
        ASSERT_EQ(::lstat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, user.uid);
        EXPECT_EQ(st.st_gid, user.gid);
    }
}

// Another user of the system, neither root nor the tests' user: the colleague whose folder it is.
std::optional<corvanta::testing::StepUser> aColleague(const corvanta::testing::StepUser& user) {
    std::optional<corvanta::testing::StepUser> found;
    ::setpwent();
    while (const passwd* pw = ::getpwent())
        if (pw->pw_uid != 0 && pw->pw_uid != user.uid && pw->pw_gid != user.gid) {
            found = corvanta::testing::StepUser{pw->pw_uid, pw->pw_gid, pw->pw_name};
            break;
        }
    ::endpwent();
    return found;
}

// `command` as a box gives it, run by root as `colleague` would run it, in the group they share
// with `user` too (a chmod by an owner outside a folder's group would drop its set-group-ID bit).
std::string asTheColleague(const corvanta::testing::StepUser& colleague, const corvanta::testing::StepUser& user,
                           const std::string& command) {
    const group* own = ::getgrgid(colleague.gid);
    const group* shared = ::getgrgid(user.gid);
    if (!own || !shared) return "false";
    return "runuser -u " + colleague.name + " -g " + own->gr_name + " -G " + shared->gr_name + " -- " + command;
}

// Root starts the program with a user's home (sudo -E) where the user has no settings yet: the
// folders it makes (~/.config, ~/.config/KVR-QEL) and the settings file are the user's, with the
// user's group, and the user's next start saves a period. Where an older start left them root's,
// the user's start names every step that gives them back, and only those: a folder the user may
// already write in (a group's they are in) is not named, nor ~/.config, which the user need only
// search; after those, the user's start saves.
TEST_F(StartupTest, ARootStartWithAUsersHomeLeavesTheUsersSettingsTheirs) {
    if (::geteuid() != 0) GTEST_SKIP() << "starting the program as root needs root; these tests run as uid " << ::geteuid();
    const corvanta::testing::StepUser user = corvanta::testing::stepUser();
    const corvanta::testing::TempDir homes(corvanta::testing::TempDir::OtherUsers);
    const std::string home = homes.file("home"), config = home + "/.config", settings = config + "/KVR-QEL",
                      file = settings + "/KVR-QEL.ini";
    ASSERT_EQ(rootStartsWithTheHomeOf(user, home), file);
    expectTheUsers({config, settings, file}, user);
    ASSERT_TRUE(corvanta::testing::giveFolderTo(folder(), user));
    EXPECT_EQ(startAsTheUser(user, 2), "ended with Period=2");

    // As an older version left them: the folders and the file root's, the file root's alone; or
    // the settings folder root's and a group's the user is in, open to that group; or the settings
    // folder a colleague's of a group the user is in, open to that group to read (never handed to
    // the user: the colleague is asked to open it to the group).
    const std::optional<corvanta::testing::StepUser> colleague = aColleague(user);
    ASSERT_TRUE(colleague) << "the system has no user but root and " << user.name;
    const std::string chown = "sudo chown -- '" + user.name + "' '";
    const struct {
        const char* name;
        uid_t settingsOwner, settingsOwnerAfter;
        gid_t settingsGroup;
        mode_t settingsMode, settingsModeAfter;
        std::string steps;                  // what the box tells after the file's note
        std::vector<std::string> commands;  // as they are run
    } cases[] = {
        {"the folders and the file root's", 0, user.uid, 0, 0755, 0755,
         "Give it back to yourself, then choose Retry:\r\n  " + chown + settings + "' '" + file + "'",
         {chown + settings + "' '" + file + "'"}},
        {"the settings folder a group's the user is in", 0, 0, user.gid, 02775, 02775,
         "Give it back to yourself, then choose Retry:\r\n  " + chown + file + "'", {chown + file + "'"}},
        {"the settings folder a colleague's of a group the user is in", colleague->uid, colleague->uid, user.gid, 02750, 02770,
         "Give it back to yourself:\r\n  " + chown + file + "'\r\nAsk " + colleague->name + " to run:\r\n  chmod g+w '" +
             settings + "'\r\nThen choose Retry.",
         {chown + file + "'", asTheColleague(*colleague, user, "chmod g+w '" + settings + "'")}},
    };
    int period = 3;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string& made : {config, settings, file}) ASSERT_EQ(::chown(made.c_str(), 0, 0), 0);
        ASSERT_EQ(::chown(settings.c_str(), c.settingsOwner, c.settingsGroup), 0);
        ASSERT_EQ(::chmod(settings.c_str(), c.settingsMode), 0);
        ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
        EXPECT_EQ(startAsTheUser(user, period), "The settings file\r\n" + file + "\r\ncannot be read: " +
                                                    std::make_error_code(std::errc::permission_denied).message() +
                                                    "; it belongs to root.\r\nIt names the database to work in. " + c.steps +
                                                    "|failed with Period=");
        // The steps the box named, run as the user would run them (root needs no sudo).
        for (const std::string& command : c.commands)
            ASSERT_EQ(std::system(command.substr(command.rfind("sudo ", 0) == 0 ? 5 : 0).c_str()), 0) << command;
        EXPECT_EQ(startAsTheUser(user, period), "ended with Period=" + std::to_string(period));
        struct stat st {};
        ASSERT_EQ(::stat(file.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, user.uid);
        // ~/.config, which the user need only search, stays root's; the settings folder is as the
        // commands left it, with its group.
        ASSERT_EQ(::stat(config.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, 0u);
        ASSERT_EQ(::stat(settings.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, c.settingsOwnerAfter);
        EXPECT_EQ(st.st_gid, c.settingsGroup);
        EXPECT_EQ(st.st_mode & 07777, c.settingsModeAfter);
        ++period;
    }
}

// What SQLite begins a rollback journal and a write-ahead log with.
const std::string kJournalHead("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7\0\0\0\0", 12);
const std::string kWalHead("\x37\x7f\x06\x82\0\x2d\xe2\x18", 8);

// A database of the user's, with a row, at `path`; its bytes.
std::string aDatabaseWithRows(const std::string& path) {
    Database::create(path)->executeScript("CREATE TABLE Mine (A); INSERT INTO Mine VALUES ('kept')");
    return corvanta::testing::readText(path);
}

// The user's own files kept under names an earlier version's temporaries had (the head, a dash
// and a part of the user's own: eight letters or digits), in Data and in a database folder
// elsewhere, holding a database with rows, nothing, or 4,096 zero bytes, with a journal or log
// beside; the user's databases under this version's names with a word or a date where a copy's
// process number stands, each with a journal; hard links of the user's to the settings file under
// an older version's second name of it, and empty files under an older version's temporary names
// of it; the user's links under the very names a copy is written under, naming a database and an
// empty file: the program's start and a save leave them all as they were, links as links. What
// this version's copies and an earlier version's exact names left goes.
TEST_F(StartupTest, AStartRemovesNothingOfTheUsersOwn) {
    for (const bool elsewhere : {false, true}) {
        SCOPED_TRACE(elsewhere ? "the database in a folder elsewhere" : "the database in Data");
        TearDown();
        SetUp();
        const corvanta::testing::TempDir other;
        std::string registered = database();
        if (elsewhere) {
            registered = other.file("QELLEA.db");
            ASSERT_TRUE(QFile::copy(QString::fromStdString(database()), QString::fromStdString(registered)));
            writeSetting("Database", registered);
        }
        const std::string beside = fs::path(registered).parent_path().string() + "/", data = folder() + "/Data/";
        const std::string previous = beside + "QELLEAOLD.db-copying", forecast = data + "QELLEA_Forecast2004 - 05.db.tmp";
        std::map<std::string, std::string> users;  // path, bytes
        const std::string rows = aDatabaseWithRows(other.file("rows.db"));
        const std::vector<std::string> contents{rows, "", std::string(4096, '\0')};
        const std::vector<std::string> names{previous + "-20261231", previous + "-december", forecast + "-original",
                                             forecast + "-previous"};
        for (size_t i = 0; i < names.size(); ++i) {
            users[names[i]] = contents[i % contents.size()];
            users[names[i] + (i % 2 ? "-wal" : "-journal")] = i % 2 ? kWalHead : kJournalHead;
        }
        users[forecast + "-12345678"] = rows;
        // This version's names, but a word or a date where the writer's process number stands.
        for (const std::string& name : {forecast + "-corvanta-old-abcdefgh", forecast + "-corvanta-20041231-abcdefgh",
                                        previous + "-corvanta-old-december", previous + "-corvanta-20050630-00000000"}) {
            users[name] = rows;
            users[name + "-journal"] = kJournalHead;
        }
        for (const auto& [path, bytes] : users) ASSERT_TRUE(corvanta::testing::writeText(path, bytes)) << path;
        // What copies left: this version's marked temporary, an earlier version's exact name.
        const std::vector<std::string> left{forecast + "-corvanta-4242-k3k3k3k3", forecast + "-corvanta-4242-k3k3k3k3-journal",
                                            previous, previous + "-wal"};
        for (const std::string& path : left)
            ASSERT_TRUE(corvanta::testing::writeText(path, path.find("journal") != std::string::npos ? kJournalHead
                                                           : path.find("-wal") != std::string::npos  ? kWalHead
                                                                                                     : rows));
        // Links of the user's under names a copy is written under.
        const std::string linkedDatabase = other.file("linked.db"), linkedEmpty = other.file("linked-empty");
        const std::string linkedRows = aDatabaseWithRows(linkedDatabase);
        ASSERT_TRUE(corvanta::testing::writeText(linkedEmpty, ""));
        const std::vector<std::pair<std::string, std::string>> links{
            {forecast, linkedDatabase}, {forecast + "-copying", linkedEmpty}, {forecast + "-corvanta-77-abcdefgh", linkedDatabase},
            {data + "QELLEA_Forecast2003 - 04.db.tmp", linkedEmpty}};
        for (const auto& [link, target] : links) ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0) << link;
        // Beside the settings file.
        const std::string settings = openSettings()->fileName().toStdString();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(QString::fromStdString(settings)).path()));
        const std::string text = "[Setting]\nBasePath=" + folder() + "\nPeriod=1\n" +
                                 (elsewhere ? "Database=" + registered + "\n" : std::string());
        ASSERT_TRUE(corvanta::testing::writeText(settings, text));
        for (const char* name : {".before-12-31", ".before-1-1"})
            ASSERT_EQ(::link(settings.c_str(), (settings + name).c_str()), 0) << name;
        std::map<std::string, std::string> settingsUsers{{settings + ".before-12-31", text}, {settings + ".before-1-1", text}};
        for (const char* name : {".saving-backup", ".saving-2026Q4", ".saving-a1B2c3"}) settingsUsers[settings + name] = "";
        for (const auto& [path, bytes] : settingsUsers)
            if (!fs::exists(path)) ASSERT_TRUE(corvanta::testing::writeText(path, bytes)) << path;

        closeDatabase();  // an earlier case's
        duringLogon = chooseP2;
        EXPECT_EQ(Main(), StartOutcome::Ended);
        EXPECT_TRUE(messages->log().empty()) << messages->texts().front();
        EXPECT_EQ(openedDatabase, registered);
        closeDatabase();

        for (const auto& [path, bytes] : users) {
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path))) << "removed: " << path;
            EXPECT_TRUE(corvanta::testing::readText(path) == bytes) << "changed: " << path;
        }
        for (const std::string& path : left) EXPECT_FALSE(fs::exists(fs::symlink_status(path))) << "left: " << path;
        for (const auto& [link, target] : links) {
            EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link))) << "removed: " << link;
            fs::remove(link);
        }
        EXPECT_TRUE(corvanta::testing::readText(linkedDatabase) == linkedRows);
        EXPECT_EQ(corvanta::testing::readText(linkedEmpty), "");
        // The save of the period replaced the settings file: each hard link alone holds it as it was.
        EXPECT_EQ(readSetting("Period"), "2");
        for (const auto& [path, bytes] : settingsUsers) {
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path))) << "removed: " << path;
            EXPECT_EQ(corvanta::testing::readText(path), bytes) << path;
        }
    }
}

// Root starts the program with a user's home (sudo -E) and is killed in a save of the settings:
// the lock and the temporary it left are the user's from the first, so that the user's next start
// takes them back and saves, untold. Root's lock of a process that has ended, as an older version
// left it, is taken over as well: the user's folder lets the user remove it, whoever owns it.
TEST_F(StartupTest, ARootSaveKilledInAUsersHomeKeepsNoneOfTheUsersSavesFromTheFile) {
    if (::geteuid() != 0) GTEST_SKIP() << "starting the program as root needs root; these tests run as uid " << ::geteuid();
    const corvanta::testing::StepUser user = corvanta::testing::stepUser();
    const corvanta::testing::TempDir homes(corvanta::testing::TempDir::OtherUsers);
    const std::string home = homes.file("home"), config = home + "/.config", file = config + "/KVR-QEL/KVR-QEL.ini",
                      lock = file + ".lock";
    ASSERT_EQ(rootStartsWithTheHomeOf(user, home), file);
    // Root's save of the period, killed as it reads back what it wrote.
    ASSERT_TRUE(corvanta::testing::killedWhereItStops([] {
        settingsReadBackPause = corvanta::testing::stopHere;
        writeSetting("Period", "2");
    }));
    std::vector<std::string> leftBehind;
    for (const QString& n : QDir(QString::fromStdString(config + "/KVR-QEL")).entryList(QDir::Files | QDir::Hidden))
        if (n != "KVR-QEL.ini") leftBehind.push_back(config + "/KVR-QEL/" + n.toStdString());
    ASSERT_EQ(leftBehind.size(), 2u) << "the lock and the temporary: " << ::testing::PrintToString(leftBehind);
    expectTheUsers(leftBehind, user);
    ASSERT_TRUE(corvanta::testing::giveFolderTo(folder(), user));
    EXPECT_EQ(startAsTheUser(user, 3), "ended with Period=3");
    for (const std::string& made : leftBehind) EXPECT_FALSE(fs::exists(fs::symlink_status(made))) << "left: " << made;

    // As an older version left it: root's lock of a process that has ended.
    pid_t ended = ::fork();
    if (ended == 0) ::_exit(0);
    ASSERT_GT(ended, 0);
    ::waitpid(ended, nullptr, 0);
    ASSERT_TRUE(corvanta::testing::writeText(lock, std::to_string(ended) + "\nCorvanta\n" +
                                                       QSysInfo::machineHostName().toStdString() + "\n"));
    ASSERT_EQ(::chown(lock.c_str(), 0, 0), 0);
    ASSERT_EQ(::chmod(lock.c_str(), 0644), 0);
    EXPECT_EQ(startAsTheUser(user, 4), "ended with Period=4");
    EXPECT_FALSE(fs::exists(fs::symlink_status(lock)));
}

// A file system mounted for a test on the folder `at` (a tmpfs, or a file system in an image file
// through a loop device), unmounted when it goes. Mounting needs root.
class MountedForTheTest {
public:
    MountedForTheTest(const std::string& at, const std::string& command) : at_(at) {
        if (::mkdir(at.c_str(), 0755) != 0) return;
        mounted_ = std::system((command + " '" + at + "' 2>&1").c_str()) == 0;
    }
    ~MountedForTheTest() {
        if (mounted_) ::umount2(at_.c_str(), 0);
    }
    MountedForTheTest(const MountedForTheTest&) = delete;
    MountedForTheTest& operator=(const MountedForTheTest&) = delete;
    bool mounted() const { return mounted_; }

private:
    std::string at_;
    bool mounted_ = false;
};

// A process of root's beside the user's start (which runs in a child of its own as the user):
// while a box of that start is up, the start asks it to run the command the box names, as the user
// would run it with sudo, and waits until it has.
class RootAtHand {
public:
    RootAtHand() {
        if (::pipe(ask_) != 0 || ::pipe(done_) != 0) return;
        corvanta::testing::readyToFork();
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ask_[1]);
            ::close(done_[0]);
            std::string command;
            for (char c = 0; ::read(ask_[0], &c, 1) == 1;) {
                if (c != '\n') {
                    command += c;
                    continue;
                }
                const char ran = std::system(command.c_str()) == 0 ? 'y' : 'n';
                command.clear();
                if (::write(done_[1], &ran, 1) != 1) break;
            }
            ::_exit(0);
        }
        ::close(ask_[0]);
        ::close(done_[1]);
    }
    ~RootAtHand() {
        ::close(ask_[1]);
        ::close(done_[0]);
        if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
    }
    RootAtHand(const RootAtHand&) = delete;
    RootAtHand& operator=(const RootAtHand&) = delete;
    // The command a box names (its "sudo " left out: root needs none), run by root; whether it ran.
    bool run(std::string command) const {
        if (command.rfind("sudo ", 0) == 0) command.erase(0, 5);
        command += '\n';
        if (::write(ask_[1], command.data(), command.size()) != static_cast<ssize_t>(command.size())) return false;
        char ran = 0;
        return ::read(done_[0], &ran, 1) == 1 && ran == 'y';
    }

private:
    int ask_[2]{-1, -1}, done_[2]{-1, -1};
    pid_t pid_ = -1;
};

// The commands a box names, run by `root` while the box is up (what a start's `meanwhile` does).
std::function<void()> runByRoot(const RootAtHand& root, const std::vector<std::string>& commands) {
    return [&root, commands] {
        for (const std::string& command : commands)
            if (!root.run(command)) std::printf("[ root ] could not run: %s\n", command.c_str());
    };
}

// Root's run of the program killed part way in the database, as an older version's run left it:
// in rollback-journal mode in the middle of a write larger than its cache, which it has begun to
// write into the database (the journal beside it, hot: the database is whole again only once the
// journal is rolled back), or in write-ahead-log mode after a write it committed (the log, with
// that write, and the log's index beside it).
void rootKilledWriting(const std::string& database, bool writeAheadLog) {
    ASSERT_TRUE(corvanta::testing::killedWhereItStops([&] {
        sqlite3* db = nullptr;
        if (sqlite3_open(database.c_str(), &db) != SQLITE_OK) ::_exit(1);
        const char* const work = writeAheadLog
                                     ? "PRAGMA journal_mode = WAL; CREATE TABLE RootsWrite (A); INSERT INTO RootsWrite VALUES ('kept')"
                                     : "PRAGMA journal_mode = DELETE; PRAGMA cache_size = 10; BEGIN; CREATE TABLE RootsWrite (A);"
                                       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
                                       "INSERT INTO RootsWrite SELECT randomblob(1000) FROM n";
        if (sqlite3_exec(db, work, nullptr, nullptr, nullptr) != SQLITE_OK) ::_exit(1);
        // The journal's head is written (it begins with its magic number) once its pages are synced.
        if (!writeAheadLog) {
            char head = 0;
            const int fd = ::open((database + "-journal").c_str(), O_RDONLY);
            if (fd < 0 || ::read(fd, &head, 1) != 1 || head == 0) ::_exit(1);
        }
        corvanta::testing::stopHere();
    }));
}

// The user's database, or what SQLite keeps beside it, root's (root's run saved it for the user,
// or left its journal or log, and only the database was given back), 0644 or 0600; the folder it
// lies in root's, also one the user may not enter; a database of root's in a folder shared with
// others (open to all with the sticky bit, or a group's the user is in) or on a file system
// mounted read-only: the user's start tells it with its owner and the command that gives the user
// only what they need (the file with its group kept; a folder they may not write and search),
// Retry and Cancel; on a read-only mount, no command. Cancel ends the start; Retry after root has
// run that command goes on, with what root's committed write holds kept, and the shared folders
// as they were. What is the user's own and read-only to them (the database, its folder, a journal
// or log) is told as read-only by its own name, and the start ends; the user's own database they
// may not even read is told with the command that gives them the rights.
TEST_F(StartupTest, ADatabaseOrItsJournalOrLogOfRootsIsToldWithItsOwnerAndGoesOnOnceGivenBack) {
    if (::geteuid() != 0) GTEST_SKIP() << "a database of root's needs root; these tests run as uid " << ::geteuid();
    const corvanta::testing::StepUser user = corvanta::testing::stepUser();
    const corvanta::testing::TempDir homes(corvanta::testing::TempDir::OtherUsers);
    ASSERT_FALSE(rootStartsWithTheHomeOf(user, homes.file("home")).empty());
    ASSERT_TRUE(corvanta::testing::giveFolderTo(folder(), user));
    const std::string data = folder() + "/Data", db = database();
    const std::string denied = std::make_error_code(std::errc::permission_denied).message();
    const std::string keep = "Never remove it: it may hold changes the database does not have yet. ";
    const std::string readOnly = "QELLEA Database at\r\n" + db + "\r\ncannot be written: the file or its folder is read-only.\r\nCannot continue.";
    const std::string me = "'" + user.name + "'";
    const std::string giveBack = ".\r\nGive it back to yourself, then choose Retry:\r\n  sudo chown -- " + me + " '";
    // Folders shared with others, root's: open to all with the sticky bit (as /tmp), and a group's
    // that the user is in (new files take its group); and a folder of the user's that a read-only
    // bind mount shows. Each holds a copy of the user's database.
    const std::string sticky = homes.file("sticky"), group = homes.file("group"), mine = homes.file("mine"),
                      readOnlyMount = homes.file("read-only");
    for (const auto& [at, uid, gid, mode] : {std::tuple{sticky, uid_t{0}, gid_t{0}, mode_t{01777}},
                                             std::tuple{group, uid_t{0}, user.gid, mode_t{02775}},
                                             std::tuple{mine, user.uid, user.gid, mode_t{0755}}}) {
        ASSERT_EQ(::mkdir(at.c_str(), 0700), 0);
        ASSERT_EQ(::chown(at.c_str(), uid, gid), 0);
        ASSERT_EQ(::chmod(at.c_str(), mode), 0);
        fs::copy_file(db, at + "/QELLEA.db");
    }
    const MountedForTheTest bound(readOnlyMount, "mount --bind '" + mine + "'");
    ASSERT_TRUE(bound.mounted()) << "a bind mount could not be made";
    const std::string remountReadOnly = "mount -o remount,bind,ro '" + readOnlyMount + "'";
    enum class Left { Nothing, Journal, Log };
    const struct Case {
        const char* name;
        Left left;
        std::string path;  // what is withheld
        uid_t owner;
        gid_t group;
        mode_t mode;
        std::string box;                    // what the start tells, Cancel chosen
        std::vector<std::string> commands;  // what gives it back: run by root while the box is up, then Retry
        bool toldReadOnly = false;          // the start ends at the box; the commands mend it after
        std::string database = {};          // the Database setting, where not the program's own
        std::string before = {};            // run before the start
    } cases[] = {
        {"the database root's, 0644", Left::Nothing, db, 0, 0, 0644,
         "QELLEA Database at\r\n" + db + "\r\ncannot be written: " + denied + "; it belongs to root" + giveBack + db + "'",
         {"sudo chown -- " + me + " '" + db + "'"}},
        {"the database root's, 0600", Left::Nothing, db, 0, 0, 0600,
         "QELLEA Database at\r\n" + db + "\r\ncannot be read: " + denied + "; it belongs to root" + giveBack + db + "'",
         {"sudo chown -- " + me + " '" + db + "'"}},
        {"its folder root's, 0755", Left::Nothing, data, 0, 0, 0755,
         "The folder of the QELLEA Database\r\n" + data + "\r\ncannot be written: " + denied + "; it belongs to root" + giveBack + data + "'",
         {"sudo chown -- " + me + " '" + data + "'"}},
        {"its folder root's, 0700", Left::Nothing, data, 0, 0, 0700,
         "The folder of the QELLEA Database\r\n" + data + "\r\ncannot be read: " + denied + "; it belongs to root" + giveBack + data + "'",
         {"sudo chown -- " + me + " '" + data + "'"}},
        {"its folder root's, 0600", Left::Nothing, data, 0, 0, 0600,
         "The folder of the QELLEA Database\r\n" + data + "\r\ncannot be read: " + denied + "; it belongs to root" + giveBack + data +
             "'\r\n  chmod u+rwx '" + data + "'",
         {"sudo chown -- " + me + " '" + data + "'", "chmod u+rwx '" + data + "'"}},
        {"its folder root's, 0644", Left::Nothing, data, 0, 0, 0644,
         "The folder of the QELLEA Database\r\n" + data + "\r\ncannot be read: " + denied + "; it belongs to root" + giveBack + data +
             "'\r\n  chmod u+rwx '" + data + "'",
         {"sudo chown -- " + me + " '" + data + "'", "chmod u+rwx '" + data + "'"}},
        {"root's database in a sticky folder open to all", Left::Nothing, sticky + "/QELLEA.db", 0, 0, 0600,
         "QELLEA Database at\r\n" + sticky + "/QELLEA.db\r\ncannot be read: " + denied + "; it belongs to root" + giveBack + sticky + "/QELLEA.db'",
         {"sudo chown -- " + me + " '" + sticky + "/QELLEA.db'"}, false, sticky + "/QELLEA.db"},
        {"root's database in a group folder the user may write", Left::Nothing, group + "/QELLEA.db", 0, user.gid, 0644,
         "QELLEA Database at\r\n" + group + "/QELLEA.db\r\ncannot be written: " + denied + "; it belongs to root" + giveBack + group + "/QELLEA.db'",
         {"sudo chown -- " + me + " '" + group + "/QELLEA.db'"}, false, group + "/QELLEA.db"},
        {"root's database on a file system mounted read-only", Left::Nothing, mine + "/QELLEA.db", 0, 0, 0600,
         "QELLEA Database at\r\n" + readOnlyMount + "/QELLEA.db\r\ncannot be read: " + denied +
             "; it belongs to root and lies on a file system mounted read-only.\r\nOnce it can be read, choose Retry.",
         {"mount -o remount,bind,rw '" + readOnlyMount + "'", "chown " + me + " '" + mine + "/QELLEA.db'"}, false,
         readOnlyMount + "/QELLEA.db", remountReadOnly},
        {"the journal root's, 0644", Left::Journal, db + "-journal", 0, 0, 0644,
         "The rollback journal of the QELLEA Database\r\n" + db + "-journal\r\ncannot be written: " + denied + "; it belongs to root.\r\n" + keep +
             "Give it back to yourself, then choose Retry:\r\n  sudo chown -- " + me + " '" + db + "-journal'",
         {"sudo chown -- " + me + " '" + db + "-journal'"}},
        {"the journal root's, 0600", Left::Journal, db + "-journal", 0, 0, 0600,
         "The rollback journal of the QELLEA Database\r\n" + db + "-journal\r\ncannot be read: " + denied + "; it belongs to root.\r\n" + keep +
             "Give it back to yourself, then choose Retry:\r\n  sudo chown -- " + me + " '" + db + "-journal'",
         {"sudo chown -- " + me + " '" + db + "-journal'"}},
        {"the log root's, 0644", Left::Log, db + "-wal", 0, 0, 0644,
         "The write-ahead log of the QELLEA Database\r\n" + db + "-wal\r\ncannot be written: " + denied + "; it belongs to root.\r\n" + keep +
             "Give it back to yourself, then choose Retry:\r\n  sudo chown -- " + me + " '" + db + "-wal'",
         {"sudo chown -- " + me + " '" + db + "-wal'"}},
        {"the log root's, 0600", Left::Log, db + "-wal", 0, 0, 0600,
         "The write-ahead log of the QELLEA Database\r\n" + db + "-wal\r\ncannot be read: " + denied + "; it belongs to root.\r\n" + keep +
             "Give it back to yourself, then choose Retry:\r\n  sudo chown -- " + me + " '" + db + "-wal'",
         {"sudo chown -- " + me + " '" + db + "-wal'"}},
        {"the log's index root's, 0644", Left::Log, db + "-shm", 0, 0, 0644,
         "The write-ahead log index of the QELLEA Database\r\n" + db + "-shm\r\ncannot be written: " + denied + "; it belongs to root" + giveBack + db + "-shm'",
         {"sudo chown -- " + me + " '" + db + "-shm'"}},
        {"the log's index root's, 0600", Left::Log, db + "-shm", 0, 0, 0600,
         "The write-ahead log index of the QELLEA Database\r\n" + db + "-shm\r\ncannot be read: " + denied + "; it belongs to root" + giveBack + db + "-shm'",
         {"sudo chown -- " + me + " '" + db + "-shm'"}},
        {"the user's own database, no rights", Left::Nothing, db, user.uid, user.gid, 0,
         "QELLEA Database at\r\n" + db + "\r\ncannot be read: " + denied + ".\r\nGive yourself the right to read and write it, then choose Retry:\r\n  chmod u+rw '" + db + "'",
         {"chmod u+rw '" + db + "'"}},
        {"the user's own database, read-only to them", Left::Nothing, db, user.uid, user.gid, 0444, readOnly, {"chmod u+w '" + db + "'"}, true},
        {"the user's own folder, read-only to them", Left::Nothing, data, user.uid, user.gid, 0555, readOnly, {"chmod u+w '" + data + "'"}, true},
        {"the user's own journal, read-only to them", Left::Journal, db + "-journal", user.uid, user.gid, 0444,
         "The rollback journal of the QELLEA Database\r\n" + db + "-journal\r\ncannot be written: the file is read-only.\r\n" + keep + "Cannot continue.",
         {"chmod u+w '" + db + "-journal'"}, true},
        {"the user's own log, read-only to them", Left::Log, db + "-wal", user.uid, user.gid, 0444,
         "The write-ahead log of the QELLEA Database\r\n" + db + "-wal\r\ncannot be written: the file is read-only.\r\n" + keep + "Cannot continue.",
         {"chmod u+w '" + db + "-wal'"}, true},
    };
    int period = 1;
    ASSERT_EQ(startAsTheUser(user, period), "ended with Period=1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeSetting("Database", c.database.empty() ? db : c.database);
        if (c.left != Left::Nothing) ASSERT_NO_FATAL_FAILURE(rootKilledWriting(db, c.left == Left::Log));
        // What root's run left beside the database is the user's (SQLite gives it the database's
        // owner), save the file withheld.
        for (const char* side : {"-journal", "-wal", "-shm"})
            if (fs::exists(db + side)) ASSERT_EQ(::chown((db + side).c_str(), user.uid, user.gid), 0);
        ASSERT_EQ(::chown(c.path.c_str(), c.owner, c.group), 0);
        ASSERT_EQ(::chmod(c.path.c_str(), c.mode), 0);
        if (!c.before.empty()) ASSERT_EQ(std::system(c.before.c_str()), 0) << c.before;
        const std::string ended = "failed with Period=" + std::to_string(period);
        EXPECT_EQ(startAsTheUser(user, period + 1, answer::Cancel), c.box + "|" + ended);
        if (c.toldReadOnly) {
            for (const std::string& command : c.commands) EXPECT_EQ(std::system(command.c_str()), 0) << command;
        } else {
            // The commands the box names, run by root while the box is up; Retry goes on.
            const RootAtHand root;
            ++period;
            EXPECT_EQ(startAsTheUser(user, period, answer::Retry, runByRoot(root, c.commands)),
                      c.box + "|ended with Period=" + std::to_string(period));
        }
        // The user's now, where SQLite has not taken a journal or log back and removed it; a
        // database or folder with the group it had (the program gives what SQLite keeps beside a
        // database the database's owner and group).
        struct stat st {};
        if (::stat(c.path.c_str(), &st) == 0) {
            EXPECT_EQ(st.st_uid, user.uid);
            if (c.left == Left::Nothing) EXPECT_EQ(st.st_gid, c.group);
        } else {
            EXPECT_NE(c.left, Left::Nothing) << "gone: " << c.path;
        }
        // Root's committed write is kept; its write that did not commit is rolled back.
        if (c.left != Left::Nothing) {
            const auto rows = Database::open(db)->scalar("SELECT count(*) FROM sqlite_master WHERE name = 'RootsWrite'");
            EXPECT_EQ(rows.longValue(), c.left == Left::Log ? 1 : 0);
            Database::open(db)->executeScript("DROP TABLE IF EXISTS RootsWrite");
        }
    }
    // The shared folders as they were: root's, with their groups and rights.
    for (const auto& [at, gid, mode] : {std::tuple{sticky, gid_t{0}, mode_t{01777}}, std::tuple{group, user.gid, mode_t{02775}}}) {
        struct stat st {};
        ASSERT_EQ(::stat(at.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, 0u) << at;
        EXPECT_EQ(st.st_gid, gid) << at;
        EXPECT_EQ(st.st_mode & 07777, mode) << at;
    }
    writeSetting("Database", db);
    ++period;
    EXPECT_EQ(startAsTheUser(user, period), "ended with Period=" + std::to_string(period));

    // The program's own box in the user's start, the database root's again: what it shows, and
    // Alt+R once root has run the command it names; the start goes on to the logon.
    ASSERT_EQ(::chown(db.c_str(), 0, 0), 0);
    ASSERT_EQ(::chmod(db.c_str(), 0600), 0);
    const std::string command = "sudo chown -- '" + user.name + "' '" + db + "'";
    const RootAtHand root;
    const std::optional<std::string> seen = corvanta::testing::textOfStepAs(user, [&] {
        MessageService::setBackend(nullptr);
        std::string shown;
        bool answering = false;
        QTimer watch;
        watch.setInterval(10);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            const QPointer<QMessageBox> box(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
            if (!box || answering || !box->isVisible()) return;
            const QScopedValueRollback<bool> busy(answering, true);
            shown += box->text().toStdString() + "|";
            if (std::count(shown.begin(), shown.end(), '|') > 1 || !box->button(QMessageBox::Retry) || !root.run(command)) {
                if (QAbstractButton* cancel = box->button(QMessageBox::Cancel)) cancel->click();
                else box->close();
                return;
            }
            box->activateWindow();
            if (!QTest::qWaitForWindowActive(box)) shown += "(the box did not become the active window)";
            QTest::keyClick(box, Qt::Key_R, Qt::AltModifier);
            if (!QTest::qWaitFor([&] { return !box || !box->isVisible(); })) {
                shown += "(Alt+R took no button)";
                box->button(QMessageBox::Cancel)->click();
            }
        });
        const int before = logons;
        watch.start();
        const StartOutcome outcome = Main();
        watch.stop();
        return shown + (outcome == StartOutcome::Ended ? "ended" : "failed") + " after " + std::to_string(logons - before) + " logon";
    });
    EXPECT_EQ(seen, "QELLEA Database at\n" + db + "\ncannot be read: " + denied +
                        "; it belongs to root.\nGive it back to yourself, then choose Retry:\n  " + command + "|ended after 1 logon");
}

// The user's database in folders shared with others, as an office keeps them, met by the user's
// start: a share open to all with the sticky bit (as /tmp), root's folders in it (one holding a
// file of root's), a colleague's folder of a group the user is in. The box names only what the
// user needs: the database's own folder where they may not write in and search it, a folder above
// only where they may not search it. Root's is given back to the user (`chown --`, the user's
// name after it too), or, where the user need only pass through it, opened to search alone; a
// colleague's is never handed to the user: the box names the colleague and what they would run
// where the user is in the folder's group, else says to ask them. The commands run as the box
// gives them (root's without its sudo, as root; the colleague's as the colleague), while the box
// is up, and Retry goes on; nothing else changes: the share, root's folders and file, a
// colleague's folder still theirs.
TEST_F(StartupTest, ADatabaseInSharedFoldersIsToldWithTheLeastCommandAndWhoseEachFolderIs) {
    if (::geteuid() != 0) GTEST_SKIP() << "folders of root's and of a colleague's need root; these tests run as uid " << ::geteuid();
    const corvanta::testing::StepUser user = corvanta::testing::stepUser();
    const std::optional<corvanta::testing::StepUser> colleague = aColleague(user);
    ASSERT_TRUE(colleague) << "the system has no user but root and " << user.name;
    const corvanta::testing::TempDir homes(corvanta::testing::TempDir::OtherUsers);
    ASSERT_FALSE(rootStartsWithTheHomeOf(user, homes.file("home")).empty());
    ASSERT_TRUE(corvanta::testing::giveFolderTo(folder(), user));
    const std::string share = homes.file("share");
    ASSERT_EQ(::mkdir(share.c_str(), 0700), 0);
    ASSERT_EQ(::chmod(share.c_str(), 01777), 0);
    const std::string denied = std::make_error_code(std::errc::permission_denied).message();
    const std::string me = "'" + user.name + "'", they = colleague->name;
    // A name made for the case: its owner, group and mode, and what they are once the commands ran.
    struct Made {
        std::string path;
        uid_t uid;
        gid_t gid;
        mode_t mode;
        bool folder = true;
        std::optional<uid_t> uidAfter = {};
        std::optional<mode_t> modeAfter = {};
    };
    const std::string finance = share + "/finance", group = finance + "/group", prog = share + "/prog", data = prog + "/Data",
                      closed = share + "/closed", team = share + "/team", theirs = share + "/theirs", dept = share + "/dept";
    const struct Case {
        const char* name;
        std::vector<Made> made;  // the database's folder last
        uid_t dbOwner;
        gid_t dbGroup;
        mode_t dbMode;
        std::string box;
        std::vector<std::string> commands;  // run while the box is up, then Retry; none: Cancel
    } cases[] = {
        {"a colleague's group folder of the user's group in root's folder",
         {{finance, 0, 0, 0755}, {finance + "/budget.txt", 0, 0, 0644, false}, {group, colleague->uid, user.gid, 02750, true, {}, 02770}},
         colleague->uid, user.gid, 0660,
         "The folder of the QELLEA Database\r\n" + group + "\r\ncannot be written: " + denied + "; it belongs to " + they +
             ".\r\nAsk " + they + " to run, then choose Retry:\r\n  chmod g+w '" + group + "'",
         {asTheColleague(*colleague, user, "chmod g+w '" + group + "'")}},
        {"root's 0700 folder in root's folder",
         {{prog, 0, 0, 0755}, {prog + "/budget.txt", 0, 0, 0644, false}, {data, 0, 0, 0700, true, user.uid}},
         user.uid, user.gid, 0600,
         "The folder of the QELLEA Database\r\n" + data + "\r\ncannot be read: " + denied + "; it belongs to root.\r\n"
             "Give it back to yourself, then choose Retry:\r\n  sudo chown -- " + me + " '" + data + "'",
         {"sudo chown -- " + me + " '" + data + "'"}},
        {"the user's folder in root's folder the user may not search",
         {{closed, 0, 0, 0700, true, {}, 0701}, {closed + "/budget.txt", 0, 0, 0600, false}, {closed + "/Data", user.uid, user.gid, 0755}},
         user.uid, user.gid, 0600,
         "The folder of the QELLEA Database\r\n" + closed + "/Data\r\ncannot be read: " + denied +
             ".\r\nLet yourself search the folders it lies in, then choose Retry:\r\n  sudo chmod o+x '" + closed + "'",
         {"sudo chmod o+x '" + closed + "'"}},
        {"the user's folder in root's folder of the user's group they may not search",
         {{team, 0, user.gid, 0740, true, {}, 0750}, {team + "/Data", user.uid, user.gid, 0755}},
         user.uid, user.gid, 0600,
         "The folder of the QELLEA Database\r\n" + team + "/Data\r\ncannot be read: " + denied +
             ".\r\nLet yourself search the folders it lies in, then choose Retry:\r\n  sudo chmod g+x '" + team + "'",
         {"sudo chmod g+x '" + team + "'"}},
        {"the user's folder in a colleague's folder of the user's group they may not search",
         {{dept, colleague->uid, user.gid, 02740, true, {}, 02750}, {dept + "/Data", user.uid, user.gid, 0755}},
         user.uid, user.gid, 0600,
         "The folder of the QELLEA Database\r\n" + dept + "/Data\r\ncannot be read: " + denied + ".\r\nAsk " + they +
             " to run, then choose Retry:\r\n  chmod g+x '" + dept + "'",
         {asTheColleague(*colleague, user, "chmod g+x '" + dept + "'")}},
        {"a colleague's database of the user's group in the user's folder",
         {{share + "/mine", user.uid, user.gid, 0755}},
         colleague->uid, user.gid, 0640,
         "QELLEA Database at\r\n" + share + "/mine/QELLEA.db\r\ncannot be written: " + denied + "; it belongs to " + they +
             ".\r\nAsk " + they + " to run, then choose Retry:\r\n  chmod g+w '" + share + "/mine/QELLEA.db'",
         {asTheColleague(*colleague, user, "chmod g+w '" + share + "/mine/QELLEA.db'")}},
        {"a colleague's folder of their own group",
         {{theirs, colleague->uid, colleague->gid, 0755}},
         user.uid, user.gid, 0600,
         "The folder of the QELLEA Database\r\n" + theirs + "\r\ncannot be written: " + denied + "; it belongs to " + they +
             ".\r\nAsk " + they + " to let you write in " + theirs + ", then choose Retry.",
         {}},
    };
    int period = 1;
    ASSERT_EQ(startAsTheUser(user, period), "ended with Period=1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Made& m : c.made) {
            if (m.folder) ASSERT_EQ(::mkdir(m.path.c_str(), 0700), 0) << m.path;
            else std::ofstream(m.path) << "root's own";
            ASSERT_EQ(::chown(m.path.c_str(), m.uid, m.gid), 0);
            ASSERT_EQ(::chmod(m.path.c_str(), m.mode), 0);
        }
        const std::string db = c.made.back().path + "/QELLEA.db";
        fs::copy_file(database(), db);
        ASSERT_EQ(::chown(db.c_str(), c.dbOwner, c.dbGroup), 0);
        ASSERT_EQ(::chmod(db.c_str(), c.dbMode), 0);
        writeSetting("Database", db);
        if (c.commands.empty()) {
            EXPECT_EQ(startAsTheUser(user, period + 1), c.box + "|failed with Period=" + std::to_string(period));
        } else {
            const RootAtHand root;
            ++period;
            EXPECT_EQ(startAsTheUser(user, period, answer::Retry, runByRoot(root, c.commands)),
                      c.box + "|ended with Period=" + std::to_string(period));
        }
        // Each name as it was, or as the commands meant it to be; root's file as root left it.
        for (const Made& m : c.made) {
            SCOPED_TRACE(m.path);
            struct stat st {};
            ASSERT_EQ(::stat(m.path.c_str(), &st), 0);
            EXPECT_EQ(st.st_uid, m.uidAfter.value_or(m.uid));
            EXPECT_EQ(st.st_gid, m.gid);
            EXPECT_EQ(st.st_mode & 07777, m.modeAfter.value_or(m.mode));
            if (!m.folder) EXPECT_EQ(corvanta::testing::readText(m.path), "root's own");
        }
        struct stat st {};
        ASSERT_EQ(::stat(db.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, c.dbOwner);
        EXPECT_EQ(st.st_gid, c.dbGroup);
    }
    struct stat st {};
    ASSERT_EQ(::stat(share.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 0u);
    EXPECT_EQ(st.st_mode & 07777, 01777u);
}

// What Qt records in its lock: the process, the program, the host, the machine and the boot.
std::string qtLockRecord(long pid, const std::string& host, const std::string& boot) {
    return std::to_string(pid) + "\nCorvanta\n" + host + "\n" + QSysInfo::machineUniqueId().toStdString() + "\n" + boot + "\n";
}
std::string thisHost() { return QSysInfo::machineHostName().toStdString(); }
std::string thisBoot() { return QSysInfo::bootUniqueId().toStdString(); }
// The number of a process that has ended.
pid_t anEndedProcess() {
    const pid_t ended = ::fork();
    if (ended == 0) ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    return ended;
}

// A lock the settings file's writers' lock is met as: what it holds and its rights.
struct LeftLockCase {
    const char* name;
    std::string text;
    mode_t mode;
};
// Locks no process holds, whatever they record: the program's own start and save ask the system.
std::vector<LeftLockCase> locksNoProcessHolds() {
    return {
        {"an ended process's", qtLockRecord(anEndedProcess(), thisHost(), thisBoot()), 0644},
        {"an ended process's, made under umask 077", qtLockRecord(anEndedProcess(), thisHost(), thisBoot()), 0600},
        // After a reboot its number names another program: the system's first process here.
        {"one whose process number another program now has", qtLockRecord(1, thisHost(), "an-earlier-boot"), 0644},
        {"another host's", qtLockRecord(anEndedProcess(), "another-host.example", "its-boot"), 0644},
        {"an earlier boot's", qtLockRecord(::getpid(), thisHost(), "an-earlier-boot"), 0644},
        {"garbage", std::string("\x7f" "ELF\0\1garbage", 13), 0644},
    };
}

// Makes the lock `path` as `c` has it, `uid`'s.
void plantLock(const std::string& path, const LeftLockCase& c, uid_t uid, gid_t gid) {
    ASSERT_TRUE(corvanta::testing::writeText(path, c.text)) << path;
    ASSERT_EQ(::chown(path.c_str(), uid, gid), 0);
    ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
}

// Each lock no process holds in the user's own settings folder is taken over at once, at the start
// and at a save, untold, and the save kept, whoever owns it: the user's own, and root's (an older
// version's root save killed in the user's home left it, open to all or made under umask 077),
// which the folder lets the user remove though the user may not write it. Among them the empty lock
// a kill leaves between Qt's making it and writing its record (which Qt itself takes over only
// once it is 30 s old).
TEST_F(StartupTest, ALockNoProcessHoldsInTheUsersFolderIsTakenOverAtOnceWhoeverOwnsIt) {
    const corvanta::testing::StepUser user = corvanta::testing::stepUser();
    const corvanta::testing::TempDir homes(corvanta::testing::TempDir::OtherUsers);
    const std::string home = homes.file("home"), file = home + "/.config/KVR-QEL/KVR-QEL.ini", lock = file + ".lock",
                      planted = file + ".planted";
    ASSERT_EQ(rootStartsWithTheHomeOf(user, home), file);
    ASSERT_TRUE(corvanta::testing::giveFolderTo(folder(), user));
    struct Owner {
        const char* name;
        uid_t uid;
        gid_t gid;
    };
    std::vector<Owner> owners{{"the user's own", user.uid, user.gid}};
    if (::geteuid() == 0) owners.push_back({"root's", 0, 0});
    // A program of the owner's killed between making its lock and writing it.
    const auto killedMakingIt = [&](const std::string& path, const Owner& owner) {
        ASSERT_TRUE(corvanta::testing::killedWhereItStops([&] {
            if (!corvanta::testing::becomeUser(owner.uid, owner.gid)) ::_exit(1);
            if (::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644) < 0) ::_exit(1);
            corvanta::testing::stopHere();
        }));
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        ASSERT_EQ(st.st_size, 0);
    };
    const auto putInPlace = [&] { ASSERT_EQ(::rename(planted.c_str(), lock.c_str()), 0); };
    std::vector<LeftLockCase> cases = locksNoProcessHolds();
    cases.insert(cases.begin(), {"an empty one a kill left", {}, 0644});
    int period = 1;
    for (const Owner& owner : owners)
        for (const LeftLockCase& c : cases) {
            SCOPED_TRACE(std::string(owner.name) + ", " + c.name);
            for (const bool atASave : {false, true}) {
                SCOPED_TRACE(atASave ? "met by a save" : "met by the start");
                const std::string path = atASave ? planted : lock;
                if (c.text.empty())
                    killedMakingIt(path, owner);
                else
                    plantLock(path, c, owner.uid, owner.gid);
                const std::optional<UsersStart> start =
                    timedStartAsTheUser(user, ++period, answer::Cancel, {}, atASave ? std::function<void()>(putInPlace) : nullptr);
                ASSERT_TRUE(start) << "the start did not end within 10 s";
                EXPECT_EQ(start->told, "ended with Period=" + std::to_string(period));
                EXPECT_EQ(start->waitWindow, "");
                EXPECT_FALSE(fs::exists(fs::symlink_status(lock)));
                std::printf("[ lock ] %s %s, %s: taken over, the start saved in %.2f s\n", owner.name, c.name,
                            atASave ? "at a save" : "at the start", start->seconds);
            }
        }
}

// A lock of root's that no process holds, in a settings folder that does not let the user remove it
// (the wait for a live writer is never met: the start answers before the step's 10 s are out), is
// told at once at the user's start and at a save during the logon (the lock put in place then),
// with its owner and the least command that removes it, Retry and Cancel: Cancel ends the start,
// or keeps the setting and those saved with it out of the file, told so once (the box not asked
// again for them); Retry after the command saves. A shared folder of root's with the sticky bit
// lets the user write in it but not remove root's files: root's removal (`sudo rm`). The user's
// own folder shut to writing needs no root: the user opens it, and removes the lock.
TEST_F(StartupTest, ALockNoProcessHoldsThatTheUserMayNotRemoveIsToldWithTheLeastCommand) {
    if (::geteuid() != 0) GTEST_SKIP() << "root's lock needs root; these tests run as uid " << ::geteuid();
    const corvanta::testing::StepUser user = corvanta::testing::stepUser();
    const corvanta::testing::TempDir homes(corvanta::testing::TempDir::OtherUsers);
    const std::string home = homes.file("home"), settings = home + "/.config/KVR-QEL", file = settings + "/KVR-QEL.ini",
                      lock = file + ".lock", planted = file + ".planted";
    ASSERT_EQ(rootStartsWithTheHomeOf(user, home), file);
    ASSERT_TRUE(corvanta::testing::giveFolderTo(folder(), user));
    const auto removeIt = [&] { ASSERT_EQ(std::system(("rm -f '" + lock + "'").c_str()), 0); };
    // Root's steps in root's folder, asked for from the user's start.
    const RootAtHand root;
    int period = 1;
    ASSERT_EQ(startAsTheUser(user, period), "ended with Period=1");
    struct Folder {
        const char* name;
        uid_t owner;
        mode_t mode;
        std::vector<std::string> commands;
        bool usersOwn;  // the user runs the commands; else root does
    };
    const std::vector<Folder> folders{
        {"a shared folder of root's with the sticky bit", 0, 01777, {"sudo rm '" + lock + "'"}, false},
        {"the user's own folder, shut to writing", user.uid, 0555, {"chmod u+wx '" + settings + "'", "rm '" + lock + "'"}, true},
    };
    const std::vector<LeftLockCase> cases{
        {"an ended process's", qtLockRecord(anEndedProcess(), thisHost(), thisBoot()), 0644},
        {"an ended process's, made under umask 077", qtLockRecord(anEndedProcess(), thisHost(), thisBoot()), 0600},
    };
    for (const Folder& f : folders)
        for (const LeftLockCase& c : cases) {
            SCOPED_TRACE(std::string(f.name) + ", " + c.name);
            // The folder as the case has it, from the logon on: the lock is put in place, or the
            // folder shut, as the user is logged on.
            const auto asTheCaseHasIt = [&] {
                ASSERT_EQ(::chown(settings.c_str(), f.owner, f.owner == 0 ? 0 : user.gid), 0);
                ASSERT_EQ(::chmod(settings.c_str(), f.mode), 0);
            };
            const auto asBefore = [&] {
                ASSERT_EQ(::chown(settings.c_str(), user.uid, user.gid), 0);
                ASSERT_EQ(::chmod(settings.c_str(), 0755), 0);
            };
            std::string box = "The settings file\r\n" + file + "\r\ncannot be saved: its lock\r\n" + lock +
                              "\r\nwas left by a program that has ended, and belongs to root, in a folder where " + user.name +
                              " may not remove it. Remove it, then choose Retry:";
            std::string commands;
            for (const std::string& command : f.commands) {
                box += "\r\n  " + command;
                commands += (commands.empty() ? "" : " && ") + (f.usersOwn ? command : command.substr(5));
            }
            // The period's save saves the data folder with it (settings saved together): the file
            // holds that folder already, and a save that changes nothing is not told.
            const std::string notSaved = "The setting Period could not be saved in " + file + ": its lock " + lock +
                                         ", left by a program that has ended, is root's, in a folder where " + user.name +
                                         " may not remove it.";
            // The lock put in place, and the folder shut, while the user is logged on: a step of
            // root's in a folder of root's.
            const auto putInPlace = [&] {
                if (f.usersOwn) {
                    ASSERT_EQ(::rename(planted.c_str(), lock.c_str()), 0);
                    ASSERT_EQ(::chmod(settings.c_str(), f.mode), 0);
                } else
                    ASSERT_TRUE(root.run("mv -T '" + planted + "' '" + lock + "'"));
            };
            const auto plantedAsTheCaseHasIt = [&] {
                plantLock(planted, c, 0, 0);
                if (f.usersOwn) return;
                asTheCaseHasIt();
            };

            plantLock(lock, c, 0, 0);
            asTheCaseHasIt();
            const std::optional<UsersStart> cancelled = timedStartAsTheUser(user, period + 1, answer::Cancel, {});
            ASSERT_TRUE(cancelled) << "the start did not answer within 10 s";
            EXPECT_EQ(cancelled->told, box + "|failed with Period=" + std::to_string(period));
            asBefore();
            removeIt();

            {
                plantedAsTheCaseHasIt();
                const std::optional<UsersStart> kept = timedStartAsTheUser(user, period + 1, answer::Cancel, {}, putInPlace);
                ASSERT_TRUE(kept) << "the save did not answer within 10 s";
                EXPECT_EQ(kept->told, box + "|" + notSaved + "|ended with Period=" + std::to_string(period));
                asBefore();
                removeIt();
            }

            {
                plantedAsTheCaseHasIt();
                // The box's commands, run by the user, or by root where they are root's.
                const auto runTheCommands = [&] {
                    if (f.usersOwn)
                        ASSERT_EQ(std::system(commands.c_str()), 0);
                    else
                        ASSERT_TRUE(root.run(commands));
                };
                const std::optional<UsersStart> retried =
                    timedStartAsTheUser(user, ++period, answer::Retry, runTheCommands, putInPlace);
                ASSERT_TRUE(retried) << "the save did not answer within 10 s";
                EXPECT_EQ(retried->told, box + "|ended with Period=" + std::to_string(period));
                EXPECT_FALSE(fs::exists(fs::symlink_status(lock)));
                asBefore();
            }
        }
}

// A lock a live program holds, root's (made under umask 077, which the user cannot read) or the
// user's own (another program of the user's saving), for 3 s from just before the user's start:
// the start shows a window that says what it waits for, and saves once the lock is free; no box
// tells the user to remove it, and the window goes with the wait.
TEST_F(StartupTest, ALockALiveProgramHoldsIsWaitedForInAWindowThatSaysSo) {
    const corvanta::testing::StepUser user = corvanta::testing::stepUser();
    const corvanta::testing::TempDir homes(corvanta::testing::TempDir::OtherUsers);
    const std::string home = homes.file("home"), file = home + "/.config/KVR-QEL/KVR-QEL.ini", lock = file + ".lock";
    ASSERT_EQ(rootStartsWithTheHomeOf(user, home), file);
    ASSERT_TRUE(corvanta::testing::giveFolderTo(folder(), user));
    std::string program;
    {
        std::ifstream comm("/proc/self/comm");
        std::getline(comm, program);
    }
    std::vector<std::pair<const char*, bool>> holders{{"the user's own program", false}};
    if (::geteuid() == 0) holders.insert(holders.begin(), {"root's program, under umask 077", true});
    int period = 1;
    for (const auto& [name, roots] : holders) {
        SCOPED_TRACE(name);
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t holder = ::fork();
        if (holder == 0) {
            ::close(ready[0]);
            if (!roots && !corvanta::testing::becomeUser(user.uid, user.gid)) ::_exit(1);
            ::umask(077);
            QLockFile held(QString::fromStdString(lock));
            if (!held.tryLock(0)) ::_exit(1);
            const char y = 'y';
            if (::write(ready[1], &y, 1) != 1) ::_exit(1);
            std::this_thread::sleep_for(std::chrono::seconds(3));
            held.unlock();
            ::_exit(0);
        }
        ::close(ready[1]);
        char word = 0;
        ASSERT_EQ(::read(ready[0], &word, 1), 1) << "the holder did not take the lock";
        ::close(ready[0]);
        const std::optional<UsersStart> start = timedStartAsTheUser(user, ++period, answer::Cancel, {});
        int status = 0;
        ASSERT_EQ(::waitpid(holder, &status, 0), holder);
        ASSERT_TRUE(start) << "the start did not end within 10 s";
        EXPECT_EQ(start->told, "ended with Period=" + std::to_string(period));
        EXPECT_EQ(start->waitWindow, "Another program is saving the settings file\n" + file + "\nand holds its lock\n" + lock +
                                         "\n(process " + std::to_string(holder) + " (" + program +
                                         ")).\nThe save waits for it to end, 20 seconds at most.#");
        std::printf("[ lock ] held 3 s by %s: the start waited in its window and saved in %.2f s\n", name, start->seconds);
    }
}

// How a program that is not Qt holds a lock file: a POSIX record lock of the whole file, an open
// file description's, a shared flock, or a read lock far past the file's end, as SQLite takes on
// its files (a reader's, on the bytes after its pending byte at 1 GiB).
enum class Hold { Posix, OpenFileDescription, SharedFlock, FarBytes };

// A process of `uid` that makes the lock `path` with the rights `mode` (a Qt lock's record of its
// own in it) and holds it as `how`, until a step of the test lets it go: letGo(), once, from any
// process of the test (a start run as the user among them); it ends then, leaving the file.
class LockHolder {
public:
    LockHolder(const std::string& path, mode_t mode, Hold how, uid_t uid, gid_t gid) {
        const std::string record = "\nCorvanta\n" + thisHost() + "\n" + QSysInfo::machineUniqueId().toStdString() + "\n" + thisBoot() + "\n";
        int ready[2];
        if (::pipe(ready) != 0 || ::pipe(release_) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(release_[1]);
            if (!corvanta::testing::becomeUser(uid, gid)) ::_exit(1);
            const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, mode);
            const std::string text = std::to_string(::getpid()) + record;
            if (fd < 0 || ::fchmod(fd, mode) != 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
                ::_exit(1);
            const int shared = how == Hold::SharedFlock ? ::flock(fd, LOCK_SH | LOCK_NB) : 0;
            struct flock range {};
            range.l_whence = SEEK_SET;
            range.l_type = how == Hold::FarBytes ? F_RDLCK : F_WRLCK;
            if (how == Hold::FarBytes) {
                range.l_start = 0x40000002;
                range.l_len = 510;
            }
            const int held = how == Hold::SharedFlock           ? shared
                             : how == Hold::OpenFileDescription ? ::fcntl(fd, F_OFD_SETLK, &range)
                                                                : ::fcntl(fd, F_SETLK, &range);
            char c = 'y';
            if (held != 0 || ::write(ready[1], &c, 1) != 1) ::_exit(1);
            (void)!::read(release_[0], &c, 1);
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release_[0]);
        char c = 0;
        holding_ = pid_ > 0 && ::read(ready[0], &c, 1) == 1;
        ::close(ready[0]);
    }
    ~LockHolder() {
        ::close(release_[1]);
        if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
    }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;
    bool holding() const { return holding_; }
    pid_t pid() const { return pid_; }
    void letGo() const {
        const char c = 'g';
        (void)!::write(release_[1], &c, 1);
    }

private:
    int release_[2] = {-1, -1};
    pid_t pid_ = -1;
    bool holding_ = false;
};

// The head of the text of the window a save shows while `holder` holds the lock: the file, the lock
// and, where the system names it, the holder; the wait's length follows.
std::string waitedFor(const std::string& file, const std::string& lock, const std::optional<pid_t>& holder) {
    std::string program;
    std::ifstream comm("/proc/self/comm");
    std::getline(comm, program);
    return "Another program is saving the settings file\n" + file + "\nand holds its lock\n" + lock +
           (holder ? "\n(process " + std::to_string(*holder) + " (" + program + "))" : std::string()) + ".\n";
}

// A lock a live program holds by a record lock or a shared flock, which a shared flock does not
// meet: root's where the tests run as root and the user's own, open to all (0644) or its owner's
// alone (0600). The user's start shows the window that waits for it, naming the holder where the
// system names one (an open file description's lock names none), and saves once it lets go; it is
// never taken over while held, nor told as left.
TEST_F(StartupTest, ALockHeldByARecordLockOrASharedFlockIsWaitedForWhateverItsRights) {
    const corvanta::testing::StepUser user = corvanta::testing::stepUser();
    const corvanta::testing::TempDir homes(corvanta::testing::TempDir::OtherUsers);
    const std::string home = homes.file("home"), file = home + "/.config/KVR-QEL/KVR-QEL.ini", lock = file + ".lock";
    ASSERT_EQ(rootStartsWithTheHomeOf(user, home), file);
    ASSERT_TRUE(corvanta::testing::giveFolderTo(folder(), user));
    const struct {
        const char* name;
        Hold how;
        bool named;  // the system's list names its process
    } kinds[] = {
        {"a POSIX lock of the whole file", Hold::Posix, true},
        {"an open file description's lock", Hold::OpenFileDescription, false},
        {"a shared flock", Hold::SharedFlock, true},
        {"SQLite's read lock far past the file's end", Hold::FarBytes, true},
    };
    std::vector<std::pair<const char*, uid_t>> owners{{"the user's own", user.uid}};
    if (::geteuid() == 0) owners.push_back({"root's", 0});
    int period = 1;
    for (const auto& kind : kinds)
        for (const auto& [owner, uid] : owners)
            for (const mode_t mode : {mode_t(0644), mode_t(0600)}) {
                SCOPED_TRACE(std::string(kind.name) + ", " + owner + ", mode " + std::to_string(mode == 0644 ? 644 : 600));
                const LockHolder holder(lock, mode, kind.how, uid, uid == 0 ? 0 : user.gid);
                ASSERT_TRUE(holder.holding());
                whenWaiting = [&holder] { holder.letGo(); };
                const std::optional<UsersStart> start = timedStartAsTheUser(user, ++period, answer::Cancel, {});
                whenWaiting = nullptr;
                ASSERT_TRUE(start) << "the start did not end within 10 s";
                EXPECT_EQ(start->told, "ended with Period=" + std::to_string(period));
                const std::string head = waitedFor(file, lock, kind.named ? std::optional<pid_t>(holder.pid()) : std::nullopt);
                EXPECT_EQ(start->waitWindow.substr(0, head.size()), head) << start->waitWindow;
                EXPECT_FALSE(fs::exists(fs::symlink_status(lock)));
            }
}

// A lock on another file system's file of the settings lock's own inode number holds nothing of the
// settings lock: the user's lock that no process holds, in a home on a tmpfs of its own, is taken
// over at once, untold and without a wait, while a program holds a lock on a file of that number
// on a second tmpfs (each tmpfs numbers its files from 1: the second's are made until one has it).
TEST_F(StartupTest, ALockOnAnotherFileSystemsFileOfTheSameInodeNumberHoldsNoSettingsLock) {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a file system for the test needs root; these tests run as uid " << ::geteuid();
    const corvanta::testing::StepUser user = corvanta::testing::stepUser();
    const corvanta::testing::TempDir homes(corvanta::testing::TempDir::OtherUsers);
    const MountedForTheTest first(homes.file("first"), "mount -t tmpfs -o size=4m,mode=0755 tmpfs");
    const MountedForTheTest second(homes.file("second"), "mount -t tmpfs -o size=4m,mode=0755 tmpfs");
    ASSERT_TRUE(first.mounted() && second.mounted()) << "a tmpfs could not be mounted";
    const std::string home = homes.file("first/home"), file = home + "/.config/KVR-QEL/KVR-QEL.ini", lock = file + ".lock";
    ASSERT_EQ(rootStartsWithTheHomeOf(user, home), file);
    ASSERT_TRUE(corvanta::testing::giveFolderTo(folder(), user));
    plantLock(lock, {"an ended process's", qtLockRecord(anEndedProcess(), thisHost(), thisBoot()), 0644}, user.uid, user.gid);
    struct stat locked {};
    ASSERT_EQ(::stat(lock.c_str(), &locked), 0);
    std::string other;
    for (int n = 0;; ++n) {
        other = homes.file("second/file" + std::to_string(n));
        ASSERT_TRUE(corvanta::testing::writeText(other, "4242\n"));
        struct stat st {};
        ASSERT_EQ(::stat(other.c_str(), &st), 0);
        ASSERT_LE(st.st_ino, locked.st_ino) << "the second tmpfs numbers its files past the lock's " << locked.st_ino;
        if (st.st_ino == locked.st_ino) {
            ASSERT_NE(st.st_dev, locked.st_dev);
            break;
        }
        ASSERT_EQ(::unlink(other.c_str()), 0);
    }
    const LockHolder holder(other, 0644, Hold::Posix, 0, 0);
    ASSERT_TRUE(holder.holding());
    const std::optional<UsersStart> start = timedStartAsTheUser(user, 2, answer::Cancel, {});
    ASSERT_TRUE(start) << "the start did not end within 10 s";
    EXPECT_EQ(start->told, "ended with Period=2");
    EXPECT_EQ(start->waitWindow, "");
    EXPECT_FALSE(fs::exists(fs::symlink_status(lock)));
    std::printf("[ lock ] inode %lu held on the second tmpfs: the start saved in %.2f s\n",
                static_cast<unsigned long>(locked.st_ino), start->seconds);
}

// On btrfs, stat names a file by its subvolume's device, the system's list of held locks by the
// file system's. A lock a live program holds in a home on a btrfs subvolume (a file system made in
// an image file for the test, through a loop device), root's under umask 077 (which the user may
// not open: the list alone tells it held) and the user's own open to all (a shared flock does not
// meet a POSIX lock), is waited for, and the save made once it lets go.
TEST_F(StartupTest, ALockHeldInAHomeOnABtrfsSubvolumeIsWaitedFor) {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a file system for the test needs root; these tests run as uid " << ::geteuid();
    if (std::system("command -v mkfs.btrfs >/dev/null 2>&1") != 0) GTEST_SKIP() << "no mkfs.btrfs (btrfs-progs) here";
    const corvanta::testing::StepUser user = corvanta::testing::stepUser();
    const corvanta::testing::TempDir homes(corvanta::testing::TempDir::OtherUsers);
    const std::string image = homes.file("btrfs.img"), top = homes.file("btrfs");
    ASSERT_EQ(std::system(("truncate -s 128M '" + image + "' && mkfs.btrfs -q '" + image + "' >/dev/null 2>&1").c_str()), 0);
    const MountedForTheTest btrfs(top, "mount -o loop '" + image + "'");
    if (!btrfs.mounted()) GTEST_SKIP() << "the btrfs image could not be mounted through a loop device here";
    ASSERT_EQ(std::system(("btrfs -q subvolume create '" + top + "/home' >/dev/null").c_str()), 0);
    const std::string home = top + "/home/casey", file = home + "/.config/KVR-QEL/KVR-QEL.ini", lock = file + ".lock";
    ASSERT_EQ(rootStartsWithTheHomeOf(user, home), file);
    ASSERT_TRUE(corvanta::testing::giveFolderTo(folder(), user));
    struct stat settingsFile {}, topFolder {};
    ASSERT_EQ(::stat(file.c_str(), &settingsFile), 0);
    ASSERT_EQ(::stat(top.c_str(), &topFolder), 0);
    ASSERT_NE(settingsFile.st_dev, topFolder.st_dev) << "the subvolume has no device of its own";
    const struct {
        const char* name;
        uid_t uid;
        gid_t gid;
        mode_t mode;
    } cases[] = {
        {"root's, under umask 077", 0, 0, 0600},
        {"the user's own, open to all", user.uid, user.gid, 0644},
    };
    int period = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LockHolder holder(lock, c.mode, Hold::Posix, c.uid, c.gid);
        ASSERT_TRUE(holder.holding());
        whenWaiting = [&holder] { holder.letGo(); };
        const std::optional<UsersStart> start = timedStartAsTheUser(user, ++period, answer::Cancel, {});
        whenWaiting = nullptr;
        ASSERT_TRUE(start) << "the start did not end within 10 s";
        EXPECT_EQ(start->told, "ended with Period=" + std::to_string(period));
        const std::string head = waitedFor(file, lock, holder.pid());
        EXPECT_EQ(start->waitWindow.substr(0, head.size()), head) << start->waitWindow;
        EXPECT_FALSE(fs::exists(fs::symlink_status(lock)));
    }
}

// The settings folder a link into a folder that is not there: the folder of a dotfiles repository
// moved away, or on a drive not mounted (GNU Stow). A save is told with the system's reason and
// the file, and nothing is made where the link leads.
TEST_F(StartupTest, ASettingsFolderMissingBehindALinkIsToldAndNothingIsMade) {
    const struct {
        const char* name;
        const char* link;    // under the home
        const char* target;  // what it names
    } cases[] = {
        {"the settings folder a link to a folder not there", ".config/KVR-QEL", "../gone/KVR-QEL"},
        {"~/.config a link into a repository not there", ".config", "dotfiles/config"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const corvanta::testing::TempDir homes;
        const std::string home = homes.path(), link = home + "/" + c.link;
        ASSERT_TRUE(QDir().mkpath(QFileInfo(QString::fromStdString(link)).path()));
        ASSERT_EQ(::symlink(c.target, link.c_str()), 0);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(home + "/.config"));
        const std::string file = openSettings()->fileName().toStdString();
        const auto all = [&] {
            std::vector<std::string> names;
            QDirIterator it(QString::fromStdString(home), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) names.push_back(it.next().toStdString());
            std::sort(names.begin(), names.end());
            return names;
        };
        const std::vector<std::string> before = all();
        duringLogon = chooseP2;
        closeDatabase();
        EXPECT_EQ(Main(), StartOutcome::Ended);
        const std::string told = "could not be saved in " + file + ": " +
                                 std::make_error_code(std::errc::no_such_file_or_directory).message() + ".";
        ASSERT_FALSE(messages->texts().empty()) << "nothing told";
        for (const std::string& text : messages->texts()) EXPECT_NE(text.find(told), std::string::npos) << text;
        EXPECT_EQ(all(), before) << "made where the link leads";
        EXPECT_TRUE(QFileInfo(QString::fromStdString(link)).isSymLink());
    }
}

TEST_F(StartupTest, TheProgramGoesOnWhenTheLogonLeavesItsMainWindowOpen) {
    showMainWindow = true;
    EXPECT_EQ(Main(), StartOutcome::Running);
}

TEST_F(StartupTest, ARunTimeErrorGoesToTheCentralHandlerUnderMain) {
    struct Case { int answer; std::vector<std::string> boxes; int aborts; };
    const std::string error =
        "Error No: -2147467259\r\nDescription: ";  // the database's own text follows
    for (const Case& c : std::vector<Case>{
             {answer::Abort, {"Exception"}, 1},
             // Ignore goes on: the engine check then fails on the same unreadable tables.
             {answer::Ignore, {"Exception", "Unknown Error in ComponentStatus - -2147467259"}, 0}}) {
        SCOPED_TRACE(c.answer);
        TearDown();
        SetUp();
        // A database of the program's version whose tables cannot be read: one definition broken.
        corvanta::testing::runSql(database(), "PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = "
                                              "'CREATE TABLE Param (' WHERE name = 'Param'");
        messages->answer(c.answer);
        EXPECT_EQ(Main(), StartOutcome::Failed);
        EXPECT_EQ(logons, 0);
        const auto texts = messages->texts();
        ASSERT_EQ(texts.size(), c.boxes.size());
        EXPECT_EQ(texts[0].rfind(error, 0), 0u) << texts[0];
        EXPECT_NE(texts[0].find("\r\nSource: modMain\r\nProcedure: Main\r\n"), std::string::npos) << texts[0];
        if (c.boxes.size() > 1) {
            EXPECT_EQ(texts[1], c.boxes[1]);
        }
        EXPECT_EQ(messages->aborts(), c.aborts);
    }
}

TEST_F(StartupTest, ASecondStartBringsTheFirstToTheFrontAndEndsSilently) {
    // Another process of the same version holds the guard (this one lets its own go first).
    Utilities::EndApp();
    SingleInstance first(applicationMutexName(), qEnvironmentVariable("XDG_RUNTIME_DIR"));
    ASSERT_TRUE(first.WeAreAlone());
    QSignalSpy raised(&first, &SingleInstance::raised);
    QWidget logon;
    logon.setWindowTitle("Corvanta");
    logon.show();

    EXPECT_EQ(Main(), StartOutcome::Ended);
    EXPECT_TRUE(messages->log().empty());
    EXPECT_EQ(logons, 0);
    EXPECT_EQ(app().gProcessID, 0);
    ASSERT_TRUE(raised.wait(2000));
    EXPECT_EQ(raised.front().front().value<QWidget*>(), &logon);

    first.EndApp();
    EXPECT_FALSE(Utilities::IsAppInstance());  // the guard is free for this process again
}

TEST_F(StartupTest, TheLogonWindowEndsTheProgramWithItsExitButton) {
    setLogonDialog([] { runLogonDialog(); });  // the program's own logon window
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* logon = qobject_cast<LogonWindow*>(QApplication::activeModalWidget());
        ASSERT_NE(logon, nullptr);
        seen = true;
        EXPECT_EQ(logon->objectName(), "frmLogon");
        EXPECT_EQ(logon->windowTitle(), "Logon");
        auto* exit = logon->findChild<QPushButton*>("cmdExit");
        ASSERT_NE(exit, nullptr);
        QTest::mouseClick(exit, Qt::LeftButton);
    });
    EXPECT_EQ(Main(), StartOutcome::Ended);
    EXPECT_TRUE(seen);
    EXPECT_TRUE(messages->log().empty());
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
}

}  // namespace

}  // namespace startup_test
