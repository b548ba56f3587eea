// The demo data both ways through the real windows: a logon of each group that can export exports
// every LEA and every program of P-2 the export window offers to a certified data file, then
// imports that file again. Every row of its county comes back as it was, every stored row carries
// the key of its values, every form's count and certificate number stays, and no box is shown but
// the overwrite questions.
#include <QPushButton>
#include <algorithm>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QtTest/QTest>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/cert_keys.h"
#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "engines/interface/recordset.h"
#include "interchange/ascii_export.h"
#include "interchange/ascii_import_window.h"
#include "interchange/export_run.h"
#include "interchange/export_window.h"
#include "interchange/import_rules.h"
#include "interchange/import_window.h"
#include "interchange/line_scanners.h"
#include "interchange/sealed_file.h"
#include "mainwin/lea_lists.h"
#include "screens/box_digits.h"
#include "screens/charter/att_coe_bg_ada_screen.h"
#include "screens/charter/charter_screens.h"
#include "screens/county/county_screens.h"
#include "screens/district/district_screens.h"
#include "screens/framework/entry_form.h"
#include "screens/framework/numeric_box.h"
#include "screens/selpa/selpa_screens.h"
#include "dialogs/user_dialogs.h"
#include "support/certified_file.h"
#include "support/export_questions.h"
#include "support/main_window_fixture.h"
#include "support/modal_watcher.h"

namespace import_round_trip_screen_test {

using namespace corvanta;
using namespace corvanta::interchange;

namespace {

// The current row as "COLUMN=text;" for every column, its certification key only with `keys`.
std::string rowText(const Recordset& rs, bool keys) {
    std::string text;
    for (int i = 0; i < rs.fieldCount(); ++i)
        if (keys || rs.field(i).name != "CERT_KEY") text += rs.field(i).name + "=" + textOf(rs.value(i)) + ";";
    return text;
}

class CertifiedRoundTrip : public corvanta::testing::MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        installUserDialogs();
        setExportClock([] { return QDateTime(QDate(2004, 4, 20), QTime(9, 0, 0)); });
        setImportClock([] { return QDateTime(QDate(2004, 4, 21), QTime(9, 0, 0)); });
    }
    void TearDown() override {
        setExportClock(nullptr);
        setImportClock(nullptr);
        MainWindowFixture::TearDown();
    }

    // Every row of the county in every table that has LEA rows, as texts in key order; the status
    // rows by their count and certificate number alone (an import stamps its dates, and clears the
    // checks of the forms computed from what it imported). Without `keys`, the certification keys
    // and certificate numbers are left out. The contacts are left out: the export adds its sender's.
    std::map<std::string, std::vector<std::string>> countyRows(int32_t county, bool keys = true) {
        Database& db = gAdoUtils().Conn();
        std::map<std::string, std::vector<std::string>> rows;
        const std::string where = " WHERE COUNTY_ID = " + std::to_string(county);
        for (auto t = db.query("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"); !t->eof(); t->moveNext()) {
            const std::string table = textOf(t->value(0));
            const std::vector<std::string> columns = db.columns(table);
            if (std::find(columns.begin(), columns.end(), "COUNTY_ID") == columns.end() || table == "EXPORT_FILE_INFO" ||
                table == "QEL_LEAS" || table == "ImportContactInfo")
                continue;
            const std::string order = keyOrder(db, table);
            const bool status = table == "LEA_FORMS_STATUS";
            auto rs = db.query(status ? std::string("SELECT FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                                                    "FORM_NO, NUM_RECORD") +
                                            (keys ? ", CERTIFICATE_NUMBER" : "") + " FROM LEA_FORMS_STATUS" + where + order
                                      : "SELECT * FROM " + quoteIdentifier(table) + where + order);
            for (; !rs->eof(); rs->moveNext()) rows[table].push_back(rowText(*rs, keys));
        }
        return rows;
    }

    // Marks an item of an export tree as the user does: a click on its picture.
    static void clickNode(QTreeWidget* tree, QTreeWidgetItem* item) {
        tree->scrollToItem(item);
        const QRect r = tree->visualItemRect(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 6, r.center().y()));
    }

