#pragma once
// A temporary folder for one test's files, removed with its contents afterwards.
#include <QTemporaryDir>
#include <string>

namespace corvanta::testing {

class TempDir {
public:
    TempDir() { dir_.setAutoRemove(true); }
    std::string path() const { return dir_.path().toStdString(); }
    std::string file(const std::string& name) const { return path() + "/" + name; }

private:
    QTemporaryDir dir_;
};

}  // namespace corvanta::testing
