// The check of an ASCII table file before its import, file by file: a few lines written by the test
// (most of them demo rows of county 7, Brannoch, with a value or two changed), checked against the
// demo database at P-2 2003 for a county-office user unless a case says otherwise. A refused file
// shows the import's one failure message once; an unexpected error escapes for the window to tell.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <ostream>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "core/app_state.h"
#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "engines/interface/recordset.h"
#include "interchange/ascii_import_passes.h"
#include "interchange/import_scope.h"
#include "interchange/line_scanners.h"
#include "mainwin/lea_lists.h"
#include "support/program_db_fixture.h"

namespace ascii_import_check_screen_test {

namespace {

using AsciiValues = std::vector<std::pair<std::string, std::string>>;

struct AsciiLogon {
    int32_t group;
    int32_t district;
    int32_t period = 2;
    int32_t school = 0;
};
constexpr AsciiLogon kAsciiCountyOffice{2, 10074};
constexpr AsciiLogon kAsciiDunmereUser{3, 61004};
constexpr AsciiLogon kAsciiAshgroveUser{3, 61001};
constexpr AsciiLogon kAsciiAuditor{7, 10074};
constexpr AsciiLogon kAsciiCountyOfficeP1{2, 10074, 1};
constexpr AsciiLogon kAsciiCountyOfficeAnnual{2, 10074, 3};
constexpr AsciiLogon kAsciiSelpa{5, 10074, 2, 790001};

// One line of a test file.
struct AsciiLine {
    enum Kind { Header, DemoRow, Row, Raw } kind;
    std::string table;   // Header, DemoRow, Row: the table as the line names it
    std::string where;   // DemoRow: which demo row
    AsciiValues values;  // DemoRow: values replaced; Row: the only values given
    std::string raw;     // Raw: the line as it stands
};
AsciiLine asciiHeader(std::string table) { return {AsciiLine::Header, std::move(table), {}, {}, {}}; }
AsciiLine asciiDemo(std::string table, std::string where, AsciiValues values = {}) {
    return {AsciiLine::DemoRow, std::move(table), std::move(where), std::move(values), {}};
}
AsciiLine asciiRow(std::string table, AsciiValues values) { return {AsciiLine::Row, std::move(table), {}, std::move(values), {}}; }
AsciiLine asciiRaw(std::string text) { return {AsciiLine::Raw, {}, {}, {}, std::move(text)}; }
const AsciiLine kAsciiEnd = asciiRaw("End");

// A group: its header and demo rows of one table.
std::vector<AsciiLine> asciiGroup(const std::string& table, std::vector<AsciiLine> rows) {
    rows.insert(rows.begin(), asciiHeader(table));
    return rows;
}

// Told: refused with a message of its own that names the line, value or row (ImportRefusal).
enum class AsciiOutcome { Accepted, Refused, Told, Error };

struct AsciiCheckCase {
    const char* name;
    std::vector<AsciiLine> lines;
    AsciiOutcome expected;
    AsciiLogon logon = kAsciiCountyOffice;
    const char* says = nullptr;  // words the refusal must hold: the rule that refused the file
};
void PrintTo(const AsciiCheckCase& c, std::ostream* os) { *os << c.name; }

std::string asciiUpper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

class AsciiCheckFixture : public corvanta::testing::ProgramDbFixture {
protected:
    void logOn(const AsciiLogon& logon) {
        corvanta::GlobalParam& g = corvanta::app().gGlobalParam;
        g.CountyID = 7;
        g.DistrictID = logon.district;
        g.SchoolId = logon.school;
        g.AURegion = "0701";
        g.ReportYear = 2003;
        g.ReportPeriod = logon.period;
        g.LogonUserGroup = logon.group;
        g.UserGroup = logon.group;
        g.PeriodText = logon.period == 1 ? "P-1" : logon.period == 2 ? "P-2" : "Annual";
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
            // A row of the demo's own LEAs: not a copy in another district, which the directory lacks.
            const bool district = std::any_of(columns.begin(), columns.end(),
                                              [](const std::string& c) { return asciiUpper(c) == "SCHOOL_DISTRICT_ID"; });
            demoRow = db().query("SELECT * FROM " + line.table + " WHERE FISCAL_YEAR = 2003 AND " +
                                 (district ? "SCHOOL_DISTRICT_ID > 0 AND " : "") + line.where);
            EXPECT_FALSE(demoRow->eof()) << "no demo row of " << line.table << " where " << line.where;
        }
        for (const std::string& c : columns) {
            std::string v;
            if (demoRow && !demoRow->eof()) v = corvanta::textOf(demoRow->value(c));
            for (const auto& [column, given] : line.values)
                if (asciiUpper(column) == asciiUpper(c)) v = given;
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
        } catch (const corvanta::interchange::ImportRefusal& e) {
            refusal = e.what();
            return AsciiOutcome::Told;
        } catch (const std::exception&) {
            return AsciiOutcome::Error;
        }
    }

    std::string refusal;

    // The import's failure message, an empty line, and the one line that names the group's line (or
    // the group) and what the rule that refused it asks.
    int failureMessages() const {
        static const std::regex kRuleLine("\r\n(Line [1-9][0-9]* of the|The) [A-Za-z_0-9]+ group: [^\r\n]+\\.");
        const std::string failure = corvanta::interchange::kImportFailureText;
        int n = 0;
        for (const std::string& t : messages->texts()) {
            const bool told = t.compare(0, failure.size(), failure) == 0 && std::regex_match(t.substr(failure.size()), kRuleLine);
            EXPECT_TRUE(told) << t;
            n += told;
        }
        return n;
    }
};

// --- the first group: shape, value checks and staged-row rules ---------------------------------

const std::string kAsciiEds = "EDS_CS";
const char* const kAsciiEdsLine = "EDS_CS,2003,2,7,61004,730020,48,15,";

std::vector<AsciiLine> asciiEdsFile(std::vector<std::string> records) {
    std::vector<AsciiLine> lines = {asciiHeader(kAsciiEds)};
    for (std::string& r : records) lines.push_back(asciiRaw(std::move(r)));
    return lines;
}

const std::string kAsciiCsp = "BRL_SD_CSP_NEW";
AsciiLine asciiCspRow(const char* district, const char* school, const char* grade, const char* fullPeriod, const char* avg,
                 const char* fraction, const char* period = "2") {
    return asciiRow(kAsciiCsp, {{"FISCAL_YEAR", "2003"}, {"PERIOD_ID", period}, {"COUNTY_ID", "7"},
                      {"SCHOOL_DISTRICT_ID", district}, {"SCHOOL_ID", school}, {"GRADE", grade},
                      {"FULL_PERIOD", fullPeriod}, {"AVG_CLASS_ENROLL_SIZE", avg}, {"NO_CLASSES_SIZE", "2"},
                      {"FRACTION_IN_SESSION", fraction}});
}

const std::string kAsciiSelpaAlloc = "SelpaAdaAlloc";
AsciiLine asciiSelpaAllocRow(const char* resDistrict, const char* resName) {
    return asciiRow(kAsciiSelpaAlloc, {{"FISCAL_YEAR", "2003"}, {"PERIOD_ID", "2"}, {"COUNTY_ID", "7"},
                             {"SCHOOL_DISTRICT_ID", "10074"}, {"SCHOOL_ID", "790001"},
                             {"RES_SCHOOL_DISTRICT_ID", resDistrict}, {"RESSCHOOLDISTNAME", resName}, {"DistADA", "12.5"}});
}

AsciiLine asciiGateRow(const char* district, const char* school) {
    return asciiRow("Gate", {{"County_id", "7"}, {"School_District_id", district}, {"SCHOOL_ID", school},
                        {"Fiscal_Year", "2003"}, {"period_id", "2"}, {"GateParticipation", "1"}});
}

const char* const kAsciiNpsRow = "PERIOD_ID = 2 AND COUNTY_ID = 7 AND Code = 'NPS-1107'";
const char* const kAsciiNpaRow = "PERIOD_ID = 2 AND COUNTY_ID = 7 AND Code = 'NPA-2038'";
const char* const kAsciiRocpHandicappedRow = "PERIOD_ID = 2 AND COUNTY_ID = 7 AND SCHOOL_DISTRICT_ID = 10074";
std::string asciiRepeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}
const char* const kAsciiCostPoolRow = "COUNTY_ID = 19 AND LicenseNumber = 'NPS-1044' AND CLAIM_NO = 1";
const char* const kAsciiBlockGrantRow = "PERIOD_ID = 2 AND COUNTY_ID = 7 AND SCHOOL_ID = 730003 AND RES_SCHOOL_DISTRICT_ID = 61004";
const char* const kAsciiAshgroveBlockGrantRow = "PERIOD_ID = 2 AND COUNTY_ID = 7 AND SCHOOL_ID = 730022 AND TYPE = 1";
const char* const kAsciiTaxMiscRow = "PERIOD_ID = 3 AND COUNTY_ID = 7 AND RES_SCHOOL_DISTRICT_ID = 61004";
const char* const kAsciiTaxDistrictRow = "PERIOD_ID = 2 AND COUNTY_ID = 7 AND RES_SCHOOL_DISTRICT_ID = 61004";

