#include "core/design_layout.h"

#include <algorithm>
#include <cmath>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetricsF>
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
#include "core/box_text_room.h"
#include "core/twips.h"

namespace corvanta {

namespace {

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

// The height a label of text needs for a line at its font, empty or not: Qt gives an empty label the
// font's line spacing and a text the height its line is laid out at, which may be a pixel more or
// less (at 14 pt of DejaVu Sans 22 and 23, at 18 pt of Liberation Sans 28 and 27), so that a label
// the program writes while its window is open (the batch window's LEA) would change its height.
int oneLineHeight(const QLabel& label) {
    const QFontMetrics fm = label.fontMetrics();
    const int line = std::max(fm.lineSpacing(), fm.boundingRect(QRect(0, 0, 4000, 4000), Qt::AlignLeft, QStringLiteral("X")).height());
    const QMargins frame = label.contentsMargins();
    return line + frame.top() + frame.bottom() + 2 * label.margin();
}

// The size a control's own text needs at its font, from its form's size; a frame laid out from the
// form, what its controls need; any other control keeps its design size.
QSize textNeed(const QWidget* w, const QRect& design) {
    if (const auto* inner = dynamic_cast<const DesignLayout*>(w->layout())) return inner->grownSize(design.size());
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        if (label->wordWrap()) return {design.width(), std::max(design.height(), label->heightForWidth(design.width()))};
        // A pixel beside the text, so that it never runs into what follows it.
        QSize need = design.size().expandedTo(label->sizeHint() + QSize(1, 0));
        if (label->pixmap().isNull() && label->picture().isNull() && !label->movie())
            need.setHeight(std::max(need.height(), oneLineHeight(*label)));
        return need;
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
        const int wider = std::max(0, fm.horizontalAdvance(boxShownText(w)) - boxTextRoom(w, design.size()));
        return {std::max(design.width(), std::min(design.width() + wider, w->maximumWidth())),
                design.height() + std::max(0, fm.height() - inside.height())};
    }
    return design.size();
}

// The least room kept between a control and one it is moved away from, where the form kept more.
constexpr int kClearance = 6;

int overlap(int a0, int a1, int b0, int b1) { return std::min(a1, b1) - std::max(a0, b0); }

// The needs of this many texts are remembered; past that the memory starts afresh.
constexpr qsizetype kRememberedTexts = 4096;

}  // namespace

DesignLayout::Kind DesignLayout::kindOf(const QWidget* w) {
    if (!w) return Kind::Other;
    if (qobject_cast<const QLabel*>(w)) return Kind::Label;
    if (qobject_cast<const QPushButton*>(w)) return Kind::PushButton;
    if (qobject_cast<const QRadioButton*>(w) || qobject_cast<const QCheckBox*>(w)) return Kind::Option;
    if (qobject_cast<const QAbstractButton*>(w)) return Kind::OtherButton;
    if (qobject_cast<const QComboBox*>(w)) return Kind::Combo;
    if (qobject_cast<const QLineEdit*>(w)) return Kind::Edit;
    if (qobject_cast<const QAbstractSpinBox*>(w)) return Kind::SpinBox;
    return Kind::Other;
}

bool DesignLayout::showsItsText(Kind kind) {
    return kind == Kind::Label || kind == Kind::PushButton || kind == Kind::Option || kind == Kind::OtherButton;
}

