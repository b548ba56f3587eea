#pragma once
// Which window of the program asks for the keyboard input where the window system does not give
// it one: the window a wait belonged to, when the wait ends; and, with no window manager, a window
// that opens, or the one left when another closes (the input falls to the root window, and the
// keys go to whatever window is under the pointer), exactly when the keys were going to one of the
// program's windows and still are as it asks. None asks while the user is in another program, nor
// while the keys go to another program's window under the pointer.
class QWidget;

namespace corvanta {

// The window a wait belonged to, at the wait's end, and the main window where a command ends by
// giving it the focus: it asks for the input when Qt calls it active (a window manager may have
// left the input with the wait window, which takes none), or when Qt calls no window of the
// program active and the window system's input is on none of the other programs' windows (on no
// window, on the window manager's own, or on one of the program's windows or their frames). It
// never asks while the input is on another program's window (told by the X client that made the
// window, also inside a frame the window manager made), nor while Qt calls another window of
// the program active (the help the user went to during the wait). With no window manager, where
// X sends the keys to it under the pointer, it asks for none and is counted active. Where the
// window system's input cannot be read (not X11), Qt's active window alone tells.
void takeBackInput(QWidget& window);

// Installs the filter that, with no window manager, keeps the keys where the user types, by the
// table of rules in window_input.cpp: the program's first window takes the input; later a window
// that opens, or the one left when another closes, asks for it where the keys were going to one of
// the program's windows and, as it asks, the user has not moved them to another program (the
// program was busy after the show), unless X already sends it the keys (it holds the input, or is
// under the pointer); a modal window that opens while they went elsewhere, or whose keys the user
// moved before the program's next turn, leaves them there. While the input
// is on the root or the pointer's root, the window of the program under the pointer, to which X
// sends the keys, is the one Qt counts active; while another program's window holds the input,
// none is. Under a window manager, which gives the input itself, a modal window that opens while
// another program's window holds the keys asks it to activate nothing (Qt would, as it maps the
// window): the window manager's policy for a new window decides. Once per application.
void installInputWithoutWindowManager();

}  // namespace corvanta
