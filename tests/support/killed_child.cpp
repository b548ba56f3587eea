#include "support/killed_child.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

namespace corvanta::testing {

ChildRun runInChild(const std::function<bool()>& work, std::chrono::microseconds killAfter) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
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

}  // namespace corvanta::testing
