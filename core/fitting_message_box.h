#pragma once
// The program's message box: a Qt message box whose text stands in a read-only text view in place
// of its label, so that the box stays within the screen's available area, frame included, with its
// buttons in view, whatever the text and the desktop's font. The text wraps between words, and
// anywhere in a word (a path, a folder's name) too long for its line; a box still too tall for the
// screen scrolls its text. The wrap adds no character: the box's text() and what the user selects
// and copies are the text as given. Assistive technology meets the view as it meets Qt's label: a
// static text named by the text. The buttons, their Alt keys, the default and Escape buttons are
// the box's own.
#include <QMargins>
#include <QMessageBox>
#include <QRect>

class QTextEdit;

namespace corvanta {

class FittingMessageBox : public QMessageBox {
public:
    explicit FittingMessageBox(QWidget* parent = nullptr);
    FittingMessageBox(Icon icon, const QString& title, const QString& text, StandardButtons buttons,
                      QWidget* parent = nullptr);

    // The view that shows the text (objectName "boxText").
    QTextEdit* textView() const { return view_; }

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void makeView();
    void placeView();
    // Sizes the box to its text and screen; `keepInside`: its frame then moved inside the screen.
    void fit(bool keepInside = true);

    QTextEdit* view_ = nullptr;
    QString shownText_;
    QRect fittedArea_;     // the screen's available area and the frame the box was last fitted to
    QMargins fittedFrame_;
    bool fitting_ = false;
};

}  // namespace corvanta
