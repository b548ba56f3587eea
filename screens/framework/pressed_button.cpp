#include "screens/framework/pressed_button.h"

#include <QAbstractButton>
#include <QEvent>
#include <QPointer>

namespace corvanta::screens {

namespace {

constexpr char kWatcherName[] = "closeAfterPress";

// Watches a held button until its press ends, then closes the window once.
class CloseAfterPress : public QObject {
public:
    CloseAfterPress(QAbstractButton& button, QWidget& window) : QObject(&button), button_(button), window_(&window) {
        setObjectName(kWatcherName);
        // Connected after the button's command, so it runs once that command has returned.
        connect(&button, &QAbstractButton::clicked, this, &CloseAfterPress::closeWindow);
        // A button clicks only while it takes a mouse or key release or its access key's timer, and
        // then emits released just before clicked: a released then is its click's, whose command
        // may still be running (a message box) when the check below comes round.
        connect(&button, &QAbstractButton::released, this, [this] {
            if (mayClick_) clicking_ = true;
        });
        button.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonRelease:
            case QEvent::KeyRelease:
            case QEvent::Timer:
                mayClick_ = true;
                checkLater();
                break;
            case QEvent::MouseMove:  // dragged off, the button lets go without a click
                mayClick_ = false;
                break;
            case QEvent::FocusOut:       // a held button that loses the focus lets go
            case QEvent::EnabledChange:  // so does one disabled
                mayClick_ = false;
                checkLater();
                break;
            default: break;
        }
        return false;
    }

private:
    // Once the button has handled the event: has the press ended?
    void checkLater() { QMetaObject::invokeMethod(this, &CloseAfterPress::check, Qt::QueuedConnection); }

    void check() {
        mayClick_ = false;
        if (done_ || clicking_ || button_.isDown()) return;  // the click's command runs, or the button is still held
        closeWindow();
    }

    void closeWindow() {
        if (done_) return;
        done_ = true;
        // Done before the close, which finds the button no longer held and runs as any close.
        button_.removeEventFilter(this);
        disconnect(&button_, nullptr, this, nullptr);
        setObjectName(QString());
        deleteLater();
        if (window_) window_->close();
    }

    QAbstractButton& button_;
    QPointer<QWidget> window_;
    bool mayClick_ = false;  // an event in which the button may click is being handled
    bool clicking_ = false;  // the button has begun its click
    bool done_ = false;
};

}  // namespace

bool closeAfterPressedButton(QWidget& window) {
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
        if (!b->isDown() || b->window() != &window) continue;
        // A second close meanwhile joins the first.
        if (!b->findChild<QObject*>(kWatcherName, Qt::FindDirectChildrenOnly)) new CloseAfterPress(*b, window);
        return true;
    }
    return false;
}

}  // namespace corvanta::screens
