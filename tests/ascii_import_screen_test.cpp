// The ASCII import through its real window, headless: ASCII table files written from the demo
// state's rows (county 7, Brannoch, P-2) are picked in the file dialog, the overwrite question is
// answered from a script, and the report, the rows, their keys and the status rows are checked.
#include <QApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>
#include <filesystem>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/cert_keys.h"
#include "core/crc32.h"
#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "engines/interface/recordset.h"
#include "interchange/ascii_import_passes.h"
#include "interchange/ascii_import_window.h"
#include "interchange/ascii_load.h"
#include "interchange/line_scanners.h"
#include "mainwin/openers.h"
#include "mainwin/program_windows.h"
#include "mainwin/lea_lists.h"
#include "mainwin/record_grid.h"
#include "support/main_window_fixture.h"
#include "support/modal_watcher.h"
#include "support/user_dialogs_fixture.h"
#include "support/neighbours.h"

namespace ascii_import_screen_test {

namespace {

using corvanta::CLng;
using corvanta::Database;
using corvanta::MsgButtons;
using corvanta::MyCRC32;
using corvanta::textOf;
using corvanta::Value;
using corvanta::testing::rowsText;
namespace answer = corvanta::answer;
namespace interchange = corvanta::interchange;

const QDateTime kAsciiStarted(QDate(2004, 3, 5), QTime(14, 7, 9));
const char* const kAsciiStartedText = "3/5/2004 2:07:09 PM";  // as the stored date reads

const char* const kAttSd2 = "FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND COUNTY_ID = 7";

// One group of an ASCII table file made from stored rows: the header (column names stand as the
// labels, which the load never reads) and one record line per row in rowid order. `changed`
// replaces a column's text in every record line.
std::string asciiGroupOf(Database& db, const std::string& table, const std::string& where,
                         const std::map<std::string, std::string>& changed = {}) {
    auto rows = db.query("SELECT * FROM " + table + " WHERE " + where + " ORDER BY rowid");
    std::string text = table;
    for (const auto& f : rows->fields()) text += "," + f.name;
    text += "\r\n";
    for (; !rows->eof(); rows->moveNext()) {
        text += table;
        for (int i = 0; i < rows->fieldCount(); ++i) {
            const auto it = changed.find(rows->field(i).name);
            text += "," + (it != changed.end() ? it->second : textOf(rows->value(i)));
        }
        text += "\r\n";
    }
    return text;
}

// The report block of one import group.
std::string asciiReportBlock(const char* form, int skipped, int copied, int overwritten) {
    return std::string("Import Group: ") + form + "\r\n\tNumber of Records Skipped     = " + std::to_string(skipped) +
           "\r\n\tNumber of Records Copied      = " + std::to_string(copied) +
           "\r\n\tNumber of Records Overwritten = " + std::to_string(overwritten) + "\r\n\r\n";
}

// A row's certification key by hand: the checksum of its columns' texts but CERT_KEY, in order.
int32_t asciiRowKeyByHand(Database& db, const std::string& table, const std::string& where) {
    auto row = db.query("SELECT * FROM " + table + " WHERE " + where);
    std::string text;
    for (int i = 0; i < row->fieldCount(); ++i)
        if (row->field(i).name != "CERT_KEY") text += textOf(row->value(i));
    return MyCRC32().GetCRC32(text);
}

class AsciiImportScreen : public corvanta::testing::MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        interchange::setAsciiImportClock([] { return kAsciiStarted; });
    }
    void TearDown() override {
        window_.reset();
        interchange::setAsciiImportClock(nullptr);
        MainWindowFixture::TearDown();
    }

    // Logs the demo contact on (at P-2 unless told) and opens the window.
    interchange::AsciiImportWindow& openAs(int contact, int32_t period = 2) {
        logOnAs(contact, period, std::to_string(period));
        window_ = std::make_unique<interchange::AsciiImportWindow>();
        window_->show();
        settle();
        return *window_;
    }

