#include "core/alt_keys.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace corvanta {

namespace {

// A key that would type a character, pressed with Alt. Tab is typing too: a text box moves the
// focus on Tab only without Alt, and with Alt (Ctrl or not) a note takes the tab into its text.
// Any other key pressed with Ctrl as well may be AltGr, as some platforms report it; AltGr never
// gives a Tab.
bool typesWithAlt(const QKeyEvent& key) {
    const Qt::KeyboardModifiers m = key.modifiers();
    if (!(m & Qt::AltModifier)) return false;
    if (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab) return true;
    if (m & Qt::ControlModifier) return false;
    const QList<uint> text = key.text().toUcs4();
    return !text.isEmpty() && QChar::isPrint(char32_t(text.first()));
}

// A spin box and a combo box get the key before the line edit inside them, to which they hand it
// themselves; a fixed combo box finds its entries by typed letters.
bool takesTyping(const QObject* widget) {
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget) ||
           qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget) ||
           qobject_cast<const QComboBox*>(widget);
}

// Drops such a key on its way to such a box: the box never sees it.
class AltKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        return event->type() == QEvent::KeyPress && typesWithAlt(*static_cast<QKeyEvent*>(event)) &&
               takesTyping(watched);
    }
};

}  // namespace

void installAltKeyFilter() {
    static QPointer<AltKeyFilter> filter;
    if (filter || !qApp) return;
    filter = new AltKeyFilter(qApp);
    qApp->installEventFilter(filter);
}

}  // namespace corvanta
