#include "core/masked_box.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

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
    for (const MaskPlace& p : maskPlaces(mask)) {
        const int at = static_cast<int>(places_.size());
        places_.push_back({p.literal, p.required});
        if (!p.literal.isNull()) continue;
        if (parts_.empty() || parts_.back().to != at) parts_.push_back({at, at});
        parts_.back().to = at + 1;
    }
    setInputMask(qtInputMask(mask));
    // Whatever else Qt's mask refuses (a text Qt's own paths put in) is heard, as a refused key is.
    connect(this, &QLineEdit::inputRejected, this, &MaskedBox::refuse);
}

const MaskedBox::Part* MaskedBox::openLastPart() const {
    if (parts_.empty()) return nullptr;
    const Part& last = parts_.back();
    for (int i = last.from; i < last.to; ++i)
        if (places_[i].required) return nullptr;
    return &last;
}

std::optional<QString> MaskedBox::number() const {
    // displayText() keeps every place (a blank as a space); text() would drop the blanks' places.
    const QString shown = displayText();
    auto digitAt = [&](int i) { return i < shown.size() && isDigit(shown.at(i)); };
    bool blank = true;
    for (const Part& part : parts_)
        for (int i = part.from; i < part.to; ++i) blank = blank && !digitAt(i);
    if (blank) return QString();
    const Part* open = openLastPart();
    QString out;
    for (const Part& part : parts_) {
        int end = part.to;
        if (&part == open)
            while (end > part.from && !digitAt(end - 1)) --end;  // its digits from its first place on
        for (int i = part.from; i < end; ++i) {
            if (!digitAt(i)) return std::nullopt;
            out += shown.at(i);
        }
    }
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

bool MaskedBox::groupsFitParts(const std::vector<Part>& groups) const {
    if (groups.size() < 2) return true;  // digits written together flow on, as typed keys do
    const Part* open = openLastPart();
    for (const Part& group : groups) {
        if (open && group.to > open->from) {
            if (group.from != open->from) return false;
            continue;
        }
        if (std::none_of(parts_.begin(), parts_.end(), [&](const Part& p) { return p.to == group.to; })) return false;
    }
    return true;
}

std::optional<MaskedBox::Placing> MaskedBox::placing(int at, int end, const QString& typed, int usedBehind) const {
    const int n = static_cast<int>(places_.size());
    if (typed.isEmpty() || at < 0 || at > n) return std::nullopt;
    end = std::min(end, n);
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
    std::vector<Part> groups;  // the places of each group of digits written together
    bool afterDigit = false;
    for (const QChar c : typed) {
        if (isDigit(c)) {
            const int place = runEnd(pos);  // the mask puts its own characters before it
            if (place >= end) return std::nullopt;
            if (first < 0)
                first = place;
            else
                for (int i = pos; i < place; ++i) text += places_[i].literal;
            text += c;
            if (!afterDigit) groups.push_back({place, place});
            groups.back().to = place + 1;
            afterDigit = true;
            pos = place + 1;
            runAt(pos, 0);  // a group right after a digit goes only on a run there
            continue;
        }
        afterDigit = false;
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
    if (!groupsFitParts(groups)) return std::nullopt;
    return Placing{text, runEnd(pos), pos == to ? used : 0};
}

std::optional<PasteBox::Taken> MaskedBox::takes(int from, int to, const QString& pasted) const {
    const std::optional<Placing> p = placing(from, from < to ? to : static_cast<int>(places_.size()), pasted.trimmed(), 0);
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
    type(event->text());
}

void MaskedBox::inputMethodEvent(QInputMethodEvent* event) {
    // An input method's (an on-screen keyboard's) text goes in as a typed key's does; one it is
    // still composing is its own.
    if (isReadOnly() || event->commitString().isEmpty() || !event->preeditString().isEmpty() ||
        event->replacementLength() != 0) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    event->accept();
    type(event->commitString());
}

void MaskedBox::type(const QString& typed) {
    // Typing that began over a selection goes on in the selection's places only.
    const bool selected = hasSelectedText();
    const int at = selected ? selectionStart() : cursorPosition();
    const bool goesOn = !selected && at == groupCaret_;
    const int end = selected ? selectionEnd() : goesOn ? typingEnd_ : static_cast<int>(places_.size());
    const std::optional<Placing> p = placing(at, end, typed, goesOn ? groupUsed_ : 0);
    if (!p) {
        refuse();  // the key changed nothing: what the run has taken and the typing's places stand
        return;
    }
    putIn(Taken{p->text, false, p->caret});
    groupCaret_ = p->caret;
    groupUsed_ = p->runUsed;
    typingEnd_ = end;
}

}  // namespace corvanta
