// Necessary small schools: the ADA of the district's small schools, summed over the school rows,
// must not exceed the district's regular ADA of the matching lines of its attendance form.
#include <string>
#include <vector>

#include "engines/interface/convert.h"
#include "engines/validate/error_rows.h"
#include "engines/validate/rule_data.h"
#include "engines/validate/rule_sets.h"

namespace corvanta::validate {

namespace {

// What one small school form compares; a form whose district can include grades 7-8 has a
// second limit and message for that case.
struct SmallSchoolForm {
    TrapLabel trap;
    // Column of the school rows that is added up over the whole recordset.
    const char* summedColumn;
    ErrorLine line;
    // Only the SELECT list, without FROM: validateSmallSchools appends the table and the key
    // conditions, so one text must fit directly in front of " FROM ATT_SD".
    const char* limitSelect;
    const char* message;
    // Null means that the form has no second limit, and the district's grade span is then never
    // looked up. Set it together with the message below, since one flag picks both.
    const char* limitSelectWithGrades7to8 = nullptr;
    const char* messageWithGrades7to8 = nullptr;
};

// The eight columns added here stand in the order of the eight lines named in the message, from
// A-1 to A-13; a change to one list needs the same change in the other.
const SmallSchoolForm kElementary{
    {"BRL_SD_NSES"},
    "ELEM_ADA_GRADEK8",
    {"A", "2", "A", "W", "ELEM_ADA_GRADEK8", "Elementary Grades K-8 ADA"},
    "SELECT (ELEM_REGSCHL_KINDER+ELEM_REGSCHL_GRADE1TO3+ELEM_REGSCHL_GRADE4TO6+ELEM_REGSCHL_GRADE7TO8+"
    "ELEM_REGSCHL_OPP+ELEM_REGSCHL_HOME+ELEM_SP_EDU_SP_DAY_CLASS+ELEM_EXT_YEAR_SP_EDU_DAY_CLASS) AS TOT_ADA",
    "Elementary ADA should be less than or equal to the sum of lines A-1 + A-2 + A-3 + A-4 + A-7 + A-8 + A-9 + "
    "A-13 in the Elementary Column of the School District Attendance Entry Screen",
};

// The second SELECT adds ELEM_REGSCHL_GRADE7TO8, line A-4 of the Elementary column, to the five
// high school columns. With 40 there and 300 in the others, a small school sum of 320 passes
// against 340 but would exceed the plain limit of 300.
const SmallSchoolForm kHigh{
    {"BRL_SD_NSHS"},
    "HIGH_ADA_GRADE9TO12",
    {"A", "2", "A", "W", "HIGH_ADA_GRADE9TO12", "High School Grades 9-12 ADA"},
    "SELECT (HIGH_REGSCHL_GRADE9TO12+HIGH_REGSCHL_OPP+HIGH_REGSCHL_HOME+HIGH_SP_EDU_SP_DAY_CLASS+"
    "HIGH_EXT_YEAR_SP_EDU_DAY_CLASS) AS TOT_ADA",
    "High School ADA should be less than or equal to the sum of lines A-5 + A-7 + A-8 + A-9 + A-13 in the High "
    "Column of the School District Attendance entry screen",
    "SELECT (ELEM_REGSCHL_GRADE7TO8+HIGH_REGSCHL_GRADE9TO12+HIGH_REGSCHL_OPP+HIGH_REGSCHL_HOME+"
    "HIGH_SP_EDU_SP_DAY_CLASS+HIGH_EXT_YEAR_SP_EDU_DAY_CLASS) AS TOT_ADA",
    "High School ADA should be less than or equal to the sum of lines A-4 of Elementary Column + A-5 + A-7 + A-8 + "
    "A-9 + A-13 in the High Column of the School District Attendance entry screen (applicable when 7th and/or 8th "
    "Grade ADA is included)",
};

// The limit is a single column, and the error is marked E where the other two forms use W.
const SmallSchoolForm kContinuation{
    {"BRL_SD_NSCHS"},
    "HIGH_ADA",
    {"A", "3", "A", "E", "HIGH_ADA", "High School Continuation Education ADA"},
    "SELECT HIGH_REGSCHL_CONT AS TOT_ADA",
    "Continuation High School ADA must be less than or equal to the line A6 in the High Column of the School "
    "District Attendance entry screen",
};

// The district's grade span includes grades 7-8 when it starts at 7 or 8 and ends by 12; an
// open district row of the year must exist.
bool includesGrades7to8(Database& db, const std::vector<Value>& district) {
    // The values fill the placeholders by position, so the caller must pass year, county and
    // district in that order.
    const auto lea = db.query(
        "SELECT * FROM QEL_LEAS WHERE lea_type = 3 AND stat_type = 'OPEN' AND Fiscal_Year = ? AND County_ID = ? "
        "AND School_District_ID = ?",
        district);
    const Value lowest = lea->value("lowest_grade");
    const Value highest = lea->value("highest_grade");
    // A span of 7 to 12 or 7 to 8 counts; 6 to 12 and 9 to 12 do not, because only the lowest
    // grade decides whether 7-8 is the start. A Null grade makes the comparison untrue and so
    // selects the plain limit.
    return (isTrue(eq(lowest, Value(int32_t{7}))) || isTrue(eq(lowest, Value(int32_t{8})))) &&
           isTrue(le(highest, Value(int32_t{12})));
}

std::unique_ptr<Recordset> validateSmallSchools(const SmallSchoolForm& form, Recordset& currentValues) {
    return Trapped(form.trap, [&](Recordset& errors) {
        if (currentValues.bof() && currentValues.eof()) return;
        auto db = OpenConnection();
        const Value year = KeyValue(currentValues, "Fiscal_Year");
        const Value county = KeyValue(currentValues, "County_ID");
        const Value district = KeyValue(currentValues, "School_District_ID");
        // The pointer is tested first, so the elementary and continuation forms run no district
        // query and need no open district row.
        const bool grades7to8 =
            form.limitSelectWithGrades7to8 && includesGrades7to8(*db, {year, county, district});
        const std::string select = grades7to8 ? form.limitSelectWithGrades7to8 : form.limitSelect;
        Value limit = db->scalar(select + " FROM ATT_SD WHERE Fiscal_Year = ? AND Period_ID = ? AND County_ID = ? "
                                          "AND School_District_ID = ?",
                                 {year, KeyValue(currentValues, "Period_ID"), county, district});
        // An Empty limit counts as 0, so any small school ADA above 0 is then reported.
        if (limit.isEmpty()) limit = Value(int32_t{0});
        // Starting from a Decimal keeps the total exact: 10.1 + 20.2 is 30.3, with no binary
        // remainder to push it over an equal limit.
        const Value sum = SumColumn(currentValues, form.summedColumn, Value(Decimal(0)));
        // A sum equal to the limit passes. The comparison is made once on the total, so the
        // district gets at most one error, not one per school.
        if (isTrue(gt(sum, limit)))
            RaiseError(errors, form.line, grades7to8 ? form.messageWithGrades7to8 : form.message, currentValues);
    });
}

}  // namespace

std::unique_ptr<Recordset> ValidateBrlSdNsesAda(Recordset& currentValues, Params*) {
    return validateSmallSchools(kElementary, currentValues);
}

// Of the three checks, this is the only one whose limit depends on the district's grade span.
std::unique_ptr<Recordset> ValidateBrlSdNshsAda(Recordset& currentValues, Params*) {
    return validateSmallSchools(kHigh, currentValues);
}

std::unique_ptr<Recordset> ValidateBrlSdNschsAda(Recordset& currentValues, Params*) {
    return validateSmallSchools(kContinuation, currentValues);
}

}  // namespace corvanta::validate