    std::string writeImportFile(const std::string& name, const std::string& text) {
        const std::string path = folder() + "/Import/" + name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // Picks the file (nullopt: Cancel) and presses "&Select File"; answers to the questions first.
    void importFile(const std::optional<std::string>& path, std::initializer_list<int> answers = {}) {
        for (int a : answers) messages->answer(a);
        messages->file(path);
        QTest::mouseClick(window_->findChild<QPushButton*>("cmdAction"), Qt::LeftButton);
        settle();
    }

    std::vector<std::string> questions() const { return messages->questions(); }
    std::string statusText() const { return messages->lastStatusText(); }
    std::string expectedStatus(const std::string& path, const std::string& report) const {
        return "Import Date & Time: Mar-05-2004  14:07:09\r\n\r\nASCII Data FileName: " + path +
               "\r\n\r\n\r\n\r\n\r\n" + report + "\r\nImport Operation Completed.";
    }
    double kindergarten(int district) {
        return corvanta::CDbl(scalar(std::string("SELECT ELEM_REGSCHL_KINDER FROM ATT_SD WHERE ") + kAttSd2 +
                                         " AND SCHOOL_DISTRICT_ID = ?",
                                     {Value(district)}));
    }
    Value statusValue(const char* column, int form, int district, int school = 0, int period = 2) {
        return scalar(std::string("SELECT ") + column +
                          " FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = ? AND COUNTY_ID = 7 AND "
                          "SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ? AND FORM_NO = ?",
                      {Value(period), Value(district), Value(school), Value(form)});
    }
    Database& conn() { return corvanta::gAdoUtils().Conn(); }

    std::unique_ptr<interchange::AsciiImportWindow> window_;
};

TEST_F(AsciiImportScreen, LoadsDistrictAttendanceIntoADatabaseWithoutTheRow) {
    openAs(3);  // Dunmere Unified
    const std::string dunmere = std::string(kAttSd2) + " AND SCHOOL_DISTRICT_ID = 61004";
    const std::string path = writeImportFile("att_sd.txt", asciiGroupOf(conn(), "ATT_SD", dunmere));
    auto before = conn().query("SELECT * FROM ATT_SD WHERE " + dunmere);
    exec("DELETE FROM ATT_SD WHERE " + dunmere);
    exec("DELETE FROM LEA_FORMS_STATUS WHERE " + dunmere + " AND FORM_NO = 21");
    // The forms computed from the attendance: checked with errors, one of them without rows; and
    // another district's row of the same form.
    exec("UPDATE LEA_FORMS_STATUS SET NUM_ERROR = 2, NUM_WARNING = 1 WHERE " + dunmere + " AND FORM_NO IN (110, 111, 112, 95)");
    exec("UPDATE LEA_FORMS_STATUS SET NUM_RECORD = 0 WHERE " + dunmere + " AND FORM_NO = 111");
    exec("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
         "FORM_NO, NUM_RECORD, NUM_ERROR, LAST_EDIT_CHECK_DATE) VALUES (2003, 2, 7, 61005, 0, 110, 1, 4, "
         "'2004-04-12 10:00:00')");
    // Every other LEA's rows, the neighbours in another county with Dunmere's district code among
    // them, and Dunmere's other periods stay as they were.
    const std::string others = "NOT (" + dunmere + ")";
    const std::string statusBefore = rowsText(conn(), "LEA_FORMS_STATUS", others);
    const std::string attendanceBefore = rowsText(conn(), "ATT_SD", others);

    importFile(path);

    EXPECT_TRUE(questions().empty());
    EXPECT_EQ(statusText(), expectedStatus(path, asciiReportBlock("Attendance School District", 0, 1, 0)));
    // Every value back as it was stored, the certification key recomputed to the same number.
    auto after = conn().query("SELECT * FROM ATT_SD WHERE " + dunmere);
    ASSERT_EQ(after->recordCount(), 1);
    for (int i = 0; i < before->fieldCount(); ++i)
        EXPECT_TRUE(after->value(i).identical(before->value(i)))
            << before->field(i).name << ": " << textOf(after->value(i)) << " for " << textOf(before->value(i));
    const int32_t certKey = CLng(after->value("CERT_KEY"));
    EXPECT_EQ(certKey, asciiRowKeyByHand(conn(), "ATT_SD", dunmere));

    // The new status row: every column the import writes, and none it does not.
    EXPECT_EQ(CLng(statusValue("NUM_RECORD", 21, 61004)), 1);
    EXPECT_EQ(CLng(statusValue("NUM_ERROR", 21, 61004)), 0);
    EXPECT_EQ(CLng(statusValue("NUM_WARNING", 21, 61004)), 0);
    EXPECT_TRUE(statusValue("LAST_EDIT_CHECK_DATE", 21, 61004).isNull());
    EXPECT_EQ(textOf(statusValue("PY_FORMS_CORRECTED", 21, 61004)), "No");
    EXPECT_EQ(CLng(statusValue("PY_REASON_CODE", 21, 61004)), 0);
    EXPECT_EQ(textOf(statusValue("LAST_MODIFIED_DATE", 21, 61004)), kAsciiStartedText);
    EXPECT_EQ(CLng(statusValue("CERTIFICATE_NUMBER", 21, 61004)), MyCRC32().GetCRC32(std::to_string(certKey)));
    for (const char* unwritten : {"LAST_EXPORT_DATE", "LAST_IMPORT_DATE", "PY_CORRECTION_NOTE"})
        EXPECT_TRUE(statusValue(unwritten, 21, 61004).isNull()) << unwritten;

    for (int form : {110, 112, 95}) {
        EXPECT_TRUE(statusValue("LAST_EDIT_CHECK_DATE", form, 61004).isNull()) << form;
        EXPECT_EQ(CLng(statusValue("NUM_ERROR", form, 61004)), 0) << form;
        EXPECT_EQ(CLng(statusValue("NUM_WARNING", form, 61004)), 0) << form;
    }
    EXPECT_EQ(CLng(statusValue("NUM_ERROR", 111, 61004)), 2) << "a form without rows keeps its results";
    EXPECT_EQ(CLng(statusValue("NUM_ERROR", 110, 61005)), 4) << "another district keeps its results";
    EXPECT_EQ(rowsText(conn(), "LEA_FORMS_STATUS", others), statusBefore);
    EXPECT_EQ(rowsText(conn(), "ATT_SD", others), attendanceBefore);
    EXPECT_TRUE(window_->isEnabled());
    EXPECT_EQ(window_->findChild<QLineEdit*>("txtFile")->text().toStdString(), path);
}

TEST_F(AsciiImportScreen, AHeaderWithoutRecordLinesIsRefusedAsEmpty) {
    openAs(3);
    const std::string group = asciiGroupOf(conn(), "ATT_SD", std::string(kAttSd2) + " AND SCHOOL_DISTRICT_ID = 61004");
    const std::string path = writeImportFile("header.txt", group.substr(0, group.find("\r\n") + 2));
    const Value modified = statusValue("LAST_MODIFIED_DATE", 21, 61004);

    importFile(path);

    EXPECT_EQ(messages->texts(),
              std::vector<std::string>{"Import process cannot be completed. The file selected holds no rows of ATT_SD."});
    EXPECT_TRUE(messages->statusTexts().empty()) << "no report of an import that did not happen";
    EXPECT_EQ(textOf(statusValue("LAST_MODIFIED_DATE", 21, 61004)), textOf(modified));
}

// The overwrite question over three district rows: Dunmere (stored), Ashgrove (new), Elmstead (stored).
struct AsciiAnswerCase {
    const char* name;
    std::vector<int> answers;
    size_t questions;
    bool dunmere, ashgrove, elmstead;  // written
    int skipped, copied, overwritten;
};

class AsciiImportAnswers : public AsciiImportScreen, public ::testing::WithParamInterface<AsciiAnswerCase> {};

const AsciiAnswerCase kAsciiAnswerCases[] = {
    {"YesThenYes", {answer::Yes, answer::Yes}, 2, true, true, true, 0, 1, 2},
    {"NoSkipsOnlyItsRowAndAsksAgain", {answer::No, answer::Yes}, 2, false, true, true, 1, 1, 1},
    {"ClosedWithoutAButtonIsNo", {answer::None, answer::Yes}, 2, false, true, true, 1, 1, 1},
    {"YesToAllAsksOnce", {answer::YesToAll}, 1, true, true, true, 0, 1, 2},
    {"NoToAllSkipsEveryLaterRowNewOnesToo", {answer::NoToAll}, 1, false, false, false, 3, 0, 0},
    {"YesThenNoToAll", {answer::Yes, answer::NoToAll}, 2, true, true, false, 1, 1, 1},
};

TEST_P(AsciiImportAnswers, WritesWhatTheAnswersAllow) {
    const AsciiAnswerCase& c = GetParam();
    openAs(1);  // the county office
    const std::map<std::string, std::string> raised{{"ELEM_REGSCHL_KINDER", "999.5"}};
    std::string file = asciiGroupOf(conn(), "ATT_SD", std::string(kAttSd2) + " AND SCHOOL_DISTRICT_ID = 61004", raised);
    for (const char* d : {"61001", "61005"}) {
        const std::string group = asciiGroupOf(conn(), "ATT_SD", std::string(kAttSd2) + " AND SCHOOL_DISTRICT_ID = " + d, raised);
        file += group.substr(group.find("\r\n") + 2);  // its record line only
    }
    const std::string path = writeImportFile("three.txt", file);
    exec(std::string("DELETE FROM ATT_SD WHERE ") + kAttSd2 + " AND SCHOOL_DISTRICT_ID = 61001");
    const double dunmere = kindergarten(61004), elmstead = kindergarten(61005);
    const Value dunmereCertificate = statusValue("CERTIFICATE_NUMBER", 21, 61004);
    // The three status rows hold a check with errors, an export, an earlier import and a correction:
    // what the import writes and what it keeps show apart.
    const std::string three = std::string(kAttSd2) + " AND SCHOOL_DISTRICT_ID IN (61001, 61004, 61005)";
    exec("UPDATE LEA_FORMS_STATUS SET NUM_ERROR = 2, NUM_WARNING = 1, LAST_EDIT_CHECK_DATE = '2004-02-01 08:00:00', "
         "LAST_EXPORT_DATE = '2004-02-02 08:00:00', LAST_IMPORT_DATE = '2004-02-03 08:00:00', PY_REASON_CODE = 3, "
         "PY_CORRECTION_NOTE = 'kept' WHERE SCHOOL_ID = 0 AND FORM_NO = 21 AND " + three);
    const std::map<int, bool> written{{61001, c.ashgrove}, {61004, c.dunmere}, {61005, c.elmstead}};
    std::map<int, std::string> statusBefore;
    for (const auto& [district, w] : written)
        statusBefore[district] = rowsText(conn(), "LEA_FORMS_STATUS", std::string(kAttSd2) + " AND FORM_NO = 21 AND "
                                          "SCHOOL_DISTRICT_ID = " + std::to_string(district));
    // The rows of every other LEA, the neighbours in another county among them.
    const std::string others = "NOT (" + three + ")";
    const std::string othersStatus = rowsText(conn(), "LEA_FORMS_STATUS", others);
    const std::string othersAttendance = rowsText(conn(), "ATT_SD", others);

    for (int a : c.answers) messages->answer(a);
    importFile(path);

    const auto asked = questions();
    EXPECT_EQ(asked.size(), c.questions);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.front(), "Importing ASCII File - Attendance School District: Record for  FISCAL_YEAR=2003 and  "
                             "PERIOD_ID=2 and  COUNTY_ID=7 and  SCHOOL_DISTRICT_ID=61004 and  SCHOOL_ID = 0 already "
                             "exists. Do you want to Overwrite?");
    EXPECT_EQ(messages->pendingAnswers(), 0u);
    EXPECT_EQ(statusText(), expectedStatus(path, asciiReportBlock("Attendance School District", c.skipped, c.copied,
                                                                  c.overwritten)));
    EXPECT_DOUBLE_EQ(kindergarten(61004), c.dunmere ? 999.5 : dunmere);
    EXPECT_DOUBLE_EQ(kindergarten(61005), c.elmstead ? 999.5 : elmstead);
    EXPECT_EQ(CLng(scalar(std::string("SELECT COUNT(*) FROM ATT_SD WHERE ") + kAttSd2 + " AND SCHOOL_DISTRICT_ID = 61001")),
              c.ashgrove ? 1 : 0);
    // A skipped LEA's status row stays as it was; a written one is stamped by the import.
    EXPECT_EQ(textOf(statusValue("CERTIFICATE_NUMBER", 21, 61004)) == textOf(dunmereCertificate), !c.dunmere);
    EXPECT_EQ(textOf(statusValue("LAST_MODIFIED_DATE", 21, 61005)) == kAsciiStartedText, c.elmstead);
    EXPECT_EQ(textOf(statusValue("LAST_MODIFIED_DATE", 21, 61001)) == kAsciiStartedText, c.ashgrove);
    // A written status row: the count, the certificate of the stored row, no check and no errors;
    // its export, import and correction stay. A skipped one stays whole.
    for (const auto& [district, w] : written) {
        SCOPED_TRACE(district);
        if (!w) {
            EXPECT_EQ(rowsText(conn(), "LEA_FORMS_STATUS", std::string(kAttSd2) + " AND FORM_NO = 21 AND "
                               "SCHOOL_DISTRICT_ID = " + std::to_string(district)),
                      statusBefore[district]);
            continue;
        }
        auto status = [&](const char* column) { return statusValue(column, 21, district); };
        const Value key = scalar(std::string("SELECT CERT_KEY FROM ATT_SD WHERE ") + kAttSd2 +
                                 " AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = 0", {Value(district)});
        EXPECT_EQ(CLng(status("CERTIFICATE_NUMBER")), MyCRC32().GetCRC32(textOf(key)));
        EXPECT_EQ(CLng(status("NUM_RECORD")), 1);
        EXPECT_EQ(CLng(status("NUM_ERROR")), 0);
        EXPECT_EQ(CLng(status("NUM_WARNING")), 0);
        EXPECT_TRUE(status("LAST_EDIT_CHECK_DATE").isNull());
        EXPECT_EQ(textOf(status("LAST_MODIFIED_DATE")), kAsciiStartedText);
        EXPECT_EQ(textOf(status("LAST_EXPORT_DATE")), "2/2/2004 8:00:00 AM");
        EXPECT_EQ(textOf(status("LAST_IMPORT_DATE")), "2/3/2004 8:00:00 AM");
        EXPECT_EQ(CLng(status("PY_REASON_CODE")), 3);
        EXPECT_EQ(textOf(status("PY_CORRECTION_NOTE")), "kept");
    }
    EXPECT_EQ(rowsText(conn(), "LEA_FORMS_STATUS", others), othersStatus);
    EXPECT_EQ(rowsText(conn(), "ATT_SD", others), othersAttendance);
}

