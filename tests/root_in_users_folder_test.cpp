// Root (sudo, su without -, a HOME set) running Make permanent, a forecast and the start's upgrade
// in a program folder of a user's: all it makes there is the user's from its first moment, under
// umask 077 as under 022, SQLite's journals and logs beside the databases included, and the user's
// own run of the same then goes through. A copy root's run was killed in leaves a temporary of the
// user's, which the user's next start removes; a kill at SQLite's making of any file leaves that
// file the user's.
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QDate>
#include <QPushButton>

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/copy_names.h"
#include "core/startup.h"
#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "interchange/reconciliation_window.h"
#include "mainwin/openers.h"
#include "support/copy_calls.h"
#include "support/database_dump.h"
#include "support/killed_child.h"
#include "support/main_window_fixture.h"
#include "support/other_user.h"
#include "support/sqlite_stops.h"

namespace root_in_users_folder_test {

using namespace corvanta;
using corvanta::testing::notTheUsers;
using corvanta::testing::StepUser;
using corvanta::testing::TempDir;
namespace fs = std::filesystem;

namespace {

// The umask root runs under for as long as it stands.
class RunsUnderUmask {
public:
    explicit RunsUnderUmask(mode_t mask) : old_(::umask(mask)) {}
    ~RunsUnderUmask() { ::umask(old_); }
    RunsUnderUmask(const RunsUnderUmask&) = delete;
    RunsUnderUmask& operator=(const RunsUnderUmask&) = delete;

private:
    mode_t old_;
};

// The names in the folder of `head` that begin with head's: what stands under a copy's temporaries.
std::vector<std::string> namesUnder(const std::string& head) {
    const fs::path h(head);
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(h.parent_path()))
        if (e.path().filename().string().rfind(h.filename().string(), 0) == 0) names.push_back(e.path().string());
    return names;
}

std::string joined(const std::vector<std::string>& texts) {
    std::string all;
    for (const std::string& t : texts) all += t + "|";
    return all;
}

const char kMakePermanentQuestion[] =
    "You have selected the Reconciled file to be made permanent.\r\nAre you sure you want to continue?";

class RootInAUsersFolder : public corvanta::testing::MainWindowFixture {
protected:
    RootInAUsersFolder() : MainWindowFixture(TempDir::OtherUsers) {}
    void SetUp() override {
        MainWindowFixture::SetUp();
        if (::geteuid() != 0)
            GTEST_SKIP() << "running the program as root in another user's folder needs root; these tests run as uid "
                         << ::geteuid();
        user = corvanta::testing::stepUser();
        // A program folder the user unpacked and runs, theirs with all it holds; or one installed
        // as root's whose data folder (and settings) are the user's.
        if (dataFolderOnly()) {
            ASSERT_TRUE(fs::create_directories(folder() + "/settings"));
            for (const char* own : {"/Data", "/settings"}) ASSERT_TRUE(corvanta::testing::giveFolderTo(folder() + own, user));
        } else {
            ASSERT_TRUE(corvanta::testing::giveFolderTo(folder(), user));
        }
        // The user's own runtime folder, as their session has one (the test process's is root's).
        runtime_ = std::make_unique<TempDir>(TempDir::OtherUsers);
        ASSERT_EQ(::chown(runtime_->path().c_str(), user.uid, user.gid), 0);
        ASSERT_EQ(::chmod(runtime_->path().c_str(), 0700), 0);
        ASSERT_EQ(notTheUsers(usersFolder(), user), std::vector<std::string>{});
    }
    void TearDown() override {
        setLogonDialog(nullptr);
        MainWindowFixture::TearDown();
    }

    // Whether only the data folder (and the settings) are the user's, the program folder root's.
    virtual bool dataFolderOnly() const { return false; }
    // The folder that is the user's, in which root's runs leave only the user's files.
    std::string usersFolder() const { return dataFolderOnly() ? folder() + "/Data" : folder(); }

    std::string forecast() const { return forecastFile(folder(), 0); }
    std::string backup() const { return previousDatabaseFile(database()); }
    std::string recon() const { return folder() + "/Data/QELLEA_Recon.db"; }

