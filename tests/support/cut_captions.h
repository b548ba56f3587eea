#pragma once
// Captions that their labels cut: a caption that wraps into more lines than its label holds loses
// the top of its first line and the foot of its last.
#include <string>
#include <vector>

class QWidget;

namespace corvanta::testing {

// Each `lblFields` caption of the page whose text needs more height than its label has, as
// "text (needs n px, has m)".
std::vector<std::string> cutCaptions(const QWidget* page);

}  // namespace corvanta::testing
