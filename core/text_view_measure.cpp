/*
 * Lays out a copy of a view's plain text; each measurement sets its own wrap width first, so their
 * order is free.
 */
#include "core/text_view_measure.h"

#include <cmath>

#include <QTextEdit>

namespace corvanta {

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
    // Rounded up: 40.2 becomes 41, since 40 would cut the last line.
    return static_cast<int>(std::ceil(doc_.size().height()));
}

}  // namespace corvanta
