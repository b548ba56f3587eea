// A frame told with values no frame has, on a real X server (Xvfb, the laptop's 1366 by 768) under
// Openbox, which frames the window and tells its frame: another client then writes the window's
// _NET_FRAME_EXTENTS anew as no frame is told. The program measures the frame Openbox put around the
// window from the window tree, and the window's code widening it to the screen leaves its frame on
// the screen, as wide as the screen. Each case runs in a process of its own, with an X server of its
// own.
#include <xcb/xcb.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QDialog>
#include <QWindow>
#include <QtTest/QTest>

#include "core/window_placement.h"
#include "support/core_fixture.h"
#include "support/watchdog.h"
#include "support/window_system.h"
#include "support/x11_other_client.h"

namespace x11_frame_told_wrong_test {

using namespace corvanta;
using namespace corvanta::testing;

namespace {

const QRect kScreen(0, 0, 1366, 768);

class X11FrameToldWrong : public CoreFixture, protected X11OtherClient {
protected:
    // A connection of the test's own writes the frame as another client, and reads where the
    // window stands.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startX11(WindowManager::Openbox));
        CoreFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(expectProgramOnX11());
        extents_ = atom("_NET_FRAME_EXTENTS");
        heard_ = std::make_unique<PropertyWritesHeard>(extents_);
    }

    void TearDown() override {
        heard_.reset();
        CoreFixture::TearDown();
    }

    xcb_atom_t extents_ = XCB_ATOM_NONE;
    std::unique_ptr<PropertyWritesHeard> heard_;  // of the frame extents
};

}  // namespace

// The frame Openbox told is written anew as no frame is told: sides below none (-1) or past a
// quarter of the screen (400 across), three sides, 16-bit figures, another type than CARDINAL, or
// as no frame at all (four zeros, as a pager or a buggy tool writes them).
// The window's frame is the one Openbox put around it all the same, and the window's code widening
// it past the screen leaves that frame on the screen, as wide as it.
TEST_F(X11FrameToldWrong, AFrameToldAsNoFrameIsToldIsMeasuredFromTheWindowTree) {
    struct Case {
        const char* what;
        xcb_atom_t type;
        uint8_t format;
        std::vector<uint32_t> values;  // left, right, top, bottom, as told
    };
    const Case cases[] = {
        {"-1 on each side", XCB_ATOM_CARDINAL, 32, {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu}},
        {"400 at the left, past a quarter of the screen", XCB_ATOM_CARDINAL, 32, {400, 1, 20, 5}},
        {"three sides", XCB_ATOM_CARDINAL, 32, {1, 1, 20}},
        {"16-bit figures", XCB_ATOM_CARDINAL, 16, {0x00010001u, 0x00050014u}},
        {"an INTEGER in place of a CARDINAL", XCB_ATOM_INTEGER, 32, {1, 1, 20, 5}},
        {"0 on each side, as if unframed", XCB_ATOM_CARDINAL, 32, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDialog dialog;
        dialog.setWindowTitle("Frame");
        dialog.resize(400, 300);
        dialog.show();
        // Framed by Openbox, which has told the frame.
        QMargins framed;
        ASSERT_TRUE(waitFor("Openbox to frame the window and tell its frame", [&] {
            framed = windowFrameMargins(dialog);
            const QRect frame = frameOf(id(dialog));
            return !framed.isNull() && frame.size() == dialog.size().grownBy(framed);
        }, 20000)) << "the window's frame " << text(frameOf(id(dialog))) << ", the program's window " << text(dialog.geometry());
        const int before = heard_->times[id(dialog)];
        const uint32_t units = c.format == 16 ? uint32_t(c.values.size()) * 2 : uint32_t(c.values.size());
        xcb_change_property(other_, XCB_PROP_MODE_REPLACE, id(dialog), extents_, c.type, c.format, units,
                            c.values.data());
        xcb_flush(other_);
        ASSERT_TRUE(waitFor("the program to hear the frame written", [&] { return heard_->times[id(dialog)] > before; },
                            10000));
        QCoreApplication::processEvents();
        EXPECT_EQ(text(windowFrameMargins(dialog)), text(framed)) << "the frame Openbox put around the window";
        dialog.resize(kScreen.width() + 100, dialog.height());
        const auto standsAcross = [&] {
            const QRect frame = frameOf(id(dialog));
            return kScreen.contains(frame) && frame.width() == kScreen.width();
        };
        EXPECT_TRUE(waitFor("the widened window to stand framed across the screen", standsAcross, 10000))
            << "its frame stands at " << text(frameOf(id(dialog))) << " on the screen " << text(kScreen);
    }
}

}  // namespace x11_frame_told_wrong_test
