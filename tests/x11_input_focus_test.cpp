// Where the X11 keyboard input is, read from a real X server: Xvfb with no window manager, or with
// Openbox. Another program's windows are made by a connection of the test's own (a second X
// client); the test moves the pointer and sets the input focus as the user and the window system
// do. Each case runs in a process of its own, with an X server of its own.
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <QtTest/QTest>

#include "core/message_service.h"
#include "dialogs/logon_dialog.h"
#include "dialogs/wait_window.h"
#include "dialogs/window_input.h"
#include "dialogs/x11_stacking.h"
#include "support/user_dialogs_fixture.h"
#include "support/window_system.h"
#include "support/x_server.h"

namespace x11_input_focus_test {

using namespace corvanta;
using namespace corvanta::testing;
using On = InputFocus::On;

namespace {

template <typename Reply>
using XReply = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_connection_t* qtConnection() {
    return qApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

// The requests a connection has sent so far, by the sequence number of one more.
unsigned sequence(xcb_connection_t* c) {
    const xcb_get_input_focus_cookie_t cookie = xcb_get_input_focus(c);
    xcb_discard_reply(c, cookie.sequence);
    return cookie.sequence;
}

void sync(xcb_connection_t* c) { std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)); }

// The fixture of the logon and user dialogs (the demo database as the program's), set up once the
// X server runs, for the cases that open the program's dialogs.
class X11InputFocusTest : public UserDialogsFixture {
protected:
    void SetUp() override {}

    void startX(bool windowManager, bool programDatabase = false) {
        XServer x = startXServer();
        xvfb_ = std::move(x.process);
        ASSERT_FALSE(x.display.isEmpty()) << x.failure;
        const QByteArray display = x.display;
        other_ = xcb_connect(display.constData(), nullptr);
        ASSERT_EQ(xcb_connection_has_error(other_), 0) << "no connection to " << display.toStdString();
        root_ = xcb_setup_roots_iterator(xcb_get_setup(other_)).data->root;
        if (windowManager) {
            openbox_ = startProgram("openbox", {"--sm-disable"});
            ASSERT_TRUE(openbox_->waitForStarted(10000)) << "Openbox could not start (tools/setup.sh installs it)";
            // Openbox is up once it frames a window that shows: it takes the root's children before
            // it answers their requests, and a request made while it starts may stay unanswered,
            // so a window that it leaves unshown for a while is made again.
            ASSERT_TRUE(QTest::qWaitFor([&] { return redirected(); }, 20000))
                << "Openbox did not start: " << openbox_->readAllStandardError().toStdString();
            ASSERT_TRUE(QTest::qWaitFor([&] { return framesAProbe(); }, 20000))
                << "Openbox framed no window: " << openbox_->readAllStandardError().toStdString();
        }
        qtApp();
        ASSERT_EQ(QGuiApplication::platformName(), "xcb");
        if (programDatabase) {
            UserDialogsFixture::SetUp();
            dialogsSetUp_ = true;
        }
    }

    void TearDown() override {
        if (dialogsSetUp_) UserDialogsFixture::TearDown();
        for (QWidget* w : QApplication::topLevelWidgets()) w->close();
        if (openbox_) {
            openbox_->terminate();
            openbox_->waitForFinished(5000);
        }
        if (other_) xcb_disconnect(other_);
    }

    // Openbox ends, as when the user quits it: its check window goes with it.
    void stopWindowManager() {
        openbox_->terminate();
        ASSERT_TRUE(openbox_->waitForFinished(10000)) << "Openbox did not end";
        ASSERT_TRUE(QTest::qWaitFor([&] { return !redirected(); }, 10000));
    }

    // Openbox frames a window shown now: it has handled what it was asked before (it takes its
    // events in turn), the program's windows and their requests among them.
    bool framesAProbe() {
        const xcb_window_t probe = makeOtherWindow(QRect(0, 0, 10, 10), false);
        const bool framed = QTest::qWaitFor([&] { return viewable(probe); }, 1000) && parentOf(probe) != root_;
        xcb_destroy_window(other_, probe);
        sync(other_);
        return framed;
    }

    // Openbox has handled what it was asked before: it answers a request of a window's frame
    // extents (it takes its requests in turn), which moves no input, as a window shown would.
    bool windowManagerAnswers() {
        const xcb_window_t probe = xcb_generate_id(other_);
        const uint32_t values[] = {XCB_EVENT_MASK_PROPERTY_CHANGE};
        xcb_create_window(other_, XCB_COPY_FROM_PARENT, probe, root_, 0, 0, 10, 10, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, values);
        const xcb_atom_t request = internAtom("_NET_REQUEST_FRAME_EXTENTS");
        const xcb_atom_t extents = internAtom("_NET_FRAME_EXTENTS");
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = probe;
        event.type = request;
        xcb_send_event(other_, 0, root_, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&event));
        sync(other_);
        const bool answered = QTest::qWaitFor([&] {
            XReply<xcb_get_property_reply_t> p(
                xcb_get_property_reply(other_, xcb_get_property(other_, 0, probe, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr),
                &std::free);
            return p && xcb_get_property_value_length(p.get()) == 16;
        }, 10000);
        xcb_destroy_window(other_, probe);
        sync(other_);
        return answered;
    }

