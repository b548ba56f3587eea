#include "interchange/working_copy.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engines/interface/made_as_folder_owner.h"

namespace corvanta::interchange {

namespace {

namespace fs = std::filesystem;

constexpr char kWorkingPrefix[] = "corvanta-import-";
constexpr char kLockName[] = "lock";
// An import makes its folder, then its lock file, then takes the lock: a folder younger than this
// may still be on its way to its lock, and is neither removed nor has its lock file tried (a
// start-up holding that lock for a moment would make the import's own attempt fail).
constexpr auto kYoungFolder = std::chrono::minutes(1);

}  // namespace

std::string workingFolderParent() {
    std::error_code ec;
    const fs::path dir = fs::temp_directory_path(ec);
    return ec ? std::string() : dir.string();
}

WorkingFolder::WorkingFolder() {
    const std::string parent = workingFolderParent();
    if (parent.empty()) {
        error_ = "no temporary folder";
        return;
    }
    std::string pattern = (fs::path(parent) / (std::string(kWorkingPrefix) + "XXXXXX")).string();
    char* made;
    {
        // Run as root with a user's temporary folder (su without -), the user's, as its lock is:
        // a kill leaves the user a folder their next start removes.
        const MadeAsFolderOwner owner(parent);
        made = mkdtemp(pattern.data());  // mode 0700
    }
    if (!made) {
        error_ = std::strerror(errno);
        return;
    }
    const std::string path = made;
    lock_ = openAsFolderOwner(path + "/" + kLockName, O_CREAT | O_RDWR | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (lock_ < 0 || ::flock(lock_, LOCK_EX | LOCK_NB) != 0) {
        error_ = std::strerror(errno);
        if (lock_ >= 0) ::close(lock_);
        lock_ = -1;
        std::error_code ec;
        fs::remove_all(path, ec);
        return;
    }
    path_ = path;
}

WorkingFolder::~WorkingFolder() {
    if (path_.empty()) return;
    std::error_code ec;
    fs::remove_all(path_, ec);
    ::close(lock_);  // the lock goes last: the folder is never found unlocked while it is there
}

int removeStaleWorkingCopies() {
    const std::string parent = workingFolderParent();
    if (parent.empty()) return 0;
    int removed = 0;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(parent, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(kWorkingPrefix, 0) != 0) continue;
        struct stat info {};
        if (::lstat(entry.path().c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid()) continue;
        const auto age = std::chrono::system_clock::now() - std::chrono::system_clock::from_time_t(info.st_mtime);
        if (age <= kYoungFolder) continue;
        const std::string lockPath = (entry.path() / kLockName).string();
        const int fd = ::open(lockPath.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
        // A running import holds its lock: only a folder nobody holds is stale; one without its
        // lock file is one whose import was killed before it made it.
        const bool stale = fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        if (stale) {
            std::error_code rc;
            if (fs::remove_all(entry.path(), rc) > 0 && !rc) ++removed;
        }
        if (fd >= 0) ::close(fd);
    }
    return removed;
}

}  // namespace corvanta::interchange
