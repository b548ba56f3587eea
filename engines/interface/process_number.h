#pragma once
// The process number the program writes into the names of its temporaries (and Qt into a lock's
// record), as the system gives it: what a clean-up reads back from such a name takes exactly these.
#include <string_view>

namespace corvanta {

// The highest process number Linux gives: pid_max, one above it, is at most 2^22.
inline constexpr unsigned long kHighestProcessNumber = (1ul << 22) - 1;

// Whether `text` is a process number as std::to_string(getpid()) writes it: decimal digits, no
// leading zero, from 1 to kHighestProcessNumber. A date or a word of the user's in its place
// ("20261231", "old") is none.
bool isProcessNumber(std::string_view text);

}  // namespace corvanta
