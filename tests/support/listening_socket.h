#pragma once
// A UNIX stream socket that listens as a session bus would, made by a user of the test's: at a
// path or an abstract name. Its queue may be filled, as a bus daemon's that stopped with
// connections waiting: a further connection then waits until it accepts one (which it never does),
// or is told at once that it would wait where it is made without waiting.
#include <string>
#include <vector>

#include "support/other_user.h"

namespace corvanta::testing {

class ListeningSocket {
public:
    enum class Queue { Open, Full };
    // `where` is a path, or an abstract name after "@"; a path's socket is open to every user.
    ListeningSocket(const std::string& where, const StepUser& maker, Queue queue = Queue::Open);
    ~ListeningSocket();
    ListeningSocket(const ListeningSocket&) = delete;
    ListeningSocket& operator=(const ListeningSocket&) = delete;
    // What went wrong in the making, or "" where it listens (with its queue full where asked).
    const std::string& failure() const { return failure_; }

private:
    int fd_ = -1;
    std::vector<int> waiting_;  // the connections that fill its queue
    std::string failure_;
};

}  // namespace corvanta::testing