INSTANTIATE_TEST_SUITE_P(Answers, AsciiImportAnswers, ::testing::ValuesIn(kAsciiAnswerCases),
                         [](const ::testing::TestParamInfo<AsciiAnswerCase>& info) { return std::string(info.param.name); });

// The county office's attendance (form 26) with its adult-education rows as a child group.
class AsciiImportChildGroups : public AsciiImportScreen {
protected:
    static constexpr const char* kAttCoe = "FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND COUNTY_ID = 7 AND SCHOOL_DISTRICT_ID = 10074";

    // The file: the form's row with its tuition line changed, then "End" and two adult-education
    // rows whose keys in the file are nonsense. The database keeps the first of the two, with
    // another ADA.
    std::string writeAttCoeFile() {
        exec("DELETE FROM AeCoe");
        exec("INSERT INTO AeCoe (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, RES_COUNTY_ID, "
             "RES_SCHOOL_DISTRICT_ID, ADA, CERT_KEY) VALUES (2003, 2, 7, 10074, 0, 7, 61004, 12.5, 1), "
             "(2003, 2, 7, 10074, 0, 7, 61005, 3.25, 1)");
        const std::string text = asciiGroupOf(conn(), "AttCoe", kAttCoe, {{"CountySchoolTuitionFundElementary", "77"}}) +
                                 "End\r\n" + asciiGroupOf(conn(), "AeCoe", "COUNTY_ID = 7", {{"CERT_KEY", "4242"}});
        exec("DELETE FROM AeCoe WHERE COUNTY_ID = 7 AND RES_SCHOOL_DISTRICT_ID = 61005");
        exec("UPDATE AeCoe SET ADA = 1 WHERE COUNTY_ID = 7");
        return writeImportFile("attcoe.txt", text);
    }
    double aeCoeAda(int resDistrict) {
        return corvanta::CDbl(scalar("SELECT ADA FROM AeCoe WHERE COUNTY_ID = 7 AND RES_SCHOOL_DISTRICT_ID = ?", {Value(resDistrict)}));
    }
};

TEST_F(AsciiImportChildGroups, WritesTheChildRowsWithoutAQuestionAndKeysTheFormOverBothTables) {
    openAs(1);
    const std::string path = writeAttCoeFile();

    importFile(path, {answer::Yes});

    EXPECT_EQ(questions().size(), 1u) << "only the form's own stored row is asked for";
    EXPECT_EQ(statusText(), expectedStatus(path, asciiReportBlock("Attendance COE", 0, 1, 2)));
    EXPECT_EQ(CLng(scalar(std::string("SELECT CountySchoolTuitionFundElementary FROM AttCoe WHERE ") + kAttCoe)), 77);
    EXPECT_DOUBLE_EQ(aeCoeAda(61004), 12.5);
    EXPECT_DOUBLE_EQ(aeCoeAda(61005), 3.25);
    // Child keys are computed, never the file's.
    const int32_t dunmereKey = asciiRowKeyByHand(conn(), "AeCoe", "RES_SCHOOL_DISTRICT_ID = 61004");
    const int32_t elmsteadKey = asciiRowKeyByHand(conn(), "AeCoe", "RES_SCHOOL_DISTRICT_ID = 61005");
    EXPECT_EQ(CLng(scalar("SELECT CERT_KEY FROM AeCoe WHERE RES_SCHOOL_DISTRICT_ID = 61004")), dunmereKey);
    EXPECT_EQ(CLng(scalar("SELECT CERT_KEY FROM AeCoe WHERE RES_SCHOOL_DISTRICT_ID = 61005")), elmsteadKey);
    // The form's number: the checksum of the form key's text followed by the child key's text.
    const int32_t formRowKey = CLng(scalar(std::string("SELECT CERT_KEY FROM AttCoe WHERE ") + kAttCoe));
    EXPECT_EQ(formRowKey, asciiRowKeyByHand(conn(), "AttCoe", kAttCoe));
    const int32_t formKey = MyCRC32().GetCRC32(std::to_string(formRowKey));
    const int32_t childKey = MyCRC32().GetCRC32(std::to_string(dunmereKey) + std::to_string(elmsteadKey));
    EXPECT_EQ(CLng(statusValue("CERTIFICATE_NUMBER", 26, 10074)),
              MyCRC32().GetCRC32(std::to_string(formKey) + std::to_string(childKey)));
    EXPECT_EQ(CLng(statusValue("NUM_RECORD", 26, 10074)), 3);
    EXPECT_TRUE(statusValue("LAST_EDIT_CHECK_DATE", 26, 10074).isNull());
}

TEST_F(AsciiImportChildGroups, NoToAllOnTheFormCountsItsChildRowsSkippedAndWritesNothing) {
    openAs(1);
    const std::string path = writeAttCoeFile();
    const Value certificate = statusValue("CERTIFICATE_NUMBER", 26, 10074);

    importFile(path, {answer::NoToAll});

    EXPECT_EQ(statusText(), expectedStatus(path, asciiReportBlock("Attendance COE", 3, 0, 0)));
    EXPECT_DOUBLE_EQ(aeCoeAda(61004), 1);
    EXPECT_EQ(CLng(scalar("SELECT COUNT(*) FROM AeCoe")), 1);
    EXPECT_EQ(textOf(statusValue("CERTIFICATE_NUMBER", 26, 10074)), textOf(certificate));
}

TEST_F(AsciiImportChildGroups, AGroupNamingAnotherTableThanTheFormsChildIsNotWritten) {
    openAs(1);
    const std::string where =
        "FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND COUNTY_ID = 7 AND SCHOOL_DISTRICT_ID = 61004 AND FORM_NO = 21";
    const std::string path = writeImportFile(
        "attcoe_status.txt", asciiGroupOf(conn(), "AttCoe", kAttCoe) + "End\r\n" +
                                 asciiGroupOf(conn(), "LEA_FORMS_STATUS", where, {{"NUM_ERROR", "99"}}));

    importFile(path, {answer::Yes});

    EXPECT_EQ(statusText(), expectedStatus(path, asciiReportBlock("Attendance COE", 0, 0, 1)));
    EXPECT_EQ(CLng(statusValue("NUM_ERROR", 21, 61004)), 0);
    EXPECT_EQ(CLng(statusValue("NUM_RECORD", 26, 10074)), 1);
}

