#pragma once
// Connections an engine keeps open between its calls: one per connection string and open mode on
// each thread (a connection is never shared between threads). Opening a connection reads the whole
// schema, which costs more than most engine calls, so a batch run of many calls opens it once.
// A kept connection is closed and opened again when the file at its path is no longer the file it
// opened (the database was replaced), and closed when the thread asks for another database or ends.
#include <cstdint>
#include <memory>
#include <string_view>

#include "engines/interface/database.h"

namespace corvanta {

std::shared_ptr<Database> keptConnection(std::string_view connectString, OpenMode mode);
// The number of what the calling thread's last kept connection sees: it changes whenever its
// database's folder was written to, a name changed on its path, or another database was asked for
// since the call before, and at every call where the path cannot be watched (a network share).
// A value read through the connection may be kept while the number stays the same.
uint64_t keptDataGeneration();
// Closes the calling thread's kept connections.
void closeKeptConnections();

}  // namespace corvanta
