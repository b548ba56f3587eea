#include "dialogs/x11_stacking.h"

#include "core/x11_connection.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QScreen>
#include <QThread>
#include <qpa/qplatformnativeinterface.h>
#include <qpa/qplatformwindow.h>
#include <qpa/qwindowsysteminterface.h>
#include <QtGui/private/qguiapplication_p.h>

namespace corvanta {

namespace {

WindowRequestTrace& requestTrace() {
    static WindowRequestTrace installed;
    return installed;
}

InputFocusSource& focusSource() {
    static InputFocusSource installed;
    return installed;
}

void traced(WindowRequest request, const QWidget& window) {
    if (requestTrace()) requestTrace()(request, window);
}

// The program's own windows the display has made, hidden ones and child windows too, each with
// the top-level window it lies in: no request.
using OwnWindows = std::unordered_map<xcb_window_t, QWindow*>;
OwnWindows ownWindows() {
    OwnWindows ids;
    for (QWindow* w : QGuiApplication::allWindows()) {
        if (!w->handle()) continue;
        QWindow* top = w;
        while (top->parent()) top = top->parent();
        ids.emplace(static_cast<xcb_window_t>(w->winId()), top);
    }
    return ids;
}

// The root window of the screen of the program's windows, else of the display's first screen.
xcb_window_t rootWindow(xcb_connection_t* c) {
    const QWindowList windows = QGuiApplication::allWindows();
    const auto made = std::find_if(windows.cbegin(), windows.cend(), [](const QWindow* w) { return w->handle(); });
    if (made != windows.cend()) {
        const auto id = static_cast<xcb_window_t>((*made)->winId());
        XReply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, id), nullptr), &std::free);
        if (tree) return tree->root;
    }
    const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    return screens.rem ? screens.data->root : xcb_window_t{XCB_WINDOW_NONE};
}

// Whether a window manager runs: it alone takes the requests to map and move the root's children.
// The root's attributes, read once more where nothing is known.
std::optional<bool> redirected(const xcb_get_window_attributes_reply_t* root) {
    if (!root) return std::nullopt;
    return (root->all_event_masks & XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT) != 0;
}

// A bound on the levels read, so that a broken answer cannot loop; windows nest a few levels deep.
constexpr int kLevels = 64;

// What is known of the window manager without a request: that one runs, and the check window it
// named, while the program's filter of X events hears the root's property and that window's end
// (a window manager that ends, is replaced, or starts, changes the one or ends the other).
struct KnownWindowManager {
    bool runs = false;
    xcb_window_t check = XCB_WINDOW_NONE;
};
KnownWindowManager& known() {
    static KnownWindowManager state;
    return state;
}
// Whether the filter that hears those events is installed: only then is what is known kept.
bool& heard() {
    static bool installed = false;
    return installed;
}

// Whether a window manager runs, read where nothing is known. Kept where the window manager names
// a check window that exists and the program hears the root's property changes (Qt selects them);
// a window manager that names none is read each time.
std::optional<bool> managed(xcb_connection_t* c, xcb_window_t root) {
    if (known().runs) return true;
    if (root == XCB_WINDOW_NONE) return std::nullopt;
    XReply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, root), nullptr), &std::free);
    const std::optional<bool> runs = redirected(attributes.get());
    if (!runs || !*runs || !heard() || !(attributes->your_event_mask & XCB_EVENT_MASK_PROPERTY_CHANGE)) return runs;
    const std::optional<xcb_window_t> check = windowManagerCheck(c, root);
    if (!check || *check == XCB_WINDOW_NONE) return runs;
    // Its end is heard: the program's own selection on that window, beside the window manager's.
    const uint32_t mask[] = {XCB_EVENT_MASK_STRUCTURE_NOTIFY};
    const xcb_void_cookie_t selected = xcb_change_window_attributes_checked(c, *check, XCB_CW_EVENT_MASK, mask);
    if (xcb_generic_error_t* gone = xcb_request_check(c, selected)) {
        std::free(gone);  // a name left by a window manager that ended
        return runs;
    }
    known() = {true, *check};
    return runs;
}

