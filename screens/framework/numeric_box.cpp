#include "screens/framework/numeric_box.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QDialog>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QTimer>

#include <algorithm>
#include <map>
#include <optional>
#include <tuple>
#include <utility>

#include "core/message_service.h"
#include "core/utilities.h"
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

// The validator of a number format, one for every box of that format. A box of whole numbers takes
// a point and the digits after it as they are typed, so that a key it cannot make whole never joins
// the digits around it into another figure ("7.5" is not 75); the fraction is refused when the box
// is left or its record saved. A regular expression is
// compiled (and JIT-compiled) once per object, at its first match, so a validator a box made of
// its own would compile its pattern again for every box on every screen. Kept by the application,
// so that it outlives every box.
const QValidator* formatValidator(int digits, int decimals, bool negatives) {
    static std::map<std::tuple<int, int, bool>, QPointer<QRegularExpressionValidator>> kept;
    QPointer<QRegularExpressionValidator>& v = kept[{digits, decimals, negatives}];
    if (!v) {
        QString re = (negatives ? QStringLiteral("-?") : QString()) + QStringLiteral("[0-9]{0,%1}").arg(digits);
        re += decimals > 0 ? QStringLiteral("(\\.[0-9]{0,%1})?").arg(decimals) : QStringLiteral("(\\.[0-9]*)?");
        v = new QRegularExpressionValidator(QRegularExpression(re), QCoreApplication::instance());
    }
    return v;
}

bool figureDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool holdsFigureDigit(const QString& text) { return std::any_of(text.begin(), text.end(), figureDigit); }
bool onlyFigureDigits(const QString& text) { return std::all_of(text.begin(), text.end(), figureDigit); }

// A paste as a figure: blanks around it trimmed, a negative as the boxes show it ("(1,234.50)")
// with its sign, thousands separators in groups of three left out ("1,234.5" gives 1234.5).
// Nothing when it has any other shape: an exponent, a sign after the figure, a comma elsewhere.
std::optional<QString> plainFigure(const QString& pasted) {
    // Anchored to the whole text: "$" alone would also match before a last line end.
    static const QRegularExpression figure(QRegularExpression::anchoredPattern(
        QStringLiteral(R"((-?)([0-9]{1,3}(?:,[0-9]{3})+|[0-9]*)(\.[0-9]*)?)")));
    QString clip = pasted.trimmed();
    const bool bracketed = clip.startsWith(QLatin1Char('(')) && clip.endsWith(QLatin1Char(')'));
    if (bracketed) clip = clip.mid(1, clip.size() - 2);
    const QRegularExpressionMatch m = figure.match(clip);
    if (!m.hasMatch() || clip.isEmpty()) return std::nullopt;  // a blank paste too
    // In brackets only a figure, not a sign or a point alone, and no sign of its own.
    if (bracketed && (!m.captured(1).isEmpty() || !holdsFigureDigit(clip))) return std::nullopt;
    return (bracketed ? QStringLiteral("-") : m.captured(1)) + m.captured(2).remove(QLatin1Char(',')) + m.captured(3);
}

// What of a paste goes in, and whether decimals past the box's own were left out of it.
struct PastedFigure {
    QString taken;
    bool cut = false;
};

