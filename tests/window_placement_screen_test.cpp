// Every window the program opens stands wholly on the laptop screen, frame included, wherever the
// main window stands: the main window, every window its commands open and every entry screen of
// its lists, for a district, a charter school and a county office. The help window stays usable
// beside the window that asked for it, modal or not, keeps a good place, and comes back on the
// screen from wherever it stood.
#include <algorithm>
#include <set>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPushButton>
#include <QFile>
#include <QScreen>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextBrowser>
#include <QtTest/QTest>

#include "core/error_handler.h"
#include "core/help_launcher.h"
#include "core/window_placement.h"
#include "dialogs/form_note_dialog.h"
#include "dialogs/questions_dialog.h"
#include "mainwin/program_windows.h"
#include "mainwin/record_grid.h"
#include "mainwin/recordset_model.h"
#include "screens/framework/screen_registry.h"
#include "support/main_window_fixture.h"
#include "support/modal_watcher.h"
#include "support/window_system.h"

namespace window_placement_screen_test {

using namespace corvanta;
using namespace corvanta::testing;

namespace {

std::string nameOf(const QWidget* w) {
    return w->objectName().toStdString() + " \"" + w->windowTitle().toStdString() + "\"";
}

const QRect kLaptop(0, 0, 1366, 768);

class WindowPlacementTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        installProgramWindows();
        const QDir help(QStringLiteral(CORVANTA_SOURCE_DIR "/help"));
        for (const QString& name : help.entryList(QDir::Files))
            QFile::copy(help.filePath(name), QString::fromStdString(folder() + "/Help/") + name);
    }
    void TearDown() override {
        helpWindow().close();
        settle();
        screens::clearScreenRegistry();
        MainWindowFixture::TearDown();
    }

    // The window's frame is on the available screen, and so is its least size.
    void check(const QWidget& window, const std::string& where) {
        const QRect area = window.screen()->availableGeometry();
        const QRect frame = window.frameGeometry();
        if (!area.contains(frame)) outside.insert(where + ": " + nameOf(&window) + " at " + text(frame));
        const QSize least = window.minimumSize().grownBy(windowFrameMargins(window));
        if (least.width() > area.width() || least.height() > area.height())
            tooLarge.insert(where + ": " + nameOf(&window) + " at least " + std::to_string(least.width()) + "x" +
                            std::to_string(least.height()));
    }

    // Closes a modal window the way its close box does, and for good if it stays.
    static void closeWindow(QWidget* modal) {
        modal->close();
        if (modal->isVisible())
            if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->done(QDialog::Rejected);
    }

    // Launches the form of the entry list; `inside` runs while its screen is open, then it closes.
    void launchForm(const std::string& formName, const std::function<void(QWidget&)>& inside) {
        const RecordsetModel& rows = w().dgForms->rows();
        const int column = rows.columnOf("FORM_NAME");
        int row = -1;
        for (int r = 0; r < rows.rowCount(); ++r)
            if (rows.cellText(r, column).toUpper().toStdString() == formName) row = r;
        ASSERT_GE(row, 0) << formName << " is not listed";
        bool seen = false;
        ModalWatcher watcher([&](QWidget* modal) {
            if (seen) return;
            seen = true;
            inside(*modal);
            messages->answer(answer::No);
            closeWindow(modal);
        });
        w().dgForms->clickCell(row, -1);
        settle();
        EXPECT_TRUE(seen) << formName << " opened no screen";
    }
    // Runs `open` with every modal window that shows checked and closed.
    void openChecked(const std::string& where, const std::function<void()>& open) {
        ModalWatcher watcher([&](QWidget* modal) {
            check(*modal, where);
            closeWindow(modal);
        });
        open();
        settle();
    }

    // Launches each row of the entry list for the current LEA.
    void launchEveryForm(const std::string& where) {
        const RecordsetModel& rows = w().dgForms->rows();
        const int column = rows.columnOf("FORM_NAME");
        for (int r = 0; r < rows.rowCount(); ++r) {
            const std::string form = rows.cellText(r, column).toStdString();
            openChecked(where + " " + form, [&] { w().dgForms->clickCell(r, -1); });
            clearMessages();
        }
    }

