#pragma once
// Run as root (sudo -E, su without -, a HOME set), what the program makes in a folder of a user's
// (the settings folders, the settings file's lock, a save's temporaries) is that user's from its
// first moment: a kill between making it and giving it away leaves nothing root's, which the
// user's next start could neither read nor take over.
#include <string>

namespace corvanta {

// While it stands, the calling thread makes files and folders as the owner and group of `folder`
// (its file-system identity, setfsuid and setfsgid): each is made theirs, in their rights. Run as
// any other user, or where the folder is root's or cannot be looked at, it changes nothing. Only
// around the step that makes the file: as that user, root may not give a file away.
class MadeAsFolderOwner {
public:
    explicit MadeAsFolderOwner(const std::string& folder);
    ~MadeAsFolderOwner();
    MadeAsFolderOwner(const MadeAsFolderOwner&) = delete;
    MadeAsFolderOwner& operator=(const MadeAsFolderOwner&) = delete;

private:
    bool changed_ = false;
    int owner_ = 0, group_ = 0;
};

}  // namespace corvanta