    xcb_atom_t internAtom(const char* name) {
        XReply<xcb_intern_atom_reply_t> a(
            xcb_intern_atom_reply(other_, xcb_intern_atom(other_, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr),
            &std::free);
        return a ? a->atom : xcb_atom_t{XCB_ATOM_NONE};
    }

    bool redirected() {
        XReply<xcb_get_window_attributes_reply_t> a(
            xcb_get_window_attributes_reply(other_, xcb_get_window_attributes(other_, root_), nullptr), &std::free);
        return a && (a->all_event_masks & XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT);
    }

    bool viewable(xcb_window_t w) {
        XReply<xcb_get_window_attributes_reply_t> a(
            xcb_get_window_attributes_reply(other_, xcb_get_window_attributes(other_, w), nullptr), &std::free);
        return a && a->map_state == XCB_MAP_STATE_VIEWABLE;
    }

    // The window the window manager names on the root to show that it runs (its own).
    xcb_window_t windowManagersOwn() {
        XReply<xcb_intern_atom_reply_t> name(
            xcb_intern_atom_reply(other_, xcb_intern_atom(other_, 1, 24, "_NET_SUPPORTING_WM_CHECK"), nullptr), &std::free);
        if (!name || name->atom == XCB_ATOM_NONE) return XCB_WINDOW_NONE;
        XReply<xcb_get_property_reply_t> property(
            xcb_get_property_reply(other_, xcb_get_property(other_, 0, root_, name->atom, XCB_ATOM_WINDOW, 0, 1), nullptr),
            &std::free);
        if (!property || xcb_get_property_value_length(property.get()) < 4) return XCB_WINDOW_NONE;
        return *static_cast<const xcb_window_t*>(xcb_get_property_value(property.get()));
    }

    // A root child of the window manager's own X client (its client part of the id that of `own`),
    // override-redirect and unmapped, other than `own`; none where it keeps none.
    xcb_window_t windowManagersOther(xcb_window_t own) {
        const uint32_t client = ~xcb_get_setup(other_)->resource_id_mask;
        XReply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(other_, xcb_query_tree(other_, root_), nullptr), &std::free);
        if (!tree) return XCB_WINDOW_NONE;
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
            const xcb_window_t w = children[i];
            if (w == own || (w & client) != (own & client)) continue;
            XReply<xcb_get_window_attributes_reply_t> a(
                xcb_get_window_attributes_reply(other_, xcb_get_window_attributes(other_, w), nullptr), &std::free);
            if (a && a->override_redirect && a->map_state == XCB_MAP_STATE_UNMAPPED && a->_class == XCB_WINDOW_CLASS_INPUT_OUTPUT)
                return w;
        }
        return XCB_WINDOW_NONE;
    }

    // The parent of a window: the frame a window manager put around it.
    xcb_window_t parentOf(xcb_window_t w) {
        XReply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(other_, xcb_query_tree(other_, w), nullptr), &std::free);
        return tree ? tree->parent : xcb_window_t{XCB_WINDOW_NONE};
    }

    // The middle of a window, on the screen: a window manager places a window where it sees fit.
    QPoint middleOf(xcb_window_t w) {
        XReply<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(other_, xcb_get_geometry(other_, w), nullptr), &std::free);
        if (!g) return {};
        XReply<xcb_translate_coordinates_reply_t> at(
            xcb_translate_coordinates_reply(
                other_, xcb_translate_coordinates(other_, w, root_, static_cast<int16_t>(g->width / 2), static_cast<int16_t>(g->height / 2)),
                nullptr),
            &std::free);
        return at ? QPoint(at->dst_x, at->dst_y) : QPoint();
    }

    // A window of another program, shown: with the override-redirect flag, one no window manager
    // frames; in `parent` where told. It hears the keys typed into it.
    xcb_window_t otherWindow(const QRect& r, bool overrideRedirect = false, xcb_window_t parent = XCB_WINDOW_NONE) {
        const xcb_window_t w = makeOtherWindow(r, overrideRedirect, parent);
        EXPECT_TRUE(QTest::qWaitFor([&] { return viewable(w); }, 10000)) << "another program's window did not show";
        return w;
    }

    // The window asked to show.
    xcb_window_t makeOtherWindow(const QRect& r, bool overrideRedirect, xcb_window_t parent = XCB_WINDOW_NONE) {
        const xcb_window_t w = xcb_generate_id(other_);
        const uint32_t values[] = {overrideRedirect ? 1u : 0u, XCB_EVENT_MASK_KEY_PRESS};
        xcb_create_window(other_, XCB_COPY_FROM_PARENT, w, parent == XCB_WINDOW_NONE ? root_ : parent, static_cast<int16_t>(r.x()), static_cast<int16_t>(r.y()),
                          static_cast<uint16_t>(r.width()), static_cast<uint16_t>(r.height()), 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                          XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
        xcb_map_window(other_, w);
        xcb_flush(other_);
        return w;
    }

    // A window of the program, shown where asked, with a box that has the focus; modal: an entry
    // screen, which the work it runs waits for.
    std::unique_ptr<QDialog> programWindow(const QRect& r, bool modal = false) {
        auto w = std::make_unique<QDialog>();
        if (modal) w->setWindowModality(Qt::ApplicationModal);
        w->setWindowTitle("Attendance Charter School - Block Grant");
        auto* box = new QLineEdit(w.get());
        box->setObjectName("figure");
        (new QVBoxLayout(w.get()))->addWidget(box);
        w->setGeometry(r);
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get(), 10000));
        const auto id = static_cast<xcb_window_t>(w->winId());
        EXPECT_TRUE(QTest::qWaitFor([&] { return viewable(id); }, 10000));
        box->setFocus();
        return w;
    }

    // Where the program reads the input with the focus on `focus` (a window, the root, the
    // pointer's root or none) and the pointer at `pointer`. The program's connection holds the
    // server while it sets them and reads, so that no window manager moves the input in between.
    InputFocus readAt(xcb_window_t focus, const QPoint& pointer) {
        xcb_connection_t* c = qtConnection();
        xcb_grab_server(c);
        xcb_warp_pointer(c, XCB_WINDOW_NONE, root_, 0, 0, 0, 0, static_cast<int16_t>(pointer.x()),
                         static_cast<int16_t>(pointer.y()));
        xcb_set_input_focus(c, XCB_INPUT_FOCUS_NONE, focus, XCB_CURRENT_TIME);
        sync(c);
        const InputFocus read = inputFocus();
        xcb_ungrab_server(c);
        sync(c);
        return read;
    }

    // The user's keys, typed through xdotool (its arguments: "key alt+n", "type abc").
    void typeKeys(const QStringList& arguments) {
        QProcess typing;
        typing.start("xdotool", arguments);
        ASSERT_TRUE(typing.waitForFinished(10000)) << "xdotool could not type (tools/setup.sh installs it)";
        ASSERT_EQ(typing.exitCode(), 0) << typing.readAllStandardError().toStdString();
    }

    void movePointer(const QPoint& to) {
        xcb_warp_pointer(other_, XCB_WINDOW_NONE, root_, 0, 0, 0, 0, static_cast<int16_t>(to.x()), static_cast<int16_t>(to.y()));
        sync(other_);
    }

    // Puts the input where the window system or a program would (a window, the root, the
    // pointer's root).
    void putInput(xcb_window_t focus) {
        xcb_set_input_focus(other_, XCB_INPUT_FOCUS_NONE, focus, XCB_CURRENT_TIME);
        sync(other_);
    }

    xcb_window_t inputWindow() {
        XReply<xcb_get_input_focus_reply_t> focus(xcb_get_input_focus_reply(other_, xcb_get_input_focus(other_), nullptr),
                                                  &std::free);
        return focus ? focus->focus : xcb_window_t{XCB_WINDOW_NONE};
    }

    // The keys the other program's window heard, taken from its connection.
    int keysHeardBy(xcb_window_t w) {
        while (xcb_generic_event_t* e = xcb_poll_for_event(other_)) {
            if ((e->response_type & 0x7f) == XCB_KEY_PRESS && reinterpret_cast<xcb_key_press_event_t*>(e)->event == w)
                ++keysHeard_;
            std::free(e);
        }
        return keysHeard_;
    }

    xcb_connection_t* other_ = nullptr;
    xcb_window_t root_ = XCB_WINDOW_NONE;

