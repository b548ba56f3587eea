/*
 * Takes a window down to its minimum size, compares its push buttons with the window's rectangle
 * there and restores the former size, letting events run after each resize so that the layout has
 * settled.
 */
#include "support/least_size.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QLayout>
#include <QPushButton>

namespace corvanta::testing {

std::vector<std::string> buttonsCutAtLeastSize(QWidget& window) {
    if (window.minimumSize() == window.maximumSize()) return {};  // a window of fixed size
    const QSize before = window.size();
    if (window.layout()) window.layout()->activate();
    window.resize(1, 1);  // held at the window's minimum size
    QApplication::processEvents();
    std::vector<std::string> cut;
    for (QPushButton* b : window.findChildren<QPushButton*>()) {
        // findChildren also reaches into dialogs that are children of this window; their buttons
        // have another window() and are left out.
        if (!b->isVisibleTo(&window) || b->window() != &window) continue;
        bool scrolls = false;
        for (QWidget* p = b->parentWidget(); p && p != &window; p = p->parentWidget())
            if (auto* area = qobject_cast<QAbstractScrollArea*>(p); area && area->viewport()->isAncestorOf(b)) scrolls = true;
        if (scrolls) continue;
        // For example, a button at x 250 that is 60 wide ends at 309, past the last column, 299,
        // of a window 300 wide, so it is listed.
        const QRect at(b->mapTo(&window, QPoint(0, 0)), b->size());
        if (!window.rect().contains(at))
            cut.push_back(b->objectName().toStdString() + " (" + b->text().toStdString() + ") at " +
                          std::to_string(at.right()) + "," + std::to_string(at.bottom()) + " in " +
                          std::to_string(window.width()) + "x" + std::to_string(window.height()));
    }
    window.resize(before);
    QApplication::processEvents();
    return cut;
}

}  // namespace corvanta::testing
