// The files the program writes for the user, named in a save dialog, where they are not plain
// files in a folder the user may write: a file the user may write but not replace is written in
// place, one the user may not write is refused and kept, and a pipe that nobody reads is refused at
// once instead of stopping the program.
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include "core/whole_file.h"
#include "support/full_disk.h"
#include "support/temp_dir.h"

namespace whole_file_test {

using corvanta::writeWholeFile;
using corvanta::testing::readText;
using corvanta::testing::TempDir;
using corvanta::testing::writeText;

// What a child process answered: its result, or that it did not end in time (it was killed).
enum class ChildAnswer { Yes, No, Failed, Blocked };
void PrintTo(ChildAnswer a, std::ostream* os) {
    const char* const names[] = {"yes", "no", "failed", "blocked (killed after 10 s)"};
    *os << names[static_cast<int>(a)];
}

// Runs `body` in a forked child as `uid`/`gid` (when they differ from the test's own), so that the
// permissions of a user who is not root apply even where the tests run as root. A child that has
// not ended after a few seconds is killed: a call that blocks fails the test instead of hanging it.
ChildAnswer inChild(const std::function<bool()>& body, uid_t uid = ::geteuid(), gid_t gid = ::getegid()) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (gid != ::getegid() && (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0)) ::_exit(3);
        if (uid != ::geteuid() && ::setuid(uid) != 0) ::_exit(3);
        // A process that changed its user may no longer read its own /proc/self/environ; the
        // undefined-behaviour sanitizer, which starts at its first report, would then lose its
        // options and end a finding with exit code 1, this child's "no".
        ::prctl(PR_SET_DUMPABLE, 1);
        ::_exit(body() ? 0 : 1);
    }
    if (child < 0) return ChildAnswer::Failed;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > until) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return ChildAnswer::Blocked;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!WIFEXITED(status)) return ChildAnswer::Failed;
    return WEXITSTATUS(status) == 0 ? ChildAnswer::Yes : WEXITSTATUS(status) == 1 ? ChildAnswer::No : ChildAnswer::Failed;
}

// The user whose permissions the cases take: "nobody" where the tests run as root (root may write
// any folder and replace any file), else the user who runs them.
struct User {
    uid_t uid;
    gid_t gid;
};
User testUser() {
    if (::geteuid() != 0) return {::geteuid(), ::getegid()};
    const passwd* nobody = ::getpwnam("nobody");
    return nobody ? User{nobody->pw_uid, nobody->pw_gid} : User{65534, 65534};
}

// A folder of the test's temporary folder that the test user can reach, with the file "out.txt".
struct Place {
    std::string folder;
    std::string file;
};
Place makePlace(const TempDir& dir, const std::string& name, mode_t folderMode, uid_t fileOwner, mode_t fileMode) {
    ::chmod(dir.path().c_str(), 0755);
    Place p{dir.file(name), dir.file(name) + "/out.txt"};
    ::mkdir(p.folder.c_str(), 0755);
    writeText(p.file, "kept\n");
    if (::geteuid() == 0 && fileOwner != 0) (void)::chown(p.file.c_str(), fileOwner, static_cast<gid_t>(-1));
    ::chmod(p.file.c_str(), fileMode);
    ::chmod(p.folder.c_str(), folderMode);
    return p;
}

struct PlaceCase {
    const char* what;
    mode_t folderMode;
    bool usersFile;  // the file is the test user's own (else root's), where the test can choose
    mode_t fileMode;
    bool written;
    bool needsRoot;  // another user's file: only root can make one
};

// The user's file in a folder the user cannot write, or another user's file that the user may
// write in a sticky folder: no temporary file can replace it, and it is written in place. A file
// the user may not write is refused, and stays as it was.
TEST(WholeFile, AFileTheUserMayWriteButNotReplaceIsWrittenInPlace) {
    const User user = testUser();
    const PlaceCase cases[] = {
        {"own writable file, folder not writable", 0555, true, 0644, true, false},
        {"writable file of another user in a sticky folder", 01777, false, 0666, true, true},
        {"own read-only file, folder not writable", 0555, true, 0444, false, false},
        {"read-only file of another user in a sticky folder", 01777, false, 0644, false, true},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsRoot && ::geteuid() != 0) continue;
        TempDir dir;
        const Place p = makePlace(dir, "folder", c.folderMode, c.usersFile ? user.uid : 0, c.fileMode);
        const ChildAnswer answer =
            inChild([&] { return writeWholeFile(QString::fromStdString(p.file), "new text\n"); }, user.uid, user.gid);
        EXPECT_EQ(answer, c.written ? ChildAnswer::Yes : ChildAnswer::No);
        EXPECT_EQ(readText(p.file), c.written ? "new text\n" : "kept\n");
        // Nothing was left beside it: no temporary file, no second name.
        int entries = 0;
        for (const auto& e : std::filesystem::directory_iterator(p.folder)) entries += e.is_regular_file() ? 1 : 0;
        EXPECT_EQ(entries, 1);
        ::chmod(p.folder.c_str(), 0755);
    }
}

// A pipe that no program reads: opening it for writing would wait for a reader for ever. It is
// refused at once; one that a program reads gets the bytes.
TEST(WholeFile, APipeWithoutAReaderIsRefusedAtOnce) {
    TempDir dir;
    const std::string pipe = dir.file("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(inChild([&] { return writeWholeFile(QString::fromStdString(pipe), "lost\n"); }), ChildAnswer::No);

    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(inChild([&] { return writeWholeFile(QString::fromStdString(pipe), "read\n"); }), ChildAnswer::Yes);
    char bytes[16] = {};
    EXPECT_EQ(::read(reader, bytes, sizeof bytes), 5);
    EXPECT_STREQ(bytes, "read\n");
    ::close(reader);
}

}  // namespace whole_file_test
