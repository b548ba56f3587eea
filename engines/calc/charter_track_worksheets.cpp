// The days-of-operation adjustment factors of a charter's calendars and its ADA adjustment
// worksheet by track. Both read the charter's own attendance form of the kind the result table
// names: the block-grant form in its unified or elementary/high-school layout (the row of hours and
// days of operation), the county-office block-grant form or the revenue-limit form.
#include <memory>
#include <string>
#include <vector>

#include "engines/calc/calc_frame.h"
#include "engines/calc/charter_track_calculations.h"
#include "engines/calc/funding_factor.h"
#include "engines/calc/key_selection.h"
#include "engines/calc/shared_routines.h"
#include "engines/interface/convert.h"
#include "engines/interface/vb_error.h"

namespace corvanta::calc {

namespace {

// The charter form of each kind; a block-grant layout is the row of record type 2 of its form
// number (45 unified, 43 elementary/high-school).
struct CharterForm {
    const char* table;
    int formNo;  // 0: the form has no layouts
};
constexpr int kHoursAndDaysRecord = 2;
constexpr CharterForm kUnifiedForm{"ATT_CS_BG_U", 45};
constexpr CharterForm kElementaryHighForm{"ATT_CS_BG_U", 43};
constexpr CharterForm kCountyOfficeForm{"ATTCSBGCOE", 0};
constexpr CharterForm kRevenueLimitForm{"ATT_CS_RL", 0};

// The charter's form row for the LEA and period of the current row; the first in key order.
std::unique_ptr<Recordset> formRow(CalcScope& scope, const CharterForm& form) {
    KeySelection sel = SelectLea(scope.rows());
    if (form.formNo != 0) {
        sel.andValue("TYPE", Value(int32_t(kHoursAndDaysRecord))).andValue("FORM_NO", Value(int32_t(form.formNo)));
        return Select(scope, "*", form.table, sel, "RES_COUNTY_ID, RES_SCHOOL_DISTRICT_ID");
    }
    return Select(scope, "*", form.table, sel);
}

// ---------------------------------------------------------------------------------------------
// Days-of-operation adjustment factors

constexpr int16_t kNormalYearDays = 175;
constexpr int kFactorPlaces = 6;

// The calendars: prefix of the result columns and the form's day count.
struct Calendar {
    const char* prefix;
    const char* days;
};
constexpr Calendar kCalendars[] = {
    {"Single", "NumberOfSchDayST"},  {"A", "ANumberOfSchDayMT"}, {"B", "BNumberOfSchDayMT"},
    {"C", "CNumberOfSchDayMT"},      {"D", "DNumberOfSchDayMT"}, {"E", "ENumberOfSchDayMT"},
};

std::string col(const Calendar& c, const char* what) { return std::string(c.prefix) + what; }

// The written columns are read back, so each step works on the value as the table stores it.
void writeFactors(Recordset& row, const Recordset& form) {
    const Value zero(int16_t(0));
    for (const auto& c : kCalendars) row.setValue(col(c, "Normal"), Value(kNormalYearDays));
    for (const auto& c : kCalendars) row.setValue(col(c, "Actual"), zero);
    for (const auto& c : kCalendars) {
        const Value days = form.value(c.days);
        if (days < Value(kNormalYearDays)) row.setValue(col(c, "Actual"), days);
    }
    for (const auto& c : kCalendars)
        row.setValue(col(c, "DiffOp"), row.value(col(c, "Normal")) - row.value(col(c, "Actual")));
    for (const auto& c : kCalendars) {
        const std::string penalty = col(c, "Penalty");
        const Value missing = row.value(col(c, "DiffOp"));
        row.setValue(penalty, missing > zero ? RoundHalfUp(missing / row.value(col(c, "Normal")), kFactorPlaces) : zero);
        // A calendar with no shortfall (no days reported, or a full year) gets no factor.
        if (row.value(penalty) >= Value(1.0)) row.setValue(penalty, zero);
    }
}

// ---------------------------------------------------------------------------------------------
// ADA adjustment worksheet by track

// The 25 column keys of a line in the usual order: track A to E, kindergarten to grades 9-12.
const std::vector<std::string>& trackKeys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> out;
        for (auto suffix : kTrackSuffixes)
            for (const char* span : {"Kinder", "G1to3", "G4to6", "G7to8", "G9to12"})
                out.push_back(std::string(span) + "ADA" + std::string(suffix));
        return out;
    }();
    return keys;
}

