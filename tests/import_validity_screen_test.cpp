// The validity check of a certified data file, case by case: small certified databases built from
// the demo program database's own table definitions, checked against the demo's LEA directory of
// county 7 (Brannoch) for each logon user group.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/global_param.h"
#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "engines/interface/recordset.h"
#include "interchange/import_check.h"
#include "support/certified_file.h"
#include "core/app_state.h"
#include "interchange/import_scope.h"
#include "mainwin/lea_lists.h"
#include "support/program_db_fixture.h"

namespace import_validity_screen_test {

using namespace corvanta;
using namespace corvanta::interchange;

namespace {

struct Logon {
    int32_t group;
    bool selpaAu;
    int32_t county, district, school;
    const char* auRegion;
};
constexpr Logon kCountyOffice{2, false, 7, 10074, 0, "0701"};
constexpr Logon kOtherCountyOffice{2, false, 41, 10413, 0, "5201"};
constexpr Logon kDunmere{3, false, 7, 61004, 0, "0701"};
constexpr Logon kDunmereSelpaAu{3, true, 7, 61004, 0, "0701"};
constexpr Logon kAshgrove{3, false, 7, 61001, 0, "0701"};  // fills charter 730011's basic aid supplement
constexpr Logon kArtsCharter{4, false, 7, 61004, 730003, "0701"};
constexpr Logon kSelpa{5, false, 7, 10074, 790001, "0701"};
constexpr Logon kAuditor{7, false, 7, 10074, 0, "0701"};
constexpr Logon kCountyCharters{6, false, 7, 10074, 0, "0701"};
constexpr Logon kGroupEight{8, false, 7, 10074, 0, "0701"};
// Fenwarra's county office, whose SELPA serves county 41 (Eldmoor), and its charter logon.
constexpr Logon kSelpaCountyOffice{2, false, 52, 10520, 0, "5201"};
constexpr Logon kSelpaCountyCharters{6, false, 52, 10520, 0, "5201"};
// Ivel Springs, of county 19, whose county office is not the directory's first.
constexpr Logon kIvelSprings{3, false, 19, 62004, 0, "1901"};

// A status row of the file at P-2 2003 unless the SQL says otherwise.
std::string status(int county, int district, int school, int form, const char* corrected = "No", int period = 2,
                   int year = 2003) {
    return "INSERT INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FORM_NO, "
           "NUM_RECORD, PY_FORMS_CORRECTED) VALUES (" +
           std::to_string(year) + "," + std::to_string(period) + "," + std::to_string(county) + "," +
           std::to_string(district) + "," + std::to_string(school) + "," + std::to_string(form) + ",1,'" + corrected +
           "');";
}

std::string group(const char* form, int county, int district, int school) {
    return std::string("INSERT INTO EXPORT_FILE_INFO (FORM_GROUP_NAME, FISCAL_YEAR, PERIOD_ID, COUNTY_ID, "
                       "SCHOOL_DISTRICT_ID, SCHOOL_ID) VALUES ('") +
           form + "',2003,2," + std::to_string(county) + "," + std::to_string(district) + "," +
           std::to_string(school) + ");";
}

struct CheckCase {
    const char* name;
    Logon logon;
    std::string sql;
    bool accepted;
    bool correctionMode = false;
    std::vector<std::string> tables = {};
    bool rekeyed = false;
    std::string programSql = {};  // run on the program database before the check
};

void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

// Answers of the file at P-2 2003.
std::string answers(int county, int district, int school, const char* type) {
    return "INSERT INTO TolvLeaNotes (COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FISCAL_YEAR, PERIOD_ID, TYPE) VALUES (" +
           std::to_string(county) + "," + std::to_string(district) + "," + std::to_string(school) + ",2003,2,'" + type +
           "');";
}

const std::string kGateOfDunmere = group("GATE", 7, 61004, 0) + status(7, 61004, 0, 28) +
                                   "INSERT INTO Gate (County_id, School_District_id, SCHOOL_ID, Fiscal_Year, "
                                   "period_id) VALUES (7, 61004, 0, 2003, 2);";

const CheckCase kCases[] = {
    {"EmptyFileOfAnyGroup", kDunmere, "", true},
    {"OtherPeriod", kCountyOffice, status(7, 61004, 0, 21, "No", 1), false},
    {"OtherYear", kCountyOffice, status(7, 61004, 0, 21, "No", 2, 2002), false},

    {"CountyOfficeOwnCounty", kCountyOffice, status(7, 61004, 0, 21) + status(7, 10074, 0, 26), true},
    {"CountyOfficeNeighbourCountyForm", kCountyOffice, status(7, 61004, 0, 21) + status(8, 80001, 0, 21), false},
    {"CountyOfficeNeighbourCountyOfficeForm", kCountyOffice, status(8, 80001, 0, 26), false},
    // County 41 is no SELPA administrative unit: its SELPA forms only of its own district code.
    {"CountyOfficeSelpaFormOfItsOwnCode", kOtherCountyOffice, status(41, 10413, 0, 103), true},
    {"CountyOfficeSelpaFormOfAnotherDistrict", kOtherCountyOffice, status(41, 63002, 0, 103), false},
    {"CountyOfficeOtherFormOfAnotherDistrict", kOtherCountyOffice, status(41, 63002, 0, 21), true},
    // Another county's rows: only SELPA forms, and only of a county its SELPA serves.
    {"CountyOfficeSelpaFormOfTheCountyItsSelpaServes", kSelpaCountyOffice, status(41, 63002, 0, 103), true},
    {"CountyOfficeDistrictFormOfTheCountyItsSelpaServes", kSelpaCountyOffice, status(41, 63002, 0, 21), false},
    {"CountyOfficeSelpaFormOfACountyItsSelpaDoesNotServe", kSelpaCountyOffice, status(19, 62003, 0, 103), false},
    // Answers travel with the LEAs it may send: those of the county its SELPA serves too.
    {"CountyOfficeAnswersOfTheCountyItsSelpaServes", kSelpaCountyOffice, answers(41, 63002, 0, "DISTRICT"), true},
    {"CountyOfficeAnswersOfACountyItsSelpaDoesNotServe", kSelpaCountyOffice, answers(19, 62003, 0, "DISTRICT"), false},

    {"DistrictOwnRows", kDunmere, status(7, 61004, 0, 21) + status(7, 61004, 730008, 41), true},
    // Charter 730003's funding type has no revenue-limit attendance, but the export sends the rows
    // the district holds, and the district takes them back.
    {"DistrictCharterFormWhateverTheCharterFundingType", kDunmere, status(7, 61004, 730003, 41), true},
    {"DistrictFormKeyedToItsCharter", kDunmere, status(7, 61004, 730003, 21), false},
    {"CharterFormKeyedToTheDistrict", kDunmere, status(7, 61004, 0, 41), false},
    {"DistrictCodeInAnotherCounty", kDunmere, status(41, 61004, 0, 21), false},
    {"DistrictWithAnotherDistrictsRow", kDunmere, status(7, 61004, 0, 21) + status(7, 61001, 0, 21), false},
    {"DistrictFillingCharterSupplementReKeyed", kAshgrove, status(7, 61001, 0, 21) + status(7, 10074, 730011, 50),
     true, false, {}, true},
    {"DistrictFillingCharterSupplementOtherFormOfCountyOffice", kAshgrove, status(7, 10074, 730011, 45), false},
    {"DistrictNotFillingSupplementRefusesCountyOfficeForm50", kDunmere, status(7, 10074, 730003, 50), false},
    // Under its county office's district code only, not another district's of its county.
    {"DistrictFillingCharterSupplementUnderAnotherDistrictsCode", kAshgrove, status(7, 61004, 730011, 50), false},
    // The county office of the district's own county, though another county's office stands first
    // in the directory.
    {"DistrictFillingCharterSupplementOfACountyWhoseOfficeIsNotFirst", kIvelSprings,
     status(19, 62004, 0, 21) + status(19, 10199, 1930003, 50), true, false, {}, true,
     "UPDATE QEL_LEAS SET CS_BA_CHARTER_FILL_BY_DIST = -1 WHERE COUNTY_ID = 19 AND SCHOOL_ID = 1930003;"},

    {"SelpaAuDistrictSelpaFormOfItsRegion", kDunmereSelpaAu, status(7, 61004, 0, 21) + status(7, 61001, 0, 103), true},
    {"SelpaAuDistrictOtherFormOfItsRegion", kDunmereSelpaAu, status(7, 61001, 0, 21), false},

    {"CharterOwnRows", kArtsCharter, status(7, 61004, 730003, 45) + status(7, 61004, 730003, 48), true},
    {"CharterWithAnotherSchool", kArtsCharter, status(7, 61004, 730003, 45) + status(7, 61004, 730005, 45), false},
    {"CharterFormOfAnotherCountysDistrict", kArtsCharter, status(41, 63002, 730003, 45), false},
    {"CharterCodeUnderAnotherDistrict", kArtsCharter, status(7, 61001, 730003, 45), false},

    {"AuditorForm29", kAuditor, status(7, 10074, 0, 29), true},
    {"AuditorOtherForm", kAuditor, status(7, 10074, 0, 29) + status(7, 10074, 0, 28), false},
    // The auditor's answers are its own as auditor, as its export carries them: not a district's,
    // not even one whose tax group the file holds, nor the county office's of the same codes.
    {"AuditorOwnAnswers", kAuditor, status(7, 10074, 0, 29) + answers(7, 10074, 0, "TAX"), true},
    {"AuditorWithADistrictsAnswers", kAuditor, status(7, 10074, 0, 29) + answers(7, 61004, 0, "DISTRICT"), false},
    {"AuditorWithTheAnswersOfADistrictOfItsTaxGroups", kAuditor,
     group("Tax", 7, 61004, 0) + status(7, 61004, 0, 29) + answers(7, 61004, 0, "DISTRICT"), false},
    {"AuditorWithTheCountyOfficesAnswers", kAuditor, status(7, 10074, 0, 29) + answers(7, 10074, 0, "COUNTY"), false},
    // Answers as auditor under a district's code are not the auditor's own, with or without that
    // district's tax group in the file.
    {"AuditorWithTaxAnswersUnderADistrictsCode", kAuditor, status(7, 10074, 0, 29) + answers(7, 61004, 0, "TAX"),
     false},
    {"AuditorWithTaxAnswersUnderADistrictOfItsTaxGroups", kAuditor,
     group("Tax", 7, 61004, 0) + status(7, 61004, 0, 29) + answers(7, 61004, 0, "TAX"), false},

    // Group 6, the county office's charter schools: as a county office, for its county's charters
    // only. Group 8, the county office's second category: as a county office.
    {"CountyChartersGroupCountyOfficeRow", kCountyCharters, status(7, 10074, 0, 26), false},
    {"CountyChartersGroupCharterOfItsCounty", kCountyCharters, status(7, 61004, 730003, 45), true},
    {"CountyChartersGroupCharterOfAnotherCounty", kCountyCharters, status(41, 63002, 4130001, 45), false},
    // Its own county's charters only, also for the SELPA forms of a county its SELPA serves.
    {"CountyChartersGroupSelpaFormOfItsCountysCharter", kSelpaCountyCharters, status(52, 64002, 5230001, 103), true},
    {"CountyChartersGroupSelpaFormOfACharterOfTheCountyItsSelpaServes", kSelpaCountyCharters,
     status(41, 63002, 4130001, 103), false},
    {"GroupEightAttendanceOfItsCounty", kGroupEight, status(7, 61004, 0, 21), true},
    {"GroupEightRowOfAnotherCounty", kGroupEight, status(41, 63002, 0, 21), false},
    {"GroupEightRevenueFormOfItsCounty", kGroupEight, status(7, 61004, 0, 59), true},

    {"SelpaOwnInfantFunding", kSelpa, status(7, 10074, 790001, 102), true},
    {"SelpaMemberDistrictSelpaForm", kSelpa, status(7, 61004, 0, 103), true},
    {"SelpaNonCountyLevelForm", kSelpa, status(7, 10074, 790001, 21), false},
    {"SelpaOtherSchoolOfItsDistrict", kSelpa, status(7, 10074, 0, 102), false},
    // The SELPA ADA allocation belongs to the district as a whole, and its rows to the SELPA: the
    // SELPA's own group and rows, and the county office's group of its SELPA's rows.
    {"SelpaOwnAdaAllocation", kSelpa,
     group("SelpaAdaAlloc", 7, 10074, 790001) + status(7, 10074, 790001, 90) +
         "INSERT INTO SelpaAdaAlloc SELECT * FROM prog.SelpaAdaAlloc WHERE PERIOD_ID = 2;",
     true, false, {"SelpaAdaAlloc"}},
    {"CountyOfficeAdaAllocationOfItsSelpa", kCountyOffice,
     group("SelpaAdaAlloc", 7, 10074, 0) + status(7, 10074, 0, 90) +
         "INSERT INTO SelpaAdaAlloc SELECT * FROM prog.SelpaAdaAlloc WHERE PERIOD_ID = 2;",
     true, false, {"SelpaAdaAlloc"}},
    // A row the SELPA's group takes, of the county office's own key.
    {"SelpaAdaAllocationRowOfTheCountyOffice", kSelpa,
     group("SelpaAdaAlloc", 7, 10074, 790001) + status(7, 10074, 790001, 90) +
         "INSERT INTO SelpaAdaAlloc SELECT * FROM prog.SelpaAdaAlloc WHERE PERIOD_ID = 2;"
         "UPDATE SelpaAdaAlloc SET SCHOOL_ID = 0;",
     false, false, {"SelpaAdaAlloc"}},

    {"CorrectedRowOutsideCorrectionMode", kDunmere, status(7, 61004, 0, 21, "Yes"), false},
    {"CorrectedRowInCorrectionMode", kDunmere, status(7, 61004, 0, 21, "Yes"), true, true},
    {"UncorrectedRowInCorrectionMode", kDunmere, status(7, 61004, 0, 21, "Yes") + status(7, 61004, 0, 28, "No"), false,
     true},

    {"GroupWithItsStatusRow", kDunmere, kGateOfDunmere, true, false, {"Gate"}},
    {"GroupWithoutStatusRow", kDunmere, group("GATE", 7, 61004, 0), false, false, {"Gate"}},
    {"GroupOfAnotherPeriod", kCountyOffice, group("NOT_A_FORM", 7, 61004, 0) + "UPDATE EXPORT_FILE_INFO SET PERIOD_ID = 1;",
     false},
    // A district's GATE group takes the rows of its district, as its save counts them: another
    // district's charter row in the file is not written.
    {"GateRowOfAnotherDistrictNotTaken", kDunmere,
     kGateOfDunmere + "INSERT INTO Gate (County_id, School_District_id, SCHOOL_ID, Fiscal_Year, period_id) VALUES "
                      "(7, 61001, 730002, 2003, 2);",
     true, false, {"Gate"}},
    {"GateRowOfASchoolNotInTheDirectory", kDunmere,
     kGateOfDunmere + "INSERT INTO Gate (County_id, School_District_id, SCHOOL_ID, Fiscal_Year, period_id) VALUES "
                      "(7, 61004, 799999, 2003, 2);",
     false, false, {"Gate"}},
    {"FormRowOfAnotherPeriod", kDunmere,
     kGateOfDunmere + "UPDATE Gate SET period_id = 1; INSERT INTO Gate (County_id, School_District_id, SCHOOL_ID, "
                      "Fiscal_Year, period_id) VALUES (7, 61004, 0, 2003, 2);",
     true, false, {"Gate"}},
    {"AnswersOfAnotherDistrict", kDunmere,
     status(7, 61004, 0, 21) +
         "INSERT INTO TolvLeaNotes (COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FISCAL_YEAR, PERIOD_ID, TYPE) VALUES "
         "(7, 61001, 0, 2003, 2, 'DISTRICT');",
     false},
    {"ContactOfAnotherPeriod", kDunmere,
     "INSERT INTO ImportContactInfo (COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FISCAL_YEAR, PERIOD_ID) VALUES "
     "(7, 61004, 0, 2003, 1);",
     false},
    // The funding models are merged whatever their year and period: the auditor's file carries its
    // county's of every year.
    {"FundingModelOfAnotherPeriodFromTheAuditor", kAuditor,
     status(7, 10074, 0, 29) + "INSERT INTO COUNTYMODEL VALUES (7, 61005, 0, 2002, 1, 1);", true},
    {"FundingModelOfAnotherCountyFromTheAuditor", kAuditor,
     status(7, 10074, 0, 29) + "INSERT INTO COUNTYMODEL VALUES (41, 63002, 0, 2003, 2, 1);", false},
    {"FundingModelOfItsCounty", kCountyOffice,
     "INSERT INTO COUNTYMODEL VALUES (7, 61005, 0, 2003, 2, 1);", true},
    {"TableUnlikeTheSchema", kDunmere, "ALTER TABLE TOLV_FORM_NOTES ADD COLUMN EXTRA INTEGER;", false},
    {"TableTheProgramDoesNotHave", kDunmere, "CREATE TABLE Unknown (A INTEGER);", false},
    {"TriggerInTheFile", kDunmere,
     "CREATE TRIGGER t AFTER UPDATE ON LEA_FORMS_STATUS BEGIN DELETE FROM EXPORT_FILE_INFO; END;", false},
};

class ImportValidityCheck : public corvanta::testing::ProgramDbFixture, public ::testing::WithParamInterface<CheckCase> {
protected:
    void SetUp() override {
        ProgramDbFixture::SetUp();
    }

