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

// QFileSystemModel's first column: the file's name.
constexpr int kNameColumn = 0;

void widenToColumns(QFileDialog& dialog, QTreeView& view) {
    view.doItemsLayout();  // the rows just read, laid out before they are measured
    QHeaderView* header = view.header();
    const QAbstractItemView& items = view;  // where a column's size for its contents is public
    // Every row is measured: past Qt's first thousand too, where a longer name may lie.
    const int precision = header->resizeContentsPrecision();
    header->setResizeContentsPrecision(-1);
    int others = 0, name = 0;
    for (int c = 0; c < header->count(); ++c) {
        const int column = header->logicalIndex(c);
        if (header->isSectionHidden(column)) continue;
        const int width = std::max(items.sizeHintForColumn(column), header->sectionSizeHint(column));
        if (column == kNameColumn) {
            name = width;
        } else {
            header->resizeSection(column, width);
            others += width;
        }
    }
    header->setResizeContentsPrecision(precision);
    const QScrollBar* bar = view.verticalScrollBar();
    const int beside = 2 * view.frameWidth() +
        (bar->maximum() > bar->minimum() ? view.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &view) : 0);
    // The columns get at most what the dialog as wide as its screen leaves them: the name takes
    // what the others leave (a longer name is elided), so that size, type and date stay in view.
    const QRect area = availableScreenArea(&dialog);
    QRect frame = windowFrame(dialog);
    const int room = area.width() - (frame.width() - view.width()) - beside;
    if (!header->isSectionHidden(kNameColumn)) {
        name = std::min(name, std::max(room - others, header->sectionSizeHint(kNameColumn)));
        header->resizeSection(kNameColumn, name);
    }
    const int grow = others + name + beside - view.width();
    if (grow <= 0) return;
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
