#pragma once
// Root run with a user's HOME (sudo -E, su without -) where there is no session bus: the first call
// on the session bus (the keyring's, Qt's own for its accessibility bridge or a desktop theme) would
// have D-Bus start a bus of its own (autolaunch, through dbus-launch on an X display), which leaves
// a folder of root's in that home (~/.dbus) that the user cannot remove, and a bus of root's that
// outlives the program. The program starts none there: every call finds no bus, and the keyring
// answers as where no bus is.
namespace corvanta {

// Where a call on the session bus would start a bus in a home that is not this user's, names a
// bus that connects to nothing for this process and the programs it starts. Called before
// anything reaches the bus: before the QApplication, whose desktop theme may.
void startNoSessionBusInAnotherUsersHome();

}  // namespace corvanta
