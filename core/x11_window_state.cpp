/*
 * Asks the display for the list of state atoms on a window and turns it into Qt's window state
 * flags. Each call reads the property anew, while the atoms are looked up once.
 */
#include "core/x11_window_state.h"

#include <algorithm>

#include <QWindow>

#include "core/x11_connection.h"

namespace corvanta {

std::optional<Qt::WindowStates> x11WindowState(const QWindow& window) {
    xcb_connection_t* c = x11Connection();
    if (!c || !window.handle()) return std::nullopt;
    // One display for the application's life: its atoms stay.
    static const xcb_atom_t state = atom(c, "_NET_WM_STATE");
    static const xcb_atom_t vertically = atom(c, "_NET_WM_STATE_MAXIMIZED_VERT");
    static const xcb_atom_t horizontally = atom(c, "_NET_WM_STATE_MAXIMIZED_HORZ");
    static const xcb_atom_t fullScreen = atom(c, "_NET_WM_STATE_FULLSCREEN");
    static const xcb_atom_t hidden = atom(c, "_NET_WM_STATE_HIDDEN");
    if (state == XCB_ATOM_NONE) return std::nullopt;
    constexpr uint32_t kLongs = 64;  // far more states than any window manager writes
    XReply<xcb_get_property_reply_t> told(
        xcb_get_property_reply(c, xcb_get_property(c, 0, static_cast<xcb_window_t>(window.winId()), state,
                                                   XCB_ATOM_ATOM, 0, kLongs),
                               nullptr),
        &std::free);
    if (!told) return std::nullopt;
    Qt::WindowStates states;
    // A property nobody wrote still gets a reply, with another type: that is an answer of no
    // state, unlike the missing reply above.
    if (told->type != XCB_ATOM_ATOM || told->format != 32) return states;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(told.get()));
    const auto* end = atoms + xcb_get_property_value_length(told.get()) / 4;
    // An atom that could not be looked up is none, and must not match an entry in the list.
    const auto holds = [&](xcb_atom_t a) { return a != XCB_ATOM_NONE && std::find(atoms, end, a) != end; };
    // Both directions are needed: a window stretched only vertically is not reported as maximized.
    if (holds(vertically) && holds(horizontally)) states |= Qt::WindowMaximized;
    if (holds(fullScreen)) states |= Qt::WindowFullScreen;
    if (holds(hidden)) states |= Qt::WindowMinimized;
    return states;
}

}  // namespace corvanta
