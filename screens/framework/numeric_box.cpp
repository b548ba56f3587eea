#include "screens/framework/numeric_box.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QClipboard>
#include <QGuiApplication>
#include <QRegularExpressionValidator>
#include <QTimer>

#include "engines/interface/convert.h"
#include "engines/interface/format.h"

namespace corvanta::screens {

namespace {

// A text the binding can store: empty, or a number. A partial entry ("-", ".") reads as its
// leading number, as the old box's text did.
QString storable(const QString& text) {
    const std::string t = text.trimmed().toStdString();
    double d = 0;
    if (t.empty() || parseNumber(t, d)) return text.trimmed();
    return QString::fromStdString(doubleText(Val(t)));
}

}  // namespace

NumericBox::NumericBox(QWidget* parent) : QLineEdit(parent) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setFocusPolicy(Qt::StrongFocus);
    updateValidator();
    showValue();
    connect(this, &QLineEdit::textEdited, this, [this](const QString& typed) {
        value_ = typed;
        emit valueChanged(value_);
        emit edited();
    });
    // The validator refuses what the format cannot hold and leaves the text as it was; the user
    // hears it, so that nothing typed is dropped without a word.
    connect(this, &QLineEdit::inputRejected, this, [this] {
        QApplication::beep();
        emit refused();
    });
}

void NumericBox::setDisplayFormat(const QString& pattern, int decimals) {
    pattern_ = pattern;
    decimals_ = decimals < 0 ? 0 : decimals;
    updateValidator();
    showValue();
}

void NumericBox::setDigits(int digits) {
    digits_ = digits < 1 ? 1 : digits;
    updateValidator();
}

void NumericBox::updateValidator() {
    QString re = QStringLiteral("-?[0-9]{0,%1}").arg(digits_);
    if (decimals_ > 0) re += QStringLiteral("(\\.[0-9]{0,%1})?").arg(decimals_);
    setValidator(new QRegularExpressionValidator(QRegularExpression(re), this));
}

QString NumericBox::value() const { return storable(value_); }

void NumericBox::setValue(const QString& value) {
    if (value == value_) return;
    value_ = value;
    showValue();
    emit valueChanged(value_);
}

QString NumericBox::formattedText() const {
    const std::string t = value_.trimmed().toStdString();
    double d = 0;
    if (pattern_.isEmpty() || !parseNumber(t, d)) return value_;
    return QString::fromStdString(Format(Value(d), pattern_.toStdString()));
}

void NumericBox::showValue() {
    // The shown text is the program's: QLineEdit::setText reports no edit.
    QLineEdit::setText(hasFocus() ? value_ : formattedText());
}

void NumericBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    QLineEdit::setText(value_);
    selectAll();
    // A click places the cursor after the focus arrived; select again once it has.
    if (event->reason() == Qt::MouseFocusReason)
        QTimer::singleShot(0, this, [this] {
            if (hasFocus()) selectAll();
        });
}

void NumericBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // What was typed is stored as it reads; an erased box holds 0, as the binding stores it.
    const QString kept = storable(value_);
    if (kept != value_ || kept.isEmpty()) {
        value_ = kept.isEmpty() ? QStringLiteral("0") : kept;
        emit valueChanged(value_);
    }
    QLineEdit::setText(formattedText());
}

void NumericBox::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        focusNextPrevChild(true);
        return;
    }
    // A figure pasted as the boxes show it ("1,234.5") is taken whole, without its separators;
    // what then does not fit the field is refused as any paste is.
    if (event->matches(QKeySequence::Paste)) {
        static const QRegularExpression grouped(QStringLiteral(R"(^-?\d{1,3}(,\d{3})+(\.\d*)?$)"));
        QString clip = QGuiApplication::clipboard()->text().trimmed();
        if (grouped.match(clip).hasMatch()) {
            event->accept();
            insert(clip.remove(QLatin1Char(',')));
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

}  // namespace corvanta::screens
