#include "core/x11_frame_extents.h"

#include <algorithm>
#include <cstdint>

#include <QAbstractNativeEventFilter>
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
    const xcb_get_property_cookie_t namesAsked = askProperty(c, root, supported, 4096);
    const xcb_get_property_cookie_t toldAsked = askProperty(c, static_cast<xcb_window_t>(window.winId()), extents, 4);
    const auto names = reply(c, namesAsked);
    const auto told = reply(c, toldAsked);
    if (!names || names->type != XCB_ATOM_ATOM || names->format != 32) return std::nullopt;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(names.get()));
    const int count = xcb_get_property_value_length(names.get()) / 4;
    if (std::find(atoms, atoms + count, extents) == atoms + count) return std::nullopt;
    if (!windowManagerLives(c, root)) return std::nullopt;
    if (!told || told->type != XCB_ATOM_CARDINAL || told->format != 32 || xcb_get_property_value_length(told.get()) < 16)
        return QMargins();
    // Left, right, top, bottom. A side that no frame has (one below none, read as the 32-bit
    // figure X carries, or wider than a quarter of the screen) is no word on a frame: the window
    // would be placed and sized by it off the screen.
    const auto* side = static_cast<const int32_t*>(xcb_get_property_value(told.get()));
    const QScreen* screen = window.screen();
    const QSize size = screen ? screen->geometry().size() : QSize();
    const auto fits = [](int32_t s, int whole) { return s >= 0 && (whole <= 0 || s <= whole / 4); };
    if (!fits(side[0], size.width()) || !fits(side[1], size.width()) || !fits(side[2], size.height()) ||
        !fits(side[3], size.height()))
        return std::nullopt;
    return QMargins(side[0], side[2], side[1], side[3]);
}

}  // namespace corvanta