    // Exports every LEA and every program the window offers (a click on the picture of each tree's
    // root), less the LEAs whose corrected programs stop an export of the period, which the export
    // asks to leave out. Answers the file's path in the Import folder, or empty when the window
    // offers nothing to export.
    std::string exportEverything() {
        ExportWindow exporter;
        exporter.setGlobeParam(context_);
        exporter.show();
        settle();
        auto* leas = exporter.findChild<QTreeWidget*>("tvwLEA");
        QTreeWidgetItem* leaRoot = ExportWindow::nodeByKey(leas, "root");
        if (!leaRoot || leaRoot->childCount() == 0) return {};
        for (const char* name : {"tvwLEA", "tvwProgram"}) {
            auto* tree = exporter.findChild<QTreeWidget*>(name);
            tree->expandAll();
            clickNode(tree, ExportWindow::nodeByKey(tree, "root"));
        }
        Database& db = gAdoUtils().Conn();
        for (auto rs = db.query("SELECT SCHOOL_DISTRICT_ID FROM QEL_LEAS WHERE FISCAL_YEAR = 2003 AND LEA_TYPE = 3 AND "
                                "PY_LEA_CORRECTED = 'Yes'");
             !rs->eof(); rs->moveNext()) {
            const QString code = QString::fromStdString(textOf(rs->value(0))) + "   ";
            for (QTreeWidgetItemIterator it(leas); *it; ++it)
                if ((*it)->text(0).startsWith(code)) clickNode(leas, *it);
        }
        corvanta::testing::ModalWatcher watcher([](QWidget* modal) { corvanta::testing::answerExportQuestions(modal); });
        exporter.findChild<QPushButton*>("cmdStart")->click();
        settle();
        const ExportOutcome out = exporter.lastOutcome();
        EXPECT_TRUE(out.written) << ::testing::PrintToString(messages->texts()) << ::testing::PrintToString(messages->statusTexts());
        if (!out.written) return {};
        const std::string path = folder() + "/Import/" + out.fileName;
        std::filesystem::copy_file(out.filePath, path, std::filesystem::copy_options::overwrite_existing);
        messages->clear();
        return path;
    }

    void importFile(const std::string& path) {
        ImportWindow importer;
        importer.setGlobeParam(context_);
        importer.show();
        settle();
        for (int i = 0; i < 100; ++i) messages->answer(answer::YesToAll);
        messages->file(path);
        QTest::mouseClick(importer.findChild<QPushButton*>("cmdfile"), Qt::LeftButton);
        settle();
    }

    // The import showed its report and no box but its overwrite questions.
    void expectOnlyTheReport(const char* round) {
        EXPECT_EQ(messages->statusTexts().size(), 1u) << round << ::testing::PrintToString(messages->texts());
        if (!messages->statusTexts().empty())
            EXPECT_NE(messages->statusTexts().front().find("Import Operation Completed."), std::string::npos) << round;
        for (const std::string& text : messages->texts())
            EXPECT_NE(text.find("already exists, Overwrite?"), std::string::npos) << round << ": " << text;
    }

    // Every row of every form group the import wrote carries the key of its stored values, as a
    // save would compute it. Answers the number of rows seen.
    int expectKeysOfStoredValues() {
        Database& db = gAdoUtils().Conn();
        int seen = 0;
        for (auto g = db.query("SELECT s.FISCAL_YEAR, s.PERIOD_ID, s.COUNTY_ID, s.SCHOOL_DISTRICT_ID, s.SCHOOL_ID, "
                               "f.FORM_NAME FROM LEA_FORMS_STATUS s JOIN KVR_TOLV_FORMS f ON f.FORM_NO = s.FORM_NO "
                               "WHERE s.LAST_IMPORT_DATE = '2004-04-21 09:00:00'");
             !g->eof(); g->moveNext()) {
            const std::string form = textOf(g->value(5));
            const std::string table = db.tableName(form);
            if (table.empty()) continue;
            const std::vector<std::string> columns = db.columns(table);
            if (std::find(columns.begin(), columns.end(), "CERT_KEY") == columns.end()) continue;
            const ImportGroup group{form, CLng(g->value(0)), CLng(g->value(1)), CLng(g->value(2)), CLng(g->value(3)),
                                    CLng(g->value(4))};
            const Selection sel = groupSelection(db, form, group, true);
            for (auto rs = db.query("SELECT rowid FROM " + quoteIdentifier(table) + sel.where, sel.params); !rs->eof();
                 rs->moveNext()) {
                auto row = db.query("SELECT * FROM " + quoteIdentifier(table) + " WHERE rowid = ?", {rs->value(0)});
                const Value stored = row->value("CERT_KEY");
                SetCertKeysInRs(table, *row, true);
                EXPECT_EQ(textOf(stored), textOf(row->value("CERT_KEY")))
                    << table << " row of " << CLng(g->value(2)) << "-" << CLng(g->value(3)) << "-" << CLng(g->value(4));
                ++seen;
            }
        }
        return seen;
    }

    GlobalParam context_;
};

// The forms whose rows go with their district as a whole, whatever their school: each with rows
// under two schools of one county and district code and a status row of one LEA alone. The export
// of the logon carries both rows in its file, and the import of a file holding both rows under
// that one status row writes both. The export window offers the SELPA forms to no logon: the
// SELPA ADA allocation comes in a file from elsewhere.
struct DistrictWideCase {
    const char* form;          // the form of the status row (GATE carries its pupil counts)
    int formNo;
    const char* table;         // the table of the two rows
    int contact;               // the logon that exports and imports the form
    int32_t district;          // the code of both rows and of the status row, in county 7
    int32_t statusSchool;      // the school of the status row
    int32_t schools[2];        // the schools of the two rows
    const char* keyColumns;    // the further key columns of a row, and their values
    const char* keyValues;
    bool exported = true;      // the logon's export window offers the form
};
void PrintTo(const DistrictWideCase& c, std::ostream* os) { *os << c.table; }

