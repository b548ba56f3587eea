// Charter revenue-limit attendance. Section C, at Annual or when the charter ceased operation:
// the school days of the single track or of each track in use, the ADA of the five tracks against
// section A of the second period's report, and each track's classroom-based ADA within its total.
// Section A, always: classroom-based lines within the lines that include them, cumulative
// enrollment at least the ADA of the grades it covers.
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

// Section C is checked first, if it is due, and the section A rules then run on the same row
// whatever the period. ValidateAttCsRl picks the branch: a single track has just its school days
// tested, while otherwise checkTrackSums compares sums with a row read from the database and
// checkTracks goes track by track. The section A list is built once by makeCsRlSectionARules and
// held by csRlSectionARules. Findings become rows of one error recordset, opened inside the trap
// and handed down by reference; the data row is read where it stands and not moved.
const TrapLabel kCsRlTrap{"ATT_CS_RL"};


constexpr const char* kSchoolDaysCaption = "Number of school days from July 1 through June 30";
constexpr ErrorLine kCsRlSingleTrackDays{"C", "1", "A", "E", "NumberOfSchDaySt", kSchoolDaysCaption};
constexpr ErrorLine kCsRlTrackDays{"C", "2", "A", "E", "NumberOfSchDayMt", kSchoolDaysCaption};
// Used while the charter still operates; the single track and a ceased charter get
// kSchoolDaysMessage instead. This text also tells the user that a track without second period ADA
// may show zero days.
constexpr const char* kTrackDaysMessage =
    "Number of school days cannot equal zero nor exceed the number of days in a year (For each individual Track if "
    "any ADA Reported at P-2 > 0), Can be Zero if no P-2 ADA Reported";

// A line of section C added over the five tracks, against the resident and non-resident lines of
// section A of the second period.
struct TrackSum {
    // Points at the first track's field, such as AKADA(1), because a sum over five tracks has no
    // field of its own to mark.
    ErrorLine line;
    const char* trackColumn;  // without the track letter
    // This column and nonResident are read from the second period's row, not from the row being
    // checked.
    const char* resident;
    const char* nonResident;
    const char* message;
};

// Line C-n is matched with lines A-(n-2) and A-(n+23): C-3 with A-1 + A-26, C-12 with A-10 + A-35.
// Odd lines hold the total of a grade span and the even line after it the classroom-based part. A
// new entry needs its line, its three column names and the line numbers in its message kept in
// step, since nothing here derives one from another.
const TrackSum kCsRlTrackSums[] = {
    {{"C", "3", "A", "E", "AKADA(1)", "Kindergarten"}, "KADA", "Elem_RegSchl_Kinder", "NRes_Elem_Kinder",
     "The sum of ADA reported on line C-3 for all Tracks must equal the ADA on lines A-1 + A-26"},
    {{"C", "4", "A", "E", "AdaClassEK(1)", "Classroom-based"}, "KClassADA", "AdaClassEK", "AdaNonResClassEK",
     "The sum of ADA reported on line C-4 for all Tracks must equal the ADA on lines A-2 + A-27"},
    {{"C", "5", "A", "E", "AG1to3ADA(1)", "Grades 1 - 3"}, "G1to3ADA", "Elem_RegSchl_Grade1to3", "NRes_Elem_Grade1to3",
     "The sum of ADA reported on line C-5 for all Tracks must equal the ADA on lines A-3 + A-28"},
    {{"C", "6", "A", "E", "AG1to3ClassADA(1)", "Classroom-based"}, "G1to3ClassADA", "AdaClassE1to3",
     "AdaNonResClassE1to3", "The sum of ADA reported on line C-6 for all Tracks must equal the ADA on lines A-4 + A-29"},
    {{"C", "7", "A", "E", "AG4to6ADA(1)", "Grades 4 - 6"}, "G4to6ADA", "Elem_RegSchl_Grade4to6", "NRes_Elem_Grade4to6",
     "The sum of ADA reported on line C-7 for all Tracks must equal the ADA on lines A-5 + A-30"},
    {{"C", "8", "A", "E", "AG4to6ClassADA(1)", "Classroom-based"}, "G4to6ClassADA", "AdaClassE4to6",
     "AdaNonResClassE4to6", "The sum of ADA reported on line C-8 for all Tracks must equal the ADA on lines A-6 + A-31"},
    {{"C", "9", "A", "E", "AG7to8ADA(1)", "Grades 7-8"}, "G7to8ADA", "Elem_RegSchl_Grade7to8", "NRes_Elem_Grade7to8",
     "The sum of ADA reported on line C-9 for all Tracks must equal the ADA on lines A-7 + A-32"},
    {{"C", "10", "A", "E", "AG7to8ClassADA(1)", "Classroom-based"}, "G7to8ClassADA", "AdaClassE7to8",
     "AdaNonResClassE7to8", "The sum of ADA reported on line C-10 for all Tracks must equal the ADA on lines A-8 + A-33"},
    {{"C", "11", "A", "E", "AG9to12ADA(1)", "Grades 9 - 12"}, "G9to12ADA", "High_RegSchl_Grade9to12",
     "NRes_High_Grade9to12", "The sum of ADA reported on line C-11 for all Tracks must equal the ADA on lines A-9 + A-34"},
    {{"C", "12", "B", "E", "AG9to12ClassADA(1)", "Classroom-based"}, "G9to12ClassADA", "AdaClassH9to12",
     "AdaNonResClassH9to12",
     "The sum of ADA reported on line C-12 for all Tracks must equal the ADA on lines A-10 + A-35"},
};

