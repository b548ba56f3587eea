// The check of an ASCII table file before its import, file by file: a few lines written by the test
// (most of them demo rows of county 7, Brannoch, with a value or two changed), checked against the
// demo database at P-2 2003 for a county-office user unless a case says otherwise. A refused file
// shows the import's one failure message once; an unexpected error escapes for the window to tell.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "core/app_state.h"
#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "engines/interface/recordset.h"
#include "interchange/ascii_import_passes.h"
#include "interchange/line_scanners.h"
#include "support/program_db_fixture.h"

namespace {

using AsciiValues = std::vector<std::pair<std::string, std::string>>;

struct AsciiLogon {
    int32_t group;
    int32_t district;
    int32_t period = 2;
};
constexpr AsciiLogon kAsciiCountyOffice{2, 10074};
constexpr AsciiLogon kAsciiDunmereUser{3, 61004};
constexpr AsciiLogon kAsciiAuditor{7, 10074};
constexpr AsciiLogon kAsciiCountyOfficeP1{2, 10074, 1};
constexpr AsciiLogon kAsciiCountyOfficeAnnual{2, 10074, 3};

// One line of a test file.
struct AsciiLine {
    enum Kind { Header, DemoRow, Row, Raw } kind;
    std::string table;   // Header, DemoRow, Row: the table as the line names it
    std::string where;   // DemoRow: which demo row
    AsciiValues values;  // DemoRow: values replaced; Row: the only values given
    std::string raw;     // Raw: the line as it stands
};
AsciiLine header(std::string table) { return {AsciiLine::Header, std::move(table), {}, {}, {}}; }
AsciiLine demo(std::string table, std::string where, AsciiValues values = {}) {
    return {AsciiLine::DemoRow, std::move(table), std::move(where), std::move(values), {}};
}
AsciiLine row(std::string table, AsciiValues values) { return {AsciiLine::Row, std::move(table), {}, std::move(values), {}}; }
AsciiLine raw(std::string text) { return {AsciiLine::Raw, {}, {}, {}, std::move(text)}; }
const AsciiLine kAsciiEnd = raw("End");

// A group: its header and demo rows of one table.
std::vector<AsciiLine> asciiGroup(const std::string& table, std::vector<AsciiLine> rows) {
    rows.insert(rows.begin(), header(table));
    return rows;
}

enum class AsciiOutcome { Accepted, Refused, Error };

struct AsciiCheckCase {
    const char* name;
    std::vector<AsciiLine> lines;
    AsciiOutcome expected;
    AsciiLogon logon = kAsciiCountyOffice;
};

std::string upperText(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

class AsciiCheckFixture : public corvanta::testing::ProgramDbFixture {
protected:
    void logOn(const AsciiLogon& logon) {
        corvanta::GlobalParam& g = corvanta::app().gGlobalParam;
        g.CountyID = 7;
        g.DistrictID = logon.district;
        g.ReportYear = 2003;
        g.ReportPeriod = logon.period;
        g.LogonUserGroup = logon.group;
    }

    std::string lineText(const AsciiLine& line) {
        if (line.kind == AsciiLine::Raw) return line.raw;
        const std::vector<std::string> columns = db().columns(line.table);
        EXPECT_FALSE(columns.empty()) << line.table;
        std::string text = line.table;
        if (line.kind == AsciiLine::Header) {
            for (const std::string& c : columns) text += "," + c;
            return text;
        }
        std::unique_ptr<corvanta::Recordset> demoRow;
        if (line.kind == AsciiLine::DemoRow) {
            demoRow = db().query("SELECT * FROM " + line.table + " WHERE FISCAL_YEAR = 2003 AND " + line.where);
            EXPECT_FALSE(demoRow->eof()) << "no demo row of " << line.table << " where " << line.where;
        }
        for (const std::string& c : columns) {
            std::string v;
            if (demoRow && !demoRow->eof()) v = corvanta::textOf(demoRow->value(c));
            for (const auto& [column, given] : line.values)
                if (upperText(column) == upperText(c)) v = given;
            text += "," + v;
        }
        return text;
    }

    std::string writeFile(const std::vector<AsciiLine>& lines) {
        const std::string path = dir.file("check.txt");
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        for (const AsciiLine& line : lines) out << lineText(line) << "\r\n";
        return path;
    }

    AsciiOutcome check(const std::vector<AsciiLine>& lines, corvanta::interchange::AsciiChildMarks& marks) {
        const std::string path = writeFile(lines);
        try {
            return corvanta::interchange::validateAsciiFile(QString::fromStdString(path), marks) ? AsciiOutcome::Accepted
                                                                                                 : AsciiOutcome::Refused;
        } catch (const std::exception&) {
            return AsciiOutcome::Error;
        }
    }

    int failureMessages() const {
        int n = 0;
        for (const std::string& t : messages->texts()) n += t == corvanta::interchange::kImportFailureText;
        return n;
    }
};

// --- the first group: shape, value checks and staged-row rules ---------------------------------

const std::string kEds = "EDS_CS";
const std::string kEdsDunmereCharter = "COUNTY_ID = 7 AND SCHOOL_ID = 730020 AND PERIOD_ID = 2";
const char* const kEdsLine = "EDS_CS,2003,2,7,61004,730020,48,15,";

std::vector<AsciiLine> edsFile(std::vector<std::string> records) {
    std::vector<AsciiLine> lines = {header(kEds)};
    for (std::string& r : records) lines.push_back(raw(std::move(r)));
    return lines;
}

const std::string kCsp = "BRL_SD_CSP_NEW";
AsciiLine cspRow(const char* district, const char* school, const char* grade, const char* fullPeriod, const char* avg,
                 const char* fraction, const char* period = "2") {
    return row(kCsp, {{"FISCAL_YEAR", "2003"}, {"PERIOD_ID", period}, {"COUNTY_ID", "7"},
                      {"SCHOOL_DISTRICT_ID", district}, {"SCHOOL_ID", school}, {"GRADE", grade},
                      {"FULL_PERIOD", fullPeriod}, {"AVG_CLASS_ENROLL_SIZE", avg}, {"NO_CLASSES_SIZE", "2"},
                      {"FRACTION_IN_SESSION", fraction}});
}

const std::string kSelpaAlloc = "SelpaAdaAlloc";
AsciiLine selpaAllocRow(const char* resDistrict, const char* resName) {
    return row(kSelpaAlloc, {{"FISCAL_YEAR", "2003"}, {"PERIOD_ID", "2"}, {"COUNTY_ID", "7"},
                             {"SCHOOL_DISTRICT_ID", "10074"}, {"SCHOOL_ID", "790001"},
                             {"RES_SCHOOL_DISTRICT_ID", resDistrict}, {"RESSCHOOLDISTNAME", resName}, {"DistADA", "12.5"}});
}

AsciiLine gateRow(const char* district, const char* school) {
    return row("Gate", {{"County_id", "7"}, {"School_District_id", district}, {"SCHOOL_ID", school},
                        {"Fiscal_Year", "2003"}, {"period_id", "2"}, {"GateParticipation", "1"}});
}

const char* const kNpsRow = "PERIOD_ID = 2 AND Code = 'NPS-1107'";
const char* const kNpaRow = "PERIOD_ID = 2 AND Code = 'NPA-2038'";
const char* const kCostPoolRow = "LicenseNumber = 'NPS-1044' AND CLAIM_NO = 1";
const char* const kBlockGrantRow = "PERIOD_ID = 2 AND SCHOOL_ID = 730003 AND RES_SCHOOL_DISTRICT_ID = 61004";
const char* const kTaxDistrictRow = "PERIOD_ID = 2 AND COUNTY_ID = 7 AND RES_SCHOOL_DISTRICT_ID = 61004";

const AsciiCheckCase kAsciiFirstGroupCases[] = {
    // Shape of the first group.
    {"OneGoodLine", edsFile({kEdsLine}), AsciiOutcome::Accepted},
    {"LineCarryingEndEndsTheGroup", edsFile({kEdsLine, "x,End", "anything at all"}), AsciiOutcome::Accepted},
    {"HeaderAlone", edsFile({}), AsciiOutcome::Accepted},
    {"OneValueMore", edsFile({"EDS_CS,2003,2,7,61004,730020,48,15,,"}), AsciiOutcome::Refused},
    {"OneValueFewer", edsFile({"EDS_CS,2003,2,7,61004,730020,48,15"}), AsciiOutcome::Refused},
    {"BlankLineBetweenRecords", edsFile({kEdsLine, "", kEdsLine}), AsciiOutcome::Refused},
    {"EndFollowedByComma", edsFile({kEdsLine, "End,"}), AsciiOutcome::Refused},
    {"TableTheDatabaseLacks", {raw("NO_SUCH_FORM,a,b"), raw("NO_SUCH_FORM,1,2")}, AsciiOutcome::Refused},
    {"ChildTableAsFirstGroup", {raw("attcsbgcoeada,a"), kAsciiEnd}, AsciiOutcome::Refused},
    {"RocpSchoolAdaAsFirstGroup", {raw("RocpSchoolAda,a")}, AsciiOutcome::Refused},
    {"HeaderWithoutComma", {raw("EDS_CS")}, AsciiOutcome::Error},
    {"EmptyFile", {}, AsciiOutcome::Error},
    {"LettersInANumberColumn", edsFile({"EDS_CS,2003,2,7,61004,730020,forty,15,"}), AsciiOutcome::Error},
    {"DistrictIdNotANumber", edsFile({"EDS_CS,2003,2,7,6100x,730020,48,15,"}), AsciiOutcome::Error},
    {"CertKeyOfTheFileIgnored", edsFile({"EDS_CS,2003,2,7,61004,730020,48,15,not a key"}), AsciiOutcome::Accepted},

    // Period, year and county of every row.
    {"RowOfAnotherPeriod", edsFile({"EDS_CS,2003,1,7,61004,730020,48,15,"}), AsciiOutcome::Refused},
    {"RowOfAnotherYear", edsFile({"EDS_CS,2002,2,7,61004,730020,48,15,"}), AsciiOutcome::Refused},
    {"RowOfAnotherCounty", edsFile({"EDS_CS,2003,2,8,61004,730020,48,15,"}), AsciiOutcome::Refused},
    {"RowWithoutPeriodAndYear", edsFile({"EDS_CS,,,7,61004,730020,48,15,"}), AsciiOutcome::Accepted},
    {"EdsAtTheAnnualReport", edsFile({"EDS_CS,2003,3,7,61004,730020,48,15,"}), AsciiOutcome::Refused,
     kAsciiCountyOfficeAnnual},

    // District and school values against the LEA directory.
    {"DistrictOfNoLeaInTheCounty", edsFile({"EDS_CS,2003,2,7,99999,730020,48,15,"}), AsciiOutcome::Refused},
    {"DistrictFillingCharterSupplementOutsideItsForms", edsFile({"EDS_CS,2003,2,7,61001,730002,7,5,"}),
     AsciiOutcome::Refused},
    {"CharterOfAnotherDistrictThanTheLine", edsFile({"EDS_CS,2003,2,7,61004,730002,7,5,"}), AsciiOutcome::Refused},
    {"DistrictUserOwnCharter", edsFile({kEdsLine}), AsciiOutcome::Accepted, kAsciiDunmereUser},
    {"DistrictUserCharterOfAnotherDistrict", edsFile({"EDS_CS,2003,2,7,61005,730024,7,5,"}), AsciiOutcome::Refused,
     kAsciiDunmereUser},
    {"LowerCaseTableNameSkipsTheSchoolCheck",
     {raw("eds_cs,h"), raw("eds_cs,2003,2,7,61004,730002,7,5,")}, AsciiOutcome::Accepted},
    {"SchoolUnderTheDistrictOfAnEarlierLine",
     edsFile({kEdsLine, "EDS_CS,2003,2,7,,730003,7,5,"}), AsciiOutcome::Accepted},
    {"SchoolOutsideTheDistrictOfAnEarlierLine",
     edsFile({kEdsLine, "EDS_CS,2003,2,7,,730002,7,5,"}), AsciiOutcome::Refused},
    {"BasicAidFillerInItsOwnForm", asciiGroup("CS_BA", {demo("CS_BA", "SCHOOL_ID = 730011 AND PERIOD_ID = 2")}),
     AsciiOutcome::Accepted},
    {"ResidentCountyNameWithAQuote",
     asciiGroup("CS_BA", {demo("CS_BA", "SCHOOL_ID = 730011 AND PERIOD_ID = 2", {{"RES_COUNTY_NAME", "Brannoch's"}})}),
     AsciiOutcome::Refused},
    {"BasicAidChoiceDistrict", asciiGroup("ATT_SD_BS", {demo("ATT_SD_BS", "PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 61003")}),
     AsciiOutcome::Accepted},
    {"BasicAidWithoutTheChoice",
     asciiGroup("ATT_SD_BS", {demo("ATT_SD_BS", "PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 61003", {{"SCHOOL_DISTRICT_ID", "61005"}})}),
     AsciiOutcome::Refused},
    {"SupplementDistrict", asciiGroup("ATT_SD_SUPP", {demo("ATT_SD_SUPP", "PERIOD_ID = 2 AND RES_SCHOOL_DISTRICT_ID = 61001")}),
     AsciiOutcome::Accepted},
    {"SupplementWithoutTheException",
     asciiGroup("ATT_SD_SUPP", {demo("ATT_SD_SUPP", "PERIOD_ID = 2 AND RES_SCHOOL_DISTRICT_ID = 61001",
                                     {{"SCHOOL_DISTRICT_ID", "61005"}})}),
     AsciiOutcome::Refused},
    {"SupplementResidentOffTheList",
     asciiGroup("ATT_SD_SUPP", {demo("ATT_SD_SUPP", "PERIOD_ID = 2 AND RES_SCHOOL_DISTRICT_ID = 61005")}),
     AsciiOutcome::Refused},
    {"GateDistrictRow", asciiGroup("Gate", {gateRow("61004", "0")}), AsciiOutcome::Accepted},
    {"GateCharterOfTheLineDistrict", asciiGroup("Gate", {gateRow("61004", "730003")}), AsciiOutcome::Accepted},
    {"GateNonCharterSchool", asciiGroup("Gate", {gateRow("61004", "761041")}), AsciiOutcome::Refused},
    {"GateCharterOfTheDistrictUser", asciiGroup("Gate", {gateRow("61005", "730003")}), AsciiOutcome::Accepted,
     kAsciiDunmereUser},
    {"SmallSchoolWithTheException",
     asciiGroup("BRL_SD_NSES_ADA", {demo("BRL_SD_NSES_ADA", "PERIOD_ID = 2 AND SCHOOL_ID = 761011")}), AsciiOutcome::Accepted},
    {"SmallSchoolWithoutTheException",
     asciiGroup("BRL_SD_NSES_ADA", {demo("BRL_SD_NSES_ADA", "PERIOD_ID = 2 AND SCHOOL_ID = 761011",
                                         {{"SCHOOL_DISTRICT_ID", "61004"}, {"SCHOOL_ID", "761043"}})}),
     AsciiOutcome::Refused},
    {"SelpaAllocationOfItsUnit", asciiGroup(kSelpaAlloc, {selpaAllocRow("10074", "Brannoch County SELPA")}),
     AsciiOutcome::Accepted},
    {"SelpaAllocationNameNotTheUnits", asciiGroup(kSelpaAlloc, {selpaAllocRow("10074", "Brannoch SELPA")}),
     AsciiOutcome::Refused},
    {"SelpaAllocationResidentNotASelpa", asciiGroup(kSelpaAlloc, {selpaAllocRow("61004", "Brannoch County SELPA")}),
     AsciiOutcome::Refused},
    {"SpecialEducationTaxByAnAuditor",
     {raw("SpedTaxAlloc,h"), raw("SpedTaxAlloc,2003,2,7,10074,790001,10074,Brannoch County SELPA,1,")},
     AsciiOutcome::Refused, kAsciiAuditor},
    {"SpecialEducationTaxHeaderAloneByAnAuditor", {raw("SpedTaxAlloc,h")}, AsciiOutcome::Accepted, kAsciiAuditor},

    // Coded values.
    {"DistrictTaxRow", asciiGroup("Tax", {demo("Tax", kTaxDistrictRow)}), AsciiOutcome::Accepted},
    {"DistrictTaxRowOfACountyOfficeResident", asciiGroup("Tax", {demo("Tax", kTaxDistrictRow, {{"RES_SCHOOL_DISTRICT_ID", "10074"}})}),
     AsciiOutcome::Refused},
    {"CountyOfficeTaxRowOfADistrictResident", asciiGroup("Tax", {demo("Tax", kTaxDistrictRow, {{"TaxType", "0"}})}),
     AsciiOutcome::Refused},
    {"TaxTypeOutsideItsCodes", asciiGroup("Tax", {demo("Tax", kTaxDistrictRow, {{"TaxType", "5"}})}), AsciiOutcome::Refused},
    {"BlockGrantRow", asciiGroup("ATT_CS_BG_U", {demo("ATT_CS_BG_U", kBlockGrantRow)}), AsciiOutcome::Accepted},
    {"BlockGrantRecordType3", asciiGroup("ATT_CS_BG_U", {demo("ATT_CS_BG_U", kBlockGrantRow, {{"TYPE", "3"}})}),
     AsciiOutcome::Refused},
    {"BlockGrantLayout41", asciiGroup("ATT_CS_BG_U", {demo("ATT_CS_BG_U", kBlockGrantRow, {{"FORM_NO", "41"}})}),
     AsciiOutcome::Refused},
    {"DaterMask", asciiGroup("ATT_CS_BG_U", {demo("ATT_CS_BG_U", kBlockGrantRow, {{"Dater", "__/__/____"}})}),
     AsciiOutcome::Accepted},
    {"DaterDate", asciiGroup("ATT_CS_BG_U", {demo("ATT_CS_BG_U", kBlockGrantRow, {{"Dater", "06/15/2003"}})}),
     AsciiOutcome::Accepted},
    {"DaterNoDate", asciiGroup("ATT_CS_BG_U", {demo("ATT_CS_BG_U", kBlockGrantRow, {{"Dater", "13/45/2003"}})}),
     AsciiOutcome::Refused},
    {"DaterEmpty", asciiGroup("ATT_CS_BG_U", {demo("ATT_CS_BG_U", kBlockGrantRow, {{"Dater", ""}})}), AsciiOutcome::Accepted},
    {"SmallSchoolApprovalDate", asciiGroup("BRL_SD_NSCHS_ADA", {demo("BRL_SD_NSCHS_ADA", "PERIOD_ID = 2 AND SCHOOL_ID = 761043")}),
     AsciiOutcome::Accepted},
    {"SmallSchoolApprovalNoDate",
     asciiGroup("BRL_SD_NSCHS_ADA", {demo("BRL_SD_NSCHS_ADA", "PERIOD_ID = 2 AND SCHOOL_ID = 761043", {{"DaterApproved", "13/45/2003"}})}),
     AsciiOutcome::Error},
    {"TaxMiscAtP2", asciiGroup("TaxMisc", {demo("TaxMisc", "PERIOD_ID = 2 AND COUNTY_ID = 7")}), AsciiOutcome::Refused},
    {"TaxMiscAtTheAnnualReport",
     asciiGroup("TaxMisc", {demo("TaxMisc", "PERIOD_ID = 2 AND COUNTY_ID = 7", {{"PERIOD_ID", "3"}})}),
     AsciiOutcome::Accepted, kAsciiCountyOfficeAnnual},

    // GATE pupil counts belong to the district's row.
    {"GatePupilsOnTheDistrictRow", asciiGroup("GATE_ALL", {demo("GATE_ALL", "PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 61004 AND SCHOOL_ID = 0")}),
     AsciiOutcome::Accepted},
    {"GatePupilsOnASchoolRow", asciiGroup("GATE_ALL", {demo("GATE_ALL", "PERIOD_ID = 2 AND SCHOOL_ID = 761041")}),
     AsciiOutcome::Refused},
    {"GatePupilsWithoutSchool",
     asciiGroup("GATE_ALL", {demo("GATE_ALL", "PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 61004 AND SCHOOL_ID = 0", {{"SCHOOL_ID", ""}})}),
     AsciiOutcome::Refused},

    // Class-size penalties.
    {"ClassSizePenaltyLines", asciiGroup(kCsp, {cspRow("61004", "0", "K", "0", "32", "1"), cspRow("61004", "0", "F", "0", "1234.56", "12.5")}),
     AsciiOutcome::Accepted},
    {"SmallSchoolsAloneOfALargeDistrict", asciiGroup(kCsp, {cspRow("61004", "761043", "S", "0", "0", "0")}),
     AsciiOutcome::Refused},
    {"SmallSchoolsBesideAClassLine",
     asciiGroup(kCsp, {cspRow("61004", "761043", "S", "0", "0", "0"), cspRow("61004", "0", "K", "0", "32", "1")}),
     AsciiOutcome::Accepted},
    {"SmallSchoolsAloneOfASmallDistrict", asciiGroup(kCsp, {cspRow("61002", "761043", "S", "0", "0", "0")}),
     AsciiOutcome::Accepted},
    {"ClassLineNamingASchool", asciiGroup(kCsp, {cspRow("61004", "12", "K", "0", "32", "1")}), AsciiOutcome::Refused},
    {"GradeOutsideItsCodes", asciiGroup(kCsp, {cspRow("61004", "0", "X", "0", "32", "1")}), AsciiOutcome::Refused},
    {"FullPeriodOutsideItsCodes", asciiGroup(kCsp, {cspRow("61004", "0", "K", "2", "32", "1")}), AsciiOutcome::Refused},
    {"ClassSizePenaltyOfTheAnnualReport", asciiGroup(kCsp, {cspRow("61004", "0", "K", "0", "32", "1", "3")}),
     AsciiOutcome::Refused},
    {"ClassSizePenaltyAtP1", asciiGroup(kCsp, {cspRow("61004", "0", "K", "0", "32", "1", "1")}), AsciiOutcome::Refused,
     kAsciiCountyOfficeP1},
    {"AverageWithADecimalInAKindergartenLine", asciiGroup(kCsp, {cspRow("61004", "0", "K", "0", "31.5", "1")}),
     AsciiOutcome::Refused},
    {"HalfPeriodClassKeptShort", asciiGroup(kCsp, {cspRow("61004", "0", "K", "1", "32", "0.5")}), AsciiOutcome::Accepted},
    {"OneAndAHalfOfAShortPeriod", asciiGroup(kCsp, {cspRow("61004", "0", "K", "1", "32", "1.5")}), AsciiOutcome::Refused},
    {"WholeFractionOfAFullPeriod", asciiGroup(kCsp, {cspRow("61004", "0", "K", "0", "32", "1")}), AsciiOutcome::Accepted},
    {"HalfFractionOfAFullPeriod", asciiGroup(kCsp, {cspRow("61004", "0", "K", "0", "32", "0.5")}), AsciiOutcome::Refused},
    {"ClassSizePenaltyWithoutRows", asciiGroup(kCsp, {}), AsciiOutcome::Refused},
    {"ClassSizePenaltyWithoutDistrict", asciiGroup(kCsp, {cspRow("", "0", "K", "0", "32", "1")}), AsciiOutcome::Error},

    // Directories of the special-education, infant and ROC/P forms.
    {"NonpublicSchoolOfTheList", asciiGroup("SeNpsLci", {demo("SeNpsLci", kNpsRow)}), AsciiOutcome::Accepted},
    {"NonpublicSchoolNameNotListed", asciiGroup("SeNpsLci", {demo("SeNpsLci", kNpsRow, {{"Name", "Bridges School"}})}),
     AsciiOutcome::Refused},
    {"NonpublicAgencyAndInstitutionOfTheList", asciiGroup("SeNpsLci", {demo("SeNpsLci", kNpaRow)}), AsciiOutcome::Accepted},
    {"NonpublicAgencyNameNotListed", asciiGroup("SeNpsLci", {demo("SeNpsLci", kNpaRow, {{"Name", "Meridian Speech"}})}),
     AsciiOutcome::Refused},
    {"InstitutionNameNotListed", asciiGroup("SeNpsLci", {demo("SeNpsLci", kNpaRow, {{"LCIName", "Greywater Home"}})}),
     AsciiOutcome::Refused},
    {"InstitutionWithAQuoteInItsName",
     asciiGroup("SeNpsLci", {demo("SeNpsLci", "PERIOD_ID = 1 AND Code = 'NPA-2013'", {{"PERIOD_ID", "2"}})}),
     AsciiOutcome::Accepted},
    {"ProviderWithoutTypeGetsTheSelpaLookupOnly",
     asciiGroup("SeNpsLci", {demo("SeNpsLci", kNpsRow, {{"NpsNpaTypeID", ""}, {"Name", "Anything"}})}), AsciiOutcome::Accepted},
    {"NpsLciOfAnotherSelpaCounty", asciiGroup("SeNpsLci", {demo("SeNpsLci", kNpsRow, {{"SelpaLocation", "19"}})}),
     AsciiOutcome::Refused},
    {"CostPoolOfAnotherCounty", asciiGroup("SeCostPool", {demo("SeCostPool", kCostPoolRow)}), AsciiOutcome::Accepted},
    {"CostPoolWithoutUserAddedFlag", asciiGroup("SeCostPool", {demo("SeCostPool", kCostPoolRow, {{"UserAdded", ""}})}),
     AsciiOutcome::Refused},
    {"CostPoolOfAUserAddedSchool", asciiGroup("SeCostPool", {demo("SeCostPool", kCostPoolRow, {{"UserAdded", "-1"}})}),
     AsciiOutcome::Refused},
    {"CostPoolSchoolNotListed", asciiGroup("SeCostPool", {demo("SeCostPool", "LicenseNumber = 'NPS-9001'", {{"UserAdded", "0"}})}),
     AsciiOutcome::Refused},
    {"InfantFundingOfASelpaWithTheProgram",
     asciiGroup("InfantFunding", {demo("InfantFunding", "PERIOD_ID = 2 AND COUNTY_ID = 7")}), AsciiOutcome::Accepted},
    {"InfantFundingOfACharter",
     asciiGroup("InfantFunding", {demo("InfantFunding", "PERIOD_ID = 2 AND COUNTY_ID = 7", {{"SCHOOL_ID", "730001"}})}),
     AsciiOutcome::Refused},
    {"RocpMemberDistrict", asciiGroup("RocpDistrict", {demo("RocpDistrict", "PERIOD_ID = 2 AND ROP_DISTRICT = 61003")}),
     AsciiOutcome::Accepted},
    {"RocpMemberNameNotTheDistricts",
     asciiGroup("RocpDistrict", {demo("RocpDistrict", "PERIOD_ID = 2 AND ROP_DISTRICT = 61003", {{"ROPDISTNAME", "Coldwater"}})}),
     AsciiOutcome::Refused},
    {"RocpDistrictNotAMember",
     asciiGroup("RocpDistrict", {demo("RocpDistrict", "PERIOD_ID = 2 AND ROP_DISTRICT = 61003",
                                      {{"ROP_DISTRICT", "61001"}, {"ROPDISTNAME", "Ashgrove Elementary School District"}})}),
     AsciiOutcome::Refused},
};

class AsciiFirstGroupCheck : public AsciiCheckFixture, public ::testing::WithParamInterface<AsciiCheckCase> {};

TEST_P(AsciiFirstGroupCheck, AcceptsOrRefusesTheFile) {
    const AsciiCheckCase& c = GetParam();
    logOn(c.logon);
    corvanta::interchange::AsciiChildMarks marks;
    EXPECT_EQ(check(c.lines, marks), c.expected);
    // A refusal tells the user once; an unexpected error is told by the window.
    EXPECT_EQ(failureMessages(), c.expected == AsciiOutcome::Refused ? 1 : 0);
    EXPECT_EQ(messages->texts().size(), static_cast<size_t>(failureMessages()));
}

INSTANTIATE_TEST_SUITE_P(Files, AsciiFirstGroupCheck, ::testing::ValuesIn(kAsciiFirstGroupCases),
                         [](const ::testing::TestParamInfo<AsciiCheckCase>& info) { return std::string(info.param.name); });

// The old reader counted the first group's lines in 16 bits: 32,767 lines pass, one more does not.
TEST_F(AsciiCheckFixture, FirstGroupLineCounterLimit) {
    logOn(kAsciiCountyOffice);
    const std::string emptyRecord = "EDS_CS,,,,,,,,";
    std::vector<AsciiLine> lines = edsFile({});
    lines.resize(1 + 32767, raw(emptyRecord));
    corvanta::interchange::AsciiChildMarks marks;
    EXPECT_EQ(check(lines, marks), AsciiOutcome::Accepted);
    lines.push_back(raw(emptyRecord));
    EXPECT_EQ(check(lines, marks), AsciiOutcome::Error);
}

// --- child groups --------------------------------------------------------------------------------

const char* const kInfantUnit = "PERIOD_ID = 2 AND COUNTY_ID = 7";
const char* const kAllocationAshgrove = "PERIOD_ID = 2 AND COUNTY_ID = 7 AND SelpaAUDist = 61001";
const char* const kTransferHarrowBay = "PERIOD_ID = 2 AND COUNTY_ID = 7 AND SelpaAU = 62003";
const char* const kCharterAllocation = "PERIOD_ID = 2 AND SCHOOL_ID = 730010 AND RES_SCHOOL_DISTRICT_ID = 61004";

AsciiLine aeCoeRow(const char* resDistrict, const char* ada, const char* period = "2") {
    return row("AeCoe", {{"FISCAL_YEAR", "2003"}, {"PERIOD_ID", period}, {"COUNTY_ID", "7"}, {"SCHOOL_DISTRICT_ID", "10074"},
                         {"SCHOOL_ID", "0"}, {"RES_COUNTY_ID", "7"}, {"RES_SCHOOL_DISTRICT_ID", resDistrict}, {"ADA", ada},
                         {"CERT_KEY", "123"}});
}

std::vector<AsciiLine> infantFile(std::vector<AsciiLine> children) {
    std::vector<AsciiLine> lines = asciiGroup("InfantFunding", {demo("InfantFunding", kInfantUnit)});
    lines.insert(lines.end(), children.begin(), children.end());
    return lines;
}

std::vector<AsciiLine> attCoeFile(std::vector<AsciiLine> children) {
    std::vector<AsciiLine> lines = asciiGroup("AttCoe", {demo("AttCoe", "PERIOD_ID = 2 AND COUNTY_ID = 7")});
    lines.insert(lines.end(), children.begin(), children.end());
    return lines;
}

std::vector<AsciiLine> joined(std::initializer_list<std::vector<AsciiLine>> parts) {
    std::vector<AsciiLine> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

struct AsciiMarksCase {
    const char* name;
    std::vector<AsciiLine> lines;
    corvanta::interchange::AsciiChildMarks marks;  // expected
    bool failureMessage = false;                   // a transfer of an unknown type is told
};

using Marks = corvanta::interchange::AsciiChildMarks;

const AsciiMarksCase kAsciiMarksCases[] = {
    {"InfantFundingWithoutChildren", infantFile({}), Marks{}},
    {"InfantFundingWithBothChildren",
     infantFile(joined({{kAsciiEnd}, asciiGroup("InfantFundingAllocation", {demo("InfantFundingAllocation", kAllocationAshgrove)}),
                        {kAsciiEnd}, asciiGroup("InfantFundingTransfer", {demo("InfantFundingTransfer", kTransferHarrowBay)})})),
     Marks{true, true, false, false}},
    // The transfer group alone is read where the allocation group is asked for.
    {"InfantFundingWithTransfersOnly",
     infantFile(joined({{kAsciiEnd}, asciiGroup("InfantFundingTransfer", {demo("InfantFundingTransfer", kTransferHarrowBay)})})),
     Marks{true, false, false, false}},
    {"AllocationToADistrictOutsideTheProgram",
     infantFile(joined({{kAsciiEnd}, asciiGroup("InfantFundingAllocation",
                                                 {demo("InfantFundingAllocation", kAllocationAshgrove, {{"SelpaAUDist", "61004"}})}),
                        {kAsciiEnd}, asciiGroup("InfantFundingTransfer", {demo("InfantFundingTransfer", kTransferHarrowBay)})})),
     Marks{}},
    {"TransferOfTypeThreeIsTold",
     infantFile(joined({{kAsciiEnd}, asciiGroup("InfantFundingAllocation", {demo("InfantFundingAllocation", kAllocationAshgrove)}),
                        {kAsciiEnd}, asciiGroup("InfantFundingTransfer", {demo("InfantFundingTransfer", kTransferHarrowBay, {{"TrType", "3"}})})})),
     Marks{true, false, false, false}, true},
    {"TransferUnitNameNotTheUnits",
     infantFile(joined({{kAsciiEnd}, asciiGroup("InfantFundingAllocation", {demo("InfantFundingAllocation", kAllocationAshgrove)}),
                        {kAsciiEnd}, asciiGroup("InfantFundingTransfer",
                                                 {demo("InfantFundingTransfer", kTransferHarrowBay, {{"SelpaAuName", "Harrow Bay SELPA"}})})})),
     Marks{true, false, false, false}},
    {"TransferNamesTrimmed",
     infantFile(joined({{kAsciiEnd}, asciiGroup("InfantFundingAllocation", {demo("InfantFundingAllocation", kAllocationAshgrove)}),
                        {kAsciiEnd}, asciiGroup("InfantFundingTransfer",
                                                 {demo("InfantFundingTransfer", kTransferHarrowBay, {{"SelpaAuName", " Harrow Bay Regional SELPA "}})})})),
     Marks{true, true, false, false}},
    {"CharterAllocationToResidents",
     joined({asciiGroup("ATTCSBGCOE", {demo("ATTCSBGCOE", "PERIOD_ID = 2 AND SCHOOL_ID = 730010")}), {kAsciiEnd},
             asciiGroup("ATTCSBGCOEADA", {demo("ATTCSBGCOEADA", kCharterAllocation)})}),
     Marks{false, false, true, false}},
    {"CharterAllocationToAnUnknownResidence",
     joined({asciiGroup("ATTCSBGCOE", {demo("ATTCSBGCOE", "PERIOD_ID = 2 AND SCHOOL_ID = 730010")}), {kAsciiEnd},
             asciiGroup("ATTCSBGCOEADA", {demo("ATTCSBGCOEADA", kCharterAllocation, {{"RES_SCHOOL_DISTRICT_ID", "99999"}})})}),
     Marks{}},
    {"AdultEducationChild", attCoeFile(joined({{kAsciiEnd}, asciiGroup("AeCoe", {aeCoeRow("61004", "1234567.99")})})),
     Marks{false, false, false, true}},
    {"AdultEducationEightDigits", attCoeFile(joined({{kAsciiEnd}, asciiGroup("AeCoe", {aeCoeRow("61004", "12345678")})})), Marks{}},
    {"AdultEducationNegativeSevenDigits", attCoeFile(joined({{kAsciiEnd}, asciiGroup("AeCoe", {aeCoeRow("61004", "-1234567")})})),
     Marks{}},
    {"AdultEducationOfAnotherPeriod", attCoeFile(joined({{kAsciiEnd}, asciiGroup("AeCoe", {aeCoeRow("61004", "5", "1")})})), Marks{}},
    {"ChildHeaderAlone", attCoeFile(joined({{kAsciiEnd}, {header("AeCoe")}})), Marks{false, false, false, true}},
    {"ChildHeaderThenEnd", attCoeFile(joined({{kAsciiEnd}, {header("AeCoe"), kAsciiEnd}})), Marks{false, false, false, true}},
    {"FileEndsAfterTheEndLine", attCoeFile({kAsciiEnd}), Marks{}},
    {"ChildHeaderWithoutComma", attCoeFile({kAsciiEnd, raw("AeCoe"), raw("AeCoe,2003")}), Marks{}},
    {"ChildTableTheDatabaseLacks", attCoeFile({kAsciiEnd, raw("NoSuchChild,a")}), Marks{}},
    {"BlankLineInAChildGroup",
     attCoeFile(joined({{kAsciiEnd}, asciiGroup("AeCoe", {aeCoeRow("61004", "5"), raw(""), aeCoeRow("61005", "5")})})), Marks{}},
    {"ChildLineWithAValueMore", attCoeFile({kAsciiEnd, header("AeCoe"), raw("AeCoe,2003,2,7,10074,0,7,61004,5,,")}), Marks{}},
    {"ChildLetterValueLeftEmpty", attCoeFile({kAsciiEnd, header("AeCoe"), raw("AeCoe,2003,2,7,10074,0,7,61004,five,")}),
     Marks{false, false, false, true}},
};

class AsciiChildGroupCheck : public AsciiCheckFixture, public ::testing::WithParamInterface<AsciiMarksCase> {};

TEST_P(AsciiChildGroupCheck, MarksTheGroupsThatPass) {
    const AsciiMarksCase& c = GetParam();
    logOn(kAsciiCountyOffice);
    Marks marks{true, true, true, true};  // a run starts from cleared marks
    ASSERT_EQ(check(c.lines, marks), AsciiOutcome::Accepted);
    EXPECT_EQ(marks.infantFundingAllocation, c.marks.infantFundingAllocation);
    EXPECT_EQ(marks.infantFundingTransfer, c.marks.infantFundingTransfer);
    EXPECT_EQ(marks.attCsBgCoeAda, c.marks.attCsBgCoeAda);
    EXPECT_EQ(marks.aeCoe, c.marks.aeCoe);
    EXPECT_EQ(failureMessages(), c.failureMessage ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Files, AsciiChildGroupCheck, ::testing::ValuesIn(kAsciiMarksCases),
                         [](const ::testing::TestParamInfo<AsciiMarksCase>& info) { return std::string(info.param.name); });

// The check writes nothing, whatever it finds.
TEST_F(AsciiCheckFixture, WritesNothing) {
    logOn(kAsciiCountyOffice);
    exec("DELETE FROM EDS_CS");
    corvanta::interchange::AsciiChildMarks marks;
    EXPECT_EQ(check(edsFile({kEdsLine}), marks), AsciiOutcome::Accepted);
    EXPECT_EQ(check(edsFile({kEdsLine, "EDS_CS,2003,1,7,61004,730020,48,15,"}), marks), AsciiOutcome::Refused);
    EXPECT_EQ(corvanta::CLng(scalar("SELECT COUNT(*) FROM EDS_CS")), 0);
}

}  // namespace
