#pragma once
// A line edit whose every paste goes through one rule of its own: the keyboard's Paste (Ctrl+V,
// Shift+Insert), the Paste of its menu, the middle click's X11 selection and a text dropped from
// elsewhere. Each asks the box what it takes of the text where it goes in; what it refuses changes
// nothing and is told by the box's refusal (its beep), never left to Qt, which would clear the
// selection all the same. A middle click that brings the focus pastes over the whole text, which
// the focus selects, as a key typed after a click goes over it; one in a box that has the focus
// pastes where it is clicked. A drop goes in likewise: over the whole text of a box that does not
// have the focus, where it is dropped in one that has; its source is told a move only of a text
// taken whole, so that it keeps what the box refuses or leaves out.
#include <QLineEdit>
#include <QString>

#include <optional>

namespace corvanta {

class PasteBox : public QLineEdit {
    Q_OBJECT

public:
    explicit PasteBox(QWidget* parent = nullptr) : QLineEdit(parent) {}

signals:
    void refused();  // a key or paste the box does not take whole was refused (after the beep)
    void takingFocusBack();  // a save or a move refuses what the box holds: the box is to be shown

protected:
    // What the box takes of a paste that goes in over from..to of its text; `cut` when it leaves
    // part of it out (told with the refusal once the rest is in).
    struct Taken {
        QString text;
        bool cut = false;
        int caret = -1;  // where the caret stands once it is in; -1: where the insertion leaves it
    };
    virtual std::optional<Taken> takes(int from, int to, const QString& pasted) const = 0;
    // Puts in what was taken, over the selection (or at the cursor).
    virtual void putIn(const Taken& taken);
    // The beep and signal of a key or paste the box does not take whole.
    void refuse();
    // Whether the line edit takes the key's text as typed input (its own rule), not as a command.
    static bool typesText(const QKeyEvent& event);
    // While a drag from elsewhere is over a box without the focus (`over`), and once it has left or
    // dropped: how the box shows its text meanwhile.
    virtual void showForDrag(bool over) { (void)over; }

    // A paste at the cursor, over the selection.
    void pasteText(const QString& pasted);
    // To be called first by the box's focus handler and key handler; a Paste key is taken here.
    void noteFocus(const QFocusEvent& event);
    bool pasteKey(QKeyEvent* event);

    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    struct DropPlace {
        int from;
        int to;
    };
    struct DropAnswer {
        std::optional<Taken> taken;
        Qt::DropAction action = Qt::IgnoreAction;
    };
    bool takesDrag(const QDropEvent& event) const;
    DropPlace dropPlace(const QDropEvent& event);  // QLineEdit::cursorPositionAt is not const
    DropAnswer dropAnswer(const QDropEvent& event, DropPlace place) const;
    bool pastesSelection() const;  // a middle click pastes the X11 selection

    bool focusFromPress_ = false;  // the focus came with a click, not yet pressed
    bool middleOverAll_ = false;   // the middle press brought the focus
};

}  // namespace corvanta
