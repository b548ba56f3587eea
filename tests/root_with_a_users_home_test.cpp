// Root runs the program with a user's HOME (sudo -E, su without -) on the user's X display. Where
// there is no session bus (no address, and none under the runtime folder), D-Bus would start a bus
// of root's at the first call on it (through dbus-launch), leaving ~/.dbus root's in that home,
// which the user cannot remove; a bus of root's that runs would start the keyring as root. The
// program speaks to no bus but the home owner's, leaves nothing of root's there, and its keyring
// answers as where no bus is; so does Qt's file dialog, whose state it saves in that home as its
// owner. Any other user keeps the bus as they find it. Each case runs in a process of its own,
// with an X server of its own.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QtTest/QTest>

#include "core/global_param.h"
#include "core/message_service.h"
#include "core/session_bus.h"
#include "interchange/ascii_import_window.h"
#include "interchange/import_window.h"
#include "interchange/reconciliation_window.h"
#include "interchange/upload_window.h"
#include "printing/report.h"
#include "printing/report_preview.h"
#include "support/child_start.h"
#include "support/keyring_session.h"
#include "support/listening_socket.h"
#include "support/modal_watcher.h"
#include "support/other_user.h"
#include "support/program_folder.h"
#include "support/temp_dir.h"
#include "support/upload_panel.h"
#include "support/x_server.h"

namespace root_with_a_users_home_test {

using namespace corvanta;
using corvanta::testing::ListeningSocket;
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
// bus at the first window), on KDE (whose theme Qt asks the bus for as the application starts),
// and with the address of a bus of the user's that takes no connection (its daemon stopped with its
// queue full), by its path and by its abstract name, which the start does not wait on. The home
// then holds the user's settings, the user's, and nothing of root's.
enum class FullBus { None, Path, Abstract };
struct Start {
    const char* name;
    std::vector<std::pair<const char*, const char*>> variables;
    FullBus fullBus = FullBus::None;
};
void PrintTo(const Start& s, std::ostream* os) { *os << s.name; }

class RootStartsTheProgram : public RootWithAUsersHome, public ::testing::WithParamInterface<Start> {};

TEST_P(RootStartsTheProgram, ItStartsNoBusAndLeavesNothingOfRootsInTheHome) {
    ASSERT_TRUE(QFile::copy(QString(CORVANTA_APP_DIR) + "/corvanta", QString::fromStdString(folder() + "/corvanta")));
    ASSERT_TRUE(corvanta::testing::giveFolderTo(folder(), user));
    const std::string home = aUsersHome("home");
    // Root's own runtime folder, with no bus in it.
    const TempDir runtime;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DBUS_SESSION_BUS_ADDRESS", "XDG_CONFIG_HOME"}) env.remove(name);
    env.insert("HOME", QString::fromStdString(home));
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.path()));
    env.insert("QT_QPA_PLATFORM", "xcb");
    for (const auto& [name, value] : GetParam().variables) env.insert(name, value);
    std::unique_ptr<ListeningSocket> fullBus;
    if (GetParam().fullBus != FullBus::None) {
        const std::string busFolder = aUsersHome("bus"), abstract = "corvanta-test-full-bus-" + std::to_string(::getpid());
        const bool byPath = GetParam().fullBus == FullBus::Path;
        fullBus = std::make_unique<ListeningSocket>(byPath ? busFolder + "/bus" : "@" + abstract, user, ListeningSocket::Queue::Full);
        ASSERT_EQ(fullBus->failure(), "");
        env.insert("DBUS_SESSION_BUS_ADDRESS", QString::fromStdString(byPath ? "unix:path=" + busFolder + "/bus" : "unix:abstract=" + abstract));
    }
    QProcess program;
    program.setProcessEnvironment(env);
    corvanta::testing::startChild(program, {.deathSignal = SIGKILL}, QString::fromStdString(folder() + "/corvanta"), {});
    ASSERT_TRUE(program.waitForStarted(10000)) << program.errorString().toStdString();
    // Up once its logon window shows on the display.
    QProcess look;
    look.start("xdotool", {"search", "--sync", "--onlyvisible", "--name", "^Logon$"});
    const bool shown = look.waitForFinished(30000) && look.exitCode() == 0;
    look.kill();
    look.waitForFinished(10000);
    program.kill();
    program.waitForFinished(10000);
    ASSERT_TRUE(shown) << "no logon window within 30 s (xdotool: " << look.readAllStandardError().toStdString()
                       << "); the program said: " << program.readAllStandardError().toStdString();
    EXPECT_EQ(rootsIn(home), std::vector<std::string>{});
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(home + "/.dbus")));
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(home + "/.config/KVR-QEL/KVR-QEL.ini")));
}