private:
    std::unique_ptr<QProcess> xvfb_;
    std::unique_ptr<QProcess> openbox_;
    int keysHeard_ = 0;
    bool dialogsSetUp_ = false;
};

const QRect kProgramPlace(100, 100, 300, 200);
const QRect kOtherPlace(600, 100, 300, 200);
const QPoint kOverProgram(250, 200);
const QPoint kOverOther(750, 200);
const QPoint kOverRoot(1200, 700);

std::string onName(On on) {
    switch (on) {
        case On::Unknown: return "Unknown";
        case On::NoWindow: return "NoWindow";
        case On::WindowManager: return "WindowManager";
        case On::ThisProgram: return "ThisProgram";
        case On::OtherProgram: return "OtherProgram";
    }
    return "?";
}

}  // namespace

// With no window manager, the input on the root window (where X puts it when the window that had
// it closes) or on the pointer's root sends the keys to the window under the pointer: that
// window's program has them. With none, X drops the keys: no window has them.
TEST_F(X11InputFocusTest, WithNoWindowManagerTheWindowUnderThePointerHasTheKeysOfTheRoot) {
    startX(false);
    const auto program = programWindow(kProgramPlace);
    const xcb_window_t another = otherWindow(kOtherPlace);
    const auto programId = static_cast<xcb_window_t>(program->winId());
    struct Case {
        const char* what;
        xcb_window_t focus;
        QPoint pointer;
        On on;
        bool pointerHasKeys;
    };
    const Case cases[] = {
        {"root, over the program's window", root_, kOverProgram, On::ThisProgram, true},
        {"root, over another program's window", root_, kOverOther, On::OtherProgram, true},
        {"root, over the bare root", root_, kOverRoot, On::NoWindow, true},
        {"pointer root, over the program's window", XCB_INPUT_FOCUS_POINTER_ROOT, kOverProgram, On::ThisProgram, true},
        {"pointer root, over another program's window", XCB_INPUT_FOCUS_POINTER_ROOT, kOverOther, On::OtherProgram, true},
        {"pointer root, over the bare root", XCB_INPUT_FOCUS_POINTER_ROOT, kOverRoot, On::NoWindow, true},
        {"none, over the program's window", XCB_WINDOW_NONE, kOverProgram, On::NoWindow, false},
        {"none, over another program's window", XCB_WINDOW_NONE, kOverOther, On::NoWindow, false},
        {"none, over the bare root", XCB_WINDOW_NONE, kOverRoot, On::NoWindow, false},
        {"the program's window, over another program's", programId, kOverOther, On::ThisProgram, false},
        {"another program's window, over the program's", another, kOverProgram, On::OtherProgram, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const InputFocus read = readAt(c.focus, c.pointer);
        EXPECT_EQ(onName(read.on), onName(c.on));
        EXPECT_FALSE(read.windowManager);
        EXPECT_EQ(read.pointer, c.pointerHasKeys);
        EXPECT_EQ(read.window, c.on == On::ThisProgram ? program->windowHandle() : nullptr) << "the program's window named";
    }
}

// Under Openbox: a window it does not frame is its own where Openbox made it (it keeps the input
// there when it gives it to no window), with the windows under it; one that another program made
// (a launcher, a full-screen program) is that program's. The program's window and the frame
// around it are the program's, also where the program's window lies a few levels under the frame.
TEST_F(X11InputFocusTest, UnderAWindowManagerItsOwnWindowAndTheProgramsFrameAreToldApart) {
    startX(true);
    const auto program = programWindow(kProgramPlace);
    const xcb_window_t another = otherWindow(kOtherPlace);
    const xcb_window_t unframed = otherWindow(QRect(1000, 500, 50, 50), true);
    const auto programId = static_cast<xcb_window_t>(program->winId());
    const xcb_window_t frame = parentOf(programId);
    ASSERT_NE(frame, root_) << "Openbox framed the program's window";
    ASSERT_NE(parentOf(another), root_) << "Openbox framed the other program's window";
    // Openbox's own window, where it keeps the input, and a window two levels under it.
    const xcb_window_t openboxOwn = windowManagersOwn();
    ASSERT_NE(openboxOwn, XCB_WINDOW_NONE) << "Openbox names the window that shows it runs";
    ASSERT_EQ(parentOf(openboxOwn), root_);
    ASSERT_TRUE(viewable(openboxOwn)) << "Openbox's own window takes the input";
    const xcb_window_t underOpenboxOwn =
        otherWindow(QRect(0, 0, 1, 1), false, otherWindow(QRect(0, 0, 1, 1), false, openboxOwn));
    // Another window of Openbox's own X client, beside the one it names: one of the unmapped
    // override-redirect windows it keeps (its menus and pop-ups), shown and given the input, as
    // Mutter keeps the input on such a window.
    const xcb_window_t openboxOther = windowManagersOther(openboxOwn);
    ASSERT_NE(openboxOther, XCB_WINDOW_NONE) << "Openbox keeps no other override-redirect window";
    xcb_map_window(other_, openboxOther);
    sync(other_);
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewable(openboxOther); }, 10000)) << "Openbox's other window did not show";
    // A frame with the program's window three levels under it: Openbox's frame around another
    // window, which holds a window that holds the program's.
    const xcb_window_t holder = otherWindow(QRect(1000, 100, 100, 100));
    const xcb_window_t holderFrame = parentOf(holder);
    ASSERT_NE(holderFrame, root_) << "Openbox framed the window";
    const xcb_window_t inner = otherWindow(QRect(0, 0, 50, 50), false, holder);
    QWindow deep;
    deep.create();
    xcb_reparent_window(qtConnection(), static_cast<xcb_window_t>(deep.winId()), inner, 0, 0);
    sync(qtConnection());
    ASSERT_EQ(parentOf(static_cast<xcb_window_t>(deep.winId())), inner);
    const QPoint overProgram = middleOf(programId);
    const QPoint overOther = middleOf(another);
    struct Case {
        const char* what;
        xcb_window_t focus;
        QPoint pointer;
        On on;
    };
    const Case cases[] = {
        {"another program's window no window manager frames", unframed, overOther, On::OtherProgram},
        {"the window manager's own window", openboxOwn, overOther, On::WindowManager},
        {"a window two levels under the window manager's own", underOpenboxOwn, overOther, On::WindowManager},
        {"another window of the window manager's own client", openboxOther, overOther, On::WindowManager},
        {"a frame with the program's window three levels under it", holderFrame, overOther, On::ThisProgram},
        {"the program's window", programId, overOther, On::ThisProgram},
        {"the frame around the program's window", frame, overOther, On::ThisProgram},
        {"another program's window", another, overProgram, On::OtherProgram},
        {"root, over another program's frame", root_, overOther, On::OtherProgram},
        {"root, over the program's frame", root_, overProgram, On::ThisProgram},
        {"root, over the bare root", root_, kOverRoot, On::WindowManager},
        {"pointer root, over another program's frame", XCB_INPUT_FOCUS_POINTER_ROOT, overOther, On::OtherProgram},
        {"pointer root, over the program's frame", XCB_INPUT_FOCUS_POINTER_ROOT, overProgram, On::ThisProgram},
        {"pointer root, over the bare root", XCB_INPUT_FOCUS_POINTER_ROOT, kOverRoot, On::WindowManager},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const InputFocus read = readAt(c.focus, c.pointer);
        EXPECT_EQ(onName(read.on), onName(c.on));
        EXPECT_TRUE(read.windowManager);
        EXPECT_EQ(read.window != nullptr, c.on == On::ThisProgram) << "the program's window named";
    }
}

