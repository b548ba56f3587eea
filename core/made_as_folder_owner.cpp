/*
 * Switches the thread's file-system identity to the folder's owner and puts the old one back on
 * destruction.
 */
#include "core/made_as_folder_owner.h"

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvanta {

MadeAsFolderOwner::MadeAsFolderOwner(const std::string& folder) {
    struct stat st {};
    // Both ids must be 0 to skip: a root-owned folder of another group still switches.
    if (::geteuid() != 0 || ::stat(folder.c_str(), &st) != 0 || (st.st_uid == 0 && st.st_gid == 0)) return;
    group_ = ::setfsgid(st.st_gid);  // answers the identity it had
    owner_ = ::setfsuid(st.st_uid);
    changed_ = true;
}

MadeAsFolderOwner::~MadeAsFolderOwner() {
    if (!changed_) return;
    ::setfsuid(owner_);
    ::setfsgid(group_);
}

}  // namespace corvanta
