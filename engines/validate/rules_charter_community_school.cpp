// Charter community school and special education ADA: on every district-of-residence row, each
// classroom-based line within the line that includes it. No error trap: a failure ends the check.
#include "engines/validate/classroom_rules.h"
#include "engines/validate/error_recordset.h"
#include "engines/validate/rule_data.h"
#include "engines/validate/rule_sets.h"

namespace corvanta::validate {

namespace {

// Pairs of columns are turned into rules once, and those rules are applied to each residence row
// in turn. ValidateAttCoeChCcSe keeps the result of makeRules for later calls, opens the error
// recordset itself and walks the data with ForEachRow, adding the residence to the error rows
// through a callback.
MadeRules makeRules() {
    MadeRules made;
    // Classroom-based lines have the even numbers 2 to 14, each with an elementary (A) and a high
    // school (B) entry. Where the classroom-based name is shortened, as in
    // ClassNPSLCIHighExtended, the full name of the including column must still be spelled out.
    AddClassroomRules(
        made, "A",
        {{2, "A", "ClassCountyCommunitySchoolsElemantary", "ClassCountyCommunitySchoolsElemantary",
          "CountyCommunitySchoolsElemantary"},
         {2, "B", "ClassCountyCommunitySchoolsHigh", "ClassCountyCommunitySchoolsHigh", "CountyCommunitySchoolsHigh"},
         {4, "A", "ClassSpecialDayClassElementary", "ClassSpecialDayClassElementary", "SpecialDayClassElementary"},
         {4, "B", "ClassSpecialDayClassHigh", "ClassSpecialDayClassHigh", "SpecialDayClassHigh"},
         {6, "A", "ClassSpecialDayClassExtendedYearElementary", "ClassSpecialDayClassExtendedYearElementary",
          "SpecialDayClassExtendedYearElementary"},
         {6, "B", "ClassSpecialDayClassExtendedYearHigh", "ClassSpecialDayClassExtendedYearHigh",
          "SpecialDayClassExtendedYearHigh"},
         {8, "A", "ClassSpEdNpNs56366Elem", "ClassSpEdNpNs56366Elem", "SpEdNpNs56366Elem"},
         {8, "B", "ClassSpEdNpNs56366High", "ClassSpEdNpNs56366High", "SpEdNpNs56366High"},
         {10, "A", "ClassSpEdExtYr56366Elem", "ClassSpEdExtYr56366Elem", "SpEdExtYr56366Elem"},
         {10, "B", "ClassSpEdExtYr56366High", "ClassSpEdExtYr56366High", "SpEdExtYr56366High"},
         {12, "A", "ClassNonPublicSchoolsLicensedChildrenInstitutionElementary",
          "ClassNonPublicSchoolsLicensedChildrenInstitutionElementary",
          "NonPublicSchoolsLicensedChildrenInstitutionElementary"},
         {12, "B", "ClassNonPublicSchoolsLicensedChildrenInstitutionHigh",
          "ClassNonPublicSchoolsLicensedChildrenInstitutionHigh", "NonPublicSchoolsLicensedChildrenInstitutionHigh"},
         {14, "A", "ClassNPSLCIElementaryExtended", "ClassNPSLCIElementaryExtended",
          "NonPublicSchoolsLicensedChildrenInstitutionElementaryExtended"},
         {14, "B", "ClassNPSLCIHighExtended", "ClassNPSLCIHighExtended",
          "NonPublicSchoolsLicensedChildrenInstitutionHighExtended"}});
    return made;
}

}  // namespace

std::unique_ptr<Recordset> ValidateAttCoeChCcSe(Recordset& currentValues, Params*) {
    static const MadeRules made = makeRules();
    // Opened before the test for rows, so an empty input yields an empty recordset and not a null
    // pointer.
    auto errors = OpenErrorRecordset();
    if (currentValues.bof() && currentValues.eof()) return errors;
    // Several rows can fail the same rule, and the residence tells their errors apart. The values
    // are read from currentValues when the callback runs, so it must run while the failing row is
    // still current.
    const Decorate residence = [&](Recordset& row) {
        row["Res_County_ID"] = currentValues.value("RES_COUNTY_ID");
        row["Res_School_District_ID"] = currentValues.value("RES_SCHOOL_DISTRICT_ID");
    };
    ForEachRow(currentValues, [&] { CheckRow(currentValues, *errors, made.rules, Walk::AllRules, residence); });
    return errors;
}

}  // namespace corvanta::validate
