// The certified import through its real window, headless: sealed files built from the demo state
// of county 7 (Brannoch) at P-2 are picked in the file dialog, the overwrite question is answered
// from a script, and the report, the rows, the status rows and the chosen file are checked.
#include <QApplication>
#include <functional>
#include <QCryptographicHash>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>
#include <filesystem>
#include <fstream>

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/cert_keys.h"
#include "core/crc32.h"
#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "engines/interface/recordset.h"
#include "interchange/import_window.h"
#include "interchange/sealed_file.h"
#include "support/certified_file.h"
#include "support/full_disk.h"
#include "mainwin/lea_lists.h"
#include "support/main_window_fixture.h"
#include "support/modal_watcher.h"
#include "support/neighbours.h"
#include "support/user_dialogs_fixture.h"
#include "mainwin/program_windows.h"
#include "mainwin/record_grid.h"

namespace import_certified_screen_test {

using namespace corvanta;
using namespace corvanta::interchange;

namespace {

const QDateTime kStarted(QDate(2004, 3, 5), QTime(14, 7, 9));
const char* const kStartedText = "3/5/2004 2:07:09 PM";  // as the stored date reads
const char* const kHeader = "Import Date & Time: Mar-05-2004  14:07:09\r\n\r\nCertified Data FileName: ";

std::string efi(const char* form, int district, int school = 0, int county = 7) {
    return std::string("INSERT INTO EXPORT_FILE_INFO (FORM_GROUP_NAME, FISCAL_YEAR, PERIOD_ID, COUNTY_ID, "
                       "SCHOOL_DISTRICT_ID, SCHOOL_ID) VALUES ('") +
           form + "', 2003, 2, " + std::to_string(county) + ", " + std::to_string(district) + ", " +
           std::to_string(school) + ");";
}

// The file's status row of a form: the demo's own row.
std::string statusOf(int form, int district, int school = 0) {
    return "INSERT INTO LEA_FORMS_STATUS SELECT * FROM prog.LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND "
           "PERIOD_ID = 2 AND COUNTY_ID = 7 AND SCHOOL_DISTRICT_ID = " +
           std::to_string(district) + " AND SCHOOL_ID = " + std::to_string(school) +
           " AND FORM_NO = " + std::to_string(form) + ";";
}

// District attendance of Dunmere and Elmstead, with kindergarten ADA raised by 1000 in the file,
// and Dunmere's GATE participation turned off: two form groups whose first rows exist.
const std::string kTwoGroups =
    efi("ATT_SD", 61004) + efi("ATT_SD", 61005) + efi("GATE", 61004) + statusOf(21, 61004) + statusOf(21, 61005) +
    statusOf(28, 61004) +
    "INSERT INTO ATT_SD SELECT * FROM prog.ATT_SD WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND "
    "COUNTY_ID = 7 AND SCHOOL_DISTRICT_ID IN (61004, 61005);"
    "UPDATE ATT_SD SET ELEM_REGSCHL_KINDER = ELEM_REGSCHL_KINDER + 1000;"
    "INSERT INTO Gate SELECT * FROM prog.Gate WHERE Fiscal_Year = 2003 AND period_id = 2 AND "
    "County_id = 7 AND School_District_id = 61004 AND SCHOOL_ID = 0;"
    "UPDATE Gate SET GateParticipation = 0;"
    "INSERT INTO TolvLeaNotes (COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FISCAL_YEAR, PERIOD_ID, TYPE, Qn1) VALUES "
    "(7, 61004, 0, 2003, 2, 'DISTRICT', 1);";

std::string groupLines(const char* name, int copied, int overwritten) {
    std::string text = std::string("Import Group: ") + name + "\r\n";
    if (copied == 0 && overwritten == 0) text += "\tProgram Skipped.\r\n";
    return text + "\tNumber of Records Copied = " + std::to_string(copied) + "\r\n\tNumber of Records Overwritten = " +
           std::to_string(overwritten) + "\r\n\r\n";
}

QByteArray digest(const std::string& path) {
    QFile f(QString::fromStdString(path));
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

class ImportCertifiedScreen : public corvanta::testing::MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        setImportClock([] { return kStarted; });
        importMainWindowHooks() = ImportMainWindowHooks{};
    }
    void TearDown() override {
        window_.reset();
        setImportClock(nullptr);
        importMainWindowHooks() = ImportMainWindowHooks{};
        MainWindowFixture::TearDown();
    }

    // Logs on (contact of the demo) at P-2 and opens the window over the logon LEA.
    ImportWindow& openFor(int contact, int period = 2) {
        logOnAs(contact, period, std::to_string(period));
        app().gGlobalParam.CopyTo(context_);
        window_ = std::make_unique<ImportWindow>();
        window_->setGlobeParam(context_);
        window_->show();
        settle();
        return *window_;
    }

    // Picks the file and presses "&Select File"; answers to the overwrite question queued first.
    void importFile(const std::string& path, std::initializer_list<int> answers = {}) {
        for (int a : answers) messages->answer(a);
        messages->file(path);
        QTest::mouseClick(window_->findChild<QPushButton*>("cmdfile"), Qt::LeftButton);
        settle();
    }

    std::vector<std::string> questions() const { return messages->questions(); }
    std::string statusText() const { return messages->lastStatusText(); }
    double kindergarten(int district) {
        return CDbl(scalar("SELECT ELEM_REGSCHL_KINDER FROM ATT_SD WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND "
                           "COUNTY_ID = 7 AND SCHOOL_DISTRICT_ID = ?",
                           {Value(district)}));
    }
    // The table's rows the condition selects, a line each: to check that they stay as they were.
    std::string rowsOf(const std::string& table, const std::string& where) {
        return corvanta::testing::rowsText(gAdoUtils().Conn(), table, where);
    }
    Value statusValue(const char* column, int form, int district, int school = 0, int period = 2) {
        return scalar(std::string("SELECT ") + column +
                          " FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = ? AND COUNTY_ID = 7 AND "
                          "SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ? AND FORM_NO = ?",
                      {Value(period), Value(district), Value(school), Value(form)});
    }

