/*
 * Starts an X server and the window manager a test asks for, and talks to that server over an xcb
 * connection apart from the program's. startX11 comes before the application is made,
 * expectProgramOnX11 after it. The queries each wait for the server's reply, and a missing reply
 * becomes an empty rectangle, none or false rather than a failure. What hangs on the window
 * manager, a process of its own, is polled with a time limit. caughtUp ties the two connections
 * together: it asks on the test's and waits until the program hears the answer on its own.
 */
#include "support/x11_other_client.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "support/watchdog.h"
#include "support/window_system.h"
#include "support/x_server.h"

namespace corvanta::testing {

// The 0 lets the server make an atom for a name it has not met, so a name can be asked for before
// a window manager has used it. Each call waits for a reply.
xcb_atom_t internAtom(xcb_connection_t* c, const char* name) {
    XReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The application must exist by now. caughtUp therefore makes its filter at first use, not in
// startX11, which runs before there is one.
PropertyWritesHeard::PropertyWritesHeard(xcb_atom_t name) : name_(name) {
    QCoreApplication::instance()->installNativeEventFilter(this);
}

PropertyWritesHeard::~PropertyWritesHeard() { QCoreApplication::instance()->removeNativeEventFilter(this); }

bool PropertyWritesHeard::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The mask drops the bit that marks an event sent by another client: a PropertyNotify, 28,
    // sent that way arrives as 156, and 156 & 0x7f is 28 again.
    if (type == "xcb_generic_event_t" && (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
        const auto* property = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        // A window not met before starts at 0. The event's state is not looked at, so a property's
        // deletion counts like a write.
        if (property->atom == name_) ++times[property->window];
    }
    // False leaves the event for Qt to handle.
    return false;
}

// The names are string literals, so windowManagerName_ can keep the pointer. They also name the
// test cases, for which GoogleTest takes letters, digits and underscores: a name such as "K-Win"
// would not do.
const char* nameOf(X11OtherClient::WindowManager windowManager) {
    switch (windowManager) {
        case X11OtherClient::WindowManager::None: return "None";
        case X11OtherClient::WindowManager::Openbox: return "Openbox";
        case X11OtherClient::WindowManager::IceWM: return "IceWM";
        case X11OtherClient::WindowManager::Fluxbox: return "Fluxbox";
        case X11OtherClient::WindowManager::Mutter: return "Mutter";
        case X11OtherClient::WindowManager::KWin: return "KWin";
    }
    return "?";
}

const std::vector<X11OtherClient::WindowManager>& everyWindowManager() {
    using W = X11OtherClient::WindowManager;
    // None must stay first: everyFramingWindowManager leaves out the first entry, which makes five
    // of these six.
    static const std::vector<W> all{W::None, W::Openbox, W::IceWM, W::Fluxbox, W::Mutter, W::KWin};
    return all;
}

const std::vector<X11OtherClient::WindowManager>& everyFramingWindowManager() {
    static const std::vector<X11OtherClient::WindowManager> framing(everyWindowManager().begin() + 1, everyWindowManager().end());
    return framing;
}

std::string caseNameOf(const ::testing::TestParamInfo<X11OtherClient::WindowManager>& info) { return nameOf(info.param); }

// The window manager ends first, while its server and folders are still there. The members go
// after this body in reverse order of declaration: the temporary folders, then the processes,
// xvfb_ last.
X11OtherClient::~X11OtherClient() {
    if (windowManager_) {
        // Fluxbox's handler of SIGTERM may deadlock (it does what a signal handler may not, and
        // now and then waits on a lock the interrupted code holds): it is killed. The X server
        // frees what it had either way.
        if (std::strcmp(windowManagerName_, nameOf(WindowManager::Fluxbox)) == 0)
            windowManager_->kill();
        else
            windowManager_->terminate();
        // Without the wait, the folders could be removed under a window manager still using them;
        // it lasts 5 s at most.
        windowManager_->waitForFinished(5000);
    }
    // xcb_connect returns an object even when it fails, and that one must be released too; null
    // means that startX11 never got that far.
    if (other_) xcb_disconnect(other_);
}

void X11OtherClient::startX11(WindowManager windowManager, const QByteArray& openboxConfig, QSize screen) {
    XServer x = startXServer(screen);
    // Taken over before the display is checked, so that the fixture owns the process on a failed
    // start too.
    xvfb_ = std::move(x.process);
    ASSERT_FALSE(x.display.isEmpty()) << x.failure;
    display_ = x.display;
    other_ = xcb_connect(display_.constData(), nullptr);
    ASSERT_EQ(xcb_connection_has_error(other_), 0) << "no connection to " << display_.toStdString();
    root_ = xcb_setup_roots_iterator(xcb_get_setup(other_)).data->root;
    if (windowManager == WindowManager::Openbox) {
        QStringList arguments{"--sm-disable"};
        if (!openboxConfig.isEmpty()) {
            openboxConfig_ = std::make_unique<QTemporaryDir>();
            ASSERT_TRUE(openboxConfig_->isValid()) << openboxConfig_->errorString().toStdString();
            QFile rc(openboxConfig_->filePath("rc.xml"));
            // The flush matters: `rc` is still open when Openbox starts, and bytes left in Qt's
            // buffer would be missing from what it reads.
            ASSERT_TRUE(rc.open(QIODevice::WriteOnly) && rc.write(openboxConfig) == openboxConfig.size() && rc.flush())
                << rc.fileName().toStdString() << ": " << rc.errorString().toStdString();
            arguments << "--config-file" << rc.fileName();
        }
        windowManager_ = startProgram("openbox", arguments);
    } else if (windowManager == WindowManager::IceWM) {
        // An empty folder of its own for the preferences it would read from the user's home.
        iceWmConfig_ = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(iceWmConfig_->isValid()) << iceWmConfig_->errorString().toStdString();
        qputenv("ICEWM_PRIVCFG", QFile::encodeName(iceWmConfig_->path()));  // read by the child it starts
        windowManager_ = startProgram("icewm", {});
    } else if (windowManager == WindowManager::Fluxbox) {
        // Fluxbox writes its first files (~/.fluxbox) in the home it is given: one of its own. There
        // its style overlay sets no background ("unset": never "fbsetbg", which finds no program to
        // set one with and says so in a window that takes the input while a test runs).
        fluxboxHome_ = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(fluxboxHome_->isValid()) << fluxboxHome_->errorString().toStdString();
        ASSERT_TRUE(QDir().mkpath(fluxboxHome_->filePath(".fluxbox")));
        for (const auto& [name, text] : {std::pair<const char*, QByteArray>{".fluxbox/init", "session.styleOverlay: ~/.fluxbox/overlay\n"},
                                         {".fluxbox/overlay", "background: unset\n"}}) {
            QFile file(fluxboxHome_->filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.flush())
                << file.fileName().toStdString() << ": " << file.errorString().toStdString();
        }
        // HOME changes in this copy, not in the test's own process. The ~ in the init file above
        // then leads to the folder just filled.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", fluxboxHome_->path());
        windowManager_ = startProgram("fluxbox", {}, environment);
    } else if (windowManager == WindowManager::Mutter) {
        // As GNOME runs it on X11, with no session manager to register with.
        windowManager_ = startProgram("mutter", {"--x11", "--replace", "--sm-disable"});
    } else if (windowManager == WindowManager::KWin) {
        // Without KDE's crash handler, which would start it again, past the test's reach, should it
        // crash; without compositing, which only paints (on Xvfb, in software).
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("KDE_DEBUG", "1");
        environment.insert("KWIN_COMPOSE", "N");
        windowManager_ = startProgram("kwin_x11", {"--replace"}, environment);
    }
    // Set before the start is checked, because the destructor picks its way of ending the process
    // by this name.
    windowManagerName_ = nameOf(windowManager);
    if (windowManager_)
        ASSERT_TRUE(windowManager_->waitForStarted(10000))
            << windowManagerName_ << " could not start (tools/setup.sh installs it)";
}

void X11OtherClient::expectProgramOnX11() {
    // On another platform, such as offscreen, the program would have no window on this X server.
    // With no window manager started, this is the one check made.
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    if (windowManager_)
        ASSERT_TRUE(windowManagerFramesWindows())
            << windowManagerName_ << " framed no window: " << windowManager_->readAllStandardError().toStdString();
}

// Follows the EWMH way of asking: the event goes to the root window, with the masks a window
// manager listens by there, while its window field names the window meant. The flush sends it now,
// since xcb would otherwise hold it in its buffer.
void X11OtherClient::tellWindowManager(xcb_window_t w, const char* what, std::array<uint32_t, 5> data) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = w;
    message.type = atom(what);
    std::copy(data.begin(), data.end(), message.data.data32);
    xcb_send_event(other_, 0, root_, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(other_);
}

::testing::AssertionResult X11OtherClient::caughtUp(const QWidget& w) {
    if (!statesHeard_) statesHeard_ = std::make_unique<PropertyWritesHeard>(atom("_NET_WM_STATE"));
    // Hears the writes already under way, so that they count in `before` and are not taken for the
    // answer.
    QCoreApplication::processEvents();
    const int before = statesHeard_->times[id(w)];
    // The first 0 asks for the state to be removed, and the 2 gives a pager as the source of the
    // request.
    tellWindowManager(id(w), "_NET_WM_STATE", {0, atom("_NET_WM_STATE_DEMANDS_ATTENTION"), 0, 2, 0});
    if (!waitFor("the program to hear the window manager write the window's state",
                 [&] { return statesHeard_->times[id(w)] > before; }, 10000))
        return ::testing::AssertionFailure() << "the window manager never wrote the window's state";
    // The filter counts a write before Qt has handled it, so the wait may end too early for the
    // program; these turns let it act on the event and on work posted meanwhile.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    return ::testing::AssertionSuccess();
}

// winId() makes the native window if the widget has none yet, so even asking can change a widget
// that was never shown.
xcb_window_t X11OtherClient::id(const QWidget& w) { return static_cast<xcb_window_t>(w.winId()); }

QRect X11OtherClient::clientOf(xcb_window_t w) const {
    // Only the size is used from here: x and y count from the parent, which is the frame once
    // there is one. A client at 4,24 inside a frame at 100,50 stands at 104,74, which the
    // translation of its corner to the root gives.
    XReply<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(other_, xcb_get_geometry(other_, w), nullptr),
                                       &std::free);
    XReply<xcb_translate_coordinates_reply_t> at(
        xcb_translate_coordinates_reply(other_, xcb_translate_coordinates(other_, w, root_, 0, 0), nullptr),
        &std::free);
    return g && at ? QRect(at->dst_x, at->dst_y, g->width, g->height) : QRect();
}

QRect X11OtherClient::frameOf(xcb_window_t w) const {
    xcb_window_t top = w;
    // Climbs until the parent is the root. For a client in one frame, the first turn moves `top`
    // to the frame and the second stops there; an unframed window stays itself. The bound of 64
    // keeps the climb finite.
    for (int depth = 0; depth < 64; ++depth) {
        XReply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(other_, xcb_query_tree(other_, top), nullptr),
                                            &std::free);
        if (!tree || tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE) break;
        top = tree->parent;
    }
    XReply<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(other_, xcb_get_geometry(other_, top), nullptr),
                                       &std::free);
    // X gives the outer corner but a size without the border: 300 wide with a border of 1 takes up
    // 302.
    return g ? QRect(g->x, g->y, g->width + 2 * g->border_width, g->height + 2 * g->border_width) : QRect();
}

