#pragma once
// The state an X11 window manager holds a window in (_NET_WM_STATE), as the display holds it now.
#include <optional>

#include <Qt>

class QWindow;

namespace corvanta {

// Maximized (both ways), full screen or minimized (hidden), as the window manager last wrote the
// window's state; none of them where it wrote none. Qt hears of a new state only after the size
// the window manager gave with it: read so, a window the window manager maximized as it mapped
// it is known maximized as the program hears of its size. Empty where this is no X11 display, the
// window is not made yet, or the display does not answer.
std::optional<Qt::WindowStates> x11WindowState(const QWindow& window);

}  // namespace corvanta