// A child value its column cannot take refuses the file before anything is written, naming the
// line, the column and the value.
TEST_F(AsciiImportChildGroups, AChildValueItsColumnCannotTakeRefusesTheFileBeforeAnyWrite) {
    openAs(1);
    exec("DELETE FROM AeCoe");
    exec("INSERT INTO AeCoe (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, RES_COUNTY_ID, "
         "RES_SCHOOL_DISTRICT_ID, ADA) VALUES (2003, 2, 7, 10074, 0, 7, 61004, 12.5)");
    const std::string path = writeImportFile(
        "attcoe_bad.txt", asciiGroupOf(conn(), "AttCoe", kAttCoe, {{"CountySchoolTuitionFundElementary", "77"}}) +
                              "End\r\n" + asciiGroupOf(conn(), "AeCoe", "COUNTY_ID = 7", {{"ADA", "twelve"}}));
    const Value certificate = statusValue("CERTIFICATE_NUMBER", 26, 10074);

    importFile(path, {answer::Yes});

    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Import process cannot be completed. Line 2 of the AeCoe "
                                                          "group: the value of ADA \"twelve\" is not a number."});
    EXPECT_TRUE(questions().empty());
    EXPECT_TRUE(messages->statusTexts().empty());
    EXPECT_EQ(CLng(scalar(std::string("SELECT CountySchoolTuitionFundElementary FROM AttCoe WHERE ") + kAttCoe)), 0);
    EXPECT_DOUBLE_EQ(aeCoeAda(61004), 12.5);
    EXPECT_EQ(textOf(statusValue("CERTIFICATE_NUMBER", 26, 10074)), textOf(certificate));
}

// The SELPA's infant funding (form 102, P-1) with its allocation and transfer groups.
class AsciiImportInfantFunding : public AsciiImportScreen {
protected:
    static constexpr const char* kP1 =
        "FISCAL_YEAR = 2003 AND PERIOD_ID = 1 AND COUNTY_ID = 7 AND SCHOOL_DISTRICT_ID = 10074 AND SCHOOL_ID = 790001";

    // The checksum of a table's stored keys of the LEA at P-1 in key order, as its text in the
    // form's number.
    std::string keysText(const std::string& table, const std::string& order) {
        auto rows = conn().query("SELECT CERT_KEY FROM " + table + " WHERE " + kP1 + " ORDER BY " + order);
        std::string text;
        for (; !rows->eof(); rows->moveNext()) text += textOf(rows->value(0));
        return text.empty() ? std::string() : std::to_string(MyCRC32().GetCRC32(text));
    }
    std::string formNumberText() {
        return keysText("InfantFunding", "FISCAL_YEAR") +
               keysText("InfantFundingAllocation", "SelpaAUDist, SelpaAUDistSchoolId") +
               keysText("InfantFundingTransfer", "SelpaAU, SelpaAuSchoolId, SelpaDist, SelpaDistSchoolId, TrType");
    }
};

TEST_F(AsciiImportInfantFunding, BothChildGroupsEnterTheFormsNumberAndP1ClearsTheLaterPeriodsChecks) {
    openAs(7, 1);  // the SELPA, at P-1
    const std::string path = writeImportFile(
        "infant.txt", asciiGroupOf(conn(), "InfantFunding", kP1) + "End\r\n" +
                          asciiGroupOf(conn(), "InfantFundingAllocation", kP1) + "End\r\n" +
                          asciiGroupOf(conn(), "InfantFundingTransfer", kP1, {{"TrSDC1", "4"}}));
    exec(std::string("UPDATE InfantFundingTransfer SET CERT_KEY = 0 WHERE ") + kP1);
    exec("UPDATE LEA_FORMS_STATUS SET NUM_ERROR = 3 WHERE FORM_NO = 102 AND PERIOD_ID = 2 AND COUNTY_ID = 7 AND "
         "SCHOOL_ID = 790001");

    importFile(path, {answer::Yes});

    EXPECT_EQ(statusText(), expectedStatus(path, asciiReportBlock("Infant Funding", 0, 0, 5)));
    EXPECT_EQ(CLng(scalar(std::string("SELECT COUNT(*) FROM InfantFundingTransfer WHERE TrSDC1 = 4 AND ") + kP1)), 2);
    EXPECT_EQ(CLng(scalar(std::string("SELECT CERT_KEY FROM InfantFundingTransfer WHERE SelpaDist = 62004 AND ") + kP1)),
              asciiRowKeyByHand(conn(), "InfantFundingTransfer", std::string("SelpaDist = 62004 AND ") + kP1));
    EXPECT_EQ(CLng(statusValue("CERTIFICATE_NUMBER", 102, 10074, 790001, 1)), MyCRC32().GetCRC32(formNumberText()));
    EXPECT_EQ(CLng(statusValue("NUM_RECORD", 102, 10074, 790001, 1)), 5);
    // P-1 infant funding clears its P-2 results (the demo has no Annual row).
    EXPECT_TRUE(statusValue("LAST_EDIT_CHECK_DATE", 102, 10074, 790001, 2).isNull());
    EXPECT_EQ(CLng(statusValue("NUM_ERROR", 102, 10074, 790001, 2)), 0);
}

TEST_F(AsciiImportInfantFunding, ATransferGroupAloneIsWrittenToTheTransferTable) {
    openAs(7, 1);
    const std::string path = writeImportFile(
        "infant_transfer.txt", asciiGroupOf(conn(), "InfantFunding", kP1) + "End\r\n" +
                                   asciiGroupOf(conn(), "InfantFundingTransfer", kP1, {{"TrSDC1", "4"}}));
    const int allocations = CLng(scalar(std::string("SELECT COUNT(*) FROM InfantFundingAllocation WHERE ") + kP1));

    importFile(path, {answer::Yes});

    EXPECT_EQ(statusText(), expectedStatus(path, asciiReportBlock("Infant Funding", 0, 0, 3)));
    EXPECT_EQ(CLng(scalar(std::string("SELECT COUNT(*) FROM InfantFundingTransfer WHERE TrSDC1 = 4 AND ") + kP1)), 2);
    EXPECT_EQ(CLng(scalar(std::string("SELECT COUNT(*) FROM InfantFundingAllocation WHERE ") + kP1)), allocations);
    // The stored allocation rows still enter the form's number and its count.
    EXPECT_EQ(CLng(statusValue("CERTIFICATE_NUMBER", 102, 10074, 790001, 1)), MyCRC32().GetCRC32(formNumberText()));
    EXPECT_EQ(CLng(statusValue("NUM_RECORD", 102, 10074, 790001, 1)), 1 + allocations + 2);
}

// The certification key a save computes from the values of the stored row.
std::string keyOfStoredRow(corvanta::Database& db, const std::string& table, const std::string& where) {
    auto row = db.query("SELECT * FROM " + table + " WHERE " + where);
    corvanta::SetCertKeysInRs(table, *row, true);
    return textOf(row->value("CERT_KEY"));
}

