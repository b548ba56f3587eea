#pragma once
// A box's read-only text view (a message box's, the answer box's question) as it lays its text out,
// measured at any width without touching the view, whose own document follows its size.
#include <QTextDocument>

class QTextEdit;

namespace corvanta {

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