    GlobalParam context_;
    std::unique_ptr<ImportWindow> window_;

public:
    std::string certified(const std::vector<std::string>& tables, const std::string& sql,
                          const std::string& name = "CorvantaV1_00_2_7_Mar_05_2004_10_00_00") {
        const std::string path = folder() + "/Import/" + name;
        corvanta::testing::makeCertifiedFile(path, database(), tables, sql);
        return path;
    }
};

TEST_F(ImportCertifiedScreen, OverwritesDistrictAttendanceReportsAndClearsItsDependentChecks) {
    openFor(3);  // Dunmere Unified
    const char* const dunmere = "FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND COUNTY_ID = 7 AND SCHOOL_DISTRICT_ID = 61004";
    // The file's status row carries values of its own in every column: which of them travel.
    const std::string path = certified(
        {"ATT_SD"}, efi("ATT_SD", 61004) + statusOf(21, 61004) + "INSERT INTO ATT_SD SELECT * FROM prog.ATT_SD WHERE " +
                        dunmere +
                        ";UPDATE ATT_SD SET ELEM_REGSCHL_KINDER = 500.5;"
                        "UPDATE LEA_FORMS_STATUS SET NUM_RECORD = 9, NUM_ERROR = 3, NUM_WARNING = 4, "
                        "CERTIFICATE_NUMBER = 4242, LAST_EDIT_CHECK_DATE = '2004-03-01 09:00:00', "
                        "LAST_MODIFIED_DATE = '2004-03-01 08:00:00', LAST_EXPORT_DATE = '2004-03-02 10:00:00', "
                        "LAST_IMPORT_DATE = '2004-01-05 10:00:00', PY_REASON_CODE = 4, "
                        "PY_CORRECTION_NOTE = 'from the file';");
    exec("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FORM_NO, "
         "NUM_RECORD, NUM_ERROR, NUM_WARNING, LAST_EDIT_CHECK_DATE) VALUES (2003, 2, 7, 61004, 0, 95, 0, 1, 2, "
         "'2004-04-12 10:00:00')");
    exec(std::string("UPDATE LEA_FORMS_STATUS SET NUM_ERROR = 2, NUM_WARNING = 1, LAST_EXPORT_DATE = "
                     "'2004-02-25 12:00:00' WHERE FORM_NO = 21 AND SCHOOL_ID = 0 AND ") + dunmere);
    const std::string fileKey = textOf(scalar(std::string("SELECT CERT_KEY FROM ATT_SD WHERE ") + dunmere));
    const QByteArray before = digest(path);
    // What the import must not touch: every other status row (the neighbours in another county,
    // Dunmere's other periods, the other LEAs) but the forms computed from the attendance, and
    // every other attendance row.
    const std::string otherStatus =
        std::string("NOT (") + dunmere + " AND SCHOOL_ID = 0 AND FORM_NO IN (21, 110, 111, 112))";
    const std::string otherAttendance = std::string("NOT (") + dunmere + " AND SCHOOL_ID = 0)";
    const std::string statusBefore = rowsOf("LEA_FORMS_STATUS", otherStatus);
    const std::string attendanceBefore = rowsOf("ATT_SD", otherAttendance);

    importFile(path, {answer::Yes});

    EXPECT_EQ(questions(), std::vector<std::string>{"Import: Record for Attendance School District already exists, "
                                                    "Overwrite?"});
    EXPECT_EQ(statusText(), kHeader + path + "\r\n\r\n" + groupLines("Attendance School District", 0, 1) +
                                "\r\nImport Operation Completed.");
    EXPECT_DOUBLE_EQ(kindergarten(61004), 500.5);
    // The row's key is computed anew from its values, as a save computes it: the file kept the key
    // of the figure it changed. The certificate number is the checksum of the stored key.
    auto stored = gAdoUtils().Conn().query(std::string("SELECT * FROM ATT_SD WHERE ") + dunmere);
    const std::string storedKey = textOf(stored->value("CERT_KEY"));
    SetCertKeysInRs("ATT_SD", *stored, true);
    EXPECT_EQ(storedKey, textOf(stored->value("CERT_KEY")));
    EXPECT_NE(storedKey, fileKey);
    // The status row: the count of the rows stored, no errors or warnings, the file's dates and
    // correction values, the import's time; its export date is its own.
    EXPECT_EQ(CLng(statusValue("CERTIFICATE_NUMBER", 21, 61004)), MyCRC32().GetCRC32(storedKey));
    EXPECT_EQ(CLng(statusValue("NUM_RECORD", 21, 61004)), 1);
    EXPECT_EQ(CLng(statusValue("NUM_ERROR", 21, 61004)), 0);
    EXPECT_EQ(CLng(statusValue("NUM_WARNING", 21, 61004)), 0);
    EXPECT_EQ(textOf(statusValue("LAST_EDIT_CHECK_DATE", 21, 61004)), "3/1/2004 9:00:00 AM");
    EXPECT_EQ(textOf(statusValue("LAST_MODIFIED_DATE", 21, 61004)), "3/1/2004 8:00:00 AM");
    EXPECT_EQ(textOf(statusValue("LAST_IMPORT_DATE", 21, 61004)), kStartedText);
    EXPECT_EQ(textOf(statusValue("LAST_EXPORT_DATE", 21, 61004)), "2/25/2004 12:00:00 PM") << "never changed";
    EXPECT_EQ(CLng(statusValue("PY_REASON_CODE", 21, 61004)), 4);
    EXPECT_EQ(textOf(statusValue("PY_CORRECTION_NOTE", 21, 61004)), "from the file");
    EXPECT_EQ(textOf(statusValue("PY_FORMS_CORRECTED", 21, 61004)), "No");
    // Forms computed from the attendance lose their check where they hold rows.
    for (int form : {110, 111, 112}) EXPECT_TRUE(statusValue("LAST_EDIT_CHECK_DATE", form, 61004).isNull()) << form;
    EXPECT_EQ(textOf(statusValue("LAST_EDIT_CHECK_DATE", 95, 61004)), "4/12/2004 10:00:00 AM") << "no rows";
    EXPECT_EQ(CLng(statusValue("NUM_ERROR", 95, 61004)), 1);
    EXPECT_EQ(rowsOf("LEA_FORMS_STATUS", otherStatus), statusBefore);
    EXPECT_EQ(rowsOf("ATT_SD", otherAttendance), attendanceBefore);
    EXPECT_EQ(digest(path), before) << "the chosen file is only read";
    EXPECT_TRUE(window_->isEnabled());
}

struct AnswerCase {
    const char* name;
    std::vector<int> answers;
    int questions;
    bool attendance, gate;
};

class ImportCertifiedAnswers : public ImportCertifiedScreen, public ::testing::WithParamInterface<AnswerCase> {};

const AnswerCase kAnswerCases[] = {
    {"YesThenYes", {answer::Yes, answer::Yes}, 2, true, true},
    {"NoRefusesTheWholeGroupThenYes", {answer::No, answer::Yes}, 2, false, true},
    {"YesThenNo", {answer::Yes, answer::No}, 2, true, false},
    {"YesToAllAsksOnce", {answer::YesToAll}, 1, true, true},
    {"NoToAllAsksOnceAndWritesNothing", {answer::NoToAll}, 1, false, false},
};

TEST_P(ImportCertifiedAnswers, WritesWhatTheAnswersAllow) {
    const AnswerCase& c = GetParam();
    openFor(1);  // the county office
    const std::string path = certified({"ATT_SD", "Gate", "GATE_ALL"}, kTwoGroups);
    const double dunmere = kindergarten(61004), elmstead = kindergarten(61005);
    // Rows of the LEAs outside the file, the neighbours in another county among them, stay as they
    // were; so do the status rows of a group the answers refuse.
    const std::string outside =
        "NOT (FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND COUNTY_ID = 7 AND SCHOOL_DISTRICT_ID IN (61004, 61005))";
    const char* const tables[] = {"LEA_FORMS_STATUS", "ATT_SD", "Gate", "GATE_ALL", "TolvLeaNotes"};
    std::vector<std::string> before;
    for (const char* t : tables) before.push_back(rowsOf(t, outside));
    const std::string ofForm = "FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND COUNTY_ID = 7 AND FORM_NO = ";
    const std::string attendanceStatus = rowsOf("LEA_FORMS_STATUS", ofForm + "21");
    const std::string gateStatus = rowsOf("LEA_FORMS_STATUS", ofForm + "28 AND SCHOOL_DISTRICT_ID = 61004");
    for (int a : c.answers) messages->answer(a);
    importFile(path);

    EXPECT_EQ(questions().size(), static_cast<size_t>(c.questions));
    EXPECT_EQ(messages->pendingAnswers(), 0u);
    EXPECT_EQ(statusText(), kHeader + path + "\r\n\r\n" +
                                groupLines("Attendance School District", 0, c.attendance ? 2 : 0) +
                                groupLines("Gifted and Talented Education", 0, c.gate ? 1 : 0) +
                                "\r\nImport Operation Completed.");
    EXPECT_DOUBLE_EQ(kindergarten(61004), dunmere + (c.attendance ? 1000 : 0));
    EXPECT_DOUBLE_EQ(kindergarten(61005), elmstead + (c.attendance ? 1000 : 0));
    EXPECT_EQ(CLng(scalar("SELECT GateParticipation FROM Gate WHERE Fiscal_Year = 2003 AND period_id = 2 AND "
                          "County_id = 7 AND School_District_id = 61004")),
              c.gate ? 0 : 1);
    EXPECT_EQ(statusValue("LAST_IMPORT_DATE", 21, 61005).isNull(), !c.attendance);
    EXPECT_EQ(statusValue("LAST_IMPORT_DATE", 28, 61004).isNull(), !c.gate);
    for (size_t i = 0; i < std::size(tables); ++i) EXPECT_EQ(rowsOf(tables[i], outside), before[i]) << tables[i];
    if (!c.attendance) EXPECT_EQ(rowsOf("LEA_FORMS_STATUS", ofForm + "21"), attendanceStatus);
    if (!c.gate) EXPECT_EQ(rowsOf("LEA_FORMS_STATUS", ofForm + "28 AND SCHOOL_DISTRICT_ID = 61004"), gateStatus);
    // The answers are merged whatever the user answered.
    EXPECT_EQ(CLng(scalar("SELECT Qn1 FROM TolvLeaNotes WHERE COUNTY_ID = 7 AND SCHOOL_DISTRICT_ID = 61004 AND "
                          "FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND TYPE = 'DISTRICT'")),
              1);
}

INSTANTIATE_TEST_SUITE_P(Answers, ImportCertifiedAnswers, ::testing::ValuesIn(kAnswerCases),
                         [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

// The demo's certified file in the program folder's Import/, written at build time by the real
// export (Dunmere Unified, P-2), imported by its county office.
TEST_F(ImportCertifiedScreen, TheDemoFileWrittenByTheExportImports) {
    openFor(1);
    std::string demo;
    for (const auto& e : std::filesystem::directory_iterator(std::string(CORVANTA_APP_DIR) + "/Import"))
        if (e.path().filename().string().rfind("CorvantaV", 0) == 0) demo = e.path().string();
    ASSERT_FALSE(demo.empty()) << "the build writes the demo file into Import/";
    const std::string path = folder() + "/Import/" + std::filesystem::path(demo).filename().string();
    std::filesystem::copy_file(demo, path);
    exec("UPDATE ATT_SD SET ELEM_REGSCHL_KINDER = 1 WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND "
         "COUNTY_ID = 7 AND SCHOOL_DISTRICT_ID = 61004");

    // The GATE pupil counts travel with the GATE form and count with it.
    const int gatePupilRows = CLng(scalar("SELECT COUNT(*) FROM GATE_ALL WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 "
                                          "AND COUNTY_ID = 7 AND SCHOOL_DISTRICT_ID = 61004"));
    importFile(path, {answer::YesToAll});

    EXPECT_EQ(questions().size(), 1u);
    EXPECT_EQ(statusText(), kHeader + path + "\r\n\r\n" + groupLines("Attendance School District", 0, 1) +
                                groupLines("Gifted and Talented Education", 0, 1 + gatePupilRows) +
                                "\r\nImport Operation Completed.");
    EXPECT_DOUBLE_EQ(kindergarten(61004), 412.35) << "the demo's figure, as exported";
    EXPECT_EQ(textOf(statusValue("LAST_IMPORT_DATE", 28, 61004)), kStartedText);
}

// However the window closes, with or without an import, the main window's entry-screen list and
// its Select All and Deselect All are off until the user clicks an LEA, and on again after it.
TEST_F(ImportCertifiedScreen, TheMainWindowsEntryListWaitsForAnLeaClickAfterTheWindowCloses) {
    struct Case { const char* how; bool import; std::function<void(QWidget*)> close; };
    const std::vector<Case> cases{
        {"Close", false, [](QWidget* w) { w->findChild<QPushButton*>("cmdClose")->click(); }},
        {"close box", false, [](QWidget* w) { w->close(); }},
        {"Close after an import", true, [](QWidget* w) { w->findChild<QPushButton*>("cmdClose")->click(); }},
    };
    logOnAs(3, 2, "2");
    open();
    corvanta::installInterchangeWindows();
    const std::string path = certified({"ATT_SD"}, efi("ATT_SD", 61004) + statusOf(21, 61004) +
                                                       "INSERT INTO ATT_SD SELECT * FROM prog.ATT_SD WHERE FISCAL_YEAR = "
                                                       "2003 AND PERIOD_ID = 2 AND COUNTY_ID = 7 AND SCHOOL_DISTRICT_ID = "
                                                       "61004; UPDATE ATT_SD SET ELEM_REGSCHL_KINDER = 77;");
    auto entryListOn = [&] {
        return std::vector<bool>{w().dgForms->isEnabled(), w().cmdSelection[0]->isEnabled(), w().cmdSelection[1]->isEnabled()};
    };
    const std::vector<bool> off{false, false, false}, on{true, true, true};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        clickLea({7, 61004, 0});
        ASSERT_EQ(entryListOn(), on);
        clearMessages();
        std::string title;
        corvanta::testing::ModalWatcher watcher([&](QWidget* modal) {
            title = modal->windowTitle().toStdString();
            if (c.import) {
                messages->file(path).answer(answer::Yes);
                QTest::mouseClick(modal->findChild<QPushButton*>("cmdfile"), Qt::LeftButton);
            }
            c.close(modal);
        });
        choose("mnuNew_ImportCertified");
        settle();
        EXPECT_EQ(watcher.seen, 1);
        EXPECT_EQ(title, "Importing Certified Data");
        EXPECT_TRUE(w().isEnabled());
        // Off, and the list says why, until an LEA is clicked; the first row is current.
        EXPECT_EQ(entryListOn(), off);
        EXPECT_EQ(w().dgForms->toolTip().toStdString(), corvanta::kPickLeaAfterImport);
        EXPECT_EQ(w().rsDist->absolutePosition(), 1);
        if (c.import) {
            EXPECT_DOUBLE_EQ(kindergarten(61004), 77);
            corvanta::testing::snapshot(w(), "main-window-after-certified-import");
        }
        clickLea({7, 61004, 0});
        EXPECT_EQ(entryListOn(), on);
        EXPECT_TRUE(w().dgForms->toolTip().isEmpty());
        EXPECT_EQ(app().gGlobalParam.DistrictID, 61004);
        EXPECT_GT(w().rsForm->recordCount(), 0);
        expectNoException();
    }
}

// An infant funding group with its two allocations and no transfer: the certificate number joins
// the main key and the allocations' key (their row keys in key order, each computed anew from the
// row's values, never the file's 55, 2 and 1); the count is the allocations plus one.
TEST_F(ImportCertifiedScreen, InfantFundingGetsTheCombinedCertificateNumber) {
    openFor(1);
    for (const char* t : {"InfantFunding", "InfantFundingAllocation", "InfantFundingTransfer"})
        exec(std::string("DELETE FROM ") + t + " WHERE COUNTY_ID = 7 AND SCHOOL_ID = 790001 AND PERIOD_ID = 2");
    const std::string path = certified(
        {"InfantFunding", "InfantFundingAllocation", "InfantFundingTransfer"},
        efi("INFANTFUNDING", 10074, 790001) + statusOf(102, 10074, 790001) +
            "INSERT INTO InfantFunding (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, CERT_KEY) "
            "VALUES (2003, 2, 7, 10074, 790001, 55);"
            "INSERT INTO InfantFundingAllocation (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
            "SelpaAUDist, SelpaAUDistSchoolId, CERT_KEY) VALUES (2003, 2, 7, 10074, 790001, 61004, 0, 2), "
            "(2003, 2, 7, 10074, 790001, 61001, 0, 1);");
    importFile(path);

    EXPECT_TRUE(questions().empty());
    auto key = [&](const std::string& table, const char* more) {
        return textOf(scalar("SELECT CERT_KEY FROM " + table +
                             " WHERE COUNTY_ID = 7 AND SCHOOL_ID = 790001 AND PERIOD_ID = 2" + more));
    };
    const std::string main = key("InfantFunding", "");
    const std::string first = key("InfantFundingAllocation", " AND SelpaAUDist = 61001");
    const std::string second = key("InfantFundingAllocation", " AND SelpaAUDist = 61004");
    for (const std::string& k : {main, first, second}) EXPECT_TRUE(k != "55" && k != "1" && k != "2") << k;
    MyCRC32 crc;
    EXPECT_EQ(CLng(statusValue("CERTIFICATE_NUMBER", 102, 10074, 790001)),
              crc.GetCRC32(std::to_string(crc.GetCRC32(main)) + std::to_string(crc.GetCRC32(first + second))));
    EXPECT_EQ(CLng(statusValue("NUM_RECORD", 102, 10074, 790001)), 3);
    EXPECT_NE(statusText().find(groupLines("Infant Funding", 3, 0)), std::string::npos) << statusText();
    EXPECT_EQ(CLng(scalar("SELECT COUNT(*) FROM InfantFundingAllocation WHERE COUNTY_ID = 7 AND SCHOOL_ID = 790001 AND "
                          "PERIOD_ID = 2")),
              2);
}

// A write the database refuses half-way (here the status row) undoes the whole run and is told.
TEST_F(ImportCertifiedScreen, AFailureMidRunLeavesTheDatabaseAsItWas) {
    openFor(1);
    const std::string path = certified({"ATT_SD", "Gate", "GATE_ALL"}, kTwoGroups);
    const double dunmere = kindergarten(61004);
    exec("DELETE FROM TolvLeaNotes WHERE COUNTY_ID = 7 AND SCHOOL_DISTRICT_ID = 61004 AND PERIOD_ID = 2 AND TYPE = 'DISTRICT'");
    exec("CREATE TRIGGER refuse_gate_status BEFORE UPDATE OF LAST_IMPORT_DATE ON LEA_FORMS_STATUS "
         "WHEN NEW.FORM_NO = 28 BEGIN SELECT RAISE(ABORT, 'refused'); END");
    importFile(path, {answer::YesToAll, answer::Ignore});

    ASSERT_FALSE(messages->log().empty());
    EXPECT_EQ(messages->last().title, "Exception");
    EXPECT_NE(messages->last().text.find("Procedure: ImportCertified"), std::string::npos) << messages->last().text;
    EXPECT_TRUE(messages->statusTexts().empty()) << "no report of an import that did not land";
    EXPECT_DOUBLE_EQ(kindergarten(61004), dunmere);
    EXPECT_TRUE(statusValue("LAST_IMPORT_DATE", 21, 61004).isNull());
    EXPECT_TRUE(scalar("SELECT 1 FROM TolvLeaNotes WHERE COUNTY_ID = 7 AND SCHOOL_DISTRICT_ID = 61004 AND PERIOD_ID = 2 AND "
                       "TYPE = 'DISTRICT'").isEmpty());
    messages->clear();
    EXPECT_TRUE(window_->isEnabled());
}

// A group whose form the catalogue does not know is passed over; the rest is imported.
TEST_F(ImportCertifiedScreen, AnUnknownFormIsReportedAsSkipped) {
    openFor(3);
    const std::string path = certified({"ATT_SD"}, efi("ATT_SD", 61004) + efi("NO_SUCH_FORM", 61004) +
                                                       statusOf(21, 61004) +
                                                       "INSERT INTO ATT_SD SELECT * FROM prog.ATT_SD WHERE "
                                                       "FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND COUNTY_ID = 7 AND SCHOOL_DISTRICT_ID = 61004;");
    importFile(path, {answer::Yes});
    EXPECT_EQ(statusText(), kHeader + path + "\r\n\r\n" + groupLines("Attendance School District", 0, 1) +
                                groupLines("", 0, 0) + "\r\nImport Operation Completed.");
}

// The merges: an answer row of the same LEA and kind is replaced, another kind is added beside
// it; contacts follow the logon group.
TEST_F(ImportCertifiedScreen, MergesAnswersFundingModelsAndContacts) {
    openFor(3);
    exec("DELETE FROM TolvLeaNotes WHERE COUNTY_ID = 7 AND SCHOOL_DISTRICT_ID = 61004 AND FISCAL_YEAR = 2003 AND PERIOD_ID = 2");
    exec("INSERT INTO TolvLeaNotes (COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FISCAL_YEAR, PERIOD_ID, TYPE, Qn1, "
         "Qn2Comments) VALUES (7, 61004, 0, 2003, 2, 'DISTRICT', 0, 'kept?')");
    const std::string path = certified(
        {}, "INSERT INTO TolvLeaNotes (COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FISCAL_YEAR, PERIOD_ID, TYPE, Qn1, "
            "SCHOOL_DISTRICT_NAME) VALUES (7, 61004, 0, 2003, 2, 'DISTRICT', 1, printf('%.100c', 'N')), "
            "(7, 61004, 0, 2003, 2, 'CHARTER', 1, NULL);"
            "INSERT INTO COUNTYMODEL VALUES (7, 61004, 761041, 2003, 2, 3);"
            "INSERT INTO ImportContactInfo (COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FISCAL_YEAR, PERIOD_ID, CONTACT) "
            "VALUES (7, 61004, 0, 2003, 2, 'Casey Morrow');");
    importFile(path);

    EXPECT_EQ(statusText(), kHeader + path + "\r\n\r\n\r\nImport Operation Completed.");
    auto answers = gAdoUtils().Conn().query(
        "SELECT TYPE, Qn1, Qn2Comments, SCHOOL_DISTRICT_NAME FROM TolvLeaNotes WHERE COUNTY_ID = 7 AND SCHOOL_DISTRICT_ID = 61004 AND FISCAL_YEAR = 2003 AND "
        "PERIOD_ID = 2 ORDER BY TYPE");
    ASSERT_EQ(answers->recordCount(), 2);
    EXPECT_EQ(textOf(answers->value("TYPE")), "CHARTER");
    answers->moveNext();
    EXPECT_EQ(CLng(answers->value("Qn1")), 1);
    EXPECT_TRUE(answers->value("Qn2Comments").isNull()) << "empty values are copied too";
    EXPECT_EQ(textOf(answers->value("SCHOOL_DISTRICT_NAME")), std::string(100, 'N')) << "a name as long as its column";
    EXPECT_EQ(CLng(scalar("SELECT FundingModel FROM COUNTYMODEL WHERE SCHOOL_ID = 761041 AND PERIOD_ID = 2")), 3);
    EXPECT_EQ(textOf(scalar("SELECT CONTACT FROM ImportContactInfo WHERE COUNTY_ID = 7 AND SCHOOL_DISTRICT_ID = 61004 AND "
                            "FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND SCHOOL_ID = 0")),
              "Casey Morrow");
}

// The edit-check state of the forms computed from an imported form: which status rows of the
// LEA lose their check date, by form and period. Every status row of the LEA's district at every
// period starts checked, with rows, errors and an export date, beside neighbours in another county,
// another district and the next school. The imported form's own status row takes the file's dates
// when the whole group is the file's, and the import's time with the check cleared when the file's
// rows merge into rows the form held already (the forms that merge: basic aid choice, block grant,
// infant funding, county office attendance and the like).
struct ResetCase {
    const char* name;
    const char* form;     // table of the imported form
    int formNo, period;
    int district, school;
    const char* row;      // extra columns of the form row beyond the five keys
    const char* values;   // and their values
    bool merged;          // the form merges and held rows of the LEA already
    int records;          // the status row's count after the import
    std::vector<std::tuple<int, int, int>> cleared;  // form, period, school (the imported form's own row aside)
    bool ownRowCleared = false;  // the form is its own dependant
};

class ImportCertifiedResets : public ImportCertifiedScreen, public ::testing::WithParamInterface<ResetCase> {};

// The counts: the LEA's rows of the form after the import; infant funding adds its two allocations
// and two transfers of P-1 and P-2 and one, the county office's attendance its adult-education rows
// (none); the block grant's and county community schools' file row overwrites one of their three.
const ResetCase kResets[] = {
    {"DistrictAttendanceP2", "ATT_SD", 21, 2, 61004, 0, "", "", false, 1,
     {{95, 2, 0}, {110, 2, 0}, {111, 2, 0}, {112, 2, 0}}},
    {"InfantFundingP1", "InfantFunding", 102, 1, 10074, 790001, "", "", true, 5, {{102, 2, 790001}, {102, 3, 790001}}},
    {"InfantFundingP2", "InfantFunding", 102, 2, 10074, 790001, "", "", true, 5, {{102, 3, 790001}}},
    {"InfantFundingAnnual", "InfantFunding", 102, 3, 10074, 790001, "", "", false, 1, {}},
    // Charter 730008's type and funding are those that have revenue-limit attendance.
    {"CharterRevenueLimitP2", "ATT_CS_RL", 41, 2, 61004, 730008, "", "", false, 1, {{41, 3, 730008}}},
    {"CharterRevenueLimitP1", "ATT_CS_RL", 41, 1, 61004, 730008, "", "", false, 1, {}},
    {"CharterBlockGrantP2", "ATT_CS_BG_U", 45, 2, 61004, 730003, ", RES_COUNTY_ID, RES_SCHOOL_DISTRICT_ID, TYPE, FORM_NO",
     ", 7, 61004, 1, 45", true, 3, {{45, 3, 730003}, {50, 2, 730003}}},
    {"CharterBlockGrantP1", "ATT_CS_BG_U", 45, 1, 61004, 730003, ", RES_COUNTY_ID, RES_SCHOOL_DISTRICT_ID, TYPE, FORM_NO",
     ", 7, 61004, 1, 45", false, 1, {{50, 1, 730003}}},
    {"CountyOfficeAttendance", "AttCoe", 26, 2, 10074, 0, "", "", true, 1, {{88, 2, 0}, {95, 2, 0}}},
    {"CountyCommunitySchools", "AttCoeCcSe", 88, 2, 10074, 0, ", RES_COUNTY_ID, RES_SCHOOL_DISTRICT_ID", ", 7, 61004", false,
     3, {}, true},
};

TEST_P(ImportCertifiedResets, ClearsTheCheckOfTheDependentFormsOnly) {
    const ResetCase& c = GetParam();
    openFor(1, c.period);  // the county office imports for every LEA of its county
    const std::string lea = "2003, " + std::to_string(c.period) + ", 7, " + std::to_string(c.district) + ", " +
                            std::to_string(c.school);
    for (int form : {21, 26, 41, 45, 49, 50, 88, 95, 102, 110, 111, 112})
        for (int period : {1, 2, 3})
            for (int school : {0, c.school})
                exec("INSERT OR IGNORE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                     "SCHOOL_ID, FORM_NO) VALUES (2003, ?, 7, ?, ?, ?)",
                     {Value(period), Value(c.district), Value(school), Value(form)});
    exec("UPDATE LEA_FORMS_STATUS SET NUM_RECORD = 1, NUM_ERROR = 2, NUM_WARNING = 1, LAST_EDIT_CHECK_DATE = "
         "'2004-01-01 08:00:00', LAST_MODIFIED_DATE = '2003-12-31 08:00:00', LAST_EXPORT_DATE = '2004-01-03 08:00:00' "
         "WHERE COUNTY_ID = 7 AND SCHOOL_DISTRICT_ID = ?",
         {Value(c.district)});
    Database& db = gAdoUtils().Conn();
    std::string neighbours = "rowid IN (0";
    for (int64_t id : corvanta::testing::addNeighbours(
             db, "LEA_FORMS_STATUS",
             corvanta::testing::kOtherCounty | corvanta::testing::kOtherDistrict | corvanta::testing::kOtherSchool,
             "FISCAL_YEAR = 2003 AND COUNTY_ID = 7 AND SCHOOL_DISTRICT_ID = " + std::to_string(c.district)))
        neighbours += ", " + std::to_string(id);
    neighbours += ")";
    const std::string neighboursBefore = rowsOf("LEA_FORMS_STATUS", neighbours);
    const std::string otherRows = "NOT (FISCAL_YEAR = 2003 AND PERIOD_ID = " + std::to_string(c.period) +
                                  " AND COUNTY_ID = 7 AND SCHOOL_DISTRICT_ID = " + std::to_string(c.district) +
                                  " AND SCHOOL_ID = " + std::to_string(c.school) + ")";
    const std::string otherRowsBefore = rowsOf(c.form, otherRows);
    const std::string path = certified(
        {c.form},
        "INSERT INTO EXPORT_FILE_INFO (FORM_GROUP_NAME, FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
        "SCHOOL_ID) VALUES ('" + std::string(c.form) + "', " + lea + ");"
        "INSERT INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FORM_NO, "
        "NUM_RECORD, NUM_ERROR, NUM_WARNING, CERTIFICATE_NUMBER, LAST_EDIT_CHECK_DATE, LAST_MODIFIED_DATE, "
        "LAST_EXPORT_DATE, PY_REASON_CODE, PY_CORRECTION_NOTE) VALUES (" + lea + ", " + std::to_string(c.formNo) +
            ", 1, 5, 6, 4242, '2004-01-02 08:00:00', '2004-01-02 07:00:00', '2004-01-05 08:00:00', 3, 'noted');"
            "INSERT INTO " + c.form + " (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID" + c.row +
            ") VALUES (" + lea + c.values + ");",
        std::string("CorvantaV_reset_") + c.name);
    importFile(path, {answer::YesToAll});
    ASSERT_EQ(messages->statusTexts().size(), 1u) << ::testing::PrintToString(messages->texts());

    std::vector<std::tuple<int, int, int>> cleared;
    auto rs = db.query(
        "SELECT FORM_NO, PERIOD_ID, SCHOOL_ID FROM LEA_FORMS_STATUS WHERE COUNTY_ID = 7 AND SCHOOL_DISTRICT_ID = ? "
        "AND FISCAL_YEAR = 2003 AND LAST_EDIT_CHECK_DATE IS NULL AND NOT (FORM_NO = ? AND PERIOD_ID = ? AND "
        "SCHOOL_ID = ?) ORDER BY FORM_NO, PERIOD_ID, SCHOOL_ID",
        {Value(c.district), Value(c.formNo), Value(c.period), Value(c.school)});
    for (; !rs->eof(); rs->moveNext())
        cleared.emplace_back(CLng(rs->value(0)), CLng(rs->value(1)), CLng(rs->value(2)));
    EXPECT_EQ(cleared, c.cleared);
    EXPECT_EQ(rowsOf("LEA_FORMS_STATUS", neighbours), neighboursBefore);
    EXPECT_EQ(rowsOf(c.form, otherRows), otherRowsBefore) << "rows of other LEAs and periods";

    // The imported form's own status row, column by column.
    auto own = [&](const char* column) { return statusValue(column, c.formNo, c.district, c.school, c.period); };
    EXPECT_EQ(CLng(own("NUM_RECORD")), c.records);
    EXPECT_NE(CLng(own("CERTIFICATE_NUMBER")), 4242) << "computed from the stored rows, never the file's";
    EXPECT_EQ(CLng(own("NUM_ERROR")), c.merged ? 2 : 0);
    EXPECT_EQ(CLng(own("NUM_WARNING")), c.merged ? 1 : 0);
    if (c.merged || c.ownRowCleared)
        EXPECT_TRUE(own("LAST_EDIT_CHECK_DATE").isNull());
    else
        EXPECT_EQ(textOf(own("LAST_EDIT_CHECK_DATE")), "1/2/2004 8:00:00 AM");
    EXPECT_EQ(textOf(own("LAST_MODIFIED_DATE")), c.merged ? kStartedText : "1/2/2004 7:00:00 AM");
    EXPECT_EQ(textOf(own("LAST_IMPORT_DATE")), kStartedText);
    EXPECT_EQ(textOf(own("LAST_EXPORT_DATE")), "1/3/2004 8:00:00 AM") << "never changed by an import";
    EXPECT_EQ(CLng(own("PY_REASON_CODE")), 3);
    EXPECT_EQ(textOf(own("PY_CORRECTION_NOTE")), "noted");
    EXPECT_EQ(textOf(own("PY_FORMS_CORRECTED")), "No");
}

INSTANTIATE_TEST_SUITE_P(Forms, ImportCertifiedResets, ::testing::ValuesIn(kResets),
                         [](const ::testing::TestParamInfo<ResetCase>& info) { return std::string(info.param.name); });

// Files that are no certified data file of this program, or not of this logon: one message,
// nothing written, no working copy left.
struct BadFile {
    const char* name;
    std::function<std::string(ImportCertifiedScreen&, const std::string& good)> make;
    const char* message;
};

class ImportCertifiedBadInput : public ImportCertifiedScreen, public ::testing::WithParamInterface<BadFile> {};

std::vector<std::string> workingFolders() {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::temp_directory_path()))
        if (e.path().filename().string().rfind("corvanta-import-", 0) == 0) out.push_back(e.path().string());
    return out;
}

