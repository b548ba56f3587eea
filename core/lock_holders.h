#pragma once
// Whether a process holds a lock file, as the system tells it: Qt's QLockFile holds its lock with
// flock() for as long as it has it (on NFS the system asks the server, which reaches another
// host's holder). A number recorded in the file proves nothing: its process may have ended and
// the number gone to another program (after a reboot), or it may name another host.
#include <sys/stat.h>

#include <optional>
#include <string>
#include <vector>

namespace corvanta {

enum class LockHeld { No, Yes, Unknown };

struct LockHolding {
    LockHeld held = LockHeld::Unknown;
    std::string holder;  // "process 1234 (corvanta)" where the system names it, else empty
    std::string why;     // where Unknown: the system's reason
};

// Asks the system of the regular file `path`, which lstat found as `st`: a shared flock on a
// read-only descriptor, given back at once; where this user cannot open it, the system's list of
// held locks (/proc/locks) for its inode. A descriptor that reaches another file than `st` (the
// lock replaced meanwhile) is answered Yes: a program has just made it.
LockHolding lockHolding(const std::string& path, const struct stat& st);

// The processes the system's list of held locks (/proc/locks) names as holding a lock of any kind
// (POSIX, open file description, flock) on the file `st`; a waiter for a lock holds none, and a
// process outside this one's namespace is named with no number (0 or less). None where the list
// cannot be read.
std::optional<std::vector<long>> lockHoldersListed(const struct stat& st);

}  // namespace corvanta