// The one rule of every paste (keyboard, menu, middle click, drop): the paste goes in only when
// the text it makes where it is pasted, over the selection from..to, is a figure the box can hold.
std::optional<PastedFigure> figureAfterPaste(const QValidator& box, int decimals, const QString& text, int from,
                                             int to, const QString& pasted) {
    const std::optional<QString> plain = plainFigure(pasted);
    if (!plain) return std::nullopt;
    QString made = text;
    made.replace(from, to - from, *plain);
    PastedFigure result{*plain, false};
    // Decimals past the box's own are left out of the paste, its last ones, as typing leaves out
    // each key past them; those the box held already stay, or the paste is refused.
    const qsizetype point = made.indexOf(QLatin1Char('.'));
    if (point >= 0 && decimals > 0) {
        const qsizetype excess = made.size() - point - 1 - decimals;
        const qsizetype end = from + plain->size();
        if (excess > 0) {
            // Only digits after the point: a second point is refused, not cut.
            if (end - std::max<qsizetype>(from, point + 1) < excess || !onlyFigureDigits(made.mid(end - excess, excess)))
                return std::nullopt;
            made.remove(end - excess, excess);
            result.taken.chop(excess);
            result.cut = true;
        }
    }
    // What the box can hold is its validator's: a sign only in front, one point, no more whole
    // digits than the box's; and a figure has a digit.
    int pos = from + static_cast<int>(result.taken.size());
    if (box.validate(made, pos) != QValidator::Acceptable || !holdsFigureDigit(made)) return std::nullopt;
    return result;
}

}  // namespace

NumericBox::NumericBox(QWidget* parent) : NumericBox(QString(), 0, 7, parent) {}

