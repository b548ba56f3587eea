#pragma once
// The texts a window cuts at the desktop's font: a label or button too small for its text, or a
// text that runs into another control.
#include <string>
#include <vector>

#include <QSize>

class QWidget;

namespace corvanta::testing {

// Which controls' texts are checked: labels and buttons (radio buttons and check boxes included),
// or the boxes (line edits, combo boxes) too.
enum class TextsOf { LabelsAndButtons, BoxesToo };

// Each label, button, radio button and check box the window shows (and each box, where asked) whose
// text it does not show whole ("name "text": why"): too narrow or too low for its text at its font
// (a box: too low for a line of its font, or too narrow for the text it shows), or a label's or
// button's text under or against another control of the same parent. Empty when every text shows
// whole.
std::vector<std::string> textsNotWhole(const QWidget& window, TextsOf which = TextsOf::LabelsAndButtons);

// The size the control needs for its text at its font, as its style draws it: a label, button,
// option, check box or box; an empty size for any other control.
QSize textNeed(const QWidget& control);

}  // namespace corvanta::testing
