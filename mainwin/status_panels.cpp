#include "mainwin/status_panels.h"

#include <algorithm>

#include <QEvent>
#include <QLabel>
#include <QLayout>

namespace corvanta {

StatusPanels::StatusPanels(QWidget* parent) : QStatusBar(parent) {
    // The window lays the bar out as wide as itself, never wider for the least size told below.
    setMinimumWidth(1);
}

void StatusPanels::addPanel(QLabel* panel, int stretch, int rank) {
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
    bool changed = false;
    for (const Panel& p : byRank) {
        if (p.label->isHidden()) continue;
        const int need = p.label->minimumSizeHint().width();
        const int given = whole ? need : std::clamp(room, 0, need);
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
