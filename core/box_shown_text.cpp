#include "core/box_shown_text.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QTimer>

namespace corvanta {

namespace {

QLineEdit* editOf(QWidget* box) {
    if (auto* combo = qobject_cast<QComboBox*>(box)) return combo->lineEdit();
    return qobject_cast<QLineEdit*>(box);
}

// Held by the box as its child: its shown text, and whether the user has typed into it since the
// focus last came to it (a typed key, a paste, an undo: QLineEdit's "edited"). What a box writes
// into itself as the focus comes or goes (a figure shown plain while it is typed into, in its
// format once it is left) is the same text, and as much the user's as before.
class ShownText : public QObject {
public:
    ShownText(QWidget* box, std::function<void()> changed) : QObject(box), box_(box), changed_(std::move(changed)) {
        setObjectName(kName);
        shown_ = boxDisplayedText(box);
        QLineEdit* edit = editOf(box);
        connect(edit, &QLineEdit::textEdited, this, [this] { typed_ = true; });
        connect(edit, &QLineEdit::textChanged, this, [this] { takeShown(); });
        if (auto* combo = qobject_cast<QComboBox*>(box)) {
            // A box whose list the program fills without a text of its own (its first row current).
            connect(combo, &QComboBox::currentTextChanged, this, [this] { takeShown(); });
            // A row the user chose from the list (also a typed name taken with Enter) is shown.
            connect(combo, &QComboBox::textActivated, this, [this](const QString& chosen) {
                typed_ = false;
                take(chosen);
            });
        }
        box->installEventFilter(this);
        if (edit != box) edit->installEventFilter(this);
    }
    static constexpr char kName[] = "corvanta-box-shown-text";

    QString shown_;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Once the focus has come or gone (after the box's own handling of it): what the user
        // leaves typed stays theirs; what the program writes from then on is shown.
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            const bool out = event->type() == QEvent::FocusOut;
            focusing_ = true;
            QTimer::singleShot(0, this, [this, out] {
                focusing_ = false;
                if (out) typed_ = false;
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void takeShown() {
        if (!typed_ && !focusing_) take(boxDisplayedText(box_));
    }
    void take(const QString& text) {
        if (text == shown_) return;
        shown_ = text;
        changed_();
    }

    QWidget* box_;
    std::function<void()> changed_;
    bool typed_ = false;
    bool focusing_ = false;  // the focus came or went, and the box may show its text anew
};

const ShownText* watcherOf(const QWidget* box) {
    return static_cast<const ShownText*>(box->findChild<QObject*>(ShownText::kName, Qt::FindDirectChildrenOnly));
}

}  // namespace

void watchBoxShownText(QWidget* box, std::function<void()> changed) {
    QLineEdit* edit = editOf(box);
    if (!edit) {
        // A box the user cannot type into: its own text, whenever it changes.
        if (auto* combo = qobject_cast<QComboBox*>(box))
            QObject::connect(combo, &QComboBox::currentTextChanged, box, [changed] { changed(); });
        return;
    }
    new ShownText(box, std::move(changed));
}

QString boxDisplayedText(const QWidget* box) {
    if (const auto* combo = qobject_cast<const QComboBox*>(box)) return combo->currentText();
    if (const auto* edit = qobject_cast<const QLineEdit*>(box)) return edit->displayText();
    return {};
}

QString boxShownText(const QWidget* box) {
    // A box the user cannot type into shows only what the program put there.
    const auto* combo = qobject_cast<const QComboBox*>(box);
    const auto* edit = combo ? combo->lineEdit() : qobject_cast<const QLineEdit*>(box);
    if (!edit || edit->isReadOnly()) return boxDisplayedText(box);
    if (const ShownText* watcher = watcherOf(box)) return watcher->shown_;
    return boxDisplayedText(box);
}

}  // namespace corvanta
