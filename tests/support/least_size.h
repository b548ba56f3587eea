#pragma once
// A window made as small as it lets the user make it: which of its buttons are cut off.
#include <string>
#include <vector>

class QWidget;

namespace corvanta::testing {

// Shrinks the shown window to its least size, lists every button it shows there that is not wholly
// inside it ("name (caption)"; buttons on a scrolling page scroll into view and do not count), and
// gives the window its size back. Empty when every button shows.
std::vector<std::string> buttonsCutAtLeastSize(QWidget& window);

}  // namespace corvanta::testing
