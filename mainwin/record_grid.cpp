/*
 * Shows a recordset through RecordsetModel, which holds a copy of the rows, while source_
 * remembers the recordset so that the copy can be read again. The grid never moves the recordset
 * to another row itself; it reports what the user does and leaves that to its listeners. For a
 * mouse press, a record selector press or clickCell the order is pressed, then the move of the
 * current row, then clicked, so a listener to pressed still sees the old row. Moves made by the
 * code run with programmatic_ set, which keeps currentChanged from reporting them as the user's.
 */
#include "mainwin/record_grid.h"

#include <algorithm>

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

#include "core/twips.h"
#include "engines/interface/vb_error.h"
#include "mainwin/recordset_model.h"

namespace corvanta {

RecordGrid::RecordGrid(const QString& objectName, QWidget* parent) : QTableView(parent), model_(new RecordsetModel(this)) {
    setObjectName(objectName);
    setModel(model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the list for the next control; the arrow keys move inside it.
    setTabKeyNavigation(false);
    setAlternatingRowColors(true);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(20);
    verticalHeader()->setMinimumWidth(16);
    horizontalHeader()->setHighlightSections(false);
    // The current row is shown alike whether or not the list has the focus.
    QPalette p = palette();
    p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Active, QPalette::Highlight));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText, p.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(p);
    // The record selector: pressing it makes the row current with no current column.
    connect(verticalHeader(), &QHeaderView::sectionPressed, this, &RecordGrid::selectorPressed);
    // The vertical header receives its own mouse events, so mousePressEvent and mouseReleaseEvent
    // of the grid do not see them. These two connections give the selector the same pairing of
    // pressed and clicked.
    connect(verticalHeader(), &QHeaderView::sectionClicked, this, [this](int) { emit clicked(); });
}

void RecordGrid::bind(Recordset& rs) {
    // Only the address is kept. The recordset has to outlive the binding, because refreshRows and
    // refreshCurrentRow read through it later.
    source_ = &rs;
    programmatic_ = true;
    model_->load(rs);
    // Every column is shown again before the fitting, because fitColumns passes over hidden ones.
    // The remembered widths start at 0, so until a width is given a column is as wide as its text.
    for (int c = 0; c < model_->columnCount(); ++c) setColumnHidden(c, false);
    givenWidths_.assign(static_cast<size_t>(model_->columnCount()), 0);
    fitColumns();
    const int pos = rs.absolutePosition();
    // The recordset counts rows from 1 and the grid from 0: position 3 is grid row 2. Positions
    // below 1 (before the first row, after the last, unknown) have no grid row.
    if (pos >= 1) setCurrentRowIndex(pos - 1);
    programmatic_ = false;
}

void RecordGrid::refreshRows() {
    if (!source_) return;
    programmatic_ = true;
    // If the number of fields has changed, the model loads itself anew, while givenWidths_ keeps
    // its old length; fitColumn therefore checks the length and takes 0 for a column beyond it.
    model_->reloadRows(*source_);
    fitColumns();
    const int pos = source_->absolutePosition();
    setCurrentRowIndex(pos >= 1 ? pos - 1 : -1);
    programmatic_ = false;
}

void RecordGrid::unbind() {
    source_ = nullptr;
    programmatic_ = true;
    model_->clear();
    programmatic_ = false;
}

int RecordGrid::column(std::string_view name) const { return model_->columnOf(name); }

int RecordGrid::requireColumn(std::string_view name) const {
    const int c = column(name);
    if (c < 0) throw VbError(vberr::SubscriptOutOfRange, "Subscript out of range");
    return c;
}

void RecordGrid::setColumnWidthTwips(int column, int twipsWidth) {
    if (column < 0 || column >= model_->columnCount()) throw VbError(vberr::SubscriptOutOfRange, "Subscript out of range");
    // A width of 0 or less hides the column and is remembered as 0, so showing it again needs a
    // new width.
    setColumnHidden(column, twipsWidth <= 0);
    if (static_cast<size_t>(column) < givenWidths_.size()) givenWidths_[static_cast<size_t>(column)] = std::max(0, twips(twipsWidth));
    if (twipsWidth > 0) {
        setColumnWidth(column, twips(twipsWidth));
        // The given width is only a lower limit: fitColumn may widen the column at once, so it has
        // to run after the width was stored in givenWidths_.
        fitColumn(column);
    }
}

void RecordGrid::fitColumns() {
    for (int c = 0; c < model_->columnCount(); ++c)
        if (!isColumnHidden(c)) fitColumn(c);
}

// A shown column is at least as wide as the main window gives it and as wide as its widest text
// or heading needs: the given widths were made for a narrower font and would cut names.
void RecordGrid::fitColumn(int column) {
    const size_t c = static_cast<size_t>(column);
    const int given = c < givenWidths_.size() ? givenWidths_[c] : 0;
    const int text = std::max(sizeHintForColumn(column), horizontalHeader()->sectionSizeHint(column));
    // With 60 pixels given, cell text that needs 85 and a heading that needs 70, the column
    // becomes 85 wide; with 120 given it stays at 120.
    setColumnWidth(column, std::max(given, text));
}

void RecordGrid::setColumnWidthTwips(std::string_view name, int twipsWidth) {
    setColumnWidthTwips(requireColumn(name), twipsWidth);
}

int RecordGrid::columnWidthTwips(std::string_view name) const {
    const int c = requireColumn(name);
    // This is the width on the screen after fitting, so it can be more than the width that was
    // set. A hidden column gives 0, the same value that hides it.
    return isColumnHidden(c) ? 0 : columnWidth(c) * kTwipsPerPixel;
}