// The client part of a window's id: the windows one X client makes share the bits of their ids
// outside the server's resource mask.
uint32_t clientOf(xcb_connection_t* c, xcb_window_t window) { return window & ~xcb_get_setup(c)->resource_id_mask; }

// The program's top-level window that a window its own X client made is or lies in, read up from
// it where Qt names no window of it (one Qt made for its own use); none where none holds it.
QWindow* ownTop(xcb_connection_t* c, xcb_window_t window, const OwnWindows& own) {
    for (int depth = 0; depth < kLevels; ++depth) {
        const auto it = own.find(window);
        if (it != own.end()) return it->second;
        XReply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr), &std::free);
        if (!tree || tree->parent == XCB_WINDOW_NONE || tree->parent == tree->root) return nullptr;
        window = tree->parent;
    }
    return nullptr;
}

// Whose window a window of the client `frameClient` frames, read a few levels down: a window
// manager that gives the input to the frame around a window that takes none (Mutter) leaves it
// there. The program's where one of its windows lies there (`window`: the first met), else
// another program's where another client's window does, else none: the framing client's own.
// `onRootOnly`: a window that is not a child of the root (where every window manager puts its
// frames) frames none. Each level's windows are asked at once, one round trip a level; empty when
// the display does not answer.
std::optional<InputFocus::On> framedBy(xcb_connection_t* c, xcb_window_t frame, uint32_t frameClient,
                                       const OwnWindows& own, QWindow*& window, bool onRootOnly = false) {
    const uint32_t ours = clientOf(c, xcb_get_setup(c)->resource_id_base);
    std::vector<xcb_window_t> level{frame};
    bool another = false;
    for (int depth = 0; depth < 3 && !level.empty(); ++depth) {
        std::vector<xcb_query_tree_cookie_t> cookies;
        for (xcb_window_t w : level) cookies.push_back(xcb_query_tree(c, w));
        std::vector<xcb_window_t> next;
        bool failed = false;
        bool framesNone = false;
        for (const xcb_query_tree_cookie_t cookie : cookies) {
            XReply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, cookie, nullptr), &std::free);
            if (!tree) {
                failed = true;  // every reply is still taken, so that none is left waiting
                continue;
            }
            if (depth == 0 && onRootOnly && tree->parent != tree->root) framesNone = true;
            const xcb_window_t* children = xcb_query_tree_children(tree.get());
            next.insert(next.end(), children, children + xcb_query_tree_children_length(tree.get()));
        }
        if (failed) return std::nullopt;
        if (framesNone) return InputFocus::On::WindowManager;
        for (xcb_window_t w : next) {
            const auto it = own.find(w);
            if (it != own.end()) {
                window = it->second;
                return InputFocus::On::ThisProgram;
            }
            const uint32_t client = clientOf(c, w);
            if (client != ours && client != frameClient) another = true;
        }
        level = std::move(next);
    }
    return another ? InputFocus::On::OtherProgram : InputFocus::On::WindowManager;
}

