// Charter block grant attendance, the county office's form of one of its charters: the ADA
// allocated to the districts of residence against the form, then, at Annual or when the charter
// ceased operation, the days of operation (single track or each track), then section A's
// classroom-based lines.
#include <array>
#include <string>
#include <vector>

#include "engines/interface/convert.h"
#include "engines/validate/block_grant_rules.h"
#include "engines/validate/classroom_rules.h"
#include "engines/validate/error_recordset.h"
#include "engines/validate/row_rules.h"
#include "engines/validate/rule_data.h"
#include "engines/validate/rule_sets.h"
#include "engines/validate/track_rules.h"

namespace corvanta::validate {

namespace {

// Handed to Trapped by ValidateAttCsBgCoe. The ceased-operation lookup there runs before the trap
// is entered; the rest of the check runs inside it.
const TrapLabel kBgCoeTrap{"ATT_CS_BG_COE"};


// A form gets at most one of these two lines, because checkDaysOfOperation returns at the end of
// its single-track branch and never reaches the track line.
constexpr ErrorLine kBgCoeSingleTrackDays{"C", "1", "A", "E", "NumberOfSchDayST", kSchoolDaysCaption};
constexpr ErrorLine kBgCoeTrackDays{"C", "2", "A", "E", "NumberOfSchDayMT", kSchoolDaysCaption};

// Group 1 of the form has a column of its own per line; A-3 is held by Grades1to3High and A-9 by
// Grades9to12Elementary, their namesakes being the other column's disabled boxes.
const std::vector<TrackSum> kBgCoeTrackSums = {
    {{"C", "3", "A", "E", "AKADA(1)", "Kindergarten"}, "KADA",
     {"KindergartenElementary", "Kinder2", "Kinder3", "Kinder4"},
     "The sum of ADA reported on line C-3 for all Tracks must equal the ADA on lines A-1 + A-11 + A-21 + A31"},
    {{"C", "4", "A", "E", "AKClassADA(1)", "Classroom-based"}, "KClassADA",
     {"KClassRoomADAElem", "ClassKinder2", "ClassKinder3", "ClassKinder4"},
     "The sum of ADA reported on line C-4 for all Tracks must equal the ADA on lines A-2 + A-12 + A-22 + A32"},
    {{"C", "5", "A", "E", "AG1to3ADA(1)", "Grades 1 - 3"}, "G1to3ADA", {"Grades1to3High", "G1to32", "G1to33", "G1to34"},
     "The sum of ADA reported on line C-5 for all Tracks must equal the ADA on lines A-3 + A-13 + A-23 + A33"},
    {{"C", "6", "A", "E", "AG1to3ClassADA(1)", "Classroom-based"}, "G1to3ClassADA",
     {"G1to3ClassRoomADAElem", "ClassG1to32", "ClassG1to33", "ClassG1to34"},
     "The sum of ADA reported on line C-6 for all Tracks must equal the ADA on lines A-4 + A-14 + A-24 + A34"},
    {{"C", "7", "A", "E", "AG4to6ADA(1)", "Grades 4 - 6"}, "G4to6ADA",
     {"Grades4to6Elementary", "G4to62", "G4to63", "G4to64"},
     "The sum of ADA reported on line C-7 for all Tracks must equal the ADA on lines A-5 + A-15 + A-25 + A35"},
    {{"C", "8", "A", "E", "AG4to6ClassADA(1)", "Classroom-based"}, "G4to6ClassADA",
     {"G4to6ClassRoomADAElem", "ClassG4to62", "ClassG4to63", "ClassG4to64"},
     "The sum of ADA reported on line C-8 for all Tracks must equal the ADA on lines A-6 + A-16 + A-26 + A-36"},
    {{"C", "9", "A", "E", "AG7to8ADA(1)", "Grades 7-8"}, "G7to8ADA",
     {"Grades7to8Elementary", "G7to82", "G7to83", "G7to84"},
     "The sum of ADA reported on line C-9 for all Tracks must equal the ADA on lines A-7 + A-17 + A-27 + A37"},
    {{"C", "10", "A", "E", "AG7to8ClassADA(1)", "Classroom-based"}, "G7to8ClassADA",
     {"G7to8ClassRoomADAElem", "ClassG7to82", "ClassG7to83", "ClassG7to84"},
     "The sum of ADA reported on line C-10 for all Tracks must equal the ADA on lines A-8 + A-18 + A-28 + A38"},
    {{"C", "11", "A", "E", "AG9to12ADA(1)", "Grades 9 - 12"}, "G9to12ADA",
     {"Grades9to12Elementary", "G9to122", "G9to123", "G9to124"},
     "The sum of ADA reported on line C-11 for all Tracks must equal the ADA on lines A-9 + A-19 + A-29 + A39"},
    {{"C", "12", "B", "E", "AG9to12ClassADA(1)", "Classroom-based"}, "G9to12ClassADA",
     {"G9to12ClassRoomADAHigh", "ClassG9to122", "ClassG9to123", "ClassG9to124"},
     "The sum of ADA reported on line C-12 for all Tracks must equal the ADA on lines A-10 + A-20 + A-30 + A40"},
};

// One line of the allocation: its column in the allocation rows, and the form's four
// columns of the same line (groups 1 to 4) that the allocated ADA must add up to.
struct AllocationLine {
    // Where a mismatch is reported. It names the group 1 line (A-1 to A-10), although the sum
    // compared takes in all four groups.
    ErrorLine line;
    // Column of ATTCSBGCOEADA, added up over the allocation rows. It is not always the name in
    // form[0]: line A-3 is Grades1to3Elementary here but Grades1to3High on the form, and line A-9
    // is Grades9to12High here but Grades9to12Elementary on the form.
    const char* allocated;
    std::array<const char*, 4> form;
    const char* message;
};

// The position in this table is what ties a line to its running total: checkAllocation keeps
// allocated[i] for entry i and sizes that array from this one. The order is also the order in
// which mismatches are raised.
const AllocationLine kAllocationLines[] = {
    {{"A", "1", "A", "E", "KindergartenElementary(3)", "Total Kindergarten"}, "KindergartenElementary",
     {"KindergartenElementary", "Kinder2", "Kinder3", "Kinder4"},
     "The sum of ADA allocated on line A-1 must equal the ADA on lines A-1 + A-11 + A-21 + A31"},
    {{"A", "2", "A", "E", "KClassRoomADAElem(3)", "Classroom-based ADA included in line A-1"}, "KClassRoomADAElem",
     {"KClassRoomADAElem", "ClassKinder2", "ClassKinder3", "ClassKinder4"},
     "The sum of ADA allocated on line A-2 must equal the ADA on lines A-2 + A-12 + A-22 + A32"},
    {{"A", "3", "A", "E", "Grades1to3High(3)", "Total Grades 1 - 3"}, "Grades1to3Elementary",
     {"Grades1to3High", "G1to32", "G1to33", "G1to34"},
     "The sum of ADA allocated on line A-3 must equal the ADA on lines A-3 + A-13 + A-23 + A33"},
    {{"A", "4", "A", "E", "G1to3ClassRoomADAElem(3)", "Classroom-based ADA included in line A-3"},
     "G1to3ClassRoomADAElem",
     {"G1to3ClassRoomADAElem", "ClassG1to32", "ClassG1to33", "ClassG1to34"},
     "The sum of ADA allocated on line A-4 must equal the ADA on lines A-4 + A-14 + A-24 + A34"},
    {{"A", "5", "A", "E", "Grades4to6Elementary(3)", "Total Grades 4 - 6"}, "Grades4to6Elementary",
     {"Grades4to6Elementary", "G4to62", "G4to63", "G4to64"},
     "The sum of ADA allocated on line A-5 must equal the ADA on lines A-5 + A-15 + A-25 + A35"},
    {{"A", "6", "A", "E", "G4to6ClassRoomADAElem(3)", "Classroom-based ADA included in line A-5"},
     "G4to6ClassRoomADAElem",
     {"G4to6ClassRoomADAElem", "ClassG4to62", "ClassG4to63", "ClassG4to64"},
     "The sum of ADA allocated on line A-6 must equal the ADA on lines A-6 + A-16 + A-26 + A36"},
    {{"A", "7", "A", "E", "Grades7to8Elementary(3)", "Total Grades 7 - 8"}, "Grades7to8Elementary",
     {"Grades7to8Elementary", "G7to82", "G7to83", "G7to84"},
     "The sum of ADA allocated on line A-7 must equal the ADA on lines A-7 + A-17 + A-27 + A37"},
    {{"A", "8", "A", "E", "G7to8ClassRoomADAElem(3)", "Classroom-based ADA included in line A-7"},
     "G7to8ClassRoomADAElem",
     {"G7to8ClassRoomADAElem", "ClassG7to82", "ClassG7to83", "ClassG7to84"},
     "The sum of ADA allocated on line A-8 must equal the ADA on lines A-8 + A-18 + A-28 + A38"},
    {{"A", "9", "A", "E", "Grades9to12Elementary(3)", "Total Grades 9 - 12"}, "Grades9to12High",
     {"Grades9to12Elementary", "G9to122", "G9to123", "G9to124"},
     "The sum of ADA allocated on line A-9 must equal the ADA on lines A-9 + A-19 + A-29 + A39"},
    {{"A", "10", "A", "E", "G9to12ClassRoomADAHigh(3)", "Classroom-based ADA included in line A-9"},
     "G9to12ClassRoomADAHigh",
     {"G9to12ClassRoomADAHigh", "ClassG9to122", "ClassG9to123", "ClassG9to124"},
     "The sum of ADA allocated on line A-10 must equal the ADA on lines A-10 + A-20 + A-30 + A40"},
};

// The five placeholders are filled by position from formKeys(form, true), so the order of the
// conditions and the order of the keys must change together.
constexpr const char* kAllocationRows =
    "SELECT * FROM ATTCSBGCOEADA WHERE Fiscal_Year = ? AND Period_ID = ? AND County_ID = ? AND School_District_ID = ?"
    " AND School_ID = ?";

// The period is fixed in the text, which leaves four placeholders. Use formKeys(form, false) here;
// with the period included, the later keys would be bound one place off.
constexpr const char* kSecondPeriodRow =
    "SELECT * FROM ATTCSBGCOE WHERE Fiscal_Year = ? AND Period_ID = 2 AND County_ID = ? AND School_District_ID = ?"
    " AND School_ID = ?";

// Each allocation row's classroom-based lines within their totals (every row in column "A").
MadeRules makeAllocationRules() {
    MadeRules made;
    AddClassroomRules(made, "A",
                      {{2, "A", "KClassRoomADAElem", "KClassRoomADAElem", "KindergartenElementary"},
                       {4, "A", "G1to3ClassRoomADAElem", "G1to3ClassRoomADAElem", "Grades1to3Elementary"},
                       {6, "A", "G4to6ClassRoomADAElem", "G4to6ClassRoomADAElem", "Grades4to6Elementary"},
                       {8, "A", "G7to8ClassRoomADAElem", "G7to8ClassRoomADAElem", "Grades7to8Elementary"},
                       {10, "A", "G9to12ClassRoomADAHigh", "G9to12ClassRoomADAHigh", "Grades9to12High"}});
    return made;
}

// Section A of the form: group 1 with its own columns, then groups 2 to 4.
MadeRules makeBgCoeSectionARules() {
    MadeRules made;
    AddClassroomRules(made, "A",
                      {{2, "A", "KClassRoomADAElem(2)", "KClassRoomADAElem", "KindergartenElementary"},
                       {4, "A", "G1to3ClassRoomADAElem(2)", "G1to3ClassRoomADAElem", "Grades1to3High"},
                       {6, "A", "G4to6ClassRoomADAElem(2)", "G4to6ClassRoomADAElem", "Grades4to6Elementary"},
                       {8, "A", "G7to8ClassRoomADAElem(2)", "G7to8ClassRoomADAElem", "Grades7to8Elementary"},
                       {10, "B", "G9to12ClassRoomADAHigh(2)", "G9to12ClassRoomADAHigh", "Grades9to12Elementary"}});
    // The remaining groups come from the shared helper, with the same "(2)" that ends the group 1
    // field names above. They are appended after group 1, so group 1 stands first in the rule
    // list.
    for (int group = 2; group <= 4; ++group) AddSectionAGroupRules(made, group, "(2)");
    return made;
}

const std::vector<RowRule>& allocationRules() {
    // Built on the first call and kept for the life of the program, so the reference returned
    // stays valid. The whole MadeRules is kept, not just its rules, because rules may refer to
    // strings held in its texts.
    static const MadeRules made = makeAllocationRules();
    return made.rules;
}

const std::vector<RowRule>& bgCoeSectionARules() {
    static const MadeRules made = makeBgCoeSectionARules();
    return made.rules;
}

// Gives the query parameters in placeholder order: fiscal year, period if asked for, county,
// district, school. That makes five values for kAllocationRows and four for kSecondPeriodRow.
std::vector<Value> formKeys(const Recordset& row, bool withPeriod) {
    std::vector<Value> keys{KeyValue(row, "FISCAL_YEAR")};
    if (withPeriod) keys.push_back(KeyValue(row, "PERIOD_ID"));
    for (const char* key : {"COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID"}) keys.push_back(KeyValue(row, key));
    return keys;
}

// The allocation rows' classroom-based lines, each row's ten lines added up exactly in base ten,
// and each line's sum against the form's four groups. A Null figure on either side cannot be
// added and ends the check through the trap: a Null never passes the sums.
void checkAllocation(Recordset& form, Recordset& errors) {
    std::array<Value, std::size(kAllocationLines)> allocated;
    // Starting from a decimal zero means a form without allocation rows is still compared: if it
    // reports 12.50 on line A-1, that is set against 0 and raises the A-1 error.
    allocated.fill(Value(Decimal(0)));
    {
        // The inner block ends the life of the rows and then of the connection before the totals
        // are compared, since the comparison needs only the totals and the form.
        auto db = OpenConnection();
        const auto rows = db->query(kAllocationRows, formKeys(form, true));
        for (; !rows->eof(); rows->moveNext()) {
            // The district of residence is known only from the allocation row, while the form is
            // what RaiseError is given. Both values are therefore copied into the error, so that
            // the same fault in two districts can be told apart.
            const Value county = rows->value("Res_County_ID");
            const Value district = rows->value("Res_School_District_ID");
            for (const RowRule& rule : allocationRules()) {
                // The rule is tested on the allocation row, not on the form. A failure does not
                // stop the loop, so one row can raise several errors, and its figures still go
                // into the totals below.
                if (!Fails(*rows, rule)) continue;
                RaiseError(errors, rule.line, rule.message, form, [&](Recordset& e) {
                    e["Res_County_ID"] = county;
                    e["Res_School_District_ID"] = district;
                });
            }
            for (size_t i = 0; i < allocated.size(); ++i)
                allocated[i] = allocated[i] + Value(CDec(rows->value(kAllocationLines[i].allocated)));
        }
    }
    // The totals are complete only once the last row has been read, so the comparison stands
    // outside the row loop.
    for (size_t i = 0; i < allocated.size(); ++i) {
        const AllocationLine& line = kAllocationLines[i];
        Value reported = Value(Decimal(0));
        for (const char* column : line.form) reported = reported + Value(CDec(form.value(column)));
        // There is no tolerance. Rows of 40.25 and 59.75 add up to 100, which agrees with form
        // groups of 90, 10, 0 and 0; a form total of 100.01 raises the error.
        if (isTrue(ne(reported, allocated[i]))) RaiseError(errors, line.line, line.message, form);
    }
}

// The county office's form always gives the long message on line C-2, ceased operation or not.
void checkDaysOfOperation(Recordset& form, Recordset& errors, const Value& singleTrack) {
    // Whatever does not compare equal to true is handled as multi-track below.
    if (isTrue(eq(singleTrack, Value(true)))) {
        if (BadSingleTrackDays(form.value("NumberOfSchDayST")))
            RaiseError(errors, kBgCoeSingleTrackDays, kSchoolDaysMessage, form);
        return;
    }
    const Value period = form.value("PERIOD_ID");
    const bool annual = isTrue(eq(period, Value(kAnnual)));
    // When the charter ceased operation, the form may be of a period other than these two. The
    // track sums are then skipped, but the track rules and school days below are still checked.
    if (annual || isTrue(eq(period, Value(kSecondPeriod)))) {
        auto db = OpenConnection();
        const auto secondPeriod = db->query(kSecondPeriodRow, formKeys(form, false));
        // Without a second-period form there is nothing to compare the tracks with, so the sums
        // are passed over without an error.
        if (!secondPeriod->eof()) CheckTrackSums(form, errors, *secondPeriod, kBgCoeTrackSums, annual);
    }
    // Faults in the days are gathered over the tracks and raised once after the loop: if two
    // tracks are at fault, there is still a single C-2 error, placed after the classroom-based
    // errors of the tracks.
    bool badSchoolDays = false;
    for (char track : kTracks) {
        CheckRow(form, errors, TrackClassroomRules('C', track), Walk::AllRules);
        if (TrackDaysFault(form, track)) badSchoolDays = true;
    }
    if (badSchoolDays) RaiseError(errors, kBgCoeTrackDays, kTrackDaysLongMessage, form);
}

}  // namespace

std::unique_ptr<Recordset> ValidateAttCsBgCoe(Recordset& currentValues, Params* params) {
    // Lets the days-of-operation check run in periods other than Annual.
    const bool ceased = CeasedOperation(currentValues);
    return Trapped(kBgCoeTrap, [&](std::unique_ptr<Recordset>& errors) {
        // Read before the error recordset exists: without it the check answers nothing at all.
        const Value singleTrack = ParamValue(params, "SingleTrack");
        errors = OpenErrorRecordset();
        // Both being true means the recordset has no rows. The caller then gets the error
        // recordset just opened, not a missing one.
        if (currentValues.bof() && currentValues.eof()) return;

        // Runs in every period, and first. An exception here, such as the one a Null figure
        // causes, leaves the days of operation and section A unchecked for this form.
        checkAllocation(currentValues, *errors);
        if (isTrue(eq(currentValues.value("PERIOD_ID"), Value(kAnnual))) || ceased)
            checkDaysOfOperation(currentValues, *errors, singleTrack);
        // Also independent of the period. The cursor is never moved in this function, so the
        // checks concern the one row that currentValues stands on.
        CheckRow(currentValues, *errors, bgCoeSectionARules(), Walk::AllRules);
    });
}

}  // namespace corvanta::validate
