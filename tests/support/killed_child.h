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

// Runs `work` in a child process of the test, killed (SIGKILL) where it calls stopHere() or, where
// it never does, once `work` ends: a program stopped in the middle of a step. The parent waits for
// that word, never a fixed time; the child ends with the test however the test ends. Answers
// whether the child got there; it is killed and reaped before this returns.
bool killedWhereItStops(const std::function<void()>& work);
// Called in the child: says it got there, then waits to be killed.
void stopHere();

}  // namespace corvanta::testing
