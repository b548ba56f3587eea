// The block-grant ADA adjustment worksheets that are kept per district of residence: the
// non-resident pupils of a unified block-grant charter (one worksheet row per non-resident form
// row) and the county-office block-grant charter's ADA allocated to each district of residence.
// Each row's rows A and B come from that residence's own form row; the funding factor is the
// school's, from all of its ADA.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engines/calc/ada_categories.h"
#include "engines/calc/calc_frame.h"
#include "engines/calc/calculations.h"
#include "engines/calc/county_charter_totals.h"
#include "engines/calc/funding_factor.h"
#include "engines/calc/shared_routines.h"
#include "engines/interface/convert.h"

namespace corvanta::calc {

namespace {

// Column suffixes of the worksheet: a row letter in front gives the field, as "A" + "KinderADA"
// gives AKinderADA. The index is also the span number passed to spanAda and the index into
// kAllocationColumns, so the order must agree with both.
const std::vector<std::string> kBgSpanKeys = {"KinderADA", "G1to3ADA", "G4to6ADA", "G7to8ADA", "G9to12ADA"};


// A Null or non-numeric residence key raises KeyValue's error and so ends the run in the frame's
// trap, rather than selecting no row.
Value residenceKey(const Recordset& row, const char* field) { return KeyValue(row.value(field)); }

// ---------------------------------------------------------------------------------------------
// Unified block-grant charter, non-resident pupils

constexpr int kBgUnifiedLayout = 45;
constexpr int kBgResidentRecord = 1;
constexpr int kBgNonResidentRecord = 11;

// The ADA of one span over the four line blocks; at Annual block 1 comes from the P-2 row, and
// is left out without one.
Value spanAda(const Recordset& current, const Recordset* p2, bool annual, size_t span, bool classroom) {
    return CategorySum(current, p2, annual, span, classroom, BlockGrantCategoryColumn);
}

// Fills one worksheet row per residence. The frame calls open once, on the first row, for what the
// school's rows have in common, then row for each of them. Since the keys in current_ and p2_ come
// from that first row, the rows of one run must share the same school, year and period.
class UnifiedNonResident {
public:
    void open(CalcScope& scope) {
        Recordset& first = scope.rows();
        current_ = BoundWhereClause(first);
        p2_ = BoundWhereClauseP2(first);
        allNonResident_ = formRows(scope, current_, kBgNonResidentRecord);
        resident_ = formRows(scope, current_, kBgResidentRecord);
        residentP2_ = formRows(scope, p2_, kBgResidentRecord);
        approved_ = SbeApproved(scope, first);
        sbeFactor_ = SbeFundingFactor(scope, first);
    }

    void row(CalcScope& scope) {
        Recordset& row = scope.rows();
        auto own = residenceRow(scope, current_, row);
        // A residence without a form row of its own for the current period is zeroed and left,
        // before any school total is computed.
        if (!HasRow(*own)) {
            ZeroFundedAda(row, kBgSpanKeys);
            return;
        }
        const Value period = row.value("period_id");
        const bool annual = period == Value(kAnnual);
        auto ownP2 = residenceRow(scope, p2_, row);
        for (bool classroom : {false, true})
            for (size_t i = 0; i < kBgSpanKeys.size(); ++i)
                row.setValue(std::string(classroom ? "B" : "A") + kBgSpanKeys[i],
                             spanAda(*own, !HasRow(*ownP2) ? nullptr : ownP2.get(), annual, i, classroom));
        // This helper and the next are given the worksheet row rather than the ADA values, so rows
        // A and B must be written before either is called.
        WriteNonclassroomRows(row, kBgSpanKeys);
        WriteFundedRows(row, kBgSpanKeys,
                        FundingFactor({.totalReported = schoolTotal(scope, annual, false),
                                       .totalClassroom = schoolTotal(scope, annual, true),
                                       .sbeApproved = approved_,
                                       .sbeFactor = sbeFactor_,
                                       .periodId = period}));
    }

private:
    static std::unique_ptr<Recordset> formRows(CalcScope& scope, const BoundSql& where, int type) {
        return scope.query("SELECT * FROM ATT_CS_BG_U", where, " AND FORM_NO = ? AND TYPE = ?"
                           " ORDER BY RES_COUNTY_ID, RES_SCHOOL_DISTRICT_ID",
                           {Value(int32_t(kBgUnifiedLayout)), Value(int32_t(type))});
    }
    // The clause passed in decides the period: current_ finds the residence's row for the current
    // period, p2_ the same residence at P-2. The four values are bound after the clause's own, in
    // the order of the question marks in the tail.
    static std::unique_ptr<Recordset> residenceRow(CalcScope& scope, const BoundSql& where, const Recordset& row) {
        return scope.query("SELECT * FROM ATT_CS_BG_U", where,
                               " AND FORM_NO = ? AND TYPE = ? AND RES_COUNTY_ID = ? AND RES_SCHOOL_DISTRICT_ID = ?",
                           {Value(int32_t(kBgUnifiedLayout)), Value(int32_t(kBgNonResidentRecord)),
                            residenceKey(row, "RES_COUNTY_ID"), residenceKey(row, "RES_SCHOOL_DISTRICT_ID")});
    }

