#include "engines/interface/watch_signal.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace corvanta {

// Incremented in a signal handler: it must never take a lock.
static_assert(std::atomic<uint64_t>::is_always_lock_free, "the signal count must be lock-free");
std::atomic<uint64_t> watchSignalCount{0};
std::atomic<uint64_t> watchForkCount{0};

namespace {

// The handler found installed before ours, called after ours. Two slots, so that a handler that
// changed between our look and our install can be published without writing one in use.
struct sigaction watchSignalChained[2];
std::atomic<const struct sigaction*> watchSignalChainedTo{nullptr};

void onWatchSignal(int sig, siginfo_t* info, void* context) {
    watchSignalCount.fetch_add(1, std::memory_order_relaxed);
    const struct sigaction* before = watchSignalChainedTo.load(std::memory_order_acquire);
    // The default action of SIGIO ends the process, and an ignored signal needs nothing: only a
    // handler of the host's is called.
    if (!before || before->sa_handler == SIG_DFL || before->sa_handler == SIG_IGN) return;
    const int savedErrno = errno;
    if (before->sa_flags & SA_SIGINFO)
        before->sa_sigaction(sig, info, context);
    else
        before->sa_handler(sig);
    errno = savedErrno;
}

// A forked child has the parent's descriptors, whose signals go to the parent's thread.
void countWatchFork() {
    watchForkCount.fetch_add(1, std::memory_order_relaxed);
    watchSignalCount.fetch_add(1, std::memory_order_relaxed);  // so that each watch looks at once
}

bool installWatchSignalHandler() {
    // An engine library could be unloaded while its handler is installed: the next SIGIO would
    // jump into unmapped code. It is pinned first (the program itself is never unloaded).
    Dl_info info{};
    link_map* library = nullptr;
    if (!dladdr1(reinterpret_cast<void*>(&onWatchSignal), &info, reinterpret_cast<void**>(&library),
                 RTLD_DL_LINKMAP) ||
        !library)
        return false;
    if (library->l_name[0] != '\0' && !dlopen(library->l_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE)) return false;

    struct sigaction ours {};
    ours.sa_sigaction = onWatchSignal;
    ours.sa_flags = SA_SIGINFO | SA_RESTART;  // a blocking call the signal lands in goes on
    sigemptyset(&ours.sa_mask);
    if (sigaction(SIGIO, nullptr, &watchSignalChained[0]) != 0) return false;
    watchSignalChainedTo.store(&watchSignalChained[0], std::memory_order_release);
    struct sigaction replaced {};
    if (sigaction(SIGIO, &ours, &replaced) != 0) return false;
    // Another copy of this code may have installed its handler in between.
    if (replaced.sa_handler != watchSignalChained[0].sa_handler) {
        watchSignalChained[1] = replaced;
        watchSignalChainedTo.store(&watchSignalChained[1], std::memory_order_release);
    }
    return pthread_atfork(nullptr, nullptr, countWatchFork) == 0;
}

}  // namespace

bool signalOnChange(int fd) {
    static const bool installed = installWatchSignalHandler();
    if (!installed) return false;
    // A blocked SIGIO would wait unseen while the count says nothing happened.
    sigset_t blocked;
    if (pthread_sigmask(SIG_BLOCK, nullptr, &blocked) != 0 || sigismember(&blocked, SIGIO) != 0) return false;
    // To this thread, not to the process: a signal to the process may land on another thread
    // after this one has already looked at the count. SIGIO itself, not a queued real-time signal:
    // a storm of changes cannot overflow a queue, and one pending signal says enough.
    const f_owner_ex owner{F_OWNER_TID, gettid()};
    if (fcntl(fd, F_SETOWN_EX, &owner) != 0) return false;
    const int flags = fcntl(fd, F_GETFL);
    return flags >= 0 && fcntl(fd, F_SETFL, flags | O_ASYNC) == 0;
}

}  // namespace corvanta
