#include "dialogs/window_input.h"

#include <utility>

#include <QApplication>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "core/window_owner.h"
#include "dialogs/x11_stacking.h"

namespace corvanta {

namespace {

// A window of the program that takes the keyboard when it shows: not a menu, tooltip or the like,
// nor one that takes no focus (the wait window).
bool takesInput(const QWidget& w) {
    if (!w.isWindow() || w.testAttribute(Qt::WA_DontShowOnScreen) || w.testAttribute(Qt::WA_ShowWithoutActivating))
        return false;
    if (w.windowFlags().testAnyFlags(Qt::WindowDoesNotAcceptFocus | Qt::X11BypassWindowManagerHint)) return false;
    switch (w.windowType()) {
        case Qt::Popup:
        case Qt::ToolTip:
        case Qt::SplashScreen:
        case Qt::Desktop:
        case Qt::SubWindow:
        case Qt::ForeignWindow:
            return false;
        default:
            return true;
    }
}

// A window that a modal window, neither it nor one it owns, keeps from taking input.
bool blockedByModal(const QWidget& w) {
    const QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return false;
    for (const QWidget* owner = &w; owner; owner = owner->parentWidget())
        if (owner == modal) return false;
    return true;
}

// Does what a window manager does for the input where none runs, and never moves the keyboard away
// from where the user types. Where the keys go is read as a turn of events begins in which windows
// of the program show or close, and read again as the program asks: it asks only where they go to
// one of its windows then, or still go where they went as the turn began (or fell as a window of
// the program that had them closed). What the program asks of X, and which window Qt counts
// active, follow this table (a window manager gives the input itself: the program asks nothing of
// X, and Qt counts active the window the window manager gives the input).
//
//  the input on              | the pointer over         | what happens                    | the program asks X           | Qt counts active
//  --------------------------+--------------------------+---------------------------------+------------------------------+-------------------------
//  anything, at the start    | anything                 | the program's first window opens| the input for it, a modal's  | that window
//                            |                          |                                 | too (Qt's own request may go |
//                            |                          |                                 | only to a window manager that|
//                            |                          |                                 | ended and left its names on  |
//                            |                          |                                 | the root)                    |
//  one of the program's      | anything                 | a window opens, or is left when | the input for it             | that window
//    windows                 |                          | another closes                  |                              |
//  the root or PointerRoot   | a window of the program  | a window opens there, or is left| nothing: X sends it the keys | that window
//                            |                          | there; the pointer crosses into | under the pointer            |
//                            |                          | it; a key reaches it; Qt drops  |                              |
//                            |                          | its count (a closed box's       |                              |
//                            |                          | FocusOut)                       |                              |
//  the root or PointerRoot   | a window of the program  | a window opens elsewhere        | the input for it             | that window
//  the root or PointerRoot   | another program's window,| anything                        | nothing; a modal window that | none
//                            | or none                  |                                 | opens has Qt's own request   |
//                            |                          |                                 | refused                      |
//  another program's window  | anything                 | anything (that program took the | nothing; a modal window that | none
//                            |                          | input, a window opens)          | opens has Qt's own request   |
//                            |                          |                                 | refused                      |
//  no window (keys dropped)  | anything                 | a window opens                  | nothing; a modal's request   | Qt's own count
//                            |                          |                                 | refused                      |
//  any of the rows that ask, | the user moves the keys  | a window opens before work that | nothing; a modal window that | none
//    as the window opens     | to another program's     | handles no events, which ends   | opened has Qt's own request  |
//                            | window during the work   |                                 | refused                      |
//
// A window under a modal window that it does not belong to, a tooltip and the wait window take no
// keys and are never counted; while a menu or list is open it holds the keyboard itself. The end
// of a wait is takeBackInput's. Under a window manager a modal window that opens while another
// program's window holds the keys asks it to activate nothing.
class InputWithoutWindowManager : public QObject {
public:
    explicit InputWithoutWindowManager(QObject* parent) : QObject(parent) {
        onKeysMayHaveMoved([] { followPointer(inputFocus()); }, [](QWindow& window) { keyArrived(window); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::Show && type != QEvent::Hide && type != QEvent::WindowActivate) return false;
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || !w->isWindow() || !takesInput(*w)) return false;
        const bool first = type == QEvent::Show && !std::exchange(started_, true);
        // A window shows before the display hears of it; one that hides has been unmapped, and
        // where it had the keys X has moved them: it had them where it is Qt's focus window still
        // (Qt hears of the move later), unless another program's window holds the input now.
        const bool hadKeys = type == QEvent::Hide && w->windowHandle() && QGuiApplication::focusWindow() == w->windowHandle();
        if (type != QEvent::WindowActivate && !pending_) {
            // Where the keys went as the turn began.
            before_ = inputFocus();
            const bool otherHolds = before_.on == InputFocus::On::OtherProgram && !before_.pointer;
            keysWereOurs_ = first || before_.on == InputFocus::On::ThisProgram || (hadKeys && !otherHolds);
            pending_ = true;
            QTimer::singleShot(0, this, &InputWithoutWindowManager::check);
        } else if (hadKeys && keysWereOurs_) {
            // Where they fell later in the turn, as the window that had them closed.
            const InputFocus fell = inputFocus();
            if (fell.on != InputFocus::On::OtherProgram || fell.pointer) before_ = fell;
        }
        if (type == QEvent::Show) {
            shown_.append(w);
            // Qt asks for a modal window's input as it maps it, and with no window manager sets it.
            if (w->isModal() && !keysWereOurs_ && !before_.windowManager && before_.on != InputFocus::On::Unknown)
                keepInputWhereItIs(*w);
            // Under a window manager, Qt's request would have it activate the window: where another
            // program's window holds the keys, its own policy for a new window decides.
            if (w->isModal() && before_.windowManager && before_.on == InputFocus::On::OtherProgram && !before_.pointer)
                showWithoutActivation(*w);
        }
        order_.removeAll(w);
        order_.removeAll(nullptr);
        if (type != QEvent::Hide) order_.append(w);
        return false;
    }

private:
    void check() {
        pending_ = false;
        const bool keysWereOurs = std::exchange(keysWereOurs_, false);
        const QList<QPointer<QWidget>> shown = std::exchange(shown_, {});
        // The window shown or activated last that no modal window keeps from the keys: a modal
        // window, or a window opened from it (modeless, as a modal screen's list of records).
        QWidget* wanted = nullptr;
        for (auto it = order_.crbegin(); !wanted && it != order_.crend(); ++it)
            if (*it && (*it)->isVisible() && !blockedByModal(**it)) wanted = *it;
        if (QWidget* modal = QApplication::activeModalWidget(); !wanted && modal && modal->isVisible()) wanted = modal;
        const InputFocus focus = inputFocus();
        if (focus.windowManager) return;  // the window manager gives the input
        // Read again as the program asks: the keys go to one of its windows now, or go where they
        // went as the turn began (on the root where a window of the program that had them closed,
        // or to the program the user was in as the first window opens). Not where the user moved
        // them while the program was busy after a window showed.
        const bool stillOurs = focus.on == InputFocus::On::ThisProgram || sameKeys(focus, before_);
        // The window X sends the keys to (under the pointer, or holding the input) has them without
        // a request: under the pointer, a request would keep them there once the pointer moves on.
        const bool hasKeys = wanted && focus.on == InputFocus::On::ThisProgram &&
                             focus.window == wanted->window()->windowHandle();
        // A modal window asks too, beside Qt's own request as it maps it: where a window manager
        // that ended left on the root that it takes requests for the active window, Qt sends it
        // only such a request, which nobody answers (and Qt, hearing its own request, counts the
        // window active all the same: what Qt counts tells nothing here).
        if (wanted && keysWereOurs && stillOurs && !hasKeys)
            return askForInput(*wanted);
        // A modal window shown in this turn that Qt maps only now (the program was busy after the
        // show) has Qt's own request refused where the user moved the keys meanwhile.
        if (keysWereOurs && !stillOurs)
            for (const QPointer<QWidget>& w : shown)
                if (w && w->isVisible() && w->isModal()) keepInputWhereItIs(*w);
        followPointer(focus);
    }

