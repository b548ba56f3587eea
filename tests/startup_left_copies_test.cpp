// The start's clean-up of what stopped copies left under their temporary names (a forecast's, Make
// permanent's), beside another program that is writing, of the same user or another: a copy being
// written stays until its writer has ended, what the clean-up cannot tell from a copy being
// written stays, and a whole forecast's own journal, which a kill inside a write transaction
// leaves hot, stays with it so that SQLite rolls the forecast back to what was committed.
#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "core/copy_names.h"
#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "engines/interface/whole_copy.h"
#include "support/copy_calls.h"
#include "support/full_disk.h"
#include "support/other_user.h"
#include "support/temp_dir.h"
#include "support/watchdog.h"

namespace startup_left_copies_test {

using namespace corvanta;
using corvanta::testing::becomeUser;
using corvanta::testing::StepUser;
using corvanta::testing::stepUser;
using corvanta::testing::TempDir;
namespace fs = std::filesystem;

namespace {

// A child process that runs `reach`, as `uid`/`gid` where they differ from the test's own, and
// says on a pipe that it got there; it then waits to be killed, as a program stopped in the middle
// of its work. The parent waits for that word, never a fixed time.
class StoppedChild {
public:
    explicit StoppedChild(const std::function<bool()>& reach, uid_t uid = ::geteuid(), gid_t gid = ::getegid()) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) return;
        const pid_t parent = ::getpid();
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            // Ended with the test, however it ends (its watchdog, a crash), as whichever user it
            // runs: a change of user clears the parent-death signal, so it is set after it.
            const bool became = corvanta::testing::becomeUser(uid, gid);
            if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != parent) ::_exit(1);
            const char word = !became ? 'u' : reach() ? 'y' : 'n';
            if (::write(fds[1], &word, 1) != 1) ::_exit(1);
            for (;;) ::pause();
        }
        ::close(fds[1]);
        if (pid_ > 0 && ::read(fds[0], &word_, 1) != 1) word_ = 0;
        ::close(fds[0]);
    }
    ~StoppedChild() { kill(); }
    StoppedChild(const StoppedChild&) = delete;
    StoppedChild& operator=(const StoppedChild&) = delete;

    bool reached() const { return word_ == 'y'; }
    pid_t pid() const { return pid_; }
    // Empty while it waits to be killed; else how it ended before, for a failure.
    std::string ended() {
        int status = 0;
        if (pid_ <= 0 || ::waitpid(pid_, &status, WNOHANG) != pid_) return {};
        pid_ = -1;
        return WIFSIGNALED(status) ? std::string("it was ended by signal ") + std::to_string(WTERMSIG(status))
                                   : "it exited with status " + std::to_string(WEXITSTATUS(status));
    }
    // Why it did not reach its point, for a failure.
    std::string why() const {
        return word_ == 'u' ? "it could not change its user" : word_ == 'n' ? "its work failed" : "it ended without a word";
    }
    void kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    char word_ = 0;
};

// The names in the folder of `head` that begin with head's: what stands under a copy's temporaries.
std::vector<std::string> namesUnder(const std::string& head) {
    const fs::path h(head);
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(h.parent_path()))
        if (e.path().filename().string().rfind(h.filename().string(), 0) == 0) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// What SQLite's backup writes first into a copy: a database's first page, its header at the head.
std::string aCopysFirstPage() {
    std::string page("SQLite format 3\0", 16);
    page.resize(4096, '\0');
    return page;
}

// A writer's part, in a child that then stays stopped: it holds the folder as the program does
// while it writes a copy, makes its own temporary and keeps it open, part written. Answers whether
// it got so far.
bool writesACopy(const std::string& head) {
    static std::unique_ptr<CopyInProgress> writing;
    writing = std::make_unique<CopyInProgress>(head);
    if (!writing->held().empty()) return false;
    std::error_code made;
    const std::string path = ownTemporary(head, made);
    static std::ofstream open;
    open.open(path, std::ios::binary);
    open << aCopysFirstPage() << std::flush;
    return !made && open.good();
}

class LeftCopies : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(base() + "/Data");
        fs::create_directories(registeredFolder_.path());
    }
    std::string base() const { return dir_.path(); }
    // The registered database lies in a folder of its own, as the Database setting may name it.
    std::string registered() const { return registeredFolder_.file("QELLEA.db"); }
    void startsCleanUp() const { removeLeftCopies(registered(), base()); }

    // Folders the tests' other user can enter, where a step runs as that user.
    TempDir dir_{TempDir::OtherUsers}, registeredFolder_{TempDir::OtherUsers};
};