std::optional<DesignLayout::NeedKey> DesignLayout::needKey(const QWidget* w, Kind kind, const QRect& design, int dpi) {
    // A style sheet's rules are the widget's own; none is remembered for it.
    if (w->testAttribute(Qt::WA_StyleSheet) || kind == Kind::OtherButton) return std::nullopt;
    NeedKey key{{}, w->font(), dpi, design.size(), w->minimumSize(), w->maximumSize(), w->style()->name(), w->metaObject(),
                int(w->layoutDirection()), 0, {}};
    if (kind == Kind::Label) {
        const auto* label = static_cast<const QLabel*>(w);
        // A label that shows a picture is measured as it is (one with a text has none). A label's
        // size hint takes the least width it had when it last measured its text, not the one it
        // has: one with a least size is measured as it is too.
        if (label->text().isEmpty() && (label->movie() || !label->pixmap().isNull() || !label->picture().isNull()))
            return std::nullopt;
        if (!label->minimumSize().isNull()) return std::nullopt;
        key.text = label->text();
        key.form |= (int(label->alignment()) << 2) | (int(label->textFormat()) << 24) | (label->wordWrap() << 27);
        key.margins = label->contentsMargins() + QMargins(label->margin(), label->indent(), label->frameWidth(), 0);
    } else if (kind == Kind::PushButton || kind == Kind::Option) {
        const auto* b = static_cast<const QAbstractButton*>(w);
        const auto* push = kind == Kind::PushButton ? static_cast<const QPushButton*>(w) : nullptr;
        key.text = b->text();
        key.image = b->icon().cacheKey();
        if (push) key.form |= (push->autoDefault() << 2) | (push->isDefault() << 3) | (push->isFlat() << 4) | (bool(push->menu()) << 5);
        key.margins = QMargins(b->iconSize().width(), b->iconSize().height(), 0, 0);
    } else if (kind == Kind::Combo) {
        const auto* combo = static_cast<const QComboBox*>(w);
        key.text = boxShownText(w);
        key.form |= (combo->isEditable() << 2) | (combo->hasFrame() << 3);
        if (combo->lineEdit()) key.margins = combo->lineEdit()->textMargins();
    } else if (kind == Kind::Edit) {
        const auto* edit = static_cast<const QLineEdit*>(w);
        key.text = boxShownText(w);
        key.form |= edit->hasFrame() << 2;
        key.margins = edit->textMargins();
    } else if (dynamic_cast<const DesignLayout*>(w->layout())) {
        return std::nullopt;  // a frame: its controls' needs are remembered
    }
    return key;
}

QSize DesignLayout::needed(qsizetype i) const {
    const Placed& p = placed_[i];
    const QWidget* w = p.item->widget();
    const QRect& design = p.design;
    // What the control needs: its text's size, and a least size its window gave it.
    auto work = [&] {
        const QSize size = textNeed(w, design).expandedTo(w->minimumSize());
        QSize text;
        qreal line = 0;
        if (showsItsText(p.kind)) text = w->sizeHint();
        if (p.kind == Kind::Option) {
            // As high as the style lays the text out (in fractions of a pixel, centred to fractions too).
            const QString shown = static_cast<const QAbstractButton*>(w)->text();
            if (!shown.isEmpty()) line = QFontMetricsF(w->font()).size(Qt::TextShowMnemonic, shown).height();
        }
        return Need{size, text, line};
    };
    // One memory for every layout: a window opened again, or another of the same controls, finds
    // the texts it shows measured.
    static QHash<NeedKey, Need> remembered;
    Remembered& r = p.need;
    if (r.pass == pass_) return r.last.size;  // worked out already for the layout under way
    r.pass = pass_;
    if (p.kind == Kind::Other && !w->layout()) {
        // A control with no text of its own and no controls in it keeps its place's size.
        r.key.reset();
        r.last = {design.size().expandedTo(w->minimumSize()), {}};
    } else if (std::optional<NeedKey> key = needKey(w, p.kind, design, dpi_)) {
        if (r.key == key) {
            r.last = r.own;  // as the last time it was asked (most are, when another control's text changed)
        } else {
            if (auto known = remembered.constFind(*key); known != remembered.cend()) {
                r.last = r.own = *known;
            } else {
                if (remembered.size() >= kRememberedTexts) remembered.clear();
                r.last = r.own = *remembered.insert(*key, work());
            }
            r.key = std::move(key);
        }
    } else {
        r.key.reset();
        r.last = work();
    }
    // A width kept for the control (its longest text so far) counts as its text's.
    if (r.kept > 0) {
        r.last.size.setWidth(std::max(r.last.size.width(), r.kept));
        if (r.last.text.isValid()) r.last.text.setWidth(std::max(r.last.text.width(), r.kept));
    }
    return r.last.size;
}

