// The program's SQLite VFS (every open of the program and its engines goes through it): an engine
// library loaded by a host that is not the program and unloaded leaves SQLite safe to use, the
// host's connections and new opens going on as before; a file the VFS could not make as a folder's
// owner leaves the thread with its own file-system identity, so that root goes on as root.
#include <sqlite3.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <QProcess>

#include <gtest/gtest.h>

#include "engines/interface/sqlite_open.h"
#include "support/other_user.h"
#include "support/temp_dir.h"

namespace sqlite_vfs_test {

using namespace corvanta;
using corvanta::testing::StepUser;
using corvanta::testing::TempDir;

namespace {

// The rows of table T in the database at `path`, read with SQLite's own default VFS; -1 where
// it cannot be read.
long long rowsOf(const std::string& path) {
    sqlite3* db = nullptr;
    long long n = -1;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, "unix") == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT count(*) FROM T", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        n = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
    return n;
}

// A plain C program that uses SQLite (tests/helpers/engine_host.c) loads each engine from the
// program folder, makes a database while it is loaded, unloads it, then looks up SQLite's VFS,
// writes into the database it kept open, makes a new one and opens the first again: all goes
// through, with no crash, the engine still loaded, and the engine's VFS still makes each file as
// its folder's owner (run as root, the folder is the tests' other user's). So it is however the
// host held the engine: called on its main thread (where glibc itself keeps a library while some
// thread-local state of it waits to be destroyed, up to the process's end), never called, or
// called and unloaded on a thread it then joined, after which it loaded and unloaded a library of
// its own (glibc then unloads every library no one holds).
TEST(SqliteVfs, AnEngineLoadedAndUnloadedByAnotherHostLeavesSqliteSafe) {
    const StepUser user = corvanta::testing::stepUser();
    const struct {
        const char* how;
        QStringList arguments;  // after the engine and the folder
        const char* unloaded;   // what the host says from its unload up to its question
    } cases[] = {
        {"called on the main thread", {}, "unloaded\n"},
        {"not called", {"not-called"}, "unloaded\n"},
        {"called on a thread it joins",
         {"on-a-thread", CORVANTA_TEST_ENGINE_DIR "/libNoEntry.so"},
         "unloaded\nthread joined\nanother library loaded and unloaded\n"},
    };
    for (const auto& c : cases)
        for (const char* engine : {"Brastel", "Quillon"}) {
            SCOPED_TRACE(std::string(engine) + ", " + c.how);
            const TempDir dir(TempDir::OtherUsers);
            if (::geteuid() == 0) ASSERT_TRUE(corvanta::testing::giveFolderTo(dir.path(), user));
            QProcess host;
            host.setProcessChannelMode(QProcess::MergedChannels);
            host.start(CORVANTA_ENGINE_HOST, QStringList{QString::fromStdString(std::string(CORVANTA_APP_DIR) + "/lib" + engine + ".so"),
                                                         QString::fromStdString(dir.path())} +
                                                 c.arguments);
            ASSERT_TRUE(host.waitForFinished(60000)) << "the host did not end: " << host.errorString().toStdString();
            const std::string said = host.readAll().toStdString();
            if (host.exitStatus() != QProcess::NormalExit) {
                ADD_FAILURE() << "the host crashed after saying:\n" << said;
                continue;
            }
            EXPECT_EQ(host.exitCode(), 0);
            EXPECT_EQ(said, std::string("default VFS while loaded: corvanta-folder-owner\n"
                                        "made before.db\n") +
                                c.unloaded +
                                "engine still loaded: yes\n"
                                "VFS found: unix unix, default corvanta-folder-owner\n"
                                "rows of before.db, kept open: 3\n"
                                "rows of after.db: 3\n"
                                "rows of before.db, opened again: 4\n");
            EXPECT_EQ(rowsOf(dir.file("before.db")), 4);
            EXPECT_EQ(rowsOf(dir.file("after.db")), 3);
            const uid_t owner = ::geteuid() == 0 ? user.uid : ::geteuid();
            for (const char* name : {"before.db", "after.db"}) {
                struct stat st {};
                ASSERT_EQ(::stat(dir.file(name).c_str(), &st), 0) << name;
                EXPECT_EQ(st.st_uid, owner) << name;
            }
        }
}

int exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// A file SQLite is to make in a folder of a user's that only lets them read it (0555): made as
// that user through the VFS, it is refused. Each time the thread then has its own file-system
// user and group again: a file it makes elsewhere is its own (run as root, root's).
TEST(SqliteVfs, AFileTheFolderOwnerMayNotMakeLeavesTheThreadItsOwnIdentity) {
    const StepUser user = corvanta::testing::stepUser();
    const struct {
        const char* name;
        const char* made;  // what the user's database is made with beforehand ("" for none)
        bool logStands;    // an empty write-ahead log stands beside it, its index not
        int flags;
        const char* sql;  // run once open ("" for none)
    } cases[] = {
        {"a new database", "", false, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, ""},
        {"a write's journal", "PRAGMA journal_mode = DELETE; CREATE TABLE T (A)", false, SQLITE_OPEN_READWRITE,
         "INSERT INTO T VALUES (1)"},
        {"a read's log index", "PRAGMA journal_mode = WAL; CREATE TABLE T (A)", true, SQLITE_OPEN_READWRITE,
         "SELECT count(*) FROM T"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDir dir(TempDir::OtherUsers), elsewhere;
        const std::string database = dir.file("users.db");
        if (*c.made) {
            sqlite3* db = nullptr;
            ASSERT_EQ(openSqlite(database, &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE), SQLITE_OK);
            EXPECT_EQ(exec(db, c.made), SQLITE_OK);
            sqlite3_close(db);
        }
        if (c.logStands) std::ofstream(database + "-wal");
        if (::geteuid() == 0)
            for (const auto& e : std::filesystem::directory_iterator(dir.path()))
                ASSERT_EQ(::chown(e.path().c_str(), user.uid, user.gid), 0);
        if (::geteuid() == 0) ASSERT_EQ(::chown(dir.path().c_str(), user.uid, user.gid), 0);
        ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);

        sqlite3* db = nullptr;
        int rc = openSqlite(database, &db, c.flags);
        if (rc == SQLITE_OK && *c.sql) rc = exec(db, c.sql);
        sqlite3_close(db);
        EXPECT_NE(rc, SQLITE_OK) << "SQLite made the file as the thread's own user, not the folder's owner";

        EXPECT_EQ(::setfsuid(static_cast<uid_t>(-1)), static_cast<int>(::geteuid()));
        EXPECT_EQ(::setfsgid(static_cast<gid_t>(-1)), static_cast<int>(::getegid()));
        const std::string plain = elsewhere.file("plain"), made = elsewhere.file("made.db");
        EXPECT_TRUE(std::ofstream(plain) << "made") << "cannot make a file in the thread's own folder";
        db = nullptr;
        EXPECT_EQ(openSqlite(made, &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE), SQLITE_OK);
        EXPECT_EQ(exec(db, "CREATE TABLE T (A)"), SQLITE_OK);
        sqlite3_close(db);
        for (const std::string& path : {plain, made}) {
            struct stat st {};
            if (::stat(path.c_str(), &st) != 0) {
                ADD_FAILURE() << "not made: " << path;
                continue;
            }
            EXPECT_EQ(st.st_uid, ::geteuid()) << path;
            EXPECT_EQ(st.st_gid, ::getegid()) << path;
        }
        ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
        // Whatever the case left of root's making is put right before the next.
        ::setfsuid(::geteuid());
        ::setfsgid(::getegid());
    }
}

}  // namespace
}  // namespace sqlite_vfs_test
