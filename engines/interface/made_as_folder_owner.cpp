#include "engines/interface/made_as_folder_owner.h"

#include <fcntl.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace corvanta {

MadeAsFolderOwner::MadeAsFolderOwner(const std::string& folder) {
    struct stat st {};
    if (::geteuid() != 0 || ::stat(folder.c_str(), &st) != 0 || (st.st_uid == 0 && st.st_gid == 0)) return;
    group_ = ::setfsgid(st.st_gid);  // answers the identity it had
    owner_ = ::setfsuid(st.st_uid);
    changed_ = true;
    // setfsuid answers no error: what holds now is asked of it (-1 changes nothing). Where the
    // owner cannot reach the folder by this path (it lies in a folder of root's shut to them),
    // root makes the file, as it would anyway; the folder's own rights are the owner's to keep.
    if (::setfsuid(static_cast<uid_t>(-1)) != static_cast<int>(st.st_uid) ||
        ::setfsgid(static_cast<gid_t>(-1)) != static_cast<int>(st.st_gid) ||
        ::faccessat(AT_FDCWD, folder.c_str(), F_OK, AT_EACCESS) != 0)
        putBack();
}

MadeAsFolderOwner::~MadeAsFolderOwner() { putBack(); }

void MadeAsFolderOwner::putBack() {
    if (!changed_) return;
    const int error = errno;  // the caller's reason for a call made meanwhile stays
    ::setfsuid(static_cast<uid_t>(owner_));
    ::setfsgid(static_cast<gid_t>(group_));
    errno = error;
    changed_ = false;
}

std::string folderOf(const std::string& path) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    return folder.empty() ? std::string(".") : folder.string();
}

int openAsFolderOwner(const std::string& path, int flags, mode_t mode) {
    const MadeAsFolderOwner owner(folderOf(path));
    return ::open(path.c_str(), flags, mode);
}

std::error_code makeFileAsFolderOwner(const std::string& path) {
    const int fd = openAsFolderOwner(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return errno == EEXIST ? std::error_code() : std::error_code(errno, std::generic_category());
    ::close(fd);
    return {};
}

}  // namespace corvanta
