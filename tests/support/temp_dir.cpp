/*
 * Makes the folder by one of two owners, whose destructor removes it; path_ stays empty where that
 * failed.
 */
#include "support/temp_dir.h"

#include <sys/stat.h>

namespace corvanta::testing {

TempDir::TempDir(Reach reach) {
    if (reach == OwnerOnly) {
        own_ = std::make_unique<QTemporaryDir>();
        if (own_->isValid()) path_ = own_->path().toStdString();
        return;
    }
    shared_ = std::make_unique<HeldFolder>();
    path_ = shared_->path();
    // HeldFolder makes it mode 700, which other users cannot enter.
    if (!path_.empty()) ::chmod(path_.c_str(), 0755);
}

}  // namespace corvanta::testing