constexpr int kCountyOfficeContact = 1, kDunmereContact = 3;
// Brannoch's SELPA and a second SELPA unit under the same code.
constexpr int32_t kBrannochSelpa = 790001, kSecondSelpa = 790003;

const DistrictWideCase kDistrictWide[] = {
    {"BRL_SD_CSP_NEW", 24, "BRL_SD_CSP_NEW", kDunmereContact, 61004, 0, {0, 761041}, ", GRADE", ", 'K'"},
    {"BRL_SD_NSCHS_ADA", 110, "BRL_SD_NSCHS_ADA", kDunmereContact, 61004, 0, {0, 761043}, "", ""},
    {"BRL_SD_NSES_ADA", 111, "BRL_SD_NSES_ADA", kDunmereContact, 61004, 0, {0, 761041}, "", ""},
    {"BRL_SD_NSHS_ADA", 112, "BRL_SD_NSHS_ADA", kDunmereContact, 61004, 0, {0, 761042}, "", ""},
    {"GATE", 28, "GATE_ALL", kDunmereContact, 61004, 0, {0, 761041}, "", ""},
    {"RocpSchool", 95, "RocpSchool", kDunmereContact, 61004, 0, {0, 761042}, ", ROP, ROP_DISTRICT", ", 70801, 61004"},
    {"SelpaAdaAlloc", 90, "SelpaAdaAlloc", kCountyOfficeContact, 10074, kBrannochSelpa, {kBrannochSelpa, kSecondSelpa},
     ", RES_SCHOOL_DISTRICT_ID", ", 10074", false},
    {"SpedTaxAlloc", 89, "SpedTaxAlloc", kCountyOfficeContact, 10074, 0, {kBrannochSelpa, kSecondSelpa},
     ", RES_SCHOOL_DISTRICT_ID", ", 10074"},
};

class DistrictWideRoundTrip : public CertifiedRoundTrip, public ::testing::WithParamInterface<DistrictWideCase> {
protected:
    // The schools of the case's rows at P-2 in a database: "0|761041".
    static std::string schoolsOf(Database& db, const DistrictWideCase& c) {
        std::string schools;
        for (auto rs = db.query("SELECT SCHOOL_ID FROM " + quoteIdentifier(c.table) +
                                    " WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND COUNTY_ID = 7 AND "
                                    "SCHOOL_DISTRICT_ID = ? ORDER BY SCHOOL_ID",
                                {Value(c.district)});
             !rs->eof(); rs->moveNext())
            schools += (schools.empty() ? "" : "|") + textOf(rs->value(0));
        return schools;
    }
    static std::string expected(const DistrictWideCase& c) {
        return std::to_string(c.schools[0]) + "|" + std::to_string(c.schools[1]);
    }
    void removeRows(const DistrictWideCase& c) {
        exec("DELETE FROM " + quoteIdentifier(c.table) +
                 " WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND COUNTY_ID = 7 AND SCHOOL_DISTRICT_ID = ?",
             {Value(c.district)});
    }
};

