// Root runs the program with a user's HOME (sudo -E, su without -) on the user's X display, where
// there is no session bus: no address, and none under the runtime folder. D-Bus would start a bus
// of root's at the first call on it (through dbus-launch), leaving ~/.dbus root's in that home,
// which the user cannot remove: the program starts none, leaves nothing of root's there, and its
// keyring answers as where no bus is. Each case runs in a process of its own, with an X server of
// its own.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>

#include "core/session_bus.h"
#include "interchange/upload_window.h"
#include "support/child_start.h"
#include "support/other_user.h"
#include "support/program_folder.h"
#include "support/temp_dir.h"
#include "support/upload_panel.h"
#include "support/x_server.h"

namespace root_with_a_users_home_test {

using namespace corvanta;
using corvanta::testing::StepUser;
using corvanta::testing::TempDir;

namespace {

// What a desktop session sets that makes Qt's start ask the bus (KDE's theme), and which the tests'
// own environment must not carry into the case.
const char* const kDesktopVariables[] = {"XDG_CURRENT_DESKTOP", "KDE_SESSION_VERSION", "KDE_FULL_SESSION", "DESKTOP_SESSION"};

class RootWithAUsersHome : public corvanta::testing::ProgramFolderFixture {
protected:
    RootWithAUsersHome() : ProgramFolderFixture(TempDir::OtherUsers) {}
    // The X server starts before the test's application, which then talks to it.
    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "running the program as root needs root; these tests run as uid " << ::geteuid();
        // Without it D-Bus could start no bus, and the case would see nothing.
        ASSERT_TRUE(QFileInfo::exists("/usr/bin/dbus-launch")) << "D-Bus starts a bus through dbus-launch (tools/setup.sh installs dbus-x11)";
        for (const char* name : kDesktopVariables) qunsetenv(name);
        corvanta::testing::XServer x = corvanta::testing::startXServer();
        xvfb_ = std::move(x.process);
        ASSERT_FALSE(x.display.isEmpty()) << x.failure;
        ProgramFolderFixture::SetUp();
        user = corvanta::testing::stepUser();
        homes_ = std::make_unique<TempDir>(TempDir::OtherUsers);
    }

    // A home of the user's, empty.
    std::string aUsersHome(const std::string& name) const {
        const std::string home = homes_->file(name);
        EXPECT_EQ(::mkdir(home.c_str(), 0755), 0);
        EXPECT_EQ(::chown(home.c_str(), user.uid, user.gid), 0);
        return home;
    }
    // What of root's stands in the home; a bus started there all the same is ended (dbus-launch
    // wrote its number there), so that it does not outlive the test.
    std::vector<std::string> rootsIn(const std::string& home) const {
        for (const QFileInfo& f : QDir(QString::fromStdString(home + "/.dbus/session-bus")).entryInfoList(QDir::Files)) {
            QFile file(f.filePath());
            if (!file.open(QIODevice::ReadOnly)) continue;
            for (const QByteArray& line : file.readAll().split('\n'))
                if (line.startsWith("DBUS_SESSION_BUS_PID=")) ::kill(static_cast<pid_t>(line.mid(21).toLong()), SIGTERM);
        }
        return corvanta::testing::notTheUsers(home, user);
    }

    StepUser user;
    std::unique_ptr<TempDir> homes_;

private:
    std::unique_ptr<QProcess> xvfb_;
};

// The program as shipped, started by root in the user's program folder with the user's home, up to
// its logon window, then killed: on a desktop that names none (Qt's accessibility bridge asks the
// bus at the first window) and on KDE (whose theme Qt asks the bus for as the application starts).
// The home then holds the user's settings, the user's, and nothing of root's.
struct Desktop {
    const char* name;
    std::vector<std::pair<const char*, const char*>> variables;
};
void PrintTo(const Desktop& d, std::ostream* os) { *os << d.name; }

class RootStartsTheProgram : public RootWithAUsersHome, public ::testing::WithParamInterface<Desktop> {};

TEST_P(RootStartsTheProgram, ItStartsNoBusAndLeavesNothingOfRootsInTheHome) {
    ASSERT_TRUE(QFile::copy(QString(CORVANTA_APP_DIR) + "/corvanta", QString::fromStdString(folder() + "/corvanta")));
    ASSERT_TRUE(corvanta::testing::giveFolderTo(folder(), user));
    const std::string home = aUsersHome("home");
    // Root's own runtime folder, with no bus in it.
    const TempDir runtime;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DBUS_SESSION_BUS_ADDRESS", "XDG_CONFIG_HOME", "CORVANTA_TEST_RUNTIME_DIR"}) env.remove(name);
    env.insert("HOME", QString::fromStdString(home));
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.path()));
    env.insert("QT_QPA_PLATFORM", "xcb");
    for (const auto& [name, value] : GetParam().variables) env.insert(name, value);
    QProcess program;
    program.setProcessEnvironment(env);
    corvanta::testing::startChild(program, {.deathSignal = SIGKILL}, QString::fromStdString(folder() + "/corvanta"), {});
    ASSERT_TRUE(program.waitForStarted(10000)) << program.errorString().toStdString();
    // Up once its logon window shows on the display.
    QProcess look;
    look.start("xdotool", {"search", "--sync", "--onlyvisible", "--name", "^Logon$"});
    const bool shown = look.waitForFinished(30000) && look.exitCode() == 0;
    look.kill();
    program.kill();
    program.waitForFinished(10000);
    ASSERT_TRUE(shown) << "no logon window (xdotool: " << look.readAllStandardError().toStdString()
                       << "); the program said: " << program.readAllStandardError().toStdString();
    EXPECT_EQ(rootsIn(home), std::vector<std::string>{});
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(home + "/.dbus")));
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(home + "/.config/KVR-QEL/KVR-QEL.ini")));
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, RootStartsTheProgram,
    ::testing::Values(Desktop{"NoneNamed", {}},
                      Desktop{"Kde", {{"XDG_CURRENT_DESKTOP", "KDE"}, {"KDE_SESSION_VERSION", "5"}, {"KDE_FULL_SESSION", "true"}}}),
    [](const ::testing::TestParamInfo<Desktop>& info) { return info.param.name; });

// The keyring, from the upload window's settings panel, after what main() does first: no bus
// answers, so it says so as where no bus is; the password typed is kept for the run, and the home
// holds nothing of root's.
TEST_F(RootWithAUsersHome, TheKeyringAnswersAsWhereNoBusIs) {
    const std::string home = aUsersHome("home");
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("HOME", QByteArray::fromStdString(home));
    ASSERT_FALSE(QFileInfo::exists(qEnvironmentVariable("XDG_RUNTIME_DIR") + "/bus"));
    startNoSessionBusInAnotherUsersHome();
    const std::string typed = "Kr-9x!Upload-77";
    {
        interchange::UploadWindow window;
        window.show();
        corvanta::testing::savePanelPassword(window, typed);
        window.findChild<QPushButton*>("cmdConfigure")->click();
        const QLabel* line = window.findChild<QLabel*>("lblKeyring");
        ASSERT_NE(line, nullptr);
        EXPECT_TRUE(line->isVisible());
        EXPECT_EQ(line->text(), "No keyring is available: the password is kept until the program ends.");
        EXPECT_EQ(window.findChild<QLineEdit*>("txtPassword")->text().toStdString(), typed);
        window.findChild<QPushButton*>("cmdCancelFTP")->click();
    }
    EXPECT_EQ(rootsIn(home), std::vector<std::string>{});
    EXPECT_EQ(QDir(QString::fromStdString(home)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

}  // namespace

}  // namespace root_with_a_users_home_test
