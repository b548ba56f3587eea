// The special schools and classes of a county office: juvenile court schools; community schools for
// pupils on probation, expelled pupils and homeless pupils; opportunity schools; technical,
// agricultural and natural resource schools; and, in three counties, adults in the county jail. The
// ADA of each is the office's own with its county-program charters' worksheet lines.
#include <memory>
#include <string>
#include <vector>

#include "engines/calc/bound_keys.h"
#include "engines/calc/calc_frame.h"
#include "engines/calc/calculations.h"
#include "engines/calc/county_scics_lines.h"
#include "engines/calc/shared_routines.h"
#include "engines/interface/convert.h"

namespace corvanta::calc {

namespace {

// The counties whose county office educates adults in the county jail.
constexpr int kJailCounties[] = {7, 21, 33};
// Worksheet lines are numbered from 1 to this count. Each one is fetched for a row, including
// those that no ADA column uses, so a county with some groups needs a group for all of them.
constexpr int kWorksheetLines = 44;

// The eight ADA columns: the office's form columns and the charter worksheet lines added to them.
struct AdaColumn {
    // The result column of the row. The first pass writes the form sum to it, and the second reads
    // it back and adds the worksheet lines.
    const char* column;
    // Columns of AttCoe to be summed. At least one is needed, because the sum starts from the
    // first entry without testing for an empty list.
    std::vector<const char*> form;
    // Worksheet line numbers, used directly as indexes, so each must lie between 1 and
    // kWorksheetLines.
    std::vector<int> lines;
    bool nullIsZero = false;  // each form column Null taken as 0
    bool jailOnly = false;    // the form columns count in the jail counties only
};

const AdaColumn kAdaColumns[] = {
    // Lines 5 and 6, the group home pupils, come from the office's form alone.
    {"JuvCourtSchlADA",
     {"JuvenileHallsHomesCampsElementary", "JuvenileHallsHomesCampsHigh", "CountyGroupHomeInstitutionPupilsElementary",
      "CountyGroupHomeInstitutionPupilsHigh"},
     {3, 4}},
    {"EstAnnADA", {"CommunitySchoolsPupilsElementary1", "CommunitySchoolsPupilsHigh1"}, {7, 8}},
    {"CommAnnADA", {"CommunitySchoolsPupilsElementary2", "CommunitySchoolsPupilsHigh2"}, {9, 10}},
    {"RevHomeless", {"CommunitySchoolsPupilsElementary3", "CommunitySchoolsPupilsHigh3"}, {11, 12}},
    {"ElemADA", {"OpportunitySchoolsElementary"}, {13}},
    {"HighSchlADA", {"OpportunitySchoolsHigh"}, {14}},
    {"VocADA", {"TechAGNationalResourceElementary", "TechAGNationalResourceHigh"}, {17, 18}, true},
    {"AdainProg", {"AdultsCorrectionalFacilitiesElementary", "AdultsCorrectionalFacilitiesHigh"}, {35, 36}, true, true},
};

// Used for the parts of the two section totals: a Null part counts as 0, and the addition is done
// in decimal.
Value decimalOrZero(const Value& v) { return Value(CDec(Nz(v, kIntegerZero))); }

}  // namespace

// The queries are opened once in the before step, and eachRow works through the row itself: set
// stores a result and later formulas read it back with at. The order of the assignments is
// therefore the order of the calculation, and moving one above its inputs would use whatever the
// column held before. The parameter block is not used.
int16_t CalcCountySpecialSchoolsAndClasses(Recordset& rows, Params*) {
    // Declared outside the two steps because before fills them and eachRow reads them. Both
    // lambdas capture by reference, so these must live until RunCalculation returns.
    std::unique_ptr<Recordset> preload, attendance, homeless, homelessMax, formO, scics;
    bool attendanceRow = false, formORow = false;
    return RunCalculation(
        rows,
        {.before =
             [&](CalcScope& scope) {
                 // The keys of all queries below come from this one row. The queries are not
                 // repeated in eachRow, so the rows of a run share the same source data.
                 const Recordset& row = scope.rows();
                 const BoundSql lea = BoundWhereClause(row);
                 // The result is not needed yet, as eachRow asks for it again. Standing here, an
                 // error in getting the parameters comes before the errors of the queries below.
                 scope.stateParameters();
                 // No row flag is kept for Preload, unlike the two forms: eachRow reads it without
                 // a test, so its row is a precondition.
                 preload = scope.query("SELECT * FROM Preload", BoundWhereClauseByLeaType(row, 2), " AND ROP=0");
                 attendance = scope.query("SELECT * FROM AttCoe", lea);
                 // The order must match the placeholders of the where text below: county, year,
                 // period. The district is left out on purpose of the search, which compares all
                 // districts of the county.
                 const std::vector<Value> keys = {KeyValue(row.value("County_ID")), KeyValue(row.value("Fiscal_Year")),
                                                  KeyValue(row.value("Period_ID"))};
                 const std::string where = " WHERE COUNTY_ID = ? AND FISCAL_YEAR = ? AND PERIOD_ID = ?";
                 // The order by district settles ties: the search below stops at the first
                 // district that has the largest ADA.
                 homeless = scope.query("SELECT * FROM HomelessRevenueStep1" + where + " ORDER BY SCHOOL_DISTRICT_ID", keys);
                 // With GROUP BY, a county without districts gives no row at all, while a county
                 // whose RevLtADA values are all Null gives a row with a Null maximum. eachRow
                 // tests for both.
                 homelessMax = scope.query("SELECT max(RevLtADA) AS ADA, COUNTY_ID FROM HomelessRevenueStep1" + where +
                                               " GROUP BY COUNTY_ID",
                                           keys);
                 formO = scope.query("SELECT * FROM CountyRevenueLimitFormO", lea);
                 scics = OpenScicsLines(scope, row);
                 attendanceRow = HasRow(*attendance);
                 formORow = HasRow(*formO);
             },
         .eachRow =
             [&](CalcScope& scope) {
                 Recordset& row = scope.rows();
                 Recordset& param = scope.stateParameters();
                 auto set = [&row](std::string_view column, const Value& v) { row.setValue(column, v); };
                 auto at = [&row](std::string_view column) { return row.value(column); };
                 const Value cola = param.value("CtySpClassCola");
                 bool jail = false;
                 // The flag decides whether the office's own jail ADA, the expense and the jail
                 // amounts count; elsewhere they are 0. With 10 ADA at a rate of 3000 the amount
                 // is 30000, and an expense of 25000 lowers it to 25000. Without a Form O row the
                 // expense is 0, and so is the payment.
                 for (int c : kJailCounties) jail = jail || at("county_id") == Value(c);

                 std::vector<Value> line(kWorksheetLines + 1);
                 // Each call refilters the shared recordset, so the totals are read once into a
                 // vector where the line number is the index and element 0 stays unused.
                 for (int n = 1; n <= kWorksheetLines; ++n) line[static_cast<size_t>(n)] = ScicsLineTotal(*scics, n);

                 set("PYRate", param.value("PYRate"));
                 set("JuvPYBaseRevLtADA", preload->value("JuvPYBaseRevLtADA"));
                 set("JuvCola", cola);
                 set("JuvBaseRevLtADA", RoundHalfUp(at("JuvPYBaseRevLtADA") * at("JuvCola"), 2));
                 for (const auto& c : kAdaColumns) {
                     Value first = kIntegerZero;
                     // Without an attendance row, or for the jail column in another county, the
                     // office's part is 0. The charter lines are still added in the second pass,
                     // so AdainProg can be above 0 outside the jail counties.
                     if (attendanceRow && (!c.jailOnly || jail)) {
                         auto term = [&](const char* column) {
                             const Value v = attendance->value(column);
                             // VocADA and AdainProg take Null as 0; for the other columns a Null
                             // goes into the sum as it is.
                             return c.nullIsZero ? Nz(v, kIntegerZero) : v;
                         };
                         first = term(c.form[0]);
                         for (size_t i = 1; i < c.form.size(); ++i) first = first + term(c.form[i]);
                     }
                     set(c.column, first);
                 }
                 // The second pass starts from the value stored in the row, so it must follow the
                 // first and run once, or the charter lines would be counted twice.
                 for (const auto& c : kAdaColumns) {
                     Value ada = at(c.column);
                     for (int n : c.lines) ada = ada + line[static_cast<size_t>(n)];
                     set(c.column, ada);
                 }
                 set("JuvResult", RoundHalfUp(at("JuvBaseRevLtADA") * at("JuvCourtSchlADA"), 0));

                 // Community school pupils on probation: up to the 1991-92 ADA at the base revenue
                 // limit, the excess at the state average.
                 set("PYBaseRevLtADA12", preload->value("PYBaseRevLtADA12"));
                 set("Cola", cola);
                 set("BaseRevLt", RoundHalfUp(at("PYBaseRevLtADA12") * at("Cola"), 2));
                 set("EstStateAvg", param.value("JuvStateAvg"));
                 set("ActAnnADA", preload->value("ActualAnnual199192ADA"));
                 set("ADADiff", at("EstAnnADA") - at("ActAnnADA"));
                 // Below the 1991-92 ADA there is no excess, and a negative difference would
                 // reduce the funding. With a limit of 5000 and an average of 4000, 120 ADA
                 // against 100 gives 500000 in Result2 and 80000 in Result3. With 80 ADA the
                 // difference of -20 becomes 0 and Result1 alone gives 400000.
                 if (at("ADADiff") < kIntegerZero) set("ADADiff", kIntegerZero);
                 set("Result1", at("EstAnnADA") <= at("ActAnnADA") ? RoundHalfUp(at("EstAnnADA") * at("BaseRevLt"), 0) : kIntegerZero);
                 set("Result2", at("EstAnnADA") > at("ActAnnADA") ? RoundHalfUp(at("ActAnnADA") * at("BaseRevLt"), 0) : kIntegerZero);
                 set("Result3", RoundHalfUp(at("ADADiff") * at("EstStateAvg"), 0));
                 set("SumPrev", at("Result1") + at("Result2") + at("Result3"));
                 set("PYBaseRevLimitADA", preload->value("PYBaseRevLimitADA"));
                 set("Cola2", cola);
                 set("BaseRevLtADA2", RoundHalfUp(at("PYBaseRevLimitADA") * at("Cola2"), 2));
                 set("MultiplyBaserevLt", at("BaseRevLtADA2") * at("CommAnnADA"));
                 set("SumValue", RoundHalfUp(at("JuvResult") + at("SumPrev") + at("MultiplyBaserevLt"), 0));

                 // Homeless pupils at the base revenue limit of the county's district with the most ADA.
                 Value homelessRate = kIntegerZero;
                 // A county without districts or without a known maximum keeps the rate of 0, so
                 // its homeless pupils add nothing to the total.
                 if (HasRow(*homeless) && HasRow(*homelessMax) && !homelessMax->value("ADA").isNull()) {
                     const Value most = homelessMax->value("ADA");
                     // The search for an earlier row leaves the cursor on its match, so each
                     // search starts again from the top. With ADA of 900, 1500 and 1500 in
                     // district order, the second district gives the rate.
                     homeless->moveFirst();
                     while (!homeless->eof() && !(homeless->value("RevLtADA") == most)) homeless->moveNext();
                     homelessRate = homeless->value("BaseRevLt");  // none left is the error
                 }
                 set("BaseRevLimit", homelessRate);
                 set("HomeLessBaseRevLimit", RoundHalfUp(at("RevHomeless") * at("BaseRevLimit"), 0));

                 // Opportunity schools: elementary by classes or by ADA, whichever is more.
                 set("ElemClass", formORow ? formO->value("NumberOfElementaryClass") : kIntegerZero);
                 set("CurrExp", formORow && jail ? formO->value("ActualCurrentExpenseEducatingAdultsCountyJail") : kIntegerZero);
                 set("FundRateperElem", param.value("FundRatePerElem"));
                 set("MultiplyFundRate", at("ElemClass") * at("FundRateperElem"));
                 set("FundRatePerElemADA", param.value("FundRateperElemADA"));
                 set("MultFundRatePerElemADA", at("ElemADA") * at("FundRatePerElemADA"));
                 set("DiffValue", at("MultiplyFundRate") > at("MultFundRatePerElemADA") ? at("MultiplyFundRate")
                                                                                          : at("MultFundRatePerElemADA"));
                 set("FundRateHigh", param.value("FundRateHigh"));
                 set("MUltiplyPrevTwo", at("HighSchlADA") * at("FundRateHigh"));
                 set("OppSchlFund", RoundHalfUp(at("DiffValue") + at("MUltiplyPrevTwo"), 0));
                 set("TotPrevSect", RoundHalfUp(decimalOrZero(at("SumValue")) + decimalOrZero(at("HomeLessBaseRevLimit")) +
                                                    decimalOrZero(at("OppSchlFund")),
                                                0));

                 set("PYBaseRevLtADA3", preload->value("PYBaseRevLtADA3"));
                 set("VocBaseRevLtADA", at("PYBaseRevLtADA3") * cola);
                 set("VocMultiplyres", RoundHalfUp(at("VocADA") * at("VocBaseRevLtADA"), 0));

                 // Adults in the county jail: the rate on their ADA, no more than the actual expense.
                 set("MultADaProgFac", jail ? RoundHalfUp(at("PYRate") * cola, 2) : kIntegerZero);
                 set("RevLtJail", jail ? RoundHalfUp(at("AdainProg") * at("MultADaProgFac"), 0) : kIntegerZero);
                 set("DiffPrevTwo", jail ? RoundHalfUp(at("RevLtJail") < at("CurrExp") ? at("RevLtJail") : at("CurrExp"), 0)
                                         : kIntegerZero);
                 set("AdCtyJail", jail ? at("DiffPrevTwo") : kIntegerZero);
                 set("TotSpSchlClass", RoundHalfUp(decimalOrZero(at("TotPrevSect")) + decimalOrZero(at("VocMultiplyres")) +
                                                       decimalOrZero(at("DiffPrevTwo")),
                                                   0));
             }});
}

}  // namespace corvanta::calc
