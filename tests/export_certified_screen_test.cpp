// The certified export through its real window, headless: the demo state's county 7 logged on as
// a county office, a district, a charter school and a county auditor; trees clicked, the
// questionnaire answered, the sealed file opened again and its tables, status rows, notes,
// contacts and funding models checked, with the report and what the program database records.
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <tuple>

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/startup.h"
#include "core/twips.h"
#include "core/utilities.h"
#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "engines/interface/recordset.h"
#include "interchange/export_window.h"
#include "interchange/sealed_file.h"
#include "mainwin/openers.h"
#include "mainwin/program_windows.h"
#include "support/export_questions.h"
#include "support/full_disk.h"
#include "support/main_window_fixture.h"
#include "support/modal_watcher.h"
#include "support/neighbours.h"
#include "support/other_user.h"
#include "support/killed_child.h"
#include "support/sqlite_stops.h"
#include "support/withheld_file.h"
#include "support/user_dialogs_fixture.h"

namespace export_certified_screen_test {

using namespace corvanta;
using namespace corvanta::interchange;
using corvanta::testing::ModalWatcher;
using corvanta::testing::rowsText;

namespace {

const QDateTime kStamp(QDate(2004, 3, 5), QTime(14, 7, 9));
const char* const kStampText = "2004-03-05 14:07:09";

struct Logon {
    int contact;
    int32_t county, district, school;
    const char* districtName;
    const char* schoolName;
};
constexpr Logon kCountyOffice{1, 7, 10074, 0, "Brannoch County Office of Education", ""};
constexpr Logon kDunmere{3, 7, 61004, 0, "Dunmere Unified School District", ""};
constexpr Logon kAshgrove{4, 7, 61001, 0, "Ashgrove Elementary School District", ""};
constexpr Logon kArtsCharter{5, 7, 61004, 730003, "Dunmere Unified School District", "Dunmere Academy of the Arts Charter"};
constexpr Logon kAuditor{9, 7, 10074, 0, "Brannoch County Office of Education", ""};


// The demo's county 7 at P-2 holds each status-report case once. Dunmere Unified: attendance
// checked after its last change, charter 730003 with edit-check errors on one form and a clean
// block-grant form, charter 730005 clean, GATE participation with its pupil counts; Ashgrove
// Elementary: attendance and the basic aid supplement of charter 730011, which the district fills;
// Coldwater without records; Elmstead checked before its last change; Birchfield corrected; the
// county office's GATE and property taxes; answers, funding models and a contact row beside them.
// The export tests set aside the demo's status rows of other features of county 7 at P-2 and any
// earlier export record, which would change the counts they check.
const char* const kOtherFeaturesAside = R"sql(
DELETE FROM LEA_FORMS_STATUS WHERE COUNTY_ID = 7 AND PERIOD_ID = 2 AND (FORM_NO NOT IN (21, 28, 29, 41, 45, 50)
    OR SCHOOL_ID NOT IN (0, 730003, 730005, 730011));
UPDATE LEA_FORMS_STATUS SET LAST_EXPORT_DATE = NULL;
DELETE FROM EXPORT_FILE_INFO;
DELETE FROM ATT_CS_RL WHERE SCHOOL_ID = 730008;
)sql";

class ExportCertifiedScreen : public corvanta::testing::MainWindowFixture {
public:
    explicit ExportCertifiedScreen(corvanta::testing::TempDir::Reach reach = corvanta::testing::TempDir::OwnerOnly)
        : MainWindowFixture(reach) {}

protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        if (setAside_) execute(kOtherFeaturesAside);
        setExportClock([] { return kStamp; });
        exportMainWindowHooks() = ExportMainWindowHooks{};
    }
    void TearDown() override {
        window_.reset();
        setExportClock(nullptr);
        exportMainWindowHooks() = ExportMainWindowHooks{};
        MainWindowFixture::TearDown();
    }

    // Logs on at P-2 and opens the export window over the logon LEA's context.
    ExportWindow& openFor(const Logon& l) {
        logOnAs(l.contact, 2, "2");
        app().gGlobalParam.CopyTo(context_);
        context_.CountyID = l.county;
        context_.DistrictID = l.district;
        context_.SchoolId = l.school;
        context_.DistrictName = l.districtName;
        context_.SchoolName = l.schoolName;
        window_ = std::make_unique<ExportWindow>();
        window_->setGlobeParam(context_);
        window_->show();
        settle();
        lea()->expandAll();
        programs()->expandAll();
        return *window_;
    }

    QTreeWidget* lea() { return window_->findChild<QTreeWidget*>("tvwLEA"); }
    QTreeWidget* programs() { return window_->findChild<QTreeWidget*>("tvwProgram"); }
    QTreeWidgetItem* node(QTreeWidget* tree, const QString& key) {
        QTreeWidgetItem* n = ExportWindow::nodeByKey(tree, key);
        EXPECT_NE(n, nullptr) << key.toStdString();
        return n;
    }
    // The node whose key begins with the text ("021:District" ...).
    QTreeWidgetItem* nodeStarting(QTreeWidget* tree, const QString& prefix) {
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if (ExportWindow::key(*it).startsWith(prefix)) return *it;
        ADD_FAILURE() << "no node " << prefix.toStdString();
        return nullptr;
    }
    QTreeWidgetItem* nodeContaining(QTreeWidget* tree, const QString& part) {
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if (ExportWindow::key(*it).contains(part)) return *it;
        ADD_FAILURE() << "no node " << part.toStdString();
        return nullptr;
    }
    QString image(QTreeWidget* tree, const QString& key) { return ExportWindow::image(node(tree, key)); }

    void clickPicture(QTreeWidget* tree, QTreeWidgetItem* n) {
        tree->scrollToItem(n);
        const QRect r = tree->visualItemRect(n);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 6, r.center().y()));
    }
    void clickText(QTreeWidget* tree, QTreeWidgetItem* n) {
        tree->scrollToItem(n);
        const QRect r = tree->visualItemRect(n);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 40, r.center().y()));
    }
    void checkEverything() {
        clickPicture(lea(), node(lea(), "root"));
        clickPicture(programs(), node(programs(), "root"));
    }

    // Presses Export, answering the questionnaire with OK (or Cancel); `answered` runs right after.
    const ExportOutcome& pressExport(bool answerQuestions = true, std::function<void()> answered = {}) {
        ModalWatcher watcher([&](QWidget* modal) {
            if (!corvanta::testing::answerExportQuestions(modal, answerQuestions ? "cmdOK" : "cmdCancel")) return;
            if (modal->isVisible()) {  // refused: never leave the test waiting on it
                ADD_FAILURE() << "the questionnaire stayed open: " << ::testing::PrintToString(messages->texts());
                modal->findChild<QPushButton*>("cmdCancel")->click();
                return;
            }
            if (answered) answered();
        });
        window_->findChild<QPushButton*>("cmdStart")->click();
        return window_->lastOutcome();
    }

    // Opens the sealed file into a plain database beside it.
    std::shared_ptr<Database> unseal(const std::string& sealedPath) {
        const std::string plain = dir.file("unsealed.db");
        unsealFile(sealedPath, plain, "ZUQ");
        return Database::open(plain, OpenMode::ReadOnly);
    }
    static int count(Database& db, const std::string& sql, const std::vector<Value>& params = {}) {
        return CLng(db.scalar(sql, params));
    }
    std::vector<std::string> exportFolder() {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(folder() + "/Export"))
            names.push_back(e.path().filename().string());
        return names;
    }

    GlobalParam context_;
    std::unique_ptr<ExportWindow> window_;
    bool setAside_ = true;
};

// ---- the trees ----

TEST_F(ExportCertifiedScreen, DistrictTreesHoldTheDistrictItsChartersAndTheirPrograms) {
    openFor(kDunmere);
    EXPECT_EQ(lea()->topLevelItem(0)->text(0), "LEA(s)");
    EXPECT_EQ(node(lea(), "002:District(s):Dunmere Unified School District")->text(0),
              "61004   Dunmere Unified School District");
    EXPECT_EQ(nodeStarting(lea(), "004:Charter School(s):")->text(0), "0730003   Dunmere Academy of the Arts Charter");
    EXPECT_EQ(ExportWindow::nodeByKey(lea(), "County Offices of Education"), nullptr);
    // District forms under their categories; beside a district its charters are offered the forms
    // marked for county offices.
    EXPECT_NE(ExportWindow::nodeByKey(programs(), "021:District:Attendance School District"), nullptr);
    EXPECT_NE(ExportWindow::nodeByKey(programs(), "059:District:School District Revenue Limit Data"), nullptr);
    EXPECT_NE(ExportWindow::nodeByKey(programs(), "050:Charter:Basic Aid Supplement Charter School"), nullptr);
    EXPECT_NE(ExportWindow::nodeByKey(programs(), "055:Charter:Attendance COE Charter School - Revenue Limit"), nullptr);
    EXPECT_EQ(ExportWindow::nodeByKey(programs(), "096:District:Small High School ROC/P Revenue")->parent(),
              ExportWindow::nodeByKey(programs(), "District-Attendance"));
    for (QTreeWidgetItemIterator it(lea()); *it; ++it) EXPECT_EQ(ExportWindow::image(*it), "None");
}

