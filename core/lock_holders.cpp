#include "core/lock_holders.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <vector>

namespace corvanta {

namespace {

std::string holderNamed(const std::vector<long>& holders) {
    if (holders.empty() || holders.front() <= 0) return {};
    const std::string pid = std::to_string(holders.front());
    std::ifstream comm("/proc/" + pid + "/comm");
    std::string name;
    std::getline(comm, name);
    return "process " + pid + (name.empty() ? std::string() : " (" + name + ")");
}

// The words of `line` separated by blanks.
std::vector<std::string_view> wordsOf(std::string_view line) {
    std::vector<std::string_view> words;
    for (size_t at = 0; at < line.size();) {
        const size_t begin = line.find_first_not_of(" \t", at);
        if (begin == std::string_view::npos) break;
        const size_t end = std::min(line.find_first_of(" \t", begin), line.size());
        words.push_back(line.substr(begin, end - begin));
        at = end;
    }
    return words;
}

template <typename Each>
void eachLine(std::string_view text, Each each) {
    for (size_t at = 0; at < text.size();) {
        const size_t end = std::min(text.find('\n', at), text.size());
        each(text.substr(at, end - at));
        at = end + 1;
    }
}

template <typename Number>
bool numberOf(std::string_view text, Number& value, int base = 10) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return error == std::errc() && end == text.data() + text.size();
}

std::optional<std::string> wholeFile(const char* path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return text;
}

// What the list says of the file that `dirfd` and `path` name (statx's way: an empty path with
// AT_EMPTY_PATH names the descriptor itself), which stat found as `st`.
struct Listed {
    std::optional<std::vector<long>> holders;
    std::string why;  // where none
};
Listed listedHolders(int dirfd, const char* path, int flags, const struct stat& st) {
    struct statx sx {};
    if (::statx(dirfd, path, flags | AT_STATX_DONT_SYNC, STATX_INO | STATX_MNT_ID, &sx) != 0)
        return {std::nullopt, std::strerror(errno)};
    if (sx.stx_ino != st.st_ino || ::makedev(sx.stx_dev_major, sx.stx_dev_minor) != st.st_dev)
        return {std::nullopt, "it was replaced as it was looked at"};
    if (!(sx.stx_mask & STATX_MNT_ID)) return {std::nullopt, "the system names no mount of it"};
    const std::optional<std::string> mounts = wholeFile("/proc/self/mountinfo");
    const std::optional<DeviceNumber> device = mounts ? mountDevice(*mounts, sx.stx_mnt_id) : std::nullopt;
    if (!device) return {std::nullopt, "the system names no mount of it"};
    const std::optional<std::string> locks = wholeFile("/proc/locks");
    if (!locks) return {std::nullopt, "the system lists no held locks"};
    return {holdersInList(*locks, *device, static_cast<unsigned long>(st.st_ino)), {}};
}

LockHolding heldAsListed(const Listed& listed, const std::string& whyBefore = {}) {
    if (!listed.holders) return {LockHeld::Unknown, {}, whyBefore.empty() ? listed.why : whyBefore + ", and " + listed.why};
    if (listed.holders->empty()) return {LockHeld::No, {}, {}};
    return {LockHeld::Yes, holderNamed(*listed.holders), {}};
}

}  // namespace

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_ino == b.st_ino && a.st_dev == b.st_dev && a.st_ctim.tv_sec == b.st_ctim.tv_sec &&
           a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

std::optional<DeviceNumber> mountDevice(std::string_view mountinfo, std::uint64_t mountId) {
    std::optional<DeviceNumber> found;
    eachLine(mountinfo, [&](std::string_view line) {
        if (found) return;
        // "36 35 98:0 /mnt1 /mnt2 rw,noatime master:1 - ext3 /dev/root rw": the mount, its
        // parent, the device as major:minor, ...
        const std::vector<std::string_view> w = wordsOf(line);
        std::uint64_t id = 0;
        if (w.size() < 3 || !numberOf(w[0], id) || id != mountId) return;
        const size_t colon = w[2].find(':');
        DeviceNumber device;
        if (colon == std::string_view::npos || !numberOf(w[2].substr(0, colon), device.major) ||
            !numberOf(w[2].substr(colon + 1), device.minor))
            return;
        found = device;
    });
    return found;
}

