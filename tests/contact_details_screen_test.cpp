// The logged-on contact's own details on their way to the state, through the real windows on the
// demo database (county 19, Corrisande, P-1): the logon's copy of the contact row, what User
// Information saves, the longest details the contact dialog takes, the certified export's record
// and contact row, the certification page that prints that record, and the import of the file
// into a fresh copy of the program.
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QPainter>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <filesystem>

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "dialogs/contact_dialog.h"
#include "dialogs/user_dialogs.h"
#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "interchange/export_run.h"
#include "interchange/export_window.h"
#include "interchange/import_run.h"
#include "interchange/import_window.h"
#include "interchange/sealed_file.h"
#include "mainwin/openers.h"
#include "mainwin/record_grid.h"
#include "printing/layouts/layout_frame.h"
#include "printing/report_fonts.h"
#include "printing/report_painter.h"
#include "support/click_in_text.h"
#include "support/demo_db.h"
#include "support/export_questions.h"
#include "support/modal_watcher.h"
#include "support/print_command_fixture.h"
#include "support/temp_dir.h"
#include "support/user_dialogs_fixture.h"

namespace contact_details_screen_test {

using namespace corvanta;
using namespace corvanta::interchange;
using corvanta::testing::control;
using corvanta::testing::LeaKey;

namespace {

// Fairhaven Charter Academy, a charter of Fairhaven Elementary, with a certified revenue-limit
// attendance (form 41) ready for export at P-1.
constexpr int32_t kCounty = 19, kDistrict = 62001, kSchool = 1930001;
constexpr int kCharterForm = 41;
const LeaKey kCharter{kCounty, kDistrict, kSchool};
// Dana Whitcombe, an Ashgrove district contact with every detail stored, fax 530-555-0132.
constexpr int kDana = 4;

class ContactDetailsTest : public corvanta::testing::PrintCommandFixture {
protected:
    void SetUp() override {
        PrintCommandFixture::SetUp();
        installUserDialogs();
        setExportClock([] { return QDateTime(QDate(2004, 3, 5), QTime(14, 7, 9)); });
        setImportClock([] { return QDateTime(QDate(2004, 3, 6), QTime(9, 0, 0)); });
        exportMainWindowHooks() = ExportMainWindowHooks{};
    }
    void TearDown() override {
        setExportClock(nullptr);
        setImportClock(nullptr);
        corvanta::testing::closeAllWindows();
        PrintCommandFixture::TearDown();
    }

    // A charter contact of Fairhaven Charter Academy with a phone and nothing else (FAX and EMAIL
    // Null, as rows that came with the program or by an import hold them); answers its id.
    int addCharterContact(const std::string& name = "Robin Testwell") {
        exec("INSERT INTO CONTACTS (CONTACT, USER_GROUP, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, PHONE) "
             "VALUES (?, 4, ?, ?, ?, '7075550999')",
             {Value(name), Value(kCounty), Value(kDistrict), Value(kSchool)});
        return CLng(scalar("SELECT MAX(id) FROM CONTACTS"));
    }

    // The export window over the logon LEA, everything it offers checked, Export pressed and the
    // questionnaire answered. Answers the outcome.
    ExportOutcome exportEverything() {
        GlobalParam context;
        app().gGlobalParam.CopyTo(context);
        context.SchoolName = "Fairhaven Charter Academy";
        return exportEverythingOf(context);
    }
    // The same over the context the window is given, as the main window's command gives its own.
    ExportOutcome exportEverythingOf(GlobalParam& context) {
        ExportWindow exporter;
        exporter.setGlobeParam(context);
        exporter.show();
        settle();
        for (const char* name : {"tvwLEA", "tvwProgram"}) {
            auto* tree = exporter.findChild<QTreeWidget*>(name);
            tree->expandAll();
            QTreeWidgetItem* root = ExportWindow::nodeByKey(tree, "root");
            if (!root) {
                ADD_FAILURE() << name << " has no root";
                return {};
            }
            tree->scrollToItem(root);
            const QRect r = tree->visualItemRect(root);
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 6, r.center().y()));
        }
        corvanta::testing::ModalWatcher watcher(
            [this](QWidget* modal) { questionnaires += corvanta::testing::answerExportQuestions(modal); });
        exporter.findChild<QPushButton*>("cmdStart")->click();
        settle();
        return exporter.lastOutcome();
    }

