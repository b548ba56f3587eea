/*
 * Takes one protocol out of the list a window offers its window manager: reads the list back from
 * the display, copies every atom but one, and writes the result over the old list.
 */
#include "core/x11_no_input.h"

#include <vector>

#include <QWidget>

#include "core/x11_connection.h"

namespace corvanta {

void takeNoInput(QWidget& window) {
    xcb_connection_t* c = x11Connection();
    if (!c) return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    static const xcb_atom_t protocols = atom(c, "WM_PROTOCOLS");
    static const xcb_atom_t takeFocus = atom(c, "WM_TAKE_FOCUS");
    if (protocols == XCB_ATOM_NONE || takeFocus == XCB_ATOM_NONE) return;
    constexpr uint32_t kLongs = 32;  // far more protocols than Qt names
    XReply<xcb_get_property_reply_t> named(
        xcb_get_property_reply(c, xcb_get_property(c, 0, id, protocols, XCB_ATOM_ATOM, 0, kLongs), nullptr), &std::free);
    if (!named || named->type != XCB_ATOM_ATOM || named->format != 32) return;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(named.get()));
    std::vector<xcb_atom_t> kept;
    for (int i = 0, n = xcb_get_property_value_length(named.get()) / 4; i < n; ++i)
        if (atoms[i] != takeFocus) kept.push_back(atoms[i]);
    // Replace mode drops the old list, so the other protocols stay named only because the loop
    // copied them.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, protocols, XCB_ATOM_ATOM, 32, static_cast<uint32_t>(kept.size()),
                        kept.data());
    // xcb queues requests, and no reply is awaited after this one: the flush sends the change now.
    xcb_flush(c);
}

}  // namespace corvanta