// Who writes a copy or runs the start's clean-up: the test's own user, the tests' other user
// (stepUser(): "nobody" where the tests run as root), or, for a writer, no one: what a stopped
// copy left.
enum class By { NoOne, TestsUser, OtherUser };
enum class Copy { Forecast, MakePermanent };

struct BesideCase {
    const char* name;
    Copy copy;
    By writer;
    By cleaner;
    mode_t folderMode;        // the copy's folder, the test's user's own
    bool aclWritesUnread;     // an ACL lets the other user make files there without reading the folder
    bool removedOnceEnded;    // else the clean-up cannot tell, and leaves it
    bool groupOfTheWriter = false;  // the folder's group is the other user's
};
void PrintTo(const BesideCase& c, std::ostream* os) { *os << c.name; }

// Another program (another user's, or another version's, beside which the one-instance guard does
// not stop a start) writing a forecast or Make permanent's copy: a start's clean-up, of whichever
// user, leaves it, and the same clean-up once that program has been killed removes it; a folder
// writable by both users stands for a shared program folder, whose rights let either remove the
// other's files. Where the clean-up cannot tell whether a copy is being written (it cannot read
// the folder to lock it, or the folder's rights let someone write there who cannot lock it), it
// leaves what stands there.
const BesideCase kBesideCases[] = {
    {"ForecastOfTheSameUser", Copy::Forecast, By::TestsUser, By::TestsUser, 0755, false, true},
    {"MakePermanentOfTheSameUser", Copy::MakePermanent, By::TestsUser, By::TestsUser, 0755, false, true},
    {"ForecastOfAnotherUser", Copy::Forecast, By::OtherUser, By::TestsUser, 0777, false, true},
    {"MakePermanentOfAnotherUser", Copy::MakePermanent, By::OtherUser, By::TestsUser, 0777, false, true},
    {"ForecastCleanedUpByAnotherUser", Copy::Forecast, By::TestsUser, By::OtherUser, 0777, false, true},
    {"MakePermanentCleanedUpByAnotherUser", Copy::MakePermanent, By::TestsUser, By::OtherUser, 0777, false, true},
    // The other user may remove files in the folder but not read it: it cannot take the lock.
    {"ForecastLeftWhereTheCleanUpCannotReadTheFolder", Copy::Forecast, By::NoOne, By::OtherUser, 0733, false, false},
    {"MakePermanentLeftWhereTheCleanUpCannotReadTheFolder", Copy::MakePermanent, By::NoOne, By::OtherUser, 0733,
     false, false},
    // The writer may make files in the folder but not read it: its copy holds no lock.
    {"ForecastOfAUserWhoCannotReadTheFolder", Copy::Forecast, By::OtherUser, By::TestsUser, 0733, false, false},
    {"MakePermanentOfAUserWhomAnAclLetsWriteUnread", Copy::MakePermanent, By::OtherUser, By::TestsUser, 0755, true,
     false},
    // The writer's group may make files in the folder but not read it; its owner may do all.
    {"ForecastOfAGroupMemberWhoCannotReadTheFolder", Copy::Forecast, By::OtherUser, By::TestsUser, 0730, false, false,
     true},
};

// Gives the folder an access ACL under which `uid` may make and remove files in it, but not read it.
int letWriteUnread(const std::string& folder, uid_t uid) {
    // The system's form: version 2, then entries (tag, rights, id) in the order of their tags.
    const struct {
        uint16_t tag, rights;
        uint32_t id;
    } entries[] = {{0x01, 7, ~0u}, {0x02, 3, uid}, {0x04, 5, ~0u}, {0x10, 7, ~0u}, {0x20, 5, ~0u}};
    std::string acl("\x02\0\0\0", 4);
    for (const auto& e : entries) {
        const unsigned char bytes[8] = {
            static_cast<unsigned char>(e.tag),       static_cast<unsigned char>(e.tag >> 8),
            static_cast<unsigned char>(e.rights),    static_cast<unsigned char>(e.rights >> 8),
            static_cast<unsigned char>(e.id),        static_cast<unsigned char>(e.id >> 8),
            static_cast<unsigned char>(e.id >> 16), static_cast<unsigned char>(e.id >> 24)};
        acl.append(reinterpret_cast<const char*>(bytes), sizeof bytes);
    }
    return ::setxattr(folder.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0);
}

