#pragma once
// Whether a fuzz target has had an input before, so that a harness's counts are of inputs, not of
// runs: libFuzzer runs an input a second time at once, for its leak check, when its first run
// allocated more than it freed, and its mutations now and then give back an input it has had
// (a seed among them). Inputs are known by a 64-bit FNV-1a hash of their bytes and their size, in
// a table of fixed size; once the table is three quarters full, later inputs are taken as new.
// Left out of the instrumentation like the rest of the harnesses' bookkeeping (fuzz_input_limit.h).
#include <cstddef>
#include <cstdint>

#include "interchange/fuzz/fuzz_input_limit.h"

namespace corvanta::fuzzing {

inline constexpr std::size_t kDistinctSlots = std::size_t{1} << 22;  // 32 MiB, touched as it fills
inline constexpr std::size_t kDistinctKept = kDistinctSlots / 4 * 3;
inline std::uint64_t distinctHashes[kDistinctSlots];  // 0: a free slot
inline std::size_t distinctCount = 0;

// True when the table is full: inputs from then on are counted without looking for repeats.
CORVANTA_FUZZ_UNCOVERED inline bool distinctTableFull() { return distinctCount >= kDistinctKept; }

// True for an input the target has had before; an input it has not had is kept (while there is room).
CORVANTA_FUZZ_UNCOVERED inline bool hadInputBefore(const std::uint8_t* data, std::size_t size) {
    std::uint64_t hash = 14695981039346656037ull;
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 1099511628211ull;
    hash = (hash ^ size) * 1099511628211ull;
    if (hash == 0) hash = 1;
    std::size_t slot = hash & (kDistinctSlots - 1);
    while (distinctHashes[slot] != 0) {
        if (distinctHashes[slot] == hash) return true;
        slot = (slot + 1) & (kDistinctSlots - 1);
    }
    if (distinctCount >= kDistinctKept) return false;
    distinctHashes[slot] = hash;
    ++distinctCount;
    return false;
}

}  // namespace corvanta::fuzzing
