// The community day school funding of a county office: the ADA of its mandatorily expelled and
// other pupils with its county-program charters' lines, at the state average rate and against its
// approved waiver; the cap that the county's districts leave; the 5th and 6th hour funding and the
// 7th and 8th hour incentive; the part not subject to the deficit and the prorated rest.
#include <memory>
#include <string>

#include "engines/calc/bound_keys.h"
#include "engines/calc/calc_frame.h"
#include "engines/calc/calculations.h"
#include "engines/calc/shared_routines.h"
#include "engines/interface/convert.h"

namespace corvanta::calc {

namespace {


// A line of the office's attendance with the charter worksheet lines of the same kind.
struct AdaLine {
    // Also the name under which the calculation reads the value back in its later steps.
    const char* column;  // of CtyCDS
    const char* elem;    // of AttCoe
    const char* high;
    // Compared with SNO in charterLines. The numbers agree with the positions, counted from 1, of
    // the same columns in the SCICS list of the charter totals: MandatoryExpelledPupilsElementary
    // is the 21st there.
    int charterLines[2];  // ScicsADA line numbers
};

// Step A's four ADA lines, each elementary and high-school value as a decimal.
const AdaLine kCommunityDayAda[] = {
    {"ManExpCDS", "MandatoryExpelledPupilsElementary", "MandatoryExpelledPupilsHigh", {21, 22}},
    {"AllOthCDS", "AllOtherPupilsElementary", "AllOtherPupilsHigh", {23, 24}},
    {"MandExp5thHr", "Th5hourADAElementary1", "Th5hourADAHigh1", {25, 26}},
    {"MandExp6thHr", "Th6hourADAElementary1", "Th6hourADAHigh1", {27, 28}},
};
// The 5th and 6th hour ADA of all other pupils, added as read.
const AdaLine kOtherPupilHours[] = {
    {"AllADA5thHr", "Th5hourADAElementary2", "Th5hourADAHigh2", {29, 30}},
    {"AllADA6thHr", "Th6hourADAElementary2", "Th6hourADAHigh2", {31, 32}},
};

// The adjusted ADA of the charters' rows of two worksheet lines; no row adds nothing.
Value charterLines(Recordset& scics, const int (&lines)[2]) {
    // Walks the whole recordset on each call and leaves it at its end, which is why the walk has
    // to begin with moveFirst.
    Value sum = kIntegerZero;
    for (scics.moveFirst(); !scics.eof(); scics.moveNext()) {
        const Value sno = scics.value("SNO");
        if (sno == Value(lines[0]) || sno == Value(lines[1])) sum = sum + scics.value("TotalAdjustADA");
    }
    return sum;
}

}  // namespace

// The forms are read once, then steps A to F run on each row. The row itself is the workspace: a
// step stores its results in worksheet columns and later steps read them back, so the steps cannot
// be reordered freely.
int16_t CalcCountyCommunityDaySchool(Recordset& rows, Params*) {
    // Kept outside the lambdas so that the recordsets read before the first row serve every row.
    std::unique_ptr<Recordset> attendance, scics, charterSums, formO;
    bool attendanceRow = false, formORow = false, scicsRows = false;
    return RunCalculation(
        rows,
        {.before =
             [&](CalcScope& scope) {
                 const Recordset& row = scope.rows();
                 // The office's own attendance and Form O are read with this clause, the charters'
                 // rows with the district clause.
                 const BoundSql lea = BoundWhereClause(row);
                 const BoundSql district = BoundWhereClauseDistrict(row);
                 scope.stateParameters();
                 attendance = scope.query("SELECT * FROM AttCoe", lea);
                 scics = scope.query("SELECT * FROM ScicsADA", district, " ORDER BY SCHOOL_ID, SNO");
                 // Elementary and high are added within each row before the sum, so a row with a
                 // Null in either adds nothing to that hour's total.
                 charterSums = scope.query("SELECT sum(Th7hourADAElementary+Th7hourADAHigh) AS S7thHour,"
                                           "sum(Th8hourADAElementary+Th8hourADAHigh) AS S8thHour FROM SCICS",
                                           district);
                 formO = scope.query("SELECT * FROM CountyRevenueLimitFormO", lea);
                 // The flags are taken once, before charterLines starts moving the cursor of
                 // scics.
                 attendanceRow = HasRow(*attendance);
                 formORow = HasRow(*formO);
                 scicsRows = HasRow(*scics);
             },
         .eachRow =
             [&](CalcScope& scope) {
                 Recordset& row = scope.rows();
                 Recordset& param = scope.stateParameters();
                 auto set = [&row](std::string_view column, const Value& v) { row.setValue(column, v); };
                 auto at = [&row](std::string_view column) { return row.value(column); };
                 // Stores the value and then replaces a Null read back from the column with 0, so
                 // that a missing parameter does not turn the later products into Null.
                 auto setSafe = [&row](std::string_view column, const Value& v) {
                     row.setValue(column, v);
                     row.setValue(column, NullToZero(row[column]));
                 };
                 // Works on the stored column, so it must follow the set it guards and precede any
                 // step that reads the column: -120 becomes 0, and 120 stays.
                 auto floorAtZero = [&](std::string_view column) {
                     if (at(column) < kIntegerZero) set(column, kIntegerZero);
                 };
                 // Reads the attendance row without a test of its own; callers check attendanceRow
                 // first.
                 auto form = [&](const char* column) { return attendance->value(column); };
                 const bool annual = at("Period_ID") == Value(kAnnual);

                 // A: community day school ADA and pupils.
                 for (const auto& line : kCommunityDayAda)
                     set(line.column, attendanceRow ? Value(CDec(form(line.elem))) + Value(CDec(form(line.high))) : kIntegerZero);
                 set("NumPup7thHr", attendanceRow ? form("Th7hourADAElementary") + form("Th7hourADAHigh") : kIntegerZero);
                 set("NumPup8thHr", attendanceRow ? Value(CDec(form("Th8hourADAElementary"))) +
                                                        Value(CDec(form("Th8hourADAHigh")))
                                                  : kIntegerZero);
                 // Sums over no rows still answer one row, filled with Nulls, so a test for a row
                 // alone would not show that the charters have nothing to add.
                 if (HasRow(*charterSums) && !charterSums->value("S7thHour").isNull()) {
                     set("NumPup7thHr", at("NumPup7thHr") + charterSums->value("S7thHour"));
                     set("NumPup8thHr", at("NumPup8thHr") + charterSums->value("S8thHour"));
                 }
                 // Added on top of the office's own ADA, and before step B totals these columns.
                 // It also runs when the office has no attendance row, the columns then starting
                 // from 0.
                 if (scicsRows)
                     for (const auto& line : kCommunityDayAda)
                         set(line.column, at(line.column) + charterLines(*scics, line.charterLines));

                 // B: revenue-limit funding and waiver.
                 set("TotCDSADA", at("ManExpCDS") + at("AllOthCDS"));
                 set("JuvStateAvg", param.value("JuvStateAvg"));
                 set("TotCDSRevLtFund", RoundHalfUp(at("JuvStateAvg") * at("TotCDSADA"), 0));
                 set("DayOfOp", param.value("DayOpFactor"));
                 set("AppWai", formORow ? formO->value("ApprovedWaiverAmount") * param.value("AppWaiverFactor") : kIntegerZero);
                 // The limit by days of operation applies only to an annual row with a Form O.
                 // With 180 days at 250 the limit is 45,000, so a waiver of 50,000 counts as
                 // 45,000. In other periods the waiver amount is used without that limit.
                 const bool waiverDays = annual && formORow;
                 set("SumofDayofOp", waiverDays ? formO->value("DaysofOperation") : kIntegerZero);
                 set("WaiFundDayOfOp", waiverDays ? at("SumofDayofOp") * at("DayOfOp") : kIntegerZero);
                 set("WaiFund", !waiverDays                                 ? kIntegerZero
                                : at("AppWai") < at("WaiFundDayOfOp") ? at("AppWai")
                                                                       : at("WaiFundDayOfOp"));
                 set("RevLtFund", at("TotCDSRevLtFund"));
                 set("CDSRevLtFund", (annual ? at("WaiFund") : at("AppWai")) - at("TotCDSRevLtFund"));
                 // Only the waiver's excess over the revenue-limit funding stays: 45,000 against
                 // 40,000 leaves 5,000. Without a Form O the waiver is 0, the difference cannot be
                 // above 0 for positive funding, and the column ends at 0.
                 floorAtZero("CDSRevLtFund");

                 // C: the cap the county's districts leave.
                 {
                     // The order fits both queries below. The hour condition in the first one
                     // holds no placeholder and so does not shift it.
                     const std::vector<Value> keys = {KeyValue(at("Fiscal_Year")), KeyValue(at("County_ID")),
                                                      KeyValue(at("Period_ID"))};
                     // Only districts with ADA in the 5th or 6th hour bring in their cap.
                     auto caps = scope.query("SELECT sum(CommDaySchCap) AS FundRate FROM CdsSd WHERE FISCAL_YEAR = ?"
                                             " AND (ADA5thHour > 0 OR ADA6thHour > 0) AND County_ID = ? AND Period_ID = ?",
                                             keys);
                     set("TotElemHighUnif", kIntegerZero);
                     // The column is set to 0 beforehand and replaced only by a real sum, so a
                     // county without matching districts gets 0 instead of Null.
                     if (HasRow(*caps) && !caps->value("FundRate").isNull()) set("TotElemHighUnif", caps->value("FundRate"));
                     floorAtZero("TotElemHighUnif");
                     auto ada = scope.query(
                         "SELECT SUM(ADA5thHour) AS ADA FROM CdsSd WHERE FISCAL_YEAR = ? AND County_ID = ? AND Period_ID = ?", keys);
                     set("CDSADAGenDist", kIntegerZero);
                     if (HasRow(*ada) && !ada->value("ADA").isNull()) set("CDSADAGenDist", ada->value("ADA"));
                 }
                 // The districts' caps less their 5th hour ADA: 50 less 42.5 leaves 7.5, while 30
                 // less 42.5 gives -12.5, which the next line raises to 0.
                 setSafe("CtyADAFundCap", at("TotElemHighUnif") - at("CDSADAGenDist"));
                 floorAtZero("CtyADAFundCap");
                 setSafe("AddFudnRate", param.value("AddFudnRate"));
                 set("MaxAddlnFund", at("CtyADAFundCap") * at("AddFudnRate"));

                 // D: 5th and 6th hour additional funding.
                 set("TotMandExpADA", at("MandExp5thHr") + at("MandExp6thHr"));
                 // The factor multiplies both groups of pupils, hence the guard against Null. The
                 // product for the mandatory group is rounded to a whole amount; the one for the
                 // other pupils keeps its fraction.
                 setSafe("CommDaySchlFact", param.value("CommDaySchlFact"));
                 set("MultTotMandExpADA", RoundHalfUp(at("CommDaySchlFact") * at("TotMandExpADA"), 0));
                 for (const auto& line : kOtherPupilHours)
                     set(line.column, attendanceRow ? form(line.elem) + form(line.high) : kIntegerZero);
                 set("TotAllOtADA", attendanceRow ? at("AllADA5thHr") + at("AllADA6thHr") : kIntegerZero);
                 // The charters' lines change both hour columns, so the total is formed again
                 // after them. Without such rows the total set above stands.
                 if (scicsRows) {
                     for (const auto& line : kOtherPupilHours)
                         set(line.column, at(line.column) + charterLines(*scics, line.charterLines));
                     set("TotAllOtADA", at("AllADA5thHr") + at("AllADA6thHr"));
                 }
                 setSafe("CommDaySchlAddlnFund", param.value("AddFudnRate"));
                 set("MultTotAllOthADAByFact", at("CommDaySchlFact") * at("TotAllOtADA"));
                 set("AddlnFund", at("MultTotMandExpADA") + at("MultTotAllOthADAByFact"));
                 set("TotAddlnFund5th6th",
                     at("MaxAddlnFund") < at("AddlnFund") ? at("MaxAddlnFund") : at("AddlnFund"));
                 // At this point the column holds the smaller of the cap amount and the computed
                 // funding, so 30,000 against 36,000 leaves 30,000.
                 floorAtZero("TotAddlnFund5th6th");

                 // E: 7th and 8th hours.
                 set("Tot6thHrInstDay", at("NumPup7thHr") + at("NumPup8thHr"));
                 // A Null rate counts 0, so the incentive becomes 0 and does not turn the total of
                 // step F into Null.
                 setSafe("AftFull6thHrFundFact", param.value("IncentiveRate"));
                 set("TotAftFull6thHourInstDay", at("AftFull6thHrFundFact") * at("Tot6thHrInstDay"));
                 floorAtZero("TotAftFull6thHourInstDay");

                 // F: total, deficit and proration. The cap of step D stands in its own column only.
                 set("CDSAddlnFund", at("CDSRevLtFund") + at("MultTotMandExpADA") + at("MultTotAllOthADAByFact") +
                                         at("TotAftFull6thHourInstDay"));
                 // The divisor of the share below, which is why zero is handled as a case of its
                 // own.
                 const Value hours = at("MultTotAllOthADAByFact") + at("MultTotMandExpADA");
                 if (hours == kIntegerZero) {
                     set("MandNotDeficit", at("MultTotMandExpADA"));
                 } else {
                     // The mandatory group's part of the hour funding, rounded to two places
                     // before use. With 3,000 of 9,000 the share is 0.33, and a CDSRevLtFund of
                     // 1,000 gives 3,000 + 330 = 3,330.
                     const Value share = RoundHalfUp(at("MultTotMandExpADA") / hours, 2);
                     set("MandNotDeficit", RoundHalfUp(at("MultTotMandExpADA") + share * at("CDSRevLtFund"), 0));
                 }
                 // Floored before the subtraction that follows, since a negative amount would
                 // enlarge the part subject to the deficit.
                 floorAtZero("MandNotDeficit");
                 set("CDSSubToDeficit", at("CDSAddlnFund") - at("MandNotDeficit"));
                 set("StateProrationFactor", param.value("CdsStateProrationFactor"));
                 set("AdjCDSFunding", RoundHalfUp(at("StateProrationFactor") * at("CDSSubToDeficit"), 0));
                 set("TotCommDaySchlAddln", RoundHalfUp(at("MandNotDeficit") + at("AdjCDSFunding"), 0));
                 // The protected amount is added back to the prorated rest: of a total of 10,500,
                 // 3,330 is kept whole, the other 7,170 at a factor of 0.9 gives 6,453, and the
                 // result is 9,783.
                 floorAtZero("TotCommDaySchlAddln");
             }});
}

}  // namespace corvanta::calc
