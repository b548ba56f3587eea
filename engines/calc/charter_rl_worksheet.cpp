// The revenue-limit ADA adjustment worksheets of a revenue-limit charter, for its resident and
// its non-resident pupils: one procedure over a table of form columns. Rows A and B copy the
// charter's attendance form (at Annual the grade spans from its P-2 row), C to G follow from
// them and from the school's funding factor, which both worksheets decide alike from the resident
// and non-resident columns together.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engines/calc/calc_frame.h"
#include "engines/calc/calculations.h"
#include "engines/calc/funding_factor.h"
#include "engines/calc/shared_routines.h"

namespace corvanta::calc {

namespace {

// Fills the resident or the non-resident ADA worksheet of a revenue-limit charter from its
// attendance form. The column table ties a worksheet line to its four form columns, and the
// helpers walk that table to copy lines and to add up school totals. The opening step reads the
// form rows and the approval data into one shared run state, which must be in place before a
// worksheet row is handled. A row then gets its reported and classroom lines, the nonclassroom
// lines, and last the lines funded by the school's factor.
struct RlColumn {
    // Suffix of the worksheet fields: with KinderADA, copyRow writes AKinderADA and BKinderADA.
    std::string_view key;
    std::string_view residentReported, residentClassroom, nonResidentReported, nonResidentClassroom;
    bool gradeSpan;  // taken from the P-2 form row at Annual
};

// Entries are filled by position, and the four form columns have the same type, so a swapped pair
// compiles and silently moves ADA between lines. KinderADA, for instance, reads
// ELEM_REGSCHL_KINDER into row A and AdaClassEK into row B on the resident worksheet. The array
// size must match the entries: a spare slot would be an entry with empty names.
const std::array<RlColumn, 17> kRlColumns = {{
    {"KinderADA", "ELEM_REGSCHL_KINDER", "AdaClassEK", "NRES_ELEM_KINDER", "AdaNonResClassEK", true},
    {"G1to3ADA", "ELEM_REGSCHL_GRADE1TO3", "AdaClassE1to3", "NRES_ELEM_GRADE1TO3", "AdaNonResClassE1to3", true},
    {"G4to6ADA", "ELEM_REGSCHL_GRADE4TO6", "AdaClassE4to6", "NRES_ELEM_GRADE4TO6", "AdaNonResClassE4to6", true},
    {"G7to8ADA", "ELEM_REGSCHL_GRADE7TO8", "AdaClassE7to8", "NRES_ELEM_GRADE7TO8", "AdaNonResClassE7to8", true},
    {"G9to12ADA", "HIGH_REGSCHL_GRADE9TO12", "AdaClassH9to12", "NRES_HIGH_GRADE9TO12", "AdaNonResClassH9to12", true},
    {"SpEdSDClassE", "ELEM_SP_ED_SP_DAY_CLASS", "AdaSpEdDayClassE", "TotSpEdSDCElem", "ClassTotSpEdSDCElem", false},
    {"SpEdSDClassH", "HIGH_SP_ED_SP_DAY_CLASS", "AdaSpEdDayClassH", "TotSpEdSDCHigh", "ClassTotSpEdSDCHigh", false},
    {"SpEdNpNs56366E", "ELEM_SP_ED_NONPUB_56366", "AdaSpEdNps56366E", "TotSpEdNPNS56366Elem",
     "ClassTotSpEdNPNS56366Elem", false},
    {"SpEdNpNs56366H", "HIGH_SP_ED_NONPUB_56366", "AdaSpEdNps56366H", "TotSpEdNPNS56366High",
     "ClassTotSpEdNPNS56366High", false},
    {"SpEdNpNs56836E", "ELEM_SP_ED_NONPUB_56836", "AdaSpEdNps56836E", "TotSpEdNPNS56836Elem",
     "ClassTotSpEdNPNS56836Elem", false},
    {"SpEdNpNs56836H", "HIGH_SP_ED_NONPUB_56836", "AdaSpEdNps56836H", "TotSpEdNPNS56836High",
     "ClassTotSpEdNPNS56836High", false},
    {"ExtSpEdSDClassE", "SpDayElem", "ClassSpDayElem", "SpDayNRElem", "ClassSpDayNRElem", false},
    {"ExtSpEdSDClassH", "SpDayHigh", "ClassSpDayHigh", "SpDayNRHigh", "ClassSpDayNRHigh", false},
    {"ExtSpEdNpNs56366E", "ExtYrNpNSElem", "ClassExtYrNpNSElem", "ExtYrNpNSNRElem", "ClassExtYrNpNSNRElem", false},
    {"ExtSpEdNpNs56366H", "ExtYrNpNSHigh", "ClassExtYrNpNSHigh", "ExtYrNpNSNRHigh", "ClassExtYrNpNSNRHigh", false},
    {"ExtSpEdNpNs56836E", "ExtYrNpNS1Elem", "ClassExtYrNpNS1Elem", "ExtYrNpNS1NRElem", "ClassExtYrNpNS1NRElem", false},
    {"ExtSpEdNpNs56836H", "ExtYrNpNS1High", "ClassExtYrNpNS1High", "ExtYrNpNS1NRHigh", "ClassExtYrNpNS1NRHigh", false},
}};


// The keys in table order, built on the first call and shared by later ones, so the zeroing,
// nonclassroom and funding steps cover the same lines as copyRow.
const std::vector<std::string>& columnKeys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> out;
        for (const auto& c : kRlColumns) out.emplace_back(c.key);
        return out;
    }();
    return keys;
}