    std::set<std::string> outside, tooLarge;
};

const char* const kCommands[] = {
    "mnuNew_ExportCertified", "mnuNew_ImportCertified", "mnuNew_ImportASCII", "mnuUploadCertifiedData",
    "mnuNew_PrinterSetup",    "mnuTools_UserInfo",      "mnuTools_ContactInfo", "mnuHelp_About",
    "mnuSchoolFundingModel",  "mnuSelpaParams",         "mnuBatchProcess",      "mnuReconciliation",
};
const char* const kLists[] = {
    "mnuLEA_COE_Attendance", "mnuLEA_COE_Revenue", "mnuLEA_SD_Attendance", "mnuLEA_SD_Revenue",
    "mnuLEA_Charter_Attendance", "mnuTAX_SD",
};

TEST_F(WindowPlacementTest, EveryWindowOfEachLogonStandsOnTheScreen) {
    ASSERT_EQ(QApplication::primaryScreen()->availableGeometry(), kLaptop);
    for (const auto& [contact, who] : {std::pair{2, "district"}, {5, "charter"}, {1, "county office"}}) {
        logOnAs(contact);
        open();
        check(w(), who);
        // The main window where a user may have put it: the windows it opens stay on the screen.
        for (const QPoint at : {QPoint(0, 0), QPoint(500, 120)}) {
            w().move(at);
            QApplication::setActiveWindow(&w());
            const std::string where = std::string(who) + " (main window at " + std::to_string(at.x()) + ")";
            for (const char* command : kCommands)
                if (shown(command) && enabled(command))
                    openChecked(where + " " + command, [&] { menu(command)->trigger(); });
            clearMessages();
        }
        for (const char* list : kLists) {
            if (!shown(list) || !enabled(list)) continue;
            choose(list);
            if (leaKeys().empty()) continue;
            pickLea(leaKeys().front());
            launchEveryForm(std::string(who) + " " + list);
        }
        // Every entry screen, as the list opens it, for the logon's current LEA.
        for (const std::string& form : screens::registeredScreens())
            openChecked(std::string(who) + " screen " + form, [&] {
                GlobalParam context;
                app().gGlobalParam.CopyTo(context);
                const Value formNo = scalar("select FORM_NO from KVR_TOLV_FORMS where FORM_NAME = ?", {Value(form)});
                context.formname = form;
                context.FormNo = formNo.isEmpty() || formNo.isNull() ? 0 : static_cast<int32_t>(formNo.longValue());
                context.FormDisplayName = form;
                std::unique_ptr<screens::ScreenWindow> screen;
                ignoreErrors([&] { screen = screens::createScreen(form, context, &w()); });
                if (!screen) return;
                screen->setModal(true);
                screen->exec();
            });
        clearMessages();
        clearMessages();
        delete window.data();
        settle();
    }
    const auto listed = [](const std::set<std::string>& lines) {
        std::string all;
        for (const std::string& m : lines) all += "\n  " + m;
        return all;
    };
    EXPECT_TRUE(outside.empty()) << listed(outside);
    EXPECT_TRUE(tooLarge.empty()) << listed(tooLarge);
}

// A dialog shown again after the user left it partly off the screen comes back wholly on it, moved
// in the least way.
TEST_F(WindowPlacementTest, DialogShownAgainAfterItWasLeftPartlyOffTheScreenIsMovedIn) {
    logOnAs(2);
    open();
    w().move(0, 0);
    QApplication::setActiveWindow(&w());
    QDialog dialog(&w());
    dialog.resize(400, 300);
    dialog.show();
    settle();
    ASSERT_TRUE(kLaptop.contains(dialog.frameGeometry())) << text(dialog.frameGeometry());
    dialog.hide();
    dialog.move(kLaptop.right() - 200, kLaptop.bottom() - 150);
    dialog.show();
    settle();
    EXPECT_TRUE(kLaptop.contains(dialog.frameGeometry())) << text(dialog.frameGeometry());
    EXPECT_EQ(dialog.frameGeometry().bottomRight(), kLaptop.bottomRight()) << text(dialog.frameGeometry());
}

