#pragma once
// Helpers of the hand-run benchmarks: CPU time of the calling process, paired repetitions (the
// program's way and the plain SQLite way run one after the other in each repetition, so both see
// the same machine state) summed up as medians, and the peak memory a piece of work adds, measured
// in a child process so that one measurement cannot inherit another's high-water mark.
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace corvanta::bench {

inline double cpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

inline double wallSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

inline double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// CPU seconds of one run of `work`.
inline double cpuOf(const std::function<void()>& work) {
    const double t0 = cpuSeconds();
    work();
    return cpuSeconds() - t0;
}

inline double wallOf(const std::function<void()>& work) {
    const double t0 = wallSeconds();
    work();
    return wallSeconds() - t0;
}

struct Paired {
    std::vector<double> ours, plain, ratio;
};

// `reps` repetitions of ours-then-plain (the order alternating, so neither always runs warm),
// timed with `clock` (cpuOf or wallOf).
inline Paired paired(int reps, const std::function<void()>& ours, const std::function<void()>& plain,
                     double (*clock)(const std::function<void()>&) = cpuOf) {
    Paired p;
    for (int r = 0; r < reps; ++r) {
        double a, b;
        if (r % 2 == 0) {
            a = clock(ours);
            b = clock(plain);
        } else {
            b = clock(plain);
            a = clock(ours);
        }
        p.ours.push_back(a);
        p.plain.push_back(b);
        p.ratio.push_back(b > 0 ? a / b : 0);
    }
    return p;
}

// One line: the medians of both sides in `unit` (seconds times `scale`) and the median of the
// per-repetition ratios with its spread.
inline void report(const char* name, const Paired& p, const char* unit = "ms", double scale = 1e3) {
    auto r = p.ratio;
    std::sort(r.begin(), r.end());
    std::printf("%-34s ours %9.3f %s   plain %9.3f %s   ratio median %.2f (min %.2f, max %.2f, %zu pairs)\n", name,
                median(p.ours) * scale, unit, median(p.plain) * scale, unit, median(p.ratio), r.empty() ? 0 : r.front(),
                r.empty() ? 0 : r.back(), r.size());
    std::fflush(stdout);
}

inline long statusKb(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const size_t n = std::strlen(key);
    while (std::getline(in, line))
        if (line.compare(0, n, key) == 0) return std::stol(line.substr(n + 1));
    return -1;
}

// The peak resident memory, in KiB, that `work` adds while it runs (whatever it still holds at its
// end included), measured in a forked child: the high-water mark is reset before the work starts.
inline long peakAddedKb(const std::function<void()>& work) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        // Memory the parent freed but kept would otherwise be reused without showing.
        malloc_trim(0);
        { std::ofstream("/proc/self/clear_refs") << "5"; }  // resets VmHWM to the current VmRSS
        const long before = statusKb("VmRSS:");
        work();
        const long added = statusKb("VmHWM:") - before;
        if (write(fds[1], &added, sizeof added) != static_cast<ssize_t>(sizeof added)) _exit(1);
        _exit(0);
    }
    close(fds[1]);
    long added = -1;
    if (read(fds[0], &added, sizeof added) != static_cast<ssize_t>(sizeof added)) added = -1;
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return added;
}

inline void reportMemory(const char* name, long ours, long plain) {
    std::printf("%-34s ours %9.1f MiB  plain %9.1f MiB  ratio %.2f\n", name, ours / 1024.0, plain / 1024.0,
                plain > 0 ? static_cast<double>(ours) / static_cast<double>(plain) : 0.0);
    std::fflush(stdout);
}

}  // namespace corvanta::bench