// Reading the input walks up from the window that has it alone: the program's hidden windows add
// no request to the display (each of them cost a round trip, which over a remote X link is felt
// each time a window shows or closes).
TEST_F(X11InputFocusTest, ReadingTheInputAsksTheDisplayAsOftenWhateverTheNumberOfThePrograms) {
    startX(false);
    const auto program = programWindow(kProgramPlace);
    const xcb_window_t another = otherWindow(kOtherPlace);
    xcb_connection_t* c = qtConnection();
    const auto requestsToRead = [&](xcb_window_t focus) {
        xcb_set_input_focus(c, XCB_INPUT_FOCUS_NONE, focus, XCB_CURRENT_TIME);
        sync(c);
        const unsigned before = sequence(c);
        const InputFocus read = inputFocus();
        const unsigned after = sequence(c);
        return std::make_pair(read.on, after - before - 1);
    };
    const auto programId = static_cast<xcb_window_t>(program->winId());
    const auto [onOther, fewWindows] = requestsToRead(another);
    const auto [onProgram, fewWindowsOwn] = requestsToRead(programId);
    std::vector<std::unique_ptr<QWindow>> hidden;
    for (int i = 0; i < 150; ++i) {
        hidden.push_back(std::make_unique<QWindow>());
        hidden.back()->create();
    }
    const auto [onOtherStill, manyWindows] = requestsToRead(another);
    const auto [onProgramStill, manyWindowsOwn] = requestsToRead(programId);
    EXPECT_EQ(onName(onOther), "OtherProgram");
    EXPECT_EQ(onName(onOtherStill), "OtherProgram");
    EXPECT_EQ(onName(onProgram), "ThisProgram");
    EXPECT_EQ(onName(onProgramStill), "ThisProgram");
    EXPECT_EQ(manyWindows, fewWindows) << "requests with the focus on another program's window";
    EXPECT_EQ(manyWindowsOwn, fewWindowsOwn) << "requests with the focus on the program's window";
}