// A window manager that frames a window after it shows (Openbox) reports for a moment another
// place than the one the window gets: the screen's corner, before the frame is moved to the place
// asked for. A box that opens over its dialog stays asked for there, and is never asked to stand
// at the corner; a window whose frame, once known, stands out of the screen at the place asked
// for is moved in.
TEST_F(WindowPlacementTest, AWindowFramedAfterItShowsKeepsThePlaceAskedFor) {
    logOnAs(2);
    open();
    const QMargins openbox(1, 20, 1, 5);
    std::set<const QWindow*> framed;
    setFrameMarginsSource([&](const QWindow& window) { return framed.count(&window) ? openbox : QMargins(); });
    struct Case {
        const char* what;
        QPoint asked;  // the box's client place, or none: it opens over its dialog
        QPoint expected;  // where it is asked to stand once framed, or none: where it was asked for
        bool othersFramed;  // the frame is known from the windows framed before it
    };
    const Case cases[] = {
        {"a box over its dialog", {}, {}, true},
        {"a window asked for at the screen's top, the frame not yet known", QPoint(300, 0), QPoint(300, 20), false},
    };
    QDialog dialog(&w());
    dialog.setWindowTitle("New User");
    dialog.resize(435, 288);
    dialog.move(465, 240);
    dialog.show();
    settle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.othersFramed) framed.insert(dialog.windowHandle());
        else framed.clear();
        QDialog box(&dialog);
        box.setWindowTitle("Corvanta");
        box.resize(442, 84);
        if (!c.asked.isNull()) box.move(c.asked);
        box.show();
        const QRect asked = box.geometry();
        if (c.asked.isNull()) {
            EXPECT_LE((asked.center() - dialog.geometry().center()).manhattanLength(), 20) << text(asked) << " over "
                                                                                          << text(dialog.geometry());
        }
        // The window manager frames it: first the corner, then the place it gives it.
        GeometryRequests requests(box);
        framed.insert(box.windowHandle());
        reportWindowPlace(*box.windowHandle(), QRect(QPoint(0, 0), asked.size()));
        if (c.expected.isNull()) {
            EXPECT_EQ(requests.seen, "") << "asked for another place";
            reportWindowPlace(*box.windowHandle(), asked);
            settle();
            EXPECT_EQ(box.geometry(), asked) << text(box.geometry());
        } else {
            settle();
            EXPECT_EQ(box.geometry().topLeft(), c.expected) << text(box.geometry());
        }
        framed.erase(box.windowHandle());
    }
    setFrameMarginsSource(nullptr);
}

// A window its code made as wide as its screen before the window manager framed it, then framed
// where it asked to stand (the window system reports no other place then, only that it shows), is
// made smaller by its frame: the frame stays on the screen.
TEST_F(WindowPlacementTest, AWindowAsWideAsItsScreenIsMadeSmallerByTheFrameAddedAfterItShows) {
    // The offscreen platform's own frame, told only once the window shows, as a window manager does.
    const QMargins frame(2, 2, 2, 2);
    bool framed = false;
    setFrameMarginsSource([&](const QWindow&) { return framed ? frame : QMargins(); });
    QDialog dialog;
    dialog.resize(400, 300);
    dialog.show();
    settle();
    setWindowFrame(dialog, QRect(0, 200, kLaptop.width(), 300));
    ASSERT_EQ(dialog.geometry(), QRect(0, 200, 1366, 300)) << text(dialog.geometry());
    framed = true;
    reportWindowExposed(*dialog.windowHandle());
    settle();
    EXPECT_EQ(windowFrame(dialog), QRect(0, 198, 1366, 304)) << text(windowFrame(dialog));
    EXPECT_EQ(dialog.geometry(), QRect(2, 200, 1362, 300)) << text(dialog.geometry());
    setFrameMarginsSource(nullptr);
}