TEST_P(DistrictWideRoundTrip, ExportKeepsAndImportTakesTheRowsOfTheWholeDistrict) {
    const DistrictWideCase& c = GetParam();
    // The second SELPA unit stands in the directory beside the first.
    exec("CREATE TEMP TABLE second_selpa AS SELECT * FROM QEL_LEAS WHERE FISCAL_YEAR = 2003 AND COUNTY_ID = 7 AND "
         "SCHOOL_DISTRICT_ID = 10074 AND SCHOOL_ID = ?",
         {Value(kBrannochSelpa)});
    exec("UPDATE temp.second_selpa SET SCHOOL_ID = ?, SCHOOL_DISTRICT_NAME = 'Brannoch Coastal SELPA', SELPA_NAME = "
         "'Brannoch Coastal SELPA'",
         {Value(kSecondSelpa)});
    exec("INSERT INTO QEL_LEAS SELECT * FROM temp.second_selpa");
    exec("DROP TABLE temp.second_selpa");
    removeRows(c);
    for (int32_t school : c.schools)
        exec(std::string("INSERT INTO ") + quoteIdentifier(c.table) +
                 " (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID" + c.keyColumns +
                 ") VALUES (2003, 2, 7, ?, ?" + c.keyValues + ")",
             {Value(c.district), Value(school)});
    exec("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
         "FORM_NO, NUM_RECORD, NUM_ERROR, NUM_WARNING, CERTIFICATE_NUMBER, LAST_EDIT_CHECK_DATE, LAST_MODIFIED_DATE, "
         "PY_REASON_CODE, PY_FORMS_CORRECTED) VALUES (2003, 2, 7, ?, ?, ?, 2, 0, 0, 1, '2004-04-12 10:00:00', "
         "'2004-04-12 09:00:00', 0, 'No')",
         {Value(c.district), Value(c.statusSchool), Value(c.formNo)});
    logOnAs(c.contact, 2, "2");
    app().gGlobalParam.CopyTo(context_);

    // The export: both rows in the file.
    if (c.exported) {
        const std::string exported = exportEverything();
        ASSERT_FALSE(exported.empty());
        const std::string plain = folder() + "/Import/unsealed.db";
        unsealFile(exported, plain, "ZUQ");
        auto file = Database::open(plain, OpenMode::ReadOnly);
        EXPECT_EQ(CLng(file->scalar("SELECT count(*) FROM LEA_FORMS_STATUS WHERE COUNTY_ID = 7 AND "
                                    "SCHOOL_DISTRICT_ID = ? AND FORM_NO = ?",
                                    {Value(c.district), Value(c.formNo)})),
                  1);
        EXPECT_EQ(schoolsOf(*file, c), expected(c)) << "the export's file";
        file.reset();
        std::filesystem::remove(plain);
        std::filesystem::remove(exported);
    }

    // The import: a file of the status row and both rows brings both back.
    std::string sql = "INSERT INTO EXPORT_FILE_INFO (FORM_GROUP_NAME, FISCAL_YEAR, PERIOD_ID, COUNTY_ID, "
                      "SCHOOL_DISTRICT_ID, SCHOOL_ID) VALUES ('" + std::string(c.form) + "', 2003, 2, 7, " +
                      std::to_string(c.district) + ", " + std::to_string(c.statusSchool) + ");" +
                      "INSERT INTO LEA_FORMS_STATUS SELECT * FROM prog.LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND "
                      "PERIOD_ID = 2 AND COUNTY_ID = 7 AND SCHOOL_DISTRICT_ID = " + std::to_string(c.district) +
                      " AND SCHOOL_ID = " + std::to_string(c.statusSchool) + " AND FORM_NO = " +
                      std::to_string(c.formNo) + ";";
    std::vector<std::string> fileTables{c.table};
    if (c.formNo == 28) {
        fileTables.push_back("Gate");
        sql += "INSERT INTO Gate SELECT * FROM prog.Gate WHERE Fiscal_Year = 2003 AND period_id = 2 AND County_id = 7 "
               "AND School_District_id = 61004 AND SCHOOL_ID = 0;";
    }
    for (int32_t school : c.schools)
        sql += "INSERT INTO " + std::string(c.table) + " SELECT * FROM prog." + c.table +
               " WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND COUNTY_ID = 7 AND SCHOOL_DISTRICT_ID = " +
               std::to_string(c.district) + " AND SCHOOL_ID = " + std::to_string(school) + ";";
    const std::string path = folder() + "/Import/CorvantaV1_00_2_7_Mar_05_2004_10_00_00";
    corvanta::testing::makeCertifiedFile(path, database(), fileTables, sql);
    removeRows(c);
    importFile(path);
    expectOnlyTheReport("import");
    EXPECT_EQ(schoolsOf(gAdoUtils().Conn(), c), expected(c)) << "the program database after the import";
}

INSTANTIATE_TEST_SUITE_P(Forms, DistrictWideRoundTrip, ::testing::ValuesIn(kDistrictWide),
                         [](const ::testing::TestParamInfo<DistrictWideCase>& info) {
                             return std::string(info.param.table);
                         });

// One logon of every group that can export, exporting all it may and importing the file back.
struct RoundTripCase {
    const char* name;
    int contact;
};
void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

class CertifiedRoundTripOfLogon : public CertifiedRoundTrip, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(CertifiedRoundTripOfLogon, ComesBackWhole) {
    logOnAs(GetParam().contact, 2, "2");
    app().gGlobalParam.CopyTo(context_);
    const int32_t county = context_.CountyID;

    // First round: every value comes back. Many demo rows were never keyed (CERT_KEY Null); the
    // import keys every row it writes as a save would, and numbers its forms from those keys.
    std::string path = exportEverything();
    ASSERT_FALSE(path.empty()) << "the export window offers nothing";
    auto before = countyRows(county, false);
    importFile(path);
    expectOnlyTheReport("first round");
    auto after = countyRows(county, false);
    for (const auto& [table, rows] : before) EXPECT_EQ(after.at(table), rows) << table;
    EXPECT_GT(expectKeysOfStoredValues(), 0);
    messages->clear();

    // Second round, of keyed data: nothing changes, keys, counts and certificate numbers included.
    path = exportEverything();
    ASSERT_FALSE(path.empty());
    before = countyRows(county);
    importFile(path);
    expectOnlyTheReport("second round");
    after = countyRows(county);
    for (const auto& [table, rows] : before) EXPECT_EQ(after.at(table), rows) << table;
}

