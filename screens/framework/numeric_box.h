#pragma once
// The numeric entry field of the entry pages. Its value is plain text ("1234.5"), which is what the
// record binding reads and writes through the property "text"; while it does not have the focus
// it shows the value in its display format ("1,234.50"). Focus selects the whole text, Enter moves
// on as Tab does, and only the user's typing is reported as an edit: values the program writes
// never are. The box takes only what its format can hold: a key or a paste that would make the
// text something else (a second decimal point, a letter, a digit past the field's digits or
// decimals) is refused with a beep, and the text stays; the box's own writes never beep. A box of
// whole numbers takes a point as typed ("7.5"), and a figure with a fraction the user typed or
// pasted there (any digit but 0 after the point, judged on the text: "7.0000000000000001" too) is
// refused when the box is left (Tab, Enter, a click elsewhere) or its record is
// saved: the user is told which box and that it takes whole numbers, the box keeps the text and
// takes the focus back, and nothing is saved until it is mended. A
// paste (the clipboard, the X11 selection of a middle click, a text dropped from elsewhere) goes
// in only when the text it makes where it is pasted is a figure the box can hold, with blanks
// around the paste, and thousands separators in groups of three ("1,234.5"), left out; a negative
// as the boxes show it ("(1,234.50)") comes as -1234.50. Only decimals past the box's own are left
// out, with a beep, as typing leaves them out ("3.141" gives 3.14 in a box of two decimals);
// anything else (a sign after the figure, an exponent, a comma elsewhere, a digit too many) is
// refused whole with a beep, the text as it was. A middle click that brings the focus pastes over
// the whole text, as a key typed after a click goes over it; one in a box that has the focus
// pastes where it is clicked. A drop goes in likewise: over the whole figure of a box that does
// not have the focus, where it is dropped in one that has; its source is told a move only of a
// text taken whole, so that it keeps what the box refuses or leaves out.
#include <QString>

#include <optional>
#include <string>

#include "screens/framework/field_table.h"
#include "core/paste_box.h"

namespace corvanta::screens {

class NumericBox : public PasteBox {
    Q_OBJECT
    // Shadows QLineEdit's "text", so that binding by property sees the plain value.
    Q_PROPERTY(QString text READ value WRITE setValue NOTIFY valueChanged USER true)

public:
    explicit NumericBox(QWidget* parent = nullptr);
    // A box of a display format and whole-number digits from the start: its validator is set and
    // its text shown once, not again for each setting.
    NumericBox(const QString& pattern, int decimals, int digits, QWidget* parent = nullptr);

    void setDisplayFormat(const QString& pattern, int decimals);
    QString displayFormat() const { return pattern_; }
    int decimals() const { return decimals_; }
    // Whole-number digits the keyboard may enter.
    void setDigits(int digits);
    int digits() const { return digits_; }
    // Whether a minus sign may be typed (it may unless the box is told otherwise).
    void setNegativesAllowed(bool allowed);

    // The plain value text; while the user types, what is typed so far. Empty when erased.
    QString value() const;
    // The program's write: shown at once, reported by valueChanged only, never as an edit.
    void setValue(const QString& value);
    // The text the box shows when it does not have the focus.
    QString formattedText() const;

    // A box of whole numbers holding a figure with a fraction that the user typed or pasted (a
    // figure the program wrote is not the user's to mend).
    bool holdsTypedFraction() const;
    // The refusal of such a figure: the box takes the focus back (after takingFocusBack, which
    // lets its host show it) and the user is told which box and that it takes whole numbers, and
    // then `notDone` (on a save, that nothing was saved).
    void refuseFraction(const std::string& notDone = {});
    // The check of every box of whole numbers inside `area` before a save (or another command,
    // which tells its own `notDone`): the first holding a typed fraction is refused as above, and
    // false comes back.
    static bool figuresWhole(const QWidget& area, const std::string& notDone = kNotSaved);
    static constexpr const char* kNotSaved = "The data has not been saved.";

signals:
    void valueChanged(const QString& value);  // every change, typed or written
    void edited();                            // the user's changes only

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    // The box's own write of what it shows (no edit, no refusal).
    void writeText(const QString& text);
    // The refusal of a fraction the box was left with by a click, once the click is done.
    void refuseLeftFraction();
    void updateValidator();
    // A paste goes in only when the text it makes is a figure the box can hold.
    std::optional<Taken> takes(int from, int to, const QString& pasted) const override;
    void showForDrag(bool over) override;
    void showValue();

    QString value_ = QStringLiteral("0");
    QString pattern_;
    int decimals_ = 0;
    int digits_ = kBoxDigits;
    bool negatives_ = true;
    bool typed_ = false;           // the value is the user's, not the program's
    bool writing_ = false;         // inside the box's own write of its text
    bool leftWithFraction_ = false;  // left with a fraction: the refusal is on its way
};

// The box as the user knows it: its caption (the tooltip, without its colon, else the accessible
// name a window without tooltips gives it), else its name.
QString fieldCaption(const QWidget& box);

}  // namespace corvanta::screens