    int questionnaires = 0;  // how many the exports above opened

    // The certified file taken by the import of a fresh copy of the program (the demo's database
    // in place of this one), every question answered Yes to All.
    void importIntoAFreshCopy(const ExportOutcome& out) {
        const std::string sealed = folder() + "/Import/" + out.fileName;
        std::filesystem::copy_file(out.filePath, sealed);
        corvanta::testing::TempDir fresh;
        const std::string freshDb = corvanta::testing::makeDemoDatabase(fresh.path());
        closeDatabase();
        std::filesystem::copy_file(freshDb, database(), std::filesystem::copy_options::overwrite_existing);
        messages->clear();
        {
            GlobalParam context;
            app().gGlobalParam.CopyTo(context);
            ImportWindow importer;
            importer.setGlobeParam(context);
            importer.show();
            settle();
            for (int i = 0; i < 20; ++i) messages->answer(answer::YesToAll);
            messages->file(sealed);
            QTest::mouseClick(importer.findChild<QPushButton*>("cmdfile"), Qt::LeftButton);
            settle();
        }
        for (const std::string& text : messages->texts())
            EXPECT_EQ(text.find("cannot be completed"), std::string::npos) << text;
        ASSERT_FALSE(messages->statusTexts().empty());
        EXPECT_NE(messages->statusTexts().back().find("Import Operation Completed."), std::string::npos)
            << messages->statusTexts().back();
    }

    // The export record of the charter's attendance as the program database holds it.
    std::string recorded(const char* column) {
        return textOf(scalar(std::string("SELECT ") + column + " FROM EXPORT_FILE_INFO WHERE FORM_GROUP_NAME = "
                             "'ATT_CS_RL' AND FISCAL_YEAR = 2003 AND PERIOD_ID = 1 AND COUNTY_ID = ? AND "
                             "SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ?",
                             {Value(kCounty), Value(kDistrict), Value(kSchool)}));
    }

    std::shared_ptr<Database> unseal(const std::string& sealed) {
        const std::string plain = dir.file("unsealed.db");
        std::filesystem::remove(plain);
        unsealFile(sealed, plain, "ZUQ");
        return Database::open(plain, OpenMode::ReadOnly);
    }

    // File > Print > Certification of the charter's attendance in the main window of the logon.
    void printCertificate() {
        open();
        w().mnuLEA_Charter_Attendance_Click();
        selectLeas({kCharter});
        exec("UPDATE KVR_TOLV_FORMS SET SELECTED = 'Yes' WHERE FORM_NO = ?", {Value(kCharterForm)});
        w().RefreshLEAs();
        choose("mnuNew_Certification");
    }
    QString shownText(const char* controlName) {
        if (recorder->jobs().empty()) return QStringLiteral("(no page)");
        const auto items = recorder->jobs().back().rendered.find(controlName);
        return items.empty() ? QStringLiteral("(not shown)") : items.front().text;
    }
};

