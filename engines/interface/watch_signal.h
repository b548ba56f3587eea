#pragma once
// A signal on every change a file watch sees, so that a watch with nothing new is known without a
// system call: the descriptor sends SIGIO to the thread that checks it, and a handler counts the
// signals. Each copy of this code (the program and each engine library hold one) counts in its own
// counter and chains to the handler it found installed.
#include <atomic>
#include <cstdint>

namespace corvanta {

// SIGIO signals delivered to the process since the handler was installed, and forks since then
// (in a forked child, a descriptor set up before the fork still signals the parent's thread).
extern std::atomic<uint64_t> watchSignalCount;
extern std::atomic<uint64_t> watchForkCount;

// Has `fd` send SIGIO to the calling thread whenever it has something to read. False when a count
// unchanged cannot be trusted to mean nothing new on `fd` (no handler, SIGIO blocked on the thread,
// the descriptor refused): the caller reads the descriptor every time instead.
bool signalOnChange(int fd);

}  // namespace corvanta
