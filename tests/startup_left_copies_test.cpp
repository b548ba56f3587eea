// The start's clean-up of what stopped copies left under their temporary names (a forecast's, Make
// permanent's), beside another program that is writing, of the same user or another: a copy being
// written stays until its writer has ended, what the clean-up cannot tell from a copy being
// written stays, and a whole forecast's own journal, which a kill inside a write transaction
// leaves hot, stays with it so that SQLite rolls the forecast back to what was committed.
#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "core/copy_names.h"
#include "engines/interface/whole_copy.h"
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
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            const char word = !corvanta::testing::becomeUser(uid, gid) ? 'u' : reach() ? 'y' : 'n';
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
    const std::string path = c.copy == Copy::Forecast ? forecastTemporary(forecastFile(base(), 1))
                                                      : copyingName(previousDatabaseFile(registered()));
    const std::string folder = fs::path(path).parent_path().string();
    ASSERT_EQ(::chmod(folder.c_str(), c.folderMode), 0) << std::strerror(errno);
    if (c.aclWritesUnread) ASSERT_EQ(letWriteUnread(folder, other.uid), 0) << "no ACL on " << folder << ": " << std::strerror(errno);

    std::optional<StoppedChild> writer;
    if (c.writer == By::NoOne) {
        std::ofstream(path) << "what a stopped copy left";
    } else {
        const bool asOther = c.writer == By::OtherUser;
        writer.emplace(
            [&path] {
                static std::unique_ptr<CopyInProgress> writing;
                writing = std::make_unique<CopyInProgress>(path);
                std::ofstream(path) << "a copy being written";
                return fs::exists(path);
            },
            asOther ? other.uid : ::geteuid(), asOther ? other.gid : ::getegid());
        ASSERT_TRUE(writer->reached()) << "the writer did not reach its copy: " << writer->why();
    }
    ASSERT_TRUE(fs::exists(path));

    ASSERT_NO_FATAL_FAILURE(cleanUpBy(c.cleaner));
    EXPECT_TRUE(fs::exists(path)) << (writer ? "removed while another program writes it"
                                             : "removed where the clean-up cannot tell whether it is written");
    if (writer) writer->kill();
    ASSERT_NO_FATAL_FAILURE(cleanUpBy(c.cleaner));
    EXPECT_EQ(fs::exists(path), !c.removedOnceEnded)
        << (c.removedOnceEnded ? "left after its writer ended" : "removed where the clean-up cannot tell whether it is written");
}

INSTANTIATE_TEST_SUITE_P(Rows, CopyBeside, ::testing::ValuesIn(kBesideCases),
                         [](const ::testing::TestParamInfo<BesideCase>& info) { return std::string(info.param.name); });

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
    std::ofstream(temporary) << "what a stopped copy left";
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
