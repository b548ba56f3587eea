#include "core/design_layout.h"

#include <algorithm>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionSpinBox>
#include <QWidget>

#include "core/box_shown_text.h"
#include "core/twips.h"

namespace corvanta {

namespace {

// The room beside a line edit's text inside its frame, on either side (Qt's own).
constexpr int kLineEditMargin = 2;

// The room a box (line edit, combo box, spin box) of the size has for its text inside its frame;
// an invalid size for any other control.
QSize boxTextSize(const QWidget* w, const QSize& size) {
    if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
        QStyleOptionComboBox option;
        option.initFrom(w);
        option.rect = QRect(QPoint(0, 0), size);
        option.editable = combo->isEditable();
        option.frame = combo->hasFrame();
        return w->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, w).size();
    }
    if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
        const int frame = edit->hasFrame() ? w->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w) : 0;
        const QMargins text = edit->textMargins();
        return {size.width() - 2 * frame - text.left() - text.right(), size.height() - 2 * frame - text.top() - text.bottom()};
    }
    if (qobject_cast<const QAbstractSpinBox*>(w)) {
        QStyleOptionSpinBox option;
        option.initFrom(w);
        option.rect = QRect(QPoint(0, 0), size);
        option.frame = true;
        // The height only: a spin box's text is its value, which it sizes itself for.
        return {size.width(), w->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxEditField, w).height()};
    }
    return {};
}

// The size a control's own text needs at its font, from its form's size; a frame laid out from the
// form, what its controls need; any other control keeps its design size.
QSize textNeed(const QWidget* w, const QRect& design) {
    if (const auto* inner = dynamic_cast<const DesignLayout*>(w->layout())) return inner->grownSize(design.size());
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        if (label->wordWrap()) return {design.width(), std::max(design.height(), label->heightForWidth(design.width()))};
        // A pixel beside the text, so that it never runs into what follows it.
        return design.size().expandedTo(label->sizeHint() + QSize(1, 0));
    }
    if (const auto* b = qobject_cast<const QPushButton*>(w)) {
        // The style's room beside the text (not the least width it gives every button); above and
        // below, the text whole inside the frame.
        const int frame = w->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w);
        const QSize text = w->fontMetrics().size(Qt::TextShowMnemonic, b->text());
        const int margin = w->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, w);
        return design.size().expandedTo({text.width() + margin + 2 * frame, text.height() + 2 * frame + 2});
    }
    if (const auto* b = qobject_cast<const QAbstractButton*>(w); b && (qobject_cast<const QRadioButton*>(w) || qobject_cast<const QCheckBox*>(w))) {
        // An option or check box: its text whole from where the style draws it beside the
        // indicator to the control's edge (not the size the style would like, which adds room the
        // text does not use).
        QStyleOptionButton option;
        option.initFrom(w);
        option.rect = QRect(QPoint(0, 0), design.size());
        option.text = b->text();
        const bool radio = qobject_cast<const QRadioButton*>(w);
        const QRect contents =
            w->style()->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option, w);
        const QSize text = w->fontMetrics().size(Qt::TextShowMnemonic, b->text());
        return design.size() + QSize(std::max(0, text.width() - (design.width() - contents.left())),
                                     std::max(0, text.height() - design.height()));
    }
    if (qobject_cast<const QAbstractButton*>(w)) return design.size().expandedTo(w->sizeHint());
    // A box: as high as a line of its font needs inside its frame, and as wide as the text the
    // program shows in it (never what the user types, which scrolls inside it), as a label is, up
    // to the most its window gives it (an editable box's text keeps the room of its cursor and
    // margins beside it).
    if (const QSize inside = boxTextSize(w, design.size()); inside.isValid()) {
        const QFontMetrics fm = w->fontMetrics();
        const auto* combo = qobject_cast<const QComboBox*>(w);
        const auto* edit = combo ? combo->lineEdit() : qobject_cast<const QLineEdit*>(w);
        const int beside = edit ? 2 * kLineEditMargin + 1 : 0;
        const int wider = std::max(0, fm.horizontalAdvance(boxShownText(w)) + beside - inside.width());
        return {std::max(design.width(), std::min(design.width() + wider, w->maximumWidth())),
                design.height() + std::max(0, fm.height() - inside.height())};
    }
    return design.size();
}

// The least room kept between a control and one it is moved away from, where the form kept more.
constexpr int kClearance = 6;

// What the control needs: its text's size, and a least size its window gave it.
QSize needed(const QWidget* w, const QRect& design) {
    return textNeed(w, design).expandedTo(w->minimumSize());
}

