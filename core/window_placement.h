#pragma once
// Where the program's windows stand: every top-level window shows wholly inside the available
// screen, frame included. A window the code has not placed opens centred on its owner; any window
// that would stand out of the screen is moved in, and one larger than the screen is made smaller,
// down to its least size. One application-wide filter does it as each window shows.
#include <QMargins>
#include <QRect>

class QWidget;

namespace corvanta {

// The available area of the screen `near` stands on (the primary screen without one).
QRect availableScreenArea(const QWidget* near);
// The frame the window system puts around the window: its own once known, else that of another
// shown window (one window manager frames them all), else none.
QMargins windowFrameMargins(const QWidget& window);
// The window's frame rectangle, by those margins.
QRect windowFrame(const QWidget& window);
// `frame` moved (never resized) the least way that puts it inside `area`; one larger than the area
// keeps its top left corner at the area's.
QRect movedInside(QRect frame, const QRect& area);
// Resizes and moves the window so that its frame is `frame` (the size held to its least size).
void setWindowFrame(QWidget& window, const QRect& frame);
// The window a window opens for: its parent's window, else the modal or active window.
QWidget* windowOwner(const QWidget& window);
// Places a window that is about to show, as above.
void placeOnScreen(QWidget& window);

// Installs the filter that places every top-level window as it shows; once per application.
void installWindowPlacement();

}  // namespace corvanta
