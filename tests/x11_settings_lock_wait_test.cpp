// The settings lock's wait window on a real X server (Xvfb, the laptop's 1366 by 768): under
// Openbox, at 18 pt with a home of some 300 characters, shown before the window manager has framed
// it, it stands, frame included, inside the screen once it has, and its label still shows the whole
// text; under no window manager, Openbox, IceWM, Fluxbox, Mutter and KWin it asks for no input, and
// what the user types into another program while it shows reaches that program; under each, at
// 18 pt on a screen of 1024 by 768, it stands over the window the save runs from, which keeps the
// input. Each case runs in a process of its own, with an X server of its own.
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <QtTest/QTest>

#include "core/app_state.h"
#include "core/settings_file.h"
#include "core/settings_lock_wait.h"
#include "interchange/upload_window.h"
#include "support/core_fixture.h"
#include "support/program_folder.h"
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

// What the cases under each window manager do on the X server as a save waits.
class WaitWindowOnX11 : protected X11OtherClient {
protected:
    // The user's click at `at` on the screen, through xdotool.
    void click(const QPoint& at) {
        ASSERT_TRUE(corvanta::testing::xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"}));
    }
    // The top-level windows from the bottom up, as the window manager stacks its clients, else as
    // the root's children stand.
    std::vector<xcb_window_t> stacking() const {
        std::vector<xcb_window_t> order;
        XReply<xcb_get_property_reply_t> told(
            xcb_get_property_reply(
                other_, xcb_get_property(other_, 0, root_, atom("_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW, 0, 1024), nullptr),
            &std::free);
        if (told && told->type == XCB_ATOM_WINDOW && told->format == 32) {
            const auto* windows = static_cast<const xcb_window_t*>(xcb_get_property_value(told.get()));
            order.assign(windows, windows + xcb_get_property_value_length(told.get()) / 4);
            return order;
        }
        XReply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(other_, xcb_query_tree(other_, root_), nullptr), &std::free);
        if (tree) {
            const xcb_window_t* children = xcb_query_tree_children(tree.get());
            order.assign(children, children + xcb_query_tree_children_length(tree.get()));
        }
        return order;
    }
    // Looks, while `look` runs, for the wait window a save shows, and runs `steps` once with its X
    // window as soon as it shows, framed (where a window manager runs: `framed`) and stacked, the
    // window manager having had its say on the input; `looked` tells that they ran.
    void lookOnceShown(QTimer& look, bool& looked, bool framed, std::function<void(xcb_window_t)> steps) {
        QObject::connect(&look, &QTimer::timeout, [this, &look, &looked, framed, steps = std::move(steps)] {
            QWidget* window = settingsLockWaitWindow();
            if (looked || !window || !window->isVisible() || !viewable(id(*window))) return;
            looked = true;
            look.stop();
            const xcb_window_t waitWindow = id(*window);
            EXPECT_TRUE(waitFor("the window manager to frame the wait window and stack it",
                                [&] {
                                    const std::vector<xcb_window_t> order = stacking();
                                    return (!framed || frameOf(waitWindow) != clientOf(waitWindow)) &&
                                           std::find(order.begin(), order.end(), waitWindow) != order.end();
                                },
                                10000));
            steps(waitWindow);
        });
        look.start(5);
    }
};

// Under each window manager, with the user typing in another program (an xterm, say) as a save
// meets the lock that another program holds.
class X11SettingsLockWaitInput : public ProgramOnX11<CoreFixture, WaitWindowOnX11> {
protected:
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
            // It opens, framed where a window manager runs, which gives it the input (as it gives a
            // new window, and as Qt asks as it maps a modal window), and the user goes back to the
            // other program: the program counts no window active. The user clicks only once the
            // input is on it: a click that reaches a busy Fluxbox before it has heard of its own
            // focus change is taken for one into the window that has the input still, and the
            // input stays on the modal window.
            ASSERT_TRUE(QTest::qWaitForWindowExposed(modal.get(), 10000));
            const xcb_window_t modalWindow = id(*modal);
            if (GetParam() != WindowManager::None)
                ASSERT_TRUE(waitFor("the window manager to frame the modal window and give it the input",
                                    [&] { return frameOf(modalWindow) != clientOf(modalWindow) && inputWindow() == modalWindow; },
                                    10000))
                    << "the input on " << inputWindow() << " (the modal window " << modalWindow << ")";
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
        // Once the window manager has framed it (and had its say on the input), the user types.
        lookOnceShown(look, looked, GetParam() != WindowManager::None, [&](xcb_window_t waitWindow) {
            asks = asksForInput(waitWindow);
            offers = offersToTakeInput(waitWindow);
            type("abc");
            (void)waitFor("the other program to hear the keys typed", [&] { return keysHeardBy(xterm) >= heardBefore + 3; }, 10000);
            heardDuring = keysHeardBy(xterm) - heardBefore;
            inputDuring = inputWindow();
            holder.release();
        });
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

// Under each window manager, at 18 pt on a screen of 1024 by 768, the user in a window of the
// program as a save meets the lock another program holds: the main window, where a choice saves
// settings, and Submit Datafile over it, whose settings panel saves them at OK. The wait window
// stands over the window the save runs from (the modal window, else the active one) as the window
// manager stacks its clients (_NET_CLIENT_LIST_STACKING; with none, as the root's children stand),
// all the while it shows, and the input stays on that window.
class X11SettingsLockWaitOver : public ProgramOnX11<ProgramFolderFixture, WaitWindowOnX11> {
protected:
    X11SettingsLockWaitOver() : ProgramOnX11(kSmallScreen.size()) {}

    static constexpr QRect kSmallScreen{0, 0, 1024, 768};

    // Whether `upper` stands over `lower` there; else says how they stand.
    ::testing::AssertionResult standsOver(xcb_window_t upper, xcb_window_t lower) const {
        const std::vector<xcb_window_t> order = stacking();
        const auto at = [&](xcb_window_t w) { return std::find(order.begin(), order.end(), w) - order.begin(); };
        const auto up = at(upper), low = at(lower);
        const auto end = static_cast<std::ptrdiff_t>(order.size());
        if (up < end && low < end && up > low) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the wait window " << (up < end ? std::to_string(up) : "not listed")
                                             << ", the window it belongs to " << (low < end ? std::to_string(low) : "not listed")
                                             << ", counted from the bottom of " << order.size();
    }
    // The root's child that holds the window: its frame, or the window itself where it has none.
    xcb_window_t topOf(xcb_window_t w) const {
        for (int depth = 0; depth < 64; ++depth) {
            XReply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(other_, xcb_query_tree(other_, w), nullptr), &std::free);
            if (!tree || tree->parent == XCB_WINDOW_NONE || tree->parent == tree->root) break;
            w = tree->parent;
        }
        return w;
    }
    // The input on the window, or on the frame the window manager holds it in.
    bool hasInput(const QWidget& w) const {
        const xcb_window_t input = inputWindow();
        return input != XCB_WINDOW_NONE && input != root_ && input != XCB_INPUT_FOCUS_POINTER_ROOT &&
               topOf(input) == topOf(id(w));
    }
    // The user goes to the window: a click on its title bar, or with no window manager the input set
    // on it, as a window manager would; Qt counts it active then.
    void goTo(QWidget& w) {
        const xcb_window_t window = id(w);
        if (GetParam() == WindowManager::None) {
            xcb_set_input_focus(other_, XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME);
            xcb_flush(other_);
        } else {
            ASSERT_TRUE(waitFor("the window manager to frame the window", [&] { return frameOf(window) != clientOf(window); }, 10000));
            const QRect frame = frameOf(window), client = clientOf(window);
            ASSERT_NO_FATAL_FAILURE(click(QPoint(frame.center().x(), (frame.top() + client.top()) / 2)));
        }
        ASSERT_TRUE(waitFor("the input on the window", [&] { return hasInput(w) && QApplication::activeWindow() == &w; }, 10000))
            << "the input on " << inputWindow() << ", the window " << window;
    }
};

TEST_P(X11SettingsLockWaitOver, TheWindowStandsOverTheWindowTheSaveRunsFromAndTakesNoInput) {
    const DesktopFontSize desktop(18);
    const QString file = openSettings()->fileName();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
    QMainWindow main;
    main.setWindowTitle(QString::fromStdString(programTitle()));
    main.setGeometry(20, 40, 900, 600);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main, 10000));
    ASSERT_NO_FATAL_FAILURE(goTo(main));
    std::unique_ptr<interchange::UploadWindow> submit;
    for (const bool fromSubmit : {false, true}) {
        SCOPED_TRACE(fromSubmit ? "Submit Datafile's settings panel, OK" : "a choice in the main window");
        QWidget* from = &main;
        if (fromSubmit) {
            // Opened from the main window as the program opens it: modal, over it.
            submit = std::make_unique<interchange::UploadWindow>(&main);
            submit->setWindowModality(Qt::ApplicationModal);
            submit->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(submit.get(), 10000));
            ASSERT_NO_FATAL_FAILURE(goTo(*submit));
            submit->findChild<QPushButton*>("cmdConfigure")->click();
            ASSERT_TRUE(submit->settingsPanelShown());
            ASSERT_TRUE(waitFor("the window manager to size the window to its panel",
                                [&] { return clientOf(id(*submit)).size() == submit->size(); }, 10000));
            from = submit.get();
        }
        LockHolder holder(file.toStdString() + ".lock");
        ASSERT_TRUE(holder.holds()) << "the other program did not take the lock";

        bool looked = false;
        ::testing::AssertionResult overAtFirst = ::testing::AssertionFailure(), overAtLast = ::testing::AssertionFailure();
        std::optional<bool> asks;
        bool offers = true, inputKept = false;
        QTimer look;
        lookOnceShown(look, looked, GetParam() != WindowManager::None, [&](xcb_window_t waitWindow) {
            overAtFirst = standsOver(waitWindow, id(*from));
            asks = asksForInput(waitWindow);
            offers = offersToTakeInput(waitWindow);
            inputKept = hasInput(*from);
            overAtLast = standsOver(waitWindow, id(*from));
            holder.release();
        });
        if (fromSubmit) {
            // The user types another folder to submit to, so that OK's save changes the file (a
            // save that changes nothing takes no lock), then clicks OK, where it stands on the screen.
            QTest::keyClicks(submit->findChild<QLineEdit*>("txtDirectory"), "2");
            auto* ok = submit->findChild<QPushButton*>("cmdOkFTP");
            ASSERT_TRUE(ok->isEnabled());
            ASSERT_NO_FATAL_FAILURE(click(clientOf(id(*submit)).topLeft() + ok->mapTo(submit.get(), ok->rect().center())));
            EXPECT_TRUE(waitFor("the settings saved at OK", [&] { return looked && !submit->settingsPanelShown(); }, 30000));
        } else {
            writeSetting("Period", "2");
        }
        look.stop();
        ASSERT_TRUE(looked) << "no wait window showed while the save waited";
        EXPECT_TRUE(overAtFirst) << "as it showed";
        EXPECT_TRUE(overAtLast) << "as the lock was let go";
        EXPECT_EQ(asks, std::optional<bool>(false)) << "the window's WM_HINTS ask for the input";
        EXPECT_FALSE(offers) << "the window's WM_PROTOCOLS offer to take the input (WM_TAKE_FOCUS)";
        EXPECT_TRUE(inputKept) << "the input left the window the save runs from while the wait window showed";
        EXPECT_TRUE(waitFor("the wait window gone", [] { return settingsLockWaitWindow() == nullptr; }, 10000));
        EXPECT_TRUE(hasInput(*from)) << "the input left the window the save runs from: on " << inputWindow();
        EXPECT_TRUE(messages->texts().empty()) << messages->texts().front();
        EXPECT_EQ(readSetting(fromSubmit ? "FTPServer" : "Period").empty(), false) << "the setting was not saved";
    }
    submit.reset();
}

INSTANTIATE_TEST_SUITE_P(EachWindowManager, X11SettingsLockWaitInput, ::testing::ValuesIn(everyWindowManager()), caseNameOf);
INSTANTIATE_TEST_SUITE_P(EachWindowManager, X11SettingsLockWaitOver, ::testing::ValuesIn(everyWindowManager()), caseNameOf);

}  // namespace
}  // namespace x11_settings_lock_wait_test
