#pragma once
// Work run in a child process of the test and killed (SIGKILL) part way, as a power cut or a kill
// from outside would stop the program: for the files that must be whole whenever it stops.
#include <chrono>
#include <functional>

namespace corvanta::testing {

struct ChildRun {
    std::chrono::microseconds took;  // from the start to its end or its kill
    bool succeeded;                  // it ended by itself and `work` answered true
};

// Runs `work` in a child process, killed after `killAfter` (zero: let it end).
ChildRun runInChild(const std::function<bool()>& work, std::chrono::microseconds killAfter);

}  // namespace corvanta::testing
