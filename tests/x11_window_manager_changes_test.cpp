// What the window manager does to the program's windows at the user's or another client's asking
// stands, on a real X server (Xvfb, the laptop's 1366 by 768) under Openbox: a dialog that its code
// widened as it opened, and the main window, keep the size, place and state the window manager gave
// them (a resize or a move another client asked for, the user's drag of a border or of the title
// bar, a maximize, also one that a rule of the window manager makes as the main window opens, full
// screen), and the program asks nothing of the window meanwhile. Each case runs in a process of its
// own, with an X server of its own.
#include <xcb/xcb.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <QDialog>
#include <QLabel>
#include <QElapsedTimer>
#include <QProcess>
#include <QScopeGuard>
#include <QWindow>
#include <QtTest/QTest>

#include "support/desktop_font.h"
#include "support/main_window_fixture.h"
#include "support/watchdog.h"
#include "support/window_system.h"
#include "support/x11_other_client.h"
#include "support/x_server.h"

namespace x11_window_manager_changes_test {

using namespace corvanta;
using namespace corvanta::testing;

namespace {

const QRect kScreen(0, 0, 1366, 768);

// What another client or the user does to a window through the window manager.
enum class Change {
    OtherClientResizes,    // to 400 by 200
    OtherClientMoves,      // by 100 px left and 50 px down
    UserDragsRightBorder,  // 300 px to the left
    UserDragsTitleBar,     // 100 px left and 50 px down
    UserMaximizes,         // a double click on the title bar, as Openbox takes it
    UserRestores,          // the same again
    OtherClientMaximizes,  // _NET_WM_STATE, as a pager or wmctrl asks
    OtherClientRestores,
    OtherClientFullScreen,
    OtherClientLeavesFullScreen,
};

class X11WindowManagerChanges : public MainWindowFixture, protected X11OtherClient {
protected:
    // A connection of the test's own acts as another client, and reads where the windows stand.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startX11(WindowManager::Openbox, openboxConfig()));
        MainWindowFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(expectProgramOnX11());
        logOnAs(2);
        open();
    }

    // The rc.xml Openbox starts with; none: the system's own.
    virtual QByteArray openboxConfig() const { return {}; }

    // Whether the window manager holds the window in each of these states (_NET_WM_STATE).
    bool inStates(xcb_window_t w, std::initializer_list<const char*> names) {
        XReply<xcb_get_property_reply_t> p(
            xcb_get_property_reply(other_, xcb_get_property(other_, 0, w, atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 0, 32),
                                   nullptr),
            &std::free);
        if (!p || p->format != 32) return false;
        const auto* states = static_cast<const xcb_atom_t*>(xcb_get_property_value(p.get()));
        const int count = xcb_get_property_value_length(p.get()) / 4;
        for (const char* name : names)
            if (std::find(states, states + count, atom(name)) == states + count) return false;
        return true;
    }

    // The pointer moved, pressed and released as the user does it (xdotool's arguments).
    ::testing::AssertionResult pointer(const QStringList& arguments) { return corvanta::testing::xdotool(arguments); }
    static QStringList at(QPoint p) { return {QString::number(p.x()), QString::number(p.y())}; }
    ::testing::AssertionResult drag(QPoint from, QPoint to) {
        const QPoint midway = (from + to) / 2;
        for (const QStringList& step : {QStringList{"mousemove"} + at(from), QStringList{"mousedown", "1"},
                                        QStringList{"mousemove"} + at(midway), QStringList{"mousemove"} + at(to),
                                        QStringList{"mouseup", "1"}})
            if (::testing::AssertionResult done = pointer(step); !done) return done;
        return ::testing::AssertionSuccess();
    }

    // Waits until `stands` holds of the window as the X server and the program hold it, or until the
    // program asks for the window on its own while a change is made; the failure names where it
    // stood.
    ::testing::AssertionResult waitUntil(const std::string& what, const QWidget& w, const std::function<bool()>& stands) {
        if (waitFor(what, [&] { return stands() || (asking_ && !asking_->seen.empty()); }, 20000)) {
            if (!asking_ || asking_->seen.empty()) return ::testing::AssertionSuccess();
            return ::testing::AssertionFailure() << "while it was " << what << ", the program asked for the window on its own:"
                                                 << asking_->seen;
        }
        return ::testing::AssertionFailure() << "never " << what << ": client " << text(clientOf(id(w))) << ", frame "
                                             << text(frameOf(id(w)));
    }