::testing::AssertionResult X11OtherClient::framedInside(const QWidget& w, const QRect& screen) const {
    const xcb_window_t window = id(w);
    // qWaitFor runs the program's loop between tries, without which Qt would not learn of its new
    // frame.
    const bool inside = QTest::qWaitFor(
        [&] {
            // A frame equal to the client means not framed yet, so a borderless window with no
            // window manager runs into the time limit.
            const QRect frame = frameOf(window);
            return frame != clientOf(window) && screen.contains(frame) && w.frameGeometry() == frame;
        },
        20000);
    if (inside) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the frame at " << text(frameOf(window)) << ", the window at "
                                         << text(clientOf(window)) << "; the program holds its frame at "
                                         << text(w.frameGeometry()) << ", the window at " << text(w.geometry());
}

::testing::AssertionResult X11OtherClient::toldFrameInside(const QWidget& w, const QRect& area) const {
    const xcb_window_t window = id(w);
    const xcb_atom_t extents = atom("_NET_FRAME_EXTENTS");
    const auto told = [&]() -> QRect {
        XReply<xcb_get_property_reply_t> p(
            xcb_get_property_reply(other_, xcb_get_property(other_, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr),
            &std::free);
        // Four 32-bit values make 16 bytes; a property not yet written has none. The null
        // rectangle then stands for "not told".
        if (!p || xcb_get_property_value_length(p.get()) != 16) return {};
        const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(p.get()));
        // The property's order is left, right, top, bottom, and QMargins takes left, top, right,
        // bottom, hence the swapped indexes. Extents 1, 2, 20, 5 around a client at 100,100 of
        // 300x200 give 99,80 and 303x225.
        return clientOf(window).marginsAdded(QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3])));
    };
    if (QTest::qWaitFor([&] { const QRect frame = told(); return !frame.isNull() && area.contains(frame); }, 20000))
        return ::testing::AssertionSuccess();
    const QRect frame = told();
    return ::testing::AssertionFailure() << (frame.isNull() ? std::string("no frame told") : "the told frame at " + text(frame))
                                         << ", the window at " << text(clientOf(window)) << ", the area " << text(area);
}

}  // namespace corvanta::testing