void DesignLayout::keepWidth(QWidget* control, int width) {
    for (const Placed& p : placed_) {
        if (p.item->widget() != control) continue;
        if (p.need.kept == width) return;
        p.need.kept = width;
        invalidate();
        return;
    }
}

DesignLayout::TextReach DesignLayout::textReach(qsizetype i) const {
    TextReach t;
    t.size = placed_[i].need.last.text;  // (needed() worked it out first)
    t.optionLine = placed_[i].need.last.line;
    if (placed_[i].kind != Kind::Label) return t;
    const auto* label = static_cast<const QLabel*>(placed_[i].item->widget());
    t.oneLineLabel = !label->wordWrap();
    t.empty = label->text().isEmpty();
    t.align = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
    return t;
}

// Where a label's text ends, right or down, in its place `r`, and an option's down; any other control: its place's start.
int DesignLayout::textEnd(const TextReach& t, const QRect& r, Qt::Orientation way) {
    // An option's text, centred across it as its style draws it, may fill its height (the form
    // lays options a pixel over each other).
    // (Its last row of pixels is the one its line reaches into, however little.)
    if (way == Qt::Vertical && t.optionLine > 0) return r.top() + int(std::ceil((r.height() + t.optionLine) / 2));
    if (!t.oneLineLabel || t.empty) return way == Qt::Horizontal ? r.left() : r.top();
    const QSize& text = t.size;
    const Qt::Alignment a = t.align;
    if (way == Qt::Horizontal) {
        if (a & Qt::AlignLeft) return r.left() + std::min(r.width(), text.width() + 1);
        if (a & Qt::AlignHCenter) return r.left() + (r.width() + text.width() + 1) / 2;
        return r.left() + r.width();
    }
    if (a & Qt::AlignTop) return r.top() + std::min(r.height(), text.height());
    if (a & Qt::AlignBottom) return r.top() + r.height();
    return r.top() + (r.height() + text.height() + 1) / 2;
}

DesignLayout::DesignLayout(QWidget* parent) : QLayout(parent) {
    setContentsMargins(0, 0, 0, 0);
    if (parent) parent->installEventFilter(this);
}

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
    placed_.push_back(
        {new QWidgetItem(control), twipsRect(left, top, width, height), follows, foot, twips(leastHeight), kindOf(control), {}, {}});
    // A window being made is laid out once made: nothing is worked out for it before it is asked.
    laidOut_.reset();
    current_.reset();
    QLayout::invalidate();
}

void DesignLayout::addItem(QLayoutItem* item) {
    placed_.push_back({item, item->geometry(), Fixed, 0, 0, kindOf(item->widget()), {}, {}});
    current_.reset();
    changed_ = true;
}

QLayoutItem* DesignLayout::itemAt(int index) const {
    return index >= 0 && index < placed_.size() ? placed_[index].item : nullptr;
}

QLayoutItem* DesignLayout::takeAt(int index) {
    if (index < 0 || index >= placed_.size()) return nullptr;
    current_.reset();
    changed_ = true;
    return placed_.takeAt(index).item;
}

int DesignLayout::count() const { return int(placed_.size()); }

