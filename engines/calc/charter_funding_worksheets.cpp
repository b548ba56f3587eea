// The ADA adjustment worksheets of charters by funding type: the county-office block-grant charter,
// the elementary/high-school block-grant charter, the resident pupils of a unified block-grant
// charter (lines A to G by grade span from the charter's block-grant form) and the county-program
// charter (one worksheet line per program line of its form). Each funds the nonclassroom-based ADA
// by one factor for the school; what differs is the form read and the totals the factor weighs.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engines/calc/ada_categories.h"
#include "engines/calc/calc_frame.h"
#include "engines/calc/charter_track_calculations.h"
#include "engines/calc/county_charter_totals.h"
#include "engines/calc/funding_factor.h"
#include "engines/calc/key_selection.h"
#include "engines/calc/shared_routines.h"
#include "engines/interface/convert.h"

namespace corvanta::calc {

namespace {

constexpr int32_t kP2 = 2;
const std::vector<std::string> kSpanKeys = {"KinderADA", "G1to3ADA", "G4to6ADA", "G7to8ADA", "G9to12ADA"};

const Recordset* rowOrNull(const std::unique_ptr<Recordset>& rs) { return rs && HasRow(*rs) ? rs.get() : nullptr; }

bool isAnnual(const Recordset& row) { return row.value("Period_ID") == Value(kAnnual); }

Value lineTotal(const Recordset& row, char line) {
    Value sum = row.value(line + kSpanKeys[0]);
    for (size_t i = 1; i < kSpanKeys.size(); ++i) sum = sum + row.value(line + kSpanKeys[i]);
    return sum;
}

// Further conditions of a form selection: column and value.
using Conditions = std::vector<std::pair<std::string_view, Value>>;

// The charter's rows of a form for the LEA of the current row, at its own period or at P-2, with
// the further conditions; the first in key order.
std::unique_ptr<Recordset> formRows(CalcScope& scope, std::string_view table, bool atP2, const Conditions& more,
                                    std::string_view orderBy = {}) {
    const Recordset& row = scope.rows();
    KeySelection sel;
    sel.and_("Fiscal_Year", row);
    if (atP2) sel.andValue("Period_ID", Value(kP2));
    else sel.and_("Period_ID", row);
    sel.and_("County_ID", row).and_("School_District_ID", row).and_("School_ID", row);
    for (const auto& [column, value] : more) sel.andValue(column, value);
    return Select(scope, "*", table, sel, orderBy);
}

Conditions blockGrantRecord(int formNo, int type) {
    return {{"FORM_NO", Value(int32_t(formNo))}, {"TYPE", Value(int32_t(type))}};
}

constexpr std::string_view kResidenceOrder = "RES_COUNTY_ID, RES_SCHOOL_DISTRICT_ID";

// Lines A and B of the row from one form row (and its P-2 row at Annual).
void writeReportedLines(Recordset& row, const Recordset& current, const Recordset* p2, const CategoryColumn& column) {
    const bool annual = isAnnual(row);
    for (bool classroom : {false, true})
        for (size_t i = 0; i < kSpanKeys.size(); ++i)
            row.setValue((classroom ? "B" : "A") + kSpanKeys[i], CategorySum(current, p2, annual, i, classroom, column));
}

// ---------------------------------------------------------------------------------------------
// Worksheets from one form row by grade span

// The county-office and the elementary/high-school block-grant charters: the form row of the
// period and its P-2 row; the factor on the charter's year totals over its county-office forms,
// or on the row's own lines A and B.
class SpanWorksheet {
public:
    enum class Totals { CountyOfficeYear, OwnLines };

    SpanWorksheet(std::string_view table, Conditions record, CategoryColumn column, Totals totals)
        : table_(table), record_(std::move(record)), column_(std::move(column)), totals_(totals) {}

    void open(CalcScope& scope) {
        Recordset& first = scope.rows();
        current_ = formRows(scope, table_, false, record_, order());
        p2_ = formRows(scope, table_, true, record_, order());
        approved_ = SbeApproved(scope, first);
        sbeFactor_ = SbeFundingFactor(scope, first);
        if (totals_ == Totals::CountyOfficeYear) {
            const CharterTotals year = CountyCharterTotals(scope, first, CommunitySchoolPeriods::WholeYear);
            yearReported_ = year.reported;
            yearClassroom_ = year.classroom;
        }
    }

