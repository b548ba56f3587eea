#include "core/masked_box.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace corvanta {

namespace {

struct MaskPlace {
    QChar literal;  // null: a digit's place
    bool required = false;
};

// The places of a mask in the program's notation.
std::vector<MaskPlace> maskPlaces(const QString& mask) {
    std::vector<MaskPlace> places;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask.at(i);
        if (c == QLatin1Char('\\') && i + 1 < mask.size())
            places.push_back({mask.at(++i)});
        else if (c == QLatin1Char('0') || c == QLatin1Char('9'))
            places.push_back({QChar(), c == QLatin1Char('0')});
        else
            places.push_back({c});
    }
    return places;
}

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

}  // namespace

QString qtInputMask(const QString& mask) {
    // Qt's own characters, each escaped where it stands as itself.
    static const QString kQtMeta = QStringLiteral("AaNnXx90DdHhBb#><!{}[];\\");
    QString out;
    for (const MaskPlace& p : maskPlaces(mask)) {
        if (p.literal.isNull()) {
            out += p.required ? QLatin1Char('9') : QLatin1Char('0');
            continue;
        }
        if (kQtMeta.contains(p.literal)) out += QLatin1Char('\\');
        out += p.literal;
    }
    return out;
}

MaskedBox::MaskedBox(const QString& mask, QWidget* parent) : PasteBox(parent) {
    for (const MaskPlace& p : maskPlaces(mask)) places_.push_back({p.literal});
    setInputMask(qtInputMask(mask));
    // Whatever else the mask refuses (an input method's text) is heard, as a refused key is.
    connect(this, &QLineEdit::inputRejected, this, &MaskedBox::refuse);
}

QString MaskedBox::digits() const {
    QString out;
    for (const QChar c : text())
        if (isDigit(c)) out += c;
    return out;
}

int MaskedBox::runStart(int at) const {
    while (at > 0 && !places_[at - 1].digit()) --at;
    return at;
}

int MaskedBox::runEnd(int at) const {
    const int n = static_cast<int>(places_.size());
    while (at < n && !places_[at].digit()) ++at;
    return at;
}

std::optional<MaskedBox::Placing> MaskedBox::placing(int at, const QString& typed, int usedBehind) const {
    const int n = static_cast<int>(places_.size());
    if (typed.isEmpty() || at < 0 || at > n) return std::nullopt;
    auto literalAt = [&](int i) { return i >= 0 && i < n && !places_[i].digit(); };
    // The run of the mask's characters a group may go on: the one at `pos`, or the one the caret
    // stands just behind; none amid the digits of a part.
    int from = -1, to = -1, used = 0;
    auto runAt = [&](int pos, int usedThere) {
        if (literalAt(pos)) {
            from = runStart(pos);
            to = runEnd(pos);
            used = 0;
        } else if (literalAt(pos - 1)) {
            from = runStart(pos - 1);
            to = pos;
            used = usedThere;
        } else {
            from = to = -1;
        }
    };
    int pos = at;
    runAt(pos, usedBehind);
    QString text;
    int first = -1;  // the first digit's place
    for (const QChar c : typed) {
        if (isDigit(c)) {
            const int place = runEnd(pos);  // the mask puts its own characters before it
            if (place >= n) return std::nullopt;
            if (first < 0)
                first = place;
            else
                for (int i = pos; i < place; ++i) text += places_[i].literal;
            text += c;
            pos = place + 1;
            runAt(pos, 0);  // a group right after a digit goes only on a run there
            continue;
        }
        // A space or a dash stands for any run, as people write a number; any other character only
        // for a run that holds it. Each takes one of the run's places.
        if (from < 0 || used >= to - from) return std::nullopt;
        bool inRun = c == QLatin1Char(' ') || c == QLatin1Char('-');
        for (int i = from; i < to && !inRun; ++i) inRun = places_[i].literal == c;
        if (!inRun) return std::nullopt;
        ++used;
        if (first >= 0)
            for (int i = pos; i < to; ++i) text += places_[i].literal;
        pos = to;
    }
    return Placing{text, runEnd(pos), pos == to ? used : 0};
}

std::optional<PasteBox::Taken> MaskedBox::takes(int from, int /*to: the mask places from `from`*/,
                                                const QString& pasted) const {
    const std::optional<Placing> p = placing(from, pasted.trimmed(), 0);
    if (!p) return std::nullopt;
    return Taken{p->text, false, p->caret};
}

void MaskedBox::putIn(const Taken& taken) {
    if (!taken.text.isEmpty())
        insert(taken.text);
    else if (hasSelectedText())
        del();  // a group of the mask's characters alone, typed over the selection
    if (taken.caret >= 0) setCursorPosition(taken.caret);
}

void MaskedBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    noteFocus(*event);
    groupCaret_ = -1;
}

void MaskedBox::mousePressEvent(QMouseEvent* event) {
    groupCaret_ = -1;
    PasteBox::mousePressEvent(event);
}

void MaskedBox::keyPressEvent(QKeyEvent* event) {
    if (pasteKey(event)) {
        groupCaret_ = -1;
        return;
    }
    if (isReadOnly() || !typesText(*event)) {
        groupCaret_ = -1;
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
    const int at = hasSelectedText() ? selectionStart() : cursorPosition();
    const int usedBehind = !hasSelectedText() && at == groupCaret_ ? groupUsed_ : 0;
    const std::optional<Placing> p = placing(at, event->text(), usedBehind);
    if (!p) {
        refuse();  // the key changed nothing: what the run has taken stands
        return;
    }
    putIn(Taken{p->text, false, p->caret});
    groupCaret_ = p->caret;
    groupUsed_ = p->runUsed;
}

}  // namespace corvanta
