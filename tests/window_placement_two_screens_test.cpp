// Where the windows stand for a user with two screens side by side: the laptop screen and a larger
// one to its right. A window its code or the user placed keeps the screen it stands on, moved in onto
// that one only; a window with no place of its own opens on its owner's screen; the help the user
// moved to the other screen stays there. When the larger screen is unplugged, the windows on it come
// onto the laptop screen.
#include <memory>
#include <string>

#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QtTest/QTest>

#include "core/help_launcher.h"
#include "core/window_placement.h"
#include "mainwin/program_windows.h"
#include "mainwin/record_grid.h"
#include "mainwin/recordset_model.h"
#include "screens/framework/entry_form.h"
#include "screens/framework/screen_registry.h"
#include "support/core_fixture.h"
#include "support/main_window_fixture.h"
#include "support/modal_watcher.h"
#include "support/window_system.h"

namespace window_placement_two_screens_test {

using namespace corvanta;
using namespace corvanta::testing;

namespace {

const QRect kLaptop(0, 0, 1366, 768);
const QRect kWide(1366, 0, 1920, 1080);

class TwoScreensTest : public CoreFixture {
protected:
    static void SetUpTestSuite() { useOffscreenScreens({kLaptop, kWide}); }
    void SetUp() override {
        CoreFixture::SetUp();
        ASSERT_EQ(QGuiApplication::screens().size(), 2);
        ASSERT_EQ(QGuiApplication::screens().at(1)->availableGeometry(), kWide);
        owner = std::make_unique<QWidget>();
        owner->setWindowTitle("Owner");
        owner->setGeometry(100, 100, 600, 400);
        owner->show();
        activate(owner.get());
    }
    void TearDown() override {
        helpWindow().close();
        owner.reset();
        QTest::qWait(0);
        useOffscreenScreens({kLaptop, kWide});  // the wide screen plugged in again, if a test took it away
        QTest::qWait(0);
        CoreFixture::TearDown();
    }
    static void activate(QWidget* window) {
        QApplication::setActiveWindow(window);
        QTest::qWait(0);
    }

