#include "screens/framework/pressed_button.h"

#include <QAbstractButton>
#include <QPointer>

namespace corvanta::screens {

bool closeAfterPressedButton(QWidget& window) {
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
        if (!b->isDown() || b->window() != &window) continue;
        // Connected after the button's command, so it runs once that command has returned.
        QPointer<QWidget> w(&window);
        QObject::connect(
            b, &QAbstractButton::clicked, &window, [w] { if (w) w->close(); }, Qt::SingleShotConnection);
        return true;
    }
    return false;
}

}  // namespace corvanta::screens