// Where a label's text ends, right or down, in its place `r`; any other control: its place's start.
int textEnd(const QWidget* w, const QRect& r, Qt::Orientation way) {
    const auto* label = qobject_cast<const QLabel*>(w);
    if (!label || label->wordWrap() || label->text().isEmpty()) return way == Qt::Horizontal ? r.left() : r.top();
    const QSize text = label->sizeHint();
    const Qt::Alignment a = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
    if (way == Qt::Horizontal) {
        if (a & Qt::AlignLeft) return r.left() + std::min(r.width(), text.width() + 1);
        if (a & Qt::AlignHCenter) return r.left() + (r.width() + text.width() + 1) / 2;
        return r.left() + r.width();
    }
    if (a & Qt::AlignTop) return r.top() + std::min(r.height(), text.height());
    if (a & Qt::AlignBottom) return r.top() + r.height();
    return r.top() + (r.height() + text.height() + 1) / 2;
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
    // A box's shown text changes without a change of its size hint: the layout looks again (while
    // there is one: the window deletes its layout before its controls).
    watchBoxShownText(control, [layout = QPointer<DesignLayout>(this)] {
        if (layout) layout->invalidate();
    });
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
    QList<QRect> at(placed_.size());
    for (qsizetype i = 0; i < placed_.size(); ++i) {
        const QRect& d = placed_[i].design;
        const QWidget* w = placed_[i].item->widget();
        at[i] = QRect(d.topLeft(), w ? needed(w, d) : d.size());
    }
    // Each control is pushed by those left of it and above it, by the form's places or as placed
    // (a label grown into the column of a box below or beside it); pushes only move right and
    // down, and a control is pushed only by one left of or above it, so the passes end once
    // nothing moves (at the latest after one pass per control).
    // Beside it on the same row (their heights mostly shared), or above it.
    auto leftOfIn = [](const QRect& a, const QRect& b) {
        return a.left() < b.left() &&
               2 * overlap(a.top(), a.top() + a.height(), b.top(), b.top() + b.height()) > std::min(a.height(), b.height());
    };
    auto aboveIn = [](const QRect& a, const QRect& b) {
        return a.top() < b.top() && overlap(a.left(), a.left() + a.width(), b.left(), b.left() + b.width()) > 0;
    };
    for (qsizetype pass = 0; pass <= placed_.size(); ++pass) {
        bool moved = false;
        for (qsizetype i = 0; i < placed_.size(); ++i) {
            const QRect& d = placed_[i].design;
            QPoint to = d.topLeft();
            for (qsizetype j = 0; j < placed_.size(); ++j) {
                // A control the window hides (another mode's, where the form lays two on one
                // place) pushes none.
                if (const QWidget* wj = placed_[j].item->widget(); wj && wj->isHidden()) continue;
                const QRect& dj = placed_[j].design;
                const bool leftOf = j != i && (leftOfIn(dj, d) || leftOfIn(at[j], at[i]));
                const bool above = j != i && !leftOf && (aboveIn(dj, d) || aboveIn(at[j], at[i]));
                // A neighbour that grew towards it takes it as far as its growth reaches, with the
                // room the form kept between them up to the least room; one that only moved takes it
                // along as far, an overlap the form gives them kept. One that neither grew nor moved
                // leaves it at its place, also where the form lays the two over each other.
                // A label's text, where it reaches into an overlap of the form's, takes it on as
                // far as the text reaches.
                const QRect& rj = at[j];
                const QWidget* wj = placed_[j].item->widget();
                if (leftOf) {
                    const int room = d.left() - (dj.left() + dj.width());
                    const int keep = rj.width() > dj.width() ? std::clamp(room, 0, kClearance) : std::min(room, kClearance);
                    to.setX(std::max({to.x(), rj.left() + rj.width() + keep, textEnd(wj, rj, Qt::Horizontal)}));
                } else if (above) {
                    const int room = d.top() - (dj.top() + dj.height());
                    const int keep = rj.height() > dj.height() ? std::clamp(room, 0, kClearance) : std::min(room, kClearance);
                    to.setY(std::max({to.y(), rj.top() + rj.height() + keep, textEnd(wj, rj, Qt::Vertical)}));
                }
            }
            if (to != at[i].topLeft()) {
                at[i].moveTopLeft(to);
                moved = true;
            }
        }
        if (!moved) break;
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

// How far right and down the control reaches as placed: a label with its text at its left, only
// as far as its text (the rest of it may run under the window's edge).
QPoint DesignLayout::reach(qsizetype i, const QRect& at) const {
    const QWidget* w = placed_[i].item->widget();
    int right = at.left() + at.width();
    if (const auto* label = qobject_cast<const QLabel*>(w);
        label && !label->wordWrap() && (QStyle::visualAlignment(label->layoutDirection(), label->alignment()) & Qt::AlignLeft))
        right = at.left() + std::min(at.width(), label->sizeHint().width() + 1);
    return {right, at.top() + at.height()};
}

QSize DesignLayout::grownSize(const QSize& design) const {
    const QList<QRect> at = arranged();
    // How far the controls reach, as the form put them and as placed.
    QSize formReach(0, 0), grown(0, 0);
    for (qsizetype i = 0; i < at.size(); ++i) {
        const QRect& d = placed_[i].design;
        if (const QWidget* w = placed_[i].item->widget(); w && w->isHidden()) continue;
        formReach = formReach.expandedTo({d.left() + d.width(), d.top() + d.height()});
        const QPoint r = reach(i, at[i]);
        grown = grown.expandedTo({r.x(), r.y()});
    }
    return design + (grown - formReach).expandedTo(QSize(0, 0));
}

int DesignLayout::grownHeight(int design) const {
    const QList<QRect> at = arranged();
    int formReach = 0, grown = 0;
    for (qsizetype i = 0; i < at.size(); ++i) {
        const QRect& d = placed_[i].design;
        if (const QWidget* w = placed_[i].item->widget(); d.top() >= design || (w && w->isHidden())) continue;
        formReach = std::max(formReach, d.top() + d.height());
        grown = std::max(grown, reach(i, at[i]).y());
    }
    return design + std::max(0, grown - formReach);
}

void DesignLayout::setGeometry(const QRect& given) {
    QLayout::setGeometry(given);
    // The form's places count from the widget's corner, not from inside a frame's title.
    const QRect rect = parentWidget() ? parentWidget()->rect() : given;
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
