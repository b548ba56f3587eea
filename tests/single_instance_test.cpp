// One instance per program version: the guard, the request that brings the running instance's
// window to the front, and the window search with the old wildcard patterns.
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include "core/app_state.h"
#include "core/single_instance.h"
#include "support/core_fixture.h"

namespace single_instance_test {

using namespace corvanta;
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
    QTemporaryDir base("/tmp/guard-XXXXXX");
    ASSERT_TRUE(base.isValid());
    QWidget box;
    box.setWindowTitle("Corvanta");
    box.show();
    const qsizetype socketName = static_cast<qsizetype>(name.size()) + 6;  // "/" and ".sock"
    for (const qsizetype length : {60, 105, 106, 107, 108, 109, 200, 1000}) {
        SCOPED_TRACE("a socket path of " + std::to_string(length) + " characters");
        const QString folder = folderOfLength(base.path(), length - socketName);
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