// Under a window manager, known once to run, the pointer crossing into and out of the program's
// window asks the display nothing of where the input is: the window manager gives it. (Each
// reading is a few round trips, felt on a remote display at every crossing.) The window manager's
// end is heard: with no window manager the crossings read the input again, as the keys follow the
// pointer.
TEST_F(X11InputFocusTest, UnderAWindowManagerACrossingReadsNothingOfTheInput) {
    startX(true);
    installInputWithoutWindowManager();
    const auto program = programWindow(kProgramPlace);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == program.get(); }, 10000));
    int reads = 0;
    const InputFocusSource display = setInputFocusSource([&] {
        ++reads;
        return displayInputFocus();
    });
    // Crossings into the window and out of it; each waits until the program has done its work
    // after Qt handled the crossing (work queued before a call queued once Qt's has run).
    const auto crossInAndOut = [&](int times) {
        for (int i = 0; i < times; ++i) {
            for (const QPoint& to : {middleOf(static_cast<xcb_window_t>(program->winId())), kOverRoot}) {
                const bool into = to != kOverRoot;
                movePointer(to);
                ASSERT_TRUE(QTest::qWaitFor([&] { return program->underMouse() == into; }, 10000)) << "Qt saw no crossing";
                bool after = false;
                QMetaObject::invokeMethod(qApp, [&] { after = true; }, Qt::QueuedConnection);
                ASSERT_TRUE(QTest::qWaitFor([&] { return after; }, 10000));
            }
        }
    };
    crossInAndOut(1);  // the first may read: a window manager is known once
    reads = 0;
    crossInAndOut(3);
    EXPECT_EQ(reads, 0) << "readings of the input in three crossings in and out under Openbox";
    stopWindowManager();
    reads = 0;
    crossInAndOut(1);
    EXPECT_GT(reads, 0) << "with no window manager left the crossings read the input";
    setInputFocusSource(display);
}

// Under a window manager, a window that opens while the input is on another window of the program
// asks for none: the window manager gives it the input. Openbox is held off (the program's
// connection holds the server) until the program's work after the show has run.
TEST_F(X11InputFocusTest, UnderAWindowManagerAWindowThatOpensAsksForNoInput) {
    startX(true);
    installInputWithoutWindowManager();
    const auto program = programWindow(kProgramPlace);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == program.get(); }, 10000));
    ASSERT_EQ(onName(inputFocus().on), "ThisProgram");
    WindowRequests requests;
    QDialog box(program.get());
    box.setWindowTitle("Add New Record");
    xcb_connection_t* c = qtConnection();
    xcb_grab_server(c);
    box.show();
    // The program's work after the show, queued as it showed, has run before a call queued now.
    bool after = false;
    QMetaObject::invokeMethod(qApp, [&] { after = true; }, Qt::QueuedConnection);
    ASSERT_TRUE(QTest::qWaitFor([&] { return after; }, 10000));
    const InputFocus read = inputFocus();
    xcb_ungrab_server(c);
    sync(c);
    EXPECT_EQ(onName(read.on), "ThisProgram") << "the input still on the program's first window";
    EXPECT_TRUE(read.windowManager);
    EXPECT_EQ(requests.count(WindowRequest::Input), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &box; }, 10000))
        << "Openbox gives the box the input";
}

// Under a window manager, another program's window that no window manager frames and that takes
// the input itself (a launcher, a full-screen program) keeps it at the end of a wait that began
// in the entry screen: the keys typed during the wait and after it reach that program, and the
// screen asks for no input.
TEST_F(X11InputFocusTest, UnderAWindowManagerAnotherProgramsUnframedWindowKeepsTheKeysAtAWaitsEnd) {
    startX(true);
    auto screen = programWindow(kProgramPlace, true);
    auto* box = screen->findChild<QLineEdit*>("figure");
    screen->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == screen.get(); }, 10000));
    WindowRequests requests;
    ShowWaitMsg("Calculating ...");
    // Openbox has shown the wait window and taken its state before the launcher takes the input:
    // what it does for them comes before.
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewable(static_cast<xcb_window_t>(waitWindow()->winId())); }, 10000));
    ASSERT_TRUE(windowManagerAnswers()) << "Openbox did not answer";
    const xcb_window_t launcher = otherWindow(QRect(400, 400, 500, 100), true);
    putInput(launcher);
    // Openbox has heard the screen lose the input, and the program too, before the keys are typed.
    ASSERT_TRUE(windowManagerAnswers()) << "Openbox did not answer";
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == nullptr; }, 10000))
        << "the program counts a window active while the launcher holds the input";
    ASSERT_EQ(inputWindow(), launcher) << "the input moved from the launcher before the keys (Openbox's window "
                                       << windowManagersOwn() << ")";
    typeKeys({"type", "--delay", "1", "ab"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return keysHeardBy(launcher) == 2; }, 10000))
        << "the launcher heard " << keysHeardBy(launcher) << " keys; the input on " << inputWindow() << " (the launcher "
        << launcher << ", the screen " << screen->winId() << " in " << parentOf(static_cast<xcb_window_t>(screen->winId()))
        << ", the wait window " << waitWindow()->winId() << "); the screen's box holds \"" << box->text().toStdString() << "\"";
    ShowWaitMsg("");
    EXPECT_EQ(requests.count(WindowRequest::Input), 0) << "the screen asked for the input";
    typeKeys({"type", "--delay", "1", "cd"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return keysHeardBy(launcher) == 4 || !box->text().isEmpty(); }, 10000))
        << "the keys went nowhere";
    EXPECT_EQ(box->text(), "");
    EXPECT_EQ(keysHeardBy(launcher), 4);
}