const RoundTripCase kRoundTrips[] = {
    {"CountyOffice", 1},               // county 7: its office, districts and charters, less the corrected district
    {"Dunmere", 3},                    // a district with charters of every funding type
    {"AshgroveFillingSupplement", 4},  // fills its charter's basic aid supplement, exported under the county office
    {"ClassicalCharter", 17},          // a district's charter
    {"CountyOfficeCharter", 6},        // a charter of the county office
    {"CountyAuditor", 9},              // the tax form, with its county's funding models of every year
};
// A SELPA logon and the county office's charter and second-category logons (groups 5, 6 and 8)
// are offered nothing to export: their export trees hold only their roots. Harrow Bay's district
// logon is offered nothing at P-2 either: none of its forms has a status row there.
INSTANTIATE_TEST_SUITE_P(Logons, CertifiedRoundTripOfLogon, ::testing::ValuesIn(kRoundTrips),
                         [](const ::testing::TestParamInfo<RoundTripCase>& info) { return std::string(info.param.name); });

// Every form of the logon's county at P-2 through File > Export > ASCII File's writer and the ASCII
// import window: each file comes back with every value as it was (the import keys
// its rows anew), or is refused whole by one of the import's rules with the message that rule gives.
class AsciiFormsRoundTrip : public CertifiedRoundTrip {
protected:
    // The county's rows of the table at P-2, without their certification keys unless asked, and
    // with `keys` the count and certificate number of the form's status rows.
    std::vector<std::string> rowsOf(int32_t county, const std::string& table, bool keys = false, int32_t formNo = 0) {
        Database& db = gAdoUtils().Conn();
        const std::string order = keyOrder(db, table);
        std::vector<std::string> out;
        for (auto rs = db.query("SELECT * FROM " + quoteIdentifier(table) +
                                    " WHERE COUNTY_ID = ? AND FISCAL_YEAR = 2003 AND PERIOD_ID = 2" + order,
                                {Value(county)});
             !rs->eof(); rs->moveNext())
            out.push_back(rowText(*rs, keys));
        if (!keys) return out;
        for (auto rs = db.query("SELECT SCHOOL_DISTRICT_ID, SCHOOL_ID, NUM_RECORD, CERTIFICATE_NUMBER FROM LEA_FORMS_STATUS "
                                "WHERE COUNTY_ID = ? AND FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND FORM_NO = ? "
                                "ORDER BY SCHOOL_DISTRICT_ID, SCHOOL_ID",
                                {Value(county), Value(formNo)});
             !rs->eof(); rs->moveNext())
            out.push_back("status " + textOf(rs->value(0)) + "-" + textOf(rs->value(1)) + ": " + textOf(rs->value(2)) +
                          " rows, number " + textOf(rs->value(3)));
        return out;
    }

    // The file through the ASCII import window, every overwrite question answered Yes to All.
    void importAscii(const std::string& path) {
        AsciiImportWindow importer;
        importer.show();
        settle();
        for (int i = 0; i < 50; ++i) messages->answer(answer::YesToAll);
        messages->file(path);
        QTest::mouseClick(importer.findChild<QPushButton*>("cmdAction"), Qt::LeftButton);
        settle();
    }
};

// One logon of every group that can export: the LEAs its export takes (the open LEAs of the
// county, district or school) and the files the ASCII import's own rules refuse.
struct AsciiRoundTripCase {
    const char* name;
    int contact;
    const char* leas;   // the QEL_LEAS condition of the exported LEAs
    const char* forms;  // the KVR_TOLV_FORMS condition of the forms its entry lists offer
    std::map<std::string, std::string> refused;
};
void PrintTo(const AsciiRoundTripCase& c, std::ostream* os) { *os << c.name; }

class AsciiFormsRoundTripOfLogon : public AsciiFormsRoundTrip, public ::testing::WithParamInterface<AsciiRoundTripCase> {};

