#pragma once
// The demo program database (the state of Vardenne) for test fixtures, built fresh from
// db/schema and db/data of the source tree.
#include <string>

namespace corvanta::testing {

// Builds dir/QELLEA.db and answers its path; throws std::runtime_error with the builder's
// message when the schema or the reference rows cannot be built.
std::string makeDemoDatabase(const std::string& dir);

}  // namespace corvanta::testing
