#pragma once
// Binding the two engines for a fiscal year and period (ComponentStatus) and the calculation call.
// Which library validates and which calculates is data: ComponentConfiguration names them.
#include <cstdint>
#include <string>

#include "core/engine_loader.h"

namespace corvanta {

// Program identifiers of the engines bound last: trimmed ComponentName + ".clsValidate" / ".clsCalculate".
std::string& gValidateProgID();
std::string& gCalculateProgID();

// The loader of engine libraries from the program folder (tests point it at another folder).
const EngineLoader& engineLoader();
void setEngineFolder(const std::string& folder);

// Binds both identifiers for the year and period and test-creates both engines. False after one
// exclamation box listing every problem ("No Validation Component defined in database", ...).
bool ComponentStatus(int32_t fiscalYear, int32_t periodId);

// What a calculation came to. NoEngine: the engine could not be created ("Cannot create
// calculation object" has been shown) and `rs` is untouched. Failed: the engine answered failure or
// its call failed (nothing shown); the rows may hold part of its results.
enum class CalculationResult { Done, Failed, NoEngine };
CalculationResult RunCalculationEngine(const std::string& formName, Recordset& rs, Params* params = nullptr);
// The same with an engine object the caller keeps for many calls (a batch run): the object keeps
// what does not change between them, such as the state parameters.
CalculationResult RunCalculationEngine(clsCalculate& engine, const std::string& formName, Recordset& rs,
                                       Params* params = nullptr);

// Runs the bound calculation engine over the rows of `rs`, in place. False when the engine cannot
// be created or when it reports failure.
bool Calculate(const std::string& formName, Recordset& rs, Params* params = nullptr);

}  // namespace corvanta
