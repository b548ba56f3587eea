#include "core/text_box_limit.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QVariant>

#include "core/ado_utils.h"
#include "engines/interface/convert.h"
#include "engines/interface/database.h"

namespace corvanta {

int storedTextLength(const QString& boxText) { return static_cast<int>(boxText.size() + boxText.count(QChar('\n'))); }

namespace {

// Compares each new text of the box with the last one within the limit: what an edit put in is
// what lies between their common beginning and common end, and the excess is cut from its end.
class TextLengthLimit : public QObject {
public:
    TextLengthLimit(QPlainTextEdit& box, int maxLength)
        : QObject(&box), box_(box), max_(maxLength), accepted_(box.toPlainText()) {
        connect(&box, &QPlainTextEdit::textChanged, this, &TextLengthLimit::changed);
    }

private:
    void changed() {
        if (cutting_) return;
        const QString now = box_.toPlainText();
        int excess = storedTextLength(now) - max_;
        if (excess > 0) {
            const qsizetype shorter = std::min(now.size(), accepted_.size());
            qsizetype head = 0;
            while (head < shorter && now.at(head) == accepted_.at(head)) ++head;
            qsizetype tail = 0;
            while (tail < shorter - head && now.at(now.size() - 1 - tail) == accepted_.at(accepted_.size() - 1 - tail))
                ++tail;
            // The inserted part is [head, end); cut its last characters until the text fits.
            const qsizetype end = now.size() - tail;
            qsizetype from = end;
            while (from > head && excess > 0) {
                --from;
                excess -= now.at(from) == QChar('\n') ? 2 : 1;
            }
            if (from > 0 && now.at(from).isLowSurrogate()) --from;  // never half a character
            cut(static_cast<int>(from), static_cast<int>(end));
            QApplication::beep();
        }
        accepted_ = box_.toPlainText();
    }

    void cut(int from, int to) {
        cutting_ = true;
        QTextCursor c(box_.document());
        // One undo step with the edit it shortens.
        c.joinPreviousEditBlock();
        c.setPosition(from);
        c.setPosition(to, QTextCursor::KeepAnchor);
        c.removeSelectedText();
        c.endEditBlock();
        cutting_ = false;
        QTextCursor shown = box_.textCursor();
        shown.setPosition(from);
        box_.setTextCursor(shown);
    }

    QPlainTextEdit& box_;
    const int max_;
    QString accepted_;  // the box's text after its last edit, within the limit
    bool cutting_ = false;
};

}  // namespace

void limitTextLength(QPlainTextEdit& box, int maxLength) { new TextLengthLimit(box, maxLength); }

namespace {
// The property that keeps the column's width on a box whose limit a longer stored text raised.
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
    box.setMaxLength(width);
    // A key or paste past the limit is cut with a beep, as the multi-line boxes' limit does.
    QObject::connect(&box, &QLineEdit::inputRejected, &box, [] { QApplication::beep(); });
}

void setTextWhole(QLineEdit& box, const QString& text) {
    const QVariant width = box.property(kColumnWidth);
    if (width.isValid()) box.setMaxLength(std::max(width.toInt(), static_cast<int>(text.size())));
    box.setText(text);
}

int textOverColumn(const QLineEdit& box) {
    const QVariant width = box.property(kColumnWidth);
    if (!width.isValid() || textLength(box.text().toStdString()) <= static_cast<size_t>(width.toInt())) return 0;
    return width.toInt();
}

}  // namespace corvanta