// Whose the window the keys go to is, from the client part of its id: the program's where its own
// X client made it; the window manager's where the client that made the window manager's check
// window made it, unless it frames the program's window or another program's; else another
// program's, whatever window it lies in (IceWM and Fluxbox frame every client in an
// override-redirect window of their own), unless it is a frame on the root around the program's
// window (newer Mutter versions have a helper client of their own make the frames). `window`:
// the program's top-level window it is, lies in or frames.
std::optional<InputFocus::On> whose(xcb_connection_t* c, xcb_window_t root, xcb_window_t keysTo, bool wm,
                                    const OwnWindows& own, QWindow*& window) {
    const uint32_t client = clientOf(c, keysTo);
    if (client == clientOf(c, xcb_get_setup(c)->resource_id_base)) {
        window = ownTop(c, keysTo, own);
        return InputFocus::On::ThisProgram;
    }
    if (!wm) return InputFocus::On::OtherProgram;
    const std::optional<xcb_window_t> check = known().runs ? known().check : windowManagerCheck(c, root);
    if (!check) return std::nullopt;
    if (*check != XCB_WINDOW_NONE && clientOf(c, *check) != client) {
        // Another program's window that holds one of the program's (embedded in it) stays that
        // program's: only a frame, on the root, is judged by the window it holds.
        QWindow* framedWindow = nullptr;
        const std::optional<InputFocus::On> framed = framedBy(c, keysTo, client, own, framedWindow, true);
        if (!framed) return std::nullopt;
        if (*framed != InputFocus::On::ThisProgram) return InputFocus::On::OtherProgram;
        window = framedWindow;
        return InputFocus::On::ThisProgram;
    }
    const std::optional<InputFocus::On> framed = framedBy(c, keysTo, client, own, window);
    // Where the window manager names no check window, a window that frames none of the program's
    // cannot be told its own.
    if (framed == InputFocus::On::WindowManager && *check == XCB_WINDOW_NONE) return InputFocus::On::OtherProgram;
    return framed;
}

// Where the keys go while the focus is the root (or the root of the pointer's screen): to the
// deepest window under the pointer, read down from the root (`keysTo`).
std::optional<InputFocus::On> underPointer(xcb_connection_t* c, xcb_window_t root, bool pointerRoot, bool wm,
                                           const OwnWindows& own, QWindow*& window, xcb_window_t& keysTo) {
    const InputFocus::On none = wm ? InputFocus::On::WindowManager : InputFocus::On::NoWindow;
    XReply<xcb_query_pointer_reply_t> pointer(xcb_query_pointer_reply(c, xcb_query_pointer(c, root), nullptr),
                                              &std::free);
    if (!pointer) return std::nullopt;
    if (!pointer->same_screen) {
        // A focus on this screen's root takes none of another screen's windows; the pointer's root
        // takes the keys of the windows of the screen the pointer is on.
        if (!pointerRoot) return none;
        pointer.reset(xcb_query_pointer_reply(c, xcb_query_pointer(c, pointer->root), nullptr));
        if (!pointer) return std::nullopt;
    }
    xcb_window_t at = pointer->child;
    if (at == XCB_WINDOW_NONE) return none;
    for (int depth = 0; depth < kLevels; ++depth) {
        pointer.reset(xcb_query_pointer_reply(c, xcb_query_pointer(c, at), nullptr));
        if (!pointer) return std::nullopt;
        if (pointer->child == XCB_WINDOW_NONE) break;
        at = pointer->child;
    }
    keysTo = at;
    return whose(c, root, at, wm, own, window);
}

