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
#include <functional>
#include <vector>

#include "core/message_service.h"
#include "core/prior_year.h"
#include "core/settings.h"
#include "core/startup.h"
#include "dialogs/user_dialogs.h"
#include "dialogs/wait_window.h"
#include "support/modal_watcher.h"
#include "support/print_command_fixture.h"

namespace main_window_wait_window_test {

namespace {

using namespace corvanta;
using corvanta::testing::ModalWatcher;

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

}  // namespace

}  // namespace main_window_wait_window_test
