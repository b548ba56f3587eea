#include "core/window_placement.h"

#include <algorithm>
#include <optional>
#include <utility>

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "core/x11_frame_extents.h"
#include "core/x11_window_state.h"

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
        if (const std::optional<QMargins> told = x11FrameExtents(*handle)) return frameOrNone(*told);
        if (const QMargins m = frameOrNone(handle->frameMargins()); !m.isNull()) return m;
    }
    if (window.isVisible()) return frameOrNone(marginsBetween(window.geometry(), window.frameGeometry()));
    return {};
}

// The window is the window manager's to size and place: maximized, full screen or minimized, by
// Qt's word or by the window manager's own as the display holds it now (Qt hears of a state only
// after the size that came with it: a window maximized as it maps would be worked out again by the
// size it showed at).
bool heldByWindowManager(const QWidget& w) {
    constexpr Qt::WindowStates kHeld = Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized;
    if (w.windowState() & kHeld) return true;
    const QWindow* handle = w.windowHandle();
    const std::optional<Qt::WindowStates> told = handle ? x11WindowState(*handle) : std::nullopt;
    return told && (*told & kHeld);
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
    return !heldByWindowManager(w);
}

// While the placement places a window: the events it sends are not the window's code's.
bool placing = false;

void place(QWidget& window, bool centre);

// Resizes and moves the window so that its frame, by the margins `m`, is `frame`: a frame worked
// out by margins read once is asked for by the same (the window manager may tell a frame, its own
// or another window's, between two reads). Placed as a made window, whose geometry Qt takes as its
// client area; one request for both: the events it sends tell a frame that is whole, so that a
// placement they start is not undone by the rest of this one.
void setFrameBy(QWidget& window, const QRect& frame, const QMargins& m) {
    if (!window.testAttribute(Qt::WA_WState_Created)) (void)window.winId();
    window.setGeometry(frame.marginsRemoved(m));
}

// The size of the window's frame that fits the area: its own, as small as fits when it is larger,
// never below the window's least size.
QSize frameSizeInside(const QWidget& window, QSize client, const QRect& area, const QMargins& m) {
    return client.boundedTo(area.size().shrunkBy(m)).expandedTo(window.minimumSize()).grownBy(m);
}

// The available area of the screen that holds most of `frame`; where none holds any of it, that of
// the screen `near` stands on.
QRect areaHoldingMostOf(const QRect& frame, const QWidget& near) {
    QRect best;
    qint64 most = 0;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect common = screen->availableGeometry().intersected(frame);
        const qint64 held = qint64(common.width()) * common.height();
        if (!common.isEmpty() && held > most) {
            most = held;
            best = screen->availableGeometry();
        }
    }
    return best.isNull() ? availableScreenArea(&near) : best;
}

// Along one side of a frame that grew from [begin, end] to [begin, end + grown] (pixels, ends
// inclusive), within [low, high]: how far it moves back, and by how much it is then made smaller,
// so that the growth stands no further past `high` than the frame stood before. It moves back no
// further than `low`; its least extent bounds how much smaller it is made.
struct SideChange {
    int back = 0;
    int smaller = 0;
};
SideChange sideGrown(int begin, int end, int grown, int low, int high, int extent, int least) {
    const int past = end + grown - std::max(end, high);
    if (grown <= 0 || past <= 0) return {};
    SideChange change;
    change.back = std::min(past, std::max(0, begin - low));
    change.smaller = std::clamp(past - change.back, 0, std::max(0, extent - least));
    return change;
}

