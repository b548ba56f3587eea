#include "core/box_text_view.h"

#include <cmath>

#include <QTextEdit>

namespace corvanta {

QTextEdit* makeBoxTextView(QWidget* parent) {
    auto* view = new QTextEdit(parent);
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
