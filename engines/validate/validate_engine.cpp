#include "engines/validate/validate_engine.h"

#include <cctype>
#include <cstring>

#include "engines/validate/error_recordset.h"

namespace corvanta::validate {

namespace {

thread_local std::string tConnectionString;
thread_local std::string tPYConnectionString;

// The table codes that have a rule set, in the order the dispatch compares them. Their rules come
// with the rule sets themselves; until then a code answers an empty error recordset.
constexpr const char* kValidationFormNames[] = {
    "ATT_SD", "ATT_SD_BS", "ATT_SD_SUPP", "ATT_CS_RL", "ATT_CS_BG_U", "ATTCSBGCOE", "ATTCOE", "AECOE", "SCICS",
    "ATTCOECHCCSE", "HIGHRISKYOUTH", "SE_SDCOE_ROCPH", "BRL_SD_NSCHS_ADA", "BRL_SD_NSES_ADA", "BRL_SD_NSHS_ADA",
    "CS_BA", "CHARTERREVENUELIMITK12", "DISTSCHLLIMITK12", "ROCPSCHOOL", "SECOSTPOOL", "INFANTFUNDING",
    "SPEDTAXALLOC", "SENPSLCI", "SESNF", "SELPAADAALLOC", "COUNTYREVENUELIMITFORMO",
};

}  // namespace

void SetConnectionString(const std::string& value) { tConnectionString = value; }
std::string GetConnectionString() { return tConnectionString; }
void SetPYConnectionString(const std::string& value) { tPYConnectionString = value; }
std::string GetPYConnectionString() { return tPYConnectionString; }

std::unique_ptr<Recordset> DispatchValidation(std::string& tableName, Recordset&, Params*) {
    std::string code = tableName;
    for (auto& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const char* name : kValidationFormNames)
        if (code == name) return OpenErrorRecordset();
    return nullptr;
}

}  // namespace corvanta::validate

CORVANTA_ENGINE_EXPORT void* corvanta_create_object(const char* className, int interfaceVersion) {
    using namespace corvanta;
    if (interfaceVersion != kEngineInterfaceVersion || !className || std::strcmp(className, "clsValidate") != 0)
        return nullptr;
    return static_cast<clsValidate*>(new validate::ValidateEngine());
}
