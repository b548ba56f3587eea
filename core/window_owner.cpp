/*
 * Picks the window a new box belongs to by trying the active window, then the modal one, then a
 * visible QMainWindow, so the result is null only when all three are missing.
 */
#include "core/window_owner.h"

#include <QApplication>
#include <QMainWindow>

namespace corvanta {

QWidget* programMainWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(w) && w->isVisible()) return w;
    return nullptr;
}

QWidget* activeProgramWindow() {
    QWidget* active = QApplication::activeWindow();
    return active && !active->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus) ? active : nullptr;
}

QWidget* boxOwner() {
    if (QWidget* active = activeProgramWindow()) return active;
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return programMainWindow();
}

}  // namespace corvanta