// Places each window as it shows, again when its code grows it in its first moment (a window that
// fills itself as it shows) and whenever it grows later. Until the window manager has applied the
// size the window's code asked for last, it works the window's size and place out again each time
// the window system tells its frame anew (known at last, or changed) and each time the window
// manager applies a size the code asked for before; after, only for a frame told anew around a
// window that stands as its code put it. What the window manager does at the user's or another
// client's asking (a resize, a move, a maximize) is never undone. When a screen goes away, every
// window shown is placed again as a window its code placed: those that stood on it would stay off
// every screen.
class WindowPlacer : public QObject {
public:
    explicit WindowPlacer(QObject* parent) : QObject(parent) {
        // Qt gives the screen's windows another screen only after this signal, keeping their places.
        connect(qApp, &QGuiApplication::screenRemoved, this,
                [this] { QTimer::singleShot(0, this, &WindowPlacer::placeShownWindows); });
        // A window manager that tells a new frame without moving or resizing the window in it.
        onFrameExtentsTold([this](QWindow& window) {
            QMetaObject::invokeMethod(this, [this, window = QPointer<QWindow>(&window)] {
                if (QWidget* w = window ? widgetOf(window) : nullptr) told(*w);
            }, Qt::QueuedConnection);
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched->isWindowType()) {
            // The window system shows the window (exposed): a window manager that framed it where
            // it asked to stand reports no other place, so the widget hears nothing else of it.
            if (event->type() == QEvent::Expose && !followed_.isEmpty())
                if (QWidget* w = widgetOf(watched)) told(*w);
            // The size the window manager gave the window, told even where the widget already holds
            // it (the size its code asked for), before the widget hears of it.
            if (event->type() == QEvent::Resize && event->spontaneous() && !followed_.isEmpty())
                if (QWidget* w = widgetOf(watched)) applied(*w, static_cast<QResizeEvent*>(event)->size());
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
                        followed_.insert(w, Followed{w->geometry(), ownFrameMargins(*w), {}, false});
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
                        // one that grows while it is open moves back as far as its growth stands out.
                        if (opening_.contains(w) && event->type() == QEvent::Move && !placing) {
                            opening_[w] = false;  // its code gave it a place of its own
                        } else if (event->type() == QEvent::Resize && opening_.contains(w)) {
                            place(*w, opening_.value(w));
                        } else if (event->type() == QEvent::Resize && placedByFilter(*w)) {
                            // Cast only once the type is known: a move event is no resize event.
                            const auto* resize = static_cast<QResizeEvent*>(event);
                            if (resize->size().width() > resize->oldSize().width() ||
                                resize->size().height() > resize->oldSize().height())
                                keepGrowthOnScreen(*w, resize->oldSize());
                        }
                        const bool changed = event->type() == QEvent::Resize
                                                 ? static_cast<QResizeEvent*>(event)->size() !=
                                                       static_cast<QResizeEvent*>(event)->oldSize()
                                                 : static_cast<QMoveEvent*>(event)->pos() !=
                                                       static_cast<QMoveEvent*>(event)->oldPos();
                        asked(*w, changed);
                    } else if (followed_.contains(w)) {
                        told(*w);
                    }
                }
                break;
            case QEvent::Hide:
                forget(watched);  // a hidden child leaves its window's entries alone
                break;
            case QEvent::MouseButtonPress:
            case QEvent::NonClientAreaMouseButtonPress:
                // The user's own moves are left alone: from a click anywhere in the window on, a new
                // frame is worked out from where the window stands, and no earlier size is asked again.
                if (auto* w = qobject_cast<QWidget*>(watched)) {
                    opening_.remove(w->window());
                    if (const auto it = followed_.find(w->window()); it != followed_.end()) {
                        it->user = true;
                        it->earlier.clear();
                    }
                }
                break;
            default:
                break;
        }
        return false;
    }

