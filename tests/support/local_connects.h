#pragma once
// The attempts of this process to connect to a local socket's file that the system turned down
// (no such file, or no one listening on it), counted as they happen, on any thread: a test waits
// on them until a start that must keep trying has tried, and failed, at least once.
#include <QString>

namespace corvanta::testing {

// How many attempts to connect to the local socket at `file` have been turned down so far.
int localConnectsTurnedDown(const QString& file);

}  // namespace corvanta::testing