// The window manager tells a window's frame anew while it is open: its size and place are worked
// out again each time, not once. A frame told at last and then told larger keeps the window that
// its code made as wide as its screen within the screen both times; a window manager that applies,
// before the program's latest request, a size the program asked for before (Openbox on a busy
// machine: the size the window showed at) is asked once more for the latest. Once the window
// system has told the latest size, a size the window manager gives the window (an earlier one
// too, at the user's or another client's asking) stands, and so does a maximize, made before the
// frame was told too, whatever frame the window manager then tells.
TEST_F(WindowPlacementTest, AWindowIsPlacedAgainEachTimeTheWindowSystemTellsItsFrameAnew) {
    // Frames no narrower than the offscreen platform's own (2 px), which keeps a client area at
    // least that far from the screen's edge.
    QMargins told;
    setFrameMarginsSource([&](const QWindow&) { return told; });
    {
        SCOPED_TRACE("a frame told, then told larger");
        QDialog dialog;
        dialog.resize(400, 300);
        dialog.show();
        settle();
        setWindowFrame(dialog, QRect(0, 200, kLaptop.width(), 300));
        ASSERT_EQ(dialog.geometry(), QRect(0, 200, 1366, 300)) << text(dialog.geometry());
        struct Step {
            QMargins frame;
            QRect client;  // where the window is asked to stand once it is told
        };
        const Step steps[] = {{QMargins(2, 20, 2, 5), QRect(2, 200, 1362, 300)},
                              {QMargins(4, 24, 4, 8), QRect(4, 200, 1358, 300)}};
        for (const Step& step : steps) {
            told = step.frame;
            reportWindowExposed(*dialog.windowHandle());
            settle();
            EXPECT_EQ(dialog.geometry(), step.client) << text(dialog.geometry());
            EXPECT_TRUE(kLaptop.contains(windowFrame(dialog))) << text(windowFrame(dialog));
        }
    }
    {
        SCOPED_TRACE("an earlier size applied before the latest");
        told = QMargins(2, 20, 2, 5);
        QDialog dialog;
        dialog.resize(400, 300);
        dialog.show();
        settle();
        const QRect opened = dialog.geometry();
        const QRect widened(2, 220, 1362, 300);
        // The window manager puts it at the size it showed at before it applies the widening, and
        // reports that before the widened size: asked again for the latest.
        queueWindowPlace(*dialog.windowHandle(), QRect(widened.topLeft(), opened.size()));
        setWindowFrame(dialog, QRect(0, 200, kLaptop.width(), 325));
        ASSERT_EQ(dialog.geometry(), widened) << text(dialog.geometry());
        settle();
        EXPECT_EQ(dialog.geometry(), widened) << text(dialog.geometry());
        // The latest is applied now: the size it showed at, given again, is the window manager's.
        reportWindowPlace(*dialog.windowHandle(), QRect(widened.topLeft(), opened.size()));
        settle();
        EXPECT_EQ(dialog.geometry(), QRect(widened.topLeft(), opened.size())) << text(dialog.geometry());
    }
    // Maximized once its frame was known, or before it was (a window manager's rule that maximizes
    // the window as it maps it).
    for (const QMargins before : {QMargins(2, 20, 2, 5), QMargins()}) {
        SCOPED_TRACE(before.isNull() ? "a window maximized before its frame was told, then told its frame"
                                     : "a maximized window told a frame anew");
        told = before;
        QDialog dialog;
        dialog.resize(400, 300);
        dialog.show();
        settle();
        dialog.resize(700, 300);
        settle();
        dialog.setWindowState(Qt::WindowMaximized);
        settle();
        const QRect maximized = dialog.geometry();
        ASSERT_TRUE(dialog.isMaximized());
        GeometryRequests requests(dialog);
        told = QMargins(0, 20, 0, 0);  // no border along a maximized window's sides
        reportWindowExposed(*dialog.windowHandle());
        settle();
        EXPECT_EQ(requests.seen, "") << "the program asked for the window on its own";
        EXPECT_TRUE(dialog.isMaximized());
        EXPECT_EQ(dialog.geometry(), maximized) << text(dialog.geometry());
    }
    setFrameMarginsSource(nullptr);
}

