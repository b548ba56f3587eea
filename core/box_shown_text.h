#pragma once
// The text of a box (line edit, combo box) that counts for its size: what the program put in it or
// the user chose from its list, never what the user types, which scrolls inside the box as in any
// text box (a completion the box offers while the user types, the text the box shows anew as the
// focus comes or goes, and what the user leaves typed are still the user's, until the program
// writes the box again). A box the user cannot type into: its text.
#include <functional>

#include <QString>

class QWidget;

namespace corvanta {

// Watches a line edit or combo box from now on, calling `changed` whenever the text that counts
// for its size changes; does nothing for any other control.
void watchBoxShownText(QWidget* box, std::function<void()> changed);

// The box's text that counts for its size, as above; an unwatched box: its text.
QString boxShownText(const QWidget* box);

// The text the box shows now, typed or not: a line edit's as it displays it (its input mask's
// blanks included), a combo box's current text.
QString boxDisplayedText(const QWidget* box);

}  // namespace corvanta
