// Where the X11 keyboard input is, read from a real X server: Xvfb with no window manager, or with
// Openbox. Another program's windows are made by a connection of the test's own (a second X
// client); the test moves the pointer and sets the input focus as the user and the window system
// do. Each case runs in a process of its own, with an X server of its own.
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>
#include <QSocketNotifier>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <QtTest/QTest>
#include <QtGui/private/qguiapplication_p.h>

#include "core/help_launcher.h"
#include "core/message_service.h"
#include "core/window_owner.h"
#include "dialogs/logon_dialog.h"
#include "dialogs/status_window.h"
#include "dialogs/wait_window.h"
#include "dialogs/window_input.h"
#include "dialogs/x11_stacking.h"
#include "mainwin/main_menus.h"
#include "mainwin/main_window.h"
#include "mainwin/record_grid.h"
#include "support/main_window_fixture.h"
#include "support/user_dialogs_fixture.h"
#include "support/watchdog.h"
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

xcb_atom_t internAtom(xcb_connection_t* c, const char* name) {
    XReply<xcb_intern_atom_reply_t> a(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr), &std::free);
    return a ? a->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Waits for `done`, at most `ms`: a failure says what it waited for, and so does the watchdog of
// the test's time limit meanwhile.
template <typename Done>
::testing::AssertionResult waitFor(const std::string& what, Done done, int ms = 10000) {
    if (corvanta::testing::waitFor(what, done, ms)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "still waiting after " << ms / 1000.0 << " s for " << what;
}

// The program's work queued so far has run: a call queued after it has.
::testing::AssertionResult caughtUp(const std::string& what) {
    const auto after = std::make_shared<bool>(false);
    QMetaObject::invokeMethod(qApp, [after] { *after = true; }, Qt::QueuedConnection);
    return waitFor(what, [&] { return *after; });
}

// Runs `steps` once the window that `run` opens waits (modal, as the program runs it), and ends
// that wait however they end: a failed assertion returns from them, and every window of the
// program is closed then; where they ended and the window still waits 10 s later, it is closed
// too, the failure saying so. A failure never leaves the test waiting.
void whileWindowWaits(const std::string& what, const std::function<void()>& run, const std::function<void()>& steps) {
    QObject scope;  // the calls below end with this function
    bool began = false;
    QTimer bound;
    bound.setSingleShot(true);
    QObject::connect(&bound, &QTimer::timeout, [&] {
        ADD_FAILURE() << what << ": the window still waited 10 s after the steps ended";
        closeAllWindows();
    });
    QTimer::singleShot(0, &scope, [&] {
        began = true;
        steps();
        if (::testing::Test::HasFatalFailure()) closeAllWindows();
        else bound.start(10000);
    });
    run();
    EXPECT_TRUE(began) << what << ": no window waited for the steps";
}

// A window manager of the test's own, on a connection of its own, that frames every client in an
// override-redirect window, as IceWM and Fluxbox do: it maps, moves and sizes a client's window
// inside its frame as asked, names its check window on the root with what it supports (the
// request for the active window among them), and gives the input only to the window a client asks
// it to activate (as Fluxbox set not to focus new windows). The frames are its own, or where told
// made by a helper client of its own (a connection of their own), as newer Mutter versions have
// theirs made, each client's window there in an inner window of the frame where told. It takes
// the root's requests as it starts; it handles them once the test's application runs
// (`handleEvents`).
class FramingWindowManager {
public:
    enum class Frames { Own, Helpers, HelpersWithInnerWindows };
    explicit FramingWindowManager(const QByteArray& display, Frames frames = Frames::Own)
        : c_(xcb_connect(display.constData(), nullptr)),
          framer_(frames != Frames::Own ? xcb_connect(display.constData(), nullptr) : c_),
          inner_(frames == Frames::HelpersWithInnerWindows) {
        if (xcb_connection_has_error(c_) || xcb_connection_has_error(framer_)) return;
        root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
        check_ = xcb_generate_id(c_);
        const uint32_t overrideRedirect[] = {1};
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, check_, root_, -100, -100, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT, overrideRedirect);
        xcb_map_window(c_, check_);  // where it keeps the input when it gives it to no window
        const xcb_atom_t checkAtom = internAtom(c_, "_NET_SUPPORTING_WM_CHECK");
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, check_, checkAtom, XCB_ATOM_WINDOW, 32, 1, &check_);
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, root_, checkAtom, XCB_ATOM_WINDOW, 32, 1, &check_);
        activate_ = internAtom(c_, "_NET_ACTIVE_WINDOW");
        const xcb_atom_t supported[] = {activate_, checkAtom};
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, root_, internAtom(c_, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 32, 2,
                            supported);
        const uint32_t redirect[] = {XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY};
        xcb_generic_error_t* taken =
            xcb_request_check(c_, xcb_change_window_attributes_checked(c_, root_, XCB_CW_EVENT_MASK, redirect));
        running_ = !taken;
        std::free(taken);
    }
    ~FramingWindowManager() {
        if (framer_ != c_) xcb_disconnect(framer_);
        xcb_disconnect(c_);
    }
    FramingWindowManager(const FramingWindowManager&) = delete;
    FramingWindowManager& operator=(const FramingWindowManager&) = delete;

    bool running() const { return running_; }
    xcb_window_t checkWindow() const { return check_; }
    // The windows a client asked it to activate, in turn.
    const std::vector<xcb_window_t>& activated() const { return activated_; }
    xcb_window_t frameOf(xcb_window_t client) const {
        const auto it = frames_.find(client);
        return it == frames_.end() ? xcb_window_t{XCB_WINDOW_NONE} : it->second;
    }
    // Handles every request made to it before now: the server has sent them before it answers a
    // round trip of the window manager's connection.
    void handleSentSoFar() {
        sync(c_);
        handle();
    }
    void handleEvents() {
        notifier_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(c_), QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { handle(); });
        handle();
    }

