// The principal apportionment summary of an LEA: one amount per apportionment program, taken from
// the stored results of the other calculation steps, and their signed total. A charter school has
// its own block grants and supplemental instruction; a school district its own program results and
// its charters' block grants; a county office its own revenue limit and county programs with the
// totals of every LEA of the county.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engines/calc/bound_keys.h"
#include "engines/calc/calc_frame.h"
#include "engines/calc/calculations.h"
#include "engines/calc/shared_routines.h"
#include "engines/interface/convert.h"

namespace corvanta::calc {

namespace {


enum class Kind { District, CountyOffice, Charter };
enum class Clause { Lea, District, County };

// One lookup: the query before and after its selection clause, and the values the tail binds.
struct Lookup {
    const char* name;
    std::string select;
    Clause clause;
    std::string tail = {};
    std::vector<Value> tailParams = {};
};

// A county office's district code begins with these two digits.
const std::string kCountyOfficePrefix = "10";
const std::string kOfficeDistrict = "substr(CAST(school_district_id AS TEXT), 1, 2) = '10'";

// The block grants: table and summed column; the general-purpose three, then the categorical three.
struct BlockGrant {
    const char* table;
    const char* column;
    bool generalPurpose;
    bool leavesOutDirectFunded;  // in a district's total
};
const BlockGrant kBlockGrants[] = {
    {"BlkFundEhs", "STTotStAid", true, false},        {"WsCsBg", "STTotStAid", true, true},
    {"BlkFund", "STTotStAid", true, true},            {"CatBlkFundEhs", "STTotCatBlkFund", false, true},
    {"CatBlkFundCoe", "STTotCatBlkFund", false, true}, {"CatBlkFund", "STTotCatBlkFund", false, true},
};

// A district's charters, one result row each, joined to their directory row of the year.
BoundSql districtBlockGrant(const BlockGrant& g, const Recordset& row) {
    const std::string t = g.table;
    auto key = [&](const char* column) { return KeyValue(row.value(column)); };
    return {"SELECT SUM(" + t + "." + g.column + ") AS TotStAidBG1 FROM QEL_LEAS INNER JOIN " + t +
                " ON QEL_LEAS.SCHOOL_ID = " + t + ".SCHOOL_ID AND QEL_LEAS.SCHOOL_DISTRICT_ID = " + t +
                ".SCHOOL_DISTRICT_ID AND QEL_LEAS.COUNTY_ID = " + t + ".COUNTY_ID AND QEL_LEAS.FISCAL_YEAR = " + t +
                ".FISCAL_YEAR WHERE " + t + ".Fiscal_Year = ? AND " + t + ".Period_ID = ? AND " + t +
                ".County_ID = ? AND " + t + ".School_District_ID = ?" +
                (g.leavesOutDirectFunded ? " AND QEL_LEAS.CharterFundingType <> 'D'" : "") +
                " GROUP BY QEL_LEAS.CharterFundingType, " + t + ".FISCAL_YEAR, " + t + ".SCHOOL_DISTRICT_ID, " + t +
                ".SCHOOL_ID, " + t + ".COUNTY_ID",
            {key("Fiscal_Year"), key("Period_ID"), key("County_ID"), key("School_District_ID")}};
}

const std::string kSuppInsSums =
    "SELECT Sum(TotCoreFundAdj) AS CORE, sum(TotCoreFundAdjD) AS IntensiveAlgebra, sum(TotCoreFundAdjc3) AS "
    "ElemIntensiveReading, sum(TotalRemedialFund) AS TotRemedialFunding, sum(TotE) AS PupilPro FROM SuppIns";

std::vector<Lookup> districtLookups(const Recordset& row) {
    const Value district = KeyValue(row.value("School_District_ID"));
    return {
        {"BasicAidSupplementCalculation",
         "SELECT sum(BasicAidChoiceRevenue) AS MyAmount FROM BasicAidSupplementCalculation", Clause::District,
         " AND school_id = 0"},
        {"BasicAidSupplementFunding", "SELECT AdjCalc AS MyCalc FROM BasicAidSupplementFunding", Clause::District,
         " AND school_id = 0"},
        {"BasicAidChoiceCalculation", "SELECT sum(BasicAidChoiceRevenue) AS ADATotal FROM BasicAidChoiceCalculation",
         Clause::District, " AND school_id = 0"},
        {"SchA", "SELECT RevLt AS TotRevLt FROM SchA", Clause::County,
         " AND school_id = 0 AND rop_district = ? AND school_district_id = ?", {district, district}},
        {"DistRevLt", "SELECT StPortRevLt AS DistTot FROM DistRevLt", Clause::District, " AND school_id = 0"},
        {"SuppIns", kSuppInsSums, Clause::District},
        {"ApprenticePgm", "SELECT Funding AS AppPgmFund FROM ApprenticePgm", Clause::District, " AND school_id = 0"},
        {"CdsSd", "SELECT TotCommDayAdlFund AS CommCDS FROM CdsSd", Clause::District, " AND school_id = 0"},
        {"FundsTr", "SELECT TotCoeTrans AS TransferAmount FROM FundsTr", Clause::District, " AND school_id = 0"},
        {"GateProcess", "SELECT AdjustDistFunding AS GateTot FROM GateProcess", Clause::District, " AND school_id = 0"},
        {"HandicappedRocpProcess", "SELECT Sum(HRocpTot) AS HRocp FROM HandicappedRocpProcess", Clause::District,
         " AND school_id = 0"},
        {"AeSD", "SELECT TotalAdEdBlkEntit AS AdultEdTot FROM AeSD", Clause::District, " AND school_id = 0"},
        // These three total every school of the district.
        {"InfantFundingBP", "SELECT Sum(C17) AS InfantTotal FROM InfantFundingBP", Clause::District},
        {"AB602", "SELECT Sum(A84) AS AB602Total FROM AB602", Clause::District},
    };
}

std::vector<Lookup> countyOfficeLookups() {
    return {
        {"BasicAidSupplementCalculation",
         "SELECT sum(BasicAidChoiceRevenue) AS MyAmount FROM BasicAidSupplementCalculation", Clause::County,
         " AND school_id = 0"},
        {"BasicAidSupplementFunding", "SELECT sum(AdjCalc) AS MyCalc FROM BasicAidSupplementFunding", Clause::County,
         " AND school_id = 0"},
        {"CtySuppIns",
         "SELECT Sum(TotCoreFundAdj) AS CORE, sum(TotCoreFundAdjLaCourt) AS LACORE, sum(TotCoreFundAdjc) AS "
         "ElemIntensiveReading, sum(TotRetnFund) AS TotRemedialFunding FROM CtySuppIns",
         Clause::County},
        {"CtyCDS", "SELECT Sum(CDSAddlnFund) AS CCDS FROM CtyCDS", Clause::County},
        {"CountyAdultEd", "SELECT Sum(AdultEdRev) AS cAdultEd FROM CountyAdultEd", Clause::County},
        {"RocpAllSmall", "SELECT sum(ROCPRevenueLimit) AS TotRevLt FROM RocpAllSmall", Clause::County,
         " AND school_id = 0 AND " + kOfficeDistrict},
        {"RocpAll", "SELECT sum(ROCPRevenueLimit) AS TotRevLt FROM RocpAll", Clause::County,
         " AND school_id = 0 AND " + kOfficeDistrict},
        {"SchA", "SELECT sum(RevLt) AS TotRevLt FROM SchA", Clause::County,
         " AND school_id = 0 AND NOT (" + kOfficeDistrict + ")"},
        {"CtyRevLmt", "SELECT GrandTotal FROM CtyRevLmt", Clause::District},
        {"DistRevLt", "SELECT Sum(StPortRevLt) AS DistTot FROM DistRevLt", Clause::County},
        {"SuppIns", kSuppInsSums, Clause::County},
        {"ApprenticePgm", "SELECT Sum(Funding) AS AppPgmFund FROM ApprenticePgm", Clause::County},
        {"CdsSd", "SELECT Sum(TotCommDayAdlFund) AS CommCDS FROM CdsSd", Clause::County},
        {"FundsTr", "SELECT sum(TotCoeTrans) AS TransferAmount FROM FundsTr", Clause::County},
        {"GateProcess", "SELECT Sum(AdjustDistFunding) AS GateTot FROM GateProcess", Clause::County},
        {"HandicappedRocpProcess", "SELECT Sum(HRocpTot) AS HRocp FROM HandicappedRocpProcess", Clause::County},
        {"AeSD", "SELECT Sum(TotalAdEdBlkEntit) AS AdultEdTot FROM AeSD", Clause::County},
        {"InfantFundingBP", "SELECT Sum(C17) AS InfantTotal FROM InfantFundingBP", Clause::County},
        {"BasicAidChoiceCalculation", "SELECT sum(BasicAidChoiceRevenue) AS ADATotal FROM BasicAidChoiceCalculation",
         Clause::County, " AND school_id = 0"},
        {"AB602", "SELECT Sum(A84) AS AB602Total FROM AB602", Clause::County},
    };
}

std::vector<Lookup> charterLookups() {
    return {{"SuppIns",
             "SELECT TotCoreFundAdj AS CORE, TotCoreFundAdjD AS IntensiveAlgebra, TotCoreFundAdjc3 AS "
             "ElemIntensiveReading, TotalRemedialFund AS TotRemedialFunding, TotE AS PupilPro FROM SuppIns",
             Clause::Lea}};
}

// The looked-up rows of one call by table.
class Lookups {
public:
    void add(const std::string& name, std::unique_ptr<Recordset> rs) { found_[name] = std::move(rs); }
    bool hasRow(const std::string& name) const {
        auto it = found_.find(name);
        return it != found_.end() && HasRow(*it->second);
    }
    // A value is present when its lookup returned a row and the value is not Null.
    bool present(const std::string& name, const char* column) const {
        return hasRow(name) && !found_.at(name)->value(column).isNull();
    }
    Value value(const std::string& name, const char* column) const {
        return present(name, column) ? found_.at(name)->value(column) : kIntegerZero;
    }

private:
    std::map<std::string, std::unique_ptr<Recordset>> found_;
};

// The total of a block-grant lookup over every row it returns.
Value blockGrantTotal(Recordset& rs) {
    Value total = kIntegerZero;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) total = total + Nz(rs.value("TotStAidBG1"), kIntegerZero);
    return total;
}

const char* const kTotalTerms[] = {"CtyRevLt", "DistRevLt", "CharterBlkGrntGenPurp", "CharterBlkGrntCat", "CoreAcc",
                                   "RemedialPgm", "PupilPromtion", "IntensiveReading", "IntensiveAlgebra",
                                   "ApprenticeAllowance", "CommDaySchlAddlnFund", "Gate", "Rocp", "AdltEd", "SpEdAB602",
                                   "SpEdInfants02", "SpEdNpsLci", "SpEdRocpHandicapped", "BasicAidChoiceRevenue",
                                   "BasicAidSupplementAdj"};

// The supplemental instruction lines and the columns of the SuppIns lookup they take.
const std::pair<const char*, const char*> kSupplementalLines[] = {
    {"CoreAcc", "CORE"},
    {"RemedialPgm", "TotRemedialFunding"},
    {"PupilPromtion", "PupilPro"},
    {"IntensiveReading", "ElemIntensiveReading"},
    {"IntensiveAlgebra", "IntensiveAlgebra"},
};

}  // namespace

