#include "support/core_fixture.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include "core/app_state.h"
#include "core/utilities.h"
#include "core/window_placement.h"

namespace corvanta::testing {

namespace {
// One private runtime folder per test process, removed when it ends: Qt makes none of its own in
// the temporary folder, and the single-instance guard of a test never meets a running program or
// another test process. Made when the process starts, so that a death test's process, which ends
// without removing anything, takes the folder of the test process that started it.
// No test reaches the session bus of the user who runs it, nor the user's keyring: the session bus
// address names a socket that is not there (an unset one would let D-Bus start a bus of its own).
// Tests of the keyring start a bus of their own (keyring_session.h).
bool usePrivateRuntimeFolder() {
    if (!qEnvironmentVariableIsSet("CORVANTA_TEST_RUNTIME_DIR")) {
        static QTemporaryDir runtime;
        qputenv("CORVANTA_TEST_RUNTIME_DIR", runtime.path().toLocal8Bit());
    }
    const QByteArray folder = qgetenv("CORVANTA_TEST_RUNTIME_DIR");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + folder + "/no-bus");
    return qputenv("XDG_RUNTIME_DIR", folder);
}
const bool runtimeFolderSet = usePrivateRuntimeFolder();

// The headless screen is the laptop screen the program is made for, 1366 by 768 (the offscreen
// platform's own is 800 by 600), with the small frame the platform draws around each window.
std::vector<QRect>& offscreenScreens() {
    static std::vector<QRect> screens{QRect(0, 0, 1366, 768)};
    return screens;
}

void writeOffscreenScreens() {
    if (qgetenv("QT_QPA_PLATFORM") != "offscreen") return;
    const QString path = QString::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR")) + "/offscreen_screen.json";
    QFile config(path);
    if (!config.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    QJsonArray screens;
    for (const QRect& r : offscreenScreens())
        screens.append(QJsonObject{{"name", QString("screen%1").arg(screens.size() + 1)}, {"x", r.x()}, {"y", r.y()},
                                   {"width", r.width()}, {"height", r.height()}, {"logicalDpi", 96},
                                   {"logicalBaseDpi", 96}, {"dpr", 1}});
    config.write(QJsonDocument(QJsonObject{{"windowFrameMargins", true}, {"screens", screens}}).toJson());
    config.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + path).toLocal8Bit());
}
bool applicationStarted = false;
}  // namespace

QApplication& qtApp() {
    (void)runtimeFolderSet;
    static const bool screenSet = (writeOffscreenScreens(), applicationStarted = true);
    (void)screenSet;
    static int argc = 1;
    static char name[] = "corvanta-test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    // The program places its windows on the screen as they show (see app/main.cpp).
    static const bool placed = (installWindowPlacement(), true);
    (void)placed;
    return *app;
}

void useOffscreenScreens(const std::vector<QRect>& screens) {
    if (!applicationStarted) offscreenScreens() = screens;
}

void spendPendingQuit() {
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

void CoreFixture::SetUp() {
    qtApp();
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(dir.file("settings")));
    QDir(QString::fromStdString(dir.path())).mkpath("Help");
    app() = AppState{};
    app().programFolderOverride = dir.path();
    app().gVersionText = versionText();
    messages = std::make_unique<MessageScript>();
    Utilities::setPauseHandler([this] { ++pauses; });
}

void CoreFixture::TearDown() {
    Utilities::setPauseHandler(nullptr);
    messages.reset();
    app() = AppState{};
}

}  // namespace corvanta::testing
