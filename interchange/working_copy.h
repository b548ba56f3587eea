#pragma once
// The import's private working folder in the system's temporary folder: made for one import (mode
// 0700), holding the unsealed working copy, locked for as long as the import runs and removed
// with everything in it when the import ends. A folder left by an import that was killed is
// removed at a later start of the program, once it is a minute old; a folder whose lock another
// running program holds, or one younger than a minute, is never touched.
#include <string>

namespace corvanta::interchange {

class WorkingFolder {
public:
    WorkingFolder();
    ~WorkingFolder();
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

    bool ok() const { return !path_.empty(); }
    std::string file() const { return path_ + "/certified.db"; }
    // Why no folder could be made (the system's text); empty when it was made.
    const std::string& error() const { return error_; }

private:
    std::string path_;
    std::string error_;
    int lock_ = -1;
};

// The temporary folder in which working folders are made.
std::string workingFolderParent();

// Removes the working folders of this user that no running import holds. Answers how many.
int removeStaleWorkingCopies();

}  // namespace corvanta::interchange