    void row(CalcScope& scope) {
        Recordset& row = scope.rows();
        if (!HasRow(*current_)) {
            ZeroFundedAda(row, kSpanKeys);
            return;
        }
        writeReportedLines(row, *current_, rowOrNull(p2_), column_);
        WriteNonclassroomRows(row, kSpanKeys);
        const bool own = totals_ == Totals::OwnLines;
        WriteFundedRows(row, kSpanKeys,
                        FundingFactor({.totalReported = own ? lineTotal(row, 'A') : yearReported_,
                                       .totalClassroom = own ? lineTotal(row, 'B') : yearClassroom_,
                                       .sbeApproved = approved_,
                                       .sbeFactor = sbeFactor_,
                                       .periodId = row.value("Period_ID")}));
    }

private:
    std::string_view order() const { return record_.empty() ? std::string_view{} : kResidenceOrder; }

    std::string_view table_;
    Conditions record_;
    CategoryColumn column_;
    Totals totals_;
    std::unique_ptr<Recordset> current_, p2_;
    bool approved_ = false;
    Value sbeFactor_, yearReported_, yearClassroom_;
};

// ---------------------------------------------------------------------------------------------
// Unified block-grant charter, resident pupils

constexpr int kUnifiedLayout = 45;
constexpr int kResidentRecord = 1;
constexpr int kNonResidentRecord = 11;

class UnifiedResidentWorksheet {
public:
    void open(CalcScope& scope) {
        Recordset& first = scope.rows();
        resident_ = formRows(scope, "ATT_CS_BG_U", false, blockGrantRecord(kUnifiedLayout, kResidentRecord));
        nonResident_ = formRows(scope, "ATT_CS_BG_U", false, blockGrantRecord(kUnifiedLayout, kNonResidentRecord),
                                kResidenceOrder);
        residentP2_ = formRows(scope, "ATT_CS_BG_U", true, blockGrantRecord(kUnifiedLayout, kResidentRecord));
        approved_ = SbeApproved(scope, first);
        sbeFactor_ = SbeFundingFactor(scope, first);
    }

    void row(CalcScope& scope) {
        Recordset& row = scope.rows();
        if (!HasRow(*resident_)) {
            ZeroFundedAda(row, kSpanKeys);
            return;
        }
        const bool annual = isAnnual(row);
        for (size_t i = 0; i < kSpanKeys.size(); ++i)
            row.setValue("A" + kSpanKeys[i],
                         CategorySum(*resident_, rowOrNull(residentP2_), annual, i, false, BlockGrantCategoryColumn));
        Value total = lineTotal(row, 'A');
        for (const Value& v : nonResidentAda(scope, annual, false)) total = total + v;
        for (size_t i = 0; i < kSpanKeys.size(); ++i)
            row.setValue("B" + kSpanKeys[i],
                         CategorySum(*resident_, rowOrNull(residentP2_), annual, i, true, BlockGrantCategoryColumn));
        Value totalClassroom;
        bool first = true;
        for (const Value& v : nonResidentAda(scope, annual, true)) {
            totalClassroom = first ? v : totalClassroom + v;
            first = false;
        }
        for (const auto& k : kSpanKeys) totalClassroom = totalClassroom + row.value("B" + k);
        WriteNonclassroomRows(row, kSpanKeys);
        WriteFundedRows(row, kSpanKeys,
                        FundingFactor({.totalReported = total,
                                       .totalClassroom = totalClassroom,
                                       .sbeApproved = approved_,
                                       .sbeFactor = sbeFactor_,
                                       .periodId = row.value("Period_ID")}));
    }

private:
    // The non-resident ADA of each span: Decimal zeros without a non-resident row; with several,
    // one per district of residence, their sum, each taken at Annual with the P-2 row of its own
    // district of residence.
    std::array<Value, 5> nonResidentAda(CalcScope& scope, bool annual, bool classroom) {
        std::array<Value, 5> out;
        out.fill(Value(Decimal()));
        bool first = true;
        Recordset& rows = *nonResident_;
        for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
            std::unique_ptr<Recordset> p2;
            if (annual) {
                Conditions record = blockGrantRecord(kUnifiedLayout, kNonResidentRecord);
                record.emplace_back("RES_COUNTY_ID", rows.value("RES_COUNTY_ID"));
                record.emplace_back("RES_SCHOOL_DISTRICT_ID", rows.value("RES_SCHOOL_DISTRICT_ID"));
                p2 = formRows(scope, "ATT_CS_BG_U", true, record);
            }
            for (size_t i = 0; i < out.size(); ++i) {
                const Value v = CategorySum(rows, rowOrNull(p2), annual, i, classroom, BlockGrantCategoryColumn);
                out[i] = first ? v : out[i] + v;
            }
            first = false;
        }
        return out;
    }