class CopyBeside : public LeftCopies, public ::testing::WithParamInterface<BesideCase> {
protected:
    // The start's clean-up, run by `who` in a child of its own where that is the other user.
    void cleanUpBy(By who) const {
        if (who != By::OtherUser) return startsCleanUp();
        const StepUser other = stepUser();
        const pid_t child = ::fork();
        if (child == 0) {
            if (!becomeUser(other.uid, other.gid)) ::_exit(3);
            startsCleanUp();
            ::_exit(0);
        }
        int status = -1;
        corvanta::testing::WaitingFor waiting("the clean-up run as " + other.name + " to end");
        ASSERT_GT(child, 0);
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "the clean-up could not run as " << other.name << " (status " << status << ")";
    }
};

TEST_P(CopyBeside, StaysWhileWrittenAndGoesOnceItsWriterHasEnded) {
    const BesideCase& c = GetParam();
    const StepUser other = stepUser();
    if ((c.writer == By::OtherUser || c.cleaner == By::OtherUser) && other.uid == ::geteuid())
        GTEST_SKIP() << "needs a second user: these tests run as " << other.name
                     << ", not root, and only root can run a step as another user";
    const std::string head = c.copy == Copy::Forecast ? forecastTemporary(forecastFile(base(), 1))
                                                      : copyingName(previousDatabaseFile(registered()));
    const std::string folder = fs::path(head).parent_path().string();
    if (c.groupOfTheWriter) ASSERT_EQ(::chown(folder.c_str(), static_cast<uid_t>(-1), other.gid), 0) << std::strerror(errno);
    ASSERT_EQ(::chmod(folder.c_str(), c.folderMode), 0) << std::strerror(errno);
    if (c.aclWritesUnread) ASSERT_EQ(letWriteUnread(folder, other.uid), 0) << "no ACL on " << folder << ": " << std::strerror(errno);

    std::optional<StoppedChild> writer;
    if (c.writer == By::NoOne) {
        std::error_code made;
        std::ofstream(ownTemporary(head, made), std::ios::binary) << aCopysFirstPage();
        ASSERT_FALSE(made) << made.message();
    } else {
        const bool asOther = c.writer == By::OtherUser;
        writer.emplace([&head] { return writesACopy(head); }, asOther ? other.uid : ::geteuid(),
                       asOther ? other.gid : ::getegid());
        ASSERT_TRUE(writer->reached()) << "the writer did not reach its copy: " << writer->why();
    }
    ASSERT_EQ(namesUnder(head).size(), 1u);

    ASSERT_NO_FATAL_FAILURE(cleanUpBy(c.cleaner));
    EXPECT_EQ(namesUnder(head).size(), 1u) << (writer ? "removed while another program writes it"
                                                      : "removed where the clean-up cannot tell whether it is written");
    if (writer) writer->kill();
    ASSERT_NO_FATAL_FAILURE(cleanUpBy(c.cleaner));
    EXPECT_EQ(namesUnder(head).size(), c.removedOnceEnded ? 0u : 1u)
        << (c.removedOnceEnded ? "left after its writer ended" : "removed where the clean-up cannot tell whether it is written");
}

INSTANTIATE_TEST_SUITE_P(Rows, CopyBeside, ::testing::ValuesIn(kBesideCases),
                         [](const ::testing::TestParamInfo<BesideCase>& info) { return std::string(info.param.name); });

// Two programs writing copies in one folder at once (two users' forecasts of one year, a forecast
// beside Make permanent's copy of a registered database kept in the program folder's Data), each
// holding its copy open, part written: both go on, neither waits for the other, and a start's
// clean-up meanwhile keeps both; once both writers have ended it removes both.
struct TwoWritersCase {
    const char* name;
    Copy first, second;
    By secondWriter;
};
void PrintTo(const TwoWritersCase& c, std::ostream* os) { *os << c.name; }
const TwoWritersCase kTwoWritersCases[] = {
    {"TwoForecastsOfOneYearOfTheSameUser", Copy::Forecast, Copy::Forecast, By::TestsUser},
    {"TwoForecastsOfOneYearOfTwoUsers", Copy::Forecast, Copy::Forecast, By::OtherUser},
    {"AForecastBesideMakePermanentsCopyOfAnotherUser", Copy::Forecast, Copy::MakePermanent, By::OtherUser},
};

class TwoWriters : public LeftCopies, public ::testing::WithParamInterface<TwoWritersCase> {};

