/*
 * Exports the function that creates the calculation engine for a matching interface version and
 * class name, and the one that closes kept connections.
 */
#include "engines/calc/calc_engine.h"

#include "engines/interface/kept_connections.h"

#include <cstring>

CORVANTA_ENGINE_EXPORT void* corvanta_create_object(const char* className, int interfaceVersion) {
    using namespace corvanta;
    if (interfaceVersion != kEngineInterfaceVersion || !className || std::strcmp(className, "clsCalculate") != 0)
        return nullptr;
    // The cast comes before the conversion to void*, so the pointer must be cast back to
    // clsCalculate.
    return static_cast<clsCalculate*>(new calc::CalculateEngine());
}

CORVANTA_ENGINE_EXPORT void corvanta_close_connections() { corvanta::closeKeptConnections(); }
