#include "dialogs/x11_stacking.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace corvanta {

namespace {
template <typename Reply>
using XReply = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_connection_t* x11Connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name);
    XReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(c, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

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

// The program's own windows the display has made, hidden ones and child windows too: no request.
std::unordered_set<xcb_window_t> ownWindows() {
    std::unordered_set<xcb_window_t> ids;
    for (QWindow* w : QGuiApplication::allWindows())
        if (w->handle()) ids.insert(static_cast<xcb_window_t>(w->winId()));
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
std::optional<bool> managed(xcb_connection_t* c, xcb_window_t root) {
    if (root == XCB_WINDOW_NONE) return std::nullopt;
    XReply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, root), nullptr), &std::free);
    if (!attributes) return std::nullopt;
    return (attributes->all_event_masks & XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT) != 0;
}

// A bound on the levels read, so that a broken answer cannot loop; windows nest a few levels deep.
constexpr int kLevels = 64;

// The window that holds the input, read from the root's child that holds it (`top`), as a focus
// window: one of the program's, the window manager's own or another program's. `ours`: one of
// the program's windows was met on the way to it.
std::optional<InputFocus::On> whoseTop(xcb_connection_t* c, xcb_window_t top, bool ours, bool wm) {
    if (ours) return InputFocus::On::ThisProgram;
    // A window no window manager frames, while one runs: the window manager's own (Openbox and
    // Mutter keep the input on such a window when they give it to no window), not a program's
    // window the user went to.
    XReply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, top), nullptr), &std::free);
    if (!attributes) return std::nullopt;
    return attributes->override_redirect && wm ? InputFocus::On::WindowManager : InputFocus::On::OtherProgram;
}

// Whether one of the program's windows lies a few levels under the window: a window manager that
// gives the input to the frame around a window that takes none (Mutter) leaves it there. Each
// level's windows are asked at once, one round trip a level. Empty when the display does not answer.
std::optional<bool> holdsOwn(xcb_connection_t* c, xcb_window_t window, const std::unordered_set<xcb_window_t>& own) {
    std::vector<xcb_window_t> level{window};
    for (int depth = 0; depth < 3 && !level.empty(); ++depth) {
        std::vector<xcb_query_tree_cookie_t> cookies;
        for (xcb_window_t w : level) cookies.push_back(xcb_query_tree(c, w));
        std::vector<xcb_window_t> next;
        bool failed = false;
        for (const xcb_query_tree_cookie_t cookie : cookies) {
            XReply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, cookie, nullptr), &std::free);
            if (!tree) {
                failed = true;  // every reply is still taken, so that none is left waiting
                continue;
            }
            const xcb_window_t* children = xcb_query_tree_children(tree.get());
            next.insert(next.end(), children, children + xcb_query_tree_children_length(tree.get()));
        }
        if (failed) return std::nullopt;
        for (xcb_window_t w : next)
            if (own.count(w)) return true;
        level = std::move(next);
    }
    return false;
}

// Where the keys go while the focus is the root (or the root of the pointer's screen): to the
// window under the pointer, read down from the root to the deepest one.
std::optional<InputFocus::On> underPointer(xcb_connection_t* c, xcb_window_t root, bool pointerRoot, bool wm,
                                           const std::unordered_set<xcb_window_t>& own) {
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
    const xcb_window_t top = pointer->child;
    if (top == XCB_WINDOW_NONE) return none;
    bool ours = own.count(top) != 0;
    xcb_window_t at = top;
    for (int depth = 0; !ours && depth < kLevels; ++depth) {
        pointer.reset(xcb_query_pointer_reply(c, xcb_query_pointer(c, at), nullptr));
        if (!pointer) return std::nullopt;
        at = pointer->child;
        if (at == XCB_WINDOW_NONE) break;
        ours = own.count(at) != 0;
    }
    return whoseTop(c, top, ours, wm);
}

// Where the keys go while a window has the focus: read up from it to the root's child.
std::optional<InputFocus::On> ofFocusWindow(xcb_connection_t* c, xcb_window_t focus, bool wm,
                                            const std::unordered_set<xcb_window_t>& own) {
    xcb_window_t top = focus;
    bool ours = own.count(focus) != 0;
    for (int depth = 0; !ours; ++depth) {
        if (depth == kLevels) return std::nullopt;
        XReply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, top), nullptr), &std::free);
        if (!tree) return std::nullopt;
        if (tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE) break;
        top = tree->parent;
        ours = own.count(top) != 0;
    }
    if (!ours && wm) {
        const std::optional<bool> framed = holdsOwn(c, focus, own);
        if (!framed) return std::nullopt;
        ours = *framed;
    }
    return whoseTop(c, top, ours, wm);
}

InputFocus displayInputFocus() {
    xcb_connection_t* c = x11Connection();
    if (!c) return {};
    XReply<xcb_get_input_focus_reply_t> focus(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr),
                                              &std::free);
    if (!focus) return {};
    const xcb_window_t root = rootWindow(c);
    const std::optional<bool> wm = managed(c, root);
    if (!wm) return {};
    const std::unordered_set<xcb_window_t> own = ownWindows();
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
        read = underPointer(c, root, on == XCB_INPUT_FOCUS_POINTER_ROOT, *wm, own);
        answer.pointer = true;
    } else {
        read = ofFocusWindow(c, on, *wm, own);
    }
    if (!read) return {};
    answer.on = *read;
    return answer;
}
}  // namespace

WindowRequestTrace setWindowRequestTrace(WindowRequestTrace next) { return std::exchange(requestTrace(), std::move(next)); }

InputFocusSource setInputFocusSource(InputFocusSource next) { return std::exchange(focusSource(), std::move(next)); }

InputFocus inputFocus() { return focusSource() ? focusSource()() : displayInputFocus(); }

void askForInput(QWidget& window) {
    traced(WindowRequest::Input, window);
    // Qt sends the window manager its activation request even for the window it counts active,
    // and with no window manager sets the input itself.
    window.activateWindow();
}

void stackAsModalChild(QWidget& window) {
    traced(WindowRequest::ModalChild, window);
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

}  // namespace corvanta