TEST_F(ExportCertifiedScreen, ChartersOfferTheirFormsByTheDistrictTheyBelongTo) {
    constexpr Logon kCountyCharter{6, 7, 10074, 730001, "Brannoch County Office of Education",
                                   "Brannoch Valley Community Charter"};
    struct Case {
        Logon logon;
        bool countyOfficeForms;  // the forms marked for county offices (a district beginning with 10)
    };
    for (const Case& c : {Case{kArtsCharter, false}, Case{kCountyCharter, true}}) {
        SCOPED_TRACE(c.logon.schoolName);
        openFor(c.logon);
        ASSERT_EQ(lea()->topLevelItem(0)->childCount(), 1);
        EXPECT_EQ(lea()->topLevelItem(0)->child(0)->childCount(), 1);
        EXPECT_EQ(ExportWindow::nodeByKey(programs(), "049:Charter:Attendance Charter School Block Grant COE") != nullptr,
                  c.countyOfficeForms);
        EXPECT_NE(ExportWindow::nodeByKey(programs(), "041:Charter:Attendance Charter School - Revenue Limit"), nullptr);
        EXPECT_EQ(ExportWindow::nodeByKey(programs(), "District"), nullptr);
        window_.reset();
    }
}

TEST_F(ExportCertifiedScreen, AuditorSeesOnlyItsCountyOfficeAndThePropertyTaxes) {
    openFor(kAuditor);
    ASSERT_EQ(lea()->topLevelItem(0)->childCount(), 1);
    EXPECT_EQ(ExportWindow::key(lea()->topLevelItem(0)->child(0)), "County Offices of Education");
    QTreeWidgetItem* tax = node(programs(), "County Offices of Education-Tax");
    ASSERT_EQ(tax->childCount(), 1);
    EXPECT_EQ(tax->child(0)->text(0), "Property Taxes");
}

// Every caption of both trees shows whole when the window opens, for each kind of logon, and the
// trees share the width the user gives the window.
TEST_F(ExportCertifiedScreen, TreesShowWholeNamesAndGrowWithTheWindow) {
    for (const Logon& l : {kCountyOffice, kDunmere, kArtsCharter}) {
        SCOPED_TRACE(l.districtName);
        ExportWindow& w = openFor(l);
        for (QTreeWidget* tree : {lea(), programs()}) {
            SCOPED_TRACE(tree->objectName().toStdString());
            for (QTreeWidgetItemIterator it(tree); *it; ++it) {
                const QRect r = tree->visualItemRect(*it);  // after its indent
                const int needed = tree->iconSize().width() + tree->fontMetrics().horizontalAdvance((*it)->text(0)) + 4;
                EXPECT_GE(r.width(), needed) << "cut: " << (*it)->text(0).toStdString();
                EXPECT_LE(r.right(), tree->viewport()->width()) << "past the tree: " << (*it)->text(0).toStdString();
            }
            EXPECT_EQ(tree->horizontalScrollBar()->maximum(), 0);
        }
        const QString own = l.school ? l.schoolName : l.districtName;  // the logon's own LEA, whole
        if (QTreeWidgetItem* n = nodeContaining(lea(), ":" + own)) EXPECT_TRUE(n->text(0).endsWith(own));
        const int leaWidth = lea()->width(), programWidth = programs()->width();
        w.resize(w.width() + 300, w.height() + 100);
        settle();
        EXPECT_GT(lea()->width(), leaWidth);
        EXPECT_GT(programs()->width(), programWidth);
        EXPECT_GE(lea()->width() + programs()->width(), leaWidth + programWidth + 280);
        EXPECT_GE(lea()->height(), 313 + 100);
        window_.reset();
    }
}

// The trees stand at the form's places, 240, 240 and 4800, 240 at their design size of 4335 by
// 4695; a tree that widens for its captions moves the other over by as much, the gap kept.
TEST_F(ExportCertifiedScreen, TreesStandWhereTheFormPutsThem) {
    for (const Logon& l : {kCountyOffice, kDunmere, kArtsCharter}) {
        SCOPED_TRACE(l.districtName);
        openFor(l);
        EXPECT_EQ(lea()->pos(), QPoint(twips(240), twips(240)));
        EXPECT_EQ(programs()->y(), twips(240));
        EXPECT_EQ(programs()->x() - lea()->geometry().right() - 1, twips(4800 - 240 - 4335));
        EXPECT_GE(lea()->width(), twips(4335));
        EXPECT_EQ(lea()->height(), twips(4695));
        EXPECT_EQ(programs()->height(), twips(4695));
        window_.reset();
    }
}

TEST_F(ExportCertifiedScreen, PicturesFollowClicksAndTheSpaceBar) {
    openFor(kDunmere);
    QTreeWidgetItem* dunmere = node(lea(), "002:District(s):Dunmere Unified School District");
    QTreeWidgetItem* charter = nodeStarting(lea(), "004:Charter School(s):");
    clickText(lea(), dunmere);  // a click on the text changes nothing
    EXPECT_EQ(ExportWindow::image(dunmere), "None");
    clickPicture(lea(), dunmere);
    EXPECT_EQ(ExportWindow::image(dunmere), "All");
    EXPECT_EQ(image(lea(), "District(s)"), "All");
    EXPECT_EQ(image(lea(), "root"), "Some");
    clickPicture(lea(), charter);
    EXPECT_EQ(image(lea(), "Charter School(s)"), "Some");
    corvanta::testing::snapshot(*window_, "export-certified");
    clickPicture(lea(), node(lea(), "Charter School(s)"));  // a partly checked group: all of it
    EXPECT_EQ(image(lea(), "root"), "All");
    clickPicture(lea(), charter);
    EXPECT_EQ(image(lea(), "root"), "Some");
    clickPicture(lea(), node(lea(), "root"));  // a partly checked root clears everything
    for (QTreeWidgetItemIterator it(lea()); *it; ++it) EXPECT_EQ(ExportWindow::image(*it), "None");

    lea()->setFocus();
    lea()->setCurrentItem(dunmere);
    QTest::keyClick(lea(), Qt::Key_Space);
    EXPECT_EQ(ExportWindow::image(dunmere), "All");
    QTest::keyClick(lea(), Qt::Key_C);  // no search by letter
    EXPECT_EQ(lea()->currentItem(), dunmere);
    EXPECT_EQ(ExportWindow::image(dunmere), "All");
}

// ---- refusals ----

TEST_F(ExportCertifiedScreen, IncompleteSelectionsAreRefusedWithoutAFile) {
    openFor(kDunmere);
    pressExport();
    clickPicture(lea(), node(lea(), "002:District(s):Dunmere Unified School District"));
    pressExport();
    // Districts checked, only charter programs: unbalanced.
    clickPicture(programs(), node(programs(), "Charter"));
    pressExport();
    EXPECT_EQ(messages->texts(), (std::vector<std::string>{"Select one or more LEA(s) and try again",
                                                           "Select one or more program(s) and try again",
                                                           "Make proper selections and try again"}));
    messages->clear();
    // A cancelled questionnaire exports nothing and marks nothing.
    clickPicture(programs(), node(programs(), "Charter"));
    clickPicture(programs(), node(programs(), "District"));
    pressExport(false);
    EXPECT_TRUE(messages->log().empty());
    EXPECT_TRUE(exportFolder().empty());
    for (const LeaRow& row : window_->leaTable()) EXPECT_EQ(row[9], "0");
}

TEST_F(ExportCertifiedScreen, CorrectedLeaOutsideCorrectionModeIsRefused) {
    openFor(kCountyOffice);
    checkEverything();  // Birchfield corrected its attendance
    const ExportOutcome& out = pressExport();
    EXPECT_FALSE(out.written);
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"LEA(s) have corrected programs. Cannot export in this mode"});
    EXPECT_TRUE(exportFolder().empty());
}

TEST_F(ExportCertifiedScreen, LockedDatabaseIsToldAndNothingIsWritten) {
    openFor(kDunmere);
    checkEverything();
    // Another process takes the database for itself once the answers are stored.
    std::shared_ptr<Database> holder;
    const ExportOutcome& out = pressExport(true, [&] {
        gAdoUtils().CloseConn();  // this process lets go of the file, as another one takes it
        holder = Database::open(database());
        holder->executeScript("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; "
                              "UPDATE CONTACTS SET PHONE = PHONE WHERE id = 3;");
    });
    ASSERT_TRUE(holder);
    holder->executeScript("ROLLBACK");
    holder.reset();
    gAdoUtils().OpenConn();
    EXPECT_FALSE(out.written);
    EXPECT_EQ(messages->texts(), std::vector<std::string>{database() + " is currently open and locked by another process."});
    EXPECT_TRUE(exportFolder().empty());
    EXPECT_EQ(CLng(scalar("SELECT count(*) FROM LEA_FORMS_STATUS WHERE LAST_EXPORT_DATE IS NOT NULL")), 0);
}