// A contact without a fax logs on after one with a fax, in one run: neither the file nor the
// certificate carries the other user's fax.
TEST_F(ContactDetailsTest, ADetailTheContactHasNotIsEmptyAfterALogonOfAnotherContact) {
    logOnAs(kDana);
    ASSERT_EQ(app().gGlobalParam.UserFax, "5305550132");
    logOnAs(addCharterContact(), 1, "1");
    EXPECT_EQ(app().gGlobalParam.UserFax, "");
    EXPECT_EQ(app().gGlobalParam.UserEMail, "");

    const ExportOutcome out = exportEverything();
    ASSERT_TRUE(out.written) << ::testing::PrintToString(messages->texts());
    EXPECT_EQ(questionnaires, 1);
    EXPECT_EQ(recorded("CONTACT"), "Robin Testwell");
    EXPECT_EQ(recorded("PHONE"), "(707)555-0999 * ");
    EXPECT_EQ(recorded("FAX"), "");
    EXPECT_EQ(recorded("EMAIL"), "");
    auto file = unseal(out.filePath);
    EXPECT_EQ(CLng(file->scalar("SELECT COUNT(*) FROM EXPORT_FILE_INFO WHERE FAX <> '' OR EMAIL <> ''")), 0);
    EXPECT_EQ(textOf(file->scalar("SELECT FAX FROM ImportContactInfo WHERE SCHOOL_ID = ?", {Value(kSchool)})), "");
    file.reset();

    messages->clear();
    printCertificate();
    ASSERT_EQ(recorder->jobs().size(), 1u) << ::testing::PrintToString(messages->statusTexts());
    EXPECT_EQ(shownText("Text6"), "Robin Testwell");
    EXPECT_EQ(shownText("Text3"), "(707)555-0999 * ");
    EXPECT_EQ(shownText("Text5"), "");
    EXPECT_EQ(shownText("Text4"), "");
    EXPECT_FALSE(recorder->jobs().back().rendered.texts(1).join('|').contains("555-0132"));
}

// A charter whose name the directory does not give logs on after a contact of another charter, in
// one run: the questionnaire's answer row, in the program and in the file for the state, carries
// no school name, never the other charter's.
TEST_F(ContactDetailsTest, TheCharterNameOfTheContactBeforeIsNotTheNextCharters) {
    constexpr int kEllis = 5;  // Ellis Marchetti, of Dunmere Academy of the Arts Charter
    logOnAs(kEllis);
    ASSERT_EQ(app().gGlobalParam.EditSchoolName, "Dunmere Academy of the Arts Charter");
    exec("UPDATE QEL_LEAS SET SCHOOL_NAME = NULL WHERE SCHOOL_ID = ?", {Value(kSchool)});
    exec("DELETE FROM TolvLeaNotes WHERE SCHOOL_ID = ?", {Value(kSchool)});
    logOnAs(addCharterContact(), 1, "1");
    EXPECT_EQ(app().gGlobalParam.EditSchoolName, "");

    const ExportOutcome out = exportEverything();
    ASSERT_TRUE(out.written) << ::testing::PrintToString(messages->texts());
    const std::string answered = "SELECT SCHOOL_NAME FROM TolvLeaNotes WHERE SCHOOL_ID = ? AND PERIOD_ID = 1";
    ASSERT_EQ(CLng(scalar("SELECT COUNT(*) FROM TolvLeaNotes WHERE SCHOOL_ID = ? AND PERIOD_ID = 1", {Value(kSchool)})), 1)
        << "the questionnaire stored its answers";
    EXPECT_EQ(textOf(scalar(answered, {Value(kSchool)})), "");
    auto file = unseal(out.filePath);
    EXPECT_EQ(textOf(file->scalar(answered, {Value(kSchool)})), "");
    EXPECT_EQ(CLng(file->scalar("SELECT COUNT(*) FROM TolvLeaNotes WHERE SCHOOL_NAME LIKE '%Dunmere%'")), 0);
}

