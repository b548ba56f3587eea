#pragma once
// A window laid out from its form's table of places (twips): each control stands at its place and
// keeps its size where its text fits there at the desktop's font. A label, button, option or check
// box whose text needs more grows to what it needs, and a box grows in height to a line of its font
// and in width to the text the program shows in it (not what the user types), up to its maximum
// width; the controls to its right or below move on only as far as that growth takes it into them.
// Where nothing grew, nothing moves, also where the form lays two controls over each
// other. A control the window hides moves none and grows no window. Places are the form's, from
// the widget's own corner (a frame's title and border included). Being a layout, it lays the window
// out again whenever a text or the font changes what a control needs (each text measured once,
// remembered by all it depends on), and its least size is what the placed controls need.
#include <optional>

#include <QFont>
#include <QHash>
#include <QLayout>
#include <QList>
#include <QMargins>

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
    // Keeps the placed control at least `width` pixels wide, as if its text needed it (a text
    // that changes keeps the room of its longest); 0: as its text needs.
    void keepWidth(QWidget* control, int width);
    // A change that leaves what every control needs as it was (a label's new text within its
    // place) lays nothing out, here or in the windows around it.
    void invalidate() override;
    // Where texts change many times between two looks of the user (a run of the batch), each
    // change is worked out as Qt's own layouts work theirs out: once, as events next run.
    void setDeferred(bool deferred) { deferred_ = deferred; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // What sort of control it is, as far as its need goes (known once: a control keeps its class).
    enum class Kind : quint8 { Other, Label, PushButton, Option, OtherButton, Combo, Edit, SpinBox };
    static Kind kindOf(const QWidget* w);
    // A label or a button: its size hint is its text's.
    static bool showsItsText(Kind kind);
    // Everything a control's need depends on; controls whose need is not its text's have none.
    struct NeedKey {
        QString text;
        QFont font;
        int dpi = 0;
        QSize design, least, most;
        QString style;  // the style's name (a style is known by what it is, not where it lies)
        const void* kind = nullptr;  // the control's class
        int form = 0;      // the kind's own settings that change how its text is measured
        qint64 image = 0;  // a button's icon
        QMargins margins;
        bool operator==(const NeedKey&) const = default;
        friend size_t qHash(const NeedKey& k, size_t seed = 0) {
            // (The font and the style compared, not hashed: they seldom differ between two texts.)
            return qHashMulti(seed, k.text, k.design.width(), k.design.height(), k.least.width(), k.least.height(),
                              k.form, k.image);
        }
    };
    static std::optional<NeedKey> needKey(const QWidget* w, Kind kind, const QRect& design, int dpi);
    // What a control needs, and the size its own text takes as it shows (a label's or button's size
    // hint); an option's or check box's line of text, as high as it is drawn.
    struct Need {
        QSize size, text;
        qreal line = 0;
    };
    struct Remembered {
        std::optional<NeedKey> key;  // the control's key when last asked, and its need then
        Need own;
        Need last;     // the need last worked out, the kept width included
        int kept = 0;
        quint64 pass = 0;  // the layout's pass it was last worked out in
    };
    // How far a control's text reaches its neighbours: a one-line label's, by its alignment; and
    // the size its text takes as it shows.
    struct TextReach {
        QSize size;
        qreal optionLine = 0;  // an option's or check box's text, drawn across its middle: its height
        bool oneLineLabel = false;
        bool empty = true;
        Qt::Alignment align;
        bool operator==(const TextReach&) const = default;
    };
    // What a layout comes to from: each control's need, whether it shows, its text.
    struct Input {
        QSize need;
        bool hidden = false;
        TextReach text;
    };
    struct Placed {
        QLayoutItem* item;
        QRect design;  // pixels
        int follows;
        int foot;      // pixels
        int least;     // pixels
        Kind kind = Kind::Other;
        mutable Remembered need;
        mutable Input input;  // as the layout was last worked out from
    };
    // The control's need, remembered by its key: a text shown before is not measured again.
    QSize needed(qsizetype i) const;
    // The control's text as its need was last worked out (current() works every need out first).
    TextReach textReach(qsizetype i) const;
    static int textEnd(const TextReach& t, const QRect& r, Qt::Orientation way);
    // Each control's place and size at the desktop's font, before it follows the area, and whether
    // a label's text took another control on.
    struct Arrangement {
        QList<QRect> at;
        bool textsPlace = false;
    };
    Arrangement arranged() const;
    QPoint reach(qsizetype i, const QRect& at) const;
    QSize leastOf(const QList<QRect>& at) const;
    QSize growthOf(const QList<QRect>& at) const;
    // What a layout of the controls comes to: their places, the least size, the growth.
    struct Outcome {
        QList<QRect> at;
        QSize least, growth;
        bool operator==(const Outcome&) const = default;
    };
    // The layout of the controls as they are now, worked out again only where an input changed.
    const Outcome& current() const;
    mutable std::optional<Outcome> current_;
    mutable bool textsPlace_ = true;  // whether the places last worked out depend on a label's text
    mutable quint64 pass_ = 0;     // counts the times current() works the layout out
    mutable int dpi_ = 0;          // the screen's dots per inch, 0 until looked up
    mutable bool changed_ = true;  // asked to look again since the layout was last worked out

    bool deferred_ = false;
    QList<Placed> placed_;
    std::optional<Outcome> laidOut_;  // what the window was last laid out, or asked to be laid out, for
};

}  // namespace corvanta