TEST_P(TwoWriters, InOneFolderBothGoOnAndTheCleanUpKeepsBoth) {
    const TwoWritersCase& c = GetParam();
    const StepUser other = stepUser();
    if (c.secondWriter == By::OtherUser && other.uid == ::geteuid())
        GTEST_SKIP() << "needs a second user: these tests run as " << other.name
                     << ", not root, and only root can run a step as another user";
    const std::string data = base() + "/Data", registeredThere = data + "/QELLEA.db";
    ASSERT_EQ(::chmod(data.c_str(), 0777), 0) << std::strerror(errno);
    const auto headOf = [&](Copy copy) {
        return copy == Copy::Forecast ? forecastTemporary(forecastFile(base(), 0)) : copyingName(previousDatabaseFile(registeredThere));
    };
    const std::string firstHead = headOf(c.first), secondHead = headOf(c.second);
    const bool asOther = c.secondWriter == By::OtherUser;
    StoppedChild first([&] { return writesACopy(firstHead); });
    ASSERT_TRUE(first.reached()) << "the first writer did not reach its copy: " << first.why();
    StoppedChild second([&] { return writesACopy(secondHead); }, asOther ? other.uid : ::geteuid(),
                        asOther ? other.gid : ::getegid());
    ASSERT_TRUE(second.reached()) << "the second writer did not go on beside the first: " << second.why();
    const auto written = [&] {
        std::vector<std::string> names = namesUnder(firstHead);
        if (secondHead != firstHead)
            for (const std::string& n : namesUnder(secondHead)) names.push_back(n);
        return names.size();
    };
    ASSERT_EQ(written(), 2u) << "the writers did not write a copy each";

    removeLeftCopies(registeredThere, base());
    EXPECT_EQ(written(), 2u) << "the clean-up removed a copy being written";
    first.kill();
    second.kill();
    removeLeftCopies(registeredThere, base());
    EXPECT_EQ(written(), 0u) << "left after both writers ended";
}

INSTANTIATE_TEST_SUITE_P(Rows, TwoWriters, ::testing::ValuesIn(kTwoWritersCases),
                         [](const ::testing::TestParamInfo<TwoWritersCase>& info) { return std::string(info.param.name); });

// A start stopped in its clean-up (another user's, its folder held): a copy in that folder waits a
// bounded time, then is told as a failed copy naming the folder and the process and user that hold
// it, and writes nothing there. A clean-up that ends within the wait lets the copy go on.
TEST_F(LeftCopies, ACopyWaitsABoundedTimeForACleanUpAndNamesWhoHoldsTheFolder) {
    const std::string folder = fs::path(registered()).parent_path().string(), backup = previousDatabaseFile(registered());
    Database::create(registered())->executeScript("CREATE TABLE T (A); INSERT INTO T VALUES (1)");
    const StepUser cleaner = stepUser();
    StoppedChild stopped(
        [&] {
            const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
            return fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        },
        cleaner.uid, cleaner.gid);
    ASSERT_TRUE(stopped.reached()) << "the clean-up did not take the folder: " << stopped.why();
    std::string command;
    std::getline(std::ifstream("/proc/self/comm"), command);
    try {
        Database::open(registered(), OpenMode::ReadOnly)->copyTo(backup);
        const std::string ended = stopped.ended();
        ADD_FAILURE() << "the copy went on in a folder held by a clean-up"
                      << (ended.empty() ? "" : ", whose stand-in had ended: " + ended);
    } catch (const DbError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot copy the database '" + registered() + "' to '" + backup + "': the folder " +
                                             folder + " is held by process " + std::to_string(stopped.pid()) + " (" +
                                             command + ") of the user " + cleaner.name +
                                             ", and no copy is written there while it holds the folder.");
    }
    EXPECT_FALSE(fs::exists(backup));
    EXPECT_EQ(namesUnder(copyingName(backup)), std::vector<std::string>{});
    stopped.kill();

    // Held at the copy's first look, let go as it waits.
    static int holder = -1;
    holder = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    static int refused = 0;
    refused = 0;
    CopyCalls letGoAsItWaits = systemCopyCalls();
    letGoAsItWaits.flock = [](int fd, int operation) {
        const int rc = systemCopyCalls().flock(fd, operation);
        if (rc != 0 && errno == EWOULDBLOCK && ++refused == 1) ::close(holder);
        return rc;
    };
    {
        corvanta::testing::TestCopyCalls calls(letGoAsItWaits);
        Database::open(registered(), OpenMode::ReadOnly)->copyTo(backup);
    }
    EXPECT_EQ(refused, 1) << "the copy did not meet the clean-up's lock";
    EXPECT_TRUE(fs::exists(backup));
}

