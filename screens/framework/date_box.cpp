#include "screens/framework/date_box.h"

#include <QDropEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <utility>

#include "core/message_service.h"
#include "core/record_binding.h"
#include "core/utilities.h"
#include "screens/framework/numeric_box.h"

namespace corvanta::screens {

namespace {

constexpr int kPlaces = 10;  // "99/99/9999"

bool separatorAt(int i) { return i == 2 || i == 5; }

// The digit places of the mask from `from` to its end.
int digitPlacesFrom(int from) {
    int n = 0;
    for (int i = from; i < kPlaces; ++i)
        if (!separatorAt(i)) ++n;
    return n;
}

// Whether the mask places the whole of a paste from `at`: each digit on a digit place, each "/" on
// a separator, where the mask itself puts one when the paste leaves it out. The mask would skip any
// other character, or a "/" in a part, and drop what runs past the year.
bool placesPaste(const QString& pasted, int at) {
    int i = at;
    for (QChar c : pasted) {
        if (i >= kPlaces) return false;
        if (separatorAt(i)) {
            ++i;
            if (c == QLatin1Char('/')) continue;
        }
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
        ++i;
    }
    return true;
}

// Whether the mask places the whole of a typed text from `at`: digits only, each with a place.
bool placesWhole(const QString& typed, int at) {
    for (QChar c : typed)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return digitPlacesFrom(at) >= typed.size();
}

}  // namespace

DateBox::DateBox(QWidget* parent) : PasteBox(parent) {
    setInputMask(QStringLiteral("99/99/9999;_"));
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QLineEdit::textEdited, this, [this](const QString&) {
        editedSinceFocus_ = true;
        emit valueChanged(value());
        emit edited();
    });
    // Whatever else the mask refuses is heard, as a refused key or paste is.
    connect(this, &QLineEdit::inputRejected, this, &DateBox::refuse);
}

QString DateBox::value() const { return displayText(); }

bool DateBox::isBlank() const { return displayText() == QLatin1String(kEmptyDateText); }

bool DateBox::hasShortYear() const {
    const QString year = displayText().mid(6, 4);
    const auto digits = std::count_if(year.begin(), year.end(),
                                      [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
    // A year without digits is the empty date's, or one left out, which the date's own check refuses.
    // Four digits are a whole year, a leading zero's too ("0303"): the screen's checks judge it.
    return digits > 0 && digits < 4;
}

bool DateBox::yearsWhole(const QWidget& area) {
    for (DateBox* box : area.findChildren<DateBox*>()) {
        if (!box->hasShortYear()) continue;
        emit box->takingFocusBack();
        if (!box->hasFocus()) box->setFocus(Qt::OtherFocusReason);
        Utilities::ScreenMouseEnabled(true);  // the save's busy pointer
        MessageService::information("Invalid date provided in \"" + fieldCaption(*box).toStdString() + "\": " +
                                    box->value().toStdString() + " has a year of fewer than four digits.");
        return false;
    }
    return true;
}

void DateBox::setValue(const QString& value) {
    QString shown = value.trimmed();
    Date d;
    // A date in another text form takes the mask's two-digit month and day.
    if (!shown.isEmpty() && shown != QLatin1String(kEmptyDateText) &&
        Utilities::parseDateText(shown.toStdString(), d)) {
        int y = 0, m = 0, day = 0, h = 0, mi = 0, sec = 0;
        d.parts(y, m, day, h, mi, sec);
        shown = QStringLiteral("%1/%2/%3").arg(m, 2, 10, QLatin1Char('0')).arg(day, 2, 10, QLatin1Char('0')).arg(y, 4, 10, QLatin1Char('0'));
    }
    if (shown == displayText()) return;
    steppedTo_ = -1;
    QLineEdit::setText(shown.isEmpty() ? QString() : shown);
    emit valueChanged(this->value());
}

std::optional<PasteBox::Taken> DateBox::takes(int from, int /*to: the mask places from `from`*/,
                                              const QString& pasted) const {
    const QString clip = pasted.trimmed();
    if (clip.isEmpty() || !placesPaste(clip, from)) return std::nullopt;
    return Taken{clip};
}

void DateBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    noteFocus(*event);
    // Back from the box's own menu (its Paste among them): the entry goes on as it stood.
    if (event->reason() == Qt::PopupFocusReason) return;
    setCursorPosition(0);
    selectAll();
    // A click puts the caret where it falls once the focus has come: the click's end selects again.
    clickFocus_ = event->reason() == Qt::MouseFocusReason;
    editedSinceFocus_ = false;
    steppedTo_ = -1;
}

void DateBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    clickFocus_ = false;
    steppedTo_ = -1;
}

