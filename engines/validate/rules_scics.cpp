// County-program charter: sections A and B of the form row (classroom-based lines within the
// lines that include them, the community day school 5th to 8th hour lines, the CalWorks lines
// B-9 and B-11), then section D from the charter's track rows (days of operation, and per track
// each program's classroom-based ADA within its ADA).
#include <string>
#include <vector>

#include "engines/interface/convert.h"
#include "engines/validate/classroom_rules.h"
#include "engines/validate/row_rules.h"
#include "engines/validate/rule_data.h"
#include "engines/validate/rule_sets.h"
#include "engines/validate/block_grant_rules.h"
#include "engines/validate/track_rules.h"

namespace corvanta::validate {

namespace {

const TrapLabel kSciCsTrap{"Sci_Cs"};


// Builds the rules that need the form row alone; section D has its own in makeTrackRules. The
// hand-written rules and the AddClassroomRules blocks share one MadeRules and alternate, so the
// rules of A-25 land between those of A-24 and A-26. The order is not by line number throughout:
// the rules of A-27, A-31, A-33 and A-34 come after the classroom-based lines of section B.
MadeRules makeFormRules() {
    MadeRules made;
    // Appends at the end of made.rules, so a block keeps its written order and lands after
    // everything added before it.
    auto add = [&](std::vector<RowRule> rules) { made.rules.insert(made.rules.end(), rules.begin(), rules.end()); };
    AddClassroomRules(
        made, "A",
        {{2, "A", "ClassCountySchoolTuitionFundElementary", "ClassCountySchoolTuitionFundElementary",
          "CountySchoolTuitionFundElementary"},
         {2, "B", "ClassCountySchoolTuitionFundHigh", "ClassCountySchoolTuitionFundHigh", "CountySchoolTuitionFundHigh"},
         {4, "A", "ClassJuvenileHallsHomesCampsElementary", "ClassJuvenileHallsHomesCampsElementary",
          "JuvenileHallsHomesCampsElementary"},
         {4, "B", "ClassJuvenileHallsHomesCampsHigh", "ClassJuvenileHallsHomesCampsHigh", "JuvenileHallsHomesCampsHigh"},
         {6, "A", "ClassCountyGroupHomeInstitutionPupilsElementary", "ClassCountyGroupHomeInstitutionPupilsElementary",
          "CountyGroupHomeInstitutionPupilsElementary"},
         {6, "B", "ClassCountyGroupHomeInstitutionPupilsHigh", "ClassCountyGroupHomeInstitutionPupilsHigh",
          "CountyGroupHomeInstitutionPupilsHigh"},
         {8, "A", "ClassCommunitySchoolsPupilsElementary1", "ClassCommunitySchoolsPupilsElementary1",
          "CommunitySchoolsPupilsElementary1"},
         {8, "B", "ClassCommunitySchoolsPupilsHigh1", "ClassCommunitySchoolsPupilsHigh1", "CommunitySchoolsPupilsHigh1"},
         {10, "A", "ClassCommunitySchoolsPupilsElementary2", "ClassCommunitySchoolsPupilsElementary2",
          "CommunitySchoolsPupilsElementary2"},
         {10, "B", "ClassCommunitySchoolsPupilsHigh2", "ClassCommunitySchoolsPupilsHigh2", "CommunitySchoolsPupilsHigh2"},
         {12, "A", "ClassCommunitySchoolsPupilsElementary3", "ClassCommunitySchoolsPupilsElementary3",
          "CommunitySchoolsPupilsElementary3"},
         {12, "B", "ClassCommunitySchoolsPupilsHigh3", "ClassCommunitySchoolsPupilsHigh3", "CommunitySchoolsPupilsHigh3"},
         {14, "A", "ClassOpportunitySchoolsElementary", "ClassOpportunitySchoolsElementary", "OpportunitySchoolsElementary"},
         {14, "B", "ClassOpportunitySchoolsHigh", "ClassOpportunitySchoolsHigh", "OpportunitySchoolsHigh"},
         {16, "B", "ClassSpecializedSchoolsHigh", "ClassSpecializedSchoolsHigh", "SpecializedSchoolsHigh"},
         {18, "B", "ClassTechAGNationalResourceHigh", "ClassTechAGNationalResourceHigh", "TechAGNationalResourceHigh"},
         {20, "A", "ClassADAStudentsCalSafeElementary", "ClassADAStudentsCalSafeElementary", "ADAStudentsCalSafeElementary"},
         {20, "B", "ClassADAStudentsCalSafeHigh", "ClassADAStudentsCalSafeHigh", "ADAStudentsCalSafeHigh"},
         {22, "A", "ClassMandatoryExpelledPupilsElementary", "ClassMandatoryExpelledPupilsElementary",
          "MandatoryExpelledPupilsElementary"},
         {22, "B", "ClassMandatoryExpelledPupilsHigh", "ClassMandatoryExpelledPupilsHigh", "MandatoryExpelledPupilsHigh"},
         {24, "A", "ClassAllOtherPupilsElementary", "ClassAllOtherPupilsElementary", "AllOtherPupilsElementary"},
         {24, "B", "ClassAllOtherPupilsHigh", "ClassAllOtherPupilsHigh", "AllOtherPupilsHigh"}});
    // A rule's condition describes the fault, not the allowed state: the message asks for A-25 at
    // most A-21, so the comparison is Gt. With 12.5 on A-21, a 5th hour ADA of 12.5 passes and
    // 12.6 is reported. Turning the comparison round to match the wording would report the rows
    // that are in order.
    add({{{"A", "25", "A", "E", "Th5hourADAElementary1", "5th hour ADA"},
          {{"Th5hourADAElementary1", Cmp::Gt, "MandatoryExpelledPupilsElementary"}},
          "Line A-25 must be less than or equal to line A-21"},
         {{"A", "25", "B", "E", "Th5hourADAHigh1", "5th hour ADA"},
          {{"Th5hourADAHigh1", Cmp::Gt, "MandatoryExpelledPupilsHigh"}},
          "Line A-25 must be less than or equal to line A-21"}});
    // The 5th and 6th hour lines have classroom-based lines of their own: A-26 is held to A-25,
    // and A-28 to A-27.
    AddClassroomRules(made, "A",
                      {{26, "A", "ClassTh5hourADAElementary1", "ClassTh5hourADAElementary1", "Th5hourADAElementary1"},
                       {26, "B", "ClassTh5hourADAHigh1", "ClassTh5hourADAHigh1", "Th5hourADAHigh1"},
                       {28, "A", "ClassTh6hourADAElementary1", "ClassTh6hourADAElementary1", "Th6hourADAElementary1"},
                       {28, "B", "ClassTh6hourADAHigh1", "ClassTh6hourADAHigh1", "Th6hourADAHigh1"}});
    // Among the 5th and 6th hour columns, the ending 1 belongs to the mandatory expelled pupils
    // and 2 to all other pupils. That is why this block is held to A-23 where the first was held
    // to A-21; mixing the endings would compare one group's hours with the other group's ADA.
    add({{{"A", "29", "A", "E", "Th5hourADAElementary2", "5th hour ADA"},
          {{"Th5hourADAElementary2", Cmp::Gt, "AllOtherPupilsElementary"}},
          "Line A-29 must be less than or equal to line A-23"},
         {{"A", "29", "B", "E", "Th5hourADAHigh2", "5th hour ADA"},
          {{"Th5hourADAHigh2", Cmp::Gt, "AllOtherPupilsHigh"}},
          "Line A-29 must be less than or equal to line A-23"}});
    // The second group's twins: A-30 is held to A-29, and A-32 to A-31.
    AddClassroomRules(made, "A",
                      {{30, "A", "ClassTh5hourADAElementary2", "ClassTh5hourADAElementary2", "Th5hourADAElementary2"},
                       {30, "B", "ClassTh5hourADAHigh2", "ClassTh5hourADAHigh2", "Th5hourADAHigh2"},
                       {32, "A", "ClassTh6hourADAElementary2", "ClassTh6hourADAElementary2", "Th6hourADAElementary2"},
                       {32, "B", "ClassTh6hourADAHigh2", "ClassTh6hourADAHigh2", "Th6hourADAHigh2"}});
    AddClassroomRules(made, "B",
                      {{2, "A", "ClassROCPElementary", "ClassROCPElementary", "ROCPElementary"},
                       {2, "B", "ClassROCPHigh", "ClassROCPHigh", "ROCPHigh"},
                       {4, "B", "ClassAdultsCorrectionalFacilitiesHigh", "ClassAdultsCorrectionalFacilitiesHigh",
                        "AdultsCorrectionalFacilitiesHigh"},
                       {6, "B", "ClassHandicappedAdultsHigh", "ClassHandicappedAdultsHigh", "HandicappedAdultsHigh"},
                       {8, "B", "ClassAdultsHigh", "ClassAdultsHigh", "AdultsHigh"},
                       {10, "B", "ClassADAIncludedROCPHigh", "ClassADAIncludedROCPHigh", "ADAIncludedROCPHigh"},
                       {12, "B", "ClassADAIncludedAdultsHigh", "ClassADAIncludedAdultsHigh", "ADAIncludedAdultsHigh"}});

    // Three rules on B-9 and three on B-11 share these captions. String literals last as long as
    // the program, so a rule may go on pointing at them after this function has returned.
    constexpr const char* kRocpIncluded = "ADA included in line B-1 (ROC/P)";
    constexpr const char* kAdultsIncluded = "ADA - included in Line B-7 (Adults)";
    // Conditions listed in one rule count together. The 7th hour column is not split by pupil
    // group, so it is tested against the sum of both 6th hour columns: 10 hours with 0 + 0 is a
    // fault, 10 with 0 + 3.5 is not. One mistake can meet two rules: 5 hours on A-34 with 0 on
    // A-33 is both above A-33 and without any 7th hour, and the ending (1) in the field name tells
    // the two apart. The last two rules are marked W, because an empty B-9 or B-11 may be right.
    add({
        {{"A", "27", "A", "E", "Th6hourADAElementary1", "6th hour ADA"},
         {{"Th6hourADAElementary1", Cmp::Gt, "Th5hourADAElementary1"}},
         "Line A-27 must be less than or equal to line A-25"},
        {{"A", "27", "B", "E", "Th6hourADAHigh1", "6th hour ADA"},
         {{"Th6hourADAHigh1", Cmp::Gt, "Th5hourADAHigh1"}},
         "Line A-27 must be less than or equal to line A-25"},
        {{"A", "31", "A", "E", "Th6hourADAElementary2", "6th hour ADA"},
         {{"Th6hourADAElementary2", Cmp::Gt, "Th5hourADAElementary2"}},
         "Line A-31 must be less than or equal to line A-29"},
        {{"A", "31", "B", "E", "Th6hourADAHigh2", "6th hour ADA"},
         {{"Th6hourADAHigh2", Cmp::Gt, "Th5hourADAHigh2"}},
         "Line A-31 must be less than or equal to line A-29"},
        {{"A", "34", "A", "E", "Th8hourADAElementary(1)", "Pupil Hours for 8th Hour"},
         {{"Th8hourADAElementary", Cmp::Gt, "Th7hourADAElementary"}},
         "Line A-34 must be less than or equal to line A-33"},
        {{"A", "33", "A", "E", "Th7hourADAElementary(2)", "Pupil Hours for 7th Hour"},
         {{"Th7hourADAElementary", Cmp::Gt, Number(0)},
          {Operand::sum({"Th6hourADAElementary1", "Th6hourADAElementary2"}), Cmp::Eq, Number(0)}},
         "6th Hour Elementary ADA must be reported on line A-27 or A-31 to report 7th Hour Pupil Hours on line A-33"},
        {{"A", "34", "B", "E", "Th8hourADAHigh(1)", "Pupil Hours for 8th Hour"},
         {{"Th8hourADAHigh", Cmp::Gt, "Th7hourADAHigh"}},
         "Line A-34 must be less than or equal to line A-33"},
        {{"A", "33", "B", "E", "Th7hourADAHigh(2)", "Pupil Hours for 7th Hour"},
         {{"Th7hourADAHigh", Cmp::Gt, Number(0)},
          {Operand::sum({"Th6hourADAHigh1", "Th6hourADAHigh2"}), Cmp::Eq, Number(0)}},
         "6th Hour High ADA must be reported on line A-27 or A-31 to report 7th Hour Pupil Hours on line A-33"},
        {{"A", "34", "A", "E", "Th8hourADAElementary", "Pupil Hours for 8th Hour"},
         {{"Th8hourADAElementary", Cmp::Gt, Number(0)}, {"Th7hourADAElementary", Cmp::Eq, Number(0)}},
         "Elementary 7th Hour Pupil Hours must be reported on line A-33 to report 8th Hour Pupil Hours on line A-34"},
        {{"A", "34", "B", "E", "Th8hourADAHigh", "Pupil Hours for 8th Hour"},
         {{"Th8hourADAHigh", Cmp::Gt, Number(0)}, {"Th7hourADAHigh", Cmp::Eq, Number(0)}},
         "High 7th Hour Pupil Hours must be reported on line A-33 to report 8th Hour Pupil Hours on line A-34"},
        {{"B", "9", "B", "E", "ADAIncludedRocpHigh", kRocpIncluded},
         {{"ROCPHigh", Cmp::Eq, Number(0)}, {"ADAIncludedROCPHigh", Cmp::Gt, Number(0)}},
         "You must have ROC/P ADA on Line B-1 to enter ADA - included in Line B-1 (ROC/P)"},
        {{"B", "11", "B", "E", "ADAIncludedAdultsHigh", kAdultsIncluded},
         {{"AdultsHigh", Cmp::Eq, Number(0)}, {"ADAIncludedAdultsHigh", Cmp::Gt, Number(0)}},
         "You must have Adults ADA on Line B-7 to enter ADA - included in Line B-7 (Adults)"},
        {{"B", "9", "B", "E", "ADA included in Line B-9 (ROC/P)(3)", kRocpIncluded},
         {{"ROCPHigh", Cmp::Lt, "ADAIncludedROCPHigh"}},
         "Line B-9 must be less than or equal to line B-1"},
        {{"B", "11", "B", "E", "ADA - included in Line B-7 (Adults)(3)", kAdultsIncluded},
         {{"AdultsHigh", Cmp::Lt, "ADAIncludedAdultsHigh"}},
         "Line B-11 must be less than or equal to line B-7"},
        {{"B", "9", "B", "W", "ADAIncludedROCPHigh(2)", kRocpIncluded},
         {{"ROCPHigh", Cmp::Gt, Number(0)}, {"ADAIncludedROCPHigh", Cmp::Eq, Number(0)}},
         "If you have ADA included in Line B-1 (ROC/P) to report, do so on Line B-9"},
        {{"B", "11", "B", "W", "ADAIncludedAdultsHigh(2)", kAdultsIncluded},
         {{"AdultsHigh", Cmp::Gt, Number(0)}, {"ADAIncludedAdultsHigh", Cmp::Eq, Number(0)}},
         "If you have ADA - included in Line B-7 (Adults) to report, do so on Line B-11"},
    });
    return made;
}

// The rules are made on the first call and then shared. Being static also keeps the returned
// reference valid, along with the texts that MadeRules holds for its rules.
const std::vector<RowRule>& formRules() {
    static const MadeRules made = makeFormRules();
    return made.rules;
}

// Section D: the 22 county programs of a track row, each with its classroom-based twin
// ("Class" before the program's column) on the line after it.
struct TrackProgram {
    // The program's own line, an odd number; makeTrackRules derives the twin's line as this plus
    // 1.
    int line;
    // Column of the track row and also the field name of the error. With "Class" in front it must
    // name a column of SciCsTrack too.
    const char* program;
    const char* caption;
};

// An entry yields one rule for each of the tracks A to E, so a program added here is checked for
// all of them without further code. The lines run 3, 5, 7 and so on up to 45, which leaves the
// even numbers to the twins.
constexpr TrackProgram kTrackPrograms[] = {
    {3, "CtySchlTutFund", "County School Tuition Fund"},
    {5, "JuvHallsHomes", "Juvenile halls, Homes and Camps"},
    {7, "CtyGrpHome", "County Group Home and Institution Pupils"},
    {9, "CommSchlProbation",
     "Community Schools Pupils - Probation referred or on probation or parole [E.C. 1981(c)(1) and (2) and E.C. 1982]"},
    {11, "CommSchlPup", "Community Schools Pupils - Pupils expelled under E.C. 48915(c), E.C. 1981(c)(3), and 1982.5"},
    {13, "CommSchlPupHomeless", "Community Schools Pupils - Homeless [E.C. 1981(d)]"},
    {15, "Opportunity", "Opportunity Schools and Full-day Opportunity Classes"},
    {17, "SpecializedSchool", "Specialized Schools"},
    {19, "Technical", "Technical, Agricultural and Natural Resource COnservation Schools"},
    {21, "CalSafe", "Cal-SAFE"},
    {23, "CDSMandExp", "Community Day School - Mandatory Expelled"},
    {25, "CDSAllOtherPupil", "Community Day School - All other pupils"},
    {27, "CDSMandExp5thHr", "Community Day School - Mandatory expelled - 5th hour ADA"},
    {29, "CDSMandExp6thHr", "Community Day School - Mandatory expelled - 6th hour ADA"},
    {31, "CDSAllOtherPupil5thHr", "Community Day School - all other - 5th hour ADA"},
    {33, "CDSAllOtherPupil6thHr", "Community Day School - all other - 6th hour ADA"},
    {35, "ROCP", "Regional Occupational Centers/Programs[E.C. 52314.5]"},
    {37, "AdultsCorr", "Adults in Correctional Facilities [E.C. 1909]"},
    {39, "HandicappedAdults", "Handicapped Adults [E.C. 52616.21]"},
    {41, "Adults", "Adults [E.C. 52616.21]"},
    {43, "CalWorksROCP", "CalWORKS ROC/P ADA"},
    {45, "CalWorksAdults", "CalWORKS Adult ADA"},
};

constexpr const char* kSchoolDaysCaption = "Number of school days from July 1 through June 30";
constexpr ErrorLine kSciCsSingleTrackDays{"D", "1", "A", "E", "NumberOfSchDayST", kSchoolDaysCaption};
// Shared by all numbered tracks, so only the track suffix in the message tells which track's days
// are meant.
constexpr ErrorLine kSciCsTrackDays{"D", "2", "A", "E", "NumberOfSchDaymT", kSchoolDaysCaption};

// TrackNumber of a charter's single-track row. The lettered tracks start at 1, so ascending order
// puts this row ahead of them.
constexpr int32_t kSingleTrack = 0;

// Tracks 1 to 4 are A to D; any other number, Null included, is E.
char trackLetter(const Value& trackNumber) {
    // Track 3 gives 'A' + 3 - 1, which is 'C'; track 7 matches nothing and falls through to 'E'.
    // The result stays within A to E, which trackRules needs for its index.
    for (int32_t n = 1; n <= 4; ++n)
        if (isTrue(eq(trackNumber, Value(n)))) return static_cast<char>('A' + n - 1);
    return 'E';
}

// Ends both kinds of section D message, as in "Track - C"; the callers put the space before it.
std::string trackSuffix(char letter) { return std::string("Track - ") + letter; }

MadeRules makeTrackRules(char letter) {
    MadeRules made;
    for (const TrackProgram& p : kTrackPrograms) {
        const std::string classroom = std::string("Class") + p.program;
        // The line number becomes text at run time, so made.texts keeps it beside the rule that
        // refers to it; a bare temporary would be gone at the end of this statement. The program
        // and caption are literals and need no keeping. The error is placed on the program's line,
        // though the message names the twin's line first.
        made.rules.push_back({{"D", made.texts.keep(std::to_string(p.line)), "A", "E", p.program, p.caption},
                              {{p.program, Cmp::Lt, classroom}},
                              "Line D-" + std::to_string(p.line + 1) + " must be less than or equal to line D-" +
                                  std::to_string(p.line) + " " + trackSuffix(letter)});
    }
    return made;
}

const std::vector<RowRule>& trackRules(char letter) {
    // All five sets are made on the first call, whatever the letter. The letter serves directly as
    // the index, 'A' giving 0 and 'E' giving 4, so the array must stay in alphabetical order and
    // the letter must be one that trackLetter returns.
    static const MadeRules made[] = {makeTrackRules('A'), makeTrackRules('B'), makeTrackRules('C'),
                                     makeTrackRules('D'), makeTrackRules('E')};
    return made[letter - 'A'].rules;
}

// Days from 1 to 365 pass; 0 and 366 fail. A comparison with Null is not true, so Null passes both
// tests. Unlike TrackDaysFault, this takes no account of whether the track reports ADA.
bool badSchoolDays(const Value& days) {
    return isTrue(lt(days, Value(int32_t{1}))) || isTrue(gt(days, Value(kMostDaysInYear)));
}

// The track rows of the charter's form row, lowest track number first: a single-track row (0)
// ends the check, since a form keeps either that row or rows per track.
void checkTracks(Recordset& form, Recordset& errors) {
    auto db = OpenConnection();
    // The placeholders are filled by position, so the five keys must stay in the order of the
    // WHERE clause. The loop depends on ORDER BY: the early return skips the numbered tracks only
    // if row 0 is read before them.
    const auto tracks = db->query(
        "SELECT * FROM SciCsTrack WHERE Period_ID = ? AND County_ID = ? AND School_District_ID = ? AND School_ID = ? "
        "AND Fiscal_Year = ? ORDER BY TrackNumber",
        {KeyValue(form, "Period_ID"), KeyValue(form, "County_ID"), KeyValue(form, "School_District_ID"),
         KeyValue(form, "School_ID"), KeyValue(form, "Fiscal_Year")});
    for (; !tracks->eof(); tracks->moveNext()) {
        const Value trackNumber = tracks->value("TrackNumber");
        // The single-track row gets the days check alone; the return leaves the program rules
        // unapplied and later rows unread. With rows 0, 1 and 2 present, only row 0 counts.
        if (isTrue(eq(trackNumber, Value(kSingleTrack)))) {
            if (badSchoolDays(tracks->value("NumberOfSchDayST")))
                RaiseError(errors, kSciCsSingleTrackDays, kSchoolDaysMessage, form);
            return;
        }
        const char letter = trackLetter(trackNumber);
        // The days come from the track row, but it is the form row that goes to RaiseError. Bad
        // days do not end the work on this track: its program rules still follow.
        if (badSchoolDays(tracks->value("NumberOfSchDayMT")))
            RaiseError(errors, kSciCsTrackDays, std::string(kSchoolDaysMessage) + " " + trackSuffix(letter), form);
        // There is no stop at the first failure, so a track with three programs at fault gets
        // three errors.
        for (const RowRule& rule : trackRules(letter))
            if (Fails(*tracks, rule)) RaiseError(errors, rule.line, rule.message, form);
    }
}

}  // namespace

// The whole check runs inside Trapped under this rule set's label, the queries for the track rows
// included.
std::unique_ptr<Recordset> ValidateSciCs(Recordset& currentValues, Params*) {
    return Trapped(kSciCsTrap, [&](Recordset& errors) {
        // Without a form row there are no keys to find the track rows by, so this test has to come
        // before checkTracks. The errors recordset is then left as it was, which means no errors.
        if (currentValues.bof() && currentValues.eof()) return;
        CheckRow(currentValues, errors, formRules(), Walk::AllRules);
        checkTracks(currentValues, errors);
    });
}

}  // namespace corvanta::validate
