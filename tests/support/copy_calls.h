#pragma once
// A test's own system calls in place of those through which a database copy is written, synced and
// named (engines/interface/whole_copy.h): to make one fail as a file system does, or to see their
// order. The system's are put back when it ends.
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string>

#include "engines/interface/whole_copy.h"

namespace corvanta::testing {

class TestCopyCalls {
public:
    explicit TestCopyCalls(const CopyCalls& calls) { copyCalls() = calls; }
    ~TestCopyCalls() { copyCalls() = systemCopyCalls(); }
    TestCopyCalls(const TestCopyCalls&) = delete;
    TestCopyCalls& operator=(const TestCopyCalls&) = delete;
};

// The path an open file descriptor names.
inline std::string pathOfDescriptor(int fd) {
    char path[PATH_MAX];
    const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), path, sizeof path);
    return n < 0 ? std::string() : std::string(path, static_cast<size_t>(n));
}

// The system's calls, but the sync of `folder` refused with an I/O error, as a failing disk
// answers: a copy named there is not confirmed on disk. One folder at a time.
inline CopyCalls folderSyncRefused(const std::string& folder) {
    static std::string refused;
    refused = folder;
    CopyCalls calls = systemCopyCalls();
    calls.fsync = [](int fd) {
        if (pathOfDescriptor(fd) != refused) return systemCopyCalls().fsync(fd);
        errno = EIO;
        return -1;
    };
    return calls;
}

}  // namespace corvanta::testing
