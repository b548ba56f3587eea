#pragma once
// What a window manager tells the program about its windows, told by a test in its place.
#include <QRect>

class QWindow;

namespace corvanta::testing {

// The window system reports that it put the window's client area at `client` (a spontaneous move
// or resize, as after a window manager's ConfigureNotify), delivered at once.
void reportWindowPlace(QWindow& window, const QRect& client);

}  // namespace corvanta::testing