// Added at Annual, where the figures compared come from an earlier report. At the second period
// itself the message stands without it.
constexpr const char* kSecondPeriodSuffix = " reported for the second period";

// Builds the list in two parts: AddClassroomRules turns the table into one rule per
// classroom-based line, and the four enrollment rules are then appended by hand. The result is a
// MadeRules and not a bare vector because that is what AddClassroomRules fills.
MadeRules makeCsRlSectionARules() {
    MadeRules made;
    // An entry gives the line number, the column (A elementary, B high school), the field name for
    // the error row, the classroom-based column and the column that includes it. The field name
    // mostly equals the classroom-based column; the first five carry the ending (2), which keeps
    // AdaClassEK(2) on line A-2 apart from AdaClassEK(1) on line C-4.
    AddClassroomRules(made, "A",
                      {{2, "A", "AdaClassEK(2)", "AdaClassEK", "ELEM_REGSCHL_KINDER"},
                       {4, "A", "AdaClassE1to3(2)", "AdaClassE1to3", "ELEM_REGSCHL_GRADE1TO3"},
                       {6, "A", "AdaClassE4to6(2)", "AdaClassE4to6", "ELEM_REGSCHL_GRADE4TO6"},
                       {8, "A", "AdaClassE7to8(2)", "AdaClassE7to8", "ELEM_REGSCHL_GRADE7TO8"},
                       {10, "B", "AdaClassH9to12(2)", "AdaClassH9to12", "HIGH_REGSCHL_GRADE9TO12"},
                       {12, "A", "AdaSpEdDayClassE", "AdaSpEdDayClassE", "ELEM_SP_ED_SP_DAY_CLASS"},
                       {12, "B", "AdaSpEdDayClassH", "AdaSpEdDayClassH", "HIGH_SP_ED_SP_DAY_CLASS"},
                       {14, "A", "AdaSpEdNps56366E", "AdaSpEdNps56366E", "ELEM_SP_ED_NONPUB_56366"},
                       {14, "B", "AdaSpEdNps56366H", "AdaSpEdNps56366H", "HIGH_SP_ED_NONPUB_56366"},
                       {16, "A", "AdaSpEdNps56836E", "AdaSpEdNps56836E", "ELEM_SP_ED_NONPUB_56836"},
                       {16, "B", "AdaSpEdNps56836H", "AdaSpEdNps56836H", "HIGH_SP_ED_NONPUB_56836"},
                       {18, "A", "ClassSpDayElem", "ClassSpDayElem", "SpDayElem"},
                       {18, "B", "ClassSpDayHigh", "ClassSpDayHigh", "SpDayHigh"},
                       {20, "A", "ClassExtYrNpNSElem", "ClassExtYrNpNSElem", "ExtYrNpNSElem"},
                       {20, "B", "ClassExtYrNpNSHigh", "ClassExtYrNpNSHigh", "ExtYrNpNSHigh"},
                       {22, "A", "ClassExtYrNpNS1Elem", "ClassExtYrNpNS1Elem", "ExtYrNpNS1Elem"},
                       {22, "B", "ClassExtYrNpNS1High", "ClassExtYrNpNS1High", "ExtYrNpNS1High"},
                       {27, "A", "AdaNonResClassEK", "AdaNonResClassEK", "NRES_ELEM_KINDER"},
                       {29, "A", "AdaNonResClassE1to3", "AdaNonResClassE1to3", "NRES_ELEM_GRADE1TO3"},
                       {31, "A", "AdaNonResClassE4to6", "AdaNonResClassE4to6", "NRES_ELEM_GRADE4TO6"},
                       {33, "A", "AdaNonResClassE7to8", "AdaNonResClassE7to8", "NRES_ELEM_GRADE7TO8"},
                       {35, "B", "AdaNonResClassH9to12", "AdaNonResClassH9to12", "NRES_HIGH_GRADE9TO12"},
                       {37, "A", "ClassTotSpEdSDCElem", "ClassTotSpEdSDCElem", "TotSpEdSDCElem"},
                       {37, "B", "ClassTotSpEdSDCHigh", "ClassTotSpEdSDCHigh", "TotSpEdSDCHigh"},
                       {39, "A", "ClassTotSpEdNPNS56366Elem", "ClassTotSpEdNPNS56366Elem", "TotSpEdNPNS56366Elem"},
                       {39, "B", "ClassTotSpEdNPNS56366High", "ClassTotSpEdNPNS56366High", "TotSpEdNPNS56366High"},
                       {41, "A", "ClassTotSpEdNPNS56836Elem", "ClassTotSpEdNPNS56836Elem", "TotSpEdNPNS56836Elem"},
                       {41, "B", "ClassTotSpEdNPNS56836High", "ClassTotSpEdNPNS56836High", "TotSpEdNPNS56836High"},
                       {43, "A", "ClassSpDayNRElem", "ClassSpDayNRElem", "SpDayNRElem"},
                       {43, "B", "ClassSpDayNRHigh", "ClassSpDayNRHigh", "SpDayNRHigh"},
                       {45, "A", "ClassExtYrNpNSNRElem", "ClassExtYrNpNSNRElem", "ExtYrNpNSNRElem"},
                       {45, "B", "ClassExtYrNpNSNRHigh", "ClassExtYrNpNSNRHigh", "ExtYrNpNSNRHigh"},
                       {47, "A", "ClassExtYrNpNS1NRElem", "ClassExtYrNpNS1NRElem", "ExtYrNpNS1NRElem"},
                       {47, "B", "ClassExtYrNpNS1NRHigh", "ClassExtYrNpNS1NRHigh", "ExtYrNpNS1NRHigh"}});

    constexpr const char* kResident = "Grade 1-12 Cumulative Enrollment Related to the ADA Reported in section A";
    constexpr const char* kNonResident =
        "Grade 1-12 Cumulative Enrollment Related to the ADA Reported in section A (Non-Resident)";
    // Conditions describe the fault and not the valid state, so "at least" is written as Cmp::Lt.
    // With ADA of 40, 35 and 25 on A-3, A-5 and A-7, an enrollment of 100 on A-25 passes and 99 is
    // an error. Kindergarten is left out of the sums because the enrollment covers grades 1 to 12.
    const std::vector<RowRule> enrollment = {
        {{"A", "25", "A", "E", "ELEM_GRADE1TO12_CUM_ENROLL", kResident},
         {{"ELEM_GRADE1TO12_CUM_ENROLL", Cmp::Lt,
           Operand::sum({"ELEM_REGSCHL_GRADE1TO3", "ELEM_REGSCHL_GRADE4TO6", "ELEM_REGSCHL_GRADE7TO8"})}},
         "Elementary cumulative enrollment on line A-25 must be greater than or equal to the sum of the Elementary "
         "ADA on lines A-3 + A-5 + A-7"},
        {{"A", "25", "B", "E", "HIGH_GRADE1TO12_CUM_ENROLL", kResident},
         {{"HIGH_GRADE1TO12_CUM_ENROLL", Cmp::Lt, "HIGH_REGSCHL_GRADE9TO12"}},
         "High cumulative enrollment on line A-25 must be greater than or equal to line A-9"},
        {{"A", "50", "A", "E", "NRES_ELEM_GRADE1TO12_ENROLL", kNonResident},
         {{"NRES_ELEM_GRADE1TO12_ENROLL", Cmp::Lt,
           Operand::sum({"NRES_ELEM_GRADE1TO3", "NRES_ELEM_GRADE4TO6", "NRES_ELEM_GRADE7TO8"})}},
         "Elementary cumulative enrollment on line A-50 must be greater than or equal to the sum of the Elementary "
         "ADA on lines A-28 + A-30 + A-32"},
        {{"A", "50", "B", "E", "NRES_HIGH_GRADE1TO12_ENROLL", kNonResident},
         {{"NRES_HIGH_GRADE1TO12_ENROLL", Cmp::Lt, "NRES_HIGH_GRADE9TO12"}},
         "High cumulative enrollment on line A-50 must be greater than or equal to line A-34"},
    };
    made.rules.insert(made.rules.end(), enrollment.begin(), enrollment.end());
    return made;
}

