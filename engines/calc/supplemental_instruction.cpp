// Supplemental instruction funding of a district or a direct-funded charter school: pupil hours of
// summer, before- and after-school, Saturday and intersession instruction by program, capped from
// the prior-year enrolment, paid at the state's hourly rate (a small district by brackets) and
// prorated by the state's factor of each program.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engines/calc/bound_keys.h"
#include "engines/calc/calc_frame.h"
#include "engines/calc/revenue_limit_calculations.h"
#include "engines/calc/shared_routines.h"
#include "engines/interface/convert.h"
#include "engines/interface/vb_error.h"

namespace corvanta::calc {

namespace {

// The totals start from this, so a total to which no form adds anything is a Decimal zero and not
// an Empty value.
const Value kDecimalZero{Decimal()};

// The running totals of pupil hours, by the names under which the charter forms answer them.
constexpr std::array<std::string_view, 7> kTotals = {"NumPupHrs",    "NumPupHrsC",   "NumPupHrsD",   "NumPupHrsE1",
                                                     "NumPupHrsE2",  "LowStarPupil", "RemedialHours"};

// One charter form: its table and the sum that answers each total ("" where the form has none).
struct CharterForm {
    // Goes into the SQL text as it stands, because a table name cannot be a query parameter. It
    // must stay a constant of this file and not come from data.
    std::string_view table;
    // Paired with kTotals by position, so an entry in the wrong place would be counted under
    // another total without any error.
    std::array<std::string_view, 7> sums;
};
// The four forms hold the same kinds of hours under different column names. ATT_CS_BG_U and
// AttCsBgCoe have no sum for NumPupHrsC and contribute 0 to it. The columns are not qualified by
// table, so a name that also existed in QEL_LEAS would be ambiguous in the joined query.
const CharterForm kCharterForms[] = {
    {"ATT_CS_BG_U",
     {"ELEM_SUMMERSCHL_GRADEK12_CORE + HIGH_SUMMERSCHL_GRADEK12_CORE", "", "ELEM_SUMMERSCHL_7TO8_INT_PGM",
      "ELEM_SUMMERSCHL_RET_7TO9 + HIGH_SUMMERSCHL_RET_7TO9", "ELEM_SUMMERSCHL_RET_2TO6", "ELEM_SUMMERSCHL_STAR_2TO6",
      "ELEM_SUMMERSCHL_GRADE7TO12 + HIGH_SUMMERSCHL_GRADE7TO12"}},
    {"SciCs",
     {"GradesKto12CoreInstructionElementary + GradesKto12CoreInstructionHigh", "GradesK4IntensiveReadingElementary",
      "ELEM_SUMMERSCHL_7TO8_INT_PGM", "ELEM_SUMMERSCHL_RET_7TO9 + HIGH_SUMMERSCHL_RET_7TO9", "ELEM_SUMMERSCHL_RET_2TO6",
      "ELEM_SUMMERSCHL_STAR_2TO6", "Grades712RemedialInstructionElementary + Grades712RemedialInstructionHigh"}},
    {"AttCsBgCoe",
     {"GradesK12CoreInstructionElementary + GradesK12CoreInstructionHigh", "",
      "Grades7to8IntensiveAlgebraInstructionAcademiesProgramElementary",
      "Grades7to9PupilsRetainedElementary + Grades7to9PupilsRetainedHigh", "ELEM_SUMMERSCHL_RET_2TO6",
      "ELEM_SUMMERSCHL_STAR_2TO6", "Grades7to12RemedialInstructionElementary + Grades7to12RemedialInstructionHigh"}},
    {"ATT_CS_RL",
     {"ELEM_SUMMERSCHL_GRADEK12_CORE + HIGH_SUMMERSCHL_GRADEK12_CORE", "ELEM_SUMMERSCHL_INT_K4",
      "ELEM_SUMMERSCHL_7TO8_INT_PGM", "ELEM_SUMMERSCHL_RET_7TO9 + HIGH_SUMMERSCHL_RET_7TO9", "ELEM_SUMMERSCHL_RET_2TO6",
      "ELEM_SUMMERSCHL_STAR_2TO6", "ELEM_SUMMERSCHL_GRADE7TO12 + HIGH_SUMMERSCHL_GRADE7TO12"}},
};

// A district's own hours on its attendance form, by total; the remedial lines count a Null as 0.
struct OwnHours {
    // Must equal the kTotals entry at the same position, because the charter totals are added by
    // index and the result is stored under this name.
    std::string_view total;
    std::vector<std::string_view> columns;
    bool nullAsZero = false;
};
// Read with the index of kTotals, so it needs the same seven entries in the same order; a shorter
// list would be read past its end.
const OwnHours kOwnHours[] = {
    {"NumPupHrs", {"ELEM_SUMMERSCHL_GRADEK12_CORE", "HIGH_SUMMERSCHL_GRADEK12_CORE"}},
    {"NumPupHrsC", {"ELEM_SUMMERSCHL_INT_K4", "HIGH_SUMMERSCHL_INT_K4"}},
    {"NumPupHrsD", {"ELEM_SUMMERSCHL_GRADE7TO8_INT", "HIGH_SUMMERSCHL_GRADE7TO8_INT"}},
    {"NumPupHrsE1", {"ELEM_SUMMERSCHL_RISK_7TO9", "HIGH_SUMMERSCHL_RISK_7TO9"}},
    {"NumPupHrsE2", {"ELEM_SUMMERSCHL_RISK_2TO6", "HIGH_SUMMERSCHL_RISK_2TO6"}},
    {"LowStarPupil", {"ELEM_SUMMERSCHL_STAR_2TO6"}},
    {"RemedialHours", {"ELEM_SUMMERSCHL_GRADE7TO12", "HIGH_SUMMERSCHL_GRADE7TO12"}, true},
};

// Copied from the state parameters to columns of the same name in the row. The later steps read
// the factors from the row, so this copy has to come first.
constexpr std::string_view kFactors[] = {
    "SuppInsFactor1",          "SuppInsFactor1a",         "SuppInsFactor1b",         "SuppInsFactor1c",
    "SuppInsFactor2",          "SuppInsFactor3",          "SuppInsFactor4",          "SuppInsFactor4a",
    "SuppInsFactor5",          "SuppInsFactor6",          "SuppInsFactor7",          "SuppInsFactor8",
    "SuppInsFactor6Intensive", "SuppInsFactor7Intensive", "SuppInsFactor8Intensive", "SuppInsFactor6Reading",
    "SuppInsFactor7Reading",   "SuppInsFactor8Reading",   "SuppInsFactor8a"};

// The small-district brackets of one program: its funded hours, the columns of its three bracket
// amounts and the factors of its lowest bracket's rate, its middle bracket's upper bound and amount.
struct Brackets {
    // Holds column names, not values; payBrackets looks the values up in the current row. The
    // upper bound of the lowest bracket is not listed here because it is SuppInsFactor8a for every
    // program.
    std::string_view hours;
    std::array<std::string_view, 3> amounts;
    std::string_view lowestRate, middleUpper, middleAmount;
    bool hoursAsDecimal;  // core hours are converted to Decimal before they are paid
};

// Sets the cap on hours, with SuppInsFactor3 as a floor under the figure computed from enrolment.
// An enrolment of 10,000 with factors of 0.05 and 120 gives a cap of 60,000, and a floor of 2,400
// then changes nothing; an enrolment of 100 gives 600 and is raised to 2,400. In core instruction
// the floor is for districts only, while the reading and algebra steps give it to charters too.
Value suppInsLarger(const Value& a, const Value& b) { return a > b ? a : b; }
// Gives the funded hours: the reported hours up to the cap. A cap of 2,400 against 1,900 reported
// hours funds 1,900. The cap on hours of pupils at risk or with a low score in step 7 has no
// floor, so an enrolment of zero there caps the hours at 0.
Value smaller(const Value& a, const Value& b) { return a < b ? a : b; }

}  // namespace

// The first step sums the charter hours and opens the enrolment and attendance rows; the row step
// then fills the worksheet. The three locals below carry the results from one to the other and are
// loaded once, from the current row, so all rows of a call must share the same school, district,
// period and year. Nearly every step stores its figures in the row and later steps read them back,
// which makes their order binding.
int16_t CalcSupplementalInstruction(Recordset& rows, Params*) {
    std::unique_ptr<Recordset> preload, attendance;
    std::array<Value, kTotals.size()> totals;
    return RunCalculation(
        rows,
        {.before =
             [&](CalcScope& scope) {
                 Recordset& first = scope.rows();
                 const Value school = first.value("School_ID");
                 // School id 0 marks the district's own row, and a positive id a charter school.
                 const bool district = school == kIntegerZero;
                 scope.stateParameters();
                 preload = QueryWhere(scope, "SELECT * FROM Preload",
                                      BindKey(first, school > kIntegerZero ? KeyOf::School4 : KeyOf::District3));
                 // Another school id is neither a district nor a charter: no sum can be read.
                 if (!district && !(school > kIntegerZero)) throwInvalidUseOfNull();
                 // Must come before the loop, which only adds to the totals.
                 totals.fill(kDecimalZero);
                 // The hours of one LEA may be spread over several forms, so the sums of all four
                 // are added up.
                 for (const CharterForm& form : kCharterForms) {
                     const std::string t(form.table);
                     std::string sql = "SELECT ";
                     // Every form answers all seven names, with a literal 0 where it has no sum,
                     // so the reading code below needs no special case per form.
                     for (size_t i = 0; i < kTotals.size(); ++i)
                         sql += std::string(i ? ", " : "") +
                                (form.sums[i].empty() ? "0" : "SUM(" + std::string(form.sums[i]) + ")") + " AS " +
                                std::string(kTotals[i]);
                     // The join supplies the charter's LEA type and funding type. It needs the
                     // fiscal year as well as the ids: a school listed in the directory for three
                     // years would otherwise match three times and have its hours counted
                     // threefold.
                     sql += " FROM " + t + " INNER JOIN QEL_LEAS ON " + t + ".SCHOOL_ID = QEL_LEAS.SCHOOL_ID AND " + t +
                            ".SCHOOL_DISTRICT_ID = QEL_LEAS.SCHOOL_DISTRICT_ID AND " + t +
                            ".COUNTY_ID = QEL_LEAS.COUNTY_ID AND " + t + ".FISCAL_YEAR = QEL_LEAS.FISCAL_YEAR WHERE " + t +
                            ".FISCAL_YEAR = ? AND " + t + ".PERIOD_ID = ? AND " + t + ".COUNTY_ID = ? AND " + t +
                            ".SCHOOL_DISTRICT_ID = ? AND QEL_LEAS.lea_type = 4";
                     // The values must stand in the order of the question marks: year, period,
                     // county, district, and for a charter the school last.
                     std::vector<Value> params{KeyValue(first.value("Fiscal_Year")), KeyValue(first.value("Period_ID")),
                                               KeyValue(first.value("County_ID")),
                                               KeyValue(first.value("School_District_ID"))};
                     // A district counts its charters that are not direct-funded; a direct-funded
                     // charter counts its own rows.
                     if (district) {
                         sql += " AND QEL_LEAS.CharterFundingType <> 'D'";
                     } else {
                         // This adds a fifth question mark, so it belongs together with the
                         // push_back below.
                         sql += " AND " + t + ".SCHOOL_ID = ? AND QEL_LEAS.CharterFundingType = 'D'";
                         params.push_back(KeyValue(school));
                     }
                     auto sums = scope.query(sql, params);
                     // A SUM without grouping returns one row even when nothing matches, and that
                     // row holds Null. NumPupHrs is the column to test because every form has a
                     // real sum for it; a column filled with the literal 0 would not show the
                     // difference. A form without rows is skipped and leaves the totals as they
                     // were.
                     if (sums->value("NumPupHrs").isNull()) continue;
                     for (size_t i = 0; i < kTotals.size(); ++i) totals[i] = totals[i] + sums->value(kTotals[i]);
                 }
                 // Stays unset for a charter, whose hours come from the totals alone.
                 if (district) attendance = QueryWhere(scope, "SELECT * FROM ATT_SD", BindKey(first, KeyOf::Full));
             },
         .eachRow =
             [&](CalcScope& scope) {
                 Recordset& row = scope.rows();
                 Recordset& param = scope.stateParameters();
                 // Writes go straight to the row and `at` reads them back, so a column has to be
                 // set before a later line uses it.
                 auto set = [&row](std::string_view column, const Value& v) { row.setValue(column, v); };
                 auto at = [&row](std::string_view column) { return row.value(column); };
                 // Rounds to a whole number, for hours and amounts alike. Amounts are rounded
                 // before they are prorated and again afterwards, and this order shows in the
                 // result: 2.5 becomes 3, half of it is 1.5 and gives 2, whereas half of 2.5
                 // rounded once would give 1.
                 auto whole = [](const Value& v) { return RoundHalfUp(v, 0); };
                 // A Null enrolment counts as 0, so the computed cap is 0 and only the floor,
                 // where there is one, leaves hours to fund.
                 auto enrolment = [&](std::string_view column) { return Nz(preload->value(column), kIntegerZero); };
                 const bool district = row.value("School_ID") == kIntegerZero;

                 // Step 1: the year's factors.
                 for (std::string_view f : kFactors) set(f, param.value(f));

                 // Step 2: the cap of core hours.
                 set("PYORBENK12C", enrolment("PYORBENK12"));
                 set("MaxFundHrs", whole(Value(CDec(at("PYORBENK12C"))) * Value(CDec(at("SuppInsFactor1"))) *
                                         Value(CDec(at("SuppInsFactor2")))));
                 set("ActualHourCORE", district ? suppInsLarger(at("MaxFundHrs"), at("SuppInsFactor3")) : at("MaxFundHrs"));

                 // Step 3: the hours, the district's own with its charters', a charter's its own.
                 for (size_t i = 0; i < kTotals.size(); ++i) {
                     const OwnHours& own = kOwnHours[i];
                     Value hours;
                     if (!district) {
                         hours = totals[i];
                     } else if (!attendance || !HasRow(*attendance)) {
                         // Without an attendance row the district is still paid for its charters'
                         // hours.
                         hours = kDecimalZero + totals[i];
                     } else {
                         for (std::string_view c : own.columns) {
                             const Value v = own.nullAsZero ? NullToZero((*attendance)[c]) : attendance->value(c);
                             // The first column is taken as it is and the others are added to it;
                             // an Empty value marks that nothing has been taken yet.
                             hours = hours.isEmpty() ? v : hours + v;
                         }
                         // A district with 4,000 elementary, 2,500 high-school and 300 charter
                         // hours gets 6,800.
                         hours = hours + totals[i];
                     }
                     set(own.total, hours);
                     // Kept in a column of its own, which the sum for NumPupHrsE3 after the loop
                     // reads together with LowStarPupil.
                     if (own.total == "NumPupHrsE2") set("RiskofReten", at("NumPupHrsE2"));
                 }
                 set("NumPupHrsE3", at("RiskofReten") + at("LowStarPupil"));

                 // A small district's program is paid by brackets of its funded hours: the lowest
                 // at its own rate, the middle a fixed amount, above it at the state's hourly rate.
                 auto payBrackets = [&](const Brackets& b, bool small) {
                     // The conversion affects only the hours that are multiplied by a rate; the
                     // bracket is chosen from the stored hours.
                     const Value hours = b.hoursAsDecimal ? Value(CDec(at(b.hours))) : at(b.hours);
                     auto in = [&](int bracket) {
                         // When the program is not a small district's, no bracket applies and all
                         // three amounts are set to 0, so nothing from an earlier run stays in the
                         // row.
                         if (!small) return false;
                         const Value h = at(b.hours);
                         // Upper bounds belong to the lower bracket. With SuppInsFactor8a at 500
                         // and a middle bound of 2,000, 500 hours fall in the lowest bracket, 501
                         // and 2,000 in the middle one, and 2,001 in the top one. As long as the
                         // bounds rise, exactly one bracket applies.
                         if (bracket == 0) return h <= at("SuppInsFactor8a");
                         if (bracket == 1) return at("SuppInsFactor8a") < h && h <= at(b.middleUpper);
                         return h > at(b.middleUpper);
                     };
                     set(b.amounts[0], in(0) ? whole(hours * at(b.lowestRate)) : kIntegerZero);
                     set(b.amounts[1], in(1) ? at(b.middleAmount) : kIntegerZero);
                     set(b.amounts[2], in(2) ? whole(hours * at("SuppInsFactor5")) : kIntegerZero);
                 };
                 // The last bracket amount above 0 replaces `start`.
                 auto lastPaid = [&](Value start, std::initializer_list<std::string_view> columns) {
                     // The brackets exclude each other, so at most one of their amounts is above 0
                     // and the order of the columns does not decide the result. If none is,
                     // `start` is returned.
                     for (std::string_view c : columns)
                         if (at(c) > kIntegerZero) start = at(c);
                     return start;
                 };

                 // Step 4: core instruction.
                 {
                     // An enrolment equal to SuppInsFactor4 is not small, and a charter is not
                     // small whatever its enrolment. A small district gets 0 in TotCoreFund and is
                     // paid through the brackets instead.
                     const bool small = district && at("PYORBENK12C") < at("SuppInsFactor4");
                     set("FundHrs", smaller(at("ActualHourCORE"), at("NumPupHrs")));
                     set("TotCoreFund", small ? kIntegerZero : whole(at("FundHrs") * at("SuppInsFactor5")));
                     // With 1,500 funded hours and an hourly rate of 4, a larger district earns
                     // 6,000 in TotCoreFund. A small one whose middle bracket runs to 2,000 hours
                     // earns the fixed SuppInsFactor7 for the same hours, provided they exceed
                     // SuppInsFactor8a.
                     payBrackets({"FundHrs", {"TotCoreFundAdj1", "TotCoreFundAdj2", "TotCoreFundAdj3"}, "SuppInsFactor6",
                                  "SuppInsFactor7", "SuppInsFactor8", true},
                                 small);
                     // BAdj is the amount before proration. Unlike in the reading step, a small
                     // district's bracket amount is prorated here too.
                     if (!district)
                         set("BAdj", at("TotCoreFund"));
                     else if (!small)
                         set("BAdj", whole(at("TotCoreFund")));
                     else
                         set("BAdj", lastPaid(kIntegerZero, {"TotCoreFundAdj1", "TotCoreFundAdj2", "TotCoreFundAdj3"}));
                     set("StateProrationFactor", param.value("CoreSuppInsStateProrationFactor"));
                     // A charter's core funding keeps its fraction.
                     const Value prorated = at("BAdj") * at("StateProrationFactor");
                     set("TotCoreFundAdj", district ? whole(prorated) : prorated);
                 }

                 // Step 5: elementary intensive reading; a small district's bracket amount is not prorated.
                 {
                     set("PYORBENK12E", enrolment("PYORBENK12L"));
                     set("PYORBENK4", enrolment("PYORBENK4"));
                     // Smallness is judged by the enrolment from PYORBENK12L, whereas the cap
                     // below builds on PYORBENK4; the two must not be exchanged.
                     const bool small = district && at("PYORBENK12E") < at("SuppInsFactor4");
                     set("MaxFundHrsC", whole(at("PYORBENK4") * at("SuppInsFactor1a") * at("SuppInsFactor2")));
                     set("ActualHourIntensiveReading", suppInsLarger(at("MaxFundHrsC"), at("SuppInsFactor3")));
                     set("FundHrsC", smaller(at("ActualHourIntensiveReading"), at("NumPupHrsC")));
                     set("TotCoreFundC", small ? kIntegerZero : whole(at("FundHrsC") * at("SuppInsFactor5")));
                     // The lowest bracket's column has no number here, so C, C1 and C2 correspond
                     // to the numbers 1, 2 and 3 of the core step.
                     payBrackets({"FundHrsC", {"TotCoreFundAdjC", "TotCoreFundAdjC1", "TotCoreFundAdjC2"},
                                  "SuppInsFactor6Reading", "SuppInsFactor7Reading", "SuppInsFactor8Reading", false},
                                 small);
                     set("BAdjC3", district ? lastPaid(kIntegerZero, {"TotCoreFundC", "TotCoreFundAdjC", "TotCoreFundAdjC1",
                                                               "TotCoreFundAdjC2"})
                                            : at("TotCoreFundC"));
                     set("StateProrationFactorC3", param.value("ElemIntensiveSuppInsStateProrationFactor"));
                     // True only when a bracket paid. The next statement then leaves the amount
                     // whole: with a factor of 0.9, a bracket amount of 3,000 stays 3,000, while
                     // 3,000 earned at the hourly rate becomes 2,700.
                     const bool bracketPaid = at("TotCoreFundAdjC2") > kIntegerZero || at("TotCoreFundAdjC1") > kIntegerZero ||
                                              at("TotCoreFundAdjC") > kIntegerZero;
                     set("TotCoreFundAdjC3", bracketPaid && at("TotCoreFundC") == kIntegerZero
                                                 ? whole(at("BAdjC3"))
                                                 : whole(at("BAdjC3") * at("StateProrationFactorC3")));
                 }

                 // Step 6: intensive algebra instruction academies.
                 {
                     set("PYORBEN78", enrolment("PYORBEN78"));
                     // This program has a limit of its own for small districts, SuppInsFactor4a,
                     // compared with PYORBEN78, the same enrolment that sets its cap.
                     const bool small = district && at("PYORBEN78") < at("SuppInsFactor4a");
                     set("MaxFundHrsD", whole(at("PYORBEN78") * at("SuppInsFactor1b") * at("SuppInsFactor2")));
                     set("ActualHourIntensiveAlgebra", suppInsLarger(at("MaxFundHrsD"), at("SuppInsFactor3")));
                     set("FundHrsD", smaller(at("ActualHourIntensiveAlgebra"), at("NumPupHrsD")));
                     set("TotCoreFundD", small ? kIntegerZero : whole(at("FundHrsD") * at("SuppInsFactor5")));
                     // These bracket amounts go through proration like the hourly ones: 3,000 at a
                     // factor of 0.9 gives 2,700.
                     payBrackets({"FundHrsD", {"TotCoreFundAdjD1", "TotCoreFundAdjD2", "TotCoreFundAdjD3"},
                                  "SuppInsFactor6Intensive", "SuppInsFactor7Intensive", "SuppInsFactor8Intensive", false},
                                 small);
                     set("BAdjD", small ? lastPaid(kIntegerZero, {"TotCoreFundAdjD1", "TotCoreFundAdjD2", "TotCoreFundAdjD3"})
                                        : at("TotCoreFundD"));
                     set("StateProrationFactorD", param.value("IntensiveAlgebraStateProrationFactor"));
                     set("TotCoreFundAdjD", whole(at("BAdjD") * at("StateProrationFactorD")));
                 }

                 // Step 7: retained pupils (no cap), pupils at risk and with a low score (capped).
                 set("TotRetnFund", whole(at("NumPupHrsE1") * at("SuppInsFactor5")));
                 set("StateProrationFactorTotE1", param.value("PupilPromoStateProrationFactor"));
                 set("StateProrationFactorTotE", param.value("PupilPromoStateProrationFactor1"));
                 set("AdjTotRetnFund", whole(at("TotRetnFund") * at("StateProrationFactorTotE1")));
                 set("TotRisk", whole(at("NumPupHrsE2") * at("SuppInsFactor5")));
                 set("PYORBEN26", NullToZero((*preload)["PYORBEN26"]));
                 set("MaxFundHrsE", whole(at("PYORBEN26") * at("SuppInsFactor1c") * at("SuppInsFactor2")));
                 set("FundHrsE", smaller(at("MaxFundHrsE"), at("NumPupHrsE3")));
                 set("TotStarFund", whole(at("FundHrsE") * at("SuppInsFactor5")));
                 set("BAdjTotE", whole(at("TotStarFund") * at("StateProrationFactorTotE")));
                 set("TotE", whole(at("BAdjTotE") + at("AdjTotRetnFund")));

                 // Step 8: remedial instruction (no cap).
                 set("BAdjRem", whole(at("RemedialHours") * at("SuppInsFactor5")));
                 set("StateProrationFactorRem", param.value("RemedialSuppInsStateProrationFactor"));
                 set("TotalRemedialFund", whole(at("BAdjRem") * at("StateProrationFactorRem")));

                 // Step 9: the total, remedial funding aside.
                 set("TotSupp", at("TotCoreFundAdj") + at("TotCoreFundAdjC3") + at("TotCoreFundAdjD") + at("TotE"));
             }});
}

}  // namespace corvanta::calc
