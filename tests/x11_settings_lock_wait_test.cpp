// The settings lock's wait window on a real X server (Xvfb, the laptop's 1366 by 768): under
// Openbox, at 18 pt with a home of some 300 characters, shown before the window manager has framed
// it, it stands, frame included, inside the screen once it has, and its label still shows the whole
// text; under no window manager, Openbox, IceWM and Fluxbox it asks for no input, and what the user
// types into another program while it shows reaches that program. Each case runs in a process of
// its own, with an X server of its own.
#include <memory>
#include <string>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QProcess>
#include <QTimer>
#include <QtTest/QTest>

#include "core/settings_file.h"
#include "core/settings_lock_wait.h"
#include "support/core_fixture.h"
#include "support/desktop_font.h"
#include "support/lock_holder.h"
#include "support/watchdog.h"
#include "support/window_system.h"
#include "support/x11_other_client.h"
#include "support/x_server.h"

namespace x11_settings_lock_wait_test {

using namespace corvanta;
using namespace corvanta::testing;

namespace {

const QRect kScreen(0, 0, 1366, 768);

class X11SettingsLockWait : public CoreFixture, protected X11OtherClient {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startX11(WindowManager::Openbox));
        CoreFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(expectProgramOnX11());
    }
};

TEST_F(X11SettingsLockWait, TheWindowStandsInsideTheScreenOnceFramedWithItsWholeText) {
    const DesktopFontSize desktop(18);
    std::string home = "/home";
    for (int i = 1; i <= 12; ++i) home += "/apportionment_office_" + std::to_string(10 + i);
    const std::string file = home + "/KVR-QEL.ini";
    const std::string shown = "Another program is saving the settings file\r\n" + file + "\r\nand holds its lock\r\n" + file +
                             ".lock\r\n(process 4242 (corvanta)).\r\nThe save waits for it to end, 20 seconds at most.";
    showSettingsLockWait(shown);
    QWidget* w = settingsLockWaitWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(framedInside(*w, kScreen));
    const auto* label = w->findChild<QLabel*>("lblMsg");
    const QSize needed = QFontMetrics(label->font())
                             .boundingRect(QRect(0, 0, label->width(), 100000), Qt::AlignLeft | Qt::TextWordWrap, label->text())
                             .size();
    EXPECT_LE(needed.width(), label->width());
    EXPECT_LE(needed.height(), label->height());
    EXPECT_EQ(QString(label->text()).remove(QChar(0x200B)).toStdString(), QString::fromStdString(shown).replace("\r\n", "\n").toStdString());
    showSettingsLockWait({});
}

// Under each window manager, with the user typing in another program (an xterm, say) as a save
// meets the lock that another program holds.
class X11SettingsLockWaitInput : public CoreFixture,
                                 protected X11OtherClient,
                                 public ::testing::WithParamInterface<X11OtherClient::WindowManager> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startX11(GetParam()));
        CoreFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(expectProgramOnX11());
    }

    // The user's click at `at` on the screen, through xdotool.
    void click(const QPoint& at) {
        ASSERT_TRUE(corvanta::testing::xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"}));
    }
    // The user's keys, typed through xdotool into the window that has the input.
    void type(const QString& text) { ASSERT_TRUE(corvanta::testing::xdotool({"type", text})); }
};

