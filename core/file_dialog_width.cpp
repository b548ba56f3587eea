#include "core/file_dialog_width.h"

#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTreeView>
#include <algorithm>
#include <cmath>
#include <memory>

#include "core/window_placement.h"

namespace corvanta {

namespace {

// QFileSystemModel's first column: the file's name.
constexpr int kNameColumn = 0;

// Set on the dialog once its columns have their widths for its folder.
constexpr char kWidenedForItsFolder[] = "corvantaWidenedForItsFolder";

// What the name column needs for the longest name among all the rows of the view, past Qt's first
// thousand too. Qt's own measure of a column lays out and measures each of its rows through the
// delegate (several seconds for 20,000 files); a name's row differs from its text only by what
// surrounds the text (the icon, the spacing beside it and the item's margins), the same on every
// row. So the text of every name is measured with the font the view draws it in (in the unit Qt
// rounds up from), and what surrounds it is read off Qt's own measure of a few rows (the longest
// name's among them), so that the sum is Qt's figure on those rows and no name is cut by a pixel.
int nameColumnWidth(const QTreeView& view) {
    const QAbstractItemModel* model = view.model();
    const QModelIndex root = view.rootIndex();
    const int rows = model->rowCount(root);
    if (rows == 0) return 0;
    const QFontMetricsF metrics(view.font());
    int widest = 0, widestRow = 0;
    for (int r = 0; r < rows; ++r) {
        const int text = static_cast<int>(
            std::ceil(metrics.horizontalAdvance(model->index(r, kNameColumn, root).data().toString())));
        if (text > widest) {
            widest = text;
            widestRow = r;
        }
    }
    int around = 0;
    for (const int r : {widestRow, 0, std::min(1, rows - 1), rows - 1}) {
        const QModelIndex index = model->index(r, kNameColumn, root);
        const int text = static_cast<int>(std::ceil(metrics.horizontalAdvance(index.data().toString())));
        around = std::max(around, view.sizeHintForIndex(index).width() - text);
    }
    return widest + around;
}

// What the view leaves its columns: its width less its frame and, when its rows scroll, the bar.
int roomForColumns(const QTreeView& view) {
    const QScrollBar* bar = view.verticalScrollBar();
    return view.width() - 2 * view.frameWidth() -
        (bar->maximum() > bar->minimum() ? view.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &view) : 0);
}

// The name takes what size, type and date leave it in `room` (a longer name is elided, so that
// they stay in view), never more than its longest name needs nor less than its title.
int nameWidthIn(const QHeaderView& header, int room, int others, int needs) {
    return std::min(needs, std::max(room - others, header.sectionSizeHint(kNameColumn)));
}

// The widths of the columns other than the name, shown.
int othersWidth(const QHeaderView& header) {
    int others = 0;
    for (int column = 0; column < header.count(); ++column)
        if (column != kNameColumn && !header.isSectionHidden(column)) others += header.sectionSize(column);
    return others;
}

// Once widened, the dialog may still be made narrower than the columns were fitted to: a window
// manager that frames it only after it shows adds its frame then, and the dialog is made smaller
// to stay on the screen. The name column follows the dialog's width, within what its longest name
// needs, until the user sizes a column himself.
class NameFollowsTheDialog : public QObject {
public:
    NameFollowsTheDialog(QFileDialog& dialog, QTreeView& view, int needs)
        : QObject(&dialog), view_(view), needs_(needs) {
        dialog.installEventFilter(this);
        connect(view.header(), &QHeaderView::sectionResized, this, [this] {
            if (!fitting_) deleteLater();
        });
    }

    void fit() {
        QHeaderView* header = view_.header();
        if (header->isSectionHidden(kNameColumn)) return;
        const int name = nameWidthIn(*header, roomForColumns(view_), othersWidth(*header), needs_);
        if (name == header->sectionSize(kNameColumn)) return;
        fitting_ = true;
        header->resizeSection(kNameColumn, name);
        fitting_ = false;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize) fit();  // the dialog's layout has sized the view by now
        return false;
    }

private:
    QTreeView& view_;
    const int needs_;
    bool fitting_ = false;
};

void widenToColumns(QFileDialog& dialog, QTreeView& view) {
    QHeaderView* header = view.header();
    const QAbstractItemView& items = view;  // where a column's size for its contents is public
    for (int column = 0; column < header->count(); ++column) {
        if (column == kNameColumn || header->isSectionHidden(column)) continue;
        // Size, type and date as Qt measures them, on a thousand rows (those in view first):
        // short texts of one shape for every file (a size in its unit, the name of a kind of
        // file, a date and time), whose widest those rows show.
        header->resizeSection(column, std::max(items.sizeHintForColumn(column), header->sectionSizeHint(column)));
    }
    const int others = othersWidth(*header);
    const int needs = std::max(nameColumnWidth(view), header->sectionSizeHint(kNameColumn));
    const int beside = view.width() - roomForColumns(view);
    // The columns get at most what the dialog as wide as its screen leaves them.
    const QRect area = availableScreenArea(&dialog);
    QRect frame = windowFrame(dialog);
    const int room = area.width() - (frame.width() - view.width()) - beside;
    const int name = header->isSectionHidden(kNameColumn) ? 0 : nameWidthIn(*header, room, others, needs);
    if (!header->isSectionHidden(kNameColumn)) header->resizeSection(kNameColumn, name);
    new NameFollowsTheDialog(dialog, view, needs);
    const int grow = others + name + beside - view.width();
    if (grow > 0) {
        const int centre = frame.center().x();
        frame.setWidth(std::min(frame.width() + grow, area.width()));
        frame.moveLeft(centre - frame.width() / 2);
        setWindowFrame(dialog, movedInside(frame, area));
    }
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
                                   dialog.setProperty(kWidenedForItsFolder, true);
                               });
}

bool widenedForItsFolder(const QFileDialog& dialog) { return dialog.property(kWidenedForItsFolder).toBool(); }

}  // namespace corvanta
