// The Calculate Revenue Limit window on a real X server (Xvfb, the laptop's 1366 by 768) under
// Openbox: a panel that appears while the window stands still narrows the screen's room, and the
// next long step caption is fitted to the room that is left, the window's frame, Abort and the
// other buttons within the new work area. Each case runs in a process of its own, with an X server
// of its own.
#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <QtTest/QTest>

#include "batch/batch_window.h"
#include "batch/sequences.h"
#include "support/batch_window_fixture.h"
#include "support/desktop_font.h"
#include "support/window_system.h"
#include "support/x11_other_client.h"

namespace x11_batch_room_test {

using namespace corvanta;
using namespace corvanta::testing;

namespace {

class X11BatchRoom : public BatchWindowFixture, protected X11OtherClient {
protected:
    // A connection of the test's own shows the panel.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startX11(WindowManager::Openbox));
        BatchWindowFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(expectProgramOnX11());
    }

    // A dock along the screen's right edge, `width` pixels wide, that keeps windows off its strip
    // (as a desktop's panel does).
    void showRightPanel(int width) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(other_)).data;
        const xcb_window_t panel = xcb_generate_id(other_);
        xcb_create_window(other_, XCB_COPY_FROM_PARENT, panel, screen->root, int16_t(screen->width_in_pixels - width), 0,
                          uint16_t(width), screen->height_in_pixels, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                          0, nullptr);
        const xcb_atom_t dock = atom("_NET_WM_WINDOW_TYPE_DOCK");
        xcb_change_property(other_, XCB_PROP_MODE_REPLACE, panel, atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 1, &dock);
        // left, right, top, bottom; then the start and end of each side's strip.
        const std::array<uint32_t, 12> strut{0, uint32_t(width), 0, 0, 0, 0, 0, uint32_t(screen->height_in_pixels) - 1,
                                             0, 0, 0, 0};
        xcb_change_property(other_, XCB_PROP_MODE_REPLACE, panel, atom("_NET_WM_STRUT_PARTIAL"), XCB_ATOM_CARDINAL, 32,
                            uint32_t(strut.size()), strut.data());
        const std::array<uint32_t, 4> shortStrut{0, uint32_t(width), 0, 0};
        xcb_change_property(other_, XCB_PROP_MODE_REPLACE, panel, atom("_NET_WM_STRUT"), XCB_ATOM_CARDINAL, 32,
                            uint32_t(shortStrut.size()), shortStrut.data());
        xcb_map_window(other_, panel);
        xcb_flush(other_);
    }
};

// The window stands framed on the whole screen; a panel then takes the right part of it, the
// window left where it stands; the charter sequence's longest caption, shown next, widens the
// window only within the room the panel left, the caption cut where it must be.
TEST_F(X11BatchRoom, APanelThatAppearsWhileTheWindowStandsLeavesTheNextCaptionWithinTheNewWorkArea) {
    DesktopFontSize desktop(12);
    const QRect whole(0, 0, 1366, 768);
    batch::BatchWindow& w = open(kBrannochOfficeLogon);
    w.cboBatch->setCurrentText(QString::fromStdString(batch::kCharterBatch));
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->availableGeometry() == whole; }, 10000)) << text(screen->availableGeometry());
    // The window framed at the screen's left edge, as the user left it there; a step's short caption
    // fits it once more where it now stands.
    w.move(0, 200);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const QMargins m = w.windowHandle()->frameMargins();
            return m.top() > 0 && w.frameGeometry().left() == 0 && whole.contains(w.frameGeometry());
        },
        20000))
        << "the idle window never stood framed at the screen's left edge: " << text(w.frameGeometry());
    w.showStep("Initializing...");
    const QRect idle = w.frameGeometry();

    // A work area that still holds the idle window, too narrow for the longest caption whole.
    std::string longest;
    for (const batch::StepRow& step : batch::charterSequence().steps) {
        const std::string caption = std::string("Processing [") + step.title + "]";
        if (w.lblBatchName->fontMetrics().horizontalAdvance(QString::fromStdString(caption)) >
            w.lblBatchName->fontMetrics().horizontalAdvance(QString::fromStdString(longest)))
            longest = caption;
    }
    const int workRight = idle.width() + 20;
    const QRect work(0, 0, workRight, 768);
    const int captionGrowth = w.lblBatchName->fontMetrics().horizontalAdvance(QString::fromStdString(longest)) -
                              w.lblBatchName->width();
    ASSERT_GT(idle.width() + captionGrowth, work.width()) << "the caption whole would not reach past the panel";
    showRightPanel(1366 - workRight);
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->availableGeometry() == work; }, 10000))
        << "the panel left a work area of " << text(screen->availableGeometry());
    ASSERT_EQ(w.frameGeometry(), idle) << "the window stood still";

    // Every width the window takes from the caption on, as it is resized (a window widened past the
    // panel and narrowed again after would show Abort under the panel meanwhile).
    struct Widths : QObject {
        int widest = 0;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Resize) widest = std::max(widest, static_cast<QWidget*>(o)->width());
            return false;
        }
    } widths;
    w.installEventFilter(&widths);
    w.showStep(longest);
    widths.widest = std::max(widths.widest, w.width());
    w.showProgress(8800, "100 %");
    // The window manager frames the window again at its new size.
    const auto within = [&] {
        if (!work.contains(w.frameGeometry())) return false;
        for (QPushButton* b : {w.cmdStart, w.cmdDelete, w.cmdAbort, w.cmdTax, w.cmdClose})
            if (!work.contains(QRect(b->mapToGlobal(QPoint(0, 0)), b->size()))) return false;
        return true;
    };
    EXPECT_TRUE(QTest::qWaitFor(within, 10000))
        << text(w.frameGeometry()) << " in the work area " << text(work) << ", Abort at "
        << text(QRect(w.cmdAbort->mapToGlobal(QPoint(0, 0)), w.cmdAbort->size()));
    const QMargins frame = w.windowHandle()->frameMargins();
    EXPECT_LE(widths.widest + frame.left() + frame.right(), work.width()) << "the window widened past the panel on its way";
    EXPECT_NE(w.lblBatchName->text().toStdString(), longest) << "the caption cut for the room left";
    EXPECT_EQ(w.lblBatchName->toolTip().toStdString(), longest);
}

}  // namespace
}  // namespace x11_batch_room_test