int16_t CalcApportionmentSummary(Recordset& rows, Params*) {
    Kind kind = Kind::District;
    Lookups found;
    Value generalPurpose, categorical;
    return RunCalculation(
        rows,
        {.before = {},
         .atEntry =
             [&](CalcScope& scope) {
                 const Recordset& row = scope.rows();
                 const BoundSql clauses[] = {BoundWhereClause(row), BoundWhereClauseDistrict(row),
                                                BoundWhereClauseCounty(row)};
                 if (!(row.value("School_ID") == Value(0)))
                     kind = Kind::Charter;
                 else
                     kind = textOf(KeyValue(row.value("School_District_ID"))).substr(0, 2) == kCountyOfficePrefix
                                ? Kind::CountyOffice
                                : Kind::District;
                 const auto lookups = kind == Kind::District       ? districtLookups(row)
                                      : kind == Kind::CountyOffice ? countyOfficeLookups()
                                                                   : charterLookups();
                 for (const auto& l : lookups) {
                     const BoundSql& where = clauses[static_cast<int>(l.clause)];
                     std::vector<Value> params = where.params;
                     params.insert(params.end(), l.tailParams.begin(), l.tailParams.end());
                     found.add(l.name, scope.query(l.select + where.text + l.tail, params));
                 }
                 generalPurpose = kIntegerZero;
                 categorical = kIntegerZero;
                 for (const auto& g : kBlockGrants) {
                     const BoundSql& where =
                         clauses[static_cast<int>(kind == Kind::Charter ? Clause::Lea : Clause::County)];
                     const BoundSql sql =
                         kind == Kind::District
                             ? districtBlockGrant(g, row)
                             : BoundSql{"SELECT " + std::string(g.column) + " AS TotStAidBG1 FROM " + g.table + where.text,
                                           where.params};
                     const Value amount = blockGrantTotal(*scope.query(sql.text, sql.params));
                     (g.generalPurpose ? generalPurpose : categorical) = (g.generalPurpose ? generalPurpose : categorical) + amount;
                 }
             },
         .eachRow =
             [&](CalcScope& scope) {
                 Recordset& row = scope.rows();
                 auto set = [&row](std::string_view column, const Value& v) { row.setValue(column, v); };
                 auto at = [&row](std::string_view column) { return row.value(column); };
                 const bool office = kind == Kind::CountyOffice;
                 auto supplemental = [&] {
                     for (const auto& [column, source] : kSupplementalLines) {
                         set(column, kIntegerZero);
                         if (found.hasRow("SuppIns")) set(column, found.value("SuppIns", source));
                     }
                 };
                 if (kind == Kind::Charter) {
                     for (const char* c : {"BasicAidChoiceRevenue", "BasicAidSupplementAdj", "CtyRevLt", "DistRevLt"})
                         set(c, kIntegerZero);
                     set("CharterBlkGrntGenPurp", generalPurpose);
                     set("CharterBlkGrntCat", categorical);
                     supplemental();
                     for (const char* c : {"ApprenticeAllowance", "CommDaySchlAddlnFund", "Gate", "Rocp", "AdltEd",
                                           "SpEdAB602", "SpEdInfants02", "SpEdNpsLci", "SpEdRocpHandicapped",
                                           "CountyOfficeFundsTransfer"})
                         set(c, kIntegerZero);
                 } else {
                     // Adds a present value of a county-wide lookup to the line as the row holds it.
                     auto addPresent = [&](const char* column, const char* lookup, const char* source) {
                         if (found.present(lookup, source)) set(column, at(column) + found.value(lookup, source));
                     };
                     set("CtyRevLt", office ? found.value("CtyRevLmt", "GrandTotal") : kIntegerZero);
                     set("DistRevLt", found.value("DistRevLt", "DistTot"));
                     set("CharterBlkGrntGenPurp", generalPurpose);
                     set("CharterBlkGrntCat", categorical);
                     supplemental();
                     if (office && found.hasRow("CtySuppIns")) {
                         addPresent("CoreAcc", "CtySuppIns", "CORE");
                         addPresent("CoreAcc", "CtySuppIns", "LACORE");
                         addPresent("IntensiveReading", "CtySuppIns", "ElemIntensiveReading");
                         addPresent("RemedialPgm", "CtySuppIns", "TotRemedialFunding");
                     }
                     set("ApprenticeAllowance", found.value("ApprenticePgm", "AppPgmFund"));
                     set("CommDaySchlAddlnFund", found.value("CdsSd", "CommCDS"));
                     if (office) addPresent("CommDaySchlAddlnFund", "CtyCDS", "CCDS");
                     set("Gate", found.value("GateProcess", "GateTot"));
                     set("Rocp", found.value("SchA", "TotRevLt"));
                     if (office) {
                         addPresent("Rocp", "RocpAllSmall", "TotRevLt");
                         addPresent("Rocp", "RocpAll", "TotRevLt");
                     }
                     set("AdltEd", found.value("AeSD", "AdultEdTot"));
                     if (office) addPresent("AdltEd", "CountyAdultEd", "cAdultEd");
                     set("SpEdAB602", found.value("AB602", "AB602Total"));
                     set("SpEdInfants02", RoundHalfUp(found.value("InfantFundingBP", "InfantTotal"), 0));
                     set("SpEdNpsLci", kIntegerZero);
                     set("SpEdRocpHandicapped", found.value("HandicappedRocpProcess", "HRocp"));
                     set("CountyOfficeFundsTransfer", found.value("FundsTr", "TransferAmount"));
                     set("BasicAidChoiceRevenue", found.value("BasicAidChoiceCalculation", "ADATotal"));
                     // The supplement funding's adjustment when positive, else the charters' revenue.
                     Value supplement = kIntegerZero;
                     const Value calc = found.value("BasicAidSupplementFunding", "MyCalc");
                     if (calc > kIntegerZero) supplement = calc;
                     if (supplement <= kIntegerZero) supplement = found.value("BasicAidSupplementCalculation", "MyAmount");
                     set("BasicAidSupplementAdj", supplement);
                 }
                 Value total = at(kTotalTerms[0]);
                 for (size_t i = 1; i < std::size(kTotalTerms); ++i) total = total + at(kTotalTerms[i]);
                 set("TotalApp", total - at("CountyOfficeFundsTransfer"));
             }});
}

}  // namespace corvanta::calc
