// The wait window and the boxes opened while it shows, through the real boxes (the Qt dialogs,
// not the script): the wait window belongs to the window the work runs from, the modal window the
// user is in or else the main window (the window manager keeps it above that one), without the
// stay-on-top hint, and takes no focus; every box opened during a wait
// belongs to the window that is active, or to the main window when none is, so that it stands
// above the wait window, and it is the active window, the one that takes the input.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "core/help_launcher.h"
#include "core/message_service.h"
#include "core/prior_year.h"
#include "core/settings.h"
#include "core/startup.h"
#include "dialogs/user_dialogs.h"
#include "dialogs/wait_window.h"
#include "dialogs/x11_stacking.h"
#include "support/modal_watcher.h"
#include "support/print_command_fixture.h"
#include "support/window_system.h"

namespace main_window_wait_window_test {

namespace {

using namespace corvanta;
using corvanta::testing::InputFocusStandIn;
using corvanta::testing::leaveNoWindowActive;
using corvanta::testing::ModalWatcher;
using corvanta::testing::WindowRequests;

// What the user meets when a box opens: the box, the window it belongs to, the active window
// and the wait window behind it.
struct Seen {
    QString title;
    QWindow* owner = nullptr;      // the box's transient parent
    QString ownerTitle;
    bool active = false;           // the box is the active window once it is up
    bool enabled = false;
    bool waitShown = false;
    QWindow* waitOwner = nullptr;
    bool waitOnTop = false;
    bool waitTakesFocus = false;
};

Seen look(QWidget* box) {
    Seen s;
    s.title = box->windowTitle();
    // The box is shown before its event loop runs; its activation comes with the loop's events.
    (void)QTest::qWaitFor([box] { return QApplication::activeWindow() == box; }, 1000);
    s.active = QApplication::activeWindow() == box;
    s.owner = box->windowHandle() ? box->windowHandle()->transientParent() : nullptr;
    s.enabled = box->isEnabled();
    if (s.owner) s.ownerTitle = s.owner->title();
    if (WaitWindow* wait = waitWindow()) {
        s.waitShown = wait->isVisible();
        s.waitOwner = wait->windowHandle() ? wait->windowHandle()->transientParent() : nullptr;
        s.waitOnTop = wait->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        s.waitTakesFocus = !wait->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus);
    }
    return s;
}

// Answers a box as the user does: its default button, or Cancel for a dialog.
void answer(QWidget* modal) {
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        QAbstractButton* button = box->defaultButton() ? box->defaultButton() : box->buttons().value(0);
        if (button) return QTest::mouseClick(button, Qt::LeftButton);
    }
    if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
}

class WaitWindowTest : public corvanta::testing::PrintCommandFixture {
protected:
    void SetUp() override {
        PrintCommandFixture::SetUp();
        installUserDialogs();  // the program's own answer box and status window
        MessageService::setBackend(nullptr);
    }
    void TearDown() override {
        MessageService::setBackend(messages.get());
        ShowWaitMsg("");
        // The hooks that installUserDialogs filled go again: the next test finds them as they were.
        setLogonDialog(nullptr);
        setFormNoteDialog(nullptr);
        setCorrectionReasonDialog(nullptr);
        setMessageWindows(nullptr, nullptr);
        PrintCommandFixture::TearDown();
    }
    // `owner`: the window the box is opened for; `waitOwner`: the one the wait showed from.
    void expectOverTheWait(const Seen& s, QWindow* owner, QWindow* waitOwner, const std::string& what) {
        SCOPED_TRACE(what + " (" + s.title.toStdString() + ")");
        EXPECT_TRUE(s.waitShown) << "the box opened while the wait window showed";
        EXPECT_EQ(s.owner, owner) << "the box belongs to the window it is opened for: "
                                  << s.ownerTitle.toStdString();
        EXPECT_NE(s.owner, nullptr);
        EXPECT_TRUE(s.active) << "the box is the active window";
        EXPECT_TRUE(s.enabled);
        EXPECT_EQ(s.waitOwner, waitOwner) << "the wait window belongs to the window the work runs from";
        EXPECT_FALSE(s.waitOnTop) << "the wait window stands above no box";
        EXPECT_FALSE(s.waitTakesFocus);
    }
};

