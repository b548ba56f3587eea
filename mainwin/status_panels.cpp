#include "mainwin/status_panels.h"

#include <algorithm>

#include <QEvent>
#include <QLayout>
#include <QPainter>
#include <QStyle>

namespace corvanta {

namespace {

constexpr QChar kEllipsis = u'\u2026';

}  // namespace

int StatusPanel::besideText() const { return minimumSizeHint().width() - fontMetrics().horizontalAdvance(text()); }

int StatusPanel::leastWidth() const {
    const QString shown = text();
    const QFontMetrics fm = fontMetrics();
    // Qt elides a text to what is narrower than the room beside the "…": a pixel more than the two.
    const int least = fm.horizontalAdvance(shown.left(1)) + fm.horizontalAdvance(kEllipsis) + 1;
    return besideText() + std::min(fm.horizontalAdvance(shown), least);
}

void StatusPanel::paintEvent(QPaintEvent* e) {
    const QString shown = text();
    const QFontMetrics fm = fontMetrics();
    const int room = width() - besideText();
    if (fm.horizontalAdvance(shown) <= room) {
        QLabel::paintEvent(e);
        return;
    }
    // Where and as QLabel draws a line of plain text: inside its frame, margin and indent.
    QPainter painter(this);
    drawFrame(&painter);
    QRect r = contentsRect().marginsRemoved(QMargins(margin(), margin(), margin(), margin()));
    const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
    int shift = indent();
    if (shift < 0 && frameWidth()) shift = fm.horizontalAdvance(u'x') / 2 - margin();
    if (shift > 0) {
        if (align & Qt::AlignLeft) r.setLeft(r.left() + shift);
        if (align & Qt::AlignRight) r.setRight(r.right() - shift);
        if (align & Qt::AlignTop) r.setTop(r.top() + shift);
        if (align & Qt::AlignBottom) r.setBottom(r.bottom() - shift);
    }
    const int direction = layoutDirection() == Qt::LeftToRight ? Qt::TextForceLeftToRight : Qt::TextForceRightToLeft;
    style()->drawItemText(&painter, r, int(align) | direction, palette(), isEnabled(),
                          fm.elidedText(shown, Qt::ElideRight, room), foregroundRole());
}

StatusPanels::StatusPanels(QWidget* parent) : QStatusBar(parent) {
    // The window lays the bar out as wide as itself, never wider for the least size told below.
    setMinimumWidth(1);
}

void StatusPanels::addPanel(StatusPanel* panel, int stretch, int rank) {
    addWidget(panel, stretch);
    panels_.push_back({panel, rank});
}

int StatusPanels::panelsNeed() const {
    int need = 0;
    for (const Panel& p : panels_)
        if (!p.label->isHidden()) need += p.label->minimumSizeHint().width();
    return need;
}

// The bar's layout takes a panel at the least of its text's need and the most it is given: the
// rest of its least width is the room around the panels (margins, spacing, the size grip).
int StatusPanels::besidePanels() const {
    int given = 0;
    for (const Panel& p : panels_)
        if (!p.label->isHidden()) given += std::min(p.label->minimumSizeHint().width(), p.label->maximumWidth());
    return QStatusBar::minimumSizeHint().width() - given;
}

int StatusPanels::leastRoom() const {
    int least = besidePanels();
    for (const Panel& p : panels_)
        if (!p.label->isHidden()) least += p.label->leastWidth();
    return least;
}

QSize StatusPanels::minimumSizeHint() const {
    const QSize laidOut = QStatusBar::minimumSizeHint();
    return {besidePanels() + panelsNeed(), laidOut.height()};
}

bool StatusPanels::event(QEvent* e) {
    const bool handled = QStatusBar::event(e);
    // A panel's new text asks the bar for a layout; a new width comes with a resize.
    if (!sharing_ && (e->type() == QEvent::LayoutRequest || e->type() == QEvent::Resize || e->type() == QEvent::Show)) share();
    return handled;
}

void StatusPanels::share() {
    sharing_ = true;
    int room = width() - besidePanels();
    const bool whole = panelsNeed() <= room;
    QList<Panel> byRank = panels_;
    std::stable_sort(byRank.begin(), byRank.end(), [](const Panel& a, const Panel& b) { return a.rank < b.rank; });
    // Each panel keeps at least its least width: what those after it in rank keep is set aside
    // before it takes more.
    int keptAfter = 0;
    for (const Panel& p : panels_)
        if (!p.label->isHidden()) keptAfter += p.label->leastWidth();
    bool changed = false;
    for (const Panel& p : byRank) {
        if (p.label->isHidden()) continue;
        const int need = p.label->minimumSizeHint().width();
        const int least = p.label->leastWidth();
        keptAfter -= least;
        const int given = whole ? need : std::clamp(room - keptAfter, least, need);
        room -= given;
        // A panel given less than its need is held to it (Qt's layout would cut the widest panel
        // first); one given its need takes its share of the width beyond, by its stretch.
        const int most = given < need ? given : QWIDGETSIZE_MAX;
        if (p.label->maximumWidth() != most) {
            p.label->setMaximumWidth(most);
            changed = true;
        }
        const QString tip = given < need ? p.label->text() : QString();
        if (p.label->toolTip() != tip) p.label->setToolTip(tip);
    }
    if (changed && layout()) layout()->activate();
    sharing_ = false;
}

}  // namespace corvanta
