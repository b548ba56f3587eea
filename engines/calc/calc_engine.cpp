#include "engines/calc/calc_engine.h"

#include <cstring>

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

int16_t DispatchCalculation(std::string&, Recordset&, Params*) {
    // No calculation is bound to any code yet: every code has nothing to do.
    return kCalculateDone;
}

}  // namespace corvanta::calc

CORVANTA_ENGINE_EXPORT void* corvanta_create_object(const char* className, int interfaceVersion) {
    using namespace corvanta;
    if (interfaceVersion != kEngineInterfaceVersion || !className || std::strcmp(className, "clsCalculate") != 0)
        return nullptr;
    return static_cast<clsCalculate*>(new calc::CalculateEngine());
}
