// The beginning teacher salary incentive of a district, in two parts switched on by its directory
// flags: part 1 (BTS) the state's rate per ADA raised by the incentive's cost-of-living factor on
// the prior-year and ROC/P ADA of Preload; part 2 (option one or two, option two deciding) the
// option's amount per ADA raised by the same factor on the period's ADA of the district (its
// attendance form, its basic aid choice and transfer rows, the supplement rows of any district
// for pupils residing in it and its revenue-limit charters) and on its ROC/P ADA. Annual reads P-2.
#include <memory>
#include <span>
#include <string_view>

#include "engines/calc/calc_frame.h"
#include "engines/calc/key_selection.h"
#include "engines/calc/revenue_limit_calculations.h"
#include "engines/calc/row_columns.h"
#include "engines/calc/shared_routines.h"
#include "engines/interface/convert.h"

namespace corvanta::calc {

namespace {


// The ADA of the district attendance form that the incentive pays: no ROC/P and no adult ADA.
constexpr std::string_view kAttendanceAda[] = {
    "ELEM_REGSCHL_KINDER", "ELEM_REGSCHL_GRADE1TO3", "ELEM_REGSCHL_GRADE4TO6", "ELEM_REGSCHL_GRADE7TO8",
    "HIGH_REGSCHL_GRADE9TO12", "HIGH_REGSCHL_CONT", "ELEM_REGSCHL_OPP", "HIGH_REGSCHL_OPP",
    "ELEM_REGSCHL_HOME", "HIGH_REGSCHL_HOME", "ELEM_SP_EDU_SP_DAY_CLASS", "HIGH_SP_EDU_SP_DAY_CLASS",
    "ELEM_SP_EDU_NONPUB_56366", "HIGH_SP_EDU_NONPUB_56366", "ELEM_SP_EDU_NONPUB_56836", "HIGH_SP_EDU_NONPUB_56836",
    "ELEM_COMM_DAYSCHL", "HIGH_COMM_DAYSCHL", "ELEM_EXT_YEAR_SP_EDU_DAY_CLASS", "HIGH_EXT_YEAR_SP_EDU_DAY_CLASS",
    "ELEM_EXT_YEAR_NONPUB_56366", "HIGH_EXT_YEAR_NONPUB_56366", "ELEM_EXT_YEAR_NONPUB_56836", "HIGH_EXT_YEAR_NONPUB_56836",
    "SpEdSNF56836Elem", "SpEdSNF56836High", "ExtSpEdSNF56836Elem", "ExtSpEdSNF56836High"};

// A charter's ADA by grade span (a Null counts 0) and its special-education ADA (taken as stored).
constexpr std::string_view kCharterSpanAda[] = {"GKinderADA", "GG1to3ADA", "GG4to6ADA", "GG7to8ADA", "GG9to12ADA"};
constexpr std::string_view kCharterSpecialEdAda[] = {
    "GSpEdSDClassE",   "GSpEdSDClassH",      "GSpEdNpNs56366E",    "GSpEdNpNs56366H",    "GSpEdNpNs56836E",    "GSpEdNpNs56836H",
    "GExtSpEdSDClassE", "GExtSpEdSDClassH", "GExtSpEdNpNs56366E", "GExtSpEdNpNs56366H", "GExtSpEdNpNs56836E", "GExtSpEdNpNs56836H"};

// The ROC/P and adult ADA that the high-school total of a transfer or supplement row includes.
constexpr std::string_view kNotK12Ada[] = {"HIGH_REG_OCCU_ADA", "HIGH_ADULT_EDU_CONCURR", "HIGH_ADULT_EDU_NOT_CONCURR",
                                           "HIGH_ADULT_STU_18TH_FULL_STUDY", "HIGH_ADULT_EDU_CORRECTIONAL"};

// Columns set to 0 before the parts that apply are worked.
constexpr std::string_view kZeroedColumns[] = {
    "IncFund",   "ADAP21",   "TotDistIncFund", "RocpP2ADA", "TotRocpIncFund",  "TotBts1",         "OptionOneRate", "PYTotBts2",
    "IncFund2",  "ADAP22",   "RocpP2ADA2",     "TotDistIncFund2", "TotRocpIncFund2", "TotBts2", "TotBTS"};

// Calls `each` on every row of `rs` from the first.
template <typename F>
void forEachRow(Recordset& rs, F each) {
    if (!HasRow(rs)) return;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) each(rs);
}

// The charter ADA of every row of a charter worksheet, added to `total`.
Value addCharterAda(Recordset& rs, Value total) {
    forEachRow(rs, [&](Recordset& row) {
        for (std::string_view c : kCharterSpanAda) total = total + NullToZero(row[c]);
        for (std::string_view c : kCharterSpecialEdAda) total = total + row.value(c);
    });
    return total;
}

// The K-12 ADA of every row of a transfer or supplement form: its two in-form totals less the ROC/P
// and adult ADA, all as stored.
Value k12Ada(Recordset& rs) {
    Value total = kIntegerZero;
    forEachRow(rs, [&](Recordset& row) {
        Value ada = row.value("ELEM_ADA_TOT") + row.value("HIGH_ADA_TOT");
        for (std::string_view c : kNotK12Ada) ada = ada - row.value(c);
        total = total + ada;
    });
    return total;
}

bool isOn(const Value& flag) { return flag == Value(int16_t(-1)); }

}  // namespace