INSTANTIATE_TEST_SUITE_P(
    Starts, RootStartsTheProgram,
    ::testing::Values(Start{"NoneNamed", {}},
                      Start{"Kde", {{"XDG_CURRENT_DESKTOP", "KDE"}, {"KDE_SESSION_VERSION", "5"}, {"KDE_FULL_SESSION", "true"}}},
                      Start{"UsersBusFullByPath", {}, FullBus::Path}, Start{"UsersBusFullByAbstractName", {}, FullBus::Abstract}),
    [](const ::testing::TestParamInfo<Start>& info) { return info.param.name; });

// The keyring, from the upload window's settings panel, after what main() does first, where no bus
// is and where a bus of root's own runs with its keyring (started with root's session, the
// address kept by sudo -E): no bus answers, so it says so as where no bus is; the password typed is
// kept for the run, root's keyring holds nothing, and the home holds nothing of root's.
struct RootsBus {
    const char* name;
    bool running;  // a bus of root's, with GNOME Keyring on it
};
void PrintTo(const RootsBus& b, std::ostream* os) { *os << b.name; }

class RootsKeyring : public RootWithAUsersHome, public ::testing::WithParamInterface<RootsBus> {};

TEST_P(RootsKeyring, TheKeyringAnswersAsWhereNoBusIs) {
    const std::string home = aUsersHome("home");
    std::unique_ptr<corvanta::testing::KeyringSession> rootsBus;
    if (GetParam().running) {
        rootsBus = std::make_unique<corvanta::testing::KeyringSession>();
        ASSERT_EQ(rootsBus->startError(), "");
    } else {
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        ASSERT_FALSE(QFileInfo::exists(qEnvironmentVariable("XDG_RUNTIME_DIR") + "/bus"));
    }
    qputenv("HOME", QByteArray::fromStdString(home));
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
    if (rootsBus) EXPECT_EQ(rootsBus->lookup("FTPPassword"), std::nullopt) << "the password went into root's keyring";
    EXPECT_EQ(rootsIn(home), std::vector<std::string>{});
    EXPECT_EQ(QDir(QString::fromStdString(home)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Buses, RootsKeyring, ::testing::Values(RootsBus{"NoBus", false}, RootsBus{"RootsOwnBus", true}),
                         [](const ::testing::TestParamInfo<RootsBus>& info) { return std::string(info.param.name); });

// Every file dialog of the program, opened by root from its command with the user's home (in which
// Qt keeps its dialog's state, ~/.config/QtProject.conf) and cancelled: the home then holds that
// state, and its ~/.config where there was none, as the user's, and nothing of root's.
struct FileCommand {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> window;
    const char* button;
};
void PrintTo(const FileCommand& c, std::ostream* os) { *os << c.name; }

class RootsFileDialog : public RootWithAUsersHome, public ::testing::WithParamInterface<FileCommand> {};

TEST_P(RootsFileDialog, LeavesItsStateInTheHomeAsTheUsers) {
    const std::string home = aUsersHome("home");
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(home + "/.config"));
    ASSERT_EQ(QSettings(QSettings::UserScope, "QtProject").fileName().toStdString(), home + "/.config/QtProject.conf");
    const std::unique_ptr<QWidget> window = GetParam().window();
    MessageBackend* script = MessageService::setBackend(nullptr);  // the program's own dialog, which is Qt's
    std::string modal;
    {
        corvanta::testing::ModalWatcher watcher([&](QWidget* shown) {
            modal = shown->metaObject()->className();
            if (auto* dialog = qobject_cast<QFileDialog*>(shown)) dialog->reject();
            else shown->close();
        });
        window->show();
        auto* button = window->findChild<QAbstractButton*>(GetParam().button);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(watcher.seen, 1);
    }
    MessageService::setBackend(script);
    EXPECT_EQ(modal, "QFileDialog");
    EXPECT_EQ(rootsIn(home), std::vector<std::string>{});
    struct stat st {};
    ASSERT_EQ(::stat((home + "/.config/QtProject.conf").c_str(), &st), 0) << "the dialog's state was saved";
    EXPECT_EQ(st.st_uid, user.uid);
}

std::unique_ptr<QWidget> reportPreview() {
    // Save as PDF's window: the preview of a report of one page, shown beside the test (not modal),
    // in a widget that holds the report as long as its preview.
    struct Preview : QWidget {
        Preview() {
            printing::ReportSection header;
            header.kind = printing::SectionKind::PageHeader;
            header.name = "Section1";
            header.height = 500;
            printing::ReportLayout layout;
            layout.name = "rptTest";
            layout.width = 10080;
            layout.sections = {header};
            report = std::make_unique<printing::Report>(layout);
            preview = report->makePreview(this);
        }
        std::unique_ptr<printing::Report> report;
        std::unique_ptr<printing::ReportPreview> preview;
    };
    auto made = std::make_unique<Preview>();
    made->preview->setModal(false);
    made->preview->show();
    return made;
}

INSTANTIATE_TEST_SUITE_P(
    Commands, RootsFileDialog,
    ::testing::Values(FileCommand{"SaveAsPdf", reportPreview, "cmdSavePdf"},
                      FileCommand{"CertifiedImport",
                                  [] {
                                      static GlobalParam context;
                                      auto w = std::make_unique<interchange::ImportWindow>();
                                      w->setGlobeParam(context);
                                      return std::unique_ptr<QWidget>(std::move(w));
                                  },
                                  "cmdfile"},
                      FileCommand{"Upload", [] { return std::unique_ptr<QWidget>(std::make_unique<interchange::UploadWindow>()); },
                                  "cmdSelectFile"},
                      FileCommand{"AsciiImport", [] { return std::unique_ptr<QWidget>(std::make_unique<interchange::AsciiImportWindow>()); },
                                  "cmdAction"},
                      FileCommand{"MakePermanent",
                                  [] {
                                      auto w = std::make_unique<interchange::ReconciliationWindow>();
                                      w->findChild<QCheckBox*>("chkPerm")->setChecked(true);
                                      return std::unique_ptr<QWidget>(std::move(w));
                                  },
                                  "cmdfile"}),
    [](const ::testing::TestParamInfo<FileCommand>& info) { return std::string(info.param.name); });

// The bus rule over what it reads: who runs (root or the user), whose the HOME is (the runner's or
// the other's), the bus address (none, autolaunch, a bus of either's by its path or an abstract
// name, a list whose first entry nothing listens at, TCP, a bus of the other's whose queue is full) and the runner's bus socket under the
// runtime folder (none, the runner's, the other's). Only root in another's home loses the bus, and
// there only a bus other than the home owner's. A bus is a socket that listens, made by its user.
class BusRule : public ::testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "the rule for root needs root; these tests run as uid " << ::geteuid();
        user = corvanta::testing::stepUser();
        ASSERT_FALSE(folders_.path().empty());
        QDir folders(QString::fromStdString(folders_.path()));
        for (const char* name : {"root", "user"}) ASSERT_TRUE(folders.mkdir(name));
        for (const char* name : {"user", "user-runtime", "user-home"}) {
            ASSERT_TRUE(folders.mkpath(name));
            ASSERT_EQ(::chown(path(name).c_str(), user.uid, user.gid), 0);
        }
        ASSERT_TRUE(folders.mkpath("root-runtime"));
        ASSERT_TRUE(folders.mkpath("no-runtime"));
        ASSERT_TRUE(folders.mkpath("root-home"));
    }
    std::string path(const std::string& name) const { return folders_.file(name); }

    // A socket that listens at `where` (a path, or an abstract name after "@"), made by the user
    // where `theUsers`, else by root; its queue full where asked.
    void listen(const std::string& where, bool theUsers, ListeningSocket::Queue queue = ListeningSocket::Queue::Open) {
        listening_.push_back(std::make_unique<ListeningSocket>(where, theUsers ? user : StepUser{0, 0, "root"}, queue));
        ASSERT_EQ(listening_.back()->failure(), "");
    }

    corvanta::testing::StepUser user;

