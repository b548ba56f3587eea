#include "support/demo_db.h"

#include <stdexcept>

#include "db/builder/schema_builder.h"

namespace corvanta::testing {

std::string makeDemoDatabase(const std::string& dir) {
    const std::string source = CORVANTA_SOURCE_DIR;
    const std::string path = dir + "/QELLEA.db";
    std::string error;
    if (!corvanta::db::buildDatabase(source + "/db/schema", source + "/db/data", path, &error))
        throw std::runtime_error("demo database: " + error);
    return path;
}

}  // namespace corvanta::testing
