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
// bytes", K counting every input, as libFuzzer's #N does). A run that stops on a finding ends
// through libFuzzer's _Exit or abort, past every exit handler, so with CORVANTA_FUZZ_RECORD set the
// harness also keeps the same lines in that file as it goes, rewritten as each input begins:
// tools/fuzz.sh takes the largest input made after the replay from it, the run's end or not.
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>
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

// The record's file (CORVANTA_FUZZ_RECORD), its text, and how much of the file that text covers.
inline int recordFile = -1;
inline char recordText[kLargestKept * 96 + 256];
inline std::size_t recordWritten = 0;

CORVANTA_FUZZ_UNCOVERED inline bool openRecord() {
    if (const char* path = std::getenv("CORVANTA_FUZZ_RECORD"))
        recordFile = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    return recordFile >= 0;
}

// The lines tellLargestInput prints, then the harness's own line (none when null).
CORVANTA_FUZZ_UNCOVERED inline void keepRecord(const char* note) {
    if (recordFile < 0) return;
    std::size_t n = 0;
    for (std::size_t i = 0; i < largestKept; ++i)
        n += static_cast<std::size_t>(std::snprintf(recordText + n, sizeof recordText - n,
                                                    "largest input from input %zu on: %zu bytes\n",
                                                    largestFrom[i].input, largestFrom[i].size));
    if (note) n += static_cast<std::size_t>(std::snprintf(recordText + n, sizeof recordText - n, "%s\n", note));
    // One write from the start, with blank lines over the rest of a longer record before it (a
    // truncate would be a second call, and a finding can end the run between the two): the file
    // always holds one whole record.
    if (n < recordWritten) {
        std::memset(recordText + n, '\n', recordWritten - n);
        n = recordWritten;
    }
    if (pwrite(recordFile, recordText, n, 0) == static_cast<ssize_t>(n)) recordWritten = n;
}

// From LLVMFuzzerTestOneInput, first: every input counts, those the harness passes over too. The
// note is the harness's own line of the record, as of the inputs before this one.
CORVANTA_FUZZ_UNCOVERED inline void noteInput(std::size_t size, const char* note = nullptr) {
    static const bool told = std::atexit(tellLargestInput) == 0;
    (void)told;
    static const bool opened = openRecord();
    (void)opened;
    ++inputsSeen;
    while (largestKept > 0 && largestFrom[largestKept - 1].size <= size) --largestKept;
    if (largestKept < kLargestKept) largestFrom[largestKept++] = {inputsSeen, size};
    keepRecord(note);
}

}  // namespace corvanta::fuzzing
