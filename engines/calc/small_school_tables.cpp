/*
 * Holds three fixed allowance tables and settles one school's ADA and teacher count against
 * whichever table the caller passes. The tables are built once as constants and handed out by
 * reference, so callers share them. SettleAllowance first looks for a row that fits both figures,
 * then for a fixed amount for unlisted counts, and then compares a teacher amount with an ADA
 * amount; a per-teacher payment overrides the result at the end.
 */
#include "engines/calc/small_school_tables.h"

#include <optional>

#include "engines/interface/convert.h"

namespace corvanta::calc {

namespace {

using Gate = AllowanceRow::AdaGate;

// The elementary school whose first two rows divide at 20.49 / 20.5 instead of 24.49 / 24.5.
constexpr int32_t kOwnBoundsSchool = 6008759;

// The first row's gate shuts out counts below 3: 2.5 teachers with an ADA of 10 get 0, while 2
// teachers are paid 2 x 86380 = 172760.
const AllowanceTable kHighSchool{
    .rows = {{3, 1, 19.49, 383940, Gate::AtLeastTeachers},
             {4, 19.5, 38.49, 470320},
             {5, 38.5, 57.49, 556700},
             {6, 57.5, 71.49, 643080},
             {7, 71.5, 86.49, 729460},
             {8, 86.5, 100.49, 815840},
             {9, 100.5, 114.49, 902220},
             {10, 114.5, 129.49, 988600},
             {11, 129.5, 143.49, 1074980},
             {12, 143.5, 171.49, 1161360},
             {13, 171.5, 210.49, 1247740},
             {14, 210.5, 248.49, 1334120},
             {15, 248.5, kNoUpperBound, 1420500}},
    .otherTeacherAmount = 1420500,
    .perTeacherUpTo = 2,
    .perTeacherAmount = 86380,
};

// The open last row matters for a large ADA: 2 teachers with an ADA of 120 earn the lesser of
// 212800 and 425600. With a closed row the ADA amount, and so the result, would be 0.
AllowanceTable elementary(double firstUpper, double secondLower) {
    return {.rows = {{1, 1, firstUpper, 106400},
                     {2, secondLower, 48.49, 212800},
                     {3, 48.5, 72.49, 319200},
                     {4, 72.5, 96.49, 425600}},
            .lastRowOpenForAda = true,
            .otherCountAmount = 425600};
}

const AllowanceTable kElementary = elementary(24.49, 24.5);
// An ADA of 22 with 2 teachers matches the second row here and earns 212800; in kElementary it
// lies in the first row's range and earns 106400.
const AllowanceTable kElementaryOwnBounds = elementary(20.49, 20.5);

// The first three rows share one ADA range, so the exact gate decides between them: 5 teachers
// with an ADA of 10 open none of them and get 0, not the first row's 22240.
const AllowanceTable kContinuation{
    .rows = {{1, 1, 19.49, 22240, Gate::ExactTeachers},
             {2, 1, 19.49, 44480, Gate::ExactTeachers},
             {3, 1, 19.49, 112020, Gate::ExactTeachers},
             {4, 19.5, 38.49, 134260},
             {5, 38.5, 57.49, 156500},
             {6, 57.5, 71.49, 178740},
             {7, 71.5, 86.49, 200980},
             {8, 86.5, 100.49, 223220},
             {9, 100.5, 114.49, 245460},
             {10, 114.5, 129.49, 267700},
             {11, 129.5, 143.49, 289940},
             {12, 143.5, 171.49, 312180},
             {13, 171.5, 210.49, 334420},
             {14, 210.5, 248.49, 356660},
             {15, 248.5, 286.49, 378900}},
};

std::optional<double> number(const Value& v) {
    if (v.isNull() || v.isEmpty()) return std::nullopt;
    return CDbl(v);
}

bool within(const std::optional<double>& ada, double low, double high) {
    return ada && *ada >= low && *ada <= high;
}

bool gateOpen(const AllowanceRow& row, const std::optional<double>& teachers) {
    switch (row.gate) {
    case Gate::Any: return true;
    case Gate::AtLeastTeachers: return teachers && *teachers >= row.teachers;
    case Gate::ExactTeachers: return teachers && *teachers == row.teachers;
    }
    return false;
}

}  // namespace

const AllowanceTable& HighSchoolAllowances() { return kHighSchool; }

const AllowanceTable& ElementarySchoolAllowances(const Value& schoolId) {
    const auto id = number(schoolId);
    return id && *id == kOwnBoundsSchool ? kElementaryOwnBounds : kElementary;
}

const AllowanceTable& ContinuationFoundationProgram() { return kContinuation; }

Value SettleAllowance(const AllowanceTable& table, const Value& adaValue, const Value& teachersValue) {
    const auto ada = number(adaValue);
    const auto teachers = number(teachersValue);
    const AllowanceRow* byCount = nullptr;
    for (const auto& row : table.rows)
        if (teachers && *teachers == row.teachers) byCount = &row;

    // -1 means not settled yet; the amounts in the tables are all positive.
    double amount = -1;
    if (byCount && within(ada, byCount->low, byCount->high)) amount = byCount->amount;
    if (amount < 0 && !byCount && table.otherCountAmount != 0) amount = table.otherCountAmount;
    if (amount < 0) {
        const double teacherAmount = byCount ? byCount->amount : table.otherTeacherAmount;
        double adaAmount = 0;
        for (size_t i = 0; i < table.rows.size(); ++i) {
            const auto& row = table.rows[i];
            const bool last = i + 1 == table.rows.size();
            const double high = last && table.lastRowOpenForAda ? kNoUpperBound : row.high;
            if (gateOpen(row, teachers) && within(ada, row.low, high)) {
                adaAmount = row.amount;
                break;
            }
        }
        // In the high-school table 7 teachers earn 729460 and an ADA of 45 earns 556700, so 556700
        // is paid. An ADA that no open row holds gives 0, even when the teachers earn an amount.
        amount = teacherAmount != 0 && teacherAmount < adaAmount ? teacherAmount : adaAmount;
    }
    // A school with few enough teachers is paid per teacher, whatever its ADA.
    if (teachers && *teachers <= table.perTeacherUpTo) return teachersValue * Value(int32_t(table.perTeacherAmount));
    return Value(int32_t(amount));
}

}  // namespace corvanta::calc
