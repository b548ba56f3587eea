// The program as shipped, headless: what main() sets up before start-up (a pipe whose reader left,
// or a write past the file-size limit, fails a write instead of ending the program; the windows and printing services), start-up through the real logon dialog with a demo user, the main window it opens, the district
// attendance screen opened from the entry-screen list, and each menu item of the main window that
// opens a window, triggered through its action.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <functional>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QtTest/QTest>

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/edit_check.h"
#include "core/prior_year.h"
#include "core/settings.h"
#include "core/startup.h"
#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "dialogs/bound_combo.h"
#include "dialogs/contact_dialog.h"
#include "dialogs/logon_dialog.h"
#include "dialogs/new_record_dialog.h"
#include "dialogs/status_window.h"
#include "mainwin/main_menus.h"
#include "mainwin/main_window.h"
#include "mainwin/openers.h"
#include "mainwin/program_setup.h"
#include "mainwin/record_grid.h"
#include "mainwin/recordset_model.h"
#include "screens/framework/entry_form.h"
#include "screens/framework/screen_registry.h"
#include "support/certified_file.h"
#include "support/neighbours.h"
#include "support/program_folder.h"
#include "support/modal_watcher.h"

namespace program_start_test {

using namespace corvanta;

namespace {

using ModalCatcher = corvanta::testing::ModalWatcher;
using corvanta::testing::rowsText;

QWidget* visibleTopLevel(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible()) return w;
    return nullptr;
}

class ProgramStartTest : public corvanta::testing::ProgramFolderFixture {
protected:
    // Only what main() sets up places the windows and keeps Alt keys out of the boxes here.
    static void SetUpTestSuite() { corvanta::testing::leaveProgramSetUpToTheProgram(); }
    void SetUp() override {
        ProgramFolderFixture::SetUp();
        // As a process starts, then what main() sets up before start-up.
        brokenPipe_ = std::signal(SIGPIPE, SIG_DFL);
        fileTooLarge_ = std::signal(SIGXFSZ, SIG_DFL);
        setUpProgram();
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) w->close();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Everything installed goes again: the next test finds the hooks as they were.
        setLogonDialog(nullptr);
        setFormNoteDialog(nullptr);
        setCorrectionReasonDialog(nullptr);
        setMessageWindows(nullptr, nullptr);
        screens::clearScreenRegistry();
        setEntryScreenLauncher(nullptr);
        setMainWindowOpener(nullptr);
        setLogonReopener(nullptr);
        mainWindowOpeners() = MainWindowOpeners{};
        setStatusUserNameWriter(nullptr);
        setLeaSelpaRegionSource(nullptr);
        setPlainTextPrinter(nullptr);
        setErrorReportViewer(nullptr);
        setPrinterSetupDialog(nullptr);
        gLogOut().clear();
        if (hasSharedConnection()) gAdoUtils().CloseConn();
        setMdbFileSource(nullptr);
        std::signal(SIGPIPE, brokenPipe_);
        std::signal(SIGXFSZ, fileTooLarge_);
        ProgramFolderFixture::TearDown();
    }

    // Starts the program and logs the demo district user of Ashgrove Elementary on through the
    // logon dialog; answers the main window.
    MainWindow* startAndLogOn() {
        bool loggedOn = false;
        ModalCatcher logon([&](QWidget* modal) {
            auto* dialog = qobject_cast<LogonWindow*>(modal);
            if (!dialog) return;
            auto* user = dialog->findChild<BoundCombo*>("dcmUser");
            EXPECT_NE(user, nullptr);
            if (!user) return;
            user->lineEdit()->clear();
            QTest::keyClicks(user->lineEdit(), "Dana Whitcombe");
            QTest::mouseClick(dialog->findChild<QPushButton*>("cmdLogon"), Qt::LeftButton);
            loggedOn = true;
        });
        const bool runs = Main() == StartOutcome::Running;
        EXPECT_TRUE(loggedOn);
        EXPECT_TRUE(runs);
        return mainWindow();
    }