private:
    TempDir folders_{TempDir::OtherUsers};  // under /tmp: a socket's path holds 107 bytes
    std::vector<std::unique_ptr<ListeningSocket>> listening_;
};

enum class Runner { Root, User };
enum class Home { Own, Others };
enum class Address {
    None,
    Autolaunch,
    RunnersBus,
    OthersBus,
    OthersAbstractBus,
    NothingThenOthersBus,
    NothingListens,
    Tcp,
    OthersFullBus,          // the other's bus, its queue full
    OthersFullAbstractBus,  // likewise by its abstract name
    FullThenOthersBus,      // a full queue first, the other's bus second
};
enum class Socket { None, Runners, Others };
struct BusCase {
    const char* name;
    Runner runner;
    Home home;
    Address address;
    Socket socket;
    bool kept;  // the address as it was (none where there was none); else "disabled:"
};
void PrintTo(const BusCase& c, std::ostream* os) { *os << c.name; }

class BusRuleCases : public BusRule, public ::testing::WithParamInterface<BusCase> {};

TEST_P(BusRuleCases, OnlyRootInAnothersHomeLosesABusNotTheHomeOwners) {
    const BusCase& c = GetParam();
    const bool root = c.runner == Runner::Root;
    const auto whose = [&](bool runners) { return runners == root ? "root" : "user"; };
    const std::string abstract = "@corvanta-test-bus-" + std::to_string(::getpid());
    listen(path("root/bus"), false);
    listen(path("user/bus"), true);
    listen(abstract + "-user", true);
    listen(path("root-runtime/bus"), false);
    listen(path("user-runtime/bus"), true);
    listen(path("user/full-bus"), true, ListeningSocket::Queue::Full);
    listen(abstract + "-user-full", true, ListeningSocket::Queue::Full);
    std::string address;
    switch (c.address) {
    case Address::None: break;
    case Address::Autolaunch: address = "autolaunch:"; break;
    case Address::RunnersBus: address = "unix:path=" + path(whose(true)) + "/bus,guid=0123456789abcdef0123456789abcdef"; break;
    case Address::OthersBus: address = "unix:path=" + path(whose(false)) + "/bus"; break;
    case Address::OthersAbstractBus: ASSERT_TRUE(root); address = "unix:abstract=" + abstract.substr(1) + "-user"; break;
    case Address::NothingThenOthersBus: address = "unix:path=" + path("none/bus") + ";unix:path=" + path(whose(false)) + "/bus"; break;
    case Address::NothingListens: address = "unix:path=" + path("none/bus"); break;
    case Address::Tcp: address = "tcp:host=127.0.0.1,port=1"; break;
    case Address::OthersFullBus: ASSERT_TRUE(root); address = "unix:path=" + path("user/full-bus"); break;
    case Address::OthersFullAbstractBus: ASSERT_TRUE(root); address = "unix:abstract=" + abstract.substr(1) + "-user-full"; break;
    case Address::FullThenOthersBus: ASSERT_TRUE(root); address = "unix:path=" + path("user/full-bus") + ";unix:path=" + path("user/bus"); break;
    }
    const std::string runtime = c.socket == Socket::None ? path("no-runtime") : path(std::string(whose(c.socket == Socket::Runners)) + "-runtime");
    const std::string home = path(std::string(whose(c.home == Home::Own)) + "-home");
    const std::optional<std::string> after =
        corvanta::testing::textOfStepAs(root ? corvanta::testing::StepUser{0, 0, "root"} : user, [&] {
            if (address.empty()) qunsetenv("DBUS_SESSION_BUS_ADDRESS");
            else qputenv("DBUS_SESSION_BUS_ADDRESS", QByteArray::fromStdString(address));
            qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime));
            qputenv("HOME", QByteArray::fromStdString(home));
            startNoSessionBusInAnotherUsersHome();
            return qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS") ? qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS").toStdString()
                                                                          : std::string("(none)");
        });
    ASSERT_TRUE(after.has_value()) << "the step did not end";
    EXPECT_EQ(*after, c.kept ? (address.empty() ? std::string("(none)") : address) : std::string("disabled:"));
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, BusRuleCases,
    ::testing::Values(
        // An ordinary user keeps whatever there is: autolaunch starts a bus of theirs.
        BusCase{"UserOwnHomeNoBus", Runner::User, Home::Own, Address::None, Socket::None, true},
        BusCase{"UserOwnHomeAutolaunch", Runner::User, Home::Own, Address::Autolaunch, Socket::None, true},
        BusCase{"UserOwnHomeOwnSocket", Runner::User, Home::Own, Address::None, Socket::Runners, true},
        BusCase{"UserOwnHomeOwnBus", Runner::User, Home::Own, Address::RunnersBus, Socket::None, true},
        BusCase{"UserAnothersHomeNoBus", Runner::User, Home::Others, Address::None, Socket::None, true},
        BusCase{"UserAnothersHomeAutolaunch", Runner::User, Home::Others, Address::Autolaunch, Socket::Others, true},
        BusCase{"UserAnothersHomeRootsBus", Runner::User, Home::Others, Address::OthersBus, Socket::None, true},
        // Root in its own home likewise.
        BusCase{"RootOwnHomeNoBus", Runner::Root, Home::Own, Address::None, Socket::None, true},
        BusCase{"RootOwnHomeAutolaunch", Runner::Root, Home::Own, Address::Autolaunch, Socket::None, true},
        BusCase{"RootOwnHomeOwnBus", Runner::Root, Home::Own, Address::RunnersBus, Socket::Runners, true},
        BusCase{"RootOwnHomeUsersBus", Runner::Root, Home::Own, Address::OthersBus, Socket::None, true},
        // Root in the user's home: no bus but the user's own.
        BusCase{"RootUsersHomeNoBus", Runner::Root, Home::Others, Address::None, Socket::None, false},
        BusCase{"RootUsersHomeAutolaunch", Runner::Root, Home::Others, Address::Autolaunch, Socket::None, false},
        BusCase{"RootUsersHomeRootsSocket", Runner::Root, Home::Others, Address::None, Socket::Runners, false},
        BusCase{"RootUsersHomeUsersSocketNotTaken", Runner::Root, Home::Others, Address::None, Socket::Others, false},
        BusCase{"RootUsersHomeRootsBus", Runner::Root, Home::Others, Address::RunnersBus, Socket::None, false},
        BusCase{"RootUsersHomeNothingListens", Runner::Root, Home::Others, Address::NothingListens, Socket::None, false},
        BusCase{"RootUsersHomeTcp", Runner::Root, Home::Others, Address::Tcp, Socket::None, false},
        BusCase{"RootUsersHomeUsersBus", Runner::Root, Home::Others, Address::OthersBus, Socket::Runners, true},
        BusCase{"RootUsersHomeUsersAbstractBus", Runner::Root, Home::Others, Address::OthersAbstractBus, Socket::None, true},
        BusCase{"RootUsersHomeUsersBusSecond", Runner::Root, Home::Others, Address::NothingThenOthersBus, Socket::None, true},
        // A bus that takes no connection (its daemon stopped with its queue full), even the user's,
        // answers at once as one whose daemon cannot be told; libdbus would wait on it, never
        // reaching an entry after it.
        BusCase{"RootUsersHomeUsersBusFull", Runner::Root, Home::Others, Address::OthersFullBus, Socket::None, false},
        BusCase{"RootUsersHomeUsersAbstractBusFull", Runner::Root, Home::Others, Address::OthersFullAbstractBus, Socket::None, false},
        BusCase{"RootUsersHomeFullBusThenUsersBus", Runner::Root, Home::Others, Address::FullThenOthersBus, Socket::None, false}),
    [](const ::testing::TestParamInfo<BusCase>& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace root_with_a_users_home_test
