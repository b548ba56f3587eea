#pragma once
// The largest input a fuzz target's harness takes, as one figure: the harness passes over longer
// inputs, and libFuzzer is given the same figure as its -max_len (unless the command line names
// one), so that it makes inputs up to the harness's limit and none beyond it. Without it libFuzzer
// stops at 4 KB or at the largest seed. Its length control (which grows the inputs from the
// largest seed by a few bytes at a time) is turned off as well: with it, a slow target spends a
// whole run at the largest seed.
// And what a run really made: at its end the harness tells the largest input it was given
// ("largest input: N bytes"), which tools/fuzz.sh prints.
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

inline std::size_t largestInput = 0;
inline void tellLargestInput() { std::fprintf(stderr, "largest input: %zu bytes\n", largestInput); }

// From LLVMFuzzerTestOneInput, first: every input counts, those the harness passes over too.
inline void noteInput(std::size_t size) {
    static const bool told = std::atexit(tellLargestInput) == 0;
    (void)told;
    if (size > largestInput) largestInput = size;
}

}  // namespace corvanta::fuzzing