    // The file is checked against the program database of the shared connection, whose LEA lists
    // and launcher rules make the scope. A refusal that names its reason counts as a refusal.
    bool check(const CheckCase& c, bool& rekeyed, std::shared_ptr<Database>& file) {
        const std::string path = dir.file("certified.db");
        corvanta::testing::makeCertifiedDatabase(path, dbPath, c.tables, c.sql);
        file = Database::open(path);
        GlobalParam context;
        GlobalParam& global = corvanta::app().gGlobalParam;
        global.LogonUserGroup = c.logon.group;
        global.bSelpaAu = c.logon.selpaAu;
        global.ReportYear = 2003;
        global.ReportPeriod = 2;
        global.PeriodText = "P-2";
        global.CountyID = c.logon.county;
        global.DistrictID = c.logon.district;
        global.SchoolId = c.logon.school;
        global.AURegion = c.logon.auRegion;
        global.CopyTo(context);
        if (!c.programSql.empty()) db().executeScript(c.programSql);
        try {
            return bDatabaseValid(*file, db(), {context, global, c.correctionMode}, rekeyed);
        } catch (const ImportRefusal& e) {
            refusal = e.what();
            return false;
        }
    }

    std::string refusal;
};

TEST_P(ImportValidityCheck, AcceptsOrRefusesTheFile) {
    const CheckCase& c = GetParam();
    bool rekeyed = true;
    std::shared_ptr<Database> file;
    EXPECT_EQ(check(c, rekeyed, file), c.accepted) << refusal;
    EXPECT_EQ(rekeyed, c.rekeyed);
}

INSTANTIATE_TEST_SUITE_P(Cases, ImportValidityCheck, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

// The district's charter supplement row, exported under the county office, is the district's
// again in the working copy: status rows, export records and the form's rows.
TEST_F(ImportValidityCheck, ReKeysTheWorkingCopyToTheFillingDistrict) {
    CheckCase c{"", kAshgrove,
                status(7, 10074, 730011, 50) + group("CS_BA", 7, 10074, 730011) +
                    "INSERT INTO CS_BA SELECT * FROM prog.CS_BA WHERE SCHOOL_ID = 730011 AND PERIOD_ID = 2; "
                    "UPDATE CS_BA SET SCHOOL_DISTRICT_ID = 10074;",
                true, false, {"CS_BA"}, true};
    bool rekeyed = false;
    std::shared_ptr<Database> file;
    ASSERT_TRUE(check(c, rekeyed, file));
    EXPECT_TRUE(rekeyed);
    for (const char* table : {"LEA_FORMS_STATUS", "EXPORT_FILE_INFO", "CS_BA"}) {
        EXPECT_EQ(CLng(file->scalar(std::string("SELECT COUNT(*) FROM ") + table + " WHERE SCHOOL_DISTRICT_ID = 61001")),
                  CLng(file->scalar(std::string("SELECT COUNT(*) FROM ") + table)))
            << table;
        EXPECT_GT(CLng(file->scalar(std::string("SELECT COUNT(*) FROM ") + table)), 0) << table;
    }
}

}  // namespace

}  // namespace import_validity_screen_test