// With no window manager, the input falls to the root window when a window of the program closes,
// and the keys go to the window under the pointer: the user types into a terminal there while the
// program works. At the wait's end the entry screen takes the keys back only where they went to
// no other program's window: it asks for the input where they went to no window, and where X sends
// them to it under the pointer it asks for none (the keys keep following the pointer) and acts on
// them.
TEST_F(X11InputFocusTest, WithNoWindowManagerKeysTypedDuringAWaitStayWithTheWindowUnderThePointer) {
    startX(false);
    struct Case {
        const char* what;
        QPoint pointer;
        bool screenTakesThem;
        bool asks;
    };
    const Case cases[] = {
        {"another program's window under the pointer", kOverOther, false, false},
        {"no window under the pointer", kOverRoot, true, true},
        {"the entry screen under the pointer", kOverProgram, true, false},
    };
    const xcb_window_t terminal = otherWindow(kOtherPlace);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto screen = programWindow(kProgramPlace, true);
        auto* box = screen->findChild<QLineEdit*>("figure");
        screen->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == screen.get(); }, 10000));
        // The input fallen to the root window, as when a box of the screen closed.
        xcb_set_input_focus(other_, XCB_INPUT_FOCUS_NONE, root_, XCB_CURRENT_TIME);
        xcb_warp_pointer(other_, XCB_WINDOW_NONE, root_, 0, 0, 0, 0, static_cast<int16_t>(c.pointer.x()),
                         static_cast<int16_t>(c.pointer.y()));
        sync(other_);
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == nullptr; }, 10000));
        const int heardBefore = keysHeardBy(terminal);
        WindowRequests requests;
        ShowWaitMsg("Calculating ...");
        ShowWaitMsg("");
        EXPECT_EQ(requests.count(WindowRequest::Input, screen.get()), c.asks ? 1 : 0);
        sync(qtConnection());
        if (!c.asks) EXPECT_EQ(inputWindow(), root_) << "the program moved the input";
        QProcess typing;
        typing.start("xdotool", {"type", "--delay", "1", "abc"});
        ASSERT_TRUE(typing.waitForFinished(10000)) << "xdotool could not type (tools/setup.sh installs it)";
        ASSERT_EQ(typing.exitCode(), 0) << typing.readAllStandardError().toStdString();
        const auto arrived = [&] { return keysHeardBy(terminal) - heardBefore == 3 || box->text().size() == 3; };
        EXPECT_TRUE(QTest::qWaitFor(arrived, 10000)) << "the keys went nowhere";
        EXPECT_EQ(box->text(), c.screenTakesThem ? "abc" : "");
        EXPECT_EQ(keysHeardBy(terminal) - heardBefore, c.screenTakesThem ? 0 : 3);
        screen.reset();
        QTest::qWait(0);
    }
}

