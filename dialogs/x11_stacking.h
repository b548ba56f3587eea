#pragma once
// Stacking requests to an X11 window manager that Qt does not make itself.
class QWidget;

namespace corvanta {

// Asks the window manager to stack a shown window as a modal child of the window it belongs to
// (its transient parent), without Qt's modality: it takes no input from that window and is never
// the modal window that boxes are opened for. Openbox and window managers like it keep a window
// that is not modal under its owner whenever that owner is a modal window that is raised (a box
// opened over it, a click on its title bar). Nothing on other platforms, which keep a window
// above the one it belongs to.
void stackAsModalChild(QWidget& window);

}  // namespace corvanta