// A charter school's revenue-limit attendance is a wide table: its row is written in runs of
// columns and keyed from its values, never with the file's certification key. (Charter 730008's
// type and funding are those that have revenue-limit attendance.)
TEST_F(AsciiImportScreen, AWideFormRowIsKeyedFromItsValuesAndClearsTheAnnualCheckOfItsSchool) {
    openAs(3);
    const std::string where = std::string(kAttSd2) + " AND SCHOOL_DISTRICT_ID = 61004 AND SCHOOL_ID = 730008";
    const std::string path = writeImportFile(
        "att_cs_rl.txt", asciiGroupOf(conn(), "ATT_CS_RL", where, {{"ELEM_REGSCHL_KINDER", "31.5"}, {"CERT_KEY", "4242"}}));
    exec("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
         "FORM_NO, NUM_RECORD, NUM_ERROR, LAST_EDIT_CHECK_DATE) VALUES (2003, 3, 7, 61004, 730008, 41, 1, 3, "
         "'2004-06-01 10:00:00'), (2003, 3, 7, 61004, 730005, 41, 1, 3, '2004-06-01 10:00:00')");

    importFile(path, {answer::Yes});

    EXPECT_EQ(statusText(), expectedStatus(path, asciiReportBlock("Attendance Charter School - Revenue Limit", 0, 0, 1)));
    EXPECT_DOUBLE_EQ(corvanta::CDbl(scalar("SELECT ELEM_REGSCHL_KINDER FROM ATT_CS_RL WHERE " + where)), 31.5);
    const std::string key = keyOfStoredRow(conn(), "ATT_CS_RL", where);
    EXPECT_NE(key, "4242");
    EXPECT_EQ(textOf(scalar("SELECT CERT_KEY FROM ATT_CS_RL WHERE " + where)), key);
    EXPECT_EQ(CLng(statusValue("CERTIFICATE_NUMBER", 41, 61004, 730008)), MyCRC32().GetCRC32(key));
    EXPECT_EQ(CLng(statusValue("NUM_RECORD", 41, 61004, 730008)), 1);
    EXPECT_TRUE(statusValue("LAST_EDIT_CHECK_DATE", 41, 61004, 730008, 3).isNull());
    EXPECT_EQ(CLng(statusValue("NUM_ERROR", 41, 61004, 730008, 3)), 0);
    EXPECT_EQ(CLng(statusValue("NUM_ERROR", 41, 61004, 730005, 3)), 3) << "another school keeps its check";
}

// Charter block grant attendance: rows of one school differ by residence, type and form number.
TEST_F(AsciiImportScreen, ABlockGrantRowIsFoundByItsNineKeysAndClearsItsDependentForms) {
    openAs(3);
    const std::string school = std::string(kAttSd2) + " AND SCHOOL_DISTRICT_ID = 61004 AND SCHOOL_ID = 730020";
    const std::string where = school + " AND RES_COUNTY_ID = 7 AND RES_SCHOOL_DISTRICT_ID = 61004 AND TYPE = 2";
    const std::string path = writeImportFile(
        "att_cs_bg_u.txt", asciiGroupOf(conn(), "ATT_CS_BG_U", where, {{"Kinder1", "17.5"}, {"CERT_KEY", "4242"}}));
    const std::string typeOne = school + " AND RES_SCHOOL_DISTRICT_ID = 61004 AND TYPE = 1";
    const double typeOneKinder = corvanta::CDbl(scalar("SELECT Kinder1 FROM ATT_CS_BG_U WHERE " + typeOne));
    exec("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
         "FORM_NO, NUM_RECORD, NUM_ERROR, LAST_EDIT_CHECK_DATE) VALUES (2003, 2, 7, 61004, 730020, 50, 1, 2, "
         "'2004-06-01 10:00:00'), (2003, 3, 7, 61004, 730020, 45, 3, 2, '2004-06-01 10:00:00')");

    importFile(path, {answer::Yes});

    EXPECT_EQ(questions(), std::vector<std::string>{
                               "Importing ASCII File - Attendance Charter School - Block Grant: Record for  "
                               "FISCAL_YEAR=2003 and  PERIOD_ID=2 and  COUNTY_ID=7 and  SCHOOL_DISTRICT_ID=61004 and  "
                               "SCHOOL_ID = 730020 and  RES_SCHOOL_DISTRICT_ID=61004 and  RES_COUNTY_ID=7 and  TYPE  = 2 "
                               "and  form_no = 45 already exists. Do you want to Overwrite?"});
    EXPECT_EQ(statusText(), expectedStatus(path, asciiReportBlock("Attendance Charter School - Block Grant", 0, 0, 1)));
    EXPECT_DOUBLE_EQ(corvanta::CDbl(scalar("SELECT Kinder1 FROM ATT_CS_BG_U WHERE " + where)), 17.5);
    EXPECT_EQ(textOf(scalar("SELECT CERT_KEY FROM ATT_CS_BG_U WHERE " + where)), keyOfStoredRow(conn(), "ATT_CS_BG_U", where));
    EXPECT_NE(CLng(scalar("SELECT CERT_KEY FROM ATT_CS_BG_U WHERE " + where)), 4242);
    EXPECT_DOUBLE_EQ(corvanta::CDbl(scalar("SELECT Kinder1 FROM ATT_CS_BG_U WHERE " + typeOne)), typeOneKinder);
    EXPECT_EQ(CLng(scalar("SELECT COUNT(*) FROM ATT_CS_BG_U WHERE " + school)), 3);
    // The school's number covers its three rows in key order.
    auto keys = conn().query("SELECT CERT_KEY FROM ATT_CS_BG_U WHERE " + school +
                             " ORDER BY RES_COUNTY_ID, RES_SCHOOL_DISTRICT_ID, TYPE, FORM_NO");
    std::string text;
    for (; !keys->eof(); keys->moveNext()) text += textOf(keys->value(0));
    EXPECT_EQ(CLng(statusValue("CERTIFICATE_NUMBER", 45, 61004, 730020)), MyCRC32().GetCRC32(text));
    EXPECT_EQ(CLng(statusValue("NUM_RECORD", 45, 61004, 730020)), 3);
    EXPECT_EQ(CLng(statusValue("NUM_ERROR", 50, 61004, 730020)), 0) << "the school's basic aid supplement";
    EXPECT_TRUE(statusValue("LAST_EDIT_CHECK_DATE", 50, 61004, 730020).isNull());
    EXPECT_EQ(CLng(statusValue("NUM_ERROR", 45, 61004, 730020, 3)), 0) << "its Annual report";
}

TEST_F(AsciiImportScreen, AFailureMidLoadLeavesTheDatabaseAsItWasAndIsTold) {
    openAs(1);
    std::string file = asciiGroupOf(conn(), "ATT_SD", std::string(kAttSd2) + " AND SCHOOL_DISTRICT_ID = 61004");
    const std::string second = asciiGroupOf(conn(), "ATT_SD", std::string(kAttSd2) + " AND SCHOOL_DISTRICT_ID = 61005",
                                            {{"ELEM_REGSCHL_KINDER", "999.5"}});
    file += second.substr(second.find("\r\n") + 2);
    const std::string path = writeImportFile("fails.txt", file);
    exec(std::string("DELETE FROM ATT_SD WHERE ") + kAttSd2 + " AND SCHOOL_DISTRICT_ID = 61004");
    // The second row's write fails after the first row and its status row have been written.
    exec("CREATE TRIGGER ascii_import_fails BEFORE INSERT ON ATT_SD WHEN NEW.SCHOOL_DISTRICT_ID = 61005 "
         "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END");
    const double elmstead = kindergarten(61005);
    const Value dunmereModified = statusValue("LAST_MODIFIED_DATE", 21, 61004);

    importFile(path, {answer::Yes, answer::Ignore});  // the question, then the "Exception" box

    ASSERT_FALSE(messages->log().empty());
    const corvanta::Message& told = messages->last();
    EXPECT_EQ(told.title, "Exception");
    EXPECT_NE(told.text.find("disk I/O error"), std::string::npos) << told.text;
    EXPECT_NE(told.text.find("frmImportAscii"), std::string::npos) << told.text;
    EXPECT_TRUE(messages->statusTexts().empty()) << "no report of a load that did not land";
    EXPECT_EQ(CLng(scalar(std::string("SELECT COUNT(*) FROM ATT_SD WHERE ") + kAttSd2 + " AND SCHOOL_DISTRICT_ID = 61004")), 0);
    EXPECT_DOUBLE_EQ(kindergarten(61005), elmstead);
    EXPECT_EQ(textOf(statusValue("LAST_MODIFIED_DATE", 21, 61004)), textOf(dunmereModified));
    EXPECT_TRUE(window_->isEnabled());
    messages->clear();
}

// Runs that end before anything is read: the dialog cancelled, or a path that is no file to import.
struct AsciiNoFileCase {
    const char* name;
    const char* file;  // under the program folder; nullptr: Cancel
    bool told;
};

class AsciiImportNoFile : public AsciiImportScreen, public ::testing::WithParamInterface<AsciiNoFileCase> {};