// The start's clean-up beside the registered database and in Data: every shape a stopped copy
// leaves goes where it holds a copy's first page (a writer's own temporary, this version's; the
// one name each earlier version wrote: the forecast's head and head "-copying", Make permanent's
// head), each alone and with SQLite's "-journal", "-wal" and "-shm". The user's own files whose
// names only begin like one stay beside them, also those of the shape earlier versions drew their
// temporaries in (head "-" and eight of [0-9a-z]) though they hold a copy's first page, as do
// links and folders (empty, or with a file in them) under the very names a copy is written under.
TEST_F(LeftCopies, OnlyTheNamesCopiesAreWrittenUnderAreRemoved) {
    const std::string data = base() + "/Data/", beside = fs::path(registered()).parent_path().string() + "/";
    const std::string previous = beside + fs::path(copyingName(previousDatabaseFile(registered()))).filename().string();
    ASSERT_EQ(previous, beside + "QELLEAOLD.db-copying");
    const std::string forecast = forecastTemporary(forecastFile(base(), 1));
    ASSERT_EQ(forecast, data + "QELLEA_Forecast2004 - 05.db.tmp");
    struct Folder {
        std::string head;
        std::vector<std::string> shapes;  // what follows the head in a name a copy is written under
    };
    const Folder folders[] = {
        {previous, {""}},
        {forecast, {"", "-copying"}},
        {forecastTemporary(forecastFile(base(), 3)), {"", "-copying"}},
    };
    std::vector<std::string> leftovers;
    for (const Folder& f : folders)
        for (const std::string& shape : f.shapes)
            for (const char* log : {"", "-journal", "-wal", "-shm"}) leftovers.push_back(f.head + shape + log);
    // An earlier version's shape with a part of its own: a name a user may give.
    const Folder drawn[] = {
        {previous, {"-a1b2c3d4", "-00000000", "-zzzzzzzz", "-0z9y8x7w"}},
        {forecast, {"-a1b2c3d4", "-00000000", "-zzzzzzzz", "-9q8w7e6r"}},
        {forecastTemporary(forecastFile(base(), 3)), {"-k3k3k3k3"}},
    };
    std::vector<std::string> drawnNames;
    for (const Folder& f : drawn)
        for (const std::string& shape : f.shapes)
            for (const char* log : {"", "-journal", "-wal", "-shm"}) drawnNames.push_back(f.head + shape + log);
    // A writer's own temporary as the writer names it.
    std::error_code made;
    leftovers.push_back(ownTemporary(forecast, made));
    ASSERT_FALSE(made) << made.message();

    // Beginning like a leftover, or like a leftover with a log, but of no shape a copy is written under.
    const std::vector<std::string> endings{
        ".bak", " notes.txt", " (my copy).db", ".txt", "l", "-link", "-0z9y8x7", "-0z9y8x7w9", "-0Z9Y8X7W",
        "-a1b2c3d-", "-a1b2 c3d", "-a1b2c3d4.db", "-a1b2c3d4.bak", "-a1b2c3d4-journal.old", "-a1b2c3d4-wal-shm",
        "-journal-old", "-journal-wal", "-wal.txt", "-shm2", "-JOURNAL", "-copying notes", "-copying.bak",
        "-copying-a1b2c3d4", "-copying-copying", "-copying-journal-wal",
    };
    std::vector<std::string> lookAlikes;
    for (const std::string& head : {previous, forecast})
        for (const std::string& ending : endings) lookAlikes.push_back(head + ending);
    // Make permanent never wrote its copy under its head and "-copying".
    for (const char* log : {"", "-journal", "-wal", "-shm"}) lookAlikes.push_back(previous + "-copying" + log);
    lookAlikes.push_back(data + "QELLEA_Forecast2003 - 04.db.tmpl");
    lookAlikes.push_back(data + "qellea_forecast2004 - 05.db.tmp");
    lookAlikes.push_back(data + "QELLEAOLD.db-copying");  // Make permanent's name, but not beside the database
    lookAlikes.push_back(beside + "QELLEA_Forecast2004 - 05.db.tmp");  // a forecast's name, but not in Data
    for (const std::string& f : leftovers) std::ofstream(f, std::ios::binary) << aCopysFirstPage();
    for (const std::string& f : drawnNames) std::ofstream(f, std::ios::binary) << aCopysFirstPage();
    for (const std::string& f : lookAlikes) std::ofstream(f) << "the user's own";
    // A database of the user's, with rows, under a name that begins like a forecast's temporary.
    const std::string mine = forecast + "-old";
    Database::create(mine)->executeScript("CREATE TABLE Mine (A); INSERT INTO Mine VALUES (1)");
    // Folders with a file in them under names a copy is written under.
    const std::vector<std::string> fullFolders{previous + "-fullfold-shm", forecast + "-fullfold",
                                               forecastTemporary(forecastFile(base(), 0)) + "-copying-wal"};
    for (const std::string& folder : fullFolders) {
        fs::create_directory(folder);
        std::ofstream(folder + "/inside") << "kept";
    }

    startsCleanUp();

    for (const std::string& f : leftovers) EXPECT_FALSE(fs::exists(fs::symlink_status(f))) << "left: " << f;
    for (const std::string& f : drawnNames)
        EXPECT_EQ(corvanta::testing::readText(f), aCopysFirstPage()) << "removed or changed: " << f;
    for (const std::string& f : lookAlikes) {
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(f))) << "removed: " << f;
        EXPECT_EQ(corvanta::testing::readText(f), "the user's own") << f;
    }
    if (fs::is_regular_file(mine))
        EXPECT_EQ(textOf(Database::open(mine, OpenMode::ReadOnly)->scalar("SELECT A FROM Mine")), "1");
    else
        ADD_FAILURE() << "removed: " << mine;
    for (const std::string& folder : fullFolders) {
        EXPECT_TRUE(fs::exists(folder + "/inside")) << "emptied: " << folder;
        fs::remove_all(folder);
    }

    // Then links and empty folders under the very names a copy is written under (those just
    // removed among them), alone and with a log: a second start leaves them all.
    const std::string linked = beside + "mine.db";
    std::ofstream(linked) << "the file the links name";
    std::vector<std::string> links, emptyFolders;
    for (const std::string& head : {previous, forecast}) {
        for (const char* shape : {"", "-link0000", "-link0001-wal"}) links.push_back(head + shape);
        for (const char* shape : {"-journal", "-emptyfld"}) emptyFolders.push_back(head + shape);
    }
    links.push_back(forecast + "-copying");
    for (const std::string& link : links) fs::create_symlink(linked, link);
    for (const std::string& folder : emptyFolders) fs::create_directory(folder);

    startsCleanUp();

    for (const std::string& link : links) EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link))) << "removed: " << link;
    EXPECT_EQ(corvanta::testing::readText(linked), "the file the links name");
    for (const std::string& folder : emptyFolders) EXPECT_TRUE(fs::is_directory(folder)) << "removed: " << folder;
}