    int formRow(MainWindow& w, const std::string& formName) {
        const RecordsetModel& rows = w.dgForms->rows();
        const int c = rows.columnOf("FORM_NAME");
        for (int r = 0; r < rows.rowCount(); ++r)
            if (rows.cellText(r, c).toUpper().toStdString() == formName) return r;
        ADD_FAILURE() << formName << " is not listed";
        return -1;
    }

    void (*brokenPipe_)(int) = SIG_DFL;
    void (*fileTooLarge_)(int) = SIG_DFL;
};

// A PDF or an export written into a pipe whose reader has left: the write fails, and is told as any
// failed write, instead of ending the program. Here a write of the started program (a child of it,
// which ends on the signal as the program would) into such a pipe.
TEST_F(ProgramStartTest, AWriteIntoAPipeWhoseReaderLeftFailsInsteadOfEndingTheProgram) {
    ASSERT_NE(startAndLogOn(), nullptr);
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ::close(ends[0]);  // the reader leaves
    const pid_t child = ::fork();
    if (child == 0) ::_exit(::write(ends[1], "%PDF-", 5) < 0 && errno == EPIPE ? 0 : 1);
    ::close(ends[1]);
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_FALSE(WIFSIGNALED(status)) << "the program ended on signal " << WTERMSIG(status);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the write did not fail with a broken pipe";
}

// A write past the file-size limit (ulimit -f) fails with "File too large", which the copies tell as
// they tell a full disk, instead of ending the program. Here a write of the started program (a child
// of it, which ends on the signal as the program would) past such a limit.
TEST_F(ProgramStartTest, AWritePastTheFileSizeLimitFailsInsteadOfEndingTheProgram) {
    ASSERT_NE(startAndLogOn(), nullptr);
    const std::string path = folder() + "/Export/past-the-limit.pdf";
    const pid_t child = ::fork();
    if (child == 0) {
        struct rlimit limit {};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 4096;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const std::string page(8192, 'x');
        ::_exit(fd >= 0 && ::write(fd, page.data(), 4096) == 4096 && ::write(fd, page.data(), 4096) < 0 && errno == EFBIG ? 0 : 1);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_FALSE(WIFSIGNALED(status)) << "the program ended on signal " << WTERMSIG(status);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the write did not fail with \"File too large\"";
}

// What main() sets up places the windows on the screen: a window whose code put it partly off the
// laptop screen comes wholly onto it as it shows.
TEST_F(ProgramStartTest, AWindowStandingPartlyOffTheScreenIsMovedOntoIt) {
    QWidget window;
    window.setWindowTitle("Partly off");
    window.setGeometry(1200, 600, 400, 300);
    window.show();
    QTest::qWait(0);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(screen.contains(window.frameGeometry()))
        << window.frameGeometry().x() << "," << window.frameGeometry().y() << " on " << screen.width() << "x"
        << screen.height();
    EXPECT_EQ(window.size(), QSize(400, 300));
}

// What main() sets up keeps a key pressed with Alt out of a text box: Alt+S, the access key of a
// disabled button, types nothing; AltGr's characters go in.
TEST_F(ProgramStartTest, AKeyPressedWithAltTypesNothingIntoATextBox) {
    QWidget window;
    auto* note = new QLineEdit(&window);
    auto* save = new QPushButton("&Save", &window);
    save->setEnabled(false);
    window.show();
    note->setFocus();
    QTest::keyClicks(note, "after audit.");
    QTest::keyClick(note, Qt::Key_S, Qt::AltModifier);
    QTest::keyClick(note, Qt::Key_At, Qt::NoModifier);  // AltGr+Q on a German layout, as X11 gives it
    EXPECT_EQ(note->text().toStdString(), "after audit.@");
}

TEST_F(ProgramStartTest, StartsThroughTheLogonToTheMainWindowAndTheDistrictScreen) {
    MainWindow* w = startAndLogOn();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->objectName(), "frmMain");
    EXPECT_EQ(visibleTopLevel("frmLogon"), nullptr);  // the logon has gone
    EXPECT_EQ(app().gGlobalParam.Username, "Dana Whitcombe");
    EXPECT_EQ(app().gGlobalParam.DistrictID, 61001);
    // The program's own windows and printing services are in place, not stand-ins.
    EXPECT_TRUE(mainWindowOpeners().about);
    EXPECT_TRUE(mainWindowOpeners().userInformation);
    ErrorReportViewer viewer = setErrorReportViewer(nullptr);
    EXPECT_TRUE(viewer);
    setErrorReportViewer(viewer);

    // The district picked in the LEA list, its attendance screen from the entry-screen list.
    const RecordsetModel& leas = w->dgLEA->rows();
    int leaRow = -1;
    for (int r = 0; r < leas.rowCount(); ++r)
        if (leas.cellText(r, leas.columnOf("DISTRICT_ID")) == "61001") leaRow = r;
    ASSERT_GE(leaRow, 0);
    w->dgLEA->clickCell(leaRow, -1);
    std::string shown, caption;
    ModalCatcher screen([&](QWidget* modal) {
        shown = modal->objectName().toStdString();
        caption = modal->windowTitle().toStdString();
        modal->close();
    });
    w->dgForms->clickCell(formRow(*w, "ATT_SD"), -1);
    QApplication::processEvents();
    EXPECT_EQ(shown, "frmATT_SD");
    EXPECT_NE(caption.find("Ashgrove Elementary"), std::string::npos) << caption;
    EXPECT_TRUE(w->isEnabled());
    for (const Message& m : messages->log()) EXPECT_NE(m.title, "Exception") << m.text;
}