    // All non-resident pupils of every residence (each at Annual with its own residence's P-2
    // block 1), then the resident pupils: Decimal 0 without a resident row.
    Value schoolTotal(CalcScope& scope, bool annual, bool classroom) {
        // Adds the five spans of every non-resident row and then the five of the resident row.
        // With 10 per span for one residence, 5 for another and 20 for the residents, the total is
        // 50 + 25 + 100 = 175.
        Value sum;
        // The first value is assigned, not added, because sum starts as an empty Value rather than
        // a zero.
        bool first = true;
        Recordset& nonResident = *allNonResident_;
        // The recordset is shared by all calls and the previous pass left it at its end, so each
        // call must go back to the first row.
        for (nonResident.moveFirst(); !nonResident.eof(); nonResident.moveNext()) {
            std::unique_ptr<Recordset> p2;
            // One lookup per non-resident form row, and schoolTotal runs twice per worksheet row:
            // at Annual, 6 worksheet rows and 6 form rows make up to 6 x 6 x 2 = 72 of these
            // queries.
            if (annual) p2 = residenceRow(scope, p2_, nonResident);
            for (size_t span = 0; span < kBgSpanKeys.size(); ++span) {
                // Outside Annual p2 stays null, so the pointer has to be tested before HasRow
                // dereferences it.
                const Value v = spanAda(nonResident, p2 && HasRow(*p2) ? p2.get() : nullptr, annual, span, classroom);
                sum = first ? v : sum + v;
                first = false;
            }
        }
        for (size_t span = 0; span < kBgSpanKeys.size(); ++span) {
            // With no non-resident rows the sum begins here, so a school without a resident row as
            // well still gets a zero and not an empty Value.
            const Value v =
                !HasRow(*resident_)
                    ? Value(Decimal())
                    : spanAda(*resident_, !HasRow(*residentP2_) ? nullptr : residentP2_.get(), annual, span, classroom);
            sum = first ? v : sum + v;
            first = false;
        }
        return sum;
    }

    BoundSql current_, p2_;
    std::unique_ptr<Recordset> allNonResident_, resident_, residentP2_;
    bool approved_ = false;
    Value sbeFactor_;
};

// ---------------------------------------------------------------------------------------------
// County-office block-grant charter, allocation by district of residence

// The allocation row's ten columns in span order: reported, then classroom-based.
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kAllocationColumns = {{
    {"KindergartenElementary", "KClassRoomADAElem"},
    {"Grades1to3Elementary", "G1to3ClassRoomADAElem"},
    {"Grades4to6Elementary", "G4to6ClassRoomADAElem"},
    {"Grades7to8Elementary", "G7to8ClassRoomADAElem"},
    {"Grades9to12High", "G9to12ClassRoomADAHigh"},
}};

// Differs from UnifiedNonResident in that the school's totals are computed once, in open, and
// reused for each row; row itself looks up only the allocation of its residence.
class CoeAllocation {
public:
    void open(CalcScope& scope) {
        Recordset& first = scope.rows();
        current_ = BoundWhereClause(first);
        p2_ = BoundWhereClauseP2(first);
        approved_ = SbeApproved(scope, first);
        sbeFactor_ = SbeFundingFactor(scope, first);
        const CharterTotals totals = CountyCharterTotals(scope, first, CommunitySchoolPeriods::CurrentOnly);
        totalReported_ = totals.reported;
        totalClassroom_ = totals.classroom;
    }

