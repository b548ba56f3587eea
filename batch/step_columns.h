#pragma once
// The step-specific columns of the calculation steps 33, 31, 36, 64 and 66 (batch/step_columns.cpp).
#include "batch/batch_window.h"

namespace corvanta::batch {

// Sets the columns of the current row for the step; false when the step has none.
bool setStepColumns(Recordset& rs, const StepArgs& a, const GlobalParam& windowContext);

}  // namespace corvanta::batch