const AsciiNoFileCase kAsciiNoFileCases[] = {
    {"Cancelled", nullptr, false},
    {"Missing", "Import/none.txt", true},
    {"AFolder", "Import", true},
    {"AHiddenFile", "Import/.hidden.txt", true},
};

TEST_P(AsciiImportNoFile, ImportsNothing) {
    const AsciiNoFileCase& c = GetParam();
    openAs(3);
    writeImportFile(".hidden.txt", asciiGroupOf(conn(), "ATT_SD", std::string(kAttSd2) + " AND SCHOOL_DISTRICT_ID = 61004",
                                                {{"ELEM_REGSCHL_KINDER", "999.5"}}));
    const double dunmere = kindergarten(61004);

    importFile(c.file ? std::optional<std::string>(folder() + "/" + c.file) : std::nullopt);

    const auto& log = messages->log();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front().kind, corvanta::MsgKind::OpenFile);
    EXPECT_EQ(log.front().text, "Text (*.txt)|*.txt");
    EXPECT_EQ(log.front().startPath, folder() + "/Import");
    EXPECT_EQ(messages->texts(), c.told ? std::vector<std::string>{"Import file is not available"}
                                        : std::vector<std::string>{});
    EXPECT_TRUE(messages->statusTexts().empty());
    EXPECT_EQ(window_->findChild<QLineEdit*>("txtFile")->text().toStdString(),
              c.file ? folder() + "/" + c.file : std::string());
    EXPECT_DOUBLE_EQ(kindergarten(61004), dunmere);
    EXPECT_TRUE(window_->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(NoFile, AsciiImportNoFile, ::testing::ValuesIn(kAsciiNoFileCases),
                         [](const ::testing::TestParamInfo<AsciiNoFileCase>& info) { return std::string(info.param.name); });

TEST_F(AsciiImportScreen, TheMainWindowsMenuOpensTheWindow) {
    logOnAs(3, 2, "2");
    open();
    corvanta::installInterchangeWindows();
    std::string title, action, closeCaption;
    corvanta::testing::ModalWatcher watcher([&](QWidget* modal) {
        title = modal->windowTitle().toStdString();
        if (auto* b = modal->findChild<QPushButton*>("cmdAction")) action = b->text().toStdString();
        if (auto* b = modal->findChild<QPushButton*>("cmdClose")) {
            closeCaption = b->text().toStdString();
            b->click();
        }
    });
    choose("mnuNew_ImportASCII");
    settle();
    EXPECT_EQ(title, "Importing ASCII Data");
    EXPECT_EQ(action, "&Select File");
    EXPECT_EQ(closeCaption, "Clos&e");
    EXPECT_EQ(watcher.seen, 1);
}

// After an import the main window's entry-screen list and its Select All and Deselect All are off
// until the user clicks an LEA, and on again after it.
TEST_F(AsciiImportScreen, AfterAnImportTheMainWindowsEntryListWaitsForAnLeaClick) {
    logOnAs(3, 2, "2");
    open();
    corvanta::installInterchangeWindows();
    const std::string path = writeImportFile(
        "dunmere.txt", asciiGroupOf(conn(), "ATT_SD", std::string(kAttSd2) + " AND SCHOOL_DISTRICT_ID = 61004",
                                    {{"ELEM_REGSCHL_KINDER", "77"}}));
    auto entryListOn = [&] {
        return std::vector<bool>{w().dgForms->isEnabled(), w().cmdSelection[0]->isEnabled(), w().cmdSelection[1]->isEnabled()};
    };
    const std::vector<bool> off{false, false, false}, on{true, true, true};
    clickLea({7, 61004, 0});
    ASSERT_EQ(entryListOn(), on);
    const int row = w().dgLEA->currentRowIndex();
    clearMessages();
    corvanta::testing::ModalWatcher watcher([&](QWidget* modal) {
        messages->file(path).answer(answer::Yes);
        QTest::mouseClick(modal->findChild<QPushButton*>("cmdAction"), Qt::LeftButton);
        QTest::mouseClick(modal->findChild<QPushButton*>("cmdClose"), Qt::LeftButton);
    });
    choose("mnuNew_ImportASCII");
    settle();
    EXPECT_EQ(watcher.seen, 1);
    EXPECT_DOUBLE_EQ(kindergarten(61004), 77);
    EXPECT_TRUE(w().isEnabled());
    EXPECT_EQ(entryListOn(), off);
    EXPECT_EQ(w().dgForms->toolTip().toStdString(), corvanta::kPickLeaAfterImport);
    EXPECT_EQ(w().dgLEA->currentRowIndex(), row) << "back at the same row";
    corvanta::testing::snapshot(w(), "main-window-after-ascii-import");
    clickLea({7, 61004, 0});
    EXPECT_EQ(entryListOn(), on);
    EXPECT_TRUE(w().dgForms->toolTip().isEmpty());
    expectNoException();
}


// --- refusals: every value against its column, every row against the user's scope -------------

const char* const kDunmereRow = "FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND COUNTY_ID = 7 AND SCHOOL_DISTRICT_ID = 61004";
const char* const kAshgroveRow = "FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND COUNTY_ID = 7 AND SCHOOL_DISTRICT_ID = 61001";

// Dunmere's attendance line with one value changed.
std::function<std::string(Database&)> dunmereWith(std::string column, std::string value) {
    return [column = std::move(column), value = std::move(value)](Database& db) {
        return asciiGroupOf(db, "ATT_SD", kDunmereRow, {{column, value}});
    };
}
std::function<std::string(Database&)> ashgroveRow(const char* lineEnd = "\r\n") {
    return [lineEnd](Database& db) {
        std::string text = asciiGroupOf(db, "ATT_SD", kAshgroveRow, {{"ELEM_REGSCHL_KINDER", "999"}});
        for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 1)) text.replace(at, 2, lineEnd);
        return text;
    };
}

std::string asciiRepeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

std::string valueText(const char* column, const char* value, const char* fault) {
    return std::string("Import process cannot be completed. Line 2 of the ATT_SD group: the value of ") + column +
           " \"" + value + "\" " + fault + ".";
}
const std::string kNotANumber = "is not a number";
const char* const kAshgroveOutOfScope =
    "Import process cannot be completed. The import file holds Attendance School District data of Ashgrove "
    "Elementary School District (07-61001-0000000), which your logon cannot enter.";

// The import's failure message, an empty line and the line that names the rule that refused the file.
std::string ruleText(const char* rule) { return interchange::kImportFailureText + std::string("\r\n") + rule; }

const char* const kFirstClassLine =
    "FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND COUNTY_ID = 7 AND SCHOOL_DISTRICT_ID = 61004 AND AVG_CLASS_ENROLL_SIZE = 32";
const char* const kSecondClassLine =
    "FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND COUNTY_ID = 7 AND SCHOOL_DISTRICT_ID = 61004 AND AVG_CLASS_ENROLL_SIZE = 34";
const char* const kDunmereTaxRow = "FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND COUNTY_ID = 7 AND RES_SCHOOL_DISTRICT_ID = 61004";

// Dunmere's attendance supplement line for its Ashgrove residents with one value changed.
std::function<std::string(Database&)> supplementWith(std::string column, std::string value) {
    return [column = std::move(column), value = std::move(value)](Database& db) {
        return asciiGroupOf(db, "ATT_SD_SUPP", "FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND COUNTY_ID = 7 AND RES_SCHOOL_DISTRICT_ID = 61001",
                            {{column, value}});
    };
}

// A file of the logon's own first group with a child group of another LEA: the first group's row
// (another row moved to the logon's key), "End", and the child rows as the demo holds them.
std::function<std::string(Database&)> ownGroupWithChildOf(std::string table, std::string where,
                                                         std::map<std::string, std::string> ownKey, std::string child,
                                                         std::string childWhere,
                                                         std::map<std::string, std::string> childChanges = {}) {
    return [=](Database& db) {
        return asciiGroupOf(db, table, where, ownKey) + "End\r\n" + asciiGroupOf(db, child, childWhere, childChanges);
    };
}
const char* const kStateBoardCharterBlockGrant = "FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND SCHOOL_ID = 730010";
std::string childOutOfScope(const char* line, const char* lea) {
    return std::string("Import process cannot be completed. ") + line + " holds " + lea + ", which your logon cannot enter.";
}