    // The user's reconciled file beside the database: a copy of it that says "Reconciled".
    void reconciledFileOfTheUser() {
        Database::open(database())->copyTo(recon());
        Database::open(recon())->execute("INSERT INTO PY_CORRECTION_REASON VALUES (42, 'Reconciled')");
        ASSERT_EQ(::chown(recon().c_str(), user.uid, user.gid), 0);
    }
    // Make permanent of the reconciled file, as the user chooses it in the window: what it told.
    std::string makePermanent() {
        interchange::ReconciliationWindow window;
        window.show();
        window.findChild<QCheckBox*>("chkPerm")->setChecked(true);
        messages->clear();
        messages->file(recon());
        messages->answer(answer::OK);
        window.findChild<QPushButton*>("cmdfile")->click();
        return joined(messages->texts());
    }
    // The forecast of FY 2003-04 chosen from the main window, its question (where a forecast stands)
    // answered `atTheQuestion`: what it told, and the database the program then works in.
    std::string forecastChosen(std::optional<int> atTheQuestion = std::nullopt) {
        logOnAs(1);
        open();
        messages->clear();
        if (atTheQuestion) messages->answer(*atTheQuestion);
        w().mnuFY0_Click();
        settle();
        return joined(messages->texts()) + "in " + gAdoUtils().Conn().path() +
               (messages->pendingAnswers() ? " with the answer not asked for" : "");
    }
    // Back to the registered database from the forecast's year, as the user chooses it again.
    void backToCertification() {
        logOnAs(1);
        open();
        w().mnuFY0_Click();
        settle();
        messages->clear();
    }
    // `step` run as the user in a child of the test, the shared connection opened as that user.
    std::optional<std::string> asTheUser(const std::function<std::string()>& step) {
        return corvanta::testing::textOfStepAs(user, [this, step]() -> std::string {
            qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime_->path()));
            // Whatever it throws is told, never left to run the rest of the tests in the child.
            try {
                if (hasSharedConnection()) gAdoUtils().CloseConn();
                gAdoUtils().OpenConn();
                return step();
            } catch (const std::exception& e) {
                return std::string("threw: ") + e.what();
            }
        });
    }
    // The program's start, as the user, in a child of the test: how it ended and what it told.
    std::optional<std::string> theUsersStart() {
        return corvanta::testing::textOfStepAs(user, [this]() -> std::string {
            qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime_->path()));
            try {
                closeDatabase();
                messages->clear();
                const StartOutcome outcome = Main();
                return joined(messages->texts()) + (outcome == StartOutcome::Ended ? "ended" : "failed");
            } catch (const std::exception& e) {
                return std::string("threw: ") + e.what();
            }
        });
    }

    StepUser user;

private:
    std::unique_ptr<TempDir> runtime_;
};

// Root's run under a umask, in a program folder of the user's or in the user's data folder of a
// program folder of root's.
struct RootsRun {
    const char* name;
    mode_t umask;
    bool dataFolderOnly;
};
void PrintTo(const RootsRun& r, std::ostream* os) { *os << r.name; }

class UnderEachUmask : public RootInAUsersFolder, public ::testing::WithParamInterface<RootsRun> {
protected:
    bool dataFolderOnly() const override { return GetParam().dataFolderOnly; }
};

// Root's Make permanent keeps the database as it was under QELLEAOLD.db and copies the reconciled
// file over the database: both, and the database's log and index while root's connection holds
// them, are the user's; the user's own Make permanent then goes through, over root's backup.
TEST_P(UnderEachUmask, RootsMakePermanentLeavesTheUsersFilesAndTheUsersOwnGoesThrough) {
    reconciledFileOfTheUser();
    {
        const RunsUnderUmask mask(GetParam().umask);
        EXPECT_EQ(makePermanent(), std::string(kMakePermanentQuestion) + "|");
    }
    ASSERT_TRUE(fs::exists(backup()));
    EXPECT_EQ(notTheUsers(usersFolder(), user), std::vector<std::string>{}) << "with root's connection open";
    gAdoUtils().CloseConn();
    EXPECT_EQ(notTheUsers(usersFolder(), user), std::vector<std::string>{});

    EXPECT_EQ(asTheUser([this] { return makePermanent(); }), std::string(kMakePermanentQuestion) + "|");
    EXPECT_EQ(textOf(Database::open(backup(), OpenMode::ReadOnly)
                         ->scalar("SELECT PY_REASON_DESC FROM PY_CORRECTION_REASON WHERE PY_REASON_CODE = 42")),
              "Reconciled")
        << "the user's backup is not of the database root's Make permanent left";
}

