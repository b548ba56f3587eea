#pragma once
// A temporary folder for one test's files, removed with its contents afterwards.
#include <QTemporaryDir>
#include <string>

namespace corvanta::testing {

class TempDir {
public:
    // OtherUsers: a folder that a step the test runs as another user (stepUser() of other_user.h)
    // can enter, mode 755 under /tmp whatever TMPDIR is: a private temporary folder (TMPDIR of mode
    // 700, as a CI machine or a user's session may set it) is shut to every other user.
    enum Reach { OwnerOnly, OtherUsers };
    explicit TempDir(Reach reach = OwnerOnly);
    std::string path() const { return dir_.path().toStdString(); }
    std::string file(const std::string& name) const { return path() + "/" + name; }

private:
    QTemporaryDir dir_;
};

}  // namespace corvanta::testing
