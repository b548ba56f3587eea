#pragma once
// The date entry field: a "__/__/____" mask (month/day/year). Its property "text" is what the
// record binding reads and writes: the masked text, "__/__/____" while the box is empty. A date
// written in the program's text form ("7/1/2003") is shown in the mask ("07/01/2003"). Only the
// user's typing is reported as an edit. The focus selects the whole text, also when a click
// brings it, and so does a double click: what is typed then replaces the date. A typed "/" moves
// the caret to the day or the year, but where the mask has just stepped over a separator after a
// complete month or day it leaves the caret there, so that "12/05/2003" typed with its slashes
// gives that date. A key the mask cannot place (a letter, a digit past the year, a "/" in the
// year) is refused with a beep, the text as it was.
// A paste (the clipboard, the X11 selection of a middle click, a text dropped from elsewhere) goes
// in only when the mask places the whole of it, blanks around it left out: each digit on a digit
// place, each "/" on a separator ("12/05/2003", "12052003", "05" over the selected day). Any other
// paste, a part of which the mask would skip or drop (a letter, a dash, a blank inside it, a "/"
// in the middle of a month, a digit past the year), or an empty one, is refused whole with a beep,
// the date as it was.
#include <QString>

#include "core/paste_box.h"

namespace corvanta::screens {

class DateBox : public PasteBox {
    Q_OBJECT
    Q_PROPERTY(QString text READ value WRITE setValue NOTIFY valueChanged USER true)

public:
    explicit DateBox(QWidget* parent = nullptr);

    QString value() const;
    void setValue(const QString& value);
    bool isBlank() const;
    // Whether the year holds fewer than four digits: a part of it not typed ("20__").
    bool hasShortYear() const;
    // The save's check of every date box inside `area`: the first whose year holds fewer than four
    // digits is shown, takes the focus, and the user is told which box; false then, and nothing is
    // to be stored.
    static bool yearsWhole(const QWidget& area);

signals:
    void valueChanged(const QString& value);
    void edited();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    std::optional<Taken> takes(int from, int to, const QString& pasted) const override;
    // The focus came with a mouse press whose click has not yet ended, or no key has come since.
    bool clickFocus_ = false;
    // The user changed the text since the box took the focus (a middle click's paste among them).
    bool editedSinceFocus_ = false;
    // Where the last key left the caret after the mask stepped over a separator (3 or 6), or -1.
    int steppedTo_ = -1;
    // A double click selected the whole date and its button is still held.
    bool doubleClicked_ = false;
};

}  // namespace corvanta::screens