    std::unique_ptr<QWidget> owner;  // on the laptop screen
};

// The user moved the dialog to the wide screen; shown again, it stands where the user left it.
TEST_F(TwoScreensTest, DialogMovedToTheOtherScreenStaysThereWhenShownAgain) {
    QDialog dialog(owner.get());
    dialog.resize(400, 300);
    dialog.show();
    QTest::qWait(0);
    ASSERT_TRUE(kLaptop.contains(dialog.frameGeometry())) << text(dialog.frameGeometry());
    dialog.hide();
    dialog.move(1366 + 700, 500);
    const QRect moved = dialog.frameGeometry();
    dialog.show();
    QTest::qWait(0);
    EXPECT_EQ(dialog.frameGeometry(), moved) << text(dialog.frameGeometry());
}

// A window with no owner that its code placed on the wide screen keeps its place there and its size,
// which the laptop screen could not hold; one that stands partly off the wide screen is moved in
// onto the wide screen, not onto the laptop.
TEST_F(TwoScreensTest, WindowPlacedByItsCodeKeepsTheScreenUnderItsFrame) {
    owner->hide();
    activate(nullptr);
    struct Case {
        QRect placed;  // the frame its code gives it
        QRect shown;   // the frame it shows with
    };
    const Case cases[] = {
        {{1366 + 50, 30, 1800, 1000}, {1366 + 50, 30, 1800, 1000}},
        {{3000, 900, 400, 300}, {1366 + 1920 - 400, 1080 - 300, 400, 300}},
        {{1100, 500, 400, 300}, {1366 - 400, 768 - 300, 400, 300}},  // its centre on the laptop
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(text(c.placed));
        QWidget window;
        window.setWindowTitle("Placed");
        window.show();  // framed once, so that the frame it is given is known
        QTest::qWait(0);
        window.hide();
        const QMargins m = windowFrameMargins(window);
        window.setGeometry(c.placed.marginsRemoved(m));
        window.show();
        QTest::qWait(0);
        EXPECT_EQ(window.frameGeometry(), c.shown) << text(window.frameGeometry());
    }
}

// A window with no place of its own opens on its owner's screen: centred on the owner, or on the
// owner's screen when it asks for that.
TEST_F(TwoScreensTest, WindowWithNoPlaceOpensOnItsOwnersScreen) {
    owner->move(1366 + 100, 100);
    QTest::qWait(0);
    ASSERT_EQ(owner->screen()->geometry(), kWide);
    for (const bool onScreen : {false, true}) {
        SCOPED_TRACE(onScreen ? "centred on the screen" : "centred on its owner");
        QDialog dialog(owner.get());
        dialog.resize(300, 200);
        if (onScreen) centreOnScreen(dialog);
        dialog.show();
        QTest::qWait(0);
        const QPoint centre = onScreen ? kWide.center() : owner->frameGeometry().center();
        EXPECT_LE((dialog.frameGeometry().center() - centre).manhattanLength(), 2) << text(dialog.frameGeometry());
    }
}

// The help the user moved to the wide screen stays there at the next F1 from the window on the
// laptop; left partly off the wide screen, it is moved in onto that screen.
TEST_F(TwoScreensTest, HelpMovedToTheOtherScreenStaysThere) {
    HelpWindow& help = helpWindow();
    ShowHelpContext(kProgramHelp, 43);
    QTest::qWait(0);
    ASSERT_TRUE(help.isVisible());
    ASSERT_TRUE(kLaptop.contains(help.frameGeometry())) << text(help.frameGeometry());

    help.move(1366 + 300, 200);
    const QRect moved = help.frameGeometry();
    activate(owner.get());
    ShowHelpContext(kProgramHelp, 43);
    QTest::qWait(0);
    EXPECT_EQ(help.frameGeometry(), moved) << text(help.frameGeometry());

    help.move(1366 + 1920 - 200, 1080 - 300);
    activate(owner.get());
    ShowHelpContext(kProgramHelp, 43);
    QTest::qWait(0);
    const QRect frame = help.frameGeometry();
    EXPECT_TRUE(kWide.contains(frame)) << text(frame);
    EXPECT_EQ(frame.right(), kWide.right()) << text(frame);
    EXPECT_EQ(frame.bottom(), kWide.bottom()) << text(frame);
}

// The wide screen is unplugged while a dialog, the help and a window with no owner stand on it (the
// dialog modal, which would block the program with nothing on screen to answer): each comes onto
// the laptop screen the least way, made smaller where the laptop cannot hold it.
TEST_F(TwoScreensTest, WindowsOnAScreenUnpluggedComeOntoTheScreenLeft) {
    HelpWindow& help = helpWindow();
    ShowHelpContext(kProgramHelp, 43);
    QWidget alone;  // no owner
    alone.setWindowTitle("Alone");
    alone.show();
    QDialog dialog(owner.get());
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.resize(400, 300);
    dialog.show();
    QTest::qWait(0);
    ASSERT_TRUE(help.isVisible());

    struct Case {
        const char* name;
        QWidget* window;
        QRect onWide;    // the frame it stands with on the wide screen
        QRect onLaptop;  // the frame it has once the wide screen is gone
    };
    const QSize dialogFrame = dialog.frameGeometry().size();
    const QSize helpFrame = help.frameGeometry().size();
    const Case cases[] = {
        {"dialog", &dialog, {{2066, 300}, dialogFrame}, {{1366 - dialogFrame.width(), 300}, dialogFrame}},
        {"help", &help, {{2722, 476}, helpFrame}, {{1366 - helpFrame.width(), 768 - helpFrame.height()}, helpFrame}},
        {"window with no owner", &alone, {1366, 0, 1800, 1000}, kLaptop},
    };
    for (const Case& c : cases) {
        c.window->setGeometry(c.onWide.marginsRemoved(windowFrameMargins(*c.window)));
        QTest::qWait(0);
        ASSERT_EQ(c.window->frameGeometry(), c.onWide) << c.name << ": " << text(c.window->frameGeometry());
    }

    useOffscreenScreens({kLaptop});
    QTest::qWait(0);
    ASSERT_EQ(QGuiApplication::screens().size(), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.window->isVisible());
        EXPECT_EQ(c.window->frameGeometry(), c.onLaptop) << text(c.window->frameGeometry());
    }
}

// A maximised window stays the window system's: it stays maximised when its screen goes away, as a
// minimised one stays minimised.
TEST_F(TwoScreensTest, AMaximisedOrMinimisedWindowOnAScreenUnpluggedKeepsItsState) {
    struct Case {
        const char* name;
        Qt::WindowState state;
    };
    for (const Case& c : {Case{"maximised", Qt::WindowMaximized}, Case{"minimised", Qt::WindowMinimized}}) {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.setWindowTitle("Wide");
        window.setGeometry(1500, 100, 800, 600);
        window.setWindowState(c.state);
        window.show();
        QTest::qWait(0);
        ASSERT_EQ(window.windowState(), c.state);
        ASSERT_EQ(window.screen(), QGuiApplication::screens().at(1));

        useOffscreenScreens({kLaptop});
        QTest::qWait(0);
        ASSERT_EQ(QGuiApplication::screens().size(), 1);
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.windowState(), c.state);
        useOffscreenScreens({kLaptop, kWide});
        QTest::qWait(0);
    }
}

