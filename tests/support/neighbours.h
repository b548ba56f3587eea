#pragma once
// Neighbours: rows beside a fixture's rows that differ from one of them in one key only (another
// county with the same district id, another district of the same county, another school of the
// same district, a later or an earlier period, the prior year) and in every figure. A statement that
// leaves a key column out of its condition reads them, and its answer changes.
#include <cstdint>
#include <string>
#include <vector>

#include "engines/interface/database.h"

namespace corvanta::testing {

// The keys a neighbour may differ in.
enum NeighbourKey : unsigned {
    // Another county and another district take the key's negative: an id no test and no directory
    // row uses, which sorts before every real one (a query that takes the first row meets it).
    // A school's id is its own in the whole state: a school's row moved to another county or
    // district takes its id's negative too.
    kOtherCounty = 1u << 0,    // another county, same district id
    kOtherDistrict = 1u << 1,  // another district, same county
    kOtherSchool = 1u << 2,    // the school after, same district (rows of a school only)
    // The Annual report reads P-2 figures and some lines take the whole year: a period's neighbours
    // are the later periods, which no figure of it may depend on.
    kLaterPeriods = 1u << 3,   // each later period of P-1, P-2 and Annual
    kPriorYear = 1u << 4,      // the fiscal year before
    // A query that forgets its period and takes the first row it finds meets an earlier period's row
    // first: no figure of a period depends on an earlier period's, but the Annual report's on P-2.
    kEarlierPeriods = 1u << 5,  // each earlier period of P-2 and Annual
    kAllNeighbours = 0x3f,
};

// The neighbours of each row of `table` the condition (SQL after WHERE over its columns; all rows
// when empty) selects: for each key of `keys` the table has, a copy with that key moved (another
// county or district moves the residence county or district too, and a SELPA unit's county, so
// that the copy never resides in a real LEA, and a school's id, so that it is another school) and
// each figure (a number outside the primary key, the key columns, TYPE, FORM_NO and the
// certification keys) doubled plus 3 (a whole number plus 3), Null made 3. A neighbour whose key a
// row holds already is left out; later periods are those after `laterThan` too, and an earlier
// period is neither `laterThan` itself (the period a calculation or screen works in, whose rows are
// its own) nor P-2 when that is the Annual report, which reads the P-2 rows.
// Answers the rowids added.
std::vector<int64_t> addNeighbours(Database& db, const std::string& table, unsigned keys,
                                   const std::string& where = {}, int32_t laterThan = 0);

// Every row of the table the condition selects, in rowid order, a line of text each: to check that
// a command left them as they were.
std::string rowsText(Database& db, const std::string& table, const std::string& where = {},
                     const std::vector<Value>& params = {});

}  // namespace corvanta::testing