int16_t CalcDistrictBeginningTeacherSalary(Recordset& rows, Params*) {
    std::unique_ptr<Recordset> preload, attendance, transfers, supplements, directory;
    Value charterAda, transferAda, supplementAda;
    return RunCalculation(
        rows,
        {.before =
             [&](CalcScope& scope) {
                 Recordset& first = scope.rows();
                 const bool annual = first.value("Period_ID") == Value(kAnnual);
                 KeySelection lea = SelectLea(first);
                 KeySelection district = SelectDistrict(first);
                 KeySelection residence = SelectByKeys(first, {"Fiscal_Year", "Period_ID"});
                 if (annual) {
                     lea = SelectByKeys(first, {"Fiscal_Year"}).andValue("Period_ID", Value(int16_t(2)));
                     lea.and_("County_ID", first).and_("School_District_ID", first).and_("School_ID", first);
                     district = SelectByKeys(first, {"Fiscal_Year"}).andValue("Period_ID", Value(int16_t(2)));
                     district.and_("County_ID", first).and_("School_District_ID", first);
                     residence = SelectByKeys(first, {"Fiscal_Year"}).andValue("Period_ID", Value(int16_t(2)));
                 }
                 residence.and_("RES_County_ID", first, "County_ID").and_("RES_School_District_ID", first, "School_District_ID");

                 scope.stateParameters();
                 preload = Select(scope, "*", "Preload", SelectPreload(first, 3));
                 attendance = Select(scope, "*", "ATT_SD", lea);
                 transfers = Select(scope, "*", "ATT_SD_BS", lea, "RES_COUNTY_ID, RES_SCHOOL_DISTRICT_ID");
                 supplements = Select(scope, "*", "ATT_SD_SUPP", residence, "COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID");
                 charterAda = kIntegerZero;
                 charterAda = addCharterAda(*Select(scope, "*", "ADARlR", district, "SCHOOL_ID"), charterAda);
                 charterAda = addCharterAda(*Select(scope, "*", "ADARlNR", district, "SCHOOL_ID"), charterAda);
                 directory = scope.query(
                     "SELECT BTS, BTSOp1, BTSOp2 FROM QEL_LEAS WHERE Fiscal_Year = ? AND County_ID = ?"
                     " AND Stat_Type = 'OPEN' AND LEA_TYPE = 3 AND School_District_ID = ?",
                     {KeyValue(first.value("Fiscal_Year")), KeyValue(first.value("County_ID")),
                      KeyValue(first.value("School_District_ID"))});
                 transferAda = k12Ada(*transfers);
                 supplementAda = k12Ada(*supplements);
             },
         .eachRow =
             [&](CalcScope& scope) {
                 RowColumns r{scope.rows()};
                 Recordset& param = scope.stateParameters();
                 r.set("FundRateADA", param.value("FundRateADA"));
                 r.set("InflIncrease", param.value("BTSCola"));
                 for (std::string_view c : kZeroedColumns) r.set(c, kIntegerZero);
                 r.set("COLA", param.value("BTSCola"));
                 // Without the district's open directory row this read ends the call.
                 const bool base = isOn(directory->value("BTS"));
                 const bool option1 = isOn(directory->value("BTSOp1"));
                 const bool option2 = isOn(directory->value("BTSOp2"));
                 if (base) {
                     r.set("IncFund", r("FundRateADA") * r("InflIncrease"));
                     r.set("ADAP21", preload->value("PYADAP22"));
                     r.set("TotDistIncFund", RoundHalfUp(r("IncFund") * r("ADAP21"), 0));
                     r.set("RocpP2ADA", preload->value("P2ROCPADA"));
                     r.set("TotRocpIncFund", RoundHalfUp(r("IncFund") * r("RocpP2ADA"), 0));
                     r.set("TotBts1", RoundHalfUp(r("TotDistIncFund") + r("TotRocpIncFund"), 0));
                 }
                 if (option1 || option2) {
                     r.set("OptionOneRate", param.value("OptionOneRate"));
                     r.set("PYTotBts2", option2 ? preload->value("PYTotBts2") : kIntegerZero);
                     r.set("IncFund2", RoundHalfUp((option2 ? r("PYTotBts2") : r("OptionOneRate")) * r("COLA"), 2));
                     const bool attendanceRow = HasRow(*attendance);
                     Value ada = transferAda + supplementAda + charterAda;
                     if (attendanceRow) {
                         Value own = attendance->value(kAttendanceAda[0]);
                         for (std::string_view c : std::span(kAttendanceAda).subspan(1)) own = own + attendance->value(c);
                         ada = own + transferAda + supplementAda + charterAda;
                     }
                     r.set("ADAP22", ada);
                     r.set("RocpP2ADA2", attendanceRow ? attendance->value("ELEM_REG_OCCU_ADA") + attendance->value("HIGH_REG_OCCU_ADA")
                                                       : Value(Decimal()));
                     // Only the high-school ROC/P ADA of the supplement and transfer rows, each
                     // addition stored as it is made.
                     for (Recordset* form : {supplements.get(), transfers.get()})
                         forEachRow(*form, [&](Recordset& row) { r.set("RocpP2ADA2", r("RocpP2ADA2") + row.value("HIGH_REG_OCCU_ADA")); });
                     r.set("TotDistIncFund2", r("IncFund2") * r("ADAP22"));
                     r.set("TotRocpIncFund2", RoundHalfUp(r("IncFund2") * r("RocpP2ADA2"), 0));
                     r.set("TotBts2", r("TotDistIncFund2") + r("TotRocpIncFund2"));
                 }
                 r.set("TotBTS", RoundHalfUp(r("TotBts1") + r("TotBts2"), 0));
             }});
}

}  // namespace corvanta::calc
