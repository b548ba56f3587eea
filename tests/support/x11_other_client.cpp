#include "support/x11_other_client.h"

#include <cstdint>
#include <cstring>

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "support/window_system.h"
#include "support/x_server.h"

namespace corvanta::testing {

xcb_atom_t internAtom(xcb_connection_t* c, const char* name) {
    XReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

PropertyWritesHeard::PropertyWritesHeard(xcb_atom_t name) : name_(name) {
    QCoreApplication::instance()->installNativeEventFilter(this);
}

PropertyWritesHeard::~PropertyWritesHeard() { QCoreApplication::instance()->removeNativeEventFilter(this); }

bool PropertyWritesHeard::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if (type == "xcb_generic_event_t" && (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
        const auto* property = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if (property->atom == name_) ++times[property->window];
    }
    return false;
}

const char* nameOf(X11OtherClient::WindowManager windowManager) {
    switch (windowManager) {
        case X11OtherClient::WindowManager::None: return "None";
        case X11OtherClient::WindowManager::Openbox: return "Openbox";
        case X11OtherClient::WindowManager::IceWM: return "IceWM";
    }
    return "?";
}

X11OtherClient::~X11OtherClient() {
    if (windowManager_) {
        windowManager_->terminate();
        windowManager_->waitForFinished(5000);
    }
    if (other_) xcb_disconnect(other_);
}

void X11OtherClient::startX11(WindowManager windowManager, const QByteArray& openboxConfig) {
    XServer x = startXServer();
    xvfb_ = std::move(x.process);
    ASSERT_FALSE(x.display.isEmpty()) << x.failure;
    display_ = x.display;
    other_ = xcb_connect(display_.constData(), nullptr);
    ASSERT_EQ(xcb_connection_has_error(other_), 0) << "no connection to " << display_.toStdString();
    root_ = xcb_setup_roots_iterator(xcb_get_setup(other_)).data->root;
    if (windowManager == WindowManager::Openbox) {
        QStringList arguments{"--sm-disable"};
        if (!openboxConfig.isEmpty()) {
            openboxConfig_ = std::make_unique<QTemporaryDir>();
            ASSERT_TRUE(openboxConfig_->isValid()) << openboxConfig_->errorString().toStdString();
            QFile rc(openboxConfig_->filePath("rc.xml"));
            ASSERT_TRUE(rc.open(QIODevice::WriteOnly) && rc.write(openboxConfig) == openboxConfig.size() && rc.flush())
                << rc.fileName().toStdString() << ": " << rc.errorString().toStdString();
            arguments << "--config-file" << rc.fileName();
        }
        windowManager_ = startProgram("openbox", arguments);
    } else if (windowManager == WindowManager::IceWM) {
        // An empty folder of its own for the preferences it would read from the user's home.
        iceWmConfig_ = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(iceWmConfig_->isValid()) << iceWmConfig_->errorString().toStdString();
        qputenv("ICEWM_PRIVCFG", QFile::encodeName(iceWmConfig_->path()));  // read by the child it starts
        windowManager_ = startProgram("icewm", {});
    }
    windowManagerName_ = nameOf(windowManager);
    if (windowManager_)
        ASSERT_TRUE(windowManager_->waitForStarted(10000))
            << windowManagerName_ << " could not start (tools/setup.sh installs it)";
}

void X11OtherClient::expectProgramOnX11() {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    if (windowManager_)
        ASSERT_TRUE(windowManagerFramesWindows())
            << windowManagerName_ << " framed no window: " << windowManager_->readAllStandardError().toStdString();
}

xcb_window_t X11OtherClient::id(const QWidget& w) { return static_cast<xcb_window_t>(w.winId()); }

QRect X11OtherClient::clientOf(xcb_window_t w) const {
    XReply<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(other_, xcb_get_geometry(other_, w), nullptr),
                                       &std::free);
    XReply<xcb_translate_coordinates_reply_t> at(
        xcb_translate_coordinates_reply(other_, xcb_translate_coordinates(other_, w, root_, 0, 0), nullptr),
        &std::free);
    return g && at ? QRect(at->dst_x, at->dst_y, g->width, g->height) : QRect();
}

QRect X11OtherClient::frameOf(xcb_window_t w) const {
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

::testing::AssertionResult X11OtherClient::framedInside(const QWidget& w, const QRect& screen) const {
    const xcb_window_t window = id(w);
    const bool inside = QTest::qWaitFor(
        [&] {
            const QRect frame = frameOf(window);
            return frame != clientOf(window) && screen.contains(frame) && w.frameGeometry() == frame;
        },
        20000);
    if (inside) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the frame at " << text(frameOf(window)) << ", the window at "
                                         << text(clientOf(window));
}

}  // namespace corvanta::testing