TEST_P(AsciiFormsRoundTripOfLogon, EveryFormComesBackOrIsRefusedByItsRule) {
    const AsciiRoundTripCase& c = GetParam();
    logOnAs(c.contact, 2, "2");
    const int32_t county = app().gGlobalParam.CountyID;
    Database& db = gAdoUtils().Conn();
    std::vector<AsciiExportLea> leas;
    for (auto rs = db.query(std::string("SELECT SCHOOL_DISTRICT_ID, SCHOOL_ID FROM QEL_LEAS WHERE FISCAL_YEAR = 2003 "
                                        "AND STAT_TYPE = 'OPEN' AND ") +
                            c.leas + " ORDER BY SCHOOL_DISTRICT_ID, SCHOOL_ID");
         !rs->eof(); rs->moveNext()) {
        char school[16];
        std::snprintf(school, sizeof school, "%07d", CLng(rs->value(1)));
        leas.push_back({std::to_string(CLng(rs->value(0))), school, std::to_string(county)});
    }
    ASSERT_FALSE(leas.empty());
    std::map<std::string, std::string> refused;  // table: the message that refused its file
    int returned = 0;                             // tables whose file came back
    for (auto form = db.query(std::string("SELECT FORM_NO, FORM_NAME, FORM_DISPLAY_NAME FROM KVR_TOLV_FORMS WHERE ") +
                              c.forms + " ORDER BY FORM_NO");
         !form->eof(); form->moveNext()) {
        const std::string table = db.tableName(textOf(form->value(1)));
        if (table.empty()) continue;
        const std::vector<std::string> columns = db.columns(table);
        if (std::find(columns.begin(), columns.end(), "COUNTY_ID") == columns.end()) continue;  // no LEA rows
        const std::vector<std::string> stored = rowsOf(county, table);
        if (stored.empty()) continue;
        AsciiExportRequest request;
        request.displayName = textOf(form->value(2));
        request.tableName = textOf(form->value(1));
        request.formNo = CLng(form->value(0));
        request.leas = leas;
        request.year = 2003;
        request.period = 2;
        request.logonUserGroup = app().gGlobalParam.LogonUserGroup;
        const std::string path = folder() + "/Export/" + table + ".txt";
        messages->file(path);
        const AsciiExportOutcome out = exportAsciiTable(request);
        if (out.end == AsciiExportOutcome::End::NothingToExport) {  // none of the table's rows is the logon's
            messages->clear();
            continue;
        }
        ASSERT_EQ(out.end, AsciiExportOutcome::End::Written) << table << ::testing::PrintToString(messages->texts());
        messages->clear();

        importAscii(path);
        for (const Message& m : messages->log()) EXPECT_NE(m.title, "Exception") << table << ": " << m.text;
        EXPECT_EQ(rowsOf(county, table), stored) << table;
        if (messages->statusTexts().empty()) {
            ASSERT_EQ(messages->texts().size(), 1u) << table << ::testing::PrintToString(messages->texts());
            refused[table] = messages->texts().front();
            messages->clear();
            continue;
        }
        for (const std::string& text : messages->texts())
            EXPECT_NE(text.find("already exists. Do you want to Overwrite?"), std::string::npos) << table << ": " << text;
        messages->clear();
        // Once keyed by the import, the rows come back with their keys and the form's numbers too.
        messages->file(path);
        ASSERT_EQ(exportAsciiTable(request).end, AsciiExportOutcome::End::Written) << table;
        const std::vector<std::string> keyed = rowsOf(county, table, true, request.formNo);
        importAscii(path);
        EXPECT_EQ(rowsOf(county, table, true, request.formNo), keyed) << table;
        for (const std::string& text : messages->texts())
            EXPECT_NE(text.find("already exists. Do you want to Overwrite?"), std::string::npos) << table << ": " << text;
        messages->clear();
        ++returned;
    }
    EXPECT_EQ(refused, c.refused);
    EXPECT_GT(returned, 0) << "the logon's export offered no file";
}


// Every logon's files come back: the demo holds no row its screens could not have written, so
// neither the import's own rules (the value rules of the LEA directory, the staged rows) nor the
// user's scope refuse one. The charters' revenue-limit attendance and basic aid supplement come
// back whatever the charter's funding type or who fills its supplement; the auditor's tax
// amounts, of eight digits, come back whole.
const AsciiRoundTripCase kAsciiRoundTrips[] = {
    {"CountyOffice", 1, "COUNTY_ID = 7", "(COE = 'Y' OR SCHD = 'Y' OR CHARTER = 'Y' OR SELPA = 'Y')", {}},
    {"Dunmere", 3, "COUNTY_ID = 7 AND SCHOOL_DISTRICT_ID = 61004", "(SCHD = 'Y' OR CHARTER = 'Y')", {}},
    {"AshgroveFillingSupplement", 4, "COUNTY_ID = 7 AND SCHOOL_DISTRICT_ID = 61001", "(SCHD = 'Y' OR CHARTER = 'Y')", {}},
    {"ClassicalCharter", 17, "COUNTY_ID = 7 AND SCHOOL_ID = 730008", "CHARTER = 'Y'", {}},
    // A district of another county, with a basic aid choice and a supplement of two residence counties.
    {"HarrowBay", 11, "COUNTY_ID = 19 AND SCHOOL_DISTRICT_ID = 62003 AND LEA_TYPE = 3", "(SCHD = 'Y' OR CHARTER = 'Y')", {}},
    {"CountyAuditor", 9, "COUNTY_ID = 7 AND LEA_TYPE = 2", "COE = 'Y' AND CATEGORY = 'T' AND FORM_NO NOT IN (89, 30)", {}},
    // The SELPA's own forms, its ADA allocation among them.
    {"Selpa", 7, "COUNTY_ID = 7 AND SCHOOL_ID = 790001", "SELPA = 'Y'", {}},
};
INSTANTIATE_TEST_SUITE_P(Logons, AsciiFormsRoundTripOfLogon, ::testing::ValuesIn(kAsciiRoundTrips),
                         [](const ::testing::TestParamInfo<AsciiRoundTripCase>& info) { return std::string(info.param.name); });

