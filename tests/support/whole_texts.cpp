#include "support/whole_texts.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>

namespace corvanta::testing {

namespace {

std::string named(const QWidget* w, const QString& text) {
    return w->objectName().toStdString() + " \"" + text.toStdString() + "\"";
}

std::string sizeText(const QSize& s) { return std::to_string(s.width()) + "x" + std::to_string(s.height()); }

// Where a box draws its text inside its frame, or an empty rectangle for another control.
QRect boxTextField(const QWidget* w) {
    if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        option.frame = combo->hasFrame();
        return combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    }
    if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
        // A combo box's own line edit is told by its box.
        if (qobject_cast<const QComboBox*>(edit->parentWidget())) return {};
        QStyleOptionFrame option;
        option.initFrom(edit);
        option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
        return edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit).marginsRemoved(edit->textMargins());
    }
    return {};
}

QString boxText(const QWidget* w) {
    if (const auto* combo = qobject_cast<const QComboBox*>(w)) return combo->currentText();
    if (const auto* edit = qobject_cast<const QLineEdit*>(w)) return edit->displayText();
    return {};
}

// Where in its parent the control's text stands, or an empty rectangle for a control without one.
QRect textArea(const QWidget* w) {
    if (const auto* l = qobject_cast<const QLabel*>(w)) {
        if (l->text().isEmpty() || l->textFormat() == Qt::RichText) return {};
        const QRect inside = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        const QFontMetrics fm = l->fontMetrics();
        const QMargins frame = l->contentsMargins();
        const QSize text = l->wordWrap() ? QSize(inside.width(), l->heightForWidth(l->width()) - frame.top() -
                                                                     frame.bottom() - 2 * l->margin())
                                         : fm.size(Qt::TextShowMnemonic, l->text());
        return QStyle::alignedRect(l->layoutDirection(), l->alignment(), text, inside).translated(l->pos());
    }
    if (qobject_cast<const QAbstractButton*>(w)) return w->geometry();
    return {};
}

// Where an option or check box draws its text, beside its indicator, as its style lays it out.
QRect besideIndicator(const QAbstractButton* b) {
    QStyleOptionButton option;
    option.initFrom(b);
    option.text = b->text();
    return b->style()->subElementRect(
        qobject_cast<const QRadioButton*>(b) ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option, b);
}

// Where in its parent a button draws its text: inside its frame, or beside its indicator.
QRect drawnText(const QWidget* w) {
    if (qobject_cast<const QRadioButton*>(w) || qobject_cast<const QCheckBox*>(w)) {
        const auto* b = qobject_cast<const QAbstractButton*>(w);
        const QRect contents = besideIndicator(b);
        const QSize text = b->fontMetrics().size(Qt::TextShowMnemonic, b->text());
        return QStyle::alignedRect(b->layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter, text, contents).translated(b->pos());
    }
    const int frame = w->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w);
    return w->geometry().adjusted(frame, frame, -frame, -frame);
}

// The size the control needs for its text at its font, as its style lays it out.
QSize needed(const QWidget* w) {
    if (const auto* l = qobject_cast<const QLabel*>(w)) {
        const QRect area = textArea(l);
        const QMargins frame = l->contentsMargins();
        return area.size() + QSize(frame.left() + frame.right() + 2 * l->margin(), frame.top() + frame.bottom() + 2 * l->margin());
    }
    if (const auto* b = qobject_cast<const QPushButton*>(w)) {
        // Beside the text the style's own margins (without the least width it gives every button),
        // above and below the text inside the frame.
        const QSize text = b->fontMetrics().size(Qt::TextShowMnemonic, b->text());
        const int frame = 2 * b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
        return text + QSize(b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) + frame, frame);
    }
    if (qobject_cast<const QRadioButton*>(w) || qobject_cast<const QCheckBox*>(w)) {
        // From where the style draws the text beside the indicator to the control's edge.
        const auto* b = qobject_cast<const QAbstractButton*>(w);
        const QRect contents = besideIndicator(b);
        const QSize text = b->fontMetrics().size(Qt::TextShowMnemonic, b->text());
        return {contents.left() + text.width(), std::max(text.height(), contents.height())};
    }
    // A box: a line of its font inside its frame, and the text it shows.
    if (const QRect field = boxTextField(w); !field.isNull()) {
        const QFontMetrics fm = w->fontMetrics();
        const int shown = fm.horizontalAdvance(boxText(w));
        return {w->width() + std::max(0, shown - field.width()), w->height() + std::max(0, fm.height() - field.height())};
    }
    return {};
}

}  // namespace

QSize textNeed(const QWidget& control) { return needed(&control); }

namespace {

std::vector<std::string> textsNotWhole(const QWidget& window, bool tipsTell) {
    std::vector<std::string> cut;
    QList<QWidget*> shown;
    for (QWidget* w : window.findChildren<QWidget*>())
        if (w->isVisibleTo(&window) && w->window() == &window) shown.push_back(w);
    for (const QWidget* w : shown) {
        if (!boxTextField(w).isNull()) {
            const QSize need = needed(w);
            const bool tipped = tipsTell && need.height() <= w->height() && !boxText(w).isEmpty() && w->toolTip() == boxText(w);
            if ((need.width() > w->width() && !tipped) || need.height() > w->height())
                cut.push_back(named(w, boxText(w)) + ": needs " + sizeText(need) + ", has " + sizeText(w->size()));
            continue;
        }
        const QRect area = textArea(w);
        if (area.isNull()) continue;
        const QString text = qobject_cast<const QLabel*>(w) ? qobject_cast<const QLabel*>(w)->text()
                                                             : qobject_cast<const QAbstractButton*>(w)->text();
        if (text.isEmpty()) continue;
        const QSize need = needed(w);
        if (need.width() > w->width() || need.height() > w->height())
            cut.push_back(named(w, text) + ": needs " + sizeText(need) + ", has " + sizeText(w->size()));
        // Cut by the edge of a control it stands in (a page that scrolls shows it when scrolled to).
        QRect inParent = area;
        for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
            if (qobject_cast<const QAbstractScrollArea*>(p->parentWidget())) break;  // p: its viewport
            // (A control wholly past the edge is one the window keeps out of view, as the batch
            // window keeps its tax parameters below its foot until asked for them.)
            if (!p->rect().contains(inParent) && p->rect().intersects(inParent)) {
                cut.push_back(named(w, text) + ": cut by the edge of " + p->objectName().toStdString());
                break;
            }
            if (p == &window) break;
            inParent.translate(p->pos());
        }
        // A label's text runs into a control beside it when nothing stands between them; a button's
        // frame may touch another's, and lie over it where the form lays them so, as long as its
        // text stays clear. A label hides only what its text covers.
        const QRect reach = qobject_cast<const QLabel*>(w) ? area.adjusted(-1, 0, 1, 0) : drawnText(w);
        for (const QWidget* other : shown) {
            if (other == w || other->parentWidget() != w->parentWidget()) continue;
            const QRect covers = qobject_cast<const QLabel*>(other) ? textArea(other) : other->geometry();
            if (!covers.isNull() && reach.intersects(covers))
                cut.push_back(named(w, text) + ": runs into " + other->objectName().toStdString() + " at " +
                              std::to_string(other->x()) + "," + std::to_string(other->y()));
        }
    }
    return cut;
}

}  // namespace

std::vector<std::string> textsNotWhole(const QWidget& window) { return textsNotWhole(window, false); }

std::vector<std::string> textsCutWithoutTip(const QWidget& window) { return textsNotWhole(window, true); }

}  // namespace corvanta::testing
