// One instance per program version: the guard, the request that brings the running instance's
// window to the front, and the window search with the old wildcard patterns.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <thread>

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLockFile>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QtTest/QTest>

#include "core/app_state.h"
#include "core/single_instance.h"
#include "support/core_fixture.h"
#include "support/test_environment.h"
#include "support/watchdog.h"

namespace single_instance_test {

using namespace corvanta;
using corvanta::testing::waitFor;
namespace U = corvanta::Utilities;

namespace {

class SingleInstanceTest : public corvanta::testing::CoreFixture {
protected:
    QString folder() const { return QString::fromStdString(dir.path()); }
};

TEST_F(SingleInstanceTest, LikePatterns) {
    struct Case { const char* text; const char* pattern; bool match; };
    for (const Case& c : std::vector<Case>{{"CORVANTA", "CORVANTA", true},
                                           {"CORVANTA - MAIN", "CORVANTA", false},
                                           {"CORVANTA - MAIN", "CORVANTA*", true},
                                           {"FORM 21", "FORM ##", true},
                                           {"FORM 2A", "FORM ##", false},
                                           {"ABC", "A?C", true},
                                           {"AC", "A?C", false},
                                           {"B", "[A-C]", true},
                                           {"B", "[!A-C]", false},
                                           {"D", "[!A-C]", true},
                                           {"A.C", "A.C", true},
                                           {"ABC", "A.C", false},
                                           {"a(b)", "a(b)", true}})
        EXPECT_EQ(U::Like(c.text, c.pattern), c.match) << c.text << " Like " << c.pattern;
}

TEST_F(SingleInstanceTest, FindsOnlyAVisibleTopLevelWindowWhoseWholeTitleMatches) {
    QWidget main;
    main.setWindowTitle("Corvanta - Alder Creek Unified");
    main.show();
    EXPECT_EQ(U::FindWindowWild("Corvanta", false), nullptr);  // the main window's title holds more

    QWidget hidden;
    hidden.setWindowTitle("Corvanta");
    EXPECT_EQ(U::FindWindowWild("Corvanta", false), nullptr);

    QWidget owned(&main, Qt::Dialog);
    owned.setWindowTitle("Corvanta");
    owned.show();
    EXPECT_EQ(U::FindWindowWild("Corvanta", false), nullptr);  // has a parent

    QWidget box;
    box.setWindowTitle("CORVANTA");
    box.show();
    EXPECT_EQ(U::FindWindowWild("Corvanta", false), &box);    // any letter case
    EXPECT_EQ(U::FindWindowWild("Corvanta", true), nullptr);  // case-sensitive
    EXPECT_EQ(U::FindWindowWild("Corvanta - *", false), &main);
}

TEST_F(SingleInstanceTest, SecondStartOfTheSameVersionFindsTheFirst) {
    SingleInstance first("Corvanta-3.1.7_APPLICATION_MUTEX", folder());
    SingleInstance second("Corvanta-3.1.7_APPLICATION_MUTEX", folder());
    SingleInstance otherVersion("Corvanta-3.1.8_APPLICATION_MUTEX", folder());
    EXPECT_TRUE(first.WeAreAlone());
    EXPECT_FALSE(second.WeAreAlone());
    EXPECT_TRUE(otherVersion.WeAreAlone());  // another revision runs side by side

    first.EndApp();
    EXPECT_TRUE(second.WeAreAlone());  // the guard is free again once released
}

TEST_F(SingleInstanceTest, SecondStartBringsTheWindowTitledWithTheProgramTitleToTheFront) {
    SingleInstance first("Corvanta-3.1.7_APPLICATION_MUTEX", folder());
    SingleInstance second("Corvanta-3.1.7_APPLICATION_MUTEX", folder());
    ASSERT_TRUE(first.WeAreAlone());
    ASSERT_FALSE(second.WeAreAlone());
    QSignalSpy raised(&first, &SingleInstance::raised);

    QWidget main;
    main.setWindowTitle("Corvanta - Alder Creek Unified");
    main.show();
    ASSERT_TRUE(second.SetFocusToApplication());
    QTest::qWait(200);
    EXPECT_EQ(raised.count(), 0);  // the main window's title is not the bare program title

    QWidget box;
    box.setWindowTitle("Corvanta");
    box.show();
    ASSERT_TRUE(second.SetFocusToApplication());
    ASSERT_TRUE(raised.wait(2000));
    EXPECT_EQ(raised.takeFirst().at(0).value<QWidget*>(), &box);
}

// A socket file left at `file` on which no one listens, as a start that ended without closing its
// guard leaves it: an attempt to connect to it is refused. Empty, else why it could not be left.
std::string leaveSocketFile(const QString& file) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return std::strerror(errno);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(file);
    std::memcpy(address.sun_path, path.constData(), std::min<size_t>(path.size(), sizeof(address.sun_path) - 1));
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    const std::string failure = bound ? "" : std::strerror(errno);
    ::close(fd);
    return failure;
}

// A second start while the first holds its lock and does not listen yet (it has only just taken
// the lock) keeps trying, whether it finds no socket file yet or the one a start that ended left:
// the first starts listening once the second has tried and found no one, and the second reaches it.
TEST_F(SingleInstanceTest, ASecondStartReachesTheFirstThatListensOnlyAfterItBeganTrying) {
    const std::string name = "Corvanta-3.1.7_APPLICATION_MUTEX";
    struct Case {
        const char* what;
        bool leftSocket;  // a start that ended left its socket file
    };
    // Under /tmp, so that the socket's address fits a local socket's whatever the length of TMPDIR.
    const corvanta::testing::HeldFolder held;
    const QString base = QString::fromStdString(held.path());
    ASSERT_FALSE(base.isEmpty());
    // The attempts of the second start that met no one listening.
    static std::atomic<int> turnedDown;
    reachTurnedDown = [] { ++turnedDown; };
    const auto unhooked = qScopeGuard([] { reachTurnedDown = nullptr; });
    for (const Case& c : {Case{"no socket file yet", false}, Case{"the socket file a start that ended left", true}}) {
        SCOPED_TRACE(c.what);
        const QString guarded = base + "/" + (c.leftSocket ? "left" : "none");
        ASSERT_TRUE(QDir().mkpath(guarded));
        // The first start, which has taken its lock and has not yet set up its socket.
        QLockFile firstsLock(guarded + "/" + QString::fromStdString(name) + ".lock");
        ASSERT_TRUE(firstsLock.tryLock(0));
        SingleInstance second(name, guarded);
        ASSERT_FALSE(second.WeAreAlone());
        const QString socket = second.socketFile();
        if (c.leftSocket) ASSERT_EQ(leaveSocketFile(socket), "");

        std::atomic<bool> ended = false;
        bool reached = false;
        turnedDown = 0;
        std::thread trying([&] {
            reached = second.SetFocusToApplication();
            ended = true;
        });
        const auto joined = qScopeGuard([&] { trying.join(); });
        ASSERT_TRUE(waitFor("the second start to try to reach the first",
                            [&] { return ended || turnedDown > 0; }, 10000));
        // The first sets up its socket now, in place of any left there.
        QLocalServer::removeServer(socket);
        QLocalServer first;
        first.setSocketOptions(QLocalServer::UserAccessOption);
        ASSERT_TRUE(first.listen(socket)) << first.errorString().toStdString();
        ASSERT_TRUE(waitFor("the second start to end", [&] { return ended.load(); }, 10000));
        ASSERT_TRUE(reached) << "the second start gave up: " << second.reachFailure().toStdString();
        EXPECT_TRUE(first.hasPendingConnections() || first.waitForNewConnection(10000))
            << "the first start was never reached";
    }
}

// A folder of `length` characters inside `base`, made of names of at most 200 characters.
QString folderOfLength(const QString& base, qsizetype length) {
    QString folder = base;
    while (folder.size() < length) {
        const qsizetype left = length - folder.size() - 1;  // after the slash
        // A last name of one character at least: no name leaves one character alone for the next.
        const qsizetype name = left > 200 ? (left - 200 < 2 ? 198 : 200) : left;
        folder += '/' + QString(name, 'd');
    }
    return QDir().mkpath(folder) ? folder : QString();
}

// Whatever the length of the runtime folder's path, the guard's socket is there, this user's
// alone, a later start reaches it and brings the window to the front, and the guard leaves
// nothing behind once released. The address of a local socket holds 108 bytes: the folders
// around that length, and far beyond it, as a private temporary folder of a login or CI machine
// gives them.
TEST_F(SingleInstanceTest, ASecondStartReachesTheFirstWhateverTheLengthOfTheFoldersPath) {
    const std::string name = "Corvanta-3.1.7_APPLICATION_MUTEX";
    // Under /tmp, so that the shorter paths can be had whatever the length of TMPDIR.
    const corvanta::testing::HeldFolder held;
    const QString base = QString::fromStdString(held.path());
    ASSERT_FALSE(base.isEmpty());
    QWidget box;
    box.setWindowTitle("Corvanta");
    box.show();
    const qsizetype socketName = static_cast<qsizetype>(name.size()) + 6;  // "/" and ".sock"
    for (const qsizetype length : {60, 105, 106, 107, 108, 109, 200, 1000}) {
        SCOPED_TRACE("a socket path of " + std::to_string(length) + " characters");
        const QString folder = folderOfLength(base, length - socketName);
        ASSERT_FALSE(folder.isEmpty());
        SingleInstance first(name, folder);
        SingleInstance second(name, folder);
        ASSERT_TRUE(first.WeAreAlone());
        EXPECT_FALSE(second.WeAreAlone());
        EXPECT_TRUE(messages->texts().empty()) << messages->texts().front();
        messages->clear();

        const QString socket = folder + "/" + QString::fromStdString(name) + ".sock";
        EXPECT_EQ(first.socketFile(), socket);
        EXPECT_EQ(socket.size(), length);
        const QFileInfo file(socket);
        EXPECT_TRUE(file.exists()) << "the socket lies in the runtime folder";
        EXPECT_EQ(file.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                        QFile::WriteOther | QFile::ExeOther),
                  QFile::Permissions()) << "the socket is this user's alone";

        QSignalSpy raised(&first, &SingleInstance::raised);
        ASSERT_TRUE(second.SetFocusToApplication()) << second.reachFailure().toStdString();
        ASSERT_TRUE(raised.wait(5000)) << "the first start heard no request to come to the front";
        EXPECT_EQ(raised.takeFirst().at(0).value<QWidget*>(), &box);

        first.EndApp();
        EXPECT_TRUE(QDir(folder).isEmpty()) << QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).join(", ").toStdString();
        EXPECT_TRUE(second.WeAreAlone());  // the guard is free again once released
    }
}