// A copy the database refuses for what is not a lock (the file gone, one that is not a database)
// is told with SQLite's answer, never as a lock; nothing is written.
TEST_F(ExportCertifiedScreen, ADatabaseThatCannotBeCopiedForAnotherReasonIsNotToldAsLocked) {
    const std::string aside = dir.file("aside.db");
    struct Case {
        const char* name;
        const char* standsInstead;  // nullptr: no file under the name
        std::string told;
    };
    const Case cases[] = {
        {"the file gone", nullptr, "Could not find file '" + database() + "'. Nothing was exported."},
        {"not a database", "not a database, only text that stands under its name",
         "Cannot open the database file '" + database() + "': file is not a database. Nothing was exported."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages->clear();
        openFor(kDunmere);
        checkEverything();
        const ExportOutcome& out = pressExport(true, [&] {
            gAdoUtils().CloseConn();
            std::filesystem::rename(database(), aside);
            if (c.standsInstead) ASSERT_TRUE(corvanta::testing::writeText(database(), c.standsInstead));
        });
        std::filesystem::remove(database());
        std::filesystem::rename(aside, database());
        gAdoUtils().OpenConn();
        EXPECT_FALSE(out.written);
        EXPECT_EQ(messages->texts(), std::vector<std::string>{c.told});
        EXPECT_TRUE(exportFolder().empty());
        EXPECT_EQ(CLng(scalar("SELECT count(*) FROM LEA_FORMS_STATUS WHERE LAST_EXPORT_DATE IS NOT NULL")), 0);
        window_.reset();
    }
}

TEST_F(ExportCertifiedScreen, FailedRecordInTheProgramDatabaseRemovesTheFile) {
    openFor(kDunmere);
    checkEverything();
    // The copy never stamps export dates; only the program database does, last.
    exec("CREATE TRIGGER refuse_stamp BEFORE UPDATE OF LAST_EXPORT_DATE ON LEA_FORMS_STATUS "
         "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END");
    messages->answer(answer::Ignore);
    const ExportOutcome& out = pressExport();
    EXPECT_FALSE(out.written);
    ASSERT_EQ(messages->log().size(), 1u);
    EXPECT_EQ(messages->log()[0].title, "Exception");
    EXPECT_NE(messages->log()[0].text.find("disk I/O error"), std::string::npos);
    EXPECT_TRUE(messages->statusTexts().empty());
    EXPECT_TRUE(exportFolder().empty());
    EXPECT_EQ(CLng(scalar("SELECT count(*) FROM EXPORT_FILE_INFO")), 0);
    messages->clear();
}

// A sealed file that cannot be written (here a folder stands under its name) is told in plain
// words, nothing is recorded or stamped, no report says the export completed, and no file of the
// run is left; what stood under the name is left alone.
TEST_F(ExportCertifiedScreen, ASealedFileThatCannotBeWrittenIsToldAndNothingIsRecorded) {
    openFor(kDunmere);
    checkEverything();
    const std::string name = certifiedFileName(context_, false, false, kStamp);
    const std::string path = folder() + "/Export/" + name;
    ASSERT_TRUE(std::filesystem::create_directories(path));
    const ExportOutcome& out = pressExport();
    EXPECT_FALSE(out.written);
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Cannot write the file '" + path + "'."});
    EXPECT_TRUE(messages->statusTexts().empty());
    EXPECT_EQ(exportFolder(), std::vector<std::string>{name}) << "no working copy or partial file left";
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_EQ(CLng(scalar("SELECT count(*) FROM LEA_FORMS_STATUS WHERE LAST_EXPORT_DATE IS NOT NULL")), 0);
    EXPECT_EQ(CLng(scalar("SELECT count(*) FROM EXPORT_FILE_INFO")), 0);
}

// Root's export (sudo, su without -) from a program folder of a user's, under umask 077: the sealed
// file, the folder it makes for it where none stands, and the program database's journal and log
// are the user's, and nothing of root's is left in the folder.
class ExportAsRootInAUsersFolder : public ExportCertifiedScreen {
public:
    ExportAsRootInAUsersFolder() : ExportCertifiedScreen(corvanta::testing::TempDir::OtherUsers) {}
};

TEST_F(ExportAsRootInAUsersFolder, LeavesOnlyTheUsersFiles) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "exporting as root from another user's folder needs root; these tests run as uid " << ::geteuid();
    const corvanta::testing::StepUser user = corvanta::testing::stepUser();
    for (const bool exportFolderStands : {true, false}) {
        SCOPED_TRACE(exportFolderStands ? "into the Export folder" : "with no Export folder");
        TearDown();
        SetUp();
        if (!exportFolderStands) remove("Export");
        ASSERT_TRUE(corvanta::testing::giveFolderTo(folder(), user));
        openFor(kDunmere);
        checkEverything();
        const mode_t umask = ::umask(077);
        const bool written = pressExport().written;
        ::umask(umask);
        ASSERT_TRUE(written) << ::testing::PrintToString(messages->texts());
        EXPECT_EQ(exportFolder(), std::vector<std::string>{certifiedFileName(context_, false, false, kStamp)});
        EXPECT_EQ(corvanta::testing::notTheUsers(folder(), user), std::vector<std::string>{});
        messages->clear();
    }
}

// Where the Export folder cannot be made (a file of the user's stands under its name), the export
// fails in the middle of making it as the user: the failure is told, and root is root again after
// it, as after every path out of a step made as the folder's owner. With the file gone, the next
// export makes the folder and the sealed file the user's.
TEST_F(ExportAsRootInAUsersFolder, AFolderThatCannotBeMadeIsToldAndRootIsItselfAgain) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "exporting as root from another user's folder needs root; these tests run as uid " << ::geteuid();
    const corvanta::testing::StepUser user = corvanta::testing::stepUser();
    remove("Export");
    ASSERT_TRUE(corvanta::testing::writeText(folder() + "/Export", "a file of the user's"));
    ASSERT_TRUE(corvanta::testing::giveFolderTo(folder(), user));
    openFor(kDunmere);
    checkEverything();
    messages->answer(answer::Ignore);
    EXPECT_FALSE(pressExport().written);
    ASSERT_EQ(messages->log().size(), 1u) << ::testing::PrintToString(messages->texts());
    EXPECT_EQ(messages->log()[0].title, "Exception");
    messages->clear();
    // What root makes next in a folder of its own is root's.
    const corvanta::testing::TempDir roots;
    ASSERT_TRUE(corvanta::testing::writeText(roots.file("made"), "root's"));
    struct stat st {};
    ASSERT_EQ(::stat(roots.file("made").c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 0u);
    EXPECT_EQ(st.st_gid, 0u);

    ASSERT_EQ(::unlink((folder() + "/Export").c_str()), 0);
    EXPECT_TRUE(pressExport().written) << ::testing::PrintToString(messages->texts());
    EXPECT_EQ(corvanta::testing::notTheUsers(folder(), user), std::vector<std::string>{});
    messages->clear();
}

// An export killed (a power cut, a kill from outside) at one moment of its run, the user's own or
// root's (sudo, su without -) under umask 077 from the user's program folder: whatever it left in
// the folder is the user's, and the user's next start leaves in Export only the sealed files the
// user made. The moments are SQLite's making, opening and writing of the run's files, told by what
// they are to the run: its working copy of the database (the first file SQLite opens in Export)
// and the compacted copy it seals (the second).
class ExportKilled : public ExportCertifiedScreen {
public:
    ExportKilled() : ExportCertifiedScreen(corvanta::testing::TempDir::OtherUsers) {}

protected:
    using SqliteCall = corvanta::testing::SqliteCall;
    // What the child has seen of the run: the files SQLite opened in Export, in their order.
    struct Seen {
        std::vector<std::string> copies;
        bool workingCopyLogged = false;  // the working copy's log was made (it is opened as a database)
    };
    struct Moment {
        const char* name;
        // Whether the run stops at this call, the file being the run's `copy`-th (0: the working
        // copy, 1: the compacted one, -1: none of them) and `ending` SQLite's ending of its name.
        std::function<bool(SqliteCall call, int copy, const std::string& ending, const std::string& path, const Seen&)> at;
        bool sealed = false;  // the sealed file stands at this moment
    };
    static std::vector<Moment> moments(const std::string& database, const std::string& sealedFile) {
        auto plain = [](SqliteCall kind, int which, const char* theEnding) {
            return [=](SqliteCall call, int copy, const std::string& ending, const std::string&, const Seen&) {
                return call == kind && copy == which && ending == theEnding;
            };
        };
        return {
            {"SQLite opens the working copy", plain(SqliteCall::Opens, 0, "")},
            {"the backup makes the working copy's journal", plain(SqliteCall::Makes, 0, "-journal")},
            {"the backup writes the working copy", plain(SqliteCall::Writes, 0, "")},
            {"the working copy's log is made", plain(SqliteCall::Makes, 0, "-wal")},
            {"the working copy's log index is made", plain(SqliteCall::Makes, 0, "-shm")},
            {"the working copy written with its journal hot, after its log",
             [](SqliteCall call, int copy, const std::string& ending, const std::string& path, const Seen& seen) {
                 return call == SqliteCall::Writes && copy == 0 && ending.empty() && seen.workingCopyLogged &&
                        std::filesystem::exists(path + "-journal");
             }},
            {"the compacting opens its copy", plain(SqliteCall::Opens, 1, "")},
            {"the compacting makes its copy's journal", plain(SqliteCall::Makes, 1, "-journal")},
            {"the compacting writes its copy", plain(SqliteCall::Writes, 1, "")},
            {"the export is recorded in the database, the sealed file written",
             [database, sealedFile](SqliteCall call, int, const std::string&, const std::string& path, const Seen&) {
                 return call == SqliteCall::Writes && path == database + "-wal" && std::filesystem::exists(sealedFile);
             },
             true},
        };
    }

