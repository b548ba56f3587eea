#pragma once
// The in-form totals of the attendance and tax forms: for each table code, the total columns of
// the form, each with the columns added into it.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engines/interface/recordset.h"

namespace corvanta::calc {

struct FormTotal {
    std::string_view total;
    std::vector<std::string_view> operands;  // added from left to right
};

// The totals of an upper-case table code, in the order they are written; null when the code has
// no in-form totals.
const std::vector<FormTotal>* FormTotalsOf(std::string_view code);

// Every row from the first to the last gets each total, written as soon as it is computed: the
// plain sum of its operands, no rounding and no zero for Null, so a Null operand gives a Null
// total while the row's other totals are still computed. Reads nothing but the rows.
int16_t RunFormTotals(Recordset& rows, const std::vector<FormTotal>& totals);

}  // namespace corvanta::calc