// Every figure box of every entry screen, at its full width (all its digits before the point and
// all its decimals), through File > Export > ASCII File's writer and the ASCII import window: the
// import takes what the program's own box takes, and every figure comes back as it was. The boxes
// are those of the real screens, walked page by page; each box's figure is keyed into one row of
// its table, and each table's file is exported for that row's LEA alone.
struct FullWidthBox {
    std::string column;
    int digits, decimals;
};

// The county office imports every table but the cost pool, whose demo rows are of county 19's
// SELPA: Harrow Bay's district logon, of that county, imports them.
const std::map<std::string, int> kContactOfTable = {{"SeCostPool", 11}};

// Rows of the demo that refuse their LEA's whole file, set aside (to another year) for the round
// trip of the LEA's other rows: Harrow Bay's SELPA holds a cost pool claim for a school the user
// added, which the import takes from no file.
const char* const kSetAsideRows[] = {
    "UPDATE SeCostPool SET FISCAL_YEAR = 1999 WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND UserAdded = -1",
};

class AsciiFullWidthRoundTrip : public AsciiFormsRoundTrip {
protected:
    // The numeric boxes of the screen's pages that its record binding fills by name, by table.
    void collectBoxes(screens::ScreenWindow* window) {
        auto* form = dynamic_cast<screens::EntryScreenForm*>(window);
        if (!form) return;  // the class-size window: a grid of its own, not a page of the framework
        Database& db = gAdoUtils().Conn();
        const std::string table = db.tableName(form->config().table);
        ASSERT_FALSE(table.empty()) << form->config().table;
        const std::vector<std::string> columns = db.columns(table);
        for (int i = 0; i < form->pageCount(); ++i) {
            screens::EntryPage* page = form->page(i);
            if (!page->bindsByName()) continue;
            for (const screens::NumericBox* box : page->findChildren<screens::NumericBox*>()) {
                const std::string name = box->objectName().toStdString();
                if (name.rfind("txt", 0) != 0) continue;
                const std::string column = name.substr(3);
                if (std::find_if(columns.begin(), columns.end(), [&](const std::string& c) {
                        return upperAscii(c) == upperAscii(column);
                    }) == columns.end())
                    continue;  // a box of the page's header (the LEA's code), not of the row
                // The import's limit is read from the screens' field tables, not from the boxes.
                EXPECT_EQ(screens::boxDigits(table, column), std::optional<int>(box->digits())) << table << "." << column;
                boxes[table].push_back({column, box->digits(), box->decimals()});
            }
        }
    }

    // The largest number a whole-number column holds; 0 for a figure column.
    long long wholeColumnMost(const std::string& table, const std::string& column) {
        const std::string type = upperAscii(textOf(gAdoUtils().Conn().scalar(
            "SELECT type FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE", {Value(table), Value(column)})));
        return type == "INTEGER" ? 2147483647LL : type == "SMALLINT" ? 32767LL : 0;
    }

    // The box's widest figure: all its digits nines, and all its decimals.
    std::string fullWidthFigure(const std::string& table, const FullWidthBox& b) {
        const std::string nines(static_cast<size_t>(b.digits), '9');
        if (wholeColumnMost(table, b.column) > 0) {
            EXPECT_EQ(b.decimals, 0) << b.column;
            return nines;
        }
        return nines + (b.decimals > 0 ? "." + std::string(static_cast<size_t>(b.decimals), '9') : "");
    }

    // Every row of the table, of every county and period, without its certification key.
    std::vector<std::string> everyRowOf(const std::string& table) {
        Database& db = gAdoUtils().Conn();
        std::vector<std::string> out;
        for (auto rs = db.query("SELECT * FROM " + quoteIdentifier(table) + keyOrder(db, table)); !rs->eof(); rs->moveNext())
            out.push_back(rowText(*rs, false));
        return out;
    }

    std::map<std::string, std::vector<FullWidthBox>> boxes;
};

