/*
 * Finds out from the database which engine libraries serve a fiscal year and period, and runs the
 * calculation engine among them. ComponentStatus fills two process-wide identifiers, which
 * RunCalculationEngine hands to the loader. It has to run before a calculation by name: until then
 * the identifier is empty, the loader answers null and the result is NoEngine. The overload that
 * takes an engine object needs no identifier.
 */
#include "core/engine_binding.h"

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/error_handler.h"
#include "core/message_service.h"
#include "engines/interface/convert.h"
#include "engines/interface/vb_error.h"

namespace corvanta {

namespace {

// Cuts spaces only; tabs and line ends stay. "  AB " has its first other character at 2 and its
// last at 3, so two characters are kept.
std::string trimmed(const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

std::unique_ptr<EngineLoader>& loaderSlot() {
    static std::unique_ptr<EngineLoader> loader;
    return loader;
}

}  // namespace

std::string& gValidateProgID() {
    static std::string id;
    return id;
}

std::string& gCalculateProgID() {
    static std::string id;
    return id;
}

const EngineLoader& engineLoader() {
    if (!loaderSlot()) loaderSlot() = std::make_unique<EngineLoader>(programFolder());
    return *loaderSlot();
}

// Destroys the loader in use, so a reference taken earlier from engineLoader() must not be used
// afterwards. The bound identifiers stay as they are.
void setEngineFolder(const std::string& folder) { loaderSlot() = std::make_unique<EngineLoader>(folder); }

bool ComponentStatus(int32_t fiscalYear, int32_t periodId) {
    // Cleared before the query, so that a failure cannot leave the engines of an earlier year or
    // period bound.
    gCalculateProgID().clear();
    gValidateProgID().clear();
    std::string problem;
    try {
        auto rs = gAdoUtils().Conn().query(
            "SELECT ComponentTypeName, ComponentName  FROM ComponentType A\r"
            "INNER JOIN ComponentConfiguration B on A.ComponentTypeID = B.ComponentTypeID\r"
            "WHERE Fiscal_Year= ? AND Period_ID= ?",
            {Value(fiscalYear), Value(periodId)});

        // One kind: bind its identifier from the first row and test-create the engine.
        auto bind = [&](const char* kind, const char* missing, const char* className, std::string& progId,
                        auto&& create) {
            // Both kinds are read from the one result set; setting the filter anew selects the
            // rows of the next kind.
            rs->setFilter(std::string("ComponentTypeName='") + kind + "'");
            // The identifier stays empty here, and the other kind is still tried, so one box can
            // report both.
            if (rs->eof()) {
                problem += std::string(missing) + "\r";
                return;
            }
            const std::string stored = textOf(rs->value("ComponentName"));
            // A stored name " Abc " gives "Abc.clsValidate", while the message below shows the
            // name as stored. The identifier stays set even when the test creation fails.
            progId = trimmed(stored) + "." + className;
            if (!create(progId)) problem += stored + " not present\r";
        };
        bind("Validate", "No Validation Component defined in database", "clsValidate", gValidateProgID(),
             [](const std::string& id) { return engineLoader().createValidate(id) != nullptr; });
        bind("Calculate", "No Calculation Component defined in database", "clsCalculate", gCalculateProgID(),
             [](const std::string& id) { return engineLoader().createCalculate(id) != nullptr; });
    } catch (...) {
        int32_t number = 0;
        std::string description;
        describeCurrentException(number, description);
        // Added to the problems found so far, which are shown together with it.
        problem += "Unknown Error in ComponentStatus - " + std::to_string(number);
    }
    if (trimmed(problem).empty()) return true;
    MessageService::exclamation(problem);
    return false;
}

CalculationResult RunCalculationEngine(const std::string& formName, Recordset& rs, Params* params) {
    auto engine = engineLoader().createCalculate(gCalculateProgID());
    if (!engine) {
        MessageService::exclamation("Cannot create calculation object");
        return CalculationResult::NoEngine;
    }
    return RunCalculationEngine(*engine, formName, rs, params);
}

// Setting the connection string is inside the try as well, so a connection that cannot be had also
// ends as Failed.
CalculationResult RunCalculationEngine(clsCalculate& engine, const std::string& formName, Recordset& rs, Params* params) {
    // Every failure inside the call is the engine's: failed, with no message.
    try {
        engine.setConnectionString(gAdoUtils().Conn().connectString());
        // The engine gets a copy, so the caller's form name cannot change.
        std::string code = formName;
        return engine.Calculate(code, rs, params) != 0 ? CalculationResult::Done : CalculationResult::Failed;
    } catch (...) {
        return CalculationResult::Failed;
    }
}

bool Calculate(const std::string& formName, Recordset& rs, Params* params) {
    return RunCalculationEngine(formName, rs, params) == CalculationResult::Done;
}

}  // namespace corvanta
