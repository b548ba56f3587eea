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

// Does what a window manager does for the input, where none runs, and never moves the keyboard
// away from where the user types: after the turn of events in which windows of the program showed
// or closed (Qt's own requests for a modal window made), the window that should have the input
// takes it exactly when the keys were going to one of the program's windows as the turn began.
// And while the input is on the root or the pointer's root, X sends the keys to the window under
// the pointer: that window of the program is counted active, so that it acts on them.
class InputWithoutWindowManager : public QObject {
public:
    explicit InputWithoutWindowManager(QObject* parent) : QObject(parent) {
        onKeysMayHaveMoved([this] { followPointer(inputFocus()); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::Show && type != QEvent::Hide && type != QEvent::WindowActivate) return false;
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || !w->isWindow() || !takesInput(*w)) return false;
        if (type != QEvent::WindowActivate && !pending_) {
            // Where the keys went as the turn began. A window shows before the display hears of
            // it; one that hides has been unmapped, and where it had the keys X has moved them:
            // it had them where it is Qt's focus window still (Qt hears of the move later),
            // unless another program's window holds the input now.
            const InputFocus before = inputFocus();
            const bool otherHolds = before.on == InputFocus::On::OtherProgram && !before.pointer;
            const bool hadKeys = type == QEvent::Hide && w->windowHandle() &&
                                 QGuiApplication::focusWindow() == w->windowHandle();
            keysWereOurs_ = before.on == InputFocus::On::ThisProgram || (hadKeys && !otherHolds);
            pending_ = true;
            QTimer::singleShot(0, this, &InputWithoutWindowManager::check);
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
        QWidget* wanted = QApplication::activeModalWidget();
        if (wanted && !wanted->isVisible()) wanted = nullptr;
        for (auto it = order_.crbegin(); !wanted && it != order_.crend(); ++it)
            if (*it && (*it)->isVisible()) wanted = *it;
        const InputFocus focus = inputFocus();
        if (focus.windowManager) return;  // the window manager gives the input
        // The window X sends the keys to (under the pointer, or holding the input) has them without
        // a request: under the pointer, a request would keep them there once the pointer moves on.
        const bool hasKeys = wanted && focus.on == InputFocus::On::ThisProgram &&
                             focus.window == wanted->window()->windowHandle();
        if (wanted && keysWereOurs && !hasKeys && activeProgramWindow() != wanted->window())
            askForInput(*wanted);
        else
            followPointer(focus);
    }

    // Where the input is on the root or the pointer's root, the window of the program under the
    // pointer is the active one, and none where the pointer is over no window of the program.
    static void followPointer(const InputFocus& focus) {
        if (focus.windowManager || !focus.pointer || focus.on == InputFocus::On::Unknown) return;
        if (QApplication::activePopupWidget()) return;  // a menu or list holds the keyboard itself
        if (focus.on != InputFocus::On::ThisProgram) return countActive(nullptr);
        QWidget* under = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (focus.window && w->windowHandle() == focus.window) under = w;
        // A tooltip or the wait window takes no keys, and one under a modal window drops them: Qt's
        // count stays. Nor where the window is not known.
        if (!under || !takesInput(*under) || blockedByModal(*under)) return;
        countActive(focus.window);
    }

    QList<QPointer<QWidget>> order_;  // the program's shown windows, the one shown or activated last at the end
    bool pending_ = false;
    bool keysWereOurs_ = false;  // the keys went to one of the program's windows as the turn began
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