TEST_F(AsciiFullWidthRoundTrip, EveryEntryBoxsWidestFigureComesBack) {
    logOnAs(1, 2, "2");
    screens::registerDistrictScreens();
    screens::registerSelpaScreens();
    screens::registerCharterScreens();
    screens::registerCountyScreens();
    for (const std::string& form : screens::registeredScreens()) collectBoxes(screens::createScreen(form, app().gGlobalParam).get());
    // The ADA allocation window, opened from the county office's block grant screen.
    screens::AttCoeBgAdaScreen allocation;
    allocation.load(app().gGlobalParam);
    collectBoxes(&allocation);
    messages->clear();
    ASSERT_GT(boxes.size(), 15u);
    EXPECT_TRUE(boxes.count("SE_SDCOE_ROCPH") && boxes.count("SeNpsLci") && boxes.count("SeCostPool") &&
                boxes.count("ATTCSBGCOEADA"));

    // No box takes a figure its column cannot hold: over a Long column nine digits, over an
    // Integer column four.
    for (const auto& [table, list] : boxes)
        for (const FullWidthBox& b : list)
            if (const long long most = wholeColumnMost(table, b.column))
                EXPECT_LE(std::stoll(std::string(static_cast<size_t>(b.digits), '9')), most)
                    << table << "." << b.column << ": a box wider than its column";
    ASSERT_FALSE(HasFailure());

    Database& db = gAdoUtils().Conn();
    for (const char* sql : kSetAsideRows) db.execute(sql);
    int figures = 0, wide = 0;
    for (const auto& [table, list] : boxes) {
        SCOPED_TRACE(table);
        // The form whose file carries the table: its own, or its parent's for a child group.
        std::string formName;
        for (auto f = db.query("SELECT FORM_NAME FROM KVR_TOLV_FORMS ORDER BY FORM_NO"); !f->eof() && formName.empty(); f->moveNext()) {
            const std::string name = textOf(f->value(0));
            if (upperAscii(db.tableName(name)) == upperAscii(table)) formName = name;
            for (const std::string& child : asciiExportChildTables(name))
                if (upperAscii(child) == upperAscii(table)) formName = name;
        }
        // The ROC/P district screen keeps its rows in a table no catalogue form names: no ASCII file
        // carries them (the import refuses a table that is not a form).
        if (formName.empty()) {
            EXPECT_EQ(table, "RocpDistrict");
            continue;
        }
        const auto contact = kContactOfTable.find(table);
        logOnAs(contact == kContactOfTable.end() ? 1 : contact->second, 2, "2");
        const int32_t county = app().gGlobalParam.CountyID;
        auto form = db.query("SELECT FORM_NO, FORM_DISPLAY_NAME FROM KVR_TOLV_FORMS WHERE FORM_NAME = ?", {Value(formName)});
        // Both signs: a box takes a minus sign on top of its digits.
        for (const std::string sign : {"", "-"}) {
            SCOPED_TRACE(sign.empty() ? "above zero" : "below zero");
            // Found again on each round: an overwrite stores the row anew.
            auto row = db.query("SELECT rowid, SCHOOL_DISTRICT_ID, SCHOOL_ID FROM " + quoteIdentifier(table) +
                                " WHERE COUNTY_ID = ? AND FISCAL_YEAR = 2003 AND PERIOD_ID = 2" + keyOrder(db, table) +
                                " LIMIT 1",
                                {Value(county)});
            ASSERT_FALSE(row->eof()) << "no demo row of county " << county << " at P-2";
            std::string set;
            for (const FullWidthBox& b : list) {
                set += (set.empty() ? "" : ", ") + quoteIdentifier(b.column) + " = " + sign + fullWidthFigure(table, b);
                ++figures;
                if (b.digits > 7) ++wide;
            }
            db.execute("UPDATE " + quoteIdentifier(table) + " SET " + set + " WHERE rowid = ?", {row->value(0)});
            std::vector<std::string> tables = {db.tableName(formName)};
            for (const std::string& child : asciiExportChildTables(formName)) tables.push_back(db.tableName(child));
            std::map<std::string, std::vector<std::string>> stored;
            for (const std::string& t : tables) stored[t] = everyRowOf(t);

            AsciiExportRequest request;
            request.displayName = textOf(form->value(1));
            request.tableName = formName;
            request.formNo = CLng(form->value(0));
            char school[16];
            std::snprintf(school, sizeof school, "%07d", CLng(row->value(2)));
            request.leas = {{std::to_string(CLng(row->value(1))), school, std::to_string(county)}};
            request.year = 2003;
            request.period = 2;
            request.logonUserGroup = app().gGlobalParam.LogonUserGroup;
            const std::string path = folder() + "/Export/" + table + "_full.txt";
            messages->file(path);
            ASSERT_EQ(exportAsciiTable(request).end, AsciiExportOutcome::End::Written) << ::testing::PrintToString(messages->texts());
            messages->clear();

            importAscii(path);
            EXPECT_EQ(messages->statusTexts().size(), 1u) << "refused: " << ::testing::PrintToString(messages->texts());
            for (const std::string& text : messages->texts())
                EXPECT_NE(text.find("already exists. Do you want to Overwrite?"), std::string::npos) << text;
            messages->clear();
            for (const std::string& t : tables) EXPECT_EQ(everyRowOf(t), stored[t]) << t;
        }
    }
    // The boxes wider than seven digits (the county office's, the SELPAs', the closed totals) are among them.
    EXPECT_GT(wide, 0);
    EXPECT_GT(figures, wide);
}

}  // namespace

}  // namespace import_round_trip_screen_test