    // The export of Dunmere run by `user` (root where `asRoot`, under umask 077), killed at each
    // moment, each in a program folder of its own that is the user's; then the user's start.
    void killedAtEachMoment(bool asRoot) {
        const corvanta::testing::StepUser user = corvanta::testing::stepUser();
        const size_t count = moments("", "").size();
        for (size_t m = 0; m < count; ++m) {
            TearDown();
            SetUp();
            ASSERT_TRUE(corvanta::testing::giveFolderTo(folder(), user));
            const corvanta::testing::TempDir runtime(corvanta::testing::TempDir::OtherUsers);
            ASSERT_EQ(::chown(runtime.path().c_str(), user.uid, user.gid), 0);
            ASSERT_EQ(::chmod(runtime.path().c_str(), 0700), 0);
            openFor(kDunmere);
            checkEverything();
            const std::string sealedName = certifiedFileName(context_, false, false, kStamp);
            const Moment moment = moments(database(), folder() + "/Export/" + sealedName)[m];
            SCOPED_TRACE(moment.name);
            const std::string exportFolder = folder() + "/Export/";
            ASSERT_TRUE(corvanta::testing::killedWhereItStops([&] {
                if (asRoot) ::umask(077);
                else if (!corvanta::testing::becomeUser(user.uid, user.gid)) throw std::runtime_error("not the user");
                Seen seen;
                corvanta::testing::stopWhereSqlite([&](SqliteCall call, const std::string& path) {
                    if (path.rfind(exportFolder, 0) != 0) return moment.at(call, -1, "", path, seen);
                    std::string ending;
                    const std::string file = corvanta::testing::withoutSqliteEnding(path, &ending);
                    auto it = std::find(seen.copies.begin(), seen.copies.end(), file);
                    if (it == seen.copies.end()) it = seen.copies.insert(seen.copies.end(), file);
                    const int copy = static_cast<int>(it - seen.copies.begin());
                    if (copy == 0 && ending == "-wal") seen.workingCopyLogged = true;
                    return moment.at(call, copy, ending, path, seen);
                });
                pressExport();
                throw std::runtime_error("the export never came to the moment");
            })) << "the export ended before the moment";
            ASSERT_FALSE(this->exportFolder().empty()) << "the kill left nothing of the run";
            EXPECT_EQ(corvanta::testing::notTheUsers(folder(), user), std::vector<std::string>{})
                << "in Export: " << ::testing::PrintToString(this->exportFolder());

            const std::optional<std::string> started = corvanta::testing::textOfStepAs(user, [&]() -> std::string {
                qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime.path()));
                try {
                    closeDatabase();
                    messages->clear();
                    const StartOutcome outcome = Main();
                    return ::testing::PrintToString(messages->texts()) + (outcome == StartOutcome::Running ? "running"
                                                                           : outcome == StartOutcome::Ended ? "ended"
                                                                                                            : "failed");
                } catch (const std::exception& e) {
                    return std::string("threw: ") + e.what();
                }
            });
            EXPECT_EQ(started, "{}running") << "the user's start did not go on to the logon";
            EXPECT_EQ(this->exportFolder(), moment.sealed ? std::vector<std::string>{sealedName} : std::vector<std::string>{})
                << "the user's start left what the killed export left";
        }
    }
};

TEST_F(ExportKilled, TheUsersExportKilledAtAnyMomentLeavesOnlyTheSealedFilesAfterTheNextStart) { killedAtEachMoment(false); }

TEST_F(ExportKilled, RootsExportKilledAtAnyMomentLeavesTheUsersFilesAndOnlyTheSealedOnesAfterTheNextStart) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "exporting as root from another user's folder needs root; these tests run as uid " << ::geteuid();
    killedAtEachMoment(true);
}

// The export as the tests' other user works it (the user who runs the tests where that is not
// root): the program folder and all it holds are theirs, and they open the shared connection.
class ExportCertifiedAsTheUser : public ExportCertifiedScreen, protected corvanta::testing::WithheldFromTheUser {
public:
    ExportCertifiedAsTheUser() : ExportCertifiedScreen(corvanta::testing::TempDir::OtherUsers) {}

protected:
    void SetUp() override {
        ExportCertifiedScreen::SetUp();
        actAsTheUserIn(folder());
    }
    void TearDown() override {
        window_.reset();
        if (hasSharedConnection()) gAdoUtils().CloseConn();
        as.reset();
        ExportCertifiedScreen::TearDown();
    }

    // The ways the database is kept from the user.
    std::vector<Withheld> ways() const {
        std::vector<Withheld> w{{"the user's own, no rights", user.uid, 0, toldOfTheUsers}};
        if (as->acting()) w.push_back({"root's, 0600", 0, 0600, toldOfRoots});
        return w;
    }
    void withhold(const Withheld& how) const { WithheldFromTheUser::withhold(database(), how); }
    void giveBack() const { WithheldFromTheUser::giveBack(database()); }
    std::string box(const Withheld& how) const { return WithheldFromTheUser::box(database(), how); }
    int stamped() { return CLng(scalar("SELECT count(*) FROM LEA_FORMS_STATUS WHERE LAST_EXPORT_DATE IS NOT NULL")); }

};

// A database the user may not read is told as that, with its owner where it is another user's and
// the command that gives it back, Retry and Cancel, never as a lock: Cancel ends the export with
// nothing written or recorded; Retry once it is given back exports.
TEST_F(ExportCertifiedAsTheUser, ADatabaseTheUserMayNotReadIsToldWithTheCommandThatGivesItBack) {
    for (const Withheld& how : ways()) {
        SCOPED_TRACE(how.name);
        openFor(kDunmere);
        checkEverything();
        messages->clear();
        messages->answer(answer::Cancel);
        const ExportOutcome& cancelled = pressExport(true, [&] { withhold(how); });
        EXPECT_FALSE(cancelled.written);
        EXPECT_EQ(messages->texts(), std::vector<std::string>{box(how)});
        EXPECT_EQ(messages->last().buttons, MsgButtons::RetryCancel);
        EXPECT_TRUE(messages->statusTexts().empty());
        EXPECT_TRUE(exportFolder().empty());
        giveBack();
        EXPECT_EQ(stamped(), 0);
        EXPECT_TRUE(window_->isEnabled());

        // Retry, the database given back while the box is up: the export goes on to its file.
        messages->clear();
        messages->answer(answer::Retry);
        messages->whileShown([&](const Message& m) {
            if (m.buttons == MsgButtons::RetryCancel) giveBack();
        });
        const ExportOutcome& retried = pressExport(true, [&] { withhold(how); });
        messages->whileShown(nullptr);
        EXPECT_TRUE(retried.written) << ::testing::PrintToString(messages->texts());
        EXPECT_EQ(messages->texts(), std::vector<std::string>{box(how)});
        EXPECT_EQ(exportFolder(), std::vector<std::string>{certifiedFileName(context_, false, false, kStamp)});
        EXPECT_GT(stamped(), 0);
        // The next way from a database as it was before the export.
        for (const std::string& name : exportFolder()) std::filesystem::remove(folder() + "/Export/" + name);
        exec("UPDATE LEA_FORMS_STATUS SET LAST_EXPORT_DATE = NULL");
        exec("DELETE FROM EXPORT_FILE_INFO");
        window_.reset();
    }
}

