#pragma once
// Connections an engine keeps open between its calls: one per connection string and open mode on
// each thread (a connection is never shared between threads). Opening a connection reads the whole
// schema, which costs more than most engine calls, so a batch run of many calls opens it once.
// A kept connection is closed and opened again when the file its path leads to is no longer the
// file it found there at the last call (the database was replaced, or its file changed, as a
// checkpoint changes it), and closed when the thread asks for another database or ends. The
// program closes the engines' connections whenever it replaces or reopens the database.
#include <memory>
#include <string_view>

#include "engines/interface/database.h"

namespace corvanta {

std::shared_ptr<Database> keptConnection(std::string_view connectString, OpenMode mode);
// Closes the calling thread's kept connections.
void closeKeptConnections();

}  // namespace corvanta
