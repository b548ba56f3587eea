#include "support/desktop_font.h"

#include <QApplication>

namespace corvanta::testing {

DesktopFontSize::DesktopFontSize(int pointSize) : before_(QApplication::font()) {
    QFont font = before_;
    font.setPointSize(pointSize);
    QApplication::setFont(font);
}

DesktopFontSize::DesktopFontSize(const QString& family, int pointSize) : before_(QApplication::font()) {
    QFont font = before_;
    font.setFamily(family);
    font.setPointSize(pointSize);
    QApplication::setFont(font);
}

DesktopFontSize::~DesktopFontSize() { QApplication::setFont(before_); }

}  // namespace corvanta::testing
