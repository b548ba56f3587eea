#pragma once
// Before a test forks a child that goes on in the program (paints a window, opens a database):
// the threads that help Qt paint are joined, so that the child, which has none of its parent's
// threads, starts its own rather than waiting for ever on one it does not have.
namespace corvanta::testing {

void readyToFork();

}  // namespace corvanta::testing
