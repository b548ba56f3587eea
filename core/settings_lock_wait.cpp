#include "core/settings_lock_wait.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>

#include "core/app_state.h"

namespace corvanta {

namespace {
QPointer<QWidget>& current() {
    static QPointer<QWidget> window;
    return window;
}
}  // namespace

QWidget* settingsLockWaitWindow() { return current().data(); }

void showSettingsLockWait(const std::string& text) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    QPointer<QWidget>& window = current();
    if (text.empty()) {
        if (window) window->close();  // deletes itself
        window = nullptr;
        return;
    }
    if (!window) {
        window = new QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        window->setObjectName("frmSettingsLockWait");
        window->setWindowTitle(QString::fromStdString(programTitle()));
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setAttribute(Qt::WA_ShowWithoutActivating);
        auto* label = new QLabel(window);
        label->setObjectName("lblMsg");
        label->setTextInteractionFlags(Qt::NoTextInteraction);
        auto* layout = new QVBoxLayout(window);
        layout->setContentsMargins(18, 14, 18, 14);
        layout->addWidget(label);
        layout->setSizeConstraint(QLayout::SetFixedSize);  // as large as its text needs, no larger
    }
    auto* label = window->findChild<QLabel*>("lblMsg");
    const QString shown = QString::fromStdString(text).replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (label->text() != shown) {
        label->setText(shown);
        window->adjustSize();
        if (QScreen* screen = QGuiApplication::primaryScreen())
            window->move(screen->availableGeometry().center() - window->rect().center());
    }
    window->show();
    // Paints, and answers the window system; what the user types waits for the save's end.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace corvanta
