#pragma once
// What the rule sets read besides the row on hand: the caller's rows as a whole, the engine's
// read-only connection to the database, key values for queries and the caller's parameters.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engines/interface/database.h"
#include "engines/interface/params.h"
#include "engines/interface/recordset.h"

namespace corvanta::validate {

// The periods the rules test for: P-2 and the Annual report.
inline constexpr int32_t kSecondPeriod = 2;
inline constexpr int32_t kAnnual = 3;

// The thread's kept read-only connection on the engine's connection string.
std::shared_ptr<Database> OpenConnection();

// Runs `onRow` on every row from the first, then moves back to the row that was current.
void ForEachRow(Recordset& rows, const std::function<void()>& onRow);

// `start` plus the column of every row, with the old addition (a Null in any row makes it Null;
// a decimal start keeps the sum decimal, exact in base ten).
Value SumColumn(Recordset& rows, std::string_view column, const Value& start);

// A key value of the current row for a query parameter. A Null key fails, as the query text
// built from it did.
Value KeyValue(const Recordset& row, std::string_view column);

// A parameter of the caller: error 91 without a collection, error 5 without the key.
Value ParamValue(const Params* params, std::string_view key);

// The value's text in capitals (Null gives the empty text).
std::string UpperText(const Value& v);

}  // namespace corvanta::validate