    void row(CalcScope& scope) {
        Recordset& row = scope.rows();
        auto current = allocationRow(scope, current_, row);
        if (!HasRow(*current)) {
            // Writes 7 x 5 = 35 Integer zeros, from AKinderADA to GG9to12ADA, and leaves the other
            // fields of the row as they are.
            for (const char* r : {"A", "B", "C", "D", "E", "F", "G"})
                for (const auto& k : kBgSpanKeys) row.setValue(r + k, Value(int16_t(0)));
            return;
        }
        const Value period = row.value("Period_ID");
        const bool annual = period == Value(kAnnual);
        std::unique_ptr<Recordset> p2;
        if (annual) p2 = allocationRow(scope, p2_, row);
        // At Annual the ADA comes wholly from the P-2 allocation, and the current one only
        // decides, above, whether the row is zeroed. Without a P-2 row source is null: rows A and
        // B become zero, but the later rows are still computed from them.
        const Recordset* source = annual ? (!HasRow(*p2) ? nullptr : p2.get()) : current.get();
        for (bool classroom : {false, true})
            for (size_t i = 0; i < kBgSpanKeys.size(); ++i) {
                // For i = 0, KindergartenElementary goes to AKinderADA and KClassRoomADAElem to
                // BKinderADA.
                const auto column = classroom ? kAllocationColumns[i].second : kAllocationColumns[i].first;
                row.setValue(std::string(classroom ? "B" : "A") + kBgSpanKeys[i],
                             source ? source->value(column) : Value(int16_t(0)));
            }
        WriteNonclassroomRows(row, kBgSpanKeys);
        WriteFundedRows(row, kBgSpanKeys,
                        FundingFactor({.totalReported = totalReported_,
                                       .totalClassroom = totalClassroom_,
                                       .sbeApproved = approved_,
                                       .sbeFactor = sbeFactor_,
                                       .periodId = period}));
    }

private:
    static std::unique_ptr<Recordset> allocationRow(CalcScope& scope, const BoundSql& where, const Recordset& row) {
        return scope.query("SELECT * FROM ATTCSBGCOEADA", where, " AND RES_COUNTY_ID = ? AND RES_SCHOOL_DISTRICT_ID = ?",
                           {residenceKey(row, "RES_COUNTY_ID"), residenceKey(row, "RES_SCHOOL_DISTRICT_ID")});
    }

    BoundSql current_, p2_;
    bool approved_ = false;
    Value sbeFactor_, totalReported_, totalClassroom_;
};

// Works with a class that has open and row taking a CalcScope. The sheet is new for each call, so
// no totals carry over, and the lambdas may hold it by reference because RunCalculation finishes
// with them before it returns. For an empty recordset neither method runs.
template <class Worksheet>
int16_t runWorksheet(Recordset& rows) {
    Worksheet sheet;
    return RunCalculation(rows, {.before = [&sheet](CalcScope& scope) { sheet.open(scope); },
                                 .eachRow = [&sheet](CalcScope& scope) { sheet.row(scope); }});
}

}  // namespace

int16_t CalcCharterAdaBlockGrantUnifiedNonResident(Recordset& rows, Params*) {
    return runWorksheet<UnifiedNonResident>(rows);
}

int16_t CalcCharterAdaBlockGrantCoeAllocation(Recordset& rows, Params*) { return runWorksheet<CoeAllocation>(rows); }

}  // namespace corvanta::calc