// A guard that cannot be set up is told, and the start goes on: without a lock file nothing holds
// a later start back; without the socket a later start cannot reach this one.
TEST_F(SingleInstanceTest, AGuardThatCannotBeSetUpIsToldAndTheStartGoesOn) {
    const std::string name = "Corvanta-3.1.7_APPLICATION_MUTEX";
    const QString missing = folder() + "/no such folder";
    {
        SingleInstance first(name, missing);
        EXPECT_TRUE(first.WeAreAlone());
        EXPECT_EQ(messages->texts(), std::vector<std::string>{
                                         "Corvanta cannot set up its guard against a second start:\r\n" +
                                         missing.toStdString() + "/" + name +
                                         ".lock: No such file or directory\r\nThis start goes on; a later start "
                                         "of Corvanta may run beside it."});
        messages->clear();
    }
    // Something that is no socket of the program's stands in the socket's place.
    const QString socket = folder() + "/" + QString::fromStdString(name) + ".sock";
    ASSERT_TRUE(QDir().mkpath(socket + "/kept"));
    SingleInstance first(name, folder());
    EXPECT_TRUE(first.WeAreAlone());
    EXPECT_EQ(messages->texts(), std::vector<std::string>{
                                     "Corvanta cannot set up its guard against a second start:\r\n" +
                                     socket.toStdString() +
                                     ": Is a directory\r\nThis start goes on; while it runs, a later start of "
                                     "Corvanta cannot bring its window to the front, says so and ends."});
    EXPECT_TRUE(QFileInfo::exists(socket + "/kept")) << "what stood there is left as it was";

    SingleInstance second(name, folder());
    EXPECT_FALSE(second.WeAreAlone());
    EXPECT_FALSE(second.SetFocusToApplication());
    EXPECT_EQ(second.reachFailure().toStdString(), "Connection refused");
}