// Ellis Marchetti picks her charter's row and logs out; Noel Brightwater of Coldwater Technical
// Charter logs on in the same run and sends her certified block grant attendance. The file's
// contact row, and Contact Information where the file is imported, name Noel's LEA as her first
// logon in a freshly started program does, never Ellis's charter.
TEST_F(ContactDetailsTest, ACharterLoggedOnAfterAnotherSendsNoNameOfTheCharterBefore) {
    constexpr int kEllis = 5, kNoel = 14, kAvery = 1;  // Avery Holloway, of the Brannoch county office
    const LeaKey arts{7, 61004, 730003}, technical{7, 61003, 730004};
    // Noel's block grant attendance, checked and certified: the demo's rows of the Arts charter
    // at P-2 as Check/Save leaves them, under her charter.
    for (const char* table : {"ATT_CS_BG_U", "LEA_FORMS_STATUS"}) {
        const std::string t = table;
        exec("CREATE TEMP TABLE moved AS SELECT * FROM " + t + " WHERE SCHOOL_ID = 730003 AND PERIOD_ID = 2" +
             (t == "LEA_FORMS_STATUS" ? " AND FORM_NO = 45" : ""));
        exec("UPDATE moved SET SCHOOL_DISTRICT_ID = 61003, SCHOOL_ID = 730004");
        exec("INSERT INTO " + t + " SELECT * FROM moved");
        exec("DROP TABLE moved");
    }

    logOnAs(kEllis, 2, "2");
    open();
    pickLea(arts);
    ASSERT_EQ(app().gGlobalParam.SchoolName, "Dunmere Academy of the Arts Charter");
    choose("mnuNew_Logout");
    settle();
    ASSERT_TRUE(window.isNull());

    logOnAs(kNoel, 2, "2");
    open();
    pickLea(technical);
    const ExportOutcome out = exportEverythingOf(w().GParam);
    ASSERT_TRUE(out.written) << ::testing::PrintToString(messages->texts());
    {
        auto file = unseal(out.filePath);
        auto row = file->query("SELECT CONTACT, SCHOOL_DISTRICT_NAME, SCHOOL_NAME FROM ImportContactInfo "
                               "WHERE SCHOOL_ID = 730004 AND PERIOD_ID = 2");
        ASSERT_FALSE(row->eof()) << "the file has Noel's contact row";
        EXPECT_EQ(textOf(row->value(0)), "Noel Brightwater");
        EXPECT_EQ(textOf(row->value(1)), "Coldwater Joint Union High School District");
        // The main window's context takes the school at its load, before any row is picked: a
        // first logon has none there.
        EXPECT_EQ(textOf(row->value(2)), "");
        EXPECT_EQ(CLng(file->scalar("SELECT COUNT(*) FROM ImportContactInfo WHERE SCHOOL_NAME LIKE '%Dunmere%' "
                                    "OR SCHOOL_DISTRICT_NAME LIKE '%Dunmere%'")),
                  0);
    }
    choose("mnuNew_Logout");
    settle();

    importIntoAFreshCopy(out);
    logOnAs(kAvery, 2, "2");
    open();
    w().mnuLEA_Charter_Attendance_Click();
    pickLea(technical);
    mainWindowOpeners().contactInformation = [](const ImportContact& c) {
        runContactInformationDialog(c.ContactName, c.UserGroup, c.County, c.SDist, c.School, c.Phone, c.Fax, c.Email);
    };
    std::vector<std::string> shown;  // the contact, district and school the dialog shows
    corvanta::testing::ModalWatcher watcher([&](QWidget* dialog) {
        for (const char* name : {"txtContact", "Combo2", "Combo3"}) {
            QWidget* box = dialog->findChild<QWidget*>(name);
            shown.push_back(box ? corvanta::testing::text(box) : std::string("(no ") + name + ")");
        }
        corvanta::testing::snapshot(*dialog, "contact-information-of-a-second-logon");
        QTest::mouseClick(control<QPushButton>(dialog, "cmdOK"), Qt::LeftButton);
    });
    choose("mnuTools_ContactInfo");
    settle();
    EXPECT_EQ(shown, (std::vector<std::string>{"Noel Brightwater", "Coldwater Joint Union High School District", ""}));
}

