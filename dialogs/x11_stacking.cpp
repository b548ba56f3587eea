#include "dialogs/x11_stacking.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

#include <QGuiApplication>
#include <QWidget>

namespace corvanta {

namespace {
xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(xcb_intern_atom_reply(c, cookie, nullptr),
                                                                         &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

WindowRequestTrace& requestTrace() {
    static WindowRequestTrace installed;
    return installed;
}

void traced(WindowRequest request, const QWidget& window) {
    if (requestTrace()) requestTrace()(request, window);
}
}  // namespace

WindowRequestTrace setWindowRequestTrace(WindowRequestTrace next) { return std::exchange(requestTrace(), std::move(next)); }

void askForInput(QWidget& window) {
    traced(WindowRequest::Input, window);
    // Qt sends the window manager its activation request even for the window it counts active.
    window.activateWindow();
}

void stackAsModalChild(QWidget& window) {
    traced(WindowRequest::ModalChild, window);
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection() || !window.isVisible()) return;
    xcb_connection_t* c = x11->connection();
    const auto id = static_cast<xcb_window_t>(window.winId());
    std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
        xcb_query_tree_reply(c, xcb_query_tree(c, id), nullptr), &std::free);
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
