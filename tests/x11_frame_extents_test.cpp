// The frame a window manager tells it puts around a window (_NET_FRAME_EXTENTS), on a real X server
// (Xvfb, the laptop's 1366 by 768) with a window manager of the test's own that puts no frame of
// its own around a window: on a connection of its own it names its check window and what it
// supports on the root, and tells a window's frame as a case bids it. The program takes a frame as
// told, at once, while that window manager runs; a side that no frame has is no frame told; what
// the window manager left once it ended is nobody's word. Each case runs in a process of its own,
// with an X server of its own.
#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include <QDialog>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <QtTest/QTest>

#include "core/window_placement.h"
#include "support/core_fixture.h"
#include "support/watchdog.h"
#include "support/window_system.h"
#include "support/x11_other_client.h"

namespace x11_frame_extents_test {

using namespace corvanta;
using namespace corvanta::testing;

namespace {

const QRect kScreen(0, 0, 1366, 768);

void sync(xcb_connection_t* c) { std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)); }

class X11FrameExtents : public CoreFixture, protected X11OtherClient {
protected:
    // The X server and the window manager's names start before the test's application, as a
    // window manager started before the program; a connection of the test's own reads where the
    // program's windows stand.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startX11(WindowManager::None));
        wm_ = xcb_connect(display_.constData(), nullptr);
        ASSERT_EQ(xcb_connection_has_error(wm_), 0) << "no connection to " << display_.toStdString();
        check_ = xcb_generate_id(wm_);
        const uint32_t overrideRedirect[] = {1};
        xcb_create_window(wm_, XCB_COPY_FROM_PARENT, check_, root_, -100, -100, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT, overrideRedirect);
        const xcb_atom_t checkAtom = internAtom(wm_, "_NET_SUPPORTING_WM_CHECK");
        extents_ = internAtom(wm_, "_NET_FRAME_EXTENTS");
        supported_ = internAtom(wm_, "_NET_SUPPORTED");
        xcb_change_property(wm_, XCB_PROP_MODE_REPLACE, check_, checkAtom, XCB_ATOM_WINDOW, 32, 1, &check_);
        xcb_change_property(wm_, XCB_PROP_MODE_REPLACE, root_, checkAtom, XCB_ATOM_WINDOW, 32, 1, &check_);
        const xcb_atom_t supported[] = {extents_, checkAtom};
        xcb_change_property(wm_, XCB_PROP_MODE_REPLACE, root_, supported_, XCB_ATOM_ATOM, 32, 2, supported);
        sync(wm_);
        CoreFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(expectProgramOnX11());
        heard_ = std::make_unique<PropertyWritesHeard>(extents_);
    }

    void TearDown() override {
        heard_.reset();
        CoreFixture::TearDown();
        if (wm_) xcb_disconnect(wm_);
    }

    // A window of the program, shown where its code put it, with no frame told yet.
    std::unique_ptr<QWidget> shownWindow(const QRect& place) {
        auto w = std::make_unique<QWidget>();
        w->setWindowTitle("Frame");
        w->setGeometry(place);
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get(), 10000)) << "the window did not show";
        EXPECT_TRUE(standsWhereTheProgramPutIt(*w));
        return w;
    }

    // The window manager writes the window's frame extents: left, right, top, bottom, each the
    // 32-bit figure X carries. On the display once this returns; the program has not yet heard it.
    void tell(const QWidget& w, std::array<uint32_t, 4> sides) {
        told_ = heard_->times[id(w)];
        xcb_change_property(wm_, XCB_PROP_MODE_REPLACE, id(w), extents_, XCB_ATOM_CARDINAL, 32, 4, sides.data());
        sync(wm_);
    }
    // The program has heard the frame told last, and done what it does when it hears it.
    ::testing::AssertionResult heard(const QWidget& w) {
        if (!waitFor("the program to hear the frame told", [&] { return heard_->times[id(w)] > told_; }, 10000))
            return ::testing::AssertionFailure() << "the program never heard the frame told";
        QCoreApplication::processEvents();
        return ::testing::AssertionSuccess();
    }

    // The window manager ends: its connection closes, and its check window goes with it; the names
    // it wrote on the root and the frames it told on the windows stay.
    ::testing::AssertionResult endWindowManager() {
        xcb_disconnect(wm_);
        wm_ = nullptr;
        const auto gone = [&] {
            XReply<xcb_get_window_attributes_reply_t> a(
                xcb_get_window_attributes_reply(other_, xcb_get_window_attributes(other_, check_), nullptr), &std::free);
            return a == nullptr;
        };
        if (!waitFor("the window manager's check window to go", gone, 10000))
            return ::testing::AssertionFailure() << "the window manager's check window outlived its connection";
        return ::testing::AssertionSuccess();
    }

    // The 32-bit values of a window's property, as another client reads them.
    int valuesOf(xcb_window_t w, xcb_atom_t name) {
        XReply<xcb_get_property_reply_t> p(
            xcb_get_property_reply(other_, xcb_get_property(other_, 0, w, name, XCB_GET_PROPERTY_TYPE_ANY, 0, 64), nullptr),
            &std::free);
        return p && p->format == 32 ? xcb_get_property_value_length(p.get()) / 4 : 0;
    }

    // Where the window stands on the display.
    QRect placeOf(const QWidget& w) { return clientOf(id(w)); }

    // The display has carried out what the program last asked of the window (no window manager
    // takes its requests).
    ::testing::AssertionResult standsWhereTheProgramPutIt(const QWidget& w) {
        QCoreApplication::processEvents();
        if (waitFor("the window to stand where the program put it", [&] { return placeOf(w) == w.geometry(); }, 10000))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the window stands at " << text(placeOf(w)) << ", the program put it at "
                                             << text(w.geometry());
    }

    xcb_connection_t* wm_ = nullptr;
    xcb_window_t check_ = XCB_WINDOW_NONE;
    xcb_atom_t supported_ = XCB_ATOM_NONE;
    xcb_atom_t extents_ = XCB_ATOM_NONE;