// Dunmere's district tax row with amounts of seven digits.
AsciiLine asciiTaxRow(AsciiValues values) {
    values.insert(values.begin(), {{"Secured", "1185000"}, {"Total", "1330700"}});
    return asciiDemo("Tax", kAsciiTaxDistrictRow, std::move(values));
}

const AsciiCheckCase kAsciiFirstGroupCases[] = {
    // Shape of the first group.
    {"OneGoodLine", asciiEdsFile({kAsciiEdsLine}), AsciiOutcome::Accepted},
    {"LineCarryingEndEndsTheGroup", asciiEdsFile({kAsciiEdsLine, "x,End", "anything at all"}), AsciiOutcome::Accepted},
    {"HeaderAlone", asciiEdsFile({}), AsciiOutcome::Told},
    {"OneValueMore", asciiEdsFile({"EDS_CS,2003,2,7,61004,730020,48,15,,"}), AsciiOutcome::Refused},
    {"OneValueFewer", asciiEdsFile({"EDS_CS,2003,2,7,61004,730020,48,15"}), AsciiOutcome::Refused},
    {"BlankLineBetweenRecords", asciiEdsFile({kAsciiEdsLine, "", kAsciiEdsLine}), AsciiOutcome::Refused},
    {"EndFollowedByComma", asciiEdsFile({kAsciiEdsLine, "End,"}), AsciiOutcome::Refused},
    {"TableTheDatabaseLacks", {asciiRaw("NO_SUCH_FORM,a,b"), asciiRaw("NO_SUCH_FORM,1,2")}, AsciiOutcome::Refused},
    {"ChildTableAsFirstGroup", {asciiRaw("attcsbgcoeada,a"), kAsciiEnd}, AsciiOutcome::Refused},
    {"RocpSchoolAdaAsFirstGroup", {asciiRaw("RocpSchoolAda,a")}, AsciiOutcome::Refused},
    {"HeaderWithoutComma", {asciiRaw("EDS_CS")}, AsciiOutcome::Error},
    {"EmptyFile", {}, AsciiOutcome::Told},
    {"LettersInANumberColumn", asciiEdsFile({"EDS_CS,2003,2,7,61004,730020,forty,15,"}), AsciiOutcome::Told},
    {"DistrictIdNotANumber", asciiEdsFile({"EDS_CS,2003,2,7,6100x,730020,48,15,"}), AsciiOutcome::Told},
    {"CertKeyOfTheFileIgnored", asciiEdsFile({"EDS_CS,2003,2,7,61004,730020,48,15,12345"}), AsciiOutcome::Accepted},
    {"CertKeyNotANumber", asciiEdsFile({"EDS_CS,2003,2,7,61004,730020,48,15,not a key"}), AsciiOutcome::Told},

    // Period, year and county of every row.
    {"RowOfAnotherPeriod", asciiEdsFile({"EDS_CS,2003,1,7,61004,730020,48,15,"}), AsciiOutcome::Refused},
    {"RowOfAnotherYear", asciiEdsFile({"EDS_CS,2002,2,7,61004,730020,48,15,"}), AsciiOutcome::Refused},
    {"RowOfAnotherCounty", asciiEdsFile({"EDS_CS,2003,2,8,61004,730020,48,15,"}), AsciiOutcome::Refused},
    // Empty keys: the rows could not be stored (their columns take no Null).
    {"RowWithoutPeriodAndYear", asciiEdsFile({"EDS_CS,,,7,61004,730020,48,15,"}), AsciiOutcome::Told},
    {"EdsAtTheAnnualReport", asciiEdsFile({"EDS_CS,2003,3,7,61004,730020,48,15,"}), AsciiOutcome::Refused,
     kAsciiCountyOfficeAnnual},

    // District and school values against the LEA directory.
    {"DistrictOfNoLeaInTheCounty", asciiEdsFile({"EDS_CS,2003,2,7,99999,730020,48,15,"}), AsciiOutcome::Refused},
    // Who fills a charter's basic aid supplement is asked of the row's own charter (Ashgrove fills
    // 730011's and no other), of the district's charters as a whole for a district row.
    {"CharterWhoseSupplementItsDistrictFillsOutsideItsForms", asciiEdsFile({"EDS_CS,2003,2,7,61001,730011,7,5,"}),
     AsciiOutcome::Refused},
    {"OtherCharterOfADistrictFillingASupplement", asciiEdsFile({"EDS_CS,2003,2,7,61001,730002,7,5,"}),
     AsciiOutcome::Accepted},
    {"OtherCharterOfADistrictFillingASupplementByThatDistrict", asciiEdsFile({"EDS_CS,2003,2,7,61001,730002,7,5,"}),
     AsciiOutcome::Accepted, kAsciiAshgroveUser},
    {"BlockGrantOfACharterWhoseSupplementItsDistrictLeaves",
     asciiGroup("ATT_CS_BG_U", {asciiDemo("ATT_CS_BG_U", kAsciiAshgroveBlockGrantRow)}), AsciiOutcome::Accepted,
     kAsciiAshgroveUser},
    {"BlockGrantOfTheCharterWhoseSupplementItsDistrictFills",
     asciiGroup("ATT_CS_BG_U", {asciiDemo("ATT_CS_BG_U", kAsciiAshgroveBlockGrantRow, {{"SCHOOL_ID", "730011"}})}),
     AsciiOutcome::Refused, kAsciiAshgroveUser},
    {"DistrictRowOfADistrictFillingASupplement",
     asciiGroup("DistrictLimitK12", {asciiRow("DistrictLimitK12", {{"FISCAL_YEAR", "2003"}, {"PERIOD_ID", "2"}, {"COUNTY_ID", "7"},
                                                                   {"SCHOOL_DISTRICT_ID", "61001"}, {"SCHOOL_ID", "0"}})}),
     AsciiOutcome::Refused},
    {"CharterOfAnotherDistrictThanTheLine", asciiEdsFile({"EDS_CS,2003,2,7,61004,730002,7,5,"}), AsciiOutcome::Refused},
    {"DistrictUserOwnCharter", asciiEdsFile({kAsciiEdsLine}), AsciiOutcome::Accepted, kAsciiDunmereUser},
    {"DistrictUserCharterOfAnotherDistrict", asciiEdsFile({"EDS_CS,2003,2,7,61005,730024,7,5,"}), AsciiOutcome::Refused,
     kAsciiDunmereUser},
    // The school check of the value rules is skipped, the directory's is not: 730002 is Ashgrove's.
    {"LowerCaseTableNameSkipsTheSchoolCheck",
     {asciiRaw("eds_cs,h"), asciiRaw("eds_cs,2003,2,7,61004,730002,7,5,")}, AsciiOutcome::Told},
    {"LowerCaseTableNameOfAnLeaOfTheDirectory",
     {asciiRaw("eds_cs,h"), asciiRaw("eds_cs,2003,2,7,61004,730020,7,5,")}, AsciiOutcome::Accepted},
    {"SchoolUnderTheDistrictOfAnEarlierLine",
     asciiEdsFile({kAsciiEdsLine, "EDS_CS,2003,2,7,,730003,7,5,"}), AsciiOutcome::Told},
    // The district fills its charter's supplement and types it.
    {"BasicAidFillerInItsOwnForm", asciiGroup("CS_BA", {asciiDemo("CS_BA", "COUNTY_ID = 7 AND SCHOOL_ID = 730011 AND PERIOD_ID = 2")}),
     AsciiOutcome::Accepted, kAsciiAshgroveUser},
    // The county office may send every row of its county, this one too.
    {"BasicAidFilledByTheDistrictFromTheCountyOffice",
     asciiGroup("CS_BA", {asciiDemo("CS_BA", "COUNTY_ID = 7 AND SCHOOL_ID = 730011 AND PERIOD_ID = 2")}), AsciiOutcome::Accepted},
    {"ResidentCountyNameWithAQuote",
     asciiGroup("CS_BA", {asciiDemo("CS_BA", "COUNTY_ID = 7 AND SCHOOL_ID = 730011 AND PERIOD_ID = 2", {{"RES_COUNTY_NAME", "Brannoch's"}})}),
     AsciiOutcome::Refused},
    {"BasicAidChoiceDistrict", asciiGroup("ATT_SD_BS", {asciiDemo("ATT_SD_BS", "PERIOD_ID = 2 AND COUNTY_ID = 7 AND SCHOOL_DISTRICT_ID = 61003")}),
     AsciiOutcome::Accepted},
    {"BasicAidWithoutTheChoice",
     asciiGroup("ATT_SD_BS", {asciiDemo("ATT_SD_BS", "PERIOD_ID = 2 AND COUNTY_ID = 7 AND SCHOOL_DISTRICT_ID = 61003", {{"SCHOOL_DISTRICT_ID", "61004"}})}),
     AsciiOutcome::Refused},
    {"SupplementDistrict", asciiGroup("ATT_SD_SUPP", {asciiDemo("ATT_SD_SUPP", "PERIOD_ID = 2 AND COUNTY_ID = 7 AND RES_SCHOOL_DISTRICT_ID = 61001")}),
     AsciiOutcome::Accepted},
    {"SupplementWithoutTheException",
     asciiGroup("ATT_SD_SUPP", {asciiDemo("ATT_SD_SUPP", "PERIOD_ID = 2 AND COUNTY_ID = 7 AND RES_SCHOOL_DISTRICT_ID = 61001",
                                     {{"SCHOOL_DISTRICT_ID", "61005"}})}),
     AsciiOutcome::Refused},
    {"SupplementResidentOffTheList",
     asciiGroup("ATT_SD_SUPP", {asciiDemo("ATT_SD_SUPP", "PERIOD_ID = 2 AND COUNTY_ID = 7 AND RES_SCHOOL_DISTRICT_ID = 61001",
                                     {{"RES_SCHOOL_DISTRICT_ID", "61002"},
                                      {"RES_SCHOOL_DISTRICT_NAME", "Birchfield Elementary School District"}})}),
     AsciiOutcome::Refused},
    {"GateDistrictRow", asciiGroup("Gate", {asciiGateRow("61004", "0")}), AsciiOutcome::Accepted},
    {"GateCharterOfTheLineDistrict", asciiGroup("Gate", {asciiGateRow("61004", "730003")}), AsciiOutcome::Accepted},
    {"GateNonCharterSchool", asciiGroup("Gate", {asciiGateRow("61004", "761041")}), AsciiOutcome::Refused},
    // The value rule looks the charter up under the user's district; the row names another district.
    {"GateCharterOfTheDistrictUser", asciiGroup("Gate", {asciiGateRow("61005", "730003")}), AsciiOutcome::Told,
     kAsciiDunmereUser},
    {"GateOwnCharterOfTheDistrictUser", asciiGroup("Gate", {asciiGateRow("61004", "730003")}), AsciiOutcome::Accepted,
     kAsciiDunmereUser},
    {"SmallSchoolWithTheException",
     asciiGroup("BRL_SD_NSES_ADA", {asciiDemo("BRL_SD_NSES_ADA", "PERIOD_ID = 2 AND COUNTY_ID = 7 AND SCHOOL_ID = 761011")}), AsciiOutcome::Accepted},
    {"SmallSchoolWithoutTheException",
     asciiGroup("BRL_SD_NSES_ADA", {asciiDemo("BRL_SD_NSES_ADA", "PERIOD_ID = 2 AND COUNTY_ID = 7 AND SCHOOL_ID = 761011",
                                         {{"SCHOOL_DISTRICT_ID", "61004"}, {"SCHOOL_ID", "761043"}})}),
     AsciiOutcome::Refused},
    {"SelpaAllocationOfItsUnit", asciiGroup(kAsciiSelpaAlloc, {asciiSelpaAllocRow("10074", "Brannoch County SELPA")}),
     AsciiOutcome::Accepted},
    // The SELPA's own allocation, typed to the SELPA's own key.
    {"SelpaAllocationOfTheSelpaItself", asciiGroup(kAsciiSelpaAlloc, {asciiSelpaAllocRow("10074", "Brannoch County SELPA")}),
     AsciiOutcome::Accepted, kAsciiSelpa},
    {"SelpaAllocationNameNotTheUnits", asciiGroup(kAsciiSelpaAlloc, {asciiSelpaAllocRow("10074", "Brannoch SELPA")}),
     AsciiOutcome::Refused},
    {"SelpaAllocationResidentNotASelpa", asciiGroup(kAsciiSelpaAlloc, {asciiSelpaAllocRow("61004", "Brannoch County SELPA")}),
     AsciiOutcome::Refused},
    {"SpecialEducationTaxByAnAuditor",
     {asciiRaw("SpedTaxAlloc,h"), asciiRaw("SpedTaxAlloc,2003,2,7,10074,790001,10074,Brannoch County SELPA,1,")},
     AsciiOutcome::Refused, kAsciiAuditor},
    {"SpecialEducationTaxHeaderAloneByAnAuditor", {asciiRaw("SpedTaxAlloc,h")}, AsciiOutcome::Told, kAsciiAuditor},

    // Coded values.
    {"DistrictTaxRow", asciiGroup("Tax", {asciiTaxRow({})}), AsciiOutcome::Accepted},
    // The auditor's amounts, which no entry box shows, take up to thirteen digits before the point
    // (the demo's have eight); the other forms' figures as many as their entry boxes.
    {"DistrictTaxRowAsTheDemoHasIt", asciiGroup("Tax", {asciiDemo("Tax", kAsciiTaxDistrictRow)}), AsciiOutcome::Accepted},
    {"TaxAmountOfThirteenDigits", asciiGroup("Tax", {asciiTaxRow({{"Unsecured", "1234567890123.45"}})}), AsciiOutcome::Accepted},
    {"TaxAmountOfFourteenDigits", asciiGroup("Tax", {asciiTaxRow({{"Unsecured", "12345678901234"}})}), AsciiOutcome::Told},
    // The in-lieu property tax is a charter's calculation result, which no logon enters: no ASCII
    // file brings its rows.
    {"InLieuPropertyTaxOfACharter",
     asciiGroup("InLieuPropTax", {asciiDemo("InLieuPropTax", "PERIOD_ID = 3 AND COUNTY_ID = 7 AND RES_SCHOOL_DISTRICT_ID = 61001")}),
     AsciiOutcome::Told, kAsciiCountyOfficeAnnual},
    {"MiscellaneousFundsOfThirteenDigits",
     asciiGroup("TaxMisc", {asciiDemo("TaxMisc", kAsciiTaxMiscRow, {{"RoyaltiesBonuses", "-123456789012"}})}),
     AsciiOutcome::Accepted, kAsciiCountyOfficeAnnual},
    {"SelpaTaxShareOfEightDigits",
     {asciiRaw("SpedTaxAlloc,h"), asciiRaw("SpedTaxAlloc,2003,2,7,10074,790001,10074,Brannoch County SELPA,12345678,")},
     AsciiOutcome::Told},
    // A figure as wide as its entry box: the ROC/P expenditure box takes ten digits, its
    // attendance box seven.
    {"RocpExpenditureOfTenDigits",
     asciiGroup("SE_SDCOE_ROCPH", {asciiDemo("SE_SDCOE_ROCPH", kAsciiRocpHandicappedRow, {{"EXP_HADICAPPED_PERSONS", "9999999999"}})}),
     AsciiOutcome::Accepted},
    {"RocpExpenditureOfTenDigitsBelowZero",
     asciiGroup("SE_SDCOE_ROCPH", {asciiDemo("SE_SDCOE_ROCPH", kAsciiRocpHandicappedRow, {{"EXP_HADICAPPED_PERSONS", "-9999999999"}})}),
     AsciiOutcome::Accepted},
    {"RocpExpenditureOfElevenDigits",
     asciiGroup("SE_SDCOE_ROCPH", {asciiDemo("SE_SDCOE_ROCPH", kAsciiRocpHandicappedRow, {{"EXP_HADICAPPED_PERSONS", "12345678901"}})}),
     AsciiOutcome::Told},
    {"RocpAttendanceOfEightDigits",
     asciiGroup("SE_SDCOE_ROCPH", {asciiDemo("SE_SDCOE_ROCPH", kAsciiRocpHandicappedRow, {{"ADA_HADICAPPED_PERSONS", "12345678"}})}),
     AsciiOutcome::Told},
    // A figure too small for a number is refused, not stored as 0; a zero in any notation is a zero.
    {"FigureBelowTheSmallestNumberThatWouldBeZero",
     asciiGroup("SE_SDCOE_ROCPH", {asciiDemo("SE_SDCOE_ROCPH", kAsciiRocpHandicappedRow, {{"ADA_HADICAPPED_PERSONS", "1E-400"}})}),
     AsciiOutcome::Told},
    {"ZeroWithAnExponent",
     asciiGroup("SE_SDCOE_ROCPH", {asciiDemo("SE_SDCOE_ROCPH", kAsciiRocpHandicappedRow, {{"ADA_HADICAPPED_PERSONS", "0.00E-400"}})}),
     AsciiOutcome::Accepted},
    // A text is measured in characters, as the store measures it: fifty characters outside the
    // 16-bit range (a hundred 16-bit units, two hundred bytes) fit a text of fifty.
    {"TextOfFiftyWideCharacters",
     asciiGroup("SeNpsLci", {asciiDemo("SeNpsLci", kAsciiNpsRow, {{"LCICity", asciiRepeated("\U0001D11E", 50)}})}),
     AsciiOutcome::Accepted},
    {"TextOfFiftyOneWideCharacters",
     asciiGroup("SeNpsLci", {asciiDemo("SeNpsLci", kAsciiNpsRow, {{"LCICity", asciiRepeated("\U0001D11E", 51)}})}),
     AsciiOutcome::Told},
    {"DistrictTaxRowOfACountyOfficeResident", asciiGroup("Tax", {asciiTaxRow({{"RES_SCHOOL_DISTRICT_ID", "10074"}})}),
     AsciiOutcome::Refused},
    {"CountyOfficeTaxRowOfADistrictResident", asciiGroup("Tax", {asciiTaxRow({{"TaxType", "0"}})}), AsciiOutcome::Refused},
    {"TaxTypeOutsideItsCodes", asciiGroup("Tax", {asciiTaxRow({{"TaxType", "5"}})}), AsciiOutcome::Refused},
    {"BlockGrantRow", asciiGroup("ATT_CS_BG_U", {asciiDemo("ATT_CS_BG_U", kAsciiBlockGrantRow)}), AsciiOutcome::Accepted},
    {"BlockGrantRecordType3", asciiGroup("ATT_CS_BG_U", {asciiDemo("ATT_CS_BG_U", kAsciiBlockGrantRow, {{"TYPE", "3"}})}),
     AsciiOutcome::Refused},
    {"BlockGrantLayout41", asciiGroup("ATT_CS_BG_U", {asciiDemo("ATT_CS_BG_U", kAsciiBlockGrantRow, {{"FORM_NO", "41"}})}),
     AsciiOutcome::Refused},
    {"DaterMask", asciiGroup("ATT_CS_BG_U", {asciiDemo("ATT_CS_BG_U", kAsciiBlockGrantRow, {{"Dater", "__/__/____"}})}),
     AsciiOutcome::Accepted},
    {"DaterDate", asciiGroup("ATT_CS_BG_U", {asciiDemo("ATT_CS_BG_U", kAsciiBlockGrantRow, {{"Dater", "06/15/2003"}})}),
     AsciiOutcome::Accepted},
    {"DaterNoDate", asciiGroup("ATT_CS_BG_U", {asciiDemo("ATT_CS_BG_U", kAsciiBlockGrantRow, {{"Dater", "13/45/2003"}})}),
     AsciiOutcome::Refused},
    {"DaterEmpty", asciiGroup("ATT_CS_BG_U", {asciiDemo("ATT_CS_BG_U", kAsciiBlockGrantRow, {{"Dater", ""}})}), AsciiOutcome::Accepted},
    {"SmallSchoolApprovalDate", asciiGroup("BRL_SD_NSCHS_ADA", {asciiDemo("BRL_SD_NSCHS_ADA", "PERIOD_ID = 2 AND COUNTY_ID = 7 AND SCHOOL_ID = 761043")}),
     AsciiOutcome::Accepted},
    {"SmallSchoolApprovalNoDate",
     asciiGroup("BRL_SD_NSCHS_ADA", {asciiDemo("BRL_SD_NSCHS_ADA", "PERIOD_ID = 2 AND COUNTY_ID = 7 AND SCHOOL_ID = 761043", {{"DaterApproved", "13/45/2003"}})}),
     AsciiOutcome::Told},
    {"TaxMiscAtP2", asciiGroup("TaxMisc", {asciiDemo("TaxMisc", kAsciiTaxMiscRow, {{"PERIOD_ID", "2"}})}), AsciiOutcome::Refused},
    {"TaxMiscAtTheAnnualReport", asciiGroup("TaxMisc", {asciiDemo("TaxMisc", kAsciiTaxMiscRow)}), AsciiOutcome::Accepted,
     kAsciiCountyOfficeAnnual},

    // GATE pupil counts belong to the district's row; a file of them alone is refused all the same,
    // as they are no form of their own.
    {"GatePupilsOnTheDistrictRow", asciiGroup("GATE_ALL", {asciiDemo("GATE_ALL", "PERIOD_ID = 2 AND COUNTY_ID = 7 AND SCHOOL_DISTRICT_ID = 61004 AND SCHOOL_ID = 0")}),
     AsciiOutcome::Refused, kAsciiCountyOffice, "the header line must name the table of a form of the catalogue"},
    {"GatePupilsOnASchoolRow", asciiGroup("GATE_ALL", {asciiDemo("GATE_ALL", "PERIOD_ID = 2 AND COUNTY_ID = 7 AND SCHOOL_ID = 761041")}),
     AsciiOutcome::Refused, kAsciiCountyOffice, "GATE pupil counts stand on the district's own row"},
    {"GatePupilsWithoutSchool",
     asciiGroup("GATE_ALL", {asciiDemo("GATE_ALL", "PERIOD_ID = 2 AND COUNTY_ID = 7 AND SCHOOL_DISTRICT_ID = 61004 AND SCHOOL_ID = 0", {{"SCHOOL_ID", ""}})}),
     AsciiOutcome::Told},

    // Class-size penalties.
    {"ClassSizePenaltyLines", asciiGroup(kAsciiCsp, {asciiCspRow("61004", "0", "K", "0", "32", "1"), asciiCspRow("61004", "0", "F", "0", "1234.56", "12.5")}),
     AsciiOutcome::Accepted},
    {"SmallSchoolsAloneOfALargeDistrict", asciiGroup(kAsciiCsp, {asciiCspRow("61004", "761043", "S", "0", "0", "0")}),
     AsciiOutcome::Refused},
    {"SmallSchoolsBesideAClassLine",
     asciiGroup(kAsciiCsp, {asciiCspRow("61004", "761043", "S", "0", "0", "0"), asciiCspRow("61004", "0", "K", "0", "32", "1")}),
     AsciiOutcome::Accepted},
    // School 761043 is Dunmere's, not the small district's: no LEA of the directory.
    {"SmallSchoolsAloneOfASmallDistrict", asciiGroup(kAsciiCsp, {asciiCspRow("61002", "761043", "S", "0", "0", "0")}),
     AsciiOutcome::Told},
    {"ClassLineNamingASchool", asciiGroup(kAsciiCsp, {asciiCspRow("61004", "12", "K", "0", "32", "1")}), AsciiOutcome::Refused},
    {"GradeOutsideItsCodes", asciiGroup(kAsciiCsp, {asciiCspRow("61004", "0", "X", "0", "32", "1")}), AsciiOutcome::Refused},
    {"FullPeriodOutsideItsCodes", asciiGroup(kAsciiCsp, {asciiCspRow("61004", "0", "K", "2", "32", "1")}), AsciiOutcome::Refused},
    {"ClassSizePenaltyOfTheAnnualReport", asciiGroup(kAsciiCsp, {asciiCspRow("61004", "0", "K", "0", "32", "1", "3")}),
     AsciiOutcome::Refused},
    {"ClassSizePenaltyAtP1", asciiGroup(kAsciiCsp, {asciiCspRow("61004", "0", "K", "0", "32", "1", "1")}), AsciiOutcome::Refused,
     kAsciiCountyOfficeP1},
    {"AverageWithADecimalInAKindergartenLine", asciiGroup(kAsciiCsp, {asciiCspRow("61004", "0", "K", "0", "31.5", "1")}),
     AsciiOutcome::Refused},
    {"HalfPeriodClassKeptShort", asciiGroup(kAsciiCsp, {asciiCspRow("61004", "0", "K", "1", "32", "0.5")}), AsciiOutcome::Accepted},
    {"OneAndAHalfOfAShortPeriod", asciiGroup(kAsciiCsp, {asciiCspRow("61004", "0", "K", "1", "32", "1.5")}), AsciiOutcome::Refused},
    {"WholeFractionOfAFullPeriod", asciiGroup(kAsciiCsp, {asciiCspRow("61004", "0", "K", "0", "32", "1")}), AsciiOutcome::Accepted},
    {"HalfFractionOfAFullPeriod", asciiGroup(kAsciiCsp, {asciiCspRow("61004", "0", "K", "0", "32", "0.5")}), AsciiOutcome::Refused},
    {"ClassSizePenaltyWithoutRows", asciiGroup(kAsciiCsp, {}), AsciiOutcome::Refused},
    {"ClassSizePenaltyWithoutDistrict", asciiGroup(kAsciiCsp, {asciiCspRow("", "0", "K", "0", "32", "1")}), AsciiOutcome::Told},

    // Directories of the special-education, infant and ROC/P forms.
    {"NonpublicSchoolOfTheList", asciiGroup("SeNpsLci", {asciiDemo("SeNpsLci", kAsciiNpsRow)}), AsciiOutcome::Accepted},
    {"NonpublicSchoolNameNotListed", asciiGroup("SeNpsLci", {asciiDemo("SeNpsLci", kAsciiNpsRow, {{"Name", "Bridges School"}})}),
     AsciiOutcome::Refused},
    {"NonpublicAgencyAndInstitutionOfTheList", asciiGroup("SeNpsLci", {asciiDemo("SeNpsLci", kAsciiNpaRow)}), AsciiOutcome::Accepted},
    {"NonpublicAgencyNameNotListed", asciiGroup("SeNpsLci", {asciiDemo("SeNpsLci", kAsciiNpaRow, {{"Name", "Meridian Speech"}})}),
     AsciiOutcome::Refused},
    {"InstitutionNameNotListed", asciiGroup("SeNpsLci", {asciiDemo("SeNpsLci", kAsciiNpaRow, {{"LCIName", "Greywater Home"}})}),
     AsciiOutcome::Refused},
    {"InstitutionWithAQuoteInItsName",
     asciiGroup("SeNpsLci", {asciiDemo("SeNpsLci", "PERIOD_ID = 1 AND COUNTY_ID = 7 AND Code = 'NPA-2013'", {{"PERIOD_ID", "2"}})}),
     AsciiOutcome::Accepted},
    {"ProviderWithoutType",
     asciiGroup("SeNpsLci", {asciiDemo("SeNpsLci", kAsciiNpsRow, {{"NpsNpaTypeID", ""}, {"Name", "Anything"}})}), AsciiOutcome::Told},
    {"NpsLciOfAnotherSelpaCounty", asciiGroup("SeNpsLci", {asciiDemo("SeNpsLci", kAsciiNpsRow, {{"SelpaLocation", "19"}})}),
     AsciiOutcome::Refused},
    // Another county's SELPA: none of the county office's lists offers it.
    {"CostPoolOfAnotherCounty", asciiGroup("SeCostPool", {asciiDemo("SeCostPool", kAsciiCostPoolRow)}), AsciiOutcome::Told},
    {"CostPoolWithoutUserAddedFlag", asciiGroup("SeCostPool", {asciiDemo("SeCostPool", kAsciiCostPoolRow, {{"UserAdded", ""}})}),
     AsciiOutcome::Refused},
    {"CostPoolOfAUserAddedSchool", asciiGroup("SeCostPool", {asciiDemo("SeCostPool", kAsciiCostPoolRow, {{"UserAdded", "-1"}})}),
     AsciiOutcome::Refused},
    {"CostPoolSchoolNotListed", asciiGroup("SeCostPool", {asciiDemo("SeCostPool", "LicenseNumber = 'NPS-9001'", {{"UserAdded", "0"}})}),
     AsciiOutcome::Refused},
    {"InfantFundingOfASelpaWithTheProgram",
     asciiGroup("InfantFunding", {asciiDemo("InfantFunding", "PERIOD_ID = 2 AND COUNTY_ID = 7")}), AsciiOutcome::Accepted},
    {"InfantFundingOfACharter",
     asciiGroup("InfantFunding", {asciiDemo("InfantFunding", "PERIOD_ID = 2 AND COUNTY_ID = 7", {{"SCHOOL_ID", "730001"}})}),
     AsciiOutcome::Refused},
    // The member district passes its rule; the file is refused all the same, as the table is no
    // form of the catalogue.
    {"RocpMemberDistrict", asciiGroup("RocpDistrict", {asciiDemo("RocpDistrict", "PERIOD_ID = 2 AND COUNTY_ID = 7 AND ROP_DISTRICT = 61003")}),
     AsciiOutcome::Refused, kAsciiCountyOffice, "the header line must name the table of a form of the catalogue"},
    {"RocpMemberNameNotTheDistricts",
     asciiGroup("RocpDistrict", {asciiDemo("RocpDistrict", "PERIOD_ID = 2 AND COUNTY_ID = 7 AND ROP_DISTRICT = 61003", {{"ROPDISTNAME", "Coldwater"}})}),
     AsciiOutcome::Refused, kAsciiCountyOffice, "the member district is one of it"},
    {"RocpDistrictNotAMember",
     asciiGroup("RocpDistrict", {asciiDemo("RocpDistrict", "PERIOD_ID = 2 AND COUNTY_ID = 7 AND ROP_DISTRICT = 61003",
                                      {{"ROP_DISTRICT", "61001"}, {"ROPDISTNAME", "Ashgrove Elementary School District"}})}),
     AsciiOutcome::Refused, kAsciiCountyOffice, "the member district is one of it"},
};

