#include "support/x_server.h"


#include <QTest>
#include <QWidget>
#include <QWindow>

#include <csignal>

#include "support/child_start.h"
#include "support/watchdog.h"

namespace corvanta::testing {

namespace {

// Ended by SIGTERM, on which Xvfb removes its socket in /tmp/.X11-unix (SIGKILL would leave it, and
// only its owner can remove it); killed only where it outstays a bound.
class EndedByTerm : public QProcess {
public:
    ~EndedByTerm() override {
        if (state() == QProcess::NotRunning) return;
        terminate();
        if (!waitForFinished(10000)) kill();
        waitForFinished();
    }
};

}  // namespace

std::unique_ptr<QProcess> startProgram(const QString& program, const QStringList& arguments,
                                       const QProcessEnvironment& environment) {
    auto process = std::make_unique<EndedByTerm>();
    process->setProcessEnvironment(environment);
    // A test process that dies ends it as well, by the same signal.
    startChild(*process, {.deathSignal = SIGTERM}, program, arguments);
    return process;
}

XServer startXServer(QSize screen) {
    WaitingFor waiting("Xvfb to start and name its display");
    XServer x;
    const QString size = QString("%1x%2x24").arg(screen.width()).arg(screen.height());
    x.process = startProgram("Xvfb", {"-displayfd", "1", "-screen", "0", size, "-nolisten", "tcp"});
    if (!x.process->waitForStarted(10000)) {
        x.failure = "Xvfb could not start (tools/setup.sh installs it)";
        return x;
    }
    // It names its display once it takes clients.
    while (!x.process->canReadLine()) {
        if (!x.process->waitForReadyRead(20000)) {
            x.failure = "Xvfb named no display: " + x.process->readAllStandardError().toStdString();
            return x;
        }
    }
    x.display = ":" + x.process->readLine().trimmed();
    qputenv("DISPLAY", x.display);
    qputenv("QT_QPA_PLATFORM", "xcb");
    return x;
}

bool windowManagerFramesWindows(int timeoutMs) {
    const auto framesAProbe = [] {
        QWidget probe;
        probe.resize(100, 50);
        probe.show();
        return QTest::qWaitFor([&] { return !probe.windowHandle()->frameMargins().isNull(); }, 1000);
    };
    return waitFor("the window manager to frame a window", framesAProbe, timeoutMs);
}

::testing::AssertionResult xdotool(const QStringList& arguments) {
    QProcess run;
    run.start("xdotool", arguments);
    if (!run.waitForFinished(10000))
        return ::testing::AssertionFailure() << "xdotool could not " << arguments.join(' ').toStdString()
                                             << " (tools/setup.sh installs it)";
    if (run.exitCode() != 0)
        return ::testing::AssertionFailure() << "xdotool could not " << arguments.join(' ').toStdString() << ": "
                                             << run.readAllStandardError().toStdString();
    return ::testing::AssertionSuccess();
}

}  // namespace corvanta::testing