// Dunmere's own attendance file with more SQL run over it: a file of the logon's own data in all
// but what the SQL changes.
std::function<std::string(ImportCertifiedScreen&, const std::string&)> dunmereFile(std::string sql,
                                                                                  std::vector<std::string> tables = {"ATT_SD"}) {
    return [sql = std::move(sql), tables = std::move(tables)](ImportCertifiedScreen& t, const std::string&) {
        static int made = 0;
        return t.certified(tables,
                           efi("ATT_SD", 61004) + statusOf(21, 61004) +
                               "INSERT INTO ATT_SD SELECT * FROM prog.ATT_SD WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 "
                               "AND COUNTY_ID = 7 AND SCHOOL_DISTRICT_ID = 61004;" +
                               sql,
                           "CorvantaV1_00_2_7_changed_" + std::to_string(++made));
    };
}

const BadFile kBadFiles[] = {
    {"Missing", [](ImportCertifiedScreen&, const std::string& good) { return good + "_gone"; },
     "Import file is not available"},
    {"NotSealed",
     [](ImportCertifiedScreen& t, const std::string& good) {
         corvanta::testing::makeCertifiedDatabase(good + "_plain", t.database(), {}, "");
         return good + "_plain";
     },
     kImportRefused},
    {"WrongPassword",
     [](ImportCertifiedScreen& t, const std::string& good) {
         corvanta::testing::makeCertifiedFile(good + "_abc", t.database(), {"ATT_SD"}, "", "ABC");
         return good + "_abc";
     },
     kImportRefused},
    {"ChangedByte",
     [](ImportCertifiedScreen&, const std::string& good) {
         QFile f(QString::fromStdString(good));
         f.open(QIODevice::ReadWrite);
         f.seek(f.size() / 2);
         char c = 0;
         f.getChar(&c);
         f.seek(f.size() / 2);
         f.putChar(static_cast<char>(c ^ 0x01));
         return good;
     },
     kImportRefused},
    {"OtherPeriod",
     [](ImportCertifiedScreen& t, const std::string& good) {
         return t.certified({"ATT_SD"}, efi("ATT_SD", 61004) + statusOf(21, 61004) +
                                            "UPDATE LEA_FORMS_STATUS SET PERIOD_ID = 1; UPDATE EXPORT_FILE_INFO SET "
                                            "PERIOD_ID = 1;",
                            "CorvantaV1_00_1_7");
     },
     kImportRefused},
    {"RowOutsideTheScope",
     [](ImportCertifiedScreen& t, const std::string&) {
         return t.certified({"ATT_SD"}, efi("ATT_SD", 61001) + statusOf(21, 61001) +
                                            "INSERT INTO ATT_SD SELECT * FROM prog.ATT_SD WHERE FISCAL_YEAR = 2003 "
                                            "AND PERIOD_ID = 2 AND COUNTY_ID = 7 AND SCHOOL_DISTRICT_ID = 61001;",
                            "CorvantaV1_00_2_7_61001");
     },
     "Import process cannot be completed. The import file holds Attendance School District data of Ashgrove "
     "Elementary School District (07-61001-0000000), which your logon cannot enter."},
    {"RowOfAnotherCounty",
     dunmereFile("INSERT INTO EXPORT_FILE_INFO (FORM_GROUP_NAME, FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                 "SCHOOL_ID) VALUES ('ATT_SD', 2003, 2, 41, 69999, 0);"
                 "INSERT INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FORM_NO) "
                 "VALUES (2003, 2, 41, 69999, 0, 21);"),
     "Import process cannot be completed. The import file holds Attendance School District data of LEA "
     "41-69999-0000000, which your logon cannot enter."},
    {"DistrictFormKeyedToItsCharter",
     dunmereFile(efi("ATT_SD", 61004, 730003) +
                 "INSERT INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FORM_NO) "
                 "VALUES (2003, 2, 7, 61004, 730003, 21);"),
     "Import process cannot be completed. The import file holds Attendance School District data of Dunmere Academy "
     "of the Arts Charter (07-61004-0730003), which your logon cannot enter."},
    {"InfiniteAttendance", dunmereFile("UPDATE ATT_SD SET ELEM_REGSCHL_KINDER = -9e999;"),
     "Import process cannot be completed. The value of ELEM_REGSCHL_KINDER of ATT_SD for LEA 07-61004-0000000 is not "
     "a finite number."},
    {"KeyNotAWholeNumber", dunmereFile("UPDATE ATT_SD SET SCHOOL_DISTRICT_ID = 61004.4;"),
     "Import process cannot be completed. The value of SCHOOL_DISTRICT_ID of ATT_SD for LEA 07-61004.4-0000000 is not "
     "a whole number."},
    {"CertificationKeyNotANumber", dunmereFile("UPDATE ATT_SD SET CERT_KEY = 'abc';"),
     "Import process cannot be completed. The value of CERT_KEY of ATT_SD for LEA 07-61004-0000000 is not a whole "
     "number."},
    {"NameLongerThanItsColumn",
     dunmereFile("INSERT INTO TolvLeaNotes (COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FISCAL_YEAR, PERIOD_ID, TYPE, "
                 "SCHOOL_DISTRICT_NAME) VALUES (7, 61004, 0, 2003, 2, 'DISTRICT', substr(quote(zeroblob(50000)), 3, 100000));"),
     "Import process cannot be completed. The value of SCHOOL_DISTRICT_NAME of TolvLeaNotes for LEA 07-61004-0000000 "
     "is longer than 100 characters."},
    {"NameOneCharacterLongerThanItsColumn",
     dunmereFile("INSERT INTO TolvLeaNotes (COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FISCAL_YEAR, PERIOD_ID, TYPE, "
                 "SCHOOL_DISTRICT_NAME) VALUES (7, 61004, 0, 2003, 2, 'DISTRICT', printf('%.101c', 'N'));"),
     "Import process cannot be completed. The value of SCHOOL_DISTRICT_NAME of TolvLeaNotes for LEA 07-61004-0000000 "
     "is longer than 100 characters."},
    // A NUL in a text: SQLite's length() stops at it, so a text past its width would pass as short.
    {"NameWithANulCharacterPastItsWidth",
     dunmereFile("INSERT INTO TolvLeaNotes (COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FISCAL_YEAR, PERIOD_ID, TYPE, "
                 "SCHOOL_DISTRICT_NAME) VALUES (7, 61004, 0, 2003, 2, 'DISTRICT', 'Dun' || char(0) || printf('%.200c', 'm'));"),
     "Import process cannot be completed. The value of SCHOOL_DISTRICT_NAME of TolvLeaNotes for LEA 07-61004-0000000 "
     "holds a NUL character."},
    {"NameWithANulCharacter",
     dunmereFile("INSERT INTO TolvLeaNotes (COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FISCAL_YEAR, PERIOD_ID, TYPE, "
                 "SCHOOL_DISTRICT_NAME) VALUES (7, 61004, 0, 2003, 2, 'DISTRICT', 'Dun' || char(0) || 'mere');"),
     "Import process cannot be completed. The value of SCHOOL_DISTRICT_NAME of TolvLeaNotes for LEA 07-61004-0000000 "
     "holds a NUL character."},
    // A file whose table carries no primary key can hold one key twice.
    {"KeyGivenTwiceWithOtherValues",
     dunmereFile("CREATE TABLE twice AS SELECT * FROM ATT_SD; DROP TABLE ATT_SD; ALTER TABLE twice RENAME TO ATT_SD;"
                 "INSERT INTO ATT_SD SELECT * FROM ATT_SD; UPDATE ATT_SD SET ELEM_REGSCHL_KINDER = 2 WHERE rowid = "
                 "(SELECT MAX(rowid) FROM ATT_SD);"),
     "Import process cannot be completed. In the import file two rows of ATT_SD for LEA 07-61004-0000000 have one key."},
    {"KeyLongerThanItsColumn",
     dunmereFile("INSERT INTO TolvLeaNotes (COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FISCAL_YEAR, PERIOD_ID, TYPE) "
                 "VALUES (7, 61004, 0, 2003, 2, substr(quote(zeroblob(50004)), 3, 100008));"),
     "Import process cannot be completed. The value of TYPE of TolvLeaNotes for LEA 07-61004-0000000 is longer than "
     "10 characters."},
    {"GatePupilsOfSchoolsNotInTheDirectory",
     dunmereFile(efi("GATE", 61004) + statusOf(28, 61004) +
                 "INSERT INTO Gate SELECT * FROM prog.Gate WHERE Fiscal_Year = 2003 AND period_id = 2 AND "
                 "County_id = 7 AND School_District_id = 61004;"
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
                 "INSERT INTO GATE_ALL (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID) "
                 "SELECT 2003, 2, 7, 61004, 800000 + i FROM n;",
                 {"ATT_SD", "Gate", "GATE_ALL"}),
     "Import process cannot be completed. The import file holds Gifted and Talented Education data of LEA "
     "07-61004-0800001, which is not open in the LEA directory of the fiscal year."},
    {"Empty",
     [](ImportCertifiedScreen& t, const std::string&) {
         const std::string path = t.folder() + "/Import/CorvantaV1_00_empty";
         std::ofstream(path, std::ios::binary | std::ios::trunc);
         return path;
     },
     "Import process cannot be completed. The file selected is empty."},
    // A sealed file of empty tables is no success: nothing would be imported.
    {"EveryTableEmpty",
     [](ImportCertifiedScreen& t, const std::string&) { return t.certified({"ATT_SD"}, "", "CorvantaV1_00_2_7_nothing"); },
     "Import process cannot be completed. The file selected holds no data."},
    {"GroupWithoutStatusRow",
     [](ImportCertifiedScreen& t, const std::string&) {
         return t.certified({"ATT_SD"}, efi("ATT_SD", 61004) +
                                            "INSERT INTO ATT_SD SELECT * FROM prog.ATT_SD WHERE FISCAL_YEAR = 2003 "
                                            "AND PERIOD_ID = 2 AND COUNTY_ID = 7 AND SCHOOL_DISTRICT_ID = 61004;",
                            "CorvantaV1_00_2_7_nostatus");
     },
     kImportRefused},
};

