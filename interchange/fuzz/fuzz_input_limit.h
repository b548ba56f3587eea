#pragma once
// The largest input a fuzz target's harness takes, as one figure: the harness passes over longer
// inputs, and libFuzzer is given the same figure as its -max_len (unless the command line names
// one), so that it makes inputs up to the harness's limit and none beyond it. Without it libFuzzer
// stops at 4 KB or at the largest seed. Its length control (which grows the inputs from the
// largest seed by a few bytes at a time) is turned off as well: with it, a slow target spends a
// whole run at the largest seed.
// And what a run really made: libFuzzer first replays the corpus it was given, then makes inputs of
// its own, and its "#N INITED" line tells how many inputs the replay took. At its end the harness
// tells the largest input from each point of the run on ("largest input from input K on: S
// bytes", K counting every input, as libFuzzer's #N does), from which tools/fuzz.sh takes the
// largest input made after the replay.
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace corvanta::fuzzing {

// From LLVMFuzzerInitialize, which libFuzzer calls before it reads its flags.
inline void giveMaxLen(int* argc, char*** argv, std::size_t limit) {
    auto named = [&](const char* prefix) {
        for (int i = 1; i < *argc; ++i)
            if (std::strncmp((*argv)[i], prefix, std::strlen(prefix)) == 0) return true;
        return false;
    };
    static std::vector<std::string> flags;
    if (!named("-max_len=")) flags.push_back("-max_len=" + std::to_string(limit));
    if (!named("-len_control=")) flags.push_back("-len_control=0");
    if (flags.empty()) return;
    static std::vector<char*> args;
    args.assign(*argv, *argv + *argc);
    std::string told;
    for (std::string& f : flags) {
        args.insert(args.begin() + 1, f.data());
        told += (told.empty() ? "" : " ") + f;
    }
    *argc = static_cast<int>(args.size());
    args.push_back(nullptr);
    *argv = args.data();
    std::fprintf(stderr, "INFO: %s, set by the harness\n", told.c_str());
}

// The harness's own bookkeeping is no coverage of the code under test: left out of the
// instrumentation (clang's sanitizer coverage), and without loops or calls of its own that would
// be instrumented elsewhere.
#if defined(__clang__)
#define CORVANTA_FUZZ_UNCOVERED __attribute__((no_sanitize("coverage"), noinline))
#else
#define CORVANTA_FUZZ_UNCOVERED
#endif

// The largest input from each point on: (input, size), the sizes falling as the inputs go on. An
// input takes the place of every earlier one that is no larger, so that few stay (a handful for
// sizes at random). Should it ever fill, a smaller input is left out: the largest from every input
// up to the last one kept stays right, and the replay that matters is at the start.
struct LargestFrom {
    std::size_t input, size;
};
inline constexpr std::size_t kLargestKept = 4096;
inline LargestFrom largestFrom[kLargestKept];
inline std::size_t largestKept = 0;
inline std::size_t inputsSeen = 0;

inline void tellLargestInput() {
    for (std::size_t i = 0; i < largestKept; ++i)
        std::fprintf(stderr, "largest input from input %zu on: %zu bytes\n", largestFrom[i].input, largestFrom[i].size);
}

// From LLVMFuzzerTestOneInput, first: every input counts, those the harness passes over too.
CORVANTA_FUZZ_UNCOVERED inline void noteInput(std::size_t size) {
    static const bool told = std::atexit(tellLargestInput) == 0;
    (void)told;
    ++inputsSeen;
    while (largestKept > 0 && largestFrom[largestKept - 1].size <= size) --largestKept;
    if (largestKept < kLargestKept) largestFrom[largestKept++] = {inputsSeen, size};
}

}  // namespace corvanta::fuzzing
