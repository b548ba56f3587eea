#pragma once
// A database that cannot be written (read-only, full, locked past the wait, failing to read or
// write its file) fails every later step the same way: the batch stops at the first such failure
// with one message, where any other failure of a step goes to the central error handler.
#include <exception>
#include <string>

namespace corvanta::batch {

// SQLite's description of the failure `e` when it is the database refusing to store; else empty.
std::string storageFailureOf(const std::exception_ptr& e);

// The message of such a failure: why (SQLite's text), then what it means for the run.
std::string writeRefusedMessage(const std::string& why, const std::string& consequence);

}  // namespace corvanta::batch