    // The window of the program that takes the keys X sends it: not one under a modal window it
    // does not belong to, nor while a menu or list holds the keyboard.
    static QWidget* takesKeys(const QWindow* window) {
        if (!window || QApplication::activePopupWidget()) return nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->windowHandle() == window) return takesInput(*w) && !blockedByModal(*w) ? w : nullptr;
        return nullptr;
    }

    // Where the input is on the root or the pointer's root, the window of the program under the
    // pointer is the active one; none where the keys go to another program's window or to none.
    static void followPointer(const InputFocus& focus) {
        if (focus.windowManager || focus.on == InputFocus::On::Unknown || QApplication::activePopupWidget()) return;
        // Where the program's window had the keys under the pointer, Qt ignores the FocusOut that
        // tells that another program took the input: it would count that window active still.
        if (focus.on == InputFocus::On::OtherProgram) return countActive(nullptr);
        if (!focus.pointer) return;  // one of the program's windows holds the input: Qt's own count
        if (focus.on != InputFocus::On::ThisProgram) return countActive(nullptr);
        if (takesKeys(focus.window)) countActive(focus.window);
    }

    // X sent a key to the window: it holds the input, or has it under the pointer (where the
    // crossing is not handled yet, or Qt dropped its count after a FocusOut), and acts on it. The
    // count is queued before the key even where Qt counts the window active now: a deactivation
    // Qt queued may come before.
    static void keyArrived(QWindow& window) {
        if (takesKeys(&window)) countActive(&window);
    }

    QList<QPointer<QWidget>> order_;  // the program's shown windows, the one shown or activated last at the end
    QList<QPointer<QWidget>> shown_;  // those shown in this turn
    bool pending_ = false;
    bool keysWereOurs_ = false;  // the keys went to one of the program's windows as the turn began
    InputFocus before_;          // where the keys went as the turn began, or fell in it as a window
                                 // of the program that had them closed
    static inline bool started_ = false;  // the program's first window has shown
};

}  // namespace

void takeBackInput(QWidget& window) {
    if (!window.isVisible()) return;
    QWidget* active = activeProgramWindow();
    if (active && active != window.window()) return;  // the window of the program the user went to
    const InputFocus focus = inputFocus();
    // Qt may still call the window active for a moment after the user went to another program.
    if (focus.on == InputFocus::On::OtherProgram) return;
    // With no window manager, X sends the keys to the window under the pointer: that one has them
    // without a request, which would keep them there once the pointer moves on.
    if (!focus.windowManager && focus.pointer && focus.window && focus.window == window.window()->windowHandle())
        return countActive(focus.window);
    if (active || focus.on != InputFocus::On::Unknown) askForInput(window);
}

void installInputWithoutWindowManager() {
    static QPointer<InputWithoutWindowManager> filter;
    if (filter || !qApp) return;
    filter = new InputWithoutWindowManager(qApp);
    qApp->installEventFilter(filter);
}

}  // namespace corvanta
