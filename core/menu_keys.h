#pragma once
// The shortcuts of a window's menus come before the editing keys of the box that has the focus: a
// line edit takes Ctrl+E (end of line), Ctrl+K (delete to the end) and others for itself, while a
// screen's File menu says "Close Ctrl+E" and "Check/Save Ctrl+K".
class QWidget;

namespace corvanta {

// From now on, a key that is the shortcut of an enabled action of `window` (its menus included)
// triggers that action whichever of the window's widgets has the focus.
void letMenuKeysWin(QWidget* window);

}  // namespace corvanta
