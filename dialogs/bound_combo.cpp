#include "dialogs/bound_combo.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>

#include "core/cut_text_tip.h"
#include "engines/interface/convert.h"

namespace corvanta {

BoundCombo::BoundCombo(QWidget* parent, bool editable) : QComboBox(parent) {
    setEditable(editable);
    // A typed name never becomes a list row of its own.
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(12);
    connect(this, &QComboBox::currentTextChanged, this, [this] { emit changed(); });
    // The tool tip follows every change of the text, also those made below with the box's signals
    // blocked, which tell it themselves.
    tipCutText(this);
    // A long name chosen from the list shows its beginning, as one the program sets.
    connect(this, &QComboBox::textActivated, this, [this] {
        if (isEditable()) lineEdit()->home(false);
    });
}

void BoundCombo::setRowSource(std::unique_ptr<Recordset> rows, const std::string& listField,
                              const std::string& boundColumn) {
    rows_ = std::move(rows);
    listField_ = listField;
    boundColumn_ = boundColumn;
    const QSignalBlocker quiet(this);
    clear();
    if (rows_ && rows_->fieldCount() > 0 && rows_->hasField(listField_)) {
        for (rows_->moveFirst(); !rows_->eof(); rows_->moveNext())
            addItem(QString::fromStdString(textOf(rows_->value(listField_))), rows_->bookmark());
        if (rows_->recordCount() > 0) rows_->moveFirst();
    }
    setCurrentIndex(-1);
    if (isEditable()) lineEdit()->clear();
    retipCutText(this);
}

// Qt opens an editable box's list at the box's own width, which cuts a longer name in its middle
// before the user can read it: the list widens to its longest name, as far as the screen has room,
// moving left where it would leave the screen. That is the screen the box stands on (a box's own
// geometry counts from its window's corner, which says nothing of the screen).
void BoundCombo::showPopup() {
    QComboBox::showPopup();
    QAbstractItemView* list = view();
    QWidget* open = list->window();
    if (open == window() || !open->isVisible()) return;
    const int around = open->width() - list->viewport()->width();  // frames, margins, scroll bar
    const int need = list->sizeHintForColumn(0) + around;
    if (need <= open->width()) return;
    const QScreen* screen = QGuiApplication::screenAt(mapToGlobal(rect().center()));
    if (!screen) screen = this->screen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    const int width = area.isEmpty() ? need : std::min(need, area.width());
    int left = open->x();
    if (!area.isEmpty()) left = std::max(area.left(), std::min(left, area.right() + 1 - width));
    open->setGeometry(left, open->y(), width, open->height());
}

QString BoundCombo::text() const { return currentText(); }

void BoundCombo::setText(const QString& text) {
    const QString before = currentText();
    {
        // One change event for the whole step, as the old box raised it once per new text.
        const QSignalBlocker quiet(this);
        int row = text.isEmpty() ? -1 : findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (row < 0 && !text.isEmpty()) row = findText(text, Qt::MatchFixedString);  // without regard to case
        setCurrentIndex(row);
        if (row < 0 && isEditable()) setEditText(text);
        if (isEditable()) lineEdit()->home(false);  // a long name shows its beginning
    }
    retipCutText(this);
    if (currentText() != before) emit changed();
}

int BoundCombo::matchedRow() const {
    const QString shown = currentText();
    if (shown.isEmpty()) return -1;
    const int current = currentIndex();
    if (current >= 0 && itemText(current) == shown) return current;
    int row = findText(shown, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (row < 0) row = findText(shown, Qt::MatchFixedString);
    return row;
}

int BoundCombo::selectedBookmark() const {
    const int row = matchedRow();
    return row < 0 ? -1 : itemData(row).toInt();
}

Value BoundCombo::rowValue(int row, const std::string& column) const {
    if (!rows_ || row < 0 || row >= count()) return Value::null();
    rows_->setBookmark(itemData(row).toInt());
    return rows_->value(column);
}

std::string BoundCombo::rowText(int row) const { return itemText(row).toStdString(); }

Value BoundCombo::boundValue() const { return rowValue(matchedRow(), boundColumn_); }

std::string BoundCombo::boundText() const {
    const int row = matchedRow();
    return row < 0 ? std::string() : textOf(rowValue(row, boundColumn_));
}

}  // namespace corvanta
