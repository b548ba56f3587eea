#pragma once
// The desktop's font at another size, or of another family at a size, for as long as the object
// lives: the program takes the application font, so a window made meanwhile shows at that font.
#include <QFont>

namespace corvanta::testing {

class DesktopFontSize {
public:
    explicit DesktopFontSize(int pointSize);
    // A family users have (Noto Sans, Liberation Sans), in place of the one the suite measures at.
    DesktopFontSize(const QString& family, int pointSize);
    ~DesktopFontSize();
    DesktopFontSize(const DesktopFontSize&) = delete;
    DesktopFontSize& operator=(const DesktopFontSize&) = delete;

private:
    QFont before_;
};

}  // namespace corvanta::testing