// What User Information saves for the logged-on contact is what the export and the certificate
// that follow carry, without a new logon.
TEST_F(ContactDetailsTest, UserInformationsSaveReachesTheNextExportAndCertificate) {
    logOnAs(addCharterContact(), 1, "1");
    {
        app().gContactEditMode = "Edit";
        ContactWindow dialog;
        dialog.show();
        settle();
        auto* phone = control<QLineEdit>(&dialog, "txtPhone");
        phone->setFocus();
        phone->selectAll();
        QTest::keyClicks(phone, "70755504441234");
        auto* fax = control<QLineEdit>(&dialog, "txtFax");
        fax->setFocus();
        fax->selectAll();
        QTest::keyClicks(fax, "7075550445");
        auto* email = control<QLineEdit>(&dialog, "txtEmail");
        email->setFocus();
        email->selectAll();
        QTest::keyClicks(email, "robin@fairhaven-academy.example");
        QTest::mouseClick(control<QPushButton>(&dialog, "cmdSave"), Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible()) << ::testing::PrintToString(messages->texts());
    }
    EXPECT_EQ(textOf(scalar("SELECT PHONE || '|' || FAX || '|' || EMAIL FROM CONTACTS WHERE CONTACT = 'Robin Testwell'")),
              "70755504441234|7075550445|robin@fairhaven-academy.example");

    ASSERT_TRUE(exportEverything().written) << ::testing::PrintToString(messages->texts());
    EXPECT_EQ(recorded("PHONE"), "(707)555-0444 * 1234");
    EXPECT_EQ(recorded("FAX"), "(707)555-0445");
    EXPECT_EQ(recorded("EMAIL"), "robin@fairhaven-academy.example");

    messages->clear();
    printCertificate();
    ASSERT_EQ(recorder->jobs().size(), 1u);
    EXPECT_EQ(shownText("Text3"), "(707)555-0444 * 1234");
    EXPECT_EQ(shownText("Text5"), "(707)555-0445");
    EXPECT_EQ(shownText("Text4"), "robin@fairhaven-academy.example");
}

// A phone and a fax number pasted and typed as people write them reach the certified file's contact
// row as those numbers; a paste the phone's mask cannot place whole ("+1 ...") leaves the number
// the box held.
TEST_F(ContactDetailsTest, ANumberAsPeopleWriteItReachesTheCertifiedFileAsThatNumber) {
    logOnAs(addCharterContact(), 1, "1");
    {
        app().gContactEditMode = "Edit";
        ContactWindow dialog;
        dialog.show();
        settle();
        auto* phone = control<QLineEdit>(&dialog, "txtPhone");
        phone->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(phone->selectionLength(), 21);
        QApplication::clipboard()->setText("707-555-0444 x 1234");
        QTest::keyClick(phone, Qt::Key_V, Qt::ControlModifier);
        phone->selectAll();
        QApplication::clipboard()->setText("+1 707 555 0445");
        QTest::keyClick(phone, Qt::Key_V, Qt::ControlModifier);
        auto* fax = control<QLineEdit>(&dialog, "txtFax");
        fax->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(fax->selectionLength(), 14);
        QTest::keyClicks(fax, "(707) 555-0445");
        QApplication::clipboard()->clear();
        QTest::mouseClick(control<QPushButton>(&dialog, "cmdSave"), Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible()) << ::testing::PrintToString(messages->texts());
    }
    EXPECT_EQ(textOf(scalar("SELECT PHONE || '|' || FAX FROM CONTACTS WHERE CONTACT = 'Robin Testwell'")),
              "70755504441234|7075550445");

    const ExportOutcome out = exportEverything();
    ASSERT_TRUE(out.written) << ::testing::PrintToString(messages->texts());
    auto file = unseal(out.filePath);
    auto row = file->query("SELECT PHONE, FAX FROM ImportContactInfo WHERE SCHOOL_ID = ?", {Value(kSchool)});
    ASSERT_FALSE(row->eof());
    EXPECT_EQ(textOf(row->value(0)), "(707)555-0444 * 1234");
    EXPECT_EQ(textOf(row->value(1)), "(707)555-0445");
}

