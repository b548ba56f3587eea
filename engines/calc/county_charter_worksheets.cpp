// The worksheets by district of residence of a charter's county-operated programs (community
// school and special education lines) and of its basic-aid supplement. The programs' worksheet
// is funded by the charter's school-wide factor; the basic-aid supplement always takes the state
// board's factor.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engines/calc/calc_frame.h"
#include "engines/calc/calculations.h"
#include "engines/calc/county_charter_totals.h"
#include "engines/calc/funding_factor.h"
#include "engines/calc/shared_routines.h"
#include "engines/interface/convert.h"

namespace corvanta::calc {

namespace {



// The order, county before district, must match the two placeholders of the residence condition in
// the queries below.
std::vector<Value> residenceOf(const Recordset& row) {
    return {KeyValue(row.value("res_county_id")), KeyValue(row.value("res_school_district_id"))};
}

// ---------------------------------------------------------------------------------------------
// County-operated programs

struct ProgramLine {
    std::string_view key;  // the worksheet column after its row letter
    // Columns of ATTCOECHCCSE, whose sums go to the worksheet rows A and B.
    std::string_view ada, classroom;
    // When set, an annual row takes this line from the sums under the P2 clause instead of the
    // current ones.
    bool secondPeriodAtAnnual;  // community school and special day class lines
};

// A line's position is also the number in its sum aliases: programSums writes them and the
// calculation reads them back by the same index. The third line, at index 2, is thus summed as A2
// and B2 and stored in AG1to3ADAE and BG1to3ADAE.
constexpr std::array<ProgramLine, 14> kProgramLines = {{
    {"KinderADAE", "CountyCommunitySchoolsElemantary", "ClassCountyCommunitySchoolsElemantary", true},
    {"KinderADAH", "CountyCommunitySchoolsHigh", "ClassCountyCommunitySchoolsHigh", true},
    {"G1to3ADAE", "SpecialDayClassElementary", "ClassSpecialDayClassElementary", true},
    {"G1to3ADAH", "SpecialDayClassHigh", "ClassSpecialDayClassHigh", true},
    {"G4to6ADAE", "SpecialDayClassExtendedYearElementary", "ClassSpecialDayClassExtendedYearElementary", false},
    {"G4to6ADAH", "SpecialDayClassExtendedYearHigh", "ClassSpecialDayClassExtendedYearHigh", false},
    {"G7to8ADAE", "NonPublicSchoolsLicensedChildrenInstitutionElementary",
     "ClassNonPublicSchoolsLicensedChildrenInstitutionElementary", false},
    {"G7to8ADAH", "NonPublicSchoolsLicensedChildrenInstitutionHigh",
     "ClassNonPublicSchoolsLicensedChildrenInstitutionHigh", false},
    {"G9to12ADAE", "NonPublicSchoolsLicensedChildrenInstitutionElementaryExtended", "ClassNPSLCIElementaryExtended",
     false},
    {"G9to12ADAH", "NonPublicSchoolsLicensedChildrenInstitutionHighExtended", "ClassNPSLCIHighExtended", false},
    {"G7to8ADAE1", "SpEdNpNs56366Elem", "ClassSpEdNpNs56366Elem", false},
    {"G7to8ADAH1", "SpEdNpNs56366High", "ClassSpEdNpNs56366High", false},
    {"G9to12ADAE1", "SpEdExtYr56366Elem", "ClassSpEdExtYr56366Elem", false},
    {"G9to12ADAH1", "SpEdExtYr56366High", "ClassSpEdExtYr56366High", false},
}};

// The keys as strings in the order of the table, built once, for the helpers that write the
// derived worksheet rows.
const std::vector<std::string>& programKeys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> out;
        for (const auto& l : kProgramLines) out.emplace_back(l.key);
        return out;
    }();
    return keys;
}

// The residence's sums of every line, reported as A<i>, classroom-based as B<i>.
std::unique_ptr<Recordset> programSums(CalcScope& scope, const BoundSql& where, const Recordset& row) {
    // One query fetches all 28 sums, two for each of the 14 lines.
    std::string sql = "SELECT ";
    for (size_t i = 0; i < kProgramLines.size(); ++i) {
        const auto& l = kProgramLines[i];
        // The explicit std::string makes this a string concatenation; two bare literals could not
        // be added. The comma is left out at index 0 only.
        sql += (i ? ", " : "") + std::string("SUM(") + quoteIdentifier(l.ada) + ") AS A" + std::to_string(i) + ", SUM(" +
               quoteIdentifier(l.classroom) + ") AS B" + std::to_string(i);
    }
    // The text ends at the table name because `where` brings the clause, and the residence
    // condition continues it with AND.
    return scope.query(sql + " FROM ATTCOECHCCSE", where, " AND RES_COUNTY_ID = ? AND RES_SCHOOL_DISTRICT_ID = ?",
                       residenceOf(row));
}

// A sum over no rows counts 0, as the form's columns are numbers.
Value sumOf(const Recordset& sums, const std::string& name) { return Nz(sums.value(name), Value(0.0)); }

// ---------------------------------------------------------------------------------------------
// Basic-aid supplement

const std::vector<std::string> kBasicAidKeys = {"ADA", "SpEdADA", "ExtYrADA"};

}  // namespace

