/*
 * Forks a child that takes the lock, and deals with it over two pipes: a byte on the first says
 * that the lock is held, and closing the write end of the second tells the child to let go.
 */
#include "support/lock_holder.h"

#include <sys/wait.h>
#include <unistd.h>

#include <QLockFile>
#include <QString>

namespace corvanta::testing {

LockHolder::LockHolder(const std::string& lock) {
    int ready[2], release[2];
    if (::pipe(ready) != 0) return;
    if (::pipe(release) != 0) {
        ::close(ready[0]);
        ::close(ready[1]);
        return;
    }
    pid_ = ::fork();
    if (pid_ == 0) {
        ::close(ready[0]);
        ::close(release[1]);
        QLockFile held(QString::fromStdString(lock));
        if (!held.tryLock(0)) ::_exit(1);
        const char y = 'y';
        if (::write(ready[1], &y, 1) != 1) ::_exit(1);
        char word;
        (void)::read(release[0], &word, 1);  // also ends where the test's process ends
        held.unlock();
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    release_ = release[1];
    char word = 0;
    holds_ = pid_ > 0 && ::read(ready[0], &word, 1) == 1;
    ::close(ready[0]);
}

LockHolder::~LockHolder() {
    // The pipe is closed before the wait: the child ends only once its read there returns, so
    // waiting first would never finish.
    release();
    if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
}

void LockHolder::release() {
    if (release_ >= 0) ::close(release_);
    release_ = -1;
}

}  // namespace corvanta::testing
