#pragma once
// The frame an X11 window manager tells it puts around a window (_NET_FRAME_EXTENTS).
#include <functional>
#include <optional>

#include <QMargins>

class QWindow;

namespace corvanta {

// The window manager's own word on the window's frame: its extents once it has told them; none
// while it frames the window and has not yet told them. Where it tells them as no frame is told
// (another type or format, fewer than four sides), tells a side that no frame has (below none,
// or larger than a quarter of the window's screen) or tells four zeros (the word for no frame, and
// what another client may write over a real one), and where the window manager that named them
// ended (its check window, _NET_SUPPORTING_WM_CHECK, is gone, its names left on the root): the
// frame the window tree shows, those extents being no one's word (for a frame told so, measured
// once for what was told, where it could be a frame). Empty where no window manager ever named
// frame extents on the root, or this is no X11 display: the platform's own measure holds there.
std::optional<QMargins> x11FrameExtents(const QWindow& window);

// Calls `told` with the program's window whose frame extents the window manager tells anew (it
// wrote the window's _NET_FRAME_EXTENTS), as the program hears of it, before Qt handles it.
// Nothing on other platforms. A later call replaces `told`.
void onFrameExtentsTold(std::function<void(QWindow&)> told);

}  // namespace corvanta