// Each menu item of the main window that opens a window, triggered as the user chooses it: the
// window that comes up is the item's own, so a swapped entry in the command table shows here.
TEST_F(ProgramStartTest, EachMenuItemOpensItsOwnWindow) {
    struct Case {
        const char* item;
        const char* window;
        const char* mode;  // the contact dialog's mode, where the window is that dialog
    };
    const Case cases[] = {
        {"mnuHelp_About", "frmAbout", ""},
        {"mnuTools_UserInfo", "frmNewUser", "Edit"},
        {"mnuTools_ContactInfo", "frmNewUser", "ImportContact"},
    };
    MainWindow* w = startAndLogOn();
    ASSERT_NE(w, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        QAction* action = w->menus().item(c.item);
        ASSERT_NE(action, nullptr);
        std::string shown, mode;
        ModalCatcher catcher([&](QWidget* modal) {
            shown = modal->objectName().toStdString();
            mode = app().gContactEditMode;
            modal->close();
        });
        action->trigger();
        QApplication::processEvents();
        EXPECT_EQ(catcher.seen, 1);
        EXPECT_EQ(shown, c.window);
        if (*c.mode) EXPECT_EQ(mode, c.mode);
    }
    // Logout closes the main window and brings the logon back.
    w->menus().item("mnuNew_Logout")->trigger();
    QApplication::processEvents();
    EXPECT_NE(visibleTopLevel("frmLogon"), nullptr);
    EXPECT_EQ(visibleTopLevel("frmMain"), nullptr);
    for (const Message& m : messages->log()) EXPECT_NE(m.title, "Exception") << m.text;
}

