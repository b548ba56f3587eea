#pragma once
// The texts a window cuts at the desktop's font: a label, button or box too small for its text, or a
// text that runs into another control.
#include <string>
#include <vector>

#include <QSize>

class QWidget;

namespace corvanta::testing {

// Each label, button, radio button, check box and box (line edit, combo box) the window shows whose
// text it does not show whole ("name "text": why"): too narrow or too low for its text at its font
// (a box: too low for a line of its font, or too narrow for the text it shows), or a label's or
// button's text under or against another control of the same parent. Empty when every text shows
// whole.
std::vector<std::string> textsNotWhole(const QWidget& window);

// The same, but a box too narrow for its text that holds the whole text in its tool tip, for the
// user to read with the pointer on it, passes.
std::vector<std::string> textsCutWithoutTip(const QWidget& window);

// The size the control needs for its text at its font, as its style draws it: a label, button,
// option, check box or box; an empty size for any other control.
QSize textNeed(const QWidget& control);

}  // namespace corvanta::testing
