#pragma once
// The program's X11 display (xcb), the replies it gives, freed as xcb asks, and the atoms that name
// its properties. Only for code that talks to an X11 window manager itself.
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include <QGuiApplication>

namespace corvanta {

template <typename Reply>
using XReply = std::unique_ptr<Reply, decltype(&std::free)>;

// None where the display is no X11 one.
inline xcb_connection_t* x11Connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

inline xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name);
    XReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(c, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The window the window manager made to show that it runs (_NET_SUPPORTING_WM_CHECK on the root):
// none where the root names none; empty when the display does not answer.
inline std::optional<xcb_window_t> windowManagerCheck(xcb_connection_t* c, xcb_window_t root) {
    const xcb_atom_t check = atom(c, "_NET_SUPPORTING_WM_CHECK");
    if (check == XCB_ATOM_NONE) return XCB_WINDOW_NONE;
    XReply<xcb_get_property_reply_t> property(
        xcb_get_property_reply(c, xcb_get_property(c, 0, root, check, XCB_ATOM_WINDOW, 0, 1), nullptr), &std::free);
    if (!property) return std::nullopt;
    if (property->type != XCB_ATOM_WINDOW || property->format != 32 || xcb_get_property_value_length(property.get()) < 4)
        return XCB_WINDOW_NONE;
    return *static_cast<const xcb_window_t*>(xcb_get_property_value(property.get()));
}

}  // namespace corvanta
