#include "core/x11_frame_extents.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QHash>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWindow>

#include "core/x11_connection.h"

namespace corvanta {

namespace {

xcb_get_property_cookie_t askProperty(xcb_connection_t* c, xcb_window_t window, xcb_atom_t name, uint32_t longs) {
    return xcb_get_property(c, 0, window, name, XCB_ATOM_ANY, 0, longs);
}

XReply<xcb_get_property_reply_t> reply(xcb_connection_t* c, xcb_get_property_cookie_t cookie) {
    return {xcb_get_property_reply(c, cookie, nullptr), &std::free};
}

// Whether the window the root names as the window manager's check window still lives: a window
// manager that ended leaves the root's properties behind, and its check window goes with it.
bool windowManagerLives(xcb_connection_t* c, xcb_window_t root) {
    const std::optional<xcb_window_t> check = windowManagerCheck(c, root);
    if (!check || *check == XCB_WINDOW_NONE) return false;
    XReply<xcb_get_window_attributes_reply_t> alive(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, *check), nullptr), &std::free);
    return alive != nullptr;
}

// The frame around `window` as the window tree shows it: the root's child it lies in (a window
// manager's frame; the window itself where none framed it) around it. None where the display does
// not answer.
QMargins treeFrame(xcb_connection_t* c, xcb_window_t window) {
    constexpr int kLevels = 64;  // a broken answer cannot loop
    xcb_window_t top = window;
    for (int depth = 0; depth < kLevels; ++depth) {
        XReply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, top), nullptr), &std::free);
        if (!tree) return {};
        if (tree->parent == XCB_WINDOW_NONE || tree->parent == tree->root) break;
        top = tree->parent;
    }
    if (top == window) return {};
    const xcb_get_geometry_cookie_t innerAsked = xcb_get_geometry(c, window);
    const xcb_get_geometry_cookie_t outerAsked = xcb_get_geometry(c, top);
    const xcb_translate_coordinates_cookie_t offsetAsked = xcb_translate_coordinates(c, window, top, 0, 0);
    XReply<xcb_get_geometry_reply_t> inner(xcb_get_geometry_reply(c, innerAsked, nullptr), &std::free);
    XReply<xcb_get_geometry_reply_t> outer(xcb_get_geometry_reply(c, outerAsked, nullptr), &std::free);
    XReply<xcb_translate_coordinates_reply_t> offset(xcb_translate_coordinates_reply(c, offsetAsked, nullptr), &std::free);
    if (!inner || !outer || !offset) return {};
    // The frame's border lies outside its own geometry.
    const int border = outer->border_width;
    return QMargins(offset->dst_x + border, offset->dst_y + border, outer->width + border - offset->dst_x - inner->width,
                    outer->height + border - offset->dst_y - inner->height);
}

// Hears the window manager write the frame extents of one of the program's windows.
class ExtentsHeard : public QObject, public QAbstractNativeEventFilter {
public:
    ExtentsHeard(QObject* parent, xcb_atom_t extents) : QObject(parent), extents_(extents) {}
    std::function<void(QWindow&)> told;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t" || !told) return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
        const auto* property = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if (property->atom != extents_) return false;
        for (QWindow* w : QGuiApplication::allWindows())
            if (w->handle() && static_cast<xcb_window_t>(w->winId()) == property->window) told(*w);
        return false;
    }

private:
    xcb_atom_t extents_;
};

}  // namespace

void onFrameExtentsTold(std::function<void(QWindow&)> told) {
    xcb_connection_t* c = x11Connection();
    if (!qApp || !c) return;
    static QPointer<ExtentsHeard> heard;
    if (!heard) {
        const xcb_atom_t extents = atom(c, "_NET_FRAME_EXTENTS");
        if (extents == XCB_ATOM_NONE) return;
        heard = new ExtentsHeard(qApp, extents);
        qApp->installNativeEventFilter(heard);
    }
    heard->told = std::move(told);
}

std::optional<QMargins> x11FrameExtents(const QWindow& window) {
    xcb_connection_t* c = x11Connection();
    if (!c || !window.handle()) return std::nullopt;
    // One display for the application's life: its atoms stay.
    static const xcb_atom_t supported = atom(c, "_NET_SUPPORTED");
    static const xcb_atom_t extents = atom(c, "_NET_FRAME_EXTENTS");
    if (supported == XCB_ATOM_NONE || extents == XCB_ATOM_NONE) return std::nullopt;
    // Read each time: a window manager may start or end while the program runs. Both asked at once.
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_window_t id = static_cast<xcb_window_t>(window.winId());
    const xcb_get_property_cookie_t namesAsked = askProperty(c, root, supported, 4096);
    const xcb_get_property_cookie_t toldAsked = askProperty(c, id, extents, 4);
    const auto names = reply(c, namesAsked);
    const auto told = reply(c, toldAsked);
    if (!names || names->type != XCB_ATOM_ATOM || names->format != 32) return std::nullopt;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(names.get()));
    const int count = xcb_get_property_value_length(names.get()) / 4;
    if (std::find(atoms, atoms + count, extents) == atoms + count) return std::nullopt;
    // Qt reads the extents left on a window too, wherever the root names them: after the window
    // manager that wrote them ended, the frame is the one the window tree shows.
    if (!windowManagerLives(c, root)) return treeFrame(c, id);
    // Not told yet: the window manager is framing the window.
    if (!told || told->type == XCB_ATOM_NONE) return QMargins();
    // A side that no frame has: below none (read as the 32-bit figure X carries), or wider than a
    // quarter of the screen.
    const QScreen* screen = window.screen();
    const QSize size = screen ? screen->geometry().size() : QSize();
    const auto fits = [&](const QMargins& m) {
        const auto side = [](int s, int whole) { return s >= 0 && (whole <= 0 || s <= whole / 4); };
        return side(m.left(), size.width()) && side(m.right(), size.width()) && side(m.top(), size.height()) &&
               side(m.bottom(), size.height());
    };
    // Told as no frame is told (another type or format, fewer than four sides, a side no frame
    // has): no word on the frame, which Qt's own measure would take as told, and the window would
    // be placed and sized by it off the screen. The window is framed all the same: its frame is
    // the one the window tree shows, as after a window manager ended. It is measured once for what
    // was told, where it could be a frame: measured while the window manager resizes the window,
    // the frame and the window in it may stand at sizes that do not belong together.
    static QHash<xcb_window_t, std::pair<QByteArray, QMargins>> measured;
    const auto fromTree = [&] {
        const QByteArray what = QByteArray::number(told->type) + ' ' + QByteArray::number(told->format) + ' ' +
                                QByteArray(static_cast<const char*>(xcb_get_property_value(told.get())),
                                           xcb_get_property_value_length(told.get()));
        if (const auto it = measured.constFind(id); it != measured.cend() && it->first == what) return it->second;
        const QMargins frame = treeFrame(c, id);
        if (!fits(frame)) return QMargins();
        measured.insert(id, {what, frame});
        return frame;
    };
    if (told->type != XCB_ATOM_CARDINAL || told->format != 32 || xcb_get_property_value_length(told.get()) < 16)
        return fromTree();
    // Left, right, top, bottom.
    const auto* side = static_cast<const int32_t*>(xcb_get_property_value(told.get()));
    const QMargins frame(side[0], side[2], side[1], side[3]);
    // Four zeros are the word for a window with no frame, and what another client (a pager, a
    // tool) may write over a real frame: the window tree tells which.
    if (frame.isNull() || !fits(frame)) return fromTree();
    measured.remove(id);
    return frame;
}

}  // namespace corvanta
