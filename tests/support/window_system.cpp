#include "support/window_system.h"

#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

namespace corvanta::testing {

void reportWindowPlace(QWindow& window, const QRect& client) {
    QWindowSystemInterface::handleGeometryChange<QWindowSystemInterface::SynchronousDelivery>(&window, client);
}

}  // namespace corvanta::testing
