#include "dialogs/wait_window.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

#include "core/error_handler.h"
#include "core/utilities.h"
#include "core/window_owner.h"
#include "dialogs/window_input.h"
#include "dialogs/x11_stacking.h"

namespace corvanta {

namespace {
QPointer<WaitWindow>& current() {
    static QPointer<WaitWindow> window;
    return window;
}
// The window the wait belongs to.
QPointer<QWidget>& owner() {
    static QPointer<QWidget> window;
    return window;
}
}  // namespace

// No stay-on-top hint: that would put it above the boxes of the work it waits for, and a box
// that opens under it looks like a program that hangs. It never takes the focus, so that it is
// never the active window that a box is opened for. A dialog, not a tool window: window managers
// keep a tool window (a "utility") above the main window only, never above a dialog such as an
// entry screen, so that the wait of an entry screen's work would lie under the screen.
WaitWindow::WaitWindow(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowDoesNotAcceptFocus) {
    setObjectName("frmWait");
    setWindowTitle("Please Wait ... ");
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);  // the user's field keeps the focus
    lblMsg_ = new QLabel(this);
    lblMsg_->setObjectName("lblMsg");
    lblMsg_->setAlignment(Qt::AlignCenter);
    lblMsg_->setWordWrap(true);
    QFont f = lblMsg_->font();
    f.setBold(true);
    lblMsg_->setFont(f);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 14, 18, 14);
    layout->addWidget(lblMsg_);
    setFixedSize(320, 90);
}

void WaitWindow::setMessage(const QString& text) { lblMsg_->setText(text); }

QString WaitWindow::message() const { return lblMsg_->text(); }

WaitWindow* waitWindow() { return current().data(); }

void ShowWaitMsg(const std::string& message) {
    ignoreErrors([&] {
        QPointer<WaitWindow>& window = current();
        if (!message.empty()) {
            if (!window) {
                window = new WaitWindow;
                // It belongs to the window the work runs from (the modal window the user is in,
                // else the main window), which the window manager keeps it above, as a window of
                // the window system only: as that window's child widget it would be disabled, its
                // text grey, while the window is disabled for the work.
                owner() = QApplication::activeModalWidget();
                if (!owner()) owner() = programMainWindow();
                if (owner()) {
                    window->winId();
                    window->windowHandle()->setTransientParent(owner()->windowHandle());
                }
                if (QScreen* screen = QGuiApplication::primaryScreen())
                    window->move(screen->availableGeometry().center() - window->rect().center());
            }
            const bool opening = !window->isVisible();
            window->setMessage(QString::fromStdString(message));
            window->show();
            window->raise();
            // Modal with no owner, it would be modal for every window of the program.
            if (opening && owner()) stackAsModalChild(*window);
            Utilities::ScreenMouseEnabled(false);
            QApplication::processEvents();
        } else {
            // Hidden first, closed once the keys are taken back: a frame around it that a helper
            // client of the window manager made, where the input may be, is told the program's by
            // the window it holds, and closing removes that window from the display.
            if (window) {
                window->setMessage(QString());
                window->hide();
            }
            // A window manager that kept the wait window as a modal child handed the input of the
            // window it belongs to to that child, which takes none: after a box opened during the
            // wait was answered, or a click on that window during the wait, typing would go
            // nowhere. Also when the user closed the wait window with the close button the window
            // manager gave it, while the work went on.
            if (owner()) takeBackInput(*owner());
            if (window) {
                window->close();  // deletes itself
                window = nullptr;
            }
            owner() = nullptr;
            Utilities::ScreenMouseEnabled(true);
        }
    });
}

}  // namespace corvanta