// With no window manager the program never moves the keyboard away from where the user types, as
// the table of rules in dialogs/window_input.cpp has it, through the logon as the program runs it
// (modal, at its start and after a logout) and New User, opened from it by Alt+N: the logon, the
// program's first window, takes the input as it starts; later, a window takes the input exactly
// when the keys were going to one of the program's windows (the logon holding the input, or the
// input on the root or the pointer's root with the pointer over the logon); a window of the
// program that X gives the keys to (the input on the root or the pointer's root, the pointer over
// it) is the active one and acts on them, shortcuts included, also once Qt has had a FocusOut; and
// none is active while another program's window holds the input. Another program's window stands
// beside the program's and hears the keys that reach it.
TEST_F(X11InputFocusTest, WithNoWindowManagerTheKeysStayWhereTheUserTypes) {
    startX(false, true);
    installInputWithoutWindowManager();
    const xcb_window_t another = otherWindow(kOtherPlace);
    enum class Over { Other, Logon, NewUser };
    enum class Input { Other, Root, PointerRoot };
    struct Step {
        const char* what;
        std::optional<Over> pointer;  // where the pointer is moved first
        QStringList keys;             // what the user types, as xdotool's arguments
        const char* shown;            // the program's window shown after it
        bool active;                  // and counted active (else no window of the program is)
        int otherHears;               // the keys another program's window has heard so far
        int asked;                    // the program's requests for the input so far
        const char* nameBox = nullptr;  // what New User's name box holds, where told
        int logonSays = 0;            // the times the logon said "Please select Username" so far
        bool otherTakesInput = false;   // another program puts the input on its window first
    };
    struct Sequence {
        const char* what;
        Input input;   // where the input is as the logon opens
        Over pointer;  // where the pointer is moved once it shows
        bool holds;    // the logon holds the input once it shows (else it stays where it was)
        std::vector<Step> steps;
    };
    // The pointer over New User, which X gives the keys, and then over another program's window.
    const std::vector<Step> underThePointer = {
        {"Alt+N opens New User under the pointer, which X gives the keys", {}, {"key", "alt+n"}, "frmNewUser", true, 0, 0},
        {"the pointer moved to another program's window: abc reaches it", Over::Other, {"type", "abc"}, "frmNewUser",
         false, 3, 0},
        {"the pointer moved back over New User: xyz reaches New User", Over::NewUser, {"type", "xyz"}, "frmNewUser",
         true, 3, 0, "xyz"},
        {"Escape closes New User, and the logon opens under the pointer", {}, {"key", "Escape"}, "frmLogon", true, 3, 0},
        {"Alt+N again opens New User under the pointer", {}, {"key", "alt+n"}, "frmNewUser", true, 3, 0},
        {"Escape closes it again, and the logon opens under the pointer", {}, {"key", "Escape"}, "frmLogon", true, 3, 0},
        {"the pointer moved to another program's window: abc reaches it", Over::Other, {"type", "abc"}, "frmLogon",
         false, 6, 0},
        {"and Enter reaches it: the logon says nothing", {}, {"key", "Return"}, "frmLogon", false, 7, 0},
    };
    const Sequence sequences[] = {
        {"the program's start, another program's window holding the input: the logon takes it",
         Input::Other,
         Over::Other,
         true,
         {{"Alt+N opens New User, which takes the input", {}, {"key", "alt+n"}, "frmNewUser", true, 0, 1},
          {"Escape closes New User, and the logon takes the input", {}, {"key", "Escape"}, "frmLogon", true, 0, 2},
          {"abc reaches the logon", {}, {"type", "abc"}, "frmLogon", true, 0, 2},
          {"and Enter: the logon says to select a user", {}, {"key", "Return"}, "frmLogon", true, 0, 2, nullptr, 1}}},
        {"the input on the root, the pointer over the logon", Input::Root, Over::Logon, false, underThePointer},
        {"the input on the pointer's root, the pointer over the logon", Input::PointerRoot, Over::Logon, false,
         underThePointer},
        {"the logon opening while the keys go to another program's window under the pointer",
         Input::PointerRoot,
         Over::Other,
         false,
         {{"abc reaches the other program", {}, {"type", "abc"}, "frmLogon", false, 3, 0},
          {"the pointer moved over the logon: Alt+N opens New User", Over::Logon, {"key", "alt+n"}, "frmNewUser",
           true, 3, 0},
          {"Escape closes New User, and the logon opens under the pointer", {}, {"key", "Escape"}, "frmLogon", true,
           3, 0}}},
        {"the logon opening while another program's window holds the input",
         Input::Other,
         Over::Other,
         false,
         {{"abc reaches the other program", {}, {"type", "abc"}, "frmLogon", false, 3, 0},
          {"the pointer moved over the logon: xyz reaches the other program still", Over::Logon, {"type", "xyz"},
           "frmLogon", false, 6, 0}}},
        {"the input on the root, the pointer over the logon, then another program takes the input",
         Input::Root,
         Over::Logon,
         false,
         {{"the other program put the input on its window: abc reaches it", {}, {"type", "abc"}, "frmLogon", false, 3,
           0, nullptr, 0, true},
          {"the pointer moved out and back over the logon: xyz reaches the other program", Over::Logon,
           {"type", "xyz"}, "frmLogon", false, 6, 0}}},
    };
    for (const Sequence& sequence : sequences) {
        SCOPED_TRACE(sequence.what);
        messages->clear();
        const int heardBefore = keysHeardBy(another);
        const auto windowOf = [](Over o) { return visibleWindow(o == Over::Logon ? "frmLogon" : "frmNewUser"); };
        const auto over = [&](Over o) {
            if (o == Over::Other) return middleOf(another);
            QWidget* w = windowOf(o);
            return w ? middleOf(static_cast<xcb_window_t>(w->winId())) : QPoint();
        };
        // The keys go where X sends them as the logon opens, the pointer over another program's.
        const xcb_window_t input = sequence.input == Input::Root          ? root_
                                   : sequence.input == Input::PointerRoot ? xcb_window_t{XCB_INPUT_FOCUS_POINTER_ROOT}
                                                                          : another;
        putInput(input);
        movePointer(over(Over::Other));
        WindowRequests requests;
        // The steps run while the logon waits, as the program runs it.
        QTimer::singleShot(0, [&] {
            QWidget* logon = QApplication::activeModalWidget();
            ASSERT_NE(logon, nullptr) << "the logon did not open";
            ASSERT_EQ(logon->objectName(), "frmLogon");
            const auto logonId = static_cast<xcb_window_t>(logon->winId());
            ASSERT_TRUE(QTest::qWaitForWindowExposed(logon, 10000)) << "the logon did not show";
            if (sequence.holds) {
                ASSERT_TRUE(QTest::qWaitFor([&] { return inputWindow() == logonId && QApplication::activeWindow() == logon; }, 10000))
                    << "the logon took no input";
            } else {
                // Exposed once Qt has handled its mapping, and its own request for the input with it:
                // the program puts the input back where it was.
                ASSERT_TRUE(QTest::qWaitFor([&] { return inputWindow() == input; }, 10000)) << "the logon took the input";
            }
            xcb_window_t inputNow = sequence.holds ? logonId : input;
            if (sequence.pointer == Over::Logon) {
                movePointer(over(Over::Logon));
                ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == logon; }, 10000))
                    << "the logon under the pointer has the keys";
            }
            for (const Step& step : sequence.steps) {
                SCOPED_TRACE(step.what);
                const auto active = [&] { return QApplication::activeWindow() == (step.active ? visibleWindow(step.shown) : nullptr); };
                if (step.otherTakesInput) {
                    putInput(inputNow = another);
                    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == nullptr; }, 5000))
                        << "a window of the program is active while another program holds the input";
                }
                if (step.pointer) {
                    // The keys go to the window under the pointer: the program's is the active one.
                    QWidget* under = *step.pointer == Over::Other || !step.active ? nullptr : windowOf(*step.pointer);
                    if (*step.pointer != Over::Other) movePointer(over(Over::Other));
                    movePointer(over(*step.pointer));
                    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == under; }, 5000))
                        << (under ? "the window under the pointer is not the active one" : "a window of the program is active");
                }
                typeKeys(step.keys);
                const auto done = [&] {
                    QWidget* shown = visibleWindow(step.shown);
                    if (!shown) return false;
                    auto* name = shown->findChild<QLineEdit*>("txtContact");
                    return active() && keysHeardBy(another) - heardBefore == step.otherHears &&
                           requests.count(WindowRequest::Input) == step.asked &&
                           (!step.nameBox || (name && name->text() == step.nameBox)) &&
                           static_cast<int>(messages->texts().size()) == step.logonSays;
                };
                EXPECT_TRUE(QTest::qWaitFor(done, 5000))
                    << (visibleWindow(step.shown) ? "" : "another window shown; ") << (active() ? "" : "another window active; ")
                    << "another program heard " << keysHeardBy(another) - heardBefore << " keys; the program asked for the input "
                    << requests.count(WindowRequest::Input) << " times; the logon said " << messages->texts().size() << " times";
                if (!sequence.holds) EXPECT_EQ(inputWindow(), inputNow) << "the program moved the input";
            }
            // The program's work after the last keys runs: it asks for no input after all.
            QCoreApplication::processEvents();
            EXPECT_EQ(requests.count(WindowRequest::Input), sequence.steps.back().asked);
            for (const std::string& said : messages->texts()) EXPECT_EQ(said, "Please select Username");
            closeAllWindows();
        });
        runLogonDialog();
        QCoreApplication::processEvents();  // the program's work after the windows closed, before the next sequence
    }
}

