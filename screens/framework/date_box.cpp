#include "screens/framework/date_box.h"

#include <QFocusEvent>
#include <QKeyEvent>

#include "core/record_binding.h"
#include "core/utilities.h"

namespace corvanta::screens {

DateBox::DateBox(QWidget* parent) : QLineEdit(parent) {
    setInputMask(QStringLiteral("99/99/9999;_"));
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QLineEdit::textEdited, this, [this](const QString&) {
        emit valueChanged(value());
        emit edited();
    });
}

QString DateBox::value() const { return displayText(); }

bool DateBox::isBlank() const { return displayText() == QLatin1String(kEmptyDateText); }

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
    QLineEdit::setText(shown.isEmpty() ? QString() : shown);
    emit valueChanged(this->value());
}

void DateBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    setCursorPosition(0);
    selectAll();
}

void DateBox::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        focusNextPrevChild(true);
        return;
    }
    if (event->text() == QLatin1String("/")) {
        // "/" moves on to the next part of the date (day, then year) and never reaches the box.
        // Where the selection starts decides: the whole text, selected as the box takes the
        // focus, leaves the caret at its end.
        event->accept();
        const int at = hasSelectedText() ? selectionStart() : cursorPosition();
        if (at < 3)
            setCursorPosition(3);
        else if (at < 6)
            setCursorPosition(6);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

}  // namespace corvanta::screens