private:
    std::unique_ptr<PropertyWritesHeard> heard_;  // of the frame extents
    int told_ = 0;
};

}  // namespace

// A window manager that puts no real frame of its own around the window tells one: the window's
// frame is the one told, as soon as the display holds it (before the program has handled the
// event that tells it), and once the program has heard it; the window's code then widens it to
// the screen, and its frame stands on the screen, as wide as it.
TEST_F(X11FrameExtents, TheFrameToldIsTheWindowsFrameAtOnce) {
    const auto window = shownWindow(QRect(400, 250, 400, 300));
    ASSERT_EQ(text(windowFrameMargins(*window)), text(QMargins())) << "no frame told yet";
    tell(*window, {4, 4, 20, 4});
    EXPECT_EQ(text(windowFrameMargins(*window)), text(QMargins(4, 20, 4, 4))) << "at once";
    ASSERT_TRUE(heard(*window));
    EXPECT_EQ(text(windowFrameMargins(*window)), text(QMargins(4, 20, 4, 4))) << "once heard";
    window->resize(kScreen.width() + 100, window->height());
    ASSERT_TRUE(standsWhereTheProgramPutIt(*window));
    EXPECT_EQ(text(placeOf(*window)), text(QRect(4, 250, 1358, 300)));
}

// A side told below none (-1; 3,000,000,000, which X's 32-bit figure carries as below none) or
// larger than a quarter of the screen (341 px across, 192 px down; 100,000 and 2,147,483,647 too)
// is no frame told: the frame is the one the window tree shows, none around a window this window
// manager leaves unframed, and its code widening it to the screen leaves it on the screen, as wide
// as the screen; the next window opens on the screen. A quarter of the screen on a side is a frame.
TEST_F(X11FrameExtents, ASideNoFrameHasIsNoFrameTold) {
    struct Case {
        const char* what;
        std::array<uint32_t, 4> sides;  // left, right, top, bottom, as told
        QMargins frame;                 // the window's frame then
        QRect widened;                  // where the window stands once widened to the screen
    };
    const QRect unframed(0, 250, 1366, 300);
    const Case cases[] = {
        {"100000 on each side", {100000, 100000, 100000, 100000}, {}, unframed},
        {"2147483647 on each side", {2147483647u, 2147483647u, 2147483647u, 2147483647u}, {}, unframed},
        {"3000000000 on each side", {3000000000u, 3000000000u, 3000000000u, 3000000000u}, {}, unframed},
        {"-1 on each side", {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu}, {}, unframed},
        {"-1 at the bottom only", {4, 4, 20, 0xFFFFFFFFu}, {}, unframed},
        {"342 at the left, a pixel more than a quarter across", {342, 4, 20, 4}, {}, unframed},
        {"193 at the top, a pixel more than a quarter down", {4, 4, 193, 4}, {}, unframed},
        {"a quarter of the screen at the left and at the top", {341, 4, 192, 4}, {341, 192, 4, 4},
         {341, 250, 1021, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto window = shownWindow(QRect(400, 250, 400, 300));
        tell(*window, c.sides);
        ASSERT_TRUE(heard(*window));
        EXPECT_EQ(text(windowFrameMargins(*window)), text(c.frame));
        window->resize(kScreen.width() + 100, window->height());
        const ::testing::AssertionResult widened = standsWhereTheProgramPutIt(*window);
        EXPECT_TRUE(widened) << "widened";
        if (widened) EXPECT_EQ(text(placeOf(*window)), text(c.widened));
        // A window that opens now has no frame told; the one shown tells what frame it would get.
        QDialog next;
        next.setWindowTitle("Next");
        next.resize(300, 200);
        next.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&next, 10000)) << "the next window did not show";
        const ::testing::AssertionResult opened = standsWhereTheProgramPutIt(next);
        EXPECT_TRUE(opened) << "the next window";
        if (opened)
            EXPECT_TRUE(kScreen.contains(placeOf(next).marginsAdded(c.frame)))
                << "the next window stands at " << text(placeOf(next)) << ", frame " << text(c.frame);
    }
}