// The window shows while the save waits, framed where a window manager runs, and asks for no input
// (WM_HINTS input false, no WM_TAKE_FOCUS among its protocols, which a window manager answers by
// offering it the input, and Qt by handing it to a modal window the wait window stands behind): the
// keys the user types into the other program meanwhile all reach it, and so do those typed once the
// lock is free, the save done and the window gone. With nothing else of the program shown (a save
// at the start), and with a modal window of the program open that the user left for the other
// program.
TEST_P(X11SettingsLockWaitInput, AnotherProgramKeepsTheKeysWhileTheWindowShows) {
    const xcb_window_t xterm = otherProgramWindow(QRect(200, 150, 500, 300));
    ASSERT_FALSE(::testing::Test::HasFailure());
    int period = 0;
    for (const bool modalOpen : {false, true}) {
        SCOPED_TRACE(modalOpen ? "a modal window of the program open" : "no other window of the program");
        std::unique_ptr<QDialog> modal;
        if (modalOpen) {
            modal = std::make_unique<QDialog>();
            modal->setWindowTitle("Logon");
            modal->setWindowModality(Qt::ApplicationModal);
            modal->setGeometry(800, 400, 300, 150);
            modal->show();
            // It opens (framed where a window manager runs, which had its say on the input), and
            // the user goes back to the other program: the program counts no window active.
            ASSERT_TRUE(QTest::qWaitForWindowExposed(modal.get(), 10000));
            const xcb_window_t modalWindow = id(*modal);
            if (GetParam() != WindowManager::None)
                ASSERT_TRUE(waitFor("the window manager to frame the modal window",
                                    [&] { return frameOf(modalWindow) != clientOf(modalWindow); }, 10000));
            // A click in it, which a window manager answers by giving it the input; with none, the
            // other program takes it on the click.
            click(clientOf(xterm).center());
            if (GetParam() == WindowManager::None) xcb_set_input_focus(other_, XCB_INPUT_FOCUS_PARENT, xterm, XCB_CURRENT_TIME);
            ASSERT_TRUE(waitFor("the input back on the other program's window",
                                [&] { return inputWindow() == xterm && !QApplication::activeWindow(); }, 10000))
                << "the input on " << inputWindow() << " (the modal window " << modalWindow << ", the other program's "
                << xterm << "), active: " << (QApplication::activeWindow() ? "a window of the program" : "none");
        }
        const int heardBefore = keysHeardBy(xterm);
        const QString file = QString::fromStdString(dir.path()) + "/KVR-QEL.ini";
        LockHolder holder(file.toStdString() + ".lock");
        ASSERT_TRUE(holder.holds()) << "the other program did not take the lock";

        bool looked = false;
        std::optional<bool> asks;
        bool offers = true;
        int heardDuring = 0;
        xcb_window_t inputDuring = XCB_WINDOW_NONE;
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, [&] {
            QWidget* window = settingsLockWaitWindow();
            if (looked || !window || !window->isVisible() || !viewable(id(*window))) return;
            looked = true;
            look.stop();
            // Once the window manager has framed it (and had its say on the input), the user types.
            const xcb_window_t waitWindow = id(*window);
            if (GetParam() != WindowManager::None)
                EXPECT_TRUE(waitFor("the window manager to frame the wait window",
                                    [&] { return frameOf(waitWindow) != clientOf(waitWindow); }, 10000));
            asks = asksForInput(waitWindow);
            offers = offersToTakeInput(waitWindow);
            type("abc");
            (void)waitFor("the other program to hear the keys typed", [&] { return keysHeardBy(xterm) >= heardBefore + 3; }, 10000);
            heardDuring = keysHeardBy(xterm) - heardBefore;
            inputDuring = inputWindow();
            holder.release();
        });
        look.start(5);
        const QString value = QString::number(++period);
        const std::optional<std::string> refused =
            saveSettingsFile(file, [&](SettingsHeld& s) { s["Setting/Period"] = value; });
        look.stop();
        ASSERT_TRUE(looked) << "no window showed while the save waited";
        EXPECT_EQ(refused, std::nullopt);
        EXPECT_EQ(asks, std::optional<bool>(false)) << "the window's WM_HINTS ask for the input";
        EXPECT_FALSE(offers) << "the window's WM_PROTOCOLS offer to take the input (WM_TAKE_FOCUS)";
        EXPECT_EQ(heardDuring, 3) << "the keys typed while the window showed";
        EXPECT_EQ(inputDuring, xterm) << "the input was not on the other program's window while the wait window showed";
        EXPECT_EQ(settingsLockWaitWindow(), nullptr);

        type("de");
        EXPECT_TRUE(waitFor("the other program to hear the keys typed after the wait",
                            [&] { return keysHeardBy(xterm) >= heardBefore + 5; }, 10000));
        EXPECT_EQ(keysHeardBy(xterm) - heardBefore, 5) << "the keys typed after the wait";
        const std::optional<SettingsHeld> held = settingsOnDisk(file);
        ASSERT_TRUE(held);
        EXPECT_EQ(held->at("Setting/Period").toString(), value);
    }
}

INSTANTIATE_TEST_SUITE_P(EachWindowManager, X11SettingsLockWaitInput,
                         ::testing::Values(X11OtherClient::WindowManager::None, X11OtherClient::WindowManager::Openbox,
                                           X11OtherClient::WindowManager::IceWM, X11OtherClient::WindowManager::Fluxbox),
                         [](const ::testing::TestParamInfo<X11OtherClient::WindowManager>& info) { return nameOf(info.param); });

}  // namespace
}  // namespace x11_settings_lock_wait_test
