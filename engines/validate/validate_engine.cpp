/*
 * Keeps the two connection strings and exports the functions by which a host creates the engine
 * and closes kept connections. The strings are held per thread: one set on one thread is still
 * empty on another.
 */
#include "engines/validate/validate_engine.h"

#include "engines/interface/kept_connections.h"

#include <cstring>

namespace corvanta::validate {

namespace {

thread_local std::string tConnectionString;
thread_local std::string tPYConnectionString;

}  // namespace

void SetConnectionString(const std::string& value) { tConnectionString = value; }
const std::string& GetConnectionString() { return tConnectionString; }
void SetPYConnectionString(const std::string& value) { tPYConnectionString = value; }
std::string GetPYConnectionString() { return tPYConnectionString; }

}  // namespace corvanta::validate

CORVANTA_ENGINE_EXPORT void* corvanta_create_object(const char* className, int interfaceVersion) {
    using namespace corvanta;
    if (interfaceVersion != kEngineInterfaceVersion || !className || std::strcmp(className, "clsValidate") != 0)
        return nullptr;
    // The cast comes before the conversion to void*, so the caller can turn the pointer back into
    // a clsValidate.
    return static_cast<clsValidate*>(new validate::ValidateEngine());
}

CORVANTA_ENGINE_EXPORT void corvanta_close_connections() { corvanta::closeKeptConnections(); }
