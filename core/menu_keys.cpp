#include "core/menu_keys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>
#include <QWidget>

namespace corvanta {

namespace {

// Watches the window's focus widget: Qt asks the focus widget first (ShortcutOverride) whether it
// takes a key for itself, and a line edit says yes to its editing keys. The watcher answers no for
// the window's own shortcuts, so that Qt hands the key to the action.
class MenuKeysFirst : public QObject {
public:
    explicit MenuKeysFirst(QWidget* window) : QObject(window), window_(window) {
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
            if (old) old->removeEventFilter(this);
            if (now && window_ && window_->isAncestorOf(now)) now->installEventFilter(this);
        });
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride || !window_) return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())));
        for (QAction* a : window_->findChildren<QAction*>()) {
            if (!a->isEnabled() || !a->isVisible()) continue;
            for (const QKeySequence& s : a->shortcuts())
                if (s.matches(pressed) == QKeySequence::ExactMatch) {
                    event->ignore();  // not the box's: the shortcut goes to the action
                    return true;
                }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QWidget> window_;
};

}  // namespace

void letMenuKeysWin(QWidget* window) {
    if (window) new MenuKeysFirst(window);
}

}  // namespace corvanta
