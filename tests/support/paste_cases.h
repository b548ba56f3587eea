#pragma once
// What a paste into an empty district attendance box does with a text, whichever way it comes
// (Ctrl+V, Shift+Insert, the menu, a drop, the X11 selection's middle click): one table, so that
// every route is held to the same rule.
#include <vector>

namespace corvanta::testing {

struct PasteCase {
    const char* clip;
    const char* after;  // the text while the box has the focus
    int refused;        // beeps: what the box's format cannot hold is refused with one
    double value;       // stored by Save
};

inline const std::vector<PasteCase>& pasteCases() {
    static const std::vector<PasteCase> cases = {
        {"(1,234.50)", "-1234.50", 0, -1234.5},
        {"3.141", "3.14", 1, 3.14},
        {"1e5", "", 1, 0},
        {"42-", "", 1, 0},
    };
    return cases;
}

}  // namespace corvanta::testing
