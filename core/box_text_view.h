#pragma once
// The read-only text view a box shows its text in, in place of a label (the program's message box,
// the importers' answer box): it wraps between words, and anywhere in a word (a path, a key's
// value) too long for its line, adds nothing where it wraps, and scrolls where its box has no room
// for all the lines. A click gives it the keys, so that its text can be selected and copied.
// Assistive technology meets it as the static text of a label.
#include <QTextDocument>

class QString;
class QTextEdit;
class QWidget;

namespace corvanta {

// A view as above, without a frame or background of its own, its scroll bars off; a child of `parent`.
QTextEdit* makeBoxTextView(QWidget* parent);
// Shows `text` in such a view, which is named by it, as Qt names a label by its text.
void setBoxText(QTextEdit& view, const QString& text);

// The view's text as it lays it out, measured at any width without touching the view, whose own
// document follows its size.
class TextViewMeasure {
public:
    explicit TextViewMeasure(const QTextEdit& view);
    // Its widest line, unwrapped.
    int naturalWidth();
    int heightAt(int width);

private:
    QTextDocument doc_;
};

}  // namespace corvanta
