#pragma once
// A temporary folder for one test's files, removed with its contents afterwards.
#include <QTemporaryDir>
#include <memory>
#include <string>

#include "support/test_environment.h"

namespace corvanta::testing {

class TempDir {
public:
    // OtherUsers: a folder that a step the test runs as another user (stepUser() of other_user.h)
    // can enter, mode 755 under /tmp whatever TMPDIR is (a HeldFolder): the temporary folder, in the
    // test program's home, and a private one (TMPDIR of mode 700, as a CI machine or a user's
    // session may set it) are shut to every other user.
    enum Reach { OwnerOnly, OtherUsers };
    explicit TempDir(Reach reach = OwnerOnly);
    std::string path() const { return path_; }
    std::string file(const std::string& name) const { return path() + "/" + name; }

private:
    std::unique_ptr<QTemporaryDir> own_;
    std::unique_ptr<HeldFolder> shared_;
    std::string path_;
};

}  // namespace corvanta::testing
