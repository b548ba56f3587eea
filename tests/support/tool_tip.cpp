#include "support/tool_tip.h"

#include <QToolTip>
#include <QWidget>
#include <QWindow>
#include <QtTest/QTest>

namespace corvanta::testing {

QString toolTipOnPointer(QWidget* control, const QString& awaited) {
    QToolTip::hideText();
    // Qt takes a tip down a moment after it is told to: one still up is none the pointer brings up
    // below (a tip read before, of the text awaited now, would be taken for it).
    (void)QTest::qWaitFor([] { return !QToolTip::isVisible(); });
    // Qt brings up tool tips in the active window only (a list just chosen from may still count
    // as active with no window manager).
    QWidget* window = control->window();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window)) return "(the window never became active)";
    // As the window system tells it: from a corner of the window (where the pointer may already
    // rest) onto the control.
    QWindow* handle = window->windowHandle();
    QTest::mouseMove(handle, QPoint(0, 0));
    QTest::mouseMove(handle, handle->mapFromGlobal(control->mapToGlobal(control->rect().center())));
    (void)QTest::qWaitFor([&] { return QToolTip::isVisible() && QToolTip::text() == awaited; });
    const QString shown = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    return shown;
}

}  // namespace corvanta::testing
