#pragma once
// The old error number that a piece of work raises, for tests that check which error it is.
#include <functional>

#include "engines/interface/vb_error.h"

namespace corvanta::testing {

// The number of the VbError `work` raises, or 0 when it raises none.
inline int vbErrorOf(const std::function<void()>& work) {
    try {
        work();
    } catch (const VbError& e) {
        return e.number();
    }
    return 0;
}

}  // namespace corvanta::testing