void DateBox::mouseReleaseEvent(QMouseEvent* event) {
    // The release of a double click: its press fell into the date the first click selected, so Qt
    // would now clear the selection as after a click that did not drag it.
    const bool doubleClicked = std::exchange(doubleClicked_, false);
    PasteBox::mouseReleaseEvent(event);
    if (doubleClicked && event->button() == Qt::LeftButton) {
        selectAll();
        return;
    }
    steppedTo_ = -1;
    // The click that brought the focus, unless it dragged a selection of its own or pasted (a
    // middle click): what is typed next replaces the whole date. A later click places the caret.
    if (std::exchange(clickFocus_, false) && !hasSelectedText() && !editedSinceFocus_) selectAll();
}

void DateBox::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double click selects the whole date, as the focus does, not the part under the pointer:
    // a whole date typed then replaces the date, not only its month, day or year.
    // (Qt's own handling first: it lets a third click select the whole text too.)
    PasteBox::mouseDoubleClickEvent(event);
    if (event->button() != Qt::LeftButton) return;
    clickFocus_ = false;
    steppedTo_ = -1;
    doubleClicked_ = true;
    selectAll();
}

void DateBox::mouseMoveEvent(QMouseEvent* event) {
    // The button still held after a double click keeps the whole date selected (Qt would narrow the
    // selection to where the pointer moves).
    if (doubleClicked_ && (event->buttons() & Qt::LeftButton)) {
        event->accept();
        return;
    }
    doubleClicked_ = false;
    PasteBox::mouseMoveEvent(event);
}

void DateBox::dropEvent(QDropEvent* event) {
    PasteBox::dropEvent(event);
    clickFocus_ = false;  // the focus a drop brings is no click: a click then places the caret
}

void DateBox::keyPressEvent(QKeyEvent* event) {
    const int stepped = std::exchange(steppedTo_, -1);
    // A key that comes before the click that brought the focus has ended finds the date selected too.
    if (std::exchange(clickFocus_, false) && !hasSelectedText() && !editedSinceFocus_) selectAll();
    if (pasteKey(event)) return;
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        focusNextPrevChild(true);
        return;
    }
    const int at = hasSelectedText() ? selectionStart() : cursorPosition();
    if (event->text() == QLatin1String("/")) {
        // "/" moves on to the next part of the date (day, then year) and never reaches the box.
        // Where the selection starts decides: the whole text, selected as the box takes the
        // focus, leaves the caret at its end. Where the mask has just stepped over a separator
        // after the part's last digit, the caret already stands where the "/" would take it.
        event->accept();
        const QString shown = displayText();
        const bool partDone = stepped >= 3 && shown.at(stepped - 3) != QLatin1Char('_') &&
                              shown.at(stepped - 2) != QLatin1Char('_');
        if (!hasSelectedText() && at == stepped && partDone) return;
        if (at < 3)
            setCursorPosition(3);
        else if (at < 6)
            setCursorPosition(6);
        else
            refuse();  // the year has no part after it: the "/" has no place
        return;
    }
    if (!isReadOnly() && typesText(*event)) {
        // A key the mask cannot place changes nothing (Qt would clear the selection all the same).
        if (!placesWhole(event->text(), at)) {
            event->accept();
            refuse();
            return;
        }
        QLineEdit::keyPressEvent(event);
        const int now = cursorPosition();
        if ((now == 3 || now == 6) && at < now - 1 && !hasSelectedText()) steppedTo_ = now;
        return;
    }
    QLineEdit::keyPressEvent(event);
}

}  // namespace corvanta::screens
