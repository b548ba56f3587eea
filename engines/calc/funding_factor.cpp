/*
 * Turns a school's reported and classroom-based totals into one funding factor, then applies that
 * factor to worksheet columns. The two lookups supply the approval flag and percentage that a
 * caller passes to the factor decision through its inputs. The row writers share no state but the
 * row itself: C and D come first, because F reads C back, and G then needs F.
 */
#include "engines/calc/funding_factor.h"

#include "engines/calc/shared_routines.h"
#include "engines/interface/convert.h"

namespace corvanta::calc {

namespace {
constexpr int kFactorPlaces = 2;
constexpr int16_t kPeriodP1 = 1;
}  // namespace

bool SbeApproved(CalcScope& scope, const Recordset& rows) {
    auto rs = scope.query(
        "SELECT SBEApproved FROM QEL_Leas WHERE SBEApproved = -1 AND Fiscal_Year = ? AND County_ID = ?"
        " AND Charter_ID = 'Y' AND Stat_Type = 'OPEN' AND School_ID = ?",
        {KeyValue(rows.value("Fiscal_Year")), KeyValue(rows.value("County_ID")), KeyValue(rows.value("School_ID"))});
    return !(rs->bof() && rs->eof());
}

Value SbeFundingFactor(CalcScope& scope, const Recordset& rows) {
    auto rs = scope.query("SELECT * FROM Preload", BoundWhereClauseByLeaType(rows, 4), " AND ROP=0");
    if (rs->bof() && rs->eof()) return Value(0.0);
    const Value v = rs->value("SBEFact");
    return v.isNull() ? Value(0.0) : Value(CDec(v));
}

// A percentage of 87.5 becomes 0.875 and is stored as 0.88.
Value SbeFactorShare(const Value& sbeFactor) { return RoundHalfUp(sbeFactor / Value(int16_t(100)), kFactorPlaces); }

Value FundingFactor(const FundingInputs& in) {
    // A Null total is no school total at all: the same as nothing reported.
    if (!(in.totalReported != Value(int16_t(0)))) return Value(0.0);
    // Tested before approval, so 85 classroom-based of 100 reported gives 1 whatever the state
    // board factor is.
    if (in.totalClassroom / in.totalReported >= Value(kClassroomBasedThreshold)) return Value(1.0);
    if (in.sbeApproved) {
        return in.rounding == SbeFactorRounding::TwoPlaces ? SbeFactorShare(in.sbeFactor)
                                                           : in.sbeFactor / Value(int16_t(100));
    }
    return in.periodId == Value(kPeriodP1) ? Value(1.0) : Value(0.0);
}

void WriteNonclassroomRows(Recordset& row, const std::vector<std::string>& keys) {
    for (const auto& k : keys) row.setValue("C" + k, row.value("A" + k) - row.value("B" + k));
    for (const auto& k : keys) {
        const Value a = row.value("A" + k);
        // The test on A keeps a zero total from being divided by; A = 10 and B = 8 give D = 0.8.
        row.setValue("D" + k, a > Value(int16_t(0)) ? row.value("B" + k) / a : Value(int16_t(0)));
    }
}

void WriteFundedRows(Recordset& row, const std::vector<std::string>& keys, const Value& factor) {
    for (const auto& k : keys) row.setValue("E" + k, factor);
    // With C = 2.5 and E = 0.85, the product 2.125 is stored as 2.13, and B = 8 then makes G
    // 10.13.
    for (const auto& k : keys)
        row.setValue("F" + k, RoundHalfUp(row.value("C" + k) * row.value("E" + k), kFactorPlaces));
    for (const auto& k : keys) row.setValue("G" + k, row.value("B" + k) + row.value("F" + k));
}

void ZeroFundedAda(Recordset& row, const std::vector<std::string>& keys) {
    for (const auto& k : keys) row.setValue("G" + k, Value(int16_t(0)));
}

}  // namespace corvanta::calc