NumericBox::NumericBox(const QString& pattern, int decimals, int digits, QWidget* parent)
    : PasteBox(parent), pattern_(pattern), decimals_(decimals < 0 ? 0 : decimals), digits_(digits < 1 ? 1 : digits) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setFocusPolicy(Qt::StrongFocus);
    updateValidator();
    showValue();
    connect(this, &QLineEdit::textEdited, this, [this](const QString& typed) {
        value_ = typed;
        typed_ = true;
        emit valueChanged(value_);
        emit edited();
    });
    // The validator refuses what the format cannot hold and leaves the text as it was; the user
    // hears it, so that nothing typed is dropped without a word. The box's own writes (its shown
    // figure "1,234.50" or "(3.00)", a value the program writes) are no key refused.
    connect(this, &QLineEdit::inputRejected, this, [this] {
        if (!writing_) refuse();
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

void NumericBox::setNegativesAllowed(bool allowed) {
    negatives_ = allowed;
    updateValidator();
}

void NumericBox::updateValidator() { setValidator(formatValidator(digits_, decimals_, negatives_)); }

QString NumericBox::value() const { return storable(value_); }

void NumericBox::setValue(const QString& value) {
    typed_ = false;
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

void NumericBox::showValue() { writeText(hasFocus() ? value_ : formattedText()); }

void NumericBox::writeText(const QString& text) {
    // The shown text is the program's: QLineEdit::setText reports no edit, and what its validator
    // would not take from the keyboard is no refusal.
    const bool outer = std::exchange(writing_, true);
    QLineEdit::setText(text);
    writing_ = outer;
}

bool NumericBox::holdsTypedFraction() const {
    if (decimals_ > 0 || !typed_) return false;
    // Judged on the text as typed: a double would round "7.0000000000000001" to 7 and
    // "7.9999999999999999999" to 8. Any digit but 0 after the point makes a fraction.
    const QString typed = value_.trimmed();
    double d = 0;
    if (!parseNumber(typed.toStdString(), d)) return false;
    const qsizetype point = typed.indexOf(QLatin1Char('.'));
    if (point < 0) return false;
    const QString after = typed.mid(point + 1);
    return std::any_of(after.begin(), after.end(), [](QChar c) { return c >= QLatin1Char('1') && c <= QLatin1Char('9'); });
}

QString fieldCaption(const QWidget& box) {
    QString name = box.toolTip().trimmed();
    if (name.endsWith(QLatin1Char(':'))) name.chop(1);
    if (name.isEmpty()) name = box.accessibleName().trimmed();
    return name.isEmpty() ? box.objectName() : name;
}

void NumericBox::refuseFraction(const std::string& notDone) {
    leftWithFraction_ = false;
    // The host brings the box on show (its page), so that it can take the focus back.
    emit takingFocusBack();
    if (!hasFocus()) setFocus(Qt::OtherFocusReason);
    if (!notDone.empty()) Utilities::ScreenMouseEnabled(true);  // the command's busy pointer
    MessageService::exclamation("The figure " + value_.trimmed().toStdString() + " in \"" +
                                fieldCaption(*this).toStdString() + "\" is not a whole number: the box takes whole numbers only." +
                                (notDone.empty() ? "" : " " + notDone));
}

bool NumericBox::figuresWhole(const QWidget& area, const std::string& notDone) {
    // The first in the order the boxes were made (the pages', and each page's field table's).
    for (NumericBox* box : area.findChildren<NumericBox*>())
        if (box->holdsTypedFraction()) {
            box->refuseFraction(notDone);
            return false;
        }
    return true;
}

bool NumericBox::event(QEvent* event) {
    // Tab and Shift+Tab do not leave a fraction in a box of whole numbers: the focus stays. (Qt
    // moves the focus for them before the key reaches keyPressEvent.)
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && holdsTypedFraction()) {
            event->accept();
            refuseFraction();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void NumericBox::refuseLeftFraction() {
    if (!leftWithFraction_ || hasFocus() || !holdsTypedFraction() || !isEnabled() || !window()->isVisible()) {
        leftWithFraction_ = false;
        return;
    }
    // Under another window's question (the closing one, Delete's) the answer comes first: a Save
    // refuses the fraction itself, a Delete or a Cancel changes the box, a No leaves it to be
    // refused once the question has gone.
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != window()) {
        auto later = [this] { QTimer::singleShot(0, this, &NumericBox::refuseLeftFraction); };
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            connect(dialog, &QDialog::finished, this, later, Qt::SingleShotConnection);
        else
            connect(modal, &QObject::destroyed, this, later, Qt::SingleShotConnection);
        return;
    }
    refuseFraction();
}

void NumericBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    noteFocus(*event);
    // Back from the box's own menu: the entry goes on as it stood.
    if (event->reason() == Qt::PopupFocusReason) return;
    writeText(value_);
    selectAll();
    // A click places the cursor after the focus arrived; select again once it has, unless a paste
    // of the click went in already.
    if (event->reason() == Qt::MouseFocusReason)
        QTimer::singleShot(0, this, [this] {
            if (hasFocus() && !isModified()) selectAll();
        });
}

void NumericBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // The box's own menu (its Paste among them) works on the text as typed, not as shown.
    if (event->reason() == Qt::PopupFocusReason) return;
    // A fraction in a box of whole numbers stays as typed; left by a click (or by the program's
    // move of the focus), the box takes the focus back with the refusal once the click is done,
    // unless what followed (a Save, a Cancel) has answered it by then. Another window taking the
    // focus leaves the box as it is.
    if (holdsTypedFraction()) {
        if (event->reason() != Qt::ActiveWindowFocusReason && !leftWithFraction_) {
            leftWithFraction_ = true;
            QTimer::singleShot(0, this, &NumericBox::refuseLeftFraction);
        }
        return;
    }
    // What was typed is stored as it reads; an erased box holds 0, as the binding stores it.
    const QString kept = storable(value_);
    if (kept != value_ || kept.isEmpty()) {
        value_ = kept.isEmpty() ? QStringLiteral("0") : kept;
        emit valueChanged(value_);
    }
    writeText(formattedText());
}

void NumericBox::keyPressEvent(QKeyEvent* event) {
    if (pasteKey(event)) return;
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        // Enter moves on as Tab does, and likewise not past a fraction in a box of whole numbers.
        if (holdsTypedFraction())
            refuseFraction();
        else
            focusNextPrevChild(true);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

std::optional<PasteBox::Taken> NumericBox::takes(int from, int to, const QString& pasted) const {
    const std::optional<PastedFigure> made = figureAfterPaste(*validator(), decimals_, text(), from, to, pasted);
    if (!made) return std::nullopt;
    return Taken{made->taken, made->cut};
}

// A figure dragged over a box without the focus goes over its plain value, not over its display.
void NumericBox::showForDrag(bool over) {
    if (over)
        writeText(value_);
    else
        showValue();
}

}  // namespace corvanta::screens
