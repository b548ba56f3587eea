// The program as shipped, headless: the windows and printing services that main() installs,
// start-up through the real logon dialog with a demo user, the main window it opens, the district
// attendance screen opened from the entry-screen list, and each menu item of the main window that
// opens a window, triggered through its action.
#include <functional>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest/QTest>

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/edit_check.h"
#include "core/prior_year.h"
#include "core/settings.h"
#include "core/startup.h"
#include "dialogs/bound_combo.h"
#include "dialogs/contact_dialog.h"
#include "dialogs/logon_dialog.h"
#include "dialogs/new_record_dialog.h"
#include "dialogs/status_window.h"
#include "mainwin/main_menus.h"
#include "mainwin/main_window.h"
#include "mainwin/openers.h"
#include "mainwin/program_windows.h"
#include "mainwin/record_grid.h"
#include "mainwin/recordset_model.h"
#include "printing/program_services.h"
#include "screens/framework/screen_registry.h"
#include "support/program_folder.h"
#include "support/modal_watcher.h"

namespace program_start_test {

using namespace corvanta;

namespace {

using ModalCatcher = corvanta::testing::ModalWatcher;

QWidget* visibleTopLevel(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible()) return w;
    return nullptr;
}

class ProgramStartTest : public corvanta::testing::ProgramFolderFixture {
protected:
    void SetUp() override {
        ProgramFolderFixture::SetUp();
        // What main() installs before start-up.
        printing::installPrintingServices();
        installProgramWindows();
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
};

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

}  // namespace

}  // namespace program_start_test