// With no window manager, a box of the program over an entry screen, as the program opens it (modal,
// from the screen's work): it takes the input where the keys were going to the screen (the screen
// holding the input, or the input on the root with the pointer over the screen), and where they
// went to another program's window (holding the input, or under the pointer) it takes none: Qt's
// own request as it maps the box is refused, the keys go on reaching that program and no window of
// the program is active. Closed by Escape, the box leaves the screen the keys: where the input
// falls to the root under the pointer, the screen acts on its shortcuts, round after round,
// though Qt had the box's FocusOut.
TEST_F(X11InputFocusTest, WithNoWindowManagerABoxOverAnEntryScreenTakesTheKeysOnlyWhereTheyWentToTheProgram) {
    startX(false);
    installInputWithoutWindowManager();
    MessageBackend* script = MessageService::setBackend(nullptr);  // the program's own box
    const xcb_window_t another = otherWindow(kOtherPlace);
    auto screen = programWindow(kProgramPlace, true);
    auto* figure = screen->findChild<QLineEdit*>("figure");
    auto* save = new QPushButton("&Save", screen.get());
    screen->layout()->addWidget(save);
    int saves = 0;
    QObject::connect(save, &QPushButton::clicked, [&] { ++saves; });
    const auto screenId = static_cast<xcb_window_t>(screen->winId());
    enum class Input { Screen, Root, Other };
    struct Case {
        const char* what;
        Input input;
        QPoint pointer;
        bool boxTakesIt;  // else the input stays where it is
    };
    const Case cases[] = {
        {"the screen holding the input", Input::Screen, kOverOther, true},
        {"the input on the root, the pointer over the screen", Input::Root, kOverProgram, true},
        {"the input on the root, the pointer over another program's window", Input::Root, kOverOther, false},
        {"another program's window holding the input", Input::Other, kOverProgram, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int heardBefore = keysHeardBy(another);
        const int savesBefore = saves;
        const xcb_window_t input = c.input == Input::Screen ? screenId : c.input == Input::Root ? root_ : another;
        movePointer(c.pointer);
        putInput(input);
        QWidget* const expectActive = c.input == Input::Other || c.pointer != kOverProgram ? nullptr : screen.get();
        if (c.input != Input::Screen)
            ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == expectActive; }, 10000))
                << "the window the keys go to is not the active one";
        else
            ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == screen.get(); }, 10000));
        for (int round = 1; round <= (c.boxTakesIt ? 5 : 1); ++round) {
            SCOPED_TRACE("round " + std::to_string(round));
            // The steps run while the box waits, as the program runs it from the screen's work.
            QTimer::singleShot(0, [&] {
                QPointer<QWidget> box;
                ASSERT_TRUE(QTest::qWaitFor([&] { return (box = QApplication::activeModalWidget()) && box != screen.get(); }, 10000));
                ASSERT_TRUE(QTest::qWaitForWindowExposed(box, 10000));
                const auto boxId = static_cast<xcb_window_t>(box->winId());
                if (c.boxTakesIt) {
                    ASSERT_TRUE(QTest::qWaitFor([&] { return inputWindow() == boxId && QApplication::activeWindow() == box; }, 10000))
                        << "the box took no input";
                    typeKeys({"key", "Escape"});
                } else {
                    // Exposed once Qt has handled its mapping, and its own request for the input with it.
                    EXPECT_TRUE(QTest::qWaitFor([&] { return inputWindow() == input; }, 10000)) << "the box took the input";
                    typeKeys({"type", "abc"});
                    EXPECT_TRUE(QTest::qWaitFor([&] { return keysHeardBy(another) - heardBefore == 3; }, 5000))
                        << "the keys did not reach the other program";
                    EXPECT_EQ(QApplication::activeWindow(), nullptr);
                    EXPECT_EQ(inputWindow(), input) << "the program moved the input";
                    box->close();
                }
                EXPECT_TRUE(QTest::qWaitFor([&] { return !box || !box->isVisible(); }, 10000)) << "the box did not close";
            });
            MessageService::information("Click Add New to add a new record");
            if (c.boxTakesIt) {
                typeKeys({"key", "alt+s"});
                EXPECT_TRUE(QTest::qWaitFor([&] { return saves == savesBefore + round; }, 5000))
                    << "Alt+S did not reach the screen; the input on " << inputWindow();
                // Qt may drop its count of the screen after the key, on the closed box's FocusOut
                // that it handles late; the program counts the screen under the pointer again.
                EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == screen.get(); }, 5000))
                    << "the screen under the pointer is not the active window; the input on " << inputWindow();
            }
        }
        typeKeys({"type", "7"});
        if (c.boxTakesIt) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return figure->text().endsWith("7"); }, 5000)) << "the figure went elsewhere";
        } else {
            EXPECT_TRUE(QTest::qWaitFor([&] { return keysHeardBy(another) - heardBefore == 4; }, 5000));
            EXPECT_EQ(saves, savesBefore);
        }
    }
    MessageService::setBackend(script);
}

}  // namespace x11_input_focus_test
