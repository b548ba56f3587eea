#include "core/session_bus.h"

#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <optional>

#include <QByteArray>
#include <QByteArrayList>
#include <QtGlobal>

namespace corvanta {

namespace {

// The user a bus daemon runs as, as the system tells it of a connection to its socket (the peer's
// credentials, which no file's owner can stand in for); none where nothing listens there.
std::optional<uid_t> daemonOf(const QByteArray& name, bool abstract) {
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const size_t start = abstract ? 1 : 0;  // an abstract name begins with a NUL
    if (name.isEmpty() || start + static_cast<size_t>(name.size()) >= sizeof address.sun_path) return std::nullopt;
    std::memcpy(address.sun_path + start, name.constData(), static_cast<size_t>(name.size()));
    const socklen_t length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + start + name.size() + (abstract ? 0 : 1));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return std::nullopt;
    std::optional<uid_t> owner;
    ucred peer {};
    socklen_t size = sizeof peer;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0 &&
        ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0)
        owner = peer.uid;
    ::close(fd);
    return owner;
}

// The user of the bus libdbus and GLib would connect this process to, where it can be told: the
// first entry of the address (entries apart by ";", keys by ",", values %-escaped) that a
// connection reaches, as libdbus tries them in turn; with no address, this user's bus socket under
// the runtime folder (one of another user's there is not taken). None where the connection would
// start a bus (autolaunch, no bus at all) or goes where no peer can be asked (TCP, systemd's).
std::optional<uid_t> busDaemon() {
    const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    if (address.isEmpty()) {
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        struct stat st {};
        if (runtime.isEmpty() || ::lstat((runtime + "/bus").constData(), &st) != 0 || !S_ISSOCK(st.st_mode) ||
            st.st_uid != ::getuid())
            return std::nullopt;
        return daemonOf(runtime + "/bus", false);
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
            if (const std::optional<uid_t> owner = daemonOf(value, key == "abstract")) return owner;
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