// The form notes, the certification questionnaire, every entry screen of the host they share and
// the reconciliation window open centred on the screen, wherever the main window stands; the other
// windows open centred on the window they open for: Printer Setup from an entry screen over that
// screen, as a box opens, not over the main window.
TEST_F(WindowPlacementTest, WindowsThatOpenCentredOnTheScreen) {
    logOnAs(2);
    open();
    w().move(0, 0);
    pickLea(leaKeys().front());
    clearMessages();
    QApplication::setActiveWindow(&w());
    const QPoint onScreen = kLaptop.center(), onOwner = w().frameGeometry().center();
    ASSERT_GT((onScreen - onOwner).manhattanLength(), 100);
    const auto expectCentred = [](const QWidget& window, const QPoint& centre, const std::string& what) {
        const QRect frame = window.frameGeometry();
        EXPECT_LE((frame.center() - centre).manhattanLength(), 2) << what << " at " << text(frame);
        EXPECT_TRUE(kLaptop.contains(frame)) << what << " at " << text(frame);
    };
    // Runs `open`; the first modal window that shows is looked at, then closed by `close`.
    const auto firstModal = [&](const std::function<void()>& open, const std::function<void(QWidget&)>& inside,
                                const std::function<void(QWidget&)>& close) {
        int seen = 0;
        ModalWatcher watcher([&](QWidget* modal) {
            if (seen++) return;
            inside(*modal);
            close(*modal);
        });
        open();
        settle();
        EXPECT_EQ(seen, 1);
        clearMessages();
    };
    const auto closeBox = [](QWidget& modal) { closeWindow(&modal); };

    firstModal([] {
        GlobalParam context;
        app().gGlobalParam.CopyTo(context);
        context.formname = "ATT_SD";
        showFormNoteDialog(context);
    }, [&](QWidget& note) { expectCentred(note, onScreen, "form notes"); }, closeBox);
    firstModal([&] {
        QuestionsWindow questions(&w());
        questions.setCtyId(Value(int32_t{7}));
        questions.setDistid(Value("61004"));
        questions.setPeriodId(Value(int32_t{2}));
        questions.setYearId(Value(int32_t{2003}));
        questions.setSchId(Value(int32_t{0}));
        questions.setSchDistName(Value("Dunmere Unified"));
        questions.setSchName(Value(""));
        questions.exec();
    }, [&](QWidget& questions) { expectCentred(questions, onScreen, "questionnaire"); }, closeBox);
    QApplication::setActiveWindow(&w());
    firstModal([&] { w().mnuReconciliation_Click(); },
               [&](QWidget& reconciliation) { expectCentred(reconciliation, onScreen, "reconciliation"); },
               [](QWidget& modal) { QTest::mouseClick(modal.findChild<QPushButton*>("cmdCancel"), Qt::LeftButton); });
    launchForm("ATT_SD", [&](QWidget& screen) { expectCentred(screen, onScreen, "district attendance"); });
    launchForm("ATT_SD_BS", [&](QWidget& screen) {
        expectCentred(screen, onScreen, "another entry screen");
        // The user moves the screen away from the main window; Printer Setup opens over it.
        screen.move(700, 200);
        settle();
        QApplication::setActiveWindow(&screen);
        int opened = 0;
        QString name;
        QWidget* owner = nullptr;
        QRect frame;
        ModalWatcher watcher([&](QWidget* modal) {
            if (opened || modal == &screen) return;
            ++opened;
            name = modal->objectName();
            owner = modal->parentWidget();
            frame = modal->frameGeometry();
            closeWindow(modal);
        });
        QTest::keyClick(&screen, Qt::Key_U, Qt::ControlModifier);
        settle();
        ASSERT_EQ(opened, 1) << "Ctrl+U opens Printer Setup";
        EXPECT_EQ(name, "dlgImportExport");
        EXPECT_EQ(owner, &screen) << "it belongs to the screen it was opened from";
        EXPECT_LE((frame.center() - screen.frameGeometry().center()).manhattanLength(), 2)
            << "over the screen at " << text(screen.frameGeometry()) << ": " << text(frame);
        EXPECT_TRUE(kLaptop.contains(frame)) << text(frame);
    });
}

