#include "core/text_box_limit.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTextCursor>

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

}  // namespace corvanta
