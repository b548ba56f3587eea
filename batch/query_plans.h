#pragma once
// The batch's look-ups must find an LEA's rows by the LEA's keys: a plan that reads a whole table,
// or a whole year and period of it, makes the cost of every LEA grow with the state. Used by the
// query-plan test and the batch benchmark on the statements a run executed.
#include <string>
#include <vector>

struct sqlite3;

namespace corvanta::batch {

// The lines of the statement's query plan (EXPLAIN QUERY PLAN, parameters unbound) that read a
// table without an LEA key: a scan, or a search that names no county, district, school, residence,
// ROC/P or row id. Empty for a statement without a plan (BEGIN, PRAGMA) or one that does not prepare.
std::vector<std::string> unkeyedReads(sqlite3* db, const std::string& statement);

}  // namespace corvanta::batch
