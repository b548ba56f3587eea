#pragma once
// The length limits of text boxes, one mechanism for every box of limited length, one-line and
// multi-line: what a key, a paste, a drop or an input method puts in past the limit is cut from
// its end with a beep (and what the box's own validator refuses is refused whole with one), so
// that the box always shows what will be stored, and the keys around a key it cannot take make
// what they make without it. The limit counts characters as a text
// column counts them (code points: a letter outside the basic plane is one), a line break of a
// multi-line box as two (the program stores it as a carriage return and a line feed). What the
// program itself writes into a box is kept whole, also a text longer than the limit (stored by
// an earlier version): it raises the limit to its own length until the next write, so that
// nothing is cut unseen and the box takes no more than it then holds.
#include <string>

#include <QPointer>
#include <QString>
#include <QValidator>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace corvanta {

// The limit of one box. A one-line box has it as its validator (around the validator the box had
// before, which still judges what the limit lets through); a multi-line box checks each change of
// its document with it.
class LengthLimit : public QValidator {
    Q_OBJECT
public:
    int maxLength() const { return max_; }
    State validate(QString& text, int& caret) const override;
    void fixup(QString& text) const override;

signals:
    // An edit went past the limit and was cut, with the beep.
    void cut();
    // An edit the validator the box had before refused whole, with the beep.
    void refused();

private:
    friend void limitLength(QLineEdit& box, int maxLength);
    friend void limitTextLength(QPlainTextEdit& box, int maxLength);
    LengthLimit(QWidget& box, int maxLength, bool lineBreaksCountTwo, QValidator* inner);
    int length(const QString& text) const;
    bool programWrite() const;
    void multiLineChanged();

    QLineEdit* line_ = nullptr;
    QPlainTextEdit* lines_ = nullptr;
    const int max_;
    const bool lineBreaksCountTwo_;
    QPointer<QValidator> inner_;
    mutable QString accepted_;  // the box's text after its last change
    mutable int room_;          // the limit in force: max_, or the length of a longer text the program wrote
    bool cutting_ = false;
};

// Limits a one-line box to `maxLength` characters. Give the box any validator of its own first.
void limitLength(QLineEdit& box, int maxLength);

// Limits a multi-line box to `maxLength` characters of its stored text, each line break counted
// as two.
void limitTextLength(QPlainTextEdit& box, int maxLength);

// The limit of a box limitLength, limitTextLength or limitToColumn gave it; null for another box.
LengthLimit* lengthLimitOf(const QWidget& box);

// The length of a multi-line box's text once stored: its characters, each line break counted as
// two.
int storedTextLength(const QString& boxText);

// The first `count` characters of a text, counted as a text column counts them.
QString firstCharacters(const QString& text, int count);

// The declared width of a text column of the program database ("TEXT(50)": 50); 0 for a column
// that declares none (a memo) or that the database does not have.
int columnTextWidth(const std::string& table, const std::string& column);

// Limits a one-line box to the declared width of the text column its text is stored in. A column
// that declares none leaves the box as it is.
void limitToColumn(QLineEdit& box, const std::string& table, const std::string& column);

// The column's width when the box's text is longer than the column limitToColumn gave it (the
// program writes a stored text whole, see above), so that the check of the save tells the user to
// shorten it; 0 when it fits or the box has no column.
int textOverColumn(const QLineEdit& box);

}  // namespace corvanta