// Root's forecast is the user's, as are the files SQLite keeps beside it; the user's own forecast
// of the year then takes it into use (answered No) or writes it anew over it (Yes).
TEST_P(UnderEachUmask, RootsForecastIsTheUsersAndTheUsersOwnTakesItOrReplacesIt) {
    {
        const RunsUnderUmask mask(GetParam().umask);
        EXPECT_EQ(forecastChosen(), "in " + forecast());
        EXPECT_EQ(notTheUsers(usersFolder(), user), std::vector<std::string>{}) << "with root's connection on the forecast open";
        backToCertification();
    }
    EXPECT_EQ(notTheUsers(usersFolder(), user), std::vector<std::string>{});

    const std::string question =
        "Do you want to copy the 2003-2004 year's latest data to the forecasting database? \r\n"
        "If Yes, all data in the forecasting database will be overwritten!|";
    EXPECT_EQ(asTheUser([this] { return forecastChosen(answer::No); }), question + "in " + forecast());
    EXPECT_EQ(asTheUser([this] { return forecastChosen(answer::Yes); }), question + "in " + forecast());
    EXPECT_EQ(notTheUsers(usersFolder(), user), std::vector<std::string>{});
}

// The start brings an older database up with a copy of it kept beside it: the copy, and the
// database's log and index while root's connection holds them, are the user's; the user's own
// start then goes through, and the user can open the copy.
TEST_P(UnderEachUmask, RootsUpgradeAtTheStartKeepsItsCopyTheUsers) {
    closeDatabase();
    corvanta::testing::runSql(database(), "PRAGMA user_version = 0");
    const std::string copy =
        folder() + "/Data/QELLEA_v0_" + QDate::currentDate().toString("yyyy-MM-dd").toStdString() + ".db";
    {
        const RunsUnderUmask mask(GetParam().umask);
        EXPECT_EQ(Main(), StartOutcome::Ended);
    }
    ASSERT_EQ(messages->texts().size(), 1u) << joined(messages->texts());
    EXPECT_NE(messages->texts()[0].find("was brought up"), std::string::npos) << messages->texts()[0];
    ASSERT_TRUE(fs::exists(copy));
    EXPECT_EQ(notTheUsers(usersFolder(), user), std::vector<std::string>{}) << "with root's connection open";
    closeDatabase();
    EXPECT_EQ(notTheUsers(usersFolder(), user), std::vector<std::string>{});

    EXPECT_EQ(theUsersStart(), "ended");
    EXPECT_EQ(asTheUser([&] {
                  return std::to_string(CLng(Database::open(copy, OpenMode::ReadOnly)->scalar("SELECT count(*) FROM QEL_LEAS")) > 0);
              }),
              "1")
        << "the user cannot read the copy of their database";
}

const RootsRun kRootsRuns[] = {
    {"Umask077", 077, false},
    {"Umask022", 022, false},
    {"DataFolderOnlyUmask077", 077, true},
    {"DataFolderOnlyUmask022", 022, true},
};
INSTANTIATE_TEST_SUITE_P(Runs, UnderEachUmask, ::testing::ValuesIn(kRootsRuns),
                         [](const ::testing::TestParamInfo<RootsRun>& info) { return std::string(info.param.name); });

// The backup writes a few pages of the copy, then the program is killed.
int killedInTheBackup(sqlite3_backup* backup, int) {
    systemCopyCalls().backupStep(backup, 2);
    corvanta::testing::stopHere();
    return SQLITE_OK;
}