    // Makes the change, waits until the window manager has made it and the program has heard it,
    // and checks that it stands: the program asks nothing of the window, which stays as the window
    // manager put it. `busy`: the program handles no event until the window manager has made the
    // change (the window manager's reports of it then come to the program together).
    void change(QWidget& w, Change how, bool busy) {
        unfinished_ = true;  // until the change has been made and checked
        const xcb_window_t win = id(w);
        const QRect client = clientOf(win);
        const QRect frame = frameOf(win);
        const QPoint title(frame.center().x(), (frame.top() + client.top()) / 2);
        const xcb_atom_t maximized[] = {atom("_NET_WM_STATE_MAXIMIZED_VERT"), atom("_NET_WM_STATE_MAXIMIZED_HORZ")};
        const xcb_atom_t fullScreen = atom("_NET_WM_STATE_FULLSCREEN");
        const auto restoredOnDisplay = [&] {
            return !inStates(win, {"_NET_WM_STATE_MAXIMIZED_VERT"}) && !inStates(win, {"_NET_WM_STATE_MAXIMIZED_HORZ"}) &&
                   !inStates(win, {"_NET_WM_STATE_FULLSCREEN"}) && clientOf(win).size() == restored_.size();
        };
        // What the change is to have made on the display, and in the program once it heard it.
        std::string what;
        std::function<bool()> onDisplay, inProgram;
        GeometryRequests requests(w);
        asking_ = &requests;
        const auto done = qScopeGuard([&] { asking_ = nullptr; });
        switch (how) {
            case Change::OtherClientResizes: {
                const uint32_t size[] = {400, 200};
                xcb_configure_window(other_, win, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
                xcb_flush(other_);
                what = "resized to 400 by 200";
                onDisplay = [&] { return clientOf(win).size() == QSize(400, 200); };
                inProgram = [&] { return w.size() == QSize(400, 200); };
                break;
            }
            case Change::OtherClientMoves:
            case Change::UserDragsTitleBar: {
                // The program's windows take a place asked for as their client area's (static gravity).
                const QPoint to = client.topLeft() + QPoint(-100, 50);
                if (how == Change::OtherClientMoves) {
                    const uint32_t place[] = {uint32_t(to.x()), uint32_t(to.y())};
                    xcb_configure_window(other_, win, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, place);
                    xcb_flush(other_);
                } else {
                    ASSERT_TRUE(drag(title, title + QPoint(-100, 50)));
                }
                what = "moved 100 px left and 50 px down";
                onDisplay = [&, to] { return clientOf(win).topLeft() == to; };
                inProgram = [&, to] { return w.geometry().topLeft() == to; };
                break;
            }
            case Change::UserDragsRightBorder: {
                const QPoint border(frame.right(), frame.center().y());
                ASSERT_TRUE(drag(border, border - QPoint(300, 0)));
                what = "made 300 px narrower";
                onDisplay = [&] { return clientOf(win).width() == client.width() - 300; };
                inProgram = [&] { return w.width() == client.width() - 300; };
                break;
            }
            case Change::UserMaximizes:
            case Change::OtherClientMaximizes:
                restored_ = client;
                if (how == Change::UserMaximizes) {
                    ASSERT_TRUE(pointer(QStringList{"mousemove"} + at(title)));
                    ASSERT_TRUE(pointer({"click", "--repeat", "2", "--delay", "80", "1"}));
                } else {
                    tellWindowManager(win, "_NET_WM_STATE", {1, maximized[0], maximized[1], 2, 0});
                }
                what = "maximized";
                onDisplay = [&] {
                    return inStates(win, {"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"}) &&
                           frameOf(win) == kScreen;
                };
                inProgram = [&] { return w.isMaximized(); };
                break;
            case Change::OtherClientFullScreen:
                restored_ = client;
                tellWindowManager(win, "_NET_WM_STATE", {1, fullScreen, 0, 2, 0});
                what = "full screen";
                onDisplay = [&] { return inStates(win, {"_NET_WM_STATE_FULLSCREEN"}) && clientOf(win) == kScreen; };
                inProgram = [&] { return w.isFullScreen(); };
                break;
            case Change::UserRestores:
            case Change::OtherClientRestores:
            case Change::OtherClientLeavesFullScreen:
                if (how == Change::UserRestores) {
                    ASSERT_TRUE(pointer(QStringList{"mousemove"} + at(title)));
                    ASSERT_TRUE(pointer({"click", "--repeat", "2", "--delay", "80", "1"}));
                } else if (how == Change::OtherClientRestores) {
                    tellWindowManager(win, "_NET_WM_STATE", {0, maximized[0], maximized[1], 2, 0});
                } else {
                    tellWindowManager(win, "_NET_WM_STATE", {0, fullScreen, 0, 2, 0});
                }
                what = "restored";
                onDisplay = restoredOnDisplay;
                inProgram = [&] { return w.windowState() == Qt::WindowNoState; };
                break;
        }
        if (busy) ASSERT_TRUE(onTheDisplayOnly(what, w, onDisplay));
        ASSERT_TRUE(waitUntil(what, w, [&] { return onDisplay() && inProgram(); }));
        const QRect changedClient = clientOf(win);
        const QRect changedFrame = frameOf(win);
        ASSERT_TRUE(caughtUp(w));
        // Whatever the program asked on hearing the change has reached the window manager, and the
        // window manager has done it.
        ASSERT_TRUE(caughtUp(w));
        EXPECT_EQ(requests.seen, "") << "the program asked for the window on its own";
        EXPECT_EQ(text(clientOf(win)), text(changedClient)) << "the client area the window manager gave it";
        EXPECT_EQ(text(frameOf(win)), text(changedFrame)) << "the frame the window manager gave it";
        unfinished_ = false;
    }

    // Waits until `stands` holds of the window on the display, reading only the display: the
    // program handles no event meanwhile.
    ::testing::AssertionResult onTheDisplayOnly(const std::string& what, const QWidget& w,
                                                const std::function<bool()>& stands) {
        WaitingFor waiting("the window manager, the program busy, to have " + what + " the window");
        QElapsedTimer waited;
        waited.start();
        while (!stands()) {
            if (waited.hasExpired(20000))
                return ::testing::AssertionFailure() << "never " << what << " while the program was busy: client "
                                                     << text(clientOf(id(w))) << ", frame " << text(frameOf(id(w)));
            std::this_thread::sleep_for(std::chrono::milliseconds(1));  // each read asks the display anew
        }
        return ::testing::AssertionSuccess();
    }

    QRect restored_;             // the client area before a maximize or full screen
    GeometryRequests* asking_ = nullptr;  // what the program asks while a change is made
    bool unfinished_ = false;     // the last change was not made, or not checked
};

// One change, and whether the program is busy while the window manager makes it.
struct Step {
    Change how;
    bool busy = false;
};

// A dialog opens at 400 by 200 and, once framed, its code widens it to 700 by 200; the window
// manager then changes it at the user's or another client's asking, also while the program is busy,
// and each change stands, the size the dialog opened at too. Each case has a dialog of its own.
TEST_F(X11WindowManagerChanges, WhatTheWindowManagerDoesToADialogItsCodeWidenedStands) {
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"another client resizes it back to 400 by 200", {{Change::OtherClientResizes}}},
        {"another client resizes it back while the program is busy", {{Change::OtherClientResizes, true}}},
        {"another client moves it", {{Change::OtherClientMoves}}},
        {"the user drags its right border back to 400 px", {{Change::UserDragsRightBorder}}},
        {"the user drags it by its title bar", {{Change::UserDragsTitleBar}}},
        {"the user maximizes it and restores it, the second time while the program is busy",
         {{Change::UserMaximizes}, {Change::UserRestores}, {Change::UserMaximizes, true}, {Change::UserRestores, true}}},
        {"another client maximizes it and restores it while the program is busy",
         {{Change::OtherClientMaximizes, true}, {Change::OtherClientRestores, true}}},
        {"another client makes it full screen, and back while the program is busy",
         {{Change::OtherClientFullScreen}, {Change::OtherClientLeavesFullScreen, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDialog dialog(&w());
        dialog.setWindowTitle("Widened");
        dialog.resize(400, 200);
        dialog.show();
        ASSERT_TRUE(waitUntil("framed at 400 by 200", dialog, [&] {
            return clientOf(id(dialog)).size() == QSize(400, 200) && frameOf(id(dialog)).width() > 400;
        }));
        ASSERT_TRUE(caughtUp(dialog));
        dialog.resize(700, 200);
        ASSERT_TRUE(waitUntil("framed at 700 by 200", dialog, [&] {
            return clientOf(id(dialog)).size() == QSize(700, 200) && frameOf(id(dialog)).width() > 700;
        }));
        ASSERT_TRUE(caughtUp(dialog));
        for (const Step& step : c.steps) {
            SCOPED_TRACE("change " + std::to_string(int(step.how)) + (step.busy ? ", the program busy" : ""));
            change(dialog, step.how, step.busy);
            if (unfinished_) break;
        }
    }
}

// The main window, maximized and restored by the user, then by another client, also while the
// program is busy, stays so each time.
TEST_F(X11WindowManagerChanges, TheMainWindowMaximizedAndRestoredStaysSo) {
    ASSERT_TRUE(waitUntil("framed", w(), [&] { return frameOf(id(w())).width() > clientOf(id(w())).width(); }));
    ASSERT_TRUE(caughtUp(w()));
    const Step steps[] = {{Change::UserMaximizes},       {Change::UserRestores},
                          {Change::UserMaximizes, true}, {Change::UserRestores, true},
                          {Change::OtherClientMaximizes, true}, {Change::OtherClientRestores}};
    for (const Step& step : steps) {
        SCOPED_TRACE("change " + std::to_string(int(step.how)) + (step.busy ? ", the program busy" : ""));
        change(w(), step.how, step.busy);
        if (unfinished_) break;
    }
}

// The main window at the largest desktop font, its right border dragged by the user nearly to its
// left: the window manager stops it at the least width the program tells it, where each status bar
// panel still shows its first letter and "…" (a window the user could make narrower showed "…"
// alone, or nothing).
TEST_F(X11WindowManagerChanges, TheMainWindowDraggedNarrowKeepsEachPanelsFirstLetterAndEllipsis) {
    w().close();
    settle();
    DesktopFontSize desktop(18);
    open();
    const xcb_window_t win = id(w());
    ASSERT_TRUE(waitUntil("framed", w(), [&] { return frameOf(win).width() > clientOf(win).width(); }));
    ASSERT_TRUE(caughtUp(w()));
    const QRect frame = frameOf(win);
    const QPoint border(frame.right(), frame.center().y());
    ASSERT_TRUE(drag(border, QPoint(frame.left() + 40, border.y())));
    ASSERT_TRUE(waitUntil("made narrower", w(), [&] {
        return clientOf(win).width() < frame.width() / 2 && w().width() == clientOf(win).width();
    }));
    ASSERT_TRUE(caughtUp(w()));
    EXPECT_EQ(w().width(), clientOf(win).width());
    for (const QLabel* panel : w().StBarMain) {
        SCOPED_TRACE(panel->objectName().toStdString());
        const QString text = panel->text();
        const QFontMetrics fm = panel->fontMetrics();
        const int beside = panel->minimumSizeHint().width() - fm.horizontalAdvance(text);
        EXPECT_GE(panel->width(), beside + std::min(fm.horizontalAdvance(text), fm.horizontalAdvance(text.left(1) + "…")));
    }
}

// Openbox as a user set it up to open the program's main window maximized: a rule of its rc.xml
// maximizes the window as Openbox maps it, before the program hears of its frame.
class X11WindowManagerOpensMaximized : public X11WindowManagerChanges {
protected:
    QByteArray openboxConfig() const override {
        return R"(<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <applications>
    <application title="Corvanta MAIN MENU*">
      <maximized>yes</maximized>
    </application>
  </applications>
</openbox_config>
)";
    }
};

// The main window that the window manager maximized as it mapped it, before its frame was known,
// stays maximized: the program asks nothing of it once it hears the frame and the state, also
// where it was busy while the window manager mapped it (it then hears the size that came with the
// maximize before Qt knows the state). Each case has a main window of its own.
TEST_F(X11WindowManagerOpensMaximized, TheMainWindowMaximizedAsItOpensStaysSo) {
    for (const bool busy : {false, true}) {
        SCOPED_TRACE(busy ? "the program busy while the window manager maps it" : "the program waiting");
        if (busy) open();
        GeometryRequests requests(w());
        asking_ = &requests;
        const auto done = qScopeGuard([&] { asking_ = nullptr; });
        const xcb_window_t win = id(w());
        const auto maximizedOnDisplay = [&] {
            return inStates(win, {"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"}) &&
                   frameOf(win) == kScreen;
        };
        if (busy) ASSERT_TRUE(onTheDisplayOnly("maximized", w(), maximizedOnDisplay));
        ASSERT_TRUE(waitUntil("maximized as it opened", w(), [&] { return maximizedOnDisplay() && w().isMaximized(); }));
        const QRect client = clientOf(win);
        ASSERT_TRUE(caughtUp(w()));
        ASSERT_TRUE(caughtUp(w()));
        EXPECT_EQ(requests.seen, "") << "the program asked for the window on its own";
        EXPECT_TRUE(w().isMaximized());
        EXPECT_TRUE(maximizedOnDisplay()) << "the frame stands at " << text(frameOf(win));
        EXPECT_EQ(text(clientOf(win)), text(client)) << "the client area the window manager gave it";
    }
}

}  // namespace
}  // namespace x11_window_manager_changes_test