private:
    void handle() {
        while (xcb_generic_event_t* e = xcb_poll_for_event(c_)) {
            switch (e->response_type & 0x7f) {
                case XCB_MAP_REQUEST: map(reinterpret_cast<xcb_map_request_event_t*>(e)->window); break;
                case XCB_CONFIGURE_REQUEST: configure(*reinterpret_cast<xcb_configure_request_event_t*>(e)); break;
                case XCB_UNMAP_NOTIFY: {
                    const auto* unmapped = reinterpret_cast<xcb_unmap_notify_event_t*>(e);
                    if (const xcb_window_t frame = frameOf(unmapped->window)) xcb_unmap_window(c_, frame);
                    break;
                }
                case XCB_DESTROY_NOTIFY: {
                    const auto* destroyed = reinterpret_cast<xcb_destroy_notify_event_t*>(e);
                    if (const xcb_window_t frame = frameOf(destroyed->window)) {
                        xcb_destroy_window(framer_, frame);
                        xcb_flush(framer_);
                        frames_.erase(destroyed->window);
                        inners_.erase(destroyed->window);
                    }
                    break;
                }
                case XCB_CLIENT_MESSAGE: {
                    const auto* message = reinterpret_cast<xcb_client_message_event_t*>(e);
                    if (message->type == activate_) {
                        activated_.push_back(message->window);
                        xcb_set_input_focus(c_, XCB_INPUT_FOCUS_POINTER_ROOT, message->window, XCB_CURRENT_TIME);
                    }
                    break;
                }
                default:
                    break;
            }
            std::free(e);
            xcb_flush(c_);
        }
    }

    void map(xcb_window_t client) {
        if (!frameOf(client)) {
            XReply<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(c_, xcb_get_geometry(c_, client), nullptr), &std::free);
            if (!g) return;
            const xcb_window_t frame = xcb_generate_id(framer_);
            const uint32_t overrideRedirect[] = {1};
            xcb_create_window(framer_, XCB_COPY_FROM_PARENT, frame, root_, g->x, g->y, g->width, g->height, 0,
                              XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT,
                              overrideRedirect);
            xcb_window_t holder = frame;
            if (inner_) {
                holder = xcb_generate_id(framer_);
                xcb_create_window(framer_, XCB_COPY_FROM_PARENT, holder, frame, 0, 0, g->width, g->height, 0,
                                  XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
                xcb_map_window(framer_, holder);
                inners_[client] = holder;
            }
            sync(framer_);  // the frame stands before the window manager's requests name it
            const uint32_t hears[] = {XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY};
            xcb_change_window_attributes(c_, holder, XCB_CW_EVENT_MASK, hears);
            xcb_change_save_set(c_, XCB_SET_MODE_INSERT, client);
            xcb_reparent_window(c_, client, holder, 0, 0);
            frames_[client] = frame;
        }
        xcb_map_window(c_, client);
        xcb_map_window(c_, frameOf(client));
    }

    void configure(const xcb_configure_request_event_t& request) {
        const xcb_window_t frame = frameOf(request.window);
        std::vector<uint32_t> place, size;
        if (request.value_mask & XCB_CONFIG_WINDOW_X) place.push_back(static_cast<uint32_t>(request.x));
        if (request.value_mask & XCB_CONFIG_WINDOW_Y) place.push_back(static_cast<uint32_t>(request.y));
        if (request.value_mask & XCB_CONFIG_WINDOW_WIDTH) size.push_back(request.width);
        if (request.value_mask & XCB_CONFIG_WINDOW_HEIGHT) size.push_back(request.height);
        const uint16_t placeMask = request.value_mask & (XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y);
        const uint16_t sizeMask = request.value_mask & (XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT);
        if (!frame) {
            std::vector<uint32_t> all = place;
            all.insert(all.end(), size.begin(), size.end());
            xcb_configure_window(c_, request.window, placeMask | sizeMask, all.data());
            return;
        }
        std::vector<uint32_t> framePlace = place;
        framePlace.insert(framePlace.end(), size.begin(), size.end());
        xcb_configure_window(c_, frame, placeMask | sizeMask, framePlace.data());
        if (const auto inner = inners_.find(request.window); inner != inners_.end())
            xcb_configure_window(c_, inner->second, sizeMask, size.data());
        xcb_configure_window(c_, request.window, sizeMask, size.data());
    }

    xcb_connection_t* c_;
    xcb_connection_t* framer_;  // the client that makes the frames: the window manager's own, or a helper
    bool inner_;                // each client's window in an inner window of its frame
    xcb_window_t root_ = XCB_WINDOW_NONE;
    xcb_window_t check_ = XCB_WINDOW_NONE;
    xcb_atom_t activate_ = XCB_ATOM_NONE;
    bool running_ = false;
    std::vector<xcb_window_t> activated_;
    std::unordered_map<xcb_window_t, xcb_window_t> frames_;  // each client's frame
    std::unordered_map<xcb_window_t, xcb_window_t> inners_;  // the inner window of its frame it lies in
    std::unique_ptr<QSocketNotifier> notifier_;
};

// While it lives, Qt's deactivation that comes a while after a closed box's FocusOut is queued as
// each key press reaches the program, before the program hears the key: it comes just before it.
// Installed after the program's filter of X events, it hears each event first.
class DeactivationBeforeEachKey : public QAbstractNativeEventFilter {
public:
    DeactivationBeforeEachKey() { qApp->installNativeEventFilter(this); }
    ~DeactivationBeforeEachKey() override { qApp->removeNativeEventFilter(this); }
    DeactivationBeforeEachKey(const DeactivationBeforeEachKey&) = delete;
    DeactivationBeforeEachKey& operator=(const DeactivationBeforeEachKey&) = delete;
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type == "xcb_generic_event_t" &&
            (static_cast<const xcb_generic_event_t*>(message)->response_type & 0x7f) == XCB_KEY_PRESS)
            queueNoWindowActive();
        return false;
    }
};

// Which window manager a case starts before the program.
enum class Wm { None, Openbox, Framing, FramingHelpers, FramingHelpersWithInnerWindows };

// The fixture of the logon and user dialogs (the demo database as the program's), set up once the
// X server runs, for the cases that open the program's dialogs.
class X11InputFocusTest : public UserDialogsFixture {
protected:
    void SetUp() override {}