std::vector<long> holdersInList(std::string_view locks, DeviceNumber device, unsigned long inode) {
    std::vector<long> holders;
    eachLine(locks, [&](std::string_view line) {
        // "1: POSIX  ADVISORY  WRITE 1234 fe:00:4711 0 EOF"; a waiter's: "1: -> POSIX ...". The
        // device is printed in hexadecimal, major:minor, the inode in decimal.
        const std::vector<std::string_view> w = wordsOf(line);
        if (w.size() < 6 || w[1] == "->") return;
        const std::string_view file = w[5];
        const size_t first = file.find(':'), second = file.find(':', first + 1);
        if (first == std::string_view::npos || second == std::string_view::npos) return;  // "<none>:0"
        unsigned major = 0, minor = 0;
        unsigned long ino = 0;
        long pid = 0;
        if (!numberOf(file.substr(0, first), major, 16) || !numberOf(file.substr(first + 1, second - first - 1), minor, 16) ||
            !numberOf(file.substr(second + 1), ino) || !numberOf(w[4], pid))
            return;
        // A process with several locks on the file (SQLite's byte ranges) is one holder.
        if (major == device.major && minor == device.minor && ino == inode &&
            std::find(holders.begin(), holders.end(), pid) == holders.end())
            holders.push_back(pid);
    });
    return holders;
}

std::optional<std::vector<long>> lockHoldersListed(const std::string& path, const struct stat& st) {
    return listedHolders(AT_FDCWD, path.c_str(), 0, st).holders;
}

LockHolding lockHolding(const std::string& path, const struct stat& st) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        struct stat opened {};
        LockHolding answer;
        if (::fstat(fd, &opened) != 0) answer = {LockHeld::Unknown, {}, std::strerror(errno)};
        else if (!sameFile(opened, st)) answer = {LockHeld::Yes, {}, {}};
        else
            // A holder that lets the lock go between the refused flock and the reading of the list
            // is listed by nobody: the flock is tried again, so that a lock just let go is not told
            // as held by a holder of no name.
            for (int tries = 3;; --tries) {
                if (::flock(fd, LOCK_SH | LOCK_NB) == 0) {
                    ::flock(fd, LOCK_UN);
                    // A shared flock meets no POSIX lock, no open file description's, no shared
                    // flock: the list has the last word.
                    answer = heldAsListed(listedHolders(fd, "", AT_EMPTY_PATH, st));
                    break;
                }
                if (errno != EWOULDBLOCK) {
                    answer = {LockHeld::Unknown, {}, std::strerror(errno)};
                    break;
                }
                const Listed listed = listedHolders(fd, "", AT_EMPTY_PATH, st);
                const bool named = listed.holders && !listed.holders->empty();
                if (named || !listed.holders || tries == 1) {
                    answer = {LockHeld::Yes, listed.holders ? holderNamed(*listed.holders) : std::string(), {}};
                    break;
                }
            }
        ::close(fd);
        return answer;
    }
    if (errno == ENOENT) return {LockHeld::No, {}, {}};
    const int cannotOpen = errno;
    const Listed listed = listedHolders(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, st);
    // Not held open here, the file may go while the list is read, and its inode number be another
    // new file's by then, whose locks the list shows: a lock gone meanwhile is no lock, and one put
    // anew under its name is held, as above.
    struct stat after {};
    if (::lstat(path.c_str(), &after) != 0) {
        if (errno == ENOENT) return {LockHeld::No, {}, {}};
    } else if (!sameFile(after, st))
        return {LockHeld::Yes, {}, {}};
    return heldAsListed(listed, std::strerror(cannotOpen));
}

}  // namespace corvanta
