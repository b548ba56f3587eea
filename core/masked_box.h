#pragma once
// The masked text field of a number written in parts: a phone number "(999) 000-0000 x 9999", a
// fax number "(999) 000-0000". Its mask is given in the program's own notation, where "0" is a
// digit that must be given, "9" a digit that may be left blank, "\" takes the next character as it
// stands and every other character stands as it is (a bracket, a space, a dash, the "x" before an
// extension); the box translates it once into Qt's notation, where the two digits mean the
// reverse. What the box shows is the mask with its digits, a blank in each place not given; each
// run of its digit places is one part of the number (the area code, the exchange, the line, the
// extension).
//
// A key, an input method's text and a paste (the clipboard, the X11 selection of a middle click,
// a text dropped from elsewhere) follow one rule: each digit goes on the next digit place, the
// mask putting its own characters between; a group of the mask's own characters (a bracket, a
// space, a dash, as people write a number: "(707) 555-0445", "707-555-0445", "707 5550445") goes
// where the mask has a run of its characters, each character on one of the run's places: a space
// or a dash on any run, any other character on a run that holds it. A blank never takes a digit's
// place. Where a text writes its digits in more than one group, each group fills whole parts, and
// only a group that starts on the first place of an open last part (one that may be left blank,
// the extension) goes into it, as far as it goes. Over a selection the digits go on its own places
// only: a paste, and the typing that began over it, place none past its end. What the rule cannot
// place whole (a "+", a letter, a dot, more digits than the mask or the selection holds, a dash
// amid the digits of a part, "707-555-04451") is refused whole with one beep, the box keeping what
// it held; so is an empty paste. Blanks around a paste are left out.
#include <QString>

#include <optional>
#include <vector>

#include "core/paste_box.h"

namespace corvanta {

// The mask in Qt's notation for a mask in the program's notation (see above).
QString qtInputMask(const QString& mask);

class MaskedBox : public PasteBox {
    Q_OBJECT

public:
    // `mask` in the program's notation.
    explicit MaskedBox(const QString& mask, QWidget* parent = nullptr);

    // The number the box shows, read by place: the digits of its parts in their order. Empty where
    // every place is blank; none (an incomplete number) where a part has a blank place, but for an
    // open last part, which holds its digits from its first place on, or none.
    std::optional<QString> number() const;
    // Shows a number as number() reads it, its digits on the digit places in their order (a
    // stored number: what the box shows is what a save stores again).
    void setNumber(const QString& digits) { setText(digits); }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    struct Place {
        QChar literal;          // the mask's own character; null for a digit's place
        bool required = false;  // a digit's place that may not be left blank
        bool digit() const { return literal.isNull(); }
    };
    struct Part {
        int from, to;  // its digit places
    };
    struct Placing {
        QString text;  // what goes in from the first digit's place on, the mask's characters between
        int caret;     // where the caret stands after it
        int runUsed;   // the mask's characters the run just behind the caret has taken
    };
    // Where the rule places `typed` from `at`, its digits on places before `end`; `usedBehind` of
    // the run that ends at `at` is taken.
    std::optional<Placing> placing(int at, int end, const QString& typed, int usedBehind) const;
    // Whether digits written apart as the groups from..to each fill whole parts (see above).
    bool groupsFitParts(const std::vector<Part>& groups) const;
    const Part* openLastPart() const;
    void type(const QString& typed);  // a key's or an input method's text
    std::optional<Taken> takes(int from, int to, const QString& pasted) const override;
    void putIn(const Taken& taken) override;
    int runStart(int at) const;  // the first place of the run of the mask's characters holding `at`
    int runEnd(int at) const;    // the place after it

    std::vector<Place> places_;
    std::vector<Part> parts_;
    // The caret where the last key left it, how many of the run's characters the key's group of
    // the mask's characters has taken, and where the places the typing may fill end (a selection
    // typed over); -1 once anything else happened.
    int groupCaret_ = -1;
    int groupUsed_ = 0;
    int typingEnd_ = 0;
};

}  // namespace corvanta
