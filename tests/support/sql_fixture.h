#pragma once
// A SQLite file made from SQL text, for tests of the data layer.
#include <memory>
#include <string>

#include "engines/interface/database.h"

namespace corvanta::testing {

// Creates `path` (replacing any old file) and runs `script` on it.
std::shared_ptr<Database> makeDatabase(const std::string& path, const std::string& script);

}  // namespace corvanta::testing
