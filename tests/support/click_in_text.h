#pragma once
// A click on a line edit as a user makes it: at a point of its text, so that the press puts the
// caret between two of its characters.
#include <QLineEdit>
#include <QPoint>
#include <QWindow>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace corvanta::testing {

// The point of the box, halfway down, where a press puts the caret before character `position`;
// a null point where no point of the box does.
inline QPoint pointBefore(QLineEdit& box, int position) {
    for (int x = 0; x < box.width(); ++x) {
        const QPoint at(x, box.height() / 2);
        if (box.cursorPositionAt(at) == position) return at;
    }
    return {};
}

// A left click before character `position` of the box's text.
inline void clickBefore(QLineEdit& box, int position) {
    const QPoint at = pointBefore(box, position);
    ASSERT_FALSE(at.isNull()) << "no point of " << box.objectName().toStdString() << " before character " << position;
    QTest::mouseClick(&box, Qt::LeftButton, {}, at);
}

// A left double click on character `position` of the box's text, as the window system gives it:
// two presses and releases at one point and time, of which Qt makes the second a double click.
inline void doubleClickOn(QLineEdit& box, int position) {
    const QPoint at = pointBefore(box, position);
    ASSERT_FALSE(at.isNull()) << "no point of " << box.objectName().toStdString() << " before character " << position;
    QWindow* window = box.window()->windowHandle();
    ASSERT_NE(window, nullptr);
    QTest::mouseDClick(window, Qt::LeftButton, {}, window->mapFromGlobal(box.mapToGlobal(at + QPoint(1, 0))));
}

}  // namespace corvanta::testing
