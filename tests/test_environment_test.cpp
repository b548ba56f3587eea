// The surroundings every test program runs in: the home a test program leaves as it is ended (the
// time limit's watchdog aborts it, a kill), and all it made, go at the next test program's start;
// the home of one still running stays, and so does that of one a program it started outlives.
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <QProcess>
#include <QScopeGuard>
#include <gtest/gtest.h>

#include "support/other_user.h"
#include "support/temp_dir.h"
#include "support/test_environment.h"
#include "support/watchdog.h"

namespace test_environment_test {

namespace {

namespace fs = std::filesystem;

// A test program started in the temporary folder `temp`, which makes its home there as any test
// program's start does and tells it; then it aborts at once, as the watchdog ends it, or, once
// told to, ends as a kill ends it: either way its home is left.
struct TestProgram {
    pid_t pid = -1;
    std::string home;
    int go = -1;
};
TestProgram startedIn(const std::string& temp, bool abortAtOnce) {
    int told[2], go[2];
    if (::pipe(told) != 0 || ::pipe(go) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(told[0]);
        ::close(go[1]);
        ::setenv("TMPDIR", temp.c_str(), 1);
        ::unsetenv("CORVANTA_TEST_HOME");
        corvanta::testing::useTheTestsOwnEnvironment();
        const std::string home = std::getenv("HOME");
        if (::write(told[1], home.data(), home.size()) != static_cast<ssize_t>(home.size())) ::_exit(1);
        ::close(told[1]);
        if (abortAtOnce) {
            const rlimit noCore{0, 0};
            ::setrlimit(RLIMIT_CORE, &noCore);
            std::abort();
        }
        char c;
        (void)::read(go[0], &c, 1);
        ::_exit(0);  // as a kill ends it: its home left
    }
    ::close(told[1]);
    ::close(go[0]);
    TestProgram program{pid, {}, go[1]};
    char buffer[4096];
    for (ssize_t n; (n = ::read(told[0], buffer, sizeof buffer)) > 0;) program.home.append(buffer, static_cast<size_t>(n));
    ::close(told[0]);
    return program;
}

void ended(TestProgram& program) {
    if (program.go >= 0) ::close(program.go);
    program.go = -1;
    ::waitpid(program.pid, nullptr, 0);
}

// This test program started again in `temp`: it lists its cases and ends.
bool startedAgainIn(const std::string& temp) {
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const std::string command =
        "env -u CORVANTA_TEST_HOME TMPDIR='" + temp + "' '" + self + "' --gtest_list_tests >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

// A test program aborted by the watchdog, and one killed after its start, leave their homes; the
// next test program's start removes the home of the aborted one and keeps the home of the one still
// running (ctest -j runs several at once), then removes that one too once it has ended. A link
// named as a home is no home: it stays, and the folder it names too. The program's own home goes
// as it ends.
TEST(TestEnvironmentTest, AStartRemovesTheHomesOfEndedTestProgramsAndKeepsThoseOfRunningOnes) {
    const corvanta::testing::TempDir temp;
    ASSERT_TRUE(fs::create_directory(temp.file("elsewhere")));
    fs::create_directory_symlink("elsewhere", temp.file("corvanta-test-run-linked"));

    TestProgram running = startedIn(temp.path(), false);
    ASSERT_FALSE(running.home.empty());
    TestProgram aborted = startedIn(temp.path(), true);
    ASSERT_FALSE(aborted.home.empty());
    ended(aborted);
    ASSERT_TRUE(fs::is_directory(aborted.home)) << "the aborted program removed its home";
    ASSERT_TRUE(fs::is_directory(running.home)) << "the aborted program's start removed the running one's home";

    ASSERT_TRUE(startedAgainIn(temp.path()));
    EXPECT_FALSE(fs::exists(aborted.home)) << "the home of the aborted test program stays";
    EXPECT_TRUE(fs::is_directory(running.home)) << "the home of the running test program went";
    const std::vector<std::string> whileRunning{"corvanta-test-run-linked", "elsewhere", fs::path(running.home).filename().string()};
    std::vector<std::string> expected = whileRunning;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(namesIn(temp.path()), expected);

    ended(running);
    ASSERT_TRUE(fs::is_directory(running.home)) << "a test program ended by a kill removed its home";
    ASSERT_TRUE(startedAgainIn(temp.path()));
    EXPECT_FALSE(fs::exists(running.home));
    EXPECT_EQ(namesIn(temp.path()), (std::vector<std::string>{"corvanta-test-run-linked", "elsewhere"}));
}

// A test program killed (SIGKILL) in mid-run with a private temporary folder, once it has made its
// folders (its program folder with Help/, a temporary folder of Qt's, a small disk mounted where
// the machine lets it, a folder another user can enter) and started a program that outlives it: while that program runs, the next start leaves
// the home and all it holds, and the folder outside it; once that program has ended, the next start
// leaves nothing of the killed one, in the temporary folder or in /tmp.
TEST(TestEnvironmentTest, AKilledTestProgramLeavesNothingPastTheNextStartOnceWhatItStartedHasEnded) {
    // The program the killed one started comes to this process as it is orphaned, to be waited for.
    ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    const corvanta::testing::TempDir temp;
    // The standard input of the program it starts, which ends that program as this end is closed.
    int input[2];
    ASSERT_EQ(::pipe2(input, O_CLOEXEC), 0);
    QProcess killed;
    killed.setStandardInputFile(QString("/proc/self/fd/%1").arg(input[0]));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("CORVANTA_TEST_HOME");
    environment.insert("TMPDIR", QString::fromStdString(temp.path()));
    killed.setProcessEnvironment(environment);
    killed.start(CORVANTA_KILLED_TEST_PROGRAM, {});
    ASSERT_TRUE(killed.waitForStarted(10000));
    ::close(input[0]);
    std::string home, outside;
    std::vector<std::string> made;
    pid_t child = -1;
    {
        const corvanta::testing::WaitingFor waiting("the killed test program to make its folders");
        for (bool ready = false; !ready && (killed.canReadLine() || killed.waitForReadyRead(30000));) {
            while (killed.canReadLine()) {
                const std::string line = killed.readLine().trimmed().toStdString();
                ready = ready || line == "ready";
                if (line.rfind("home ", 0) == 0) home = line.substr(5);
                if (line.rfind("made ", 0) == 0) made.push_back(line.substr(5));
                if (line.rfind("outside ", 0) == 0) outside = line.substr(8);
                if (line.rfind("child ", 0) == 0) child = std::stoi(line.substr(6));
            }
        }
    }
    ASSERT_FALSE(home.empty()) << killed.readAllStandardError().toStdString();
    ASSERT_GT(child, 0);
    ASSERT_EQ(made.size(), 3u);
    ASSERT_FALSE(outside.empty());
    ::kill(pid_t(killed.processId()), SIGKILL);
    ASSERT_TRUE(killed.waitForFinished(10000));
    std::vector<std::string> left{fs::path(home).filename().string()};
    for (const std::string& folder : made)
        if (fs::path(folder).parent_path() == temp.path()) left.push_back(fs::path(folder).filename().string());
    std::sort(left.begin(), left.end());

    ASSERT_TRUE(startedAgainIn(temp.path()));
    EXPECT_TRUE(fs::is_directory(home)) << "the home went while a program it started runs";
    for (const std::string& folder : made)
        EXPECT_TRUE(fs::is_directory(folder + (folder == made.front() ? "/Help" : ""))) << folder << " went";
    EXPECT_TRUE(fs::is_directory(outside)) << outside << " went";
    EXPECT_EQ(namesIn(temp.path()), left);

    ::close(input[1]);  // the program it started ends
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    ASSERT_TRUE(startedAgainIn(temp.path()));
    EXPECT_EQ(namesIn(temp.path()), std::vector<std::string>{}) << "left of the killed test program";
    const std::string outsideName = fs::path(outside).filename().string();
    for (const std::string& name : namesIn(fs::path(outside).parent_path().string()))
        EXPECT_NE(name.rfind(outsideName, 0), 0u) << "left of the killed test program: " << name;
}

// A held folder's lock that no process holds, left beside a name that another user's folder or a
// link took meanwhile: a start leaves the folder and all it holds, the link and what it names, and
// the lock too. Root's start would otherwise remove another user's folder.
TEST(TestEnvironmentTest, AStartLeavesAnotherUsersFolderOrALinkUnderAHeldFoldersName) {
    if (::geteuid() != 0) GTEST_SKIP() << "a folder of another user's needs root; these tests run as uid " << ::geteuid();
    const corvanta::testing::StepUser other = corvanta::testing::stepUser();
    const corvanta::testing::TempDir temp;
    ASSERT_TRUE(fs::create_directory(temp.file("elsewhere")));
    std::ofstream(temp.file("elsewhere/kept")) << "kept";
    // Names of held folders that no one holds: this process's own, let go.
    std::vector<std::string> names;
    for (int i = 0; i < 2; ++i) {
        const corvanta::testing::HeldFolder held;
        ASSERT_FALSE(held.path().empty());
        names.push_back(held.path());
    }
    const auto removed = qScopeGuard([&] {
        for (const std::string& name : names) {
            std::error_code ignored;
            fs::remove_all(name, ignored);
            fs::remove(name + ".held", ignored);
        }
    });
    for (const std::string& name : names) std::ofstream(name + ".held");
    ASSERT_TRUE(fs::create_directory(names[0]));
    std::ofstream(names[0] + "/kept") << "kept";
    ASSERT_EQ(::chown(names[0].c_str(), other.uid, other.gid), 0);
    fs::create_directory_symlink(temp.file("elsewhere"), names[1]);
    ASSERT_TRUE(startedAgainIn(temp.path()));
    EXPECT_TRUE(fs::exists(names[0] + "/kept")) << "another user's folder went";
    EXPECT_TRUE(fs::is_symlink(names[1])) << "the link went";
    EXPECT_TRUE(fs::exists(temp.file("elsewhere/kept")));
}

}  // namespace test_environment_test