namespace corvanta::testing {

namespace {

// The server handles a connection's requests in order, so once this reply is here, it has handled
// those sent before. The reply itself is not needed.
void roundTrip(xcb_connection_t* c) { std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)); }

}  // namespace

xcb_window_t X11OtherClient::otherProgramWindow(const QRect& r) {
    const xcb_window_t w = xcb_generate_id(other_);
    // Without this mask the server would not send the window's key presses to this connection, and
    // keysHeardBy would stay at 0.
    const uint32_t values[] = {XCB_EVENT_MASK_KEY_PRESS};
    xcb_create_window(other_, XCB_COPY_FROM_PARENT, w, root_, static_cast<int16_t>(r.x()), static_cast<int16_t>(r.y()),
                      static_cast<uint16_t>(r.width()), static_cast<uint16_t>(r.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, values);
    const char name[] = "xterm";
    // The length leaves out the closing zero, which X text properties do not carry: 5 bytes here.
    xcb_change_property(other_, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, sizeof name - 1, name);
    xcb_map_window(other_, w);
    xcb_flush(other_);
    const bool shown = waitFor("another program's window to show", [&] { return viewable(w); }, 10000);
    // EXPECT, since ASSERT cannot be used in a function that returns a value: the caller gets the
    // window's id even after a failure.
    EXPECT_TRUE(shown) << "another program's window did not show";
    // The server refuses the input to a window that is not viewable, so there is no use in going
    // on.
    if (!shown) return w;
    // It takes the input as a program that asks for it does (ICCCM's passive model), once the
    // window manager has framed it; a window manager that gives a new window the input gives it the
    // same.
    if (windowManager_) (void)waitFor("the window manager to frame another program's window", [&] { return frameOf(w) != clientOf(w); }, 10000);
    // If the window goes away while it holds the input, the input falls back to its parent.
    xcb_set_input_focus(other_, XCB_INPUT_FOCUS_PARENT, w, XCB_CURRENT_TIME);
    roundTrip(other_);
    EXPECT_TRUE(waitFor("the input on another program's window", [&] { return inputWindow() == w; }, 10000))
        << "the input is on " << inputWindow() << ", not on another program's window " << w;
    return w;
}

// The answer need not be a window: X also has the values None (0) and PointerRoot (1), and a
// missing reply reads as None too.
xcb_window_t X11OtherClient::inputWindow() const {
    XReply<xcb_get_input_focus_reply_t> focus(xcb_get_input_focus_reply(other_, xcb_get_input_focus(other_), nullptr),
                                              &std::free);
    return focus ? focus->focus : xcb_window_t{XCB_WINDOW_NONE};
}

int X11OtherClient::keysHeardBy(xcb_window_t w) {
    // Takes what has arrived without waiting for more, so a test that has just typed should poll.
    // Keys are counted for whichever window heard them, so asking about one loses none of
    // another's; other events waiting on this connection are dropped.
    while (xcb_generic_event_t* e = xcb_poll_for_event(other_)) {
        if ((e->response_type & 0x7f) == XCB_KEY_PRESS)
            ++keysHeard_[reinterpret_cast<xcb_key_press_event_t*>(e)->event];
        std::free(e);
    }
    // A total since the start, not since the last call: 3 keys and then 2 more give 5.
    return keysHeard_[w];
}

std::optional<bool> X11OtherClient::asksForInput(xcb_window_t w) const {
    XReply<xcb_get_property_reply_t> hints(
        xcb_get_property_reply(other_, xcb_get_property(other_, 0, w, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 0, 9), nullptr),
        &std::free);
    // Two fields of 4 bytes are needed, the flags and the input.
    if (!hints || hints->format != 32 || xcb_get_property_value_length(hints.get()) < 8) return std::nullopt;
    const auto* fields = static_cast<const uint32_t*>(xcb_get_property_value(hints.get()));
    constexpr uint32_t kInputHint = 1;  // ICCCM: the flags' InputHint, the input field set
    // Flags of 3 with an input of 0 give false; flags of 2 leave the input unset and give none,
    // whatever the field holds.
    if (!(fields[0] & kInputHint)) return std::nullopt;
    return fields[1] != 0;
}

bool X11OtherClient::offersToTakeInput(xcb_window_t w) const {
    XReply<xcb_get_property_reply_t> named(
        xcb_get_property_reply(other_, xcb_get_property(other_, 0, w, atom("WM_PROTOCOLS"), XCB_ATOM_ATOM, 0, 32), nullptr),
        &std::free);
    // A window without the property answers with no type, and is told from a real list here.
    if (!named || named->type != XCB_ATOM_ATOM || named->format != 32) return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(named.get()));
    const xcb_atom_t takeFocus = atom("WM_TAKE_FOCUS");
    // The length is in bytes, 4 to an atom: 8 bytes hold 2 names. The request above reads 32 atoms
    // at most.
    for (int i = 0, n = xcb_get_property_value_length(named.get()) / 4; i < n; ++i)
        if (atoms[i] == takeFocus) return true;
    return false;
}

bool X11OtherClient::viewable(xcb_window_t w) const {
    XReply<xcb_get_window_attributes_reply_t> a(xcb_get_window_attributes_reply(other_, xcb_get_window_attributes(other_, w), nullptr),
                                                &std::free);
    // X calls a window viewable when it and all its ancestors are mapped, so a mapped client in a
    // frame not yet mapped gives false, as does a window already destroyed.
    return a && a->map_state == XCB_MAP_STATE_VIEWABLE;
}

}  // namespace corvanta::testing
