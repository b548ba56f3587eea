#pragma once
// Root run with a user's HOME (sudo -E, su without -): a bus of root's, one D-Bus would start at
// the first call on the session bus (autolaunch, through dbus-launch on an X display: the keyring's,
// Qt's own for its accessibility bridge or a desktop theme) or one root already runs, starts its
// services (the keyring) as root with that HOME: they leave folders of root's in that home (~/.dbus,
// ~/.local/share/keyrings) that the user cannot remove, and the FTP password in root's keyring. The
// program speaks to no bus there but the home owner's own (sudo -E keeps its address): every other
// call finds no bus, and the keyring answers as where no bus is. Any other user's runs keep the bus
// as they find it: all they or a bus of theirs could make is theirs.
namespace corvanta {

// Run as root with a HOME of another user's, names a bus that connects to nothing for this process
// and the programs it starts, unless the bus it would reach is that user's (the daemon's user, as
// the system tells it of a connection, which never waits: a bus that does not take it at once is
// none). Called before anything reaches the bus: before the QApplication, whose desktop theme may.
void startNoSessionBusInAnotherUsersHome();

}  // namespace corvanta
