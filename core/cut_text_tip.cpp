#include "core/cut_text_tip.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>

#include "core/box_shown_text.h"
#include "core/box_text_room.h"

namespace corvanta {

namespace {

// Held by the box as its child: watches what changes the box's text or its room.
class CutTextTip : public QObject {
public:
    explicit CutTextTip(QWidget* box) : QObject(box), box_(box) {
        setObjectName(kName);
        if (auto* combo = qobject_cast<QComboBox*>(box)) {
            connect(combo, &QComboBox::currentTextChanged, this, [this] { retip(); });
            if (QLineEdit* edit = combo->lineEdit()) connect(edit, &QLineEdit::textChanged, this, [this] { retip(); });
        } else if (auto* edit = qobject_cast<QLineEdit*>(box)) {
            connect(edit, &QLineEdit::textChanged, this, [this] { retip(); });
        }
        box->installEventFilter(this);
        retip();
    }

    static constexpr char kName[] = "corvanta-cut-text-tip";

    void retip() {
        const auto* edit = qobject_cast<const QLineEdit*>(box_);
        const QString shown = edit && edit->echoMode() != QLineEdit::Normal ? QString() : boxDisplayedText(box_);
        const QString tip = boxCutsText(box_, shown) ? shown : QString();
        if (box_->toolTip() != tip) box_->setToolTip(tip);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        // (A resize is told with the new size already the box's.)
        if (e->type() == QEvent::Resize || e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange)
            retip();
        return QObject::eventFilter(watched, e);
    }

private:
    QWidget* box_;
};

CutTextTip* tipOf(QWidget* box) {
    return static_cast<CutTextTip*>(box->findChild<QObject*>(CutTextTip::kName, Qt::FindDirectChildrenOnly));
}

}  // namespace

void tipCutText(QWidget* box) {
    if (!tipOf(box)) new CutTextTip(box);
}

void retipCutText(QWidget* box) {
    if (CutTextTip* tip = tipOf(box)) tip->retip();
}

}  // namespace corvanta
