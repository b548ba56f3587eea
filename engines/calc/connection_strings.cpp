#include "engines/calc/connection_strings.h"

namespace corvanta::calc {

namespace {
// The stores belong to the thread, not to an object: a new object sees what an earlier one stored.
thread_local std::string tConnectionString;
thread_local std::string tPYConnectionString;
}  // namespace

void SetConnectionString(const std::string& value) { tConnectionString = value; }
std::string GetConnectionString() { return tConnectionString; }
void SetPYConnectionString(const std::string& value) { tPYConnectionString = value; }
std::string GetPYConnectionString() { return tPYConnectionString; }

}  // namespace corvanta::calc
