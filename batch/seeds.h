#pragma once
// The seeds of the calculation step: a seeded step first rebuilds the LEA's rows of its result
// table from the LEA's directory row and one source table (an entry form, or the result table of
// an earlier step), then the engine fills them. Most seeds are one row of a table (column list,
// select list, source, condition); the unified block grants, the county-program ADA and the two
// district basic-aid steps have routines of their own.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engines/interface/database.h"
#include "engines/interface/value.h"

namespace corvanta {
class Database;
}

namespace corvanta::batch {

struct StepArgs;

struct SeedResult {
    BoundSql selection;  // the step's row selection
    BoundSql scope;      // the WHERE part that covers exactly the seeded rows
    long rows = 0;                    // the rows seeded: the selection finds exactly these
};

// Runs the step's seed on the connection when the step number has one; nothing otherwise.
std::optional<SeedResult> runSeed(Database& db, const StepArgs& a);

// True when the step's seed follows the common pattern and would neither delete a row nor insert
// one (a charter of another kind): then the step has nothing to do and needs no transaction. One
// read, where the seed itself would open a write transaction to change nothing.
bool seedFindsNothing(Database& db, const StepArgs& a);

}  // namespace corvanta::batch
