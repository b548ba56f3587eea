#include "core/box_text_room.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>

namespace corvanta {

namespace {

// Qt's line edit keeps 2 pixels beside its text on either side, and 1 for its cursor after it.
constexpr int kBesideLineEditText = 2 * 2 + 1;
// A combo box without a line edit draws its text a pixel inside its field on either side.
constexpr int kBesideComboText = 2;

}  // namespace

int boxTextRoom(const QWidget* box, const QSize& size) {
    if (const auto* combo = qobject_cast<const QComboBox*>(box)) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.rect = QRect(QPoint(0, 0), size);
        option.editable = combo->isEditable();
        option.frame = combo->hasFrame();
        const int field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo).width();
        if (const QLineEdit* edit = combo->lineEdit()) {
            const QMargins text = edit->textMargins();
            return field - text.left() - text.right() - kBesideLineEditText;
        }
        return field - kBesideComboText;
    }
    if (const auto* edit = qobject_cast<const QLineEdit*>(box)) {
        QStyleOptionFrame option;
        option.initFrom(edit);
        option.rect = QRect(QPoint(0, 0), size);
        option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
        const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
        return contents.marginsRemoved(edit->textMargins()).width() - kBesideLineEditText;
    }
    return 0;
}

bool boxCutsText(const QWidget* box, const QString& text) {
    return !text.isEmpty() && box->fontMetrics().horizontalAdvance(text) > boxTextRoom(box, box->size());
}

int boxWidthFor(const QWidget* box, const QString& text) {
    // The room grows with the box's width pixel for pixel: what the box has beside it is its own.
    return box->width() - boxTextRoom(box, box->size()) + box->fontMetrics().horizontalAdvance(text);
}

}  // namespace corvanta
