// The start's clean-up of what stopped copies left under their temporary names (a forecast's, Make
// permanent's), beside another program that is writing: a copy being written stays until its
// writer has ended, and a whole forecast's own journal, which a kill inside a write transaction
// leaves hot, stays with it so that SQLite rolls the forecast back to what was committed.
#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "core/copy_names.h"
#include "engines/interface/whole_copy.h"
#include "support/temp_dir.h"

namespace startup_left_copies_test {

using namespace corvanta;
namespace fs = std::filesystem;

namespace {

// A child process that runs `reach` and says on a pipe that it got there; it then waits to be
// killed, as a program stopped in the middle of its work. The parent waits for that word, never a
// fixed time.
class StoppedChild {
public:
    explicit StoppedChild(const std::function<bool()>& reach) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            const char word = reach() ? 'y' : 'n';
            if (::write(fds[1], &word, 1) != 1) ::_exit(1);
            for (;;) ::pause();
        }
        ::close(fds[1]);
        char word = 0;
        reached_ = pid_ > 0 && ::read(fds[0], &word, 1) == 1 && word == 'y';
        ::close(fds[0]);
    }
    ~StoppedChild() { kill(); }
    StoppedChild(const StoppedChild&) = delete;
    StoppedChild& operator=(const StoppedChild&) = delete;

    bool reached() const { return reached_; }
    void kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    bool reached_ = false;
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

    corvanta::testing::TempDir dir_, registeredFolder_;
};

// Another program (another user's, or another version's, beside which the one-instance guard does
// not stop a start) writing a forecast or Make permanent's copy: a start's clean-up leaves it, and
// the same clean-up once that program has been killed removes it.
TEST_F(LeftCopies, ACopyBeingWrittenStaysUntilItsWriterHasEnded) {
    const struct {
        const char* name;
        std::string path;
    } cases[] = {
        {"a forecast's temporary", forecastTemporary(forecastFile(base(), 1))},
        {"Make permanent's copy", copyingName(previousDatabaseFile(registered()))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = c.path;
        StoppedChild writer([&path] {
            static std::unique_ptr<CopyInProgress> writing;
            writing = std::make_unique<CopyInProgress>(path);
            std::ofstream(path) << "a copy being written";
            return fs::exists(path);
        });
        ASSERT_TRUE(writer.reached());
        startsCleanUp();
        EXPECT_TRUE(fs::exists(path)) << "removed while another program writes it";
        writer.kill();
        startsCleanUp();
        EXPECT_FALSE(fs::exists(path)) << "left after its writer ended";
    }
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
