// The working copies of certified imports in the temporary folder: an import's own folder is
// locked while it runs; what a killed import left is removed at a later start once it is a minute
// old, and nothing that a running import holds, nothing younger (an import may be between making its
// folder and taking its lock), nor anything else of the folder, is touched.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QtGlobal>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "interchange/sealed_file.h"
#include "interchange/working_copy.h"
#include "support/killed_child.h"
#include "support/other_user.h"
#include "support/temp_dir.h"

namespace startup_working_copies_test {

namespace {

namespace fs = std::filesystem;
using corvanta::interchange::WorkingFolder;
using corvanta::interchange::removeStaleWorkingCopies;

class WorkingCopies : public ::testing::Test {
protected:
    void SetUp() override {
        hadTemp_ = qEnvironmentVariableIsSet("TMPDIR");
        oldTemp_ = qgetenv("TMPDIR");
        qputenv("TMPDIR", QByteArray::fromStdString(temp_.path()));
    }
    void TearDown() override { hadTemp_ ? qputenv("TMPDIR", oldTemp_) : qunsetenv("TMPDIR"); }

    // A folder as a killed import leaves it: its working copy, and its lock file unless told;
    // `age` back in time.
    fs::path leftBehind(const std::string& name, bool withLock = true,
                        std::chrono::seconds age = std::chrono::hours(2)) {
        const fs::path dir = fs::path(temp_.path()) / name;
        fs::create_directory(dir);
        std::ofstream(dir / "certified.db") << "plain text of the unsealed file";
        if (withLock) std::ofstream(dir / "lock");
        fs::last_write_time(dir, fs::file_time_type::clock::now() - age);
        return dir;
    }

    corvanta::testing::TempDir temp_;
    bool hadTemp_ = false;
    QByteArray oldTemp_;
};

TEST_F(WorkingCopies, AKilledImportsFolderGoesAtTheNextStartARunningOneStays) {
    using std::chrono::seconds;
    const fs::path killed = leftBehind("corvanta-import-killed");
    const fs::path killedBeforeItsLock = leftBehind("corvanta-import-nolock", false);
    const fs::path justMade = leftBehind("corvanta-import-justmade", false, seconds(0));
    // As an import's folder stands between making its lock file and taking the lock.
    const fs::path gettingItsLock = leftBehind("corvanta-import-locking", true, seconds(5));
    const fs::path other = leftBehind("someone-elses-folder");
    auto running = std::make_unique<WorkingFolder>();
    ASSERT_TRUE(running->ok()) << running->error();
    const fs::path runningDir = fs::path(running->file()).parent_path();
    std::ofstream(running->file()) << "the import in progress";
    fs::last_write_time(runningDir, fs::file_time_type::clock::now() - std::chrono::hours(2));  // a long import

    EXPECT_EQ(removeStaleWorkingCopies(), 2);

    EXPECT_FALSE(fs::exists(killed));
    EXPECT_FALSE(fs::exists(killedBeforeItsLock));
    EXPECT_TRUE(fs::exists(justMade)) << "may still be making its lock file";
    EXPECT_TRUE(fs::exists(gettingItsLock / "certified.db")) << "may still be taking its lock";
    EXPECT_TRUE(fs::exists(other));
    EXPECT_TRUE(fs::exists(running->file())) << "held by a running import";

    running.reset();  // the import ends: its folder goes with it
    EXPECT_FALSE(fs::exists(runningDir));
    EXPECT_EQ(removeStaleWorkingCopies(), 0);
}

// Imports start while other instances of the program start: every import gets its folder, locked,
// and keeps it until it ends, however the start-ups' sweeps fall between its steps.
TEST_F(WorkingCopies, StartUpsNeverTakeAFolderFromAnImportBeingBorn) {
    constexpr int kImports = 3000;
    std::atomic<bool> done{false};
    std::thread startUps([&] {
        while (!done) removeStaleWorkingCopies();
    });
    int failed = 0, lost = 0;
    for (int i = 0; i < kImports; ++i) {
        const WorkingFolder folder;
        if (!folder.ok()) {
            ++failed;
            continue;
        }
        std::ofstream(folder.file()) << "the working copy";
        if (!fs::exists(folder.file())) ++lost;
    }
    done = true;
    startUps.join();
    EXPECT_EQ(failed, 0) << "imports refused their folder";
    EXPECT_EQ(lost, 0) << "folders removed under a running import";
}

// Root importing with a user's temporary folder (su without -, TMPDIR kept), killed part way: the
// import's folder, its lock and the unsealed working copy are the user's, and the user's next
// start removes them.
TEST_F(WorkingCopies, ARootImportKilledInAUsersTemporaryFolderLeavesTheUserWhatTheirStartRemoves) {
    if (::geteuid() != 0) GTEST_SKIP() << "importing as root in another user's folder needs root; these tests run as uid " << ::geteuid();
    const corvanta::testing::StepUser user = corvanta::testing::stepUser();
    const corvanta::testing::TempDir usersTemp(corvanta::testing::TempDir::OtherUsers);
    ASSERT_TRUE(corvanta::testing::giveFolderTo(usersTemp.path(), user));
    qputenv("TMPDIR", QByteArray::fromStdString(usersTemp.path()));
    const std::string sealed = temp_.file("sealed"), plain = temp_.file("plain.db");
    std::ofstream(plain) << "SQLite format 3";
    corvanta::interchange::sealFile(plain, sealed, "ZUQ", 1);
    ASSERT_TRUE(corvanta::testing::killedWhereItStops([&] {
        ::umask(077);
        const WorkingFolder folder;
        if (!folder.ok()) return;
        corvanta::interchange::unsealFile(sealed, folder.file(), "ZUQ");
        corvanta::testing::stopHere();
    }));
    std::vector<fs::path> left;
    for (const auto& e : fs::directory_iterator(usersTemp.path())) left.push_back(e.path());
    ASSERT_EQ(left.size(), 1u) << "the killed import left no folder";
    const fs::path made = left[0];
    EXPECT_TRUE(fs::exists(made / "lock"));
    EXPECT_EQ(corvanta::testing::notTheUsers(usersTemp.path(), user), std::vector<std::string>{});
    fs::last_write_time(made, fs::file_time_type::clock::now() - std::chrono::hours(2));
    EXPECT_EQ(corvanta::testing::textOfStepAs(user, [] { return std::to_string(removeStaleWorkingCopies()); }), "1");
    EXPECT_FALSE(fs::exists(made)) << "the user's start left root's import folder";
}

TEST_F(WorkingCopies, AFolderThatCannotBeMadeSaysWhy) {
    qputenv("TMPDIR", QByteArray::fromStdString(temp_.file("missing")));
    const WorkingFolder folder;
    EXPECT_FALSE(folder.ok());
    EXPECT_FALSE(folder.error().empty());
}

}  // namespace

}  // namespace startup_working_copies_test