// A save, a Check/Save and a certified import, then Logout or File > Exit: no log or shared-memory
// file is left beside the database, and a copy of the database file alone holds every change.
TEST_F(ProgramStartTest, LogoutAndExitLeaveEveryChangeInTheDatabaseFileAlone) {
    for (const char* ending : {"mnuNew_Logout", "mnuNew_Exit"}) {
        SCOPED_TRACE(ending);
        TearDown();
        SetUp();
        // The district's copy in another county, and its status rows, which nothing here may touch.
        const std::string neighbour = "COUNTY_ID < 0 AND SCHOOL_DISTRICT_ID = 61001";
        std::string neighbourRows;
        {
            auto demo = Database::open(database(), OpenMode::ReadOnly);
            neighbourRows = rowsText(*demo, "ATT_SD", neighbour) + rowsText(*demo, "LEA_FORMS_STATUS", neighbour);
            ASSERT_FALSE(neighbourRows.empty());
        }
        writeSetting("Period", "2");
        MainWindow* w = startAndLogOn();
        ASSERT_NE(w, nullptr);
        setErrorReportViewer([](const GlobalParam&, Recordset&) {});

        // The certified file of the district's own attendance, kindergarten ADA 777.25 in it.
        const std::string file = folder() + "/Import/CorvantaV1_00_2_7_Mar_05_2004_10_00_00";
        corvanta::testing::makeCertifiedFile(
            file, database(), {"ATT_SD"},
            "INSERT INTO EXPORT_FILE_INFO (FORM_GROUP_NAME, FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
            "SCHOOL_ID) VALUES ('ATT_SD', 2003, 2, 7, 61001, 0);"
            "INSERT INTO LEA_FORMS_STATUS SELECT * FROM prog.LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND "
            "PERIOD_ID = 2 AND COUNTY_ID = 7 AND SCHOOL_DISTRICT_ID = 61001 AND SCHOOL_ID = 0 AND FORM_NO = 21;"
            "INSERT INTO ATT_SD SELECT * FROM prog.ATT_SD WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND "
            "COUNTY_ID = 7 AND SCHOOL_DISTRICT_ID = 61001 AND SCHOOL_ID = 0;"
            "UPDATE ATT_SD SET ELEM_REGSCHL_KINDER = 777.25;");
        bool imported = false;
        {
            ModalCatcher importWindow([&](QWidget* modal) {
                if (modal->objectName() != "frmImport") return;
                messages->answer(answer::Yes);
                messages->file(file);
                QTest::mouseClick(modal->findChild<QPushButton*>("cmdfile"), Qt::LeftButton);
                imported = true;
                modal->close();
            });
            w->menus().item("mnuNew_ImportCertified")->trigger();
            QApplication::processEvents();
        }
        EXPECT_TRUE(imported);

        // The district's attendance: grades 1 to 3 typed and saved, then grades 4 to 6 and Check/Save.
        const RecordsetModel& leas = w->dgLEA->rows();
        for (int r = 0; r < leas.rowCount(); ++r)
            if (leas.cellText(r, leas.columnOf("DISTRICT_ID")) == "61001") w->dgLEA->clickCell(r, -1);
        bool saved = false;
        {
            ModalCatcher screen([&](QWidget* modal) {
                auto* form = qobject_cast<screens::EntryScreenForm*>(modal);
                if (!form) return;
                auto type = [&](const char* field, const char* text) {
                    auto* box = form->findChild<QLineEdit*>(field);
                    ASSERT_NE(box, nullptr) << field;
                    box->setFocus();
                    box->selectAll();
                    QTest::keyClicks(box, text);
                };
                type("txtELEM_REGSCHL_GRADE1TO3", "321.5");
                QTest::mouseClick(form->button("cmdRecalculate"), Qt::LeftButton);
                type("txtELEM_REGSCHL_GRADE4TO6", "654.75");
                QTest::mouseClick(form->button("cmdEditCheck"), Qt::LeftButton);
                saved = !form->IsDirty();
                form->cmdClose_Click();
            });
            w->dgForms->clickCell(formRow(*w, "ATT_SD"), -1);
            QApplication::processEvents();
        }
        EXPECT_TRUE(saved);

        w->menus().item(ending)->trigger();
        QApplication::processEvents();
        for (const char* side : {"-wal", "-shm", "-journal"})
            EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(database() + side))) << side;

        // The file alone, copied where no log can follow it.
        const std::string copy = folder() + "/Export/copy.db";
        ASSERT_TRUE(QFile::copy(QString::fromStdString(database()), QString::fromStdString(copy)));
        auto db = Database::open(copy, OpenMode::ReadOnly);
        auto row = db->query("SELECT ELEM_REGSCHL_KINDER, ELEM_REGSCHL_GRADE1TO3, ELEM_REGSCHL_GRADE4TO6 FROM ATT_SD "
                             "WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND COUNTY_ID = 7 AND SCHOOL_DISTRICT_ID = 61001 "
                             "AND SCHOOL_ID = 0");
        ASSERT_FALSE(row->eof());
        EXPECT_DOUBLE_EQ(CDbl(row->value(0)), 777.25);
        EXPECT_DOUBLE_EQ(CDbl(row->value(1)), 321.5);
        EXPECT_DOUBLE_EQ(CDbl(row->value(2)), 654.75);
        auto status = db->query("SELECT LAST_EDIT_CHECK_DATE, LAST_IMPORT_DATE, LAST_MODIFIED_DATE FROM "
                                "LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND COUNTY_ID = 7 AND "
                                "SCHOOL_DISTRICT_ID = 61001 AND SCHOOL_ID = 0 AND FORM_NO = 21");
        ASSERT_FALSE(status->eof());
        EXPECT_FALSE(status->value(1).isNull());
        EXPECT_GE(CDate(status->value(0)).serial, CDate(status->value(2)).serial) << "the check follows the last save";
        EXPECT_EQ(rowsText(*db, "ATT_SD", neighbour) + rowsText(*db, "LEA_FORMS_STATUS", neighbour), neighbourRows);
        db.reset();
        for (const Message& m : messages->log()) EXPECT_NE(m.title, "Exception") << m.text;
    }
}