// The laptop screen with a smaller one (1024 by 768) to its right. A window its code makes larger
// while it is open moves back only along the side that grew, by what the growth put past the edge
// of the screen that holds most of it, and is made smaller only where moving back would take it past
// that screen's other edge: a window the user left across both screens, or partly off one, stays
// where the user left it on every other side.
const QRect kSmall(1366, 0, 1024, 768);

class TwoScreensGrowthTest : public CoreFixture {
protected:
    static void SetUpTestSuite() { useOffscreenScreens({kLaptop, kSmall}); }
};

TEST_F(TwoScreensGrowthTest, AWindowItsCodeGrowsMovesOnlyAlongTheSideThatGrew) {
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    ASSERT_EQ(QGuiApplication::screens().at(1)->availableGeometry(), kSmall);
    struct Case {
        const char* what;
        QRect frame;  // where the user left its frame
        QSize grown;  // by how much its code makes its client area larger
        QRect after;  // its frame then
    };
    const Case cases[] = {
        {"across both screens, its centre on the first, 200 px wider", {900, 100, 800, 300}, {200, 0},
         {700, 100, 1000, 300}},
        {"100 px past the bottom of the first, 20 px wider", {200, 568, 400, 300}, {20, 0}, {200, 568, 420, 300}},
        {"on the first at its right edge, 200 px wider", {1000, 100, 300, 200}, {200, 0}, {866, 100, 500, 200}},
        // Its left edge stands past the second's already: no further, it is made smaller.
        {"across both screens, most on the second, 100 px wider, 10 px past the second's right edge",
         {1300, 100, 1000, 200}, {100, 0}, {1300, 100, 1090, 200}},
        {"on the first, 200 px taller past its bottom", {100, 500, 400, 200}, {0, 200}, {100, 368, 400, 400}},
        {"as wide as the first, 200 px wider", {0, 100, 1366, 200}, {200, 0}, {0, 100, 1366, 200}},
        {"50 px past the right of the second, 30 px taller", {2000, 100, 440, 200}, {0, 30}, {2000, 100, 440, 230}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget window;
        window.setWindowTitle("Grows");
        window.resize(200, 100);
        window.show();
        QTest::qWait(0);
        // The user puts it there; the window system tells the place.
        const QMargins m = windowFrameMargins(window);
        reportWindowPlace(*window.windowHandle(), c.frame.marginsRemoved(m));
        QTest::qWait(0);
        ASSERT_EQ(window.frameGeometry(), c.frame) << text(window.frameGeometry());
        window.resize(window.size() + c.grown);
        QTest::qWait(0);
        EXPECT_EQ(window.frameGeometry(), c.after) << text(window.frameGeometry());
    }
}

// The main window on the wide screen, where a user with two screens may keep it: an entry screen
// of the host all entry screens share opens centred on that screen, as its window opens centred on
// the screen, wherever the main window stands on it; its boxes open over it.
class TwoScreensEntryScreenTest : public MainWindowFixture {
protected:
    static void SetUpTestSuite() { useOffscreenScreens({kLaptop, kWide}); }
    void SetUp() override {
        MainWindowFixture::SetUp();
        installProgramWindows();
    }
    void TearDown() override {
        settle();
        screens::clearScreenRegistry();
        MainWindowFixture::TearDown();
    }
};

TEST_F(TwoScreensEntryScreenTest, EveryEntryScreenOpensCentredOnTheMainWindowsScreen) {
    logOnAs(2);  // a high school district
    open();
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    pickLea(leaKeys().front());
    clearMessages();
    for (const QPoint at : {QPoint(1366 + 40, 30), QPoint(1366 + 1920 - 900, 400)}) {
        w().move(at);
        settle();
        ASSERT_TRUE(kWide.contains(w().frameGeometry())) << text(w().frameGeometry());
        const RecordsetModel& rows = w().dgForms->rows();
        const int column = rows.columnOf("FORM_NAME");
        int screensSeen = 0;
        for (int r = 0; r < rows.rowCount(); ++r) {
            const std::string form = rows.cellText(r, column).toStdString();
            SCOPED_TRACE(form + " with the main window at " + text(w().frameGeometry()));
            QRect frame;
            bool entryScreen = false;
            ModalWatcher watcher([&](QWidget* modal) {
                if (frame.isNull()) {
                    frame = modal->frameGeometry();
                    entryScreen = qobject_cast<screens::EntryScreenForm*>(modal) != nullptr;
                }
                messages->answer(answer::No);
                modal->close();
            });
            QApplication::setActiveWindow(&w());
            w().dgForms->clickCell(r, -1);
            settle();
            clearMessages();
            if (!entryScreen) continue;  // not applicable here, or a window of its own
            ++screensSeen;
            EXPECT_LE((frame.center() - kWide.center()).manhattanLength(), 2) << text(frame);
        }
        EXPECT_GE(screensSeen, 2) << "entry screens opened";
    }
}

}  // namespace

}  // namespace window_placement_two_screens_test
