#pragma once
// A window laid out from its form's table of places (twips): each control stands at its place and
// keeps its size where its text fits there at the desktop's font. A label, button, option or check
// box whose text needs more grows to what it needs, and a box grows in height to a line of its font
// and in width to the text the program shows in it (not what the user types), up to its maximum
// width; the controls to its right or below move on only as far as that growth takes it into them.
// Where nothing grew, nothing moves, also where the form lays two controls over each
// other. A control the window hides moves none and grows no window. Places are the form's, from
// the widget's own corner (a frame's title and border included). Being a layout, it lays the window
// out again whenever a text or the font changes, and its least size is what the placed controls need.
#include <QLayout>
#include <QList>

namespace corvanta {

class DesignLayout : public QLayout {
public:
    // How a control follows the area it is laid out in.
    enum Follow {
        Fixed = 0,
        Width = 1,   // as wide as the area less its left margin on both sides
        Height = 2,  // down to the area's foot, less `foot` pixels, and never below `leastHeight` twips
    };

    explicit DesignLayout(QWidget* parent);
    ~DesignLayout() override;

    // Puts the control (a child of the layout's widget) at its place of the form.
    void place(QWidget* control, int left, int top, int width, int height, int follows = Fixed, int foot = 0,
               int leastHeight = 0);

    // The size a window or frame of the form's `design` size (pixels) takes: larger by as much as
    // its controls reach further right or down than the form put them.
    QSize grownSize(const QSize& design) const;
    // The same for a height of the form that shows only the controls whose top is above it.
    int grownHeight(int design) const;

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    struct Placed {
        QLayoutItem* item;
        QRect design;  // pixels
        int follows;
        int foot;      // pixels
        int least;     // pixels
    };
    // Each control's place and size at the desktop's font, before it follows the area.
    QList<QRect> arranged() const;
    QPoint reach(qsizetype i, const QRect& at) const;

    QList<Placed> placed_;
};

}  // namespace corvanta
