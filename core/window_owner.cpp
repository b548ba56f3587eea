#include "core/window_owner.h"

#include <QApplication>
#include <QMainWindow>

namespace corvanta {

QWidget* programMainWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(w) && w->isVisible()) return w;
    return nullptr;
}

QWidget* boxOwner() {
    // A window that takes no focus (the wait window) is never the one the user is in, even where
    // the platform activates it when it shows.
    QWidget* active = QApplication::activeWindow();
    if (active && !active->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus)) return active;
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return programMainWindow();
}

}  // namespace corvanta