TEST_P(ImportCertifiedBadInput, IsRefusedWithItsMessageAndWritesNothing) {
    openFor(3);  // Dunmere Unified
    const std::string good = certified({"ATT_SD"}, efi("ATT_SD", 61004) + statusOf(21, 61004) +
                                                       "INSERT INTO ATT_SD SELECT * FROM prog.ATT_SD WHERE FISCAL_YEAR "
                                                       "= 2003 AND PERIOD_ID = 2 AND COUNTY_ID = 7 AND SCHOOL_DISTRICT_ID = 61004;"
                                                       "UPDATE ATT_SD SET ELEM_REGSCHL_KINDER = 1;");
    const std::string path = GetParam().make(*this, good);
    const double before = kindergarten(61004);
    const Value imported = statusValue("LAST_IMPORT_DATE", 21, 61004);
    // A temporary folder of its own: other test programs import at the same time.
    corvanta::testing::TempDir temp;
    const QByteArray systemTemp = qgetenv("TMPDIR");
    const bool hadSystemTemp = qEnvironmentVariableIsSet("TMPDIR");
    qputenv("TMPDIR", QByteArray::fromStdString(temp.path()));
    const auto folders = workingFolders();
    const QByteArray database = digest(this->database()), journal = digest(this->database() + "-wal");

    importFile(path);

    EXPECT_EQ(messages->texts(), std::vector<std::string>{GetParam().message});
    EXPECT_EQ(digest(this->database()), database) << "the database byte for byte as it was";
    EXPECT_EQ(digest(this->database() + "-wal"), journal);
    EXPECT_TRUE(messages->statusTexts().empty());
    EXPECT_DOUBLE_EQ(kindergarten(61004), before);
    EXPECT_EQ(statusValue("LAST_IMPORT_DATE", 21, 61004).isNull(), imported.isNull());
    EXPECT_EQ(workingFolders(), folders);
    EXPECT_TRUE(window_->isEnabled());
    hadSystemTemp ? qputenv("TMPDIR", systemTemp) : qunsetenv("TMPDIR");
}