// Names a user may give files of their own fit a copy's temporary (this version's mark, an
// earlier version's name), and SQLite's endings of them: what a file under such a name holds
// tells it from what a stopped copy left. A name of an earlier version's shape with a part of its
// own (a date or a word of eight letters after the head) is the user's whatever it holds, as is
// one of this version's with a word, a date or a number no process has where the writer's process
// number stands (a process number runs from 1 to 4194303). The
// user's files stay byte for byte, and a log beside one of them stays with it; a copy's temporary
// (empty, a database by its header, or one SQLite's backup is still writing: whole blocks, the
// header zeros as yet) goes with whatever log stands beside it, and a journal or log that stands
// alone goes where its first bytes are SQLite's. A copy the program was writing, killed as it
// synced it, leaves a temporary that goes.
TEST_F(LeftCopies, AUsersFileUnderACopysNameStaysWhatACopyLeftGoes) {
    const std::string forecast = forecastTemporary(forecastFile(base(), 1));
    ASSERT_EQ(forecast, base() + "/Data/QELLEA_Forecast2004 - 05.db.tmp");
    const std::string previous = copyingName(previousDatabaseFile(registered()));
    ASSERT_EQ(fs::path(previous).filename(), "QELLEAOLD.db-copying");
    const std::string mine = "the user's own", page = aCopysFirstPage();
    const std::string journal("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7\0\0\0\0", 12), wal("\x37\x7f\x06\x82\0\x2d\xe2\x18", 8);
    const uint32_t indexVersion = 3007000;
    std::string shm(reinterpret_cast<const char*>(&indexVersion), 4);
    shm.resize(136, '\0');
    struct File {
        std::string path, bytes;
        bool left;  // what a stopped copy left, else the user's own
    };
    const std::vector<File> files = {
        {forecast + "-original", mine, false},
        {forecast + "-previous", mine, false},
        {previous + "-20261231", mine, false},
        {previous + "-december", mine, false},
        {previous + "-december-journal", journal, false},
        {forecast + "-corvanta-4242-notes123", mine, false},
        {forecast + "-corvanta-4242-notes123-wal", wal, false},
        {forecast + "-copying", mine, false},
        {forecast + "-copying-shm", shm, false},
        {previous + "-20270101-journal", mine, false},
        {previous + "-20270101-wal", "", false},
        {previous + "-20261230", std::string(1000, '\0'), false},
        {previous + "-a1b2c3d4", page, false},
        {previous + "-a1b2c3d4-journal", journal, false},
        {previous + "-0z9y8x7w", std::string(8192, '\0'), false},
        {previous + "-77777777-wal", wal, false},
        {forecast + "-zzzzzzzz-shm", shm, false},
        // This version's names with what no process number is in its place: a word, a date, zero,
        // one past the highest number Linux gives a process, more digits than any number holds.
        {forecast + "-corvanta-old-abcdefgh", page, false},
        {forecast + "-corvanta-old-abcdefgh-journal", journal, false},
        {forecast + "-corvanta-20261231-abcdefgh", page, false},
        {forecast + "-corvanta-0-abcdefgh", page, false},
        {forecast + "-corvanta-4194304-abcdefgh", page, false},
        {forecast + "-corvanta-99999999999999999999-abcdefgh", "", false},
        {forecast + "-corvanta-4194303-abcdefgh", page, true},
        {forecast + "-corvanta-1-abcdefgh", "", true},
        {previous, page, true},
        {previous + "-journal", journal, true},
        {forecast + "-corvanta-4242-0z9y8x7w", std::string(8192, '\0'), true},  // SQLite's backup writes the first page last
        {forecast + "-corvanta-4242-k3k3k3k3", "", true},
        {forecast + "-corvanta-4242-k3k3k3k3-shm", mine, true},
        {forecast, page, true},
        {forecast + "-wal", "", true},
        {forecast + "-corvanta-77-77777777-wal", wal, true},
        {forecastTemporary(forecastFile(base(), 2)) + "-copying-journal", journal, true},
    };
    for (const File& f : files) ASSERT_TRUE(corvanta::testing::writeText(f.path, f.bytes)) << f.path;

    // Make permanent's copy, killed as the program syncs its whole temporary.
    Database::create(registered())->executeScript("CREATE TABLE T (A); INSERT INTO T VALUES (1)");
    int fds[2];
    ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
    static int word = -1;
    word = fds[1];
    const pid_t copying = ::fork();
    if (copying == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        copyCalls().fsync = [](int) {
            const char y = 'y';
            if (::write(word, &y, 1) == 1)
                for (;;) ::pause();
            ::_exit(1);
            return -1;
        };
        try {
            Database::open(registered(), OpenMode::ReadOnly)->copyTo(previousDatabaseFile(registered()));
        } catch (...) {
        }
        ::_exit(1);
    }
    ::close(fds[1]);
    char reached = 0;
    const bool synced = copying > 0 && ::read(fds[0], &reached, 1) == 1;
    ::close(fds[0]);
    if (copying > 0) {
        ::kill(copying, SIGKILL);
        ::waitpid(copying, nullptr, 0);
    }
    ASSERT_TRUE(synced) << "the copy did not reach its sync";
    std::vector<std::string> killed;
    for (const std::string& n : namesUnder(previous))
        if (n.rfind("QELLEAOLD.db-copying-corvanta-", 0) == 0) killed.push_back(n);
    ASSERT_EQ(killed.size(), 1u) << ::testing::PrintToString(namesUnder(previous));

    startsCleanUp();

    for (const File& f : files) {
        if (f.left) {
            EXPECT_FALSE(fs::exists(fs::symlink_status(f.path))) << "left: " << f.path;
        } else {
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(f.path))) << "removed: " << f.path;
            if (fs::exists(f.path)) EXPECT_EQ(corvanta::testing::readText(f.path), f.bytes) << f.path;
        }
    }
    EXPECT_FALSE(fs::exists(fs::path(previous).parent_path() / killed[0])) << "left: " << killed[0];
    EXPECT_FALSE(fs::exists(previousDatabaseFile(registered())));
}

