#include "core/x11_frame_extents.h"

#include <algorithm>

#include <QWindow>

#include "core/x11_connection.h"

namespace corvanta {

namespace {

XReply<xcb_get_property_reply_t> property(xcb_connection_t* c, xcb_window_t window, xcb_atom_t name,
                                          uint32_t longs) {
    return {xcb_get_property_reply(c, xcb_get_property(c, 0, window, name, XCB_ATOM_ANY, 0, longs), nullptr),
            &std::free};
}

}  // namespace

std::optional<QMargins> x11FrameExtents(const QWindow& window) {
    xcb_connection_t* c = x11Connection();
    if (!c || !window.handle()) return std::nullopt;
    // One display for the application's life: its atoms stay.
    static const xcb_atom_t supported = atom(c, "_NET_SUPPORTED");
    static const xcb_atom_t extents = atom(c, "_NET_FRAME_EXTENTS");
    if (supported == XCB_ATOM_NONE || extents == XCB_ATOM_NONE) return std::nullopt;
    // Read each time: a window manager may start or end while the program runs.
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const auto names = property(c, root, supported, 4096);
    if (!names || names->type != XCB_ATOM_ATOM || names->format != 32) return std::nullopt;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(names.get()));
    const int count = xcb_get_property_value_length(names.get()) / 4;
    if (std::find(atoms, atoms + count, extents) == atoms + count) return std::nullopt;
    const auto told = property(c, static_cast<xcb_window_t>(window.winId()), extents, 4);
    if (!told || told->type != XCB_ATOM_CARDINAL || told->format != 32 || xcb_get_property_value_length(told.get()) < 16)
        return QMargins();
    const auto* side = static_cast<const uint32_t*>(xcb_get_property_value(told.get()));  // left, right, top, bottom
    return QMargins(static_cast<int>(side[0]), static_cast<int>(side[2]), static_cast<int>(side[1]),
                    static_cast<int>(side[3]));
}

}  // namespace corvanta
