// The certification questionnaire on a real X server (Xvfb, the laptop's 1366 by 768) under
// Openbox: the window manager is told to give it a title and a fixed border only, and a close
// request from a window manager that draws a close box all the same changes nothing. Each case
// runs in a process of its own, with an X server of its own.
#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QWindow>
#include <QtTest/QTest>

#include "core/app_state.h"
#include "dialogs/questions_dialog.h"
#include "engines/interface/convert.h"
#include "support/user_dialogs_fixture.h"
#include "support/x11_other_client.h"

namespace x11_questions_frame_test {

using namespace corvanta;
using namespace corvanta::testing;

namespace {

// Whether a window had a close event from the window system.
struct CloseSeen : QObject {
    bool spontaneous = false;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Close && e->spontaneous()) spontaneous = true;
        return false;
    }
};

class X11QuestionsFrame : public UserDialogsFixture, protected X11OtherClient {
protected:
    // A connection of the test's own reads what the program and the window manager wrote.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startX11(WindowManager::Openbox));
        UserDialogsFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(expectProgramOnX11());
        exec("DELETE FROM TolvLeaNotes");
    }

    // The 32-bit values of a window's property, as another client reads them.
    std::vector<uint32_t> property(xcb_window_t w, const char* name) {
        XReply<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(other_, xcb_get_property(other_, 0, w, atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 64), nullptr),
            &std::free);
        if (!reply || reply->format != 32) return {};
        const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
        return std::vector<uint32_t>(v, v + xcb_get_property_value_length(reply.get()) / 4);
    }
    void sendClientMessage(xcb_window_t to, xcb_window_t window, uint32_t eventMask, std::array<uint32_t, 5> data) {
        xcb_client_message_event_t e{};
        e.response_type = XCB_CLIENT_MESSAGE;
        e.format = 32;
        e.window = window;
        e.type = atom("WM_PROTOCOLS");
        std::copy(data.begin(), data.end(), e.data.data32);
        xcb_send_event(other_, 0, to, eventMask, reinterpret_cast<const char*>(&e));
        xcb_flush(other_);
    }

    // The questionnaire of a county office logon, shown and framed by Openbox.
    std::unique_ptr<QuestionsWindow> showQuestions() {
        app().gGlobalParam.LogonUserGroup = 2;
        auto w = std::make_unique<QuestionsWindow>();
        w->setCtyId(Value(int32_t{7}));
        w->setDistid(Value(int32_t{10074}));
        w->setPeriodId(Value(int32_t{1}));
        w->setYearId(Value(int32_t{2003}));
        w->setSchId(Value(int32_t{0}));
        w->setSchDistName(Value("Brannoch County Office of Education"));
        w->setSchName(Value(""));
        app().gQuestionsCancelled = false;
        w->show();
        const auto id = static_cast<xcb_window_t>(w->winId());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !w->windowHandle()->frameMargins().isNull() &&
                                                 !property(id, "_NET_WM_ALLOWED_ACTIONS").empty(); },
                                    20000))
            << "Openbox did not frame the questionnaire";
        return w;
    }
};

// The Motif hints, by which Mutter and KWin leave out each box a window does not ask for: a title
// and a border, moved only (no window menu, minimise, maximise, close or resizing). Openbox reads of
// them only whether the window may be moved and resized, and draws the boxes of its theme all the
// same: it leaves the dialog neither maximising nor resizing, and its close box is the next case's.
TEST_F(X11QuestionsFrame, TheWindowManagerIsAskedForATitleAndAFixedBorderOnly) {
    auto w = showQuestions();
    const auto id = static_cast<xcb_window_t>(w->winId());
    const std::vector<uint32_t> hints = property(id, "_MOTIF_WM_HINTS");
    ASSERT_GE(hints.size(), 3u);
    EXPECT_EQ(hints[0], 1u | 2u) << "functions and decorations given";
    EXPECT_EQ(hints[1], 4u) << "move only";
    EXPECT_EQ(hints[2], 2u | 8u) << "border and title only";
    const std::vector<uint32_t> allowed = property(id, "_NET_WM_ALLOWED_ACTIONS");
    for (const char* action : {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_RESIZE"})
        EXPECT_EQ(std::count(allowed.begin(), allowed.end(), atom(action)), 0) << action;
    EXPECT_EQ(std::count(allowed.begin(), allowed.end(), atom("_NET_WM_ACTION_MOVE")), 1);
    EXPECT_EQ(w->windowTitle(), "Data modification");
    // A picture of the screen, the window manager's frame included, to look at.
    const QString folder = qEnvironmentVariable("CORVANTA_RENDER_DIR", QString::fromStdString(dir.path()));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    QImage screen;
    // Once both the window manager's title bar and the dialog are drawn.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
            const QRect frame = w->frameGeometry();
            return screen.pixel(frame.center().x(), frame.top() + 2) != screen.pixel(0, 0) &&
                   screen.pixel(w->geometry().center()) != screen.pixel(0, 0);
        },
        20000));
    EXPECT_TRUE(screen.save(folder + "/questions_openbox.png"));
}

// The close box Openbox draws all the same sends the window manager's close request: the dialog
// stays open, nothing is stored and the export is not told it was cancelled; OK and Cancel decide.
TEST_F(X11QuestionsFrame, AWindowManagersCloseRequestLeavesTheDialogOpen) {
    auto w = showQuestions();
    const auto id = static_cast<xcb_window_t>(w->winId());
    // The request as a window manager sends it; the dialog has had it once its close event came.
    CloseSeen seen;
    w->installEventFilter(&seen);
    sendClientMessage(id, id, XCB_EVENT_MASK_NO_EVENT, {atom("WM_DELETE_WINDOW"), XCB_CURRENT_TIME, 0, 0, 0});
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.spontaneous; }, 20000)) << "no close request reached the dialog";
    QCoreApplication::processEvents();
    EXPECT_TRUE(w->isVisible()) << "closed by the window manager";
    EXPECT_FALSE(app().gQuestionsCancelled);
    EXPECT_EQ(CLng(scalar("SELECT COUNT(*) FROM TolvLeaNotes")), 0);
}

}  // namespace
}  // namespace x11_questions_frame_test