// A journal or log the user's start cannot read (root's 0600, as an earlier version's root run
// killed between SQLite's making it and giving it away left it; where the tests run as a user, the
// user's own without rights) goes with the copy's temporary it stands beside, whatever it holds;
// beside a whole forecast, or with no temporary beside it, where its first bytes cannot be read,
// it stays: a database's own hot journal is never removed.
TEST_F(LeftCopies, ALogTheUserCannotReadGoesWithTheTemporaryItStandsBeside) {
    const StepUser user = stepUser();
    const std::string data = base() + "/Data";
    const std::string forecast = forecastFile(base(), 1), head = forecastTemporary(forecast);
    // The program folder's Data is the user's: a name it holds is theirs to remove.
    ASSERT_TRUE(corvanta::testing::giveFolderTo(data, user));
    std::error_code made;
    const std::string temporary = ownTemporary(head, made);
    ASSERT_FALSE(made) << made.message();
    const std::string journal("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7\0\0\0\0", 12), wal("\x37\x7f\x06\x82\0\x2d\xe2\x18", 8);
    ASSERT_TRUE(corvanta::testing::writeText(temporary, aCopysFirstPage()));
    ASSERT_TRUE(corvanta::testing::writeText(forecast, aCopysFirstPage()));
    const struct {
        std::string path, bytes;
        bool left;  // beside a temporary that goes, else kept
    } unreadable[] = {
        {temporary + "-wal", wal, true},
        {temporary + "-journal", journal, true},
        {temporary + "-shm", "", true},
        {forecast + "-journal", journal, false},
        {head + "-corvanta-4242-k3k3k3k3-wal", wal, false},
    };
    for (const auto& f : unreadable) {
        ASSERT_TRUE(corvanta::testing::writeText(f.path, f.bytes)) << f.path;
        ASSERT_EQ(::chmod(f.path.c_str(), ::geteuid() == 0 ? 0600 : 0), 0);
    }

    EXPECT_EQ(corvanta::testing::textOfStepAs(user, [this] {
                  startsCleanUp();
                  return std::string("cleaned up");
              }),
              "cleaned up");

    EXPECT_FALSE(fs::exists(temporary));
    for (const auto& f : unreadable) EXPECT_EQ(fs::exists(fs::symlink_status(f.path)), !f.left) << f.path;
    EXPECT_TRUE(fs::exists(forecast));
}