InputFocus readInputFocus() {
    xcb_connection_t* c = x11Connection();
    if (!c) return {};
    XReply<xcb_get_input_focus_reply_t> focus(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr),
                                              &std::free);
    if (!focus) return {};
    const xcb_window_t root = rootWindow(c);
    const std::optional<bool> wm = managed(c, root);
    if (!wm) return {};
    const OwnWindows own = ownWindows();
    InputFocus answer;
    answer.windowManager = *wm;
    const xcb_window_t on = focus->focus;
    std::optional<InputFocus::On> read;
    if (on == XCB_WINDOW_NONE) {
        // X drops the keys: no window has them.
        read = *wm ? InputFocus::On::WindowManager : InputFocus::On::NoWindow;
    } else if (on == XCB_INPUT_FOCUS_POINTER_ROOT || on == root) {
        // Where the input falls when its window goes, with no window manager: the keys go to the
        // window under the pointer, which has them as a focus window would.
        read = underPointer(c, root, on == XCB_INPUT_FOCUS_POINTER_ROOT, *wm, own, answer.window, answer.target);
        answer.pointer = true;
    } else {
        answer.target = on;
        read = whose(c, root, on, *wm, own, answer.window);
    }
    if (!read) return {};
    answer.on = *read;
    return answer;
}
// Hears the X events by which the keys sent to the window under the pointer may have gone to
// another window (the pointer crossing a window's border, not for a grab; the input moving), the
// keys X sends to the program's windows, what tells that the window manager changed, and the
// mapping of a modal window whose input Qt's own request is not to take.
class X11Events : public QObject, public QAbstractNativeEventFilter {
    // The flag of a crossing event: the window crossed is the one with the input, or inside it.
    static constexpr uint8_t kCrossingInFocus = 1;

public:
    X11Events(QObject* parent, xcb_connection_t* c) : QObject(parent), c_(c) {
        const xcb_atom_t a = atom(c, "_NET_SUPPORTING_WM_CHECK");
        checkAtom_ = a;
        // Qt's count of the active window changes by itself too: a FocusOut's deactivation comes
        // a while after it, when no FocusIn followed (and none does where the input fell to the root).
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this] { keysMayHaveMoved(); });
    }

    std::function<void()> moved;
    std::function<void(QWindow&)> keyArrived;
    std::vector<xcb_window_t> keep;  // modal windows that Qt's request, as they map, is not to give the input
    std::vector<xcb_window_t> give;  // windows that asked for the input before they were mapped

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        switch (event->response_type & 0x7f) {
            case XCB_ENTER_NOTIFY:
            case XCB_LEAVE_NOTIFY: {
                // Only a crossing inside the window that has the input moves the keys (the root's,
                // where they follow the pointer): not one for a grab.
                const auto* crossing = reinterpret_cast<const xcb_enter_notify_event_t*>(event);
                if (crossing->mode == XCB_NOTIFY_MODE_NORMAL && (crossing->same_screen_focus & kCrossingInFocus))
                    keysMayHaveMoved();
                break;
            }
            case XCB_FOCUS_IN:
            case XCB_FOCUS_OUT:
                keysMayHaveMoved();
                break;
            case XCB_KEY_PRESS:
                keyPressed(reinterpret_cast<const xcb_key_press_event_t*>(event)->event);
                break;
            case XCB_PROPERTY_NOTIFY:
                if (reinterpret_cast<const xcb_property_notify_event_t*>(event)->atom == checkAtom_) known() = {};
                break;
            case XCB_DESTROY_NOTIFY:
                if (known().runs && reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window == known().check)
                    known() = {};
                break;
            case XCB_MAP_NOTIFY:
                mapped(reinterpret_cast<const xcb_map_notify_event_t*>(event)->window);
                break;
            default:
                break;
        }
        return false;
    }

