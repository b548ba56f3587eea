/*
 * Forks the test process to run work in a child and reports how it went. runInChild lets the child
 * finish or kills it after a time; killedWhereItStops waits for one byte that stopHere() writes
 * into a pipe, then kills the child. Both reap the child before they return.
 */
#include "support/killed_child.h"

#include "support/fork_ready.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

namespace corvanta::testing {

ChildRun runInChild(const std::function<bool()>& work, std::chrono::microseconds killAfter) {
    readyToFork();
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        // An exception leaves this false, so the child exits with 1 and the parent counts it as
        // not succeeded.
        bool done = false;
        try {
            done = work();
        } catch (...) {
        }
        ::_exit(done ? 0 : 1);
    }
    if (killAfter.count() > 0) {
        std::this_thread::sleep_for(killAfter);
        ::kill(child, SIGKILL);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return {std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start),
            WIFEXITED(status) && WEXITSTATUS(status) == 0};
}

namespace {
int stopWord = -1;
}  // namespace

void stopHere() {
    const char y = 'y';
    if (::write(stopWord, &y, 1) != 1) ::_exit(1);
    for (;;) ::pause();
}

bool killedWhereItStops(const std::function<void()>& work) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return false;
    readyToFork();
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        stopWord = fds[1];
        try {
            work();
        } catch (...) {
            ::_exit(1);
        }
        stopHere();
    }
    ::close(fds[1]);
    char word = 0;
    // The parent has closed its own write end, so a child that ends early because work threw gives
    // end of file: read returns 0 and reached is false.
    const bool reached = child > 0 && ::read(fds[0], &word, 1) == 1;
    ::close(fds[0]);
    if (child > 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
    return reached;
}

}  // namespace corvanta::testing