// Digits typed over a part of the stored phone that User Information selects (a double click on
// the exchange) change that part alone: the certified file carries the number as the box showed
// it, and where the file is imported Contact Information shows each of its parts in its own
// places, the extension whole.
TEST_F(ContactDetailsTest, APartEditedInUserInformationReachesTheStateAndComesBackAsShown) {
    const int robin = addCharterContact();
    exec("UPDATE CONTACTS SET PHONE = '70755504441234', FAX = '7075550445' WHERE id = ?", {Value(robin)});
    logOnAs(robin, 1, "1");
    {
        app().gContactEditMode = "Edit";
        ContactWindow dialog;
        dialog.show();
        settle();
        auto* phone = control<QLineEdit>(&dialog, "txtPhone");
        ASSERT_EQ(phone->displayText().toStdString(), "(707) 555-0444 x 1234");
        phone->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(phone->selectionLength(), 21);
        corvanta::testing::doubleClickOn(*phone, 7);
        QTest::keyClicks(phone, "7075550445");
        EXPECT_EQ(phone->displayText().toStdString(), "(707) 707-0444 x 1234");
        QTest::mouseClick(control<QPushButton>(&dialog, "cmdSave"), Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible()) << ::testing::PrintToString(messages->texts());
    }
    EXPECT_EQ(textOf(scalar("SELECT PHONE FROM CONTACTS WHERE id = ?", {Value(robin)})), "70770704441234");

    const ExportOutcome out = exportEverything();
    ASSERT_TRUE(out.written) << ::testing::PrintToString(messages->texts());
    EXPECT_EQ(recorded("PHONE"), "(707)707-0444 * 1234");
    {
        auto file = unseal(out.filePath);
        auto row = file->query("SELECT PHONE, FAX FROM ImportContactInfo WHERE SCHOOL_ID = ?", {Value(kSchool)});
        ASSERT_FALSE(row->eof());
        EXPECT_EQ(textOf(row->value(0)), "(707)707-0444 * 1234");
        EXPECT_EQ(textOf(row->value(1)), "(707)555-0445");
    }

    importIntoAFreshCopy(out);
    logOnAs(addCharterContact("Robin Reader"), 1, "1");
    open();
    w().mnuLEA_Charter_Attendance_Click();
    pickLea(kCharter);
    mainWindowOpeners().contactInformation = [](const ImportContact& c) {
        runContactInformationDialog(c.ContactName, c.UserGroup, c.County, c.SDist, c.School, c.Phone, c.Fax, c.Email);
    };
    std::vector<std::string> shown;
    corvanta::testing::ModalWatcher watcher([&](QWidget* dialog) {
        for (const char* name : {"txtContact", "txtPhone", "txtFax"})
            shown.push_back(control<QLineEdit>(dialog, name)->displayText().toStdString());
        QTest::mouseClick(control<QPushButton>(dialog, "cmdOK"), Qt::LeftButton);
    });
    choose("mnuTools_ContactInfo");
    settle();
    EXPECT_EQ(shown, (std::vector<std::string>{"Robin Testwell", "(707) 707-0444 x 1234", "(707) 555-0445"}));
}

