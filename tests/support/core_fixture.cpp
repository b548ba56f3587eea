#include "support/core_fixture.h"

#include <iostream>

#include <QDir>
#include <QFontInfo>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTimer>
#include <qpa/qplatformnativeinterface.h>

#include "core/alt_keys.h"
#include "core/app_state.h"
#include "core/utilities.h"
#include "core/window_placement.h"
#include "support/test_environment.h"

namespace corvanta::testing {

namespace {

// The headless screen is the laptop screen the program is made for, 1366 by 768 (the offscreen
// platform's own is 800 by 600), with the small frame the platform draws around each window.
const QRect kLaptopScreen(0, 0, 1366, 768);
std::vector<QRect>& offscreenScreens() {
    static std::vector<QRect> screens{kLaptopScreen};
    return screens;
}

// The offscreen platform's configuration of those screens. A screen is known by its place and size,
// so that a screen left out of a later configuration is one unplugged.
QJsonObject offscreenConfiguration() {
    QJsonArray screens;
    for (const QRect& r : offscreenScreens())
        screens.append(QJsonObject{{"name", QString("screen %1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())},
                                   {"x", r.x()}, {"y", r.y()}, {"width", r.width()}, {"height", r.height()},
                                   {"logicalDpi", 96}, {"logicalBaseDpi", 96}, {"dpr", 1}});
    return QJsonObject{{"windowFrameMargins", true}, {"screens", screens}};
}

void writeOffscreenScreens() {
    if (qgetenv("QT_QPA_PLATFORM") != "offscreen") return;
    const QString path = QString::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR")) + "/offscreen_screen.json";
    QFile config(path);
    if (!config.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    config.write(QJsonDocument(offscreenConfiguration()).toJson());
    config.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + path).toLocal8Bit());
}

// The running offscreen platform takes a new configuration through its native interface, adding and
// removing screens as a window system does when a monitor is plugged in or unplugged.
void applyOffscreenScreens() {
    if (QGuiApplication::platformName() != "offscreen") return;
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    using SetConfiguration = void (*)(const QJsonObject&, QPlatformNativeInterface*);
    if (auto set = reinterpret_cast<SetConfiguration>(native->nativeResourceForIntegration("setConfiguration")))
        set(offscreenConfiguration(), native);
}
bool applicationStarted = false;
bool supportSetsUpAsTheProgram = true;
}  // namespace

void leaveProgramSetUpToTheProgram() { supportSetsUpAsTheProgram = false; }

QApplication& qtApp() {
    static const bool screenSet = (writeOffscreenScreens(), applicationStarted = true);
    (void)screenSet;
    static int argc = 1;
    static char name[] = "corvanta-test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    // Every measure of the suite is taken at the tests' own family. The test's fontconfig file gives
    // it for the generic family; a desktop theme that names a family of its own (read from the
    // system's settings) is overridden here. A run whose font still resolves to another (the family
    // not installed) would fail here and there on metrics, so it stops at once.
    [[maybe_unused]] static const bool fontChecked = [] {
        if (QFontInfo(QApplication::font()).family() != QLatin1String(kTestFontFamily)) {
            QFont font = QApplication::font();
            font.setFamily(QString::fromLatin1(kTestFontFamily));
            QApplication::setFont(font);
        }
        const QString resolved = QFontInfo(QApplication::font()).family();
        if (resolved == QLatin1String(kTestFontFamily)) return true;
        std::cerr << "The tests measure the program at " << kTestFontFamily << ", but the application's font \""
                  << QApplication::font().family().toStdString() << "\" resolves to " << resolved.toStdString()
                  << ": run tools/setup.sh, which installs it.\n";
        std::exit(1);
    }();
    // As the program's set-up does: windows placed on the screen as they show, Alt keys kept out
    // of the boxes.
    [[maybe_unused]] static const bool setUp = supportSetsUpAsTheProgram && (installWindowPlacement(), installAltKeyFilter(), true);
    return *app;
}

void useOffscreenScreens(const std::vector<QRect>& screens) {
    offscreenScreens() = screens;
    if (applicationStarted && qApp) applyOffscreenScreens();
}

void OffscreenScreenWidth::set(int width, int height) {
    useOffscreenScreens({QRect(0, 0, width, height)});
    QApplication::processEvents();
}

OffscreenScreenWidth::~OffscreenScreenWidth() { useOffscreenScreens({kLaptopScreen}); }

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