class AsciiFirstGroupCheck : public AsciiCheckFixture, public ::testing::WithParamInterface<AsciiCheckCase> {};

TEST_P(AsciiFirstGroupCheck, AcceptsOrRefusesTheFile) {
    const AsciiCheckCase& c = GetParam();
    logOn(c.logon);
    corvanta::interchange::AsciiChildMarks marks;
    EXPECT_EQ(check(c.lines, marks), c.expected) << refusal;
    // A refusal tells the user once; an unexpected error, or a refusal that names its reason, is
    // told by the window.
    EXPECT_EQ(failureMessages(), c.expected == AsciiOutcome::Refused ? 1 : 0);
    EXPECT_EQ(messages->texts().size(), static_cast<size_t>(failureMessages()));
    if (c.says && !messages->texts().empty())
        EXPECT_NE(messages->texts().front().find(c.says), std::string::npos) << messages->texts().front();
}

INSTANTIATE_TEST_SUITE_P(Files, AsciiFirstGroupCheck, ::testing::ValuesIn(kAsciiFirstGroupCases),
                         [](const ::testing::TestParamInfo<AsciiCheckCase>& info) { return std::string(info.param.name); });

// The old reader counted the first group's lines in 16 bits: 32,767 lines pass, one more does not.
// The lines are class lines of grades four to eight, each with an average of its own (a key).
TEST_F(AsciiCheckFixture, FirstGroupLineCounterLimit) {
    logOn(kAsciiCountyOffice);
    std::vector<AsciiLine> lines = {asciiHeader(kAsciiCsp)};
    auto classLine = [](int i) { return asciiRaw("BRL_SD_CSP_NEW,2003,2,7,61004,0,F,0," + std::to_string(i) + ",1,1,"); };
    for (int i = 1; i <= 32767; ++i) lines.push_back(classLine(i));
    corvanta::interchange::AsciiChildMarks marks;
    EXPECT_EQ(check(lines, marks), AsciiOutcome::Accepted) << refusal;
    lines.push_back(classLine(32768));
    EXPECT_EQ(check(lines, marks), AsciiOutcome::Error);
}

