// The program's file dialog on a real X server (Xvfb, the laptop's 1366 by 768) under Openbox,
// which frames a window only after it shows: the dialog, widened to its screen for a long name
// before its frame was known, stands with its frame on the screen once framed, its size, type and
// date in view. Each case runs in a process of its own, with an X server of its own.

#include <memory>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QProcess>
#include <QTreeView>
#include <QWindow>
#include <QtTest/QTest>

#include "core/file_dialog_width.h"
#include "core/message_service.h"
#include "support/modal_watcher.h"
#include "support/window_system.h"
#include "support/program_folder.h"
#include "support/x_server.h"

namespace x11_file_dialog_frame_test {

using namespace corvanta;
using namespace corvanta::testing;

namespace {

class X11FileDialogFrame : public ProgramFolderFixture {
protected:
    // The X server and Openbox start before the test's application, which then talks to them.
    void SetUp() override {
        XServer x = startXServer();
        xvfb_ = std::move(x.process);
        ASSERT_FALSE(x.display.isEmpty()) << x.failure;
        openbox_ = startProgram("openbox", {"--sm-disable"});
        ASSERT_TRUE(openbox_->waitForStarted(10000)) << "Openbox could not start (tools/setup.sh installs it)";
        ProgramFolderFixture::SetUp();
        ASSERT_EQ(QGuiApplication::platformName(), "xcb");
        ASSERT_TRUE(windowManagerFramesWindows())
            << "Openbox framed no window: " << openbox_->readAllStandardError().toStdString();
    }

    void TearDown() override {
        ProgramFolderFixture::TearDown();
        openbox_->terminate();
        openbox_->waitForFinished(5000);
    }

private:
    std::unique_ptr<QProcess> xvfb_, openbox_;
};

// Opened with no other window shown, the dialog has no frame to go by when it is widened: its
// client area is made as wide as the screen, and Openbox's frame around it would stand out.
TEST_F(X11FileDialogFrame, TheDialogWidenedForALongNameStandsOnTheScreenOnceFramed) {
    const QString dir = QString::fromStdString(folder() + "/Import");
    QDir().mkpath(dir);
    const QString start = "CorvantaV3_17_1_19_62001_1930001_Oct_09_2026_10_01_08";
    for (const QString& name : {start, start + "_" + QString(255 - start.size() - 1, 'x')}) {
        QFile f(dir + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << name.toStdString();
    }
    const QRect screen(0, 0, 1366, 768);
    int columns = 0, viewport = 0;
    ModalWatcher watcher([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog) return;
        // Where the dialog stands as Qt tells it, each change once. While Openbox frames it, Qt
        // may tell for a moment a place it is leaving, or a frame measured off Openbox's window
        // before Openbox has sized it (1 px wide, a side less than none): the wait reads on until
        // the dialog stands framed on the screen, as wide as it, or the bound ends it.
        std::string told;
        std::string last;
        const auto standsFramedAcrossTheScreen = [&] {
            const QMargins m = dialog->windowHandle()->frameMargins();
            const QRect frame = dialog->frameGeometry();
            const std::string now = text(frame) + ", frame " + std::to_string(m.left()) + " " +
                                    std::to_string(m.top()) + " " + std::to_string(m.right()) + " " +
                                    std::to_string(m.bottom());
            if (now != last) told += "\n  " + (last = now);
            const bool aFrame = !m.isNull() && m.left() >= 0 && m.top() >= 0 && m.right() >= 0 && m.bottom() >= 0;
            return aFrame && screen.contains(frame) && frame.width() == screen.width();
        };
        // The bounds are safety nets: each wait ends as soon as what it waits for has come.
        if (!QTest::qWaitFor([&] { return widenedForItsFolder(*dialog); }, 60000)) {
            ADD_FAILURE() << "the dialog was not widened for its folder";
        } else if (!QTest::qWaitFor(standsFramedAcrossTheScreen, 20000)) {
            ADD_FAILURE() << "the dialog never stood framed on the " << text(screen)
                          << " screen, as wide as it; where Qt told it stood, frame left, top, right, bottom:" << told;
        }
        auto* tree = dialog->findChild<QTreeView*>("treeView");
        for (int col = 0; col < tree->header()->count(); ++col) columns += tree->columnWidth(col);
        viewport = tree->viewport()->width();
        dialog->reject();
    });
    // The program's own dialog, as every window opens it.
    MessageBackend* script = MessageService::setBackend(nullptr);
    (void)MessageService::openFileName("All Files (*.*)|*.*", {}, (dir + "/").toStdString());
    MessageService::setBackend(script);
    ASSERT_EQ(watcher.seen, 1);
    EXPECT_LE(columns, viewport) << "size, type and date in view";
}

}  // namespace
}  // namespace x11_file_dialog_frame_test
