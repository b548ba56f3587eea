#pragma once
// The largest input a fuzz target's harness takes, as one figure: the harness passes over longer
// inputs, and libFuzzer is given the same figure as its -max_len (unless the command line names
// one), so that it makes inputs up to the harness's limit and none beyond it. Without it libFuzzer
// stops at 4 KB or at the largest seed.
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace corvanta::fuzzing {

// From LLVMFuzzerInitialize, which libFuzzer calls before it reads its flags.
inline void giveMaxLen(int* argc, char*** argv, std::size_t limit) {
    for (int i = 1; i < *argc; ++i)
        if (std::strncmp((*argv)[i], "-max_len=", 9) == 0) return;
    static std::string flag;
    static std::vector<char*> args;
    flag = "-max_len=" + std::to_string(limit);
    args.assign(*argv, *argv + *argc);
    args.insert(args.begin() + 1, flag.data());
    args.push_back(nullptr);
    *argc += 1;
    *argv = args.data();
    std::fprintf(stderr, "INFO: %s, the harness's own limit\n", flag.c_str());
}

}  // namespace corvanta::fuzzing
