#pragma once
// The state's allowance tables of necessary small schools and continuation high schools, and the
// one rule by which a school's ADA and number of teachers settle its amount: the row that both
// figures match; else the lesser of the amount its teachers earn and the amount its ADA earns
// (the ADA amount when the teachers earn nothing).
#include <limits>
#include <vector>

#include "engines/interface/value.h"

namespace corvanta::calc {

inline constexpr double kNoUpperBound = std::numeric_limits<double>::infinity();

struct AllowanceRow {
    double teachers;  // the row's teacher count, matched exactly
    double low;       // ADA bounds, both inclusive
    double high;
    double amount;
    // For the ADA amount the row counts only for a school with at least (or exactly) its teachers.
    enum class AdaGate { Any, AtLeastTeachers, ExactTeachers } gate = AdaGate::Any;
};

struct AllowanceTable {
    std::vector<AllowanceRow> rows;
    // The teacher amount of a count that no row carries.
    double otherTeacherAmount = 0;
    // The ADA amount of the last row has no upper bound (the exact match keeps it).
    bool lastRowOpenForAda = false;
    // A count that no row carries earns this amount whatever the ADA (0: the rule settles it).
    double otherCountAmount = 0;
    // Up to this many teachers a school earns perTeacherAmount for each, whatever the ADA.
    double perTeacherUpTo = -1;
    double perTeacherAmount = 0;
};

const AllowanceTable& HighSchoolAllowances();
// The elementary table; one school has bounds of its own for its first two rows.
const AllowanceTable& ElementarySchoolAllowances(const Value& schoolId);
const AllowanceTable& ContinuationFoundationProgram();

// The amount for a school's ADA and teachers; Null figures match no row and no bound.
Value SettleAllowance(const AllowanceTable& table, const Value& ada, const Value& teachers);

}  // namespace corvanta::calc
