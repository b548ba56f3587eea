#pragma once
// The window that a box or dialog opened now belongs to. The window manager keeps a window above
// the one it belongs to and gives it the input, so that a box opened during a long operation
// stands above the wait window (which belongs to the main window) and is answered there.
class QWidget;

namespace corvanta {

// The program's main window while it is shown, else null (before the logon opens it).
QWidget* programMainWindow();

// The window Qt calls active, unless it is one that takes no focus (the wait window, which the
// offscreen platform activates as it shows): never the window the user is in.
QWidget* activeProgramWindow();

// The owner of a box or dialog opened now: the active window, else the modal dialog the user is
// in, else the main window (the program is not the active one, or the window that was active
// has just closed). Never a window that takes no focus, such as the wait window.
QWidget* boxOwner();

}  // namespace corvanta
