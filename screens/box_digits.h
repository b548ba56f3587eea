#pragma once
// The digits the program's own entry boxes take, by the table and column they are bound to: the
// one definition of a figure's width that the entry screens and the ASCII import share.
#include <optional>
#include <string>

namespace corvanta::screens {

// The most whole-number digits any entry screen's box for the column of the table takes (names
// compared without regard to case), the boxes the screen keeps closed (totals) included; nothing
// when no entry screen shows the column in a box.
std::optional<int> boxDigits(const std::string& table, const std::string& column);

}  // namespace corvanta::screens
