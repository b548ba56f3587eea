#pragma once
// Another program that holds the lock of the settings file (Qt's own lock, as every writer of the
// file takes it), in a process of its own, until the test releases it or ends.
#include <sys/types.h>

#include <string>

namespace corvanta::testing {

class LockHolder {
public:
    // Holds `lock` (the file's name followed by ".lock") once this returns, where holds() says so.
    explicit LockHolder(const std::string& lock);
    ~LockHolder();
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;
    bool holds() const { return holds_; }
    pid_t pid() const { return pid_; }
    // The other program lets the lock go and ends.
    void release();

private:
    pid_t pid_ = -1;
    int release_ = -1;
    bool holds_ = false;
};

}  // namespace corvanta::testing
