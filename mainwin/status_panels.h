#pragma once
// The main window's status bar: panels of text side by side, sharing the bar's width by their
// stretch. Where the bar has room for every panel's whole text, each shows it. Where it has not (a
// large desktop font on a narrow screen, or a window the user made narrow), the panels keep their
// texts whole in the order of their rank, the first rank first, and the panel of the last rank gives
// way first; a panel the bar cuts shows its whole text in its tool tip. The bar's least size stays
// what every text whole needs, so that the window widens for it where the screen has room.
#include <QList>
#include <QStatusBar>

class QLabel;

namespace corvanta {

class StatusPanels : public QStatusBar {
public:
    explicit StatusPanels(QWidget* parent = nullptr);

    // Adds the panel at the bar's right; `rank` 0 keeps its text whole before every other.
    void addPanel(QLabel* panel, int stretch, int rank);

    // What every shown panel's whole text needs, with the room around them.
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* e) override;

private:
    struct Panel {
        QLabel* label;
        int rank;
    };
    // Each panel's width within the room there is, by rank, and its tool tip.
    void share();
    // What each shown panel needs for its whole text, and what the bar's layout gives beside them.
    int panelsNeed() const;
    int besidePanels() const;

    QList<Panel> panels_;
    bool sharing_ = false;
};

}  // namespace corvanta