// A database the user may not read that another program holds locked: what keeps it from the user
// is told first; once it is given back, the lock is told as such, and nothing is written.
TEST_F(ExportCertifiedAsTheUser, ALockOnADatabaseTheUserMayNotReadIsToldOnceItIsGivenBack) {
    for (const Withheld& how : ways()) {
        SCOPED_TRACE(how.name);
        openFor(kDunmere);
        checkEverything();
        messages->clear();
        messages->answer(answer::Retry);
        messages->whileShown([&](const Message& m) {
            if (m.buttons == MsgButtons::RetryCancel) giveBack();
        });
        std::unique_ptr<QProcess> holder;
        const ExportOutcome& out = pressExport(true, [&] {
            gAdoUtils().CloseConn();  // this process lets go of the file, as another one takes it
            as->asRoot([&] {
                holder = std::make_unique<QProcess>();
                holder->start("sqlite3", {QString::fromStdString(database())});
                ASSERT_TRUE(holder->waitForStarted(5000));
                holder->write("PRAGMA locking_mode = EXCLUSIVE;\nBEGIN EXCLUSIVE;\n"
                              "UPDATE CONTACTS SET PHONE = PHONE WHERE id = 3;\nSELECT 'held';\n");
                while (!holder->readAllStandardOutput().contains("held")) ASSERT_TRUE(holder->waitForReadyRead(5000));
            });
            withhold(how);
        });
        messages->whileShown(nullptr);
        ASSERT_TRUE(holder);
        EXPECT_TRUE(Utilities::IsFileInUse(database())) << "the other program still holds it";
        holder->closeWriteChannel();
        holder->kill();
        holder->waitForFinished(5000);
        gAdoUtils().OpenConn();
        EXPECT_FALSE(out.written);
        EXPECT_EQ(messages->texts(), (std::vector<std::string>{box(how), database() + " is currently open and locked by another process."}));
        EXPECT_TRUE(exportFolder().empty());
        EXPECT_EQ(stamped(), 0);
        window_.reset();
    }
}

TEST_F(ExportCertifiedScreen, NothingToExportShowsTheReportAndLeavesNoFile) {
    openFor(kDunmere);
    clickPicture(lea(), node(lea(), "002:District(s):Dunmere Unified School District"));
    clickPicture(programs(), nodeStarting(programs(), "022:District:"));
    const ExportOutcome& out = pressExport();
    EXPECT_FALSE(out.written);
    ASSERT_EQ(messages->statusTexts().size(), 1u);
    EXPECT_EQ(messages->statusTexts()[0],
              "Export Date & Time: Mar-05-2004  14:07:09\r\n\r\n"
              "Export Group: Court-Ordered Voluntary Pupil Transfer\r\n"
              "\t\tLEA: 61004\t\t-- No Records to Export.\r\n");
    EXPECT_TRUE(exportFolder().empty());
}

TEST_F(ExportCertifiedScreen, CorrectionPeriodSendsOnlyCorrectedForms) {
    exportMainWindowHooks().correctionPeriod = [] { return true; };
    openFor(kCountyOffice);
    clickPicture(lea(), nodeContaining(lea(), ":District(s):Birchfield"));
    clickPicture(lea(), nodeContaining(lea(), ":District(s):Dunmere"));
    clickPicture(programs(), node(programs(), "District"));
    const ExportOutcome& out = pressExport();
    ASSERT_TRUE(out.written);
    EXPECT_EQ(out.fileName, "CorvantaV3_17_2C_7_Mar_05_2004_14_07_09");
    const std::string report = messages->statusTexts().at(0);
    EXPECT_NE(report.find("\t\tLEA: 61002\t\t-- Number of Records Exported = 1\r\n"), std::string::npos) << report;
    EXPECT_NE(report.find("\t\tLEA: 61004\t\t-- No Corrections Reported.\r\n"), std::string::npos) << report;
    auto file = unseal(out.filePath);
    EXPECT_EQ(count(*file, "SELECT count(*) FROM LEA_FORMS_STATUS"), 1);
    EXPECT_EQ(count(*file, "SELECT count(*) FROM LEA_FORMS_STATUS WHERE SCHOOL_DISTRICT_ID = 61002"), 1);
}

// ---- exports by logon group ----

struct FileCheck {
    const char* sql;  // a count in the unsealed file
    int expected;
};

// The logged-on contact as the export records it: name, telephone (area code in brackets, " * "
// and no extension), fax (empty when blank) and e-mail.
struct Sender {
    const char *name, *phone, *fax, *email;
};

struct ExportCase {
    const char* name;
    Logon logon;
    const char* uncheck;  // part of the key of an LEA node unchecked after checking everything, or ""
    const char* fileName;
    std::vector<const char*> reportLines;
    std::vector<FileCheck> file;
    Sender sender;
    // The program database's funding models the file holds as they stand (a condition).
    const char* fundingModels;
};

const ExportCase kCases[] = {
    {"district",
     kDunmere,
     "",
     "CorvantaV3_17_2_7_61004_Mar_05_2004_14_07_09",
     {"\t\tLEA: 61004\t\t-- Number of Records Exported = 1\r\n",
      "\t\tLEA: 61004-0730003\t-- Export Failed due to Error(s) in Edit Check.\r\n",
      "\t\tLEA: 61004-0730005\t-- Number of Records Exported = 1\r\n",
      "\t\tLEA: 61004\t\t-- Not applicable for Export.\r\n",
      "Export Group: Attendance Charter School - Block Grant\r\n\t\tLEA: 61004-0730003\t-- Number of Records Exported = 3\r\n"},
     {{"SELECT count(*) FROM LEA_FORMS_STATUS", 4},
      {"SELECT count(*) FROM TOLV_FORM_NOTES", 1},
      {"SELECT count(*) FROM TOLV_FORM_NOTES WHERE FORM_NAME = 'ATT_SD' AND COUNTY_ID = 7 AND SCHOOL_DISTRICT_ID = 61004", 1},
      {"SELECT count(*) FROM LEA_FORMS_STATUS WHERE SCHOOL_DISTRICT_ID <> 61004", 0},
      {"SELECT count(*) FROM ATT_SD", 1},
      {"SELECT count(*) FROM ATT_SD WHERE SCHOOL_DISTRICT_ID = 61004 AND PERIOD_ID = 2", 1},
      {"SELECT count(*) FROM ATT_CS_RL WHERE SCHOOL_ID = 730005", 1},
      {"SELECT count(*) FROM ATT_CS_RL", 1},
      {"SELECT count(*) FROM ATT_CS_BG_U WHERE SCHOOL_ID = 730003", 3},
      {"SELECT count(*) FROM Gate", 1},
      {"SELECT count(*) FROM GATE_ALL WHERE SCHOOL_DISTRICT_ID = 61004", 2},
      {"SELECT count(*) FROM GATE_ALL", 2},
      {"SELECT count(*) FROM TolvLeaNotes", 2},
      {"SELECT count(*) FROM TolvLeaNotes WHERE PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 61004", 2},
      {"SELECT count(*) FROM COUNTYMODEL", 0},
      {"SELECT count(*) FROM ImportContactInfo", 1},
      {"SELECT count(*) FROM ImportContactInfo WHERE SCHOOL_DISTRICT_ID = 61004 AND CONTACT = 'Casey Morrow' AND "
       "PHONE = '(530)555-0121 * ' AND FAX = '' AND CERTIFIED_DATE = '2004-03-05 14:07:09'", 1},
      {"SELECT count(*) FROM EXPORT_FILE_INFO", 4},
      {"SELECT count(*) FROM sqlite_master WHERE name IN ('QEL_LEAS', 'KVR_TOLV_FORMS', 'ATT_SD_SUPP', 'CS_BA')", 0},
      {"SELECT count(*) FROM sqlite_master WHERE type = 'view'", 0}},
     {"Casey Morrow", "(530)555-0121 * ", "", "cmorrow@dunmere-usd.example"},
     "0"},
    {"county office",
     kCountyOffice,
     ":District(s):Birchfield",
     "CorvantaV3_17_2_7_Mar_05_2004_14_07_09",
     {"\t\tLEA: 61004\t\t-- Number of Records Exported = 1\r\n",
      "\t\tLEA: 61001\t\t-- Number of Records Exported = 1\r\n",
      "\t\tLEA: 61003\t\t-- No Records to Export.\r\n",
      "\t\tLEA: 61005\t\t-- Export Failed due to Error(s) in Edit Check.\r\n",
      "Export Group: Property Taxes\r\n\t\tLEA: 10074\t\t-- Number of Records Exported = 3\r\n"},
     {{"SELECT count(*) FROM ATT_SD", 2},
      {"SELECT count(*) FROM TOLV_FORM_NOTES WHERE FORM_NAME = 'ATT_SD' AND COUNTY_ID = 7 AND SCHOOL_DISTRICT_ID = 61004", 1},
      {"SELECT count(*) FROM TOLV_FORM_NOTES", 1},
      {"SELECT count(*) FROM ATT_SD WHERE SCHOOL_DISTRICT_ID IN (61001, 61004)", 2},
      {"SELECT count(*) FROM LEA_FORMS_STATUS WHERE FORM_NO = 21", 2},
      {"SELECT count(*) FROM LEA_FORMS_STATUS WHERE SCHOOL_DISTRICT_ID = 61002", 0},
      // The county office keeps its own GATE row and its county's charter GATE rows of the period.
      {"SELECT count(*) FROM Gate WHERE SCHOOL_DISTRICT_ID = 10074 AND PERIOD_ID = 2", 1},
      {"SELECT count(*) FROM Gate WHERE SCHOOL_ID = 730006 AND PERIOD_ID = 2", 1},
      {"SELECT count(*) FROM Gate WHERE PERIOD_ID = 1", 0},
      // The funding models and answers of every district of the county: counted here of the districts
      // in the directory.
      {"SELECT count(*) FROM COUNTYMODEL WHERE SCHOOL_DISTRICT_ID > 0", 2},
      {"SELECT count(*) FROM COUNTYMODEL WHERE PERIOD_ID = 2 AND COUNTY_ID = 7 AND SCHOOL_DISTRICT_ID > 0", 2},
      {"SELECT count(*) FROM TolvLeaNotes WHERE PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID > 0", 5},
      {"SELECT count(*) FROM TolvLeaNotes WHERE SCHOOL_DISTRICT_ID > 0", 5},
      {"SELECT count(*) FROM ImportContactInfo WHERE SCHOOL_DISTRICT_ID = 10074 AND CONTACT = 'Avery Holloway' "
       "AND FAX = '(530)555-0102'", 1}},
     {"Avery Holloway", "(530)555-0101 * ", "(530)555-0102", "aholloway@brannoch-coe.example"},
     "FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND COUNTY_ID = 7"},
    {"charter school",
     kArtsCharter,
     "",
     "CorvantaV3_17_2_7_61004_730003_Mar_05_2004_14_07_09",
     {"Export Group: Attendance Charter School - Block Grant\r\n\t\tLEA: 61004-0730003\t-- Number of Records Exported = 3\r\n",
      "\t\tLEA: 61004-0730003\t-- Export Failed due to Error(s) in Edit Check.\r\n"},
     {{"SELECT count(*) FROM LEA_FORMS_STATUS", 1},
      {"SELECT count(*) FROM ATT_CS_BG_U", 3},
      {"SELECT count(*) FROM TOLV_FORM_NOTES", 0},
      {"SELECT count(*) FROM sqlite_master WHERE name = 'ATT_CS_RL'", 0},
      {"SELECT count(*) FROM TolvLeaNotes", 1},
      {"SELECT count(*) FROM TolvLeaNotes WHERE SCHOOL_ID = 730003", 1},
      {"SELECT count(*) FROM COUNTYMODEL", 0},
      {"SELECT count(*) FROM ImportContactInfo WHERE SCHOOL_ID = 730003 AND CONTACT = 'Ellis Marchetti'", 1},
      {"SELECT count(*) FROM ImportContactInfo", 1}},
     {"Ellis Marchetti", "(530)555-0141 * ", "", "emarchetti@dunmere-arts.example"},
     "0"},
    {"county auditor",
     kAuditor,
     "",
     "CorvantaV3_17_2_7_Mar_05_2004_14_07_09",
     {"Export Group: Property Taxes\r\n\t\tLEA: 10074\t\t-- Number of Records Exported = 3\r\n"},
     {{"SELECT count(*) FROM LEA_FORMS_STATUS", 1},
      {"SELECT count(*) FROM LEA_FORMS_STATUS WHERE FORM_NO = 29", 1},
      {"SELECT count(*) FROM TOLV_FORM_NOTES", 0},
      {"SELECT count(*) FROM TolvLeaNotes", 1},
      {"SELECT count(*) FROM TolvLeaNotes WHERE TYPE = 'TAX'", 1},
      {"SELECT count(*) FROM ImportContactInfo", 0},
      // The auditor's file leaves its county's funding models as they are, of every year, period and
      // district (counted here of the districts in the directory).
      {"SELECT count(*) FROM COUNTYMODEL WHERE FISCAL_YEAR = 2003 AND SCHOOL_DISTRICT_ID > 0", 3},
      {"SELECT count(*) FROM sqlite_master WHERE name IN ('ATT_SD', 'Gate')", 0}},
     {"Indigo Sato", "(530)555-0181 * ", "(530)555-0182", "isato@brannoch-auditor.example"},
     "COUNTY_ID = 7"},
};