// The longest name and e-mail the contact dialog takes: saved by New User, exported whole, and
// taken whole by the import of the file into a fresh copy of the program.
TEST_F(ContactDetailsTest, TheLongestDetailsTheDialogTakesAreSavedExportedAndImportedIntoAFreshCopy) {
    const std::string name50 = "Maximiliana Wolfeschlegelsteinhausenbergerdorff QZ";  // 50 characters
    const std::string email100 = std::string(80, 'm') + "@fairhaven-academy.ex";  // 101: one too many
    ASSERT_EQ(name50.size(), 50u);
    {
        app().gContactEditMode = "New User";
        ContactWindow dialog;
        dialog.show();
        settle();
        auto* name = control<QLineEdit>(&dialog, "txtContact");
        QTest::keyClicks(name, QString::fromStdString(name50 + "xyz"));
        EXPECT_EQ(name->text().toStdString(), name50) << "the name box takes 50 characters";
        corvanta::testing::pick(control<QComboBox>(&dialog, "cboUserGroup"), "Charter School");
        corvanta::testing::pick(control<QComboBox>(&dialog, "cboCounty"), "Corrisande");
        corvanta::testing::pick(control<QComboBox>(&dialog, "cboSDistId"), "Fairhaven Elementary School District");
        corvanta::testing::pick(control<QComboBox>(&dialog, "cboSchool"), "Fairhaven Charter Academy");
        corvanta::testing::typeInto(control<QLineEdit>(&dialog, "txtPhone"), "707555044412345");
        corvanta::testing::typeInto(control<QLineEdit>(&dialog, "txtFax"), "70755504451");
        auto* email = control<QLineEdit>(&dialog, "txtEmail");
        QTest::keyClicks(email, QString::fromStdString(email100));
        EXPECT_EQ(email->text().toStdString(), email100.substr(0, 100)) << "the e-mail box takes 100 characters";
        EXPECT_EQ(dialog.phoneText(), "70755504441234") << "the phone mask takes 14 digits";
        EXPECT_EQ(dialog.faxText(), "7075550445") << "the fax mask takes 10 digits";
        QTest::mouseClick(control<QPushButton>(&dialog, "cmdSave"), Qt::LeftButton);
        EXPECT_TRUE(messages->texts().empty()) << ::testing::PrintToString(messages->texts());
    }
    corvanta::testing::closeAllWindows();  // the logon dialog that New User's closing shows
    const std::string email = email100.substr(0, 100);
    const Value id = scalar("SELECT id FROM CONTACTS WHERE CONTACT = ?", {Value(name50)});
    ASSERT_FALSE(id.isNull() || id.isEmpty());
    EXPECT_EQ(textOf(scalar("SELECT EMAIL FROM CONTACTS WHERE id = ?", {id})), email);

    logOnAs(CLng(id), 1, "1");
    const ExportOutcome out = exportEverything();
    ASSERT_TRUE(out.written) << ::testing::PrintToString(messages->texts());
    {
        auto file = unseal(out.filePath);
        auto row = file->query("SELECT CONTACT, PHONE, FAX, EMAIL FROM ImportContactInfo WHERE SCHOOL_ID = ?",
                               {Value(kSchool)});
        ASSERT_FALSE(row->eof());
        EXPECT_EQ(textOf(row->value(0)), name50);
        EXPECT_EQ(textOf(row->value(1)), "(707)555-0444 * 1234");
        EXPECT_EQ(textOf(row->value(2)), "(707)555-0445");
        EXPECT_EQ(textOf(row->value(3)), email);
    }

    importIntoAFreshCopy(out);
    ASSERT_EQ(CLng(scalar("SELECT COUNT(*) FROM CONTACTS WHERE CONTACT = ?", {Value(name50)})), 0)
        << "a copy whose contact list does not know the sender";
    auto row = gAdoUtils().Conn().query(
        "SELECT CONTACT, EMAIL FROM ImportContactInfo WHERE COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? AND "
        "SCHOOL_ID = ? AND FISCAL_YEAR = 2003 AND PERIOD_ID = 1",
        {Value(kCounty), Value(kDistrict), Value(kSchool)});
    ASSERT_FALSE(row->eof());
    EXPECT_EQ(textOf(row->value(0)), name50);
    EXPECT_EQ(textOf(row->value(1)), email);
}

// A detail an earlier version stored longer than the file takes is told when Export is pressed,
// naming it, before the questionnaire opens, and nothing is written: no file, no export record.
TEST_F(ContactDetailsTest, AStoredDetailLongerThanTheFileTakesIsToldBeforeAnythingIsWritten) {
    struct Case {
        const char* column;
        size_t length;
        const char* message;
    };
    for (const Case& c : {Case{"CONTACT", 131,
                               "Export process cannot be completed. The Contact Name of the user logged on is 131 "
                               "characters long; the certified file takes at most 50. Shorten it under Tools > User "
                               "Information and export again."},
                          Case{"EMAIL", 164,
                               "Export process cannot be completed. The E-Mail of the user logged on is 164 characters "
                               "long; the certified file takes at most 100. Shorten it under Tools > User Information "
                               "and export again."}}) {
        SCOPED_TRACE(c.column);
        const int id = addCharterContact(std::string("Robin ") + c.column);
        exec(std::string("UPDATE CONTACTS SET ") + c.column + " = ? WHERE id = ?",
             {Value(std::string(c.length, 'w')), Value(id)});
        logOnAs(id, 1, "1");
        const std::string records = textOf(scalar("SELECT group_concat(CONTACT, '|') FROM EXPORT_FILE_INFO"));
        messages->clear();
        questionnaires = 0;
        const ExportOutcome out = exportEverything();
        EXPECT_FALSE(out.written);
        EXPECT_EQ(messages->texts(), std::vector<std::string>{c.message});
        EXPECT_EQ(questionnaires, 0) << "the questionnaire did not open";
        EXPECT_TRUE(std::filesystem::is_empty(folder() + "/Export"));
        EXPECT_EQ(textOf(scalar("SELECT group_concat(CONTACT, '|') FROM EXPORT_FILE_INFO")), records);
    }
}

