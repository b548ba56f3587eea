#include "core/file_dialog_width.h"

#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTreeView>
#include <algorithm>
#include <memory>

#include "core/window_placement.h"

namespace corvanta {

namespace {

void widenToColumns(QFileDialog& dialog, QTreeView& view) {
    view.doItemsLayout();  // the rows just read, laid out before they are measured
    QHeaderView* header = view.header();
    const QAbstractItemView& items = view;  // where a column's size for its contents is public
    int needed = 0;
    for (int c = 0; c < header->count(); ++c) {
        const int column = header->logicalIndex(c);
        if (header->isSectionHidden(column)) continue;
        const int width = std::max(items.sizeHintForColumn(column), header->sectionSizeHint(column));
        header->resizeSection(column, width);
        needed += width;
    }
    const QScrollBar* bar = view.verticalScrollBar();
    if (bar->maximum() > bar->minimum()) needed += view.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &view);
    const int grow = needed + 2 * view.frameWidth() - view.width();
    if (grow <= 0) return;
    const QRect area = availableScreenArea(&dialog);
    QRect frame = windowFrame(dialog);
    const int centre = frame.center().x();
    frame.setWidth(std::min(frame.width() + grow, area.width()));
    frame.moveLeft(centre - frame.width() / 2);
    setWindowFrame(dialog, movedInside(frame, area));
}

}  // namespace

void widenForItsFolder(QFileDialog& dialog) {
    auto* view = dialog.findChild<QTreeView*>("treeView");
    auto* model = dialog.findChild<QFileSystemModel*>();
    if (!view || !model) return;
    const QString start = QDir::cleanPath(dialog.directory().absolutePath());
    // The folder is read in the background: its files are there once it says it is loaded.
    auto loaded = std::make_shared<QMetaObject::Connection>();
    *loaded = QObject::connect(model, &QFileSystemModel::directoryLoaded, &dialog,
                               [&dialog, view, start, loaded](const QString& path) {
                                   if (QDir::cleanPath(path) != start) return;
                                   QObject::disconnect(*loaded);
                                   widenToColumns(dialog, *view);
                               });
}

}  // namespace corvanta