// The program's second start that cannot reach the first says so, and ends.
TEST_F(SingleInstanceTest, TheProgramsSecondStartThatCannotReachTheFirstSaysSo) {
    U::EndApp();
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const std::string name = applicationMutexName();
    const QString socket = runtime + "/" + QString::fromStdString(name) + ".sock";
    ASSERT_TRUE(QDir().mkdir(socket));  // something in the socket's place: the first cannot listen
    const auto removed = qScopeGuard([&] { QDir().rmdir(socket); });
    SingleInstance first(name, runtime);
    ASSERT_TRUE(first.WeAreAlone());
    messages->clear();

    EXPECT_TRUE(U::IsAppInstance());
    U::SetFocusToApplication();
    EXPECT_EQ(messages->texts(), std::vector<std::string>{programTitle() +
                                                          " is running already, but its window could not be brought "
                                                          "to the front:\r\n" +
                                                          socket.toStdString() +
                                                          ": Connection refused\r\nSwitch to it yourself; this "
                                                          "start ends."});
}

TEST_F(SingleInstanceTest, NoRunningInstanceToReach) {
    SingleInstance lone("Corvanta-9.9.9_APPLICATION_MUTEX", folder());
    EXPECT_FALSE(lone.SetFocusToApplication());
}

}  // namespace

}  // namespace single_instance_test
