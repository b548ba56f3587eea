#pragma once
// The user a test runs a step as where root's permissions would hide what a user meets: "nobody"
// where the tests run as root, else the user who runs them. The step's scratch folders are
// TempDir(TempDir::OtherUsers), which that user can enter.
#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>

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

}  // namespace corvanta::testing
