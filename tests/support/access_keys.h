#pragma once
// The access keys (the letter after '&') a user reaches with Alt in a window as it stands.
#include <string>
#include <vector>

class QWidget;

namespace corvanta::testing {

// Each access key used twice among what the window shows (its buttons, check and radio boxes,
// group boxes, labels that lead to a box, tab titles and menu titles) or among the items of one of
// its menus, with the captions that share it. Empty when every key is used once.
std::vector<std::string> repeatedAccessKeys(QWidget& window);

}  // namespace corvanta::testing
