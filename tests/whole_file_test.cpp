// The files the program writes for the user, named in a save dialog, where they are not plain
// files in a folder the user may write: a file the user may write but not replace is written in
// place (and put back as it was when the write fails part way), one the user may not write is
// refused and kept, and a pipe that nobody reads is refused at once instead of stopping the
// program.
#include <fcntl.h>
#include <signal.h>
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
#include "support/other_user.h"
#include "support/temp_dir.h"

namespace whole_file_test {

using corvanta::writeWholeFile;
using corvanta::testing::readText;
using corvanta::testing::SmallDisk;
using corvanta::testing::TempDir;
using corvanta::testing::writeText;

// What a child process answered: its result, or that it did not end in time (it was killed).
enum class ChildAnswer { Yes, No, Failed, Blocked };
void PrintTo(ChildAnswer a, std::ostream* os) {
    const char* const names[] = {"yes", "no", "failed", "blocked (killed after 10 s)"};
    *os << names[static_cast<int>(a)];
}

// What a child process answered, and the text it told before it ended.
struct ChildRun {
    ChildAnswer answer;
    std::string told;
};

// Runs `body` in a forked child as `uid`/`gid` (when they differ from the test's own), so that the
// permissions of a user who is not root apply even where the tests run as root. A child that has
// not ended after a few seconds is killed: a call that blocks fails the test instead of hanging it.
ChildRun runInChild(const std::function<bool(std::string& told)>& body, uid_t uid, gid_t gid) {
    int told[2];
    if (::pipe(told) != 0) return {ChildAnswer::Failed, ""};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(told[0]);
        if (!corvanta::testing::becomeUser(uid, gid)) ::_exit(3);
        std::string text;
        const bool yes = body(text);
        if (::write(told[1], text.data(), text.size()) != static_cast<ssize_t>(text.size())) ::_exit(3);
        ::_exit(yes ? 0 : 1);
    }
    ::close(told[1]);
    ChildRun run{ChildAnswer::Failed, ""};
    if (child > 0) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        int status = 0;
        bool killed = false;
        while (::waitpid(child, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > until) {
                ::kill(child, SIGKILL);
                ::waitpid(child, &status, 0);
                killed = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (killed)
            run.answer = ChildAnswer::Blocked;
        else if (WIFEXITED(status) && WEXITSTATUS(status) <= 1)
            run.answer = WEXITSTATUS(status) == 0 ? ChildAnswer::Yes : ChildAnswer::No;
        char bytes[512];
        ssize_t got = 0;
        while ((got = ::read(told[0], bytes, sizeof bytes)) > 0) run.told.append(bytes, static_cast<size_t>(got));
    }
    ::close(told[0]);
    return run;
}

ChildAnswer inChild(const std::function<bool()>& body, uid_t uid = ::geteuid(), gid_t gid = ::getegid()) {
    return runInChild([&](std::string&) { return body(); }, uid, gid).answer;
}

// The user whose permissions the cases take: root may write any folder and replace any file.
using User = corvanta::testing::StepUser;
User testUser() { return corvanta::testing::stepUser(); }

// The folder "folder" in `base`, where the test user can reach it, with the file "out.txt" holding
// `old`.
struct Place {
    std::string folder;
    std::string file;
};
Place makePlace(const std::string& base, mode_t folderMode, uid_t fileOwner, mode_t fileMode,
                const std::string& old = "kept, and longer than what replaces it\n") {
    ::chmod(base.c_str(), 0755);
    Place p{base + "/folder", base + "/folder/out.txt"};
    ::mkdir(p.folder.c_str(), 0755);
    writeText(p.file, old);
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
// write in a sticky folder: no temporary file can replace it, and it is written in place, ending
// where the new text ends. A file the user may not write, or may write but not read (its old bytes
// could not be kept), is refused, and stays as it was.
TEST(WholeFile, AFileTheUserMayWriteButNotReplaceIsWrittenInPlace) {
    const User user = testUser();
    const PlaceCase cases[] = {
        {"own writable file, folder not writable", 0555, true, 0644, true, false},
        {"writable file of another user in a sticky folder", 01777, false, 0666, true, true},
        {"own read-only file, folder not writable", 0555, true, 0444, false, false},
        {"read-only file of another user in a sticky folder", 01777, false, 0644, false, true},
        {"own write-only file, folder not writable", 0555, true, 0200, false, false},
    };
    std::vector<std::string> notRun;
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsRoot && ::geteuid() != 0) {
            notRun.push_back(c.what);
            continue;
        }
        TempDir dir(TempDir::OtherUsers);
        const Place p = makePlace(dir.path(), c.folderMode, c.usersFile ? user.uid : 0, c.fileMode);
        const ChildAnswer answer =
            inChild([&] { return writeWholeFile(QString::fromStdString(p.file), "new text\n"); }, user.uid, user.gid);
        EXPECT_EQ(answer, c.written ? ChildAnswer::Yes : ChildAnswer::No);
        // The user's rights on the file stay theirs; the test then reads it, which a write-only
        // file allows only to root.
        struct stat st {};
        ASSERT_EQ(::stat(p.file.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.fileMode);
        ::chmod(p.file.c_str(), c.fileMode | S_IRUSR);
        EXPECT_EQ(readText(p.file), c.written ? "new text\n" : "kept, and longer than what replaces it\n");
        // Nothing was left beside it: no temporary file, no second name.
        int entries = 0;
        for (const auto& e : std::filesystem::directory_iterator(p.folder)) entries += e.is_regular_file() ? 1 : 0;
        EXPECT_EQ(entries, 1);
        ::chmod(p.folder.c_str(), 0755);
    }
    // The other rows have run; the test shows as not run, not as passed.
    if (!notRun.empty())
        GTEST_SKIP() << "not run: " << ::testing::PrintToString(notRun)
                     << " (another user's file needs root to make; these tests run as uid " << ::geteuid() << ")";
}

// Fills the disk that holds `path` with it, then frees `bytes` of it again.
void fillDiskBut(const std::string& path, off_t bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const std::string page(4096, 'f');
    off_t size = 0;
    for (ssize_t n = 0; (n = ::write(fd, page.data(), page.size())) > 0;) size += n;
    EXPECT_EQ(::ftruncate(fd, size - bytes), 0);
    ::close(fd);
}

struct RoomCase {
    const char* what;
    mode_t folderMode;
    bool usersFile;
    bool hole;  // the old file has a hole the disk has no room to fill
    const char* told;
};

// A file written in place that runs out of room part way (a new text longer than the disk holds,
// over a file of 20,000 bytes) gets its old bytes back, at their own length, and the user is told
// that it is as it was. Where they cannot all be put back (the old file had a hole, which its bytes
// put back fill, on a disk with no room left for them), the user is told it is now incomplete.
TEST(WholeFile, AnInPlaceWriteCutShortPutsTheOldFileBack) {
    if (::geteuid() != 0) GTEST_SKIP() << "a small disk and another user's file need root";
    const User user = testUser();
    std::string old(20000, '\0');
    for (size_t i = 0; i < old.size(); ++i) old[i] = static_cast<char>('a' + i % 26);
    const RoomCase cases[] = {
        {"own file, folder not writable", 0555, true, false, "; it is as it was."},
        {"file of another user in a sticky folder", 01777, false, false, "; it is as it was."},
        {"a file with a hole on a disk without room", 01777, false, true, "; it is now incomplete."},
    };
    for (const RoomCase& c : cases) {
        SCOPED_TRACE(c.what);
        SmallDisk disk(64, TempDir::OtherUsers);
        ASSERT_TRUE(disk.mounted());
        const Place p = makePlace(disk.path(), c.folderMode, c.usersFile ? user.uid : 0, 0666, c.hole ? "" : old);
        if (c.hole) {
            ASSERT_EQ(::truncate(p.file.c_str(), 20000), 0);
            fillDiskBut(disk.file("filler"), 4096);
        }
        const std::string before = readText(p.file);
        const QString path = QString::fromStdString(p.file);
        const ChildRun run = runInChild(
            [&](std::string& told) {
                QString failure;
                const bool written = writeWholeFile(path, QByteArray(200000, 'n'), &failure);
                told = failure.toStdString();
                return written;
            },
            user.uid, user.gid);
        EXPECT_EQ(run.answer, ChildAnswer::No);
        EXPECT_EQ(run.told, "Cannot write the file '" + p.file + "'" + c.told);
        if (!c.hole) EXPECT_TRUE(readText(p.file) == before) << readText(p.file).size() << " bytes";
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
