#pragma once
// A window that never takes the keyboard input, under every X11 window manager.
class QWidget;

namespace corvanta {

// Has the window follow ICCCM's "no input" model: its WM_HINTS say input false (Qt writes that for
// Qt::WindowDoesNotAcceptFocus, which the window must have) and its WM_PROTOCOLS name no
// WM_TAKE_FOCUS. Qt names that protocol for every window, and a window with input false that takes
// it is one the window manager may offer the input to: Fluxbox then moves the input off the window
// the user types in to its own, and the keys are lost. Call it once the window is made (winId()),
// before it shows. Nothing on other platforms.
void takeNoInput(QWidget& window);

}  // namespace corvanta
