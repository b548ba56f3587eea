/*
 * Builds a test database by deleting, creating and then filling it from a script.
 */
#include "support/sql_fixture.h"

#include <filesystem>

namespace corvanta::testing {

std::shared_ptr<Database> makeDatabase(const std::string& path, const std::string& script) {
    // A missing file is no error: remove() then just answers false.
    std::filesystem::remove(path);
    auto db = Database::create(path);
    db->executeScript(script);
    return db;
}

}  // namespace corvanta::testing
