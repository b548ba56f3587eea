#pragma once
// Whether a process holds a lock file, as the system tells it: Qt's QLockFile holds its lock with
// flock() for as long as it has it (on NFS the system asks the server, which reaches another
// host's holder); other programs hold theirs with POSIX or open file description locks (SQLite's
// lie far past the end of the file), or a shared flock, none of which a shared flock meets: the
// system's list of held locks names them. A number recorded in the file proves nothing: its process
// may have ended and the number gone to another program (after a reboot), or it may name another
// host.
#include <sys/stat.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvanta {

enum class LockHeld { No, Yes, Unknown };

// Whether `a` is the file that was looked at as `b`: the same device and inode, and last changed at
// the same moment (to the nanosecond where the file system keeps it). A file system gives a freed
// inode number to the next file made (ext4 mostly at once), so a lock removed and made anew
// meanwhile has the removed one's number, but a later change time.
bool sameFile(const struct stat& a, const struct stat& b);

struct LockHolding {
    LockHeld held = LockHeld::Unknown;
    std::string holder;  // "process 1234 (corvanta)" where the system names it, else empty
    std::string why;     // where Unknown: the system's reason
};

// Asks the system of the regular file `path`, which lstat found as `st`: held where a shared flock
// on a read-only descriptor is refused, or where the system's list of held locks (/proc/locks)
// names a lock of any kind on it; not held only where both say so. Where this user cannot open it,
// the list alone. A descriptor, or a name looked at again, that reaches another file than `st`
// (sameFile: the lock replaced meanwhile, or written since) is answered Yes: a program has just
// made it.
LockHolding lockHolding(const std::string& path, const struct stat& st);

// The processes the system's list of held locks (/proc/locks) names as holding a lock of any kind
// (POSIX, open file description, flock) on the file at `path` (a link followed), which stat found
// as `st`; a waiter for a lock holds none, and a process outside this one's namespace, or an open
// file description's lock, is named with no number (0 or less). None where the list cannot be read,
// or the system names no file system of the file.
std::optional<std::vector<long>> lockHoldersListed(const std::string& path, const struct stat& st);

// The device the list names a file by is its file system's, as the line of its mount in
// /proc/self/mountinfo gives it: not stat's, which on btrfs is a subvolume's own. The device
// (major, minor) of the mount `mountId` in the text `mountinfo`; none where no line names it.
struct DeviceNumber {
    unsigned major = 0, minor = 0;
    bool operator==(const DeviceNumber&) const = default;
};
std::optional<DeviceNumber> mountDevice(std::string_view mountinfo, std::uint64_t mountId);

// The processes the text `locks` (as /proc/locks) names as holding a lock on the inode `inode` of
// the file system `device`: see lockHoldersListed.
std::vector<long> holdersInList(std::string_view locks, DeviceNumber device, unsigned long inode);

}  // namespace corvanta