// ---------------------------------------------------------------- the help window

// Clicks the "All topics" link of the help: it follows it only when no modal window blocks it.
void clickAllTopics(HelpWindow& help) {
    QTextBrowser* browser = help.browser();
    QTextCursor found = browser->document()->find("All topics");
    ASSERT_FALSE(found.isNull());
    browser->ensureCursorVisible();
    QTextCursor at(browser->document());
    at.setPosition((found.selectionStart() + found.selectionEnd()) / 2);
    browser->setTextCursor(at);
    browser->ensureCursorVisible();
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, browser->cursorRect(at).center());
}

class HelpPlacementTest : public WindowPlacementTest {
protected:
    // F1 on the window, as the user presses it there.
    void pressF1(QWidget& window) {
        QApplication::setActiveWindow(&window);
        QTest::keyClick(&window, Qt::Key_F1);
        QTest::qWait(0);
    }
    // The help is usable: shown, enabled, on the screen, and it follows a click on a link.
    void expectUsable(const std::string& where) {
        SCOPED_TRACE(where);
        HelpWindow& help = helpWindow();
        ASSERT_TRUE(help.isVisible());
        EXPECT_TRUE(help.isEnabled()) << "greyed out";
        EXPECT_TRUE(help.browser()->isEnabled()) << "greyed out";
        EXPECT_TRUE(kLaptop.contains(help.frameGeometry())) << "help at " << text(help.frameGeometry());
        const QString topic = help.currentFile();
        clickAllTopics(help);
        EXPECT_TRUE(help.currentFile().endsWith("index.html")) << "blocked: " << help.currentFile().toStdString();
        help.showTopic(topic);
    }
};

// Help from an entry screen, that screen closed, another screen opened and F1 pressed there: the
// help shows the new topic and takes the user's clicks while the modal screen is open. With the help
// open and well placed, F1 from another window leaves it where it stands.
TEST_F(HelpPlacementTest, HelpStaysUsableBesideEachScreenThatAsksForIt) {
    logOnAs(2);
    open();
    w().move(0, 0);
    pickLea(leaKeys().front());
    clearMessages();
    QApplication::setActiveWindow(&w());
    w().mnuHelp_Help_Click();
    expectUsable("from the main window");
    const QRect first = helpWindow().frameGeometry();

    launchForm("ATT_SD", [&](QWidget& screen) {
        pressF1(screen);
        EXPECT_TRUE(helpWindow().currentFile().endsWith("context_43.html")) << helpWindow().currentFile().toStdString();
        expectUsable("beside the first screen");
        if (!first.intersects(screen.frameGeometry()))
            EXPECT_EQ(helpWindow().frameGeometry(), first) << "well placed: it stays";
        else
            EXPECT_FALSE(helpWindow().frameGeometry().intersects(screen.frameGeometry())) << "moved beside the screen";
        // Again and again from the screen: it does not creep.
        const QRect placed = helpWindow().frameGeometry();
        for (int i = 0; i < 3; ++i) pressF1(screen);
        EXPECT_EQ(helpWindow().frameGeometry(), placed) << text(helpWindow().frameGeometry());
    });
    ASSERT_TRUE(helpWindow().isVisible()) << "the help outlives the screen";
    expectUsable("after the screen closed");

    launchForm("ATT_SD_BS", [&](QWidget& screen) {
        const QRect placed = helpWindow().frameGeometry();
        pressF1(screen);
        EXPECT_FALSE(helpWindow().currentFile().endsWith("index.html"));
        expectUsable("beside the second screen");
        if (!placed.intersects(screen.frameGeometry())) EXPECT_EQ(helpWindow().frameGeometry(), placed);
    });
    // And from the main window again: where it was, inside the screen.
    const QRect placed = helpWindow().frameGeometry();
    QApplication::setActiveWindow(&w());
    w().mnuHelp_Help_Click();
    expectUsable("from the main window again");
    if (!placed.intersects(w().frameGeometry())) EXPECT_EQ(helpWindow().frameGeometry(), placed);
}