// Four zeros told after a real frame, of a window this window manager puts in no frame of its own
// (the window tree shows it a child of the root): the window has no frame, not the one told before,
// and its code widening it to the screen makes it as wide as the screen.
TEST_F(X11FrameExtents, FourZerosToldOfAWindowInNoFrameAreNoFrame) {
    const auto window = shownWindow(QRect(400, 250, 400, 300));
    tell(*window, {4, 4, 20, 4});
    ASSERT_TRUE(heard(*window));
    ASSERT_EQ(text(windowFrameMargins(*window)), text(QMargins(4, 20, 4, 4))) << "the frame told first";
    tell(*window, {0, 0, 0, 0});
    ASSERT_TRUE(heard(*window));
    EXPECT_EQ(text(windowFrameMargins(*window)), text(QMargins()));
    window->resize(kScreen.width() + 100, window->height());
    ASSERT_TRUE(standsWhereTheProgramPutIt(*window));
    EXPECT_EQ(text(placeOf(*window)), text(QRect(0, 250, 1366, 300)));
}

// A window manager that maximizes a window while the program is busy tells its frame, gives it the
// screen's room and then writes its state, as Openbox does with a rule that maximizes a window as
// it maps it: the program hears of the size before Qt knows the state. The window stays as the
// window manager made it, and the program asks nothing of it, then or when the frame is told again.
TEST_F(X11FrameExtents, AWindowMaximizedWhileTheProgramIsBusyStaysSo) {
    const auto window = shownWindow(QRect(400, 250, 400, 300));
    GeometryRequests requests(*window);
    const QRect maximized(0, 20, 1366, 748);
    tell(*window, {0, 0, 20, 0});
    const uint32_t place[] = {uint32_t(maximized.x()), uint32_t(maximized.y()), uint32_t(maximized.width()),
                              uint32_t(maximized.height())};
    xcb_configure_window(wm_, id(*window),
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                         place);
    const xcb_atom_t states[] = {internAtom(wm_, "_NET_WM_STATE_MAXIMIZED_VERT"),
                                 internAtom(wm_, "_NET_WM_STATE_MAXIMIZED_HORZ")};
    xcb_change_property(wm_, XCB_PROP_MODE_REPLACE, id(*window), internAtom(wm_, "_NET_WM_STATE"), XCB_ATOM_ATOM, 32,
                        2, states);
    sync(wm_);
    EXPECT_TRUE(waitFor("the program to hear the window maximized",
                        [&] { return window->isMaximized() || !requests.seen.empty(); }, 10000));
    tell(*window, {0, 0, 20, 0});
    ASSERT_TRUE(heard(*window));
    EXPECT_EQ(requests.seen, "") << "the program asked for the window on its own";
    EXPECT_TRUE(window->isMaximized());
    EXPECT_EQ(text(placeOf(*window)), text(maximized));
}

// The frame is read only while the window manager's check window lives: once it ended, leaving its
// names on the root and the frame it told on the window, the window has no frame, and its code
// widening it to the screen makes it as wide as the screen.
TEST_F(X11FrameExtents, TheFrameIsReadOnlyWhileTheWindowManagersCheckWindowLives) {
    const auto window = shownWindow(QRect(400, 250, 400, 300));
    tell(*window, {4, 4, 20, 4});
    ASSERT_TRUE(heard(*window));
    ASSERT_EQ(text(windowFrameMargins(*window)), text(QMargins(4, 20, 4, 4))) << "while it runs";
    ASSERT_TRUE(endWindowManager());
    ASSERT_EQ(valuesOf(root_, supported_), 2) << "what it supports, left on the root";
    ASSERT_EQ(valuesOf(id(*window), extents_), 4) << "the frame it told, left on the window";
    EXPECT_EQ(text(windowFrameMargins(*window)), text(QMargins())) << "once it ended";
    window->resize(kScreen.width() + 100, window->height());
    ASSERT_TRUE(standsWhereTheProgramPutIt(*window));
    EXPECT_EQ(text(placeOf(*window)), text(QRect(0, 250, 1366, 300)));
}

}  // namespace x11_frame_extents_test
