// A district's revenue-limit ADA: its own ADA from the attendance form and supplement (at Annual
// the P-2 figures unless the district has a migrant population), less the ADA that its necessary
// small schools' allowances pay, the greater of that and the prior year's, and beside it the ADA
// of the charter schools that count for the district, by funding type.
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engines/calc/bound_keys.h"
#include "engines/calc/calc_frame.h"
#include "engines/calc/revenue_limit_calculations.h"
#include "engines/calc/shared_routines.h"
#include "engines/interface/convert.h"

namespace corvanta::calc {

namespace {

// A zero of decimal type, written where an attendance report or input form has no row; the summing
// queries fall back to kIntegerZero instead.
const Value kDecimalZero{Decimal()};

// The district's attendance lines: the attendance column, its sum in the supplement query, and
// whether an Annual district without migrant pupils reads the line at Annual (else at P-2).
struct AttendanceLine {
    // The same name is read from ATT_SD and summed from ATT_SD_SUPP, so both tables must have it.
    std::string_view column;
    // The alias under which eachRow reads the supplement's sum; it must be unique within the
    // query.
    std::string_view sum;
    bool annual;
};
// The entry with alias A1 has to stay first: supplementSums leaves out the comma for that alias
// alone, and eachRow tests A1 to see whether the supplement has any figures.
constexpr std::array<AttendanceLine, 18> kLines{{
    {"ELEM_REGSCHL_KINDER", "A1", false},
    {"ELEM_REGSCHL_GRADE1TO3", "A2", false},
    {"ELEM_REGSCHL_GRADE4TO6", "A3", false},
    {"ELEM_REGSCHL_GRADE7TO8", "A4", false},
    {"HIGH_REGSCHL_GRADE9TO12", "A5", false},
    {"HIGH_REGSCHL_CONT", "A6", false},
    {"ELEM_REGSCHL_OPP", "A7", false},
    {"HIGH_REGSCHL_OPP", "A8", false},
    {"ELEM_REGSCHL_HOME", "A9", false},
    {"HIGH_REGSCHL_HOME", "A10", false},
    {"ELEM_SP_EDU_SP_DAY_CLASS", "A11", false},
    {"HIGH_SP_EDU_SP_DAY_CLASS", "A12", false},
    {"ELEM_EXT_YEAR_SP_EDU_DAY_CLASS", "A13", true},
    {"HIGH_EXT_YEAR_SP_EDU_DAY_CLASS", "A14", true},
    {"SpEdSNF56836Elem", "New1", false},
    {"SpEdSNF56836High", "New2", false},
    {"ExtSpEdSNF56836Elem", "New3", true},
    {"ExtSpEdSNF56836High", "New4", true},
}};

// Gives "SELECT sum(ELEM_REGSCHL_KINDER) AS A1, sum(ELEM_REGSCHL_GRADE1TO3) AS A2, ... FROM
// ATT_SD_SUPP"; QueryWhere supplies the conditions, so one text serves both the row's own period
// and P-2.
std::string supplementSums() {
    std::string sql = "SELECT ";
    for (const auto& line : kLines)
        sql += std::string(line.sum == "A1" ? "" : ", ") + "sum(" + std::string(line.column) + ") AS " + std::string(line.sum);
    return sql + " FROM ATT_SD_SUPP";
}

// Districts whose charters are recorded under a partner district code of the same county.
constexpr std::pair<int32_t, int32_t> kPartners[] = {{61259, 75622}, {73742, 75630}, {64634, 75671}, {68478, 75648}};

// Stands inside a single SUM, so the columns are added within each table row first; a Null in one
// of them makes that row's sum Null, and SUM passes over the row.
const std::string kGradeSpans = "GKinderADA + GG1to3ADA + GG4to6ADA + GG7to8ADA + GG9to12ADA";
// The grade spans plus the special education columns, for the revenue-limit charter tables only.
// kGradeSpans must be defined above it, since strings at namespace scope are initialised in the
// order of their definitions.
const std::string kRevenueLimitCharterAda =
    kGradeSpans +
    " + GSpEdSDClassE + GSpEdNpNs56366E + GSpEdNpNs56836E + GExtSpEdSDClassE + GExtSpEdNpNs56366E"
    " + GExtSpEdNpNs56836E + GSpEdSDClassH + GSpEdNpNs56366H + GSpEdNpNs56836H + GExtSpEdSDClassH"
    " + GExtSpEdNpNs56366H + GExtSpEdNpNs56836H";

}  // namespace

// The reports are loaded once in before; eachRow writes each figure into the row and reads it back
// for later ones, so the order of the steps matters. For example, a P2ADA of 1000 less a TotADAExl
// of 40 gives a RegularADA of 960; against a PYTotRegP2ADA of 975, ADAPerEC becomes 975.
int16_t CalcDistrictRevenueLimitAda(Recordset& rows, Params*) {
    std::unique_ptr<Recordset> preload, attendance, attendanceP2, supplement, supplementP2, limit;
    bool migrant = false;
    BoundWhere district, county;
    return RunCalculation(
        rows,
        {.before =
             [&](CalcScope& scope) {
                 // All keys come from the row current here, and the recordsets they select are
                 // reused for every row; the rows must share year, period, county and district.
                 Recordset& first = scope.rows();
                 const BoundWhere full = BindKey(first, KeyOf::Full);
                 const BoundWhere fullP2 = BindKey(first, KeyOf::FullP2);
                 district = BindKey(first, KeyOf::District);
                 county = BindKey(first, KeyOf::County);
                 // Whether a row matches is the whole answer; the selected column is not read. A
                 // district that is not open, or is recorded under another LEA type, counts as
                 // having no migrant population.
                 migrant = HasRow(*scope.query(
                     "SELECT MigrantPopulation FROM QEL_Leas WHERE Fiscal_Year = ? AND County_ID = ?"
                     " AND MigrantPopulation = -1 AND school_district_id = ? AND lea_type = 3 AND Stat_Type = 'OPEN'",
                     {KeyValue(first.value("Fiscal_Year")), KeyValue(first.value("County_ID")),
                      KeyValue(first.value("School_District_ID"))}));
                 preload = QueryWhere(scope, "SELECT * FROM Preload", BindKey(first, KeyOf::District3));
                 attendance = QueryWhere(scope, "SELECT * FROM ATT_SD", full);
                 // The P-2 report and supplement are loaded whatever the period, as the choice
                 // between them and the row's own period is made only in eachRow.
                 attendanceP2 = QueryWhere(scope, "SELECT * FROM ATT_SD", fullP2);
                 supplement = QueryWhere(scope, supplementSums(), full);
                 supplementP2 = QueryWhere(scope, supplementSums(), fullP2);
                 limit = QueryWhere(scope, "SELECT * FROM DistrictLimitK12", full);
             },
         .eachRow =
             [&](CalcScope& scope) {
                 Recordset& row = scope.rows();
                 auto set = [&row](std::string_view column, const Value& v) { row.setValue(column, v); };
                 auto at = [&row](std::string_view column) { return row.value(column); };
                 // Runs a query whose sum must be its first column. No row gives 0, so callers can
                 // add the results without testing them.
                 auto sumOver = [&](const std::string& select, const BoundWhere& where, std::string_view tail = {}) {
                     auto rs = QueryWhere(scope, select, where, tail);
                     return HasRow(*rs) ? SumOrZero(*rs, 0) : kIntegerZero;
                 };

                 // Steps 1 to 3: prior-year figures and the copies of the input form.
                 set("PYP2ADA", preload->value("PYP2ADAStudent"));
                 set("PYADARl", preload->value("PYADARl"));
                 // Pairs of result column and DistrictLimitK12 column. Several of the copies are
                 // operands further down, such as ADAAdjAudit and GainLoss in PYTotRegP2ADA, so
                 // the copying has to come first.
                 static constexpr std::pair<std::string_view, std::string_view> kCopies[] = {
                     {"PYP2ADAStudent", "PriorYearADANonCharterSchlool"},
                     {"PYP2ADAAtt", "PriorYearADAResidentPupilNonCharterSchlool"},
                     {"AdjADA", "AdjustmentsOfADANecessarySmallSchool"},
                     {"AnnCtyNpsLciExt", "CountyOfficeNPSLCIExt"},
                     {"ADAAdjAudit", "ADAAdjustment"},
                     {"GainLoss", "AverageDailyAttendanceADA"},
                     {"P2CtySpEdADA", "SecondPrincipalCountyOfficeSpecialEd"},
                     {"CountyOfficeSplClass", "CountyOfficeSplClass"},
                     {"P2CtyCommADA", "SecondPrincipalCountyOfficeSchool"},
                     {"AnnCtyNpsLci", "CountyOfficeNPSLCI"},
                     {"P2CharterADAfundedthruBGnotSubmitted", "P2CharterADAfundedthruBGnotSubmitted"},
                     {"SpEdNpNs56366", "SpEdNpNs56366"},
                     {"ExtSpEdNpNs56366", "ExtSpEdNpNs56366"}};
                 // A missing form and a Null field both become 0, so the sums that use these
                 // copies never meet a Null from the form.
                 for (const auto& [result, input] : kCopies)
                     set(result, HasRow(*limit) ? NullToZero((*limit)[input]) : kDecimalZero);
                 set("PYTotRegP2ADA", at("PYP2ADA") - at("PYP2ADAStudent") + at("PYP2ADAAtt") - at("ADAAdjAudit") +
                                          at("GainLoss") + at("AdjADA"));

                 // Step 4: the district's own ADA; at Annual without migrant pupils the P-2 lines
                 // with the extended-year lines of the Annual report.
                 const bool fromP2 = row.value("Period_ID") == Value(kAnnual) && !migrant;
                 const Recordset& ownAtt = fromP2 ? *attendanceP2 : *attendance;
                 const Recordset& ownSupp = fromP2 ? *supplementP2 : *supplement;
                 // The report chosen above decides: when it has no row, P2ADA starts at 0 and no
                 // attendance line is read.
                 if (!HasRow(ownAtt)) {
                     set("P2ADA", kDecimalZero);
                 } else {
                     Value total;
                     for (const auto& line : kLines) {
                         // When fromP2 holds, ELEM_REGSCHL_KINDER comes from the P-2 report but
                         // ELEM_EXT_YEAR_SP_EDU_DAY_CLASS from the Annual one, because its entry
                         // in kLines has annual set.
                         const Value v = (fromP2 && line.annual ? *attendance : ownAtt).value(line.column);
                         // An empty total marks the first line, which is taken as it is rather
                         // than added to a default Value.
                         total = total.isEmpty() ? v : total + v;
                     }
                     set("P2ADA", total);
                 }
                 // A sum without GROUP BY returns one row even when nothing matches, with Null in
                 // each column. HasRow alone would therefore not show that the supplement is
                 // absent.
                 if (!HasRow(ownSupp) || ownSupp.value("A1").isNull()) {
                     set("P2ADA", at("P2ADA") + kDecimalZero);
                 } else {
                     // Starts from the attendance total, so the supplement is added on top: 900.00
                     // from the report and 12.50 from the supplement give 912.50.
                     Value total = at("P2ADA");
                     for (const auto& line : kLines)
                         total = total + (fromP2 && line.annual ? *supplement : ownSupp).value(line.sum);
                     set("P2ADA", total);
                 }

                 // Step 5: non-public, extended-year non-public and community day school ADA.
                 auto current = [&](std::initializer_list<std::string_view> columns) {
                     // Reads the report of the row's own period even when fromP2 holds, so at
                     // Annual these figures are the Annual ones for every district.
                     if (!HasRow(*attendance)) return kDecimalZero;
                     Value total;
                     for (std::string_view c : columns) total = total.isEmpty() ? attendance->value(c) : total + attendance->value(c);
                     return total;
                 };
                 set("AnnNonPubADA", current({"ELEM_SP_EDU_NONPUB_56366", "HIGH_SP_EDU_NONPUB_56366",
                                              "ELEM_SP_EDU_NONPUB_56836", "HIGH_SP_EDU_NONPUB_56836"}));
                 set("ExtAnnNonPubADA", current({"ELEM_EXT_YEAR_NONPUB_56366", "HIGH_EXT_YEAR_NONPUB_56366",
                                                 "ELEM_EXT_YEAR_NONPUB_56836", "HIGH_EXT_YEAR_NONPUB_56836"}));
                 set("AnnCommADA", current({"ELEM_COMM_DAYSCHL", "HIGH_COMM_DAYSCHL"}));

                 // Step 6: the ADA of the necessary small schools, on the basis that their
                 // allowances take: the prior year's when it pays more.
                 enum class Basis { None, Prior, Current } basis = Basis::None;
                 {
                     // Both allowances are summed over all the district's small schools, so one
                     // basis holds for elementary and high schools alike.
                     auto rs = QueryWhere(scope, "SELECT sum(SsHighAllow1) AS a, sum(SsHighAllow) AS b FROM BrlSdNshs",
                                          district);
                     // Sums of 500000 for SsHighAllow1 and 480000 for SsHighAllow give Prior;
                     // equal sums give Current. If either sum is Null the basis stays None.
                     if (HasRow(*rs) && !rs->value(0).isNull() && !rs->value(1).isNull())
                         basis = rs->value(0) > rs->value(1) ? Basis::Prior : Basis::Current;
                 }
                 // Writes two columns for one type of school, and only the second depends on the
                 // basis. With 40 as the sum of SsADA and 45 as that of PYAnnSsHADA, Prior writes
                 // 40 and 45, Current 40 and 40, None 40 and 0.
                 auto smallSchools = [&](int type, std::string_view current, std::string_view prior) {
                     // The order of the two sums matters, since they are read by position: 0 is
                     // SsADA, 1 is PYAnnSsHADA.
                     auto rs = QueryWhere(scope, "SELECT sum(SsADA), sum(PYAnnSsHADA) FROM BrlSdNshs", district,
                                          type == 2 ? " AND type = 2" : " AND type = 1");
                     if (!HasRow(*rs)) {
                         set(current, kIntegerZero);
                         set(prior, kIntegerZero);
                         return;
                     }
                     set(current, SumOrZero(*rs, 0));
                     set(prior, basis == Basis::Prior ? SumOrZero(*rs, 1)
                                : basis == Basis::Current ? SumOrZero(*rs, 0)
                                                          : kIntegerZero);
                 };
                 // Type 2 fills the elementary columns and type 1 the high school ones; both calls
                 // must precede TotADAExl, which adds ElemAda and HighADA.
                 smallSchools(2, "ElemAda", "ElemAda1");
                 smallSchools(1, "HighADA", "HighADA1");
                 set("TotADAExl", at("ElemAda") + at("HighADA"));
                 set("RegularADA", at("P2ADA") - at("TotADAExl"));
                 set("ADAPerEC", at("PYTotRegP2ADA") > at("RegularADA") ? at("PYTotRegP2ADA") : at("RegularADA"));

                 // Steps 8 and 9: charter ADA by funding type, the partner code's rows of the same
                 // county added for a paired district.
                 const Value partner = [&] {
                     const Value id = row.value("School_District_ID");
                     // The lookup runs one way: district 61259 also takes the rows of 75622, while
                     // 75622 itself finds no partner.
                     for (const auto& [own, other] : kPartners)
                         if (id == Value(own)) return Value(other);
                     // Null stands for an unpaired district and makes charterAda skip its second
                     // query.
                     return Value::null();
                 }();
                 // The table must have the key columns of both the district clause and the county
                 // clause, as a paired district is summed once through each.
                 auto charterAda = [&](const std::string& columns, std::string_view table) {
                     const std::string select = "SELECT SUM(" + columns + ") FROM " + std::string(table);
                     Value total = sumOver(select, district);
                     if (!partner.isNull()) {
                         // A copy, because also() adds its term to the object it is called on.
                         // charterAda runs several times, and without the copy county would gather
                         // one more district condition with each call.
                         BoundWhere partnerRows = county;
                         total = total + sumOver(select, partnerRows.also("school_district_id", partner));
                     }
                     return total;
                 };
                 // The two revenue-limit tables are summed with the special education columns, the
                 // block-grant tables below with the grade spans alone.
                 const Value nonResident = charterAda(kRevenueLimitCharterAda, "ADARlNR");
                 const Value resident = charterAda(kRevenueLimitCharterAda, "ADARlR");
                 set("ADARl", CDec(resident));
                 set("ADANRl", CDec(nonResident));
                 set("ADABgEhs", charterAda(kGradeSpans, "ADAEhs"));
                 set("ADABgURes", charterAda(kGradeSpans, "ADABGUR"));
                 set("ADABgUNRes", charterAda(kGradeSpans, "ADABGUNR"));
                 // Step 10: county office charter ADA allocated to the district as residence.
                 {
                     // Built from an empty clause because the row's district is matched here as
                     // the district of residence, not as the district that reports the ADA. The
                     // county condition keeps to allocations recorded under the row's own county.
                     BoundWhere allocated;
                     allocated.also("Fiscal_Year", KeyValue(row.value("Fiscal_Year")))
                         .also("Period_ID", KeyValue(row.value("Period_ID")))
                         .also("res_school_district_id", KeyValue(row.value("School_District_ID")))
                         .also("County_ID", KeyValue(row.value("County_ID")));
                     set("ADABgCounty", sumOver("SELECT SUM(" + kGradeSpans + ") FROM ADABGCoeAllocation", allocated));
                 }
                 set("TotP2CharterSchlADA", at("ADABgEhs") + at("ADABgURes") + at("ADABgUNRes") + at("ADABgCounty") +
                                                at("P2CharterADAfundedthruBGnotSubmitted"));
                 // Steps 12 and 13: the charter revenue-limit ADA counts at least the prior year's;
                 // a Null prior year cannot be counted and fails the call.
                 const Value charterRl{CDbl(at("ADARl") > at("PYADARl") ? at("ADARl") : at("PYADARl"))};
                 set("TotP2ADA", charterRl + at("TotP2CharterSchlADA"));
                 set("RegChartADA", at("ADAPerEC") + charterRl + at("ADANRl") + at("ADABgURes"));
             }});
}

}  // namespace corvanta::calc
