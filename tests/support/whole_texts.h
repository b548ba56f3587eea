#pragma once
// The texts a window cuts at the desktop's font: a label or button too small for its text, or a
// text that runs into another control.
#include <string>
#include <vector>

class QWidget;

namespace corvanta::testing {

// Each label, button, radio button and check box the window shows whose text it does not show
// whole ("name "text": why"): too narrow or too low for its text at its font, or its text under or
// against another control of the same parent. Empty when every text shows whole.
std::vector<std::string> textsNotWhole(const QWidget& window);

}  // namespace corvanta::testing
