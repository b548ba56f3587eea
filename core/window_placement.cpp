#include "core/window_placement.h"

#include <algorithm>
#include <optional>

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "core/x11_frame_extents.h"

namespace corvanta {

namespace {

QMargins marginsBetween(const QRect& inner, const QRect& outer) {
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
}

FrameMarginsSource& marginsSource() {
    static FrameMarginsSource source;
    return source;
}

// A frame surrounds its window: margins with a side less than none are no frame yet. While a
// window manager frames a window and has not yet told its frame's extents, Qt measures the frame
// off the window the window manager has put it in, which Openbox makes 1 px wide at first: taken
// as the frame, such figures would make a window widened to its screen wider than the screen.
// (Where the window manager tells its frames, its word is taken in place of Qt's measure.)
QMargins frameOrNone(const QMargins& m) {
    return m.left() < 0 || m.top() < 0 || m.right() < 0 || m.bottom() < 0 ? QMargins() : m;
}

// The frame the platform reports for the window itself; none before it knows (an X11 window is
// framed by the window manager only once it is mapped).
QMargins ownFrameMargins(const QWidget& window) {
    if (marginsSource()) {
        const QWindow* handle = window.windowHandle();
        return handle ? frameOrNone(marginsSource()(*handle)) : QMargins();
    }
    if (const QWindow* handle = window.windowHandle(); handle && handle->handle()) {
        // The window manager's own word where it tells one: until it has, the window is not framed
        // yet, whatever Qt measures meanwhile off the window the window manager is making for it.
        if (const std::optional<QMargins> told = x11FrameExtents(*handle)) return *told;
        if (const QMargins m = frameOrNone(handle->frameMargins()); !m.isNull()) return m;
    }
    if (window.isVisible()) return frameOrNone(marginsBetween(window.geometry(), window.frameGeometry()));
    return {};
}

bool placedByFilter(const QWidget& w) {
    if (!w.isWindow() || w.testAttribute(Qt::WA_DontShowOnScreen)) return false;
    switch (w.windowType()) {
        case Qt::Popup:
        case Qt::ToolTip:
        case Qt::Desktop:
        case Qt::SubWindow:
        case Qt::ForeignWindow:
            return false;
        default:
            break;
    }
    return !(w.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
}

void place(QWidget& window, bool centre);

// The size of the window's frame that fits the area: its own, as small as fits when it is larger,
// never below the window's least size.
QSize frameSizeInside(const QWidget& window, QSize client, const QRect& area, const QMargins& m) {
    return client.boundedTo(area.size().shrunkBy(m)).expandedTo(window.minimumSize()).grownBy(m);
}

// Places each window as it shows, again when its code grows it in its first moment (a window that
// fills itself as it shows), and once more when the window system has framed it, if its frame at
// the place the program asked for then stands out of the screen. When a screen goes away, every
// window shown is placed again as a window its code placed: those that stood on it would stay off
// every screen.
class WindowPlacer : public QObject {
public:
    explicit WindowPlacer(QObject* parent) : QObject(parent) {
        // Qt gives the screen's windows another screen only after this signal, keeping their places.
        connect(qApp, &QGuiApplication::screenRemoved, this,
                [this] { QTimer::singleShot(0, this, &WindowPlacer::placeShownWindows); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched->isWindowType()) {
            // The window system's own word on a window: where a window manager put it once it
            // framed it, or that it is shown (exposed). The widget hears of it only when its
            // place or size changed, which a window framed where it asked to stand does not.
            if (!framing_.isEmpty() && (event->type() == QEvent::Expose ||
                                        ((event->type() == QEvent::Move || event->type() == QEvent::Resize) &&
                                         event->spontaneous())))
                if (QWidget* w = framingWidgetOf(watched)) framed(*w);
            return false;
        }
        switch (event->type()) {
            case QEvent::Show:
                if (!event->spontaneous()) {
                    if (auto* w = qobject_cast<QWidget*>(watched); w && placedByFilter(*w)) {
                        const bool centre = !w->testAttribute(Qt::WA_Moved);
                        place(*w, centre);
                        opening_.insert(w, centre);
                        QTimer::singleShot(0, this, [this, w] { opening_.remove(w); });
                        if (ownFrameMargins(*w).isNull()) framing_.insert(w, w->geometry());
                        // A window deleted before its entries end must not be found again by its address.
                        connect(w, &QObject::destroyed, this, &WindowPlacer::forget, Qt::UniqueConnection);
                    }
                }
                break;
            case QEvent::Resize:
            case QEvent::Move:
                if (auto* w = qobject_cast<QWidget*>(watched); w && w->isVisible()) {
                    if (!event->spontaneous()) {
                        // The window's own code: a window that fills itself as it shows is placed again;
                        // one that grows while it is open moves in as far as it now stands out of its screen.
                        if (event->type() == QEvent::Resize && opening_.contains(w)) {
                            place(*w, opening_.value(w));
                        } else if (event->type() == QEvent::Resize && placedByFilter(*w)) {
                            // Cast only once the type is known: a move event is no resize event.
                            const auto* resize = static_cast<QResizeEvent*>(event);
                            if (resize->size().width() > resize->oldSize().width() ||
                                resize->size().height() > resize->oldSize().height())
                                place(*w, false);
                        }
                        if (framing_.contains(w)) framing_[w] = w->geometry();
                    } else if (framing_.contains(w)) {
                        framed(*w);
                    }
                }
                break;
            case QEvent::Hide:
                forget(watched);  // a hidden child leaves its window's entries alone
                break;
            case QEvent::MouseButtonPress:
            case QEvent::NonClientAreaMouseButtonPress:
                // The user's own moves are left alone: a click anywhere in the window ends its follow-up.
                if (!framing_.isEmpty() || !opening_.isEmpty()) {
                    if (auto* w = qobject_cast<QWidget*>(watched)) forget(w->window());
                }
                break;
            default:
                break;
        }
        return false;
    }

private:
    void placeShownWindows() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && placedByFilter(*w)) place(*w, false);
    }

    // The window system tells where it put the window. While a window manager frames a window, it
    // may report for a moment a place that is not the one the window gets (Openbox: the screen's
    // corner, before it moves the frame to the place asked for). Moved in from there, the window
    // would be asked to stand at the corner, and the window manager would put it there; so the
    // frame is reckoned from the place the program asked for and the margins now known. A window
    // made as wide as its screen before its frame was known is made smaller by the frame.
    void framed(QWidget& w) {
        const QMargins margins = ownFrameMargins(w);
        if (margins.isNull()) return;
        const QRect asked = framing_.take(&w);
        const QRect frame = asked.marginsAdded(margins);
        const QScreen* screen = QGuiApplication::screenAt(frame.center());
        const QRect area = screen ? screen->availableGeometry() : availableScreenArea(&w);
        QRect inside = frame;
        inside.setSize(frameSizeInside(w, asked.size(), area, margins));
        inside = movedInside(inside, area);
        // Asked again also where the window manager framed it at another size: Openbox frames a
        // window that the program resized while Openbox was framing it at the size it showed at.
        if (inside != frame || w.size() != asked.size()) setWindowFrame(w, inside);
    }

    // The widget, not yet framed, whose platform window is `window`.
    QWidget* framingWidgetOf(const QObject* window) const {
        for (auto it = framing_.cbegin(); it != framing_.cend(); ++it)
            if (auto* w = static_cast<QWidget*>(it.key()); w->windowHandle() == window) return w;
        return nullptr;
    }

    // Keyed as plain objects: a window being destroyed is no longer a widget by then.
    void forget(QObject* gone) {
        opening_.remove(gone);
        framing_.remove(gone);
    }

    QHash<QObject*, bool> opening_;  // shown a moment ago: whether it was centred
    QHash<QObject*, QRect> framing_;  // shown, not yet framed by the window system: the place asked for
};

// Set by centreOnScreen.
constexpr char kCentredOnScreen[] = "corvantaCentredOnScreen";

void place(QWidget& window, bool centre) {
    QWidget* owner = windowOwner(window);
    // A window with no place of its own opens on its owner's screen; one its code or the user
    // placed keeps the screen it stands on.
    const QRect area = availableScreenArea(centre && owner ? owner : &window);
    if (area.isEmpty()) return;
    const QMargins m = windowFrameMargins(window);
    const QRect now = window.geometry().marginsAdded(m);
    QRect frame = now;
    frame.setSize(frameSizeInside(window, window.size(), area, m));
    if (centre)
        frame.moveCenter(owner && !window.property(kCentredOnScreen).toBool() ? windowFrame(*owner).center()
                                                                               : area.center());
    else if (area.contains(frame))
        return;  // placed by its own code, and on the screen
    frame = movedInside(frame, area);
    if (frame != now) setWindowFrame(window, frame);
}

}  // namespace

QRect availableScreenArea(const QWidget* near) {
    const QScreen* screen = near ? QGuiApplication::screenAt(windowFrame(*near).center()) : nullptr;
    if (!screen && near) screen = near->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QMargins windowFrameMargins(const QWidget& window) {
    if (const QMargins own = ownFrameMargins(window); !own.isNull()) return own;
    for (const QWidget* other : QApplication::topLevelWidgets())
        if (other != &window && other->isVisible() && placedByFilter(*other))
            if (const QMargins m = ownFrameMargins(*other); !m.isNull()) return m;
    return {};
}

QRect windowFrame(const QWidget& window) { return window.geometry().marginsAdded(windowFrameMargins(window)); }

QRect movedInside(QRect frame, const QRect& area) {
    if (area.isEmpty()) return frame;
    if (frame.right() > area.right()) frame.moveRight(area.right());
    if (frame.bottom() > area.bottom()) frame.moveBottom(area.bottom());
    if (frame.left() < area.left()) frame.moveLeft(area.left());
    if (frame.top() < area.top()) frame.moveTop(area.top());
    return frame;
}

void setWindowFrame(QWidget& window, const QRect& frame) {
    // Moved as a made window, whose position Qt takes as that of its client area plus the frame it
    // knows; the margins added here are those it may not know yet.
    if (!window.testAttribute(Qt::WA_WState_Created)) (void)window.winId();
    const QRect inner = frame.marginsRemoved(windowFrameMargins(window));
    window.resize(inner.size());
    const QPoint known = window.geometry().topLeft() - window.pos();
    window.move(inner.topLeft() - known);
}

QWidget* windowOwner(const QWidget& window) {
    if (QWidget* parent = window.parentWidget()) return parent->window();
    for (QWidget* w : {QApplication::activeModalWidget(), QApplication::activeWindow()})
        if (w && w != &window && w->isVisible()) return w->window();
    return nullptr;
}

void placeOnScreen(QWidget& window) { place(window, !window.testAttribute(Qt::WA_Moved)); }

void centreOnScreen(QWidget& window) { window.setProperty(kCentredOnScreen, true); }

void setFrameMarginsSource(FrameMarginsSource source) { marginsSource() = std::move(source); }

void installWindowPlacement() {
    static QPointer<WindowPlacer> placer;
    if (placer || !qApp) return;
    placer = new WindowPlacer(qApp);
    qApp->installEventFilter(placer);
}

}  // namespace corvanta