private:
    // Under a window manager known to run nothing is asked: it gives the input itself.
    void keysMayHaveMoved() {
        if (pending_ || known().runs) return;
        pending_ = true;
        // Qt handles the event first: its own FocusIn and FocusOut, its enter and leave.
        QTimer::singleShot(0, this, [this] {
            pending_ = false;
            if (moved) moved();
        });
    }

    // X sent the key to that window. Told before Qt handles the key, so that the window's count as
    // the active one queues before it; also where Qt counts it active already, since Qt may have
    // queued its own deactivation (a FocusOut's, a while after it) that comes first.
    void keyPressed(xcb_window_t to) {
        if (known().runs || !keyArrived) return;
        const OwnWindows own = ownWindows();
        const auto it = own.find(to);
        if (it != own.end()) keyArrived(*it->second);
    }

    // Qt's request for the input, made as it handles this event, is to be refused: X takes no
    // request for the input older than the last change of the input, and Qt's request carries the
    // time of the last event it had. So the input is set once more where it is, at the server's
    // time, once that time is later than Qt's (it counts in milliseconds): no focus event follows,
    // and Qt never counts the window active. Where Qt has had no time yet (its request is then
    // taken whenever it comes), the input is put back once Qt has asked.
    void mapped(xcb_window_t window) {
        const auto given = std::find(give.begin(), give.end(), window);
        if (given != give.end()) {
            give.erase(given);
            xcb_set_input_focus(c_, XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME);
            xcb_flush(c_);
        }
        const auto it = std::find(keep.begin(), keep.end(), window);
        if (it == keep.end()) return;
        keep.erase(it);
        XReply<xcb_get_input_focus_reply_t> focus(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr),
                                                  &std::free);
        if (!focus) return;
        const xcb_window_t at = focus->focus;
        const uint8_t revert = focus->revert_to;
        const xcb_timestamp_t qt = qtTime("apptime");
        if (qt == XCB_CURRENT_TIME) {
            QTimer::singleShot(0, this, [c = c_, at, revert] {
                xcb_set_input_focus(c, revert, at, XCB_CURRENT_TIME);
                xcb_flush(c);
            });
            return;
        }
        xcb_timestamp_t now = qtTime("gettimestamp");
        for (int tries = 0; now != XCB_CURRENT_TIME && static_cast<int32_t>(now - qt) <= 0 && tries < 20; ++tries) {
            QThread::usleep(1000);
            now = qtTime("gettimestamp");
        }
        if (now == XCB_CURRENT_TIME) return;
        xcb_set_input_focus(c_, revert, at, now);
        xcb_flush(c_);
    }

    // Qt's time of the last X event it had ("apptime"), or the server's time now ("gettimestamp").
    static xcb_timestamp_t qtTime(const char* which) {
        QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
        QScreen* screen = QGuiApplication::primaryScreen();
        if (!native || !screen) return XCB_CURRENT_TIME;
        return static_cast<xcb_timestamp_t>(reinterpret_cast<quintptr>(native->nativeResourceForScreen(which, screen)));
    }

    xcb_connection_t* c_;
    xcb_atom_t checkAtom_ = XCB_ATOM_NONE;
    bool pending_ = false;
};

QPointer<X11Events>& x11Events() {
    static QPointer<X11Events> filter;
    return filter;
}
}  // namespace

// Queued also where Qt counts the window active now: a deactivation Qt queued may come before it
// (Qt takes an activation of the window it counts active as nothing).
void countActive(QWindow* window) { QWindowSystemInterface::handleWindowActivated(window, Qt::ActiveWindowFocusReason); }

void onKeysMayHaveMoved(std::function<void()> moved, std::function<void(QWindow&)> keyArrived) {
    xcb_connection_t* c = x11Connection();
    if (!qApp || !c) return;
    QPointer<X11Events>& filter = x11Events();
    if (!filter) {
        filter = new X11Events(qApp, c);
        qApp->installNativeEventFilter(filter);
        heard() = true;
    }
    filter->moved = std::move(moved);
    filter->keyArrived = std::move(keyArrived);
}

std::optional<bool> windowManagerRuns() {
    if (focusSource()) return focusSource()().windowManager;
    if (known().runs) return true;
    xcb_connection_t* c = x11Connection();
    if (!c) return std::nullopt;
    return managed(c, rootWindow(c));
}

void keepInputWhereItIs(QWidget& modal) {
    traced(WindowRequest::InputKept, modal);
    if (!x11Events() || !modal.windowHandle()) return;
    // Mapped in Qt's eyes: Qt has made its request already.
    if (const QPlatformWindow* platform = modal.windowHandle()->handle(); platform && platform->isExposed()) return;
    x11Events()->keep.push_back(static_cast<xcb_window_t>(modal.winId()));
}

WindowRequestTrace setWindowRequestTrace(WindowRequestTrace next) { return std::exchange(requestTrace(), std::move(next)); }

InputFocusSource setInputFocusSource(InputFocusSource next) { return std::exchange(focusSource(), std::move(next)); }

InputFocus displayInputFocus() { return readInputFocus(); }

bool sameKeys(const InputFocus& a, const InputFocus& b) {
    return a.on == b.on && a.pointer == b.pointer && a.target == b.target;
}

InputFocus inputFocus() { return focusSource() ? focusSource()() : readInputFocus(); }