// A key given twice with other values refuses the file, naming both lines; a line repeated whole
// (the export writes a district's rows once for each of its LEAs) is one row.
TEST_F(AsciiCheckFixture, AKeyGivenTwiceWithOtherValuesIsRefusedWithItsLines) {
    logOn(kAsciiCountyOffice);
    corvanta::interchange::AsciiChildMarks marks;
    EXPECT_EQ(check(asciiEdsFile({kAsciiEdsLine, "EDS_CS,2003,2,7,61004,730040,1,1,", "EDS_CS,2003,2,7,61004,730020,49,15,"}),
                    marks),
              AsciiOutcome::Told);
    EXPECT_EQ(refusal, "Import process cannot be completed. Line 4 of the EDS_CS group repeats the key of line 2 with "
                       "other values.");
    EXPECT_EQ(check(asciiEdsFile({kAsciiEdsLine, "EDS_CS,2003,2,7,61004,730040,1,1,", kAsciiEdsLine}), marks),
              AsciiOutcome::Accepted);
}

// A value of any length is refused with its line and column, the message quoting only its start;
// the check scans values without recursion, so no length can exhaust the stack.
TEST_F(AsciiCheckFixture, AValueOfAnyLengthIsRefusedWithItsLineAndColumn) {
    struct LongValue {
        AsciiLogon logon;
        std::string table, where, column;
        size_t length;
        char fill;
        std::string why;
    };
    const LongValue cases[] = {
        {kAsciiCountyOffice, "Tax", kAsciiTaxDistrictRow, "Unsecured", 60000, '9', "has more than 13 digits before its decimal point"},
        {kAsciiCountyOffice, "Tax", kAsciiTaxDistrictRow, "Unsecured", 10000, '.', "is too long for a number"},
        {kAsciiCountyOffice, "EDS_CS", "PERIOD_ID = 2 AND SCHOOL_ID = 730020", "SCHOOL_DISTRICT_ID", 1000000, '6',
         "is not a whole number"},
        {kAsciiAshgroveUser, "CS_BA", "COUNTY_ID = 7 AND SCHOOL_ID = 730011 AND PERIOD_ID = 2", "RES_COUNTY_NAME",
         100u * 1024 * 1024, 'a', "is longer than 50 characters"},
    };
    for (const LongValue& c : cases) {
        SCOPED_TRACE(c.column + " of " + std::to_string(c.length) + " characters");
        logOn(c.logon);
        std::string value(c.length, c.fill);
        if (c.fill == '.') value.front() = '1';
        corvanta::interchange::AsciiChildMarks marks;
        ASSERT_EQ(check(asciiGroup(c.table, {asciiDemo(c.table, c.where, {{c.column, value}})}), marks), AsciiOutcome::Told);
        EXPECT_EQ(refusal.rfind("Import process cannot be completed. Line 2 of the " + c.table + " group: the value of " +
                                    c.column + " ",
                                0),
                  0u)
            << refusal.substr(0, 300);
        EXPECT_NE(refusal.find(c.why), std::string::npos) << refusal.substr(0, 300);
        EXPECT_LT(refusal.size(), 400u);
    }
    // A header line naming a table of a megabyte: no such table, told with the name's start.
    logOn(kAsciiCountyOffice);
    messages->clear();
    corvanta::interchange::AsciiChildMarks marks;
    EXPECT_EQ(check({asciiRaw(std::string(1000000, 'T') + ",a"), asciiRaw("x,1")}, marks), AsciiOutcome::Refused);
    ASSERT_EQ(messages->texts().size(), 1u);
    EXPECT_LT(messages->texts().front().size(), 600u);
    EXPECT_NE(messages->texts().front().find("the header line must name a table of the program"), std::string::npos);
}