private:
    // What the program asked of a shown window, and the frame its place was last worked out by.
    struct Followed {
        QRect asked;           // the client place and size its code last gave it
        QMargins by;           // none: not framed yet
        QList<QSize> earlier;  // sizes its code gave it before, since it showed
        bool user = false;     // the user has taken it in hand
        bool applied = false;  // the window manager has applied the size asked for last
        bool done = false;     // ... and the window was worked out by its frame then
    };
    static constexpr qsizetype kEarlierSizes = 8;

    void placeShownWindows() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && placedByFilter(*w)) place(*w, false);
    }

    // The window's code moved or resized it (`changed`: to another place or size than it held).
    void asked(QWidget& w, bool changed) {
        const auto it = followed_.find(&w);
        if (it == followed_.end()) return;
        if (w.size() != it->asked.size() && !it->earlier.contains(it->asked.size())) {
            it->earlier.append(it->asked.size());
            if (it->earlier.size() > kEarlierSizes) it->earlier.removeFirst();
        }
        it->asked = w.geometry();
        if (changed) it->applied = it->done = false;
    }

    // The window system tells the size the window manager gave the window.
    void applied(QWidget& w, QSize size) {
        const auto it = followed_.find(&w);
        if (it == followed_.end() || it->done || size != it->asked.size()) return;
        it->applied = true;
        settle(*it, w);
    }

    // Once the window manager has applied the size asked for last, and the window was worked out by
    // the frame it has now, nothing of what the code asked before is followed: a size reported
    // later is the window manager's, at the user's or another client's asking.
    void settle(Followed& f, const QWidget& w) {
        if (!f.applied || f.by.isNull() || ownFrameMargins(w) != f.by) return;
        f.done = true;
        f.earlier.clear();
    }

    // The window system tells where the window stands, or that it shows. Until the window manager
    // has applied the size asked for last, its size and place are worked out again where its frame
    // is new (known at last, or changed), or where the window manager gave it a size the program
    // asked for before the last one (Openbox, busy, may apply a request, or the size the window
    // showed at, after a later one). While a window manager frames a window it may report for a
    // moment a place that is not the one the window gets (Openbox: the screen's corner, before it
    // moves the frame to the place asked for); moved in from there, the window would be asked to
    // stand at the corner, and the window manager would put it there. So, until the user takes the
    // window in hand, the frame is reckoned from the place the program asked for and the margins
    // now known; a window made as wide as its screen before its frame was known is made smaller by
    // its frame. Once applied, only a frame told anew around a window that stands where and as
    // large as its code put it is worked out again; a maximized or full-screen window is the window
    // manager's, and its code's earlier sizes are no longer followed.
    void told(QWidget& w) {
        const auto it = followed_.find(&w);
        if (it == followed_.end()) return;
        if (heldByWindowManager(w)) {
            it->done = true;
            it->earlier.clear();
            return;
        }
        const QMargins margins = ownFrameMargins(w);
        if (margins.isNull()) return;
        const bool framedAnew = margins != std::exchange(it->by, margins);
        const bool again = it->done ? framedAnew && w.geometry() == it->asked
                                    : framedAnew || (w.size() != it->asked.size() && it->earlier.removeAll(w.size()) > 0);
        if (again) {
            const QRect base = it->user ? w.geometry() : it->asked;
            const QRect frame = base.marginsAdded(margins);
            const QScreen* screen = QGuiApplication::screenAt(frame.center());
            const QRect area = screen ? screen->availableGeometry() : availableScreenArea(&w);
            QRect inside = frame;
            inside.setSize(frameSizeInside(w, base.size(), area, margins));
            inside = movedInside(inside, area);
            if (inside != frame || w.size() != base.size()) {
                setFrameBy(w, inside, margins);
                return;
            }
        }
        settle(*it, w);
    }

    // The window's code made the window larger than `old` while it is open: along each side that
    // grew (right, bottom: Qt keeps a window's corner as it resizes it), it moves back by what the
    // growth put past that edge of the screen that holds most of it, and, where that would take it
    // past the screen's other edge, is made smaller by the rest. Nothing else moves: a window the
    // user left across two screens, or partly off one, stays so.
    void keepGrowthOnScreen(QWidget& w, QSize old) {
        const QMargins m = windowFrameMargins(w);
        const QRect now = w.geometry().marginsAdded(m);
        const QRect before = QRect(w.geometry().topLeft(), old).marginsAdded(m);
        const QRect area = areaHoldingMostOf(before, w);
        if (area.isEmpty()) return;
        const QSize least = w.minimumSize().grownBy(m);
        const SideChange across = sideGrown(now.left(), before.right(), now.width() - before.width(), area.left(),
                                            area.right(), now.width(), least.width());
        const SideChange down = sideGrown(now.top(), before.bottom(), now.height() - before.height(), area.top(),
                                          area.bottom(), now.height(), least.height());
        if (!across.back && !across.smaller && !down.back && !down.smaller) return;
        QRect frame = now.translated(-across.back, -down.back);
        frame.setSize(QSize(now.width() - across.smaller, now.height() - down.smaller));
        setFrameBy(w, frame, m);
    }

    // The shown widget whose platform window is `window`.
    QWidget* widgetOf(const QObject* window) const {
        for (auto it = followed_.cbegin(); it != followed_.cend(); ++it)
            if (auto* w = static_cast<QWidget*>(it.key()); w->windowHandle() == window) return w;
        return nullptr;
    }

    // Keyed as plain objects: a window being destroyed is no longer a widget by then.
    void forget(QObject* gone) {
        opening_.remove(gone);
        followed_.remove(gone);
    }

    QHash<QObject*, bool> opening_;       // shown a moment ago: whether it was centred
    QHash<QObject*, Followed> followed_;  // shown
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
    if (frame == now) return;
    const bool outer = std::exchange(placing, true);
    setFrameBy(window, frame, m);
    placing = outer;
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
    // Made first: the margins taken off are those Qt may not know yet.
    if (!window.testAttribute(Qt::WA_WState_Created)) (void)window.winId();
    setFrameBy(window, frame, windowFrameMargins(window));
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
