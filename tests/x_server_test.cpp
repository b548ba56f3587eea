// The X server the tests start (support/x_server.h) ends so that it removes its socket in
// /tmp/.X11-unix, whether the test ends it or the test process dies: the socket is the user's, in a
// folder everyone shares, and one left behind can be removed by no other user. (Started with
// -displayfd, Xvfb keeps no lock file.)
#include <fcntl.h>
#include <sys/stat.h>

#include <QProcess>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "support/watchdog.h"
#include "support/x_server.h"

namespace x_server_test {

using namespace corvanta::testing;

namespace {

// The socket an X server of display `number` listens on while it runs, told from one another
// server of that number makes once it is free by its inode and the time it was made (a file system
// gives a freed inode to the next file at once).
struct ServerSocket {
    std::string path;
    struct statx made {};

    explicit ServerSocket(const std::string& number) : path("/tmp/.X11-unix/X" + number) { made = look(); }
    struct statx look() const {
        struct statx st {};
        if (::statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_INO | STATX_BTIME | STATX_CTIME, &st) != 0)
            return {};
        return st;
    }
    bool there() const { return made.stx_ino != 0; }
    // Still the one it listened on: the same inode, made at the same time.
    bool left() const {
        const struct statx now = look();
        const bool born = (made.stx_mask & STATX_BTIME) != 0;
        const struct statx_timestamp a = born ? made.stx_btime : made.stx_ctime;
        const struct statx_timestamp b = born ? now.stx_btime : now.stx_ctime;
        return now.stx_ino == made.stx_ino && a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
    }
};

// Ended: no such process, or one that is only waiting to be reaped (the server's parent died, and
// whoever took it over reaps it in its own time).
bool processGone(long pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    if (!std::getline(in, stat)) return true;
    const size_t name = stat.rfind(')');
    return name != std::string::npos && stat.compare(name, 3, ") Z") == 0;
}

}  // namespace

TEST(XServer, EndedByTheTestItRemovesItsSocket) {
    XServer x = startXServer();
    ASSERT_FALSE(x.display.isEmpty()) << x.failure;
    const ServerSocket socket(x.display.mid(1).toStdString());
    ASSERT_TRUE(socket.there()) << socket.path << " is not there while the server runs";
    x.process.reset();
    EXPECT_FALSE(socket.left()) << socket.path << " was left";
}

// The test process killed (the time limit's watchdog aborts it, ctest kills it): its X server ends
// all the same, and removes its socket. The process is this program again, which starts an X server,
// names its display, and once told (its socket looked at) kills itself.
TEST(XServer, ItsTestProcessKilledItRemovesItsSocket) {
    if (std::getenv("CORVANTA_X_SERVER_DIES")) {
        XServer x = startXServer();
        std::printf("display %s %lld\n", x.display.mid(1).constData(), static_cast<long long>(x.process->processId()));
        std::fflush(stdout);
        (void)std::getchar();
        std::raise(SIGKILL);
    }
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("CORVANTA_X_SERVER_DIES", "1");
    child.setProcessEnvironment(env);
    child.start("/proc/self/exe", {"--gtest_filter=XServer.ItsTestProcessKilledItRemovesItsSocket"});
    ASSERT_TRUE(child.waitForStarted(10000));
    std::string number;
    long server = 0;
    {
        WaitingFor waiting("the test process to name its X server's display");
        while (number.empty() && child.waitForReadyRead(30000))
            while (child.canReadLine())
                if (const QList<QByteArray> words = child.readLine().trimmed().split(' ');
                    words.size() == 3 && words[0] == "display") {
                    number = words[1].toStdString();
                    server = words[2].toLong();
                }
    }
    ASSERT_FALSE(number.empty()) << "the test process named no display: " << child.readAll().toStdString();
    const ServerSocket socket(number);
    child.write("\n");
    child.closeWriteChannel();
    ASSERT_TRUE(child.waitForFinished(30000));
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
    ASSERT_TRUE(socket.there()) << socket.path << " was not there as the test process died";
    // Once the server has ended (another server may take its display at once, and its socket then).
    ASSERT_TRUE(waitFor("the X server to end", [&] { return processGone(server); }, 20000))
        << "the X server " << server << " outlived its test process";
    EXPECT_FALSE(socket.left()) << socket.path << " was left";
}

}  // namespace x_server_test