DesignLayout::Arrangement DesignLayout::arranged() const {
    // (From the inputs current() read: each control's need, whether it shows, its text.)
    QList<QRect> at(placed_.size());
    for (qsizetype i = 0; i < placed_.size(); ++i) {
        const Placed& p = placed_[i];
        at[i] = QRect(p.design.topLeft(), p.item->widget() ? p.input.need : p.design.size());
    }
    bool textsPlace = false;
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
                if (placed_[j].input.hidden) continue;
                const QRect& dj = placed_[j].design;
                // What the form sets holds however far either was pushed: a control the form puts
                // below another stays below it, one it puts beside another stays beside it; only
                // two the form sets neither way go by where they stand.
                const bool formLeftOf = leftOfIn(dj, d), formAbove = !formLeftOf && aboveIn(dj, d);
                const bool leftOf = j != i && (formLeftOf || (!formAbove && leftOfIn(at[j], at[i])));
                const bool above = j != i && !leftOf && (formAbove || aboveIn(at[j], at[i]));
                // A neighbour that grew towards it takes it as far as its growth reaches, with the
                // room the form kept between them up to the least room; one that only moved takes it
                // along as far, an overlap the form gives them kept. One that neither grew nor moved
                // leaves it at its place, also where the form lays the two over each other.
                // A label's text (an option's, down), where it reaches into an overlap of the form's, takes it on as
                // far as the text reaches.
                // (A label's text ends within its place, so it counts only where the form lets the
                // two overlap; remembered, so that a text change elsewhere leaves the places be.)
                const QRect& rj = at[j];
                const TextReach& text = placed_[j].input.text;
                if (leftOf) {
                    const int room = d.left() - (dj.left() + dj.width());
                    const int keep = rj.width() > dj.width() ? std::clamp(room, 0, kClearance) : std::min(room, kClearance);
                    const int end = textEnd(text, rj, Qt::Horizontal);
                    textsPlace = textsPlace || (placed_[j].kind == Kind::Label && (keep < 0 || end > rj.left() + rj.width()));
                    to.setX(std::max({to.x(), rj.left() + rj.width() + keep, end}));
                } else if (above) {
                    const int room = d.top() - (dj.top() + dj.height());
                    const int keep = rj.height() > dj.height() ? std::clamp(room, 0, kClearance) : std::min(room, kClearance);
                    const int end = textEnd(text, rj, Qt::Vertical);
                    // An option's own text, from where it starts down its place, keeps clear of
                    // the one above it where the form lays the two over each other.
                    const qreal ownLine = placed_[i].input.text.optionLine;
                    const int clear = keep < 0 && ownLine > 0 && placed_[j].kind != Kind::Label
                                          ? int(std::ceil(rj.top() + rj.height() - (at[i].height() - ownLine) / 2))
                                          : to.y();
                    textsPlace = textsPlace || ((placed_[j].kind == Kind::Label || placed_[j].kind == Kind::Option) &&
                                                (keep < 0 || end > rj.top() + rj.height())) ||
                                 (keep < 0 && ownLine > 0);
                    to.setY(std::max({to.y(), rj.top() + rj.height() + keep, end, clear}));
                }
            }
            if (to != at[i].topLeft()) {
                at[i].moveTopLeft(to);
                moved = true;
            }
        }
        if (!moved) break;
    }
    return {at, textsPlace};
}

QSize DesignLayout::minimumSize() const { return current().least; }

