#pragma once
// Where the program's windows stand: every top-level window shows wholly inside the available
// screen, frame included. A window the code has not placed opens centred on its owner (or on its
// owner's screen, when it asks for that), on the owner's screen; a window its code or the user
// placed stays on the screen under its frame. Any window that would stand out of its screen is
// moved in, and one larger than the screen is made smaller, down to its least size. One
// application-wide filter does it as each window shows, again whenever its code makes a shown
// window larger (it moves left or up as far as it must), and for every window shown when a screen
// goes away (a monitor unplugged).
#include <functional>

#include <QMargins>
#include <QRect>

class QWidget;
class QWindow;

namespace corvanta {

// The available area of the screen `near` stands on: the screen under the centre of its frame,
// else the one Qt gives it, else the primary screen.
QRect availableScreenArea(const QWidget* near);
// The frame the window system puts around the window: its own once known (where the window
// manager tells its frames, as it tells it), else that of another shown window (one window manager
// frames them all), else none.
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
// Makes the window open centred on its screen (the screen of its owner) in place of on its owner;
// called once, before it shows.
void centreOnScreen(QWidget& window);

// Installs the filter that places every top-level window as it shows; once per application.
void installWindowPlacement();

// The frame margins the window system gives a window: none until a window manager has framed it.
// A test stands in for a window manager that frames windows after they show (the offscreen
// platform frames them as they are made); empty: the platform's own.
using FrameMarginsSource = std::function<QMargins(const QWindow&)>;
void setFrameMarginsSource(FrameMarginsSource source);

}  // namespace corvanta