struct AsciiRefusal {
    const char* name;
    int contact;  // the demo contact who imports
    std::function<std::string(Database&)> file;
    std::string message;
};

const AsciiRefusal kAsciiRefusals[] = {
    {"FigureWithAnExponent", 3, dunmereWith("ELEM_REGSCHL_KINDER", "1e308"), valueText("ELEM_REGSCHL_KINDER", "1e308", "is not a number")},
    {"FigureBelowTheSmallestNumber", 3, dunmereWith("ELEM_REGSCHL_KINDER", "1E-320"),
     valueText("ELEM_REGSCHL_KINDER", "1E-320", "is not a number")},
    {"FigureThatWouldBeStoredAsZero", 3, dunmereWith("ELEM_REGSCHL_KINDER", "1E-400"),
     valueText("ELEM_REGSCHL_KINDER", "1E-400", "is not a number")},
    {"FigureWithASecondPoint", 3, dunmereWith("ELEM_REGSCHL_KINDER", "1.5.2"), valueText("ELEM_REGSCHL_KINDER", "1.5.2", "is not a number")},
    // Well formed, but longer than any figure the export writes: refused, not converted.
    {"FigureOfSeventyDecimals", 3, dunmereWith("ELEM_REGSCHL_KINDER", "1." + std::string(70, '5')),
     "Import process cannot be completed. Line 2 of the ATT_SD group: the value of ELEM_REGSCHL_KINDER \"1." +
         std::string(38, '5') + "...\" (72 characters) is too long for a number."},
    // A long value is shown by its first forty characters and counted in characters, as its column
    // counts them: fifty two-byte letters are fifty characters.
    {"FigureOfFiftyTwoByteLetters", 3, dunmereWith("ELEM_REGSCHL_KINDER", asciiRepeated("\u00e9", 50)),
     "Import process cannot be completed. Line 2 of the ATT_SD group: the value of ELEM_REGSCHL_KINDER \"" +
         asciiRepeated("\u00e9", 40) + "...\" (50 characters) is too long for a number."},
    // A NUL would cut the text short wherever it is read as a C string.
    {"TextWithANulCharacter", 1,
     [](Database& db) {
         return asciiGroupOf(db, "SeNpsLci", "FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND COUNTY_ID = 7 AND Code = 'NPS-1107'",
                             {{"LCICity", std::string("Ash\0grove", 9)}});
     },
     "Import process cannot be completed. Line 2 of the SeNpsLci group: the value of LCICity holds a NUL character."},
    // A table of the program that is no form of the catalogue: its rows would take no certificate
    // number and no status row.
    {"TableOfNoForm", 3,
     [](Database& db) {
         return asciiGroupOf(db, "GATE_ALL", "FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND COUNTY_ID = 7 AND "
                                             "SCHOOL_DISTRICT_ID = 61004 AND SCHOOL_ID = 0");
     },
     ruleText("Line 1 of the GATE_ALL group: the header line must name the table of a form of the catalogue.")},
    {"FigureWithBlanks", 3, dunmereWith("ELEM_REGSCHL_KINDER", " 12 "), valueText("ELEM_REGSCHL_KINDER", " 12 ", "is not a number")},
    {"FigureWithAPlusSign", 3, dunmereWith("ELEM_REGSCHL_KINDER", "+5"), valueText("ELEM_REGSCHL_KINDER", "+5", "is not a number")},
    {"FigureEndingInItsPoint", 3, dunmereWith("ELEM_REGSCHL_KINDER", "5."), valueText("ELEM_REGSCHL_KINDER", "5.", "is not a number")},
    {"FigureOfEightDigitsInTheFirstGroup", 3, dunmereWith("ELEM_REGSCHL_KINDER", "12345678"),
     valueText("ELEM_REGSCHL_KINDER", "12345678", "has more than 7 digits before its decimal point")},
    {"KeyNotAWholeNumber", 3, dunmereWith("SCHOOL_DISTRICT_ID", "61004.4"),
     valueText("SCHOOL_DISTRICT_ID", "61004.4", "is not a whole number")},
    {"CertificationKeyNotANumber", 3, dunmereWith("CERT_KEY", "abc"), valueText("CERT_KEY", "abc", "is not a whole number")},
    {"RowOfEmptyValues", 3,
     [](Database& db) {
         const std::string group = asciiGroupOf(db, "ATT_SD", "0");
         return group + "ATT_SD" + std::string(db.columns("ATT_SD").size(), ',') + "\r\n";
     },
     "Import process cannot be completed. Line 2 of the ATT_SD group: the value of FISCAL_YEAR is missing."},
    {"OneKeyOnTwoLinesWithOtherValues", 3,
     [](Database& db) {
         const std::string changed = asciiGroupOf(db, "ATT_SD", kDunmereRow, {{"ELEM_REGSCHL_KINDER", "1"}});
         return asciiGroupOf(db, "ATT_SD", kDunmereRow) + changed.substr(changed.find("\r\n") + 2);
     },
     "Import process cannot be completed. Line 3 of the ATT_SD group repeats the key of line 2 with other values."},
    {"DistrictFormKeyedToItsCharter", 3, dunmereWith("SCHOOL_ID", "730003"),
     "Import process cannot be completed. The import file holds Attendance School District data of Dunmere Academy of "
     "the Arts Charter (07-61004-0730003), which your logon cannot enter."},
    {"AnotherDistrictsRowForADistrict", 3, ashgroveRow(), kAshgroveOutOfScope},
    {"AnotherDistrictsRowForACharter", 5, ashgroveRow(), kAshgroveOutOfScope},
    {"AnotherDistrictsRowForTheCountyAuditor", 9, ashgroveRow(), kAshgroveOutOfScope},
    {"AnotherDistrictsRowForASelpa", 7, ashgroveRow(), kAshgroveOutOfScope},
    // Lines ending in a bare CR are read as every other line end: checked, not passed over.
    {"LinesEndingInABareCr", 3, ashgroveRow("\r"), kAshgroveOutOfScope},
    {"LinesEndingInABareCrOfAnotherCounty", 3,
     [](Database& db) {
         std::string text = asciiGroupOf(db, "ATT_SD", kDunmereRow, {{"COUNTY_ID", "41"}, {"SCHOOL_DISTRICT_ID", "69999"}});
         for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) text.replace(at, 2, "\r");
         return text;
     },
     ruleText("Line 2 of the ATT_SD group: the value of SCHOOL_DISTRICT_ID \"69999\" must be an LEA open in the county "
              "logged on.")},
    // A refusal by one of the import's own rules names the rule, and the line as the file counts it.
    {"ClassCountOfFiveCharactersAfterARepeatedLine", 1,
     [](Database& db) {
         const std::string first = asciiGroupOf(db, "BRL_SD_CSP_NEW", kFirstClassLine);
         const std::string changed = asciiGroupOf(db, "BRL_SD_CSP_NEW", kSecondClassLine, {{"NO_CLASSES_SIZE", "12345"}});
         return first + first.substr(first.find("\r\n") + 2) + changed.substr(changed.find("\r\n") + 2);
     },
     ruleText("Line 4 of the BRL_SD_CSP_NEW group: the number of classes has at most 4 characters.")},
    {"ClassSizePenaltiesWithoutLines", 1, [](Database& db) { return asciiGroupOf(db, "BRL_SD_CSP_NEW", "0"); },
     ruleText("The BRL_SD_CSP_NEW group: class-size penalties are never sent without lines.")},
    {"LineWithAValueMore", 3,
     [](Database& db) {
         const std::string group = asciiGroupOf(db, "ATT_SD", kDunmereRow);
         return group.substr(0, group.size() - 2) + ",\r\n";
     },
     ruleText("Line 2 of the ATT_SD group: a record line holds one value for each column of its table (90).")},
    {"ResidentCountyOffTheSupplementList", 1, supplementWith("RES_COUNTY_ID", "99"),
     ruleText("Line 2 of the ATT_SD_SUPP group: the value of RES_COUNTY_ID \"99\" must be a county of the attendance "
              "supplement list.")},
    {"ResidentDistrictNameNotTheDistricts", 1, supplementWith("RES_SCHOOL_DISTRICT_NAME", "Coldwater"),
     ruleText("Line 2 of the ATT_SD_SUPP group: the value of RES_SCHOOL_DISTRICT_NAME \"Coldwater\" must be the name of "
              "the district of residence given before it, on the attendance supplement list.")},
    {"ApprovalDateThatIsNoDate", 1,
     [](Database& db) {
         return asciiGroupOf(db, "BRL_SD_NSCHS_ADA", "FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND COUNTY_ID = 7 AND SCHOOL_ID = 761043",
                             {{"DaterApproved", "13/45/2003"}});
     },
     "Import process cannot be completed. Line 2 of the BRL_SD_NSCHS_ADA group: the value of DaterApproved "
     "\"13/45/2003\" cannot be stored in its column."},
    // The auditor's amounts take thirteen digits before the point, the attendance figures seven.
    {"TaxAmountOfFourteenDigits", 9,
     [](Database& db) { return asciiGroupOf(db, "Tax", kDunmereTaxRow, {{"Secured", "12345678901234"}}); },
     "Import process cannot be completed. Line 2 of the Tax group: the value of Secured \"12345678901234\" has more "
     "than 13 digits before its decimal point."},
    // A whole-number column takes no more digits than its box: the SELPA's pupil count nine.
    {"PupilCountOfTenDigits", 7,
     [](Database& db) {
         return asciiGroupOf(db, "SeNpsLci", "FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND SCHOOL_ID = 790001 AND NpsNpaTypeID = 0",
                             {{"PupilCount", "1000000000"}});
     },
     "Import process cannot be completed. Line 2 of the SeNpsLci group: the value of PupilCount \"1000000000\" has more "
     "than 9 digits."},
    // Every child row against the logon's scope too: one outside refuses the whole file.
    {"ChildRowsOfAnotherCharter", 17,
     ownGroupWithChildOf("ATTCSBGCOE", kStateBoardCharterBlockGrant, {{"SCHOOL_DISTRICT_ID", "61004"}, {"SCHOOL_ID", "730008"}},
                         "ATTCSBGCOEADA", kStateBoardCharterBlockGrant, {{"KindergartenElementary", "4321"}}),
     childOutOfScope("Line 2 of the ATTCSBGCOEADA group",
                     "Attendance Charter School Block Grant COE data of Brannoch State Board Charter (07-10074-0730010)")},
    {"ChildRowsOfAnotherDistrictsCharter", 3,
     ownGroupWithChildOf("ATTCSBGCOE", kStateBoardCharterBlockGrant, {{"SCHOOL_DISTRICT_ID", "61004"}, {"SCHOOL_ID", "730003"}},
                         "ATTCSBGCOEADA", kStateBoardCharterBlockGrant),
     childOutOfScope("Line 2 of the ATTCSBGCOEADA group",
                     "Attendance Charter School Block Grant COE data of Brannoch State Board Charter (07-10074-0730010)")},
    // The SELPA's own infant funding, its second allocation line moved to a SELPA outside its region.
    {"ChildRowOfASelpaOutsideTheRegion", 7,
     [](Database& db) {
         const std::string where = "FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND SCHOOL_ID = 790001";
         std::string child = asciiGroupOf(db, "InfantFundingAllocation", where + " AND SelpaAUDist = 61001") +
                             asciiGroupOf(db, "InfantFundingAllocation", where + " AND SelpaAUDist = 61004",
                                          {{"COUNTY_ID", "19"}, {"SCHOOL_DISTRICT_ID", "62003"}, {"SCHOOL_ID", "1990001"}});
         child.erase(child.find("\r\nInfantFundingAllocation,FISCAL_YEAR") + 2,
                     child.find("\r\n", child.find("\r\nInfantFundingAllocation,FISCAL_YEAR") + 2) + 2 -
                         (child.find("\r\nInfantFundingAllocation,FISCAL_YEAR") + 2));
         return asciiGroupOf(db, "InfantFunding", where) + "End\r\n" + child;
     },
     childOutOfScope("Line 3 of the InfantFundingAllocation group", "Infant Funding data of LEA 19-62003-1990001")},
    {"HeaderAlone", 3, [](Database& db) { return asciiGroupOf(db, "ATT_SD", "0"); },
     "Import process cannot be completed. The file selected holds no rows of ATT_SD."},
    {"Empty", 3, [](Database&) { return std::string(); }, "Import process cannot be completed. The file selected is empty."},
};

