// A school district's community day school funding: the 5th and 6th hour ADA of mandatorily
// expelled pupils in full, of the other pupils up to a cap from prior-year ADA (at Annual some
// above it), the after-school hours, the approved waiver less the revenue limit of the
// community day school ADA, and the state proration of all but the expelled pupils' part.
#include <memory>
#include <string>
#include <string_view>

#include "engines/calc/calc_frame.h"
#include "engines/calc/calculations.h"
#include "engines/calc/shared_routines.h"
#include "engines/interface/convert.h"

namespace corvanta::calc {

namespace {



// The cap factor of the district's type in the directory; 0 for no row or another type.
Value capFactor(CalcScope& scope, Recordset& row, Recordset& param) {
    // Runs once for every row, unlike the recordsets opened before the loop, because it takes its
    // keys from the row being computed. The three values bind to the question marks by position.
    auto rs = scope.query("SELECT district_type FROM QEL_LEAS WHERE LEA_TYPE = 3 AND STAT_TYPE = 'OPEN'"
                          " AND FISCAL_YEAR = ? AND County_ID = ? AND School_District_ID = ?",
                          {KeyValue(row.value("Fiscal_Year")), KeyValue(row.value("County_ID")),
                           KeyValue(row.value("School_District_ID"))});
    // The order of the tests matters: the field may only be looked at once a row is known to
    // exist. A factor of 0 makes the cap 0 and so leaves the other pupils' hours unfunded.
    if (!HasRow(*rs) || rs->value(0).isNull()) return kIntegerZero;
    std::string type = CStr(rs->value(0));
    // Folds ASCII letters only, so "Unified" and "UNIFIED" match alike. Nothing is trimmed or
    // shortened here: a longer name for the type falls through to 0.
    for (char& c : type)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (type == "UNIFIED") return param.value("UnifCap");
    if (type == "HIGH") return param.value("HighCap");
    if (type == "ELEMENTARY") return param.value("ElemCap");
    return kIntegerZero;
}

}  // namespace

// Works as a worksheet: each step writes a column, and later steps read it back, so the order of
// the steps is part of the calculation. The expelled pupils' ADA is paid in full at FundingRate1,
// the other pupils' at the lesser of that rate on their ADA and FundingRate2 on the cap.
int16_t CalcDistrictCommunityDaySchool(Recordset& rows, Params*) {
    std::unique_ptr<Recordset> preload, attendance, revCalc, limit;
    return RunCalculation(
        rows,
        {.before =
             [&](CalcScope& scope) {
                 // Built once and shared by three queries. Text and parameters belong together:
                 // the placeholders in the one are filled by the other.
                 const BoundSql where = BoundWhereClause(scope.rows());
                 scope.stateParameters();
                 const BoundSql district = BoundWhereClauseByLeaType(scope.rows(), 3);
                 preload = scope.query("SELECT * FROM Preload" + district.text + " AND ROP=0", district.params);
                 attendance = scope.query("SELECT * FROM ATT_SD" + where.text, where.params);
                 revCalc = scope.query("SELECT * FROM RevCalc" + where.text, where.params);
                 limit = scope.query("SELECT * FROM DistrictLimitK12" + where.text, where.params);
             },
         .eachRow =
             [&](CalcScope& scope) {
                 Recordset& row = scope.rows();
                 Recordset& param = scope.stateParameters();
                 auto set = [&row](std::string_view column, const Value& v) { row.setValue(column, v); };
                 auto at = [&row](std::string_view column) { return row.value(column); };
                 // Most amounts are rounded as they are stored, so later steps add and compare
                 // whole figures, and the rounding is not put off to the total.
                 auto whole = [](const Value& v) { return RoundHalfUp(v, 0); };
                 const Value decimalZero{Decimal()};

                 // Step 1: the community day school lines of the attendance form.
                 auto pair = [&](const char* elem, const char* high) {
                     // Elementary and high-school figures are stored as one sum. Without an
                     // attendance row each of these columns gets a decimal 0 and the later steps
                     // run on unchanged.
                     return HasRow(*attendance) ? attendance->value(elem) + attendance->value(high) : decimalZero;
                 };
                 set("ADAQual5thHour", pair("ELEM_COMM_MAND_5TH_HR_ADA", "HIGH_COMM_MAND_5TH_HR_ADA"));
                 set("ADAQual6thHour", pair("ELEM_COMM_MAND_6TH_HR_ADA", "HIGH_COMM_MAND_6TH_HR_ADA"));
                 set("ADA5thHour", pair("ELEM_COMM_ALL_OTHR_5TH_HR_ADA", "HIGH_COMM_ALL_OTHR_5TH_HR_ADA"));
                 set("ADA6thHour", pair("ELEM_COMM_ALL_OTHR_6TH_HR_ADA", "HIGH_COMM_ALL_OTHR_6TH_HR_ADA"));
                 set("Hr7thHr", pair("ELEM_COMM_AFTER_7TH_HR", "HIGH_COMM_AFTER_7TH_HR"));
                 set("Hr8thHr", pair("ELEM_COMM_AFTER_8TH_HR", "HIGH_COMM_AFTER_8TH_HR"));
                 set("CoSchlAnnFund", pair("ELEM_COMM_DAYSCHL", "HIGH_COMM_DAYSCHL"));
                 // Steps 2 and 3: the waiver, the days of operation and the base revenue limit.
                 if (HasRow(*limit)) {
                     set("AppWaiverAmt", param.value("AppWaiverFactor") *
                                             Value(CDbl(Nz(limit->value("ApprovedWaiverAmount"), Value(int16_t(0))))));
                     set("SumDayOp", Nz(limit->value("SumOfDaysOfOperation"), Value(int16_t(0))));
                 } else {
                     set("AppWaiverAmt", decimalZero);
                     set("SumDayOp", decimalZero);
                 }
                 set("BaseRevLtADA", HasRow(*revCalc) ? revCalc->value("TotBaseRevLt") : decimalZero);
                 // Steps 4 to 16: the expelled pupils in full, the other pupils up to the cap.
                 set("ADATotalr5th6thHour", at("ADAQual5thHour") + at("ADAQual6thHour"));
                 set("FundingRate1", param.value("FundingRate1"));
                 set("ADATotalCDS", whole(at("ADATotalr5th6thHour") * at("FundingRate1")));
                 set("PYADA", preload->value("PYADA"));
                 set("CommDaySchCapFactor", kIntegerZero);
                 set("CommDaySchCapFactor", capFactor(scope, row, param));
                 set("PercentIncrease", param.value("PercentIncrease"));
                 set("CommDaySchCap", RoundHalfUp(at("PYADA") * at("CommDaySchCapFactor"), 2));
                 set("FundingRate2", param.value("FundingRate2"));
                 set("CommCapFundRate", whole(at("CommDaySchCap") * at("FundingRate2")));
                 set("Total5th6thHour", at("ADA5thHour") + at("ADA6thHour"));
                 set("ADAFundingRate", whole(at("Total5th6thHour") * at("FundingRate1")));
                 set("DiffAmt", at("CommCapFundRate") < at("ADAFundingRate") ? at("CommCapFundRate") : at("ADAFundingRate"));
                 set("DistUnUsedADA", at("CommDaySchCap") - at("ADA5thHour"));
                 // Unused room under the cap cannot be negative: a cap of 10.50 against 12 ADA in
                 // the 5th hour gives 0, not -1.50. The 6th hour is not counted here, and no later
                 // step reads the column.
                 if (at("DistUnUsedADA") < kIntegerZero) set("DistUnUsedADA", kIntegerZero);
                 // Steps 17 to 25: the waiver less the deficited revenue limit of the school's ADA.
                 set("DayOpFactor", param.value("DayOpFactor"));
                 set("WaiveEnDayOp", whole(at("SumDayOp") * at("DayOpFactor")));
                 set("WaiFund", at("AppWaiverAmt") < at("WaiveEnDayOp") ? at("AppWaiverAmt") : at("WaiveEnDayOp"));
                 set("RevLtCommDayADA", whole(at("BaseRevLtADA") * at("CoSchlAnnFund")));
                 set("AeSdDeficitFactor1", param.value("AeSdDeficitFactor1"));
                 set("CDSRevLtafterCOLADeficitFactor", whole(at("RevLtCommDayADA") * at("AeSdDeficitFactor1")));
                 set("AeSdDeficitFactor2", param.value("AeSdDeficitFactor2"));
                 set("TotDeficitedCDSRevLt", whole(at("CDSRevLtafterCOLADeficitFactor") * at("AeSdDeficitFactor2")));
                 // Decides two things: whether the waiver is held to the amount for the days of
                 // operation, and whether funding above the cap is worked out. In other periods
                 // WaiFund is still stored, but the approved amount is used.
                 const bool annual = at("Period_ID") == Value(kAnnual);
                 set("CommDayWaiver", (annual ? at("WaiFund") : at("AppWaiverAmt")) - at("TotDeficitedCDSRevLt"));
                 // The revenue limit already earned on these pupils can exceed the waiver: 5,000
                 // less 7,000 counts as 0 and does not reduce the other funding.
                 if (at("CommDayWaiver") < kIntegerZero) set("CommDayWaiver", kIntegerZero);
                 // The waiver only supplements hourly funding, so it lapses when neither group of
                 // pupils earned any. It has to be cleared before the total and the expelled
                 // pupils' share are formed.
                 if (at("DiffAmt") == kIntegerZero && at("ADATotalCDS") == kIntegerZero) set("CommDayWaiver", kIntegerZero);
                 // Steps 26 to 29: after-school hours and, at Annual, funding above the cap.
                 set("Tot78ADA", at("Hr7thHr") + at("Hr8thHr"));
                 set("IncentiveRate", param.value("IncentiveRate"));
                 set("AftSchlSupAtt", whole(at("Tot78ADA") * at("IncentiveRate")));
                 // The excess is what the cap held back, itself limited to a percentage of the
                 // cap's funding. With 50,000 earned, 40,000 under the cap and an increase of
                 // 0.10, the excess is 10,000, the limit 4,000, and 4,000 is added.
                 if (annual) {
                     set("ExcessADAoverCap", whole(at("ADAFundingRate") - at("CommCapFundRate")));
                     // Negative whenever the district stayed under its cap; uncorrected, it would
                     // win the comparison below and reduce the total.
                     if (at("ExcessADAoverCap") < kIntegerZero) set("ExcessADAoverCap", kIntegerZero);
                     set("MaxAddlnCapFund", whole(at("CommCapFundRate") * at("PercentIncrease")));
                     set("AddlnCapADAFunding", at("ExcessADAoverCap") < at("MaxAddlnCapFund") ? at("ExcessADAoverCap")
                                                                                             : at("MaxAddlnCapFund"));
                 } else {
                     set("ExcessADAoverCap", kIntegerZero);
                     set("MaxAddlnCapFund", kIntegerZero);
                     set("AddlnCapADAFunding", kIntegerZero);
                 }
                 // Steps 30 to 35: the expelled pupils' part with their share of the waiver is not prorated.
                 set("Commdayadlnfund", at("AftSchlSupAtt") + at("CommDayWaiver") + at("DiffAmt") + at("ADATotalCDS"));
                 // Only the 5th and 6th hour funding of both groups forms the base for sharing the
                 // waiver; after-school money stays out of it.
                 const Value funded = at("DiffAmt") + at("ADATotalCDS");
                 // Keeps the division below from a base of 0. In that case the expelled pupils'
                 // part is their own funding alone.
                 if (funded > kIntegerZero) {
                     // With 30,000 for expelled and 10,000 for other pupils the share is 0.75, so
                     // a waiver of 8,000 adds 6,000 and the protected part is 36,000. The share is
                     // rounded to two places before use: a third counts as 0.33.
                     const Value share = RoundHalfUp(at("ADATotalCDS") / funded, 2);
                     set("MandExpFundDeficit", whole(at("ADATotalCDS") + share * at("CommDayWaiver")));
                 } else {
                     set("MandExpFundDeficit", whole(at("ADATotalCDS")));
                 }
                 // The steps below split the total: of 50,000 with 36,000 protected, 14,000 is
                 // prorated, and at a factor of 0.9 gives 12,600, making 48,600. The funding above
                 // the cap is added after that and is not prorated either.
                 if (at("MandExpFundDeficit") < kIntegerZero) set("MandExpFundDeficit", kIntegerZero);
                 set("CommDayFundDeficit", at("Commdayadlnfund") - at("MandExpFundDeficit"));
                 set("StateProrationFactor", param.value("CdsStateProrationFactor"));
                 set("BAdj", whole(at("CommDayFundDeficit") * at("StateProrationFactor")));
                 set("TotCommDayAdlFund", at("MandExpFundDeficit") + at("BAdj") + at("AddlnCapADAFunding"));
             }});
}

}  // namespace corvanta::calc
