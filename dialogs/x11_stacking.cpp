#include "dialogs/x11_stacking.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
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

// The window's ancestor that is a child of the root (itself when it is one): the window a window
// manager's frame holds, or the frame. None when the display does not answer.
xcb_window_t topOf(xcb_connection_t* c, xcb_window_t window, xcb_window_t* root = nullptr) {
    // A few levels deep at most; the bound keeps a broken answer from looping.
    for (int depth = 0; depth < 64; ++depth) {
        XReply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr), &std::free);
        if (!tree) return XCB_WINDOW_NONE;
        if (root) *root = tree->root;
        if (window == tree->root) return XCB_WINDOW_NONE;
        if (tree->parent == tree->root) return window;
        window = tree->parent;
    }
    return XCB_WINDOW_NONE;
}

// The program's own windows the display has made.
std::vector<xcb_window_t> ownWindows() {
    std::vector<xcb_window_t> ids;
    for (QWindow* w : QGuiApplication::allWindows())
        if (w->handle() && w->isTopLevel()) ids.push_back(static_cast<xcb_window_t>(w->winId()));
    return ids;
}

// The root window of the program's windows, else of the display's first screen.
xcb_window_t rootWindow(xcb_connection_t* c, const std::vector<xcb_window_t>& own) {
    xcb_window_t root = XCB_WINDOW_NONE;
    if (!own.empty()) topOf(c, own.front(), &root);
    if (root == XCB_WINDOW_NONE) {
        const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
        if (screens.rem) root = screens.data->root;
    }
    return root;
}

// Whether a window manager runs: it alone takes the requests to map and move the root's children.
std::optional<bool> managed(xcb_connection_t* c, xcb_window_t root) {
    if (root == XCB_WINDOW_NONE) return std::nullopt;
    XReply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, root), nullptr), &std::free);
    if (!attributes) return std::nullopt;
    return (attributes->all_event_masks & XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT) != 0;
}

InputFocus displayInputFocus() {
    xcb_connection_t* c = x11Connection();
    if (!c) return {};
    XReply<xcb_get_input_focus_reply_t> focus(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr),
                                              &std::free);
    if (!focus) return {};
    const std::vector<xcb_window_t> own = ownWindows();
    const xcb_window_t root = rootWindow(c, own);
    const std::optional<bool> wm = managed(c, root);
    if (!wm) return {};
    InputFocus answer;
    answer.windowManager = *wm;
    const xcb_window_t on = focus->focus;
    // No window, the pointer's root or the root itself: where the input falls when its window goes.
    if (on == XCB_WINDOW_NONE || on == XCB_INPUT_FOCUS_POINTER_ROOT || on == root) {
        answer.on = *wm ? InputFocus::On::WindowManager : InputFocus::On::NoWindow;
        return answer;
    }
    const xcb_window_t top = topOf(c, on);
    if (top == XCB_WINDOW_NONE) return {};
    for (xcb_window_t id : own) {
        if (topOf(c, id) == top) {
            answer.on = InputFocus::On::ThisProgram;
            return answer;
        }
    }
    // A window no window manager frames, while one runs: the window manager's own (Openbox and
    // Mutter keep the input on such a window when they give it to no window), not a program's
    // window the user went to.
    XReply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, top), nullptr), &std::free);
    if (!attributes) return {};
    answer.on = attributes->override_redirect && *wm ? InputFocus::On::WindowManager : InputFocus::On::OtherProgram;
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
