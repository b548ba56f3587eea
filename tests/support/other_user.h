#pragma once
// The user a test runs a step as where root's permissions would hide what a user meets: "nobody"
// where the tests run as root, else the user who runs them. The step's scratch folders are
// TempDir(TempDir::OtherUsers), which that user can enter.
#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace corvanta::testing {

struct StepUser {
    uid_t uid;
    gid_t gid;
    std::string name;
};
StepUser stepUser();

// Makes this process (a forked child of the test) run as `uid`/`gid` where they differ from its
// own, with no supplementary groups; answers whether it could.
bool becomeUser(uid_t uid, gid_t gid);

// Runs `step` in a forked child of the test as `user` and answers the text it gave; nothing where
// the child could not become that user, or did not end by itself within 10 s (it is killed then).
std::optional<std::string> textOfStepAs(const StepUser& user, const std::function<std::string()>& step);

// While it lives, this process acts as `user` where the tests run as root: its effective user and
// group are the user's, with no supplementary groups, so that the system answers every open, access
// and lock as it answers that user; the real and saved user stay root. Where the tests run as the
// user themselves it changes nothing. A step the user cannot take (root giving a file back, as a
// box says) runs through asRoot().
class ActingAs {
public:
    explicit ActingAs(const StepUser& user);
    ~ActingAs();
    ActingAs(const ActingAs&) = delete;
    ActingAs& operator=(const ActingAs&) = delete;
    bool acting() const { return acting_; }
    void asRoot(const std::function<void()>& step) const;

private:
    StepUser user_;
    bool acting_ = false;
    gid_t group_ = 0;
    std::vector<gid_t> groups_;
};

// Gives `path` and all it holds (links as themselves) to `user`; answers whether all could be given.
bool handAllTo(const std::string& path, const StepUser& user);

// Gives the folder `path` and all it holds (a link as itself) to `user`, the folder open to every
// user: a program folder the user unpacked and runs. Answers whether it could.
bool giveFolderTo(const std::string& path, const StepUser& user);

// Each name under `folder` (a link as itself) that is not `user`'s with the user's group, or that
// the user may not read, as "name uid:gid mode" with the name under the folder.
std::vector<std::string> notTheUsers(const std::string& folder, const StepUser& user);

}  // namespace corvanta::testing
