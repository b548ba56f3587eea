/*
 * Totals a charter's reported and classroom-based ADA over three county forms, with one SUM query
 * per form. A static table holds each form's table name, its two column lists and whether its
 * period may be limited, and the query text is built from that table. The charter's keys come from
 * the current row of the caller's recordset and are bound in the order of the placeholders. The
 * answers are accumulated in one pair of values, where a form that answers Null counts 0.
 */
#include "engines/calc/county_charter_totals.h"

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engines/calc/shared_routines.h"
#include "engines/interface/convert.h"

namespace corvanta::calc {

namespace {

// The views own nothing: they point at string literals or at the names kept by withClassPrefix.
// Each list is summed as a whole, so the two lists need not pair up by position.
struct FormTotal {
    std::string_view table;
    bool communitySchool;  // the form whose period may be limited
    std::vector<std::string_view> reported, classroom;
};

// Serves twice: as it stands for the reported total and, through withClassPrefix, for the
// classroom-based one. Each name therefore stands for two columns of SCICS.
const std::vector<std::string_view> kScicsColumns = {
    "CountySchoolTuitionFundElementary", "CountySchoolTuitionFundHigh", "JuvenileHallsHomesCampsElementary",
    "JuvenileHallsHomesCampsHigh", "CountyGroupHomeInstitutionPupilsElementary",
    "CountyGroupHomeInstitutionPupilsHigh", "CommunitySchoolsPupilsElementary1", "CommunitySchoolsPupilsHigh1",
    "CommunitySchoolsPupilsElementary2", "CommunitySchoolsPupilsHigh2", "CommunitySchoolsPupilsElementary3",
    "CommunitySchoolsPupilsHigh3", "OpportunitySchoolsElementary", "OpportunitySchoolsHigh",
    "SpecializedSchoolsElementary", "SpecializedSchoolsHigh", "TechAGNationalResourceElementary",
    "TechAGNationalResourceHigh", "ADAStudentsCalSafeElementary", "ADAStudentsCalSafeHigh",
    "MandatoryExpelledPupilsElementary", "MandatoryExpelledPupilsHigh", "AllOtherPupilsElementary",
    "AllOtherPupilsHigh", "Th5hourADAElementary1", "Th5hourADAHigh1", "Th6hourADAElementary1", "Th6hourADAHigh1",
    "Th5hourADAElementary2", "Th5hourADAHigh2", "Th6hourADAElementary2", "Th6hourADAHigh2", "ROCPElementary",
    "ROCPHigh", "AdultsCorrectionalFacilitiesElementary", "AdultsCorrectionalFacilitiesHigh",
    "HandicappedAdultsElementary", "HandicappedAdultsHigh", "AdultsElementary", "AdultsHigh",
    "ADAIncludedROCPElementary", "ADAIncludedROCPHigh", "ADAIncludedAdultsElementary", "ADAIncludedAdultsHigh"};

// Derives the classroom-based names, so "AdultsHigh" gives "ClassAdultsHigh". Each call adds its
// names to the store again; the one call here sits in a static initializer and runs once.
std::vector<std::string_view> withClassPrefix(const std::vector<std::string_view>& columns) {
    // A deque leaves its elements in place on push_back, so views handed out earlier stay valid. A
    // vector would move its strings when it grows and leave those views dangling.
    static std::deque<std::string> store;  // the names live as long as the program
    std::vector<std::string_view> out;
    for (auto c : columns) {
        store.push_back("Class" + std::string(c));
        out.emplace_back(store.back());
    }
    return out;
}

// Built on the first call and returned by reference afterwards. Only the SCICS names follow the
// plain "Class" prefix; the two other forms spell out both lists because theirs vary, as
// KClassRoomADAElem for KindergartenElementary shows.
const std::vector<FormTotal>& coeFormTotals() {
    static const std::vector<FormTotal> totals = {
        {"SCICS", false, kScicsColumns, withClassPrefix(kScicsColumns)},
        {"ATTCOECHCCSE", true,
         {"CountyCommunitySchoolsElemantary", "CountyCommunitySchoolsHigh", "SpecialDayClassElementary",
          "SpecialDayClassHigh", "SpecialDayClassExtendedYearElementary", "SpecialDayClassExtendedYearHigh",
          "NonPublicSchoolsLicensedChildrenInstitutionElementary", "NonPublicSchoolsLicensedChildrenInstitutionHigh",
          "NonPublicSchoolsLicensedChildrenInstitutionElementaryExtended",
          "NonPublicSchoolsLicensedChildrenInstitutionHighExtended", "SpEdNpNs56366Elem", "SpEdNpNs56366High",
          "SpEdExtYr56366Elem", "SpEdExtYr56366High"},
         {"ClassCountyCommunitySchoolsElemantary", "ClassCountyCommunitySchoolsHigh", "ClassSpecialDayClassElementary",
          "ClassSpecialDayClassHigh", "ClassSpecialDayClassExtendedYearElementary",
          "ClassSpecialDayClassExtendedYearHigh", "ClassNonPublicSchoolsLicensedChildrenInstitutionElementary",
          "ClassNonPublicSchoolsLicensedChildrenInstitutionHigh", "ClassNPSLCIElementaryExtended",
          "ClassNPSLCIHighExtended", "ClassSpEdNpNs56366Elem", "ClassSpEdNpNs56366High", "ClassSpEdExtYr56366Elem",
          "ClassSpEdExtYr56366High"}},
        {"ATTCSBGCOE", false,
         {"KindergartenElementary", "Kinder2", "Kinder3", "Kinder4", "Grades1to3High", "G1to32", "G1to33", "G1to34",
          "Grades4to6Elementary", "G4to62", "G4to63", "G4to64", "Grades7to8Elementary", "G7to82", "G7to83", "G7to84",
          "Grades9to12Elementary", "G9to122", "G9to123", "G9to124"},
         {"KClassRoomADAElem", "ClassKinder2", "ClassKinder3", "ClassKinder4", "G1to3ClassRoomADAElem", "ClassG1to32",
          "ClassG1to33", "ClassG1to34", "G4to6ClassRoomADAElem", "ClassG4to62", "ClassG4to63", "ClassG4to64",
          "G7to8ClassRoomADAElem", "ClassG7to82", "ClassG7to83", "ClassG7to84", "G9to12ClassRoomADAHigh",
          "ClassG9to122", "ClassG9to123", "ClassG9to124"}},
    };
    return totals;
}

// Joins the quoted names with " + ", the plus being left out before the first. Column names cannot
// be bound as parameters, so they go into the text. An empty list would give an empty SUM().
std::string addedTogether(const std::vector<std::string_view>& columns) {
    std::string out;
    for (auto c : columns) out += (out.empty() ? "" : " + ") + quoteIdentifier(std::string(c));
    return out;
}

}  // namespace

// Reads the keys from the row on which `rows` stands and does not move it, so the caller must have
// it on a row.
CharterTotals CountyCharterTotals(CalcScope& scope, const Recordset& rows, CommunitySchoolPeriods periods) {
    CharterTotals out{Value(0.0), Value(0.0)};
    const std::vector<Value> charter = {KeyValue(rows.value("Fiscal_Year")), KeyValue(rows.value("County_ID")),
                                        KeyValue(rows.value("School_ID"))};
    for (const auto& t : coeFormTotals()) {
        // SUM skips a row whose columns add up to Null and answers Null for no row at all.
        std::string sql = "SELECT SUM(" + addedTogether(t.reported) + ") AS TotalR, SUM(" + addedTogether(t.classroom) +
                          ") AS TotalCR FROM " + std::string(t.table) +
                          " WHERE Fiscal_Year = ? AND County_ID = ? AND School_ID = ?";
        // A fresh copy for each form, so that a Period_ID added for one form does not reach the
        // next form's query.
        std::vector<Value> params = charter;
        // The condition and its parameter are added together, which keeps the placeholders and
        // values equal in number: four for the limited form, three otherwise.
        if (t.communitySchool && periods == CommunitySchoolPeriods::CurrentOnly) {
            sql += " AND Period_ID = ?";
            params.push_back(KeyValue(rows.value("Period_ID")));
        }
        // An aggregate without GROUP BY answers one row even when nothing matches, so the sums are
        // read without a test for a row.
        auto rs = scope.query(sql, params);
        // Null becomes 0 before the conversion and the addition, since otherwise one empty form
        // would spoil the whole total. Forms answering 120.5, Null and 30.25 give 150.75.
        out.reported = out.reported + Value(CDec(Nz(rs->value("TotalR"), Value(0.0))));
        out.classroom = out.classroom + Value(CDec(Nz(rs->value("TotalCR"), Value(0.0))));
    }
    return out;
}

}  // namespace corvanta::calc
