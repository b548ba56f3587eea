// The supplemental instruction funding of a county office: the hours of the office and of its
// county-program and county-office block-grant charters that are not direct-funded, capped by the
// fundable hours and priced at the state's hourly rates (a small-county scale below the enrollment
// threshold), for the core, LaCourt, intensive-reading and remedial lines, prorated by the state.
#include <memory>
#include <string>

#include "engines/calc/bound_keys.h"
#include "engines/calc/calc_frame.h"
#include "engines/calc/calculations.h"
#include "engines/calc/shared_routines.h"
#include "engines/interface/convert.h"
#include "engines/interface/vb_error.h"

namespace corvanta::calc {

namespace {

// The fewest fundable hours of the core and LaCourt lines.
const Value kMinimumFundableHours(int16_t(1500));
// The share of the enrollment that the intensive-reading bound is tested against.
const Value kIntensiveReadingShare = Value(CDec(Value(0.1)));

// These parameters are copied to row columns of the same name, and the formulas read them from the
// row. A factor used there must therefore be listed here.
const char* const kFactors[] = {"SuppInsFactor1", "SuppInsFactor1a", "SuppInsFactor2", "SuppInsFactor3",
                                "SuppInsFactor4", "SuppInsFactor5", "SuppInsFactor6", "SuppInsFactor7",
                                "SuppInsFactor8", "SuppInsFactor8a"};

// The charters' hours: core and remedial columns of each charter form, with the directory row.
struct CharterHours {
    // Qualifies the join and filter columns. The four hour columns are written without it, so
    // their names must not also occur in QEL_LEAS, or the query would be ambiguous.
    const char* table;
    // The elementary and high columns are added within a charter's row before the SUM. A Null in
    // either one makes that row's sum Null, and SUM passes over it.
    const char* coreElem;
    const char* coreHigh;
    const char* remedialElem;
    const char* remedialHigh;
};
// Each form is queried on its own and the results are added, so the order of the entries does not
// matter.
const CharterHours kCharterHours[] = {
    {"SciCs", "GradesKto12CoreInstructionElementary", "GradesKto12CoreInstructionHigh",
     "Grades712RemedialInstructionElementary", "Grades712RemedialInstructionHigh"},
    {"AttCsBgCoe", "GradesK12CoreInstructionElementary", "GradesK12CoreInstructionHigh",
     "Grades7to12RemedialInstructionElementary", "Grades7to12RemedialInstructionHigh"},
};

// Builds one aggregate query per form. Table and column names come from the constants above, while
// the keys are bound in the order year, period, county, district. Having no GROUP BY, it answers
// one row even when no charter matches, with both sums Null.
std::string charterHoursQuery(const CharterHours& c) {
    const std::string t = c.table;
    // The directory is joined by school, district, county and year, while the period restricts the
    // form alone. The test against 'D' also drops charters whose funding type is Null, since that
    // comparison is not true in SQL.
    return "SELECT SUM(" + std::string(c.coreElem) + " + " + c.coreHigh + ") AS NumPupHrs, SUM(" + c.remedialElem +
           " + " + c.remedialHigh + ") AS RemedialHours FROM " + t + " INNER JOIN QEL_LEAS ON " + t +
           ".SCHOOL_ID = QEL_LEAS.SCHOOL_ID AND " + t + ".SCHOOL_DISTRICT_ID = QEL_LEAS.SCHOOL_DISTRICT_ID AND " + t +
           ".COUNTY_ID = QEL_LEAS.COUNTY_ID AND " + t + ".FISCAL_YEAR = QEL_LEAS.FISCAL_YEAR WHERE " + t +
           ".FISCAL_YEAR = ? AND " + t + ".PERIOD_ID = ? AND " + t + ".COUNTY_ID = ? AND " + t +
           ".SCHOOL_DISTRICT_ID = ? AND QEL_LEAS.LEA_TYPE = 4 AND QEL_LEAS.CharterFundingType <> 'D'";
}

// A value in decimal arithmetic; a missing value stays missing.
Value decimal(const Value& v) { return v.isNull() ? v : Value(CDec(v)); }

// The pay scale of a line: switch count S, funded hours H.
struct Scale {
    // f4 is the threshold for the switch count, f5 the regular hourly rate and f6 the small-county
    // rate. f8a and f7 are the lower and upper hour bounds, and f8 is the flat amount between
    // them. Say f4 is 500, f5 5, f6 20, f8a 100, f7 400 and f8 2000. Below the threshold, 80 hours
    // pay 1600, 250 hours pay 2000 and 450 hours pay 2250.
    Value f4, f5, f6, f7, f8, f8a;
    // Pays at or above the threshold, where the three adjustments are 0. The flag converts both
    // operands to decimal before multiplying; the intensive-reading line asks for it.
    Value regular(const Value& s, const Value& h, bool inDecimal = false) const {
        if (!(s >= f4)) return kIntegerZero;
        return RoundHalfUp(inDecimal ? decimal(h) * decimal(f5) : h * f5, 0);
    }
    // Small count and few hours: the hours at the small-county rate, with the lower bound itself
    // included.
    Value adjustment1(const Value& s, const Value& h) const {
        return s < f4 && h <= f8a ? RoundHalfUp(h * f6, 0) : kIntegerZero;
    }
    // Between the bounds the amount is flat and does not depend on the hours. The lower bound
    // belongs to the first adjustment and the upper one to this, so no hour count falls into both.
    Value adjustment2(const Value& s, const Value& h) const { return s < f4 && f8a < h && h <= f7 ? f8 : kIntegerZero; }
    // Above the upper bound a small county is paid the regular rate on all its hours, not just on
    // those beyond the bound.
    Value adjustment3(const Value& s, const Value& h) const {
        return s < f4 && h > f7 ? RoundHalfUp(h * f5, 0) : kIntegerZero;
    }
};

// The core and LaCourt lines: the regular amount at or above the threshold, else the last of the
// three adjustments that is positive.
Value lastPositive(const Scale& scale, const Value& s, const Value& regular, const Value (&adjustments)[3]) {
    // At or above the threshold the regular amount is returned even when it is 0.
    if (s >= scale.f4) return regular;
    Value chosen = kIntegerZero;
    // A later positive amount replaces an earlier one. As long as f8a is not above f7 the hour
    // ranges are disjoint, so at most one amount is positive and the choice is clear. With no
    // positive amount the result stays 0.
    for (const Value& a : adjustments)
        if (a > kIntegerZero) chosen = a;
    return chosen;
}

// The intensive-reading line: the largest amount, ties to the earlier.
Value largest(const Value& regular, const Value& a1, const Value& a2, const Value& a3) {
    // The threshold is not tested here; the choice relies on the scale having set the amounts that
    // do not apply to 0. Amounts of 0, 1600, 0 and 0 give the 1600 of the first adjustment.
    if (regular >= a1 && regular >= a2 && regular >= a3) return regular;
    // Reaching this point means some adjustment exceeds the regular amount, so comparing the
    // adjustments with one another is enough.
    if (a1 >= a2 && a1 >= a3) return a1;
    if (a2 >= a3) return a2;
    return a3;
}

}  // namespace

// The before step loads the sources and adds up the charter hours. For each row the hours are then
// gathered, capped, priced and prorated, with every intermediate result stored in the row and read
// back, so the assignments must keep their order. TotSupp adds the core, intensive-reading and
// remedial amounts; the LaCourt amount stays in its own column.
int16_t CalcCountySupplementalInstruction(Recordset& rows, Params*) {
    std::unique_ptr<Recordset> preload, attendance, formO;
    // Summed once in the before step and then added to the office's own hours in each row, so
    // eachRow must not change them.
    Value charterCore, charterRemedial;
    bool attendanceRow = false;
    return RunCalculation(
        rows,
        {.before =
             [&](CalcScope& scope) {
                 const Recordset& row = scope.rows();
                 const BoundSql lea = BoundWhereClause(row);
                 scope.stateParameters();
                 // eachRow reads this recordset without testing for a row, so the Preload row must
                 // exist. The attendance and Form O rows may be absent.
                 preload = scope.query("SELECT * FROM Preload", BoundWhereClauseByLeaType(row, 2), " AND ROP=0");
                 attendance = scope.query("SELECT * FROM AttCoe", lea);
                 formO = scope.query("SELECT * FROM CountyRevenueLimitFormO", lea);
                 // The charters reported under the office are those of a county office's own row.
                 if (!(row.value("School_ID") == Value(0))) throwInvalidProcedureCall();
                 // The order must match the four placeholders of charterHoursQuery.
                 const std::vector<Value> keys = {KeyValue(row.value("Fiscal_Year")), KeyValue(row.value("Period_ID")),
                                                  KeyValue(row.value("County_ID")),
                                                  KeyValue(row.value("School_District_ID"))};
                 // Starting from a decimal 0 gives a county without such charters a real 0, which
                 // the row then uses as its charter hours.
                 charterCore = Value(Decimal{});
                 charterRemedial = Value(Decimal{});
                 for (const auto& c : kCharterHours) {
                     auto sums = scope.query(charterHoursQuery(c), keys);
                     // A form without matching charters answers one row of Null sums, so testing
                     // for a row is not enough. Skipping it keeps the totals gathered so far.
                     if (HasRow(*sums) && !sums->value("NumPupHrs").isNull()) {
                         charterCore = charterCore + sums->value("NumPupHrs");
                         charterRemedial = charterRemedial + sums->value("RemedialHours");
                     }
                 }
                 attendanceRow = HasRow(*attendance);
             },
         .eachRow =
             [&](CalcScope& scope) {
                 Recordset& row = scope.rows();
                 Recordset& param = scope.stateParameters();
                 auto set = [&row](std::string_view column, const Value& v) { row.setValue(column, v); };
                 auto at = [&row](std::string_view column) { return row.value(column); };
                 auto form = [&](const char* column) { return attendance->value(column); };
                 auto lesser = [](const Value& a, const Value& b) { return a < b ? a : b; };

                 // Comes first because the hour limits and the pay scale below read the factors
                 // from the row.
                 for (const char* f : kFactors) set(f, param.value(f));
                 // Without a Form O row both counts are 0. For a positive threshold this puts the
                 // core and LaCourt lines on the small-county scale, and the LaCourt limit falls
                 // to its minimum.
                 const bool formORow = HasRow(*formO);
                 set("PYORBENK1", formORow ? formO->value("ORBENCOE") : kIntegerZero);
                 set("PYORBENKLaCourt", formORow ? formO->value("LAORBENCOE") : kIntegerZero);
                 set("PYORBENK2", preload->value("PYORBENK122"));
                 set("PYORBENK4", preload->value("PYORBENK4"));
                 set("NumPupHrs", attendanceRow ? charterCore + form("GradesKto12CoreInstructionElementary") +
                                                      form("GradesKto12CoreInstructionHigh")
                                                : charterCore);
                 set("NumPupHrsLaCourt", attendanceRow ? form("Grades7to12CoreInstructionElementaryLaCourt") +
                                                             form("Grades7to12CoreInstructionHighLaCourt")
                                                       : kIntegerZero);
                 set("NumPupHrsC", attendanceRow ? form("GradesK4ElemIntensiveElementary") +
                                                       form("GradesK4ElemIntensiveHigh")
                                                 : kIntegerZero);
                 set("NumPupHrsE1", attendanceRow ? charterRemedial + form("Grades712RemedialInstructionElementary") +
                                                        form("Grades712RemedialInstructionHigh")
                                                  : charterRemedial);
                 // Computes a line's hour limit from an enrollment count and two factors, in
                 // decimal, and stores it in the named column. The count and the factors must
                 // already be in the row.
                 auto maxHours = [&](const char* column, const char* count) {
                     set(column, RoundHalfUp(decimal(at(count)) * decimal(at("SuppInsFactor1a")) *
                                                 decimal(at("SuppInsFactor2")),
                                             0));
                     // The minimum is applied after rounding. If the factors were 0.1 and 120, a
                     // count of 1000 would allow 12000 hours, while a count of 100 would give 1200
                     // and be raised to 1500.
                     if (at(column) < kMinimumFundableHours) set(column, kMinimumFundableHours);
                 };
                 // The core limit uses PYORBENK4, but the core pay scale is switched by PYORBENK1,
                 // so the two can point to different county sizes.
                 maxHours("MaxFundHrs", "PYORBENK4");
                 maxHours("MaxFundHrsLaCourt", "PYORBENKLaCourt");
                 set("FundHrs", lesser(at("MaxFundHrs"), at("NumPupHrs")));
                 set("FundHrsLaCourt", lesser(at("MaxFundHrsLaCourt"), at("NumPupHrsLaCourt")));

                 // The values are matched to the fields of Scale by position, so their order must
                 // follow the declaration. One scale serves three lines, each passing its own
                 // switch count and funded hours. Amounts are rounded before proration: 1000 hours
                 // at 4.25 give 4250, and a state factor of 0.9 makes that 3825.
                 const Scale scale{at("SuppInsFactor4"), at("SuppInsFactor5"), at("SuppInsFactor6"),
                                   at("SuppInsFactor7"), at("SuppInsFactor8"), at("SuppInsFactor8a")};
                 // Caps the intensive-reading hours together with the core limit. With a core
                 // limit of 12000, a factor of 9000 and 10000 reported hours, 9000 are funded;
                 // with a core limit of 1500, just 1500 are.
                 const Value f3 = at("SuppInsFactor3");
                 set("TotCoreFund", scale.regular(at("PYORBENK1"), at("FundHrs")));
                 set("TotCoreFundLaCourt", scale.regular(at("PYORBENKLaCourt"), at("FundHrsLaCourt")));
                 set("ActualHourIntensiveReading", lesser(at("MaxFundHrs"), f3));
                 set("TotCoreFundAdj1", scale.adjustment1(at("PYORBENK1"), at("FundHrs")));
                 set("TotCoreFundAdj1LaCourt", scale.adjustment1(at("PYORBENKLaCourt"), at("FundHrsLaCourt")));
                 set("ActualHourCORE", at("MaxFundHrs") < f3 ? f3 : at("MaxFundHrs"));
                 set("ActualHourCORELaCourt", at("MaxFundHrsLaCourt") < f3 ? f3 : at("MaxFundHrsLaCourt"));
                 set("TotCoreFundAdj2", scale.adjustment2(at("PYORBENK1"), at("FundHrs")));
                 set("TotCoreFundAdj2LaCourt", scale.adjustment2(at("PYORBENKLaCourt"), at("FundHrsLaCourt")));
                 set("TotCoreFundAdj3", scale.adjustment3(at("PYORBENK1"), at("FundHrs")));
                 set("TotCoreFundAdj3LaCourt", scale.adjustment3(at("PYORBENKLaCourt"), at("FundHrsLaCourt")));
                 set("BAdj", lastPositive(scale, at("PYORBENK1"), at("TotCoreFund"),
                                          {at("TotCoreFundAdj1"), at("TotCoreFundAdj2"), at("TotCoreFundAdj3")}));
                 set("StateProrationFactor", param.value("CoreSuppInsStateProrationFactor"));
                 set("TotCoreFundAdj", at("BAdj") * at("StateProrationFactor"));
                 set("BAdjLaCourt", lastPositive(scale, at("PYORBENKLaCourt"), at("TotCoreFundLaCourt"),
                                                 {at("TotCoreFundAdj1LaCourt"), at("TotCoreFundAdj2LaCourt"),
                                                  at("TotCoreFundAdj3LaCourt")}));
                 set("TotCoreFundAdjLaCourt",
                     RoundHalfUp(param.value("CoreSuppInsStateProrationFactor") * at("BAdjLaCourt"), 0));

                 set("MaxFundHrsC",
                     at("PYORBENK4") * kIntensiveReadingShare * at("SuppInsFactor2") < f3 ? f3 : kIntegerZero);
                 set("FundHrsC", lesser(at("ActualHourIntensiveReading"), at("NumPupHrsC")));
                 set("TotCoreFundC", scale.regular(at("PYORBENK2"), at("FundHrsC"), true));
                 set("TotCoreFundAdjc1", scale.adjustment1(at("PYORBENK2"), at("FundHrsC")));
                 set("TotCoreFundAdjc2", scale.adjustment2(at("PYORBENK2"), at("FundHrsC")));
                 set("TotCoreFundAdjc3", scale.adjustment3(at("PYORBENK2"), at("FundHrsC")));
                 set("BAdjC", largest(at("TotCoreFundC"), at("TotCoreFundAdjc1"), at("TotCoreFundAdjc2"),
                                      at("TotCoreFundAdjc3")));
                 set("StateProrationFactorC", param.value("ElemIntensiveSuppInsStateProrationFactor"));
                 set("TotCoreFundAdjC", at("BAdjC") * at("StateProrationFactorC"));

                 // The remedial line has neither a maximum of hours nor the small-county scale.
                 set("BAdjTotRetn", RoundHalfUp(at("NumPupHrsE1") * at("SuppInsFactor5"), 0));
                 set("StateProrationFactorTotRetn", param.value("RemedialSuppInsStateProrationFactor"));
                 set("TotRetnFund", RoundHalfUp(at("BAdjTotRetn") * at("StateProrationFactorTotRetn"), 0));
                 set("TotSupp", at("TotCoreFundAdj") + at("TotCoreFundAdjC") + at("TotRetnFund"));
             }});
}

}  // namespace corvanta::calc
