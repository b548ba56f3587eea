#include "core/box_text_view.h"

#include <cmath>

#include <QScrollBar>
#include <QTextBrowser>

namespace corvanta {

namespace {

// Qt's read-only text view that assistive technology meets as a static text, as it meets a label:
// a screen reader voices it with the box as the box opens. Qt's view scrolls to its cursor as it
// first shows, at the size it then has: the text opens at its top all the same, and a user's own
// scrolling afterwards stands.
class BoxTextView : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

protected:
    void showEvent(QShowEvent* event) override {
        QTextBrowser::showEvent(event);
        if (shown_) return;
        shown_ = true;
        verticalScrollBar()->setValue(0);
    }

private:
    bool shown_ = false;
};

}  // namespace

QTextEdit* makeBoxTextView(QWidget* parent) {
    auto* view = new BoxTextView(parent);
    view->setReadOnly(true);
    view->setFrameShape(QFrame::NoFrame);
    view->viewport()->setAutoFillBackground(false);
    view->document()->setDocumentMargin(0);
    view->setLineWrapMode(QTextEdit::WidgetWidth);
    view->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // As Qt's label of a selectable text: a click gives it the keys, Tab goes from button to
    // button, and the default button has the focus as the box opens.
    view->setFocusPolicy(Qt::ClickFocus);
    return view;
}

void setBoxText(QTextEdit& view, const QString& text) {
    view.setPlainText(text);
    view.setAccessibleName(text);
}

TextViewMeasure::TextViewMeasure(const QTextEdit& view) {
    doc_.setDefaultFont(view.font());
    doc_.setDocumentMargin(view.document()->documentMargin());
    doc_.setDefaultTextOption(view.document()->defaultTextOption());
    doc_.setPlainText(view.toPlainText());
}

int TextViewMeasure::naturalWidth() {
    doc_.setTextWidth(-1);
    return static_cast<int>(std::ceil(doc_.size().width()));
}

int TextViewMeasure::heightAt(int width) {
    doc_.setTextWidth(width);
    return static_cast<int>(std::ceil(doc_.size().height()));
}

}  // namespace corvanta
