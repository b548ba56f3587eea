/*
 * Binds and listens on a UNIX socket while acting as the given user and, for a full queue, piles
 * up connections that no one accepts until one more would have to wait. A step that fails leaves
 * its reason in failure_ and ends the constructor; the descriptors the object keeps are closed by
 * its destructor.
 */
#include "support/listening_socket.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>

namespace corvanta::testing {

namespace {

socklen_t addressOf(const std::string& where, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    const bool abstract = where.front() == '@';
    std::memcpy(address.sun_path, where.data(), where.size());
    if (abstract) address.sun_path[0] = '\0';
    // A path's length counts its closing zero; an abstract name's must not, since each byte
    // counted is part of the name. "/tmp/bus" gives the offset of sun_path plus 9, "@bus" the
    // offset plus 4.
    return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + where.size() + (abstract ? 0 : 1));
}

}  // namespace

ListeningSocket::ListeningSocket(const std::string& where, const StepUser& maker, Queue queue) {
    sockaddr_un address;
    // A name as long as sun_path is refused too, which leaves room for a path's closing zero; an
    // empty one would break the front() calls below.
    if (where.empty() || where.size() >= sizeof address.sun_path) {
        failure_ = where + ": no socket's name";
        return;
    }
    const socklen_t length = addressOf(where, address);
    {
        const ActingAs as(maker);
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<const sockaddr*>(&address), length) != 0 ||
            ::listen(fd_, queue == Queue::Full ? 0 : 64) != 0 || (where.front() != '@' && ::chmod(where.c_str(), 0777) != 0)) {
            failure_ = where + ": " + std::strerror(errno);
            return;
        }
    }
    if (queue == Queue::Open) return;
    // Connections made without waiting go into the queue until it is full, and the next is told
    // that it would wait; a queue that never fills is a failure, never a loop without end.
    for (int made = 0; made < 1024; ++made) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0) {
            failure_ = std::string("a connection to fill the queue: ") + std::strerror(errno);
            return;
        }
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0) {
            waiting_.push_back(fd);
            continue;
        }
        // Kept before close() can change errno. EAGAIN means the queue is full, as asked, so
        // failure_ stays empty.
        const int error = errno;
        ::close(fd);
        if (error != EAGAIN) failure_ = where + ": a connection to fill the queue: " + std::strerror(error);
        return;
    }
    failure_ = where + ": the queue took 1024 connections and is not full";
}

ListeningSocket::~ListeningSocket() {
    for (const int fd : waiting_) ::close(fd);
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace corvanta::testing
