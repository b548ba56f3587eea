#include "core/session_bus.h"

#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include <QByteArray>
#include <QByteArrayList>
#include <QtGlobal>

namespace corvanta {

namespace {

// What a connection to a bus socket tells: the user its daemon runs as (the peer's credentials,
// which no file's owner can stand in for); that no bus is there (nothing listens, or the connection
// fails as libdbus's would, which then tries the next entry); or that a bus is there whose daemon
// cannot be told: one that does not take the connection at once (stopped with its queue full),
// which libdbus would wait on.
struct Reached {
    enum { Daemon, NoBus, Untold } kind;
    uid_t uid = 0;
};

// The connection is made without waiting, so that a socket that does not take it cannot hold the
// start: it answers at once that it would wait.
Reached daemonOf(const QByteArray& name, bool abstract) {
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const size_t start = abstract ? 1 : 0;  // an abstract name begins with a NUL
    if (name.isEmpty() || start + static_cast<size_t>(name.size()) >= sizeof address.sun_path) return {Reached::NoBus};
    std::memcpy(address.sun_path + start, name.constData(), static_cast<size_t>(name.size()));
    const socklen_t length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + start + name.size() + (abstract ? 0 : 1));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return {Reached::NoBus};
    Reached reached {Reached::NoBus};
    ucred peer {};
    socklen_t size = sizeof peer;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0) {
        // A connection still in the daemon's queue tells the daemon's credentials already.
        reached = ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 ? Reached{Reached::Daemon, peer.uid}
                                                                                : Reached{Reached::Untold};
    } else if (errno == EAGAIN || errno == EINPROGRESS) {
        reached = {Reached::Untold};
    }
    ::close(fd);
    return reached;
}

// The user of the bus libdbus and GLib would connect this process to, where it can be told: the
// first entry of the address (entries apart by ";", keys by ",", values %-escaped) that a
// connection reaches, as libdbus tries them in turn; with no address, this user's bus socket under
// the runtime folder (one of another user's there is not taken). None where the connection would
// start a bus (autolaunch, no bus at all), goes where no peer can be asked (TCP, systemd's) or
// reaches a bus whose daemon cannot be told.
std::optional<uid_t> busDaemon() {
    const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    if (address.isEmpty()) {
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        struct stat st {};
        if (runtime.isEmpty() || ::lstat((runtime + "/bus").constData(), &st) != 0 || !S_ISSOCK(st.st_mode) ||
            st.st_uid != ::getuid())
            return std::nullopt;
        const Reached reached = daemonOf(runtime + "/bus", false);
        if (reached.kind != Reached::Daemon) return std::nullopt;
        return reached.uid;
    }
    for (const QByteArray& entry : address.split(';')) {
        if (!entry.startsWith("unix:")) {
            if (entry.isEmpty()) continue;
            return std::nullopt;
        }
        for (const QByteArray& pair : entry.mid(5).split(',')) {
            const qsizetype at = pair.indexOf('=');
            const QByteArray key = pair.left(at), value = QByteArray::fromPercentEncoding(pair.mid(at + 1));
            if (key != "path" && key != "abstract") continue;
            // A bus whose daemon cannot be told is the one libdbus would reach, not a later entry's.
            const Reached reached = daemonOf(value, key == "abstract");
            if (reached.kind == Reached::Daemon) return reached.uid;
            if (reached.kind == Reached::Untold) return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace

void startNoSessionBusInAnotherUsersHome() {
    if (::geteuid() != 0) return;  // any other user's programs leave only their own files anywhere
    QByteArray home = qgetenv("HOME");
    if (home.isEmpty())
        if (const passwd* pw = ::getpwuid(::geteuid())) home = pw->pw_dir;
    struct stat st {};
    if (home.isEmpty() || ::stat(home.constData(), &st) != 0 || st.st_uid == 0) return;
    // "disabled:" is an address of no transport: libdbus and GLib refuse it at once and launch nothing.
    if (busDaemon() != st.st_uid) qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

}  // namespace corvanta
