#include "screens/framework/numeric_box.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QMenu>
#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QTimer>

#include <algorithm>
#include <map>
#include <utility>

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

// The validator of a number format, one for every box of that format: a regular expression is
// compiled (and JIT-compiled) once per object, at its first match, so a validator a box made of
// its own would compile its pattern again for every box on every screen. Kept by the application,
// so that it outlives every box.
const QValidator* formatValidator(int digits, int decimals) {
    static std::map<std::pair<int, int>, QPointer<QRegularExpressionValidator>> kept;
    QPointer<QRegularExpressionValidator>& v = kept[{digits, decimals}];
    if (!v) {
        QString re = QStringLiteral("-?[0-9]{0,%1}").arg(digits);
        if (decimals > 0) re += QStringLiteral("(\\.[0-9]{0,%1})?").arg(decimals);
        v = new QRegularExpressionValidator(QRegularExpression(re), QCoreApplication::instance());
    }
    return v;
}

}  // namespace

NumericBox::NumericBox(QWidget* parent) : NumericBox(QString(), 0, 7, parent) {}

NumericBox::NumericBox(const QString& pattern, int decimals, int digits, QWidget* parent)
    : QLineEdit(parent), pattern_(pattern), decimals_(decimals < 0 ? 0 : decimals), digits_(digits < 1 ? 1 : digits) {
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

void NumericBox::updateValidator() { setValidator(formatValidator(digits_, decimals_)); }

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
    // Back from the box's own menu: the entry goes on as it stood.
    if (event->reason() == Qt::PopupFocusReason) return;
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
    // The box's own menu (its Paste among them) works on the text as typed, not as shown.
    if (event->reason() == Qt::PopupFocusReason) return;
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
    if (event->matches(QKeySequence::Paste)) {
        event->accept();
        pasteFigure(QGuiApplication::clipboard()->text());
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void NumericBox::contextMenuEvent(QContextMenuEvent* event) {
    // The menu's Paste pastes as the keyboard's does.
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Qt names the item by its own translation of "&Paste", followed by the shortcut.
    const QString pasteText = QCoreApplication::translate("QLineEdit", "&Paste");
    for (QAction* item : menu->actions()) {
        if (item->text().section(QLatin1Char('\t'), 0, 0) != pasteText) continue;
        disconnect(item, &QAction::triggered, nullptr, nullptr);
        connect(item, &QAction::triggered, this, [this] { pasteFigure(QGuiApplication::clipboard()->text()); });
        item->setObjectName(QStringLiteral("edit-paste"));
    }
    menu->popup(event->globalPos());
}

// A middle click pastes the X11 selection as the keyboard pastes the clipboard.
void NumericBox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton && !isReadOnly() && QGuiApplication::clipboard()->supportsSelection()) {
        event->accept();
        deselect();
        pasteFigure(QGuiApplication::clipboard()->text(QClipboard::Selection));
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

// A text dropped from elsewhere goes in where it is dropped as a paste does; a move of the box's
// own selection inside it is Qt's.
void NumericBox::dropEvent(QDropEvent* event) {
    if (event->source() == this || isReadOnly() || !event->mimeData()->hasText()) {
        QLineEdit::dropEvent(event);
        return;
    }
    event->acceptProposedAction();
    setFocus(Qt::MouseFocusReason);
    deselect();
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    pasteFigure(event->mimeData()->text());
}

void NumericBox::pasteFigure(const QString& pasted) {
    if (isReadOnly()) return;
    // A figure pasted as the boxes show it ("1,234.5") comes without its separators.
    static const QRegularExpression grouped(QStringLiteral(R"(^-?\d{1,3}(,\d{3})+(\.\d*)?$)"));
    QString clip = pasted.trimmed();
    if (grouped.match(clip).hasMatch()) clip.remove(QLatin1Char(','));
    // The rest goes in as its characters typed one by one would: each the field cannot take is
    // left out ("3.141" in a box of two decimals gives 3.14), with one beep for the paste.
    const int from = hasSelectedText() ? selectionStart() : cursorPosition();
    QString text = this->text();
    if (hasSelectedText()) text.remove(from, static_cast<int>(selectedText().size()));
    int at = from;
    QString taken;
    for (const QChar c : clip) {
        QString tried = text;
        tried.insert(at, c);
        int pos = at + 1;
        if (validator()->validate(tried, pos) == QValidator::Invalid) continue;
        text = tried;
        ++at;
        taken += c;
    }
    if (std::none_of(taken.begin(), taken.end(), [](QChar c) { return c.isDigit(); })) {
        // No figure in it (nothing, or a sign or point alone): refused, the text stays.
        QApplication::beep();
        emit refused();
        return;
    }
    insert(taken);
    if (taken.size() != clip.size()) {
        QApplication::beep();
        emit refused();
    }
}

}  // namespace corvanta::screens
