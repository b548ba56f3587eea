// The revenue limit of a county office: its base revenue limits for district services and for other
// purposes with the county's ADA for other purposes; the prior-year amount per ADA, the other income
// of form O, the community day school and beginning teacher funding, the two deficit factors, the
// PERS reduction, the revenue sources and the state aid; then the revenue limits that follow the
// office's special day class, NPS/LCI and community school pupils to their districts of residence,
// the special-education adjustment, the small-school amount and the grand total.
#include <memory>
#include <string>
#include <vector>

#include "engines/calc/calc_frame.h"
#include "engines/calc/bound_keys.h"
#include "engines/calc/calculations.h"
#include "engines/calc/county_scics_lines.h"
#include "engines/calc/shared_routines.h"
#include "engines/interface/convert.h"

namespace corvanta::calc {

namespace {

// The counties whose prior-year revenue limit enters their total revenue limit.
constexpr int kPriorYearRevenueLimitCounties[] = {11, 14, 44};
// Below this many pupils a district of residence of the office's pupils is a small district.
constexpr double kSmallDistrictPupils = 20;

// One line of the district attendance sums: the elementary and the high-school column summed (a
// null pointer is a constant 0); line A-12 of the supplement form sums other columns.
struct AttendanceLine {
    const char* name;
    const char* elem;
    const char* high;
    const char* suppElem = nullptr;  // when the supplement form differs
    const char* suppHigh = nullptr;
};

const AttendanceLine kAttendanceLines[] = {
    {"A1", "ELEM_REGSCHL_KINDER", nullptr},
    {"A2", "ELEM_REGSCHL_GRADE1TO3", nullptr},
    {"A3", "ELEM_REGSCHL_GRADE4TO6", nullptr},
    {"A4", "ELEM_REGSCHL_GRADE7TO8", nullptr},
    {"A5", nullptr, "HIGH_REGSCHL_GRADE9TO12"},
    {"A6", nullptr, "HIGH_REGSCHL_CONT"},
    {"A7", "ELEM_REGSCHL_OPP", "HIGH_REGSCHL_OPP"},
    {"A8", "ELEM_REGSCHL_HOME", "HIGH_REGSCHL_HOME"},
    {"A9", "ELEM_SP_EDU_SP_DAY_CLASS", "HIGH_SP_EDU_SP_DAY_CLASS"},
    {"A12", "ELEM_COMM_DAYSCHL", "HIGH_COMM_DAYSCHL", "ELEM_SP_EDU_COMM", "HIGH_SP_EDU_COMM"},
    {"A13", "ELEM_EXT_YEAR_SP_EDU_DAY_CLASS", "HIGH_EXT_YEAR_SP_EDU_DAY_CLASS"},
    {"B1", nullptr, "HIGH_REG_OCCU_ADA"},
    {"B2", nullptr, "HIGH_ADULT_EDU_CONCURR"},
    {"B3", nullptr, "HIGH_ADULT_EDU_NOT_CONCURR"},
    {"B4", nullptr, "HIGH_ADULT_STU_18TH_FULL_STUDY"},
};

// The office's own NPS/LCI and 56366 lines, each summed over its rows of residence.
const std::pair<const char*, const char*> kResidenceSums[] = {
    {"A4E", "NonPublicSchoolsLicensedChildrenInstitutionElementary"},
    {"A4H", "NonPublicSchoolsLicensedChildrenInstitutionHigh"},
    {"A5E", "NonPublicSchoolsLicensedChildrenInstitutionElementaryExtended"},
    {"A5H", "NonPublicSchoolsLicensedChildrenInstitutionHighExtended"},
    {"NewNPSADAElem", "SpEdNpNs56366Elem"},
    {"NewNPSADAHigh", "SpEdNpNs56366High"},
    {"NewNPSExtendedADAElem", "SpEdExtYr56366Elem"},
    {"NewNPSExtendedADAHigh", "SpEdExtYr56366High"},
};

// The program ADA of the office's attendance form, elementary and high school of each line in the
// order of the other-purpose ADA; the minimum amount leaves out the two CalSAFE columns.
const char* const kProgramAda[] = {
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
    "ROCPElementary", "ROCPHigh",
    "AdultsCorrectionalFacilitiesElementary", "AdultsCorrectionalFacilitiesHigh",
    "HandicappedAdultsElementary", "HandicappedAdultsHigh",
    "AdultsElementary", "AdultsHigh",
};
const char* const kCalSafeAda[] = {"ADAStudentsCalSafeElementary", "ADAStudentsCalSafeHigh"};

// The charter worksheet lines added to the other-purpose ADA and to the minimum amount's ADA.
const std::vector<int> kOtherPurposeLines = [] {
    std::vector<int> v;
    for (int n = 1; n <= 24; ++n) v.push_back(n);
    for (int n = 33; n <= 40; ++n) v.push_back(n);
    return v;
}();
bool inMinimumAmount(int sno) { return sno != 19 && sno != 20; }

// The charter ADA tables of the county and the columns each row adds.
const char* const kRevenueLimitCharterAda[] = {"GKinderADA", "GG1to3ADA", "GG4to6ADA", "GG7to8ADA", "GG9to12ADA",
                                               "GSpEdSDClassE", "GSpEdSDClassH", "GExtSpEdSDClassE", "GExtSpEdSDClassH"};
const char* const kGradeSpanAda[] = {"GKinderADA", "GG1to3ADA", "GG4to6ADA", "GG7to8ADA", "GG9to12ADA"};

// Form O's other income and outgoings as the result columns take them.
const std::pair<const char*, const char*> kFormO[] = {
    {"UnEmpIns", "UnemploymentInsurance"},
    {"RecptCtyBrd", "ReceiptsCountyBoardSupervisors"},
    {"FedCatAid", "FederalCategoricalAidOtherThanSpecialEducation"},
    {"Bills", "Expenditure"},
    {"Payreq", "PaymentsRequired"},
    {"CommSchlAccc", "EndingBalance"},
};

// A transfer total: the ADA columns of the office's own rows of residence (pass A) and of its
// county-operated charters' rows (pass B), the funds transfer rate of the district of residence in
// each pass and the cross-county rate.
struct TransferLine {
    const char* total;
    std::vector<const char*> passA;
    std::vector<const char*> passB;
    const char* fundsRateA;
    const char* fundsRateB;
    const char* crossRate;
};

const TransferLine kTransfers[] = {
    {"TransEdCalssRevLt",
     {"SpecialDayClassExtendedYearElementary", "SpecialDayClassExtendedYearHigh", "SpecialDayClassHigh",
      "SpecialDayClassElementary"},
     {"GG1to3ADAE", "GG1to3ADAH", "GG4to6ADAE", "GG4to6ADAH"},
     "RevLtPerADA", "RevLtPerADA", "ADA"},
    {"NPSLCIRevLt",
     {"NonPublicSchoolsLicensedChildrenInstitutionElementary", "NonPublicSchoolsLicensedChildrenInstitutionHigh",
      "NonPublicSchoolsLicensedChildrenInstitutionElementaryExtended",
      "NonPublicSchoolsLicensedChildrenInstitutionHighExtended"},
     {"GG7to8ADAE", "GG7to8ADAH", "GG9to12ADAE", "GG9to12ADAH"},
     "RevLtPerADA", "RevLtPerADA", "ADA"},
    // The office's own 56366 pupils go at the district's ordinary rate, its charters' at the 56366 rate.
    {"NPSLCIRevLt1",
     {"SpEdNpNs56366Elem", "SpEdNpNs56366High", "SpEdExtYr56366Elem", "SpEdExtYr56366High"},
     {"GG7to8ADAE1", "GG7to8ADAH1", "GG9to12ADAE1", "GG9to12ADAH1"},
     "RevLtPerADA", "RevLtPerADA1", "ADA1"},
    {"TransCtyCommRevLt",
     {"CountyCommunitySchoolsElemantary", "CountyCommunitySchoolsHigh"},
     {"GKinderADAE", "GKinderADAH"},
     "BaseRevLt", "BaseRevLt", "CommSchl"},
};


// A sum of the database over Double columns: Null when no value was summed, which counts 0.
Value sumOrZero(const Value& v) { return v.isNull() ? Value(0.0) : v; }

std::string attendanceSumsQuery(const char* table, bool supplement) {
    std::string sql = "SELECT ";
    auto sumOf = [](const char* column) { return column ? "SUM(" + std::string(column) + ")" : std::string("0"); };
    for (const auto& line : kAttendanceLines) {
        const char* elem = supplement && line.suppElem ? line.suppElem : line.elem;
        const char* high = supplement && line.suppHigh ? line.suppHigh : line.high;
        sql += sumOf(elem) + " AS " + line.name + "E, " + sumOf(high) + " AS " + line.name + "H, ";
    }
    return sql + "SUM(SpEdSNF56836Elem + SpEdSNF56836High + ExtSpEdSNF56836Elem + ExtSpEdSNF56836High) AS NewNpsLci"
                 " FROM " + table;
}

std::string residenceSumsQuery() {
    std::string sql = "SELECT ";
    for (const auto& [name, column] : kResidenceSums)
        sql += std::string(&name == &kResidenceSums[0].first ? "" : ", ") + "SUM(" + column + ") AS " + name;
    return sql + " FROM ATTCOECCSE";
}

// The decimal total of a row of sums, each line a Null-safe decimal.
Value decimalSumOfRow(const Recordset& sums) {
    Value total(Decimal{});
    if (!HasRow(sums)) return total;
    for (int i = 0; i < sums.fieldCount(); ++i) total = total + Value(CDec(sumOrZero(sums.value(i))));
    return total;
}

struct Inputs {
    BoundSql statewide;
    std::unique_ptr<Recordset> scics, preload, spClass, pers, localRevenue, communityDay, teachers, attendance, formO,
        attSdSums, attSdSuppSums, residenceSums, residenceRows, charterResidenceRows;
    Value charterRevenueLimitAda, charterBlockGrantAda, charterCoeAda;
};

Value charterTotal(CalcScope& scope, const BoundSql& county, std::initializer_list<const char*> tables,
                   const auto& columns) {
    Value total = kIntegerZero;
    for (const char* table : tables) {
        auto rs = scope.query(std::string("SELECT * FROM ") + table, county);
        for (rs->moveFirst(); !rs->eof(); rs->moveNext())
            for (const char* c : columns) total = total + NullToZero((*rs)[c]);
    }
    return total;
}

void openInputs(CalcScope& scope, Inputs& in) {
    const Recordset& row = scope.rows();
    const BoundSql lea = BoundWhereClause(row);
    const BoundSql county = BoundWhereClauseCounty(row);
    in.statewide = BoundWhereClauseStatewide(row);
    in.scics = OpenScicsLines(scope, row);
    scope.stateParameters();
    in.preload = scope.query("SELECT * FROM Preload", BoundWhereClauseByLeaType(row, 2));
    in.spClass = scope.query("SELECT * FROM CtySpClass", lea);
    in.pers = scope.query("SELECT * FROM CtyPersSfty", lea);
    in.localRevenue = scope.query("SELECT * FROM CtyLocRev", lea);
    in.communityDay = scope.query("SELECT * FROM CtyCDS", lea);
    in.teachers = scope.query("SELECT * FROM CtyBTS", lea);
    in.attendance = scope.query("SELECT * FROM AttCoe", lea);
    in.formO = scope.query("SELECT * FROM CountyRevenueLimitFormO", lea);
    in.attSdSums = scope.query(attendanceSumsQuery("ATT_SD", false), county);
    in.attSdSuppSums = scope.query(attendanceSumsQuery("ATT_SD_SUPP", true), county);
    in.residenceSums = scope.query(residenceSumsQuery(), lea);
    in.residenceRows = scope.query("SELECT * FROM ATTCOECCSE", lea, " ORDER BY RES_COUNTY_ID, RES_SCHOOL_DISTRICT_ID");
    in.charterResidenceRows = scope.query("SELECT * FROM ADAAttCoeCHCsSe", county, " ORDER BY SCHOOL_DISTRICT_ID, SCHOOL_ID, RES_COUNTY_ID, RES_SCHOOL_DISTRICT_ID");
    in.charterRevenueLimitAda = charterTotal(scope, county, {"ADARlR", "ADARlNR"}, kRevenueLimitCharterAda);
    in.charterBlockGrantAda = charterTotal(scope, county, {"ADABguR", "ADABguNR"}, kGradeSpanAda);
    in.charterCoeAda = charterTotal(scope, county, {"ADACoe"}, kGradeSpanAda);
}

// The base revenue limits for district services and other purposes, and the ADA for other purposes.
void baseRevenueLimit(CalcScope& scope, Inputs& in, const std::vector<Value>& scicsAdj) {
    Recordset& row = scope.rows();
    Recordset& param = scope.stateParameters();
    Recordset& preload = *in.preload;
    auto set = [&row](std::string_view column, const Value& v) { row.setValue(column, v); };
    auto at = [&row](std::string_view column) { return row.value(column); };

    set("TotSpSchlClass", HasRow(*in.spClass) ? in.spClass->value("TotSpSchlClass") : kIntegerZero);
    if (at("TotSpSchlClass").isNull()) set("TotSpSchlClass", kIntegerZero);
    set("PYBaseRevLtADA11", preload.value("PYBaseRevLtADA11"));
    set("BaseRevLtAADA", RoundHalfUp(at("PYBaseRevLtADA11") * param.value("CtyRevLtCola"), 2));
    set("PYAnnAda", RoundHalfUp(preload.value("PYAnnADA"), 0));
    set("DistSerrevLt", RoundHalfUp(at("BaseRevLtAADA") * at("PYAnnADA"), 0));
    set("PYBaseRevLtADAOt", preload.value("PYBaseRevLtADAOt"));
    set("OtBaseRevLTADA", RoundHalfUp(at("PYBaseRevLtADAOt") * param.value("CtyRevLtCola"), 2));

    const Value period = at("Period_ID");
    if (period == Value(int16_t(1)) || period == Value(int16_t(2))) {
        set("OtPurpADA", RoundHalfUp(preload.value("OtherPurposeP1P2"), 0));
        return;
    }
    // The county's ADA for other purposes: its districts' attendance, the office's own pupils
    // resident in districts, its program ADA with its charters' lines, and the charter ADA.
    const Value attSd = decimalSumOfRow(*in.attSdSums);
    const Value attSdSupp = decimalSumOfRow(*in.attSdSuppSums);
    const Value residence = decimalSumOfRow(*in.residenceSums);
    Value program(Decimal{});
    if (HasRow(*in.attendance)) {
        // Added as stored: one Null program column leaves the whole form out.
        Value sum = in.attendance->value(kProgramAda[0]);
        for (size_t i = 1; i < std::size(kProgramAda); ++i) sum = sum + in.attendance->value(kProgramAda[i]);
        for (const char* c : kCalSafeAda) sum = sum + in.attendance->value(c);
        program = sum.isNull() ? Value(Decimal{}) : Value(CDec(sum));
    }
    for (size_t i = 0; i < kOtherPurposeLines.size(); ++i) program = program + scicsAdj[i];
    set("OtPurpADA", RoundHalfUp(attSd + attSdSupp + residence + program + in.charterRevenueLimitAda +
                                     in.charterBlockGrantAda + in.charterCoeAda,
                                 0));
}

// Other income, deficit factors and state aid.
void stateAid(CalcScope& scope, Inputs& in, const std::vector<Value>& scicsAdj) {
    Recordset& row = scope.rows();
    Recordset& param = scope.stateParameters();
    Recordset& preload = *in.preload;
    auto set = [&row](std::string_view column, const Value& v) { row.setValue(column, v); };
    auto at = [&row](std::string_view column) { return row.value(column); };
    const bool attendance = HasRow(*in.attendance);

    Value minimumAda = kIntegerZero;
    if (attendance) {
        minimumAda = NullToZero((*in.attendance)[kProgramAda[0]]);
        for (size_t i = 1; i < std::size(kProgramAda); ++i) minimumAda = minimumAda + NullToZero((*in.attendance)[kProgramAda[i]]);
    }
    set("MinTeachSal", minimumAda);
    Value withCharters = at("MinTeachSal");
    for (size_t i = 0; i < kOtherPurposeLines.size(); ++i)
        if (inMinimumAmount(kOtherPurposeLines[i])) withCharters = withCharters + scicsAdj[i];
    set("MinTeachSal", withCharters);
    set("EstAnnADA", attendance ? NullToZero((*in.attendance)["SpecializedSchoolsElementary"]) +
                                      NullToZero((*in.attendance)["SpecializedSchoolsHigh"])
                                : kIntegerZero);
    set("OtMultresult", RoundHalfUp(at("OtBaseRevLTADA") * at("OtPurpADA"), 0));
    set("PYAmt", NullToZero(preload["PYAmt"]));
    const bool formO = HasRow(*in.formO);
    for (const auto& [column, source] : kFormO) set(column, formO ? in.formO->value(source) : kIntegerZero);
    set("MinAmtEst", RoundHalfUp(at("MinTeachSal") * at("PYAmt"), 0));
    set("PYAmt1", preload.value("PYAmt1"));
    set("ColaFact", param.value("CtyRevLtCola"));
    set("AmtRep", RoundHalfUp(at("PYAmt1") * at("ColaFact"), 0));
    set("RevLtFund", HasRow(*in.communityDay) ? in.communityDay->value("TotCDSRevLtFund") : kIntegerZero);
    if (at("RevLtFund").isNull()) set("RevLtFund", kIntegerZero);
    set("IncFundTot", HasRow(*in.teachers) ? in.teachers->value("TotBTS") : kIntegerZero);
    if (at("IncFundTot").isNull()) set("IncFundTot", kIntegerZero);
    set("AdjrevLtBeforeDeficitFactor",
        RoundHalfUp(at("TotSpSchlClass") + at("DistSerrevLt") + at("OtMultresult") + at("MinAmtEst") + at("AmtRep") +
                        at("RevLtFund") + at("IncFundTot"),
                    0));
    // The two factors one after the other, each product rounded.
    set("CtyRevLtCOLADeficitFactor", param.value("CtyRevLtCOLADeficitFactor"));
    set("AdjrevLtafterDeficitFactor", RoundHalfUp(at("AdjrevLtBeforeDeficitFactor") * at("CtyRevLtCOLADeficitFactor"), 0));
    set("CtyRevLtCOLADeficitFactor1", param.value("CtyRevLtCOLADeficitFactor1"));
    set("AdjrevLt", RoundHalfUp(at("AdjrevLtafterDeficitFactor") * at("CtyRevLtCOLADeficitFactor1"), 0));
    bool priorYearCounty = false;
    for (int c : kPriorYearRevenueLimitCounties) priorYearCounty = priorYearCounty || at("county_id") == Value(c);
    set("PYrevLt", priorYearCounty ? RoundHalfUp(preload.value("PYrevLt"), 0) : kIntegerZero);
    set("UnEmpIns7576", preload.value("UnEmploymentIn197576"));
    const Value above = at("UnEmpIns") - at("UnEmpIns7576");
    set("AddlnCost", above < kIntegerZero ? kIntegerZero : RoundHalfUp(above, 0));
    set("AmtsRep", HasRow(*in.pers) ? in.pers->value("PersTotPersAdj") : kIntegerZero);
    set("AmtsRep", NullToZero(row["AmtsRep"]));
    set("TotRevLt", RoundHalfUp(at("PYrevLt") + at("AdjrevLt") + at("AddlnCost") - at("AmtsRep"), 0));
    set("StateAidPort", HasRow(*in.localRevenue) ? in.localRevenue->value("TotPropOtherSpEd") : kIntegerZero);
    set("TotSourrev", at("StateAidPort") + at("RecptCtyBrd") + at("FedCatAid"));
    set("TotStateAid", at("TotRevLt") - at("TotSourrev"));
    set("StWideAvgBaseRevLt", param.value("StWideAvgBaseRevLt"));
    set("StateWideBaserevLt", RoundHalfUp(param.value("StWideAvgBaseRevLt") * at("EstAnnADA"), 0));
    for (const char* c : {"TransEdCalssRevLt", "NPSLCIRevLt1", "NPSLCIRevLt", "TransCtyCommRevLt"}) set(c, kIntegerZero);
}

// The first row of a lookup by the district of residence of a pass row, within the year and period.
std::unique_ptr<Recordset> lookup(CalcScope& scope, const Inputs& in, const std::string& select,
                                  std::initializer_list<std::pair<const char*, Value>> terms) {
    std::string sql = select + in.statewide.text;
    std::vector<Value> params = in.statewide.params;
    for (const auto& [column, value] : terms) {
        sql += std::string(" AND ") + column + " = ?";
        params.push_back(KeyValue(value));
    }
    return scope.query(sql, params);
}

void transferPass(CalcScope& scope, const Inputs& in, Recordset& pass, bool charters) {
    Recordset& row = scope.rows();
    for (pass.moveFirst(); !pass.eof(); pass.moveNext()) {
        const Value resCounty = pass.value("res_county_id");
        const Value resDistrict = pass.value("res_school_district_id");
        auto funds = lookup(scope, in, "SELECT * FROM FundsTr", {{"county_id", resCounty}, {"school_district_id", resDistrict}});
        auto cross = lookup(scope, in, "SELECT * FROM CrossCtyRevLt",
                            {{"res_county_id", resCounty}, {"res_school_district_id", resDistrict}});
        auto addAt = [&](Recordset& rates, bool crossCounty) {
            for (const auto& t : kTransfers) {
                const auto& columns = charters ? t.passB : t.passA;
                Value ada = pass.value(columns[0]);
                for (size_t i = 1; i < columns.size(); ++i) ada = ada + pass.value(columns[i]);
                const char* rate = crossCounty ? t.crossRate : (charters ? t.fundsRateB : t.fundsRateA);
                row.setValue(t.total, RoundHalfUp(row.value(t.total) + ada * rates.value(rate), 0));
            }
        };
        if (HasRow(*funds)) addAt(*funds, false);
        if (HasRow(*cross)) addAt(*cross, true);
    }
}

// Transfers, special-education adjustment, small-school amount, other county income, grand total.
void transfersAndGrandTotal(CalcScope& scope, Inputs& in) {
    Recordset& row = scope.rows();
    auto set = [&row](std::string_view column, const Value& v) { row.setValue(column, v); };
    auto at = [&row](std::string_view column) { return row.value(column); };

    transferPass(scope, in, *in.residenceRows, false);
    transferPass(scope, in, *in.charterResidenceRows, true);

    set("AdjFactorCtyRevLt", in.preload->value("SpEdAdjFactorCtyRevLt"));
    set("AdjFactortimesSpedClass", at("AdjFactorCtyRevLt") * at("TransEdCalssRevLt"));

    set("SmallSchoolPursuant", kIntegerZero);
    if (at("period_id") == Value(kAnnual)) {
        Value pupils = kIntegerZero;
        if (HasRow(*in.attendance)) {
            const Recordset& a = *in.attendance;
            pupils = a.value("CommunitySchoolsPupilsElementary1") + a.value("CommunitySchoolsPupilsHigh1") +
                     a.value("CommunitySchoolsPupilsElementary2") + a.value("CommunitySchoolsPupilsHigh2");
        }
        Recordset& districts = *in.residenceRows;
        for (districts.moveFirst(); !districts.eof(); districts.moveNext()) {
            const Value ada = districts.value("TotalADAElementary") + districts.value("TotalADAHigh");
            if (!(ada + pupils < Value(kSmallDistrictPupils))) continue;
            auto district = lookup(scope, in, "SELECT BaseRevLt FROM DistRevLt",
                                   {{"county_id", districts.value("res_county_id")},
                                    {"school_district_id", districts.value("res_school_district_id")}});
            auto special = lookup(scope, in, "SELECT JuvResult FROM CtySpClass", {{"county_id", districts.value("res_county_id")}});
            if (HasRow(*district) && HasRow(*special))
                set("SmallSchoolPursuant",
                    at("SmallSchoolPursuant") + ada * (special->value("JuvResult") - district->value("BaseRevLt")));
        }
    } else {
        set("SmallSchoolPursuant", Nz(in.preload->value("SmallSchoolPursuant"), kIntegerZero));
    }

    set("AdjAmtCty", at("TransCtyCommRevLt") + at("SmallSchoolPursuant"));
    set("TotOtheCtyInc", at("Bills") + at("Payreq") + at("StateWideBaserevLt") + at("CommSchlAccc") +
                             at("AdjFactortimesSpedClass") + at("NPSLCIRevLt") + at("AdjAmtCty"));

    const Value aid = at("TotStateAid");
    const Value other = at("TotOtheCtyInc");
    if (aid < kIntegerZero && other >= kIntegerZero) set("GrandTotal", other);
    else if (aid >= kIntegerZero && other < kIntegerZero) set("GrandTotal", aid);
    else if (aid >= kIntegerZero && other >= kIntegerZero) set("GrandTotal", aid + other);
    // Both negative, or either unknown: no grand total, never the value a row held from an earlier run.
    else set("GrandTotal", Value::null());
}

}  // namespace

int16_t CalcCountyRevenueLimit(Recordset& rows, Params*) {
    Inputs in;
    return RunCalculation(
        rows, {.before = {},
               .atEntry = [&](CalcScope& scope) { openInputs(scope, in); },
               .eachRow =
                   [&](CalcScope& scope) {
                       Recordset& row = scope.rows();
                       for (const char* c : {"MinTeachSal", "EstAnnADA", "IncFundTot"}) row.setValue(c, kIntegerZero);
                       std::vector<Value> scicsAdj;
                       for (int sno : kOtherPurposeLines) scicsAdj.push_back(ScicsLineTotal(*in.scics, sno));
                       baseRevenueLimit(scope, in, scicsAdj);
                       stateAid(scope, in, scicsAdj);
                       transfersAndGrandTotal(scope, in);
                   }});
}

}  // namespace corvanta::calc