// File > Print > Reports for a form without a layout: its "Not yet implemented" box opens while
// "Printing Reports" shows, over the main window the run has disabled; the run goes on when it
// is answered and ends with the run log.
TEST_F(WaitWindowTest, TheNotYetImplementedBoxOfThePrintStandsOverTheWaitWindow) {
    openBrannochOffice();
    selectLeas({{7, 61001, 0}});
    exec("UPDATE KVR_TOLV_FORMS SET SELECTED = 'No'");
    exec("UPDATE KVR_TOLV_FORMS SET SELECTED = 'Yes' WHERE FORM_NO = 96");
    w().refreshForms(std::vector<int32_t>{96}, std::nullopt);
    ASSERT_EQ(formNumbers(), std::vector<int32_t>{96});
    std::vector<std::pair<QString, Seen>> seen;
    ModalWatcher watcher([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        seen.emplace_back(box ? box->text() : modal->objectName(), look(modal));
        answer(modal);
    });
    choose("mnuNew_Reports");
    ASSERT_EQ(seen.size(), 2u) << "the box, then the run log";
    EXPECT_EQ(seen[0].first, "Not yet implemented");
    expectOverTheWait(seen[0].second, w().windowHandle(), w().windowHandle(), "the print of a form without a layout");
    EXPECT_FALSE(seen[1].second.waitShown) << "the run log comes after the wait";
    EXPECT_EQ(waitWindow(), nullptr);
    EXPECT_TRUE(w().isEnabled());
}

// Every kind of box the program opens through its message service, opened during a wait: from
// the main window (the print, the period switch), from a modal window (the exports and imports,
// the batch run) and while no window of the program is active (the user is in another program,
// or the window that was active has just closed).
TEST_F(WaitWindowTest, EveryBoxOpenedDuringAWaitStandsOverTheWaitWindowAndTakesTheInput) {
    openBrannochOffice();
    const std::vector<std::pair<std::string, std::function<void()>>> boxes = {
        {"a message box", [] { MessageService::information("Cannot write the file 'x.pdf'."); }},
        {"a question", [] { MessageService::question("Do you want to continue?"); }},
        {"the Exception box", [] { MessageService::exception("Error No: 5\r\nDescription: Invalid call"); }},
        {"the answer box", [] { MessageService::answerBox("Data exist. Overwrite?", "Import"); }},
        {"the status window", [] { MessageService::status("Export completed."); }},
        {"a file dialog", [] { MessageService::saveFileName("PDF files (*.pdf)|*.pdf", "Save as PDF"); }},
    };
    enum class From { MainWindow, ModalWindow, NoActiveWindow };
    for (From from : {From::MainWindow, From::ModalWindow, From::NoActiveWindow}) {
        for (const auto& [what, open] : boxes) {
            const std::string where = from == From::MainWindow    ? " from the main window"
                                      : from == From::ModalWindow ? " from a modal window"
                                                                  : " with no active window";
            QDialog dialog(&w());
            dialog.setWindowTitle("Export Certified Data");
            dialog.resize(400, 300);
            std::vector<Seen> seen;
            ModalWatcher watcher([&](QWidget* modal) {
                if (modal == &dialog) return;
                seen.push_back(look(modal));
                answer(modal);
            });
            const auto during = [&, open = open] {
                ShowWaitMsg("Exporting Certified Data...");
                if (from == From::NoActiveWindow) QApplication::setActiveWindow(nullptr);
                open();
                ShowWaitMsg("");
            };
            if (from == From::ModalWindow) {
                QTimer::singleShot(0, &dialog, [&] {
                    (void)QTest::qWaitFor([&] { return QApplication::activeWindow() == &dialog; }, 1000);
                    during();
                    dialog.accept();
                });
                dialog.exec();
            } else {
                w().activateWindow();
                (void)QTest::qWaitFor([&] { return QApplication::activeWindow() == &w(); }, 1000);
                during();
            }
            ASSERT_EQ(seen.size(), 1u) << what << where;
            QWindow* opener = from == From::ModalWindow ? dialog.windowHandle() : w().windowHandle();
            expectOverTheWait(seen[0], opener, opener, what + where);
        }
    }
}

bool becomesActive(QWidget& window) {
    window.activateWindow();
    return QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }, 1000);
}