TEST_F(ExportCertifiedScreen, EachLogonGroupExportsWhatItMaySubmit) {
    // A note on Dunmere's attendance travels with it; the demo's note on its attendance supplement,
    // which no case exports, and the neighbours' notes do not.
    exec("INSERT INTO TOLV_FORM_NOTES (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FORM_NAME, "
         "FORM_NOTE) VALUES (2003, 2, 7, 61004, 0, 'ATT_SD', 'Kindergarten counted twice in March')");
    for (const ExportCase& c : kCases) {
        SCOPED_TRACE(c.name);
        openFor(c.logon);
        checkEverything();
        if (*c.uncheck) clickPicture(lea(), nodeContaining(lea(), c.uncheck));
        // Earlier exports of LEAs in another county with the same codes, and the status rows as
        // they stand: the export writes only the export dates of the pairs it exports.
        exec("INSERT INTO EXPORT_FILE_INFO VALUES ('ATT_SD', 2003, 2, -7, 61004, 0, '', 'Dunmere', 11, "
             "'2004-01-01 00:00:00', 'Nell Neighbour', '', '', '', ''), ('ATT_CS_BG_U', 2003, 2, -7, 61004, 730003, "
             "'Arts', 'Dunmere', 12, '2004-01-01 00:00:00', 'Nell Neighbour', '', '', '', ''), ('Tax', 2003, 2, -7, "
             "10074, 0, '', 'Brannoch', 13, '2004-01-01 00:00:00', 'Nell Neighbour', '', '', '', '')");
        Database& program = gAdoUtils().Conn();
        const std::string neighbourRecords = rowsText(program, "EXPORT_FILE_INFO");
        const std::string statusBefore = rowsText(program, "LEA_FORMS_STATUS");
        const ExportOutcome& out = pressExport();
        ASSERT_TRUE(out.written);
        EXPECT_EQ(out.fileName, c.fileName);
        ASSERT_TRUE(std::filesystem::exists(folder() + "/Export/" + c.fileName));
        EXPECT_EQ(exportFolder(), std::vector<std::string>{c.fileName});  // no work files left
        ASSERT_EQ(messages->statusTexts().size(), 1u);
        const std::string report = messages->statusTexts()[0];
        EXPECT_EQ(report.rfind("Export Date & Time: Mar-05-2004  14:07:09\r\n\r\nCertified Data FileName: " + folder() +
                                   "/Export/" + c.fileName + "\r\n\r\nExport Group: ",
                               0),
                  0u)
            << report;
        for (const char* line : c.reportLines) EXPECT_NE(report.find(line), std::string::npos) << line << "\n" << report;

        auto file = unseal(out.filePath);
        for (const FileCheck& check : c.file) EXPECT_EQ(count(*file, check.sql), check.expected) << check.sql;
        // The file's record of the export equals the program database's; every pair reported as
        // exported carries the run's time stamp, and no other.
        const int inFile = count(*file, "SELECT count(*) FROM LEA_FORMS_STATUS");
        EXPECT_EQ(count(*file, "SELECT count(*) FROM EXPORT_FILE_INFO WHERE CERTIFIED_DATE = ?", {Value(kStampText)}),
                  inFile);
        EXPECT_EQ(CLng(scalar("SELECT count(*) FROM EXPORT_FILE_INFO WHERE CERTIFIED_DATE = ?", {Value(kStampText)})),
                  inFile);
        int reported = 0;
        for (size_t at = 0; (at = report.find("-- Number of Records Exported = ", at)) != std::string::npos; ++at)
            ++reported;
        EXPECT_EQ(CLng(scalar("SELECT count(*) FROM LEA_FORMS_STATUS WHERE LAST_EXPORT_DATE = ?", {Value(kStampText)})),
                  reported);
        EXPECT_EQ(CLng(scalar("SELECT count(*) FROM LEA_FORMS_STATUS WHERE LAST_EXPORT_DATE IS NOT NULL")), reported);
        // Each record of the run, in the program database as in the file: the form group and LEA of
        // a status row stamped with the run's time, its certificate, the LEA's names from the
        // directory, the sender's contact texts and no import mark.
        const std::string ofRun = "CERTIFIED_DATE = '2004-03-05 14:07:09'";
        EXPECT_EQ(count(program,
                        "SELECT count(*) FROM EXPORT_FILE_INFO e WHERE " + ofRun +
                            " AND CONTACT = ? AND PHONE = ? AND FAX = ? AND EMAIL = ? AND IMPORTED = '' AND EXISTS "
                            "(SELECT 1 FROM QEL_LEAS q WHERE q.FISCAL_YEAR = e.FISCAL_YEAR AND q.COUNTY_ID = e.COUNTY_ID "
                            "AND q.SCHOOL_DISTRICT_ID = e.SCHOOL_DISTRICT_ID AND q.SCHOOL_ID = e.SCHOOL_ID AND "
                            "coalesce(q.SCHOOL_NAME, '') = e.SCHOOL_NAME AND "
                            "coalesce(q.SCHOOL_DISTRICT_NAME, '') = e.SCHOOL_DISTRICT_NAME) AND EXISTS "
                            "(SELECT 1 FROM LEA_FORMS_STATUS s JOIN KVR_TOLV_FORMS f ON f.FORM_NO = s.FORM_NO WHERE "
                            "f.FORM_NAME = e.FORM_GROUP_NAME AND s.FISCAL_YEAR = e.FISCAL_YEAR AND s.PERIOD_ID = "
                            "e.PERIOD_ID AND s.COUNTY_ID = e.COUNTY_ID AND s.SCHOOL_DISTRICT_ID = e.SCHOOL_DISTRICT_ID "
                            "AND s.SCHOOL_ID = e.SCHOOL_ID AND s.LAST_EXPORT_DATE = e.CERTIFIED_DATE AND "
                            "coalesce(s.CERTIFICATE_NUMBER, 0) = e.CERTIFICATE)",
                        {Value(c.sender.name), Value(c.sender.phone), Value(c.sender.fax), Value(c.sender.email)}),
                  reported)
            << rowsText(program, "EXPORT_FILE_INFO", ofRun);
        EXPECT_EQ(rowsText(*file, "EXPORT_FILE_INFO"), rowsText(program, "EXPORT_FILE_INFO", ofRun));
        // The file holds no row of another county (not the neighbours', whose codes are the same) and,
        // the funding models apart, none of another year or period.
        for (const std::string& table : file->tables()) {
            std::set<std::string> columns;
            for (const std::string& column : file->columns(table)) columns.insert(upperAscii(column));
            const std::string rows = "SELECT count(*) FROM " + quoteIdentifier(table) + " WHERE ";
            if (columns.count("COUNTY_ID")) EXPECT_EQ(count(*file, rows + "COUNTY_ID <> 7"), 0) << table;
            if (columns.count("FISCAL_YEAR") && columns.count("PERIOD_ID") && upperAscii(table) != "COUNTYMODEL")
                EXPECT_EQ(count(*file, rows + "NOT (FISCAL_YEAR = 2003 AND PERIOD_ID = 2)"), 0) << table;
        }
        EXPECT_EQ(rowsText(*file, "COUNTYMODEL"), rowsText(program, "COUNTYMODEL", c.fundingModels));
        file.reset();

        window_.reset();
        std::filesystem::remove(folder() + "/Export/" + c.fileName);
        EXPECT_EQ(rowsText(program, "EXPORT_FILE_INFO", "NOT (" + ofRun + ")"), neighbourRecords);
        exec("DELETE FROM EXPORT_FILE_INFO");
        exec("UPDATE LEA_FORMS_STATUS SET LAST_EXPORT_DATE = NULL");
        EXPECT_EQ(rowsText(program, "LEA_FORMS_STATUS"), statusBefore) << "nothing but the export dates written";
        clearMessages();
    }
}

