#pragma once
// Connections an engine keeps open between its calls: one per connection string and open mode on
// each thread (a connection is never shared between threads). Opening a connection reads the whole
// schema, which costs more than most engine calls, so a batch run of many calls opens it once.
// A kept connection is closed and opened again when the file at its path is no longer the file it
// opened (the database was replaced), and closed when the thread asks for another database or ends.
#include <memory>
#include <string_view>

#include "engines/interface/database.h"

namespace corvanta {

std::shared_ptr<Database> keptConnection(std::string_view connectString, OpenMode mode);
// Closes the calling thread's kept connections.
void closeKeptConnections();

}  // namespace corvanta