void askForInput(QWidget& window) {
    traced(WindowRequest::Input, window);
    // Qt sends the window manager its activation request even for the window it counts active,
    // and with no window manager sets the input itself.
    window.activateWindow();
    // But with the time of the last X event Qt has handled: on a busy machine that may be older
    // than the last change of the input (the user's, or the fall to the root as a box closed),
    // and X takes no such request. With no window manager the input is set at the server's time;
    // a window not mapped yet has it as it maps, where Qt's own request comes.
    xcb_connection_t* c = x11Connection();
    if (!c || !window.windowHandle() || windowManagerRuns().value_or(true)) return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    XReply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, id), nullptr), &std::free);
    if (!attributes) return;
    if (attributes->map_state != XCB_MAP_STATE_VIEWABLE) {
        if (x11Events()) x11Events()->give.push_back(id);
        return;
    }
    xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, id, XCB_CURRENT_TIME);
    xcb_flush(c);
}

void decorateWithTitleOnly(QWidget& window) {
    xcb_connection_t* c = x11Connection();
    if (!c) return;
    const xcb_atom_t hints = atom(c, "_MOTIF_WM_HINTS");
    if (hints == XCB_ATOM_NONE) return;
    // The Motif hints: flags (functions and decorations given), functions (move), decorations
    // (border and title), input mode, status.
    constexpr uint32_t kFunctions = 1u << 0, kDecorations = 1u << 1;
    constexpr uint32_t kMove = 1u << 2;
    constexpr uint32_t kBorder = 1u << 1, kTitle = 1u << 3;
    const uint32_t value[5] = {kFunctions | kDecorations, kMove, kBorder | kTitle, 0, 0};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()), hints, hints, 32,
                        static_cast<uint32_t>(std::size(value)), value);
    xcb_flush(c);
}

namespace {
// Asks the window manager to add the modal state to a shown window.
void addModalState(QWidget& window) {
    xcb_connection_t* c = x11Connection();
    if (!c || !window.isVisible()) return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    XReply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, id), nullptr), &std::free);
    const xcb_atom_t state = atom(c, "_NET_WM_STATE");
    const xcb_atom_t modal = atom(c, "_NET_WM_STATE_MODAL");
    if (!tree || state == XCB_ATOM_NONE || modal == XCB_ATOM_NONE) return;
    // The window manager's own request for a state of a mapped window: add, the state, a normal
    // application as its source.
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = id;
    event.type = state;
    event.data.data32[0] = 1;
    event.data.data32[1] = modal;
    event.data.data32[3] = 1;
    xcb_send_event(c, 0, tree->root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(c);
}

// Makes the window modal again once Qt has shown it (its ShowToParent event comes after Qt mapped
// it): modal in Qt's eyes, blocking the windows it blocks as Qt's show would have, and to the
// window manager.
class ModalAgain : public QObject {
public:
    ModalAgain(QWidget& window, Qt::WindowModality modality) : QObject(&window), modality_(modality) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ShowToParent) return false;
        auto* window = static_cast<QWidget*>(watched);
        window->removeEventFilter(this);
        deleteLater();
        if (QWindow* handle = window->windowHandle(); handle && handle->modality() == Qt::NonModal) {
            handle->setModality(modality_);
            QGuiApplicationPrivate::showModalWindow(handle);
            addModalState(*window);
        }
        return false;
    }

private:
    Qt::WindowModality modality_;
};
}  // namespace

void stackAsModalChild(QWidget& window) {
    traced(WindowRequest::ModalChild, window);
    addModalState(window);
}

void showWithoutActivation(QWidget& modal) {
    traced(WindowRequest::NoActivation, modal);
    QWindow* handle = modal.windowHandle();
    if (!x11Connection() || !handle || handle->isVisible() || handle->modality() == Qt::NonModal) return;
    new ModalAgain(modal, handle->modality());
    handle->setModality(Qt::NonModal);
}

}  // namespace corvanta