const std::vector<RowRule>& csRlSectionARules() {
    // Built on the first call and kept until the program ends, so the reference handed out stays
    // valid between validations.
    static const MadeRules made = makeCsRlSectionARules();
    return made.rules;
}

// The sums of the five tracks against the second period's row of the charter, when it has one.
void checkTrackSums(Recordset& row, Recordset& errors, bool annual) {
    auto db = OpenConnection();
    // The period is fixed at 2 in the text, and the four bound values must follow the order of the
    // question marks: year, county, district, school.
    const auto secondPeriod = db->query(
        "SELECT * FROM ATT_CS_RL WHERE Fiscal_Year = ? AND Period_ID= 2 AND County_ID=? AND School_District_ID=? AND "
        "School_ID=?",
        {KeyValue(row, "FISCAL_YEAR"), KeyValue(row, "County_ID"), KeyValue(row, "School_District_ID"),
         KeyValue(row, "School_ID")});
    // A charter without a second period report has nothing to compare with, so this ends without
    // an error.
    if (secondPeriod->eof()) return;
    for (const TrackSum& sum : kCsRlTrackSums) {
        std::vector<std::string> columns;
        // The track letter goes in front of the column name: letter A and "KADA" give "AKADA". The
        // letter is a char, so the name has to be a std::string for the plus sign to join them.
        for (char track : kTracks) columns.push_back(track + std::string(sum.trackColumn));
        const Value tracks = Operand::sum(columns).valueIn(row);
        const Value reported = Operand::sum({sum.resident, sum.nonResident}).valueIn(*secondPeriod);
        // Any difference counts, in either direction. Tracks of 10 and 5 make 15, which agrees
        // with 12 resident plus 3 non-resident; if the second period shows 12 plus 2, the 15 is an
        // error, and so would 13 be.
        if (isTrue(ne(tracks, reported)))
            RaiseError(errors, sum.line, std::string(sum.message) + (annual ? kSecondPeriodSuffix : ""), row);
    }
}

