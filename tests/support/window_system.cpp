#include "support/window_system.h"

#include <algorithm>

#include <QEvent>
#include <QRegion>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

namespace corvanta::testing {

std::string text(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

std::string text(const QMargins& m) {
    return std::to_string(m.left()) + " " + std::to_string(m.top()) + " " + std::to_string(m.right()) + " " +
           std::to_string(m.bottom());
}

void reportWindowPlace(QWindow& window, const QRect& client) {
    QWindowSystemInterface::handleGeometryChange<QWindowSystemInterface::SynchronousDelivery>(&window, client);
}

void queueWindowPlace(QWindow& window, const QRect& client) {
    QWindowSystemInterface::handleGeometryChange(&window, client);
}

void reportWindowExposed(QWindow& window) {
    QWindowSystemInterface::handleExposeEvent<QWindowSystemInterface::SynchronousDelivery>(
        &window, QRegion(QRect(QPoint(), window.size())));
}

void leaveNoWindowActive() {
    QWindowSystemInterface::flushWindowSystemEvents();
    QWindowSystemInterface::handleWindowActivated<QWindowSystemInterface::SynchronousDelivery>(nullptr);
}

void queueNoWindowActive() { QWindowSystemInterface::handleWindowActivated(nullptr, Qt::ActiveWindowFocusReason); }

// The source reads focus_ through `this` at each call, so set() tells without installing anew.
// focus_ is declared before previous_, so it holds its value before the source can be asked.
InputFocusStandIn::InputFocusStandIn(InputFocus focus)
    : focus_(focus), previous_(setInputFocusSource([this] { return focus_; })) {}

InputFocusStandIn::~InputFocusStandIn() { setInputFocusSource(std::move(previous_)); }

GeometryRequests::GeometryRequests(QWidget& window) : window_(window) { window.installEventFilter(this); }

GeometryRequests::~GeometryRequests() { window_.removeEventFilter(this); }

bool GeometryRequests::eventFilter(QObject*, QEvent* event) {
    // Names the whole geometry, whichever part changed: a window at 10,20 resized to 300x200 adds
    // " resized to 10,20 300x200".
    if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && !event->spontaneous())
        seen += std::string(event->type() == QEvent::Move ? " moved to " : " resized to ") + text(window_.geometry());
    return false;
}

WindowRequests::WindowRequests()
    : previous_(setWindowRequestTrace(
          [this](WindowRequest request, const QWidget& window) { seen.emplace_back(request, &window); })) {}

WindowRequests::~WindowRequests() { setWindowRequestTrace(std::move(previous_)); }

int WindowRequests::count(WindowRequest request, const QWidget* window) const {
    return static_cast<int>(std::count(seen.begin(), seen.end(), std::make_pair(request, window)));
}

int WindowRequests::count(WindowRequest request) const {
    return static_cast<int>(
        std::count_if(seen.begin(), seen.end(), [request](const auto& r) { return r.first == request; }));
}

}  // namespace corvanta::testing