// The help the user moved keeps where the user put it at the next request for help.
TEST_F(HelpPlacementTest, HelpMovedByTheUserKeepsItsPlace) {
    logOnAs(2);
    open();
    w().move(0, 0);
    clearMessages();
    QApplication::setActiveWindow(&w());
    w().mnuHelp_Help_Click();
    HelpWindow& help = helpWindow();
    ASSERT_TRUE(help.isVisible());
    help.move(700, 120);
    const QRect moved = help.frameGeometry();
    ASSERT_TRUE(kLaptop.contains(moved)) << text(moved);
    for (int i = 0; i < 2; ++i) {
        QApplication::setActiveWindow(&w());
        w().mnuHelp_Help_Click();
        EXPECT_EQ(help.frameGeometry(), moved) << text(help.frameGeometry());
    }
}

// The help asked for with no window active, after it last stood off the screen, opens wholly on it;
// one open off the screen is brought back.
TEST_F(HelpPlacementTest, HelpWithNoOwnerComesBackOnTheScreen) {
    HelpWindow& help = helpWindow();
    for (const QPoint away : {QPoint(1500, 900), QPoint(-700, -500), QPoint(1000, 400)}) {
        SCOPED_TRACE(std::to_string(away.x()) + "," + std::to_string(away.y()));
        for (const bool open : {false, true}) {
            if (!open) help.hide();
            help.move(away);
            QApplication::setActiveWindow(nullptr);
            ASSERT_EQ(QApplication::activeWindow(), nullptr);
            ShowHelpContext(kProgramHelp, 43);
            QTest::qWait(0);
            ASSERT_TRUE(help.isVisible());
            EXPECT_TRUE(help.currentFile().endsWith("context_43.html"));
            const QRect area = QApplication::primaryScreen()->availableGeometry();
            EXPECT_TRUE(area.contains(help.frameGeometry())) << (open ? "open" : "closed") << ": help at "
                                                             << text(help.frameGeometry());
        }
    }
}

