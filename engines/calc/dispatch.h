#pragma once
// The dispatch of a calculation request: the table code, upper-cased, chooses one calculation
// procedure, whose answer is the engine's answer. A code that names no calculation answers -1
// (nothing to do) and leaves the rows as they are.
#include <cstdint>
#include <string>

#include "engines/interface/params.h"
#include "engines/interface/recordset.h"

namespace corvanta::calc {

// `tableName` is not changed; `params` may be null and is passed on as it is.
int16_t DispatchCalculation(std::string& tableName, Recordset& currentValues, Params* params);

}  // namespace corvanta::calc