// --- child groups --------------------------------------------------------------------------------

const char* const kAsciiInfantUnit = "PERIOD_ID = 2 AND COUNTY_ID = 7";
const char* const kAsciiAllocationAshgrove = "PERIOD_ID = 2 AND COUNTY_ID = 7 AND SelpaAUDist = 61001";
const char* const kAsciiTransferHarrowBay = "PERIOD_ID = 2 AND COUNTY_ID = 7 AND SelpaAU = 62003";
const char* const kAsciiCharterAllocation = "PERIOD_ID = 2 AND COUNTY_ID = 7 AND SCHOOL_ID = 730010 AND RES_SCHOOL_DISTRICT_ID = 61004";

AsciiLine asciiAeCoeRow(const char* resDistrict, const char* ada, const char* period = "2") {
    return asciiRow("AeCoe", {{"FISCAL_YEAR", "2003"}, {"PERIOD_ID", period}, {"COUNTY_ID", "7"}, {"SCHOOL_DISTRICT_ID", "10074"},
                         {"SCHOOL_ID", "0"}, {"RES_COUNTY_ID", "7"}, {"RES_SCHOOL_DISTRICT_ID", resDistrict}, {"ADA", ada},
                         {"CERT_KEY", "123"}});
}

std::vector<AsciiLine> asciiInfantFile(std::vector<AsciiLine> children) {
    std::vector<AsciiLine> lines = asciiGroup("InfantFunding", {asciiDemo("InfantFunding", kAsciiInfantUnit)});
    lines.insert(lines.end(), children.begin(), children.end());
    return lines;
}

