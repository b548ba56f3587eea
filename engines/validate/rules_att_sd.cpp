// District attendance: the lines of the form against each other. Continuation and grades 9-12
// reminders, community day school ADA against its 5th to 8th hour lines, ROC/P and adult ADA
// against the CalWORKS lines, independent study and cumulative enrollment against section A.
#include <vector>

#include "engines/validate/row_rules.h"
#include "engines/validate/rule_sets.h"

namespace corvanta::validate {

namespace {

// One data row is held against a fixed list of rules, each a place on the form, the conditions
// that make up the fault and a message. ValidateAttSd enters the trap, leaves an empty recordset
// alone and passes the current row with the list from rules() to CheckRow. The list is built once,
// with communityDayHours supplying the long sums for the two community day school rules on line
// A-13. No database query and no parameter is involved: every operand is a column of the row
// itself, a sum of such columns or the number zero.
const TrapLabel kAttSdTrap{"ATT_SD"};

constexpr const char* kCommunityDaySchool = "Community Day School (Divisor 70/135/180)";
constexpr const char* kIndependentStudy = "ADA For Students on Full-time Independent Study Included in section A";
// Belongs to the two rules raised on line D-2, where the CalWORKS ADA is a part of the ROC/P ADA
// on B-1.
constexpr const char* kCalWorksRocp =
    "ADA for Students Participating in the CALWORKS Program Pursuant to E.C. 33117.5 Included in B-1";
// Belongs to the two rules raised on line D-3, where the limit is the adult ADA of B-3 and B-4
// together.
constexpr const char* kCalWorksAdults =
    "ADA for Students Participating in the CALWORKS Program Pursuant to E.C. 33117.5 Included in B-3 and B-4";
// Grades 1 to 12 only, which is why the elementary sum compared with line D-5 starts at A-2 and
// leaves out kindergarten on A-1.
constexpr const char* kCumulativeEnrollment = "Grades 1-12 Cumulative Enrollment Related to the ADA Reported in section A";

// The community day school lines D-6 to D-11 of one column, in the order they are added.
Operand communityDayHours(const char* span) {
    // Copied into a std::string so that the plus signs below join text; two plain character
    // pointers could not be added.
    const std::string s = span;
    // With "ELEM" the first name becomes ELEM_COMM_MAND_5TH_HR_ADA. The order is D-6, D-8, D-7,
    // D-9, D-10, D-11, because both 5th hour lines come before the 6th hour ones. ADA and pupil
    // hours are added together, which is acceptable only because the callers ask whether the sum
    // is above zero; it is no figure to compare with another line.
    return Operand::sum({s + "_COMM_MAND_5TH_HR_ADA", s + "_COMM_ALL_OTHR_5TH_HR_ADA", s + "_COMM_MAND_6TH_HR_ADA",
                         s + "_COMM_ALL_OTHR_6TH_HR_ADA", s + "_COMM_AFTER_7TH_HR", s + "_COMM_AFTER_8TH_HR"});
}

// The conditions of a rule must hold together for it to apply, and they describe the fault, so a
// limit written as "less than or equal" in the message appears as Cmp::Gt. The warnings on A-5 and
// A-6 mirror each other: 50 on A-5 with 0 on A-6 gives the first, 0 with 50 the second, and two
// zeros or two positive figures give neither.
const std::vector<RowRule>& rules() {
    // The community day school lines form a chain: 5th hour ADA within A-13, 6th hour within 5th,
    // 7th hour only with some 6th hour, 8th hour only with 7th and not above it. The 7th hour is
    // tested just for presence because it is in pupil hours and the 6th in ADA. Line D-11 has two
    // rules per column: with D-10 at 0 and D-11 at 3 both apply, with 5 and 8 only the second,
    // with 5 and 5 neither. Likewise CalWORKS ADA on D-2 with nothing on B-1 meets the error on
    // B-1 and the one on D-2.
    static const std::vector<RowRule> list = {
        {{"A", "5", "B", "W", "HIGH_REGSCHL_GRADE9TO12", "Grades 9 - 12"},
         {{"HIGH_REGSCHL_GRADE9TO12", Cmp::Gt, Number(0)}, {"HIGH_REGSCHL_CONT", Cmp::Eq, Number(0)}},
         "If you have Continuation Education ADA to report, do so on line A-6"},
        {{"A", "6", "B", "W", "HIGH_REGSCHL_CONT", "Continuation Education"},
         {{"HIGH_REGSCHL_GRADE9TO12", Cmp::Eq, Number(0)}, {"HIGH_REGSCHL_CONT", Cmp::Gt, Number(0)}},
         "If you have Grades 9-12 ADA to report, do so on line A-5"},
        {{"A", "13", "A", "E", "ELEM_COMM_DAYSCHL", kCommunityDaySchool},
         {{"ELEM_COMM_DAYSCHL", Cmp::Eq, Number(0)}, {communityDayHours("ELEM"), Cmp::Gt, Number(0)}},
         "Elementary Community Day School ADA must be reported on line A-13 to report any ADA and Hours for "
         "additional funding on lines D-6 to D-11"},
        {{"A", "13", "B", "E", "HIGH_COMM_DAYSCHL", kCommunityDaySchool},
         {{"HIGH_COMM_DAYSCHL", Cmp::Eq, Number(0)}, {communityDayHours("HIGH"), Cmp::Gt, Number(0)}},
         "High School Community Day School ADA must be reported on line A-13 to report any ADA and Hours for "
         "additional funding on lines D-6 to D-11"},
        {{"B", "1", "B", "E", "HIGH_REG_OCCU_ADA", "Regional Occupational Centers/Progs ADA (Divisor 85/135/175)"},
         {{"HIGH_REG_OCCU_ADA", Cmp::Eq, Number(0)}, {"HIGH_ADA_CALWORK1", Cmp::Gt, Number(0)}},
         "You must have ROC/P ADA on line B-1 to enter CalWorks ADA on line D-2"},
        {{"D", "1", "A", "E", "ELEM_ADA_IND_STUDY", kIndependentStudy},
         {{"ELEM_ADA_IND_STUDY", Cmp::Gt,
           Operand::sum({"ELEM_REGSCHL_KINDER", "ELEM_REGSCHL_GRADE1TO3", "ELEM_REGSCHL_GRADE4TO6",
                         "ELEM_REGSCHL_GRADE7TO8", "ELEM_REGSCHL_OPP", "ELEM_SP_EDU_SP_DAY_CLASS", "ELEM_COMM_DAYSCHL"})}},
         "Line D-1 Elementary Independent Study ADA cannot exceed the sum of ADA reported on lines A-1 to A-4, A-7, "
         "A-9 and A-13"},
        {{"D", "1", "B", "E", "HIGH_ADA_IND_STUDY", kIndependentStudy},
         {{"HIGH_ADA_IND_STUDY", Cmp::Gt,
           Operand::sum({"HIGH_REGSCHL_GRADE9TO12", "HIGH_REGSCHL_CONT", "HIGH_REGSCHL_OPP", "HIGH_SP_EDU_SP_DAY_CLASS",
                         "HIGH_COMM_DAYSCHL"})}},
         "Line D-1 High School Independent Study ADA cannot exceed the sum of ADA reported on lines A-5 to A-7, A-9 "
         "and A-13"},
        {{"D", "2", "B", "E", "HIGH_ADA_CALWORK1", kCalWorksRocp},
         {{"HIGH_ADA_CALWORK1", Cmp::Gt, "HIGH_REG_OCCU_ADA"}},
         "Line D-2 must be less than or equal to line B-1."},
        {{"D", "2", "B", "W", "HIGH_ADA_CALWORK1", kCalWorksRocp},
         {{"HIGH_REG_OCCU_ADA", Cmp::Gt, Number(0)}, {"HIGH_ADA_CALWORK1", Cmp::Eq, Number(0)}},
         "If you have CalWORKS ADA to report, do so on line D-2"},
        {{"D", "3", "B", "E", "HIGH_ADA_CALWORK2", kCalWorksAdults},
         {{"HIGH_ADA_CALWORK2", Cmp::Gt, Operand::sum({"HIGH_ADULT_EDU_NOT_CONCURR", "HIGH_ADULT_STU_18TH_FULL_STUDY"})}},
         "CalWORKS ADA reported on line D-3 cannot exceed the sum of ADA reported on lines B-3 plus B-4"},
        {{"D", "3", "B", "W", "HIGH_ADA_CALWORK2", kCalWorksAdults},
         {{"HIGH_ADA_CALWORK2", Cmp::Eq, Number(0)}, {"HIGH_ADULT_EDU_NOT_CONCURR", Cmp::Gt, Number(0)}},
         "If you have CalWORKS ADA to report, do so on line D-3"},
        {{"D", "5", "A", "E", "ELEM_CUM_ADA_TOT", kCumulativeEnrollment},
         {{"ELEM_CUM_ADA_TOT", Cmp::Lt,
           Operand::sum({"ELEM_REGSCHL_GRADE1TO3", "ELEM_REGSCHL_GRADE4TO6", "ELEM_REGSCHL_GRADE7TO8"})}},
         "Elementary cumulative enrollment on line D-5 must be greater than or equal to the sum of the Elementary ADA "
         "on lines A-2 + A-3 + A-4"},
        {{"D", "5", "B", "E", "HIGH_CUM_ADA_TOT", kCumulativeEnrollment},
         {{"HIGH_CUM_ADA_TOT", Cmp::Lt, "HIGH_REGSCHL_GRADE9TO12"}},
         "High School cumulative enrollment on line D-5 must be greater than or equal to the High School ADA on line "
         "A-5"},
        {{"D", "6", "A", "E", "ELEM_COMM_MAND_5TH_HR_ADA", "5th Hour ADA"},
         {{Operand::sum({"ELEM_COMM_MAND_5TH_HR_ADA", "ELEM_COMM_ALL_OTHR_5TH_HR_ADA"}), Cmp::Gt, "ELEM_COMM_DAYSCHL"}},
         "Elementary 5th hour ADA (D-6 + D-8) cannot exceed ADA on line A-13"},
        {{"D", "6", "B", "E", "HIGH_COMM_MAND_5TH_HR_ADA", "5th Hour ADA"},
         {{Operand::sum({"HIGH_COMM_MAND_5TH_HR_ADA", "HIGH_COMM_ALL_OTHR_5TH_HR_ADA"}), Cmp::Gt, "HIGH_COMM_DAYSCHL"}},
         "High School 5th hour ADA (D-6 + D-8) cannot exceed ADA on line A-13"},
        {{"D", "7", "A", "E", "ELEM_COMM_MAND_6TH_HR_ADA", "6th Hour ADA"},
         {{"ELEM_COMM_MAND_6TH_HR_ADA", Cmp::Gt, "ELEM_COMM_MAND_5TH_HR_ADA"}},
         "Line D-7 must be less than or equal to line D-6"},
        {{"D", "7", "B", "E", "HIGH_COMM_MAND_6TH_HR_ADA", "6th Hour ADA"},
         {{"HIGH_COMM_MAND_6TH_HR_ADA", Cmp::Gt, "HIGH_COMM_MAND_5TH_HR_ADA"}},
         "Line D-7 must be less than or equal to line D-6"},
        {{"D", "9", "A", "E", "ELEM_COMM_ALL_OTHR_6TH_HR_ADA", "6th Hour ADA"},
         {{"ELEM_COMM_ALL_OTHR_6TH_HR_ADA", Cmp::Gt, "ELEM_COMM_ALL_OTHR_5TH_HR_ADA"}},
         "Line D-9 must be less than or equal to D-8"},
        {{"D", "9", "B", "E", "HIGH_COMM_ALL_OTHR_6TH_HR_ADA", "6th Hour ADA"},
         {{"HIGH_COMM_ALL_OTHR_6TH_HR_ADA", Cmp::Gt, "HIGH_COMM_ALL_OTHR_5TH_HR_ADA"}},
         "Line D-9 must be less than or equal to line D-8"},
        {{"D", "10", "A", "E", "ELEM_COMM_AFTER_7TH_HR", "Pupil Hours for 7th Hour"},
         {{"ELEM_COMM_AFTER_7TH_HR", Cmp::Gt, Number(0)},
          {Operand::sum({"ELEM_COMM_MAND_6TH_HR_ADA", "ELEM_COMM_ALL_OTHR_6TH_HR_ADA"}), Cmp::Eq, Number(0)}},
         "6th hour Elementary ADA must be reported on line D-7 or D-9 to report 7th hour pupil hours on line D-10"},
        {{"D", "10", "B", "E", "HIGH_COMM_AFTER_7TH_HR", "Pupil Hours for 7th Hour"},
         {{"HIGH_COMM_AFTER_7TH_HR", Cmp::Gt, Number(0)},
          {Operand::sum({"HIGH_COMM_MAND_6TH_HR_ADA", "HIGH_COMM_ALL_OTHR_6TH_HR_ADA"}), Cmp::Eq, Number(0)}},
         "6th hour High School ADA must be reported on line D-7 or D-9 to report 7th hour pupil hours on line D-10"},
        {{"D", "11", "A", "E", "ELEM_COMM_AFTER_8TH_HR", "Pupil Hours for 8th Hour"},
         {{"ELEM_COMM_AFTER_7TH_HR", Cmp::Eq, Number(0)}, {"ELEM_COMM_AFTER_8TH_HR", Cmp::Gt, Number(0)}},
         "Elementary 7th hour pupil hours must be reported on line D-10 to report 8th hour pupil hours on line D-11."},
        {{"D", "11", "B", "E", "HIGH_COMM_AFTER_8TH_HR", "Pupil Hours for 8th Hour"},
         {{"HIGH_COMM_AFTER_7TH_HR", Cmp::Eq, Number(0)}, {"HIGH_COMM_AFTER_8TH_HR", Cmp::Gt, Number(0)}},
         "High School 7th hour pupil hours must be reported on line D-10 to report 8th hour pupil hours on line D-11."},
        {{"D", "11", "A", "E", "ELEM_COMM_AFTER_8TH_HR", "Pupil Hours for 8th Hour"},
         {{"ELEM_COMM_AFTER_8TH_HR", Cmp::Gt, "ELEM_COMM_AFTER_7TH_HR"}},
         "Line D-11 must be less than or equal to line D-10"},
        {{"D", "11", "B", "E", "HIGH_COMM_AFTER_8TH_HR", "Pupil Hours for 8th Hour"},
         {{"HIGH_COMM_AFTER_8TH_HR", Cmp::Gt, "HIGH_COMM_AFTER_7TH_HR"}},
         "Line D-11 must be less than or equal to line D-10"},
    };
    // The list is static, so the reference stays valid after the return and later calls get the
    // same rules without building them again.
    return list;
}

}  // namespace

// One row per district, year and period: only the first row is checked, and it is not moved.
std::unique_ptr<Recordset> ValidateAttSd(Recordset& currentValues, Params*) {
    // Here the trap supplies an error recordset that is already open, unlike the form in which the
    // check opens its own.
    return Trapped(kAttSdTrap, [&](Recordset& errors) {
        // No row means no values to read, so the check ends with no errors instead of applying the
        // rules to a missing row.
        if (currentValues.bof() && currentValues.eof()) return;
        // Errors and warnings are in the same list and go through the same call; the letter E or W
        // in a rule's line tells them apart.
        CheckRow(currentValues, errors, rules(), Walk::AllRules);
    });
}

}  // namespace corvanta::validate