QSize DesignLayout::leastOf(const QList<QRect>& at) const {
    int margin = 0;  // the form's left margin, kept on the right too
    for (qsizetype i = 0; i < at.size(); ++i)
        margin = i == 0 ? at[i].left() : std::min(margin, at[i].left());
    QSize least(0, 0);
    for (qsizetype i = 0; i < at.size(); ++i) {
        const Placed& p = placed_[i];
        // A text control is whole once its text is: a label wider than its text may run under the edge.
        const bool text = showsItsText(p.kind);
        const int shown = text ? std::min(at[i].width(), p.input.text.size.width()) : at[i].width();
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
    int right = at.left() + at.width();
    if (const TextReach& t = placed_[i].input.text; t.oneLineLabel && (t.align & Qt::AlignLeft))
        right = at.left() + std::min(at.width(), t.size.width() + 1);
    return {right, at.top() + at.height()};
}

QSize DesignLayout::grownSize(const QSize& design) const { return design + current().growth; }

QSize DesignLayout::growthOf(const QList<QRect>& at) const {
    // How far the controls reach, as the form put them and as placed.
    QSize formReach(0, 0), grown(0, 0);
    for (qsizetype i = 0; i < at.size(); ++i) {
        const QRect& d = placed_[i].design;
        if (const QWidget* w = placed_[i].item->widget(); w && w->isHidden()) continue;
        formReach = formReach.expandedTo({d.left() + d.width(), d.top() + d.height()});
        const QPoint r = reach(i, at[i]);
        grown = grown.expandedTo({r.x(), r.y()});
    }
    return (grown - formReach).expandedTo(QSize(0, 0));
}

int DesignLayout::grownHeight(int design) const {
    const QList<QRect>& at = current().at;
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
    laidOut_ = current();
    const QList<QRect> at = laidOut_->at;  // (a copy: a control placed may ask for a layout again)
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

const DesignLayout::Outcome& DesignLayout::current() const {
    // Every change of what a control needs asks its layout to look again (Qt's own layouts rely on it
    // too): with none since, the layout is as last worked out.
    if (current_ && !changed_) return *current_;
    changed_ = false;
    // What the controls need now; the same as last time, they are laid out as last time.
    ++pass_;
    if (dpi_ == 0 && parentWidget()) dpi_ = parentWidget()->logicalDpiX();
    // Where only texts changed, the places stay as they were unless a label's text took a
    // control on; the least size and the growth follow the texts.
    bool placesSame = current_.has_value(), textsSame = placesSame;
    for (qsizetype i = 0; i < placed_.size(); ++i) {
        const Placed& p = placed_[i];
        const QWidget* w = p.item->widget();
        if (!w) continue;
        const Input now{needed(i), w->isHidden(), textReach(i)};
        placesSame = placesSame && now.need == p.input.need && now.hidden == p.input.hidden;
        textsSame = textsSame && now.text == p.input.text;
        p.input = now;
    }
    if (!placesSame || (!textsSame && textsPlace_)) {
        const Arrangement a = arranged();
        textsPlace_ = a.textsPlace;
        current_ = Outcome{a.at, leastOf(a.at), growthOf(a.at)};
    } else if (!textsSame) {
        current_->least = leastOf(current_->at);
        current_->growth = growthOf(current_->at);
    }
    Q_ASSERT(arranged().at == current_->at);
    return *current_;
}

bool DesignLayout::eventFilter(QObject* watched, QEvent* e) {
    // The font's pixels follow the screen's dots per inch, looked up again on another screen.
    if (watched == parentWidget() && (e->type() == QEvent::ScreenChangeInternal || e->type() == QEvent::ParentChange)) {
        dpi_ = 0;
        changed_ = true;
    }
    return QLayout::eventFilter(watched, e);
}

// Every text change asks its layout to look again (a run of the batch changes three texts at every
// step); measuring only what changed, it lays the window out again only where a place or size does.
void DesignLayout::invalidate() {
    changed_ = true;
    if (deferred_) {
        // The layouts of the frames around it read its growth anew when asked (their own layout
        // follows once this one is laid out, as events run).
        for (QWidget* w = parentWidget(); w && !w->isWindow(); w = w->parentWidget())
            if (auto* around = dynamic_cast<DesignLayout*>(w->parentWidget()->layout()))
                around->changed_ = true;
    } else if (current_) {
        const Outcome& now = current();
        if (laidOut_ == now) return;
        laidOut_ = now;
        // A frame's need changed with it: the layout around it looks again at once.
        if (QWidget* frame = parentWidget(); frame && !frame->isWindow()) frame->updateGeometry();
    }
    QLayout::invalidate();
}

}  // namespace corvanta