std::vector<AsciiLine> asciiAttCoeFile(std::vector<AsciiLine> children) {
    std::vector<AsciiLine> lines = asciiGroup("AttCoe", {asciiDemo("AttCoe", "PERIOD_ID = 2 AND COUNTY_ID = 7")});
    lines.insert(lines.end(), children.begin(), children.end());
    return lines;
}

std::vector<AsciiLine> asciiJoined(std::initializer_list<std::vector<AsciiLine>> parts) {
    std::vector<AsciiLine> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

struct AsciiMarksCase {
    const char* name;
    std::vector<AsciiLine> lines;
    corvanta::interchange::AsciiChildMarks marks;  // expected
    bool failureMessage = false;                   // a transfer of an unknown type is told
    // A value its column cannot take refuses the whole file with its own message, in a child
    // group as in the first.
    AsciiOutcome outcome = AsciiOutcome::Accepted;
};
void PrintTo(const AsciiMarksCase& c, std::ostream* os) { *os << c.name; }

using AsciiMarks = corvanta::interchange::AsciiChildMarks;

const AsciiMarksCase kAsciiMarksCases[] = {
    {"InfantFundingWithoutChildren", asciiInfantFile({}), AsciiMarks{}},
    {"InfantFundingWithBothChildren",
     asciiInfantFile(asciiJoined({{kAsciiEnd}, asciiGroup("InfantFundingAllocation", {asciiDemo("InfantFundingAllocation", kAsciiAllocationAshgrove)}),
                        {kAsciiEnd}, asciiGroup("InfantFundingTransfer", {asciiDemo("InfantFundingTransfer", kAsciiTransferHarrowBay)})})),
     AsciiMarks{true, true, false, false}},
    // The transfer group alone is read where the allocation group is asked for.
    {"InfantFundingWithTransfersOnly",
     asciiInfantFile(asciiJoined({{kAsciiEnd}, asciiGroup("InfantFundingTransfer", {asciiDemo("InfantFundingTransfer", kAsciiTransferHarrowBay)})})),
     AsciiMarks{true, false, false, false}},
    {"AllocationToADistrictOutsideTheProgram",
     asciiInfantFile(asciiJoined({{kAsciiEnd}, asciiGroup("InfantFundingAllocation",
                                                 {asciiDemo("InfantFundingAllocation", kAsciiAllocationAshgrove, {{"SelpaAUDist", "61004"}})}),
                        {kAsciiEnd}, asciiGroup("InfantFundingTransfer", {asciiDemo("InfantFundingTransfer", kAsciiTransferHarrowBay)})})),
     AsciiMarks{}},
    {"TransferOfTypeThreeIsTold",
     asciiInfantFile(asciiJoined({{kAsciiEnd}, asciiGroup("InfantFundingAllocation", {asciiDemo("InfantFundingAllocation", kAsciiAllocationAshgrove)}),
                        {kAsciiEnd}, asciiGroup("InfantFundingTransfer", {asciiDemo("InfantFundingTransfer", kAsciiTransferHarrowBay, {{"TrType", "3"}})})})),
     AsciiMarks{true, false, false, false}, true},
    {"TransferUnitNameNotTheUnits",
     asciiInfantFile(asciiJoined({{kAsciiEnd}, asciiGroup("InfantFundingAllocation", {asciiDemo("InfantFundingAllocation", kAsciiAllocationAshgrove)}),
                        {kAsciiEnd}, asciiGroup("InfantFundingTransfer",
                                                 {asciiDemo("InfantFundingTransfer", kAsciiTransferHarrowBay, {{"SelpaAuName", "Harrow Bay SELPA"}})})})),
     AsciiMarks{true, false, false, false}},
    {"TransferNamesTrimmed",
     asciiInfantFile(asciiJoined({{kAsciiEnd}, asciiGroup("InfantFundingAllocation", {asciiDemo("InfantFundingAllocation", kAsciiAllocationAshgrove)}),
                        {kAsciiEnd}, asciiGroup("InfantFundingTransfer",
                                                 {asciiDemo("InfantFundingTransfer", kAsciiTransferHarrowBay, {{"SelpaAuName", " Harrow Bay Regional SELPA "}})})})),
     AsciiMarks{true, true, false, false}},
    {"CharterAllocationToResidents",
     asciiJoined({asciiGroup("ATTCSBGCOE", {asciiDemo("ATTCSBGCOE", "PERIOD_ID = 2 AND COUNTY_ID = 7 AND SCHOOL_ID = 730010")}), {kAsciiEnd},
             asciiGroup("ATTCSBGCOEADA", {asciiDemo("ATTCSBGCOEADA", kAsciiCharterAllocation)})}),
     AsciiMarks{false, false, true, false}},
    {"CharterAllocationToAnUnknownResidence",
     asciiJoined({asciiGroup("ATTCSBGCOE", {asciiDemo("ATTCSBGCOE", "PERIOD_ID = 2 AND COUNTY_ID = 7 AND SCHOOL_ID = 730010")}), {kAsciiEnd},
             asciiGroup("ATTCSBGCOEADA", {asciiDemo("ATTCSBGCOEADA", kAsciiCharterAllocation, {{"RES_SCHOOL_DISTRICT_ID", "99999"}})})}),
     AsciiMarks{}},
    {"AdultEducationChild", asciiAttCoeFile(asciiJoined({{kAsciiEnd}, asciiGroup("AeCoe", {asciiAeCoeRow("61004", "1234567.99")})})),
     AsciiMarks{false, false, false, true}},
    {"AdultEducationEightDigits", asciiAttCoeFile(asciiJoined({{kAsciiEnd}, asciiGroup("AeCoe", {asciiAeCoeRow("61004", "12345678")})})),
     AsciiMarks{}, false, AsciiOutcome::Told},
    // The digits are counted as an entry box counts them, a minus sign on top.
    {"AdultEducationNegativeSevenDigits", asciiAttCoeFile(asciiJoined({{kAsciiEnd}, asciiGroup("AeCoe", {asciiAeCoeRow("61004", "-1234567")})})),
     AsciiMarks{false, false, false, true}},
    {"AdultEducationNegativeEightDigits", asciiAttCoeFile(asciiJoined({{kAsciiEnd}, asciiGroup("AeCoe", {asciiAeCoeRow("61004", "-12345678")})})),
     AsciiMarks{}, false, AsciiOutcome::Told},
    {"AdultEducationOfAnotherPeriod", asciiAttCoeFile(asciiJoined({{kAsciiEnd}, asciiGroup("AeCoe", {asciiAeCoeRow("61004", "5", "1")})})), AsciiMarks{}},
    // Another county's open LEA and residence: outside the county office's scope, which refuses
    // the whole file for a child row as for a first-group row.
    {"AdultEducationOfAnotherCountysOpenLea",
     asciiAttCoeFile(asciiJoined({{kAsciiEnd}, asciiGroup("AeCoe", {asciiRow("AeCoe", {{"FISCAL_YEAR", "2003"}, {"PERIOD_ID", "2"},
                                                                                      {"COUNTY_ID", "41"}, {"SCHOOL_DISTRICT_ID", "10413"},
                                                                                      {"SCHOOL_ID", "0"}, {"RES_COUNTY_ID", "41"},
                                                                                      {"RES_SCHOOL_DISTRICT_ID", "63001"}, {"ADA", "5"}})})})),
     AsciiMarks{}, false, AsciiOutcome::Told},
    {"ChildHeaderAlone", asciiAttCoeFile(asciiJoined({{kAsciiEnd}, {asciiHeader("AeCoe")}})), AsciiMarks{false, false, false, true}},
    {"ChildHeaderThenEnd", asciiAttCoeFile(asciiJoined({{kAsciiEnd}, {asciiHeader("AeCoe"), kAsciiEnd}})), AsciiMarks{false, false, false, true}},
    {"FileEndsAfterTheEndLine", asciiAttCoeFile({kAsciiEnd}), AsciiMarks{}},
    {"ChildHeaderWithoutComma", asciiAttCoeFile({kAsciiEnd, asciiRaw("AeCoe"), asciiRaw("AeCoe,2003")}), AsciiMarks{}},
    {"ChildTableTheDatabaseLacks", asciiAttCoeFile({kAsciiEnd, asciiRaw("NoSuchChild,a")}), AsciiMarks{}},
    {"BlankLineInAChildGroup",
     asciiAttCoeFile(asciiJoined({{kAsciiEnd}, asciiGroup("AeCoe", {asciiAeCoeRow("61004", "5"), asciiRaw(""), asciiAeCoeRow("61005", "5")})})), AsciiMarks{}},
    {"ChildLineWithAValueMore", asciiAttCoeFile({kAsciiEnd, asciiHeader("AeCoe"), asciiRaw("AeCoe,2003,2,7,10074,0,7,61004,5,,")}), AsciiMarks{}},
    {"ChildLetterValue", asciiAttCoeFile({kAsciiEnd, asciiHeader("AeCoe"), asciiRaw("AeCoe,2003,2,7,10074,0,7,61004,five,")}),
     AsciiMarks{}, false, AsciiOutcome::Told},
};

class AsciiChildGroupCheck : public AsciiCheckFixture, public ::testing::WithParamInterface<AsciiMarksCase> {};

TEST_P(AsciiChildGroupCheck, MarksTheGroupsThatPass) {
    const AsciiMarksCase& c = GetParam();
    logOn(kAsciiCountyOffice);
    AsciiMarks marks{true, true, true, true};  // a run starts from cleared marks
    ASSERT_EQ(check(c.lines, marks), c.outcome) << refusal;
    if (c.outcome != AsciiOutcome::Accepted) return;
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
    EXPECT_EQ(check(asciiEdsFile({kAsciiEdsLine}), marks), AsciiOutcome::Accepted);
    EXPECT_EQ(check(asciiEdsFile({kAsciiEdsLine, "EDS_CS,2003,1,7,61004,730020,48,15,"}), marks), AsciiOutcome::Refused);
    EXPECT_EQ(corvanta::CLng(scalar("SELECT COUNT(*) FROM EDS_CS")), 0);
}

}  // namespace

}  // namespace ascii_import_check_screen_test
