#pragma once
// The frame an X11 window manager tells it puts around a window (_NET_FRAME_EXTENTS).
#include <optional>

#include <QMargins>

class QWindow;

namespace corvanta {

// The window manager's own word on the window's frame: its extents once it has told them, none
// while it frames the window and has not yet told them. Empty where the window manager tells no
// frame extents (it names none among what it supports), or this is no X11 display.
std::optional<QMargins> x11FrameExtents(const QWindow& window);

}  // namespace corvanta
