#pragma once
// The main window's status bar: panels of text side by side, sharing the bar's width by their
// stretch. Where the bar has room for every panel's whole text, each shows it. Where it has not (a
// large desktop font on a narrow screen, or a window the user made narrow), the panels keep their
// texts whole in the order of their rank, the first rank first, and the panel of the last rank gives
// way first. A panel that gives way keeps the room of its first letter and "…", which it shows
// after as much of its text's beginning as it has room for, and its whole text in its tool tip. The
// bar's least size stays what every text whole needs, so that the window widens for it where the
// screen has room; its least room is what every panel's first letter and "…" need, below which no
// window should make it.
#include <QLabel>
#include <QList>
#include <QStatusBar>

namespace corvanta {

// A panel of the bar: a label of one line that, narrower than its text, shows the text's beginning
// and "…".
class StatusPanel : public QLabel {
public:
    explicit StatusPanel(QWidget* parent = nullptr) : QLabel(parent) {}

    // The least width the panel keeps: its first letter and "…" (its whole text, where that is
    // no wider).
    int leastWidth() const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    // What the panel has beside its text: its frame and indent.
    int besideText() const;
};

class StatusPanels : public QStatusBar {
public:
    explicit StatusPanels(QWidget* parent = nullptr);

    // Adds the panel at the bar's right; `rank` 0 keeps its text whole before every other.
    void addPanel(StatusPanel* panel, int stretch, int rank);

    // What every shown panel's whole text needs, with the room around them.
    QSize minimumSizeHint() const override;
    // What every shown panel's least width needs (its first letter and "…"), with the room around
    // them: the narrowest the bar shows each panel at.
    int leastRoom() const;

protected:
    bool event(QEvent* e) override;

private:
    struct Panel {
        StatusPanel* label;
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