// Multi-track days of operation: per track its classroom-based lines and, when it reports ADA,
// its school days; one C-2 row at the end for all tracks with bad school days.
void checkTracks(Recordset& row, Recordset& errors, bool ceased) {
    bool badSchoolDays = false;
    for (char track : kTracks) {
        // Runs for a track whether or not it has school days to report, so a classroom-based line
        // above its total is found in an otherwise unused track too.
        CheckRow(row, errors, TrackClassroomRules('C', track), Walk::AllRules);
        // Only remembered here; raising it inside the loop would repeat line C-2 for every faulty
        // track.
        if (TrackDaysFault(row, track)) badSchoolDays = true;
    }
    if (badSchoolDays) RaiseError(errors, kCsRlTrackDays, ceased ? kSchoolDaysMessage : kTrackDaysMessage, row);
}

}  // namespace

std::unique_ptr<Recordset> ValidateAttCsRl(Recordset& currentValues, Params* params) {
    // Worked out before the trap is entered and before the test for an empty recordset, since both
    // the section C condition and the choice of message in checkTracks depend on it.
    const bool ceased = CeasedOperation(currentValues);
    return Trapped(kCsRlTrap, [&](std::unique_ptr<Recordset>& errors) {
        // Read before the error recordset exists: without it the check answers nothing at all.
        const Value singleTrack = ParamValue(params, "SingleTrack");
        // From here on the caller gets a recordset even when nothing is found; an empty input
        // returns it without rows.
        errors = OpenErrorRecordset();
        if (currentValues.bof() && currentValues.eof()) return;

        const Value period = currentValues.value("Period_ID");
        const bool annual = isTrue(eq(period, Value(kAnnual)));
        if (annual || ceased) {
            // Whatever does not compare equal to true, not just an explicit false, leads to the
            // multi-track branch.
            if (isTrue(eq(singleTrack, Value(true)))) {
                if (BadSingleTrackDays(currentValues.value("NumberOfSchDayST")))
                    RaiseError(*errors, kCsRlSingleTrackDays, kSchoolDaysMessage, currentValues);
            } else {
                // The sums need a second period to compare with, so they run at Annual or at the
                // second period itself. A charter that ceased operation in another period skips
                // them and still has its tracks checked below.
                if (annual || isTrue(eq(period, Value(kSecondPeriod)))) checkTrackSums(currentValues, *errors, annual);
                checkTracks(currentValues, *errors, ceased);
            }
        }
        // Stands outside the section C condition, and comes after it, so section A findings follow
        // those of section C in the recordset.
        CheckRow(currentValues, *errors, csRlSectionARules(), Walk::AllRules);
    });
}

}  // namespace corvanta::validate