// State of one worksheet run, filled by the opening step and only read afterwards. Both recordset
// pointers are null until then, and sourceOf dereferences them without a check.
struct RlRun {
    // Chooses the columns that copyRow copies; the school totals ignore it.
    bool nonResident = false;
    std::unique_ptr<Recordset> current, p2;
    bool approved = false;
    Value sbeFactor;
};

// The form row a column's input comes from on this worksheet row; null when it has none (a grade
// span at Annual without a P-2 row).
const Recordset* sourceOf(const RlRun& run, const RlColumn& c, bool annual) {
    // At Annual, KinderADA comes from the P-2 row while SpEdSDClassE still comes from the current
    // one; in other periods both use the current row.
    if (c.gradeSpan && annual) return !HasRow(*run.p2) ? nullptr : run.p2.get();
    // Not tested for a row here: the row step returns early when the current form has none.
    return run.current.get();
}

// A school total: the non-resident inputs of the 17 lines, then the resident ones, left to right.
Value schoolTotal(const RlRun& run, bool annual, bool classroom) {
    // The first value found replaces this empty start instead of being added to it, so the sum
    // does not depend on how an empty Value adds.
    Value sum;
    bool first = true;
    for (bool nonResidentPass : {true, false})
        for (const auto& c : kRlColumns) {
            const Recordset* src = sourceOf(run, c, annual);
            // A line without a source is left out of the sum. At Annual without a P-2 row that
            // drops the five grade spans in both passes, 10 of the 34 inputs, and the 24
            // special-education inputs remain.
            if (!src) continue;
            const std::string_view column = nonResidentPass ? (classroom ? c.nonResidentClassroom : c.nonResidentReported)
                                                            : (classroom ? c.residentClassroom : c.residentReported);
            const Value v = src->value(column);
            sum = first ? v : sum + v;
            first = false;
        }
    return sum;
}

// Writes row A (reported) or row B (classroom) of the worksheet, for the one group of pupils the
// run is for.
void copyRow(const RlRun& run, Recordset& row, bool annual, bool classroom) {
    for (const auto& c : kRlColumns) {
        const std::string field = std::string(classroom ? "B" : "A") + std::string(c.key);
        const Recordset* src = sourceOf(run, c, annual);
        if (!src) {
            // An explicit zero, so that the field does not keep an earlier value when its source
            // is absent.
            row.setValue(field, Value(int16_t(0)));
            continue;
        }
        const std::string_view column = run.nonResident ? (classroom ? c.nonResidentClassroom : c.nonResidentReported)
                                                        : (classroom ? c.residentClassroom : c.residentReported);
        row.setValue(field, src->value(column));
    }
}

int16_t runRevenueLimitWorksheet(Recordset& rows, bool nonResident) {
    RlRun run;
    run.nonResident = nonResident;
    return RunCalculation(
        rows, {.before =
                   [&run](CalcScope& scope) {
                       Recordset& first = scope.rows();
                       // Both form rows are looked up by the key of the row current at opening,
                       // and reused for all the worksheet rows of the run.
                       run.current = scope.query("SELECT * FROM ATT_CS_RL", BoundWhereClause(first));
                       // Read whatever the period, though sourceOf turns to it only at Annual.
                       run.p2 = scope.query("SELECT * FROM ATT_CS_RL", BoundWhereClauseP2(first));
                       run.approved = SbeApproved(scope, first);
                       run.sbeFactor = SbeFundingFactor(scope, first);
                   },
               .eachRow =
                   [&run](CalcScope& scope) {
                       Recordset& row = scope.rows();
                       // Without a form row for the period the worksheet is zeroed and the row
                       // ends here, even if a P-2 row exists; the totals and the factor are not
                       // computed.
                       if (!HasRow(*run.current)) {
                           ZeroFundedAda(row, columnKeys());
                           return;
                       }
                       const Value period = row.value("period_id");
                       const bool annual = period == Value(kAnnual);
                       // Both totals span resident and non-resident pupils whichever worksheet is
                       // running, which keeps the factor equal on the two. With 80 resident ADA,
                       // 60 of it classroom-based, and 20 non-resident ADA, all classroom-based,
                       // both worksheets weigh 80 against 100.
                       const Value totalReported = schoolTotal(run, annual, false);
                       const Value totalClassroom = schoolTotal(run, annual, true);
                       copyRow(run, row, annual, false);
                       copyRow(run, row, annual, true);
                       // Must follow both copies, since the nonclassroom lines are derived from
                       // rows A and B.
                       WriteNonclassroomRows(row, columnKeys());
                       const Value factor = FundingFactor({.totalReported = totalReported,
                                                           .totalClassroom = totalClassroom,
                                                           .sbeApproved = run.approved,
                                                           .sbeFactor = run.sbeFactor,
                                                           .periodId = period});
                       // Comes last because the funded lines apply the factor to the lines already
                       // written to the row.
                       WriteFundedRows(row, columnKeys(), factor);
                   }});
}

}  // namespace

// The flag selects only which form columns land in rows A and B; the queries, totals and factor
// are the same as in the non-resident run.
int16_t CalcCharterAdaRevenueLimitResident(Recordset& rows, Params*) { return runRevenueLimitWorksheet(rows, false); }

int16_t CalcCharterAdaRevenueLimitNonResident(Recordset& rows, Params*) {
    return runRevenueLimitWorksheet(rows, true);
}

}  // namespace corvanta::calc
