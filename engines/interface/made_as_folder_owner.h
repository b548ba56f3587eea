#pragma once
// Run as root (sudo, su without -, a HOME set), what the program makes in a folder of a user's
// (settings folders, locks, temporaries, copies, forecasts, databases, the files it writes whole)
// is that user's from its first moment: a kill between making it and giving it away leaves
// nothing root's, which the user's next start could neither read, take over nor remove. What
// SQLite makes follows through the program's VFS (sqlite_open.h), which makes it so.
#include <string>
#include <sys/types.h>
#include <system_error>

namespace corvanta {

// While it stands, the calling thread (and it alone: the file-system identity, setfsuid and
// setfsgid, is a thread's) makes files and folders as the owner and group of `folder`: each is
// made theirs, in their rights, and what they may not make there is not made. It is put back
// when it goes, however the scope is left. Run as any other user, where the folder is root's or
// cannot be looked at, or where its owner cannot reach it by that path (it lies in a folder of
// root's shut to them), it changes nothing. Only around the call that makes the file, on the
// thread that makes it: as that user, root may read only what that user may read.
class MadeAsFolderOwner {
public:
    explicit MadeAsFolderOwner(const std::string& folder);
    ~MadeAsFolderOwner();
    MadeAsFolderOwner(const MadeAsFolderOwner&) = delete;
    MadeAsFolderOwner& operator=(const MadeAsFolderOwner&) = delete;

private:
    void putBack();
    bool changed_ = false;
    int owner_ = 0, group_ = 0;
};

// The folder a file at `path` is made in ("." for a name alone).
std::string folderOf(const std::string& path);

// open(2) of `path` with `flags` and `mode`, the file made (O_CREAT) as the owner of its folder.
// Answers the descriptor, or -1 with errno set.
int openAsFolderOwner(const std::string& path, int flags, mode_t mode);

// Makes an empty file at `path` where nothing stands, as the owner of its folder, in the rights
// SQLite gives a new database (0644 under the umask), for a writer that then opens it as it stands
// (an unsealed working copy written through a stream). A file that stands is left as it is.
// Answers the system's reason where it could not.
std::error_code makeFileAsFolderOwner(const std::string& path);

}  // namespace corvanta
