#pragma once
// The funding determination that the charter ADA adjustment worksheets share: how much of a
// charter's nonclassroom-based ADA is funded, decided once for the school from its two school
// totals, its state board approval, its state board funding factor and the period; and the rows
// of a worksheet that follow from it (C and D from A and B, F and G from C, E and B).
#include <string>
#include <vector>

#include "engines/calc/calc_frame.h"
#include "engines/interface/value.h"

namespace corvanta::calc {

// The classroom-based share at or above which nonclassroom-based ADA counts in full.
inline constexpr double kClassroomBasedThreshold = 0.8;

// Whether the directory holds the charter's open row approved by the state board, for the year,
// county and school of the current row of `rows` (the district takes no part).
bool SbeApproved(CalcScope& scope, const Recordset& rows);

// The charter's state board funding factor, a percentage: `SBEFact` of its own Preload row as a
// Decimal, or the Double 0 when the row is missing or the value is Null.
Value SbeFundingFactor(CalcScope& scope, const Recordset& rows);

// How the state board factor becomes row E: divided by 100 and rounded to 2 places (the
// worksheets by funding type), or divided by 100 unrounded (the track worksheets).
enum class SbeFactorRounding { TwoPlaces, None };

struct FundingInputs {
    Value totalReported;   // the school's total reported ADA
    Value totalClassroom;  // the school's total classroom-based ADA
    bool sbeApproved = false;
    Value sbeFactor;       // percentage
    Value periodId;        // of the worksheet row
    SbeFactorRounding rounding = SbeFactorRounding::TwoPlaces;
};

// The state board factor as a share: RoundHalfUp(percentage ÷ 100, 2).
Value SbeFactorShare(const Value& sbeFactor);

// Row E: 0 when the total reported ADA is 0 or Null; 1 when the classroom-based share reaches the
// threshold; with approval the state board factor; else 1 at P-1 and 0 in any other period.
Value FundingFactor(const FundingInputs& in);

// Rows C (A − B) and D (B ÷ A when A is above 0, else the Integer 0) of each column, reading A and
// B back from the row. Column names are the row letter followed by the column key.
void WriteNonclassroomRows(Recordset& row, const std::vector<std::string>& keys);

// Rows E (the factor in every column), F (RoundHalfUp(C × E, 2)) and G (B + F), each row in
// column order, each value read back from the row as stored.
void WriteFundedRows(Recordset& row, const std::vector<std::string>& keys, const Value& factor);

// Row G of every column set to the Integer 0: a worksheet row without its form row.
void ZeroFundedAda(Recordset& row, const std::vector<std::string>& keys);

}  // namespace corvanta::calc