// Root's forecast or Make permanent killed part way through its copy, under umask 077: the
// temporary it leaves is the user's (root's 0600 would be one no start of the user's can read,
// so none removes it), and the user's next start removes it.
TEST_F(RootInAUsersFolder, ACopyRootWasKilledInLeavesATemporaryOfTheUsersThatTheirStartRemoves) {
    const struct {
        const char* name;
        std::string head;  // the temporaries' names begin so
        std::function<void()> before, run;
    } cases[] = {
        {"the forecast", forecastTemporary(forecast()), [] {}, [this] { forecastChosen(); }},
        {"Make permanent", copyingName(backup()), [this] { reconciledFileOfTheUser(); }, [this] { makePermanent(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.before();
        ASSERT_TRUE(corvanta::testing::killedWhereItStops([&] {
            ::umask(077);
            CopyCalls calls = systemCopyCalls();
            calls.backupStep = killedInTheBackup;
            copyCalls() = calls;
            c.run();
        }));
        const std::vector<std::string> left = namesUnder(c.head);
        ASSERT_EQ(left.size(), 1u) << "no temporary of the copy was left: " << ::testing::PrintToString(left);
        struct stat st {};
        ASSERT_EQ(::lstat(left[0].c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, user.uid);
        EXPECT_EQ(st.st_gid, user.gid);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        EXPECT_EQ(notTheUsers(folder(), user), std::vector<std::string>{});

        EXPECT_EQ(theUsersStart(), "ended");
        EXPECT_EQ(namesUnder(c.head), std::vector<std::string>{}) << "the user's start left the temporary";
    }
}

// Root's start, forecast and upgrade killed under umask 077 the moment SQLite has made a file in
// the user's folder (a journal, a log, the log's index, a database it makes itself), before SQLite
// does anything more with it: the file is the user's from that moment (SQLite's own unix layer makes
// it root's 0600 and gives it away only afterwards), so the user's next start reads the database
// beside it and goes through, and removes what a copy left.
TEST_F(RootInAUsersFolder, AFileSqliteMakesIsTheUsersFromItsMakingWhereverRootIsKilled) {
    // Each case runs in a program folder of its own (a fresh SetUp): its names are asked for then.
    const auto forecastCopy = [this] { return forecastTemporary(forecast()); };
    const auto upgradeCopy = [this] { return database() + "-upgrade-copy"; };
    // The database as the build makes it, in rollback-journal mode: the first start switches it
    // to the write-ahead log.
    const auto asBuilt = [this] {
        closeDatabase();
        corvanta::testing::runSql(database(), "PRAGMA journal_mode = DELETE");
    };
    const auto olderVersion = [this] {
        closeDatabase();
        corvanta::testing::runSql(database(), "PRAGMA user_version = 0");
    };
    const auto start = [] { Main(); };
    const auto forecastRun = [this] { forecastChosen(); };
    using Name = std::function<std::string()>;
    const auto is = [](Name file) { return [file](const std::string& path) { return path == file(); }; };
    const auto ofCopy = [](Name head, std::string ending) {
        return [head, ending](const std::string& path) {
            std::string e;
            return path.rfind(head(), 0) == 0 && corvanta::testing::withoutSqliteEnding(path, &e) != path && e == ending;
        };
    };
    const auto beside = [this](std::string ending) { return [this, ending] { return database() + ending; }; };
    const auto besideForecast = [this](std::string ending) { return [this, ending] { return forecast() + ending; }; };
    const std::string broughtUp = "was brought up";
    const struct {
        const char* name;
        std::function<void()> before, run;
        std::function<bool(const std::string&)> made;  // the file at whose making root's run is killed
        Name head;         // what the run writes under temporary names beginning so, which the user's start removes
        std::string told;  // a part of what the user's start tells ("" for nothing)
    } cases[] = {
        {"the first start's journal", asBuilt, start, is(beside("-journal"))},
        {"the first start's log", asBuilt, start, is(beside("-wal"))},
        {"the first start's log index", asBuilt, start, is(beside("-shm"))},
        {"the forecast copy's journal", [] {}, forecastRun, ofCopy(forecastCopy, "-journal"), forecastCopy},
        {"the forecast copy's log", [] {}, forecastRun, ofCopy(forecastCopy, "-wal"), forecastCopy},
        {"the forecast's log", [] {}, forecastRun, is(besideForecast("-wal"))},
        {"the forecast's log index", [] {}, forecastRun, is(besideForecast("-shm"))},
        {"the upgrade's copy, made by SQLite", olderVersion, start, is(upgradeCopy), upgradeCopy, broughtUp},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        c.before();
        ASSERT_TRUE(corvanta::testing::killedWhereItStops([&] {
            ::umask(077);
            corvanta::testing::stopWhereSqlite([&](corvanta::testing::SqliteCall call, const std::string& path) {
                return call == corvanta::testing::SqliteCall::Makes && c.made(path);
            });
            c.run();
            throw std::runtime_error("SQLite never made the file");
        })) << "root's run ended without making the file";
        EXPECT_EQ(notTheUsers(usersFolder(), user), std::vector<std::string>{});

        const std::optional<std::string> told = theUsersStart();
        ASSERT_TRUE(told);
        EXPECT_TRUE(told->size() >= 5 && told->substr(told->size() - 5) == "ended") << *told;
        if (c.told.empty()) EXPECT_EQ(*told, "ended");
        else EXPECT_NE(told->find(c.told), std::string::npos) << *told;
        if (c.head) EXPECT_EQ(namesUnder(c.head()), std::vector<std::string>{}) << "the user's start left what root's copy left";
    }
}

}  // namespace
}  // namespace root_in_users_folder_test