// When a wait ends, the window it belonged to asks for the keyboard input again: a window manager
// that kept the wait window as that window's modal child handed the input to it, which takes none,
// while Qt may still count the window active (a box answered and a click on the screen during the
// wait) or count none active (a box answered: Openbox keeps the input on a window of its own). So
// also when the user closed the wait window with its close button while the work went on. The
// window it belongs to: the main window, or the modal window (an entry screen) the work runs from.
// It asks for none while the input is on another program's window (the user went to the mail
// during a print), nor where the window system's input cannot be read and Qt calls none active.
TEST_F(WaitWindowTest, TheWindowTheWaitBelongsToAsksForTheInputWhenTheWaitEnds) {
    openBrannochOffice();
    using On = InputFocus::On;
    enum class AtTheEnd { ItIsActive, NoneIsActive };
    struct Case {
        const char* what;
        bool fromModal;
        AtTheEnd atTheEnd;
        On focus;  // the window system's input at the end; Unknown: it cannot be read
        bool waitClosedByTheUser;
        bool asks;
    };
    const Case cases[] = {
        {"the main window, still counted active", false, AtTheEnd::ItIsActive, On::Unknown, false, true},
        {"the main window, still counted active, its frame has the input", false, AtTheEnd::ItIsActive,
         On::ThisProgram, false, true},
        {"the main window, none active, the window manager keeps the input", false, AtTheEnd::NoneIsActive,
         On::WindowManager, false, true},
        {"the main window, none active, the input on no window", false, AtTheEnd::NoneIsActive, On::NoWindow, false,
         true},
        {"the main window, none active, the input on a window of the program", false, AtTheEnd::NoneIsActive,
         On::ThisProgram, false, true},
        {"the main window, none active, the user in another program", false, AtTheEnd::NoneIsActive,
         On::OtherProgram, false, false},
        {"the main window, still counted active a moment after the user went to another program", false,
         AtTheEnd::ItIsActive, On::OtherProgram, false, false},
        {"the main window, none active, the input unknown", false, AtTheEnd::NoneIsActive, On::Unknown, false,
         false},
        {"the main window, the wait window closed by its close button", false, AtTheEnd::ItIsActive, On::Unknown,
         true, true},
        {"an entry screen, still counted active", true, AtTheEnd::ItIsActive, On::Unknown, false, true},
        {"an entry screen, none active, the window manager keeps the input", true, AtTheEnd::NoneIsActive,
         On::WindowManager, false, true},
        {"an entry screen, none active, the user in another program", true, AtTheEnd::NoneIsActive,
         On::OtherProgram, false, false},
        {"an entry screen, the wait window closed by its close button, none active, the input on no window", true,
         AtTheEnd::NoneIsActive, On::NoWindow, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDialog screen(&w());
        screen.setWindowTitle("Charter School Block Grant");
        screen.resize(500, 400);
        QWidget* from = &w();
        std::optional<WindowRequests> record;
        const auto wait = [&] {
            EXPECT_TRUE(becomesActive(*from));
            record.emplace();
            ShowWaitMsg("Printing Reports");
            EXPECT_NE(waitWindow(), nullptr);
            EXPECT_EQ(record->count(WindowRequest::ModalChild, waitWindow()), 1) << "stacked over the window it belongs to";
            if (c.waitClosedByTheUser) {
                waitWindow()->close();  // the work goes on, and lets events through
                EXPECT_TRUE(QTest::qWaitFor([] { return waitWindow() == nullptr; }, 1000)) << "closed by the user";
            }
            // The state the window manager left: the user clicked the window during the wait, or
            // answered a box and none has the input (the offscreen platform activates the wait
            // window as it shows, where a window manager gives it no input).
            if (c.atTheEnd == AtTheEnd::ItIsActive) EXPECT_TRUE(becomesActive(*from));
            else QApplication::setActiveWindow(nullptr);
            EXPECT_EQ(QApplication::activeWindow(), c.atTheEnd == AtTheEnd::ItIsActive ? from : nullptr);
            std::optional<InputFocusStandIn> focus;
            if (c.focus != On::Unknown) focus.emplace(InputFocus{c.focus, true});
            ShowWaitMsg("");
            EXPECT_EQ(record->count(WindowRequest::Input, from), c.asks ? 1 : 0) << "the window asks for the input once, or not";
            EXPECT_EQ(record->count(WindowRequest::Input), c.asks ? 1 : 0) << "and no other window does";
            if (c.asks) EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == from; }, 1000));
        };
        if (c.fromModal) {
            from = &screen;
            QTimer::singleShot(0, &screen, [&] {
                wait();
                screen.accept();
            });
            screen.exec();
        } else {
            wait();
        }
        ASSERT_TRUE(record.has_value());
        EXPECT_EQ(waitWindow(), nullptr);
    }
}

