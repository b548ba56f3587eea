#pragma once
// The user a test runs a step as where root's permissions would hide what a user meets: "nobody"
// where the tests run as root, else the user who runs them. The step's scratch folders are
// TempDir(TempDir::OtherUsers), which that user can enter.
#include <sys/types.h>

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

}  // namespace corvanta::testing
