#pragma once
// A test's real X server, the window manager it starts beside it, and a connection of the test's
// own to that server: another client, which writes and reads what the program's windows hold while
// the program's own connection hears it.
#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QProcess>
#include <QRect>
#include <QSize>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class QWidget;

namespace corvanta::testing {

// A reply of the X server, freed as xcb asks.
template <typename Reply>
using XReply = std::unique_ptr<Reply, decltype(&std::free)>;

// The atom of `name` as the connection `c` asks the X server for it; none if it gave none.
xcb_atom_t internAtom(xcb_connection_t* c, const char* name);

// How many times the program has heard the property `name` of each of its windows written. Qt
// handles each event right after the program's filters have seen it, in the same turn of its loop.
class PropertyWritesHeard : public QAbstractNativeEventFilter {
public:
    explicit PropertyWritesHeard(xcb_atom_t name);
    ~PropertyWritesHeard() override;
    PropertyWritesHeard(const PropertyWritesHeard&) = delete;
    PropertyWritesHeard& operator=(const PropertyWritesHeard&) = delete;
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override;
    std::map<xcb_window_t, int> times;

private:
    xcb_atom_t name_;
};

// Beside a test fixture (a second base of it): the X server and the window manager start before
// the test's application, which then talks to them; the other client's connection opens between
// the two. All of it ends with the fixture, after its TearDown: the window manager, the connection,
// then the X server.
class X11OtherClient {
public:
    // None: the test plays one on a connection of its own, or needs none. IceWM and Fluxbox start
    // with their own defaults (IceWM's task bar along the bottom, Fluxbox's tool bar; both give a
    // new window the input), none of the user's, and write nothing in the user's home. Mutter (the
    // window manager of GNOME) and KWin (KDE's) run as on those desktops, each without the desktop
    // around it and with no session bus (the test's own, which names none), and write only in the
    // test's home.
    enum class WindowManager { None, Openbox, IceWM, Fluxbox, Mutter, KWin };

protected:
    X11OtherClient() = default;
    ~X11OtherClient();
    X11OtherClient(const X11OtherClient&) = delete;
    X11OtherClient& operator=(const X11OtherClient&) = delete;

    // Before the test's application is made (in ASSERT_NO_FATAL_FAILURE): the X server, with one
    // screen of `screen`, the other client's connection, the window manager. `openboxConfig`: the
    // text of the rc.xml Openbox starts with, as a user set it up; none: the system's own (Openbox
    // only).
    void startX11(WindowManager windowManager, const QByteArray& openboxConfig = {}, QSize screen = QSize(1366, 768));
    // Once the test's application is made (in ASSERT_NO_FATAL_FAILURE): it talks to the X server,
    // and the window manager started frames its windows.
    void expectProgramOnX11();

    // The X window of the widget's window.
    static xcb_window_t id(const QWidget& w);
    xcb_atom_t atom(const char* name) const { return internAtom(other_, name); }
    // The window's client area as the X server holds it.
    QRect clientOf(xcb_window_t w) const;
    // The frame around it: the root's child that holds it, border included.
    QRect frameOf(xcb_window_t w) const;
    // Waits (20 s at most) until the window manager has framed the widget's window (its frame's
    // extents told) and the frame stands inside `screen`, where Qt puts it too; else says where
    // the frame and the window stand.
    ::testing::AssertionResult framedInside(const QWidget& w, const QRect& screen) const;
    // The same by the frame the window manager tells (its _NET_FRAME_EXTENTS around the window's
    // client area), for window managers whose frame is more than the root's child around the window
    // (IceWM and Fluxbox frame in windows of their own, Mutter and KWin add borders they do not
    // tell): waits (20 s at most) until the told frame stands inside `area`.
    ::testing::AssertionResult toldFrameInside(const QWidget& w, const QRect& area) const;

    // A message to the window manager about the window, as another client (a pager, wmctrl) sends it.
    void tellWindowManager(xcb_window_t w, const char* what, std::array<uint32_t, 5> data);
    // The window manager has done all that was asked of it before, and the program has heard all it
    // told meanwhile and done what it does on hearing it: asked to take a state off the window that
    // it does not hold (demands attention), the window manager writes the window's state once it has
    // handled what came before, and the program hears it after every event the window manager sent
    // before.
    ::testing::AssertionResult caughtUp(const QWidget& w);

    // A window of another program (the other client's), shown where `r` asks and framed as the
    // window manager frames it, holding the input: it hears the keys typed into it
    // (keysHeardBy). Fails where it shows not, or the input is not on it.
    xcb_window_t otherProgramWindow(const QRect& r);
    // Where the X server's input focus is.
    xcb_window_t inputWindow() const;
    // The keys (presses) the other client's window `w` has heard so far.
    int keysHeardBy(xcb_window_t w);
    // Whether the window asks the window system for the input: the input field of its WM_HINTS
    // where the hints set it; none where it has no WM_HINTS or they leave it unset.
    std::optional<bool> asksForInput(xcb_window_t w) const;
    // Whether the window's WM_PROTOCOLS name WM_TAKE_FOCUS: a window manager may offer it the input.
    bool offersToTakeInput(xcb_window_t w) const;
    // Whether the window is mapped and shows (its frame too).
    bool viewable(xcb_window_t w) const;

    QByteArray display_;  // the X server's, for a connection of a test's own
    xcb_connection_t* other_ = nullptr;
    xcb_window_t root_ = XCB_WINDOW_NONE;

private:
    std::unique_ptr<QProcess> xvfb_, windowManager_;
    const char* windowManagerName_ = "";
    std::unique_ptr<QTemporaryDir> openboxConfig_;  // holds the rc.xml Openbox was given
    std::unique_ptr<QTemporaryDir> iceWmConfig_;    // IceWM's own folder of preferences, empty
    std::unique_ptr<QTemporaryDir> fluxboxHome_;    // the home Fluxbox writes its first files in
    std::map<xcb_window_t, int> keysHeard_;
    std::unique_ptr<PropertyWritesHeard> statesHeard_;  // the windows' states written, for caughtUp
};

// The window manager's name, as a case's parameter is told.
const char* nameOf(X11OtherClient::WindowManager windowManager);
inline void PrintTo(X11OtherClient::WindowManager windowManager, std::ostream* os) { *os << nameOf(windowManager); }

// A test fixture `Fixture` with the program on a real X server, under the window manager the case
// names (its parameter), on one screen of `screen`: the X server and the window manager start
// before the fixture makes the test's application, which then talks to them. `Client`:
// X11OtherClient, or a class of the test's own that adds to it.
template <typename Fixture, typename Client = X11OtherClient>
class ProgramOnX11 : public Fixture,
                     protected Client,
                     public ::testing::WithParamInterface<X11OtherClient::WindowManager> {
protected:
    explicit ProgramOnX11(QSize screen = QSize(1366, 768)) : screen_(screen) {}
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(this->startX11(GetParam(), {}, screen_));
        Fixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(this->expectProgramOnX11());
    }

private:
    QSize screen_;
};

// The window managers a case runs under, each case of the table named by its window manager:
// every one the tests start, none included, and those of them that frame a window.
const std::vector<X11OtherClient::WindowManager>& everyWindowManager();
const std::vector<X11OtherClient::WindowManager>& everyFramingWindowManager();
std::string caseNameOf(const ::testing::TestParamInfo<X11OtherClient::WindowManager>& info);

}  // namespace corvanta::testing
