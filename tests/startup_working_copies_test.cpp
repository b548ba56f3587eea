// The working copies of certified imports in the temporary folder: an import's own folder is
// locked while it runs; what a killed import left is removed at the next start, and nothing that a
// running import holds, nor anything else of the folder, is touched.
#include <gtest/gtest.h>

#include <QtGlobal>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>

#include "interchange/working_copy.h"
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

    // A folder as a killed import leaves it: its working copy, and its lock file unless told.
    fs::path leftBehind(const std::string& name, bool withLock = true) {
        const fs::path dir = fs::path(temp_.path()) / name;
        fs::create_directory(dir);
        std::ofstream(dir / "certified.db") << "plain text of the unsealed file";
        if (withLock) std::ofstream(dir / "lock");
        return dir;
    }

    corvanta::testing::TempDir temp_;
    bool hadTemp_ = false;
    QByteArray oldTemp_;
};

TEST_F(WorkingCopies, AKilledImportsFolderGoesAtTheNextStartARunningOneStays) {
    const fs::path killed = leftBehind("corvanta-import-killed");
    const fs::path killedBeforeItsLock = leftBehind("corvanta-import-nolock", false);
    fs::last_write_time(killedBeforeItsLock, fs::file_time_type::clock::now() - std::chrono::hours(2));
    const fs::path justMade = leftBehind("corvanta-import-justmade", false);
    const fs::path other = leftBehind("someone-elses-folder");
    auto running = std::make_unique<WorkingFolder>();
    ASSERT_TRUE(running->ok()) << running->error();
    const fs::path runningDir = fs::path(running->file()).parent_path();
    std::ofstream(running->file()) << "the import in progress";

    EXPECT_EQ(removeStaleWorkingCopies(), 2);

    EXPECT_FALSE(fs::exists(killed));
    EXPECT_FALSE(fs::exists(killedBeforeItsLock));
    EXPECT_TRUE(fs::exists(justMade)) << "may still be getting its lock";
    EXPECT_TRUE(fs::exists(other));
    EXPECT_TRUE(fs::exists(running->file())) << "held by a running import";

    running.reset();  // the import ends: its folder goes with it
    EXPECT_FALSE(fs::exists(runningDir));
    EXPECT_EQ(removeStaleWorkingCopies(), 0);
}

TEST_F(WorkingCopies, AFolderThatCannotBeMadeSaysWhy) {
    qputenv("TMPDIR", QByteArray::fromStdString(temp_.file("missing")));
    const WorkingFolder folder;
    EXPECT_FALSE(folder.ok());
    EXPECT_FALSE(folder.error().empty());
}

}  // namespace

}  // namespace startup_working_copies_test