// The help asked for from a window, on the laptop screen: beside it at its own width where that
// fits; narrower, in the larger room beside it, where that room is narrower than the help but
// wide enough to read in (an entry screen in the middle of the screen); where no side has that
// room (an entry screen on a 1024 x 768 screen, or on 1920 x 1080 at a scale of 1.5), at that
// least width on the wider side at the screen's edge, over as little of the window as that leaves.
// Its own width comes back where there is room again, and a width the user gave it is the one it
// keeps.
TEST_F(HelpPlacementTest, HelpFitsTheRoomBesideTheWindowThatAskedForIt) {
    HelpWindow& help = helpWindow();
    const int ownWidth = help.width();  // as it opens first
    ASSERT_GT(ownWidth, 366) << "the cases of a narrow room need a help wider than it";
    enum class Expect { OwnWidthBeside, NarrowerBeside, OverIt };
    struct Case {
        const char* what;
        QRect owner;  // its frame
        Expect expect;
        int width;  // the help's frame width, or 0 for its own
    };
    const Case cases[] = {
        {"a screen at the left edge", QRect(0, 40, 700, 600), Expect::OwnWidthBeside, 0},
        {"a screen in the middle, 312 px each side", QRect(312, 40, 742, 600), Expect::NarrowerBeside, 312},
        {"a screen nearer the left, more room on the right", QRect(200, 40, 800, 600), Expect::NarrowerBeside, 366},
        {"a screen at the right edge", QRect(666, 40, 700, 600), Expect::OwnWidthBeside, 0},
        {"a screen with 250 px each side", QRect(250, 40, 866, 600), Expect::OverIt, 300},
        {"a screen with 100 px on the left, 266 on the right", QRect(100, 40, 1000, 600), Expect::OverIt, 300},
        {"a screen with 280 px on the left, 20 on the right", QRect(280, 40, 1066, 600), Expect::OverIt, 300},
        {"the screen at the left edge again", QRect(0, 40, 700, 600), Expect::OwnWidthBeside, 0},
    };
    QWidget window;
    window.setWindowTitle("Entry screen");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window.show();
        setWindowFrame(window, c.owner);
        ASSERT_EQ(window.frameGeometry(), c.owner);
        help.hide();  // opens afresh
        QApplication::setActiveWindow(&window);
        ShowHelpContext(kProgramHelp, 43);
        QTest::qWait(0);
        ASSERT_TRUE(help.isVisible());
        const QRect frame = help.frameGeometry();
        EXPECT_TRUE(kLaptop.contains(frame)) << text(frame);
        if (c.width) EXPECT_EQ(frame.width(), c.width) << text(frame);
        else EXPECT_EQ(help.width(), ownWidth) << text(frame);
        EXPECT_EQ(frame.top(), c.owner.top()) << text(frame);
        if (c.expect == Expect::OverIt) {
            // On the wider side, at the screen's edge, over the window by what that room lacks.
            const int roomLeft = c.owner.left() - kLaptop.left(), roomRight = kLaptop.right() - c.owner.right();
            if (roomRight >= roomLeft) EXPECT_EQ(frame.right(), kLaptop.right()) << text(frame);
            else EXPECT_EQ(frame.left(), kLaptop.left()) << text(frame);
            EXPECT_EQ(frame.intersected(c.owner).width(), HelpWindow::kLeastBesideWidth - std::max(roomLeft, roomRight))
                << text(frame);
        } else {
            EXPECT_FALSE(frame.intersects(c.owner)) << text(frame);
            EXPECT_TRUE(frame.left() == c.owner.right() + 1 || frame.right() == c.owner.left() - 1) << text(frame);
        }
        window.hide();
    }
    // The user makes it narrower: that width stays where there is room for it.
    help.resize(400, help.height());
    const int usersWidth = help.frameGeometry().width();
    window.hide();
    window.show();
    setWindowFrame(window, QRect(0, 40, 700, 600));
    QApplication::setActiveWindow(&window);
    ShowHelpContext(kProgramHelp, 43);
    QTest::qWait(0);
    EXPECT_EQ(help.frameGeometry().width(), usersWidth);
    help.hide();
    ShowHelpContext(kProgramHelp, 43);
    QTest::qWait(0);
    EXPECT_EQ(help.frameGeometry().width(), usersWidth) << "opened again";
}

// A width the user gives the open help is the one it keeps when F1 from a window it covers puts it
// beside that window.
TEST_F(HelpPlacementTest, HelpMovedBesideAWindowItCoversKeepsTheWidthTheUserGaveIt) {
    HelpWindow& help = helpWindow();
    QWidget window;
    window.setWindowTitle("Entry screen");
    window.show();
    setWindowFrame(window, QRect(0, 40, 700, 600));
    help.hide();
    QApplication::setActiveWindow(&window);
    ShowHelpContext(kProgramHelp, 43);
    QTest::qWait(0);
    ASSERT_TRUE(help.isVisible());
    ASSERT_EQ(help.frameGeometry().left(), window.frameGeometry().right() + 1) << text(help.frameGeometry());
    // Narrower by the user, where it stands; then the window goes under it, with room on its left.
    help.resize(400, help.height());
    const int usersWidth = help.frameGeometry().width();
    ASSERT_LT(usersWidth, 600);
    setWindowFrame(window, QRect(600, 40, 700, 600));
    ASSERT_TRUE(help.frameGeometry().intersects(window.frameGeometry()));
    QApplication::setActiveWindow(&window);
    ShowHelpContext(kProgramHelp, 43);
    QTest::qWait(0);
    const QRect frame = help.frameGeometry();
    EXPECT_EQ(frame.right(), 599) << "beside the window, on its left: " << text(frame);
    EXPECT_EQ(frame.width(), usersWidth) << text(frame);
    EXPECT_FALSE(frame.intersects(window.frameGeometry())) << text(frame);
}

}  // namespace

}  // namespace window_placement_screen_test