// A command of the main window that ends by giving the main window the focus (File > Print >
// Reports, after its wait and its boxes) takes none from another program the user went to during
// the run; with the input left with the window manager, the main window asks for it.
TEST_F(WaitWindowTest, TheMainWindowTakesNoInputFromAnotherProgramWhenItsPrintEnds) {
    openBrannochOffice();
    selectLeas({{7, 61001, 0}});
    exec("UPDATE KVR_TOLV_FORMS SET SELECTED = 'No'");
    exec("UPDATE KVR_TOLV_FORMS SET SELECTED = 'Yes' WHERE FORM_NO = 96");
    w().refreshForms(std::vector<int32_t>{96}, std::nullopt);
    using On = InputFocus::On;
    for (const On on : {On::OtherProgram, On::WindowManager}) {
        SCOPED_TRACE(on == On::OtherProgram ? "the user in another program" : "the input with the window manager");
        ASSERT_TRUE(becomesActive(w()));
        InputFocusStandIn focus({on, true});
        WindowRequests requests;
        int boxes = 0;
        ModalWatcher watcher([&](QWidget* modal) {
            ++boxes;
            answer(modal);
            // Each box answered, the user goes on in the other program (or the input stays nowhere).
            leaveNoWindowActive();
        });
        choose("mnuNew_Reports");
        EXPECT_EQ(boxes, 2) << "the box, then the run log";
        QTest::qWait(10);
        if (on == On::OtherProgram) {
            EXPECT_EQ(requests.count(WindowRequest::Input), 0);
            EXPECT_EQ(QApplication::activeWindow(), nullptr) << "the keyboard stays with the other program";
        } else {
            EXPECT_GE(requests.count(WindowRequest::Input, &w()), 1);
        }
        EXPECT_EQ(requests.count(WindowRequest::Input), requests.count(WindowRequest::Input, &w()))
            << "no other window asks";
    }
}

// A window the user went to during the wait (the help, opened with F1) keeps the input when the
// wait ends: the window the wait belonged to asks for none.
TEST_F(WaitWindowTest, AWindowTheUserWentToDuringTheWaitKeepsTheInput) {
    openBrannochOffice();
    ASSERT_TRUE(becomesActive(w()));
    WindowRequests record;
    ShowWaitMsg("Printing Reports");
    HelpWindow& help = helpWindow();
    help.showTopic(QString());
    help.showBeside(&w());
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &help; }, 1000));
    ShowWaitMsg("");
    EXPECT_EQ(record.count(WindowRequest::Input), 0);
    QTest::qWait(50);
    EXPECT_EQ(QApplication::activeWindow(), &help) << "the help keeps the input";
    help.close();
}

// A wait with no window to belong to (no main window shown, no modal window: the start before the
// logon) is never asked to be stacked as a modal child, which would make it modal for every
// window of the program, and asks no window for the input when it ends. With a window to belong
// to, the request is made.
TEST_F(WaitWindowTest, AWaitWithNoWindowToBelongToAsksForNoModalState) {
    openBrannochOffice();
    w().hide();
    {
        WindowRequests record;
        ShowWaitMsg("Opening the database");
        ASSERT_NE(waitWindow(), nullptr);
        ShowWaitMsg("Checking the tables");  // a new text for the shown window
        EXPECT_EQ(waitWindow()->windowHandle()->transientParent(), nullptr);
        ShowWaitMsg("");
        EXPECT_TRUE(record.seen.empty()) << record.seen.size() << " requests, the first "
                                         << (record.seen.empty() ? 0 : static_cast<int>(record.seen[0].first));
    }
    w().show();
    ASSERT_TRUE(becomesActive(w()));
    WindowRequests record;
    ShowWaitMsg("Printing Reports");
    ShowWaitMsg("Printing Reports, page 2");
    EXPECT_EQ(record.count(WindowRequest::ModalChild), 1) << "asked once, as it opens";
    ShowWaitMsg("");
}

}  // namespace

}  // namespace main_window_wait_window_test
