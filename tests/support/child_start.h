#pragma once

// How a test starts a child process that needs more than QProcess gives it: a process group of its
// own, a few cores, the signals a user sends as the system gives them, or a signal when the test
// process dies. The child is started through a small program of the tests (tests/helpers/
// child_start.cpp) that sets these and then runs the program in its own place, so that the
// program's process is the one QProcess started. (Never a child-process modifier: under Qt 6.4 it
// runs on a stack too small for the sanitizers' build, see the helper.)
#include <QProcess>
#include <QString>
#include <QStringList>
#include <vector>

namespace corvanta::testing {

struct ChildStart {
    bool ownGroup = false;       // leads a process group of its own (its id the group's)
    std::vector<int> cores;      // kept to these cores (none: the test's own)
    bool signalsAsSent = false;  // SIGHUP, SIGINT, SIGQUIT and SIGTERM at their defaults, unblocked
    int deathSignal = 0;         // sent to it when the test process dies (0: none)
};

// Starts `program` (found as QProcess finds it) with `arguments` as `how` says; the caller waits
// for the start as for any QProcess. A program that is not there fails to start (FailedToStart);
// one that cannot be set up or run ends the child with exit code 127, saying why on its standard
// error.
void startChild(QProcess& process, const ChildStart& how, const QString& program, const QStringList& arguments);

// Before a step of the test runs as another user (other_user.h), who may not reach the build folder
// (a clone in a folder only its owner may enter): the helper is copied once into a folder every
// user may enter, and this process and its forks start their children through that copy from then
// on. Nothing where the tests do not run as root.
void startChildrenThroughACopyOthersReach();

}  // namespace corvanta::testing
