#include "core/paste_box.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

#include <utility>

namespace corvanta {

void PasteBox::refuse() {
    QApplication::beep();
    emit refused();
}

bool PasteBox::typesText(const QKeyEvent& event) {
    const QString t = event.text();
    if (t.isEmpty()) return false;
    const Qt::KeyboardModifiers m = event.modifiers();
    const QChar c = t.front();
    if (c.category() == QChar::Other_Format) return true;
    if (m == Qt::ControlModifier || m == (Qt::ShiftModifier | Qt::ControlModifier)) return false;
    return c.isPrint() || c.category() == QChar::Other_PrivateUse ||
           (c.isHighSurrogate() && t.size() > 1 && t.at(1).isLowSurrogate());
}

void PasteBox::putIn(const Taken& taken) {
    insert(taken.text);
    if (taken.caret >= 0) setCursorPosition(taken.caret);
    if (taken.cut) refuse();
}

void PasteBox::pasteText(const QString& pasted) {
    if (isReadOnly()) return;
    const int from = hasSelectedText() ? selectionStart() : cursorPosition();
    const int to = hasSelectedText() ? selectionEnd() : from;
    if (const std::optional<Taken> taken = takes(from, to, pasted))
        putIn(*taken);
    else
        refuse();
}

void PasteBox::noteFocus(const QFocusEvent& event) {
    // Back from the box's own menu: the entry goes on as it stood.
    if (event.reason() != Qt::PopupFocusReason) focusFromPress_ = event.reason() == Qt::MouseFocusReason;
}

bool PasteBox::pasteKey(QKeyEvent* event) {
    focusFromPress_ = false;
    if (!event->matches(QKeySequence::Paste)) return false;
    event->accept();
    pasteText(QGuiApplication::clipboard()->text());
    return true;
}

void PasteBox::contextMenuEvent(QContextMenuEvent* event) {
    // The menu's Paste pastes as the keyboard's does.
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Qt names the item by its own translation of "&Paste", followed by the shortcut.
    const QString pasteText = QCoreApplication::translate("QLineEdit", "&Paste");
    for (QAction* item : menu->actions()) {
        if (item->text().section(QLatin1Char('\t'), 0, 0) != pasteText) continue;
        disconnect(item, &QAction::triggered, nullptr, nullptr);
        connect(item, &QAction::triggered, this, [this] { this->pasteText(QGuiApplication::clipboard()->text()); });
        item->setObjectName(QStringLiteral("edit-paste"));
    }
    menu->popup(event->globalPos());
}

bool PasteBox::pastesSelection() const {
    return !isReadOnly() && QGuiApplication::clipboard()->supportsSelection();
}

// Left to Qt, the middle press would place the cursor at the click, or the focus's selection would
// come back before the release, by the time between them: the old text before or after the paste.
void PasteBox::mousePressEvent(QMouseEvent* event) {
    const bool focusedByThis = std::exchange(focusFromPress_, false);
    middleOverAll_ = event->button() == Qt::MiddleButton && focusedByThis && pastesSelection();
    if (middleOverAll_) {
        event->accept();
        return;
    }
    QLineEdit::mousePressEvent(event);
}

void PasteBox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton && pastesSelection()) {
        event->accept();
        if (std::exchange(middleOverAll_, false))
            selectAll();
        else
            deselect();
        pasteText(QGuiApplication::clipboard()->text(QClipboard::Selection));
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

// A move of the box's own selection inside it is Qt's.
bool PasteBox::takesDrag(const QDropEvent& event) const {
    return event.source() != this && !isReadOnly() && event.mimeData()->hasText();
}

PasteBox::DropPlace PasteBox::dropPlace(const QDropEvent& event) {
    if (!hasFocus()) return {0, static_cast<int>(displayText().size())};
    const int at = cursorPositionAt(event.position().toPoint());
    return {at, at};
}

// The drag's source is told what the box takes: a move only of a text taken whole, so that the
// source keeps what the box leaves out or refuses; a copy of one cut, or nothing where the source
// offers no copy.
PasteBox::DropAnswer PasteBox::dropAnswer(const QDropEvent& event, DropPlace place) const {
    const std::optional<Taken> taken = takes(place.from, place.to, event.mimeData()->text());
    if (!taken || (taken->cut && !(event.possibleActions() & Qt::CopyAction))) return {};
    return {taken, taken->cut ? Qt::CopyAction : event.proposedAction()};
}

void PasteBox::dragEnterEvent(QDragEnterEvent* event) {
    if (!takesDrag(*event)) {
        QLineEdit::dragEnterEvent(event);
        return;
    }
    if (!hasFocus()) showForDrag(true);
    dragMoveEvent(event);
    // The box stays the drag's target even where it refuses the text here, so that every move over
    // it is answered for its own place (the move that follows the entry gives the answer).
    if (!event->isAccepted()) {
        event->setDropAction(Qt::IgnoreAction);
        event->accept();
    }
}

void PasteBox::dragMoveEvent(QDragMoveEvent* event) {
    if (!takesDrag(*event)) {
        QLineEdit::dragMoveEvent(event);
        return;
    }
    if (hasFocus())
        QLineEdit::dragMoveEvent(event);  // the drop's place shown by the cursor
    else
        selectAll();
    const DropAnswer answer = dropAnswer(*event, dropPlace(*event));
    if (!answer.taken) {
        event->ignore();
        return;
    }
    event->setDropAction(answer.action);
    event->accept();
}

void PasteBox::dragLeaveEvent(QDragLeaveEvent* event) {
    QLineEdit::dragLeaveEvent(event);
    if (!hasFocus()) showForDrag(false);
}

void PasteBox::dropEvent(QDropEvent* event) {
    if (!takesDrag(*event)) {
        QLineEdit::dropEvent(event);
        return;
    }
    const DropPlace place = dropPlace(*event);
    const DropAnswer answer = dropAnswer(*event, place);
    // The box takes the focus, which comes only when its window is active.
    setFocus(Qt::MouseFocusReason);
    focusFromPress_ = false;
    if (answer.taken) {
        setSelection(place.from, place.to - place.from);
        if (place.from == place.to) setCursorPosition(place.from);
        putIn(*answer.taken);
        event->setDropAction(answer.action);
        event->accept();
    } else {
        refuse();
        event->ignore();
    }
    if (!hasFocus()) showForDrag(false);
}

}  // namespace corvanta