bool RecordGrid::columnShown(std::string_view name) const {
    const int c = column(name);
    return c >= 0 && !isColumnHidden(c);
}

void RecordGrid::setNumberFormat(std::string_view name, const std::string& format) {
    model_->setNumberFormat(requireColumn(name), format);
}

void RecordGrid::setColumnCaption(int column, const QString& caption) {
    model_->setCaption(column, caption);
    // A hidden column is left alone, since it is fitted when setColumnWidthTwips shows it.
    if (column >= 0 && column < model_->columnCount() && !isColumnHidden(column)) fitColumn(column);
}

int RecordGrid::currentRowIndex() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}

int RecordGrid::currentColumnIndex() const {
    const QModelIndex i = currentIndex();
    // The view keeps a valid index with a column even after a press on the record selector, so
    // noCurrentColumn_ has to overrule it.
    return i.isValid() && !noCurrentColumn_ ? i.column() : -1;
}

void RecordGrid::setCurrentRowIndex(int row) {
    // The earlier value is put back at the end, not false, because bind and refreshRows call this
    // with the flag already set and still need it afterwards.
    const bool was = programmatic_;
    programmatic_ = true;
    if (row < 0 || row >= model_->rowCount()) {
        setCurrentIndex(QModelIndex());
        clearSelection();
        model_->setCurrentRow(-1);
    } else {
        const QModelIndex cur = currentIndex();
        int col = cur.isValid() ? cur.column() : 0;
        if (isColumnHidden(col)) col = 0;
        setCurrentIndex(model_->index(row, col));
        selectRow(row);
        // currentChanged sets the mark too, but Qt does not call it when the index is already the
        // current one. The model ignores a repeated row.
        model_->setCurrentRow(row);
        scrollTo(model_->index(row, col));
    }
    programmatic_ = was;
}

void RecordGrid::refreshCurrentRow() {
    const int row = currentRowIndex();
    // The values come from the recordset's current row and go into the grid's current row, so both
    // must stand on the same record when this is called. Before the first or after the last record
    // there are no values to read.
    if (source_ && row >= 0 && !source_->eof() && !source_->bof()) model_->reloadRow(row, *source_);
}

QString RecordGrid::currentText(std::string_view name) const {
    const int row = currentRowIndex();
    const int c = column(name);
    // The model's cell access throws for a row or column out of range, so both are checked here.
    if (row < 0 || c < 0) return {};
    return model_->cellText(row, c);
}

int RecordGrid::rowAtPoint(const QPoint& p) const { return rowAt(p.y()); }

int RecordGrid::columnAtPoint(const QPoint& p) const { return columnAt(p.x()); }

void RecordGrid::clickCell(int row, int column) {
    if (column < 0) {
        selectorPressed(row);
        emit clicked();
        return;
    }
    emit pressed(row, column);
    if (row >= 0 && row < model_->rowCount()) {
        noCurrentColumn_ = false;
        // This counts as a move of the user: if the row differs, rowChangedByUser is emitted
        // between pressed and clicked.
        setCurrentIndex(model_->index(row, column));
    }
    emit clicked();
}

void RecordGrid::selectorPressed(int row) {
    emit pressed(row, -1);
    // Set before the row moves, so a listener to rowChangedByUser already reads -1 from
    // currentColumnIndex.
    noCurrentColumn_ = true;
    if (row >= 0 && row < model_->rowCount()) {
        const QModelIndex cur = currentIndex();
        int col = cur.isValid() ? cur.column() : 0;
        if (isColumnHidden(col)) col = 0;
        setCurrentIndex(model_->index(row, col));
        selectRow(row);
    }
}

void RecordGrid::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool space = event->key() == Qt::Key_Space;
    const int row = currentRowIndex();
    // The Enter key of the number pad carries the keypad modifier, which is therefore masked out.
    // With Shift, Ctrl or Alt held, or with no current row, the key goes to the table view.
    if ((enter || space) && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && row >= 0) {
        event->accept();
        const int selected = column("SELECTED");
        // With SELECTED as column 0 and the current cell in it, Space clicks column 0 and Enter
        // clicks column -1, the selector. After a selector press the current column is -1, so
        // Space clicks the selector too.
        clickCell(row, space && selected >= 0 && currentColumnIndex() == selected ? selected : -1);
        return;
    }
    // Moving along the row makes a cell current again after the record selector.
    switch (event->key()) {
    case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Home: case Qt::Key_End:
        noCurrentColumn_ = false;
        break;
    default: break;
    }
    QTableView::keyPressEvent(event);
}

void RecordGrid::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    emit pressed(rowAtPoint(p), columnAtPoint(p));
    noCurrentColumn_ = false;
    pressPending_ = true;
    QTableView::mousePressEvent(event);
}

void RecordGrid::mouseReleaseEvent(QMouseEvent* event) {
    QTableView::mouseReleaseEvent(event);
    // A double click on one cell brings a second release without a press handled here; the flag
    // keeps it from emitting clicked twice.
    if (pressPending_) {
        pressPending_ = false;
        emit clicked();
    }
}

void RecordGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    // The mark follows each move, the program's as well as the user's, so it is set before the
    // test of programmatic_.
    model_->setCurrentRow(current.isValid() ? current.row() : -1);
    if (programmatic_) return;
    // A move between columns of one row, or to no row at all, is not reported.
    if (current.isValid() && (!previous.isValid() || previous.row() != current.row())) emit rowChangedByUser(current.row());
}

}  // namespace corvanta