// The form's figure of a track and span: `AKAda`, `AG1to3ADA`, ... and their classroom-based
// twins `AKClassAda`, `AG1to3ClassADA`, ...
std::string formColumn(size_t key, bool classroom) {
    static const char* spans[] = {"K", "G1to3", "G4to6", "G7to8", "G9to12"};
    return std::string(1, kTrackLetters[key / 5]) + spans[key % 5] + (classroom ? "ClassADA" : "ADA");
}

Value lineTotal(const Recordset& row, char line) {
    Value sum;
    bool first = true;
    for (const auto& k : trackKeys()) {
        const Value v = row.value(line + k);
        sum = first ? v : sum + v;
        first = false;
    }
    return sum;
}

void writeTrackWorksheet(Recordset& row, const Recordset& form, bool approved, const Value& sbeFactor) {
    const auto& keys = trackKeys();
    for (bool classroom : {false, true})
        for (size_t i = 0; i < keys.size(); ++i)
            row.setValue((classroom ? "B" : "A") + keys[i], form.value(formColumn(i, classroom)));
    WriteNonclassroomRows(row, keys);
    // One factor for the whole row, over every track and span.
    WriteFundedRows(row, keys,
                    FundingFactor({.totalReported = lineTotal(row, 'A'),
                                   .totalClassroom = lineTotal(row, 'B'),
                                   .sbeApproved = approved,
                                   .sbeFactor = sbeFactor,
                                   .periodId = row.value("Period_ID"),
                                   .rounding = SbeFactorRounding::None}));
}

}  // namespace

int16_t CalcCharterDaysOfOperationFactor(Recordset& rows, Params*) {
    std::unique_ptr<Recordset> form;
    return RunCalculation(
        rows, {.before =
                   [&](CalcScope& scope) {
                       static const CharterForm forms[] = {kElementaryHighForm, kUnifiedForm, kCountyOfficeForm,
                                                           kRevenueLimitForm};
                       const auto variant =
                           VariantOf(scope.rows().source(), {"ADAPenaltyFactorEHS", "ADAPenaltyFactorBGU",
                                                             "ADAPenaltyFactorBGCOE", "ADAPenaltyFactorRL"});
                       if (!variant) throw DbError("the rows name no days-of-operation factor table");
                       form = formRow(scope, forms[*variant]);
                   },
               .eachRow = [&](CalcScope& scope) { writeFactors(scope.rows(), *form); }});
}

int16_t CalcCharterTrackAda(Recordset& rows, Params*) {
    std::unique_ptr<Recordset> form;
    bool approved = false;
    Value sbeFactor;
    return RunCalculation(
        rows, {.before =
                   [&](CalcScope& scope) {
                       static const CharterForm forms[] = {kElementaryHighForm, kUnifiedForm, kCountyOfficeForm,
                                                           kRevenueLimitForm};
                       const auto variant = VariantOf(scope.rows().source(),
                                                      {"ADATrackEHS", "ADATrackBGU", "ADATrackBGCOE", "ADATrackRL"});
                       if (!variant) throw DbError("the rows name no track worksheet table");
                       form = formRow(scope, forms[*variant]);
                       scope.stateParameters();
                       approved = SbeApproved(scope, scope.rows());
                       sbeFactor = SbeFundingFactor(scope, scope.rows());
                   },
               .eachRow =
                   [&](CalcScope& scope) {
                       if (!HasRow(*form)) ZeroFundedAda(scope.rows(), trackKeys());
                       else writeTrackWorksheet(scope.rows(), *form, approved, sbeFactor);
                   }});
}

}  // namespace corvanta::calc