// The Gate rows of a database the condition selects: "year period district school|...".
std::string gateRows(Database& db, const std::string& where = "1 = 1") {
    std::string rows;
    for (auto rs = db.query("SELECT Fiscal_Year, period_id, School_District_id, SCHOOL_ID FROM Gate WHERE " + where +
                            " ORDER BY School_District_id, SCHOOL_ID");
         !rs->eof(); rs->moveNext())
        rows += (rows.empty() ? "" : "|") + textOf(rs->value(0)) + " " + textOf(rs->value(1)) + " " +
                textOf(rs->value(2)) + " " + textOf(rs->value(3));
    return rows;
}

// The GATE rows of a district's charter schools, which the district enters under its own code, go
// into the county office's file with every charter GATE row of the county, never into the district's.
TEST_F(ExportCertifiedScreen, CharterGateRowsTravelWithTheCountyOfficeOnly) {
    exec("INSERT INTO Gate (County_id, School_District_id, SCHOOL_ID, Fiscal_Year, period_id, GateParticipation) "
         "VALUES (7, 61004, 730003, 2003, 2, 1)");
    struct Case {
        Logon logon;
        const char* uncheck;   // as in the cases by logon group: the corrected district left out
        const char* gateRows;  // the file's Gate rows, year, period, district and school
    };
    const Case cases[] = {
        {kDunmere, "", "2003 2 61004 0"},
        {kCountyOffice, ":District(s):Birchfield", "2003 2 10074 0|2003 2 61001 730006|2003 2 61004 0|2003 2 61004 730003"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logon.districtName);
        openFor(c.logon);
        checkEverything();
        if (*c.uncheck) clickPicture(lea(), nodeContaining(lea(), c.uncheck));
        const ExportOutcome& out = pressExport();
        ASSERT_TRUE(out.written);
        EXPECT_NE(messages->statusTexts().at(0).find("Export Group: Gifted and Talented Education\r\n"),
                  std::string::npos);
        auto file = unseal(out.filePath);
        EXPECT_EQ(gateRows(*file), c.gateRows);
        file.reset();
        std::filesystem::remove(out.filePath);
        window_.reset();
        exec("DELETE FROM EXPORT_FILE_INFO");
        exec("UPDATE LEA_FORMS_STATUS SET LAST_EXPORT_DATE = NULL");
        clearMessages();
    }
}

// A county office that exports every LEA and every program keeps every charter GATE row of its
// county for the period, whichever district enters it, beside the GATE rows of its status rows.
TEST_F(ExportCertifiedScreen, CountyOfficeFullExportHoldsEveryCharterGateRowOfItsCounty) {
    // No district has corrected programs: every LEA can be ticked.
    exec("UPDATE QEL_LEAS SET PY_LEA_CORRECTED = 'No' WHERE FISCAL_YEAR = 2003 AND COUNTY_ID = 7");
    exec("INSERT INTO Gate (County_id, School_District_id, SCHOOL_ID, Fiscal_Year, period_id, GateParticipation) "
         "VALUES (7, 61004, 730003, 2003, 2, 1), (7, 10074, 730001, 2003, 2, 1), (7, 61004, 730005, 2003, 1, 1)");
    const std::string charters =
        gateRows(gAdoUtils().Conn(), "County_id = 7 AND Fiscal_Year = 2003 AND period_id = 2 AND SCHOOL_ID <> 0");
    ASSERT_EQ(charters, "2003 2 10074 730001|2003 2 61001 730006|2003 2 61004 730003");
    openFor(kCountyOffice);
    checkEverything();
    for (QTreeWidget* tree : {lea(), programs()})
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            ASSERT_EQ(ExportWindow::image(*it), ExportWindow::image(node(tree, "root"))) << ExportWindow::key(*it).toStdString();
    const ExportOutcome& out = pressExport();
    ASSERT_TRUE(out.written) << ::testing::PrintToString(messages->texts());
    auto file = unseal(out.filePath);
    EXPECT_EQ(gateRows(*file, "SCHOOL_ID <> 0"), charters);
    EXPECT_EQ(gateRows(*file, "NOT (Fiscal_Year = 2003 AND period_id = 2 AND County_id = 7)"), "");
}

TEST_F(ExportCertifiedScreen, DistrictFilledCharterSupplementStandsUnderTheCountyOfficeInTheFile) {
    openFor(kAshgrove);
    const std::string supplementsBefore = rowsText(gAdoUtils().Conn(), "CS_BA");
    checkEverything();
    const ExportOutcome& out = pressExport();
    ASSERT_TRUE(out.written);
    EXPECT_NE(messages->statusTexts()[0].find("Export Group: Basic Aid Supplement Charter School\r\n"
                                              "\t\tLEA: 61001-0730011\t-- Number of Records Exported = 2\r\n"),
              std::string::npos);
    auto file = unseal(out.filePath);
    EXPECT_EQ(count(*file, "SELECT count(*) FROM LEA_FORMS_STATUS WHERE FORM_NO = 50 AND SCHOOL_DISTRICT_ID = 10074 "
                           "AND SCHOOL_ID = 730011"),
              1);
    EXPECT_EQ(count(*file, "SELECT count(*) FROM CS_BA WHERE SCHOOL_DISTRICT_ID = 10074"), 2);
    EXPECT_EQ(count(*file, "SELECT count(*) FROM CS_BA"), 2);
    EXPECT_EQ(count(*file, "SELECT count(*) FROM EXPORT_FILE_INFO WHERE FORM_GROUP_NAME = 'CS_BA' AND "
                           "SCHOOL_DISTRICT_ID = 10074"),
              1);
    // The district's existing contact row is brought up to date, not doubled.
    EXPECT_EQ(count(*file, "SELECT count(*) FROM ImportContactInfo WHERE SCHOOL_DISTRICT_ID = 61001 AND "
                           "CERTIFIED_DATE = '2004-03-05 14:07:09' AND PHONE = '(530)555-0131 * '"),
              1);
    EXPECT_EQ(count(*file, "SELECT count(*) FROM ImportContactInfo"), 1);
    // The program database keeps the supplement under the district.
    EXPECT_EQ(CLng(scalar("SELECT count(*) FROM EXPORT_FILE_INFO WHERE FORM_GROUP_NAME = 'CS_BA' AND "
                          "SCHOOL_DISTRICT_ID = 61001")),
              1);
    EXPECT_EQ(CLng(scalar("SELECT count(*) FROM CS_BA WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND COUNTY_ID = 7 AND "
                          "SCHOOL_DISTRICT_ID = 61001")),
              2);
    EXPECT_EQ(rowsText(gAdoUtils().Conn(), "CS_BA"), supplementsBefore) << "the export writes no form row";
}