// The certification page keeps the longest details the dialog takes and the longest LEA names
// the directory holds inside the page's width: each wraps at the right edge.
TEST_F(ContactDetailsTest, TheCertificationPageKeepsTheLongestDetailsAndNamesInsideItsWidth) {
    const std::string name50(50, 'W'), email100 = std::string(79, 'w') + "@fairhaven-academy.ex";
    const std::string district100(100, 'D'), school100 = std::string(60, 'S') + " " + std::string(39, 'T');
    exec("UPDATE EXPORT_FILE_INFO SET CONTACT = ?, PHONE = '(707)555-0444 * 1234', FAX = '(707)555-0445', EMAIL = ?, "
         "SCHOOL_DISTRICT_NAME = ?, SCHOOL_NAME = ? WHERE COUNTY_ID = ? AND SCHOOL_ID = ?",
         {Value(name50), Value(email100), Value(district100), Value(school100), Value(kCounty), Value(kSchool)});
    exec("UPDATE QEL_LEAS SET COUNTY_NAME = ? WHERE COUNTY_ID = ?", {Value(std::string(50, 'C')), Value(kCounty)});
    ASSERT_EQ(email100.size(), 100u);
    logOnAs(addCharterContact(), 1, "1");
    printCertificate();
    ASSERT_EQ(recorder->jobs().size(), 1u) << ::testing::PrintToString(messages->statusTexts());
    const printing::RenderedReport& page = recorder->jobs().back().rendered;
    ASSERT_GT(page.pageWidth, 0);
    if (const char* snapshots = std::getenv("CORVANTA_SNAPSHOT_DIR")) {
        // For a developer's look at the page, at 96 dots per inch.
        QImage image(QSize(qRound(page.pageWidth / 15), qRound(page.pageHeight / 15)), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        printing::scaleToTwips(painter, 96, 96, 1.0);
        printing::paintPage(painter, page.pages.front());
        painter.end();
        image.save(QString::fromLocal8Bit(snapshots) + QStringLiteral("/certificate-longest.png"));
    }
    std::map<QString, QString> whole;  // each control's text as its lines show it, joined
    for (const printing::DisplayItem& it : page.items()) {
        if (it.kind != printing::DisplayItem::Kind::Text) continue;
        SCOPED_TRACE(it.control.toStdString() + ": " + it.text.toStdString());
        EXPECT_LE(it.rect.right(), page.pageWidth);
        const QFontMetricsF& metrics = printing::metricsFor(it.font);
        for (const printing::TextLine& line : it.lines) {
            EXPECT_LE(it.rect.left() + metrics.horizontalAdvance(line.text), page.pageWidth);
            whole[it.control] += line.text;
        }
    }
    // Nothing is cut: every text shows whole, over as many lines as it needs.
    EXPECT_EQ(whole[QStringLiteral("Text6")].toStdString(), name50);
    EXPECT_EQ(whole[QStringLiteral("Text4")].toStdString(), email100);
    EXPECT_EQ(whole[QStringLiteral("Text12")].toStdString(), district100);
    EXPECT_EQ(whole[QStringLiteral("Text9")].remove(' ').toStdString(), std::string(60, 'S') + std::string(39, 'T'));
    EXPECT_EQ(whole[QStringLiteral("lblCountyDist")].remove(' ').toStdString(), "County:" + std::string(50, 'C'));
    EXPECT_GT(page.find("Text4").front().lines.size(), 1u) << "the longest e-mail wraps";
    // The rule under the e-mail stays under its last line.
    const printing::DisplayItem emailItem = page.find("Text4").front();
    EXPECT_GE(page.find("Line4").front().rect.top(), emailItem.rect.top() + emailItem.lines.back().top +
                                                         emailItem.lines.back().height - 1);
}

}  // namespace

}  // namespace contact_details_screen_test
