// A frame told with values no frame has, on a real X server (Xvfb, the laptop's 1366 by 768) under
// Openbox, which frames the window and tells its frame: another client then writes the window's
// _NET_FRAME_EXTENTS anew as no frame is told. The program measures the frame Openbox put around the
// window from the window tree, and the window's code widening it to the screen leaves its frame on
// the screen, as wide as the screen. Each case runs in a process of its own, with an X server of its
// own.
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QAbstractNativeEventFilter>
#include <QDialog>
#include <QProcess>
#include <QWindow>
#include <QtTest/QTest>

#include "core/window_placement.h"
#include "support/core_fixture.h"
#include "support/watchdog.h"
#include "support/window_system.h"
#include "support/x_server.h"

namespace x11_frame_told_wrong_test {

using namespace corvanta;
using namespace corvanta::testing;

namespace {

template <typename Reply>
using XReply = std::unique_ptr<Reply, decltype(&std::free)>;

const QRect kScreen(0, 0, 1366, 768);

xcb_window_t id(const QWidget& w) { return static_cast<xcb_window_t>(w.winId()); }

using corvanta::testing::text;
std::string text(const QMargins& m) {
    return std::to_string(m.left()) + " " + std::to_string(m.top()) + " " + std::to_string(m.right()) + " " +
           std::to_string(m.bottom());
}

// How many times the program has heard the frame extents of each of its windows written. Qt
// handles each event right after the program's filters have seen it, in the same turn of its loop.
class ExtentsHeard : public QAbstractNativeEventFilter {
public:
    explicit ExtentsHeard(xcb_atom_t extents) : extents_(extents) { qApp->installNativeEventFilter(this); }
    ~ExtentsHeard() override { qApp->removeNativeEventFilter(this); }
    ExtentsHeard(const ExtentsHeard&) = delete;
    ExtentsHeard& operator=(const ExtentsHeard&) = delete;
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if (type == "xcb_generic_event_t" && (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
            const auto* property = reinterpret_cast<const xcb_property_notify_event_t*>(event);
            if (property->atom == extents_) ++times[property->window];
        }
        return false;
    }
    std::map<xcb_window_t, int> times;

private:
    xcb_atom_t extents_;
};

class X11FrameToldWrong : public CoreFixture {
protected:
    // The X server and Openbox start before the test's application, which then talks to them; a
    // connection of the test's own writes the frame as another client, and reads where the window
    // stands.
    void SetUp() override {
        XServer x = startXServer();
        xvfb_ = std::move(x.process);
        ASSERT_FALSE(x.display.isEmpty()) << x.failure;
        other_ = xcb_connect(x.display.constData(), nullptr);
        ASSERT_EQ(xcb_connection_has_error(other_), 0) << "no connection to " << x.display.toStdString();
        root_ = xcb_setup_roots_iterator(xcb_get_setup(other_)).data->root;
        openbox_ = startProgram("openbox", {"--sm-disable"});
        ASSERT_TRUE(openbox_->waitForStarted(10000)) << "Openbox could not start (tools/setup.sh installs it)";
        CoreFixture::SetUp();
        ASSERT_EQ(QGuiApplication::platformName(), "xcb");
        ASSERT_TRUE(windowManagerFramesWindows())
            << "Openbox framed no window: " << openbox_->readAllStandardError().toStdString();
        extents_ = atom("_NET_FRAME_EXTENTS");
        heard_ = std::make_unique<ExtentsHeard>(extents_);
    }

    void TearDown() override {
        heard_.reset();
        CoreFixture::TearDown();
        openbox_->terminate();
        openbox_->waitForFinished(5000);
        if (other_) xcb_disconnect(other_);
    }

    xcb_atom_t atom(const char* name) {
        XReply<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(other_, xcb_intern_atom(other_, 0, uint16_t(std::strlen(name)), name), nullptr),
            &std::free);
        return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }

    // The frame around the window: the root's child that holds it, border included.
    QRect frameOf(xcb_window_t w) {
        xcb_window_t top = w;
        for (int depth = 0; depth < 64; ++depth) {
            XReply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(other_, xcb_query_tree(other_, top), nullptr),
                                                &std::free);
            if (!tree || tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE) break;
            top = tree->parent;
        }
        XReply<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(other_, xcb_get_geometry(other_, top), nullptr),
                                           &std::free);
        return g ? QRect(g->x, g->y, g->width + 2 * g->border_width, g->height + 2 * g->border_width) : QRect();
    }

    std::unique_ptr<QProcess> xvfb_, openbox_;
    xcb_connection_t* other_ = nullptr;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    xcb_atom_t extents_ = XCB_ATOM_NONE;
    std::unique_ptr<ExtentsHeard> heard_;
};

}  // namespace

// The frame Openbox told is written anew as no frame is told: sides below none (-1) or past a
// quarter of the screen (400 across), three sides, 16-bit figures, or another type than CARDINAL.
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
