#include "core/text_box_limit.h"

#include <algorithm>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QVariant>

#include "core/ado_utils.h"
#include "engines/interface/convert.h"
#include "engines/interface/database.h"

namespace corvanta {

namespace {

// The characters of a text as a text column counts them.
int characters(const QString& text) { return static_cast<int>(textLength(text.toStdString())); }

// Whether a letter outside the basic plane begins at `at` (its two halves).
bool pairAt(const QString& s, qsizetype at) {
    return at >= 0 && at + 1 < s.size() && s.at(at).isHighSurrogate() && s.at(at + 1).isLowSurrogate();
}

struct Span {
    qsizetype from, to;
};

// The part of `now` that an edit of `before` put in: before it and after it `now` is `before`.
// Where equal characters leave the part open ("ab" becoming "abba"), it ends at `caret`, where
// the edit left the cursor. It never begins or ends inside a letter.
Span insertedPart(const QString& before, const QString& now, qsizetype caret) {
    caret = std::clamp<qsizetype>(caret, 0, now.size());
    const qsizetype shorter = std::min(before.size(), now.size());
    qsizetype tail = 0;
    while (tail < std::min(shorter, now.size() - caret) &&
           now.at(now.size() - 1 - tail) == before.at(before.size() - 1 - tail))
        ++tail;
    qsizetype head = 0;
    while (head < shorter - tail && now.at(head) == before.at(head)) ++head;
    Span part{head, now.size() - tail};
    if (pairAt(now, part.from - 1)) --part.from;
    if (pairAt(now, part.to - 1)) ++part.to;
    return part;
}

constexpr char kLimitName[] = "corvantaLengthLimit";

}  // namespace

int storedTextLength(const QString& boxText) { return characters(boxText) + static_cast<int>(boxText.count(QChar('\n'))); }

QString firstCharacters(const QString& text, int count) {
    qsizetype at = 0;
    for (int n = 0; n < count && at < text.size(); ++n) at += pairAt(text, at) ? 2 : 1;
    return text.left(at);
}

LengthLimit::LengthLimit(QWidget& box, int maxLength, bool lineBreaksCountTwo, QValidator* inner)
    : QValidator(&box),
      line_(qobject_cast<QLineEdit*>(&box)),
      lines_(qobject_cast<QPlainTextEdit*>(&box)),
      max_(maxLength),
      lineBreaksCountTwo_(lineBreaksCountTwo),
      inner_(inner) {
    setObjectName(kLimitName);
    accepted_ = line_ ? line_->text() : lines_ ? lines_->toPlainText() : QString();
    room_ = std::max(max_, length(accepted_));
}

int LengthLimit::length(const QString& text) const {
    return lineBreaksCountTwo_ ? storedTextLength(text) : characters(text);
}

// The program writes a box's text whole (QLineEdit::setText, QPlainTextEdit::setPlainText): the
// one-line box's undo history is then empty, the document's undo is off while it is replaced.
bool LengthLimit::programWrite() const {
    if (line_) return !line_->isUndoAvailable();
    return lines_ && !lines_->document()->isUndoRedoEnabled();
}

QValidator::State LengthLimit::validate(QString& text, int& caret) const {
    if (programWrite()) {
        if (text != accepted_) {
            accepted_ = text;
            room_ = std::max(max_, length(text));
        }
        return inner_ ? inner_->validate(text, caret) : Acceptable;
    }
    // What the edit put in is cut from its end, whole letters at a time, until the text fits.
    const Span part = insertedPart(accepted_, text, caret);
    int excess = length(text) - room_;
    qsizetype from = part.to;
    while (excess > 0 && from > part.from) {
        const bool pair = from - 2 >= part.from && pairAt(text, from - 2);
        excess -= lineBreaksCountTwo_ && text.at(from - 1) == QChar('\n') ? 2 : 1;
        from -= pair ? 2 : 1;
    }
    const bool cutAny = from < part.to;
    if (cutAny) {
        text.remove(from, part.to - from);
        caret = static_cast<int>(from);
    }
    const State state = inner_ ? inner_->validate(text, caret) : Acceptable;
    if (state == Invalid) {
        // What the box's own rule cannot take (a letter in the port) is refused whole, and heard.
        QApplication::beep();
        emit const_cast<LengthLimit*>(this)->refused();
        return Invalid;
    }
    if (cutAny) {
        QApplication::beep();
        emit const_cast<LengthLimit*>(this)->cut();
        // Nothing of it fits: the one-line box takes the edit back itself, its undo history as it was.
        if (line_ && from == part.from) return Invalid;
    }
    accepted_ = text;
    return state;
}

void LengthLimit::fixup(QString& text) const {
    if (inner_) inner_->fixup(text);
}

// Compares each new text of a multi-line box with the last one and cuts what the edit put in past
// the limit, in one undo step with the edit it shortens.
void LengthLimit::multiLineChanged() {
    if (cutting_) return;
    const QString now = lines_->toPlainText();
    QString kept = now;
    int at = lines_->textCursor().position();
    validate(kept, at);
    if (kept.size() == now.size()) return;
    cutting_ = true;
    QTextCursor c(lines_->document());
    c.joinPreviousEditBlock();
    c.setPosition(at);
    c.setPosition(at + static_cast<int>(now.size() - kept.size()), QTextCursor::KeepAnchor);
    c.removeSelectedText();
    c.endEditBlock();
    cutting_ = false;
    QTextCursor shown = lines_->textCursor();
    shown.setPosition(at);
    lines_->setTextCursor(shown);
}

LengthLimit* lengthLimitOf(const QWidget& box) {
    return box.findChild<LengthLimit*>(QLatin1String(kLimitName), Qt::FindDirectChildrenOnly);
}

void limitLength(QLineEdit& box, int maxLength) {
    QValidator* inner = const_cast<QValidator*>(box.validator());
    if (LengthLimit* before = lengthLimitOf(box)) {
        inner = before->inner_;
        box.setValidator(nullptr);
        delete before;
    }
    box.setValidator(new LengthLimit(box, maxLength, false, inner));
}

void limitTextLength(QPlainTextEdit& box, int maxLength) {
    delete lengthLimitOf(box);
    auto* limit = new LengthLimit(box, maxLength, true, nullptr);
    QObject::connect(box.document(), &QTextDocument::contentsChanged, limit, &LengthLimit::multiLineChanged);
}

namespace {
// The property that keeps the column's width on a box limited to it.
constexpr char kColumnWidth[] = "corvantaColumnWidth";
}  // namespace

int columnTextWidth(const std::string& table, const std::string& column) {
    auto rs = gAdoUtils().Conn().query("SELECT type FROM pragma_table_info(?) WHERE upper(name) = upper(?)",
                                       {Value(table), Value(column)});
    if (rs->eof()) return 0;
    const FieldInfo info = fieldInfoFromDecl(textOf(rs->value(0)));
    return info.type == FieldType::Text ? info.size : 0;
}

void limitToColumn(QLineEdit& box, const std::string& table, const std::string& column) {
    const int width = columnTextWidth(table, column);
    if (width <= 0) return;
    box.setProperty(kColumnWidth, width);
    limitLength(box, width);
}

int textOverColumn(const QLineEdit& box) {
    const QVariant width = box.property(kColumnWidth);
    if (!width.isValid() || characters(box.text()) <= width.toInt()) return 0;
    return width.toInt();
}

}  // namespace corvanta