// Facts about the charter as a whole are gathered once from the first row, then each row gets the
// sums of its own district of residence. The keys, approval, factor and totals are reused for all
// rows, so they fit only rows of the same charter.
int16_t CalcCharterAdaCountyOperated(Recordset& rows, Params*) {
    // Declared outside both lambdas because the first fills them and the second reads them, by
    // reference.
    BoundSql current, p2;
    bool approved = false;
    Value sbeFactor;
    CharterTotals totals;
    return RunCalculation(
        rows, {.before =
                   [&](CalcScope& scope) {
                       Recordset& first = scope.rows();
                       current = BoundWhereClause(first);
                       p2 = BoundWhereClauseP2(first);
                       approved = SbeApproved(scope, first);
                       sbeFactor = SbeFundingFactor(scope, first);
                       // Taken over the whole fiscal year, so the reported and classroom-based
                       // totals behind the factor do not depend on the row's period.
                       totals = CountyCharterTotals(scope, first, CommunitySchoolPeriods::WholeYear);
                   },
               .eachRow =
                   [&](CalcScope& scope) {
                       Recordset& row = scope.rows();
                       const Value period = row.value("period_id");
                       const bool annual = period == Value(kAnnual);
                       // An annual row mixes the two sets: its first four lines come from the P2
                       // sums, the other ten from the current ones. On other rows all lines come
                       // from the current sums.
                       auto now = programSums(scope, current, row);
                       auto second = programSums(scope, p2, row);
                       // The letter names both the worksheet row and the sum alias, so a single
                       // loop body fills the reported and the classroom-based rows.
                       for (const char* letter : {"A", "B"})
                           for (size_t i = 0; i < kProgramLines.size(); ++i) {
                               // For an annual row, index 0 (KinderADAE) reads the P2 sums, while
                               // index 4 (G4to6ADAE) reads the current ones.
                               const Recordset& source =
                                   annual && kProgramLines[i].secondPeriodAtAnnual ? *second : *now;
                               row.setValue(letter + std::string(kProgramLines[i].key),
                                            sumOf(source, letter + std::to_string(i)));
                           }
                       // Must come after the loop: the helper is given only the row and the keys,
                       // so the A and B values have to be in place.
                       WriteNonclassroomRows(row, programKeys());
                       // The factor is worked out for each row because the period belongs to the
                       // row, while its other inputs stay fixed. One factor serves all the lines.
                       WriteFundedRows(row, programKeys(),
                                       FundingFactor({.totalReported = totals.reported,
                                                      .totalClassroom = totals.classroom,
                                                      .sbeApproved = approved,
                                                      .sbeFactor = sbeFactor,
                                                      .periodId = period}));
                   }});
}

// Fills rows A to F for three kinds of ADA from the charter's CS_BA row for the residence. The
// values are read from that row directly, not summed as for the programs above.
int16_t CalcCharterAdaBasicAidSupplement(Recordset& rows, Params*) {
    BoundSql current, p2;
    Value sbeFactor;
    return RunCalculation(
        rows,
        {.before =
             [&](CalcScope& scope) {
                 current = BoundWhereClause(scope.rows());
                 p2 = BoundWhereClauseP2(scope.rows());
                 sbeFactor = SbeFundingFactor(scope, scope.rows());
             },
         .eachRow =
             [&](CalcScope& scope) {
                 Recordset& row = scope.rows();
                 // Continues the clause that the bound SQL supplies; residenceOf fills the two
                 // placeholders in this order.
                 const std::string residence = " AND RES_COUNTY_ID = ? AND RES_SCHOOL_DISTRICT_ID = ?";
                 auto second = scope.query("SELECT * FROM CS_BA", p2, residence, residenceOf(row));
                 auto now = scope.query("SELECT * FROM CS_BA", current, residence, residenceOf(row));
                 // Only the regular ADA switches to the P2 row at annual. The special education
                 // and extended year values below stay with the current row.
                 const Recordset& regular = row.value("period_id") == Value(kAnnual) ? *second : *now;
                 // A missing row counts 0, whereas a value from a row that exists is passed on as
                 // read, without a change from Null to 0.
                 const bool noRegular = !HasRow(regular);
                 row.setValue("AADA", noRegular ? Value(int16_t(0)) : regular.value("ADA_TOT"));
                 row.setValue("BADA", noRegular ? Value(int16_t(0)) : regular.value("ClassADA"));
                 // Tested apart from the regular row, because at annual the two come from
                 // different queries and one may have a row while the other has none.
                 const bool none = !HasRow(*now);
                 row.setValue("ASpEdADA", none ? Value(int16_t(0)) : now->value("SpEdRegADA"));
                 row.setValue("AExtYrADA", none ? Value(int16_t(0)) : now->value("ExtyrADA"));
                 row.setValue("BSpEdADA", none ? Value(int16_t(0)) : now->value("ClassADASpEd"));
                 row.setValue("BExtYrADA", none ? Value(int16_t(0)) : now->value("ClassADAExtYr"));
                 // Rows C to F are built in this order because each loop reads columns that an
                 // earlier one has written. With A at 100 and B at 80, C becomes 20.
                 for (const auto& k : kBasicAidKeys) row.setValue("C" + k, row.value("A" + k) - row.value("B" + k));
                 // The state board's factor applies whatever the classroom-based share and approval.
                 for (const auto& k : kBasicAidKeys) row.setValue("D" + k, SbeFactorShare(sbeFactor));
                 // Only the nonclassroom part is reduced by the factor: a C of 20 with a D of 0.7
                 // gives an E of 14.
                 for (const auto& k : kBasicAidKeys) row.setValue("E" + k, row.value("D" + k) * row.value("C" + k));
                 // The classroom-based part counts in full, so a B of 80 and an E of 14 give an F
                 // of 94.
                 for (const auto& k : kBasicAidKeys) row.setValue("F" + k, row.value("B" + k) + row.value("E" + k));
             }});
}

}  // namespace corvanta::calc
