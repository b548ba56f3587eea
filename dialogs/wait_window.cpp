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

namespace corvanta {

namespace {
QPointer<WaitWindow>& current() {
    static QPointer<WaitWindow> window;
    return window;
}
}  // namespace

// No stay-on-top hint: that would put it above the boxes of the work it waits for, and a box
// that opens under it looks like a program that hangs. It never takes the focus, so that it is
// never the active window that a box is opened for.
WaitWindow::WaitWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowDoesNotAcceptFocus) {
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
                QWidget* owner = QApplication::activeModalWidget();
                if (!owner) owner = programMainWindow();
                if (owner) {
                    window->winId();
                    window->windowHandle()->setTransientParent(owner->windowHandle());
                }
                if (QScreen* screen = QGuiApplication::primaryScreen())
                    window->move(screen->availableGeometry().center() - window->rect().center());
            }
            window->setMessage(QString::fromStdString(message));
            window->show();
            window->raise();
            Utilities::ScreenMouseEnabled(false);
            QApplication::processEvents();
        } else {
            if (window) {
                window->setMessage(QString());
                window->close();  // deletes itself
                window = nullptr;
            }
            Utilities::ScreenMouseEnabled(true);
        }
    });
}

}  // namespace corvanta
