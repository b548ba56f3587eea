#include "dialogs/window_decorations.h"

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <QGuiApplication>
#include <QWidget>

namespace corvanta {

namespace {

// The Motif window manager hints (flags, functions, decorations, input mode, status).
constexpr uint32_t kMwmHintsFunctions = 1u << 0, kMwmHintsDecorations = 1u << 1;
constexpr uint32_t kMwmFuncMove = 1u << 2;
constexpr uint32_t kMwmDecorBorder = 1u << 1, kMwmDecorTitle = 1u << 3;

xcb_atom_t internedAtom(xcb_connection_t* c, const char* name) {
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr);
    const xcb_atom_t a = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return a;
}

}  // namespace

void decorateWithTitleOnly(QWidget& window) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection()) return;
    xcb_connection_t* c = x11->connection();
    const xcb_atom_t hints = internedAtom(c, "_MOTIF_WM_HINTS");
    if (hints == XCB_ATOM_NONE) return;
    const std::array<uint32_t, 5> value = {kMwmHintsFunctions | kMwmHintsDecorations, kMwmFuncMove,
                                           kMwmDecorBorder | kMwmDecorTitle, 0, 0};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()), hints, hints, 32,
                        static_cast<uint32_t>(value.size()), value.data());
    xcb_flush(c);
}

}  // namespace corvanta
