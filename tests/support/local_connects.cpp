#include "support/local_connects.h"

#include <dlfcn.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include <QFile>

namespace corvanta::testing {

namespace {

std::mutex& turnedDownGuard() {
    static std::mutex guard;
    return guard;
}

std::map<std::string, int>& turnedDown() {
    static std::map<std::string, int> byFile;
    return byFile;
}

}  // namespace

int localConnectsTurnedDown(const QString& file) {
    const std::lock_guard<std::mutex> held(turnedDownGuard());
    const auto it = turnedDown().find(QFile::encodeName(file).toStdString());
    return it == turnedDown().end() ? 0 : it->second;
}

}  // namespace corvanta::testing

// The process's own connect(), found before the C library's by every library it loaded (Qt's local
// socket among them): it passes each call on to the C library's unchanged, and counts a local one
// turned down. There is no other way to hear of an attempt that met no listening socket: nothing
// of it reaches the socket's file.
extern "C" int connect(int fd, const struct sockaddr* address, socklen_t length) {
    using Connect = int (*)(int, const struct sockaddr*, socklen_t);
    static const auto next = reinterpret_cast<Connect>(dlsym(RTLD_NEXT, "connect"));
    const int result = next(fd, address, length);
    if (result != 0 && address && address->sa_family == AF_UNIX &&
        (errno == ENOENT || errno == ECONNREFUSED)) {
        const int error = errno;
        const auto* local = reinterpret_cast<const sockaddr_un*>(address);
        const std::string file(local->sun_path, strnlen(local->sun_path, sizeof(local->sun_path)));
        {
            const std::lock_guard<std::mutex> held(corvanta::testing::turnedDownGuard());
            ++corvanta::testing::turnedDown()[file];
        }
        errno = error;
    }
    return result;
}
