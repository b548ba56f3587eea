#include "dialogs/window_input.h"

#include <utility>

#include <QApplication>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>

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

// Does what a window manager does for the input, where none runs: after the turn of events in
// which windows of the program showed or closed (Qt's own requests for a modal window made), the
// window that should have the input asks for it if it has not got it.
class InputWithoutWindowManager : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::Show && type != QEvent::Hide && type != QEvent::WindowActivate) return false;
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || !w->isWindow() || !takesInput(*w)) return false;
        order_.removeAll(w);
        order_.removeAll(nullptr);
        if (type == QEvent::Hide) {
            if (shown_ == w) shown_ = nullptr;
        } else {
            order_.append(w);
            if (type == QEvent::Show) shown_ = w;
        }
        if (type != QEvent::WindowActivate && !pending_) {
            pending_ = true;
            QTimer::singleShot(0, this, &InputWithoutWindowManager::check);
        }
        return false;
    }

private:
    void check() {
        pending_ = false;
        QPointer<QWidget> shown = std::exchange(shown_, nullptr);
        QWidget* wanted = QApplication::activeModalWidget();
        if (wanted && !wanted->isVisible()) wanted = nullptr;
        for (auto it = order_.crbegin(); !wanted && it != order_.crend(); ++it)
            if (*it && (*it)->isVisible()) wanted = *it;
        if (!wanted || activeProgramWindow() == wanted->window()) return;
        const InputFocus focus = inputFocus();
        if (focus.windowManager) return;  // the window manager gives the input
        // A window that opens takes the input from the program's other windows, as a window
        // manager gives it; the one left takes it where the input fell to no window, also where
        // the keys then go to a window of the program under the pointer.
        const bool own = focus.on == InputFocus::On::ThisProgram;
        if (focus.on == InputFocus::On::NoWindow || (own && (shown == wanted || focus.pointer))) askForInput(*wanted);
    }

    QList<QPointer<QWidget>> order_;  // the program's shown windows, the one shown or activated last at the end
    QPointer<QWidget> shown_;  // the window shown last in this turn of events
    bool pending_ = false;
};

}  // namespace

void takeBackInput(QWidget& window) {
    if (!window.isVisible()) return;
    QWidget* active = activeProgramWindow();
    if (active && active != window.window()) return;  // the window of the program the user went to
    const InputFocus::On on = inputFocus().on;
    // Qt may still call the window active for a moment after the user went to another program.
    if (on == InputFocus::On::OtherProgram) return;
    if (active || on != InputFocus::On::Unknown) askForInput(window);
}

void installInputWithoutWindowManager() {
    static QPointer<InputWithoutWindowManager> filter;
    if (filter || !qApp) return;
    filter = new InputWithoutWindowManager(qApp);
    qApp->installEventFilter(filter);
}

}  // namespace corvanta