// A forecast in use, killed inside a write transaction whose pages have reached the file: its hot
// journal stays through the clean-up (which removes the temporaries beside it), and the forecast
// then reads as it was before that transaction, whole.
TEST_F(LeftCopies, AWholeForecastsHotJournalStaysAndRollsItBack) {
    const std::string forecast = forecastFile(base(), 0);
    constexpr int kCommitted = 5;
    long long committedSize = 0;
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(forecast.c_str(), &db), SQLITE_OK);
        std::string sql = "PRAGMA journal_mode = DELETE; CREATE TABLE Rows (n INTEGER, pad TEXT);";
        for (int n = 1; n <= kCommitted; ++n) sql += "INSERT INTO Rows VALUES (" + std::to_string(n) + ", 'before');";
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        committedSize = static_cast<long long>(fs::file_size(forecast));
    }
    StoppedChild killed([&forecast] {
        sqlite3* db = nullptr;
        if (sqlite3_open(forecast.c_str(), &db) != SQLITE_OK) return false;
        // A small cache spills the transaction's pages into the file before its commit.
        return sqlite3_exec(db,
                            "PRAGMA cache_size = 2; BEGIN; UPDATE Rows SET pad = 'torn'; "
                            "WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < 20000) "
                            "INSERT INTO Rows SELECT 100 + i, 'after' || printf('%0200d', i) FROM k",
                            nullptr, nullptr, nullptr) == SQLITE_OK;
    });
    ASSERT_TRUE(killed.reached());
    killed.kill();
    ASSERT_TRUE(fs::exists(forecast + "-journal"));
    ASSERT_GT(static_cast<long long>(fs::file_size(forecast)), committedSize) << "nothing of the transaction reached the file";
    const std::string temporary = forecastTemporary(forecast);
    std::ofstream(temporary, std::ios::binary) << aCopysFirstPage();
    std::ofstream(temporary + "-journal") << "its journal";

    startsCleanUp();

    EXPECT_FALSE(fs::exists(temporary));
    EXPECT_FALSE(fs::exists(temporary + "-journal"));
    EXPECT_TRUE(fs::exists(forecast + "-journal")) << "the forecast's own hot journal was removed";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(forecast.c_str(), &db), SQLITE_OK);
    std::string rows;
    ASSERT_EQ(sqlite3_exec(
                  db, "SELECT group_concat(n || ':' || pad, ' ') FROM (SELECT n, pad FROM Rows ORDER BY n)",
                  [](void* out, int, char** values, char**) {
                      *static_cast<std::string*>(out) = values[0] ? values[0] : "";
                      return 0;
                  },
                  &rows, nullptr),
              SQLITE_OK);
    EXPECT_EQ(rows, "1:before 2:before 3:before 4:before 5:before");
    std::string integrity;
    sqlite3_exec(
        db, "PRAGMA integrity_check",
        [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) += values[0] ? values[0] : "";
            return 0;
        },
        &integrity, nullptr);
    EXPECT_EQ(integrity, "ok");
    sqlite3_close(db);
}

}  // namespace

}  // namespace startup_left_copies_test
