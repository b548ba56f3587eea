#pragma once
// What the dispatch sets for each edit check and every error row carries: the table name as the
// caller passed it, the form number from the form catalogue and the record label of the first
// data row. It belongs to the calling thread and outlives engine objects: a call whose table the
// catalogue lacks keeps the previous form number, a call without rows the previous label.
#include <cstdint>
#include <string>

namespace corvanta::validate {

struct CallState {
    std::string tableName;
    int32_t formNo = 0;
    std::string whereClause;
};

CallState& callState();

}  // namespace corvanta::validate
