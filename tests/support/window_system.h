#pragma once
// What a window manager tells the program about its windows, told by a test in its place, and the
// requests the program makes of the window system, as a test sees them.
#include <string>
#include <utility>
#include <vector>

#include <QMargins>
#include <QObject>
#include <QRect>

#include "dialogs/x11_stacking.h"

class QWidget;
class QWindow;

namespace corvanta::testing {

// A place and size as a failure names it: "x,y widthxheight".
std::string text(const QRect& r);
// A frame's sides as a failure names them: "left top right bottom".
std::string text(const QMargins& m);

// The window system reports that it put the window's client area at `client` (a spontaneous move
// or resize, as after a window manager's ConfigureNotify), delivered at once.
void reportWindowPlace(QWindow& window, const QRect& client);
// The same report, queued behind the window system's reports made before it (delivered as the
// program's loop next runs): a window manager that reports a size before it applies the program's
// next request.
void queueWindowPlace(QWindow& window, const QRect& client);
// The window system reports that the window is shown (exposed), delivered at once: a window
// manager that framed a window where it asked to stand reports no other place.
void reportWindowExposed(QWindow& window);

// The window system's pending events delivered at once (the offscreen platform activates a window
// as it shows, and another as one closes), then no window of the program active, as X11 with no
// window manager leaves them; the program's own deferred work has not run yet.
void leaveNoWindowActive();
// Qt counts no window active once the window system's events reported before are delivered, as
// Qt does a while after a FocusOut that no FocusIn followed (queued, it may come just before a key
// that X sends to a window of the program).
void queueNoWindowActive();

// Where the window system's keyboard input is, told in its place while this lives (the offscreen
// platform has no input focus of its own to read).
class InputFocusStandIn {
public:
    explicit InputFocusStandIn(InputFocus focus);
    ~InputFocusStandIn();
    InputFocusStandIn(const InputFocusStandIn&) = delete;
    InputFocusStandIn& operator=(const InputFocusStandIn&) = delete;
    void set(InputFocus focus) { focus_ = focus; }

private:
    InputFocus focus_;
    InputFocusSource previous_;
};

// The moves and resizes the program asks of a window while this lives (its code's and the
// placement's: those the window system reports are spontaneous), each as " moved to " or
// " resized to " and where it asked.
class GeometryRequests : public QObject {
public:
    explicit GeometryRequests(QWidget& window);
    ~GeometryRequests() override;
    GeometryRequests(const GeometryRequests&) = delete;
    GeometryRequests& operator=(const GeometryRequests&) = delete;
    bool eventFilter(QObject* watched, QEvent* event) override;

    std::string seen;

private:
    QWidget& window_;
};

// The requests the program makes of the window system while this lives (under the offscreen
// platform no request reaches a window manager, so only the record shows them).
class WindowRequests {
public:
    WindowRequests();
    ~WindowRequests();
    WindowRequests(const WindowRequests&) = delete;
    WindowRequests& operator=(const WindowRequests&) = delete;
    int count(WindowRequest request, const QWidget* window) const;
    int count(WindowRequest request) const;
    void clear() { seen.clear(); }

    std::vector<std::pair<WindowRequest, const QWidget*>> seen;

private:
    WindowRequestTrace previous_;
};

}  // namespace corvanta::testing
