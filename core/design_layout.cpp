#include "core/design_layout.h"

#include <algorithm>

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QWidget>

#include "core/twips.h"

namespace corvanta {

namespace {

// The least room kept between a control and one it is moved away from, where the form kept more.
constexpr int kClearance = 6;

// The size a control's text needs at its font; a control without text keeps its design size.
QSize needed(const QWidget* w, const QRect& design) {
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        if (label->wordWrap()) return {design.width(), std::max(design.height(), label->heightForWidth(design.width()))};
        return design.size().expandedTo(label->sizeHint());
    }
    if (qobject_cast<const QPushButton*>(w)) {
        // The style's room beside the text; above and below, the text whole inside the frame.
        const int frame = w->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w);
        return design.size().expandedTo({w->sizeHint().width(), w->fontMetrics().height() + 2 * frame + 2});
    }
    if (qobject_cast<const QAbstractButton*>(w)) return design.size().expandedTo(w->sizeHint());
    return design.size();
}

int overlap(int a0, int a1, int b0, int b1) { return std::min(a1, b1) - std::max(a0, b0); }

}  // namespace

DesignLayout::DesignLayout(QWidget* parent) : QLayout(parent) { setContentsMargins(0, 0, 0, 0); }

DesignLayout::~DesignLayout() {
    for (const Placed& p : placed_) delete p.item;
}

void DesignLayout::place(QWidget* control, int left, int top, int width, int height, int follows, int foot,
                         int leastHeight) {
    addChildWidget(control);
    placed_.push_back({new QWidgetItem(control), twipsRect(left, top, width, height), follows, foot, twips(leastHeight)});
    invalidate();
}

void DesignLayout::addItem(QLayoutItem* item) { placed_.push_back({item, item->geometry(), Fixed, 0, 0}); }

QLayoutItem* DesignLayout::itemAt(int index) const {
    return index >= 0 && index < placed_.size() ? placed_[index].item : nullptr;
}

QLayoutItem* DesignLayout::takeAt(int index) {
    if (index < 0 || index >= placed_.size()) return nullptr;
    return placed_.takeAt(index).item;
}

int DesignLayout::count() const { return int(placed_.size()); }

QList<QRect> DesignLayout::arranged() const {
    // Top to bottom, left to right, so that every control that can push one is placed before it.
    QList<int> order;
    for (int i = 0; i < placed_.size(); ++i) order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const QRect &da = placed_[a].design, &db = placed_[b].design;
        return da.top() != db.top() ? da.top() < db.top() : da.left() < db.left();
    });
    QList<QRect> at(placed_.size());
    for (qsizetype k = 0; k < order.size(); ++k) {
        const int i = order[k];
        const QRect& d = placed_[i].design;
        QWidget* w = placed_[i].item->widget();
        QRect r(d.topLeft(), w ? needed(w, d) : d.size());
        for (qsizetype m = 0; m < k; ++m) {
            const int j = order[m];
            const QRect& dj = placed_[j].design;
            // By the form: beside it on the same row (their heights mostly shared), or above it.
            const bool leftOf = dj.left() < d.left() &&
                                2 * overlap(dj.top(), dj.top() + dj.height(), d.top(), d.top() + d.height()) >
                                    std::min(dj.height(), d.height());
            const bool above = !leftOf && dj.top() < d.top() &&
                               overlap(dj.left(), dj.left() + dj.width(), d.left(), d.left() + d.width()) > 0;
            const QRect& rj = at[j];
            if (leftOf) {
                const int clearance = std::clamp(d.left() - (dj.left() + dj.width()), 0, kClearance);
                r.moveLeft(std::max(r.left(), rj.left() + rj.width() + clearance));
            } else if (above) {
                const int clearance = std::clamp(d.top() - (dj.top() + dj.height()), 0, kClearance);
                r.moveTop(std::max(r.top(), rj.top() + rj.height() + clearance));
            }
        }
        at[i] = r;
    }
    return at;
}

QSize DesignLayout::minimumSize() const {
    const QList<QRect> at = arranged();
    int margin = 0;  // the form's left margin, kept on the right too
    for (qsizetype i = 0; i < at.size(); ++i)
        margin = i == 0 ? at[i].left() : std::min(margin, at[i].left());
    QSize least(0, 0);
    for (qsizetype i = 0; i < at.size(); ++i) {
        const Placed& p = placed_[i];
        // A text control is whole once its text is: a label wider than its text may run under the edge.
        const QWidget* w = p.item->widget();
        const bool text = qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w);
        const int shown = text ? std::min(at[i].width(), w->sizeHint().width()) : at[i].width();
        const int right = p.follows & Width ? 2 * at[i].left() : at[i].left() + shown + margin;
        const int bottom = at[i].top() + (p.follows & Height ? p.least + p.foot : at[i].height());
        least = least.expandedTo(QSize(right, bottom));
    }
    return least;
}

QSize DesignLayout::sizeHint() const { return minimumSize(); }

void DesignLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    const QList<QRect> at = arranged();
    for (qsizetype i = 0; i < at.size(); ++i) {
        const Placed& p = placed_[i];
        QRect r = at[i].translated(rect.topLeft());
        if (p.follows & Width) r.setWidth(rect.width() - 2 * at[i].left());
        // An area too low for it leaves the control as high as it was.
        if (p.follows & Height) {
            const int height = rect.bottom() + 1 - r.top() - p.foot;
            r.setHeight(height > 0 ? height : p.item->geometry().height());
        }
        if (QWidget* w = p.item->widget())
            w->setGeometry(r);
        else
            p.item->setGeometry(r);
    }
}

}  // namespace corvanta
