#include "core/lock_holders.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

namespace corvanta {

namespace {

std::string holderNamed(const std::optional<std::vector<long>>& holders) {
    if (!holders || holders->empty() || holders->front() <= 0) return {};
    const std::string pid = std::to_string(holders->front());
    std::ifstream comm("/proc/" + pid + "/comm");
    std::string name;
    std::getline(comm, name);
    return "process " + pid + (name.empty() ? std::string() : " (" + name + ")");
}

}  // namespace

std::optional<std::vector<long>> lockHoldersListed(const struct stat& st) {
    std::ifstream list("/proc/locks");
    if (!list) return std::nullopt;
    char wanted[64];
    std::snprintf(wanted, sizeof wanted, "%02x:%02x:%lu", ::major(st.st_dev), ::minor(st.st_dev),
                  static_cast<unsigned long>(st.st_ino));
    std::vector<long> holders;
    for (std::string line; std::getline(list, line);) {
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word && w.size() < 6;) w.push_back(word);
        if (w.size() < 6 || w[1] == "->") continue;
        if (w[5] == wanted) holders.push_back(std::strtol(w[4].c_str(), nullptr, 10));
    }
    if (list.bad()) return std::nullopt;
    return holders;
}

LockHolding lockHolding(const std::string& path, const struct stat& st) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        struct stat opened {};
        LockHolding answer;
        if (::fstat(fd, &opened) != 0) answer = {LockHeld::Unknown, {}, std::strerror(errno)};
        else if (opened.st_ino != st.st_ino || opened.st_dev != st.st_dev) answer = {LockHeld::Yes, {}, {}};
        else if (::flock(fd, LOCK_SH | LOCK_NB) == 0) {
            ::flock(fd, LOCK_UN);
            answer = {LockHeld::No, {}, {}};
        } else if (errno == EWOULDBLOCK) answer = {LockHeld::Yes, holderNamed(lockHoldersListed(st)), {}};
        else answer = {LockHeld::Unknown, {}, std::strerror(errno)};
        ::close(fd);
        return answer;
    }
    if (errno == ENOENT) return {LockHeld::No, {}, {}};
    const int cannotOpen = errno;
    const std::optional<std::vector<long>> holders = lockHoldersListed(st);
    if (!holders) return {LockHeld::Unknown, {}, std::strerror(cannotOpen) + std::string(", and the system lists no held locks")};
    if (holders->empty()) return {LockHeld::No, {}, {}};
    return {LockHeld::Yes, holderNamed(holders), {}};
}

}  // namespace corvanta