    // Starts the X server and the window manager of the case, then the program (the test's
    // application); `beforeProgram` runs first (what a window manager that ended left on the root).
    void startX(Wm wm, bool programDatabase = false, const std::function<void()>& beforeProgram = {}) {
        XServer x = startXServer();
        xvfb_ = std::move(x.process);
        ASSERT_FALSE(x.display.isEmpty()) << x.failure;
        const QByteArray display = x.display;
        other_ = xcb_connect(display.constData(), nullptr);
        ASSERT_EQ(xcb_connection_has_error(other_), 0) << "no connection to " << display.toStdString();
        root_ = xcb_setup_roots_iterator(xcb_get_setup(other_)).data->root;
        if (wm == Wm::Openbox) {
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
        if (wm == Wm::Framing || wm == Wm::FramingHelpers || wm == Wm::FramingHelpersWithInnerWindows) {
            const auto frames = wm == Wm::Framing          ? FramingWindowManager::Frames::Own
                                : wm == Wm::FramingHelpers ? FramingWindowManager::Frames::Helpers
                                                           : FramingWindowManager::Frames::HelpersWithInnerWindows;
            framing_ = std::make_unique<FramingWindowManager>(display, frames);
            ASSERT_TRUE(framing_->running()) << "the test's window manager could not take the root's requests";
        }
        if (beforeProgram) beforeProgram();
        qtApp();
        ASSERT_EQ(QGuiApplication::platformName(), "xcb");
        if (framing_) framing_->handleEvents();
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
        framing_.reset();
        if (other_) xcb_disconnect(other_);
    }

    // Openbox ends, as when the user quits it: its check window goes with it.
    void stopWindowManager() {
        openbox_->terminate();
        ASSERT_TRUE(openbox_->waitForFinished(10000)) << "Openbox did not end";
        ASSERT_TRUE(waitFor("the root's requests left by Openbox", [&] { return !redirected(); }));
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

    void eachWindowIsItsClients(Wm wm);

    xcb_atom_t internAtom(const char* name) { return x11_input_focus_test::internAtom(other_, name); }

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

    // The root's child a window lies in: the frame a window manager put around it.
    xcb_window_t liesIn(xcb_window_t w) {
        for (int depth = 0; depth < 8; ++depth) {
            const xcb_window_t parent = parentOf(w);
            if (parent == XCB_WINDOW_NONE || parent == root_) return w;
            w = parent;
        }
        return XCB_WINDOW_NONE;
    }

    // The parent of a window: the frame a window manager put around it.
    xcb_window_t parentOf(xcb_window_t w) {
        XReply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(other_, xcb_query_tree(other_, w), nullptr), &std::free);
        return tree ? tree->parent : xcb_window_t{XCB_WINDOW_NONE};
    }

    // Where a window stands on the screen.
    QRect placeOf(xcb_window_t w) {
        XReply<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(other_, xcb_get_geometry(other_, w), nullptr), &std::free);
        if (!g) return {};
        XReply<xcb_translate_coordinates_reply_t> at(
            xcb_translate_coordinates_reply(other_, xcb_translate_coordinates(other_, w, root_, 0, 0), nullptr), &std::free);
        return at ? QRect(at->dst_x, at->dst_y, g->width, g->height) : QRect();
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
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get(), 10000)) << "the program's window did not show";
        const auto id = static_cast<xcb_window_t>(w->winId());
        EXPECT_TRUE(waitFor("the program's window viewable", [&] { return viewable(id); }));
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
    void typeKeys(const QStringList& arguments) { ASSERT_TRUE(corvanta::testing::xdotool(arguments)); }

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
    std::unique_ptr<FramingWindowManager> framing_;  // where the case started it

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
    startX(Wm::None);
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
// there when it gives it to no window); one that another program made (a launcher, a full-screen
// program) is that program's. The program's window and the frame around it are the program's, also
// where the program's window lies a few levels under the frame; another program's window in that
// frame, holding the program's, is that program's. With the input on the pointer's root, the title
// bar Openbox draws over the program's window, which the keys then go to, is Openbox's.
TEST_F(X11InputFocusTest, UnderAWindowManagerItsOwnWindowAndTheProgramsFrameAreToldApart) {
    startX(Wm::Openbox);
    const auto program = programWindow(kProgramPlace);
    const xcb_window_t another = otherWindow(kOtherPlace);
    const xcb_window_t unframed = otherWindow(QRect(1000, 500, 50, 50), true);
    const auto programId = static_cast<xcb_window_t>(program->winId());
    const xcb_window_t frame = parentOf(programId);
    ASSERT_NE(frame, root_) << "Openbox framed the program's window";
    ASSERT_NE(parentOf(another), root_) << "Openbox framed the other program's window";
    // Openbox's own window, where it keeps the input.
    const xcb_window_t openboxOwn = windowManagersOwn();
    ASSERT_NE(openboxOwn, XCB_WINDOW_NONE) << "Openbox names the window that shows it runs";
    ASSERT_EQ(parentOf(openboxOwn), root_);
    ASSERT_TRUE(viewable(openboxOwn)) << "Openbox's own window takes the input";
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
    // The middle of the title bar Openbox draws over the program's window, in its frame.
    const QRect framePlace = placeOf(frame);
    const int titleHeight = placeOf(programId).top() - framePlace.top();
    ASSERT_GE(titleHeight, 6) << "Openbox drew no title bar over the program's window";
    const QPoint overTitle(framePlace.center().x(), framePlace.top() + titleHeight / 2);
    struct Case {
        const char* what;
        xcb_window_t focus;
        QPoint pointer;
        On on;
    };
    const Case cases[] = {
        {"another program's window no window manager frames", unframed, overOther, On::OtherProgram},
        {"another program's window, in Openbox's frame, that holds one of the program's", holder, overOther,
         On::OtherProgram},
        {"pointer root, over the title bar of the program's frame", XCB_INPUT_FOCUS_POINTER_ROOT, overTitle,
         On::WindowManager},
        {"the window manager's own window", openboxOwn, overOther, On::WindowManager},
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

// Under a window manager that frames every client in an override-redirect window (as IceWM and
// Fluxbox do), each window is told by the X client that made it, not by the frame it lies in:
// another program's window and the frame around it are that program's, also where it holds one of
// the program's windows; the program's window and its frame the program's, the window manager's
// own window the window manager's; so are the windows the keys go to under the pointer. The same
// holds where a helper client of the window manager makes the frames (newer Mutter versions), and
// where the helper's frame holds each window in an inner window of its own: the frame is judged
// by the window below that.
void X11InputFocusTest::eachWindowIsItsClients(Wm wm) {
    startX(wm);
    if (HasFatalFailure()) return;
    const auto program = programWindow(kProgramPlace);
    const xcb_window_t another = otherWindow(kOtherPlace);
    const auto programId = static_cast<xcb_window_t>(program->winId());
    const xcb_window_t programFrame = framing_->frameOf(programId);
    const xcb_window_t otherFrame = framing_->frameOf(another);
    ASSERT_NE(programFrame, XCB_WINDOW_NONE) << "the window manager framed the program's window";
    ASSERT_NE(otherFrame, XCB_WINDOW_NONE) << "the window manager framed the other program's window";
    if (wm == Wm::FramingHelpersWithInnerWindows)
        ASSERT_NE(parentOf(programId), programFrame) << "the program's window lies in an inner window of its frame";
    ASSERT_EQ(liesIn(another), otherFrame) << "the other program's window lies in its frame";
    // Another program's window, framed, that holds a window of the program's (embedded in it).
    const xcb_window_t holder = otherWindow(QRect(1000, 100, 100, 100));
    ASSERT_NE(framing_->frameOf(holder), XCB_WINDOW_NONE) << "the window manager framed the holding window";
    QWindow embedded;
    embedded.create();
    xcb_reparent_window(qtConnection(), static_cast<xcb_window_t>(embedded.winId()), holder, 0, 0);
    sync(qtConnection());
    ASSERT_EQ(parentOf(static_cast<xcb_window_t>(embedded.winId())), holder);
    struct Case {
        const char* what;
        xcb_window_t focus;
        QPoint pointer;
        On on;
    };
    const Case cases[] = {
        {"another program's window in its frame", another, kOverProgram, On::OtherProgram},
        {"the frame around another program's window", otherFrame, kOverProgram, On::OtherProgram},
        {"another program's window in its frame that holds one of the program's", holder, kOverProgram,
         On::OtherProgram},
        {"the program's window in its frame", programId, kOverOther, On::ThisProgram},
        {"the frame around the program's window", programFrame, kOverOther, On::ThisProgram},
        {"the window manager's own window", framing_->checkWindow(), kOverOther, On::WindowManager},
        {"pointer root, over another program's window", XCB_INPUT_FOCUS_POINTER_ROOT, middleOf(another), On::OtherProgram},
        {"pointer root, over the program's window", XCB_INPUT_FOCUS_POINTER_ROOT, middleOf(programId), On::ThisProgram},
        {"pointer root, over the bare root", XCB_INPUT_FOCUS_POINTER_ROOT, kOverRoot, On::WindowManager},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const InputFocus read = readAt(c.focus, c.pointer);
        EXPECT_EQ(onName(read.on), onName(c.on));
        EXPECT_TRUE(read.windowManager);
        EXPECT_EQ(read.window, c.on == On::ThisProgram ? program->windowHandle() : nullptr) << "the program's window named";
    }
}

TEST_F(X11InputFocusTest, UnderAWindowManagerThatFramesInOverrideRedirectWindowsEachWindowIsItsClients) {
    eachWindowIsItsClients(Wm::Framing);
}

TEST_F(X11InputFocusTest, UnderAWindowManagerWhoseHelperMakesTheFramesEachWindowIsItsClients) {
    eachWindowIsItsClients(Wm::FramingHelpers);
}

TEST_F(X11InputFocusTest, UnderAWindowManagerWhoseHelperFramesEachWindowInAnInnerWindowEachWindowIsItsClients) {
    eachWindowIsItsClients(Wm::FramingHelpersWithInnerWindows);
}

// Reading the input walks up from the window that has it alone: the program's hidden windows add
// no request to the display (each of them cost a round trip, which over a remote X link is felt
// each time a window shows or closes).
TEST_F(X11InputFocusTest, ReadingTheInputAsksTheDisplayAsOftenWhateverTheNumberOfThePrograms) {
    startX(Wm::None);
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
    startX(Wm::Openbox);
    installInputWithoutWindowManager();
    const auto program = programWindow(kProgramPlace);
    ASSERT_TRUE(waitFor("the program's window counted active", [&] { return QApplication::activeWindow() == program.get(); }));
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
                ASSERT_TRUE(caughtUp("the program's work after the crossing"));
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
    startX(Wm::Openbox);
    installInputWithoutWindowManager();
    const auto program = programWindow(kProgramPlace);
    ASSERT_TRUE(waitFor("the program's window counted active", [&] { return QApplication::activeWindow() == program.get(); }));
    ASSERT_EQ(onName(inputFocus().on), "ThisProgram");
    WindowRequests requests;
    QDialog box(program.get());
    box.setWindowTitle("Add New Record");
    xcb_connection_t* c = qtConnection();
    xcb_grab_server(c);
    box.show();
    // The program's work after the show, queued as it showed, has run before a call queued now.
    ASSERT_TRUE(caughtUp("the program's work after the show"));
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
    startX(Wm::Openbox);
    auto screen = programWindow(kProgramPlace, true);
    auto* box = screen->findChild<QLineEdit*>("figure");
    screen->activateWindow();
    ASSERT_TRUE(waitFor("the screen counted active", [&] { return QApplication::activeWindow() == screen.get(); }));
    WindowRequests requests;
    ShowWaitMsg("Calculating ...");
    // Openbox has shown the wait window and taken its state before the launcher takes the input:
    // what it does for them comes before.
    ASSERT_TRUE(waitFor("the wait window viewable", [&] { return viewable(static_cast<xcb_window_t>(waitWindow()->winId())); }));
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

// Under a window manager that frames every client in an override-redirect window of its own (as
// IceWM and Fluxbox do), another program's window that the user moved to during a wait that began
// in the entry screen keeps the keys at the wait's end: the keys typed during the wait and after
// it reach that program, and the screen asks for no input (the window manager would give it).
TEST_F(X11InputFocusTest, UnderAWindowManagerThatFramesInOverrideRedirectWindowsAnotherProgramKeepsTheKeysAtAWaitsEnd) {
    startX(Wm::Framing);
    const xcb_window_t terminal = otherWindow(kOtherPlace);
    ASSERT_NE(framing_->frameOf(terminal), XCB_WINDOW_NONE) << "the window manager framed the other program's window";
    auto screen = programWindow(kProgramPlace, true);
    auto* box = screen->findChild<QLineEdit*>("figure");
    screen->activateWindow();
    ASSERT_TRUE(waitFor("the screen holding the input", [&] {
        return inputWindow() == static_cast<xcb_window_t>(screen->winId()) && QApplication::activeWindow() == screen.get();
    }));
    WindowRequests requests;
    ShowWaitMsg("Calculating ...");
    // The user moves to the other program, and the window manager gives its window the input.
    putInput(terminal);
    ASSERT_TRUE(waitFor("no window of the program active while the other program holds the input",
                        [&] { return QApplication::activeWindow() == nullptr; }));
    typeKeys({"type", "--delay", "1", "ab"});
    ASSERT_TRUE(waitFor("the other program hearing ab", [&] { return keysHeardBy(terminal) == 2; }))
        << "the input on " << inputWindow() << "; the screen's box holds \"" << box->text().toStdString() << "\"";
    ShowWaitMsg("");
    EXPECT_EQ(requests.count(WindowRequest::Input), 0) << "the screen asked for the input";
    typeKeys({"type", "--delay", "1", "cd"});
    EXPECT_TRUE(waitFor("cd reaching a window", [&] { return keysHeardBy(terminal) == 4 || !box->text().isEmpty(); }));
    EXPECT_EQ(box->text(), "");
    EXPECT_EQ(keysHeardBy(terminal), 4);
    EXPECT_EQ(inputWindow(), terminal) << "the program moved the input";
}

// Under a window manager whose helper client makes the frames (newer Mutter versions), where the
// window manager handed the input to the frame around the wait window (a modal child that takes
// none), the entry screen takes the keys back at the wait's end: the frame holds a window of the
// program. The keys typed then reach the screen.
TEST_F(X11InputFocusTest, UnderAWindowManagerWhoseHelperMakesTheFramesTheScreenTakesTheKeysBackAtAWaitsEnd) {
    startX(Wm::FramingHelpers);
    auto screen = programWindow(kProgramPlace, true);
    auto* box = screen->findChild<QLineEdit*>("figure");
    const auto screenId = static_cast<xcb_window_t>(screen->winId());
    screen->activateWindow();
    ASSERT_TRUE(waitFor("the screen holding the input", [&] {
        return inputWindow() == screenId && QApplication::activeWindow() == screen.get();
    }));
    WindowRequests requests;
    ShowWaitMsg("Calculating ...");
    const auto waitId = static_cast<xcb_window_t>(waitWindow()->winId());
    ASSERT_TRUE(waitFor("the wait window framed and viewable", [&] { return framing_->frameOf(waitId) && viewable(waitId); }));
    putInput(framing_->frameOf(waitId));
    ASSERT_TRUE(waitFor("no window of the program active while the wait window's frame holds the input",
                        [&] { return QApplication::activeWindow() == nullptr; }));
    ShowWaitMsg("");
    EXPECT_EQ(requests.count(WindowRequest::Input, screen.get()), 1) << "the screen's requests for the input";
    EXPECT_TRUE(waitFor("the screen holding the input again", [&] { return inputWindow() == screenId; }))
        << "the input on " << inputWindow();
    typeKeys({"type", "--delay", "1", "cd"});
    EXPECT_TRUE(waitFor("cd in the screen's box", [&] { return box->text() == "cd"; }))
        << "the screen's box holds \"" << box->text().toStdString() << "\"";
}

// With no window manager, a window opened from a modal entry screen while the keys go to the
// screen (it holds the input, or is under the pointer with the input on the root) takes them,
// modeless (a list the screen opens beside it) as a modal box does: it holds the input, is the
// active window, and the keys typed reach it, not the screen.
TEST_F(X11InputFocusTest, WithNoWindowManagerAWindowOpenedFromAModalScreenTakesTheKeys) {
    startX(Wm::None);
    installInputWithoutWindowManager();
    auto screen = programWindow(kProgramPlace, true);
    auto* screenBox = screen->findChild<QLineEdit*>("figure");
    const auto screenId = static_cast<xcb_window_t>(screen->winId());
    struct Case {
        const char* what;
        bool modal;
        bool underPointer;  // the input on the root, the pointer over the screen (else the screen holds it)
    };
    const Case cases[] = {
        {"a modeless window, the screen holding the input", false, false},
        {"a modeless window, the screen under the pointer", false, true},
        {"a modal box, the screen holding the input", true, false},
        {"a modal box, the screen under the pointer", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        movePointer(c.underPointer ? kOverProgram : kOverRoot);
        putInput(c.underPointer ? root_ : screenId);
        ASSERT_TRUE(waitFor("the screen counted active", [&] { return QApplication::activeWindow() == screen.get(); }));
        screenBox->clear();
        QDialog opened(screen.get());
        opened.setWindowTitle(c.modal ? "Add New Record" : "Records");
        if (c.modal) opened.setWindowModality(Qt::ApplicationModal);
        auto* openedBox = new QLineEdit(&opened);
        (new QVBoxLayout(&opened))->addWidget(openedBox);
        opened.setGeometry(QRect(100, 450, 300, 150));
        opened.show();
        const auto openedId = static_cast<xcb_window_t>(opened.winId());
        EXPECT_TRUE(waitFor("the window opened holding the input, the active one", [&] {
            return inputWindow() == openedId && QApplication::activeWindow() == &opened;
        })) << "the input on " << inputWindow() << " (the screen " << screenId << ")";
        typeKeys({"type", "--delay", "1", "cd"});
        EXPECT_TRUE(waitFor("cd reaching a window", [&] { return !openedBox->text().isEmpty() || !screenBox->text().isEmpty(); }));
        EXPECT_EQ(openedBox->text(), "cd");
        EXPECT_EQ(screenBox->text(), "") << "the screen's box";
        opened.close();
        ASSERT_TRUE(caughtUp("the program's work after the window closed"));
    }
}

// Under a window manager that gives new windows no input (as Fluxbox set not to focus new windows),
// a modal window the program shows at a wait's end while another program's window holds the keys
// (the Status window of a report) asks it to activate nothing: the keys typed reach the other
// program, while the Status window stands modal over the entry screen. Where the keys were the
// program's, Qt's request activates it as before.
TEST_F(X11InputFocusTest, UnderAWindowManagerThatFocusesNoNewWindowAModalWindowShownWhileAnotherProgramHoldsTheKeysAsksForNone) {
    startX(Wm::Framing);
    installInputWithoutWindowManager();
    const xcb_window_t terminal = otherWindow(kOtherPlace);
    auto screen = programWindow(kProgramPlace, true);
    const auto screenId = static_cast<xcb_window_t>(screen->winId());
    struct Case {
        const char* what;
        bool userMovesAway;  // during the wait, to the other program's window
    };
    const Case cases[] = {
        {"the user moved to another program during the wait", true},
        {"the user stayed in the program", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        screen->activateWindow();
        ASSERT_TRUE(waitFor("the screen holding the input", [&] {
            return inputWindow() == screenId && QApplication::activeWindow() == screen.get();
        }));
        const int heardBefore = keysHeardBy(terminal);
        ShowWaitMsg("Calculating ...");
        if (c.userMovesAway) {
            putInput(terminal);
            ASSERT_TRUE(waitFor("no window of the program active while the other program holds the input",
                                [&] { return QApplication::activeWindow() == nullptr; }));
        }
        ShowWaitMsg("");
        whileWindowWaits("the Status window", [] {
            StatusWindow status(boxOwner());
            status.setStatusText("Transfer complete");
            status.exec();
        }, [&] {
            QPointer<QWidget> status;
            ASSERT_TRUE(waitFor("the Status window shown", [&] {
                return (status = visibleWindow("frmStatus")) && status->windowHandle()->isExposed();
            }));
            const auto statusId = static_cast<xcb_window_t>(status->winId());
            // Qt has handled the window's mapping, where it makes its request; the window manager
            // has handled every request made so far.
            sync(qtConnection());
            framing_->handleSentSoFar();
            const auto& activated = framing_->activated();
            const bool asked = std::find(activated.begin(), activated.end(), statusId) != activated.end();
            EXPECT_EQ(asked, !c.userMovesAway) << "the program asked the window manager to activate the Status window";
            EXPECT_EQ(QApplication::activeModalWidget(), status.data()) << "the Status window modal";
            EXPECT_TRUE(screen->windowHandle() && QGuiApplicationPrivate::instance()->isWindowBlocked(screen->windowHandle()))
                << "the entry screen under the Status window takes no input";
            if (c.userMovesAway) {
                typeKeys({"type", "--delay", "1", "ab"});
                EXPECT_TRUE(waitFor("ab reaching the other program", [&] { return keysHeardBy(terminal) - heardBefore == 2; }))
                    << "the input on " << inputWindow() << " (the Status window " << statusId << ")";
                EXPECT_EQ(inputWindow(), terminal) << "the input moved";
                EXPECT_EQ(QApplication::activeWindow(), nullptr);
            } else {
                EXPECT_TRUE(waitFor("the Status window holding the input", [&] {
                    return inputWindow() == statusId && QApplication::activeWindow() == status;
                })) << "the input on " << inputWindow();
            }
            status->close();
        });
        if (HasFatalFailure()) return;
        ASSERT_TRUE(caughtUp("the program's work after the Status window closed"));
    }
}

// With no window manager, the input falls to the root window when a window of the program closes,
// and the keys go to the window under the pointer: the user types into a terminal there while the
// program works. At the wait's end the entry screen takes the keys back only where they went to
// no other program's window: it asks for the input where they went to no window, and where X sends
// them to it under the pointer it asks for none (the keys keep following the pointer) and acts on
// them.
TEST_F(X11InputFocusTest, WithNoWindowManagerKeysTypedDuringAWaitStayWithTheWindowUnderThePointer) {
    startX(Wm::None);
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
        ASSERT_TRUE(waitFor("the screen counted active", [&] { return QApplication::activeWindow() == screen.get(); }));
        // The input fallen to the root window, as when a box of the screen closed.
        xcb_set_input_focus(other_, XCB_INPUT_FOCUS_NONE, root_, XCB_CURRENT_TIME);
        xcb_warp_pointer(other_, XCB_WINDOW_NONE, root_, 0, 0, 0, 0, static_cast<int16_t>(c.pointer.x()),
                         static_cast<int16_t>(c.pointer.y()));
        sync(other_);
        ASSERT_TRUE(waitFor("no window of the program counted active", [&] { return QApplication::activeWindow() == nullptr; }));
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

// With no window manager, a window the program shows just before work that handles no events (a
// dialog, a progress window) asks for the input only where, as the work ends, the keys still go
// to the program: where the user moved them to another program's window meanwhile (that window
// given the input, or the pointer moved over it while the input is on the root), the keys typed
// during the work and after it reach that program, no window of the program is active, and the
// progress window, modal, has Qt's own request as it maps refused. Where the user went on typing
// in the program, the window takes the keys.
TEST_F(X11InputFocusTest, WithNoWindowManagerAWindowShownBeforeLongWorkLeavesTheKeysWhereTheUserMovedThem) {
    startX(Wm::None);
    installInputWithoutWindowManager();
    const xcb_window_t another = otherWindow(kOtherPlace);
    auto screen = programWindow(kProgramPlace);
    auto* screenBox = screen->findChild<QLineEdit*>("figure");
    const auto screenId = static_cast<xcb_window_t>(screen->winId());
    enum class Shown { Dialog, Progress };
    enum class Move { None, Input, Pointer };
    struct Case {
        const char* what;
        Shown shown;
        Move move;  // what the user does during the work
    };
    const Case cases[] = {
        {"a dialog, the user giving another program's window the input", Shown::Dialog, Move::Input},
        {"a dialog, the input on the root, the user moving the pointer over another program's window", Shown::Dialog,
         Move::Pointer},
        {"a progress window, the user giving another program's window the input", Shown::Progress, Move::Input},
        {"a progress window, the input on the root, the user moving the pointer over another program's window",
         Shown::Progress, Move::Pointer},
        {"a dialog, the user typing on in the program", Shown::Dialog, Move::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The keys go to the screen: it holds the input, or is under the pointer with the input on the root.
        movePointer(c.move == Move::Pointer ? kOverProgram : kOverRoot);
        putInput(c.move == Move::Pointer ? root_ : screenId);
        ASSERT_TRUE(waitFor("the screen counted active", [&] { return QApplication::activeWindow() == screen.get(); }));
        screenBox->clear();
        const int heardBefore = keysHeardBy(another);
        WindowRequests requests;
        std::unique_ptr<QDialog> shown;
        QLineEdit* shownBox = nullptr;
        if (c.shown == Shown::Dialog) {
            shown = std::make_unique<QDialog>(screen.get());
            shown->setWindowTitle("Add New Record");
            shownBox = new QLineEdit(shown.get());
            (new QVBoxLayout(shown.get()))->addWidget(shownBox);
        } else {
            auto progress = std::make_unique<QProgressDialog>("Calculating ...", "Cancel", 0, 0, screen.get());
            progress->setWindowModality(Qt::ApplicationModal);
            shown = std::move(progress);
        }
        shown->setGeometry(QRect(100, 450, 300, 150));
        // Shown, then the work: no event of the program is handled while the user types "ab".
        shown->show();
        if (c.move == Move::Input) putInput(another);
        if (c.move == Move::Pointer) movePointer(kOverOther);
        typeKeys({"type", "--delay", "1", "ab"});
        sync(other_);
        EXPECT_EQ(keysHeardBy(another) - heardBefore, c.move == Move::None ? 0 : 2) << "the keys typed during the work";
        // The work ends: the program's work after the show runs, and Qt maps the window.
        ASSERT_TRUE(caughtUp("the program's work after the show"));
        ASSERT_TRUE(waitFor("the window shown", [&] { return shown->windowHandle()->isExposed(); }));
        sync(qtConnection());
        typeKeys({"type", "--delay", "1", "cd"});
        const bool taken = c.move == Move::None;
        EXPECT_TRUE(waitFor("cd reaching a window", [&] {
            return keysHeardBy(another) - heardBefore == 4 || (shownBox && !shownBox->text().isEmpty());
        }));
        EXPECT_EQ(keysHeardBy(another) - heardBefore, taken ? 0 : 4);
        if (shownBox) EXPECT_EQ(shownBox->text(), taken ? "cd" : "");
        EXPECT_EQ(screenBox->text(), taken ? "ab" : "") << "the screen's box";
        EXPECT_EQ(requests.count(WindowRequest::Input), taken ? 1 : 0) << "the program's requests for the input";
        if (!taken) {
            EXPECT_EQ(QApplication::activeWindow(), nullptr) << "a window of the program is active";
            EXPECT_EQ(inputWindow(), c.move == Move::Input ? another : root_) << "the program moved the input";
        }
        shown.reset();
        ASSERT_TRUE(caughtUp("the program's work after the window closed"));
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
    startX(Wm::None, true);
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
        whileWindowWaits(sequence.what, [] { runLogonDialog(); }, [&] {
            QWidget* logon = QApplication::activeModalWidget();
            ASSERT_NE(logon, nullptr) << "the logon did not open";
            ASSERT_EQ(logon->objectName(), "frmLogon");
            const auto logonId = static_cast<xcb_window_t>(logon->winId());
            ASSERT_TRUE(QTest::qWaitForWindowExposed(logon, 10000)) << "the logon did not show";
            if (sequence.holds) {
                ASSERT_TRUE(QTest::qWaitFor([&] { return inputWindow() == logonId && QApplication::activeWindow() == logon; }, 10000))
                    << "the logon took no input";
                // The program's own request for it, beside Qt's, is made or not as Qt's lands
                // before the program's work after the show or after it: the steps count theirs.
                requests.clear();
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
        if (HasFatalFailure()) return;
        QCoreApplication::processEvents();  // the program's work after the windows closed, before the next sequence
    }
}

// With no window manager, the program's first window at its start, the logon, takes the input
// from another program's window whatever a window manager that ended left on the root: that it
// supports the request for the active window (_NET_SUPPORTED), the check window it named, which
// is gone, and the window it last made active. Qt then only sends the request nobody answers; the
// keys typed go to the logon all the same.
TEST_F(X11InputFocusTest, WithNoWindowManagerTheLogonAtStartTakesTheKeysWhateverAnEndedWindowManagerLeftOnTheRoot) {
    startX(Wm::None, true, [&] {
        const xcb_window_t gone = xcb_generate_id(other_);
        xcb_create_window(other_, XCB_COPY_FROM_PARENT, gone, root_, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_destroy_window(other_, gone);
        const xcb_atom_t supported[] = {internAtom("_NET_ACTIVE_WINDOW"), internAtom("_NET_SUPPORTING_WM_CHECK"),
                                        internAtom("_NET_WM_STATE"), internAtom("_NET_WM_STATE_MODAL")};
        xcb_change_property(other_, XCB_PROP_MODE_REPLACE, root_, internAtom("_NET_SUPPORTED"), XCB_ATOM_ATOM, 32, 4,
                            supported);
        xcb_change_property(other_, XCB_PROP_MODE_REPLACE, root_, internAtom("_NET_SUPPORTING_WM_CHECK"),
                            XCB_ATOM_WINDOW, 32, 1, &gone);
        xcb_change_property(other_, XCB_PROP_MODE_REPLACE, root_, internAtom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW,
                            32, 1, &gone);
        sync(other_);
    });
    installInputWithoutWindowManager();
    const xcb_window_t another = otherWindow(kOtherPlace);
    putInput(another);
    movePointer(middleOf(another));
    whileWindowWaits("the logon at the program's start", [] { runLogonDialog(); }, [&] {
        QWidget* logon = QApplication::activeModalWidget();
        ASSERT_NE(logon, nullptr) << "the logon did not open";
        ASSERT_EQ(logon->objectName(), "frmLogon");
        const auto logonId = static_cast<xcb_window_t>(logon->winId());
        ASSERT_TRUE(waitFor("the logon holding the input", [&] {
            return inputWindow() == logonId && QApplication::activeWindow() == logon;
        })) << "the input on " << inputWindow() << " (the other program's window " << another << ")";
        typeKeys({"key", "alt+n"});
        EXPECT_TRUE(waitFor("New User opened by Alt+N, the active window", [&] {
            QWidget* contact = visibleWindow("frmNewUser");
            return contact && QApplication::activeWindow() == contact;
        }));
        EXPECT_EQ(keysHeardBy(another), 0) << "the keys typed into the logon reached the other program";
        closeAllWindows();
    });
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
    startX(Wm::None);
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
            ASSERT_TRUE(waitFor("the screen counted active", [&] { return QApplication::activeWindow() == screen.get(); }));
        for (int round = 1; round <= (c.boxTakesIt ? 5 : 1); ++round) {
            SCOPED_TRACE("round " + std::to_string(round));
            // The steps run while the box waits, as the program runs it from the screen's work.
            whileWindowWaits("the box", [] { MessageService::information("Click Add New to add a new record"); }, [&] {
                QPointer<QWidget> box;
                ASSERT_TRUE(waitFor("the box opened", [&] { return (box = QApplication::activeModalWidget()) && box != screen.get(); }));
                ASSERT_TRUE(QTest::qWaitForWindowExposed(box, 10000)) << "the box did not show";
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
                EXPECT_TRUE(waitFor("the box closed", [&] { return !box || !box->isVisible(); }));
            });
            if (HasFatalFailure()) return;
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
            EXPECT_TRUE(waitFor("7 reaching the other program", [&] { return keysHeardBy(another) - heardBefore == 4; }));
            EXPECT_EQ(saves, savesBefore);
        }
    }
    MessageService::setBackend(script);
}


// With no window manager, a box of the program closed by Escape over an entry screen under the
// pointer (the input falls to the root): Alt+S typed right after the box unmaps, before the
// screen is counted active again, saves, also where Qt's deactivation after the box's FocusOut
// comes just before each key. A key X sends to a window of the program counts it active first.
TEST_F(X11InputFocusTest, WithNoWindowManagerAKeyTypedRightAfterABoxClosesActsOnTheScreenUnderThePointer) {
    startX(Wm::None);
    installInputWithoutWindowManager();
    MessageBackend* script = MessageService::setBackend(nullptr);  // the program's own box
    auto screen = programWindow(kProgramPlace, true);
    auto* save = new QPushButton("&Save", screen.get());
    screen->layout()->addWidget(save);
    int saves = 0;
    QObject::connect(save, &QPushButton::clicked, [&] { ++saves; });
    movePointer(kOverProgram);
    putInput(root_);
    ASSERT_TRUE(waitFor("the screen under the pointer counted active", [&] { return QApplication::activeWindow() == screen.get(); }));
    whileWindowWaits("the box", [] { MessageService::information("Click Add New to add a new record"); }, [&] {
        QPointer<QWidget> box;
        ASSERT_TRUE(waitFor("the box opened", [&] { return (box = QApplication::activeModalWidget()) && box != screen.get(); }));
        const auto boxId = static_cast<xcb_window_t>(box->winId());
        ASSERT_TRUE(waitFor("the box holding the input", [&] { return inputWindow() == boxId && QApplication::activeWindow() == box; }));
        typeKeys({"key", "Escape"});
        ASSERT_TRUE(waitFor("the box unmapped", [&] { return !viewable(boxId); }));
        DeactivationBeforeEachKey late;
        typeKeys({"key", "alt+s"});
        EXPECT_TRUE(waitFor("Alt+S saving in the screen", [&] { return saves == 1; }))
            << "the input on " << inputWindow() << " (the root " << root_ << ")";
    });
    MessageService::setBackend(script);
}

}  // namespace x11_input_focus_test

namespace x11_input_focus_test {

// With no window manager, a click gives any of the program's windows the keys, as a window
// manager does: the main window after the help that F1 opened from it took them, also where the
// click opens one of its menus (the menu holds the keys while it is open, the main window once it
// closes), and the help again, which Escape closes.
TEST_F(X11InputFocusTest, WithNoWindowManagerAClickOnTheMainWindowAfterTheHelpOpenedGivesItTheKeys) {
    startX(Wm::None, true);
    installInputWithoutWindowManager();
    logOnContact(2, 1, "1");
    QPointer<MainWindow> main = showMainWindow();
    ASSERT_TRUE(main);
    const auto closeMain = qScopeGuard([&] { delete main.data(); });
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main, 10000)) << "the main window did not show";
    const auto mainId = static_cast<xcb_window_t>(main->winId());
    const QRect mainPlace = placeOf(mainId);
    QMenuBar* bar = main->menuBar();
    QAction* fileMenu = bar->actions().value(0);
    ASSERT_TRUE(fileMenu && fileMenu->menu()) << "the main window has no menu";
    const QPoint overMenuTitle = bar->mapToGlobal(bar->actionGeometry(fileMenu).center());
    // Inside the main window, left of where the help opens beside it.
    const QPoint overMain(mainPlace.left() + 10, mainPlace.center().y());
    // A cell of another row than the current one in the entry-screen list.
    RecordGrid& leas = *main->dgForms;
    int column = 1;
    while (column < leas.model()->columnCount() && (leas.isColumnHidden(column) || leas.columnWidth(column) < 4)) ++column;
    ASSERT_GT(leas.model()->rowCount(), 1) << "the demo LEA has one entry screen";
    const QPoint overLea = leas.viewport()->mapToGlobal(leas.visualRect(leas.model()->index(1, column)).center());
    const auto activeName = [] {
        return QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString() : std::string("none");
    };
    movePointer(overMain);
    ASSERT_TRUE(waitFor("the main window under the pointer counted active", [&] { return QApplication::activeWindow() == main.data(); }));
    struct Click {
        const char* what;
        QPoint at;
        bool opensMenu;
    };
    for (const Click& c : {Click{"a click on the main window", overMain, false},
                           Click{"a click on a menu of the main window", overMenuTitle, true},
                           Click{"a click on an entry screen in the main window's list", overLea, false}}) {
        SCOPED_TRACE(c.what);
        movePointer(overMain);
        typeKeys({"key", "F1"});
        HelpWindow& help = helpWindow();
        ASSERT_TRUE(waitFor("the help open", [&] { return help.isVisible(); }));
        const auto helpId = static_cast<xcb_window_t>(help.winId());
        ASSERT_TRUE(waitFor("the help holding the input", [&] { return inputWindow() == helpId && QApplication::activeWindow() == &help; }))
            << "the input on " << inputWindow() << ", Qt counts active " << activeName();
        ASSERT_FALSE(placeOf(helpId).contains(c.at)) << "the help opened over where the click goes";

        movePointer(c.at);
        typeKeys({"click", "1"});
        if (c.opensMenu) {
            ASSERT_TRUE(waitFor("the menu open", [&] { return fileMenu->menu()->isVisible(); }));
            typeKeys({"key", "Escape"});
            ASSERT_TRUE(waitFor("the menu closed", [&] { return !fileMenu->menu()->isVisible(); }));
        }
        EXPECT_TRUE(waitFor("the main window holding the input and counted active", [&] {
            return inputWindow() == mainId && QApplication::activeWindow() == main.data();
        })) << "the input on " << inputWindow() << " (the main window " << mainId << "), Qt counts active " << activeName();

        // A click on the help gives it the keys again.
        movePointer(placeOf(helpId).center());
        typeKeys({"click", "1"});
        EXPECT_TRUE(waitFor("the help holding the input again", [&] {
            return inputWindow() == helpId && QApplication::activeWindow() == &help;
        })) << "the input on " << inputWindow() << ", Qt counts active " << activeName();
        // Escape closes it: with no window manager there is no close box.
        QPointer<HelpWindow> closed = &help;
        typeKeys({"key", "Escape"});
        const bool gone = waitFor("the help closed by Escape and gone", [&] { return !closed && !viewable(helpId); });
        if (closed) closed->close();
        ASSERT_TRUE(gone);
    }
}

}  // namespace x11_input_focus_test
