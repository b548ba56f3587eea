#include "support/whole_texts.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace corvanta::testing {

namespace {

std::string named(const QWidget* w, const QString& text) {
    return w->objectName().toStdString() + " \"" + text.toStdString() + "\"";
}

std::string sizeText(const QSize& s) { return std::to_string(s.width()) + "x" + std::to_string(s.height()); }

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
    if (qobject_cast<const QRadioButton*>(w) || qobject_cast<const QCheckBox*>(w)) return w->sizeHint();
    return {};
}

}  // namespace

std::vector<std::string> textsNotWhole(const QWidget& window) {
    std::vector<std::string> cut;
    QList<QWidget*> shown;
    for (QWidget* w : window.findChildren<QWidget*>())
        if (w->isVisibleTo(&window) && w->window() == &window) shown.push_back(w);
    for (const QWidget* w : shown) {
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
        // frame may touch another's.
        const QRect reach = qobject_cast<const QLabel*>(w) ? area.adjusted(-1, 0, 1, 0) : area;
        for (const QWidget* other : shown) {
            if (other == w || other->parentWidget() != w->parentWidget()) continue;
            if (reach.intersects(other->geometry()))
                cut.push_back(named(w, text) + ": runs into " + other->objectName().toStdString() + " at " +
                              std::to_string(other->x()) + "," + std::to_string(other->y()));
        }
    }
    return cut;
}

}  // namespace corvanta::testing
