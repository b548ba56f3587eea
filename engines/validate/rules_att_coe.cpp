// County-office attendance and its adult-education allocation rows. The attendance form: line
// B-4 equal to the sum of the allocations, the 5th to 8th hour lines against the lines they build
// on, the ROC/P and adults "included in" lines, and independent study within section A. The
// allocation rows: their ADA adds up to line B-4 of the saved attendance form. Neither rule set
// traps its errors: a failure ends the edit check.
#include <string>
#include <vector>

#include "engines/interface/convert.h"
#include "engines/validate/error_recordset.h"
#include "engines/validate/row_rules.h"
#include "engines/validate/rule_data.h"
#include "engines/validate/rule_sets.h"

namespace corvanta::validate {

namespace {

// Follows a table name directly, hence the leading space. Both queries of these rule sets share
// it, and its five placeholders are filled by position from countyOfficeKeys.
constexpr const char* kAttCoeCountyOffice =
    " WHERE Fiscal_Year = ? AND Period_ID= ? AND County_ID= ? AND School_District_ID= ? AND School_ID= ?";

// The order must stay that of the placeholders in kAttCoeCountyOffice, as nothing but position
// ties a value to its column. KeyValue throws on a Null, so a row with an incomplete key ends the
// check before any query runs.
std::vector<Value> countyOfficeKeys(const Recordset& row) {
    return {KeyValue(row, "FISCAL_YEAR"), KeyValue(row, "Period_ID"), KeyValue(row, "County_ID"),
            KeyValue(row, "School_District_ID"), KeyValue(row, "School_ID")};
}

constexpr const char* kAdultsCaption = "Adults [E.C. 52616.21]";
// The line ValidateAttCoe reports when AdultsHigh and the saved allocations disagree. The caption
// is shared with the B-4 rule in attendanceRules, so both errors show the same text for that line.
constexpr ErrorLine kAllocations{"B", "4", "B", "E", "ADA", kAdultsCaption};

// The ten section A programs of one column, in the order they are added for line C-6.
Operand sectionA(const char* span) {
    // `span` is the column ending, "Elementary" or "High". The three community school columns
    // carry their digit after it, as in CommunitySchoolsPupilsHigh1. A Null in any of the ten
    // makes the whole sum Null, and the C-6 comparison is then false, so the rule passes.
    const std::string s = span;
    return Operand::sum({"CountySchoolTuitionFund" + s, "JuvenileHallsHomesCamps" + s,
                         "CountyGroupHomeInstitutionPupils" + s, "CommunitySchoolsPupils" + s + "1",
                         "CommunitySchoolsPupils" + s + "2", "CommunitySchoolsPupils" + s + "3",
                         "OpportunitySchools" + s, "SpecializedSchools" + s, "TechAGNationalResource" + s,
                         "ADAStudentsCalSafe" + s});
}

// Each entry states the violation, not the requirement: "A-13 must be at most A-11" is written as
// A-13 greater than A-11, so 12.5 against 12 fails and 12 against 12 passes. Where an entry has
// two terms, both must hold for it to fail. A Null on either side makes its term false, so a line
// left Null raises nothing here.
const std::vector<RowRule>& attendanceRules() {
    // These captions are literals, which last as long as the program, so the lines in the static
    // list can point to them. Texts put together at run time would have to be kept in a RuleTexts.
    constexpr const char* k8thHour = "Pupil Hours for 8th hour";
    constexpr const char* k7thHour = "Pupil Hours for 7th hour";
    constexpr const char* kRocpIncluded = "ROC/P ADA included in line B-1";
    constexpr const char* kAdultsIncluded = "Adults ADA included in line B-4";
    constexpr const char* kIndependentStudy = "ADA for Students on Full-Time Independent Study included in section A";
    // Built once, on the first call. Each rule draws its serial when made and prepared tables are
    // known again by those serials, so a list rebuilt on every call would never match an earlier
    // preparation. Some lines overlap on purpose of the table: 5 on A-18 with 0 on A-17 fails both
    // the "less than or equal" rule and the "must be reported" rule. The "(1)" and "(2)" endings
    // belong to the error lines only; the terms use the bare column names.
    static const std::vector<RowRule> list = {
        {{"A", "13", "A", "E", "Th5hourADAElementary1", "5th hour ADA"},
         {{"Th5hourADAElementary1", Cmp::Gt, "MandatoryExpelledPupilsElementary"}},
         "Line A-13 must be less than or equal to line A-11"},
        {{"A", "13", "B", "E", "Th5hourADAHigh1", "5th hour ADA"},
         {{"Th5hourADAHigh1", Cmp::Gt, "MandatoryExpelledPupilsHigh"}},
         "Line A-13 must be less than or equal to line A-11"},
        {{"A", "15", "A", "E", "Th5hourADAElementary2", "5th hour ADA"},
         {{"Th5hourADAElementary2", Cmp::Gt, "AllOtherPupilsElementary"}},
         "Line A-15 must be less than or equal to line A-12"},
        {{"A", "15", "B", "E", "Th5hourADAHigh2", "5th hour ADA"},
         {{"Th5hourADAHigh2", Cmp::Gt, "AllOtherPupilsHigh"}},
         "Line A-15 must be less than or equal to line A-12"},
        {{"A", "14", "A", "E", "Th6hourADAElementary1", "6th hour ADA"},
         {{"Th6hourADAElementary1", Cmp::Gt, "Th5hourADAElementary1"}},
         "Line A-14 must be less than or equal to line A-13"},
        {{"A", "14", "B", "E", "Th6hourADAHigh1", "6th hour ADA"},
         {{"Th6hourADAHigh1", Cmp::Gt, "Th5hourADAHigh1"}},
         "Line A-14 must be less than or equal to line A-13"},
        {{"A", "16", "A", "E", "Th6hourADAElementary2", "6th hour ADA"},
         {{"Th6hourADAElementary2", Cmp::Gt, "Th5hourADAElementary2"}},
         "Line A-16 must be less than or equal to line A-15"},
        {{"A", "16", "B", "E", "Th6hourADAHigh2", "6th hour ADA"},
         {{"Th6hourADAHigh2", Cmp::Gt, "Th5hourADAHigh2"}},
         "Line A-16 must be less than or equal to line A-15"},
        {{"A", "18", "A", "E", "Th8hourADAElementary(1)", k8thHour},
         {{"Th8hourADAElementary", Cmp::Gt, "Th7hourADAElementary"}},
         "Line A-18 must be less than or equal to line A-17"},
        {{"A", "17", "A", "E", "Th7hourADAElementary(2)", k7thHour},
         {{"Th7hourADAElementary", Cmp::Gt, Number(0)},
          {Operand::sum({"Th6hourADAElementary1", "Th6hourADAElementary2"}), Cmp::Eq, Number(0)}},
         "6th Hour Elementary ADA must be reported on line A-14 or A-16 to report 7th Hour Pupil Hours on line A-17"},
        {{"A", "18", "B", "E", "Th8hourADAHigh(1)", k8thHour},
         {{"Th8hourADAHigh", Cmp::Gt, "Th7hourADAHigh"}},
         "Line A-18 must be less than or equal to line A-17"},
        {{"A", "17", "B", "E", "Th7hourADAHigh(2)", k7thHour},
         {{"Th7hourADAHigh", Cmp::Gt, Number(0)},
          {Operand::sum({"Th6hourADAHigh1", "Th6hourADAHigh2"}), Cmp::Eq, Number(0)}},
         "6th Hour High ADA must be reported on line A-14 or A-16 to report 7th Hour Pupil Hours on line A-17"},
        {{"A", "18", "A", "E", "Th8hourADAElementary", k8thHour},
         {{"Th8hourADAElementary", Cmp::Gt, Number(0)}, {"Th7hourADAElementary", Cmp::Eq, Number(0)}},
         "Elementary 7th Hour Pupil Hours must be reported on line A-17 to report 8th Hour Pupil Hours on line A-18"},
        {{"A", "18", "B", "E", "Th8hourADAHigh", k8thHour},
         {{"Th8hourADAHigh", Cmp::Gt, Number(0)}, {"Th7hourADAHigh", Cmp::Eq, Number(0)}},
         "High 7th Hour Pupil Hours must be reported on line A-17 to report 8th Hour Pupil Hours on line A-18"},
        {{"B", "1", "B", "E", "ROCPHigh", "Regional Occupational Centers/Programs (Use divisors 85/135/175)"},
         {{"ROCPHigh", Cmp::Eq, Number(0)}, {"ADAIncludedROCPHigh", Cmp::Gt, Number(0)}},
         "You must have ROC/P ADA on line B-1 to enter ROC/P ADA on line B-5"},
        {{"B", "5", "B", "E", "ADAIncludedROCPHigh(1)", kRocpIncluded},
         {{"ADAIncludedROCPHigh", Cmp::Gt, "ROCPHigh"}},
         "Line B-5 must be less than or equal to line B-1"},
        {{"B", "5", "B", "W", "ADAIncludedROCPHigh(2)", kRocpIncluded},
         {{"ROCPHigh", Cmp::Gt, Number(0)}, {"ADAIncludedROCPHigh", Cmp::Eq, Number(0)}},
         "If you have ROC/P ADA included in line B-1 to report, do so on line B-5"},
        {{"B", "4", "B", "E", "AdultsHigh", kAdultsCaption},
         {{"AdultsHigh", Cmp::Eq, Number(0)}, {"ADAIncludedAdultsHigh", Cmp::Gt, Number(0)}},
         "You must have ADA reported on line B-4 to enter ADA on line B-6.  Use the Adult Ed. Allocation button to "
         "enter Adult Education ADA into line B-4"},
        {{"B", "6", "B", "E", "ADAIncludedAdultsHigh(1)", kAdultsIncluded},
         {{"ADAIncludedAdultsHigh", Cmp::Gt, "AdultsHigh"}},
         "Line B-6 must be less than or equal to line B-4"},
        {{"B", "6", "B", "W", "ADAIncludedAdultsHigh(2)", kAdultsIncluded},
         {{"AdultsHigh", Cmp::Gt, Number(0)}, {"ADAIncludedAdultsHigh", Cmp::Eq, Number(0)}},
         "If you have Adults ADA included in line B-4 to report, do so on line B-6"},
        {{"C", "6", "A", "E", "ADAStudentsonFulltimeIndependentStudyElementary", kIndependentStudy},
         {{"ADAStudentsonFulltimeIndependentStudyElementary", Cmp::Gt, sectionA("Elementary")}},
         "Line C-6 Elementary Independent Study ADA cannot exceed the sum of ADA reported on lines A-1 to A-10"},
        {{"C", "6", "B", "E", "ADAStudentsonFulltimeIndependentStudyHigh", kIndependentStudy},
         {{"ADAStudentsonFulltimeIndependentStudyHigh", Cmp::Gt, sectionA("High")}},
         "Line C-6 High School Independent Study ADA cannot exceed the sum of ADA reported on lines A-1 to A-10"},
    };
    return list;
}

// The county office's allocations added up as the database's Sum does (Null rows left out, Null
// when there is nothing to add), but exactly in base ten, so that they can equal line B-4 as typed.
Value allocationSum(Database& db, const std::vector<Value>& keys) {
    const auto rows = db.query(std::string("SELECT ADA FROM AeCoe") + kAttCoeCountyOffice, keys);
    // Null stands for "nothing added yet", which keeps a county office without allocations (Null)
    // apart from one whose allocations add up to 0.
    Value sum = Value::null();
    for (; !rows->eof(); rows->moveNext()) {
        const Value ada = rows->value("ADA");
        // The first figure found is turned into a Decimal and the later ones are added to it, so
        // 10.1 and 20.2 give 30.3 and not a neighbouring double.
        if (!ada.isNull()) sum = sum.isNull() ? Value(CDec(ada)) : sum + ada;
    }
    return sum;
}

// The line ValidateAeCoe reports, whichever of its three messages applies.
constexpr ErrorLine kAdultEducation{"A", "1", "A", "E", "ADA", "Adult Education ADA"};

}  // namespace

// Compares line B-4 with the saved allocations first, then runs the table, so the allocation error
// comes ahead of the table's errors.
std::unique_ptr<Recordset> ValidateAttCoe(Recordset& currentValues, Params*) {
    auto errors = OpenErrorRecordset();
    // bof and eof together mean there are no rows; the empty answer is given before a key is read
    // or a connection opened.
    if (currentValues.bof() && currentValues.eof()) return errors;
    auto db = OpenConnection();
    const Value allocations = allocationSum(*db, countyOfficeKeys(currentValues));
    const Value adults = currentValues.value("AdultsHigh");
    // Without allocations there is no sum to compare with, so zero takes its place: an AdultsHigh
    // of 5 is reported, 0 is not. With allocations of 30.3, an AdultsHigh of 30.3 passes and 30 is
    // reported.
    const bool differs = allocations.isNull() ? isTrue(gt(adults, Value(int32_t{0}))) : isTrue(ne(adults, allocations));
    if (differs)
        RaiseError(*errors, kAllocations, "The sum of Adult Education allocations must equal line B-4", currentValues);
    // AllRules goes on after a failure, so one check lists all the failing lines of the row.
    CheckRow(currentValues, *errors, attendanceRules(), Walk::AllRules);
    return errors;
}

// Adds up the rows in hand, not those saved in AeCoe, and holds the total against the AdultsHigh
// saved in ATTCOE.
std::unique_ptr<Recordset> ValidateAeCoe(Recordset& currentValues, Params*) {
    auto errors = OpenErrorRecordset();
    if (currentValues.bof() && currentValues.eof()) return errors;
    auto db = OpenConnection();
    // Kept because the keys are read from the first row, while the error is raised on the row the
    // caller had current.
    const int remembered = currentValues.absolutePosition();
    currentValues.moveFirst();
    // The first row's keys stand for all the rows: the sum below takes in every row without
    // comparing its keys with these.
    const std::vector<Value> keys = countyOfficeKeys(currentValues);
    // Decimal, so that 10.1 and 20.2 make 30.3; a Null allocation makes the sum Null.
    const Value sum = SumColumn(currentValues, "Ada", Value(Decimal(0)));
    const auto attendance = db->query(std::string("SELECT AdultsHigh FROM ATTCOE") + kAttCoeCountyOffice, keys);
    // move is relative, so the cursor returns to the first row before stepping on to the
    // remembered one.
    currentValues.moveFirst();
    currentValues.move(remembered - 1);

    // Stays null when the totals agree. The tests depend on their order: eof is ruled out before
    // AdultsHigh is read, and Null before it is compared, so at most one message is chosen.
    const char* message = nullptr;
    if (attendance->eof())
        message = "Attendance COE must be saved prior to validating Adult Education COE";
    else if (attendance->value("AdultsHigh").isNull())
        message = "There must be valid adult attendance in Attendance COE line B-4";
    else if (isTrue(ne(attendance->value("AdultsHigh"), sum)))
        message = "The sum of Adult Education Allocations must equal Attendance COE line B-4";
    if (message) RaiseError(*errors, kAdultEducation, message, currentValues);
    return errors;
}

}  // namespace corvanta::validate
