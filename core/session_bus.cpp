#include "core/session_bus.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QtGlobal>

namespace corvanta {

namespace {

// No session bus as libdbus and GLib find one: no address, or one that autolaunches, and no bus
// socket of this user's under the runtime folder (one of another user's there is not taken).
bool noSessionBus() {
    const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    if (address.startsWith("autolaunch:")) return true;
    if (!address.isEmpty()) return false;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    struct stat st {};
    return runtime.isEmpty() || ::lstat((runtime + "/bus").constData(), &st) != 0 || !S_ISSOCK(st.st_mode) ||
           st.st_uid != ::getuid();
}

bool homeIsAnotherUsers() {
    QByteArray home = qgetenv("HOME");
    if (home.isEmpty())
        if (const passwd* pw = ::getpwuid(::geteuid())) home = pw->pw_dir;
    struct stat st {};
    return !home.isEmpty() && ::stat(home.constData(), &st) == 0 && st.st_uid != ::geteuid();
}

}  // namespace

void startNoSessionBusInAnotherUsersHome() {
    // "disabled:" is an address of no transport: libdbus and GLib refuse it at once and launch nothing.
    if (noSessionBus() && homeIsAnotherUsers()) qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

}  // namespace corvanta
