/*
 * Accepts up to seven digits without a leading zero, so the sum stays below 10,000,000 and cannot
 * overflow before it meets the limit, 4194303.
 */
#include "engines/interface/process_number.h"

namespace corvanta {

bool isProcessNumber(std::string_view text) {
    if (text.empty() || text.size() > 7 || text[0] == '0') return false;
    unsigned long number = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        number = number * 10 + static_cast<unsigned long>(c - '0');
    }
    return number <= kHighestProcessNumber;
}

}  // namespace corvanta
