#pragma once
// The masked text field of a number written in parts: a phone number "(999) 000-0000 x 9999", a
// fax number "(999) 000-0000". Its mask is given in the program's own notation, where "0" is a
// digit that must be given, "9" a digit that may be left blank, "\" takes the next character as it
// stands and every other character stands as it is (a bracket, a space, a dash, the "x" before an
// extension); the box translates it once into Qt's notation, where the two digits mean the
// reverse. What the box shows is the mask with its digits, a blank in each place not given.
//
// A key and a paste (the clipboard, the X11 selection of a middle click, a text dropped from
// elsewhere) follow one rule: each digit goes on the next digit place, the mask putting its own
// characters between; a group of the mask's own characters (a bracket, a space, a dash, as people
// write a number: "(707) 555-0445", "707-555-0445", "707 5550445") goes where the mask has a run
// of its characters, each character on one of the run's places: a space or a dash on any run, any
// other character on a run that holds it. A blank never takes a digit's place. What the rule cannot
// place whole (a "+", a letter, a dot, more digits than the mask holds, a dash amid the digits of
// a part) is refused whole with one beep, the box keeping what it held; so is an empty paste.
// Blanks around a paste are left out.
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

    // The digits the box holds, in their order, without the mask's characters and blanks.
    QString digits() const;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Place {
        QChar literal;  // the mask's own character; null for a digit's place
        bool digit() const { return literal.isNull(); }
    };
    struct Placing {
        QString text;  // what goes in from the first digit's place on, the mask's characters between
        int caret;     // where the caret stands after it
        int runUsed;   // the mask's characters the run just behind the caret has taken
    };
    // Where the rule places `typed` from `at`; `usedBehind` of the run that ends at `at` is taken.
    std::optional<Placing> placing(int at, const QString& typed, int usedBehind) const;
    std::optional<Taken> takes(int from, int to, const QString& pasted) const override;
    void putIn(const Taken& taken) override;
    int runStart(int at) const;  // the first place of the run of the mask's characters holding `at`
    int runEnd(int at) const;    // the place after it

    std::vector<Place> places_;
    // The caret where the last key's group of the mask's characters left it, and how many of the
    // run's characters it has taken; -1 once anything else happened.
    int groupCaret_ = -1;
    int groupUsed_ = 0;
};

}  // namespace corvanta
