// Starts a test's child program as the test asked, then runs it in its own place (exec: the same
// process). Tests start their children through it, never through a QProcess child-process
// modifier: Qt 6.4 runs a modifier in a vfork-like child on a stack of 4 KiB inside its own frame,
// and the test's code there, built with the sanitizers, overflows it into what QProcess reads back
// (the child's pidfd), so that QProcess takes a running child for dead.
//
// Usage: child_start [--own-group] [--cores=0,1] [--signals-as-sent] [--death-signal=N --parent=PID]
//                    -- PROGRAM [ARGUMENT...]
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "child_start: %s: %s\n", what.c_str(), std::strerror(errno));
    std::exit(127);
}

}  // namespace

int main(int argc, char** argv) {
    int deathSignal = 0;
    long parent = 0;
    int at = 1;
    for (; at < argc && std::string_view(argv[at]) != "--"; ++at) {
        const std::string_view option = argv[at];
        if (option == "--own-group") {
            if (::setpgid(0, 0) != 0) fail("setpgid");
        } else if (option.rfind("--cores=", 0) == 0) {
            cpu_set_t cores;
            CPU_ZERO(&cores);
            for (const char* c = argv[at] + 8; *c;) {
                char* end = nullptr;
                CPU_SET(std::strtol(c, &end, 10), &cores);
                c = *end == ',' ? end + 1 : end;
            }
            if (::sched_setaffinity(0, sizeof cores, &cores) != 0) fail("sched_setaffinity");
        } else if (option == "--signals-as-sent") {
            // As from a terminal: the signals a user sends at their defaults and not blocked,
            // whatever the test's own (a test started under nohup, or in the background by a shell
            // without job control, passes SIGHUP or SIGINT on ignored).
            sigset_t sent;
            sigemptyset(&sent);
            for (const int sig : {SIGHUP, SIGINT, SIGQUIT, SIGTERM}) {
                ::signal(sig, SIG_DFL);
                sigaddset(&sent, sig);
            }
            ::sigprocmask(SIG_UNBLOCK, &sent, nullptr);
        } else if (option.rfind("--death-signal=", 0) == 0) {
            deathSignal = std::atoi(argv[at] + 15);
        } else if (option.rfind("--parent=", 0) == 0) {
            parent = std::atol(argv[at] + 9);
        } else {
            errno = EINVAL;
            fail("unknown option " + std::string(option));
        }
    }
    if (at + 1 >= argc) {
        errno = EINVAL;
        fail("no program to run");
    }
    if (deathSignal != 0) {
        if (::prctl(PR_SET_PDEATHSIG, deathSignal) != 0) fail("prctl");
        // The test died before the signal stood: it is sent now.
        if (::getppid() != parent) {
            ::raise(deathSignal);
            std::_Exit(128 + deathSignal);
        }
    }
    ::execvp(argv[at + 1], argv + at + 1);
    fail("cannot run " + std::string(argv[at + 1]));
}
