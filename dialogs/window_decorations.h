#pragma once
// What a window manager draws around a dialog that shows only its title and a fixed border: no
// window menu, no minimise, maximise or close box, no resize handles.
class QWidget;

namespace corvanta {

// Tells the X11 window manager, through the Motif hints it reads, that the shown-to-be window has a
// title and a border and may only be moved. Qt's own hints for such a window leave the decorations
// unset, and window managers then draw all of them. Call it when the window is about to show, after
// its flags are set (a change of flags writes Qt's hints again). Nothing on other platforms.
void decorateWithTitleOnly(QWidget& window);

}  // namespace corvanta
