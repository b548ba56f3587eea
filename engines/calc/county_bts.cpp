// The beginning teacher salary incentive of a county office: the base incentive (the state rate
// per ADA raised by the cost-of-living factor) on its prior-year P-2 and ROC/P ADA, and, for a
// county office that chose option 1 or 2, the option's rate raised by the same factor on its ADA
// of the year (P-2 at Annual) with the community school and special-education ADA resident in the
// county, and on its ROC/P ADA.
#include <memory>
#include <string>

#include "engines/calc/calc_frame.h"
#include "engines/calc/calculations.h"
#include "engines/calc/shared_routines.h"
#include "engines/interface/convert.h"

namespace corvanta::calc {

namespace {


// The county office's ADA of section 2, elementary and high-school column of each line.
const char* const kAttendanceAda[] = {
    "CountySchoolTuitionFundElementary", "CountySchoolTuitionFundHigh",
    "JuvenileHallsHomesCampsElementary", "JuvenileHallsHomesCampsHigh",
    "CountyGroupHomeInstitutionPupilsElementary", "CountyGroupHomeInstitutionPupilsHigh",
    "CommunitySchoolsPupilsElementary1", "CommunitySchoolsPupilsHigh1",
    "CommunitySchoolsPupilsElementary2", "CommunitySchoolsPupilsHigh2",
    "CommunitySchoolsPupilsElementary3", "CommunitySchoolsPupilsHigh3",
    "OpportunitySchoolsElementary", "OpportunitySchoolsHigh",
    "SpecializedSchoolsElementary", "SpecializedSchoolsHigh",
    "TechAGNationalResourceElementary", "TechAGNationalResourceHigh",
    "AllOtherPupilsElementary", "AllOtherPupilsHigh",
    "MandatoryExpelledPupilsElementary", "MandatoryExpelledPupilsHigh",
};


// Null becomes 0 before the conversion, so one blank column cannot spoil a sum over many.
// Everything comes out as Decimal, which keeps the ADA sums exact.
Value decimalOrZero(const Value& v) { return Value(CDec(Nz(v, Value(int16_t(0))))); }

}  // namespace

// Two independent sections, each a rate raised by the cost-of-living factor and multiplied by ADA.
// At a rate of 60.00 and a factor of 1.03 the incentive is 61.80, and 1,000.50 ADA earn 61,830.90,
// stored as 61,831. The choices and attendance are read once before the loop and hold for every
// row.
int16_t CalcCountyBeginningTeacherSalary(Recordset& rows, Params*) {
    std::unique_ptr<Recordset> preload, attendance;
    // All start as false, so a county office without a directory row gets zeros in both sections
    // while the rate columns are still filled.
    bool base = false, option1 = false, option2 = false, attendanceRow = false;
    Value residentTotal;
    return RunCalculation(
        rows,
        {.before =
             [&](CalcScope& scope) {
                 Recordset& row = scope.rows();
                 {
                     // The block closes this recordset before the next queries open. The values
                     // are then taken by position, so the order of the select list must match the
                     // three reads below.
                     auto flags = scope.query("SELECT bts, btsOp1, btsOp2 FROM QEL_LEAS WHERE LEA_Type = 2 AND County_ID = ?"
                                              " AND Fiscal_Year = ?",
                                              {KeyValue(row.value("County_ID")), KeyValue(row.value("Fiscal_Year"))});
                     if (HasRow(*flags)) {
                         base = CBool(flags->value(0));
                         option1 = CBool(flags->value(1));
                         option2 = CBool(flags->value(2));
                     }
                 }
                 scope.stateParameters();
                 preload = scope.query("SELECT * FROM Preload", BoundWhereClauseByLeaType(row, 2), " AND ROP=0 and lea_type = 2");
                 // At Annual the ADA of the year is that of P-2.
                 const bool annual = row.value("Period_ID") == Value(kAnnual);
                 // The resident query below makes the same switch through its period parameter;
                 // both must change together, or the two ADA figures would come from different
                 // periods.
                 attendance = scope.query("SELECT * FROM ATTCOE", annual ? BoundWhereClauseP2(row) : BoundWhereClause(row));
                 attendanceRow = HasRow(*attendance);
                 // Selects by the pupils' county of residence, not by the county that reports
                 // them, which is why the shared where clauses do not serve here.
                 auto resident = scope.query(
                     "SELECT sum(TotalADAElementary + TotalADAHigh) AS ATTCOECCSETOT FROM ATTCOECCSE"
                     " WHERE Res_County_ID = ? AND Period_ID = ? AND Fiscal_Year = ?",
                     {KeyValue(row.value("County_ID")), annual ? Value(int16_t(2)) : KeyValue(row.value("Period_ID")),
                      KeyValue(row.value("Fiscal_Year"))});
                 // The sum yields a row holding Null when nothing matches; decimalOrZero turns
                 // that into 0.
                 residentTotal = HasRow(*resident) ? decimalOrZero(resident->value(0)) : Value(int16_t(0));
             },
         .eachRow =
             [&](CalcScope& scope) {
                 Recordset& row = scope.rows();
                 Recordset& param = scope.stateParameters();
                 const Value zero(int16_t(0));
                 auto set = [&row](std::string_view column, const Value& v) { row.setValue(column, v); };
                 auto at = [&row](std::string_view column) { return row.value(column); };
                 // Written, then made Null-safe in the column's own type.
                 auto setSafe = [&row](std::string_view column, const Value& v) {
                     row.setValue(column, v);
                     row.setValue(column, NullToZero(row[column]));
                 };

                 setSafe("FundRateADA", param.value("FundRateADA"));
                 setSafe("InflIncrease", param.value("BTSCola"));
                 set("IncFund", RoundHalfUp(at("FundRateADA") * at("InflIncrease"), 2));
                 // The base section uses prior-year ADA from Preload, so it does not depend on the
                 // attendance read for the options.
                 if (base) {
                     setSafe("ADAP21", preload->value("PYADAP22"));
                     set("TotCtyIncFund", RoundHalfUp(at("IncFund") * at("ADAP21"), 0));
                     setSafe("RocpP2ADA", preload->value("P2ROCPADA"));
                     set("TotRocpIncFund", RoundHalfUp(at("IncFund") * at("RocpP2ADA"), 0));
                     set("TotBts1", at("TotCtyIncFund") + at("TotRocpIncFund"));
                 } else {
                     // Clears the whole section, so nothing stored earlier remains and TotBts1 can
                     // be added to the final total without a test.
                     for (const char* c : {"ADAP21", "TotCtyIncFund", "RocpP2ADA", "TotRocpIncFund", "TotBts1"}) set(c, zero);
                 }
                 // Set before the choice because each option fills only its own rate column; the
                 // other one has to show 0.
                 for (const char* c : {"OptionOneRate", "PYTotBts2", "IncFund2"}) set(c, zero);
                 if (option1 || option2) {
                     setSafe("COLA", param.value("BTSCola"));
                     // Option 1 takes precedence if both flags are set; option 2 is reached only
                     // without it.
                     if (option1) {
                         setSafe("OptionOneRate", param.value("OptionOneRate"));
                         set("IncFund2", RoundHalfUp(at("OptionOneRate") * at("COLA"), 2));
                     } else {
                         // Here last year's figure from Preload takes the place of a state rate,
                         // and the cost-of-living factor raises it in the same way.
                         setSafe("PYTotBts2", preload->value("PYTotBts2"));
                         set("IncFund2", RoundHalfUp(at("PYTotBts2") * at("COLA"), 2));
                     }
                     // Without an attendance row the resident pupils are still paid for; only the
                     // county office's own ADA is missing.
                     Value ada = residentTotal;
                     if (attendanceRow) {
                         ada = Value(Decimal());
                         // The list leaves out the ROC/P columns, which are paid on their own line
                         // below; adding them here would count them twice.
                         for (const char* c : kAttendanceAda) ada = ada + decimalOrZero(attendance->value(c));
                         ada = ada + residentTotal;
                     }
                     setSafe("ADAP22", ada);
                     set("TotCtyIncFund2", RoundHalfUp(decimalOrZero(at("IncFund2")) * decimalOrZero(at("ADAP22")), 0));
                     // Both ROC/P figures are made Null-safe before they are added, so one blank
                     // column does not lose the other.
                     setSafe("RocpP2ADA2", attendanceRow ? decimalOrZero(attendance->value("ROCPElementary")) +
                                                               decimalOrZero(attendance->value("ROCPHigh"))
                                                         : zero);
                     // Two places here, where the other three incentive totals are whole units.
                     set("TotRocpIncFund2", RoundHalfUp(at("IncFund2") * at("RocpP2ADA2"), 2));
                     set("TotBts2", at("TotCtyIncFund2") + at("TotRocpIncFund2"));
                 } else {
                     set("COLA", param.value("BTSCola"));
                     // The cost-of-living factor is shown even without an option, but all amounts
                     // of the section are cleared, so TotBTS equals the base incentive.
                     for (const char* c : {"IncFund2", "ADAP22", "TotCtyIncFund2", "RocpP2ADA2", "TotRocpIncFund2", "TotBts2"})
                         set(c, zero);
                 }
                 set("TotBTS", at("TotBts1") + at("TotBts2"));
             }});
}

}  // namespace corvanta::calc
