#pragma once
// The ErrorRecordset: the one shape in which every rule set answers its findings, an in-memory
// recordset of 20 fields, one row per failed rule.
#include <memory>

#include "engines/interface/recordset.h"

namespace corvanta::validate {

std::unique_ptr<Recordset> OpenErrorRecordset();

}  // namespace corvanta::validate