// A program that ended without closing the database (a crash, a power cut) left its last change in
// the log beside the file: the next start takes it in without a word, and its exit folds it in.
TEST_F(ProgramStartTest, AStartAfterACrashTakesInTheLogLeftBesideTheDatabase) {
    const QString db = QString::fromStdString(database()), image = QString::fromStdString(folder() + "/Export/crash.db");
    {
        auto writer = Database::open(database());
        ASSERT_TRUE(writer->useWriteAheadLog());
        writer->execute("UPDATE ATT_SD SET ELEM_REGSCHL_KINDER = 4321.5 WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND "
                        "COUNTY_ID = 7 AND SCHOOL_DISTRICT_ID = 61001 AND SCHOOL_ID = 0");
        // The files as the crash left them: the change in the log only.
        ASSERT_TRUE(QFile::copy(db, image));
        ASSERT_TRUE(QFile::copy(db + "-wal", image + "-wal"));
    }
    ASSERT_TRUE(QFile::remove(db));
    ASSERT_TRUE(QFile::copy(image, db));
    ASSERT_TRUE(QFile::copy(image + "-wal", db + "-wal"));
    ASSERT_GT(QFileInfo(db + "-wal").size(), 0);

    writeSetting("Period", "2");
    MainWindow* w = startAndLogOn();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(messages->log().empty());
    w->menus().item("mnuNew_Exit")->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(QFileInfo::exists(db + "-wal"));
    EXPECT_FALSE(QFileInfo::exists(db + "-shm"));
    EXPECT_DOUBLE_EQ(CDbl(Database::open(database(), OpenMode::ReadOnly)
                              ->scalar("SELECT ELEM_REGSCHL_KINDER FROM ATT_SD WHERE FISCAL_YEAR = 2003 AND "
                                       "PERIOD_ID = 2 AND COUNTY_ID = 7 AND SCHOOL_DISTRICT_ID = 61001 AND "
                                       "SCHOOL_ID = 0")),
                     4321.5);
}

}  // namespace

}  // namespace program_start_test