INSTANTIATE_TEST_SUITE_P(Files, ImportCertifiedBadInput, ::testing::ValuesIn(kBadFiles),
                         [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

// A wide form's row is keyed anew as well: the file's key never travels.
TEST_F(ImportCertifiedScreen, AWideFormRowIsKeyedFromItsValues) {
    openFor(3);
    const char* const row =
        "FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND COUNTY_ID = 7 AND SCHOOL_DISTRICT_ID = 61004 AND SCHOOL_ID = 730008";
    const std::string path =
        certified({"ATT_CS_RL"}, efi("ATT_CS_RL", 61004, 730008) + statusOf(41, 61004, 730008) +
                                     "INSERT INTO ATT_CS_RL SELECT * FROM prog.ATT_CS_RL WHERE " + row + ";"
                                     "UPDATE ATT_CS_RL SET ELEM_REGSCHL_KINDER = 31.5, CERT_KEY = 4242;");
    importFile(path, {answer::YesToAll});
    ASSERT_EQ(messages->statusTexts().size(), 1u) << ::testing::PrintToString(messages->texts());
    auto stored = gAdoUtils().Conn().query(std::string("SELECT * FROM ATT_CS_RL WHERE ") + row);
    EXPECT_DOUBLE_EQ(CDbl(stored->value("ELEM_REGSCHL_KINDER")), 31.5);
    const std::string key = textOf(stored->value("CERT_KEY"));
    EXPECT_NE(key, "4242");
    SetCertKeysInRs("ATT_CS_RL", *stored, true);
    EXPECT_EQ(key, textOf(stored->value("CERT_KEY")));
    EXPECT_EQ(CLng(statusValue("CERTIFICATE_NUMBER", 41, 61004, 730008)), MyCRC32().GetCRC32(key));
}

// A temporary folder without room for the working copy (here a file-size limit stands in for a
// full disk): the folder is told, not the file, and nothing is written.
TEST_F(ImportCertifiedScreen, AFullTemporaryFolderIsToldAsSuch) {
    openFor(3);
    const std::string path = certified({"ATT_SD"}, efi("ATT_SD", 61004) + statusOf(21, 61004) +
                                                       "INSERT INTO ATT_SD SELECT * FROM prog.ATT_SD WHERE FISCAL_YEAR "
                                                       "= 2003 AND PERIOD_ID = 2 AND COUNTY_ID = 7 AND SCHOOL_DISTRICT_ID = 61004;");
    const QByteArray before = digest(database());
    {
        corvanta::testing::FileSizeLimit limit(4096);
        importFile(path);
    }

    ASSERT_EQ(messages->texts().size(), 1u);
    EXPECT_EQ(messages->texts().front().rfind("Import process cannot be completed. The working copy of the file cannot "
                                              "be written in the temporary folder ",
                                              0),
              0u)
        << messages->texts().front();
    EXPECT_NE(messages->texts().front().find("Make room there and import again."), std::string::npos);
    EXPECT_EQ(digest(database()), before);
    EXPECT_TRUE(messages->statusTexts().empty());
}

// A district's own certified GATE file changes neither the form's count nor its certificate
// number: the import counts the rows the form's save counts (the district's own), not the charter
// rows of the county's other districts.
TEST_F(ImportCertifiedScreen, ADistrictsOwnGateFileKeepsItsCountAndCertificate) {
    openFor(3);
    ASSERT_EQ(CLng(scalar("SELECT COUNT(*) FROM Gate WHERE Fiscal_Year = 2003 AND period_id = 2 AND County_id = 7 AND "
                          "School_District_id <> 61004 AND SCHOOL_ID <> 0")),
              1)
        << "the demo's charter row of another district";
    const Value count = statusValue("NUM_RECORD", 28, 61004), certificate = statusValue("CERTIFICATE_NUMBER", 28, 61004);
    const std::string path = certified({"Gate", "GATE_ALL"},
                                       efi("GATE", 61004) + statusOf(28, 61004) +
                                           "INSERT INTO Gate SELECT * FROM prog.Gate WHERE Fiscal_Year = 2003 AND "
                                           "period_id = 2 AND County_id = 7 AND School_District_id = 61004;"
                                           "INSERT INTO GATE_ALL SELECT * FROM prog.GATE_ALL WHERE FISCAL_YEAR = 2003 AND "
                                           "PERIOD_ID = 2 AND COUNTY_ID = 7 AND SCHOOL_DISTRICT_ID = 61004;");
    importFile(path, {answer::YesToAll});

    EXPECT_EQ(messages->statusTexts().size(), 1u) << ::testing::PrintToString(messages->texts());
    EXPECT_EQ(CLng(statusValue("NUM_RECORD", 28, 61004)), CLng(count));
    EXPECT_EQ(CLng(statusValue("NUM_RECORD", 28, 61004)), 1);
    EXPECT_EQ(CLng(statusValue("CERTIFICATE_NUMBER", 28, 61004)), CLng(certificate));
}

}  // namespace

}  // namespace import_certified_screen_test