// The demo database as a user finds it, other features' rows and earlier exports included: county
// 7 at P-2 still gives every message of the export.
class ExportCertifiedDemoState : public ExportCertifiedScreen {
protected:
    void SetUp() override {
        setAside_ = false;
        ExportCertifiedScreen::SetUp();
    }
    // Exports everything the logon offers, less the LEA node whose key holds `uncheck`; the report.
    std::string exportAll(const Logon& logon, const char* uncheck = "") {
        openFor(logon);
        checkEverything();
        if (*uncheck) clickPicture(lea(), nodeContaining(lea(), uncheck));
        const ExportOutcome& out = pressExport();
        std::string report = messages->statusTexts().empty() ? "" : messages->statusTexts()[0];
        if (out.written) std::filesystem::remove(out.filePath);
        window_.reset();
        clearMessages();
        return report;
    }
};

TEST_F(ExportCertifiedDemoState, CountySevenGivesEveryMessage) {
    openFor(kCountyOffice);
    checkEverything();
    EXPECT_FALSE(pressExport().written);
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"LEA(s) have corrected programs. Cannot export in this mode"});
    window_.reset();
    clearMessages();

    const std::string county = exportAll(kCountyOffice, ":District(s):Birchfield");
    for (const char* line : {"\t\tLEA: 61004\t\t-- Number of Records Exported = 1\r\n",
                             "\t\tLEA: 61003\t\t-- No Records to Export.\r\n",
                             "\t\tLEA: 61005\t\t-- Export Failed due to Error(s) in Edit Check.\r\n"})
        EXPECT_NE(county.find(line), std::string::npos) << line << "\n" << county;
    const std::string district = exportAll(kDunmere);
    for (const char* line : {"\t\tLEA: 61004-0730003\t-- Export Failed due to Error(s) in Edit Check.\r\n",
                             "\t\tLEA: 61004\t\t-- Not applicable for Export.\r\n"})
        EXPECT_NE(district.find(line), std::string::npos) << line << "\n" << district;
    EXPECT_NE(exportAll(kAshgrove).find("Export Group: Basic Aid Supplement Charter School\r\n"
                                        "\t\tLEA: 61001-0730011\t-- Number of Records Exported = 2\r\n"),
              std::string::npos);
}

// A form and LEA pair: FORM_NO, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID.
using Pair = std::tuple<int32_t, int32_t, int32_t, int32_t>;

std::set<Pair> pairsOf(Database& db, const std::string& sql, const std::vector<Value>& params = {}) {
    std::set<Pair> pairs;
    for (auto rs = db.query(sql, params); !rs->eof(); rs->moveNext())
        pairs.insert({CLng(rs->value(0)), CLng(rs->value(1)), CLng(rs->value(2)), CLng(rs->value(3))});
    return pairs;
}

// The county office exports everything of county 7: the pairs that the pruning of the file drops
// (charters without a certificate, charters whose supplement their district fills) are told as left
// out, with why; the report's exported lines, the LAST_EXPORT_DATE stamps and EXPORT_FILE_INFO, in
// the file and in the program database, name exactly the pairs whose rows the file holds.
TEST_F(ExportCertifiedDemoState, ReportStampsAndRecordNameExactlyThePairsInTheFile) {
    openFor(kCountyOffice);
    checkEverything();
    clickPicture(lea(), nodeContaining(lea(), ":District(s):Birchfield"));
    const ExportOutcome& out = pressExport();
    ASSERT_TRUE(out.written);
    ASSERT_EQ(messages->statusTexts().size(), 1u);
    const std::string report = messages->statusTexts()[0];
    for (const char* line : {"\t\tLEA: 61001-0730011\t-- Not Exported: filled by the district.\r\n",
                             "\t\tLEA: 10074-0730001\t-- Not Exported: not certified.\r\n"})
        EXPECT_NE(report.find(line), std::string::npos) << line << "\n" << report;

    auto file = unseal(out.filePath);
    const std::set<Pair> inFile =
        pairsOf(*file, "SELECT FORM_NO, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID FROM LEA_FORMS_STATUS");
    ASSERT_FALSE(inFile.empty());
    const std::string formOf = "(SELECT FORM_NO FROM KVR_TOLV_FORMS f WHERE upper(f.FORM_NAME) = upper(e.FORM_GROUP_NAME))";
    // The file's record, read through the program database's form list (the file has none).
    Database& program = gAdoUtils().Conn();
    exec("ATTACH DATABASE ? AS sealed", {Value(dir.file("unsealed.db"))});
    EXPECT_EQ(pairsOf(program, "SELECT " + formOf + ", COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID FROM sealed.EXPORT_FILE_INFO e"),
              inFile);
    exec("DETACH DATABASE sealed");
    EXPECT_EQ(pairsOf(program, "SELECT " + formOf + ", COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID FROM EXPORT_FILE_INFO e "
                              "WHERE CERTIFIED_DATE = ?", {Value(kStampText)}),
              inFile);
    EXPECT_EQ(pairsOf(program, "SELECT FORM_NO, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID FROM LEA_FORMS_STATUS "
                              "WHERE LAST_EXPORT_DATE = ?", {Value(kStampText)}),
              inFile);
    size_t reported = 0;
    for (size_t at = 0; (at = report.find("-- Number of Records Exported = ", at)) != std::string::npos; ++at) ++reported;
    EXPECT_EQ(reported, inFile.size()) << report;

    // Every row of a form table in the file belongs to an LEA of the file's status rows; the
    // county office's GATE form carries its county's charter rows beside its own.
    std::set<std::pair<int32_t, int32_t>> leas;
    for (const Pair& p : inFile) leas.insert({std::get<1>(p), std::get<2>(p)});
    for (auto t = file->query("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT IN ('LEA_FORMS_STATUS', "
                              "'EXPORT_FILE_INFO', 'TolvLeaNotes', 'ImportContactInfo', 'COUNTYMODEL', "
                              "'TOLV_FORM_NOTES')");
         !t->eof(); t->moveNext()) {
        const std::string table = textOf(t->value(0));
        const std::vector<std::string> columns = file->columns(table);
        if (std::find(columns.begin(), columns.end(), "SCHOOL_DISTRICT_ID") == columns.end()) continue;
        std::string sql = "SELECT DISTINCT COUNTY_ID, SCHOOL_DISTRICT_ID FROM \"" + table + "\"";
        if (table == "Gate") sql += " WHERE SCHOOL_ID = 0";
        for (auto rs = file->query(sql); !rs->eof(); rs->moveNext())
            EXPECT_TRUE(leas.count({CLng(rs->value(0)), CLng(rs->value(1))}))
                << table << " " << textOf(rs->value(0)) << "-" << textOf(rs->value(1));
    }
}

// When the pruning leaves none of the decided pairs, no file is written and nothing is stamped.
TEST_F(ExportCertifiedDemoState, OnlyLeftOutPairsWriteNoFile) {
    openFor(kCountyOffice);
    // The county office's charter with its uncertified block grant form alone.
    clickPicture(lea(), nodeContaining(lea(), ":Brannoch Valley Community Charter"));
    clickPicture(programs(), nodeStarting(programs(), "049:Charter:"));
    const ExportOutcome& out = pressExport();
    EXPECT_FALSE(out.written);
    ASSERT_EQ(messages->statusTexts().size(), 1u) << ::testing::PrintToString(messages->texts());
    const std::string report = messages->statusTexts()[0];
    EXPECT_NE(report.find("\t\tLEA: 10074-0730001\t-- Not Exported: not certified.\r\n"), std::string::npos) << report;
    EXPECT_EQ(report.find("Number of Records Exported"), std::string::npos) << report;
    EXPECT_EQ(report.find("Certified Data FileName"), std::string::npos) << report;
    EXPECT_TRUE(exportFolder().empty());
    EXPECT_EQ(CLng(scalar("SELECT count(*) FROM LEA_FORMS_STATUS WHERE LAST_EXPORT_DATE = ?", {Value(kStampText)})), 0);
}

TEST_F(ExportCertifiedScreen, MainWindowOpensTheExportWindow) {
    logOnAs(kDunmere.contact, 2, "2");
    open();
    installInterchangeWindows();
    bool shown = false;
    ModalWatcher watcher([&](QWidget* modal) {
        if (modal->objectName() != "frmExport") return;
        shown = modal->windowTitle() == "Export Certified" && modal->findChild<QTreeWidget*>("tvwLEA") &&
                modal->findChild<QPushButton*>("cmdStart")->text() == "&Export";
        static_cast<QDialog*>(modal)->reject();
    });
    choose("mnuNew_ExportCertified");
    EXPECT_TRUE(shown);
    mainWindowOpeners() = MainWindowOpeners{};
}

}  // namespace

}  // namespace export_certified_screen_test