class AsciiImportRefusals : public AsciiImportScreen, public ::testing::WithParamInterface<AsciiRefusal> {
protected:
    QByteArray digest(const std::string& path) {
        QFile f(QString::fromStdString(path));
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }
};

TEST_P(AsciiImportRefusals, TellTheirReasonAndWriteNothing) {
    const AsciiRefusal& c = GetParam();
    openAs(c.contact);
    const std::string path = writeImportFile("refused.txt", c.file(conn()));
    const QByteArray before = digest(database()), journal = digest(database() + "-wal");

    importFile(path, {answer::YesToAll});

    EXPECT_EQ(messages->texts(), std::vector<std::string>{c.message});
    EXPECT_TRUE(questions().empty());
    EXPECT_TRUE(messages->statusTexts().empty());
    EXPECT_EQ(digest(database()), before) << "the database byte for byte as it was";
    EXPECT_EQ(digest(database() + "-wal"), journal);
    EXPECT_TRUE(window_->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Files, AsciiImportRefusals, ::testing::ValuesIn(kAsciiRefusals),
                         [](const ::testing::TestParamInfo<AsciiRefusal>& info) { return std::string(info.param.name); });

// A line repeated whole is one row: written once and counted once.
TEST_F(AsciiImportScreen, ALineRepeatedWholeIsCountedOnce) {
    openAs(3);
    const std::string group = asciiGroupOf(conn(), "ATT_SD", kDunmereRow, {{"ELEM_REGSCHL_KINDER", "55.5"}});
    const std::string path = writeImportFile("twice.txt", group + group.substr(group.find("\r\n") + 2));
    importFile(path, {answer::Yes});
    EXPECT_EQ(statusText(), expectedStatus(path, asciiReportBlock("Attendance School District", 0, 0, 1)));
    EXPECT_DOUBLE_EQ(kindergarten(61004), 55.5);
}

// CR LF, LF and a bare CR end a line alike: the same file under each gives the same row.
TEST_F(AsciiImportScreen, EveryLineEndGivesTheSameRows) {
    openAs(3);
    for (const char* end : {"\r\n", "\n", "\r"}) {
        std::string text = asciiGroupOf(conn(), "ATT_SD", kDunmereRow, {{"ELEM_REGSCHL_KINDER", "77.25"}});
        for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + std::strlen(end)))
            text.replace(at, 2, end);
        exec(std::string("UPDATE ATT_SD SET ELEM_REGSCHL_KINDER = 1 WHERE ") + kDunmereRow);
        messages->clear();
        importFile(writeImportFile("ends.txt", text), {answer::Yes});
        EXPECT_EQ(messages->statusTexts().size(), 1u) << ::testing::PrintToString(messages->texts());
        EXPECT_DOUBLE_EQ(kindergarten(61004), 77.25) << ::testing::PrintToString(std::string(end));
    }
}

// The ROC/P local forms have no certification keys: their rows load without a box.
TEST_F(AsciiImportScreen, RocpLocalFormsLoadWithoutABox) {
    openAs(1);
    for (const char* table : {"RocpLocal", "RocpSchoolRevLocal"}) {
        messages->clear();
        // The rows of the county's LEAs in the directory.
        const std::string ofCounty = std::string(kAttSd2) + " AND SCHOOL_DISTRICT_ID > 0";
        const std::string path = writeImportFile("rocp.txt", asciiGroupOf(conn(), table, ofCounty));
        const int rows = CLng(scalar(std::string("SELECT COUNT(*) FROM ") + table + " WHERE " + ofCounty));
        ASSERT_GT(rows, 0) << table;
        importFile(path, {answer::YesToAll});
        EXPECT_EQ(messages->statusTexts().size(), 1u) << table << ::testing::PrintToString(messages->texts());
        for (const corvanta::Message& m : messages->log()) EXPECT_NE(m.title, "Exception") << table << ": " << m.text;
        EXPECT_NE(statusText().find("\tNumber of Records Overwritten = " + std::to_string(rows) + "\r\n"), std::string::npos)
            << statusText();
    }
}

}  // namespace

}  // namespace ascii_import_screen_test