    std::unique_ptr<Recordset> resident_, nonResident_, residentP2_;
    bool approved_ = false;
    Value sbeFactor_;
};

// ---------------------------------------------------------------------------------------------
// County-program charter: one worksheet line per program line of its form

class ProgramLineWorksheet {
public:
    void open(CalcScope& scope) {
        Recordset& first = scope.rows();
        const CharterTotals year = CountyCharterTotals(scope, first, CommunitySchoolPeriods::WholeYear);
        yearReported_ = year.reported;
        yearClassroom_ = year.classroom;
        approved_ = SbeApproved(scope, first);
        sbeFactor_ = SbeFundingFactor(scope, first);
    }

    void row(CalcScope& scope) {
        Recordset& row = scope.rows();
        row.setValue("NonClassTotalReportedADA", row.value("TotalReportedADA") - row.value("ClassTotalReportedADA"));
        const Value reported = row.value("TotalReportedADA");
        row.setValue("NonClassADAAdjust", reported > Value(int16_t(0)) ? row.value("ClassTotalReportedADA") / reported
                                                                       : Value(int16_t(0)));
        row.setValue("NonClassADAAdjustFactor", FundingFactor({.totalReported = yearReported_,
                                                               .totalClassroom = yearClassroom_,
                                                               .sbeApproved = approved_,
                                                               .sbeFactor = sbeFactor_,
                                                               .periodId = row.value("Period_ID")}));
        row.setValue("TotalAdjustedClassADA",
                     RoundHalfUp(row.value("NonClassTotalReportedADA") * row.value("NonClassADAAdjustFactor"), 2));
        row.setValue("TotalAdjustADA", row.value("ClassTotalReportedADA") + row.value("TotalAdjustedClassADA"));
    }

private:
    bool approved_ = false;
    Value sbeFactor_, yearReported_, yearClassroom_;
};

template <class Worksheet>
int16_t runWorksheet(Recordset& rows, Worksheet sheet) {
    return RunCalculation(rows, {.before = [&sheet](CalcScope& scope) { sheet.open(scope); },
                                 .eachRow = [&sheet](CalcScope& scope) { sheet.row(scope); }});
}

}  // namespace

int16_t CalcCharterAdaBlockGrantCoe(Recordset& rows, Params*) {
    return runWorksheet(rows, SpanWorksheet("ATTCSBGCOE", {}, CountyOfficeCategoryColumn, SpanWorksheet::Totals::CountyOfficeYear));
}

int16_t CalcCharterAdaBlockGrantEhs(Recordset& rows, Params*) {
    constexpr int kElementaryHighLayout = 43;
    return runWorksheet(rows, SpanWorksheet("ATT_CS_BG_U", blockGrantRecord(kElementaryHighLayout, kResidentRecord),
                                            BlockGrantCategoryColumn, SpanWorksheet::Totals::OwnLines));
}

int16_t CalcCharterAdaBlockGrantUnifiedResident(Recordset& rows, Params*) {
    return runWorksheet(rows, UnifiedResidentWorksheet());
}

int16_t CalcCharterAdaCoeRevenueLimit(Recordset& rows, Params*) { return runWorksheet(rows, ProgramLineWorksheet()); }

}  // namespace corvanta::calc
