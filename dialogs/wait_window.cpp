#include "dialogs/wait_window.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>

#include "core/error_handler.h"
#include "core/utilities.h"

namespace corvanta {

namespace {
QPointer<WaitWindow>& current() {
    static QPointer<WaitWindow> window;
    return window;
}
}  // namespace

WaitWindow::WaitWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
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
